/*
 * Checks the readable type names derived from C++ type information: namespaces joined with dots,
 * anonymous namespaces dropped, and a short name without scope or template arguments. The types
 * below exist just to supply names of different shapes, and ExpectNames compares both forms. The
 * last test feeds text straight to the parser, without a compiler's demangler in between.
 */
#include "engine/core/TypeName.h"

#include <gtest/gtest.h>

#include <memory>

namespace Brix {
class AdBridge {
 public:
  // A virtual member makes the class polymorphic, which typeid needs to report the derived type
  // through a base reference.
  virtual ~AdBridge() = default;
};
class RewardedBridge : public AdBridge {};
template <class T>
class Singleton {};
struct Outer {
  struct Inner {};
};
namespace Ads::Networks {
struct Mediation {};
}  // namespace Ads::Networks
namespace {
struct Hidden {};
}  // namespace
}  // namespace Brix

namespace {

struct Local {};

void ExpectNames(const engine::TypeName& name, const char* full, const char* shortName) {
  EXPECT_EQ(name.full, full);
  EXPECT_EQ(name.shortName, shortName);
}

TEST(TypeName, NamespacesAreJoinedWithDots) {
  ExpectNames(engine::TypeNameOf<Brix::AdBridge>(), "Brix.AdBridge", "AdBridge");
  ExpectNames(engine::TypeNameOf<Brix::Ads::Networks::Mediation>(), "Brix.Ads.Networks.Mediation",
              "Mediation");
  ExpectNames(engine::TypeNameOf<Brix::Outer::Inner>(), "Brix.Outer.Inner", "Inner");
  ExpectNames(engine::TypeNameOf<int>(), "int", "int");
}

TEST(TypeName, TemplateInstanceIsShortNamedAfterItsTemplate) {
  ExpectNames(engine::TypeNameOf<Brix::Singleton<Brix::AdBridge>>(),
              "Brix.Singleton<Brix.AdBridge>", "Singleton");
  // The space in "> >" is part of the demangled text and is kept.
  ExpectNames(engine::TypeNameOf<Brix::Singleton<Brix::Singleton<Brix::Outer::Inner>>>(),
              "Brix.Singleton<Brix.Singleton<Brix.Outer.Inner> >", "Singleton");
}

TEST(TypeName, AnonymousNamespacesAreLeftOut) {
  ExpectNames(engine::TypeNameOf<Local>(), "Local", "Local");
  ExpectNames(engine::TypeNameOf<Brix::Hidden>(), "Brix.Hidden", "Hidden");
}

TEST(TypeName, DynamicTypeOfAnObject) {
  const std::unique_ptr<Brix::AdBridge> bridge = std::make_unique<Brix::RewardedBridge>();
  const Brix::AdBridge& object = *bridge;
  ExpectNames(engine::TypeNameOf(typeid(object)), "Brix.RewardedBridge", "RewardedBridge");
}

TEST(TypeName, EachTypeIsNamedOnce) {
  const engine::TypeName& first = engine::TypeNameOf(typeid(Brix::AdBridge));
  // Compares addresses, not text: repeated lookups must return the same stored object. typeid
  // ignores a top-level const, so the const form leads to it as well.
  EXPECT_EQ(&first, &engine::TypeNameOf<Brix::AdBridge>());
  EXPECT_EQ(&first, &engine::TypeNameOf(typeid(const Brix::AdBridge)));
}

TEST(TypeName, FromDemangledText) {
  struct Row {
    const char* demangled;
    const char* full;
    const char* shortName;
  };
  // The short name starts after the last "::" outside angle brackets and stops at its own "<". So
  // "A::B<C::D, E>" gives "B", although a "::" also occurs among its arguments.
  const Row rows[] = {
      {"A::B<C::D, E>::F", "A.B<C.D, E>.F", "F"},
      {"A::B<C::D, E>", "A.B<C.D, E>", "B"},
      {"(anonymous namespace)::X<(anonymous namespace)::Y>", "X<Y>", "X"},
      {"Ns::Fn<void (*)(Ns::Arg)>", "Ns.Fn<void (*)(Ns.Arg)>", "Fn"},
      {"Plain", "Plain", "Plain"},
  };
  for (const Row& row : rows) {
    ExpectNames(engine::TypeNameFromDemangled(row.demangled), row.full, row.shortName);
  }
}

}  // namespace
