#pragma once
// Gives its label the Hindi face while the saved language is Hindi, another face otherwise.

#include <string>

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"

class FontChangeScript : public engine::Component {
 public:
  engine::Font hindiFont;
  engine::Font otherFont;
  std::string languageKEY;

  void update() override;

  static void reflect(engine::TypeBuilder<FontChangeScript>& t) {
    t.field("hindiFont", &FontChangeScript::hindiFont)
        .field("otherFont", &FontChangeScript::otherFont)
        .field("languageKEY", &FontChangeScript::languageKEY);
  }
};
