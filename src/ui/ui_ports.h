#pragma once

#include "core/args.h"
#include "core/port.h"
#include "ui/framework/view_ids.h"
#include "ui/reward_list.h"

/// What the shared windows need from the features above them. Each owner binds its ports when it registers.
namespace wk::ports {

/// Opens a tab of the lobby's main view, which is open.
inline Port<void(PanelModel panel, const Args& args)> OpenMainPanel;
/// The server's latest notice of granted rewards with their tags, or null.
inline Port<const RewardExtendList*()> LatestRewardExtends;
/// Finishes the guide step that is running, if any.
inline Port<void()> FinishCurGuide;
/// Tells the pop-up queue that its live-bag step is over.
inline Port<void()> CompleteLiveBagStep;
/// Lets the open common loading view run its bar to the end and close.
inline Port<void()> CompleteCommonLoading;
/// What stands of a building on the home base: absent, in ruins, or standing (with the position that holds it).
enum class BaseBuildingState { Absent, Damaged, Standing };
struct BaseBuilding {
    BaseBuildingState state = BaseBuildingState::Absent;
    int posId = 0;
};
inline Port<BaseBuilding(int buildId)> FindBaseBuilding;
/// Opens a window of the home base for the building at that position.
inline Port<void(WindowModel window, int posId)> OpenBaseBuildingWindow;
/// Offers the limited pack that running out of energy, or of recast stones, has unlocked, if one waits.
inline Port<void()> OfferUnlockedEnergyPack;
inline Port<void()> OfferUnlockedRecastStonePack;
/// Uses a choose-one box for one of its rewards.
inline Port<void(int boxItemId, int chosenItemId)> UseSelectBox;

}  // namespace wk::ports
