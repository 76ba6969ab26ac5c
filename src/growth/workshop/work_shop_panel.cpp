#include "growth/workshop/work_shop_panel.h"

#include "config/enums/advertise_id.h"
#include "config/tables/making.h"
#include "config/tables/making_level.h"
#include "config/tables/window_text.h"
#include "core/format.h"
#include "core/log/log.h"
#include "core/sound/sound_manager.h"
#include "core/text/text_codecs.h"
#include "core/util/time_utils.h"
#include "growth/workshop/lobby_work_shop_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/login/server_manager.h"
#include "net/platform/data_dot_manager.h"
#include "net/platform/platform_manager.h"
#include "net/session/socket_manager.h"
#include "proto/growth/ctl_making.pb.h"
#include "proto/map.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kUpgradeSound = 20001;
constexpr int kInfoText = 1;
constexpr int kSecondsPerHour = 3600;
/// The advert of each of the first three workshops, by id.
const Configs::AdvertiseIdEnum kAdverts[] = {Configs::ADVERTISE_ID_FINISHONEMAKING1,
                                             Configs::ADVERTISE_ID_FINISHONEMAKING2,
                                             Configs::ADVERTISE_ID_FINISHONEMAKING3};

LobbyWorkShopManager& Shops() { return LobbyWorkShopManager::Instance(); }
LobbyPlayerDataManager& Player() { return LobbyPlayerDataManager::Instance(); }

// A speed-up not yet answered, or a level-up ended since the price was asked, leaves nothing to speed up.
bool IsUpgrading(int makingId) {
    const md::MakingData* record = Shops().Record(makingId);
    return record && record->upgradenextlevelendtime() > 0 && !Shops().speedUps.IsHeld(makingId);
}

void PlayUpgradeSound() { SoundManager::Instance().PlaySound(kUpgradeSound); }

}  // namespace

void WorkShopPropItem::ShowItem(int itemId, int count, int secondsLeft) {
    isLock = false;
    SetActive("imgLock", false);
    SetData(itemId, count);
    SetActive("Root/imgIcon", itemId > 0);
    SetActive("Root/textNum", count > 0);
    RefreshCountDown(secondsLeft);
}

void WorkShopPropItem::ShowLock() {
    isLock = true;
    // The common display with no item clears the last goods' frame and tip, which the lock would otherwise show under.
    SetData(0);
    SetActive("imgLock", true);
    SetActive("Root/imgIcon", false);
    SetActive("Root/textNum", false);
    RefreshCountDown(0);
}

void WorkShopPropItem::RefreshCountDown(int secondsLeft) {
    resetTime = secondsLeft;
    SetActive("imgTime", resetTime > 0);
    // The template draws the time on its background, so "textTime" is a child of "imgTime" and shows with it.
    if (resetTime > 0) SetText("imgTime/textTime", TimeUtils::FormatSecondToHHMMSS(resetTime));
}

void WorkShopPropItem::OnClick() {
    if (!isLock) PropItem::OnClick();
}

void WorkShopPanelWorkItem::OnInit() {
    BindClick("btnUnlock", &WorkShopPanelWorkItem::OnBtnUnlockClick);
    BindClick("btnUnlockGray", &WorkShopPanelWorkItem::OnBtnUnlockClick);
    BindClick("btnLvUp", &WorkShopPanelWorkItem::OnBtnLvUpClick);
    BindClick("btnLvUpTip", &WorkShopPanelWorkItem::OnBtnLvUpClick);
    BindClick("btnGet", &WorkShopPanelWorkItem::OnBtnGetClick);
    BindClick("btnAD", &WorkShopPanelWorkItem::OnBtnADClick);
    BindClick("rectSpeed/btnSpeed", &WorkShopPanelWorkItem::OnBtnSpeedClick);
    cost_ = GetWidget<CostItem>("CostItem");
    SetActive("btnAD/Image", PlatformManager::IsOpenVideoAD());
}

void WorkShopPanelWorkItem::SetMakingId(int id) {
    makingId = id;
    BuildSlots();
}

