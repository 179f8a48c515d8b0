/*
 * Gives a berry its slot, tray and product ID once it fills a place.
 */
#include "stations/rose_berry_handler.h"

#include "stations/rose_berry_controller.h"

void RoseBerryHandler::onFilled(engine::GameObject& made, int slot) {
  if (auto* b = made.getComponent<RoseBerryController>()) {
    b->_index = slot;
    b->_parent = &gameObject();
    b->productId = productId;
  }
}
