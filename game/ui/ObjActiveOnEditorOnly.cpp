/*
 * Switches its own object off as soon as Awake runs.
 */
#include "game/ui/ObjActiveOnEditorOnly.h"

#include "engine/core/GameObject.h"

void ObjActiveOnEditorOnly::Awake() { gameObject()->SetActive(false); }
