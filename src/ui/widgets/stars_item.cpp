#include "ui/widgets/stars_item.h"

#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace wk {
namespace {

constexpr float kBlinkAlpha = 0.5f;
constexpr float kBlinkSeconds = 0.5f;

}  // namespace

void StarsItem::StarItem::SetStarShow(bool lit) {
    SetActive("imgStar", lit);
    SetActive("Image", starType == EStarsType::WithGrayBottom && !lit);
}

void StarsItem::StarItem::ShowPreviewAnim(bool on) {
    const Ref<Image> star = Get<Image>("imgStar");
    Tween::KillAll(star);
    star->color = Color::kWhite;
    if (!on) return;
    Tween::To(1.0f, kBlinkAlpha, kBlinkSeconds, [star](float alpha) { star->color.a = alpha; })
        .SetEase(Ease::Linear)
        .SetLoops(Tween::kEndless, LoopType::Yoyo)
        .SetTarget(star);
}

void StarsItem::SetData(int starIconIndex, int num, int total) {
    iconIndex_ = starIconIndex;
    normalNum = num;
    const int count = total > 0 ? total : num;
    const bool visible = starIconIndex >= 0 && count > 0 && !starIconPathList.empty();
    starItems.SetActive(visible);
    if (!visible) return;

    const std::string icon = UITexture(starIconPathList[std::min<size_t>(starIconIndex, starIconPathList.size() - 1)]);
    starItems.Show(count, [icon, num, preview = isPreview](StarItem& star, int index) {
        const bool blinking = preview && index == num;
        star.SetStarsType(EStarsType::WithGrayBottom);
        star.SetSprite("imgStar", icon);
        star.SetStarShow(index < num || blinking);
        star.ShowPreviewAnim(blinking);
    });
}

void StarsItem::ChangeIconPathList(std::vector<std::string> paths) {
    starIconPathList = std::move(paths);
    SetData(iconIndex_, normalNum);
}

}  // namespace wk
