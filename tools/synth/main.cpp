// synth RECIPE.yaml OUT.wav — renders one sound recipe. Exit 2 for a refused recipe (the message
// names the file, the line and the field), 1 when the output cannot be written.
#include <cstdio>
#include <fstream>

#include "synth.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: synth RECIPE.yaml OUT.wav\n");
    return 2;
  }
  std::string bytes;
  try {
    bytes = synth::wavBytes(synth::render(synth::loadRecipe(argv[1])));
  } catch (const synth::RecipeError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
  // Written beside the target and renamed, so a failed run never leaves a truncated WAV behind.
  std::string tmp = std::string(argv[2]) + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.good()) {
      std::fprintf(stderr, "%s: cannot write\n", argv[2]);
      std::remove(tmp.c_str());
      return 1;
    }
  }
  if (std::rename(tmp.c_str(), argv[2]) != 0) {
    std::fprintf(stderr, "%s: cannot write\n", argv[2]);
    std::remove(tmp.c_str());
    return 1;
  }
  return 0;
}
