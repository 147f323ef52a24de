/*
 * Cuts the recognised markup tags out of a label's text in one left-to-right pass, with TagLength
 * telling displayedText how far to skip at each position.
 */
#include "engine/ui/Text.h"

#include <array>
#include <string_view>
#include <utility>

namespace engine {

namespace {

// The length of the markup tag at the start of rest, or 0 when it does not start with one.
size_t TagLength(std::string_view rest) {
  static constexpr std::array<std::string_view, 4> kNames = {"b", "i", "size", "color"};
  if (rest.size() < 3 || rest[0] != '<') return 0;
  const size_t close = rest.find('>');
  if (close == std::string_view::npos) return 0;
  std::string_view inner = rest.substr(1, close - 1);
  if (!inner.empty() && inner[0] == '/') inner.remove_prefix(1);
  // The inner text size=20 gives the name size. Without an equals sign find returns npos, so
  // substr keeps the whole inner text.
  const std::string_view name = inner.substr(0, inner.find('='));
  for (std::string_view known : kNames) {
    if (name == known) return close + 1;
  }
  return 0;
}

}  // namespace

void Text::SetPlainText(std::string value) {
  text = std::move(value);
  supportRichText = false;
}

std::string Text::displayedText() const {
  if (!supportRichText) return text;
  std::string shown;
  shown.reserve(text.size());
  const std::string_view all = text;
  for (size_t at = 0; at < all.size();) {
    const size_t tag = TagLength(all.substr(at));
    if (tag > 0) {
      at += tag;
    } else {
      // For an unknown tag only its opening bracket is copied here; the scan goes on at the next
      // character, so the tag is shown as written.
      shown += all[at++];
    }
  }
  return shown;
}

}  // namespace engine
