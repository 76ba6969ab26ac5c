#include "base/defence/deploy_views.h"

#include "base/defence/deploy_manager.h"
#include "base/defence/zombies_brracks_manager.h"
#include "base/home_base/main_home_base_panel_manager.h"
#include "config/enums/item_type.h"
#include "config/tables/guide_son.h"
#include "core/format.h"
#include "core/item/item_events.h"
#include "core/text/language_manager.h"
#include "core/util/time_utils.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "net/login/server_manager.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kWaveInfoTitle = 11040, kWaveInfoText = 51006;
/// The grid's height while a locked kind hides the deploy controls.
constexpr float kLockedGridHeight = 1040;
constexpr const char* kGrid = "content/bottom/btnGrid";
const Color kUsedUp{0, 1, 0, 1}, kPartUsed{1, 0.5f, 0, 1}, kUnused{1, 1, 1, 1};
constexpr const char* kOpensAtLevel = "{0}级开放";

// The command-post data, taken afresh at each use rather than held by each view (deployData).
DeployData& Deploy() { return DeployManager::Instance().GetDeployData(); }
ZombiesBrracksMananger& Barracks() { return ZombiesBrracksMananger::Instance(); }

/// A figure that is 100 at no bonus, as a bonus: 120 is "20%".
/// A bonus table value is a percentage of the base: 100 adds nothing.
int BonusOf(int value) { return value - 100; }
std::string BonusText(int value) { return Format("{0}%", BonusOf(value)); }

}  // namespace

// --- The frame ---

void DeployMainView::OnInit(const Args& args) {
    if (const auto* panel = args.Find<PanelModel>(0)) curPanelMode = *panel;
}

void DeployMainView::OnLoadComplete() {
    BindClick("maskBg", &DeployMainView::CloseSelf);
    BindClick("content/emptyCloseBtn", &DeployMainView::CloseSelf);
    BindClick("content/changeBtn", &DeployMainView::ChangePanel);
    SetActive("content/buildingImg", false);
    Listen(kMainHomeBasePanelGetAllInfoSuccess, &DeployMainView::RefreshBuilding);
    Listen(kMainHomeBasePanelGetSingleInfoSuccess, [this](int position) {
        if (position == Deploy().BuildingPos()) RefreshBuilding();
    });
    Listen(kOnShopPanelOpen, &DeployMainView::CloseSelf);
    Listen(kGuideStateChange, &DeployMainView::OnGuideStateChange);
    GuideManager::Instance().RegistGuideNode(EGuideID::SLG_1100080, Get("content/emptyCloseBtn"),
                                             {this, &DeployMainView::CloseSelf});
    GuideManager::Instance().TryStartGuide(false);
}

void DeployMainView::OnGuideStateChange(EGuideID step) {
    const auto* row = Configs::GuideSon().Find(ToInt(step));
    if (row && row->GuideMotherID != ToInt(EParentGuideID::SLG_1100)) CloseSelf();
}

void DeployMainView::OnShow() { ShowAfterBarracks(); }

Task<> DeployMainView::ShowAfterBarracks() {
    co_await Barracks().ReqGetAllMonsterInfo();
    // Closed while the kinds came: the command post is not asked for a window that is gone.
    if (!IsDestroy()) co_await Refresh();
}

Task<> DeployMainView::Refresh() {
    co_await DeployManager::Instance().ReqGetCommandPostBuild();
    if (IsDestroy()) co_return;
    RefreshBuilding();
    const bool defence = curPanelMode == PanelModel::DeployDetailPanel;
    SetActive("content/attrContent", defence);
    SetText("content/changeBtn/changeBtnLabel", defence ? "建筑升级" : "建筑详情");
    HideAllPanels();
    co_await OpenPanel(curPanelMode, {}, Get("content/panelContent"));
}

