#include "social/friends/friend_manager.h"

#include <algorithm>

#include "core/log/log.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/profile/player_info_manager.h"
#include "net/session/socket_manager.h"
#include "social/chat/chat_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr float kTipSeconds = 1.0f;

FriendData& Data() { return FriendManager::Instance().GetFriendData(); }
void Refresh() { EventDispatcher::Fire(kRefreshFriendData); }
void Profile(const std::string& uid) { PlayerInfoManager::Instance().ReadRelationAgain(uid); }
/// The gift and search toasts carry their text alone, and so the toast's own time.
void Toast(std::string text) { UIManager::OpenWindow(WindowModel::CommonMsgView, {std::move(text)}); }

bool IsUnclaimed(const md::FriendListItem& item) {
    return item.has_friendinfo() && item.friendinfo().has_gift() &&
           item.friendinfo().gift().status() == md::REWARD_STATUS_UNCLAIMED;
}

/// Online first; offline by the time since they left, shortest first. A row without a status is online.
bool IsListedBefore(const FriendBaseItemData& a, const FriendBaseItemData& b) {
    if (a.HadOffline() != b.HadOffline()) return !a.HadOffline();
    if (!a.HadOffline()) return false;
    return a.GetNowListItem().userstatus().lasttime() < b.GetNowListItem().userstatus().lasttime();
}

/// The first `count` uids of the friends that pass `test` and are not being removed, in list order.
template <class Test>
Uids FirstFriends(int count, Test test) {
    Uids uids;
    for (const FriendBaseItemData& row : Data().m_FriendListData.GetFriendsList()) {
        if (std::ssize(uids) >= count) break;
        if (test(row) && !FriendManager::Instance().IsRemoving(row.Uid())) uids.push_back(row.Uid());
    }
    return uids;
}

/// Drops the friends whose removal is on its way: the server takes the removal first and refuses their gift.
Uids StillFriends(Uids uids) {
    std::erase_if(uids, [](const std::string& uid) { return FriendManager::Instance().IsRemoving(uid); });
    return uids;
}

}  // namespace

FriendBaseItemData::FriendBaseItemData(md::FriendListItem item, FriendItem_Type type)
    : _friendItemType(type),
      _friendListItem(std::move(item)),
      _friendStatus(_friendListItem.friendstatus()),
      canGive_(_friendListItem.cansenditem()),
      hadOffline_(_friendListItem.userstatus().offline()),
      hasGift_(IsUnclaimed(_friendListItem)) {}

bool FriendBaseItemData::HasUnclaimedGift() const { return hasGift_ && IsUnclaimed(_friendListItem); }

void FriendBaseItemData::SetFriendGift(const md::GiftItem& gift) {
    *_friendListItem.mutable_friendinfo()->mutable_gift() = gift;
    hasGift_ = gift.status() == md::REWARD_STATUS_UNCLAIMED;
}

void FriendBaseItemData::SetFriendUesrStatus(const md::UserStatus& status) {
    *_friendListItem.mutable_userstatus() = status;
    hadOffline_ = status.offline();
}

FriendRows& FriendRowsHolder::Rows() {
    if (!rows_) {
        rows_.emplace();
        Request(type_ == md::FRIEND_LIST_INTEREST ? 1 : 0,
                type_ == md::FRIEND_LIST_INTEREST ? Data().GetMaxInterestPageSize() : FriendData::kListSize);
    }
    return *rows_;
}

void FriendRowsHolder::Request(int page, int size) const {
    FriendManager::Instance().SendToGetFriendList(type_, "", {}, page, size);
}

void FriendRowsHolder::Change(const google::protobuf::RepeatedPtrField<md::FriendListItem>& items) {
    FriendRows& rows = rows_.emplace();
    for (const md::FriendListItem& item : items) rows.emplace_back(item, kind_);
}

FriendBaseItemData* FriendRowsHolder::Find(const std::string& uid) {
    if (!rows_) return nullptr;
    const auto found = std::ranges::find(*rows_, uid, &FriendBaseItemData::Uid);
    return found == rows_->end() ? nullptr : &*found;
}

