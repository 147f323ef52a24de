// The `kart` program: plays a session of the game headless and prints its account.

#include <iostream>
#include <string_view>
#include <vector>

#include "app/AppLibrary.h"
#include "app/KartOptions.h"
#include "app/KartSession.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const app::ParsedOptions parsed = app::ParseKartOptions(args);
  if (!parsed.ok()) {
    std::cerr << "kart: " << parsed.error << '\n' << app::KartUsage();
    return app::kExitUsage;
  }
  if (parsed.options.help) {
    std::cout << app::KartUsage();
    return app::kExitSuccess;
  }
  app::RegisterProgramLibraries();
  app::KartSession session(parsed.options, std::cout);
  const int code = session.Run();
  if (!session.failure().empty()) {
    std::cerr << "kart: " << session.failure() << '\n';
    if (code == app::kExitUsage) std::cerr << app::KartUsage();
  }
  return code;
}
