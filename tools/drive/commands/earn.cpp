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
/// For a window to open or close, in virtual seconds.
constexpr float kWait = 0.5f;

/// What the shop gives at no cost in the game's currencies: a pack for money, through the channel, a weapon chest's
/// free draw and a chip chest's draw for an advert. So every item that changes hands is shown.
constexpr const char* kPurchases[] = {"ShopLevelPassPack/buyBtn",
                                      "GunBoxShopItem/grid/GunBoxItem/box/btnsNode/hor/btnFree",
                                      "ChipShopItem/grid/ShopBoxCommonItem/btnsNode/hor/btnAdFree"};

/// Up the shop's list, from its top, far enough to show the chests' draw buttons.
constexpr Vec2 kToTheChests{0, 900};

using Counts = std::map<int, int64_t>;

/// Flushed at once: the process may be killed at any moment. Energy is left out, since it comes and goes unannounced.
void Report(std::string_view what, Counts counts) {
    counts.erase(ToInt(EItemType::Power));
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

/// The cells of a list of rewards, and the list, which shows each reward once.
struct Shown {
    Ref<Node> list;
    std::vector<Ref<PropItem>> cells;
};

Shown Strip(const Ref<PropStrip>& strip) { return strip ? Shown{strip->GetNode(), strip->Cells()} : Shown{}; }

/// A chest draw's result lists its cells by hand.
Shown DrawnCells(UIWindowBase& window) {
    const Ref<Node> list = window.GetNode()->Find("Win/Scroll View");
    Shown shown{list, {}};
    std::vector<Ref<Node>> below = list ? list->Children() : std::vector<Ref<Node>>{};
    while (!below.empty()) {
        const Ref<Node> node = below.back();
        below.pop_back();
        if (!node->ActiveInHierarchy()) continue;
        if (node->Name() == "PropItem") shown.cells.push_back(window.GetWidget<PropItem>(node));
        for (const Ref<Node>& child : node->Children()) below.push_back(child);
    }
    return shown;
}

/// The reward window, a chest draw's result or a battle's summary; empty while none is up.
Shown RewardsOnScreen() {
    const auto window = UIManager::GetWindow<UIWindowBase>(WindowModel::CommonRewardView);
    if (window && window->GetNode()) return Strip(window->GetWidget<PropStrip>("Win/Scroll View"));
    const auto draw = UIManager::GetWindow<UIWindowBase>(WindowModel::ShopChipBoxRewardView);
    if (draw && draw->GetNode()) return DrawnCells(*draw);
    const auto battle = UIManager::GetWindow<UIWindowBase>(WindowModel::UIBattleMainView);
    const auto summary = battle ? battle->GetPanel(PanelModel::BattleSummaryPanel) : nullptr;
    const auto panel = summary ? summary->GetPanel(PanelModel::CommonRewardPanel) : nullptr;
    return panel && panel->GetNode() ? Strip(panel->GetWidget<PropStrip>("Scroll View")) : Shown{};
}

/// Reports each reward in the frame that first shows it.
class Witness : public Object {
public:
    Task<> Watch() {
        for (Ref<Node> reported;; co_await NextFrame(this)) {
            const Shown shown = RewardsOnScreen();
            if (!shown.list || shown.list == reported || shown.cells.empty()) continue;
            reported = shown.list;
            Counts counts;
            for (const Ref<PropItem>& cell : shown.cells) counts[cell->ItemId()] += cell->ItemNum();
            Report("shown " + source, counts);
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

/// Takes each of the shop's offers that is open and reachable, and goes back to the battle tab. The packs are many, so
/// a pack's reward names no source.
void Shop(Driver& driver) {
    if (!TapIfReachable(driver, "btnShop")) return;
    driver.Advance(kWait);
    for (const char* button : kPurchases) {
        if (button == kPurchases[1] && driver.Find("BlackMarket")) driver.Drag("BlackMarket", kToTheChests);
        if (!TapIfReachable(driver, button)) continue;
        driver.Advance(kWait);
        // A draw's result first plays the chest's opening, which a tap skips.
        for (const char* close : {"btnMask", "btnSure"}) {
            if (TapIfReachable(driver, close)) driver.Advance(kWait);
        }
    }
    // Whatever the purchases left open closes first.
    for (int i = 0; i < kPrompts && !TapIfReachable(driver, "战斗"); ++i) FollowPrompt(driver);
    driver.Advance(kWait);
}

int Earn(const DriverOptions& options) {
    Driver driver(options);
    driver.Login();
    Report("owned", Owned());
    driver.Server().EditPlayer(
        [](standin::Player& player) { player.Item(ToInt(EItemType::Power)).set_num(kRefilledEnergy); });

    const auto witness = std::make_shared<Witness>();
    witness->Watch();
    ClaimRewards(driver, *witness);
    Shop(driver);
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
