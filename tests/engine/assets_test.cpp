// The asset folder: sprite lookup (our art, PNG, the emoji map), natural sizes, sound lengths,
// the font table per language, scene files refusing missing assets, and staging.
#include "engine/assets.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <yaml-cpp/yaml.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/harness.h"
#include "engine/i18n.h"
#include "engine/reflect.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// An asset folder that lives as long as the object. Its name holds the process and the running
// test, so parallel runs keep apart, but two of them alive at once in one test would share a
// folder; the loops below therefore make theirs inside the loop body.
struct TempDir {
  fs::path dir;
  TempDir() {
    dir = fs::temp_directory_path() / ("ct-assets-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A killed run leaves its folder behind, and a later process may get the same number: old
    // files must not leak into the new test.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~TempDir() {
    // With an error code remove_all reports a failure instead of throwing, which a destructor must
    // not do.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void write(const std::string& rel, const std::string& bytes) const {
    fs::create_directories((dir / rel).parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are on disk before an
    // Assets object or another program reads them. Binary mode keeps WAV bytes unchanged.
    std::ofstream(dir / rel, std::ios::binary) << bytes;
  }
};

// Low byte first, as WAV headers want it: 44100 is 0xAC44 and becomes 44 AC. le32 puts the low
// half first in the same way.
std::string le16(unsigned v) { return {char(v & 0xff), char((v >> 8) & 0xff)}; }
std::string le32(unsigned v) { return le16(v & 0xffff) + le16(v >> 16); }

// A PCM WAV: `frames` frames of silence, optionally with an odd-sized chunk before the data.
std::string wav(unsigned rate, unsigned channels, unsigned frames, bool extraChunk = false) {
  // Two bytes for a 16-bit sample: 22050 stereo frames make 88200 bytes, which at 44100 * 2 * 2 =
  // 176400 bytes a second last half a second.
  unsigned bytes = frames * channels * 2;
  std::string fmt = "fmt " + le32(16) + le16(1) + le16(channels) + le32(rate) + le32(rate * channels * 2) +
                    le16(channels * 2) + le16(16);
  // The chunk states 3 bytes but takes up 4, since RIFF pads odd chunks to an even length without
  // counting the pad. A reader that skips just the stated 3 looks for "data" one byte too early.
  std::string extra = extraChunk ? "LIST" + le32(3) + std::string("abc") + std::string(1, '\0') : "";
  std::string data = "data" + le32(bytes) + std::string(bytes, '\0');
  std::string body = "WAVE" + fmt + extra + data;
  // The RIFF size counts what follows it, so "WAVE" is included and the first eight bytes are not.
  return "RIFF" + le32(static_cast<unsigned>(body.size())) + body;
}

// It has no width or height, so its natural size of 10 by 10 has to come from the view box.
const char* kSquare =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"><rect width=\"10\" height=\"10\"/></svg>";

}  // namespace

// Only a drawing that is one rectangle of one plain colour filling its view box may be made
// once and stretched: anything with an edge, a corner or a second colour in it may not.
TEST(Assets, OneFlatColourIsToldFromADrawing) {
  TempDir t;
  const std::string open =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 16 16\" width=\"16\" height=\"16\">";
  // The rejected drawings depart from "plain" in one respect apiece, so a failure names the rule
  // that broke. "smaller" covers 8 of the 16 units across, and "moved" leaves a strip one unit
  // wide uncovered.
  struct Case {
    const char* name;
    std::string body;
    bool flat;
  } cases[] = {
      {"plain", "<rect width=\"16\" height=\"16\" fill=\"#FFFFFF\"/>", true},
      {"placed", "\n  <rect x=\"0\" y=\"0\" width=\"16\" height=\"16\" fill=\"#3A1F0B\" fill-opacity=\"0.55\"/>\n",
       true},
      {"rounded", "<rect width=\"16\" height=\"16\" rx=\"4\" fill=\"#FFFFFF\"/>", false},
      {"stroked", "<rect width=\"16\" height=\"16\" fill=\"#FFFFFF\" stroke=\"#000\"/>", false},
      {"smaller", "<rect width=\"8\" height=\"16\" fill=\"#FFFFFF\"/>", false},
      {"moved", "<rect x=\"1\" width=\"16\" height=\"16\" fill=\"#FFFFFF\"/>", false},
      {"two", "<rect width=\"16\" height=\"16\" fill=\"#FFFFFF\"/><rect width=\"4\" height=\"4\" fill=\"#000\"/>",
       false},
      {"gradient", "<rect width=\"16\" height=\"16\" fill=\"url(#g)\"/>", false},
      {"unfilled", "<rect width=\"16\" height=\"16\"/>", false},
      {"circle", "<circle cx=\"8\" cy=\"8\" r=\"8\" fill=\"#FFFFFF\"/>", false},
  };
  for (const auto& c : cases) t.write(std::string("art/f/") + c.name + ".svg", open + c.body + "</svg>");
  // A big view box would be rasterised big: it is drawn like any picture.
  t.write("art/f/big.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 400 40\"><rect width=\"400\" height=\"40\" "
          "fill=\"#FFFFFF\"/></svg>");
  Assets a(t.dir.string());
  for (const auto& c : cases) {
    Sprite s = a.sprite(std::string("f/") + c.name);
    ASSERT_TRUE(s) << c.name;
    EXPECT_EQ(s->flat, c.flat) << c.name;
  }
  // This rectangle fills its view box with one plain colour, so its size alone is what makes it
  // not flat.
  ASSERT_TRUE(a.sprite("f/big"));
  EXPECT_FALSE(a.sprite("f/big")->flat);
}

TEST(Assets, SpriteLookupAndNaturalSize) {
  TempDir t;
  // The sizes disagree on purpose: 64 by 32 must win over the 10 by 10 view box, with the "px"
  // stripped from one of them.
  t.write("art/own/sized.svg",
          "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64px\" "
          "height=\"32\" viewBox=\"0 0 10 10\"><rect width=\"10\" height=\"10\"/></svg>");
  t.write("art/own/boxed.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"\n viewBox=\"0 0 36 18\"><rect/></svg>");
  // A percentage says nothing about pixels, so the view box decides, here with commas between its
  // numbers instead of spaces.
  t.write("art/own/percent.svg", "<svg width=\"100%\" height=\"100%\" viewBox=\"0,0,50,25\"><rect/></svg>");
  t.write("art/food/burger.svg", kSquare);  // our own drawing wins over the emoji entry
  // The burger has an entry here but no picture under emoji/, so a lookup that tried the map first
  // would come back empty. The taco's code is in capitals while its file name is not.
  t.write("art/emoji.yaml", "# map\nfood/burger: 1f354\nfood/taco: 1F32E\nhud/chef: 1f9d1-200d-1f373\n");
  t.write("emoji/1f32e.svg", "<svg viewBox=\"0 0 36 36\"><rect/></svg>");
  t.write("emoji/1f9d1-200d-1f373.svg", "<svg viewBox=\"0 0 36 36\"><rect/></svg>");
  {
    // A real PNG is written with SDL so that 20 by 10 is read from a genuine header.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(IMG_SavePNG(s, (t.dir / "art/own/photo.png").c_str()), 0);
    SDL_FreeSurface(s);
  }
  Assets a(t.dir.string());
  struct Case {
    const char* name;
    const char* path;
    bool svg;
    float w, h;
  } cases[] = {
      {"own/sized", "art/own/sized.svg", true, 64, 32},          // width/height in pixels
      {"own/boxed", "art/own/boxed.svg", true, 36, 18},          // view box only
      {"own/percent", "art/own/percent.svg", true, 50, 25},      // relative sizes: the view box
      {"own/photo", "art/own/photo.png", false, 20, 10},         // PNG header
      {"food/burger", "art/food/burger.svg", true, 10, 10},      // own art before the map
      {"food/taco", "emoji/1f32e.svg", true, 36, 36},            // the map, code points lower-cased
      {"hud/chef", "emoji/1f9d1-200d-1f373.svg", true, 36, 36},  // a joined sequence
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sprite s = a.sprite(c.name);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->path, c.path);
    EXPECT_EQ(s->svg, c.svg);
    EXPECT_FLOAT_EQ(s->width, c.w);
    EXPECT_FLOAT_EQ(s->height, c.h);
    EXPECT_FALSE(s->data.empty());
    // Sprites are compared as handles: a second lookup must return the asset already made, not an
    // equal copy.
    EXPECT_EQ(a.sprite(c.name), s) << "one asset per name";
  }
  // "../art/own/sized" would lead to a file that exists, so it is the way out of the folder that
  // gets refused. The last name fails because a sprite's name is given without its extension.
  for (const char* missing : {"own/none", "../art/own/sized", "/etc/passwd", "", "own/sized.svg"}) {
    EXPECT_FALSE(a.sprite(missing)) << missing;
  }
}

