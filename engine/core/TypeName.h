#pragma once
// Type names as the C# runtime spells them, from the one place every log line and lookup uses.
//
// The full name joins namespaces (and enclosing classes) with '.', the short name is the bare class
// name: C++ `Brix::AdBridge` is full "Brix.AdBridge", short "AdBridge". A template instance keeps
// its arguments in the full name (`Brix::Singleton<Brix::AdBridge>` is
// "Brix.Singleton<Brix.AdBridge>") and is short-named after its template, "Singleton". Anonymous
// namespaces do not appear.

#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

struct TypeName {
  std::string full;
  std::string shortName;
};

// The names of a type as the compiler demangles it ("Brix::Singleton<Brix::AdBridge>").
TypeName TypeNameFromDemangled(std::string_view cppName);

// Demangled once per type and cached; safe from any thread. The reference stays valid.
const TypeName& TypeNameOf(const std::type_info& type);

template <class T>
const TypeName& TypeNameOf() {
  static const TypeName& name = TypeNameOf(typeid(T));
  return name;
}

}  // namespace engine