void WorkShopPanelWorkItem::BuildSlots() {
    if (!workPropItems.empty()) return;
    const int count = Configs::Making().At(makingId).LatticeMax;
    const Ref<Node> content = Get("Content");
    while (static_cast<int>(content->ChildCount()) < count) Instantiate(content->GetChild(0), content);
    for (int i = 0; i < static_cast<int>(content->ChildCount()); ++i) {
        const Ref<Node> slot = content->GetChild(i);
        // Named by slot id, so that each copy can be told apart.
        slot->SetName(Format("Slot{0}", i + 1));
        slot->SetActive(i < count);
        if (i < count) workPropItems.push_back(GetWidget<WorkShopPropItem>(slot));
    }
    BindRedDot("btnGet/RedDotItem", LobbyWorkShopManager::DotOf(makingId));
}

void WorkShopPanelWorkItem::RefreshUI() {
    if (makingId < 1) return;
    data.reset();
    level = 0;
    // Before the workshops' list has come the cell shows nothing, since the template's state lights every button.
    if (!Shops().makingMap) {
        StopTick();
        return SetActive(false);
    }
    SetText("textTitle", Configs::Making().At(makingId).Name);
    const int passLevel = Player().GetPlayerPassLevel();
    const md::MakingData* record = Shops().Record(makingId);
    if (record && record->level() != 0) {
        data = *record;
        RefreshUnlocked(passLevel);
    } else {
        RefreshLocked(passLevel);
    }
}

void WorkShopPanelWorkItem::RefreshUnlocked(int passLevel) {
    SetActive(true);
    level = data->level();
    const auto* now = Shops().LevelRow(makingId, level);
    SetActive("rectNotUnlock", false);
    SetActive("btnUnlock", false);
    SetActive("btnUnlockGray", false);
    SetActive("Content", true);
    SetActive("textLv", true);
    SetText("textLv", Format("{0}级", level));
    SetActive("rectSpeed", data->upgradenextlevelendtime() > 0);
    // A level the table lacks has no level-up, output or price to show: the rest keeps its last state.
    if (!now) {
        Log::LogError("工厂{0}没有等级{1}的配置", makingId, level);
        return;
    }
    RefreshLevelUp(*now, passLevel);
    SetActive("btnAD", data->ishasfreeadreward());
    const bool ready = RefreshSlots(*now);
    SetActive("btnGet", ready);
    SetActive("btnCanNotGet", !ready);
    if (data->upgradenextlevelendtime() > 0 || data->currentmakingslot() > 0) AddTimer();
    if (data->ishasfreeadreward() && !alreadyTrackAdShow) {
        curVideoParam.reset();
        DataDotManager::trackVideo(DataDotManager::kAdButtonShown, getVideoParam());
        alreadyTrackAdShow = true;
    }
}

void WorkShopPanelWorkItem::RefreshLevelUp(const Configs::MakingLevelItem& now, int passLevel) {
    const bool isTop = level >= Shops().maxLevelDic[makingId];
    SetActive("textMaxLv", isTop);
    // A gap in the level rows below the top (levels 0, 1, 2 and 5) offers no level-up rather than a made-up one.
    const auto* next = isTop ? nullptr : Shops().LevelRow(makingId, level + 1);
    const int need = next ? next->UnlockConditions : 0;
    const bool blocked = next && passLevel < need;
    SetActive("textLvTip", blocked);
    if (blocked) SetText("textLvTip", Format("通关{0}关时可以升级,当前{1}关", need, passLevel));
    const auto price = Shops().UpgradePrice(makingId);
    const bool offer = next && data->upgradenextlevelendtime() < 1 && !blocked;
    // A level whose row asks for nothing is met, as the level-up window buys it, and shows no price.
    const bool enough = !price || Player().CheckEnoughTip(*price).empty();
    SetActive("btnLvUp", offer && enough);
    SetActive("btnLvUpTip", offer && !enough);
    cost_->SetActive(offer && price);
    if (offer && price) cost_->RefreshCost(*price);
}

bool WorkShopPanelWorkItem::RefreshSlots(const Configs::MakingLevelItem& now) {
    // A level that names no output fills its slots with nothing rather than failing the refresh.
    const int outputId = now.Output.empty() ? 0 : now.Output[0].ValueOr(0, 0);
    const int outputCount = now.Output.empty() ? 0 : now.Output[0].ValueOr(1, 0);
    bool ready = false;
    for (int i = 0; i < static_cast<int>(workPropItems.size()); ++i) {
        WorkShopPropItem& cell = *workPropItems[i];
        const int slotId = i + 1;
        if (!MapContains(data->slotdatamap(), slotId)) {
            cell.ShowLock();
            continue;
        }
        const md::REWARD_STATUS status = MapGet(data->slotdatamap(), slotId).rewardstatus();
        ready = ready || status == md::REWARD_STATUS_UNCLAIMED;
        const int64_t end = data->currentmakingslotrefreshendtime();
        if (end > 0 && slotId == data->currentmakingslot()) {
            // A production the clock has already passed shows its goods without a count-down.
            cell.ShowItem(outputId, outputCount, std::max(ServerManager::TimeLeftClamped(end), 0));
        } else if (status != md::REWARD_STATUS_DISABLE && status != md::REWARD_STATUS_RECEIVED) {
            cell.ShowItem(outputId, outputCount);
        } else {
            cell.ShowItem(0, 0);
        }
    }
    return ready;
}

