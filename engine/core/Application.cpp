/*
 * Keeps the application-wide settings in a single static object that the accessors read and write.
 * Plain fields belong to the main thread, while reachability and the quit request are atomics that
 * other threads may read. Quit() raises the request once, stores the exit code and runs the
 * handlers registered so far. Reset() restores the defaults and makes another Quit() possible.
 */
#include "engine/core/Application.h"

#include <atomic>
#include <exception>
#include <utility>

#include "engine/core/Debug.h"

namespace engine {
namespace {

struct QuitHandler {
  int id;
  std::function<void()> handler;
};

constexpr NetworkReachability kDefaultReachability =
    NetworkReachability::ReachableViaLocalAreaNetwork;

// Main-thread state, with its defaults; Reset() assigns a fresh one.
struct MainThreadState {
  std::string version = "1.0.0";
  std::string identifier = "com.kart.game";
  RuntimePlatform platform = RuntimePlatform::Android;
  bool editor = false;
  bool developmentBuild = false;
  bool playing = true;
  int targetFrameRate = -1;
  int exitCode = 0;
  std::vector<std::string> openedUrls;
  std::vector<QuitHandler> quitHandlers;
};

// Split so that Reset() can replace all of `main` in one assignment. The atomics can't be copied
// or moved and are stored one by one, and the id counter has to survive.
struct ApplicationState {
  MainThreadState main;
  // Fields other threads may read.
  std::atomic<NetworkReachability> reachability{kDefaultReachability};
  std::atomic<bool> quitRequested{false};
  // Not reset, so an id from before a Reset() never removes a newer handler.
  int nextHandlerId = 1;
};

// Created on first use, so code running during static initialisation can already call the
// accessors.
ApplicationState& State() {
  static ApplicationState state;
  return state;
}

// Takes the list by value, so the loop works on its own copy whatever the handlers do to the
// registered ones.
void RunQuitHandlers(std::vector<QuitHandler> handlers) {
  for (QuitHandler& entry : handlers) {
    try {
      // An empty function is skipped, because calling it would throw std::bad_function_call and
      // log a pointless exception.
      if (entry.handler) entry.handler();
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
  }
}

}  // namespace

std::string_view ToString(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::OSXEditor:
      return "OSXEditor";
    case RuntimePlatform::OSXPlayer:
      return "OSXPlayer";
    case RuntimePlatform::WindowsPlayer:
      return "WindowsPlayer";
    case RuntimePlatform::WindowsEditor:
      return "WindowsEditor";
    case RuntimePlatform::IPhonePlayer:
      return "IPhonePlayer";
    case RuntimePlatform::Android:
      return "Android";
    case RuntimePlatform::LinuxPlayer:
      return "LinuxPlayer";
    case RuntimePlatform::LinuxEditor:
      return "LinuxEditor";
    case RuntimePlatform::WebGLPlayer:
      return "WebGLPlayer";
  }
  // Reached only by a value cast from outside the enum. The switch has no default, which lets
  // compilers warn when a new platform lacks a case.
  return "Unknown";
}

// The reference points into the shared state, so a later set_version() or Reset() changes what the
// caller sees. Copy the string to keep the old value.
const std::string& Application::version() { return State().main.version; }
void Application::set_version(std::string version) { State().main.version = std::move(version); }
const std::string& Application::identifier() { return State().main.identifier; }
void Application::set_identifier(std::string identifier) {
  State().main.identifier = std::move(identifier);
}

RuntimePlatform Application::platform() { return State().main.platform; }
void Application::set_platform(RuntimePlatform platform) { State().main.platform = platform; }

bool Application::isMobilePlatform() {
  const RuntimePlatform p = State().main.platform;
  return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

bool Application::isEditor() { return State().main.editor; }
void Application::set_isEditor(bool editor) { State().main.editor = editor; }
bool Application::isDevelopmentBuild() { return State().main.developmentBuild; }
void Application::set_isDevelopmentBuild(bool development) {
  State().main.developmentBuild = development;
}
bool Application::isPlaying() { return State().main.playing; }
void Application::set_isPlaying(bool playing) { State().main.playing = playing; }

int Application::targetFrameRate() { return State().main.targetFrameRate; }
void Application::set_targetFrameRate(int framesPerSecond) {
  State().main.targetFrameRate = framesPerSecond;
}

NetworkReachability Application::internetReachability() {
  // Acquire pairs with the release store in the setter, so a reader that sees the new value also
  // sees what the main thread wrote before it.
  return State().reachability.load(std::memory_order_acquire);
}

void Application::set_internetReachability(NetworkReachability reachability) {
  State().reachability.store(reachability, std::memory_order_release);
}

void Application::OpenURL(std::string url) { State().main.openedUrls.push_back(std::move(url)); }
const std::vector<std::string>& Application::openedUrls() { return State().main.openedUrls; }

void Application::Quit(int exitCode) {
  ApplicationState& state = State();
  // exchange() returns the previous value, so only the first call gets past this line. Quit(2)
  // followed by Quit(0) leaves the exit code at 2, and a handler that calls Quit() returns here
  // instead of recursing.
  if (state.quitRequested.exchange(true, std::memory_order_acq_rel)) return;
  state.main.exitCode = exitCode;
  // Moved out first so a handler that adds or removes handlers cannot disturb the loop.
  RunQuitHandlers(std::exchange(state.main.quitHandlers, {}));
}

bool Application::quitRequested() { return State().quitRequested.load(std::memory_order_acquire); }
int Application::exitCode() { return State().main.exitCode; }

int Application::AddQuitHandler(std::function<void()> handler) {
  ApplicationState& state = State();
  // Ids start at 1 and continue across Reset(). If 1 and 2 were given out before a reset, the next
  // is 3, and a stale RemoveQuitHandler(2) matches nothing.
  const int id = state.nextHandlerId++;
  state.main.quitHandlers.push_back({id, std::move(handler)});
  return id;
}

void Application::RemoveQuitHandler(int id) {
  // An unknown id, or one whose handler has already been run by Quit(), is ignored.
  std::erase_if(State().main.quitHandlers,
                [id](const QuitHandler& entry) { return entry.id == id; });
}

void Application::Reset() {
  ApplicationState& state = State();
  // Drops the handlers without running them, along with the recorded URLs and the exit code.
  state.main = MainThreadState{};
  state.reachability.store(kDefaultReachability, std::memory_order_release);
  state.quitRequested.store(false, std::memory_order_release);
}

}  // namespace engine
