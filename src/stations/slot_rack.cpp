/*
 * Keeps one flag per slot and moves items in and out of the slots. Filling a slot makes a child
 * item named with the slot's digit and clears the flag; when an item is served, its name is read
 * back to raise the flag again. Refilling is split: the per-frame update handles the press and
 * next-frame rules, while the serve count is handled as items leave. The name is the only link
 * from item to slot, so an item must not be renamed while it belongs to the rack.
 */
#include "stations/slot_rack.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/scene.h"
#include "stations/station_pattern.h"

void SlotRack::checkSlots(const std::vector<engine::Vec3>& slots, const engine::DataNode& at,
                          engine::LoadContext& ctx) {
  // The slot number is one digit of the item's name.
  if (slots.empty() || slots.size() > 10) ctx.fail(at, ctx.fieldPath, "a rack has 1 to 10 slots");
}

void SlotRack::checkRefill(const std::string& rule, const engine::DataNode& at, engine::LoadContext& ctx) {
  if (rule != "tap" && rule != "nextFrame" && rule != "afterServes" && rule != "none") {
    ctx.fail(at, ctx.fieldPath, "unknown refill '" + rule + "' (tap, nextFrame, afterServes or none)");
  }
}

void SlotRack::start() {
  // Flags set in the template are kept and only missing ones are added as empty; a rack that
  // starts full then overrides them all.
  emptyPos.resize(emptyPositions.size(), true);
  counter = refillAfter;
  if (startsFull) {
    emptyPos.assign(emptyPositions.size(), true);
    FillAllEmpty();
  }
}

void SlotRack::update() {
  if (refill == "tap") {
    if (stations::pressTest(gameObject(), pressTag) && !stations::itemInHand()) {
      if (int slot = firstEmpty(); slot >= 0) {
        Fill(slot);
      } else {
        stations::refuse(&gameObject(), "GameScene.Full");
      }
    }
  } else if (refill == "nextFrame") {
    if (int slot = firstEmpty(); slot >= 0) Fill(slot);
  }
}

int SlotRack::firstEmpty() const {
  for (size_t i = 0; i < emptyPos.size() && i < emptyPositions.size(); ++i) {
    if (emptyPos[i]) return static_cast<int>(i);
  }
  return -1;
}

engine::GameObject* SlotRack::Fill(int slot) {
  if (slot < 0 || slot >= static_cast<int>(emptyPositions.size())) return nullptr;
  const size_t s = static_cast<size_t>(slot);
  // A slot past the end of slotItems, or with an unset entry there, falls back to the common item:
  // with two entries, slot 2 gets `item`.
  const engine::Prefab& tpl = s < slotItems.size() && slotItems[s] ? slotItems[s] : item;
  if (!tpl) throw std::runtime_error(typeName() + " on '" + name() + "' has no item template");
  engine::GameObject* g = engine::instantiate(tpl, &gameObject());
  g->setName(namePrefix + std::to_string(slot));
  g->transform().setLocalPosition(emptyPositions[static_cast<size_t>(slot)]);
  g->transform().setLocalEulerAngles({0, 0, 0});
  emptyPos[static_cast<size_t>(slot)] = false;
  // The hook runs last, so a family sees the item already named, placed and counted as taken.
  onFilled(*g, slot);
  return g;
}

void SlotRack::FillAllEmpty() {
  for (size_t i = 0; i < emptyPos.size(); ++i) {
    if (emptyPos[i]) Fill(static_cast<int>(i));
  }
}

int SlotRack::slotOf(const engine::GameObject& it) const {
  const std::string& n = it.name();
  // The name needs at least one character after the prefix: with "Soup", "Soup2" gives 2 and plain
  // "Soup" gives -1.
  if (n.size() <= namePrefix.size() || n.compare(0, namePrefix.size(), namePrefix) != 0) return -1;
  unsigned char digit = static_cast<unsigned char>(n[namePrefix.size()]);
  return std::isdigit(digit) ? digit - '0' : -1;
}

void SlotRack::itemServed(engine::GameObject& it) {
  int slot = slotOf(it);
  if (slot >= 0 && slot < static_cast<int>(emptyPos.size())) emptyPos[static_cast<size_t>(slot)] = true;
  // The count drops first, on each serve. With refillAfter 3, a rack of five refills on the third
  // serve (3, 2, 1, 0), but a rack of two on the second, when no flag is false.
  if (refill == "afterServes" &&
      (--counter <= 0 || std::find(emptyPos.begin(), emptyPos.end(), false) == emptyPos.end())) {
    counter = refillAfter;
    FillAllEmpty();
  }
}
