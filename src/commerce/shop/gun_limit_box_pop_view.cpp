/*
 * Shows a pop-up for a new chest rotation as one step of the lobby's pop-up pipeline. The
 * controller tests the pushed notice, opens the window with the notice's fields and returns a task
 * that waits for a report. The window keeps those fields, fills its nodes from the goods'
 * ShopConfig row and offers a way to the weapon chest page. Its destruction sends the report the
 * controller waits for.
 */
#include "commerce/shop/gun_limit_box_pop_view.h"

#include "commerce/shop/gun_box_sections.h"
#include "commerce/shop/shop_enum.h"
#include "config/tables/shop_config.h"
#include "core/util/time_utils.h"
#include "lobby/pop_pipeline/pop_pipeline_base_ctrl.h"
#include "lobby/pop_pipeline/pop_pipeline_system.h"
#include "proto/codec.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr auto kRotatingChestPop = Configs::INTERSTITIAL_POP_BEHAVIOR_ROTATINGWEAPONCHEST;

/// The pop-up of a new rotation, as the server pushes it.
struct PopPinelineGunLimiteBoxPopCtrl : PopPipelineBaseCtrl {
    // Data that does not decode throws, which the pipeline logs and counts as no.
    Task<bool> onCondition() override {
        if (!popData || !popData->info || GetFunctionID() < 1) co_return false;
        // Decoded only as a test: the result is dropped, and onStart decodes the same bytes again.
        ParseMessage<md::NoticeNewTimeRotation>(popData->info->data());
        co_return true;
    }
    Task<> onStart() override {
        const auto rotation = ParseMessage<md::NoticeNewTimeRotation>(popData->info->data());
        // OnInit reads these four values by position, 0 to 3, so the two places must change
        // together.
        UIManager::OpenWindow(WindowModel::GunLimitBoxPopView,
                              {rotation.data(), rotation.currentrandomid(), rotation.starttime(), rotation.endtime()});
        return UntilReported();
    }
};

}  // namespace

void RegisterGunLimitBoxPop() { PopPipelineCtrlFactory::Register<PopPinelineGunLimiteBoxPopCtrl>(kRotatingChestPop); }

void GunLimitBoxPopView::OnInit(const Args& args) {
    // A missing argument leaves getLuckyData empty, or the number at 0, instead of failing.
    if (const auto* data = args.Find<md::GetLuckyDataRsp>(0)) getLuckyData = *data;
    goodsId = args.GetOr<int>(1, 0);
    startime = args.GetOr<int64_t>(2, 0);
    endtime = args.GetOr<int64_t>(3, 0);
}

void GunLimitBoxPopView::OnLoadComplete() {
    BindClick("maskBg", &GunLimitBoxPopView::CloseSelf);
    BindClick("content/win/btnGo", &GunLimitBoxPopView::OnGoBtn);
}

void GunLimitBoxPopView::OnShow() { RefreshPanel(); }

void GunLimitBoxPopView::RefreshPanel() {
    shopCfg = Configs::ShopConfig().Find(goodsId);
    // Goods without a row leave the window as its layout has it. In the same way, an empty text or
    // picture name below leaves its own node untouched.
    if (!shopCfg) return;
    RefreshShowRewardListItem(*this, Get("content/win/rewards"),
                              std::vector<int>(shopCfg->ShowItemID.begin(), shopCfg->ShowItemID.end()));
    if (!shopCfg->Recommendation.empty()) SetText("content/win/desc/descText", shopCfg->Recommendation);
    SetText("content/win/time/timeText", TimeUtils::GetTimeYYMMDD(startime) + "-" + TimeUtils::GetTimeYYMMDD(endtime));
    // SetSprite is setImgResWithPath on the node: found packed or loose, covering by default.
    if (!shopCfg->ShowImage.empty()) SetSprite("content/win/imgIcon", shopCfg->ShowImage, {.nativeSize = true});
    if (!shopCfg->Title.empty()) SetSprite("content/win/name", shopCfg->Title, {.nativeSize = true});
}

void GunLimitBoxPopView::OnGoBtn() {
    CloseSelf();
    ViewHelper::openMainPanel(PanelModel::MainNewShopPanel, {ShopIndex::kWeaponChest});
}

// The pipeline goes on to its next pop-up whichever way the window closed.
void GunLimitBoxPopView::OnDestroy() { PopPipelineSystem::Instance().onCtrlComplete(kRotatingChestPop); }

}  // namespace wk
