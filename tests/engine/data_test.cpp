// The parsed data tree: numbers read exactly as the YAML library reads them, and one parse per
// file and content for the whole process.
#include "engine/data.h"

#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/reflect.h"

using engine::DataCache;
using engine::DataNode;

// Each text must be accepted or refused alike by both readers, and if accepted must give the same
// double. The list therefore mixes plain numbers with signs, bare points, special values, overflow
// and near misses such as "1.5e".
TEST(Data, NumbersReadAsTheYamlLibraryReadsThem) {
  const char* cases[] = {"12",
                         "-3.5",
                         "+1.5",
                         "1e3",
                         "1E-3",
                         ".5",
                         "5.",
                         "007",
                         "-0",
                         "0x10",
                         "inf",
                         "nan",
                         ".inf",
                         "-.Inf",
                         ".NaN",
                         "1_000",
                         "abc",
                         "1e400",
                         "1e-310",
                         "1.5e",
                         "e5",
                         "+",
                         "-",
                         ".",
                         "1.2.3",
                         " 4",
                         "0.1",
                         "3.14159265358979323846",
                         "123456789012345678901234567890",
                         "-1e-5",
                         "2.5e+3"};
  for (const char* c : cases) {
    double ours = 0;
    bool ok = engine::parseYamlNumber(c, ours);
    double theirs = 0;
    bool theirsOk = true;
    try {
      // The node is built straight from the text, without a YAML parse, so the leading space of "
      // 4" reaches the conversion. A text that is not a number makes `as<double>` throw, which
      // counts here as a refusal.
      theirs = YAML::Node(std::string(c)).as<double>();
    } catch (const YAML::Exception&) {
      theirsOk = false;
    }
    EXPECT_EQ(ok, theirsOk) << c;
    if (ok && theirsOk) {
      // NaN is unequal even to itself and may carry different bits, so it is enough that both
      // sides are NaN.
      if (std::isnan(theirs)) {
        EXPECT_TRUE(std::isnan(ours)) << c;
      } else {
        // Bits are compared, not values: with `==`, "-0" read as plain 0 would pass. A last-digit
        // rounding difference in "0.1" shows too.
        EXPECT_EQ(std::memcmp(&ours, &theirs, sizeof ours), 0) << c << ": " << ours << " vs " << theirs;
      }
    }
  }
}

TEST(Data, KeepsEveryEntryItsLineAndNulls) {
  DataNode root = DataNode::parse("a: 1\nb: [x, ~, 'null']\nd: 2\nc:\n", "t.yaml");
  ASSERT_TRUE(root.isMap());
  ASSERT_EQ(root.size(), 4u);
  EXPECT_EQ(root.key(2).scalar(), "d");
  EXPECT_EQ(root.key(2).line(), 3);
  EXPECT_EQ(root["a"].scalar(), "1");
  EXPECT_TRUE(root["b"][1].isNull());
  EXPECT_TRUE(root["b"][2].isScalar()) << "a quoted null is a text";
  EXPECT_TRUE(root["c"].isNull());
  // Looking up an absent key or an index past the end must give a node that tests false, without
  // throwing. Its line is 0, which no real entry can have.
  EXPECT_FALSE(root["missing"]);
  EXPECT_EQ(root["missing"].line(), 0);
  EXPECT_FALSE(root["b"][9]);
  try {
    DataNode::parse("a: [1, 2\nb: 3\n", "bad.yaml");
    FAIL() << "an unclosed list is refused";
  } catch (const engine::LoadError& e) {
    EXPECT_EQ(e.file(), "bad.yaml");
    EXPECT_GT(e.line(), 0);
  }
}