// The bonuses follow the level that the title names, so they are redrawn with it when the base's data comes.
void DeployMainView::RefreshBuilding() {
    auto& data = Deploy();
    // Before the base has sent the command post there is no picture, name or level to draw; the tab still opens and
    // waits on the same record itself.
    if (!data.GetBuildData()) return;
    SetSprite("content/buildingImg", data.GetBuildingImg());
    SetActive("content/buildingImg", true);
    SetText("content/buildingTitle", data.GetBuildTitle());
    SetText("content/attrContent/attack", Format("攻击力加成： {0}%", BonusOf(data.GetAttackValByLevel(data.Level()))));
    SetText("content/attrContent/hp", Format("生命值加成： {0}%", BonusOf(data.GetHpValByLevel(data.Level()))));
}

void DeployMainView::ChangePanel() {
    curPanelMode =
        curPanelMode == PanelModel::DeployDetailPanel ? PanelModel::DeployBuildingPanel : PanelModel::DeployDetailPanel;
    Refresh();
}

// --- The building tab ---

void DeployBuildingPanel::OnLoadComplete() {
    block.Bind([] { return IfBuilt(Deploy()); }, [this] { CloseParent(); },
               {this, [this](bool done) { AfterSpeedUp(done); }});
    Listen(kMainHomeBasePanelGetAllInfoSuccess, &DeployBuildingPanel::Refresh);
    Listen(kMainHomeBasePanelGetSingleInfoSuccess, [this](int) { Refresh(); });
    Listen(kErrorMaxBuildQueue, &DeployBuildingPanel::CloseParent);
    Listen(kOnItemCountChange, [this](int itemId, int) {
        if (itemId == ToInt(EItemType::Ore)) block.RefreshLevelUpCost(Deploy().GetConsumRewards(Deploy().Level()));
    });
}

void DeployBuildingPanel::OnShow() { Refresh(); }

void DeployBuildingPanel::CloseParent() {
    // A tab shown on its own, with no frame above it, has no window to close.
    if (parentUIBase) parentUIBase->CloseSelf();
}

void DeployBuildingPanel::Refresh() {
    auto& data = Deploy();
    // Before the base has sent the command post there is no level to show; the base's reply refreshes the tab.
    if (IsDestroy() || !data.GetBuildData()) return;
    const int level = data.Level();
    block.Refresh(data.GetUpgradeTimeConsume(level + 1), data.GetConsumRewards(level), false);
    ShowLevelRows("curLevelContent", "cur", level, true);
    ShowLevelRows("nextLevelContent", "next", level + 1, false);
    const bool top = data.IsTopLevel();
    SetActive("levelUpContent", !top);
    SetActive("nextLevelContent", !top);
    SetActive("maxLevelTip", top);
    block.RebuildCostLayout();
}

// A block's rows are named by its side: curWaveContent and curMaxWaveCntLabel (nextWaveContent and
// nextMaxWaveCntLabel), curExtraConsumeContent and curExtraConsumeLabel, curHpContent and curHpLabel, curAttackContent
// and curAttackLabel, curPlunderLimiteContent and curPlunderLimiteLabel, curPlunderRateContent and curPlunderRateLabel.
void DeployBuildingPanel::ShowLevelRows(const std::string& block, const std::string& side, int level, bool current) {
    const auto& data = Deploy();
    // The bonuses of the current level show even at no bonus; every other figure only when there is one.
    const auto row = [&](const char* content, const char* label, bool shown, std::string text) {
        const std::string path = Format("{0}/{1}{2}", block, side, content);
        SetActive(path, shown);
        SetText(Format("{0}/{1}{2}", path, side, label), std::move(text));
    };
    const int waves = data.GetMonsterWaveCntByLevel(level), extra = data.GetExtraConsumeByLevel(level);
    const int hp = data.GetHpValByLevel(level), attack = data.GetAttackValByLevel(level);
    const int limit = data.GetLootLimite(level);
    const float rate = data.GetLootRate(level);
    row("WaveContent", "MaxWaveCntLabel", waves > 0, std::to_string(waves));
    row("ExtraConsumeContent", "ExtraConsumeLabel", extra > 0, std::to_string(extra));
    row("HpContent", "HpLabel", current || hp > 0, BonusText(hp));
    row("AttackContent", "AttackLabel", current || attack > 0, BonusText(attack));
    row("PlunderLimiteContent", "PlunderLimiteLabel", limit > 0, std::to_string(limit));
    row("PlunderRateContent", "PlunderRateLabel", rate > 0, ToText(rate * 100) + "%");
}

