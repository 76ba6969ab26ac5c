/*
 * Builds the gallery's pictures of the collection windows and gives the veteran player a
 * collection to show in them. Raise and Loaded return closures that open the collection window,
 * wait for its panel, and then open a second window over it. Other entries reach their view by
 * tapping a button of the collection window, or change the player's data first. The veteran trait
 * at the end writes the records and item counts that the pictures can draw on, so its ids and the
 * ids in the entries belong together.
 */
#include <tuple>

#include "proto/commerce/ctl_battlepass.pb.h"
#include "proto/map.h"
#include "proto/session/ctl.pb.h"
#include "standin/features/battle_passes.h"
#include "standin/features/collections.h"
#include "tools/drive/gallery.h"

namespace wk::drive {
namespace {

/// The upgrade window as a cell of the owned collection opens it, on one of its tabs.
std::function<void(Driver&)> Raise(int id, std::string tab) {
    return [id, tab](Driver& driver) {
        driver.Open(WindowModel::CollectionView);
        // The panel has to be there before another window goes over it; the short advance then
        // gives it time to settle.
        driver.WaitFor(PanelModel::CollectionPanel);
        driver.Advance(0.3f);
        // The second argument names the panel the window is opened from: the owned collection
        // here, the illustration panel in Loaded.
        driver.Open(WindowModel::CollectionUnlockView, {id, std::string("CollectionPanel")});
        if (!tab.empty()) driver.Tap(tab);
    };
}

/// Five collection trials fought: five levels of the pass reached.
void FoughtFiveTrials(standin::Player& player) {
    standin::AddPassProgress(player, md::BATTLE_PASS_TYPE_COLLECT_SYSTEM, 5);
}

// Empties the whole record map, so nothing the player owned before remains. The Empty variant of
// the condition tip depends on that.
void NothingCollected(standin::Player& player) { standin::CollectionsOf(player).clear_datamap(); }

/// Two new collectibles of a reward notice.
std::vector<md::RewardExtend> NewOnes() {
    // Runs while kEntries is being initialised, so it is built from constants alone and reads no
    // table.
    std::vector<md::RewardExtend> list;
    for (const int id : {12100502, 12100604}) {
        md::RewardExtend& entry = list.emplace_back();
        // The first mutable_rewarddata call creates the nested message and the second returns the
        // same one, so both values land in one reward.
        entry.mutable_rewarddata()->set_itemid(id);
        entry.mutable_rewarddata()->set_quantity(1);
        entry.set_tag(md::REWARD_TAG_NEW);
    }
    return list;
}

/// A window of one suit or collectible, once the collection has come.
std::function<void(Driver&)> Loaded(WindowModel view, int id) {
    // The id is passed on unchanged and its meaning depends on the view: the suit window gets 1,
    // the single preview gets the collectible 12100301.
    return [view, id](Driver& driver) {
        driver.Open(WindowModel::CollectionView);
        driver.WaitFor(PanelModel::CollectionPanel);
        driver.Advance(0.3f);
        driver.Open(view, {id, std::string("CollectIllustrationPanel")});
    };
}

// The short entries give just a view, or a view and its arguments; those with a show function do
// their own opening and tapping.
const GalleryEntries kEntries{
    {WindowModel::CollectionView},
    {.view = PanelModel::CollectionMainPanel, .show = [](Driver& driver) { driver.Open(WindowModel::CollectionView); }},
    {.view = PanelModel::CollectionPanel, .show = [](Driver& driver) { driver.Open(WindowModel::CollectionView); }},
    {.view = PanelModel::CollectionPanel,
     .show =
         [](Driver& driver) {
             driver.Open(WindowModel::CollectionView);
             driver.Tap("btnSelectType");
         },
     .variant = "Filter"},
    {.view = PanelModel::CollectIllustrationPanel,
     .show =
         [](Driver& driver) {
             driver.Open(WindowModel::CollectionView);
             // The button is tapped only after the panel has arrived.
             driver.WaitFor(PanelModel::CollectionPanel);
             driver.Tap("btnTujian");
         }},
    {.view = WindowModel::CollectConditionDesTipView,
     .show =
         [](Driver& driver) {
             driver.Open(WindowModel::CollectionView);
             driver.WaitFor(PanelModel::CollectionPanel);
             driver.Advance(0.3f);
             driver.Tap("btnAttrs");
         }},
    {.view = WindowModel::CollectConditionDesTipView, .account = NothingCollected, .variant = "Empty"},
    {WindowModel::CollectionNewGetView, {NewOnes()}},
    {WindowModel::CollectionSpecialOfferView},
    {WindowModel::CollectionShopView},
    {WindowModel::CollectTrialLevelPreView},
    {.view = WindowModel::CollectBattlePassView, .account = FoughtFiveTrials},
    {.view = PanelModel::CollectTreasurePanel,
     .show = [](Driver& driver) { driver.Open(WindowModel::CollectionView, {std::string("2")}); }},
    {.view = WindowModel::RecruitProbabilityView,
     .show =
         [](Driver& driver) {
             // The probability window is never opened by name here. The treasure panel's own
             // button brings it up, so the window starts with the same "2" as the treasure entry
             // and the panel is awaited before the tap.
             driver.Open(WindowModel::CollectionView, {std::string("2")});
             driver.WaitFor(PanelModel::CollectTreasurePanel);
             driver.Advance(0.3f);
             driver.Tap("btnInfo");
         },
     .variant = "Treasure"},
    {.view = PanelModel::CollectionSuitPanel,
     .show =
         [](Driver& driver) {
             driver.Open(WindowModel::CollectionView);
             driver.WaitFor(PanelModel::CollectionPanel);
             driver.Advance(0.3f);
             driver.Tap("btnSuit");
         }},
    {.view = WindowModel::CollectionSingleSuitView, .show = Loaded(WindowModel::CollectionSingleSuitView, 1)},
    {.view = WindowModel::CollectionSinglePreView, .show = Loaded(WindowModel::CollectionSinglePreView, 12100301)},
    {.view = WindowModel::CollectionUnlockView, .show = Raise(12100101, "btnTagLvUp")},
    {.view = WindowModel::CollectionUnlockView, .show = Raise(12100301, ""), .variant = "Star"},
    {.view = WindowModel::CollectionUnlockView, .show = Raise(12100601, ""), .variant = "Unlock"},
};

// The record carries its own id beside the map key, so both are written from the one parameter and
// cannot differ.
void Own(standin::Player& player, int id, int level, int star) {
    md::CollectData& record = *MapEntry(standin::CollectionsOf(player).mutable_datamap(), id).mutable_value();
    record.set_id(id);
    record.set_num(1);
    record.set_level(level);
    record.set_star(star);
}

/// A collector some weeks in: the first suit complete, a few more collectibles, cards and level cards to go on.
const VeteranTrait kVeteran([](standin::Player& player) {
    // Each row is id, level, star. The element type is deduced from the first row alone, so that
    // one must keep its std::tuple. Ids left out matter too: the Unlock entry opens 12100601, and
    // NewOnes announces 12100502 and 12100604 as new, and none of them is owned here.
    for (const auto& [id, level, star] : {std::tuple{12100101, 12, 3},
                                          {12100102, 8, 2},
                                          {12100103, 6, 2},
                                          {12100201, 5, 1},
                                          {12100301, 10, 3},
                                          {12100401, 3, 1},
                                          {12100501, 1, 1}}) {
        Own(player, id, level, star);
    }
    // These counts are set, not added, so they replace whatever the player held of the same items.
    for (const int card : {12200101, 12200202, 12200304, 12200601}) player.Item(card).set_num(6);
    player.Item(12209001).set_num(40);
    player.Item(12209002).set_num(12);
    player.Item(12209100).set_num(3);
});

}  // namespace
}  // namespace wk::drive