TEST(Assets, StagedEmojiPicturesAreFound) {
  // This runs on the real asset folder, not a temporary one, and so catches a map entry whose
  // picture was left out of the staging.
  Assets a(COUNTERTOP_ASSETS);
  std::string map;
  ASSERT_TRUE(a.readFile("art/emoji.yaml", map));
  YAML::Node root = YAML::Load(map);
  ASSERT_TRUE(root.IsMap());
  for (auto it = root.begin(); it != root.end(); ++it) {
    const std::string name = it->first.Scalar();
    // The lookup goes by name, so an entry that our own drawing overrides is satisfied by that
    // drawing, even without the emoji's file.
    Sprite s = a.sprite(name);
    ASSERT_TRUE(s) << name << " is in the emoji map but not staged";
    EXPECT_GT(s->width, 0) << name;
  }
}

TEST(Assets, UnreadablePictureSizeFailsLoudly) {
  TempDir t;
  t.write("art/bad.svg", "<svg><rect/></svg>");
  Assets a(t.dir.string());
  // A missing picture gives an empty sprite, but one that is there and cannot be measured throws.
  // The message has to hold the file's path, or nobody could tell which drawing to mend.
  try {
    a.sprite("bad");
    FAIL() << "a picture without a size was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("art/bad.svg"), std::string::npos) << e.what();
  }
}

