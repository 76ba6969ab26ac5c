#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/event.h"
#include "core/singleton.h"
#include "engine/task/task.h"
#include "net/session/in_flight.h"
#include "net/session/read_again.h"
#include "net/session/until_read.h"
#include "proto/social/ctl_friend.pb.h"

namespace wk {

/// Some list, count or row changed.
inline const Event<> kRefreshFriendData{"RefreshFriendData"};
/// Every recommended and search row of the uid takes the relation.
inline const Event<std::string, md::FRIEND_STATUS> kAddFriendRefreshList{"AddFriendRefreshList"};
/// Every recommended and search row of the uid goes.
inline const Event<std::string> kAddBlackRefreshList{"AddBlackRefreshList"};

enum class FriendItem_Type { FriendList, AddFriend, BlackFriend, ApplymentFriend };

/// One row of a friend list: the server's record and what the client has learnt since.
class FriendBaseItemData {
public:
    FriendBaseItemData(md::FriendListItem item, FriendItem_Type type);

    FriendItem_Type GetNowItemType() const { return _friendItemType; }
    void SetNowItemType(FriendItem_Type type) { _friendItemType = type; }
    const md::FriendListItem& GetNowListItem() const { return _friendListItem; }
    const std::string& Uid() const { return _friendListItem.friendroleinfo().uid(); }
    md::FRIEND_STATUS GetFriendStatus() const { return _friendStatus; }
    void SetFriendStatusInApplying(md::FRIEND_STATUS status) { _friendStatus = status; }

    bool CanGive() const { return canGive_; }
    bool HadOffline() const { return hadOffline_; }
    bool HasGift() const { return hasGift_; }
    /// A gift that waits to be claimed.
    bool HasUnclaimedGift() const;
    void SetCanGive(bool canGive) { canGive_ = canGive; }
    void SetHasGift(bool hasGift) { hasGift_ = hasGift; }
    void SetFriendGift(const md::GiftItem& gift);
    void SetFriendUesrStatus(const md::UserStatus& status);

private:
    FriendItem_Type _friendItemType;
    /// The row's own copy of the server's record: no other list reads the reply, and the row's later changes (its
    /// gift, its online state) are seen only through it.
    md::FriendListItem _friendListItem;
    md::FRIEND_STATUS _friendStatus;
    bool canGive_;
    bool hadOffline_;
    bool hasGift_;
};

using FriendRows = std::vector<FriendBaseItemData>;
using Uids = std::vector<std::string>;

/// One list of one kind. It comes into being, empty, when first asked for, which sends its first request.
class FriendRowsHolder {
public:
    bool Exists() const { return rows_.has_value(); }
    /// Replaces the rows with those of a reply.
    void Change(const google::protobuf::RepeatedPtrField<md::FriendListItem>& items);
    /// The first row of the uid, or null.
    FriendBaseItemData* Find(const std::string& uid);

protected:
    FriendRowsHolder(md::FRIEND_LIST_TYPE type, FriendItem_Type kind) : type_(type), kind_(kind) {}
    FriendRows& Rows();
    /// Removes the first row of the uid and tells whether there was one.
    std::optional<FriendBaseItemData> RemoveFirst(const std::string& uid);
    void Request(int page, int size) const;

    /// The list of the holder's kind: its friendsList, interestList, searchList, applyList or blackFriendList.
    std::optional<FriendRows> rows_;

private:
    md::FRIEND_LIST_TYPE type_;
    FriendItem_Type kind_;
};

class FriendListData : public FriendRowsHolder {
public:
    FriendListData() : FriendRowsHolder(md::FRIEND_LIST, FriendItem_Type::FriendList) {}
    FriendRows& GetFriendsList() { return Rows(); }
    /// Online friends first, then those who left most recently.
    void ChangeFriendList(const md::GetFriendListRsp& reply);
    /// The counts of a friend-list reply: friends held, the limit and the gifts left to send and to claim today.
    void SetFriendNumData(const md::GetFriendListRsp& reply);
    FriendBaseItemData* GetBaseItemData(const std::string& uid);
    std::vector<FriendBaseItemData> GetBaseItemDataByList(const Uids& uids);
    std::optional<FriendBaseItemData> DeleteFriendDataByUid(const std::string& uid);
    void SendGiftToChange(const Uids& uids);
    void ClaimGiftToChange(const Uids& uids);
    void NoticeToSetFriendBaseChange(const std::string& uid, const md::UserStatus& status);
    void NoticeToGetGift(const std::string& uid, const md::GiftItem& gift);

