#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/ports.h"
#include "lobby/levels/lobby_level_type.h"
#include "lobby/player/lobby_broadcast_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "lobby/shell/ui_main_view.h"
#include "proto/player/ctl_role.pb.h"
#include "standin/features/campaign.h"
#include "standin/player.h"
#include "standin/world.h"
#include "tools/drive/gallery.h"
#include "ui/framework/ui_manager.h"

namespace wk::drive {
namespace {

using Show = std::function<void(Driver&)>;

Show Tapping(std::vector<std::string> targets) {
    return [targets](Driver& driver) {
        for (const std::string& target : targets) {
            driver.Tap(target);
            driver.Advance(0.3f);
        }
    };
}

Show Tab(EFuncType function) {
    return [function](Driver& driver) {
        driver.Await(UIManager::GetWindow<UIMainView>(WindowModel::UIMainView)->OnBottomFuncBtnsClick(function));
    };
}

void ShowPrizeNews(Driver&) {
    LobbyBroadcastManager::pushBroadCastToList({.message = "恭喜 <color=#FFD25E>晨星</color> 完美通关了第20关！"});
}

void ShowAnnouncement(Driver&) {
    LobbyBroadcastManager::pushBroadCastToList(
        {.type = EBoradCastType::Global, .message = "欢迎来到前线，指挥官！守住城墙，夺回家园。", .showTime = 20});
}

/// A team with one of the world's players, who wears a face of their own.
void ShowTeam(Driver& driver) {
    const auto mate = std::make_shared<md::RoleBaseInfo>();
    driver.Server().EditPlayer([&mate](standin::Player& self) {
        const auto players = self.GetWorld().Players();
        const auto other = std::ranges::find_if(players, [&self](const auto& player) {
            return player->IsSeeded() && player->Role().headimg().headdata() != self.Role().headimg().headdata();
        });
        if (other != players.end()) *mate->mutable_roleinfo() = (*other)->Role();
    });
    const std::string uid = mate->roleinfo().uid();
    ports::Team.Bind([mate, uid] { return LobbyTeam{ports::Uid(), {ports::Uid(), uid}, 4, {{uid, mate}}}; });
    EventDispatcher::Fire(kOnJoinCustomTeamRsp);
}

/// The competition banner turns every 6 s while several competitions run, for 2 s each time: its picture is taken
/// just after a turn, as it stands still and square to the screen.
void ShowBannerAtRest(Driver& driver) {
    constexpr float kTurnPeriod = 6.5f;
    constexpr float kSquareDegrees = 0.5f;
    Tapping({"SwitchL", "SwitchL"})(driver);
    const Ref<Node> banner = driver.Find("ShortPointBtnView/btnShortPoint");
    if (!banner) throw std::runtime_error("the battle tab shows no competition banner");
    const auto turned = [&banner] { return std::abs(banner->LocalEulerAngles().x) > kSquareDegrees; };
    driver.WaitUntil("the competition banner to turn", turned, kTurnPeriod);
    driver.WaitUntil("the competition banner to come to rest", [&turned] { return !turned(); }, kTurnPeriod);
}

void ShowBonusPeriod(Driver&) {
    ports::CompetitionOfLevel.Bind([](int) { return LevelCompetition{.canChangePower = true, .bonusSeconds = 5400}; });
    EventDispatcher::Fire(kRefreshShortPointSuccess);
}

AccountEdit Passed(int level) {
    return [level](standin::Player& player) { player.Role().set_battlelevel(level); };
}

/// The levels passed that open the challenge, and with it the mode list.
constexpr int kChallengeOpensAt = 5;

/// Early on, while most modes and some tabs are still locked.
void MakeNewcomer(standin::Player& player) {
    constexpr int kPassed = 2;
    player.Role().set_battlelevel(kPassed);
    player.Role().set_level(kPassed);
    // The shared account has played further; a newcomer has no record of the levels ahead.
    auto& levels = player.State<standin::Campaign>().levels;
    levels.erase(levels.upper_bound(kPassed), levels.end());
}

const GalleryEntries kEntries{
    {.view = WindowModel::UIMainView, .show = Tapping({})},
    {.view = WindowModel::MainTitleView, .show = Tapping({}), .account = Passed(15)},
    {.view = PanelModel::MainTitlePanel, .show = Tapping({"SwitchR"})},
    {.view = PanelModel::MainBattlePanel, .show = ShowBannerAtRest},
    {.view = PanelModel::MainBattlePanel, .show = Tapping({"SwitchL", "toggleElite"}), .variant = "Elite"},
    {.view = PanelModel::MainBattlePanel, .show = ShowTeam, .variant = "Team"},
    {.view = PanelModel::MainBattlePanel, .show = ShowBonusPeriod, .variant = "Bonus"},
    {.view = WindowModel::MainBoxRewardTipView, .show = Tapping({"8_1/btnReward3"})},
    // As the level cell opens it: for the campaign's levels.
    {.view = WindowModel::SelectBattleLevelView,
     .show =
         [](Driver& driver) {
             // The pad as a player leaves it who has typed a cleared level.
             driver.Open(WindowModel::SelectBattleLevelView, {LobbyLevelType::Normal});
             driver.Tap("btnNum7");
         }},
    {.view = WindowModel::MainBattleModelSelectView, .show = Tapping({"MainBattlePanel/btnChallenge"})},
    // Just as the challenge button appears: the modes that open later are left out of the list.
    {.view = WindowModel::MainBattleModelSelectView, .account = Passed(kChallengeOpensAt), .variant = "Locked"},
    {.view = WindowModel::UIMainView, .show = Tapping({}), .account = MakeNewcomer, .variant = "Locked"},
    {.view = WindowModel::LobbyIconContainView, .show = Tapping({"systemMenuBtn"})},
    {.view = WindowModel::LobbyBroadcastView, .show = ShowPrizeNews, .settle = 1.5f},
    {.view = WindowModel::LobbyBroadcastView, .show = ShowAnnouncement, .variant = "Announcement", .settle = 6},
    {WindowModel::MiniGameBattleModelSelectView},
    {WindowModel::EarlyEnergyReply},
    {.view = PanelModel::MainEquipPanel, .show = Tab(EFuncType::Equip)},
    {.view = PanelModel::MainGuildPanel, .show = Tab(EFuncType::Guild)},
};

}  // namespace
}  // namespace wk::drive
