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
/// Uses a choose-one box for one of its rewards.
inline Port<void(int boxItemId, int chosenItemId)> UseSelectBox;

}  // namespace wk::ports
