/*
 * Converts a stat to a count of lit pieces and switches each piece by its index, so a stat beyond
 * the row's capacity simply lights the whole row.
 */
#include "game/ui/UIElement_StatBar.h"

#include <cmath>
#include <string>

#include "engine/core/Debug.h"

int UIElement_StatBar::LitPieces(int stat) {
  // The float division matters: 7 / 3 rounds up to 3 pieces, where integer division would give 2.
  return static_cast<int>(std::ceil(static_cast<float>(stat) / 3.0f));
}

void UIElement_StatBar::SetupStatBar(int stat) {
  const int lit = LitPieces(stat);
  engine::Debug::Log("UIElement_StatBar -> SetupStatBar -> pieces : " + std::to_string(lit));
  for (size_t i = 0; i < _arrStatPiece.size(); ++i) {
    if (engine::GameObject* piece = _arrStatPiece[i].Get()) {
      piece->SetActive(static_cast<int>(i) < lit);
    }
  }
}
