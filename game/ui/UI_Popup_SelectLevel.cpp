/*
 * Fills a list of world cards from the catalogue and switches between this popup and the in-game
 * screen through the game manager's screen registry. Awake wires Back in every build, while Start
 * makes the cards in a development build alone, so elsewhere the popup opens empty but can still
 * be left.
 */
#include "game/ui/UI_Popup_SelectLevel.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "game/GM.h"
#include "game/ui/GM_UI.h"
#include "game/ui/UIElement_WordCard.h"
#include "game/ui/UI_GamePlay.h"

void UI_Popup_SelectLevel::OnClickBtnBack() {
  GM_UI* ui = GM::Instant()->ui.Get();
  if (!ui) {
    engine::Debug::LogError("UI_Popup_SelectLevel -> OnClickBtnBack -> no screen registry");
    return;
  }
  // The popup is closed before the in-game screen is asked for; with no registry neither step
  // happens and the popup stays.
  ui->CloseUI<UI_Popup_SelectLevel>();
  ui->OpenUI<UI_GamePlay>();
}

void UI_Popup_SelectLevel::Awake() {
  if (engine::Button* back = _btnBack.Get()) {
    back->onClick += engine::Event<>::Handler::Of<&UI_Popup_SelectLevel::OnClickBtnBack>(this);
  }
}

void UI_Popup_SelectLevel::Start() {
  if (!engine::Application::isDevelopmentBuild()) {
    engine::Debug::LogWarning(
        "UI_Popup_SelectLevel -> Start -> the world select works only in a development build");
    return;
  }
  if (!levelGeneratorSO || !uiElement_WordCardPrefab) {
    engine::Debug::LogError("UI_Popup_SelectLevel -> Start -> no world catalogue or card template");
    return;
  }
  const auto& worlds = levelGeneratorSO->WorldDatas;
  for (size_t i = 0; i < worlds.size(); ++i) {
    engine::GameObject* object =
        engine::Instantiate(*uiElement_WordCardPrefab, _tfWorldCardParent.Get());
    auto* card = object ? object->GetComponent<UIElement_WordCard>() : nullptr;
    if (!card) {
      engine::Debug::LogError(engine::Format(
          "UI_Popup_SelectLevel -> Start -> card {0} carries no UIElement_WordCard", i));
      // A card without the component is skipped, so list positions can fall behind catalogue
      // positions: if card 1 fails, _listWorldCard[1] holds world 2.
      continue;
    }
    _listWorldCard.emplace_back(card);
    // The entry shares the catalogue's lifetime.
    card->Setup(UIElement_WordCard::WorldDataPtr(levelGeneratorSO, &worlds[i]));
  }
}