Task<> DeployBuildingPanel::AfterSpeedUp(bool done) {
    if (!done) co_return;
    co_await DeployManager::Instance().ReqGetCommandPostBuild();
    Refresh();
}

// --- The defence tab ---

void DeployWaveItem::SetItemData(const DeployWavePtr& wave, bool selected, Delegate<int> onClick) {
    data = wave;
    SetText("index", wave->WaveIndex());
    SetActive("lockBg", !wave->IsUnlock());
    // A locked wave says at which level of the command centre it opens.
    const int opensAt = wave->IsUnlock() ? 0 : wave->GetUnlockLevel();
    SetActive("lockBg/Condition", opensAt > 0);
    if (opensAt > 0) SetText("lockBg/Condition", Format(kOpensAtLevel, opensAt));
    SetActive("selectBg", selected);
    const int left = wave->CanUseCostNum(), budget = wave->GetCurWaveEnergyMaxCost();
    if (left == 0) SetColor("bg", kUsedUp);
    if (left > 0 && left < budget) SetColor("bg", kPartUsed);
    if (left == budget && budget != 0) SetColor("bg", kUnused);
    BindClick("", [this, onClick] {
        if (data->IsUnlock()) return onClick(data->WaveIndex());
        if (const std::string tip = data->GetUnlockTipsStr(); !tip.empty()) ViewHelper::showTipView(tip, 1);
    });
}

void DeploySlotItem::SetItemData(const DeploySlotPtr& slot, const DeployWavePtr& wave,
                                 Delegate<const DeploySlotPtr&> onClick) {
    data = slot;
    // `DeploySlotData::GetMonsterData`, as the shared record that the monster cell keeps.
    const auto kind = Barracks().GetZombiesBrracksData().FindZombieTestSubject(slot->MonsterId());
    monster.SetActive(kind != nullptr);
    if (kind) {
        monster->SetItemData(kind);
        monster->SetCost();
        monster->SetDepolyCount(slot->SelectNum());
    }
    SetActive("canDeployBg", slot->IsEmpty() && wave->CanUseCostNum() > 0);
    SetActive("maskBg", slot->IsEmpty() && wave->CanUseCostNum() < 1);
    monster->SetActionCallBack({this, [this, onClick](int, const ZombieTestSubjectPtr&) { onClick(data); }});
    BindClick("", [this, onClick] { onClick(data); });
}

void DeployDetailPanel::OnLoadComplete() {
    Get<ScrollRect>("slotList")->horizontal = false;
    BindClick("buttonGrid/upgradeBtn", [this] {
        // A newer command-post reply may have dropped the shown wave.
        if (auto wave = SelectedWave()) UIManager::OpenWindow(WindowModel::DeployWaveUpgradeView, {wave});
    });
    BindClick("buttonGrid/suppleBtn", &DeployDetailPanel::OnSuppleBtn);
    BindClick("waveInfoBtn", [] {
        auto& language = LanguageManager::Instance();
        UIManager::OpenWindow(WindowModel::CommonDescPopView,
                              {language.GetText(kWaveInfoTitle), language.GetText(kWaveInfoText)});
    });
    Listen(kDeployMonsterSuccess, &DeployDetailPanel::AfterDeploy);
    Listen(kDeployWaveLevelUpSuccess, &DeployDetailPanel::Refresh);
    Listen(kGetCommandPostBuildDataSuc, &DeployDetailPanel::Refresh);
}

void DeployDetailPanel::OnShow() {
    Refresh();
    StartTimer(0.5f, &DeployDetailPanel::RegistGuide);
}

