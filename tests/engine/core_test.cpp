// The engine's object model, routines, scenes and loader, driven through a headless engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/loader.h"
#include "engine/physics.h"
#include "engine/reflect.h"
#include "engine/scene.h"
#include "engine/time.h"

using namespace engine;

namespace {

// Probe and Waker append to this one log, so the order of its entries is the order of calls across
// all objects in a test. It outlives each test, so SetUp empties it, and tests clear it again to
// drop what loading a scene logged.
std::vector<std::string> g_log;

// Logs each lifecycle call except update as "name.event" and carries one field of each kind the
// scene data is tested with: a number, a fraction, a list, a reference to an object and a
// template.
class Probe : public Component {
 public:
  int value = 0;
  float speed = 1;
  std::vector<int> list;
  Ref<GameObject> other;
  Prefab spawn;
  int updates = 0;
  void awake() override { g_log.push_back(name() + ".awake"); }
  void onEnable() override { g_log.push_back(name() + ".onEnable"); }
  void start() override { g_log.push_back(name() + ".start"); }
  void update() override { ++updates; }
  void onDisable() override { g_log.push_back(name() + ".onDisable"); }
  void onDestroy() override { g_log.push_back(name() + ".onDestroy"); }
  void Ping() { g_log.push_back(name() + ".Ping"); }
  // Gives control back after each of its three ticks, and the frame number in each entry shows
  // when it was resumed. After tick2 it still has one wait pending, so it needs a further resume
  // before it finishes.
  Routine Counter() {
    for (int i = 0; i < 3; ++i) {
      g_log.push_back("tick" + std::to_string(i) + "@" + std::to_string(Time::frameCount()));
      co_await nextFrame();
    }
  }
  // The strings are the names that scene data, invoke and sendMessage use, so renaming one means
  // changing the YAML in the tests too. A key that is not registered here, such as "valu", makes
  // the load fail.
  static void reflect(TypeBuilder<Probe>& t) {
    t.field("value", &Probe::value)
        .field("speed", &Probe::speed)
        .field("list", &Probe::list)
        .field("other", &Probe::other)
        .field("spawn", &Probe::spawn)
        .method("Ping", &Probe::Ping)
        .method("Counter", &Probe::Counter);
  }
};

// Wakes another object in its start, or makes a new one there; waits a frame's end on request.
class Waker : public Component {
 public:
  Ref<GameObject> target;
  bool spawn = false;
  void start() override {
    g_log.push_back(name() + ".start");
    // The target is optional: scene data that leaves it out gives an empty reference, which is
    // skipped.
    if (target) target->setActive(true);
    if (spawn) scene()->createObject("Spawned")->addComponent<Probe>();
  }
  void lateUpdate() override { g_log.push_back(name() + ".lateUpdate@" + std::to_string(Time::frameCount())); }
  // Logs the frame number only after the wait, so the entry shows both the frame it resumed in and
  // its place after that frame's lateUpdate entry.
  Routine AtFrameEnd() {
    co_await endOfFrame();
    g_log.push_back(name() + ".frameEnd@" + std::to_string(Time::frameCount()));
  }
  Scene* scene() const { return gameObject().scene(); }
  static void reflect(TypeBuilder<Waker>& t) { t.field("target", &Waker::target).field("spawn", &Waker::spawn); }
};

// Gives a test its own assets folder, made on construction and removed with everything in it on
// destruction. The test's name is part of the path, which keeps tests of one run apart. The name
// of a parameterized test contains a slash, so the path may be several levels deep, and
// create_directories makes them all.
struct TempAssets {
  std::filesystem::path dir;
  TempAssets() {
    dir = std::filesystem::temp_directory_path() /
          ("ct-core-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir / "prefabs");
    std::filesystem::create_directories(dir / "scenes");
  }
  ~TempAssets() { std::filesystem::remove_all(dir); }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // caller goes on to load it. The stream makes no folders: rel has to lie in one that exists,
  // such as prefabs or scenes.
  void write(const std::string& rel, const std::string& text) const { std::ofstream(dir / rel) << text; }
};

// Each test gets a fresh engine reading from its own temporary folder. The order of the members
// matters: assets is built before engine and destroyed after it, so the folder exists for as long
// as the engine does.
class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The loader looks up components by these names, so both types are registered before any test
    // loads a scene that uses them.
    TypeRegistry::instance().add<Probe>("Probe");
    TypeRegistry::instance().add<Waker>("Waker");
    g_log.clear();
    EngineConfig cfg;
    cfg.assetsDir = assets.dir.string();
    engine = std::make_unique<Engine>(cfg);
  }
  // Hands the text straight to the loader without writing a file. The last argument is the file
  // name that a LoadError reports, which LoaderErrorTest checks.
  std::unique_ptr<Scene> sceneFrom(const std::string& yaml) { return engine->loader().loadText("T", yaml, "T.yaml"); }
  // Goes the whole way through a file on disk and makes the result the active scene, which
  // findObject and the tag lookups search. Templates that the scene uses must be written before
  // this call.
  void useScene(const std::string& yaml) {
    assets.write("scenes/T.yaml", yaml);
    engine->loadSceneNow("T");
  }
  TempAssets assets;
  std::unique_ptr<Engine> engine;
};

