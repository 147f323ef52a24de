// The `kart` program: plays a session of the game headless and prints its account.

#include <iostream>
#include <string_view>
#include <vector>

#include "app/AppLibrary.h"
#include "app/KartProgram.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  app::RegisterProgramLibraries();
  return app::RunKartProgram(args, std::cout, std::cerr);
}
