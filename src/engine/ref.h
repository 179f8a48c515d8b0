#pragma once
// Ref<T>: a non-owning handle to a scene object or component that reads as null once the
// target has been destroyed, so game code never holds a dangling pointer across frames.

#include <memory>

namespace engine {

struct LifeToken {};

// Base of everything a Ref can point at.
class Object {
 public:
  Object() : life_(std::make_shared<LifeToken>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;
  bool alive() const { return life_ != nullptr; }
  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

  // Engine only: the object is gone; every Ref to it reads null from now on.
  void kill() { life_.reset(); }

 private:
  std::shared_ptr<LifeToken> life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { reset(p); }
  template <class U>
  Ref(const Ref<U>& o) {
    reset(o.get());
  }
  void reset(T* p = nullptr) {
    ptr_ = p;
    if (p) {
      life_ = static_cast<const Object*>(p)->lifeToken();
    } else {
      life_.reset();
    }
  }
  T* get() const { return (ptr_ && !life_.expired()) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<LifeToken> life_;
};

}  // namespace engine
