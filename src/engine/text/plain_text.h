#pragma once

#include <string>

namespace wk {

/// Puts another player's text (a name, a slogan, a chat message) into rich text as it was typed: markup in it must
/// neither style nor link anything.
std::string PlainText(const std::string& text);

}  // namespace wk
