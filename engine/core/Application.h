#pragma once
// Application-wide services of a phone game engine: build facts, platform, frame rate,
// reachability, opening URLs and quitting. Static state with defaults that tests override through
// the setters and restore with Reset(). Main thread only, except internetReachability and
// quitRequested, which service clients may read from their own threads.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class RuntimePlatform {
  OSXEditor,
  OSXPlayer,
  WindowsPlayer,
  WindowsEditor,
  IPhonePlayer,
  Android,
  LinuxPlayer,
  LinuxEditor,
  WebGLPlayer,
};

enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork,
};

// The platform's name as the engine spells it ("Android", "IPhonePlayer", ...), for logs and
// analytics.
std::string_view ToString(RuntimePlatform platform);

class Application {
 public:
  static const std::string& version();  // default "1.0.0"
  static void set_version(std::string version);
  static const std::string& identifier();  // bundle id, default "com.kart.game"
  static void set_identifier(std::string identifier);

  static RuntimePlatform platform();  // default Android
  static void set_platform(RuntimePlatform platform);
  static bool isMobilePlatform();  // Android or iPhone
  static bool isEditor();          // default false
  static void set_isEditor(bool editor);
  static bool isDevelopmentBuild();  // default false
  static void set_isDevelopmentBuild(bool development);
  static bool isPlaying();  // default true
  static void set_isPlaying(bool playing);

  static int targetFrameRate();  // -1: the platform's default rate
  static void set_targetFrameRate(int framesPerSecond);

  // Readable from any thread.
  static NetworkReachability internetReachability();  // default ReachableViaLocalAreaNetwork
  static void set_internetReachability(NetworkReachability reachability);

  // Nothing is opened headless: the URLs are recorded in call order.
  static void OpenURL(std::string url);
  static const std::vector<std::string>& openedUrls();

  // Requests the app to end. The first call runs every quit handler once, in registration order (a
  // handler that throws is logged and the rest still run); later calls do nothing. Handlers added
  // after the request are not run.
  static void Quit(int exitCode = 0);
  static bool quitRequested();  // readable from any thread
  static int exitCode();
  // Returns an id for RemoveQuitHandler.
  static int AddQuitHandler(std::function<void()> handler);
  static void RemoveQuitHandler(int id);

  // Back to the defaults above: no URLs, no handlers, no quit request.
  static void Reset();
};

}  // namespace engine
