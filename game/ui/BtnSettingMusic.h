#pragma once
// The settings screen's music element, a marker with no behaviour of its own.

#include "engine/core/Component.h"

class BtnSettingMusic : public engine::Behaviour {};
