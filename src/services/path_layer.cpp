#include "services/path_layer.h"

#include "engine/render.h"

void path_layer::awake() {
  auto* r = getComponent<engine::Drawable>();
  // An unknown layer would leave the renderer unsortable: keep the one it has.
  if (!r || engine::sortingLayerIndex(SortingLayerName) < 0) return;
  r->sortingLayer = SortingLayerName;
  r->sortingOrder = SortingOrder;
}
