#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <map>

#include "config/tables/item_config.h"
#include "core/ports.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/task/waits.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "standin/player.h"
#include "tools/drive/battle_bot.h"
#include "tools/drive/lobby_bot.h"
#include "tools/drive/subcommand.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/prop_strip.h"

namespace wk::drive {
namespace {

constexpr int kRefilledEnergy = 30;
constexpr int kChests = 3;
/// Enough to see the unlocks and a guide through.
constexpr int kPrompts = 12;

using Counts = std::map<int, int64_t>;

/// Flushed at once: the process may be killed at any moment. Energy is left out, since it comes and goes unannounced.
void Report(std::string_view what, Counts counts) {
    counts.erase(standin::items::kPower);
    std::string line(what);
    for (const auto& [item, count] : counts) line += fmt::format(" {}={}", item, count);
    fmt::print("{}\n", line);
    std::fflush(stdout);
}

Counts Owned() {
    Counts counts;
    for (const auto& item : Configs::ItemConfig()) {
        if (const int64_t count = ports::ItemCount(item.Id)) counts[item.Id] = count;
    }
    return counts;
}

/// The cells of the reward window, or of a battle's summary; null while neither is up.
Ref<PropStrip> RewardsOnScreen() {
    const auto window = UIManager::GetWindow<UIWindowBase>(WindowModel::CommonRewardView);
    if (window && window->GetNode()) return window->GetWidget<PropStrip>("Win/Scroll View");
    const auto battle = UIManager::GetWindow<UIWindowBase>(WindowModel::UIBattleMainView);
    const auto summary = battle ? battle->GetPanel(PanelModel::BattleSummaryPanel) : nullptr;
    const auto panel = summary ? summary->GetPanel(PanelModel::CommonRewardPanel) : nullptr;
    return panel && panel->GetNode() ? panel->GetWidget<PropStrip>("Scroll View") : nullptr;
}

/// Reports each reward in the frame that first shows it.
class Witness : public Object {
public:
    Task<> Watch() {
        for (Ref<PropStrip> reported;; co_await NextFrame(this)) {
            const Ref<PropStrip> strip = RewardsOnScreen();
            if (!strip || strip == reported || strip->Cells().empty()) continue;
            reported = strip;
            Counts shown;
            for (const Ref<PropItem>& cell : strip->Cells()) shown[cell->ItemId()] += cell->ItemNum();
            Report("shown " + source, shown);
        }
    }

    /// Names a reward that can be had only once.
    std::string source = "-";
};

/// Tries every chest of the selected level, opened or not.
void ClaimRewards(Driver& driver, Witness& witness) {
    for (int i = 0; i < kPrompts && LogicSceneManager::Instance().CurIsLobbyScene(); ++i) FollowPrompt(driver);
    const int index = LobbyBattleLevelManager::curSelectLevelIndex;
    for (int chest = 1; chest <= kChests; ++chest) {
        const std::string button = fmt::format("{}_1/btnReward{}", index, chest);
        witness.source = button;
        const bool tapped = TapIfReachable(driver, button);
        witness.source = "-";
        if (tapped) FollowPrompt(driver);
    }
}

int Earn(const DriverOptions& options) {
    Driver driver(options);
    driver.Login();
    Report("owned", Owned());
    driver.Server().EditPlayer(
        [](standin::Player& player) { player.Item(standin::items::kPower).set_num(kRefilledEnergy); });

    const auto witness = std::make_shared<Witness>();
    witness->Watch();
    ClaimRewards(driver, *witness);
    GoToNextBattle(driver);
    PlayBattle(driver);
    ClaimRewards(driver, *witness);
    Report("owned", Owned());
    driver.Finish();
    return EXIT_SUCCESS;
}

const Subcommand kEarn("earn", "Play the saved account's next level, open its chests and list what is shown and owned",
                       [](CLI::App&) -> Subcommand::Action { return Earn; });

}  // namespace
}  // namespace wk::drive