TEST(Assets, SoundLengthFromTheWavHeader) {
  TempDir t;
  // Lengths are frames over rate: 4000 / 8000 and 22050 / 44100 both give 0.5. Forgetting the
  // second channel would make the stereo file a full second long, and the extra chunk moves its
  // data away from the usual place.
  t.write("audio/sfx/mono.wav", wav(8000, 1, 4000));
  t.write("audio/sfx/stereo.wav", wav(44100, 2, 22050, true));
  t.write("audio/sfx/long.wav", wav(22050, 1, 22050 * 3));
  t.write("audio/sfx/text.wav", "not a sound at all");
  Assets a(t.dir.string());
  struct Case {
    const char* name;
    float seconds;
  } cases[] = {{"sfx/mono", 0.5f}, {"sfx/stereo", 0.5f}, {"sfx/long", 3.0f}};
  for (const auto& c : cases) {
    Sound s = a.sound(c.name);
    ASSERT_TRUE(s) << c.name;
    EXPECT_NEAR(s->length, c.seconds, 1e-4) << c.name;
    EXPECT_EQ(s->path, std::string("audio/") + c.name + ".wav");
  }
  // An absent sound and a path leading out of the folder give nothing; a file that exists but is
  // no WAV throws.
  EXPECT_FALSE(a.sound("sfx/none"));
  EXPECT_FALSE(a.sound("../audio/sfx/mono"));
  EXPECT_THROW(a.sound("sfx/text"), std::runtime_error);
}

