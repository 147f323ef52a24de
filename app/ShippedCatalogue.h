#pragma once
// The worlds and cars of the shipped content, as the program's options may name them.

#include <string>

#include "app/KartOptions.h"

namespace app {

KartCatalogue ShippedCatalogue();
// The template of the shop car, or "?".
std::string CarTemplate(int carId);

}  // namespace app