std::optional<FriendBaseItemData> FriendRowsHolder::RemoveFirst(const std::string& uid) {
    if (!rows_) return std::nullopt;
    const auto found = std::ranges::find(*rows_, uid, &FriendBaseItemData::Uid);
    if (found == rows_->end()) return std::nullopt;
    FriendBaseItemData removed = *found;
    rows_->erase(found);
    return removed;
}

void FriendListData::ChangeFriendList(const md::GetFriendListRsp& reply) {
    Change(reply.list());
    std::ranges::stable_sort(*rows_, IsListedBefore);
    SetFriendNumData(reply);
}

void FriendListData::SetFriendNumData(const md::GetFriendListRsp& reply) {
    nowNum = static_cast<int>(rows_->size());
    maxNum = reply.maxnum();
    remainSendGiftNum = reply.remainsendgiftnum();
    remainClaimGiftNUM = reply.remainclaimgiftnum();
}

FriendBaseItemData* FriendListData::GetBaseItemData(const std::string& uid) { return Find(uid); }

std::vector<FriendBaseItemData> FriendListData::GetBaseItemDataByList(const Uids& uids) {
    std::vector<FriendBaseItemData> rows;
    for (const FriendBaseItemData& row : GetFriendsList()) {
        if (std::ranges::find(uids, row.Uid()) != uids.end()) rows.push_back(row);
    }
    return rows;
}

std::optional<FriendBaseItemData> FriendListData::DeleteFriendDataByUid(const std::string& uid) {
    auto removed = RemoveFirst(uid);
    if (removed) SetNowNum(false);
    return removed;
}

bool FriendListData::ClearOnRows(const Uids& uids, void (FriendBaseItemData::*set)(bool)) {
    bool matched = false;
    for (const std::string& uid : uids) {
        if (FriendBaseItemData* row = Find(uid)) (row->*set)(false), matched = true;
    }
    return matched;
}

// The day's counts drop only when a row was still listed, not on every success: a reply for friends who have all left
// the list meanwhile leaves the counts as the last list reply set them.
void FriendListData::SendGiftToChange(const Uids& uids) {
    if (ClearOnRows(uids, &FriendBaseItemData::SetCanGive)) SetSendGift(static_cast<int>(uids.size()));
}

void FriendListData::ClaimGiftToChange(const Uids& uids) {
    if (ClearOnRows(uids, &FriendBaseItemData::SetHasGift)) SetClaimGift(static_cast<int>(uids.size()));
}

void FriendListData::NoticeToSetFriendBaseChange(const std::string& uid, const md::UserStatus& status) {
    if (FriendBaseItemData* row = Find(uid)) row->SetFriendUesrStatus(status);
}

void FriendListData::NoticeToGetGift(const std::string& uid, const md::GiftItem& gift) {
    if (FriendBaseItemData* row = Find(uid)) row->SetFriendGift(gift);
}

void StrangerListData::HadAddRefreshList(const std::string& uid, md::FRIEND_STATUS status) {
    if (!rows_) return;
    for (FriendBaseItemData& row : *rows_) {
        if (row.Uid() == uid) row.SetFriendStatusInApplying(status);
    }
}

void StrangerListData::DeleteDataByBlackList(const std::string& uid) {
    if (rows_) std::erase_if(*rows_, [&uid](const FriendBaseItemData& row) { return row.Uid() == uid; });
}

FriendRows& InterestListData::GetInterestList() { return Rows(); }

void BlackFriendListData::ChangeBlackList(const md::GetFriendListRsp& reply) {
    Change(reply.list());
    SetBlackNumData(reply);
}

void BlackFriendListData::SetBlackNumData(const md::GetFriendListRsp& reply) {
    blackNowNum = reply.totalnum();
    blackMaxNum = reply.maxnum();
}

void BlackFriendListData::DeleteFriendDataByUid(const std::string& uid) {
    if (RemoveFirst(uid)) SetTotalNum(false);
}

