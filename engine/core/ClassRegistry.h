#pragma once
// Run-time lookup of concrete classes by name and by base class, filled by explicit calls from
// the registration function of the library that defines the classes:
//
//   engine::ClassRegistry::Register<AdBridge, Component, IAdListener>(10);
//
// registers the default-constructible concrete class AdBridge as a subclass of each listed base,
// with declaration order 10. Only the listed bases count: list every base the class should be found
// by. Lookups are safe from any thread once registration is over.

#include <memory>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/TypeName.h"

namespace engine {

class ClassInfo {
 public:
  const TypeName& name() const { return *name_; }
  std::type_index type() const { return type_; }
  int order() const { return order_; }

  // True for the registered bases; a class is not a subclass of itself.
  bool IsSubclassOf(std::type_index base) const;
  template <class Base>
  bool IsSubclassOf() const {
    return IsSubclassOf(typeid(Base));
  }

  // A new instance seen as `Base`, which must be a registered base or the class itself; otherwise
  // nullptr.
  template <class Base>
  std::unique_ptr<Base> Create() const {
    const auto create = FactoryFor(typeid(Base));
    return std::unique_ptr<Base>(create ? static_cast<Base*>(create()) : nullptr);
  }

 private:
  friend class ClassRegistry;
  // Builds an instance and returns it converted to one particular base, as void*.
  using Factory = void* (*)();
  struct View {
    std::type_index as;
    Factory create;
  };

  ClassInfo(const std::type_info& type, int order, std::vector<View> views);
  Factory FactoryFor(std::type_index as) const;

  const TypeName* name_;
  std::type_index type_;
  int order_;
  std::vector<View> views_;  // the class itself first, then its registered bases
};

class ClassRegistry {
 public:
  // By full name as TypeName gives it ("Brix.AdBridge"); letter case ignored unless asked.
  static const ClassInfo* FindByName(std::string_view fullName, bool ignoreCase = true);
  static const ClassInfo* Find(std::type_index type);
  template <class T>
  static const ClassInfo* Find() {
    return Find(typeid(T));
  }

  // Registered classes deriving from `base`, sorted by (order, full name).
  static std::vector<const ClassInfo*> ConcreteSubclassesOf(std::type_index base);
  template <class Base>
  static std::vector<const ClassInfo*> ConcreteSubclassesOf() {
    return ConcreteSubclassesOf(typeid(Base));
  }
  // Every registered class, sorted by (order, full name).
  static std::vector<const ClassInfo*> All();

  // Registering a class again keeps the first registration.
  template <class Type, class... Bases>
  static bool Register(int order) {
    static_assert(!std::is_abstract_v<Type>, "registered classes are concrete");
    static_assert(std::is_default_constructible_v<Type>,
                  "registered classes are default-constructible");
    static_assert((std::is_base_of_v<Bases, Type> && ...),
                  "each listed base must be a base of the class");
    static_assert((std::has_virtual_destructor_v<Bases> && ...),
                  "instances are deleted through their bases, which need virtual destructors");
    Add(typeid(Type), order,
        {ClassInfo::View{typeid(Type), &CreateAs<Type, Type>},
         ClassInfo::View{typeid(Bases), &CreateAs<Type, Bases>}...});
    return true;
  }

 private:
  template <class Type, class As>
  static void* CreateAs() {
    return static_cast<As*>(new Type());
  }
  static void Add(const std::type_info& type, int order, std::vector<ClassInfo::View> views);
};

}  // namespace engine
