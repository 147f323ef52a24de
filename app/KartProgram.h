#pragma once
// The `kart` program from its arguments to its exit code: wrong options get their one-line
// reason and the usage on `err` (exit code 2), --help the usage on `out`; otherwise a session
// prints its account on `out` and, when it fails, the reason on `err`. Expects the program's
// libraries registered.

#include <ostream>
#include <span>
#include <string_view>

namespace app {

// The arguments after the program name.
int RunKartProgram(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace app
