#include "modes/backpack/backpack_syn_main_view.h"

#include "config/tables/backpack_goods.h"
#include "config/tables/backpack_mode.h"
#include "config/tables/window_text.h"
#include "core/format.h"
#include "core/ports.h"
#include "core/red_dot/red_dot_id.h"
#include "core/util/time_utils.h"
#include "engine/ui/image.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/player/func_type.h"
#include "lobby/shell/lobby_events.h"
#include "lobby/shell/lobby_ports.h"
#include "modes/backpack/backpack_manager.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_res_comp.h"
#include "ui/view_helper.h"
#include "ui/widgets/prop_strip.h"

namespace wk {
namespace {

constexpr int kRulesText = 111;
/// The mode's own task activity.
constexpr int kTaskActivity = 1501;
constexpr char kLevel[] = "Win/middle/levelText";
constexpr char kWave[] = "Win/middle/desc";
constexpr char kKeepTime[] = "Win/middle/timeText";
constexpr char kRewardBtn[] = "Win/middle/btnReward";
constexpr char kTipIcon[] = "Win/Item/imgIcon";

BackpackManager& Manager() { return BackpackManager::Instance(); }

/// The level whose victory reward the button shows: the last one passed, or the first.
int RewardLevel() {
    const int level = Manager().backpackSynData ? Manager().backpackSynData->level() : 0;
    return level < 2 ? 1 : level;
}

/// The icon keeps its template size, not the picture's own (goods pictures are painted at the size they are shown),
/// and a goods row without a scale of its own would shrink it to nothing: it keeps its size.
float IconScale(const Configs::BackpackGoodsItem& row) { return row.ScalingParameters > 0 ? row.ScalingParameters : 1; }

}  // namespace

void BackpackSynMainView::OnLoadComplete() {
    BindRedDot("Win/middle/btns/btnNode/btnTask/RedDotItem", RedDotID::BackpackTaskPass);
    BindRedDot("Win/middle/btns/btnNode/btnZhanling/RedDotItem", RedDotID::BackpackBattlePass);
    BindRedDot("Win/middle/btns/btnNode/btnTujian/RedDotItem", RedDotID::BackpackHandbook);
    BindClick("Win/backContent/btnReturn", [this] {
        EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::Battle);
        CloseSelf();
    });
    BindClick("Win/top/btnInfo", [] {
        const auto& rules = Configs::WindowText().At(kRulesText);
        ViewHelper::ShowCommonDescPopView(rules.Title, rules.Des);
    });
    BindClick("Win/middle/btns/btnNode/btnTask",
              [] { UIManager::OpenWindow(WindowModel::BackpackSynTaskView, {kTaskActivity}); });
    BindClick("Win/middle/btns/btnNode/btnShop", [] { UIManager::OpenWindow(WindowModel::BackpackShopView); });
    BindClick("Win/middle/btns/btnNode/btnZhanling",
              [] { UIManager::OpenWindow(WindowModel::BackpackBattlePassView); });
    BindClick("Win/middle/btnRank", [] { UIManager::OpenWindow(WindowModel::BackpackRankView); });
    BindClick("Win/middle/btns/btnNode/btnTujian",
              [] { UIManager::OpenWindow(WindowModel::BackpackSynItemHandbookView); });
    BindClick(kRewardBtn, &BackpackSynMainView::ShowRewardPreview);
    BindClick("Win/Bottom/fireBtn", &BackpackSynMainView::OnFireBtn);
    Listen(kOnGetInstanceDataRsp, &BackpackSynMainView::RefreshUI);
    Listen(kOnShopPanelOpen, &BackpackSynMainView::CloseSelf);
}

void BackpackSynMainView::OnFireBtn() {
    LobbyBattleLevelManager::StartTranscriptionsBattle(md::InstanceTypeBackpack, Manager().GetCurLevel());
}

void BackpackSynMainView::OnShow() {
    Manager().ReqGetInstanceData(BackpackManager::kFunction, md::InstanceTypeBackpack);
    Manager().UpdateRedInfo();
    Manager().ViewBackpackDataReq();
}

void BackpackSynMainView::OnDestroy() { StopTimer(std::exchange(m_BackpackSynTimerId, 0)); }

void BackpackSynMainView::RefreshUI() {
    backpackSynData = Manager().backpackSynData ? &*Manager().backpackSynData : nullptr;
    RefreshLevel();
    RefreshKeepTime();
    RefreshEndTime();
    RefreshRewardBtn();
}

void BackpackSynMainView::RefreshLevel() {
    const md::GameDataBackpack* record = backpackSynData;
    const int level = record ? record->level() : 0;
    const int current = record ? record->curlevel() : 0;
    const int wave = record ? record->wave() : 0;
    const int last = BackpackManager::MaxLevel();
    isPassMaxLev = level >= last;
    if (!isPassMaxLev && current < 1) {
        SetText(kLevel, "");
    } else {
        SetText(kLevel, Format("第{0}关", isPassMaxLev ? last : current));
    }
    const auto* row = Configs::BackpackMode().FindIf([current](const auto& each) { return each.LevelId == current; });
    const int waves = row ? static_cast<int>(row->EnemyConfig.size()) : 0;
    SetText(kWave, isPassMaxLev || wave < 1 ? std::string() : Format("最大波次：{0}/{1}", wave, waves));
    SetActive("Win/middle/imgPreferctPass", isPassMaxLev);
}

void BackpackSynMainView::RefreshKeepTime() {
    const md::GameDataBackpack* record = backpackSynData;
    if (isPassMaxLev) return SetText(kKeepTime, "");
    const bool held = record && record->keepgametime() > 0;
    SetActive(kKeepTime, held);
    if (held) SetText(kKeepTime, "坚守时间：" + TimeUtils::FormatSecondToHHMMSS(record->keepgametime()));
}