TEST_F(CoreTest, LifecycleOrderAcrossLoadFirstFrameAndDestroy) {
  useScene(R"(objects:
  - name: A
    components: {Probe: {}}
  - name: B
    active: false
    components: {Probe: {}}
)");
  // B is inactive and logs nothing at load, so even awake waits until an object is first
  // activated. A has no start entry yet, because start belongs to the first frame.
  EXPECT_EQ(g_log, (std::vector<std::string>{"A.awake", "A.onEnable"}));
  engine->step();
  EXPECT_EQ(g_log.back(), "A.start");
  GameObject* b = engine->activeScene()->findIncludingInactive("B");
  b->setActive(true);
  EXPECT_EQ(g_log.back(), "B.onEnable");
  engine->step();
  EXPECT_EQ(g_log.back(), "B.start");
  Ref<GameObject> ref(b);
  destroy(b);
  EXPECT_TRUE(ref);  // still there until the frame ends
  engine->step();
  EXPECT_FALSE(ref);
  // Destroying an active object disables it first, so the last two entries must be onDisable and
  // then onDestroy.
  EXPECT_EQ(g_log[g_log.size() - 2], "B.onDisable");
  EXPECT_EQ(g_log.back(), "B.onDestroy");
}

// Scene order goes down into an object's children before its next sibling: C2, a child of X, comes
// before C4. C3 matches the tag but is inactive, which leaves three results.
TEST_F(CoreTest, FindByTagIsInSceneOrderAndSkipsInactive) {
  useScene(R"(objects:
  - {name: C1, tag: customer}
  - {name: X, children: [{name: C2, tag: customer}]}
  - {name: C3, tag: customer, active: false}
  - {name: C4, tag: customer}
)");
  auto all = findAllWithTag("customer");
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->name(), "C1");
  EXPECT_EQ(all[1]->name(), "C2");
  EXPECT_EQ(all[2]->name(), "C4");
  EXPECT_EQ(findObject("X/C2"), all[1]);
}

TEST_F(CoreTest, LookupsFollowRenamesRetagsAndDestroysInSceneOrder) {
  useScene(R"(objects:
  - {name: A, tag: x}
  - {name: B}
  - {name: C, tag: x}
  - {name: P, children: [{name: C}]}
)");
  GameObject* a = findObject("A");
  GameObject* b = findObject("B");
  GameObject* c = findObject("C");
  b->setTag("x");  // retagged last, still listed in its place in the scene
  std::vector<GameObject*> xs;
  findAllWithTag("x", xs);
  EXPECT_EQ(xs, (std::vector<GameObject*>{a, b, c}));
  c->setName("A");
  EXPECT_EQ(findObject("A"), a) << "the first in scene order";
  // Once the top-level C is called A, the only C left is the child of P. A bare name finds objects
  // at any depth, so both lookups give the same one.
  EXPECT_EQ(findObject("C"), findObject("P/C"));
  a->setActive(false);
  EXPECT_EQ(findObject("A"), c) << "inactive objects are not found";
  EXPECT_EQ(findWithTag("x"), b);
  EXPECT_EQ(engine->activeScene()->findIncludingInactive("A"), a);
  destroy(b);
  EXPECT_EQ(findWithTag("x"), c) << "one being destroyed is not found";
  engine->step();
  a->setActive(true);
  // The vector still holds a, b and c from the first call. The expected result is just a and c, so
  // the call must replace the contents and not append to them.
  findAllWithTag("x", xs);
  EXPECT_EQ(xs, (std::vector<GameObject*>{a, c}));
  EXPECT_EQ(findWithTag("nothing"), nullptr);
}

