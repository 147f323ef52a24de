#pragma once
// Marks an object seen only while authoring: it hides itself when created in the running game.

#include "engine/core/Component.h"

class ObjActiveOnEditorOnly : public engine::Behaviour {
 public:
  void Awake() override;
};
