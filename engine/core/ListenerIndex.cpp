#include "engine/core/ListenerIndex.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
namespace {

using Links = std::vector<OwnedHandlerList*>;

// By slot and generation: a handle of an ended object never names a newer one.
std::uint64_t KeyOf(ObjectHandle owner) {
  return (std::uint64_t{owner.generation} << 32) | owner.slot;
}

std::unordered_map<std::uint64_t, Links>& Index() {
  // Never destroyed: events that are statics may unlink while other statics go away.
  static auto* const index = new std::unordered_map<std::uint64_t, Links>();
  return *index;
}

}  // namespace

void ListenerIndex::Link(ObjectHandle owner, OwnedHandlerList* list) {
  Index()[KeyOf(owner)].push_back(list);
}

void ListenerIndex::Unlink(ObjectHandle owner, OwnedHandlerList* list) {
  auto found = Index().find(KeyOf(owner));
  if (found == Index().end()) return;
  Links& links = found->second;
  auto link = std::find(links.rbegin(), links.rend(), list);
  if (link == links.rend()) return;
  links.erase(std::next(link).base());
  if (links.empty()) Index().erase(found);
}

// The links are taken out first, so the lists' unlinking finds nothing left to do; a list that
// holds several of the object's handlers drops them all at its first link. The handlers dropped
// are released at the end: their captured state may own anything, events included.
void ListenerIndex::ObjectEnded(const Object& object) {
  if (Index().empty()) return;
  auto found = Index().find(KeyOf(object.handle()));
  if (found == Index().end()) return;
  Links links = std::move(found->second);
  Index().erase(found);
  std::vector<std::shared_ptr<const void>> dropped;
  dropped.reserve(links.size());
  OwnedHandlerList* previous = nullptr;
  for (OwnedHandlerList* list : links) {
    if (list != previous) dropped.push_back(list->DropHandlersOf(object.handle()));
    previous = list;
  }
}

std::size_t ListenerIndex::LinkCount(ObjectHandle owner) {
  auto found = Index().find(KeyOf(owner));
  return found == Index().end() ? 0 : found->second.size();
}

}  // namespace engine