// A path is followed down from the top-level objects named by its first part: the first match in
// scene order, whichever of several same-named objects leads to it; an object of that name that
// is not at the top does not start one.
TEST_F(CoreTest, PathsAreFollowedDownFromTheTopLevel) {
  useScene(R"(objects:
  - {name: Station, children: [{name: Slot}]}
  - {name: Station, children: [{name: Item, children: [{name: Tip}]}]}
  - {name: Holder, children: [{name: Station, children: [{name: Item}]}]}
)");
  Scene& scene = *engine->activeScene();
  // Two top-level objects share the name Station, so a lookup by name could not tell them apart.
  // They are collected by having no parent instead, in scene order, which makes tops[1] the
  // Station that holds Item.
  std::vector<GameObject*> tops;
  for (GameObject* g : scene.objects()) {
    if (!g->transform().parentObject()) tops.push_back(g);
  }
  ASSERT_EQ(tops.size(), 3u);
  GameObject* second = tops[1];
  GameObject* item = second->findChild("Item");
  GameObject* nested = scene.findIncludingInactive("Holder")->findChild("Station/Item");
  ASSERT_TRUE(item && nested && item != nested);
  // "Station/Item" has to pass over the first Station, which has no Item, and must not pick the
  // one inside Holder. A slash at the start or end changes nothing, a lone slash finds nothing,
  // and a single name such as "Tip" matches at any depth.
  struct Case {
    const char* path;
    GameObject* expected;
  } cases[] = {
      {"Station/Item", item},          {"Station/Item/Tip", item->findChild("Tip")},
      {"Holder/Station/Item", nested}, {"Station/Slot/", tops[0]->findChild("Slot")},
      {"/Station/Item", item},         {"Item", item},
      {"Station/Nothing", nullptr},    {"Nothing/Item", nullptr},
      {"Tip", item->findChild("Tip")}, {"/", nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(scene.find(c.path), c.expected) << c.path;
  item->setActive(false);
  EXPECT_EQ(scene.find("Station/Item"), nullptr) << "inactive";
  EXPECT_EQ(scene.findIncludingInactive("Station/Item"), item);
}

TEST_F(CoreTest, StartsRunInSceneOrderAndAnObjectWokenOnTheWayStartsToo) {
  useScene(R"(objects:
  - {name: A, components: {Waker: {target: {ref: C}, spawn: true}}}
  - {name: B, components: {Probe: {}}}
  - {name: C, active: false, components: {Probe: {}}}
)");
  // Drops the entries from loading the scene, so that only what the next frame does is looked at.
  g_log.clear();
  engine->step();
  std::vector<std::string> starts;
  // Waking C also logs its awake and onEnable in the middle of the pass, so the start entries are
  // picked out before the order is compared.
  for (const auto& l : g_log) {
    if (l.ends_with(".start")) starts.push_back(l);
  }
  // C, woken by A's start, starts in the same pass; what A made waits for the next frame.
  EXPECT_EQ(starts, (std::vector<std::string>{"A.start", "B.start", "C.start"}));
  g_log.clear();
  engine->step();
  EXPECT_NE(std::find(g_log.begin(), g_log.end(), "Spawned.start"), g_log.end());
}

TEST_F(CoreTest, EndOfFrameWaitResumesAfterLateUpdateOfTheSameFrame) {
  useScene("objects:\n  - {name: W, components: {Waker: {}}}\n");
  auto* w = findObject("W")->getComponent<Waker>();
  engine->step();
  engine->step();  // frames with no end-of-frame waits at all
  g_log.clear();
  // The routine starts between two frames and runs up to its wait at once. The step that follows
  // then runs lateUpdate and resumes it, both under the same frame number.
  w->startRoutine(w->AtFrameEnd());
  engine->step();
  uint64_t f = Time::frameCount();
  EXPECT_EQ(g_log, (std::vector<std::string>{"W.lateUpdate@" + std::to_string(f), "W.frameEnd@" + std::to_string(f)}));
}

// Every cached world matrix is the one a walk up the chain gives, bit for bit, after any change
// anywhere above it, whatever was read in between.
TEST_F(CoreTest, CachedWorldMatricesFollowEveryChangeAboveThem) {
  useScene(R"(objects:
  - name: G
    position: [1, 2, 0]
    children:
      - name: P
        position: [0.5, 0, 1]
        rotation: [0, 0, 30]
        children:
          - {name: C, position: [0, 1, 0], scale: 2}
  - {name: Q, position: [-3, 0, 0], scale: [1, -1, 1]}
)");
  GameObject* g = findObject("G");
  GameObject* p = findObject("G/P");
  GameObject* c = findObject("G/P/C");
  GameObject* q = findObject("Q");
  // Builds the expected matrix afresh from local values, from the object outward: for C it is G *
  // (P * C). The grouping matters, because (G * P) * C can round differently and the result is
  // compared byte by byte.
  auto walked = [](GameObject* o) {
    Mat4 m = Mat4::trs(o->transform().localPosition(), o->transform().localEulerAngles(), o->transform().localScale());
    for (GameObject* up = o->transform().parentObject(); up; up = up->transform().parentObject()) {
      const Transform& t = up->transform();
      m = Mat4::trs(t.localPosition(), t.localEulerAngles(), t.localScale()) * m;
    }
    return m;
  };
  auto check = [&](const std::string& what, GameObject* o) {
    Mat4 expect = walked(o);
    const Mat4& got = o->transform().worldMatrix();
    EXPECT_EQ(std::memcmp(&got, &expect, sizeof(Mat4)), 0) << what << ": " << o->name();
    Vec3 pos = o->transform().position();
    GameObject* up = o->transform().parentObject();
    // The expected position is the local position put through the parent's matrix, which is not
    // the same arithmetic as reading it out of the object's own world matrix. With a comparison of
    // bytes, even a difference in the last bit would fail.
    Vec3 fromWalk = up ? walked(up).point(o->transform().localPosition()) : o->transform().localPosition();
    EXPECT_EQ(std::memcmp(&pos, &fromWalk, sizeof(Vec3)), 0) << what << ": position of " << o->name();
  };
  // Only the objects a step lists are read after it, so the caches above and below them are left
  // in every mix of clean and stale.
  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<GameObject*> read;
  };
  std::vector<Step> steps = {
      {"read everything", [] {}, {g, p, c, q}},
      {"grandparent moves",
       [&] {
         g->transform().setPosition({4, -1, 0});
       },
       {c}},
      {"it moves again, only the child read since",
       [&] {
         g->transform().setLocalPosition({2, 2, 0});
       },
       {c}},
      {"again, the parent read since",
       [&] {
         g->transform().setLocalPosition({2, 3, 0});
       },
       {p}},
      {"parent turns",
       [&] {
         p->transform().setLocalEulerAngles({0, 0, 75});
       },
       {}},
      {"grandparent scales with nothing read",
       [&] {
         // The parent's turn in the step before was not read either, so reading C now has to take
         // in two changes at two levels at once.
         g->transform().setLocalScale({0.5f, 0.5f, 1});
       },
       {c, g}},
      {"child moves in world space",
       [&] {
         c->transform().setPosition({0, 0, 0});
       },
       {c}},
      {"child goes to a mirrored parent", [&] { c->transform().setParent(&q->transform()); }, {c, p}},
      {"its new parent moves",
       [&] {
         q->transform().setPosition({1, 1, 1});
       },
       {c}},
      {"child comes back without keeping its place", [&] { c->transform().setParent(&p->transform(), false); }, {c}},
      {"grandparent turns in world space",
       [&] {
         g->transform().setEulerAngles({0, 0, -40});
       },
       {c}},
  };
  for (const Step& step : steps) {
    step.change();
    for (GameObject* o : step.read) check(step.what, o);
  }
  // Reads all four objects, including those that the last steps left unread, so a stale matrix
  // that no step listed is still caught.
  for (GameObject* o : {g, p, c, q}) check("at the end", o);
}

TEST_F(CoreTest, RoutinesResumeOncePerFrameAndStopWithTheirObject) {
  useScene("objects:\n  - {name: A, components: {Probe: {}}}\n");
  GameObject* a = findObject("A");
  auto* p = a->getComponent<Probe>();
  engine->step();
  g_log.clear();
  p->startRoutine(p->Counter());
  // runs synchronously to its first wait, then once per frame after the updates
  EXPECT_EQ(g_log, (std::vector<std::string>{"tick0@1"}));
  engine->step();
  engine->step();
  EXPECT_EQ(g_log, (std::vector<std::string>{"tick0@1", "tick1@2", "tick2@3"}));
  // This second run logs tick0 in frame 3 and would log tick1 in frame 4. The first run also has
  // its last wait pending, so switching the object off must end both, which the routine count of 0
  // confirms.
  p->startRoutine(p->Counter());
  a->setActive(false);
  a->setActive(true);
  engine->step();
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "tick1@4"), 0);  // deactivation stopped it for good
  EXPECT_EQ(engine->routineCount(), 0u);
}

