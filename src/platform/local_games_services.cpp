/*
 * Keeps a player profile as prefixed keys in a preferences store and shows it through the
 * leaderboard panel. Sign-in sets a flag held only in memory, and reports are written only while
 * it is set. Each report updates the store at once, but its completion goes through post(), so
 * with a running engine the caller hears of it at a later frame. The two views read the entries
 * back by prefix, turn them into text lines and hand them to a newly built panel.
 */
#include "platform/local_games_services.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/engine.h"
#include "engine/i18n.h"
#include "engine/loader.h"
#include "engine/scene.h"
#include "platform/events.h"
#include "platform/leaderboard_panel.h"
#include "platform/saved_language.h"

namespace platform {

namespace {
constexpr const char* kScorePrefix = "best.";
constexpr const char* kAchievementPrefix = "achievement.";
constexpr int kSignInFrames = 15;  // long enough to see "Authenticating" on the status overlay

// Replaces the first "{0}" with the first value, "{1}" with the second, and so on; a value whose
// mark is missing from the text is dropped.
std::string fill(std::string text, const std::vector<std::string>& values) {
  for (size_t i = 0; i < values.size(); ++i) {
    std::string mark = "{" + std::to_string(i) + "}";
    auto at = text.find(mark);
    if (at != std::string::npos) text.replace(at, mark.size(), values[i]);
  }
  return text;
}

std::string desktopUserName() {
  const char* u = std::getenv("USER");
  // An empty USER counts as unset, so the name is not blank; the panel would take a blank name for
  // a signed-out player.
  std::string n = u && *u ? u : "Player";
  if (n.size() > 24) n.resize(24);
  return n;
}

// "1_3" -> "Restaurant · Level 3", "1_rush" -> "Restaurant · Rush"; other tags are shown as they are.
std::string describeTag(const std::string& tag) {
  auto us = tag.find('_');
  if (us == std::string::npos) return tag;
  // "1_3" splits into theme "1" and level "3", and the theme's name is looked up as
  // "Leaderboard.Theme1". Only the first underscore splits: "1_2_3" gives level "2_3", which fails
  // the digits test below, so the tag is returned unchanged.
  std::string theme = tag.substr(0, us), level = tag.substr(us + 1);
  if (level == "rush" && !theme.empty() && theme.find_first_not_of("0123456789") == std::string::npos)
    return fill(engine::Loc::get("Leaderboard.Rush"), {engine::Loc::get("Leaderboard.Theme" + theme)});
  if (theme.empty() || level.empty() || theme.find_first_not_of("0123456789") != std::string::npos ||
      level.find_first_not_of("0123456789") != std::string::npos) {
    return tag;
  }
  return fill(engine::Loc::get("Leaderboard.Level"), {engine::Loc::get("Leaderboard.Theme" + theme), level});
}

}  // namespace

LocalGamesServices::LocalGamesServices(std::unique_ptr<engine::PrefsStore> store, std::string userName)
    : store_(std::move(store)), name_(std::move(userName)) {}

std::shared_ptr<LocalGamesServices> LocalGamesServices::forStore(const std::string& prefsPath) {
  std::unique_ptr<engine::PrefsStore> store;
  if (prefsPath != ":memory:") {
    // The profile goes into the same directory: "saves/game.db" gives
    // "saves/games_profile.sqlite", and a path without a slash gives the bare file name.
    auto slash = prefsPath.rfind('/');
    std::string file =
        (slash == std::string::npos ? std::string() : prefsPath.substr(0, slash + 1)) + "games_profile.sqlite";
    try {
      store = engine::openSqlitePrefs(file);
    } catch (const std::exception& ex) {
      std::fprintf(stderr, "games profile: %s; keeping it in memory for this run\n", ex.what());
    }
  }
  // Reached with no store both for ":memory:" and when opening the file failed, so a profile is
  // still returned in either case.
  if (!store) store = engine::makeMemoryPrefs();
  return std::make_shared<LocalGamesServices>(std::move(store), desktopUserName());
}

void LocalGamesServices::authenticate(std::function<void(bool)> done) {
  // The queued event holds only a weak pointer, so a pending sign-in does not keep the profile
  // alive; if it is gone by then, `done` is not called. The object must be owned by a shared_ptr
  // for shared_from_this() to work.
  std::weak_ptr<LocalGamesServices> self = shared_from_this();
  post(
      [self, done = std::move(done)] {
        auto s = self.lock();
        if (!s) return;
        s->authenticated_ = true;
        if (done) done(true);
      },
      kSignInFrames);
}

void LocalGamesServices::reportProgress(const std::string& id, double percent, std::function<void(bool)> done) {
  bool ok = authenticated_ && !id.empty();
  if (ok) {
    std::string key = kAchievementPrefix + id;
    // Progress is clamped to 0..100 and does not go down: after 40, a report of 25 leaves 40, and
    // 130 is stored as 100.
    double best = std::max(static_cast<double>(store_->getFloat(key, 0)), std::clamp(percent, 0.0, 100.0));
    store_->setFloat(key, static_cast<float>(best));
  }
  post([done = std::move(done), ok] {
    if (done) done(ok);
  });
}

void LocalGamesServices::reportScore(long long score, const std::string& leaderboardId, const std::string& tag,
                                     std::function<void(bool)> done) {
  // A rejected report (signed out, no leaderboard id, negative score) stores nothing, yet `done`
  // still runs, with false.
  bool ok = authenticated_ && !leaderboardId.empty() && score >= 0;
  if (ok) {
    std::string key = kScorePrefix + leaderboardId + "." + tag;
    // Capped before the cast, because the store keeps an int: 3000000000 would not fit in 32 bits
    // and is stored as 2000000000.
    int s = static_cast<int>(std::min<long long>(score, 2000000000LL));
    // The hasKey test lets a first score in whatever its value, 0 included; after that only a
    // higher one replaces it.
    if (!store_->hasKey(key) || store_->getInt(key) < s) store_->setInt(key, s);
  }
  post([done = std::move(done), ok] {
    if (done) done(ok);
  });
}

std::vector<ScoreEntry> LocalGamesServices::bestScores() const {
  std::vector<ScoreEntry> out;
  const std::string prefix = kScorePrefix;
  for (const engine::PrefEntry& e : store_->all()) {
    if (e.key.compare(0, prefix.size(), prefix) != 0 || e.kind != engine::PrefKind::Int) continue;
    std::string rest = e.key.substr(prefix.size());
    // Undoes the key built in reportScore: "best.main.1_3" gives leaderboard "main" and tag "1_3".
    // The first dot ends the id, so leaderboard ids must not contain one, while tags may.
    auto dot = rest.find('.');
    if (dot == std::string::npos) continue;
    out.push_back({rest.substr(0, dot), rest.substr(dot + 1), e.i});
  }
  // Equal scores keep the order in which the store listed them.
  std::stable_sort(out.begin(), out.end(), [](const ScoreEntry& a, const ScoreEntry& b) { return a.score > b.score; });
  return out;
}

std::vector<std::pair<std::string, double>> LocalGamesServices::achievementProgress() const {
  std::vector<std::pair<std::string, double>> out;
  const std::string prefix = kAchievementPrefix;
  for (const engine::PrefEntry& e : store_->all()) {
    if (e.key.compare(0, prefix.size(), prefix) == 0) out.emplace_back(e.key.substr(prefix.size()), e.f);
  }
  return out;
}

namespace {
// Returns null, after logging any build error, when there is no engine or no usable panel; the
// callers then show nothing.
LeaderboardPanel* buildPanel() {
  engine::Engine* e = engine::Engine::current();
  if (!e) return nullptr;
  try {
    engine::GameObject* g = engine::instantiate(e->loader().prefab("services/LeaderboardPanel"));
    if (auto* p = g->getComponent<LeaderboardPanel>()) return p;
    // Removes the object just created, so a card without its component does not stay in the scene.
    engine::destroy(g);
    std::fprintf(stderr, "services/LeaderboardPanel has no LeaderboardPanel\n");
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "%s\n", ex.what());
  }
  return nullptr;
}

// An empty name is how fill() is told to show the signed-out text. The stored rows are listed
// either way.
std::string playerName(const LocalGamesServices& s) { return s.isAuthenticated() ? s.userName() : ""; }
}  // namespace

