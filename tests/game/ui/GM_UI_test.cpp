// The screen registry: what an open hides, one current popup and a queue behind it, main screens
// shown at once and coming back when nothing waits, the lookup's fallback to entry 0.

#include "game/ui/GM_UI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "tests/game/ui/ScreenFixture.h"

namespace {

using kart::testing::GamePlayScreen;
using kart::testing::MainScreen;
using kart::testing::PopupA;
using kart::testing::PopupB;
using kart::testing::PopupC;
using Strings = std::vector<std::string>;

class ScreenRegistry : public kart::testing::ScreenTest {};

// Not carried by any screen.
class Unregistered : public engine::Behaviour {};

TEST_F(ScreenRegistry, AnOpenWithNothingShownOrWaitingHidesEveryOtherScreen) {
  ui->OpenUI<PopupA>();
  EXPECT_EQ(Shown(), "PopupA");
  EXPECT_EQ(Current(), "PopupA");
  EXPECT_EQ(events, (Strings{"close:Main", "close:GamePlay", "close:PopupB", "close:PopupC",
                             "open:PopupA"}));
  // Opening a main screen now shows it at once, hides nothing and does not queue it.
  events.clear();
  ui->OpenUI<GamePlayScreen>();
  EXPECT_EQ(Shown(), "GamePlay PopupA");
  EXPECT_EQ(Current(), "PopupA");
  EXPECT_TRUE(Pending().empty());
  EXPECT_EQ(events, (Strings{"open:GamePlay"}));
}

TEST_F(ScreenRegistry, PopupsOpenedWhileOneIsCurrentQueueOnceAndStayHidden) {
  ui->OpenUI<PopupA>();
  events.clear();
  ui->OpenUI<PopupB>();
  ui->OpenUI<PopupB>();
  PopupC* c = ui->GetAndOpenUI<PopupC>();
  EXPECT_EQ(c, popupC->GetComponent<PopupC>());  // given back though only queued
  EXPECT_EQ(Pending(), (Strings{"PopupB", "PopupC"}));
  EXPECT_EQ(Shown(), "PopupA");
  EXPECT_EQ(Current(), "PopupA");
  EXPECT_TRUE(events.empty());
}

TEST_F(ScreenRegistry, ClosingWalksTheQueueAndTheMainScreensComeBackOnlyWhenItIsEmpty) {
  ui->OpenUI<PopupA>();
  ui->OpenUI<PopupB>();
  ui->OpenUI<PopupC>();
  events.clear();
  // The first queued popup shows, stays queued and does not become current.
  ui->CloseUI<PopupA>();
  EXPECT_EQ(Shown(), "PopupB");
  EXPECT_EQ(Current(), "");
  EXPECT_EQ(Pending(), (Strings{"PopupB", "PopupC"}));
  EXPECT_EQ(events, (Strings{"close:PopupA", "open:PopupB"}));
  // With no current popup a further open shows its target at once, on top, hiding nothing.
  events.clear();
  ui->OpenUI<PopupA>();
  EXPECT_EQ(Shown(), "PopupA PopupB");
  EXPECT_EQ(Current(), "PopupA");
  EXPECT_EQ(events, (Strings{"open:PopupA"}));

  ui->CloseUI<PopupA>();  // the queue's head is showing already
  EXPECT_EQ(Shown(), "PopupB");
  ui->CloseUI<PopupB>();
  EXPECT_EQ(Shown(), "PopupC");
  EXPECT_EQ(Pending(), (Strings{"PopupC"}));
  ui->CloseUI<PopupC>();
  EXPECT_EQ(Shown(), "Main GamePlay");
  EXPECT_TRUE(Pending().empty());
}

TEST_F(ScreenRegistry, APopupHiddenWithoutCloseUIStaysCurrentUntilClosedThroughTheRegistry) {
  ui->OpenUI<PopupA>();
  popupA->SetActive(false);  // its own close animation, with no CloseUI in its callback
  ui->OpenUI<PopupB>();
  EXPECT_EQ(Pending(), (Strings{"PopupB"}));
  EXPECT_EQ(Shown(), "");
  events.clear();
  // Closing a screen that is not active only clears the current slot: the queue keeps the main
  // screens away and nothing is shown.
  ui->CloseUI<PopupA>();
  EXPECT_EQ(Current(), "");
  EXPECT_EQ(Shown(), "");
  EXPECT_TRUE(events.empty());
  // With an empty queue, it brings the main screens back.
  ui->CloseUI<PopupB>();  // PopupB is hidden: it stays queued
  EXPECT_EQ(Pending(), (Strings{"PopupB"}));
  ui->OpenUI<PopupB>();  // no current popup: shown and made current, still queued
  ui->CloseUI<PopupB>();
  EXPECT_EQ(Shown(), "Main GamePlay");
  mainScreen->SetActive(false);
  ui->CloseUI<PopupC>();  // not active, nothing queued: the main screens are shown
  EXPECT_EQ(Shown(), "Main GamePlay");
  EXPECT_EQ(events, (Strings{"open:PopupB", "close:PopupB"}));
}

TEST_F(ScreenRegistry, TheLastEntryWithTheTypeWinsAndEntryZeroIsTheFallback) {
  engine::GameObject* second = AddScreen<PopupA>("PopupA2", false);
  EXPECT_EQ(ui->GetUI<PopupA>(), second->GetComponent<PopupA>());
  EXPECT_EQ(ui->GetUI<Unregistered>(), nullptr);                     // entry 0 carries none
  EXPECT_EQ(Shown(), "Main GamePlay PopupA PopupB PopupC PopupA2");  // lookups change nothing
  // Opening a type no screen carries opens entry 0, a main screen here, after hiding the rest
  // (entry 0 among them: the walk visits it first).
  ui->OpenUI<Unregistered>();
  EXPECT_EQ(Shown(), "Main");
  EXPECT_EQ(Current(), "");
  EXPECT_EQ(events.back(), "open:Main");
  EXPECT_EQ(events.front(), "close:Main");
}

TEST_F(ScreenRegistry, GoneScreensAreSkippedAndAnEmptyRegistryLogsAnError) {
  ui->OpenUI<PopupA>();
  ui->OpenUI<PopupB>();
  ui->OpenUI<PopupC>();
  engine::DestroyImmediate(popupB);
  ui->CloseUI<PopupA>();  // the gone head of the queue is dropped, the next one shows
  EXPECT_EQ(Shown(), "PopupC");
  EXPECT_EQ(Pending(), (Strings{"PopupC"}));

  GM_UI* empty = gm->gameObject()->AddComponent<GM_UI>();
  empty->OpenUI<PopupA>();
  EXPECT_EQ(empty->GetAndOpenUI<PopupA>(), nullptr);
  empty->CloseUI<PopupA>();
  empty->AddUI(nullptr);
  EXPECT_TRUE(empty->_listObjUI.empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "GM_UI -> no screen is registered"), 3);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "GM_UI -> AddUI -> no screen given"), 1);
}

}  // namespace