TEST_F(CoreTest, WaitSecondsUsesScaledGameTimeAndNestedRoutinesFinish) {
  useScene("objects:\n  - {name: A, components: {Probe: {}}}\n");
  auto* p = findObject("A")->getComponent<Probe>();
  int done = 0;
  // A lambda routine reads its captures through the lambda object itself, not through a copy in
  // the routine. Both lambdas and the counter therefore have to outlive the routines started from
  // them, as these locals do.
  auto inner = [&]() -> Routine {
    co_await seconds(0.5);
    ++done;
  };
  auto outer = [&]() -> Routine {
    co_await inner();
    co_await inner();
    done += 10;
  };
  p->startRoutine(outer());
  int frames = 0;
  // Each inner wait adds 1 and the outer routine adds 10 at its end, so 12 means that all of them
  // finished in turn. The limit of 200 frames keeps a routine that never resumes from hanging the
  // test.
  while (done < 12 && frames < 200) {
    engine->step();
    ++frames;
  }
  EXPECT_EQ(done, 12);
  EXPECT_EQ(frames, 50);  // two waits of 0.5 s at 0.02 s a frame
  p->startRoutine(inner());
  Time::setTimeScale(1e-5f);
  // At this scale, 100 frames of 0.02 s add up to only 0.00002 s of game time, far short of the
  // 0.5 s wait.
  for (int i = 0; i < 100; ++i) engine->step();
  EXPECT_EQ(done, 12);  // frozen while time stands almost still
  Time::setTimeScale(1);
  // At normal speed, 26 frames make 0.52 s, one frame more than the wait needs.
  for (int i = 0; i < 26; ++i) engine->step();
  EXPECT_EQ(done, 13);
}

