/*
 * Ties the friends feature into the rest of the program through one registration call, covering
 * its windows, lobby icon, red dots and relation port. Registration itself loads no friend data:
 * the manager's Init and InitListData wait in hooks until their phases run.
 */
#include "social/friends/friends_feature.h"

#include "core/hooks.h"
#include "core/red_dot/red_dot_manager.h"
#include "lobby/icons/icon_actions.h"
#include "lobby/icons/icon_red_dots.h"
#include "lobby/profile/profile_ports.h"
#include "social/friends/friend_manager.h"
#include "social/friends/friend_views.h"
#include "social/mentoring/mentoring_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

void ChangeRelation(RelationChange change, const std::string& uid) {
    FriendManager& friends = FriendManager::Instance();
    // There is no default case, so a RelationChange value added later does nothing until it gets a
    // case here. Ending a mentoring goes to its own manager, which takes a list of uids.
    switch (change) {
        case RelationChange::AddFriend: friends.SendToAddFriend(uid); return;
        case RelationChange::RemoveFriend: friends.RemoveFriend(uid); return;
        case RelationChange::AddBlack: friends.AddBlack(uid); return;
        case RelationChange::RecoverBlack: friends.RecoveBlack(uid); return;
        case RelationChange::RemoveMentoring: MentoringManager::Instance().SendToRemoveRelation({uid}); return;
    }
}

}  // namespace

void RegisterFriendsFeature() {
    UIManager::RegisterView<FriendMainView>({WindowModel::FriendMainView, "Friend/FriendMainView"});
    IconActions::Register(EFuncType::Friends, WindowModel::FriendMainView);
    UIManager::RegisterView<FriendRequestView>({WindowModel::FriendRequestView, "Friend/FriendRequestView"});
    Hooks::Add(Phase::ManagerInit, 27, [] { FriendManager::Instance().Init(); });
    IconRedDots::Register(EFuncType::Friends, RedDotID::mainView_FriendList);
    // The children are the two dots bound on the window's tabs, which places them under the lobby
    // icon's dot.
    RedDotManager::registerWithChildren(RedDotID::mainView_FriendList,
                                        {RedDotID::friendView_ApplyList, RedDotID::friendView_FriendList});
    Hooks::Add(Phase::BattleTabShow, 49, [] { FriendManager::Instance().InitListData(); });
    ports::ChangeRelation.Bind(ChangeRelation);
}

}  // namespace wk
