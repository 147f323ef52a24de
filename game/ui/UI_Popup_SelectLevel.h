#pragma once
// The world-select popup, a development tool: one card per world of the catalogue, in
// catalogue order, built when the popup first starts; Back returns to the in-game screen.
// Choosing a world leaves the popup open. Outside a development build it builds no cards.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "gameplay/world/LevelGeneratorSO.h"

class UIElement_WordCard;

class UI_Popup_SelectLevel : public engine::Behaviour {
 public:
  // ---- authored

  // The world catalogue.
  std::shared_ptr<const Gameplay::Level::SO::LevelGeneratorSO> levelGeneratorSO;
  // The card template; its root carries a UIElement_WordCard.
  const engine::Template* uiElement_WordCardPrefab = nullptr;
  engine::Ref<engine::Transform> _tfWorldCardParent;
  engine::Ref<engine::Button> _btnBack;

  // ---- state

  // The cards made, in catalogue order.
  std::vector<engine::Ref<UIElement_WordCard>> _listWorldCard;

  void OnClickBtnBack();

  // Wires Back.
  void Awake() override;
  // Builds the cards.
  void Start() override;
};