    int GetNowNum() const { return nowNum; }
    int GetMaxNum() const { return maxNum; }
    int GetSendGiftNum() const { return remainSendGiftNum; }
    int GetClaimGiftNum() const { return remainClaimGiftNUM; }
    /// The day's gifts left, less those just sent or claimed.
    void SetSendGift(int sent) { remainSendGiftNum -= sent; }
    void SetClaimGift(int claimed) { remainClaimGiftNUM -= claimed; }
    /// One friend more, or one fewer.
    void SetNowNum(bool added) { nowNum += added ? 1 : -1; }

private:
    /// Clears one flag on the rows of the uids, and tells whether any of them was listed.
    bool ClearOnRows(const Uids& uids, void (FriendBaseItemData::*set)(bool));

    int nowNum = 0;
    int maxNum = 0;
    int remainSendGiftNum = 0;
    int remainClaimGiftNUM = 0;
};

/// The recommended players and the search result: rows follow the player's applications and black-listings.
class StrangerListData : public FriendRowsHolder {
public:
    void HadAddRefreshList(const std::string& uid, md::FRIEND_STATUS status);
    void DeleteDataByBlackList(const std::string& uid);

protected:
    using FriendRowsHolder::FriendRowsHolder;
};

class InterestListData : public StrangerListData {
public:
    InterestListData() : StrangerListData(md::FRIEND_LIST_INTEREST, FriendItem_Type::AddFriend) {}
    /// The first request asks for page 1.
    FriendRows& GetInterestList();
};

class SearchListData : public StrangerListData {
public:
    SearchListData() : StrangerListData(md::FRIEND_LIST_ROUND, FriendItem_Type::AddFriend) { rows_.emplace(); }
    FriendRows& GetSearchList() { return *rows_; }
};

class ApplyListData : public FriendRowsHolder {
public:
    ApplyListData() : FriendRowsHolder(md::FRIEND_LIST_APPLY, FriendItem_Type::ApplymentFriend) {}
    FriendRows& GetApplyList() { return Rows(); }
    std::optional<FriendBaseItemData> DeleteFriendDataByUid(const std::string& uid) { return RemoveFirst(uid); }
};

class BlackFriendListData : public FriendRowsHolder {
public:
    BlackFriendListData() : FriendRowsHolder(md::FRIEND_LIST_BLACK, FriendItem_Type::BlackFriend) {}
    FriendRows& GetBlackFriendList() { return Rows(); }
    void ChangeBlackList(const md::GetFriendListRsp& reply);
    void SetBlackNumData(const md::GetFriendListRsp& reply);
    void DeleteFriendDataByUid(const std::string& uid);
    void AddFriendDataInBlackList(FriendBaseItemData record);
    int GetTotalNum() const { return blackNowNum; }
    int GetMaxNum() const { return blackMaxNum; }
    /// One black-listed player more, or one fewer.
    void SetTotalNum(bool added) { blackNowNum += added ? 1 : -1; }

private:
    int blackNowNum = 0;
    int blackMaxNum = 0;
};

struct FriendData {
    static constexpr int kListSize = 99;

    FriendListData m_FriendListData;
    InterestListData m_InterestListData;
    BlackFriendListData m_BlackFriendListData;
    ApplyListData m_ApplyListData;
    SearchListData m_SearchListData;
    /// Whether the friend-list and application dots may show; a look at the page puts each out until news comes.
    bool GetFriendListRed() const { return FriendListRedFirst; }
    void SetFriendListRed(bool may) { FriendListRedFirst = may; }
    bool GetApplyListRed() const { return ApplyListRedFirst; }
    void SetApplyListRed(bool may) { ApplyListRedFirst = may; }
    int maxInterestPageSize = 5;
    int nowInterestPageIndex = 1;
    int InteresttotalNum = 0;

    /// Back to page 1 once the next page would lie beyond the total; a total of exactly 1 never resets it.
    int GetNowInterestPageIndex();
    int GetMaxInterestPageSize() const { return maxInterestPageSize; }
    void SetNowInterestPageIndex(int page) { nowInterestPageIndex = page; }
    void SetInterestTotalNum(int total) { InteresttotalNum = total; }

private:
    bool FriendListRedFirst = true;
    bool ApplyListRedFirst = true;
};

/// Owns the friend, recommended, search, application and black lists, sends the friend actions and keeps two red dots.
/// A failed request changes nothing.
class FriendManager : public Singleton<FriendManager> {
public:
    void Init();
    /// The friend and application lists, the first time only.
    void InitListData();
    FriendData& GetFriendData() { return *friendData; }

