#pragma once
// The hub of a car with no parts beyond the core.

#include "gameplay/vehicles/CarReferent.h"

class CarReferent_SCC : public CarReferent {};
