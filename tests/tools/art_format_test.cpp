// Our drawings are rasterised by SDL_image's small SVG reader, which skips what it does not know
// without a word: a <text>, <use>, filter, mask, pattern or <style> sheet would simply be
// missing from the picture. Every drawing may use only the elements the reader draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::set<std::string> kDrawn = {"svg",           "g",    "defs",     "path",    "rect", "circle",
                                      "ellipse",       "line", "polyline", "polygon", "stop", "linearGradient",
                                      "radialGradient"};

TEST(ArtFormat, EveryDrawingUsesOnlyElementsTheRasteriserDraws) {
  const fs::path art = fs::path(COUNTERTOP_SOURCE_DIR) / "assets" / "art";
  const std::regex element("<([A-Za-z][A-Za-z0-9:_-]*)");
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(art)) {
    if (e.path().extension() != ".svg") continue;
    ++files;
    std::ifstream in(e.path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      for (std::sregex_iterator m(line.begin(), line.end(), element), end; m != end; ++m) {
        std::string name = (*m)[1];
        EXPECT_TRUE(kDrawn.count(name)) << e.path().lexically_relative(art).string() << ":" << n << ": <" << name
                                        << "> is not drawn by the game's SVG reader";
      }
    }
  }
  EXPECT_GT(files, 0) << "no drawings under " << art;
}

}  // namespace