Task<> DeployDetailPanel::AfterDeploy() {
    co_await Barracks().ReqGetAllMonsterInfo();
    if (!IsDestroy()) Refresh();
}

DeployWavePtr DeployDetailPanel::SelectedWave() const {
    for (const auto& wave : Deploy().GetWaveDataList()) {
        if (wave->WaveIndex() == curSelectWaveIndex) return wave;
    }
    return nullptr;
}

void DeployDetailPanel::Refresh() {
    const auto wave = SelectedWave();
    if (IsDestroy() || !wave) return;
    waves.Show(Deploy().GetWaveDataList(), [this](DeployWaveItem& cell, const DeployWavePtr& row) {
        cell.SetItemData(row, row->WaveIndex() == curSelectWaveIndex, {this, &DeployDetailPanel::OnClickWave});
    });
    SetText("waveDescLabel", wave->GetWaveDescStr());
    SetText("deployCntWithTotalCntLabel", wave->GetCurWaveEnergyCostStrWithMax());
    SetText("waveLvLabel", Format("本波等级 Lv.{0}", wave->Level()));
    SetActive("buttonGrid/upgradeBtn", !wave->IsTopLevel());
    RectTransform::Of(*Get("buttonGrid")).RebuildLayout();
    slots.Show(wave->GetDeploySlotDatas(), [this, wave](DeploySlotItem& cell, const DeploySlotPtr& slot) {
        cell.SetItemData(slot, wave, {this, &DeployDetailPanel::OnClickSlot});
    });
}

void DeployDetailPanel::OnClickWave(int index) {
    curSelectWaveIndex = index;
    Refresh();
}

void DeployDetailPanel::OnClickSlot(const DeploySlotPtr& slot) {
    const auto wave = SelectedWave();
    // A newer command-post reply may have dropped the wave since its slots were drawn.
    if (!wave) return;
    if (wave->CanUseCostNum() < 1 && slot->IsEmpty())
        return ViewHelper::showTipView("控制力已用完，无法上阵更多作战单位", 1);
    UIManager::OpenWindow(WindowModel::MyDefendDeployView, {wave, slot});
}

void DeployDetailPanel::RegistGuide() {
    const auto cells = slots.Cells();
    if (!cells.empty() && cells.front()->Index() == 0) {
        const auto first = cells.front();
        // The guide's press of the first cell opens its slot as a click would; the slot is found again at the press,
        // since a newer command-post reply may have dropped the wave or its slots by then.
        GuideManager::Instance().RegistGuideNode(EGuideID::SLG_1100060, first->GetNode(),
                                                 {this, [this] {
                                                      if (const auto wave = SelectedWave();
                                                          wave && !wave->GetDeploySlotDatas().empty())
                                                          OnClickSlot(wave->GetDeploySlotDatas().front());
                                                  }});
    }
    GuideManager::Instance().TryStartGuide(true);
}

void DeployDetailPanel::OnSuppleBtn() {
    if (const auto wave = SelectedWave()) Replenish(wave->WaveIndex(), this);
}

Task<> DeployDetailPanel::Replenish(int waveIndex, Ref<DeployDetailPanel> panel) {
    const bool done = co_await DeployManager::Instance().ReqSetCommandPostMonsterCount(waveIndex);
    co_await Barracks().ReqGetAllMonsterInfo();
    if (!done) co_return;
    ViewHelper::showTipView("补充成功", 1);
    if (panel) panel->Refresh();
}

// --- The wave upgrade ---

void DeployWaveUpgradeView::OnInit(const Args& args) {
    const auto* wave = args.Find<DeployWavePtr>(0);
    deployWaveData = wave ? *wave : nullptr;
}

void DeployWaveUpgradeView::OnLoadComplete() {
    BindClick("maskBg", &DeployWaveUpgradeView::CloseSelf);
    BindClick("content/levelBtn", &DeployWaveUpgradeView::OnLevelBtn);
    BindClick("content/accelerateBtn", &DeployWaveUpgradeView::OnAccelerateBtn);
    Listen(kJumpHandleQueue, &DeployWaveUpgradeView::CloseSelf);
    Listen(kOnItemCountChange, [this](int itemId, int) {
        if (itemId == ToInt(EItemType::Ore)) RefreshCost();
    });
}

