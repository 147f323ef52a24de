#pragma once
// The free-car progress popup shown after a level while a progress car is still locked.

#include "engine/core/Component.h"

class UI_Popup_UpdateItemProgress : public engine::Behaviour {};
