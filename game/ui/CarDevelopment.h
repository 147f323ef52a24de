#pragma once
// A marker for cars under development; it has no behaviour.

#include "engine/core/Component.h"

class CarDevelopment : public engine::Behaviour {};