TEST_F(CoreTest, InvokeCallsAMethodByNameAfterTheDelay) {
  useScene("objects:\n  - {name: A, components: {Probe: {}}}\n");
  auto* p = findObject("A")->getComponent<Probe>();
  p->invoke("Ping", 0.1f);
  // Four frames of 0.02 s reach 0.08 s, short of the delay of 0.1 s, and the fifth frame reaches
  // it.
  for (int i = 0; i < 4; ++i) engine->step();
  EXPECT_NE(g_log.back(), "A.Ping");
  engine->step();
  EXPECT_EQ(g_log.back(), "A.Ping");
  EXPECT_TRUE(findObject("A")->sendMessage("Counter"));  // a routine method starts by name
  EXPECT_FALSE(findObject("A")->sendMessage("NoSuchMethod"));
}

TEST_F(CoreTest, SceneLoadHappensAfterTheFrameAndKeepsPersistentObjects) {
  assets.write("scenes/Next.yaml", "objects:\n  - {name: N, components: {Probe: {}}}\n");
  useScene("objects:\n  - {name: Keep, components: {Probe: {}}}\n  - {name: Gone, components: {Probe: {}}}\n");
  SceneManager::dontDestroyOnLoad(findObject("Keep"));
  // Only asks for the change: the active scene is still T on the next line, and the switch comes
  // with the following step. Keep was marked beforehand, so it is carried over while Gone is
  // destroyed.
  SceneManager::loadScene("Next");
  EXPECT_EQ(SceneManager::activeSceneName(), "T");
  engine->step();
  EXPECT_EQ(SceneManager::activeSceneName(), "Next");
  EXPECT_NE(findObject("Keep"), nullptr);
  EXPECT_EQ(findObject("Gone"), nullptr);
  EXPECT_NE(findObject("N"), nullptr);
  EXPECT_NE(std::find(g_log.begin(), g_log.end(), "Gone.onDestroy"), g_log.end());
}

