#pragma once
// The star rating on the win panel: its first three children are the stars.

#include "engine/object.h"
#include "engine/reflect.h"

class StarHandler : public engine::Component {
 public:
  int _thisCount = 0;

  void SetStarHere(int _count);
  void SetStarNow();

  static void reflect(engine::TypeBuilder<StarHandler>& t) {
    t.field("_thisCount", &StarHandler::_thisCount, engine::between(0, 3, "stars"))
        .method("SetStarNow", &StarHandler::SetStarNow);
  }
};
