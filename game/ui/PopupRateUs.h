#pragma once
// The rate-us popup: one to five stars (four lit when it starts). Rate with four or five stars
// opens the app's store page when a network is reachable and marks the record as rated either
// way; fewer stars, or Not now, only close it. Closing goes through the screen registry, and a
// hidden popup brings the in-game screen back.

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/BaseGUI_ScaleAnim.h"

class PopupRateUs : public BaseGUI_ScaleAnim {
 public:
  // The app's store page.
  static constexpr const char* kStoreUrl =
      "https://play.google.com/store/apps/details?id=com.kart.game";
  static constexpr const char* kRatedEvent = "user_rated";
  static constexpr const char* kClosedEvent = "user_rating_close";
  static constexpr int kStartRating = 4;
  // The least rating that goes to the store page.
  static constexpr int kStoreRating = 4;

  // ---- authored

  engine::Ref<engine::GameObject> container;
  engine::Ref<engine::Button> rateBtn;
  engine::Ref<engine::Button> notNowBtn;
  std::vector<engine::Ref<engine::Image>> starListImg;
  std::vector<engine::Ref<engine::Button>> starListBtn;
  engine::TexturePtr starActiveSpt;
  engine::TexturePtr starDeActiveSpt;

  // ---- state

  // The chosen rating, 1 to 5.
  int rateStar = kStartRating;
  // Called when a button closes the popup; may be empty.
  std::function<void()> CallBack;

  // ---- operations

  void OnRate();
  void OnNotNow();
  // The star at `amount` (from 0) was tapped: the rating is amount + 1, stars up to it lit.
  void SetRateStar(int amount);
  // Opens the store page.
  void Rate();
  void OpenContainer();
  void CloseCurrentPopupAndOpenWinPopup();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
};
