#include "growth/equipment/lobby_chip_manager.h"
#include "lobby/profile/fight_value/combat_effect_detail_manager.h"
#include "lobby/profile/fight_value/combat_val_manager.h"
#include "lobby/profile/player_info_view.h"
#include "standin/feature.h"
#include "tools/drive/gallery.h"

namespace wk::drive {
namespace {

// Uses EditPlayer only to read. It relies on the callback having run before EditPlayer returns,
// because uid is filled by reference and returned at once. Index 33 is the thirty-fourth player,
// and a smaller world fails in at().
std::string StrangerUid(Driver& driver) {
    constexpr size_t kSomeoneStrong = 33;
    std::string uid;
    driver.Server().EditPlayer(
        [&](standin::Player& player) { uid = player.GetWorld().Players().at(kSomeoneStrong)->Uid(); });
    return uid;
}

void ShowStranger(Driver& driver) { driver.Open(WindowModel::PlayerInfoView, {StrangerUid(driver)}); }

/// As a leaderboard opens someone's card.
void ShowRanked(Driver& driver) {
    driver.Open(WindowModel::PlayerInfoView, {StrangerUid(driver), false, std::vector<std::string>{"showTips"}});
}

/// A level gained moves the fight value, and the next appraisal tells of it.
void ShowTip(Driver& driver) {
    CombatEffectDetailManager& values = CombatEffectDetailManager::Instance();
    // This first appraisal gives the value from before the level, so the second has something to
    // differ from.
    driver.Await(values.GetFightValueData());
    // The level rises on the server alone, say from 10 to 11, so the client learns of the change
    // only by asking again.
    driver.Server().EditPlayer([](standin::Player& player) { player.Role().set_level(player.Role().level() + 1); });
    driver.Await(values.GetFightValueData());
    // Nothing opens the tip here; it has to come up by itself after the second answer.
    driver.WaitFor(WindowModel::CombatEffectChangeTipView);
}

const GalleryEntries kEntries{
    {WindowModel::PlayerInfoAndSettingView},
    {.view = WindowModel::PlayerInfoView, .show = ShowStranger},
    {.view = PanelModel::PlayerInfoPanel, .show = ShowRanked},
    {.view = PanelModel::SettingPanel,
     .show =
         [](Driver& driver) {
             driver.Open(WindowModel::PlayerInfoAndSettingView, {PlayerInfoAndSettingType::Setting});
         }},
    {WindowModel::ChangeNameView},
    {.view = WindowModel::ChangeNameView,
     .show =
         [](Driver& driver) {
             driver.Open(WindowModel::ChangeNameView);
             driver.Tap("InputField");
         },
     .variant = "Editing"},
    {WindowModel::ChangeHeadView},
    {.view = WindowModel::ChangeHeadView, .args = {2}, .variant = "Frames"},
    {.view = WindowModel::ChangeHeadView, .args = {3}, .variant = "Titles"},
    {.view = WindowModel::ReprotGameView,
     .show =
         [](Driver& driver) {
             driver.Open(WindowModel::ReprotGameView);
             driver.Tap("其他问题");
         }},
    // As the profile opens it: for the chip package in use.
    {.view = WindowModel::CombatEffectDetailView,
     .show =
         [](Driver& driver) {
             // The package id is read when the picture is taken, not when kEntries is built.
             driver.Open(WindowModel::CombatEffectDetailView, {LobbyChipManager::Instance().GetCurrentPackageId()});
         }},
    {.view = WindowModel::CombatEffectChangeTipView, .show = ShowTip},
    {WindowModel::CombatValUpgradView, {true}},
    {.view = WindowModel::CombatValGotoView,
     .show =
         [](Driver& driver) {
             driver.Open(WindowModel::CombatValGotoView, {CombatValManager::Instance().GetWays().at(0)});
         }},
};

}  // namespace
}  // namespace wk::drive