TEST_F(CoreTest, AsyncLoadWaitsForActivation) {
  assets.write("scenes/Next.yaml", "objects:\n  - {name: N}\n");
  useScene("objects:\n  - {name: A}\n");
  auto op = SceneManager::loadSceneAsync("Next");
  // Has to be set before the first step, since a single step is enough to switch scenes once
  // activation is allowed, as the end of the test shows.
  op->allowSceneActivation = false;
  for (int i = 0; i < 5; ++i) engine->step();
  EXPECT_EQ(SceneManager::activeSceneName(), "T");
  EXPECT_FALSE(op->isDone());
  op->allowSceneActivation = true;
  engine->step();
  EXPECT_EQ(SceneManager::activeSceneName(), "Next");
  EXPECT_TRUE(op->isDone());
}

TEST_F(CoreTest, PrefabsInstantiateWithFieldsAndRelativeReferences) {
  assets.write("prefabs/Box.yaml", R"(name: Box
tag: box
components:
  Probe: {value: 7, list: [1, 2, 3], other: {ref: Lid}}
children:
  - {name: Lid, position: [0, 0.5, 0]}
)");
  useScene(R"(objects:
  - name: Spawner
    components: {Probe: {spawn: {prefab: Box}}}
  - prefab: Box
    name: Placed
    position: [1, 2, 0]
    components: {Probe: {value: 9}}
)");
  GameObject* placed = findObject("Placed");
  ASSERT_NE(placed, nullptr);
  auto* pp = placed->getComponent<Probe>();
  // The scene's value 9 replaces the template's 7, while the list, which the scene does not
  // mention, keeps the template's numbers. The reference to Lid leads to the copy's own child.
  EXPECT_EQ(pp->value, 9);
  EXPECT_EQ(pp->list, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(pp->other.get(), placed->findChild("Lid"));
  auto* spawner = findObject("Spawner")->getComponent<Probe>();
  EXPECT_EQ(spawner->spawn->get<Probe>()->value, 7);  // the template's data is readable
  GameObject* made = instantiate(spawner->spawn, Vec3{3, 0, 0});
  EXPECT_EQ(made->name(), "Box");
  EXPECT_EQ(made->tag(), "box");
  EXPECT_EQ(made->getComponent<Probe>()->other.get(), made->findChild("Lid"));
  // Lid sits at (0, 0.5, 0) within Box, and the copy is placed at (3, 0, 0), so the child ends up
  // at x 3 and y 0.5.
  EXPECT_FLOAT_EQ(made->findChild("Lid")->transform().position().x, 3);
  EXPECT_FLOAT_EQ(made->findChild("Lid")->transform().position().y, 0.5f);
}

// One broken scene text with the error it must give: line counts from 1 within the text, and
// needle is a piece of the message.
struct BadData {
  const char* name;
  const char* yaml;
  int line;
  const char* needle;
};
// GoogleTest finds this by its signature and uses it to show the parameter by name in its output.
void PrintTo(const BadData& d, std::ostream* os) { *os << d.name; }

class LoaderErrorTest : public CoreTest, public ::testing::WithParamInterface<BadData> {};

TEST_P(LoaderErrorTest, RefusesWithFileLineAndField) {
  const BadData& d = GetParam();
  try {
    sceneFrom(d.yaml);
    // FAIL returns from the test and throws nothing by default, so the catch below does not
    // swallow it. Another type of exception is not caught here either, and GoogleTest reports it
    // as a failure.
    FAIL() << "accepted: " << d.yaml;
  } catch (const LoadError& e) {
    EXPECT_EQ(e.file(), "T.yaml");
    EXPECT_EQ(e.line(), d.line) << e.what();
    EXPECT_NE(std::string(e.what()).find(d.needle), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Data, LoaderErrorTest,
    ::testing::Values(
        BadData{"UnknownField", "objects:\n  - name: A\n    components: {Probe: {valu: 3}}\n", 3, "Probe.valu"},
        BadData{"UnknownComponent", "objects:\n  - name: A\n    components:\n      Probee: {}\n", 4,
                "unknown component"},
        BadData{"DanglingRef", "objects:\n  - name: A\n    components: {Probe: {other: {ref: Nowhere}}}\n", 3,
                "no object 'Nowhere'"},
        BadData{"BadNumber", "objects:\n  - name: A\n    components: {Probe: {value: many}}\n", 3, "Probe.value"},
        BadData{"MissingPrefab", "objects:\n  - name: A\n    components: {Probe: {spawn: {prefab: Nope}}}\n", 3,
                "no template named 'Nope'"},
        BadData{"MissingSprite",
                "objects:\n  - name: A\n    components: {SpriteRenderer: {sprite: {sprite: no/such}}}\n", 3,
                "missing sprite"},
        BadData{"UnknownKey", "objects:\n  - name: A\n    positon: [1, 2]\n", 3, "unknown key"},
        BadData{"MalformedYaml", "objects:\n  - name: [A\n", 3, ""},
        BadData{"RepeatedObjectKey", "objects:\n  - name: A\n    tag: x\n    tag: y\n", 4, "twice"},
        BadData{"RepeatedComponent", "objects:\n  - name: A\n    components:\n      Probe: {}\n      Probe: {}\n", 5,
                "twice"},
        BadData{"RepeatedField", "objects:\n  - name: A\n    components: {Probe: {value: 1, value: 2}}\n", 3,
                "Probe.value"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreTest, RayCastHitsTheNearestColliderThroughAScreenPoint) {
  useScene(R"(objects:
  - name: Camera
    tag: MainCamera
    position: [0, 0, -10]
    components: {Camera: {orthographicSize: 5}}
  - name: Back
    position: [2, 1, 1]
    components: {BoxCollider: {size: [2, 2, 0.2]}}
  - name: Front
    position: [2, 1, -1]
    components: {BoxCollider: {size: [1, 1, 0.2]}}
  - name: Off
    position: [2, 1, -2]
    components: {BoxCollider: {size: [1, 1, 0.2]}}
)");
  // Off is the closest of the three to the camera, at z -2, so the first ray reaches Front only if
  // a disabled collider is left out.
  findObject("Off")->getComponent<BoxCollider>()->setEnabled(false);
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(cam->screenPointToRay(cam->worldToScreenPoint({2, 1, 0})), hit));
  EXPECT_EQ(hit.gameObject()->name(), "Front");
  // Front covers x 1.5 to 2.5 and y 0.5 to 1.5, so this point misses it. Back covers x 1 to 3 and
  // y 0 to 2 and is hit instead.
  ASSERT_TRUE(Physics::raycast(cam->screenPointToRay(cam->worldToScreenPoint({2.8f, 1.8f, 0})), hit));
  EXPECT_EQ(hit.gameObject()->name(), "Back");
  EXPECT_FALSE(Physics::raycast(cam->screenPointToRay(cam->worldToScreenPoint({-5, -3, 0})), hit));
  Vec3 w = cam->screenToWorldPoint({427, 240, 0});
  EXPECT_NEAR(w.x, 0, 1e-4);
  EXPECT_NEAR(w.y, 0, 1e-4);
}

TEST_F(CoreTest, MouseDownAndUpLastOneFrameEvenWhenBothArriveTogether) {
  engine->input().pointerDown({10, 10});
  engine->input().pointerUp({10, 10});
  engine->step();
  EXPECT_TRUE(Input::getMouseButtonDown(0));
  EXPECT_TRUE(Input::getMouseButtonUp(0));
  // Both events came before the frame, so it sees the press and the release, but the button is no
  // longer held.
  EXPECT_FALSE(Input::getMouseButton(0));
  engine->step();
  EXPECT_FALSE(Input::getMouseButtonDown(0));
  EXPECT_FALSE(Input::getMouseButtonUp(0));
  engine->input().touchDown(1, {5, 5});
  engine->step();
  // The argument is a position in the list of current touches, not the id 1 that the events carry.
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
  engine->step();
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
  engine->input().touchMove(1, {9, 5});
  engine->step();
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
  engine->input().touchUp(1, {9, 5});
  engine->step();
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
  // An ended touch stays listed for one frame so that game code can see it end, and the next step
  // removes it.
  engine->step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(CoreTest, ReparentingKeepsTheWorldPlaceAndRotationFlipsX) {
  useScene("objects:\n  - {name: P, position: [1, 1, 0], scale: 2}\n  - {name: C, position: [3, 1, 0]}\n");
  GameObject* c = findObject("C");
  c->transform().setParent(&findObject("P")->transform());
  EXPECT_NEAR(c->transform().position().x, 3, 1e-5);
  // The parent is at x 1 with scale 2, so staying at world x 3 takes a local x of (3 - 1) / 2 = 1,
  // and keeping the world size takes a local scale of 1 / 2 = 0.5.
  EXPECT_NEAR(c->transform().localPosition().x, 1, 1e-5);
  EXPECT_NEAR(c->transform().localScale().x, 0.5f, 1e-5);
  Mat4 flipped = Mat4::trs({0, 0, 0}, {0, 180, 0}, {1, 1, 1});
  EXPECT_NEAR(flipped.point({1, 0, 0}).x, -1, 1e-5);
}

}  // namespace

// Templates build on each other here: the scene uses TallStand, which changes Stand. A child whose
// name is already there is changed in place, at any depth, and one with a new name, such as Sign,
// is added.
TEST_F(CoreTest, AnInstanceChangesATemplateChildByNameAndAddsOthers) {
  assets.write("prefabs/Stand.yaml", R"(name: Stand
children:
  - name: Figure
    position: [0, -0.1, 0]
    components: {Probe: {value: 1}}
    children:
      - {name: Hat, position: [0, 1, 0]}
)");
  assets.write("prefabs/TallStand.yaml", R"(prefab: Stand
children:
  - name: Figure
    position: [0, 0.8, 0]
    children:
      - {name: Hat, components: {Probe: {value: 3}}}
  - {name: Sign, position: [2, 0, 0]}
)");
  useScene("objects:\n  - {prefab: TallStand, name: S}\n");
  GameObject* s = findObject("S");
  ASSERT_NE(s, nullptr);
  // Figure and Sign make two. A third child would mean that Figure had been added again instead of
  // being matched by name.
  ASSERT_EQ(s->transform().children().size(), 2u);
  GameObject* figure = s->findChild("Figure");
  ASSERT_NE(figure, nullptr);
  EXPECT_FLOAT_EQ(figure->transform().localPosition().y, 0.8f);
  EXPECT_EQ(figure->getComponent<Probe>()->value, 1);  // what the change leaves alone stays
  ASSERT_EQ(figure->transform().children().size(), 1u);
  GameObject* hat = figure->findChild("Hat");
  // TallStand gives Hat a component but no position, so the height of 1 from Stand has to remain.
  EXPECT_FLOAT_EQ(hat->transform().localPosition().y, 1.0f);
  EXPECT_EQ(hat->getComponent<Probe>()->value, 3);
  EXPECT_NE(s->findChild("Sign"), nullptr);
}
