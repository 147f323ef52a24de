// Tab buttons: a click selects the clicked tab of its group (sprites and shown objects) and
// leaves other groups alone; tabs hear clicks from their first activation until destroyed.

#include "game/ui/ButtonTab.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "tests/support/EngineTest.h"
#include "util/Observer.h"

namespace {

using engine::GameObject;

class TabButtons : public kart::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    on = std::make_shared<engine::Texture>("on");
    off = std::make_shared<engine::Texture>("off");
  }
  // A tab with an image switching sprites, a page shown when it is selected and a mark shown
  // when another tab of its group is.
  ButtonTab* Tab(const std::string& name, const std::string& group) {
    GameObject* object = GameObject::Create(name);
    auto* image = object->AddComponent<engine::Image>();
    GameObject* page = GameObject::Create(name + ".page");
    GameObject* mark = GameObject::Create(name + ".mark");
    return object->AddComponent<ButtonTab>([&](ButtonTab& tab) {
      tab._bSwitchSprite = true;
      tab._bSetActiveObj = true;
      tab._sGroupID = group;
      tab._img = image;
      tab._spriteOn = on;
      tab._spriteOff = off;
      tab._arrObjTurnOnWhenClick = {page};
      tab._arrObjTurnOnWhenOtherBtnClick = {mark};
    });
  }
  // "S" selected (sprite on, page shown, mark hidden), "o" other, "?" anything else.
  std::string State(const ButtonTab* tab) const {
    const std::string& name = tab->gameObject()->name();
    const bool page = GameObject::Find(name + ".page") != nullptr;
    const bool mark = GameObject::Find(name + ".mark") != nullptr;
    const auto& sprite = tab->GetComponent<engine::Image>()->sprite;
    if (sprite == on && page && !mark) return "S";
    if (sprite == off && !page && mark) return "o";
    return "?";
  }
  std::string States(std::initializer_list<const ButtonTab*> tabs) const {
    std::string states;
    for (const ButtonTab* tab : tabs) states += State(tab);
    return states;
  }

  engine::TexturePtr on, off;
};

TEST_F(TabButtons, AClickSelectsTheClickedTabOfItsGroupOnly) {
  ButtonTab* cars = Tab("cars", "shop");
  ButtonTab* wheels = Tab("wheels", "shop");
  ButtonTab* paint = Tab("paint", "shop");
  ButtonTab* daily = Tab("daily", "rewards");
  ButtonTab* weekly = Tab("weekly", "rewards");
  engine::Runner::Step();  // the tabs start: they hear the topic from now on
  wheels->GetComponent<engine::Button>()->OnPointerClick();
  EXPECT_EQ(States({cars, wheels, paint}), "oSo");
  EXPECT_EQ(States({daily, weekly}), "??");  // the other group is untouched
  weekly->GetComponent<engine::Button>()->OnPointerClick();
  EXPECT_EQ(States({cars, wheels, paint}), "oSo");
  EXPECT_EQ(States({daily, weekly}), "oS");
  cars->GetComponent<engine::Button>()->OnPointerClick();
  EXPECT_EQ(States({cars, wheels, paint, daily, weekly}), "SoooS");
}

TEST_F(TabButtons, TabsHearClicksFromTheirStartUntilDestroyed) {
  ButtonTab* first = Tab("first", "g");
  engine::Runner::Step();
  ButtonTab* late = Tab("late", "g");  // not started yet
  first->GetComponent<engine::Button>()->OnPointerClick();
  EXPECT_EQ(States({first, late}), "S?");
  engine::Runner::Step();
  engine::DestroyImmediate(first->gameObject());
  late->GetComponent<engine::Button>()->OnPointerClick();  // the destroyed tab is not called
  EXPECT_EQ(State(late), "S");
  // A tab on an object without a button gets one.
  EXPECT_NE(late->GetComponent<engine::Button>(), nullptr);
}

TEST_F(TabButtons, APayloadThatIsNotAClickRecordIsLoggedAndIgnored) {
  ButtonTab* tab = Tab("tab", "g");
  engine::Runner::Step();
  Utils::Pattern::Observer::Instance()->Notify(ButtonTab::STRING_ON_CLICK_BTN, std::any(42));
  EXPECT_EQ(State(tab), "?");
  EXPECT_EQ(log.Count(engine::LogLevel::Error,
                      "ButtonTab -> STRING_ON_CLICK_BTN -> the payload is not a click record"),
            1);
}

}  // namespace