TEST(Assets, EveryLanguageHasAFaceThatDrawsIt) {
  Assets a(COUNTERTOP_ASSETS);
  // One letter each language's texts are full of.
  const std::map<std::string, Uint32> letter = {
      {"en", 'e'},    {"de", 0xE4},   {"fr", 0xE9},   {"it", 0xE0},      {"es", 0xF1},       {"pt", 0xE3},
      {"ja", 0x3042}, {"ko", 0xD55C}, {"hi", 0x0915}, {"zh-CN", 0x8FD9}, {"zh-CHT", 0x9019},
  };
  // These languages use numbered faces. A neighbouring face may hold the same letter in another
  // country's form, so the glyph check below would not notice a wrong index.
  const std::map<std::string, int> cjkFace = {{"ja", 0}, {"ko", 1}, {"zh-CN", 2}, {"zh-CHT", 3}};
  // SDL_ttf has to be started before a font is opened, and stopped only after the last one is
  // closed.
  ASSERT_EQ(TTF_Init(), 0);
  for (const std::string& code : Localization::languageCodes()) {
    SCOPED_TRACE(code);
    Font f = a.fontForLanguage(code);
    ASSERT_TRUE(f);
    ASSERT_TRUE(fs::exists(f->path)) << f->path;
    if (auto it = cjkFace.find(code); it != cjkFace.end()) {
      EXPECT_EQ(f->faceIndex, it->second);
    }
    TTF_Font* ttf = TTF_OpenFontIndex(f->path.c_str(), 20, f->faceIndex);
    ASSERT_TRUE(ttf) << TTF_GetError();
    // at() throws for a code the table lacks, so a language added to the game needs a letter here
    // as well.
    EXPECT_TRUE(TTF_GlyphIsProvided32(ttf, letter.at(code))) << f->name << " lacks the letters of " << code;
    TTF_CloseFont(ttf);
  }
  TTF_Quit();
  EXPECT_EQ(a.fontForLanguage("hi")->script, "Deva");
  EXPECT_EQ(a.fontForLanguage("xx"), a.fontForLanguage("en")) << "an unknown language reads in English";
  EXPECT_TRUE(a.font("ui"));
  EXPECT_FALSE(a.font("comic"));
}

TEST(Assets, FontCandidatesStagedFirstThenSystem) {
  TempDir t;
  const std::string system = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
  // The test borrows a font installed on the machine and stops here when there is none, since the
  // checks below would then fail for the wrong reason.
  ASSERT_TRUE(fs::exists(system));
  fs::create_directories(t.dir / "fonts");
  // The same font under a second path: the faces look alike, so the path shows which candidate was
  // taken.
  fs::copy_file(system, t.dir / "fonts/Staged.ttf");
  // Files are tried in order. Relative names count from the asset folder and absolute ones stand
  // as they are; "system" has to get past a missing staged file, and "nowhere" has no file that
  // exists.
  t.write("fonts.yaml",
          "faces:\n"
          "  staged: {script: Latn, files: [fonts/Staged.ttf, " +
              system +
              "]}\n"
              "  system: {script: Latn, files: [fonts/Missing.ttf, " +
              system +
              "], bold: [fonts/NoBold.ttf]}\n"
              "  nowhere: {files: [fonts/Missing.ttf, /no/such/font.ttf]}\n"
              "  collection: {files: [" +
              system +
              "], index: 2}\n"
              "languages: {en: staged, de: nowhere}\n");
  Assets a(t.dir.string());
  ASSERT_TRUE(a.font("staged"));
  EXPECT_EQ(a.font("staged")->path, (t.dir / "fonts/Staged.ttf").string());
  ASSERT_TRUE(a.font("system"));
  EXPECT_EQ(a.font("system")->path, system);
  EXPECT_EQ(a.font("system")->boldPath, "") << "no bold file: the regular face is emboldened";
  // A face with no usable file is empty rather than an error, which is what lets German fall back
  // to the English face below.
  EXPECT_FALSE(a.font("nowhere"));
  EXPECT_EQ(a.font("collection")->faceIndex, 2);
  EXPECT_EQ(a.fontForLanguage("de"), a.font("staged")) << "a language whose face is missing reads in English";
}

