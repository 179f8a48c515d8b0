// What a player reads at the counter, through every play scene there is: seated customers and
// their bubbles never overlap, and every product's picture in a bubble looks unlike the others
// at the size of a phone screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/harness.h"
#include "core/globals.h"
#include "core/saved_keys.h"
#include "engine/camera.h"
#include "engine/loader.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "levelplay/customer_controller.h"
#include "levelplay/main_game_controller.h"
#include "levelplay/product_manager.h"
#include "levelplay/wish_pop_up_script.h"

namespace {

constexpr int kFps = 50;

struct Theme {
  int number;
  const char* scene;
};
// Every theme's play scene; those not built yet are skipped until their file exists.
constexpr std::array<Theme, 4> kThemes{
    {{1, "ThemeRestaurent"}, {2, "ThemeSeaBeach"}, {3, "ThemeHome"}, {4, "ThemeBakery"}}};

bool built(const Theme& t) {
  game::Harness probe;
  return probe.engine().loader().sceneExists(t.scene);
}

struct Box {
  float left, right, bottom, top;
  bool overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
  Box merged(const Box& o) const {
    return {std::min(left, o.left), std::max(right, o.right), std::min(bottom, o.bottom), std::max(top, o.top)};
  }
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "[" << b.left << ", " << b.right << "] x [" << b.bottom << ", " << b.top << "]";
}

// The rectangle a renderer covers in the world at `grow` times its size, about its centre.
Box boxOf(const engine::SpriteRenderer& r, float grow = 1) {
  engine::Mat4 m = r.transform().worldMatrix();
  engine::Vec2 s = r.worldSize() * (0.5f * grow);
  Box b{1e9f, -1e9f, 1e9f, -1e9f};
  for (float sx : {-1.0f, 1.0f}) {
    for (float sy : {-1.0f, 1.0f}) {
      engine::Vec3 p = m.point({sx * s.x, sy * s.y, 0});
      b = b.merged({p.x, p.x, p.y, p.y});
    }
  }
  return b;
}

// Orders of two products from level 20 on: the one- and two-product frames can both show.
constexpr int kLargestOrder = 2;

TEST(OrderLayout, SeatedCustomersAndTheirBubblesNeverOverlap) {
  for (const Theme& theme : kThemes) {
    if (!built(theme)) continue;
    SCOPED_TRACE(theme.scene);
    Globals::reset();
    game::Harness h;
    h.prefs().setString(keys::gameMode, keys::modeFreeplay);
    h.setLevel(theme.number, 30);  // the most customers and the shortest gap
    h.load(theme.scene);
    auto* mgc = h.find("GameController")->getComponent<MainGameController>();
    size_t seats = mgc->seatPositions.size();
    ASSERT_GE(seats, 2u);

    // Real customers, seated by the level itself, each still waiting.
    std::vector<CustomerController*> seated;
    ASSERT_TRUE(h.stepUntil(
        [&] {
          seated.clear();
          for (engine::GameObject* g : engine::findAllWithTag("customer")) {
            auto* c = g->getComponent<CustomerController>();
            if (c && c->isOnSeat && !c->isLeaving) seated.push_back(c);
          }
          return seated.size() == seats;
        },
        90 * kFps))
        << "the seats never filled";
    h.step(kFps / 2);  // the figures finish rising

    std::vector<Box> boxes;
    for (CustomerController* c : seated) {
      ASSERT_NE(c->face, nullptr);
      Box b = boxOf(*c->face);
      for (auto* r : c->face->gameObject().getComponentsInChildren<engine::SpriteRenderer>(true))
        b = b.merged(boxOf(*r));
      // Every bubble its orders can open, at the size its last-sixth pulse swells it to.
      for (int k = 0; k < kLargestOrder && k < static_cast<int>(c->wishHolderFrame.size()); ++k) {
        engine::GameObject* frame = c->wishHolderFrame[static_cast<size_t>(k)].get();
        ASSERT_NE(frame, nullptr);
        auto* r = frame->getComponent<engine::SpriteRenderer>();
        ASSERT_NE(r, nullptr);
        engine::Vec3 scale = frame->transform().localScale();
        frame->transform().setLocalScale({1, 1, 1});
        b = b.merged(boxOf(*r, 1.05f));
        frame->transform().setLocalScale(scale);
      }
      boxes.push_back(b);
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        EXPECT_FALSE(boxes[i].overlaps(boxes[j])) << seated[i]->gameObject().name() << " at " << boxes[i] << " and "
                                                  << seated[j]->gameObject().name() << " at " << boxes[j];
      }
    }
    Globals::reset();
  }
}

// A bubble picture seen at a glance: the slot's square averaged into a coarse grid of colours.
using Glance = std::vector<float>;
constexpr int kGrid = 8;

