/*
 * Lists the gallery pictures of the level info, failure help and monster handbook views, and gives
 * the veteran account the campaign and handbook records set below. Plain entries pass only
 * arguments, while the others run a function that brings the view up.
 */
#include "lobby/levels/lobby_level_type.h"
#include "net/session/socket_manager.h"
#include "proto/growth/ctl_skill.pb.h"
#include "standin/features/campaign.h"
#include "standin/features/handbook.h"
#include "tools/drive/gallery.h"

namespace wk::drive {
namespace {

void OpenHandbook(Driver& driver) { driver.Open(WindowModel::MonsterHandbookView); }

void OpenSpecialTab(Driver& driver) {
    OpenHandbook(driver);
    driver.Tap("toggleSpecial");
}

void OfferHelp(Driver& driver) {
    // The window is built from the server's reply, so the request has to be awaited first.
    const auto offer = driver.Await(SocketManager::SendPbMsgTask<md::CMD_GET_SKILL_TRIAL_INFO>());
    driver.Open(WindowModel::LevelFailHelpPopView, {*offer});
}

const GalleryEntries kEntries{
    {WindowModel::LevelInfoView, {8}},
    {.view = WindowModel::LevelInfoView, .args = {1, LobbyLevelType::Elite}, .variant = "Elite"},
    {.view = WindowModel::LevelFailHelpPopView, .show = OfferHelp},
    {WindowModel::MonsterHandbookView},
    {.view = PanelModel::MonsterHandbookPanel, .show = OpenSpecialTab},
    {WindowModel::MonsterDescTipView, {3001}},
    {WindowModel::MonsterRewardTipView, {3003}},
};

const VeteranTrait kVeteran([](standin::Player& player) {
    // Position gives the level: the counter rises before each record, so the first row is level 1
    // and the last level 8.
    const standin::LevelOutcome outcomes[] = {{3, 104}, {3, 118},        {3, 131},        {2, 140, 0.82f},
                                              {3, 152}, {2, 171, 0.64f}, {2, 180, 0.55f}, {1, 196, 0.31f}};
    int level = 0;
    for (const standin::LevelOutcome& outcome : outcomes) standin::RecordLevel(player, ++level, outcome);
    // Replaces the whole handbook. 1006, 1007 and 3001 are killed but not rewarded.
    player.State<standin::Handbook>() = {.killed = {1001, 1002, 1003, 1004, 1005, 1006, 1007, 2001, 2002, 3001},
                                         .rewarded = {1001, 1002, 1003, 1004, 1005, 2001, 2002}};
});

}  // namespace
}  // namespace wk::drive
