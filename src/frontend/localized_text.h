#pragma once
// A label whose text is the localised text of `key` in the saved language; it follows a
// language change at once.

#include <string>

#include "engine/object.h"
#include "engine/reflect.h"

class LocalizedText : public engine::Component {
 public:
  std::string key;

  void onEnable() override;
  void update() override;

  static void reflect(engine::TypeBuilder<LocalizedText>& t) { t.field("key", &LocalizedText::key); }

 private:
  void refresh();
  std::string shownLanguage_;
};