TEST(Data, AFileIsParsedOncePerContent) {
  DataCache& cache = DataCache::instance();
  const std::string file = "/nowhere/data-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed());
  // The cache is shared by the whole process and other tests may have used it already, so parses
  // are counted from here and not from zero.
  size_t before = cache.parses();
  auto first = cache.get(file, "x: 1\n");
  auto again = cache.get(file, "x: 1\n");
  // This compares the handles, not the contents: the second call must return the very same tree,
  // not an equal copy.
  EXPECT_EQ(first, again);
  EXPECT_EQ(cache.parses(), before + 1);
  auto changed = cache.get(file, "x: 2\n");
  EXPECT_EQ((*changed)["x"].scalar(), "2") << "new bytes are parsed again";
  EXPECT_EQ(cache.parses(), before + 2);
}

namespace {

// Same shape, texts, nulls and lines.
void expectSameTree(const DataNode& a, const DataNode& b, const std::string& where) {
  // A failed ASSERT leaves only this call, so the callers go on comparing sibling nodes. The type
  // must match before going on, because the loop below picks map or list access from `a` alone.
  ASSERT_EQ(static_cast<int>(a.type()), static_cast<int>(b.type())) << where;
  EXPECT_EQ(a.line(), b.line()) << where;
  EXPECT_EQ(a.scalar(), b.scalar()) << where;
  // The loop runs to the size of `a` and indexes `b` with it, so unequal sizes must stop here.
  ASSERT_EQ(a.size(), b.size()) << where;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a.isMap()) {
      // Entries are paired by position, so a changed order fails as well. Keys are compared as
      // nodes to check their lines too. `where` grows into a path: the name of the first object is
      // reported under "/objects[0]/name".
      expectSameTree(a.key(i), b.key(i), where + "/" + a.key(i).scalar() + "(key)");
      expectSameTree(a.value(i), b.value(i), where + "/" + a.key(i).scalar());
    } else {
      expectSameTree(a[i], b[i], where + "[" + std::to_string(i) + "]");
    }
  }
}

