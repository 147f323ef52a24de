#include "services/firebase/FirebaseService.h"

#include <mutex>

#include "services/firebase/FirebaseBackend.h"

namespace services::firebase {
namespace {

struct Slot {
  std::mutex mutex;
  std::shared_ptr<FirebaseClient> client;
};

Slot& TheSlot() {
  static Slot slot;
  return slot;
}

}  // namespace

std::shared_ptr<FirebaseClient> FirebaseService::Client() {
  Slot& slot = TheSlot();
  std::lock_guard lock(slot.mutex);
  // The default: set-up available, a fetch that succeeds with no values, completions at once.
  if (!slot.client) slot.client = std::make_shared<FirebaseBackend>();
  return slot.client;
}

void FirebaseService::Install(std::shared_ptr<FirebaseClient> client) {
  Slot& slot = TheSlot();
  std::lock_guard lock(slot.mutex);
  slot.client = std::move(client);
}

}  // namespace services::firebase
