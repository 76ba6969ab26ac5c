/*
 * Turns a quality number into the plate texture's name, and shows and tints five star images by
 * position.
 */
#include "growth/heroes/hero_name_plate.h"

#include "core/format.h"
#include "ui/framework/ui_res_comp.h"

namespace wk {
namespace {

constexpr int kStarCount = 5;
constexpr const char* kQualityPlate = "Role/juese_xingming0{0}_di.png";

}  // namespace

std::string HeroQualityPlate(int quality) { return UITexture(Format(kQualityPlate, quality)); }

void ShowHeroStars(const UIElement& view, std::string_view format, int total, int reached) {
    for (int i = 0; i < kStarCount; ++i) {
        const std::string star = Format(format, i);
        // With `total` 4 and `reached` 2, stars 0 and 1 are white, 2 and 3 gray, and 4 is hidden.
        view.SetActive(star, i < total);
        view.SetColor(star, i < reached ? Color::kWhite : Color::kGray);
    }
}

}  // namespace wk
