/*
 * Turns C++ runtime type information into dotted full names and bare short names. TypeNameOf looks
 * in a process-wide cache first; on a miss it demangles the name, strips anonymous namespaces and
 * derives both spellings from the result. Entries are not removed or replaced, which is why
 * callers may keep the returned references without holding the lock.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <typeindex>
#include <unordered_map>

namespace engine {

namespace {

constexpr std::string_view kAnonymousNamespace = "(anonymous namespace)::";

std::string WithoutAnonymousNamespaces(std::string_view name) {
  std::string text;
  text.reserve(name.size());
  while (!name.empty()) {
    const std::size_t at = name.find(kAnonymousNamespace);
    // With no further match, at is npos and substr takes the whole remainder.
    text += name.substr(0, at);
    if (at == std::string_view::npos) break;
    name.remove_prefix(at + kAnonymousNamespace.size());
  }
  return text;
}

std::string WithDots(std::string_view name) {
  std::string text;
  text.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    // Only a double colon becomes a dot; a single one is copied.
    if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      text += '.';
      ++i;
    } else {
      text += name[i];
    }
  }
  return text;
}

// The last top-level component (outside template arguments and parameter lists), with its own
// template arguments cut off: "A::B<C::D>::E<F>" -> "E".
std::string_view LastComponent(std::string_view name) {
  int depth = 0;
  std::size_t start = 0;
  std::size_t end = name.size();
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '<' || c == '(' || c == '[' || c == '{') {
      // Marks where the current component's own template arguments begin. A later top-level "::"
      // starts a new component and resets the end.
      if (c == '<' && depth == 0 && end == name.size()) end = i;
      ++depth;
    } else if (c == '>' || c == ')' || c == ']' || c == '}') {
      --depth;
    } else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      start = i + 2;
      end = name.size();
      ++i;
    }
  }
  return name.substr(start, end - start);
}

std::string Demangle(const char* mangled) {
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. If it fails, the
  // mangled name is returned.
  std::unique_ptr<char, void (*)(void*)> text(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && text ? std::string(text.get()) : std::string(mangled);
}

struct TypeNameCache {
  std::shared_mutex mutex;
  std::unordered_map<std::type_index, std::unique_ptr<const TypeName>> names;
};

// Never destroyed: names handed out stay valid for code that runs during static destruction.
TypeNameCache& Cache() {
  static TypeNameCache* cache = new TypeNameCache;
  return *cache;
}

}  // namespace

TypeName TypeNameFromDemangled(std::string_view cppName) {
  const std::string plain = WithoutAnonymousNamespaces(cppName);
  return TypeName{WithDots(plain), std::string(LastComponent(plain))};
}

const TypeName& TypeNameOf(const std::type_info& type) {
  TypeNameCache& cache = Cache();
  const std::type_index key(type);
  {
    std::shared_lock lock(cache.mutex);
    if (auto found = cache.names.find(key); found != cache.names.end()) return *found->second;
  }
  // Built without the lock, so two threads may both do the work for a new type. try_emplace keeps
  // the first entry and the second thread returns that one, so all callers share one object.
  auto name = std::make_unique<const TypeName>(TypeNameFromDemangled(Demangle(type.name())));
  std::unique_lock lock(cache.mutex);
  auto [entry, inserted] = cache.names.try_emplace(key, std::move(name));
  return *entry->second;
}

}  // namespace engine