void DeployWaveUpgradeView::OnShow() { FetchAndRefresh(); }

Task<> DeployWaveUpgradeView::FetchAndRefresh() {
    // Each show asks again and the cost may have changed meanwhile: the upgrade waits for this read, not an earlier
    // one.
    const int read = ++readsAsked;
    waveRead = false;
    co_await DeployManager::Instance().ReqGetCommandPostBuild();
    if (IsDestroy()) co_return;
    if (read == readsAsked) waveRead = true;
    Refresh();
}

void DeployWaveUpgradeView::Refresh() {
    if (IsDestroy() || !deployWaveData) return;
    const auto& wave = *deployWaveData;
    const int level = wave.Level();
    const bool hasNext = !wave.IsTopLevel();
    SetText("content/curLevelLabel", Format("{0}级", level));
    SetText("content/curCostLabel", wave.GetWaveEnergyCost(level));
    SetText("content/levelBtn/levelBtnLabel", hasNext ? "升级" : "已满级");
    for (const char* next : {"content/timeContent", "content/levelIcon", "content/nextLevelLabel",
                             "content/rightCost/costIcon", "content/rightCost"})
        SetActive(next, hasNext);
    SetText("content/nextLevelLabel", Format("{0}级", level + 1));
    SetText("content/rightCost/nextCostLabel", wave.GetWaveEnergyCost(level + 1));
    SetText("content/title", wave.GetWaveDescStr());
    RefreshCost();
    if (timerId) StopTimer(std::exchange(timerId, 0));
    endTime = wave.UpgradeEndTime();
    const bool counting = ServerManager::TimeLeft(endTime) >= 1;
    SetActive("content/timeContent/levelUpEndTime", counting);
    if (counting) {
        timerId =
            ShowCountdown(*this, "content/timeContent/levelUpEndTime", endTime, "{0}", TimeUtils::FormatSecondToHHMMSS,
                          {.run = [this] { FetchAndRefresh(); }, .untilRefreshed = true});
    }
    const bool running = wave.UpgradeEndTime() > 0;
    SetActive("content/timeContent/levelUpConsumeTime", !running);
    SetText("content/timeContent/levelUpConsumeTime", TimeUtils::FormatSecondToHHMMSS(wave.GetConsumeTime()));
    SetActive("content/accelerateBtn", running);
    SetActive("content/levelBtn", !running);
    SetActive("content/costContent", !running);
}

void DeployWaveUpgradeView::RefreshCost() {
    // An item change reaches a window opened without a wave too; it has no cost to show.
    if (!deployWaveData) return;
    const auto costs = deployWaveData->GetUpgradeComsume(deployWaveData->Level() + 1);
    // The cost slots priceContent1 (costImg1, costNum1) and priceContent2 (costImg2, costNum2). They and the cost row
    // are laid out again before the next frame; nothing here reads their sizes, so no layout is forced.
    if (auto first = ShowCostSlots(*this, "content/costContent", costs)) firstCost = first;
}

// Before the read no cost is shown, so none is checked: the upgrade would go out whatever the bag holds, and be
// refused.
void DeployWaveUpgradeView::OnLevelBtn() {
    if (!waveRead || !deployWaveData || deployWaveData->IsTopLevel() || !HasFirstCost(firstCost)) return;
    DeployManager::Instance().ReqUpgradeCommandPostWave(deployWaveData->WaveIndex(), {this, [this](bool done) {
                                                                                          if (done) Refresh();
                                                                                      }});
}

void DeployWaveUpgradeView::OnAccelerateBtn() {
    if (!deployWaveData) return;
    MainHomeBasePanelManager::OpenSpeedUpPopForBatchUpgrade(deployWaveData->UpgradeEndTime(),
                                                            {Deploy().BuildingPos(), deployWaveData->WaveIndex()},
                                                            {this, [this](bool) { AfterSpeedUp(); }});
}

