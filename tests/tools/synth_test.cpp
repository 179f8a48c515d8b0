// The sound synthesiser: the shipped recipes, refused recipes, looping, and the command the
// build runs to stage the sounds.
#include "synth.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Reads in binary so the bytes compare exactly with what the synthesiser returns. A file that
// cannot be opened comes back as an empty string, not an error, so callers check existence or size
// where the difference matters.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<fs::path> shippedRecipes() {
  std::vector<fs::path> out;
  for (const char* group : {"sfx", "music"}) {
    fs::path dir = fs::path(COUNTERTOP_SOURCE_DIR) / "assets/audio" / group;
    // directory_iterator throws on a folder that does not exist, so an absent group is skipped
    // here.
    if (!fs::exists(dir)) continue;
    for (const auto& e : fs::directory_iterator(dir)) {
      if (e.path().extension() == ".yaml") out.push_back(e.path());
    }
  }
  // Directory order is unspecified; sorting makes the recipes run, and fail, in the same order on
  // every machine.
  std::sort(out.begin(), out.end());
  return out;
}

TEST(Synth, ShippedRecipesRenderCleanlyAtTheirDeclaredLength) {
  auto recipes = shippedRecipes();
  // With no recipes found the loop below would pass without checking anything.
  ASSERT_FALSE(recipes.empty());
  for (const fs::path& p : recipes) {
    SCOPED_TRACE(p.string());
    synth::Recipe r = synth::loadRecipe(p.string());
    std::vector<int16_t> s = synth::render(r);
    // A declared length fixes the sample count exactly. Without one, the length is worked out from
    // the recipe's contents by renderedLength, and render must agree with it to the sample.
    if (r.length > 0) {
      EXPECT_EQ(s.size(), static_cast<size_t>(std::lround(r.length * synth::kSampleRate)));
    } else {
      EXPECT_EQ(s.size(), static_cast<size_t>(std::lround(synth::renderedLength(r) * synth::kSampleRate)));
    }
    int peak = 0;
    double energy = 0;
    for (int16_t v : s) {
      peak = std::max(peak, std::abs(static_cast<int>(v)));
      // Summed as double: a single loud sample squared is already near 1e9, so an int total would
      // overflow after a few of them.
      energy += double(v) * v;
    }
    // A sample at full scale counts as clipped, so the loudest one allowed is 32766. Widening to
    // int before abs also lets -32768 count as 32768.
    EXPECT_LT(peak, 32767) << "clips";
    EXPECT_GT(peak, 3000) << "too quiet to hear";
    EXPECT_GT(energy, 0);
  }
}

TEST(Synth, TheGameFindsEverySoundItAsksForStagedAsWav) {
  // Each name serves twice: with .yaml it is the recipe in the source tree, with .wav the staged
  // file in the build's asset folder. A sound added here needs both.
  const char* needed[] = {"sfx/pick",           "sfx/fry",    "sfx/ready",  "sfx/burn",      "sfx/trash",
                          "sfx/serve",          "sfx/refuse", "sfx/button", "sfx/levellock", "sfx/coin",
                          "sfx/star",           "sfx/win",    "sfx/lose",   "sfx/popup",     "sfx/customer_in",
                          "sfx/customer_angry", "sfx/pour",   "sfx/plate",  "music/menu",    "music/level"};
  for (const char* name : needed) {
    SCOPED_TRACE(name);
    fs::path recipe = fs::path(COUNTERTOP_SOURCE_DIR) / "assets/audio" / (std::string(name) + ".yaml");
    fs::path wav = fs::path(COUNTERTOP_ASSETS) / "audio" / (std::string(name) + ".wav");
    // Checked before reading, because readFile would turn a missing file into an empty string and
    // the failure would look like a difference in content.
    ASSERT_TRUE(fs::exists(recipe));
    ASSERT_TRUE(fs::exists(wav)) << "not staged by the build";
    // The staged file is exactly what the recipe renders to: the build and the tool agree, and
    // rendering does not depend on the process (noise is seeded, nothing reads the clock).
    EXPECT_EQ(readFile(wav), synth::wavBytes(synth::render(synth::loadRecipe(recipe.string()))));
  }
}

TEST(Synth, MusicLoopsAreLongEnoughAndLoop) {
  for (const char* name : {"menu", "level"}) {
    SCOPED_TRACE(name);
    synth::Recipe r = synth::loadRecipe(
        (fs::path(COUNTERTOP_SOURCE_DIR) / "assets/audio/music" / (std::string(name) + ".yaml")).string());
    // A looping recipe without a length is refused by the parser, so the length checked next is
    // the declared period of the loop, in seconds.
    EXPECT_TRUE(r.loop);
    EXPECT_GE(r.length, 8);
    EXPECT_LE(r.length, 16);
  }
}

