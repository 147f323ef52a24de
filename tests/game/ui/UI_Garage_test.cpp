// The garage's arithmetic: the row's scroll positions, the pieces a stat lights, and the card
// order by quality (stable, so cars of one quality keep catalogue order).

#include "game/ui/UI_Garage.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "game/ui/UIElement_CarCard.h"
#include "game/ui/UIElement_StatBar.h"
#include "tests/support/EngineTest.h"

namespace {

using Quality = EShopItemQuality;

class GarageArithmetic : public kart::testing::EngineTest {};

TEST_F(GarageArithmetic, TheRowScrollsOnlyFromTheFifthCardOneCardAndSpacingAStep) {
  struct Case {
    // Zero-based, so index 4 is the fifth card and the first that moves the row.
    int index;
    float spacing;
    float x;
  };
  // The expected values follow -(index - 3) * (450 + spacing), held at 0 up to index 3. Index 5
  // with spacing 30 gives -(2 * 480) = -960, and a negative spacing shortens the step: 450 - 50 =
  // 400.
  for (const Case& c : {Case{0, 30, 0}, Case{3, 30, 0}, Case{4, 30, -480}, Case{5, 30, -960},
                        Case{8, 0, -2250}, Case{4, -50, -400}}) {
    EXPECT_FLOAT_EQ(UI_Garage::ScrollX(c.index, c.spacing), c.x)
        << "index " << c.index << " spacing " << c.spacing;
  }
}

TEST_F(GarageArithmetic, AStatLightsOnePieceForEveryThreePointsRoundedUp) {
  engine::GameObject* object = engine::GameObject::Create("Bar");
  auto* bar = object->AddComponent<UIElement_StatBar>();
  for (int i = 0; i < 5; ++i) bar->_arrStatPiece.emplace_back(engine::GameObject::Create("P"));
  struct Case {
    int stat;
    // The count is not capped at the bar's size: 75 points give 25 although the bar here has five
    // pieces.
    int lit;
  };
  // Beyond the bar's pieces every piece shows.
  for (const Case& c :
       {Case{0, 0}, Case{1, 1}, Case{3, 1}, Case{4, 2}, Case{6, 2}, Case{7, 3}, Case{75, 25}}) {
    EXPECT_EQ(UIElement_StatBar::LitPieces(c.stat), c.lit) << "stat " << c.stat;
    // One bar serves all the cases, so each call has to replace the lit state the previous stat
    // left.
    bar->SetupStatBar(c.stat);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(bar->_arrStatPiece[i]->activeSelf(), i < c.lit)
          << "stat " << c.stat << " piece " << i;
    }
  }
}

TEST_F(GarageArithmetic, CardsSortByQualityKeepingCatalogueOrderWithinAQuality) {
  // The two Commons, at 1 and 4, are the tie that shows whether the sort is stable.
  const std::vector<Quality> qualities = {Quality::Epic, Quality::Common, Quality::Legendary,
                                          Quality::Rare, Quality::Common};
  // Sized in full before the loop, so no reallocation moves a car after its card was set up.
  std::vector<ShopItemStaticData> cars(qualities.size());
  std::vector<UI_Garage::CardRef> cards;
  for (size_t i = 0; i < cars.size(); ++i) {
    // The id equals the catalogue index, so the sorted ids read as original positions.
    cars[i].iShopItemId = static_cast<int>(i);
    cars[i].shopItemQuality = qualities[i];
    auto* card = engine::GameObject::Create("Card")->AddComponent<UIElement_CarCard>();
    card->Setup(cars[i], nullptr);
    cards.emplace_back(card);
  }
  const auto ids = [](const std::vector<UI_Garage::CardRef>& sorted) {
    std::vector<int> out;
    for (const auto& card : sorted) out.push_back(card->shopItemStaticData()->iShopItemId);
    return out;
  };
  // Common, Common (catalogue order), Rare, Legendary, Epic.
  EXPECT_EQ(ids(UI_Garage::SortedByQuality(cards, true)), (std::vector<int>{1, 4, 3, 2, 0}));
  // Descending is not the ascending result reversed: that would put 4 before 1, while ties keep
  // catalogue order both ways.
  EXPECT_EQ(ids(UI_Garage::SortedByQuality(cards, false)), (std::vector<int>{0, 2, 3, 1, 4}));
}

}  // namespace
