#pragma once
// A plain pop-up closed by its OK button.

#include "engine/object.h"
#include "engine/reflect.h"

class PopUpManager : public engine::Component {
 public:
  void OnOkClicked();
  void update() override;  // the back key is OK

  static void reflect(engine::TypeBuilder<PopUpManager>& t) { t.method("OnOkClicked", &PopUpManager::OnOkClicked); }
};