void WorkShopPanelWorkItem::RefreshLocked(int passLevel) {
    // A workshop without its first level's row has no price to show and stays hidden.
    const auto* first = Shops().LevelRow(makingId, 0);
    const auto price = first ? Shops().UpgradePrice(makingId) : std::nullopt;
    // As for a level-up, a first level that asks for nothing is met and shows no price.
    const bool covered = !price || cost_->RefreshCost(*price);
    SetActive("btnUnlock", covered);
    SetActive("btnUnlockGray", !covered);
    cost_->SetActive(price.has_value());
    // Beside the level-up, take, level and advert parts, all else of an open workshop goes too: the template shows
    // its "can't take" button, its tip and its level-up group, which a closed one has no use for.
    for (const char* hidden : {"btnLvUp", "btnLvUpTip", "btnGet", "btnCanNotGet", "textLv", "btnAD", "textLvTip",
                               "textMaxLv", "rectSpeed", "Content"})
        SetActive(hidden, false);
    SetActive("rectNotUnlock", true);
    SetActive(first && passLevel >= first->UnlockConditions);
    // A closed workshop has nothing to count down; a tick left from an open one (another account's) goes.
    StopTick();
}

void WorkShopPanelWorkItem::AddTimer() {
    StopTick();
    if (IsDestroy()) return;
    timerId = StartTimer(0, &WorkShopPanelWorkItem::RefreshTime, true, 1);
}

void WorkShopPanelWorkItem::StopTick() {
    if (timerId > 0) StopTimer(timerId);
    timerId = 0;
}

void WorkShopPanelWorkItem::OnDestroy() { StopTick(); }

void WorkShopPanelWorkItem::AskAgain() {
    data.reset();
    Shops().GetUserMakingDataReq();
}

void WorkShopPanelWorkItem::RefreshTime() {
    if (!data || IsDestroy()) return;
    const int64_t clock = ServerManager::ServerTime();
    const int64_t end = data->currentmakingslotrefreshendtime();
    const int64_t up = data->upgradenextlevelendtime();
    const int slotId = data->currentmakingslot();
    bool upgradeRuns = false;
    // A level-up and a production that end at the same tick ask for the same data once.
    bool asked = false;
    if (up >= 1) {
        // Whole seconds in 64 bits, held within an int, rather than through a float, which rounds far end times.
        const int seconds = ServerManager::TimeLeftClamped(up);
        upgradeRuns = seconds >= 1;
        SetText("rectSpeed/textSpeedTime", TimeUtils::FormatSecondToHHMMSS(std::max(seconds, 0)));
        if (!upgradeRuns) {
            AskAgain();
            asked = true;
        }
    }
    // Nothing in production (end 0, every slot full) is no production that has just ended: asking then would ask
    // every second while a level-up runs.
    if (end >= 1 && clock < end) {
        // A slot in work that the cell has no place for has no count-down to show.
        if (slotId >= 1 && slotId <= static_cast<int>(workPropItems.size()))
            workPropItems[slotId - 1]->RefreshCountDown(ServerManager::TimeLeftClamped(end));
        return;
    }
    if (end >= 1 && !asked) AskAgain();
    if (!upgradeRuns) StopTick();
}

void WorkShopPanelWorkItem::OnBtnUnlockClick() {
    if (makingId >= 1) UIManager::OpenWindow(WindowModel::WorkShopLvUpView, {makingId});
}

void WorkShopPanelWorkItem::OnBtnLvUpClick() {
    if (makingId >= 1 && data) UIManager::OpenWindow(WindowModel::WorkShopLvUpView, {makingId});
}

void WorkShopPanelWorkItem::OnBtnGetClick() {
    if (makingId >= 1) Shops().TakeMakingSlotRewardReq(makingId, false);
}

