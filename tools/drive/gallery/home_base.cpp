#include "standin/features/home_base.h"
#include "base/home_base/main_home_base_panel_manager.h"
#include "base/talent_tree/talent_tree_manager.h"
#include "config/enums/item_type.h"
#include "config/enums/task_behavior.h"
#include "standin/events.h"
#include "standin/features/user_setting.h"
#include "tools/drive/gallery.h"

namespace wk::drive {
namespace {

/// Every worker has a job, and every worker the shop sells has been bought.
void AllWorkersHired(standin::Player& player) { player.Grant(10201120, 3); }

void ShowMap(Driver& driver) {
    driver.Tap("horBtns/btnChallenge");
    driver.WaitFor(PanelModel::MainCastlePanel);
    driver.Advance(0.5f);
}

void ShowQueueFull(Driver& driver) {
    ShowMap(driver);
    MainHomeBasePanelManager::Instance().GetAllBuildData();
    driver.Advance(0.3f);
    driver.Open(WindowModel::HandleQueueLimitPopView);
}

using standin::BasePlot;

BasePlot Standing(int buildId, int level, int state = md::CITY_BUILD_STATE_BUILD, int64_t end = 0) {
    return {.buildId = buildId, .state = state, .level = level, .endTime = end};
}

/// A base some days old: ruins repaired and raised, a plot being built and one upgrading, a full oil refinery, a
/// talent being researched and a shield up. The main base, command centre and barracks stand where the defence's
/// windows find them, each at a level the main base allows.
void GrownBase(standin::Player& player) {
    player.Item(ToInt(EItemType::Oil)).set_num(6'200);
    player.Item(ToInt(EItemType::Ore)).set_num(2'400);
    player.Item(10201120).set_num(2);
    auto& base = standin::home_base::Of(player);
    const int64_t now = player.Now();
    base.plots[1] = Standing(10101, 6);
    base.plots[2] = Standing(10201, 1);
    base.plots[3] = Standing(10301, 5);
    base.plots[4] = Standing(10401, 1);
    base.plots[5] = Standing(10501, 6);
    base.plots[6] = Standing(10601, 2);
    base.plots[8] = Standing(10801, 2, md::CITY_BUILD_STATE_UPGRADING, now + 2 * 3600 + 1260);
    base.plots[9] = Standing(20201, 3);
    base.plots[9].productStart = now - 24 * 3600;
    base.plots[10] = Standing(20101, 2);
    base.plots[10].productStart = now - 250;
    base.plots[11] = Standing(20801, 1, md::CITY_BUILD_STATE_BUILDING, now + 540);
    base.plots[8].jobSerial = 1;
    base.plots[11].jobSerial = 2;
    base.talents[1001].level = 2;
    base.talents[1002] = {.level = 1, .endTime = now + 1500, .jobSerial = 3};
    base.talents[2001].level = 1;
    base.shieldEnd = now + 5 * 3600 + 1800;
    for (const auto& [position, plot] : base.plots) {
        if (plot.buildId > 0)
            player.Publish(standin::Did{Configs::TASK_BEHAVIOR_BUILDING_GRADE, plot.level, plot.buildId});
    }
    player.Publish(standin::Did{Configs::TASK_BEHAVIOR_COLLECT_BUILDING_OUTPUT, 4});
}

const VeteranTrait kVeteran(GrownBase);

/// Opens a window of the base over the base's map, as its buildings open it, once the base is known.
std::function<void(Driver&)> WithBase(WindowModel window, Args args = {}) {
    return [window, args](Driver& driver) {
        ShowMap(driver);
        MainHomeBasePanelManager::Instance().GetAllBuildData();
        MainHomeBasePanelManager::Instance().GetProductData(0);
        MainHomeBasePanelManager::Instance().GetCityFreeBattleInfo();
        driver.Advance(0.3f);
        driver.Open(window, args);
    };
}

void ShowSpeedUp(Driver& driver) {
    ShowMap(driver);
    auto& manager = MainHomeBasePanelManager::Instance();
    manager.GetAllBuildData();
    driver.Advance(0.3f);
    const auto* store = manager.data.GetMapItemData(8);
    MainHomeBasePanelManager::OpenSpeedUpPopForBuild(store->GetBuildHandleEndTime(), {8});
    driver.WaitFor(WindowModel::HomeBaseSpeedUpPop);
}

/// The talent window of one talent of the veteran's tree.
std::function<void(Driver&)> ShowTalent(int talentId) {
    return [talentId](Driver& driver) {
        MainHomeBasePanelManager::Instance().GetAllBuildData();
        TalentTreeManager::Instance().GetTalentTree();
        driver.Advance(0.3f);
        driver.Open(WindowModel::TalentTreeUpgradePop, {TalentTreeManager::Instance().data.GetItemData(talentId)});
    };
}

/// The map held in a drag, which names every building until a little after it ends.
void DragMap(Driver& driver) {
    ShowMap(driver);
    driver.Drag("MapContent", {0, -90});
}

/// The map, then a tap on one of its parts.
std::function<void(Driver&)> MapThenTap(std::string target) {
    return [target](Driver& driver) {
        ShowMap(driver);
        driver.Tap(target);
        driver.Advance(0.8f);
    };
}

/// A base still in ruins, for a player whose guides are on and whose lobby guides are done.
void GuidedNewBase(standin::Player& player) {
    standin::home_base::Of(player) = {};
    // Within the caps of a base in ruins, whose stores are not built yet.
    player.Item(ToInt(EItemType::Oil)).set_num(1'200);
    player.Item(ToInt(EItemType::Ore)).set_num(0);
    player.Item(ToInt(EItemType::SlgEnergy)).set_num(0);
    auto& setting = player.State<standin::UserSetting>();
    setting.isGuideOpen = true;
    setting.data = R"({"GuideSaveInfo":{"m_HadFinishParentGuideID":[20,30,40,44,45,46,80,82,100]}})";
}

/// The first guide of a new base: it speaks, then points at the repair button.
void ShowBaseGuide(Driver& driver, bool pointing) {
    ShowMap(driver);
    driver.WaitFor(WindowModel::GuideDialogueView);
    if (!pointing) return;
    driver.Tap("GuideDialogueView/btnNext");
    driver.WaitFor(WindowModel::GuideView);
}

const GalleryEntries kEntries{
    {.view = WindowModel::GuideDialogueView,
     .show = [](Driver& driver) { ShowBaseGuide(driver, false); },
     .account = GuidedNewBase,
     .variant = "HomeBase",
     .settle = 6},  // the line is written out letter by letter
    {.view = WindowModel::GuideView,
     .show = [](Driver& driver) { ShowBaseGuide(driver, true); },
     .account = GuidedNewBase,
     .variant = "HomeBaseRepair"},
    {.view = PanelModel::MainCastlePanel,
     .show = MapThenTap("itemContent1/HomeBaseItem/iconContent/icon"),
     .variant = "Bubble"},
    {.view = WindowModel::TalentTreeMainView, .show = WithBase(WindowModel::TalentTreeMainView)},
    {.view = WindowModel::MainBuildingView, .show = WithBase(WindowModel::MainBuildingView)},
    {.view = WindowModel::SLGTaskView},
    {.view = WindowModel::TalentTreeUpgradePop, .show = ShowTalent(1001)},
    {.view = WindowModel::TalentTreeUpgradePop, .show = ShowTalent(1002), .variant = "Researching"},
    {.view = WindowModel::TalentTreeUpgradePop, .show = ShowTalent(1005), .variant = "Locked"},
    {.view = WindowModel::TalentTreeAddPropertyPop, .show = WithBase(WindowModel::TalentTreeAddPropertyPop)},
    {.view = PanelModel::MainCastlePanel, .show = ShowMap},
    {.view = PanelModel::MainCastlePanel, .show = DragMap, .variant = "Dragged"},
    {.view = WindowModel::HomeBaseCanBuildListPop, .show = WithBase(WindowModel::HomeBaseCanBuildListPop, {12})},
    {.view = WindowModel::HomeBaseHandlePop, .show = WithBase(WindowModel::HomeBaseHandlePop, {MapItemArg{9}, false})},
    {.view = WindowModel::HomeBaseUpgradePop, .show = WithBase(WindowModel::HomeBaseUpgradePop, {MapItemArg{6}})},
    {.view = WindowModel::HomeBaseUpgradePop,
     .show = WithBase(WindowModel::HomeBaseUpgradePop, {MapItemArg{8}}),
     .variant = "Upgrading"},
    {.view = WindowModel::HomeBaseUpgradePop,
     .show = WithBase(WindowModel::HomeBaseUpgradePop, {MapItemArg{5}}),  // its next level waits on the main base
     .variant = "Locked"},
    {.view = WindowModel::HomeBaseFixPop, .show = WithBase(WindowModel::HomeBaseFixPop, {MapItemArg{7}})},
    {.view = WindowModel::HomeBaseSpeedUpPop, .show = ShowSpeedUp},
    {.view = WindowModel::HomeBaseUseRejecBattlePropPop, .show = WithBase(WindowModel::HomeBaseUseRejecBattlePropPop)},
    {.view = WindowModel::HandleQueueLimitPopView, .show = ShowQueueFull},
    {.view = WindowModel::HandleQueueLimitPopView,
     .show = ShowQueueFull,
     .account = AllWorkersHired,
     .variant = "SoldOut"},
};

}  // namespace
}  // namespace wk::drive
