// Late files (the browser's language packs): a face whose file comes later is drawn from its
// stand-in meanwhile, asked for once when its language is chosen, and drawn from its own file
// once it arrived; a broken file that arrives is refused with the font table's file and line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/reflect.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const char* kLatin = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
const char* kCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

struct Folder {
  fs::path dir;
  std::vector<std::string> asked;
  std::set<std::string> late = {"fonts/Big.ttc"};
  Folder() {
    dir = fs::temp_directory_path() / ("ct-late-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "fonts");
    fs::copy_file(kLatin, dir / "fonts/Latin.ttf");
    // The stand-in of face 0 (here a whole Latin face; the build cuts the real one down).
    fs::copy_file(kLatin, dir / "fonts/Big.ttc.names-0.otf");
    std::ofstream(dir / "fonts.yaml") << "faces:\n"
                                         "  latin: {script: Latn, files: [fonts/Latin.ttf]}\n"
                                         "  jp: {script: Hani, index: 0, files: [fonts/Big.ttc]}\n"
                                         "  kr: {script: Hang, index: 1, files: [fonts/Big.ttc]}\n"
                                         "languages: {en: latin, ja: jp, ko: kr}\n";
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  LateFiles files() {
    LateFiles f;
    f.offered = [this](const std::string& rel) { return late.count(rel) > 0; };
    f.fetch = [this](const std::string& rel) { asked.push_back(rel); };
    return f;
  }
};

TEST(LateFiles, AFaceComesWhenItsLanguageIsChosenAndIsDrawnFromItsStandInMeanwhile) {
  ASSERT_TRUE(fs::exists(kCjk));
  Folder f;
  Assets a(f.dir.string());
  a.setLateFiles(f.files());
  EXPECT_NO_THROW(a.checkFonts({"en", "ja", "ko"})) << "the start does not wait for a late face";
  EXPECT_TRUE(a.languageReady("en"));
  ASSERT_TRUE(a.font("jp"));
  EXPECT_TRUE(a.font("jp")->pending);
  EXPECT_EQ(a.font("jp")->path, (f.dir / "fonts/Big.ttc.names-0.otf").string());
  EXPECT_EQ(a.font("kr")->path, "") << "no stand-in: nothing is drawn until it comes";
  EXPECT_TRUE(f.asked.empty()) << "nothing is fetched before a language needs it";

  EXPECT_FALSE(a.languageReady("ja"));
  EXPECT_FALSE(a.languageReady("ko"));
  EXPECT_FALSE(a.languageReady("ja"));
  EXPECT_EQ(f.asked, std::vector<std::string>{"fonts/Big.ttc"}) << "one file, asked for once";
  EXPECT_EQ(a.lateFileFor("ja"), "fonts/Big.ttc");

  fs::copy_file(kCjk, f.dir / "fonts/Big.ttc");
  a.lateFileArrived("fonts/Big.ttc");
  EXPECT_TRUE(a.languageReady("ja"));
  EXPECT_TRUE(a.languageReady("ko"));
  EXPECT_EQ(a.lateFileFor("ja"), "");
  // The same face objects (labels hold them) now draw from the file, each its own face of it.
  EXPECT_FALSE(a.font("jp")->pending);
  EXPECT_EQ(a.font("jp")->path, (f.dir / "fonts/Big.ttc").string());
  EXPECT_EQ(a.font("jp")->faceIndex, 0);
  EXPECT_EQ(a.font("kr")->faceIndex, 1);
}

TEST(LateFiles, WithoutLateFilesAMissingFaceIsRefusedAtTheStart) {
  Folder f;
  Assets a(f.dir.string());
  try {
    a.checkFonts({"en", "ja"});
    FAIL() << "a language without a face was let through";
  } catch (const LoadError& e) {
    EXPECT_NE(std::string(e.what()).find("fonts.yaml:3"), std::string::npos) << e.what();
  }
}

TEST(LateFiles, AFileThatArrivesBrokenIsRefusedWithTheTablesFileAndLine) {
  Folder f;
  Assets a(f.dir.string());
  a.setLateFiles(f.files());
  EXPECT_FALSE(a.languageReady("ja"));
  std::ofstream(f.dir / "fonts/Big.ttc") << "not a font";
  try {
    a.lateFileArrived("fonts/Big.ttc");
    FAIL() << "a broken face was taken";
  } catch (const LoadError& e) {
    EXPECT_NE(std::string(e.what()).find("fonts.yaml:3"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("faces.jp"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(a.languageReady("ja"));
}

}  // namespace
