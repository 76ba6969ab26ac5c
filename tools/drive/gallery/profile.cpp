#include "lobby/profile/fight_value/combat_val_manager.h"
#include "lobby/profile/player_info_view.h"
#include "standin/feature.h"
#include "tools/drive/gallery.h"
#include "ui/framework/ui_manager.h"

namespace wk::drive {
namespace {

void ShowStranger(Driver& driver) {
    constexpr size_t kSomeoneStrong = 33;
    std::string uid;
    driver.Server().EditPlayer(
        [&](standin::Player& player) { uid = player.GetWorld().Players().at(kSomeoneStrong)->Uid(); });
    driver.Open(WindowModel::PlayerInfoView, {uid});
}

void ShowTip(Driver& driver) {
    UIManager::OpenWindow(WindowModel::CombatEffectChangeTipView, {12345, 500});
    driver.WaitFor(WindowModel::CombatEffectChangeTipView);
}

const GalleryEntries kEntries{
    {WindowModel::PlayerInfoAndSettingView},
    {.view = WindowModel::PlayerInfoView, .show = ShowStranger},
    {.view = PanelModel::PlayerInfoPanel,
     .show =
         [](Driver& driver) {
             driver.Open(WindowModel::PlayerInfoView, {"", false, std::vector<std::string>{"showTips"}});
         }},
    {.view = PanelModel::SettingPanel,
     .show =
         [](Driver& driver) {
             driver.Open(WindowModel::PlayerInfoAndSettingView, {PlayerInfoAndSettingType::Setting});
         }},
    {WindowModel::ChangeNameView},
    {WindowModel::ChangeHeadView},
    {.view = WindowModel::ChangeHeadView, .args = {2}, .variant = "Frames"},
    {.view = WindowModel::ChangeHeadView, .args = {3}, .variant = "Titles"},
    {.view = WindowModel::ReprotGameView,
     .show =
         [](Driver& driver) {
             driver.Open(WindowModel::ReprotGameView);
             driver.Tap("其他问题");
         }},
    {WindowModel::CombatEffectDetailView},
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
