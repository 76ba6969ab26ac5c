#include "activities/lottery/lucky_turntable_manager.h"
#include "config/enums/item_type.h"
#include "config/enums/system_function.h"
#include "core/format.h"
#include "core/game_const.h"
#include "lobby/player/func_type.h"
#include "standin/features/battle_passes.h"
#include "standin/features/invite_code.h"
#include "standin/features/turntables.h"
#include "standin/player.h"
#include "standin/world.h"
#include "tools/drive/gallery.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk::drive {
namespace {

constexpr int kLuckyTicket = 10700001;
constexpr int kStarTicket = 10700002;
constexpr int kCompass = 10700003;
constexpr int kLuckyStar = 10700004;

void HoldTickets(standin::Player& player) {
    player.Grant(kLuckyTicket, 36);
    player.Grant(kStarTicket, 6);
    player.Grant(kCompass, 12);
    player.Grant(kLuckyStar, 90);
}

/// The turntable pass of a player on the third day of the activity.
void OnTurntableThirdDay(standin::Player& player) {
    constexpr int kTurntablePassGroup = 3320;
    HoldTickets(player);
    standin::AddActivityPassProgress(player, kTurntablePassGroup, 2);
}

/// Draws through the window with the animation skipped, closing each reward window.
void DrawTimes(Driver& driver, std::string_view button, int times) {
    driver.Tap("skipAnimToggle");
    for (int i = 0; i < times; ++i) {
        driver.Tap(button);
        driver.WaitFor(WindowModel::CommonRewardView);
        UIManager::CloseWindow(WindowModel::CommonRewardView);
        driver.Advance(0.3f);
    }
    driver.Tap("skipAnimToggle");
}

constexpr EItemType kPurse[] = {EItemType::Coin, EItemType::Diamond, EItemType::Power};

/// The tickets, and draws made on the function's wheel on an earlier day: the wheel keeps what they took, while the
/// coins, diamonds and stamina they won are spent since, so that the title bar reads as on every other picture.
AccountEdit DrewBefore(EFuncType function, int count, int times) {
    return [=](standin::Player& player) {
        HoldTickets(player);
        std::vector<int64_t> purse;
        for (const EItemType item : kPurse) purse.push_back(player.Item(ToInt(item)).num());
        standin::DrawOnTurntable(player, ToInt(function), count, times);
        for (std::size_t i = 0; i < purse.size(); ++i) player.Item(ToInt(kPurse[i])).set_num(purse[i]);
    };
}

/// Two ten-draws made: the guarantee has come nearer and the first reward for accumulated draws waits.
const AccountEdit kLuckyDrawn = DrewBefore(EFuncType::LuckyTurntable, 10, 2);

/// A single draw whose light is still running round the wheel.
void ShowLuckyDrawing(Driver& driver) {
    driver.Open(WindowModel::LuckyTurntableView, {EFuncType::LuckyTurntable});
    driver.Tap("btnGet");
    driver.Advance(2.0f);
}

/// Three prizes gone from the star wheel; the fourth draw costs more.
const AccountEdit kStarDrawn = DrewBefore(EFuncType::LuckyTurntable3, 1, 3);

/// Three cells taken from the first ruin's treasure, the second tab still whole.
const AccountEdit kTreasureDrawn = DrewBefore(EFuncType::DoomTreasure, 1, 3);

/// The second ruin's treasure, whose big reward is a hero shown as a model.
void ShowSecondTreasure(Driver& driver) {
    driver.Open(WindowModel::DoomTreasureView, {EFuncType::DoomTreasure});
    driver.Tap("地堡宝藏");
    driver.Advance(0.5f);
}

/// A draw of the abyss treasure while its light runs over the cells.
void ShowAbyssDrawing(Driver& driver) {
    driver.Open(WindowModel::DoomTreasureView, {std::to_string(Configs::SYSTEM_FUNCTION_ELIMINATE2)});
    driver.Tap("btnGet");
    driver.Advance(1.5f);
}

/// The falcon's shards chosen as the big reward: the wheel shows the hero's model in their place.
void ShowLuckyModel(Driver& driver) {
    driver.Open(WindowModel::LuckyTurntableView, {EFuncType::LuckyTurntable});
    driver.Tap("btnSet");
    driver.WaitFor(WindowModel::LuckyTurntableSelectView);
    driver.Advance(0.3f);
    driver.TapAt(ReachablePoint(FindTargets("RewardSelectItem/PropItem")[2]).value());
    driver.Tap("btnSure");
    driver.WaitForClosed(WindowModel::LuckyTurntableSelectView);
    driver.Advance(1.0f);
}

/// A draw that the server refused for want of tickets, and its offer of them.
void ShowShortOfTickets(Driver& driver) {
    driver.Open(WindowModel::LuckyTurntableView, {EFuncType::LuckyTurntable});
    LuckyTurntableManager::Instance().getViewDataByFuncType(EFuncType::LuckyTurntable)->TryLucky({}, 10);
    driver.WaitFor(WindowModel::FastBuyPropView);
}

/// A player of a month's standing whose code two of the seeded players have bound.
void InviteTwo(standin::Player& player) {
    player.Role().set_createtime(player.Now() - 30 * 86400);
    int bound = 0;
    for (standin::Player* other : player.GetWorld().Players()) {
        if (other->IsSeeded() && bound++ < 2) standin::BindInvite(*other, player);
    }
}

/// On the one platform that shares, with its copy and share buttons.
void ShowInviteOnShare(Driver& driver) {
    GameConst::PlatformType = EPlatformType::WX;
    driver.Open(WindowModel::InviteCodeActivityView);
}

/// Two five-draws made: the wheel stands on whichever ring its big rewards have reached.
void ShowDoomAfterDraws(Driver& driver) {
    driver.Open(WindowModel::DoomTurntableView);
    DrawTimes(driver, "btnGetMult", 2);
}

/// A single draw of the doom turntable while the light runs round its outer ring.
void ShowDoomDrawing(Driver& driver) {
    driver.Open(WindowModel::DoomTurntableView);
    driver.Tap("btnGet");
    driver.Advance(1.5f);
}

constexpr int kHammer = ToInt(EItemType::Hammer);

void HoldHammers(standin::Player& player) { player.Grant(kHammer, 12); }

/// Smashes the egg at a position of the floor shown and waits out its reward window.
void SmashEgg(Driver& driver, std::string_view floor, int position) {
    driver.Tap(Format("{0}/egg{1}/btnClick", floor, position));
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.Advance(1.5f);
}

/// Smashes the first floor's eggs in order, up to a count or until its grand prize moves the window on.
void SmashFirstFloor(Driver& driver, int eggs) {
    driver.Open(WindowModel::SmashGoldEggsMainView, {EFuncType::SmashingGoldenEggs});
    driver.Advance(0.5f);
    const auto data = LuckyTurntableManager::Instance().getViewDataByFuncType(EFuncType::SmashingGoldenEggs);
    for (int position = 1; position <= eggs && data->GetSequenceCurrentRound() == 1; ++position)
        SmashEgg(driver, "type1", position);
    driver.Advance(1.0f);
}

/// Two eggs of the first floor opened on their prizes.
void ShowEggsSmashed(Driver& driver) { SmashFirstFloor(driver, 2); }

/// The first floor passed: the nine eggs of the second, whose big reward waits to be chosen.
void ShowEggsSecondFloor(Driver& driver) { SmashFirstFloor(driver, 4); }

/// The eggs smashed on the account that the tasks and the board both read: the first floor passed.
constexpr int kEggsSmashed = 4;

/// Two tasks to claim, the longer ones under way.
void ShowEggTasks(Driver& driver) {
    SmashFirstFloor(driver, kEggsSmashed);
    driver.Tap("btnTask");
    driver.WaitFor(WindowModel::SmashGoldEggsTaskView);
    driver.Advance(0.5f);
}

/// The hammer shop as its button on the activity opens it.
void ShowEggsShop(Driver& driver) {
    SmashFirstFloor(driver, 0);
    driver.Tap("content/btns/btnShop");
    driver.WaitFor(WindowModel::SmashGoldEggsShopView);
    driver.Advance(0.5f);
}

/// The lucky turntable's pass as its button on the turntable opens it.
void ShowTurntablePass(Driver& driver) {
    driver.Open(WindowModel::LuckyTurntableView, {EFuncType::LuckyTurntable});
    driver.Tap("Win/btnZhanling");
    driver.WaitFor(WindowModel::BattlePassPanel);
    driver.Advance(0.5f);
}

/// The golden eggs' pass as its button on the activity opens it.
void ShowEggsPass(Driver& driver) {
    SmashFirstFloor(driver, 0);
    driver.Tap("content/btns/btnZhanling");
    driver.WaitFor(WindowModel::SmashGoldBattlePassView);
    driver.Advance(0.5f);
}

/// The player stands on the board among the seeded players.
void ShowEggsRanks(Driver& driver) {
    SmashFirstFloor(driver, kEggsSmashed);
    driver.Tap("content/btns/btnRank");
    driver.WaitFor(WindowModel::SmashGoldEggsRankView);
    driver.Advance(0.5f);
}

void ShowEggsRankRewards(Driver& driver) {
    ShowEggsRanks(driver);
    driver.Tap("btnRewardPreview");
    driver.WaitFor(WindowModel::SmashGoldRankRewardView);
    driver.Advance(0.3f);
}

/// The fourth day of the koi: three issues drawn, fire coins for the day's gift, two sign-in days taken.
void FourthKoiDay(standin::Player& player) {
    player.Role().set_createtime(player.Now() - 3 * 86400);
    player.Grant(ToInt(EItemType::FireCoin), 240);
}

void ShowKoiBought(Driver& driver) {
    driver.Open(WindowModel::LuckyNewYearMainView);
    driver.Tap("buyBtn");
    driver.WaitFor(WindowModel::CommonConsumSureView);
    driver.Tap("btnSure");
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.Advance(0.5f);
}

/// A window over the turntable data that the lobby keeps for a function.
void OpenOver(Driver& driver, WindowModel window, EFuncType function) {
    driver.WaitUntil("the turntable", [function] {
        const auto data = LuckyTurntableManager::Instance().getViewDataByFuncType(function);
        return data && data->isOpen();
    });
    driver.Open(window, {LuckyTurntableManager::Instance().getViewDataByFuncType(function)});
}

const GalleryEntries kEntries{
    {.view = WindowModel::LuckyTurntableView, .args = {EFuncType::LuckyTurntable}, .account = HoldTickets},
    {.view = WindowModel::LuckyTurntableView,
     .args = {EFuncType::LuckyTurntable},
     .account = kLuckyDrawn,
     .variant = "Drawn"},
    {.view = WindowModel::LuckyTurntableView, .show = ShowLuckyDrawing, .account = HoldTickets, .variant = "Drawing"},
    {.view = WindowModel::LuckyTurntableView, .show = ShowLuckyModel, .account = HoldTickets, .variant = "Model"},
    {.view = WindowModel::LuckyTurntableView3, .args = {EFuncType::LuckyTurntable3}, .account = kStarDrawn},
    {.view = WindowModel::LuckyTurntableView2, .args = {EFuncType::LuckyTurntable2}, .account = HoldTickets},
    {.view = WindowModel::LoongTurntableView, .args = {EFuncType::LoongTurntable}, .account = HoldTickets},
    {.view = WindowModel::WeaponTurntableView, .args = {EFuncType::WeaponTurntable}, .account = HoldTickets},
    {.view = WindowModel::HeroTurntableView, .args = {EFuncType::HeroTurntable}, .account = HoldTickets},
    {.view = WindowModel::DoomTreasureView, .args = {EFuncType::DoomTreasure}, .account = kTreasureDrawn},
    {.view = WindowModel::DoomTreasureView, .show = ShowSecondTreasure, .variant = "Model"},
    {.view = WindowModel::DoomTreasureView, .show = ShowAbyssDrawing, .account = HoldTickets, .variant = "Abyss"},
    {.view = WindowModel::FastBuyPropView, .show = ShowShortOfTickets},
    {.view = WindowModel::LuckyTurntableView3,
     .args = {EFuncType::LuckyTurntableNow},
     .account = HoldTickets,
     .variant = "StarLuck"},
    {.view = WindowModel::LuckyTurntableView3,
     .args = {EFuncType::NianBeastArrive},
     .account = HoldTickets,
     .variant = "NianBeast"},
    {.view = WindowModel::LuckyTurntableView3,
     .args = {EFuncType::ActivityTurntable},
     .account = HoldTickets,
     .variant = "Activity"},
    {.view = WindowModel::LuckyTurntableExchangeView, .account = HoldTickets},
    {.view = WindowModel::DoomTurntableView, .show = ShowDoomAfterDraws, .account = HoldTickets},
    {.view = WindowModel::DoomTurntableView, .show = ShowDoomDrawing, .account = HoldTickets, .variant = "Drawing"},
    {.view = WindowModel::SmashGoldEggsMainView, .args = {EFuncType::SmashingGoldenEggs}, .account = HoldHammers},
    {.view = WindowModel::SmashGoldEggsMainView, .show = ShowEggsSmashed, .account = HoldHammers, .variant = "Smashed"},
    {.view = WindowModel::SmashGoldEggsMainView,
     .show = ShowEggsSecondFloor,
     .account = HoldHammers,
     .variant = "SecondFloor"},
    {.view = WindowModel::SmashGoldEggsShopView, .show = ShowEggsShop, .account = HoldHammers},
    {.view = WindowModel::SmashGoldEggsTaskView, .show = ShowEggTasks, .account = HoldHammers},
    {.view = WindowModel::BattlePassPanel, .show = ShowTurntablePass, .account = OnTurntableThirdDay},
    {.view = WindowModel::SmashGoldBattlePassView, .show = ShowEggsPass, .account = HoldHammers},
    {.view = WindowModel::SmashGoldEggsRankView, .show = ShowEggsRanks, .account = HoldHammers},
    {.view = WindowModel::SmashGoldRankRewardView, .show = ShowEggsRankRewards, .account = HoldHammers},
    {.view = WindowModel::LuckyNewYearMainView, .account = FourthKoiDay},
    {.view = WindowModel::LuckyNewYearMainView, .show = ShowKoiBought, .account = FourthKoiDay, .variant = "Bought"},
    {.view = WindowModel::NewYearLuckyListView,
     .show =
         [](Driver& driver) {
             driver.Open(WindowModel::LuckyNewYearMainView);
             driver.Tap("luckyDogBtn");
         },
     .account = FourthKoiDay},
    {.view = WindowModel::LuckyNewYearSignView, .account = FourthKoiDay},
    {.view = WindowModel::InviteCodeActivityView},
    {.view = WindowModel::InviteCodeActivityView,
     .show = ShowInviteOnShare,
     .account = InviteTwo,
     .variant = "Inviter"},
    {.view = WindowModel::InviteCodeActivityView,
     .show =
         [](Driver& driver) {
             driver.Open(WindowModel::InviteCodeActivityView);
             driver.Tap("邀请任务");
         },
     .account = InviteTwo,
     .variant = "Tasks"},
    {.view = WindowModel::LuckyTurntableSelectView,
     .show =
         [](Driver& driver) { OpenOver(driver, WindowModel::LuckyTurntableSelectView, EFuncType::LuckyTurntable); }},
    {.view = WindowModel::LuckyTurntableTipView,
     .show = [](Driver& driver) { OpenOver(driver, WindowModel::LuckyTurntableTipView, EFuncType::LuckyTurntable); }},
    {.view = WindowModel::LuckyTurntableTipView,
     .show = [](Driver& driver) { OpenOver(driver, WindowModel::LuckyTurntableTipView, EFuncType::LuckyTurntable3); },
     .variant = "Rates"},
};

}  // namespace
}  // namespace wk::drive