void WorkShopPanelWorkItem::OnBtnADClick() {
    // While a take is on its way the advert would be watched for a take that is not sent.
    if (makingId <= 0 || Shops().takes.IsHeld(makingId)) return;
    if (data && data->currentmakingslotrefreshendtime() < 1) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"奖励已满，请领取后再操作!"});
        return;
    }
    // While the workshops are in doubt it would be watched for goods that may be gone.
    if (Shops().reads.InDoubt()) return;
    const int id = makingId;
    // The advert covers the panel while it plays, so the cell still stands to take the goods when it ends.
    PlatformManager::ShowVideoAd(Own<VideoAdResult>([id](VideoAdResult result) {
                                     if (result == VideoAdResult::Complete) Shops().TakeMakingSlotRewardReq(id, true);
                                 }),
                                 getVideoParam());
}

void WorkShopPanelWorkItem::OnBtnSpeedClick() {
    if (makingId < 1 || !data || !IsUpgrading(makingId)) return;
    // A level without a speed-up price offers none to pay.
    const auto price = Shops().AcceleratePrice(makingId);
    if (!price) return;
    const int item = (*price)[0], count = (*price)[1];
    const int id = makingId;
    ViewHelper::ShowConsumeSure({PropDataBase{item, count}}, "加速升级", [id, item, count] {
        if (!IsUpgrading(id)) return;
        const std::string shortage = Player().CheckEnoughTip(item, count);
        if (!shortage.empty()) {
            UIManager::OpenWindow(WindowModel::CommonMsgView, {shortage});
            return;
        }
        Shops().AccelerateUpgradeMakingRateReq(id);
    });
}

const PlayVideoParam& WorkShopPanelWorkItem::getVideoParam() {
    // Never none: both callers hold a workshop of the table, so the cell always has one to give.
    if (!curVideoParam) {
        const bool named = makingId >= 1 && makingId <= static_cast<int>(std::size(kAdverts));
        curVideoParam = PlayVideoParam{.name = Configs::Making().At(makingId).Name,
                                       .AdvertiseId = named ? kAdverts[makingId - 1] : Configs::AdvertiseIdEnum{},
                                       .unitId = MyUtils::GetGUID()};
    }
    return *curVideoParam;
}

Ref<WorkShopPanelWorkItem> WorkShopPanel::Cell(int makingId) const {
    const auto found = workShopPanelWorkItems.find(makingId);
    return found == workShopPanelWorkItems.end() ? Ref<WorkShopPanelWorkItem>() : found->second;
}

void WorkShopPanel::OnLoadComplete() {
    for (const auto& making : Configs::Making()) {
        const Ref<WorkShopPanelWorkItem> cell =
            GetWidget<WorkShopPanelWorkItem>(Format("Win/Scroll View/Viewport/Content/rectWork{0}", making.Id));
        cell->SetMakingId(making.Id);
        workShopPanelWorkItems[making.Id] = cell;
    }
    // The strip's "textTitle" and "textExtraAddRatio" keep the template's words: nothing writes them.
    BindClick("Win/Scroll View/Viewport/Content/rectInvite/btnInfo", [] {
        const auto& text = Configs::WindowText().At(kInfoText);
        ViewHelper::ShowCommonDescPopView(text.Title, text.Des);
    });
    Listen(kOnGetUserMakingData, &WorkShopPanel::OnDataRefresh);
    Listen(kOnUpgradeMakingRsp, &WorkShopPanel::OnOneMakeRefresh);
    Listen(kOnAccelerateUpgradeMakingRateRsp, &WorkShopPanel::OnOneMakeRefresh);
    Listen(kOnTakeMakingSlotRewardRsp, &WorkShopPanel::OnOneMakeRefresh);
}

// No OnDestroy: the listeners end with the panel, and its cells, their ticks and the map go with its nodes.

void WorkShopPanel::OnShow() {
    for (const auto& [id, cell] : workShopPanelWorkItems) cell->alreadyTrackAdShow = false;
    // The cells show the list last heard until the reply comes, so that a reply refused or held up leaves no cell in
    // the template's state, its buttons lit for actions the server would refuse.
    OnDataRefresh();
    Shops().GetUserMakingDataReq();
}

void WorkShopPanel::OnDataRefresh() {
    for (const auto& [id, cell] : workShopPanelWorkItems) cell->RefreshUI();
}