void BlackFriendListData::AddFriendDataInBlackList(FriendBaseItemData record) {
    // A list never asked for is asked for now: the reply brings the rest of it, this row among them, and its counts.
    FriendRows& rows = Rows();
    if (!RemoveFirst(record.Uid())) SetTotalNum(true);
    record.SetNowItemType(FriendItem_Type::BlackFriend);
    rows.insert(rows.begin(), std::move(record));
}

int FriendData::GetNowInterestPageIndex() {
    if (InteresttotalNum != 1 && nowInterestPageIndex * maxInterestPageSize > InteresttotalNum)
        nowInterestPageIndex = 1;
    return nowInterestPageIndex;
}

void FriendManager::Init() {
    SocketManager::RegisteHandler<md::CMD_NOTICE_FRIEND_CHANGE>({this, &FriendManager::OnNoticeFriendChange});
    SocketManager::RegisteHandler<md::CMD_NOTICE_FRIEND_HANDLER>({this, &FriendManager::OnNoticeFriendHandler});
    SocketManager::RegisteHandler<md::CMD_NOTICE_FRIEND_GIFT>({this, &FriendManager::OnNoticeFriendGift});
    friendData = std::make_unique<FriendData>();
    // The recommended and search lists hear both events through the manager, which outlives each account's lists.
    EventDispatcher::Add(kAddBlackRefreshList, {this, [](const std::string& uid) {
                                                    Data().m_InterestListData.DeleteDataByBlackList(uid);
                                                    Data().m_SearchListData.DeleteDataByBlackList(uid);
                                                }});
    EventDispatcher::Add(kAddFriendRefreshList, {this, [](const std::string& uid, md::FRIEND_STATUS status) {
                                                     Data().m_InterestListData.HadAddRefreshList(uid, status);
                                                     Data().m_SearchListData.HadAddRefreshList(uid, status);
                                                 }});
    EventDispatcher::Add(kOnBackToLogIn, {this, &FriendManager::Forget});
}

// Each login of another account starts from nothing, so that it never sees the last account's friends.
void FriendManager::Forget() {
    friendData = std::make_unique<FriendData>();
    answersInDoubt.Clear();
    RedDotManager::setRedDotCount(RedDotID::friendView_ApplyList, 0);
    RedDotManager::setRedDotCount(RedDotID::friendView_FriendList, 0);
}

void FriendManager::InitListData() {
    Data().m_FriendListData.GetFriendsList();
    Data().m_ApplyListData.GetApplyList();
}

Task<> FriendManager::SendToGetFriendList(md::FRIEND_LIST_TYPE type, std::string keyword, Action onDone, int page,
                                          int size) {
    md::GetFriendList request;
    request.mutable_paginate()->set_page(page);
    request.mutable_paginate()->set_pagesize(size);
    request.set_listtype(type);
    if (!keyword.empty()) request.set_keyword(keyword);
    const bool applications = type == md::FRIEND_LIST_APPLY;
    const int read = applications ? applicationReads.Sending() : 0;
    const auto parked = answersInDoubt.Reading({});
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_FRIEND_LIST>(request);
    if (applications && !ApplicationsAnswered(read, parked, reply)) co_return;
    if (!reply) co_return;
    ChangeAllList(*reply, onDone);
    Refresh();
    UpdateRed();
}

void FriendManager::ChangeAllList(const md::GetFriendListRsp& reply, const Action& onDone) {
    switch (reply.listtype()) {
        case md::FRIEND_LIST: return Data().m_FriendListData.ChangeFriendList(reply);
        case md::FRIEND_LIST_ROUND: return ChangeSearchList(reply, onDone);
        case md::FRIEND_LIST_INTEREST: return ChangeInterestList(reply);
        case md::FRIEND_LIST_APPLY: return ChangeApplyList(reply);
        case md::FRIEND_LIST_BLACK: return Data().m_BlackFriendListData.ChangeBlackList(reply);
        default: return;
    }
}

void FriendManager::ChangeSearchList(const md::GetFriendListRsp& reply, const Action& onDone) {
    Data().m_SearchListData.Change(reply.list());
    if (reply.list().empty()) Toast("找不到该玩家");
    if (onDone) onDone();
}