TEST(Assets, BrokenFontTableNamesFileAndLine) {
  // A table that is written wrongly throws, unlike a font file that is merely missing. The third
  // case names a font that exists, so that its index is the one thing at fault.
  struct Case {
    const char* yaml;
    const char* needle;
  } cases[] = {
      {"faces:\n  ui: [fonts/a.ttf]\n", "fonts.yaml:2"},
      {"faces:\n  ui: {files: fonts/a.ttf}\n", "faces.ui.files"},
      {"faces:\n  ui: {files: [/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf], index: two}\n", "faces.ui.index"},
      {"languages: {en: ui}\n", "faces"},
  };
  for (const auto& c : cases) {
    TempDir t;
    t.write("fonts.yaml", c.yaml);
    Assets a(t.dir.string());
    try {
      // The table is read on the first request for a font, so the error is expected here and not
      // from the constructor.
      a.font("ui");
      ADD_FAILURE() << "accepted: " << c.yaml;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.needle), std::string::npos) << e.what();
    }
  }
}

// The sorting layers are the asset folder's, back to front; a malformed list is refused with
// its line.
TEST(Assets, SortingLayersComeFromTheAssetFolder) {
  {
    TempDir t;
    t.write("sorting_layers.yaml", "- Floor\n- Default\n- Sky\n");
    Assets a(t.dir.string());
    EXPECT_EQ(a.sortingLayers(), (std::vector<std::string>{"Floor", "Default", "Sky"}));
  }
  {
    TempDir t;
    Assets a(t.dir.string());
    EXPECT_EQ(a.sortingLayers(), (std::vector<std::string>{"Default"})) << "a folder without the file";
  }
  struct Case {
    const char* yaml;
    int line;
    const char* needle;
  } cases[] = {
      {"layers: [Default]\n", 1, "expected a list"},
      {"- Default\n- Sky\n- Sky\n", 3, "named twice"},
      {"- Floor\n- Sky\n", 1, "\"Default\""},
      {"- Default\n- [Sky]\n", 2, "expected a layer name"},
  };
  for (const auto& c : cases) {
    TempDir t;
    t.write("sorting_layers.yaml", c.yaml);
    Assets a(t.dir.string());
    try {
      a.sortingLayers();
      // Reaching this line means the bad list was taken. ADD_FAILURE records that and goes on, so
      // the remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.yaml;
    } catch (const LoadError& e) {
      EXPECT_NE(e.file().find("sorting_layers.yaml"), std::string::npos) << e.what();
      EXPECT_EQ(e.line(), c.line) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.needle), std::string::npos) << e.what();
    }
  }
}

// A scene naming an asset that does not exist, or a sorting layer or alignment we do not have,
// is refused with the file, the line and the field.
TEST(Assets, SceneFilesRefuseMissingAssets) {
  struct Case {
    const char* component;
    int line;
    const char* needle;
  } cases[] = {
      {"SpriteRenderer: {sprite: {sprite: food/unicorn}}", 4, "missing sprite 'food/unicorn'"},
      {"SpriteRenderer: {sprite: {sprite: ok}, sortingLayer: Foreground}", 4, "unknown sorting layer 'Foreground'"},
      {"Label: {text: hi, font: {font: comic}}", 4, "missing font 'comic'"},
      {"Label: {text: hi, alignment: middle}", 4, "unknown alignment 'middle'"},
      {"Label: {text: hi, sortingLayer: hud}", 4, "unknown sorting layer 'hud'"},
      {"AudioSource: {clip: {sound: sfx/nothing}}", 4, "missing sound 'sfx/nothing'"},
      {"SpriteRenderer: {sprite: {sprite: bad}}", 4, "art/bad.svg: cannot read the picture's size"},
      {"AudioSource: {clip: {sound: sfx/text}}", 4, "audio/sfx/text.wav: not a PCM WAV file"},
  };
  for (const auto& c : cases) {
    TempDir t;
    t.write("art/ok.svg", kSquare);
    t.write("art/bad.svg", "<svg><rect/></svg>");
    t.write("audio/sfx/text.wav", "RIFF but not really");
    // The component lands on the fourth line, after "objects:", the name and "components:", which
    // is why the table expects 4 throughout.
    t.write("scenes/Bad.yaml", std::string("objects:\n  - name: Thing\n    components:\n      ") + c.component + "\n");
    // The folder has no list of sorting layers and no font table, so "Default" is the one layer
    // known and "comic" cannot be found.
    game::HarnessOptions o;
    o.assets = t.dir.string();
    game::Harness h(o);
    try {
      h.load("Bad");
      ADD_FAILURE() << "accepted: " << c.component;
    } catch (const LoadError& e) {
      // Even when the fault lies in the picture or the sound, the error points to the scene that
      // names it; the asset's own path comes in the message.
      EXPECT_NE(e.file().find("Bad.yaml"), std::string::npos) << e.what();
      EXPECT_EQ(e.line(), c.line) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.needle), std::string::npos) << e.what();
    }
  }
}

