#pragma once
// A stat bar of the garage: a row of pieces, one lit for every three points of the stat.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class UIElement_StatBar : public engine::Behaviour {
 public:
  // ---- authored: the bar's pieces in order

  std::vector<engine::Ref<engine::GameObject>> _arrStatPiece;

  // The pieces a stat lights: ceil(stat / 3), none for 0 or less.
  static int LitPieces(int stat);
  // Shows the first LitPieces(stat) pieces and hides the rest.
  void SetupStatBar(int stat);
};