    Task<> SendToGetFriendList(md::FRIEND_LIST_TYPE type, std::string keyword, Action onDone, int page, int size);
    /// Applies a list reply to the list of its kind.
    void ChangeAllList(const md::GetFriendListRsp& reply, const Action& onDone);
    void RefreshGetInterestList();
    void SearchKeyword(std::string keyword, Action onDone);

    void SendByOneStep(int count);
    void ReceiveByStep(int count);
    Task<> SendToSendItemToFriend(Uids uids);
    Task<> SendToCliamItemFromFriend(Uids uids);
    /// Does nothing while an application to the same player waits for its answer.
    Task<> SendToAddFriend(std::string uid);
    bool IsApplyingTo(const std::string& uid) const { return applyingTo.IsHeld(uid); }
    void RemoveFriend(const std::string& uid) { SendToRemoveFriend({uid}); }
    Task<> SendToRemoveFriend(Uids uids);
    /// A friend whose removal is on its way is offered no gift to send or claim: either would name an ended friendship.
    bool IsRemoving(const std::string& uid) const { return removing.IsHeld(uid); }
    void AddBlack(const std::string& uid) { SendToMoveFriendToBlack(uid); }
    Task<> SendToMoveFriendToBlack(std::string uid);
    void RecoveBlack(const std::string& uid) { SendToRecoverFriendFromBlack(uid); }
    Task<> SendToRecoverFriendFromBlack(std::string uid);
    Task<> SendToHandleFriendApply(Uids uids, md::FRIEND_HANDLE_TYPE handler, bool handleAll);
    /// An application whose answer or applicant's block is on its way, or whose end is in doubt after one failed, is
    /// offered no answer: the server would refuse it.
    bool IsAnswering(const std::string& uid) const { return answering.IsHeld(uid); }

    void UpdateApplyListRedDotDatas();
    void UpdateFriendListRedDotDatas();
    void UpdateRed();
    int GetFirendListStrengthNum(bool isSend);

private:
    // These three lists are refilled here rather than by their holders: the paging, the toast and the completion
    // that go with them are the manager's.
    void ChangeInterestList(const md::GetFriendListRsp& reply);
    void ChangeSearchList(const md::GetFriendListRsp& reply, const Action& onDone);
    void ChangeApplyList(const md::GetFriendListRsp& reply);
    void OnNoticeFriendChange(const md::NoticeFriendChange& notice);
    void OnNoticeFriendHandler(const md::NoticeFriendHandler& notice);
    void OnNoticeFriendGift(const md::NoticeFriendGift& notice);
    void AskFriendList();
    void AskApplyList();
    void AskBlackList();
    void ReadBlockAgain(const std::string& uid);
    /// Keeps the applications held unanswered until they are read again.
    void HoldUntilApplicationsRead(InFlight<std::string>::Hold hold);
    using AnswersParked = UntilRead<std::string, std::monostate>::Mark;
    /// Takes the answer of an application read: true when its rows are to be stored.
    bool ApplicationsAnswered(int read, const AnswersParked& parked, const AnyReply& reply);
    /// Drops every list and flag of the account.
    void Forget();

    std::unique_ptr<FriendData> friendData;
    /// The players whose application is on its way to the server.
    InFlight<std::string> applyingTo;
    /// The players whose application to the player is being answered, or who are being blocked.
    InFlight<std::string> answering;
    /// The application list, read again while its read fails.
    ReadAgain applicationReads{[this] { AskApplyList(); }};
    /// Applications held by an answer or a block that failed: either may have ended them on the server.
    UntilRead<std::string, std::monostate> answersInDoubt;
    /// The friends whose gift, sent or claimed, is on its way: the one-step send or claim and a row's own may name
    /// the same friend.
    InFlight<std::string> giving;
    InFlight<std::string> claiming;
    /// The friends whose removal is on its way.
    InFlight<std::string> removing;
    /// The players whose block is on its way.
    InFlight<std::string> blocking;
    /// The players whose recovery from the black list is on its way.
    InFlight<std::string> recovering;
};

}  // namespace wk
