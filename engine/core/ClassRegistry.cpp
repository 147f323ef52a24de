/*
 * Stores one record per registered type, plus two sorted pointer lists over the same records.
 * Add() fills all three under an exclusive lock, and lookups share the lock with each other.
 * Records are never removed, so a returned pointer stays valid after the lock is released.
 */
#include "engine/core/ClassRegistry.h"

#include <algorithm>
#include <mutex>
#include <shared_mutex>
#include <utility>

namespace engine {

namespace {

// Folds ASCII letters only, so the ordering doesn't depend on the locale.
char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Orders names by their case-folded letters.
int CompareFolded(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const char x = FoldCase(a[i]);
    const char y = FoldCase(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // When one name is a prefix of the other, the shorter sorts first: "Ab" against "abc" matches
  // for two letters, then gives -1.
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool DeclaredBefore(const ClassInfo* a, const ClassInfo* b) {
  if (a->order() != b->order()) return a->order() < b->order();
  return a->name().full < b->name().full;
}

bool FoldedBefore(const ClassInfo* a, const ClassInfo* b) {
  return CompareFolded(a->name().full, b->name().full) < 0;
}

// `owned` holds each record through a unique_ptr, so its growth doesn't move the records and the
// raw pointers in the other two lists stay good.
struct Registry {
  std::shared_mutex mutex;
  std::vector<std::unique_ptr<ClassInfo>> owned;
  std::vector<const ClassInfo*> inOrder;       // by (order, full name)
  std::vector<const ClassInfo*> byFoldedName;  // by case-folded full name
};

// Never destroyed, so destructors of statics in any order may use it.
Registry& TheRegistry() {
  static Registry* registry = new Registry;
  return *registry;
}

}  // namespace

ClassInfo::ClassInfo(const std::type_info& type, int order, std::vector<View> views)
    : name_(&TypeNameOf(type)), type_(type), order_(order), views_(std::move(views)) {}

bool ClassInfo::IsSubclassOf(std::type_index base) const {
  // Skips the first view, which is the class itself. The list must therefore never be empty;
  // Register() always puts that view in.
  return std::any_of(views_.begin() + 1, views_.end(),
                     [&](const View& view) { return view.as == base; });
}

// Each base needs its own factory because, with multiple inheritance, a base may sit at a
// different address within the object. Create() casts the void* straight back to Base*, so the
// pointer must already be converted to exactly that type.
ClassInfo::Factory ClassInfo::FactoryFor(std::type_index as) const {
  for (const View& view : views_) {
    if (view.as == as) return view.create;
  }
  return nullptr;
}

void ClassRegistry::Add(const std::type_info& type, int order, std::vector<ClassInfo::View> views) {
  Registry& registry = TheRegistry();
  // Held over both the duplicate check and the inserts, so two threads can't add the same type
  // twice.
  std::unique_lock lock(registry.mutex);
  const std::type_index key(type);
  for (const auto& existing : registry.owned) {
    if (existing->type() == key) return;
  }
  registry.owned.push_back(
      std::unique_ptr<ClassInfo>(new ClassInfo(type, order, std::move(views))));
  const ClassInfo* info = registry.owned.back().get();
  // upper_bound keeps the list sorted without a full sort: order 10 goes between 5 and 20, and
  // after equal entries.
  registry.inOrder.insert(
      std::upper_bound(registry.inOrder.begin(), registry.inOrder.end(), info, DeclaredBefore),
      info);
  registry.byFoldedName.insert(std::upper_bound(registry.byFoldedName.begin(),
                                                registry.byFoldedName.end(), info, FoldedBefore),
                               info);
}

const ClassInfo* ClassRegistry::FindByName(std::string_view fullName, bool ignoreCase) {
  Registry& registry = TheRegistry();
  std::shared_lock lock(registry.mutex);
  // Lands on the first of a run of names that differ only in case, such as "Ui.Ad" and "UI.ad". An
  // exact search walks the run until the case matches too; otherwise the first entry, the earliest
  // registered, is returned.
  auto it = std::lower_bound(registry.byFoldedName.begin(), registry.byFoldedName.end(), fullName,
                             [](const ClassInfo* info, std::string_view name) {
                               return CompareFolded(info->name().full, name) < 0;
                             });
  for (; it != registry.byFoldedName.end() && CompareFolded((*it)->name().full, fullName) == 0;
       ++it) {
    if (ignoreCase || (*it)->name().full == fullName) return *it;
  }
  return nullptr;
}

const ClassInfo* ClassRegistry::Find(std::type_index type) {
  Registry& registry = TheRegistry();
  std::shared_lock lock(registry.mutex);
  for (const auto& info : registry.owned) {
    if (info->type() == type) return info.get();
  }
  return nullptr;
}

std::vector<const ClassInfo*> ClassRegistry::ConcreteSubclassesOf(std::type_index base) {
  Registry& registry = TheRegistry();
  std::shared_lock lock(registry.mutex);
  std::vector<const ClassInfo*> found;
  // Walking the sorted list leaves the result sorted as well.
  for (const ClassInfo* info : registry.inOrder) {
    if (info->IsSubclassOf(base)) found.push_back(info);
  }
  return found;
}

std::vector<const ClassInfo*> ClassRegistry::All() {
  Registry& registry = TheRegistry();
  std::shared_lock lock(registry.mutex);
  // The copy is made before the lock is released, so the caller's list is unaffected by later
  // registrations.
  return registry.inOrder;
}

}  // namespace engine