TEST(Assets, ReadsOnlyInsideTheFolder) {
  TempDir t;
  t.write("inside.txt", "yes");
  // The file lies beside the folder and its name begins with the folder's name. A check that
  // compares the beginnings of paths without minding the separator would take it for one inside.
  const std::string outside = "../" + t.dir.filename().string() + "-outside.txt";
  t.write(outside, "no");
  // The closing slash checks that a folder given in this form works the same.
  Assets a(t.dir.string() + "/");
  std::string s;
  EXPECT_TRUE(a.readFile("inside.txt", s));
  EXPECT_EQ(s, "yes");
  EXPECT_TRUE(a.exists("inside.txt"));
  // The file does exist, so the refusal can only come from its path.
  EXPECT_FALSE(a.readFile(outside, s));
  EXPECT_FALSE(a.exists("nothing.txt"));
  // It lies outside the folder, so TempDir's destructor would leave it behind.
  std::remove((t.dir / outside).c_str());
}

// Staging copies what the emoji map names and stops the build on a name it cannot find.
TEST(Assets, StagingRefusesAnEmojiWithoutPicture) {
  TempDir t;
  fs::create_directories(t.dir / "src/assets/art");
  fs::create_directories(t.dir / "src/node_modules/@twemoji");
  // A link spares copying the whole picture set. Removing the temporary folder deletes the link
  // itself and does not follow it, so the installed pictures stay.
  fs::create_directory_symlink(fs::path(COUNTERTOP_SOURCE_DIR) / "node_modules/@twemoji/svg",
                               t.dir / "src/node_modules/@twemoji/svg");
  // Runs the real staging script on a small source tree and returns its exit status, 0 for success
  // or -1 when it could not be started. What it prints ends up in `out`.
  auto stage = [&](const std::string& map, std::string& out) {
    std::ofstream(t.dir / "src/assets/art/emoji.yaml") << map;
    // The -D settings must come before -P, or the script would not see them. Error output is
    // joined to the normal one because popen reads just the latter.
    std::string cmd = "cmake -DSRC=" + (t.dir / "src").string() + " -DDST=" + (t.dir / "out").string() + " -P " +
                      COUNTERTOP_SOURCE_DIR + "/tools/stage_assets.cmake 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    out.clear();
    char buf[512];
    while (p && fgets(buf, sizeof buf, p)) out += buf;
    // pclose waits for the script to end and returns its status, so the output is read to its end
    // first.
    return p ? pclose(p) : -1;
  };
  std::string out;
  ASSERT_EQ(stage("food/burger: 1f354\nhud/chef: 1f9d1-200d-1f373 # a cook\n", out), 0) << out;
  EXPECT_TRUE(fs::exists(t.dir / "out/emoji/1f354.svg"));
  EXPECT_TRUE(fs::exists(t.dir / "out/emoji/1f9d1-200d-1f373.svg"));
  EXPECT_TRUE(fs::exists(t.dir / "out/art/emoji.yaml"));

  EXPECT_NE(stage("food/burger: 1f354\nfood/unicorn_steak: 1f9ff0\n", out), 0);
  // A failed start would also give a status other than 0; finding the entry's name in the output
  // shows that the script ran and stopped for the right reason.
  EXPECT_NE(out.find("food/unicorn_steak"), std::string::npos) << out;
  // The colon is missing, so there is no name to report and the message has to give the line
  // instead.
  EXPECT_NE(stage("food/burger 1f354\n", out), 0);
  EXPECT_NE(out.find("emoji.yaml:1"), std::string::npos) << out;
}
