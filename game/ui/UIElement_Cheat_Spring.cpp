/*
 * Reads three text fields as numbers and sends them together as one suspension change on the hub.
 * OnClickApply gets each value through ReadField, which logs a missing or unreadable field, and
 * ParseNumber, which accepts only a whole finite number.
 */
#include "game/ui/UIElement_Cheat_Spring.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "engine/core/Debug.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/ui/DeveloperTool.h"

std::optional<float> UIElement_Cheat_Spring::ParseNumber(std::string_view text) {
  // from_chars takes a minus but no plus; a plus may not be followed by another sign.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // Without this test "+-5" would lose its plus and be read as -5.
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  float value = 0.0f;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Three refusals: no number at all (empty text or a lone "+"), text left over ("12abc" stops
  // after 12), and values such as "inf", which from_chars itself accepts.
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<float> UIElement_Cheat_Spring::ReadField(const engine::Ref<engine::InputField>& field,
                                                       const char* what) {
  const engine::InputField* input = field.Get();
  if (!input) {
    engine::Debug::LogError(std::string("UIElement_Cheat_Spring -> OnClickApply -> no ") + what +
                            " field; nothing is sent");
    return std::nullopt;
  }
  const std::optional<float> value = ParseNumber(input->text());
  if (!value) {
    engine::Debug::LogError(std::string("UIElement_Cheat_Spring -> OnClickApply -> the ") + what +
                            " field holds \"" + input->text() +
                            "\", not a number; nothing is sent");
  }
  return value;
}

void UIElement_Cheat_Spring::OnClickApply() {
  if (!DeveloperTool::Allowed("UIElement_Cheat_Spring -> OnClickApply")) return;
  const std::optional<float> spring = ReadField(_ifSpring, "spring");
  const std::optional<float> damper = ReadField(_ifDamper, "damper");
  const std::optional<float> target = ReadField(_iftargetPos, "target position");
  // Tested only after all three reads, so one click logs every bad field and not just the first.
  if (!spring || !damper || !target) return;
  if (GM_Action* actions = GM::ActionsIfAlive()) {
    actions->OnSuspensionSpringChange(*spring, *damper, *target);
  } else {
    engine::Debug::LogError(
        "UIElement_Cheat_Spring -> OnClickApply -> the game manager has no hub");
  }
}

void UIElement_Cheat_Spring::Awake() {
  if (engine::Button* apply = _btnApply.Get()) {
    apply->onClick += engine::Event<>::Handler::Of<&UIElement_Cheat_Spring::OnClickApply>(this);
  }
}
