#include "standin/features/fishing.h"
#include "activities/fishing/fishing_main_view.h"
#include "config/enums/item_type.h"
#include "proto/activity/ctl_activity.pb.h"
#include "standin/features/tasks.h"
#include "standin/player.h"
#include "tools/drive/gallery.h"
#include "ui/framework/ui_manager.h"

namespace wk::drive {
namespace {

constexpr int kLure = ToInt(EItemType::FishingLure), kScoreCoin = ToInt(EItemType::FishingScore),
              kKingToken = ToInt(EItemType::FishingGetBossCertify);
constexpr int kBay = 1, kReef = 2;
/// The score tier of 500, and the first step of the lure chain.
constexpr int kFirstScoreTier = 1028101, kFirstLureStep = 1028201;

/// Each fish by how many were landed.
std::vector<int> Haul(std::initializer_list<std::pair<int, int>> counts) {
    std::vector<int> fish;
    for (const auto [id, count] : counts) fish.insert(fish.end(), count, id);
    return fish;
}

/// A week of fishing: the bay until its score (608) opens the reef, then the reef, 1712 in all with nine king tokens
/// from its big fish; the 500 tier and the first lure step claimed. Lures are left for the larger multipliers.
void Angler(standin::Player& player) {
    const std::vector<int> bay =
        Haul({{11200001, 8}, {11200002, 6}, {11200003, 5}, {11200004, 4}, {11200005, 4}, {11200006, 2}});
    const std::vector<int> reef =
        Haul({{11200002, 4}, {11200004, 4}, {11200005, 3}, {11200006, 2}, {11200007, 7}, {11200008, 2}});
    player.Grant(kLure, 60 + static_cast<int>(bay.size() + reef.size()));
    standin::fishing::Land(player, kBay, bay);
    standin::fishing::Land(player, kReef, reef);
    standin::Rewards claimed;
    for (const int task : {kFirstScoreTier, kFirstLureStep}) standin::ClaimTask(player, task, claimed);
}

Ref<FishingMainView> OpenPond(Driver& driver) {
    driver.Open(WindowModel::FishingMainView);
    driver.Advance(0.5f);
    return UIManager::GetWindow<FishingMainView>(WindowModel::FishingMainView);
}

/// The marker sweeps over the zones.
void ShowAiming(Driver& driver) {
    OpenPond(driver);
    driver.Tap("btnFishOne");
    driver.Advance(0.3f);
}

/// The fish has bitten, and the reel has been held for a moment: the line runs from the rod to the fish. A longer
/// hold would snap the rod, as each tick of it adds to the tension.
void ShowFighting(Driver& driver) {
    const auto view = OpenPond(driver);
    driver.Tap("btnFishOne");
    driver.Advance(0.2f);
    driver.Tap("btnStop");
    driver.WaitUntil("the bite", [&] { return view->IsFishing(); });
    driver.Hold("btnReel", 0.15f);
}

using Rewards = google::protobuf::RepeatedPtrField<md::Reward>;
using Fish = google::protobuf::RepeatedPtrField<md::FishRewardData>;

Rewards CatchRewards() {
    Rewards rewards;
    for (const auto [item, count] :
         {std::pair(ToInt(EItemType::Coin), 1450), std::pair(kScoreCoin, 64), std::pair(kKingToken, 1)}) {
        md::Reward& reward = *rewards.Add();
        reward.set_itemid(item);
        reward.set_quantity(count);
    }
    return rewards;
}

Fish Catch() {
    Fish fish;
    for (const auto [id, weight] : {std::pair(11200003, 2.8f), std::pair(11200007, 27.5f), std::pair(11200001, 0.7f)}) {
        md::FishRewardData& one = *fish.Add();
        one.set_fishid(id);
        one.set_weight(weight);
    }
    return fish;
}

Rewards Consolation() {
    Rewards rewards;
    md::Reward& reward = *rewards.Add();
    reward.set_itemid(kScoreCoin);
    reward.set_quantity(6);
    return rewards;
}

/// The carbon rod bought; the bamboo one in use.
void TwoRods(standin::Player& player) {
    Angler(player);
    player.Grant(11101002, 1);
}

const GalleryEntries kEntries{
    {.view = WindowModel::FishingMainView, .account = Angler},
    {.view = WindowModel::FishingMainView, .show = ShowAiming, .account = Angler, .variant = "Aiming"},
    {.view = WindowModel::FishingMainView, .show = ShowFighting, .account = Angler, .variant = "Fighting"},
    {WindowModel::FishingRewardView, {CatchRewards(), Catch(), 1, 2024}},
    {WindowModel::FishingFailRewardView, {Consolation(), Fish(), 0, 2025}},
    {.view = WindowModel::FishingFailRewardView, .args = {Consolation(), Fish(), 0, 2026}, .variant = "Snapped"},
    {.view = WindowModel::FishingExchangeView, .args = {1003}, .account = Angler},
    {.view = WindowModel::FishingExchangeView,
     .show =
         [](Driver& driver) {
             driver.Open(WindowModel::FishingExchangeView, {1003});
             driver.Advance(0.5f);
             driver.Tap("btnSpecial");
         },
     .account = Angler,
     .variant = "Special"},
    {.view = WindowModel::FishingRankView, .account = Angler},
    {.view = WindowModel::MazeRankRewardView,
     .show =
         [](Driver& driver) {
             driver.Open(WindowModel::FishingRankView);
             driver.Advance(0.5f);
             driver.Tap("btnShowReward");
         },
     .account = Angler,
     .variant = "Fishing"},
    {.view = WindowModel::FishingShopView, .args = {1002}, .account = Angler},
    {.view = WindowModel::FishingShopView, .args = {1004}, .account = Angler, .variant = "Shop"},
    {.view = WindowModel::FishinShopNumSelectView,
     .show =
         [](Driver& driver) {
             driver.Open(WindowModel::FishingShopView, {1004});
             driver.Advance(0.5f);
             driver.Tap("btnBuy");
             driver.WaitFor(WindowModel::FishinShopNumSelectView);
             driver.Tap("btnAdd");
         },
     .account = Angler},
    {.view = PanelModel::FishingScoreRewardPanel,
     .show =
         [](Driver& driver) {
             OpenPond(driver)->OpenPanel(PanelModel::FishingScoreRewardPanel);
             driver.Advance(0.5f);
         },
     .account = Angler},
    {.view = PanelModel::FishingSwitchRodPanel,
     .show =
         [](Driver& driver) {
             OpenPond(driver);
             driver.Tap("btnSwitchRod");
         },
     .account = TwoRods},
};

}  // namespace
}  // namespace wk::drive
