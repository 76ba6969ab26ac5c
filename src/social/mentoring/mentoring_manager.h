#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/singleton.h"
#include "engine/base/enum.h"
#include "engine/task/task.h"
#include "lobby/tasks/task_single_data.h"
#include "proto/social/ctl_relationship.pb.h"
#include "social/chat/chat_data.h"

namespace wk {

/// Some mentoring list changed.
inline const Event<> kRefreshMentoringData{"RefreshMentoringData"};
/// A relation notice came, with its handler.
inline const Event<md::RELATION_HANDLE_TYPE> kMentoringRelationShipChangeMsg{"MentoringRelationShipChangeMsg"};
/// The player's own removal of a relation went through.
inline const Event<> kLiftMentoringRelationShip{"LiftMentoringRelationShip"};

enum class MentoringItem_Type { List = 0, AcceptStudents = 1, SeeMaster = 2, Applyment = 3 };

/// One row of a mentoring list over the server's record.
class MentoringBaseItemData {
public:
    MentoringBaseItemData(MentoringItem_Type type, md::RelationItem item);

    MentoringItem_Type GetNowItemType() const { return _mentoringItemType; }
    const md::RelationItem& GetNowItem() const { return _mentoringRelationItem; }
    bool GetIsTogetherBattle() const { return _mentoringRelationItem.istogetherjoinhardbattle(); }
    const std::string& GetNowId() const { return _mentoringRelationItem.rolebaseinfo().roleinfo().uid(); }
    const std::string& GetName() const { return _mentoringRelationItem.rolebaseinfo().roleinfo().rolename(); }
    int64_t GetBestFightValue() const { return _mentoringRelationItem.rolebaseinfo().roleinfo().bestfightvalue(); }
    const md::RoleInfo& GetRoleInfo() const { return _mentoringRelationItem.rolebaseinfo().roleinfo(); }
    int64_t GetLastTime() const { return _mentoringRelationItem.userstatus().lasttime(); }
    bool IsCanGetGift() const;
    bool IsInApplication() const;
    md::RELATION_SHIP_STATUS GetRelationStatus() const { return _mentoringRelationStatus; }

    void SetChangeApplication() { _mentoringRelationStatus = md::RELATION_SHIP_STATUS_UNKNOWN; }
    void SetRelationShopStatus(md::RELATION_SHIP_STATUS status) { _mentoringRelationStatus = status; }
    void SetHasGift(bool hasGift) { HasGift = hasGift; }
    void SetCanGive(bool canGive) { CanGive = canGive; }
    void SetMentoringGift(const md::GiftItem& gift);

    bool CanGive;
    bool HasGift;
    bool HadOffline;

private:
    MentoringItem_Type _mentoringItemType;
    /// The row's own copy of the server's record: no other list reads the reply, and the gift a notice brings is
    /// seen only through the row.
    md::RelationItem _mentoringRelationItem;
    md::RELATION_SHIP_STATUS _mentoringRelationStatus;
};

using MentoringRows = std::vector<MentoringBaseItemData>;
using Uids = std::vector<std::string>;
using RelationItems = google::protobuf::RepeatedPtrField<md::RelationItem>;

/// A list of rows that comes into being, empty, when first read.
class MentoringRowsHolder {
public:
    MentoringRows& GetListData();
    bool Exists() const { return rows_.has_value(); }
    /// The rows without creating them.
    const MentoringRows* Peek() const { return rows_ ? &*rows_ : nullptr; }
    /// The first row of the uid, or null.
    MentoringBaseItemData* Find(const std::string& uid);

protected:
    void Fill(const RelationItems& items, MentoringItem_Type kind);
    /// The holder's one list: its mentoringList, interestList, searchList or applymentList.
    std::optional<MentoringRows> rows_;
};

/// The player's own relations and the places left on each side.
class MentoringListData : public MentoringRowsHolder {
public:
    void Init();
    /// The list; a missing or forced one is replaced by an empty one that the next reply fills.
    MentoringRows& GetListData(bool isforce);
    void SetListData(const md::GetRelationDataRsp& rsp, MentoryingStatus status);
    void SetRemainNum(MentoryingStatus status);
    std::vector<int> GetMaxNumIntArray() const { return {masterMaxNum, studentsMaxNum}; }
    int GetMasterRemainNum() const { return masterRemainNum; }
    int GetStudentsRemainNum() const { return studentsRemainNum; }
    MentoringRows GetBaseItemDataByList(const Uids& uids);
    void SendGiftToChange(const Uids& uids);
    void ClaimGiftToChange(const Uids& uids);
    void NoticeToChangeGiftStatus(const std::string& uid, const md::GiftItem& gift);

    int masterMaxNum = 0;
    int studentsMaxNum = 0;
    int masterRemainNum = 0;
    int studentsRemainNum = 0;
};

/// The recommended candidates or the search result: replaced by each reply.
class MentoringCandidateData : public MentoringRowsHolder {
public:
    void SetListData(const md::GetRelationInterestListRsp& rsp, MentoryingStatus status);
    void ContorlApplication(const std::string& uid);
    void RefuseChangeStatus(const std::string& uid);
};
using MentoringInterestData = MentoringCandidateData;
using MentoringSearchData = MentoringCandidateData;

/// Applications addressed to the player, appended to page by page.
class MentoringApplymentData : public MentoringRowsHolder {
public:
    void ClearListData() { rows_.emplace(); }
    void SetListData(const md::GetRelationInterestListRsp& rsp);
    void CleanOneData(const std::string& uid);

    bool isApplymentPageInRed = true;
};

/// Server times, in seconds, of the last accepted recruitment post and candidate refresh.
struct MentoringTimerData {
    int64_t searchLastOperationTimestamp = 0;
    int64_t changeLastOperationTimestamp = 0;
};

struct MentoringData {
    MentoringData();

