/*
 * Collects pointer, touch and key events as they arrive and turns them into a steady picture for
 * each frame. The writers update the current state and note presses and releases as pending;
 * beginFrame() publishes these for the readers, and endFrame() drops released keys and clears
 * touch movement. Events must arrive between endFrame() and the next beginFrame(): a key release
 * written inside a frame would be cleared by endFrame() before a reader saw it.
 */
#include "engine/input.h"

#include <algorithm>

namespace engine {

void InputState::pointerDown(Vec2 p) {
  mouse_ = p;
  // A repeated down while held is not a new press. A tap that starts and ends between two frames
  // sets both pending flags, so its down and up show in the same frame.
  if (!held_) pendingDown_ = true;
  held_ = true;
}

void InputState::pointerMove(Vec2 p) { mouse_ = p; }

void InputState::pointerUp(Vec2 p) {
  mouse_ = p;
  if (held_) pendingUp_ = true;
  held_ = false;
}

void InputState::touchDown(int finger, Vec2 p) {
  for (auto& t : touches_) {
    if (t.fingerId == finger) {
      t.position = p;
      t.phase = TouchPhase::Began;
      return;
    }
  }
  Touch t;
  t.fingerId = finger;
  t.position = p;
  t.phase = TouchPhase::Began;
  touches_.push_back(t);
  // movedSince_ runs parallel to touches_ by index, so both must grow and shrink together.
  movedSince_.push_back(false);
}

void InputState::touchMove(int finger, Vec2 p) {
  for (size_t i = 0; i < touches_.size(); ++i) {
    if (touches_[i].fingerId == finger) {
      // Several moves between frames add up: from 0 to 3 to 5 gives a delta of 5.
      touches_[i].deltaPosition = touches_[i].deltaPosition + (p - touches_[i].position);
      touches_[i].position = p;
      movedSince_[i] = true;
    }
  }
}

void InputState::touchUp(int finger, Vec2 p) {
  for (auto& t : touches_) {
    if (t.fingerId == finger) {
      t.position = p;
      t.phase = TouchPhase::Ended;
    }
  }
}

void InputState::keyDown(const std::string& key) {
  // Repeated key-down events for a key still held do not count as new presses.
  if (!keys_.count(key)) pendingKeysDown_.insert(key);
  keys_.insert(key);
}

void InputState::keyUp(const std::string& key) { pendingKeysUp_.insert(key); }

bool InputState::takeKeyDown(const std::string& k, bool captured) {
  if (keysCaptured_ && !captured) return false;
  // Erasing the press is what limits it to one reader; taken_ then hides the key until endFrame()
  // handles its release.
  if (!keysDown_.erase(k)) return false;
  taken_.insert(k);
  return true;
}

void InputState::releaseAll() {
  if (held_) pointerUp(mouse_);
  for (auto& t : touches_) t.phase = TouchPhase::Ended;
  for (auto& k : keys_) pendingKeysUp_.insert(k);
}

void InputState::beginFrame() {
  downThisFrame_ = pendingDown_;
  upThisFrame_ = pendingUp_;
  pendingDown_ = pendingUp_ = false;
  mouseDelta_ = mouse_ - frameStartMouse_;
  frameStartMouse_ = mouse_;
  // A touch that ended stays readable (phase Ended) through the frame that showed it and until
  // the next frame begins, like the mouse's up flag.
  for (size_t i = touches_.size(); i-- > 0;) {
    const Touch& t = touches_[i];
    bool over = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    // An ended touch is removed by the second beginFrame() that finds it ended. Walking backwards
    // keeps the indexes still to visit valid across the erase.
    if (over && seenEnded_.count(t.fingerId)) {
      touches_.erase(touches_.begin() + static_cast<long>(i));
      movedSince_.erase(movedSince_.begin() + static_cast<long>(i));
    }
  }
  seenEnded_.clear();
  for (auto& t : touches_) {
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) seenEnded_.insert(t.fingerId);
  }
  for (size_t i = 0; i < touches_.size(); ++i) {
    Touch& t = touches_[i];
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
    if (movedSince_[i]) {
      t.phase = TouchPhase::Moved;
    } else if (t.phase != TouchPhase::Began || seenBegan_.count(t.fingerId)) {
      t.phase = TouchPhase::Stationary;
      t.deltaPosition = {};
    }
    movedSince_[i] = false;
  }
  seenBegan_.clear();
  for (auto& t : touches_) {
    if (t.phase == TouchPhase::Began) seenBegan_.insert(t.fingerId);
  }
  keysDown_ = pendingKeysDown_;
  pendingKeysDown_.clear();
  // A release is seen in the frame after it arrived; the key itself is dropped at that frame's end.
  keysUp_.clear();
  for (auto& k : pendingKeysUp_) {
    // A release of a key that was not down is ignored.
    if (keys_.count(k)) keysUp_.insert(k);
  }
}

void InputState::endFrame() {
  // A released key stays down for the frame it was pressed in even when both arrived between
  // two frames.
  for (auto& k : pendingKeysUp_) {
    keys_.erase(k);
    taken_.erase(k);
  }
  pendingKeysUp_.clear();
  for (auto& t : touches_) t.deltaPosition = {};
}

}  // namespace engine
