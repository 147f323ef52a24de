#pragma once
// ListenerIndex: which event lists hold handlers owned by each object, so that an object's
// handlers leave every event the moment the object is destroyed. Events record a link per owned
// handler and take it back when the handler is removed or the event itself goes away; the
// engine calls ObjectEnded from its destroy path. Main thread only.

#include <cstddef>
#include <memory>

#include "engine/core/Object.h"

namespace engine {

// What an event offers the index: dropping every handler of an owner that has ended. It returns
// what it let go of (the list as it was), for the index to release once every list is done.
class OwnedHandlerList {
 public:
  virtual std::shared_ptr<const void> DropHandlersOf(ObjectHandle owner) = 0;

 protected:
  OwnedHandlerList() = default;
  ~OwnedHandlerList() = default;
};

class ListenerIndex {
 public:
  // One link per owned handler in `list`.
  static void Link(ObjectHandle owner, OwnedHandlerList* list);
  static void Unlink(ObjectHandle owner, OwnedHandlerList* list);
  // Removes every handler the object owns from every list that holds one, and its links.
  static void ObjectEnded(const Object& object);
  // Links the handlers owned by this object hold now (kept by handle: asking about an object
  // that has ended is fine).
  static std::size_t LinkCount(ObjectHandle owner);
};

}  // namespace engine
