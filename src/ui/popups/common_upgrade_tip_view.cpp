#include "ui/popups/common_upgrade_tip_view.h"

#include "ui/popups/popup_args.h"

namespace wk {
namespace {

constexpr float kShownSeconds = 2;

std::string PictureOf(ECommonUpgradeIconType kind) {
    switch (kind) {
        case ECommonUpgradeIconType::Unlock: return UITexture("CommonUpgrade/jiesuochenggong_txt.png");
        case ECommonUpgradeIconType::LvUpQuality: return UITexture("CommonUpgrade/shengpinchenggong_txt.png");
        case ECommonUpgradeIconType::LvUp: return UITexture("CommonUpgrade/shengjichenggong_txt.png");
        case ECommonUpgradeIconType::LvUpStar: return UITexture("CommonUpgrade/shengxing_txt.png");
        case ECommonUpgradeIconType::Merge: return UITexture("CommonUpgrade/zuhechenggong_txt.png");
        default: return "";
    }
}

}  // namespace

void CommonUpgradeTipView::OnInit(const Args& args) {
    showIconPath = args.GetOr(0, PictureOf(args.GetOr<ECommonUpgradeIconType>(0)));
}

void CommonUpgradeTipView::OnShow() {
    ShowIcon();
    StartTimer(kShownSeconds, &CommonUpgradeTipView::CloseSelf);
}

}  // namespace wk
