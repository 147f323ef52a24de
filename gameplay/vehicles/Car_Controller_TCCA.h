#pragma once
// The controller of a TCCA car: the core controller as it is.

#include "gameplay/vehicles/Car_Controller.h"

class Car_Controller_TCCA : public Car_Controller {};
