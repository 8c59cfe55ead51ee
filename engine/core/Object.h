#pragma once
// Object: the base of everything that can be destroyed while others still hold a handle to it.
// Ref<T>: a weak handle that reads as null once its object is gone. No raw pointer to an Object
// is kept across frames; keep a Ref instead.
#include <cstdint>
#include <memory>
#include <string>

namespace eng {

class Object;

namespace detail {
// Shared between an object and all handles to it; the object clears it when it dies.
struct LifeCell {
  Object* object = nullptr;
  bool destroyRequested = false;
};
}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint64_t InstanceId() const { return id_; }
  // True once Destroy was asked for, even while the object still lives until the frame's end.
  bool IsDestroyRequested() const { return life_->destroyRequested; }
  const std::shared_ptr<detail::LifeCell>& LifeCell() const { return life_; }

 protected:
  void MarkDestroyRequested() { life_->destroyRequested = true; }
  friend class World;

 private:
  uint64_t id_;
  std::shared_ptr<detail::LifeCell> life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object) {
    if (object) cell_ = static_cast<const Object*>(object)->LifeCell();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return cell_ && cell_->object ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  // Alive and not waiting for its deferred destruction.
  bool IsUsable() const { return get() && !cell_->destroyRequested; }
  // Was this handle ever bound? (distinguishes "never set" from "destroyed")
  bool WasSet() const { return cell_ != nullptr; }
  void reset() {
    cell_.reset();
    ptr_ = nullptr;
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  std::shared_ptr<detail::LifeCell> cell_;
  T* ptr_ = nullptr;
};

}  // namespace eng
