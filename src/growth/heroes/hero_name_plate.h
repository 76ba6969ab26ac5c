#pragma once

#include <string>
#include <string_view>

#include "ui/framework/ui_element.h"

namespace wk {

/// The picture behind a hero's name, by the hero's quality.
std::string HeroQualityPlate(int quality);

/// Draws a hero's stars under its name: the images that `format` names by position (star0 to star4, as no hero has
/// more), the first `total` shown, the first `reached` of them in full colour and the others dimmed.
void ShowHeroStars(const UIElement& view, std::string_view format, int total, int reached);

}  // namespace wk