void WorkShopPanel::OnOneMakeRefresh(int) {
    PlayUpgradeSound();
    OnDataRefresh();
}

void WorkShopLvUpView::OnInit(const Args& args) {
    group = WindowGroup::Info;
    workId = args.GetInt(0);
    data.reset();
    nowLvItem = nextLvItem = nullptr;
    // A workshop the server has not told of, or a level without its row, leaves the window without figures.
    const md::MakingData* record = Shops().Record(workId);
    if (!record) return Log::LogError("工厂{0}没有数据", workId);
    nowLvItem = Shops().LevelRow(workId, record->level());
    nextLvItem = Shops().LevelRow(workId, record->level() + 1);
    if (!nowLvItem || !nextLvItem) return Log::LogError("工厂{0}没有等级{1}的下一级配置", workId, record->level());
    data = *record;
}

void WorkShopLvUpView::OnLoadComplete() {
    BindClick("btnMask", &WorkShopLvUpView::CloseSelf);
    BindClick("Win/btnSure", &WorkShopLvUpView::OnBtnSureClick);
    Listen(kOnGetUserMakingData, &WorkShopLvUpView::OnDataRefresh);
    SetActive("Win/Scroll View/Viewport/Content/PropItem", false);
    costItem = GetWidget<CostItem>("Win/CostItem");
    if (!data) return;
    for (const auto& output : nextLvItem->Output) {
        const Ref<Node> node = Instantiate("Win/Scroll View/Viewport/Content/PropItem");
        const Ref<PropItem> cell = GetWidget<PropItem>(node);
        cell->SetData(output.ValueOr(0, 0), output.ValueOr(1, 0));
        items.push_back(cell);
    }
    if (const auto price = Shops().UpgradePrice(workId)) costItem->RefreshCost(*price);
}

void WorkShopLvUpView::OnShow() {
    // Without figures the body goes, rather than stand with the template's own.
    SetActive("Win", data.has_value());
    if (!data) return;
    const bool upgrade = nowLvItem->Level != 0;
    for (const char* now : {"Win/rectLv/textLvNow", "Win/rectTime/textTimeNow", "Win/rectCount/textCountNow",
                            "Win/rectLv/imageLv", "Win/rectTime/imageTime", "Win/rectCount/imageCount"})
        SetActive(now, upgrade);
    SetText("Win/rectLv/textLvNext", nextLvItem->Level);
    SetText("Win/rectTime/textTimeNext", Format("{0}分钟", nextLvItem->OutputTime));
    SetText("Win/rectCount/textCountNext", nextLvItem->Lattice);
    if (upgrade) {
        SetText("Win/rectLv/textLvNow", nowLvItem->Level);
        SetText("Win/rectTime/textTimeNow", Format("{0}分钟", nowLvItem->OutputTime));
        SetText("Win/rectCount/textCountNow", nowLvItem->Lattice);
    }
    // The duration stands in a row with its label, "rectLvUpTime".
    SetText("Win/rectLvUpTime/textLvUpTime",
            TimeUtils::FormatSecondToHHMMSS(int64_t{nowLvItem->Time} * kSecondsPerHour));
}

// No OnDestroy: the output cells and the cost widget are nodes of the window and go with it.

void WorkShopLvUpView::OnBtnSureClick() {
    // A window left without figures has no price to charge.
    if (workId < 1 || !data) return;
    const auto price = Shops().UpgradePrice(workId);
    // A level whose row asks for nothing is bought as it stands.
    if (!price) return SendLvUpReq();
    Player().CheckBuyEnoughShowPop(*price, Own(&WorkShopLvUpView::SendLvUpReq), Own(&WorkShopLvUpView::CloseSelf));
}

void WorkShopLvUpView::SendLvUpReq() {
    Shops().UpgradeMakingReq(
        workId, Own<const ReplyOf<md::CMD_UPGRADE_MAKING>&>([this](const ReplyOf<md::CMD_UPGRADE_MAKING>& reply) {
            if (!reply) return;
            PlayUpgradeSound();
            CloseSelf();
        }));
}

// The workshops read again after a lost reply may show the level bought, or its level-up under way: the window then
// offers what can no longer be had, so it goes.
void WorkShopLvUpView::OnDataRefresh() {
    const md::MakingData* record = Shops().Record(workId);
    if (!data || !record || record->level() != data->level() || record->upgradenextlevelendtime() > 0) CloseSelf();
}

}  // namespace wk
