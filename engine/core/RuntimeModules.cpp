/*
 * Holds one list of module handlers per frame phase plus one for the engine's reset, and runs them
 * on demand. Registration takes a phase name, turns it into an array index and changes the list
 * found there; detail::RunPhaseHandlers takes the enum value and indexes the same array directly,
 * so names and enum must stay in step. A list may be changed while it runs, which is why removal
 * has two paths. Refused requests are logged and answered with false.
 */
#include "engine/core/RuntimeModules.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Guard.h"
#include "engine/core/PhaseTable.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// Count has to stay the last enumerator, with the values before it running from 0 without gaps,
// because they are used as array positions. Too many names below fail to compile, but a missing
// one leaves an empty name at the end.
constexpr int kPhaseCount = static_cast<int>(detail::Phase::Count);

// Same order as detail::Phase.
constexpr std::array<std::string_view, kPhaseCount> kPhaseNames = {
    phases::kSceneOperations,  phases::kStart,
    phases::kFixedUpdate,      phases::kFixedRoutines,
    phases::kFixedStepStreams, phases::kPhysicsStep,
    phases::kPhysicsContacts,  phases::kPointerEvents,
    phases::kUpdate,           phases::kUpdateStreams,
    phases::kRoutines,         phases::kInvokes,
    phases::kTweens,           phases::kTasks,
    phases::kLateUpdate,       phases::kLayout,
    phases::kEndOfFrame,       phases::kDestroys,
};

// One list of handlers. A handler removed while its list runs is blanked and dropped when the
// run ends, so the running loop's positions stay valid.
struct HandlerList {
  std::vector<ModuleHandler> handlers;
  // Depth of nested Run calls rather than a flag, since a handler may cause its own list to run
  // again.
  int running = 0;
  bool blanked = false;

  bool Contains(const ModuleHandler& handler) const {
    return std::find(handlers.begin(), handlers.end(), handler) != handlers.end();
  }

  void Run() {
    ++running;
    // Handlers added by a handler are past `count`: they start with the next run.
    const size_t count = handlers.size();
    for (size_t i = 0; i < count; ++i) {
      // Copied because a handler that adds another can make the vector reallocate, which would
      // leave a reference dangling during the call.
      const ModuleHandler handler = handlers[i];
      if (handler.run) Guarded([&] { handler.run(handler.context); });
    }
    // Only the outermost run compacts; an inner one would shift slots under the outer loop. With
    // A, B, C where A removes itself, B and C stay at 1 and 2 until the loop ends, then move to 0
    // and 1.
    if (--running == 0 && blanked) {
      std::erase_if(handlers, [](const ModuleHandler& h) { return h.run == nullptr; });
      blanked = false;
    }
  }

  bool Remove(const ModuleHandler& handler) {
    auto it = std::find(handlers.begin(), handlers.end(), handler);
    if (it == handlers.end()) return false;
    // A handler blanked before its turn is skipped by the current run. Adding it again meanwhile
    // appends a new slot, past the count that run has fixed.
    if (running > 0) {
      *it = ModuleHandler{};
      blanked = true;
    } else {
      handlers.erase(it);
    }
    return true;
  }
};

struct Lists {
  std::array<HandlerList, kPhaseCount> phases;
  HandlerList reset;
};

// Never destroyed: modules may unregister while statics go away.
Lists& TheLists() {
  static Lists* lists = new Lists();
  return *lists;
}

int PhaseIndex(std::string_view name) {
  for (int i = 0; i < kPhaseCount; ++i) {
    if (kPhaseNames[i] == name) return i;
  }
  return -1;
}

HandlerList* FindPhase(std::string_view name, const char* what) {
  const int index = PhaseIndex(name);
  if (index < 0) {
    Debug::LogError(std::string("RuntimeModules: cannot ") + what +
                    " a handler: there is no phase \"" + std::string(name) + "\"");
    return nullptr;
  }
  return &TheLists().phases[index];
}

bool AddTo(HandlerList& list, const ModuleHandler& handler, std::string_view where) {
  // Refused up front, since a null function is the mark of a blanked slot.
  if (!handler.run) {
    Debug::LogError("RuntimeModules: a handler without a function was refused for " +
                    std::string(where));
    return false;
  }
  if (list.Contains(handler)) {
    Debug::LogError("RuntimeModules: the handler is already registered for " + std::string(where));
    return false;
  }
  list.handlers.push_back(handler);
  return true;
}

bool RemoveFrom(HandlerList& list, const ModuleHandler& handler, std::string_view where) {
  if (list.Remove(handler)) return true;
  Debug::LogError("RuntimeModules: the handler is not registered for " + std::string(where));
  return false;
}

std::string PhaseLabel(std::string_view phase) {
  return "the phase \"" + std::string(phase) + "\"";
}

}  // namespace

std::span<const std::string_view> RuntimeModules::PhaseNames() { return kPhaseNames; }

bool RuntimeModules::AddPhaseHandler(std::string_view phase, ModuleHandler handler) {
  HandlerList* list = FindPhase(phase, "add");
  // FindPhase has already logged an unknown phase, so null simply becomes false here.
  return list && AddTo(*list, handler, PhaseLabel(phase));
}

bool RuntimeModules::RemovePhaseHandler(std::string_view phase, ModuleHandler handler) {
  HandlerList* list = FindPhase(phase, "remove");
  return list && RemoveFrom(*list, handler, PhaseLabel(phase));
}

int RuntimeModules::PhaseHandlerCount(std::string_view phase) {
  const int index = PhaseIndex(phase);
  if (index < 0) return 0;
  const auto& handlers = TheLists().phases[index].handlers;
  // Blanked slots remain in the vector while the phase runs, so size() would count removed
  // handlers too.
  return static_cast<int>(std::count_if(handlers.begin(), handlers.end(),
                                        [](const ModuleHandler& h) { return h.run != nullptr; }));
}

bool RuntimeModules::AddResetHandler(ModuleHandler handler) {
  return AddTo(TheLists().reset, handler, "the engine's reset");
}

bool RuntimeModules::RemoveResetHandler(ModuleHandler handler) {
  return RemoveFrom(TheLists().reset, handler, "the engine's reset");
}

bool RuntimeModules::InFrame() { return Runtime::Get().inFrame(); }

void RuntimeModules::QueueSceneOperation(std::function<void()> operation) {
  Runtime::Get().QueueSceneOperation(std::move(operation));
}

namespace detail {

void RunPhaseHandlers(Phase phase) {
  HandlerList& list = TheLists().phases[static_cast<int>(phase)];
  if (!list.handlers.empty()) list.Run();
}

void RunResetHandlers() { TheLists().reset.Run(); }

}  // namespace detail
}  // namespace engine
