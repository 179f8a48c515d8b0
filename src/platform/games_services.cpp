/*
 * Holds the one games-services backend that callers share, creating the local profile on first
 * use, and implements the scripted test backend. The test backend records calls as they come in
 * and posts their results through the event pump, while sign-in callbacks collect in a list until
 * completeSignIn() answers them together.
 */
#include "platform/games_services.h"

#include "engine/engine.h"
#include "platform/events.h"
#include "platform/local_games_services.h"

namespace platform {

namespace {
struct Backend {
  std::shared_ptr<GamesServices> services;
  bool installed = false;
  const engine::Engine* madeFor = nullptr;
};
Backend& backend() {
  static Backend b;
  return b;
}
}  // namespace

GamesServices& gamesServices() {
  Backend& b = backend();
  const engine::Engine* e = engine::Engine::current();
  // An installed backend is kept across engines; the default one is rebuilt when the current
  // engine differs from the one it was made for.
  if (!b.installed && (!b.services || b.madeFor != e)) {
    b.services = LocalGamesServices::forStore(e ? e->config().prefsPath : ":memory:");
    b.madeFor = e;
  }
  return *b.services;
}

void installGamesServices(std::shared_ptr<GamesServices> s) {
  Backend& b = backend();
  b.services = std::move(s);
  b.installed = true;
  b.madeFor = nullptr;
}

void resetGamesServices() { backend() = Backend{}; }

void TestGamesServices::authenticate(std::function<void(bool)> done) {
  ++authenticateCalls;
  waiting_.push_back(std::move(done));
  if (completeSignInAutomatically) {
    // The posted event must not keep the backend alive. shared_from_this() needs the object to be
    // owned by a shared_ptr already.
    std::weak_ptr<TestGamesServices> self = shared_from_this();
    post([self] {
      if (auto s = self.lock()) s->completeSignIn();
    });
  }
}

void TestGamesServices::completeSignIn() {
  authenticated_ = signInSucceeds;
  // The list is emptied before the calls, so a callback that signs in again waits for the next
  // completion.
  auto waiting = std::move(waiting_);
  waiting_.clear();
  for (auto& w : waiting) {
    if (w) w(signInSucceeds);
  }
}

void TestGamesServices::reportProgress(const std::string& id, double percent, std::function<void(bool)> done) {
  progress.emplace_back(id, percent);
  // The outcome is settled now; a sign-in that completes before the callback runs does not change
  // it.
  bool ok = reportsSucceed && authenticated_;
  post([done = std::move(done), ok] {
    if (done) done(ok);
  });
}

void TestGamesServices::reportScore(long long score, const std::string& leaderboardId, const std::string& tag,
                                    std::function<void(bool)> done) {
  scores.push_back({leaderboardId, tag, score});
  bool ok = reportsSucceed && authenticated_;
  post([done = std::move(done), ok] {
    if (done) done(ok);
  });
}

}  // namespace platform