void FriendManager::ChangeApplyList(const md::GetFriendListRsp& reply) { Data().m_ApplyListData.Change(reply.list()); }

void FriendManager::ChangeInterestList(const md::GetFriendListRsp& reply) {
    Data().m_InterestListData.Change(reply.list());
    Data().SetNowInterestPageIndex(Data().GetNowInterestPageIndex() + 1);
    Data().SetInterestTotalNum(reply.totalnum());
}

void FriendManager::RefreshGetInterestList() {
    const int page = Data().GetNowInterestPageIndex();
    SendToGetFriendList(md::FRIEND_LIST_INTEREST, "", {}, page, Data().GetMaxInterestPageSize());
}

void FriendManager::SearchKeyword(std::string keyword, Action onDone) {
    SendToGetFriendList(md::FRIEND_LIST_ROUND, std::move(keyword), std::move(onDone), 0, FriendData::kListSize);
}

void FriendManager::SendByOneStep(int count) {
    const Uids uids = FirstFriends(count, [](const FriendBaseItemData& row) { return row.CanGive(); });
    if (!uids.empty()) SendToSendItemToFriend(uids);
}

void FriendManager::ReceiveByStep(int count) {
    const Uids uids = FirstFriends(count, [](const FriendBaseItemData& row) { return row.HasUnclaimedGift(); });
    if (!uids.empty()) SendToCliamItemFromFriend(uids);
}

Task<> FriendManager::SendToSendItemToFriend(Uids uids) {
    const auto hold = giving.Take(StillFriends(std::move(uids)));
    if (!hold) co_return;
    md::SendItemToFriend request;
    for (const std::string& uid : hold.Keys()) request.add_frienduids(uid);
    // A refused gift most often names a friendship that has ended (a removal whose reply was lost, or one from the
    // other side): the list is read again, so that its rows stop offering it.
    if (!co_await SocketManager::SendPbMsgTask<md::CMD_SEND_ITEM_TO_FRIEND>(request)) co_return AskFriendList();
    Toast("赠送体力成功");
    Data().m_FriendListData.SendGiftToChange(hold.Keys());
    Refresh();
}

Task<> FriendManager::SendToCliamItemFromFriend(Uids uids) {
    const auto hold = claiming.Take(StillFriends(std::move(uids)));
    if (!hold) co_return;
    md::ClaimItemFromFriend request;
    for (const std::string& uid : hold.Keys()) request.add_frienduids(uid);
    if (!co_await SocketManager::SendPbMsgTask<md::CMD_CLAIM_ITEM_FROM_FRIEND>(request)) co_return AskFriendList();
    Toast("领取体力成功");
    Data().m_FriendListData.ClaimGiftToChange(hold.Keys());
    Refresh();
    UpdateRed();
}

Task<> FriendManager::SendToAddFriend(std::string uid) {
    // A second tap before the answer would only be refused.
    auto hold = applyingTo.Take(uid);
    if (!hold) co_return;
    // The rows redraw as the application leaves and again when its answer comes, failed or not, so that their add
    // button is off only while it waits.
    Refresh();
    md::AddFriend request;
    request.set_frienduid(uid);
    const bool sent = static_cast<bool>(co_await SocketManager::SendPbMsgTask<md::CMD_ADD_FRIEND>(request));
    hold.Release();
    if (!sent) {
        Refresh();
        co_return;
    }
    ViewHelper::showTipView("好友申请发送成功！", kTipSeconds);
    Profile(uid);
    UpdateRed();
    EventDispatcher::Fire(kAddFriendRefreshList, uid, md::FRIEND_STATUS_APPLYING);
    Refresh();
}

