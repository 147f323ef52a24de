#pragma once
// A marker component on a car, with no data or behaviour.

#include "engine/core/Component.h"

class Car_Data : public engine::Behaviour {};
