#pragma once
// The settings screen's sound element, a marker with no behaviour of its own.

#include "engine/core/Component.h"

class BtnSettingSound : public engine::Behaviour {};