Task<> DeployWaveUpgradeView::AfterSpeedUp() {
    co_await DeployManager::Instance().ReqGetCommandPostBuild();
    if (IsDestroy()) co_return;
    EventDispatcher::Fire(kDeployWaveLevelUpSuccess);
    Refresh();
}

// --- The slot editor ---

void MyDefendDeployView::OnInit(const Args& args) {
    if (args.size() < 2) return;
    const auto* wave = args.Find<DeployWavePtr>(0);
    const auto* slot = args.Find<DeploySlotPtr>(1);
    waveData = wave ? *wave : nullptr;
    slotData = slot ? *slot : nullptr;
}

void MyDefendDeployView::OnLoadComplete() {
    BindClick("maskBg", &MyDefendDeployView::CloseSelf);
    BindCategoryButtons(*this, kGrid, [this](ZombieTestSubjectType type) { OnCategory(type); });
    BindClick("content/bottom/unlockContent/gotoUnlockBtn", &MyDefendDeployView::OnGotoUnlock);
    BindClick("content/bottom/operationContent/deployBtn", &MyDefendDeployView::OnDeploy);
    Get<Slider>("content/bottom/operationContent/operateSlider")
        ->onValueChanged.Add({this, &MyDefendDeployView::OnSlider});
    originSize = Get<RectTransform>("content/bottom/zombiesList")->SizeDelta();
    GuideManager::Instance().RegistGuideNode(EGuideID::SLG_1100070, Get("content/bottom/operationContent/deployBtn"),
                                             {this, [this] { OnDeploy(); }});
    GuideManager::Instance().TryStartGuide(false);
}

ZombieTestSubjectData* MyDefendDeployView::Selected() const {
    return Barracks().GetZombieTestSubjectData(curSeletedSubjectId);
}

void MyDefendDeployView::OnShow() {
    if (slotData && slotData->MonsterId() > 0) {
        curSeletedSubjectId = slotData->MonsterId();
        if (const auto* kind = Selected()) {
            curSelectSubjectType = kind->MonsterTitle();
            selectCostNum = slotData->SelectNum();
        }
    } else if (const auto* list = Barracks().GetZombieTestSubjectDataList(curSelectSubjectType);
               list && !list->empty()) {  // a category the tables give no kind selects nothing
        Select(list->front()->MonsterId());
    }
    // The shown category's button is marked from the start, not only once a button is pressed.
    MarkCategoryButton(*this, kGrid, curSelectSubjectType);
    RefreshPanel();
}

void MyDefendDeployView::OnCategory(ZombieTestSubjectType type) {
    if (!waveData) return;
    curSelectSubjectType = type;
    if (const auto* list = Barracks().GetZombieTestSubjectDataList(type); list && !list->empty())
        Select(list->front()->MonsterId());
    MarkCategoryButton(*this, kGrid, type);
    RefreshPanel();
}

void MyDefendDeployView::Select(int monsterId) {
    curSeletedSubjectId = monsterId;
    SetSelectNum();
}

void MyDefendDeployView::SetSelectNum() {
    // Opened without its wave, the editor has no count to default to.
    if (!waveData) return;
    selectCostNum = waveData->IsHadDeployMonster(curSeletedSubjectId)
                        ? waveData->GetDeployMonsterNum(curSeletedSubjectId)
                        : std::max(0, GetMaxCount());
}

int MyDefendDeployView::GetTotalCostNum() const {
    const auto* kind = Selected();
    if (!waveData || !kind) return 0;
    int total = waveData->CanUseCostNum();
    if (waveData->IsHadDeployMonster(curSeletedSubjectId))
        total += kind->GetDeployCost() * waveData->GetDeployMonsterNum(curSeletedSubjectId);
    return total;
}

int MyDefendDeployView::GetMaxCount() const {
    const auto* kind = Selected();
    // A kind that costs nothing, or has no row, has no count to choose: never a negative one.
    return kind ? std::max(0, kind->GetCanDeployMaxCount(GetTotalCostNum(), 0)) : 0;
}

