#pragma once
// Text: a label. With supportRichText its markup tags (<b>, <i>, <size=..>, <color=..>) format
// the text and are not shown; without it every character is shown as written. Text from outside
// (an ad network's title, a player's name) goes through SetPlainText so that its markup is never
// interpreted.

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
 public:
  std::string text;
  bool supportRichText = true;

  // Shows value exactly as given: sets the text and turns rich text off.
  void SetPlainText(std::string value);
  // The characters shown: the text without its markup tags when rich text is on.
  std::string displayedText() const;
};

}  // namespace engine
