#include "standin/features/skill_cards.h"
#include "base/home_base/main_home_base_panel_manager.h"
#include "base/plunder/plunder_manager.h"
#include "base/skill_cards/plunder_skill_config_data.h"
#include "base/skill_cards/skill_preparation_manager.h"
#include "config/enums/base_build_type.h"
#include "config/enums/item_type.h"
#include "standin/features/home_base.h"
#include "tools/drive/gallery.h"
#include "ui/framework/ui_manager.h"

namespace wk::drive {
namespace {

/// The plot where the veteran's factory stands.
constexpr int kFactoryPlot = 13;
constexpr int kFactoryLevel = 2;
constexpr int kEnergy = ToInt(EItemType::SlgEnergy);
/// The main-base level that opens the third skill slot.
constexpr int kThirdSlotBaseLevel = 6;

/// A factory at work: two lines in the queue, cards in store, and a first plan with cards in both open slots.
void FactoryAtWork(standin::Player& player) {
    auto& plot = standin::home_base::Of(player).plots[kFactoryPlot];
    plot = {.buildId = ToId(BaseBuildTypeEnum::SlgEnergyFactory),
            .state = md::CITY_BUILD_STATE_BUILD,
            .level = kFactoryLevel};
    plot.productStart = player.Now() - 3600;
    player.Item(kEnergy).set_num(86);
    auto& factory = standin::skill_cards::Of(player);
    factory.stock = {{10001, 3}, {10002, 1}, {10003, 1}, {10004, 2}, {10005, 1},
                     {11301, 2}, {11302, 1}, {11304, 2}, {11307, 1}};
    factory.queue = {{.cardId = 11303, .count = 2}, {.cardId = 10003, .count = 1}};
    factory.headEnd = player.Now() + 95;
    auto& plan = factory.plans[0];
    plan[0] = {.baseSkill = 101, .cards = {10001, 10001, 10002, 10003}};
    plan[1] = {.baseSkill = 113, .cards = {11301, 11302}};
}

const VeteranTrait kVeteran(FactoryAtWork);

/// The factory on its way to level 3.
void FactoryUpgrading(standin::Player& player) {
    auto& plot = standin::home_base::Of(player).plots[kFactoryPlot];
    plot.state = md::CITY_BUILD_STATE_UPGRADING;
    plot.endTime = player.Now() + 245;
    plot.jobSerial = 9;
}

/// A main base a level short of the third skill slot, which shows its lock.
void ThirdSlotLocked(standin::Player& player) {
    for (auto& [position, plot] : standin::home_base::Of(player).plots) {
        if (plot.buildId == ToId(BaseBuildTypeEnum::Base)) plot.level = kThirdSlotBaseLevel - 1;
    }
}

/// Opens a window once the base and the factory are known, over the screen whose button opens it: the base's map
/// for the factory, the plunder window for the loadout.
std::function<void(Driver&)> WithFactory(WindowModel window, Args args = {}) {
    return [window, args](Driver& driver) {
        if (window == WindowModel::SkillPreparationMainView) {
            driver.Tap("horBtns/btnChallenge");
            driver.WaitFor(PanelModel::MainCastlePanel);
        } else {
            driver.Open(WindowModel::PlunderMainView);
        }
        MainHomeBasePanelManager::Instance().GetAllBuildData();
        driver.Advance(0.3f);
        driver.Await(SkillPreparationManager::Instance().SendToGetBuildSKillCardData());
        driver.Open(window, args);
    };
}

/// The order window of one card of the catalogue.
std::function<void(Driver&)> OrderCard(int baseSkill, int index) {
    return [baseSkill, index](Driver& driver) {
        WithFactory(WindowModel::SkillPreparationMainView, {PanelModel::SkillPreparationProducePanel})(driver);
        driver.WaitFor(PanelModel::SkillPreparationProducePanel);
        const auto cards =
            SkillPreparationManager::Instance().GetData().GetSkillPreparationCardListByBaseSkillIdSort(baseSkill);
        driver.Open(WindowModel::SkillPreparationCardQuickSelectView, {cards->at(index)});
    };
}

/// An editor of a slot of the first plan, once the loadout and the factory are known.
std::function<void(Driver&)> EditSlot(WindowModel window, int slot) {
    return [window, slot](Driver& driver) {
        WithFactory(WindowModel::PlunderSkillSettingConfigView)(driver);
        driver.WaitFor(WindowModel::PlunderSkillSettingConfigView);
        driver.Advance(0.5f);
        driver.Open(window, {PlunderManager::Instance().Data().SkillSettingData().FindSlot(0, slot)});
    };
}

void ShowStore(Driver& driver) {
    WithFactory(WindowModel::SkillPreparationMainView, {PanelModel::SkillPreparationBuildingPanel})(driver);
    const auto window = UIManager::GetWindow<UIWindowBase>(WindowModel::SkillPreparationMainView);
    window->OpenPanel(PanelModel::SkillPreparationInventoryPanel, {}, window->Get("Win/panelContent"));
    driver.WaitFor(PanelModel::SkillPreparationInventoryPanel);
}

const GalleryEntries kEntries{
    {.view = WindowModel::SkillPreparationMainView,
     .show = WithFactory(WindowModel::SkillPreparationMainView, {PanelModel::SkillPreparationProducePanel})},
    {.view = PanelModel::SkillPreparationProducePanel,
     .show = WithFactory(WindowModel::SkillPreparationMainView, {PanelModel::SkillPreparationProducePanel})},
    {.view = PanelModel::SkillPreparationBuildingPanel,
     .show = WithFactory(WindowModel::SkillPreparationMainView, {PanelModel::SkillPreparationBuildingPanel})},
    {.view = PanelModel::SkillPreparationBuildingPanel,
     .show = WithFactory(WindowModel::SkillPreparationMainView, {PanelModel::SkillPreparationBuildingPanel}),
     .account = FactoryUpgrading,
     .variant = "Upgrading"},
    {.view = PanelModel::SkillPreparationInventoryPanel, .show = ShowStore},
    {.view = WindowModel::SkillPreparationCardQuickSelectView, .show = OrderCard(101, 0)},
    {.view = WindowModel::PlunderSkillSettingConfigView,
     .show = WithFactory(WindowModel::PlunderSkillSettingConfigView)},
    {.view = WindowModel::PlunderSkillSettingConfigView,
     .show = WithFactory(WindowModel::PlunderSkillSettingConfigView),
     .account = ThirdSlotLocked,
     .variant = "Locked"},
    {.view = WindowModel::SkillEffectPreview, .show = EditSlot(WindowModel::SkillEffectPreview, 0)},
    {.view = WindowModel::PlunderSkillBaseConfigView, .show = EditSlot(WindowModel::PlunderSkillBaseConfigView, 1)},
    {.view = WindowModel::PlunderSkillCardConfigView, .show = EditSlot(WindowModel::PlunderSkillCardConfigView, 0)},
    {.view = WindowModel::PlunderSkillCardConfigView,
     .show = EditSlot(WindowModel::PlunderSkillCardConfigView, 1),
     .variant = "Grenade"},
};

}  // namespace
}  // namespace wk::drive