std::string readText(const std::filesystem::path& p) {
  // Binary mode keeps line endings as they are in the file, so both readers get the same bytes.
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// Our own reading of the game's data files gives the library's tree, node for node.
TEST(Data, EveryDataFileReadsAsTheYamlLibraryReadsIt) {
  namespace fs = std::filesystem;
  int files = 0;
  for (const char* dir : {"scenes", "prefabs"}) {
    for (const auto& e : fs::recursive_directory_iterator(fs::path(COUNTERTOP_SOURCE_DIR) / "assets" / dir)) {
      if (e.path().extension() != ".yaml") continue;
      std::string text = readText(e.path());
      DataNode ours;
      // `parseSubset` is called directly because `parse` would hide a file that needs the library.
      // A data file that starts using YAML outside the subset fails here, even if it is valid.
      EXPECT_TRUE(DataNode::parseSubset(text, ours)) << e.path() << " is read by the library, slowly";
      expectSameTree(ours, DataNode::parseWithLibrary(text, e.path()), e.path().string());
      ++files;
    }
  }
  // Guards against a pass in which hardly any files were found and compared.
  EXPECT_GT(files, 50);
}

TEST(Data, UnusualYamlReadsAsTheLibraryReadsIt) {
  // The texts sit at the edges of what is read directly: some valid, some broken, some left to the
  // library. Which reader handles a text is not checked, only that the outcome is the same.
  const char* cases[] = {
      "a: 1\nb:\n  - x\n  - y\nc: 3\n",
      "a:\n- x\n- y\nb: 2\n",  // a list at its key's indentation
      "- a\n-\n- [1, {b: c}, []]\n- {}\n",
      "k: {a: , b: 'q', c: \"d e\"}\n",
      "a: b # a comment\n# alone\n  \nc: 'x # not a comment'\n",
      "a: text with: a colon\n",  // the library's error, not ours
      "a: &x 1\nb: *x\n",
      "a: &l\n  - {p: q}\n  - r\nb: *l\nc:\n  d: *l\n",  // a list named and repeated, lines kept
      "a: &m\n  k: v\nb: *m\n",
      "a: *nowhere\n",           // an alias of nothing: the library's error
      "- &x 1\n- *x\n",          // an anchor on a list item: the library
      "a: |\n  two\n  lines\n",  // a block text: the library
      "a: [1,\n  2]\n",          // a flow over two lines: the library
      "a: \"esc\\\"aped\"\n",
      "a: plain\n  continued\n",  // a plain text over two lines: the library
      "-1\n",
      "~\n",
      "",
      "a: -3\nb: - x\n",
      "? complex\n: key\n",
      "a:\n  b:\n    c: [x, y]\n  d: null\ne: NULL\n",
      "a: 'open\nb: 2\n",   // a quote left open: the library's error
      "\ta: 1\n",           // a tab before a key
      "a: 1\n---\nb: 2\n",  // a second document
  };
  for (const char* c : cases) {
    std::string text = c;
    DataNode lib;
    bool libOk = true;
    try {
      lib = DataNode::parseWithLibrary(text, "t.yaml");
    } catch (const engine::LoadError&) {
      libOk = false;
    }
    // Both outcomes are checked: accepting needs `libOk` and an equal tree, refusing needs the
    // library to have refused too. Only `LoadError` counts as a refusal; another exception fails
    // the test.
    try {
      DataNode ours = DataNode::parse(text, "t.yaml");
      EXPECT_TRUE(libOk) << "accepted what the library refuses: " << c;
      if (libOk) expectSameTree(ours, lib, c);
    } catch (const engine::LoadError&) {
      EXPECT_FALSE(libOk) << "refused what the library reads: " << c;
    }
  }
}

// A file refused when read directly is refused as the library's reading refuses it: same line,
// same field, same words.
TEST(Data, RefusedAsTheLibraryReadingRefuses) {
  // Two texts nested 140 levels deep, one in flow lists and one in block maps. In the block text
  // level i is indented by 2 * i spaces, so the last key stands at 278 and the value at 280, one
  // level further in.
  std::string deep = "a: ";
  for (int i = 0; i < 140; ++i) deep += "[";
  for (int i = 0; i < 140; ++i) deep += "]";
  deep += "\n";
  std::string deepBlock;
  for (int i = 0; i < 140; ++i) deepBlock += std::string(static_cast<size_t>(i) * 2, ' ') + "k:\n";
  deepBlock += std::string(280, ' ') + "v\n";
  // The first four repeat a key: at the root, in a flow map, in a block map, and in an anchored
  // list that is used again. The last two are refused for their depth.
  const std::string cases[] = {
      "a: 1\nb: 2\na: 3\n",
      "objects:\n  - name: X\n    components:\n      Label: {text: a, text: b}\n",
      "objects:\n  - name: X\n    components:\n      Label:\n        text: a\n      Label:\n        text: b\n",
      "a: &l\n  - {k: 1, k: 2}\nb: *l\n",
      deep,
      deepBlock,
  };
  for (const std::string& text : cases) {
    std::string libWhat, oursWhat;
    // The two start values differ, so if neither reader throws the lines cannot match by accident.
    int libLine = -1, oursLine = -2;
    std::string libField, oursField;
    try {
      DataNode::parseWithLibrary(text, "t.yaml");
    } catch (const engine::LoadError& e) {
      libWhat = e.what(), libLine = e.line(), libField = e.field();
    }
    try {
      DataNode::parse(text, "t.yaml");
    } catch (const engine::LoadError& e) {
      oursWhat = e.what(), oursLine = e.line(), oursField = e.field();
    }
    // Without this, a text both readers accept would leave equal empty messages and fields.
    EXPECT_FALSE(libWhat.empty()) << text;
    EXPECT_EQ(oursWhat, libWhat) << text;
    EXPECT_EQ(oursLine, libLine) << text;
    EXPECT_EQ(oursField, libField) << text;
  }
}
