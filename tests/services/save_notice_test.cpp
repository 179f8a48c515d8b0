// The save's pop-up: in the player's language, over the screen that is up, holding the game
// until it is dismissed, and shown again only when saving stops working again.
#include "services/save_notice.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/harness.h"
#include "engine/prefs.h"
#include "engine/render.h"
#include "engine/time.h"

namespace {

namespace fs = std::filesystem;

// Provokes three kinds of save trouble and checks when the notice comes up and when it stays away:
// a damaged file, a save that cannot be written from the start, and one locked by another
// connection during play. Each test prepares real files in a temporary folder, starts a harness on
// that path and steps frames. SaveDir must be declared before the harness: locals are destroyed in
// reverse order, and the folder has to outlive the open save.
struct SaveDir {
  fs::path dir = fs::temp_directory_path() / ("ct-notice-" + std::to_string(getpid()));
  // Leaves an empty folder and creates no save, so each test decides what the game finds there.
  SaveDir() {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~SaveDir() { fs::remove_all(dir); }
  std::string save() const { return (dir / "progress.sqlite").string(); }
};

game::HarnessOptions withSave(const std::string& save) {
  game::HarnessOptions o;
  o.prefs = save;
  return o;
}

std::string text(game::Harness& h, const std::string& path) {
  engine::GameObject* g = h.find(path);
  auto* l = g ? g->getComponent<engine::Label>() : nullptr;
  return l ? l->text : "<none>";
}

// One damaged save and the notice expected for it. Only the start of the message is compared, so
// the rest of its wording may change.
struct Restored {
  const char* language;
  bool withCopy;
  const char* title;
  const char* messageStart;
};

TEST(SaveNotice, ADamagedSaveIsToldInTheSavedLanguageAndHoldsTheGameUntilOk) {
  // The first two rows have a good copy to take the language and progress from. The last has none,
  // so the notice announces a new game in English, and its language field is not used.
  for (Restored c : {Restored{"de", true, "Spielstand gerettet", "Dein Spielstand konnte nicht gelesen werden."},
                     Restored{"ja", true, "セーブを復元しました", "セーブデータを読み込めませんでした。"},
                     Restored{"", false, "New game", "Your saved game could not be read,"}}) {
    SCOPED_TRACE(c.title);
    SaveDir d;
    if (c.withCopy) {
      auto good = engine::openSqlitePrefs((d.dir / "good.sqlite").string());
      good->setString("currentlanguage", c.language);
      // Closes the store before its file is renamed to the place where the good copy is looked
      // for; SQLite files should not be moved while open.
      good.reset();
      fs::rename(d.dir / "good.sqlite", engine::goodCopyPath(d.save()));
    }
    // An SQLite database begins with a fixed header text, which 5000 '#' characters do not have,
    // so the file cannot be read as one.
    std::ofstream(d.save(), std::ios::binary) << std::string(5000, '#');
    game::Harness h(withSave(d.save()));
    h.load("MainScene");
    h.step();
    ASSERT_TRUE(saveNoticeOnScreen());
    EXPECT_EQ(text(h, "SaveNotice/Card/Header/Title"), c.title);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the message begins with the expected words.
    EXPECT_EQ(text(h, "SaveNotice/Card/Message").rfind(c.messageStart, 0), 0u) << text(h, "SaveNotice/Card/Message");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the game waits";
    h.step(3);
    // The button has to work while the time scale is 0, or the player could not leave the notice.
    h.clickButton("SaveNotice/Card/OkButton");
    h.step();
    EXPECT_FALSE(saveNoticeOnScreen());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    h.step(10);
    EXPECT_FALSE(saveNoticeOnScreen()) << "told once";
  }
}

// A save that opens but cannot be written (here a folder stands where its log would go) is told
// at the start, in the saved language, once.
TEST(SaveNotice, ASaveThatCannotBeWrittenIsToldAtTheStartOnce) {
  SaveDir d;
  { engine::openSqlitePrefs(d.save())->setString("currentlanguage", "hi"); }
  // Comes after the store above is closed, so the language is already in the file; with the folder
  // there first, that write would be blocked as well.
  fs::create_directories(d.save() + "-wal");
  game::Harness h(withSave(d.save()));
  h.load("MainScene");
  h.step();
  ASSERT_TRUE(saveNoticeOnScreen());
  EXPECT_EQ(text(h, "SaveNotice/Card/Header/Title"), "सहेजना रुका हुआ है");
  EXPECT_EQ(text(h, "SaveNotice/Card/Message").rfind("आपका खेल खुल गया", 0), 0u) << text(h, "SaveNotice/Card/Message");
  h.clickButton("SaveNotice/Card/OkButton");
  h.step();
  h.prefs().setInt("star_1_1", 3);  // kept in memory, retried, failing as at the start
  // At least 0.3 s of real time passes here, leaving room for a retry to fail without bringing the
  // notice back.
  for (int i = 0; i < 30; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    h.step();
  }
  EXPECT_FALSE(saveNoticeOnScreen()) << "told once";
  EXPECT_EQ(h.prefs().getInt("star_1_1"), 3);
}

// Another program holds the save through a whole retry: the player is told, in the kitchen too.
TEST(SaveNotice, ProgressThatCannotBeKeptIsToldOnceAWriteAndItsRetryFailed) {
  SaveDir d;
  game::Harness h(withSave(d.save()));
  h.prefs().setString("currentlanguage", "en");
  h.setLevel(1, 2);
  h.load("ThemeRestaurent");
  h.step();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(d.save().c_str(), &other), SQLITE_OK);
  // A second connection takes SQLite's exclusive lock, so the store cannot write the star set
  // below until the rollback.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  h.prefs().setInt("star_1_1", 3);
  // Waits 5 s or a little more at most and leaves as soon as the notice is up; the assertion after
  // the loop catches the case where it never came.
  for (int i = 0; i < 500 && !saveNoticeOnScreen(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    h.step();
  }
  ASSERT_TRUE(saveNoticeOnScreen());
  EXPECT_EQ(text(h, "SaveNotice/Card/Header/Title"), "Not saved");
  EXPECT_EQ(text(h, "SaveNotice/Card/OkButton/Text"), "OK");
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The lock is gone, and the pending write must finish before the notice is closed; a write still
  // failing afterwards could rightly bring it up again.
  ASSERT_TRUE(h.prefs().settle(5000));
  h.clickButton("SaveNotice/Card/OkButton");
  h.step(5);
  EXPECT_FALSE(saveNoticeOnScreen()) << "saving works again: nothing more to tell";
}

}  // namespace