    MentoringListData& GetMentoringListData() { return m_MentoringListData; }
    MentoringInterestData& GetMentoringInterestData() { return m_MentoringInterestData; }
    MentoringSearchData& GetMentoringSearchData() { return m_MentoringSearchData; }
    MentoringApplymentData& GetMentoringApplymentData() { return m_MentoringApplymentData; }
    MentoringTimerData& GetMentoringTimerData() { return m_MentoringTimerData; }
    void SetNowInterestPageIndex() { nowInterestPageIndex = 1; }
    /// The next page to ask; the stored index wraps to 1 past the last page.
    int GetNowInterestPageIndex();

    MentoringListData m_MentoringListData;
    MentoringInterestData m_MentoringInterestData;
    MentoringSearchData m_MentoringSearchData;
    MentoringApplymentData m_MentoringApplymentData;
    MentoringTimerData m_MentoringTimerData;
    int maxInterestPageIndex = 10;
    int nowInterestPageIndex = 1;
};

/// The mentor and the apprentices of the player's group.
class MentoringGroupData {
public:
    const std::vector<md::RelationItem>& MenteeList() const { return m_MenteeList; }
    const md::RelationItem& MentorInfo() const { return m_MentorInfo; }
    int MentorCnt() const { return m_MentorCnt; }
    int MenteeCnt() const { return m_MenteeCnt; }
    void UpdateInfoWithSrvMsg(const md::GetMentorMemberListRsp* rsp);
    void InitMenteeData(const RelationItems& items);
    void InitMentorData(const md::RelationItem& info) { m_MentorInfo = info; }

private:
    std::vector<md::RelationItem> m_MenteeList;
    md::RelationItem m_MentorInfo;
    int m_MentorCnt = 0;
    int m_MenteeCnt = 0;
};

/// Keeps the player's mentoring side, relations, candidates, applications and group, sends the relation requests and
/// keeps four red dots. A failed request changes nothing.
class MentoringManager : public Singleton<MentoringManager> {
public:
    static constexpr int kApplyPageSize = 20;
    static constexpr int kLastChainedApplyPage = 4;
    static constexpr int kInterestPageSize = 5;

    void OnInit();
    MentoringData& GetMentoringData() { return *m_MentoringData; }
    MentoringGroupData& MentorGroupData() { return m_MentoringGroupData; }

    Task<> SendToGetRelationData(bool isViewIn);
    Task<> SendToHandleRelationApply(Uids uidList, md::RELATION_HANDLE_TYPE handler, bool ishandleAll);
    Task<> SendToSendItemToRelationPlayer(Uids uidlist);
    Task<> SendToGetRelationInterestList(md::RELATION_LIST_TYPE searchType, std::string keyword, Action onCompleted,
                                         int pageIndex, int pageSizes);
    Task<> SendToGetApplyListReq(int pageIndex, std::function<void(bool, int)> callback);
    Task<> SendToClaimItemFromRelationPlayer(Uids uidlist);
    Task<> SendToRelationBecomeMentor(Action onCallback);
    Task<> SendToAddRelation(std::string uid);
    Task<> SendToRemoveRelation(Uids uidList);
    Task<bool> ReqGetMentorMemberListAsync();

    void FirstToRed();
    void GoToFristView();
    MentoryingStatus GetMyStatus() const { return m_myStatus; }
    bool GetMyBecameAsMaster() const { return BecameAsMaster; }
    MentoringTimerData& GetMentoringTimerData() { return m_MentoringData->GetMentoringTimerData(); }
    MentoringRows& GetMainListData(bool isforce) { return m_MentoringData->m_MentoringListData.GetListData(isforce); }
    MentoringRows& GetListData(int relationType);
    int GetNowListNum() { return static_cast<int>(GetMainListData(false).size()); }
    bool IsHaveMentoringRelationShip() { return GetNowListNum() > 0; }
    std::vector<int> GetMaxNum() const { return m_MentoringData->m_MentoringListData.GetMaxNumIntArray(); }
    bool CanBecomeMaster() const;
    bool CanBecomeStudent() const;
    bool IsNotAllowPeople() const;
    bool IsLimitSeeMaster() const;
    void ChatToApplyMentoring(const std::string& uid);
    void SendByOneStep();
    void ReceiveByStep();
    void ChangeInterestList();
    void SetNowInterestIndex() { m_MentoringData->SetNowInterestPageIndex(); }
    void SetApplymentClickRed(bool isIn) { m_MentoringData->m_MentoringApplymentData.isApplymentPageInRed = isIn; }
    void SendToGetApplyList(int pageIndex, bool isRedIn);
    Task<std::optional<Tasks>> GetMentoringTask(bool isforce);
    void UpdateListRed();
    void UpdateBecameMasterRed();
    void UpdateApplymentRed();
    void UpdateTaskRed(const std::optional<Tasks>& taskList);
    void HandlerRelation(const Uids& uidList, md::RELATION_HANDLE_TYPE handle);

private:
    void OnRelationData(const md::GetRelationDataRsp& rsp, bool isViewIn);
    void OnNoticeRelationHandler(const md::NoticeRelationHandler& notice);
    void OnNoticeRelationGift(const md::NoticeRelationGift& notice);
    void RequestApplyPage(int pageIndex, bool isRedIn);
    /// The own relations, or null before the first load.
    const MentoringRows* OwnRows() const;
    /// Drops the account's lists, side and group and puts the dots out.
    void Forget();

    std::unique_ptr<MentoringData> m_MentoringData;
    MentoryingStatus m_myStatus = MentoryingStatus::None;
    bool BecameAsMaster = false;
    MentoringGroupData m_MentoringGroupData;
};

}  // namespace wk
