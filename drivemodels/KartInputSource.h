#pragma once
// Input sources of the kart drive model: each answers one input record per physics step. The
// model files the sources on its object by their input type and reads the one of its own type.

#include "engine/core/Component.h"

enum class EInputType { Keyboard = 0, Mobile = 1 };

// One physics step's driving wish.
struct KartInput {
  bool accelerate = false;
  bool brake = false;
  float turn = 0.0f;  // -1 full left to +1 full right
};

// A source's tunables as one plain record.
struct KartInputSettings {
  EInputType eInputType = EInputType::Keyboard;
};

class KartInputSource : public engine::Behaviour, public KartInputSettings {
 public:
  using Settings = KartInputSettings;

  const Settings& settings() const { return *this; }
  void set_settings(const Settings& value) { static_cast<Settings&>(*this) = value; }

  virtual KartInput GenerateInput() = 0;
};

// W / Up arrow accelerates, S / Down arrow brakes and reverses, A D / arrows turn.
class KeyboardInput : public KartInputSource {
 public:
  KartInput GenerateInput() override;
};
