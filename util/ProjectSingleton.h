#pragma once
// Process-wide plain objects, created with their default constructor on first read.
//
// The library carries the same base in two namespaces; both behave alike and keep separate
// instances, so one template serves both, told apart by a tag.

#include <memory>

namespace Kovrin::detail {

template <class T, class Tag>
class BasicProjectSingleton {
 public:
  // The held instance; made on the first read (or after it was cleared). Never null.
  static T* Instance() {
    if (!instance) instance = std::make_shared<T>();
    return instance.get();
  }
  // The held instance as a shared handle: it stays valid after another instance is set.
  static std::shared_ptr<T> SharedInstance() {
    Instance();
    return instance;
  }
  // Holds the given value; null is replaced by a fresh T, so the instance is never empty.
  static void SetInstance(std::unique_ptr<T> value) {
    instance = value ? std::shared_ptr<T>(std::move(value)) : std::make_shared<T>();
  }

 protected:
  BasicProjectSingleton() = default;

 private:
  static inline std::shared_ptr<T> instance;
};

struct KovrinSingletonTag {};
struct UtilsPatternTag {};

}  // namespace Kovrin::detail

namespace Plugins::Kovrin::Scripts::Singleton {
template <class T>
using ProjectSingleton =
    ::Kovrin::detail::BasicProjectSingleton<T, ::Kovrin::detail::KovrinSingletonTag>;
}  // namespace Plugins::Kovrin::Scripts::Singleton

namespace Utils::Pattern {
template <class T>
using ProjectSingleton =
    ::Kovrin::detail::BasicProjectSingleton<T, ::Kovrin::detail::UtilsPatternTag>;
}  // namespace Utils::Pattern
