#pragma once
// What engine modules (physics, tweens, streams, input, render, audio, the coming UI) and the
// libraries above them need from the runtime: handlers that run in a named phase of every frame,
// handlers that drop a module's state when the engine resets, and a few facts about the frame.
// Modules register once, from their library's registration function, never from static
// initialisers.

#include <functional>
#include <span>
#include <string_view>

namespace engine {

// A module's handler: a plain function and the context it is called with. Two handlers are the
// same handler when both the function and the context are the same.
struct ModuleHandler {
  void (*run)(void* context) = nullptr;
  void* context = nullptr;

  friend bool operator==(const ModuleHandler&, const ModuleHandler&) = default;
};

// The frame's phases, in the order a frame runs them. The fixed-step phases (FixedUpdate to
// PhysicsContacts) run once per fixed step. In a phase that also has engine work (components'
// hooks, routines, destroys), module handlers run after that work.
namespace phases {
inline constexpr std::string_view kSceneOperations = "SceneOperations";  // finished async loads
inline constexpr std::string_view kStart = "Start";
inline constexpr std::string_view kFixedUpdate = "FixedUpdate";
inline constexpr std::string_view kFixedRoutines = "FixedRoutines";
inline constexpr std::string_view kFixedStepStreams = "FixedStepStreams";
inline constexpr std::string_view kPhysicsStep = "PhysicsStep";
inline constexpr std::string_view kPhysicsContacts = "PhysicsContacts";
inline constexpr std::string_view kPointerEvents = "PointerEvents";  // touches into pointer events
inline constexpr std::string_view kUpdate = "Update";
inline constexpr std::string_view kUpdateStreams = "UpdateStreams";
inline constexpr std::string_view kRoutines = "Routines";
inline constexpr std::string_view kInvokes = "Invokes";
inline constexpr std::string_view kTweens = "Tweens";
inline constexpr std::string_view kTasks = "Tasks";
inline constexpr std::string_view kLateUpdate = "LateUpdate";
inline constexpr std::string_view kLayout = "Layout";  // layout and canvases
inline constexpr std::string_view kEndOfFrame = "EndOfFrame";
inline constexpr std::string_view kDestroys = "Destroys";  // deferred destroys
}  // namespace phases

class RuntimeModules {
 public:
  // Every phase's name, in frame order.
  static std::span<const std::string_view> PhaseNames();

  // Appends `handler` to the phase's handlers, which run in the order they were added. A handler
  // that is already in the phase, a handler without a function, or a phase that does not exist is
  // refused: logged as an error, and false is returned. Handlers added while their phase runs
  // start with the next run.
  static bool AddPhaseHandler(std::string_view phase, ModuleHandler handler);
  // False (and logged) when the handler is not in the phase.
  static bool RemovePhaseHandler(std::string_view phase, ModuleHandler handler);
  static int PhaseHandlerCount(std::string_view phase);

  // Handlers run by the engine's reset after every object is destroyed, in the order they were
  // added; modules drop their own state there. A second registration is refused like above.
  static bool AddResetHandler(ModuleHandler handler);
  static bool RemoveResetHandler(ModuleHandler handler);

  // True while a frame runs.
  static bool InFrame();
  // Runs `operation` at the start of the next frame, with finished scene loads, in the order
  // operations were queued.
  static void QueueSceneOperation(std::function<void()> operation);
};

}  // namespace engine
