#pragma once
// The desktop leaderboard and achievements view: a modal card listing rows of text with a close
// button, built by the local games-services profile.

#include <string>
#include <utility>
#include <vector>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"

namespace platform {

class LeaderboardPanel : public engine::Component {
 public:
  engine::Ref<engine::Label> titleLabel;
  engine::Ref<engine::Label> playerLabel;      // the account's name, in a Latin face
  engine::Ref<engine::GameObject> playerIcon;  // shown with the name
  engine::Ref<engine::Label> signedOutLabel;   // in the player's language
  engine::Ref<engine::Label> emptyLabel;
  engine::Ref<engine::GameObject> rows;  // row labels are made under it
  engine::Ref<engine::Camera> uiCamera;
  engine::Ref<engine::Camera> worldCamera;
  engine::Sprite rowBackground;  // a stripe behind every other row
  float rowHeight = 0.14f;
  float rowFontSize = 0.085f;
  float rowWidth = 1.7f;
  int maxRows = 8;
  engine::Color rowColor{0.35f, 0.2f, 0.12f, 1};

  // Left text and right text of each row, shown top to bottom (at most maxRows). An empty
  // `player` shows `signedOutText` instead of the name.
  void fill(const std::string& title, const std::string& player, const std::string& signedOutText,
            const std::vector<std::pair<std::string, std::string>>& lines, const std::string& emptyText);
  void Close();
  int rowCount() const { return shown_; }

  void awake() override;
  void update() override;
  void onDestroy() override;

  static void reflect(engine::TypeBuilder<LeaderboardPanel>& t) {
    t.field("titleLabel", &LeaderboardPanel::titleLabel)
        .field("playerLabel", &LeaderboardPanel::playerLabel)
        .field("playerIcon", &LeaderboardPanel::playerIcon)
        .field("signedOutLabel", &LeaderboardPanel::signedOutLabel)
        .field("emptyLabel", &LeaderboardPanel::emptyLabel)
        .field("rows", &LeaderboardPanel::rows)
        .field("uiCamera", &LeaderboardPanel::uiCamera)
        .field("worldCamera", &LeaderboardPanel::worldCamera)
        .field("rowBackground", &LeaderboardPanel::rowBackground)
        .field("rowHeight", &LeaderboardPanel::rowHeight, engine::positive("a row's height", 10))
        .field("rowFontSize", &LeaderboardPanel::rowFontSize, engine::positive("a line's height", 10))
        .field("rowWidth", &LeaderboardPanel::rowWidth, engine::positive("a row's width", 10))
        .field("maxRows", &LeaderboardPanel::maxRows, engine::between(0, 100, "rows"))
        .field("rowColor", &LeaderboardPanel::rowColor)
        .method("Close", &LeaderboardPanel::Close);
  }

 private:
  int shown_ = 0;
};

}  // namespace platform
