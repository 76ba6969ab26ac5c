#include "ui/widgets/stars_item.h"

#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "ui/framework/ui_res_comp.h"

namespace wk {
namespace {

constexpr float kBlinkAlpha = 0.5f;
constexpr float kBlinkSeconds = 0.5f;

}  // namespace

// A star has no `Init` of its own: each one shown passes here and through `ShowPreviewAnim`, which hide the grey slot
// and make the star opaque white. Nor an `OnDestroy`: the fade is a tween on the star image and ends with it, and the
// row's stars go with the row.
void StarsItem::StarItem::SetStarShow(bool lit) {
    SetActive("imgStar", lit);
    SetActive("Image", starType == EStarsType::WithGrayBottom && !lit);
}

void StarsItem::StarItem::ShowPreviewAnim(bool on) {
    const Ref<Image> star = Get<Image>("imgStar");
    // Made anew from opaque at each redraw rather than resumed: a redraw is rare, and the tween lives on the star.
    Tween::KillAll(star);
    star->color = Color::kWhite;
    if (!on) return;
    Tween::To(1.0f, kBlinkAlpha, kBlinkSeconds, [star](float alpha) { star->color.a = alpha; })
        .SetEase(Ease::Linear)
        .SetLoops(Tween::kEndless, LoopType::Yoyo)
        .SetTarget(star);
}

// Not virtual: the gun's star row sets its stars from a quality through a SetData of its own, which would hide this.
void StarsItem::SetData(int iconIndex, int num, int totalNum) {
    starIconIndex = iconIndex;
    normalNum = num;
    // Only the latest load shows: one number in place of the `taskIds`. It is counted before the early stop, so that a
    // row hidden now is not shown again by a load asked for before.
    const int request = ++request_;
    // The `totalNum` is not kept: `ChangeIconPathList` draws the row again without grey slots, so needs none.
    const int count = totalNum > 0 ? totalNum : num;
    starItems.SetActive(false);
    // An icon list emptied by `ChangeIconPathList` has no set to draw with, so its row stays hidden.
    if (starIconIndex < 0 || count <= 0 || starIconPathList.empty()) return;
    // Under the UI texture folder (`ResHelper::GetUIResRootFolder`).
    const std::string icon = UITexture(starIconPathList[std::min<size_t>(starIconIndex, starIconPathList.size() - 1)]);
    ShowWhenLoaded(icon, num, count, request);
}

Task<> StarsItem::ShowWhenLoaded(std::string icon, int num, int count, int request) {
    const std::shared_ptr<Sprite> sprite = co_await ResComp()->LoadSpriteAsyncByAtlas(icon);
    if (IsDestroy() || request != request_ || !sprite) co_return;
    starItems.SetActive(true);
    starItems.Show(count, [icon, num, preview = isPreview](StarItem& star, int index) {
        const bool blinking = preview && index == num;
        // A row without a total has lit stars only, so its grey slots stay hidden as a Normal row's do.
        star.SetStarsType(EStarsType::WithGrayBottom);
        star.SetSprite("imgStar", icon);
        star.SetStarShow(index < num || blinking);
        star.ShowPreviewAnim(blinking);
    });
}

void StarsItem::ChangeIconPathList(std::vector<std::string> paths) {
    starIconPathList = std::move(paths);
    SetData(starIconIndex, normalNum);
}

}  // namespace wk
