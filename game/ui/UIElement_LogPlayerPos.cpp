/*
 * Each physics step looks up the current car through the game manager, writes its position as
 * whole numbers into a stack buffer and passes the finished range to the label. Without a manager,
 * a car or a label the step ends early and the old text stays.
 */
#include "game/ui/UIElement_LogPlayerPos.h"

#include "engine/math/Vector3.h"
#include "game/GM.h"
#include "game/flow/GM_Car.h"
#include "game/ui/LabelText.h"
#include "gameplay/vehicles/CarReferent.h"

void UIElement_LogPlayerPos::FixedUpdate() {
  engine::Text* label = _tmpLoger.Get();
  GM* gm = GM::IfAlive();
  GM_Car* cars = gm ? gm->cars.Get() : nullptr;
  CarReferent* car = cars ? cars->carReferentCurrent() : nullptr;
  if (!label || !car) return;
  const engine::Vector3 position = car->transform()->position();
  // Three integers plus two separators of two characters each. No terminator is needed because the
  // text is passed on as a begin and end pair.
  char text[3 * LabelText::kIntegerChars + 4];
  char* end = LabelText::AppendInteger(text, LabelText::TruncateToInt(position.x));
  *end++ = ',';
  *end++ = ' ';
  end = LabelText::AppendInteger(end, LabelText::TruncateToInt(position.y));
  *end++ = ',';
  *end++ = ' ';
  end = LabelText::AppendInteger(end, LabelText::TruncateToInt(position.z));
  LabelText::WriteIfChanged(*label, {text, end});
}
