/*
 * Parses before it builds a session, so wrong options and --help start no game.
 */
#include "app/KartProgram.h"

#include "app/KartOptions.h"
#include "app/KartSession.h"

namespace app {

int RunKartProgram(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  const ParsedOptions parsed = ParseKartOptions(args);
  // Checked before help, so a wrong option next to --help still ends with kExitUsage.
  if (!parsed.ok()) {
    err << "kart: " << parsed.error << '\n' << KartUsage();
    return kExitUsage;
  }
  if (parsed.options.help) {
    out << KartUsage();
    return kExitSuccess;
  }
  KartSession session(parsed.options, out);
  const int code = session.Run();
  if (!session.failure().empty()) {
    err << "kart: " << session.failure() << '\n';
    // Run returns this code when Begin fails, for example on a script that does not load.
    if (code == kExitUsage) err << KartUsage();
  }
  return code;
}

}  // namespace app
