#pragma once
// A topic callback taking one untyped data object. Two callbacks are equal when they call the
// same method on the same object, so re-creating one for a registered method finds it.

#include <any>

#include "engine/core/Delegate.h"

namespace Utils::Pattern {

using CallBackObserver = engine::Delegate<void(const std::any&)>;

}  // namespace Utils::Pattern