void LocalGamesServices::showLeaderboard() {
  LeaderboardPanel* p = buildPanel();
  if (!p) return;
  // Comes before the first text lookup, since describeTag already fetches strings while the lines
  // are being built.
  useSavedLanguage();
  std::vector<std::pair<std::string, std::string>> lines;
  // Rows of all leaderboards are listed together, highest first, so the panel's maxRows cuts off
  // the lowest scores.
  for (const ScoreEntry& s : bestScores()) lines.emplace_back(describeTag(s.tag), std::to_string(s.score));
  p->fill(engine::Loc::get("Leaderboard.Title"), playerName(*this), engine::Loc::get("Leaderboard.SignedOut"), lines,
          engine::Loc::get("Leaderboard.Empty"));
}

void LocalGamesServices::showAchievements() {
  LeaderboardPanel* p = buildPanel();
  if (!p) return;
  useSavedLanguage();
  std::vector<std::pair<std::string, std::string>> lines;
  // The cast drops the fraction, so 99.9 shows as 99% and 100% appears only for full progress.
  for (const auto& [id, pct] : achievementProgress())
    lines.emplace_back(id, std::to_string(static_cast<int>(pct)) + "%");
  p->fill(engine::Loc::get("Achievements.Title"), playerName(*this), engine::Loc::get("Leaderboard.SignedOut"), lines,
          engine::Loc::get("Achievements.Empty"));
}

}  // namespace platform
