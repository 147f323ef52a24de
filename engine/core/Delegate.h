#pragma once
// Delegate: a callable that knows what it calls, so two delegates compare equal when they call
// the same method on the same object (or the same function). That is what lets a listener
// remove "the handler it added" by building it again. A delegate may name an owner object (a
// member delegate of an engine object is owned by its target); events drop it when the owner is
// destroyed.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
 public:
  Delegate() = default;

  // A member function of an object: Delegate<void(int)>::Of<&Hud::OnMoney>(hud).
  template <auto Method, class C>
  static Delegate Of(C* target) {
    Delegate d;
    d.callee_ = Unowned(const_cast<void*>(static_cast<const void*>(target)));
    d.thunk_ = [](void* t, Args... args) -> R {
      return (static_cast<C*>(t)->*Method)(std::forward<Args>(args)...);
    };
    if constexpr (std::is_base_of_v<Object, std::remove_cv_t<C>>) {
      if (target) d.owner_ = static_cast<const Object*>(target)->handle();
    }
    return d;
  }

  // A free function; equal for the same function.
  static Delegate Of(R (*function)(Args...)) {
    Delegate d;
    d.callee_ = Unowned(reinterpret_cast<void*>(function));
    d.thunk_ = [](void* f, Args... args) -> R {
      return reinterpret_cast<R (*)(Args...)>(f)(std::forward<Args>(args)...);
    };
    return d;
  }

  // Any callable; equal only to copies of this delegate.
  template <class F>
  static Delegate Lambda(F&& callable) {
    Delegate d;
    d.callee_ = std::make_shared<std::function<R(Args...)>>(std::forward<F>(callable));
    d.thunk_ = [](void* f, Args... args) -> R {
      return (*static_cast<std::function<R(Args...)>*>(f))(std::forward<Args>(args)...);
    };
    return d;
  }

  explicit operator bool() const { return thunk_ != nullptr; }
  R operator()(Args... args) const { return thunk_(callee_.get(), std::forward<Args>(args)...); }
  // The object a member delegate calls (null for functions and lambdas).
  const void* target() const { return callee_.use_count() != 0 ? nullptr : callee_.get(); }
  // The object whose end ends this delegate's subscriptions (null handle: none).
  ObjectHandle owner() const { return owner_; }
  // The same call, owned by `owner` (null: no owner). Equality does not look at the owner.
  Delegate OwnedBy(const Object* owner) const {
    Delegate d = *this;
    d.owner_ = owner ? owner->handle() : ObjectHandle{};
    return d;
  }

  friend bool operator==(const Delegate& a, const Delegate& b) {
    return a.callee_.get() == b.callee_.get() && a.thunk_ == b.thunk_;
  }

 private:
  using Thunk = R (*)(void*, Args...);

  // A pointer that keeps nothing alive (no control block: copying it costs no count).
  static std::shared_ptr<void> Unowned(void* pointer) {
    return std::shared_ptr<void>(std::shared_ptr<void>(), pointer);
  }

  Thunk thunk_ = nullptr;
  ObjectHandle owner_;
  // What the thunk is called with: the object, the function, or the callable a lambda delegate
  // keeps alive. With the owner, a delegate is four words: an event's list stays compact.
  std::shared_ptr<void> callee_;
};

}  // namespace engine
