#pragma once
// A topic callback taking one untyped data object. Two callbacks are equal when they call the
// same method on the same object, so re-creating one for a registered method finds it.

#include <any>

namespace Utils::Pattern {

class CallBackObserver {
 public:
  using Thunk = void (*)(void* target, const std::any& data);

  // A member function of an object: CallBackObserver::Of<&Popup::OnTopic>(popup).
  template <auto Method, class C>
  static CallBackObserver Of(C* target) {
    return CallBackObserver(
        target, [](void* t, const std::any& data) { (static_cast<C*>(t)->*Method)(data); });
  }
  // A free function.
  static CallBackObserver Of(void (*function)(const std::any&)) {
    return CallBackObserver(reinterpret_cast<void*>(function), [](void* f, const std::any& data) {
      reinterpret_cast<void (*)(const std::any&)>(f)(data);
    });
  }

  void operator()(const std::any& data) const { thunk_(target_, data); }
  friend bool operator==(const CallBackObserver& a, const CallBackObserver& b) {
    return a.target_ == b.target_ && a.thunk_ == b.thunk_;
  }

 private:
  CallBackObserver(void* target, Thunk thunk) : target_(target), thunk_(thunk) {}
  void* target_;
  Thunk thunk_;
};

}  // namespace Utils::Pattern