int MyDefendDeployView::GetRemainCostNum() const {
    const int total = GetTotalCostNum();
    const auto* kind = Selected();
    return total < 1 || !kind ? 0 : total - selectCostNum * kind->GetDeployCost();
}

void MyDefendDeployView::RefreshPanel() {
    const auto* kind = Selected();
    if (IsDestroy() || !waveData || !slotData || !kind) return;
    const int max = GetMaxCount();
    SetText("content/bottom/operationContent/operationNumLabel", Format("请选择数量：{0}/{1}", selectCostNum, max));
    SetText("content/bottom/operationContent/cost/levelLabel", Format("Lv.{0}", waveData->Level()));
    auto slider = Get<Slider>("content/bottom/operationContent/operateSlider");
    slider->SetRange(0, static_cast<float>(max));
    slider->SetValueWithoutNotify(static_cast<float>(selectCostNum));
    RefreshCount();
    const bool unlocked = kind->IsUnLock();
    SetActive("content/bottom/operationContent", unlocked);
    SetActive("content/bottom/unlockContent", !unlocked);
    auto zombiesRect = Get<RectTransform>("content/bottom/zombiesList");
    zombiesRect->SetSizeDelta({zombiesRect->SizeDelta().x, unlocked ? originSize.y : kLockedGridHeight});
    const auto* list = Barracks().GetZombieTestSubjectDataList(curSelectSubjectType);
    kinds.Show(list ? *list : ZombieTestSubjectList{},
               [this](ZombieCategorizeItem& cell, const ZombieTestSubjectPtr& row) {
                   cell.SetItemData(row);
                   cell.SetSelectBg(curSeletedSubjectId);
                   cell.SetCost();
                   cell.SetActionCallBack({this, [this](int monsterId, const ZombieTestSubjectPtr&) {
                                               Select(monsterId);
                                               RefreshPanel();
                                           }});
               });
}

void MyDefendDeployView::RefreshCount() {
    const int total = GetTotalCostNum(), remain = GetRemainCostNum();
    SetText("content/bottom/operationContent/levelContent/countBg/deployCntWithTotalCntLabel",
            Format("{0}/{1}", remain, total));
    // The bar follows every choice, not only the slider, so that it never disagrees with the count beside it; and
    // nothing is filled while the wave has no control power.
    SetFill("content/bottom/operationContent/cost/costProgressBar/Fill", total < 1 ? 0 : remain, total < 1 ? 1 : total);
}

void MyDefendDeployView::OnSlider(float value) {
    selectCostNum = static_cast<int>(value);
    SetText("content/bottom/operationContent/operationNumLabel",
            Format("请选择数量：{0}/{1}", selectCostNum, GetMaxCount()));
    RefreshCount();
}

void MyDefendDeployView::OnGotoUnlock() {
    const auto* barracks = MainHomeBasePanelManager::Instance().data.IsHadBuildByBuildType(kBarracksBuildId);
    if (!barracks || barracks->GetBuildStatus() == BaseBuildStatus::Damage)
        return ViewHelper::showTipView("修复生化部后可解锁跳转功能", 1);
    CloseSelf();
    UIManager::CloseWindow(WindowModel::DeployMainView);
    UIManager::OpenWindow(WindowModel::ZombiesBrracksMainView);
}

Task<> MyDefendDeployView::OnDeploy() {
    if (!waveData || !slotData) co_return;
    // The count taken from the wave's record is the server's; a negative one is sent as none.
    const int count = std::max(0, selectCostNum);
    if (!co_await DeployManager::Instance().ReqSetCommandPostSlotMonster(slotData->SlotId(), curSeletedSubjectId, count,
                                                                         waveData->WaveIndex()))
        co_return;
    ViewHelper::showTipView("上阵成功", 1);
    // Closed while the server answered: the toast still tells the player, and there is no window left to close.
    if (!IsDestroy()) CloseSelf();
}

}  // namespace wk