Task<> FriendManager::SendToRemoveFriend(Uids uids) {
    // A second tap while the removal is on its way would name a friendship that the first one ends.
    auto hold = removing.Take(std::move(uids));
    if (!hold) co_return;
    // The rows stop offering their gifts while the removal is on its way.
    Refresh();
    md::RemoveFriend request;
    for (const std::string& uid : hold.Keys()) request.add_frienduid(uid);
    const std::string uid = hold.Keys().front();
    if (!co_await SocketManager::SendPbMsgTask<md::CMD_REMOVE_FRIEND>(request)) {
        // A refusal means the friendship is not as the client holds it (it ended elsewhere, or a lost reply hid its
        // end): the profile and the list are read again, so that neither keeps offering the removal.
        hold.Release();
        Profile(uid);
        AskFriendList();
        Refresh();
        co_return;
    }
    Profile(uid);
    Data().m_FriendListData.DeleteFriendDataByUid(uid);
    Refresh();
    ChatManager::Instance().DeleteDirectDataByUid(uid);
}

Task<> FriendManager::SendToMoveFriendToBlack(std::string uid) {
    // A second tap while the block is on its way would name a player that the first one blocks, and be refused.
    const auto hold = blocking.Take(uid);
    if (!hold) co_return;
    // A block ends the player's application, if any: an answer to it tapped meanwhile would only be refused.
    auto application = answering.Take(uid);
    // The application's buttons grey while the block is on its way.
    Refresh();
    md::MoveFriendToBlack request;
    request.set_frienduid(uid);
    if (!co_await SocketManager::SendPbMsgTask<md::CMD_MOVE_FRIEND_TO_BLACK>(request)) {
        ReadBlockAgain(uid);
        // A block whose reply was lost may have ended the application all the same.
        co_return HoldUntilApplicationsRead(std::move(application));
    }
    Profile(uid);
    Data().m_ApplyListData.DeleteFriendDataByUid(uid);
    if (auto removed = Data().m_FriendListData.DeleteFriendDataByUid(uid)) {
        Data().m_BlackFriendListData.AddFriendDataInBlackList(std::move(*removed));
    } else if (Data().m_BlackFriendListData.Exists()) {
        // No friend row to move: the list held is asked for again, or it would lack this player until a restart.
        AskBlackList();
    }
    Refresh();
    EventDispatcher::Fire(kAddBlackRefreshList, uid);
    ChatManager::Instance().DeleteDirectDataByUid(uid);
}

Task<> FriendManager::SendToRecoverFriendFromBlack(std::string uid) {
    // A second tap, on the row or on the profile opened from it, while the recovery is on its way would name a block
    // that the first one ends, and be refused.
    const auto hold = recovering.Take(uid);
    if (!hold) co_return;
    md::RecoverFriendFromBlack request;
    request.set_frienduid(uid);
    if (!co_await SocketManager::SendPbMsgTask<md::CMD_RECOVER_FRIEND_FROM_BLACK>(request))
        co_return ReadBlockAgain(uid);
    Profile(uid);
    Data().m_BlackFriendListData.DeleteFriendDataByUid(uid);
    AskApplyList();
}

Task<> FriendManager::SendToHandleFriendApply(Uids uids, md::FRIEND_HANDLE_TYPE handler, bool handleAll) {
    // An application whose answer is on its way is not answered again: the second answer would only be refused.
    const std::size_t asked = uids.size();
    auto hold = answering.Take(std::move(uids));
    if (!hold) co_return;
    Refresh();
    md::HandleFriendApply request;
    for (const std::string& uid : hold.Keys()) request.add_frienduid(uid);
    request.set_handler(handler);
    request.set_ishandleall(handleAll && hold.Keys().size() == asked);
    if (!co_await SocketManager::SendPbMsgTask<md::CMD_HANDLE_FRIEND_APPLY>(request)) {
        // A refusal means an application held has ended (its applicant blocked the player, or a notice of its end was
        // lost), and a lost reply hides whether they were answered: the applications are read again either way.
        co_return HoldUntilApplicationsRead(std::move(hold));
    }
    for (const std::string& uid : hold.Keys()) {
        Profile(uid);
        Data().m_ApplyListData.DeleteFriendDataByUid(uid);
    }
    AskFriendList();
}

// A refused or lost block or recovery leaves unsure whether the player is on the black list (a lost one may have gone
// through): the profile and the list are read again, so that neither offers the change once more.
void FriendManager::ReadBlockAgain(const std::string& uid) {
    Profile(uid);
    if (Data().m_BlackFriendListData.Exists()) AskBlackList();
}

