#pragma once
// The controller of a SCC car: the core controller as it is.

#include "gameplay/vehicles/Car_Controller.h"

class Car_Controller_SCC : public Car_Controller {};