void BackpackSynMainView::RefreshEndTime() {
    StopTimer(std::exchange(m_BackpackSynTimerId, 0));
    // The record comes with the instance data, whose reply refreshes the window and starts the count.
    if (!backpackSynData) return;
    // Each tick reads the manager's record as it then stands, which a later reply may have replaced.
    const auto end = [] {
        const auto& record = Manager().backpackSynData;
        return record ? record->endtime() : 0;
    };
    // The seconds left stay in 64 bits: an end far ahead would wrap to a negative count in an int.
    m_BackpackSynTimerId =
        ShowCountdown(*this, "Win/top/time", end, "剩余时间：{0}", TimeUtils::FormatSecondToDDHHMMSSS);
}

void BackpackSynMainView::RefreshRewardBtn() {
    if (const auto* row = Configs::BackpackMode().Find(RewardLevel()))
        SetActive(kRewardBtn, !row->VictoryReward.empty());
}

void BackpackSynMainView::ShowRewardPreview() {
    const auto* row = Configs::BackpackMode().Find(RewardLevel());
    if (!row || row->VictoryReward.empty()) return;
    UIManager::OpenWindow(WindowModel::MainBoxRewardTipView,
                          {Get("Win/middle/btnReward/tipsPos")->Position(), row->VictoryReward});
}

void BackpackSynHandBookSingleItem::SetItemData(const Configs::BackpackGoodsItem* row) {
    curData = row;
    GetNode()->SetName(std::to_string(row->GoodsID));
    const bool met = Manager().IsUnlocked(row->GoodsID);
    SetActive("rectMask", !met);
    SetActive("btnCanGetReward", Manager().HasRewardCanGet(row->GoodsID));
    SetActive("textName", met);
    SetText("textName", row->GoodsName);
    SetColor("imgIcon", met ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1});
    if (!row->Pic.empty()) LoadIcon(row);
}

// The icon takes the goods' scale once its sprite is there.
Task<> BackpackSynHandBookSingleItem::LoadIcon(const Configs::BackpackGoodsItem* row) {
    const bool loaded = co_await ResComp()->setImgResWithPath(Get<Image>("imgIcon"), row->Pic);
    // A reused cell may have been given another goods while this one loaded.
    if (!loaded || curData != row) co_return;
    const float scale = IconScale(*row);
    Get("imgIcon")->SetLocalScale({scale, scale, 1});
}

void BackpackSynHandBookSingleItem::OnInit() {
    // Both buttons act on the cell's goods: a cell not yet filled does nothing.
    BindClick("", [this] {
        if (!curData) return;
        const bool met = Manager().IsUnlocked(curData->GoodsID);
        UIManager::OpenWindow(met ? WindowModel::BackpackSynHandBookSingleInfo : WindowModel::BackpackSynRewardTipView,
                              {curData});
    });
    BindClick("btnCanGetReward", [this] {
        if (curData) Manager().TakeItemRewardReq(curData->GoodsID);
    });
}

// Neither the handbook nor the reward tip has a destroy step of its own: their cells are nodes of the window and go
// with it, and their listeners end with it.
void BackpackSynItemHandbookView::OnLoadComplete() {
    // Opened once with the window, the title bar stays over it for every showing.
    WaitFor(OpenPanel(PanelModel::MainTitlePanel));
    BindClick("Win/closeBtn", &BackpackSynItemHandbookView::CloseSelf);
    BindClick("Win/btnGetAll", [] { Manager().TakeItemRewardReq(0); });
    BindClick("Win/btnGetAllGray", [] { UIManager::OpenWindow(WindowModel::CommonMsgView, {"暂无奖励可以领取"}); });
    Listen(kOnTakeItemRewardRsp, &BackpackSynItemHandbookView::OnRefresh);
    Listen(kOnShopPanelOpen, &BackpackSynItemHandbookView::CloseSelf);
}

void BackpackSynItemHandbookView::OnShow() { Manager().GetItemRewardDataReq(); }

// The manager's `backpackGoodsItems` are the view's `itemList`.
void BackpackSynItemHandbookView::OnRefresh() {
    itemDic.Show(Manager().backpackGoodsItems);
    RefreshGetAllButtons();
}

void BackpackSynItemHandbookView::RefreshGetAllButtons() {
    const bool any = std::ranges::any_of(Configs::BackpackGoods(), [](const auto& row) {
        return row.IsShow == 1 && Manager().HasRewardCanGet(row.GoodsID);
    });
    SetActive("Win/btnGetAll", any);
    SetActive("Win/btnGetAllGray", !any);
}

void BackpackSynRewardTipView::OnInit(const Args& args) {
    const auto* row = args.Find<const Configs::BackpackGoodsItem*>(0);
    curData = row ? *row : nullptr;
}

void BackpackSynRewardTipView::OnLoadComplete() { BindClick("btnMask", &BackpackSynRewardTipView::CloseSelf); }

void BackpackSynRewardTipView::OnRefresh() {
    if (!curData || curData->GoodsID <= 0) return;
    if (!curData->Pic.empty()) LoadIcon(curData);
    Utils::RefreshNeedPropItemList(PropHelper::GetPropDatasWithCfgs(curData->UnlockReward),
                                   *GetWidget<PropStrip>("Win/ScrollView"));
}

// The icon takes the goods' scale once its sprite is there.
Task<> BackpackSynRewardTipView::LoadIcon(const Configs::BackpackGoodsItem* row) {
    const bool loaded = co_await ResComp()->setImgResWithPath(Get<Image>(kTipIcon), row->Pic);
    if (!loaded) co_return;
    const float scale = IconScale(*row);
    Get(kTipIcon)->SetLocalScale({scale, scale, 1});
}

}  // namespace wk
