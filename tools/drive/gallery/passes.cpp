#include <functional>
#include <string>

#include "commerce/pass/battle_pass_manager.h"
#include "commerce/pass/lobby_month_card_manager.h"
#include "config/enums/item_type.h"
#include "config/enums/month_card.h"
#include "standin/feature.h"
#include "standin/features/challenge.h"
#include "standin/server.h"
#include "tools/drive/gallery.h"
#include "ui/framework/ui_manager.h"

namespace wk::drive {
namespace {

constexpr int kEnergyAdvancedTrack = 2;
constexpr int kLevelLuxuryTrack = 33;
constexpr int kSeasonPoints = ToInt(EItemType::UserSeasonBattlePassIntegral);
constexpr int kSeasonDaysLeft = 3;
constexpr int kSeasonLuxuryTrack = 5003;
constexpr int kFloorsCleared = 10;

/// Holds the privilege card, whose daily reward waits, and the lifelong card, whose reward is taken.
void HoldCards(standin::Player& player) {
    player.Grant(Configs::MONTH_CARD_SWEEP, 1);
    player.Grant(Configs::MONTH_CARD_FOREVER, 1);
}

/// Has spent energy into the energy pass's fourth level and passed twelve levels, which offers both pass gifts.
void PlayThePasses(standin::Player& player) {
    player.Grant(ToInt(EItemType::Power), 290);
    player.Take(ToInt(EItemType::Power), 290);
    player.Role().set_battlelevel(12);
}

/// Has gathered the season's first level and half its second.
void PlayTheSeason(standin::Player& player) { player.Grant(kSeasonPoints, 250); }

/// Has passed five campaign levels, which reaches the adventure fund's first levels.
void PlayTheFunds(standin::Player& player) { player.Role().set_battlelevel(5); }

/// Has cleared ten floors of the challenge tower, which reaches the challenge funds' first levels.
void ClimbTheTower(standin::Player& player) {
    player.Role().set_battlelevel(5);
    standin::ChallengeFloorsCleared(player) = kFloorsCleared;
}

void ShowChallengeFunds(Driver& driver) {
    driver.Open(WindowModel::FundBattlePassView);
    driver.WaitForText("冒险基金");
    driver.Tap("Win/Bot/rectPassMenues/toggleChallenge");
    driver.WaitForText("登顶基金");
}

/// The funds' fetch refused before they ever came, as after a return to the login screen.
void ShowFundsNotCome(Driver& driver) {
    BattlePassManager::Instance().PassData().Clear();
    driver.ExpectError("refused with 600");
    driver.Server().Inject(
        {.kind = standin::Fault::Kind::Refuse, .command = md::CMD_GET_ACTIVITY_BATTLE_PASS_DATA, .times = 2});
    driver.Open(WindowModel::FundBattlePassView);
    driver.WaitForText("基金数据尚未送达，请稍后重新打开");
}

/// The pass gift once a reward is chosen, which shows the reward and what it does.
void ChosePassGiftReward(Driver& driver) {
    driver.Open(WindowModel::PassGift);
    driver.Tap("Win/boxContent/btnSelect");
    driver.Tap("Win/boxChip/boxChipList/Chip0");
    // Picking a reward also tells what it is; the tip is not what this picture is of.
    UIManager::CloseWindow(WindowModel::PropDescTipView);
    driver.Tap("Win/boxChip/btnChipConfirm");
}

/// The pass-check window on another tab.
std::function<void(Driver&)> ShowTab(std::string tab) {
    return [tab](Driver& driver) {
        driver.Open(WindowModel::PassCheck);
        driver.Tap(tab);
    };
}

void OfferPrivilegeCard(Driver& driver) {
    LobbyMonthCardManager::Instance().ShowSingleBuyMonthCardView(Configs::MONTH_CARD_SWEEP, false);
    driver.WaitFor(WindowModel::MonthCardView);
}

const GalleryEntries kEntries{
    {WindowModel::PassCheckBuyPreviewView, {kEnergyAdvancedTrack}},
    {.view = WindowModel::PassCheckBuyPreviewView, .args = {kLevelLuxuryTrack}, .variant = "ForGood"},
    {.view = WindowModel::PassCheck, .account = PlayThePasses},
    {.view = PanelModel::PassCheckPanel, .show = ShowTab("体力通行证"), .account = PlayThePasses},
    {.view = PanelModel::LoginPassCheckPanel, .show = ShowTab("登录通行证"), .account = PlayThePasses},
    {.view = PanelModel::PassLevelPassCheckPanel, .show = ShowTab("关卡通行证"), .account = PlayThePasses},
    {.view = PanelModel::PlayerLevelPassCheckPanel, .show = ShowTab("等级通行证"), .account = PlayThePasses},
    {.view = WindowModel::PassGift, .account = PlayThePasses},
    {.view = WindowModel::PassGift, .show = ChosePassGiftReward, .account = PlayThePasses, .variant = "Chosen"},
    {.view = WindowModel::SeasonBattlePassView, .account = PlayTheSeason},
    {WindowModel::SeasonBattlePassNoticeView, {kSeasonDaysLeft}},
    {.view = WindowModel::ActivityPassCheckBuyPreviewView, .args = {kSeasonLuxuryTrack}, .account = PlayTheSeason},
    {.view = WindowModel::FundBattlePassView, .account = PlayTheFunds},
    {.view = WindowModel::FundBattlePassView,
     .show = ShowChallengeFunds,
     .account = ClimbTheTower,
     .variant = "Challenge"},
    {.view = WindowModel::FundBattlePassView, .show = ShowFundsNotCome, .variant = "NotCome"},
    {WindowModel::MonthCardView},
    {.view = WindowModel::MonthCardView, .account = HoldCards, .variant = "Held"},
    {.view = WindowModel::MonthCardView, .show = OfferPrivilegeCard, .variant = "OneCard"},
};

}  // namespace
}  // namespace wk::drive
