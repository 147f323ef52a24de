#pragma once
// Shorthands for a listener subscribing and unsubscribing itself.

#include "util/DrelEventManager.h"

namespace Kovrin::EventSystem::EventRegister {

template <class T>
void DrelEventStartListening(DrelEventListener<T>* caller) {
  DrelEventManager::AddListener<T>(caller);
}

template <class T>
void DrelEventStopListening(DrelEventListener<T>* caller) {
  DrelEventManager::RemoveListener<T>(caller);
}

template <class T>
void AutoRegisterAndRemoveOnEnable(DrelEventListener<T>* /*caller*/) {}

}  // namespace Kovrin::EventSystem::EventRegister
