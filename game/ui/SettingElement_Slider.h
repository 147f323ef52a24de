#pragma once
// A slider row of the settings screen, a marker with no behaviour of its own.

#include "engine/core/Component.h"

class SettingElement_Slider : public engine::Behaviour {};
