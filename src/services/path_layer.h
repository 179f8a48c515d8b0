#pragma once
// Puts its object's renderer on a given sorting layer and order.

#include <string>

#include "engine/object.h"
#include "engine/reflect.h"

class path_layer : public engine::Component {
 public:
  std::string SortingLayerName = "p5";
  int SortingOrder = 0;

  void awake() override;

  static void reflect(engine::TypeBuilder<path_layer>& t) {
    t.field("SortingLayerName", &path_layer::SortingLayerName).field("SortingOrder", &path_layer::SortingOrder);
  }
};
