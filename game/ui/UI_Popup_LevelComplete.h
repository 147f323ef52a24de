#pragma once
// The popup after a completed level: next world, restart, rewards.

#include "engine/core/Component.h"

class UI_Popup_LevelComplete : public engine::Behaviour {};