Glance glanceAt(engine::Renderer& r, engine::Vec3 world, float side) {
  engine::Camera* cam = engine::Camera::main();
  engine::Vec3 a = cam->worldToScreenPoint({world.x - side / 2, world.y + side / 2, world.z});
  engine::Vec3 b = cam->worldToScreenPoint({world.x + side / 2, world.y - side / 2, world.z});
  float ox = 0, oy = 0, ox2 = 0, oy2 = 0;
  r.toOutput(a.x, a.y, ox, oy);
  r.toOutput(b.x, b.y, ox2, oy2);
  SDL_Rect rect{static_cast<int>(ox), static_cast<int>(oy), std::max(kGrid, static_cast<int>(ox2 - ox)),
                std::max(kGrid, static_cast<int>(oy2 - oy))};
  std::vector<Uint32> px(static_cast<size_t>(rect.w * rect.h));
  EXPECT_EQ(SDL_RenderReadPixels(r.sdl(), &rect, SDL_PIXELFORMAT_ARGB8888, px.data(), rect.w * 4), 0) << SDL_GetError();
  Glance g(kGrid * kGrid * 3, 0);
  std::vector<int> n(kGrid * kGrid, 0);
  for (int y = 0; y < rect.h; ++y) {
    for (int x = 0; x < rect.w; ++x) {
      Uint32 p = px[static_cast<size_t>(y * rect.w + x)];
      int cell = (y * kGrid / rect.h) * kGrid + x * kGrid / rect.w;
      g[static_cast<size_t>(cell * 3)] += static_cast<float>((p >> 16) & 0xff);
      g[static_cast<size_t>(cell * 3 + 1)] += static_cast<float>((p >> 8) & 0xff);
      g[static_cast<size_t>(cell * 3 + 2)] += static_cast<float>(p & 0xff);
      n[static_cast<size_t>(cell)] += 1;
    }
  }
  for (size_t i = 0; i < g.size(); ++i) g[i] /= static_cast<float>(std::max(1, n[i / 3]));
  return g;
}

// Mean difference per cell and channel, 0 (alike) to 255.
float difference(const Glance& a, const Glance& b) {
  float sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += std::fabs(a[i] - b[i]);
  return sum / static_cast<float>(a.size());
}

// Two burgers told apart only by their veg marks and a shade of patty measured 8 here; the
// closest pictures of the restaurant now, its veg and chicken burgers, measure 19.
constexpr float kAtAGlance = 12;

TEST(OrderLayout, EveryOrderPictureOfAThemeLooksUnlikeTheOthers) {
  for (const Theme& theme : kThemes) {
    if (!built(theme)) continue;
    SCOPED_TRACE(theme.scene);
    Globals::reset();
    game::HarnessOptions o;
    o.offscreen = true;
    game::Harness h(o);
    h.setLevel(theme.number, 1);
    h.load(theme.scene);
    auto* mgc = h.find("GameController")->getComponent<MainGameController>();
    ASSERT_FALSE(mgc->customers.empty());
    // Nothing but the bubble on the screen.
    for (engine::GameObject* g : h.engine().activeScene()->roots()) {
      if (!g->getComponent<engine::Camera>()) g->setActive(false);
    }
    engine::GameObject* g = engine::instantiate(mgc->customers.front(), engine::Vec3{0, -2.5f, 0});
    auto* c = g->getComponent<CustomerController>();
    c->destination = {100, 0, 0};  // it keeps walking: sitting down would animate the bubble
    c->speed = 0;
    ASSERT_FALSE(c->wishHolderFrame.empty());
    engine::GameObject* frame = c->wishHolderFrame.front().get();
    auto* wish = frame->getComponent<WishPopUpScript>();
    ASSERT_NE(wish, nullptr);
    ASSERT_FALSE(wish->ItemPosObject.empty());
    engine::GameObject* slot = wish->ItemPosObject.front().get();
    c->requestBubble->setActive(true);
    frame->setActive(true);

    const auto& pictures = c->PictureTable();
    const auto& products = c->ProductTable();
    ASSERT_FALSE(pictures.empty());
    std::vector<Glance> seen;
    for (size_t i = 0; i < pictures.size(); ++i) {
      for (engine::GameObject* old : slot->transform().children()) {
        if (old->name().rfind("customerNeeds_", 0) == 0) engine::destroy(old);
      }
      h.step();
      auto* pm = i < products.size() && products[i] ? products[i]->get<ProductManager>() : nullptr;
      ASSERT_NE(wish->LoadWishImage(0, pictures[i], static_cast<int>(i), pm && pm->isSideRequest, theme.number),
                nullptr)
          << "product " << i + 1;
      h.step();
      seen.push_back(glanceAt(h.engine().renderer(), slot->transform().position(), 1.1f));
    }
    for (size_t i = 0; i < seen.size(); ++i) {
      for (size_t j = i + 1; j < seen.size(); ++j) {
        float d = difference(seen[i], seen[j]);
        EXPECT_GT(d, kAtAGlance) << "products " << i + 1 << " (" << pictures[i]->name << ") and " << j + 1 << " ("
                                 << pictures[j]->name << ") look alike: " << d;
      }
    }
    Globals::reset();
  }
}

}  // namespace
