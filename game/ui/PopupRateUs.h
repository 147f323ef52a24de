#pragma once
// The rate-us popup.

#include "engine/core/Component.h"

class PopupRateUs : public engine::Behaviour {};