// A failed answer or block may have ended its applications on the server (its reply lost) or found them ended (it was
// refused): left answerable, they would be answered and refused. They are read again, retried while the read fails,
// and stay unanswered until a read is stored.
void FriendManager::HoldUntilApplicationsRead(InFlight<std::string>::Hold hold) {
    answersInDoubt.Park({}, std::move(hold));
    applicationReads.ReadNow();
}

bool FriendManager::ApplicationsAnswered(int read, const AnswersParked& parked, const AnyReply& reply) {
    if (!applicationReads.Answered(read, reply)) return false;
    // A read sent before a failure shows the list from before it, and frees none of its applications.
    answersInDoubt.Came(parked);
    return true;
}

void FriendManager::AskFriendList() { SendToGetFriendList(md::FRIEND_LIST, "", {}, 0, FriendData::kListSize); }
void FriendManager::AskApplyList() { SendToGetFriendList(md::FRIEND_LIST_APPLY, "", {}, 0, FriendData::kListSize); }
void FriendManager::AskBlackList() { SendToGetFriendList(md::FRIEND_LIST_BLACK, "", {}, 0, FriendData::kListSize); }

void FriendManager::UpdateApplyListRedDotDatas() {
    const bool waiting = !Data().m_ApplyListData.GetApplyList().empty() && Data().GetApplyListRed();
    RedDotManager::setRedDotCount(RedDotID::friendView_ApplyList, waiting ? 1 : 0);
}

void FriendManager::UpdateFriendListRedDotDatas() {
    const auto& friends = Data().m_FriendListData.GetFriendsList();
    const bool gifts = std::ranges::any_of(friends, &FriendBaseItemData::HasGift);
    const bool waiting = gifts && Data().GetFriendListRed() && Data().m_FriendListData.GetClaimGiftNum() > 0;
    RedDotManager::setRedDotCount(RedDotID::friendView_FriendList, waiting ? 1 : 0);
}

void FriendManager::UpdateRed() {
    UpdateApplyListRedDotDatas();
    UpdateFriendListRedDotDatas();
}

int FriendManager::GetFirendListStrengthNum(bool isSend) {
    return isSend ? Data().m_FriendListData.GetSendGiftNum() : Data().m_FriendListData.GetClaimGiftNum();
}

void FriendManager::OnNoticeFriendChange(const md::NoticeFriendChange& notice) {
    Data().m_FriendListData.NoticeToSetFriendBaseChange(notice.frienduid(), notice.status());
    Refresh();
    Log::LogInfo("好友状态改变通知");
}

void FriendManager::OnNoticeFriendHandler(const md::NoticeFriendHandler& notice) {
    const std::string& uid = notice.friendid();
    switch (notice.handler()) {
        case md::FRIEND_HANDLE_AGREE:
            Data().m_ApplyListData.DeleteFriendDataByUid(uid);
            AskFriendList();
            break;
        case md::FRIEND_HANDLE_REFUSE:
            Log::LogInfo("被拒绝");
            EventDispatcher::Fire(kAddFriendRefreshList, uid, md::FRIEND_STATUS_UNKNOWN);
            Refresh();
            break;
        case md::FRIEND_HANDLE_BLACK:
        case md::FRIEND_HANDLE_DELETE:
            Log::LogInfo("被刪除或被拉黑");
            Data().m_FriendListData.DeleteFriendDataByUid(uid);
            Refresh();
            break;
        case md::FRIEND_HANDLE_APPLY:
            Log::LogInfo("有好友申请");
            AskApplyList();
            Data().SetApplyListRed(true);
            break;
        default: break;
    }
    Profile(uid);
    Log::LogInfo("好友处理通知");
}

void FriendManager::OnNoticeFriendGift(const md::NoticeFriendGift& notice) {
    Data().m_FriendListData.NoticeToGetGift(notice.frienduid(), notice.gift());
    Refresh();
    Data().SetFriendListRed(true);
    Log::LogInfo("收到礼物");
}

}  // namespace wk
