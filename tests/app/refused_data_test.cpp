// Data mistakes are refused before anything runs, through the real binary: each case changes one
// staged file and expects exit 1 with a line naming the file, the line and the field.
#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "run_game.h"

namespace {

using game_test::AssetOverlay;
using game_test::RunResult;
using game_test::Scratch;

// One mistake in the data and the error it must give. The name is more than a label: it becomes
// the test's name and its scratch folder's, and the test body looks for BrokenFont and CutOffFont
// by name to add their font files.
struct DataCase {
  const char* name;
  const char* file;                                       // relative to the asset folder
  std::function<std::string(const std::string&)> change;  // the new text; null: the file is removed
  // In the error, in any order. "@TEXT" stands for "FILE:LINE:" of the first line of the
  // unchanged file that holds TEXT, so the cases follow the data as it moves.
  std::vector<std::string> expect;
  // The scene the game is started on. It has to be one that makes the game read the changed file,
  // so the bakery's templates are tried with ThemeBakery.
  const char* scene = "ThemeRestaurent";
};

// Replaces the first match of `re` (which must match) in `text`.
std::function<std::string(const std::string&)> sub(const std::string& re, const std::string& with) {
  // Both strings are captured by value because the returned function is called long after the
  // arguments are gone. The pattern is a regular expression, so brackets and braces in it are
  // escaped; the replacement is joined in as plain text, where a $ has no special meaning.
  return [re, with](const std::string& text) {
    std::smatch m;
    EXPECT_TRUE(std::regex_search(text, m, std::regex(re))) << re;
    return m.prefix().str() + with + m.suffix().str();
  };
}

std::function<std::string(const std::string&)> append(const std::string& more) {
  // The addition becomes a line of its own only if the staged file ends in a newline.
  return [more](const std::string& text) { return text + more; };
}

std::function<std::string(const std::string&)> replaceAll(const std::string& with) {
  // The original text is ignored, so cases built on this expect a fixed line such as
  // "MainScene.yaml:1:" or none, rather than an "@" lookup.
  return [with](const std::string&) { return with; };
}

// Ten aliases of ten: a billion values from a few lines.
std::string aliasBomb() {
  // The first list holds 10 values, a1 holds ten aliases of it and so 100, and each further step
  // multiplies by ten up to a9. An alias may only name an anchor above it, so the lists are
  // written from the smallest up.
  std::string s = "a0: &a0 [x, x, x, x, x, x, x, x, x, x]\n";
  for (int i = 1; i < 10; ++i) {
    std::string prev = "*a" + std::to_string(i - 1);
    s += "a" + std::to_string(i) + ": &a" + std::to_string(i) + " [";
    for (int k = 0; k < 10; ++k) s += prev + (k < 9 ? ", " : "]\n");
  }
  return s + "objects: [*a9]\n";
}

// An "@" entry quotes the unchanged file, never the replacement. Where the mistake takes a field
// away, the line expected is that of the component or list around it: MissingLevelList points at
// "MainGameController:". Appended text is not in the original, so those cases give the file name
// without a line. The out-of-range numbers are picked to pass the type's limit: 99999999999 is
// over 2147483647, and 1e39 is over a float's largest value, about 3.4e38.
const DataCase kCases[] = {
    {"NegativeCustomerGap",
     "scenes/ThemeRestaurent.yaml",
     sub("customerGap: \\[8,", "customerGap: [-8,"),
     {"@customerGap: [8,", "MainGameController.customerGap", "got -8"}},
    {"CustomerCountPast32Bits",
     "scenes/ThemeRestaurent.yaml",
     sub("maxCustomerAvailable: \\[4,", "maxCustomerAvailable: [99999999999,"),
     {"@maxCustomerAvailable: [4,", "MainGameController.maxCustomerAvailable", "out of range"}},
    {"CoinTargetPastAFloat",
     "scenes/ThemeRestaurent.yaml",
     sub("targetCoin: \\[100,", "targetCoin: [1e39,"),
     {"@targetCoin: [100,", "MainGameController.targetCoin", "out of range"}},
    {"CoinTargetNaN",
     "scenes/ThemeRestaurent.yaml",
     sub("targetCoin: \\[100,", "targetCoin: [.nan,"),
     {"@targetCoin: [100,", "MainGameController.targetCoin", "finite"}},
    {"MissingLevelList",
     "scenes/ThemeRestaurent.yaml",
     sub("        customerGap: [^\n]*\n", ""),
     {"@MainGameController:", "MainGameController.customerGap", "missing"}},
    {"ShortLevelList",
     "scenes/ThemeRestaurent.yaml",
     sub("customerGap: \\[8, ", "customerGap: ["),
     {"@MainGameController:", "MainGameController.customerGap", "has 29 entries"}},
    {"CameraSizeZero",
     "scenes/ThemeRestaurent.yaml",
     sub("orthographicSize: 5", "orthographicSize: 0"),
     {"@orthographicSize: 5", "Camera.orthographicSize", "above 0"}},
    {"CameraSizeNegative",
     "scenes/ThemeRestaurent.yaml",
     sub("orthographicSize: 5", "orthographicSize: -5"),
     {"@orthographicSize: 5", "Camera.orthographicSize", "got -5"}},
    {"HugeSprite",
     "scenes/ThemeRestaurent.yaml",
     sub("size: \\[17.8, 10\\]", "size: [1e7, 10]"),
     {"@size: [17.8, 10]", "SpriteRenderer.size", "got 1e7"}},
    {"NegativePriceInATemplate",
     "prefabs/dispensers/BottomBunBox.yaml",
     sub("_price: 5", "_price: -5"),
     {"@_price: 5", "IngredientsController._price", "got -5"}},
    {"RepeatedTopLevelKey",
     "scenes/ThemeRestaurent.yaml",
     append("objects: []\n"),
     {"ThemeRestaurent.yaml:", "'objects'", "given twice"}},
    {"AliasBomb",
     "scenes/MainScene.yaml",
     replaceAll(aliasBomb()),
     {"MainScene.yaml:", "too many values"},
     "MainScene"},
    {"AliasContainingItself",
     "scenes/MainScene.yaml",
     replaceAll("objects: &a [*a]\n"),
     {"MainScene.yaml:1:", "nested too deeply"},
     "MainScene"},
    {"RepeatedFontKey", "fonts.yaml", append("languages: {en: ui}\n"), {"fonts.yaml:", "'languages'", "given twice"}},
    {"BrokenFont",
     "fonts.yaml",
     sub("  latin:\n    script: Latn\n    files: \\[[^\n]*\\]",
         "  latin:\n    script: Latn\n    files: [fonts/Broken.ttf]"),
     {"@  latin:", "faces.latin", "not a whole font"}},
    {"CutOffFont",
     "fonts.yaml",
     sub("  latin:\n    script: Latn\n    files: \\[[^\n]*\\]",
         "  latin:\n    script: Latn\n    files: [fonts/Cut.ttf]"),
     {"@  latin:", "faces.latin", "Cut.ttf is not a whole font"}},
    {"MissingFontTable", "fonts.yaml", nullptr, {"fonts.yaml", "the font table is missing"}},
    {"MissingTextTable", "i18n/texts.csv", nullptr, {"texts.csv", "the text table is missing"}},
    {"TextTableQuoteNotClosed",
     "i18n/texts.csv",
     append("Broken.Key,\"never closed\n"),
     {"texts.csv:", "a quoted field is not closed"}},
    {"TextWithoutEnglish",
     "i18n/texts.csv",
     append("Broken.Key,,Nur Deutsch,x,x,x,x,x,x,x,x,x\n"),
     {"texts.csv:", "Broken.Key.en", "no English text"}},
    // Every language's players read their own texts: a column, a cell or a text left out is
    // refused, not read in English.
    {"TextTableWithoutALanguage",
     "i18n/texts.csv",
     sub(",zh-CN,zh-CHT\n", ",zh-CN\n"),
     {"@keys,en", "zh-CHT", "no column for this language"}},
    {"TextRowTooShort",
     "i18n/texts.csv",
     append("Broken.Key,Hello,Hallo\n"),
     {"texts.csv:", "Broken.Key.fr", "fewer cells"}},
    {"TextCellEmpty",
     "i18n/texts.csv",
     append("Broken.Key,Hello,Hallo,,Ciao,Hola,Olá,x,x,x,x,x\n"),
     {"texts.csv:", "Broken.Key.fr", "empty: give the text, or =en"}},
    {"FontTableWithoutALanguage",
     "fonts.yaml",
     sub("  hi: deva\n", ""),
     {"@languages:", "languages.hi", "no face for this language"}},
    // The theme catalogues and the products templates name.
    {"UnknownProductInATemplate",
     "prefabs/bakery/items/Cone.yaml",
     sub("productId: bakery/IceCreamCone", "productId: bakery/IceCreamConee"),
     {"@productId: bakery/IceCreamCone", "DirectDeliveryItem.productId", "no product named 'IceCreamConee'"},
     "ThemeBakery"},
    {"ProductByNumberInATemplate",
     "prefabs/bakery/items/Cone.yaml",
     sub("productId: bakery/IceCreamCone", "productId: 8"),
     {"@productId: bakery/IceCreamCone", "DirectDeliveryItem.productId", "expected a product by name"},
     "ThemeBakery"},
    {"UnknownProductAStationServes",
     "prefabs/bakery/BakeryItems.yaml",
     sub("serves: \\[bakery/Juice\\]", "serves: [bakery/Juic]"),
     {"@serves: [bakery/Juice]", "RestaurantMachineHide.serves", "no product named 'Juic'"},
     "ThemeBakery"},
    {"TutorialStepNamingAMissingObject",
     "scenes/ThemeBakery.yaml",
     sub("opens: \\{ref: CreamBowl\\}", "opens: {ref: CreamBowel}"),
     {"@opens: {ref: CreamBowl}", "HelpHandController.tutorials.DonutTutorial.steps[2].opens",
      "no object 'CreamBowel'"},
     "ThemeBakery"},
    {"TutorialTheThemeStartsIsMissing",
     "scenes/ThemeRestaurent.yaml",
     sub("TakoTutorial:", "TacoTutorial:"),
     {"@VegBurgerTutorial:", "HelpHandController.tutorials",
      "no tutorial 'TakoTutorial', which restaurant's level 14"}},
    {"MisspeltServedCounter",
     "catalogue/bakery.yaml",
     sub("cakeserved: \\[Cake\\]", "cakeserved: [Caek]"),
     {"@cakeserved: [Cake]", "servedCounters.cakeserved[0]", "no product named 'Caek'"}},
    {"IngredientPictureNotInTheArt",
     "catalogue/restaurant.yaml",
     sub("picture: food/tomato_slice", "picture: food/tomato_slise"),
     {"@picture: food/tomato_slice", "ingredients[13].picture", "no sprite 'food/tomato_slise'"}},
    {"TwentyNineOrderLists",
     "catalogue/restaurant.yaml",
     sub("orders:\n  - \\[VegBurger, VegBurger\\]\n", "orders:\n"),
     {"@  - [VegBurger, VegBurger]", "orders", "29 order lists for 30 levels"}},
    {"ThirtyOneOrderLists",
     "catalogue/restaurant.yaml",
     sub("\n\n# The guided tutorials", "\n  - [VegBurger, ChickenBurger]\n# The guided tutorials"),
     {"@\n# The guided tutorials", "orders[30]", "one order list more than the 30 levels"}},
    {"RepeatedSetting", "settings.yaml", append("games:\n  leaderboard: again\n"), {"settings.yaml:", "given twice"}},
    {"RepeatedEmoji",
     "art/emoji.yaml",
     append("food/burger: 1f354\n"),
     {"emoji.yaml:", "'food/burger'", "given twice"}},
    {"CutOffDrawing",
     "art/ui/card.svg",
     [](const std::string& t) { return t.substr(0, t.size() / 2); },
     {"card.svg", "cut off"}},
    {"HugeDrawing",
     "art/ui/card.svg",
     sub("<svg ", "<svg width=\"100000\" height=\"100000\" "),
     {"card.svg", "more than 8192"}},
};

// Test names say which case; gtest would print the bytes.
void PrintTo(const DataCase& c, std::ostream* os) { *os << c.name; }

class RefusedData : public ::testing::TestWithParam<DataCase> {};

// Runs the game on a copy of the assets with one file changed or removed, then looks for each
// expected piece in its error output. The pieces are looked up separately, so a failure names the
// one that is absent.
TEST_P(RefusedData, ExitsWithFileLineAndField) {
  const DataCase& c = GetParam();
  // Declared before the overlay, which is built in its folder, so the overlay is destroyed first.
  Scratch s(std::string("data-") + c.name);
  AssetOverlay assets(s.dir);
  const std::string original = c.file ? AssetOverlay::staged(c.file) : std::string();
  // Turns "@TEXT" into "FILE:LINE:", where the line is one more than the newlines before the
  // match: with two before it, a match in fonts.yaml gives "fonts.yaml:3:". In ThirtyOneOrderLists
  // the text starts with a newline, so the match begins on the blank line above the heading, which
  // is the line the extra order list takes over.
  auto expected = [&](const std::string& e) {
    if (e.empty() || e[0] != '@') return e;
    size_t at = original.find(e.substr(1));
    EXPECT_NE(at, std::string::npos) << "no '" << e.substr(1) << "' in " << c.file;
    // Without a slash rfind gives npos, and adding 1 wraps it to 0, so "fonts.yaml" is kept whole
    // while "scenes/MainScene.yaml" becomes "MainScene.yaml".
    std::string base = std::string(c.file).substr(std::string(c.file).rfind('/') + 1);
    // Text that is not found leaves the position at npos. The min brings it back to the end of the
    // file, so the count stays in range while the expectation above has already failed the case.
    return base + ":" +
           std::to_string(
               std::count(original.begin(), original.begin() + static_cast<long>(std::min(at, original.size())), '\n') +
               1) +
           ":";
  };
  // A case given nullptr holds an empty function, which tests false here.
  if (c.change) {
    assets.write(c.file, c.change(original));
  } else {
    assets.remove(c.file);
  }
  // The changed font table names a file that has to exist, or the error would be about a missing
  // file. One holds 4096 bytes that are no font at all; the other keeps the real start of a face
  // and loses its second half.
  if (std::string(c.name) == "BrokenFont") assets.write("fonts/Broken.ttf", std::string(4096, 'x'));
  if (std::string(c.name) == "CutOffFont") {
    std::string face = AssetOverlay::staged("fonts/NotoSans-Regular.ttf");
    assets.write("fonts/Cut.ttf", face.substr(0, face.size() / 2));
  }
  // The frame limit makes the run end by itself when a mistake is let through, and the exit code
  // then fails the case.
  RunResult r = game_test::runGame({"--assets", assets.dir(), "--headless", "--frames", "20", "--prefs",
                                    ":memory:", "--scene", c.scene, "--theme", "1", "--level", "2"});
  EXPECT_EQ(r.code, 1) << r.err;
  // The file is named where it was read, under the asset folder given.
  if (c.file) {
    EXPECT_NE(r.err.find(assets.dir() + "/" + c.file), std::string::npos) << r.err;
  }
  for (const std::string& raw : c.expect) {
    std::string e = expected(raw);
    EXPECT_NE(r.err.find(e), std::string::npos) << "no '" << e << "' in: " << r.err;
  }
  // Exactly one newline: a second message, or the same one reported twice, fails the case.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
}

// The name goes into the test's name, where gtest takes only letters, digits and underscores and
// wants no two alike.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedData, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A file past its size limit is refused before it is read (a sparse file of a gigabyte or two,
// which reading whole would take seconds and gigabytes), with its name and the limit.
struct BigFile {
  // Also tested in the body: the entry named Font gets a font table that points to its file.
  const char* name;
  const char* file;  // in the asset folder; "" for the input script
  long long size;
  // As the message words it, unit included.
  const char* limit;
};
void PrintTo(const BigFile& b, std::ostream* os) { *os << b.name; }

class OversizedFile : public ::testing::TestWithParam<BigFile> {};

// Makes the file empty, stretches it to its size without writing the bytes, and expects the run to
// fail with the full path, the size in bytes and the limit.
TEST_P(OversizedFile, IsRefusedWithItsNameAndTheLimit) {
  const BigFile& b = GetParam();
  Scratch s(std::string("big-") + b.name);
  AssetOverlay assets(s.dir);
  std::vector<std::string> args = {"--assets", assets.dir(), "--headless", "--frames",        "5",
                                   "--prefs",  ":memory:",   "--scene",    "ThemeRestaurent", "--theme",
                                   "1",        "--level",    "2"};
  std::string big;
  // An empty name means the input script, which lies outside the asset folder and is passed with
  // its own option.
  if (*b.file) {
    big = assets.dir() + "/" + b.file;
    assets.write(b.file, "");
  } else {
    big = s.path("script.yaml");
    game_test::writeText(big, "");
    args.push_back("--input");
    args.push_back(big);
  }
  // The staged font table does not name this file, so the game would have no reason to open it. If
  // the pattern stopped matching, regex_replace would return the table unchanged, and the checks
  // below would fail for want of an error.
  if (std::string(b.name) == "Font") {
    assets.write("fonts.yaml",
                 std::regex_replace(AssetOverlay::staged("fonts.yaml"),
                                    std::regex("  latin:\n    script: Latn\n    files: \\[[^\n]*\\]"),
                                    "  latin:\n    script: Latn\n    files: [" + std::string(b.file) + "]"));
  }
  // Comes after the write, which sets the length to nothing. The added length reads as zeros and
  // takes up next to no disk where the file system supports holes.
  game_test::fs::resize_file(big, static_cast<uintmax_t>(b.size));
  RunResult r = game_test::runGame(args);
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_NE(r.err.find(big), std::string::npos) << r.err;
  // For the scene this is "1073741824 bytes, over the limit of 16 MiB".
  EXPECT_NE(r.err.find(std::to_string(b.size) + " bytes, over the limit of " + b.limit), std::string::npos) << r.err;
}

// The script's 2LL << 30 is 2147483648, one more than a signed 32-bit number holds, so its size
// must be carried in 64 bits to be reported correctly. The LL suffix keeps the shift itself from
// overflowing.
INSTANTIATE_TEST_SUITE_P(Files, OversizedFile,
                         ::testing::Values(BigFile{"Scene", "scenes/ThemeRestaurent.yaml", 1LL << 30, "16 MiB"},
                                           BigFile{"Template", "prefabs/LevelHUD.yaml", 1LL << 30, "16 MiB"},
                                           BigFile{"TextTable", "i18n/texts.csv", 1LL << 30, "16 MiB"},
                                           BigFile{"Picture", "art/restaurant/backdrop.svg", 1LL << 30, "64 MiB"},
                                           BigFile{"Font", "fonts/Big.ttf", 1LL << 30, "128 MiB"},
                                           BigFile{"InputScript", "", 2LL << 30, "16 MiB"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The staged data itself passes every check: each scene and each template loads.
TEST(StagedData, EverySceneLoads) {
  // The scenes come from the folder, so a new one is covered without a change here;
  // "ThemeBakery.yaml" is run as ThemeBakery. EXPECT is used so that one failing scene does not
  // hide the others.
  for (const auto& e : game_test::fs::directory_iterator(game_test::fs::path(COUNTERTOP_ASSETS) / "scenes")) {
    std::string scene = e.path().stem().string();
    RunResult r = game_test::runGame({"--headless", "--frames", "2", "--prefs", ":memory:", "--scene", scene});
    EXPECT_EQ(r.code, 0) << scene << ": " << r.err;
  }
}

}  // namespace