// The note runs from 0.8 s to 1.2 s in a 1 s sound, so 0.2 s (8820 samples) lies past the end,
// plus 441 samples of release. Wrapped, that tail ends near sample 9261, and the note itself
// starts at sample 35280; the range 10000 to 30000 must therefore be silent in the loop.
TEST(Synth, LoopingRecipeWrapsTailsToTheStart) {
  // A note held across the end of a loop continues at its start; the same note in a one-shot
  // sound is cut off with a short fade instead.
  const std::string body =
      "length: 1\n"
      "voices:\n"
      "  - {waveform: sine, frequency: 440, start: 0.8, duration: 0.4,\n"
      "     envelope: {attack: 0.01, decay: 0, sustain: 1, release: 0.01}}\n";
  std::vector<int16_t> looped = synth::render(synth::parseRecipe("loop: true\n" + body, "loop.yaml"));
  std::vector<int16_t> once = synth::render(synth::parseRecipe(body, "once.yaml"));
  ASSERT_EQ(looped.size(), 44100u);
  ASSERT_EQ(once.size(), 44100u);
  auto loudest = [](const std::vector<int16_t>& s, size_t from, size_t to) {
    int m = 0;
    for (size_t i = from; i < to; ++i) m = std::max(m, std::abs(static_cast<int>(s[i])));
    return m;
  };
  EXPECT_GT(loudest(looped, 0, 4410), 10000);  // the wrapped 0.1 s at the start
  EXPECT_EQ(loudest(once, 0, 4410), 0);
  EXPECT_EQ(loudest(looped, 10000, 30000), 0);
  // The fade has to reach zero on the very last sample, or the cut would be heard as a click.
  EXPECT_EQ(once.back(), 0);
}

// The recipe mixes what could vary between runs, noise and jittered repeats, with a sequence
// holding a chord and a rest.
TEST(Synth, SameRecipeSameBytes) {
  const std::string text =
      "seed: 9\n"
      "voices:\n"
      "  - {waveform: noise, duration: 0.2, highpass: 2000, repeat: {count: 5, every: 0.03, jitter: 0.02}}\n"
      "sequences:\n"
      "  - {tempo: 200, voice: {waveform: square, glide: -5}, notes: \"C4:1 E4+G4:1/2 r:1/2\"}\n";
  std::string a = synth::wavBytes(synth::render(synth::parseRecipe(text, "a.yaml")));
  std::string b = synth::wavBytes(synth::render(synth::parseRecipe(text, "a.yaml")));
  EXPECT_EQ(a, b);
  // The first line, "seed: 9" and its newline, is 8 characters long; substr(8) drops it so that
  // only the seed differs.
  std::string other = synth::wavBytes(synth::render(synth::parseRecipe("seed: 10\n" + text.substr(8), "b.yaml")));
  EXPECT_NE(a, other) << "the seed should change the noise";
}

TEST(Synth, LoudMixIsScaledDownInsteadOfClipping) {
  std::vector<int16_t> s = synth::render(synth::parseRecipe(
      "gain: 16\nvoices:\n  - {waveform: square, frequency: 220, duration: 0.2, volume: 4}\n", "loud.yaml"));
  int peak = 0;
  for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  EXPECT_LT(peak, 32767);
  // The lower bound matters as much as the upper: a mix that was muted or scaled far too low would
  // also avoid clipping.
  EXPECT_GT(peak, 25000);
}

TEST(Synth, NoteNames) {
  EXPECT_NEAR(synth::noteFrequency("A4"), 440, 1e-9);
  EXPECT_NEAR(synth::noteFrequency("C4"), 261.6256, 1e-3);
  // Flats and sharps that name the same key must give the same pitch.
  EXPECT_NEAR(synth::noteFrequency("Bb2"), synth::noteFrequency("A#2"), 1e-9);
  EXPECT_NEAR(synth::noteFrequency("F#3"), 184.9972, 1e-3);
  // A negative frequency is how a bad name is reported. The list covers a letter outside A to G, a
  // missing octave or letter, a second octave digit, an unknown accidental and an empty name.
  for (const char* bad : {"H4", "A", "4", "A44", "Ax4", ""}) EXPECT_LT(synth::noteFrequency(bad), 0) << bad;
}

// One recipe that must be refused, with the 1-based line and the field path the error has to name;
// what only labels the case in failure output.
struct Refusal {
  const char* what;
  const char* yaml;
  int line;
  const char* field;
};

