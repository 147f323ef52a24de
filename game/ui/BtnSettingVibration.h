#pragma once
// The settings screen's vibration element, a marker with no behaviour of its own.

#include "engine/core/Component.h"

class BtnSettingVibration : public engine::Behaviour {};
