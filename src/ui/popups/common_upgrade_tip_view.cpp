/*
 * Takes a picture from the opening argument, draws it at each show and closes the window two
 * seconds later unless it is hidden first.
 */
#include "ui/popups/common_upgrade_tip_view.h"

#include <map>

namespace wk {
namespace {

constexpr float kShownSeconds = 2;

const std::map<ECommonUpgradeIconType, std::string> iconPathDic = {
    {ECommonUpgradeIconType::Unlock, "jiesuochenggong_txt.png"},
    {ECommonUpgradeIconType::LvUpQuality, "shengpinchenggong_txt.png"},
    {ECommonUpgradeIconType::LvUp, "shengjichenggong_txt.png"},
    {ECommonUpgradeIconType::LvUpStar, "shengxing_txt.png"},
    {ECommonUpgradeIconType::Merge, "zuhechenggong_txt.png"},
};

}  // namespace

void CommonUpgradeTipView::OnInit(const Args& args) {
    // Argument 0 is tried as both types, and the one that does not match leaves its field alone.
    if (const auto* kind = args.Find<ECommonUpgradeIconType>(0)) showIconType = *kind;
    if (const auto* path = args.Find<std::string>(0)) showIconPath = *path;
}

std::string CommonUpgradeTipView::GetIconPath() const {
    if (!showIconPath.empty()) return showIconPath;
    const auto found = iconPathDic.find(showIconType);
    // `LvUp` gives `UITexture("CommonUpgrade/shengjichenggong_txt.png")`; `None` has no row.
    return found == iconPathDic.end() ? "" : UITexture("CommonUpgrade/" + found->second);
}

void CommonUpgradeTipView::ShowIcon() {
    SetSprite("upgradeSuccessTip/tipIcon", GetIconPath(), {.nativeSize = true});
    // Otherwise the timer of an earlier call would close the banner before its new two seconds are
    // up.
    if (timerId > 0) StopTimer(timerId);
    timerId = StartTimer(kShownSeconds, &CommonUpgradeTipView::CloseSelf);
}

void CommonUpgradeTipView::OnHide() {
    // Zeroed too, so that the next `ShowIcon` does not stop a spent id.
    if (timerId > 0) StopTimer(std::exchange(timerId, 0));
}

}  // namespace wk
