#pragma once

#include <string>

#include "engine/tween/tween.h"

namespace wk {

class Text;

namespace Utils {

/// Types a text into a label character by character. With `richText`, tags take no time and are never cut.
/// It types from the empty text, not the label's current one, and never scrambles: every caller clears its label first.
Tween DOText(const Ref<Text>& label, std::string text, float duration, bool richText = true);
/// Types it at the pace at which the game's characters speak.
Tween Speak(const Ref<Text>& label, const std::string& text);

}  // namespace Utils
}  // namespace wk
