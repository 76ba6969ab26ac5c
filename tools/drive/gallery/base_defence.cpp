#include "standin/features/base_defence.h"
#include "base/defence/deploy_manager.h"
#include "base/defence/zombies_brracks_manager.h"
#include "base/home_base/main_home_base_panel_manager.h"
#include "config/enums/base_build_type.h"
#include "config/enums/item_type.h"
#include "standin/features/home_base.h"
#include "tools/drive/gallery.h"

namespace wk::drive {
namespace {

// Keys into the home base's plots. Facility passes kFactoryPlot to its window and WithFactory
// builds on the same plot, so both must use one number.
constexpr int kBarracksPlot = 3, kFactoryPlot = 12;

/// A defended base on the veteran's grown base (barracks 5, command centre 6): kinds trained up and the first two
/// waves manned, the first to its last point of control power, the second in part; a soldier's level-up and the second
/// wave's are running.
void DefendedBase(standin::Player& player) {
    player.Item(ToInt(EItemType::Ore)).set_num(8'600);
    auto& defence = standin::base_defence::Of(player);
    const int64_t now = player.Now();
    // The first element names std::pair, which lets the bare braces after it convert. Kind 7 is
    // given no level here, and the "Locked" entry shows that kind.
    for (const auto& [kind, level] : {std::pair{1, 4}, {2, 3}, {3, 3}, {4, 1}, {5, 2}, {6, 2}})
        defence.kinds[kind].level = level;
    // End times count from the player's Now, so the time left is the same whenever the account is
    // made: 1420 here, 7540 for the second wave.
    defence.kinds[2].levelUpEnd = now + 1'420;
    defence.kinds[2].jobSerial = 90;
    auto& first = defence.waves[1];
    first.level = 3;
    first.slots = {{1, {1, 6}}, {2, {3, 3}}, {3, {6, 2}}};
    auto& second = defence.waves[2];
    // Only slot 1 is filled, which leaves slot 2 unmanned for the editor entry that opens wave 2,
    // slot 2.
    second.slots = {{1, {2, 5}}};
    second.upgradeEnd = now + 2 * 3600 + 340;
    second.jobSerial = 91;
}

void Fetch(Driver& driver) {
    // This call is not awaited, unlike the two requests below, so the clock is advanced to give
    // its answer time to arrive.
    MainHomeBasePanelManager::Instance().GetAllBuildData();
    driver.Advance(0.3f);
    driver.Await(DeployManager::Instance().ReqGetCommandPostBuild());
    driver.Await(ZombiesBrracksMananger::Instance().ReqGetAllMonsterInfo());
}

std::function<void(Driver&)> CommandCentre(PanelModel tab) {
    return [tab](Driver& driver) {
        Fetch(driver);
        driver.Open(WindowModel::DeployMainView, {tab});
        driver.WaitFor(tab);
    };
}

// Finds a wave by its own index, not its place in the list, and gives nullptr if none matches. It
// reads the manager's data, so Fetch must have run first.
DeployWavePtr Wave(int index) {
    for (const auto& wave : DeployManager::Instance().GetDeployData().GetWaveDataList()) {
        if (wave->WaveIndex() == index) return wave;
    }
    return nullptr;
}

std::function<void(Driver&)> WaveUpgrade(int index) {
    return [index](Driver& driver) {
        Fetch(driver);
        // Wave is called here and not while the closure is built, since kEntries is constructed
        // before any data has been fetched.
        driver.Open(WindowModel::DeployWaveUpgradeView, {Wave(index)});
    };
}

/// A slot's editor over the command centre's waves, where a tap on the slot opens it.
std::function<void(Driver&)> SlotEditor(int wave, int slot) {
    return [wave, slot](Driver& driver) {
        CommandCentre(PanelModel::DeployDetailPanel)(driver);
        const auto chosen = Wave(wave);
        // Slots are numbered from 1 but the list from 0: slot 3 reads element 2. The wave must
        // exist and the slot be at least 1, as both are used unchecked.
        driver.Open(WindowModel::MyDefendDeployView, {chosen, chosen->GetDeploySlotDatas()[slot - 1]});
    };
}

// Kind 0 stands for no kind and opens the window without arguments; any other number is looked up
// among the test subjects, after the build info has been awaited.
std::function<void(Driver&)> WithKinds(WindowModel window, int kind = 0) {
    return [window, kind](Driver& driver) {
        Fetch(driver);
        driver.Await(ZombiesBrracksMananger::Instance().ReqGetMonsterBuildInfo());
        if (kind == 0) {
            driver.Open(window);
            return;
        }
        driver.Open(window, {ZombiesBrracksMananger::Instance().GetZombiesBrracksData().FindZombieTestSubject(kind)});
    };
}

/// The barracks' last level but one: its next level brings a leader.
void TopBarracks(standin::Player& player) {
    DefendedBase(player);
    // Only the levels change, so each plot keeps the rest of what the account already had there.
    standin::home_base::Of(player).plots[kBarracksPlot].level = 9;
    standin::home_base::Of(player).plots[1].level = 10;
}

/// The training facility's window at the energy factory's plot; the training tab with an order being chosen.
std::function<void(Driver&)> Facility(PanelModel tab) {
    return [tab](Driver& driver) {
        Fetch(driver);
        driver.Open(WindowModel::ZombieProductionFacilityView, {kFactoryPlot, tab});
        driver.WaitFor(tab);
        // The add button is tapped for the training tab alone, and only after WaitFor has seen
        // that tab.
        if (tab != PanelModel::ZombieProductTrainningPanel) return;
        constexpr int kChosen = 5;
        for (int count = 0; count < kChosen; ++count) driver.Tap("operationContent/btnAdd");
    };
}

// The facility is the energy factory, the building of the skill cards' windows too: they show one name and picture.
void WithFactory(standin::Player& player) {
    DefendedBase(player);
    // Replaces the whole plot: fields not named here fall back to their defaults, whatever stood
    // there before.
    standin::home_base::Of(player).plots[kFactoryPlot] = {
        .buildId = ToId(BaseBuildTypeEnum::SlgEnergyFactory), .state = md::CITY_BUILD_STATE_BUILD, .level = 2};
}

// Several entries share a show step and differ by account or variant. "Raising" relies on kind 2's
// running level-up and "Running" on wave 2's upgrade, so changes to DefendedBase alter these
// pictures too.
const GalleryEntries kEntries{
    {.view = WindowModel::ZombieProductionFacilityView,
     .show = Facility(PanelModel::ZombieProductTrainningPanel),
     .account = WithFactory},
    {.view = PanelModel::ZombieProductTrainningPanel,
     .show = Facility(PanelModel::ZombieProductTrainningPanel),
     .account = WithFactory},
    {.view = PanelModel::ZombieProductBuildingPanel,
     .show = Facility(PanelModel::ZombieProductBuildingPanel),
     .account = WithFactory},
    {.view = WindowModel::ZombiesBrracksMainView,
     .show = WithKinds(WindowModel::ZombiesBrracksMainView),
     .account = DefendedBase},
    {.view = WindowModel::ZombiesBrracksMainView,
     .show = WithKinds(WindowModel::ZombiesBrracksMainView),
     .account = TopBarracks,
     .variant = "Leader"},
    {.view = WindowModel::ZombiesCategorizeView,
     .show = WithKinds(WindowModel::ZombiesCategorizeView),
     .account = DefendedBase},
    {.view = WindowModel::ZombiesCategorizeView,
     .show = WithKinds(WindowModel::ZombiesCategorizeView, 7),
     .account = DefendedBase,
     .variant = "Locked"},
    {.view = WindowModel::ZombiesDetailView,
     .show = WithKinds(WindowModel::ZombiesDetailView, 1),
     .account = DefendedBase},
    {.view = WindowModel::ZombiesDetailView,
     .show = WithKinds(WindowModel::ZombiesDetailView, 2),
     .account = DefendedBase,
     .variant = "Raising"},
    {.view = WindowModel::DeployMainView,
     .show = CommandCentre(PanelModel::DeployDetailPanel),
     .account = DefendedBase},
    {.view = PanelModel::DeployDetailPanel,
     .show = CommandCentre(PanelModel::DeployDetailPanel),
     .account = DefendedBase},
    {.view = PanelModel::DeployBuildingPanel,
     .show = CommandCentre(PanelModel::DeployBuildingPanel),
     .account = DefendedBase},
    {.view = WindowModel::DeployWaveUpgradeView, .show = WaveUpgrade(1), .account = DefendedBase},
    {.view = WindowModel::DeployWaveUpgradeView, .show = WaveUpgrade(2), .account = DefendedBase, .variant = "Running"},
    {.view = WindowModel::MyDefendDeployView, .show = SlotEditor(2, 2), .account = DefendedBase},
    {.view = WindowModel::MyDefendDeployView, .show = SlotEditor(1, 3), .account = DefendedBase, .variant = "Elite"},
};

}  // namespace
}  // namespace wk::drive
