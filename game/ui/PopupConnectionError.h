#pragma once
// The popup telling the player the internet is not reachable.

#include "engine/core/Component.h"

class PopupConnectionError : public engine::Behaviour {};