TEST(Synth, MalformedRecipeIsRefusedWithLineAndField) {
  // A wrong value is reported at its own line, a missing field at the line where its owner begins.
  // Two cases rest on arithmetic: 5 beats at tempo 120 take 2.5 s, more than the 2 s loop, and the
  // last of 30 repeats every 0.05 s starts at 1.45 s, past a 1 s loop.
  const Refusal cases[] = {
      {"unknown field", "voices:\n  - waveform: sine\n    duration: 1\n    frequency: 440\n    colour: red\n", 5,
       "voices[0].colour"},
      {"unknown waveform", "voices:\n  - waveform: kazoo\n    duration: 1\n", 2, "voices[0].waveform"},
      {"missing duration", "voices:\n  - waveform: sine\n    frequency: 440\n", 2, "voices[0].duration"},
      {"number out of range",
       "voices:\n  - {waveform: sine, frequency: 440, duration: 1}\n  - waveform: sine\n"
       "    frequency: 440\n    duration: 1\n    volume: 9\n",
       6, "voices[1].volume"},
      {"not a number", "gain: loud\nvoices:\n  - {waveform: sine, frequency: 440, duration: 1}\n", 1, "gain"},
      {"bad note", "sequences:\n  - tempo: 120\n    voice: {waveform: sine}\n    notes: \"C4:1 Q9:1\"\n", 4,
       "sequences[0].notes"},
      {"note without length",
       "sequences:\n  - tempo: 120\n    voice: {waveform: sine}\n    notes:\n      - \"C4:1\"\n"
       "      - \"E4\"\n",
       6, "sequences[0].notes"},
      {"timing on a sequence voice",
       "sequences:\n  - tempo: 120\n    voice:\n      waveform: sine\n      start: 2\n"
       "    notes: \"C4:1\"\n",
       5, "sequences[0].voice.start"},
      {"sweep and glide", "voices:\n  - {waveform: sine, frequency: 440, duration: 1, sweep: 880, glide: 12}\n", 2,
       "voices[0].glide"},
      {"loop without length", "loop: true\nvoices:\n  - {waveform: sine, frequency: 440, duration: 1}\n", 1, "length"},
      {"no voices", "gain: 1\n", 1, "voices"},
      {"music line longer than its loop",
       "length: 2\nloop: true\nsequences:\n  - tempo: 120\n    voice: {waveform: sine}\n    notes: \"C4:2 E4:2 "
       "G4:1\"\n",
       6, "sequences[0].notes"},
      {"repeats past the loop's end",
       "length: 1\nloop: true\nvoices:\n  - waveform: noise\n    duration: 0.01\n    repeat: {count: 30, every: "
       "0.05}\n",
       6, "voices[0].repeat"},
      {"broken YAML", "voices:\n  - waveform: sine\n   duration: [1\n", 3, "recipe"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      synth::parseRecipe(c.yaml, "sfx/bad.yaml");
      ADD_FAILURE() << "accepted";
    } catch (const synth::RecipeError& e) {
      EXPECT_EQ(e.file, "sfx/bad.yaml");
      EXPECT_EQ(e.line, c.line) << e.what();
      EXPECT_EQ(e.field, c.field) << e.what();
      // Searches for the file, line and field prefix only, which leaves the wording of the
      // explanation free to change.
      EXPECT_NE(std::string(e.what()).find("sfx/bad.yaml:" + std::to_string(c.line) + ": " + c.field),
                std::string::npos)
          << e.what();
    }
  }
}

TEST(Synth, CommandRefusesABadRecipeAndLeavesNoFileBehind) {
  // The process id keeps test processes running at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("ct-synth-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The temporary stream is destroyed at the end of the statement, so the file is flushed and
  // closed before the command reads it.
  std::ofstream(dir / "bad.yaml") << "voices:\n  - waveform: sine\n    duration: -1\n    frequency: 440\n";
  std::ofstream(dir / "good.yaml") << "voices:\n  - {waveform: sine, frequency: 440, duration: 0.1}\n";
  // Runs the real command through the shell and returns its exit code, or -1 if it did not exit
  // normally. Every run overwrites err.txt, so its text must be checked before the next one.
  auto run = [&](const std::string& recipe, const std::string& out) {
    std::string cmd = std::string(COUNTERTOP_SYNTH) + " " + (dir / recipe).string() + " " + (dir / out).string() +
                      " 2>" + (dir / "err.txt").string();
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  // Exit codes tell the causes apart: 2 for a recipe that is invalid or absent, 1 for an output
  // that cannot be written, 0 for success.
  EXPECT_EQ(run("bad.yaml", "bad.wav"), 2);
  EXPECT_FALSE(fs::exists(dir / "bad.wav"));
  EXPECT_FALSE(fs::exists(dir / "bad.wav.tmp"));
  EXPECT_NE(readFile(dir / "err.txt").find("bad.yaml:3: voices[0].duration"), std::string::npos)
      << readFile(dir / "err.txt");
  EXPECT_EQ(run("missing.yaml", "missing.wav"), 2);

  EXPECT_EQ(run("good.yaml", "good.wav"), 0);
  std::string wav = readFile(dir / "good.wav");
  // Stops here on a short file, since the subtraction of the 44 header bytes below is unsigned and
  // would wrap.
  ASSERT_GE(wav.size(), 44u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  // Two bytes per sample on one channel: 0.15 s at 44100 Hz is 6615 samples, or 13230 bytes.
  EXPECT_EQ(wav.size() - 44, 2u * static_cast<size_t>(std::lround(0.15 * synth::kSampleRate)));  // note + release
  EXPECT_EQ(run("good.yaml", "no/such/dir/good.wav"), 1);
  fs::remove_all(dir);
}

}  // namespace
