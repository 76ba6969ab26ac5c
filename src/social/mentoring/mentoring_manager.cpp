/*
 * Holds the client's picture of the player's mentoring side, relations, candidates, applications
 * and group, and changes it from server replies and pushed notices. An action such as giving,
 * claiming or applying edits the local rows only once its request has succeeded, then fires
 * kRefreshMentoringData so that listeners read the rows again. Relation data goes through
 * OnRelationData, which settles the side first and then derives the rows, the remaining places and
 * the red dots from it. OnInit must run before the other manager methods, because they dereference
 * the data object it creates. Returning to login swaps that object for a fresh one.
 */
#include "social/mentoring/mentoring_manager.h"

#include <algorithm>

#include "config/enums/system_function.h"
#include "config/tables/global_base_config.h"
#include "core/log/log.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/profile/player_info_manager.h"
#include "lobby/tasks/task_manager.h"
#include "net/session/socket_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kFunctionId = Configs::SYSTEM_FUNCTION_MASTERAPPRENTICE;
// In this row, element [0][2] is the lowest best fight value that allows becoming a master, and
// [1][2] is the value a student has to stay below.
constexpr int kFightRow = 38;
// In this row, element [0][1] is the limit kept in masterMaxNum and [1][1] the one kept in
// studentsMaxNum.
constexpr int kCapacityRow = 39;
constexpr float kTipSeconds = 1.0f;

MentoringManager& Manager() { return MentoringManager::Instance(); }
void Refresh() { EventDispatcher::Fire(kRefreshMentoringData); }
void Toast(const std::string& text) { ViewHelper::showTipView(text, kTipSeconds); }
/// A profile kept from before a relation was made or ended would still offer, or no longer offer, to end it.
void ReadProfilesAgain(const Uids& uids) {
    for (const std::string& uid : uids) PlayerInfoManager::Instance().ReadRelationAgain(uid);
}

int ConfigElement(int row, int outer, int inner) {
    return Configs::GlobalBaseConfig().At(row).IntSecondPara.at(outer).at(inner);
}

// Both presence checks are needed: protobuf hands out a default instance for an absent message, so
// without them a row with no gift would be judged by a default status.
bool IsUnclaimed(const md::RelationItem& item) {
    return item.has_relationshipinfo() && item.relationshipinfo().has_gift() &&
           item.relationshipinfo().gift().status() == md::REWARD_STATUS_UNCLAIMED;
}

bool Contains(const Uids& uids, const std::string& uid) { return std::ranges::find(uids, uid) != uids.end(); }

void AddUids(const Uids& uids, google::protobuf::RepeatedPtrField<std::string>* field) {
    for (const std::string& uid : uids) *field->Add() = uid;
}

}  // namespace

// The three flags are declared before the record, so they are initialised first, while item is
// still whole. The status comes last and has to read the member, since item has been moved from by
// then. Reordering the declarations in the class would change this order.
MentoringBaseItemData::MentoringBaseItemData(MentoringItem_Type type, md::RelationItem item)
    : CanGive(item.cansenditem()),
      HasGift(IsUnclaimed(item)),
      HadOffline(item.userstatus().offline()),
      _mentoringItemType(type),
      _mentoringRelationItem(std::move(item)),
      _mentoringRelationStatus(_mentoringRelationItem.relationshipstatus()) {}

// Answers from the stored record, not from the HasGift flag. The two can differ: a claim clears
// the flag alone, while a gift notice updates both.
bool MentoringBaseItemData::IsCanGetGift() const { return IsUnclaimed(_mentoringRelationItem); }

bool MentoringBaseItemData::IsInApplication() const {
    return _mentoringRelationStatus == md::RELATION_SHIP_STATUS_APPLYING_MENTOR ||
           _mentoringRelationStatus == md::RELATION_SHIP_STATUS_APPLYING_MENTEE;
}

// Replaces the gift inside the record and recomputes the flag from it, so that HasGift and
// IsCanGetGift agree again after a notice.
void MentoringBaseItemData::SetMentoringGift(const md::GiftItem& gift) {
    *_mentoringRelationItem.mutable_relationshipinfo()->mutable_gift() = gift;
    HasGift = gift.status() == md::REWARD_STATUS_UNCLAIMED;
}

MentoringRows& MentoringRowsHolder::GetListData() {
    if (!rows_) rows_.emplace();
    return *rows_;
}

// The pointer leads into the vector, so it holds only until rows are added, erased or replaced.
// Use it at once and do not keep it across a co_await. Looking up a uid does not create a missing
// list.
MentoringBaseItemData* MentoringRowsHolder::Find(const std::string& uid) {
    if (!rows_) return nullptr;
    const auto found = std::ranges::find(*rows_, uid, &MentoringBaseItemData::GetNowId);
    return found == rows_->end() ? nullptr : &*found;
}

// Appends to whatever is there. Callers that want a replacement empty rows_ first; the
// applications rely on the appending to gather several pages.
void MentoringRowsHolder::Fill(const RelationItems& items, MentoringItem_Type kind) {
    MentoringRows& rows = GetListData();
    for (const md::RelationItem& item : items) rows.emplace_back(kind, item);
}

// Reads the limits from the config table, which must therefore be loaded before a MentoringData is
// constructed. Until a reply names a side, the remaining places equal the limits.
void MentoringListData::Init() {
    masterMaxNum = ConfigElement(kCapacityRow, 0, 1);
    studentsMaxNum = ConfigElement(kCapacityRow, 1, 1);
    masterRemainNum = masterMaxNum;
    studentsRemainNum = studentsMaxNum;
}

MentoringRows& MentoringListData::GetListData(bool isforce) {
    if (rows_ && !isforce) return *rows_;
    // The empty list is put in place before the request goes out, so that further unforced calls
    // made while the reply is pending find a list and do not ask again. The caller gets the empty
    // rows now and learns of the filled ones through the refresh event.
    rows_.emplace();
    Manager().SendToGetRelationData(false);
    return *rows_;
}

// The rows must be filled before the places are counted, because SetRemainNum takes the number of
// rows as the places used.
void MentoringListData::SetListData(const md::GetRelationDataRsp& rsp, MentoryingStatus status) {
    rows_.emplace();
    Fill(rsp.relationshiplist(), MentoringItem_Type::List);
    SetRemainNum(status);
}

// Both sides are reset to their limits and then only the current side is reduced. With a limit of
// 3 and two rows, a Student ends with studentsRemainNum 1 while masterRemainNum stays at its full
// limit; with status None both stay full.
void MentoringListData::SetRemainNum(MentoryingStatus status) {
    masterRemainNum = masterMaxNum;
    studentsRemainNum = studentsMaxNum;
    const int count = rows_ ? static_cast<int>(rows_->size()) : 0;
    if (status == MentoryingStatus::Student) studentsRemainNum = studentsMaxNum - count;
    if (status == MentoryingStatus::Master) masterRemainNum = masterMaxNum - count;
}

MentoringRows MentoringListData::GetBaseItemDataByList(const Uids& uids) {
    MentoringRows rows;
    // The qualified call picks the base version, which creates a missing list without sending a
    // request. The result holds copies in list order, whatever the order of uids, and a uid given
    // twice still yields its row once.
    for (const MentoringBaseItemData& row : MentoringRowsHolder::GetListData()) {
        if (Contains(uids, row.GetNowId())) rows.push_back(row);
    }
    return rows;
}

void MentoringListData::SendGiftToChange(const Uids& uids) {
    if (!rows_) return;
    for (MentoringBaseItemData& row : *rows_) {
        if (Contains(uids, row.GetNowId())) row.SetCanGive(false);
    }
}

void MentoringListData::ClaimGiftToChange(const Uids& uids) {
    if (!rows_) return;
    for (MentoringBaseItemData& row : *rows_) {
        // Only the flag is cleared; the record keeps its unclaimed gift until a notice or a new
        // relation reply replaces it. Code choosing what to claim must therefore look at the flag
        // too.
        if (Contains(uids, row.GetNowId())) row.SetHasGift(false);
    }
}

void MentoringListData::NoticeToChangeGiftStatus(const std::string& uid, const md::GiftItem& gift) {
    if (MentoringBaseItemData* row = Find(uid)) row->SetMentoringGift(gift);
}

void MentoringCandidateData::SetListData(const md::GetRelationInterestListRsp& rsp, MentoryingStatus status) {
    rows_.emplace();
    // A master is shown candidates to accept as students. Every other side, None included, gets
    // rows of the kind for finding a master.
    Fill(rsp.list(),
         status == MentoryingStatus::Master ? MentoringItem_Type::AcceptStudents : MentoringItem_Type::SeeMaster);
}

void MentoringCandidateData::ContorlApplication(const std::string& uid) {
    if (MentoringBaseItemData* row = Find(uid)) row->SetRelationShopStatus(md::RELATION_SHIP_STATUS_APPLYING_MENTEE);
}

// Sets the status back to unknown, which makes IsInApplication false for the row again. A uid that
// is not listed is ignored.
void MentoringCandidateData::RefuseChangeStatus(const std::string& uid) {
    if (MentoringBaseItemData* row = Find(uid)) row->SetChangeApplication();
}

// Adds this page behind the earlier ones, so a reading that starts over has to call ClearListData
// first, as SendToGetApplyList does.
void MentoringApplymentData::SetListData(const md::GetRelationInterestListRsp& rsp) {
    Fill(rsp.list(), MentoringItem_Type::Applyment);
}

void MentoringApplymentData::CleanOneData(const std::string& uid) {
    if (!rows_) return;
    const auto found = std::ranges::find(*rows_, uid, &MentoringBaseItemData::GetNowId);
    if (found != rows_->end()) rows_->erase(found);
}

MentoringData::MentoringData() { m_MentoringListData.Init(); }

int MentoringData::GetNowInterestPageIndex() {
    const int page = nowInterestPageIndex + 1;
    nowInterestPageIndex = page > maxInterestPageIndex ? 1 : page;
    return page;
}

// The lists and the mentor are replaced whole, while the two counts are taken from the server's
// own fields and not from the list sizes. A null reply leaves the previous group in place.
void MentoringGroupData::UpdateInfoWithSrvMsg(const md::GetMentorMemberListRsp* rsp) {
    if (!rsp) return;
    m_MentorCnt = rsp->mentorcount();
    m_MenteeCnt = rsp->menteecount();
    InitMentorData(rsp->mentorbaseinfo());
    InitMenteeData(rsp->menteebaseinfolist());
}

void MentoringGroupData::InitMenteeData(const RelationItems& items) { m_MenteeList.assign(items.begin(), items.end()); }

void MentoringManager::OnInit() {
    // The data must exist before the handlers are registered, since both notice handlers
    // dereference it.
    m_MentoringData = std::make_unique<MentoringData>();
    m_MentoringGroupData = {};
    SocketManager::RegisteHandler<md::CMD_NOTICE_RELATION_HANDLER>({this, &MentoringManager::OnNoticeRelationHandler});
    SocketManager::RegisteHandler<md::CMD_NOTICE_RELATION_GIFT>({this, &MentoringManager::OnNoticeRelationGift});
    EventDispatcher::Add(kOnBackToLogIn, {this, &MentoringManager::Forget});
}

// Another account logging in must never see this one's relations, applications or group. The cool-downs are the
// process's, not the account's, and stay.
void MentoringManager::Forget() {
    // This has to be a copy and not a reference: the next line destroys the object that owns the
    // timers.
    const MentoringTimerData timers = m_MentoringData->GetMentoringTimerData();
    m_MentoringData = std::make_unique<MentoringData>();
    m_MentoringData->m_MentoringTimerData = timers;
    m_MentoringGroupData = {};
    m_myStatus = MentoryingStatus::None;
    BecameAsMaster = false;
    for (const char* dot : {RedDotID::mentoringView_BecameMaster, RedDotID::mentoringView_List,
                            RedDotID::mentoringView_Applyment, RedDotID::mentoringView_task}) {
        // The dots are set to 0 directly instead of through the Update methods.
        // UpdateBecameMasterRed, for one, would judge by the fight value and could light its dot
        // again, as BecameAsMaster has just been reset.
        RedDotManager::setRedDotCount(dot, 0);
    }
}

Task<> MentoringManager::SendToGetRelationData(bool isViewIn) {
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_RELATION_DATA>();
    if (reply) OnRelationData(*reply, isViewIn);
}

// The order matters. The side is needed to count the remaining places, the rows feed the list dot,
// the places feed the application dot, and BecameAsMaster feeds the dot for becoming a master. The
// window opens last because GoToFristView chooses it by the side.
void MentoringManager::OnRelationData(const md::GetRelationDataRsp& rsp, bool isViewIn) {
    // A side outside the three is unsafe to keep: the windows and the task filter know only these.
    m_myStatus = static_cast<MentoryingStatus>(std::clamp(rsp.relationtype(), 0, 2));
    // Relations without a stated side are treated as a student's. A reply of unknown type with one
    // relation gives Student, while the same type with no relations stays as clamped above.
    if (rsp.relationtype() == md::RELATION_TYPE_UNKNOWN && !rsp.relationshiplist().empty())
        m_myStatus = MentoryingStatus::Student;
    m_MentoringData->m_MentoringListData.SetListData(rsp, m_myStatus);
    BecameAsMaster = rsp.becomeasmentor();
    UpdateListRed();
    UpdateBecameMasterRed();
    UpdateApplymentRed();
    Refresh();
    if (isViewIn) GoToFristView();
}

// The uids are taken by value because the coroutine uses them again after the reply, when a
// caller's vector may be gone; the other requests do the same. The ishandleAll flag goes only to
// the server, so the rows removed here are those named in uidList.
Task<> MentoringManager::SendToHandleRelationApply(Uids uidList, md::RELATION_HANDLE_TYPE handler, bool ishandleAll) {
    md::HandleRelationApply request;
    AddUids(uidList, request.mutable_uid());
    request.set_handler(handler);
    request.set_ishandleall(ishandleAll);
    if (!co_await SocketManager::SendPbMsgTask<md::CMD_HANDLE_RELATION_APPLY>(request)) co_return;
    Log::LogInfo("有处理信息传来");
    HandlerRelation(uidList, handler);
    Refresh();
}

Task<> MentoringManager::SendToSendItemToRelationPlayer(Uids uidlist) {
    md::SendItemToRelationPlayer request;
    AddUids(uidlist, request.mutable_uidlist());
    if (!co_await SocketManager::SendPbMsgTask<md::CMD_SEND_ITEM_TO_RELATION_PLAYER>(request)) co_return;
    Toast("赠送体力成功");
    // Clears CanGive on the rows served, so that a second SendByOneStep skips them. The list dot
    // needs no update here, as it depends on HasGift alone.
    m_MentoringData->m_MentoringListData.SendGiftToChange(uidlist);
    Refresh();
}

Task<> MentoringManager::SendToGetRelationInterestList(md::RELATION_LIST_TYPE searchType, std::string keyword,
                                                       Action onCompleted, int pageIndex, int pageSizes) {
    md::GetRelationInterestList request;
    request.set_relationlisttype(searchType);
    request.set_keyword(keyword);
    request.mutable_paginate()->set_page(pageIndex);
    request.mutable_paginate()->set_pagesize(pageSizes);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_RELATION_INTEREST_LIST>(request);
    if (!reply) co_return;
    // Only the round and interest types are stored, each in its own list. The side used to pick
    // the row kind is the one held when the reply arrives, not when the request was sent.
    if (searchType == md::RELATION_LIST_ROUND) m_MentoringData->m_MentoringSearchData.SetListData(*reply, m_myStatus);
    if (searchType == md::RELATION_LIST_INTEREST)
        m_MentoringData->m_MentoringInterestData.SetListData(*reply, m_myStatus);
    Refresh();
    // Runs after the rows are stored and the refresh has fired, and only on success; a failed
    // request returns above without calling it.
    if (onCompleted) onCompleted();
}

// Unlike the interest request, this one reports failure as well, as false with a count of 0. On
// success the count is the size of this page, not of the gathered list, which is what lets
// RequestApplyPage tell a full page from the last one.
Task<> MentoringManager::SendToGetApplyListReq(int pageIndex, std::function<void(bool, int)> callback) {
    md::GetRelationInterestList request;
    request.set_relationlisttype(md::RELATION_LIST_APPLY);
    request.mutable_paginate()->set_page(pageIndex);
    request.mutable_paginate()->set_pagesize(kApplyPageSize);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_RELATION_INTEREST_LIST>(request);
    if (!reply) {
        if (callback) callback(false, 0);
        co_return;
    }
    m_MentoringData->m_MentoringApplymentData.SetListData(*reply);
    if (callback) callback(true, reply->list_size());
}

Task<> MentoringManager::SendToClaimItemFromRelationPlayer(Uids uidlist) {
    md::ClaimItemFromRelationPlayer request;
    AddUids(uidlist, request.mutable_uidlist());
    if (!co_await SocketManager::SendPbMsgTask<md::CMD_CLAIM_ITEM_FROM_RELATION_PLAYER>(request)) co_return;
    Toast("领取体力成功");
    m_MentoringData->m_MentoringListData.ClaimGiftToChange(uidlist);
    Refresh();
    // The dot is worked out from HasGift, so it must follow ClaimGiftToChange; earlier it would
    // still count the gifts just claimed.
    UpdateListRed();
}

Task<> MentoringManager::SendToRelationBecomeMentor(Action onCallback) {
    // Becoming a master ends the apprenticeships: the masters listed now are no longer the player's.
    Uids masters;
    if (m_myStatus == MentoryingStatus::Student) {
        // Gathered before the request is awaited, because m_myStatus and the rows may already have
        // been replaced by the time it returns. A player who is not a student has no masters to
        // collect, and the reload below is then skipped.
        for (const MentoringBaseItemData& row : GetMainListData(false)) masters.push_back(row.GetNowId());
    }
    if (!co_await SocketManager::SendPbMsgTask<md::CMD_RELATION_BECOME_MENTOR>()) co_return;
    ReadProfilesAgain(masters);
    // The relations are read again and their end told, as a removal does: kept, the ended apprenticeship would
    // still offer the mentoring chat, whose messages the server refuses without a group.
    if (!masters.empty()) {
        SendToGetRelationData(false);
        EventDispatcher::Fire(kLiftMentoringRelationShip);
    }
    if (onCallback) onCallback();
}

Task<> MentoringManager::SendToAddRelation(std::string uid) {
    md::AddRelation request;
    request.set_uid(uid);
    if (!co_await SocketManager::SendPbMsgTask<md::CMD_ADD_RELATION>(request)) co_return;
    Toast("发送申请成功");
    // The same player may stand in both the recommendations and the search result, so both are
    // marked as applied to; a list without that uid is left unchanged.
    m_MentoringData->m_MentoringInterestData.ContorlApplication(uid);
    m_MentoringData->m_MentoringSearchData.ContorlApplication(uid);
    Refresh();
}

Task<> MentoringManager::SendToRemoveRelation(Uids uidList) {
    md::RemoveRelation request;
    AddUids(uidList, request.mutable_uid());
    if (!co_await SocketManager::SendPbMsgTask<md::CMD_REMOVE_RELATION>(request)) co_return;
    Toast("已解除师徒关系");
    ReadProfilesAgain(uidList);
    SendToGetRelationData(false);
    GetMentoringTask(true);
    Refresh();
    EventDispatcher::Fire(kLiftMentoringRelationShip);
}

// Lets the caller await the group and learn whether it was renewed. On false, the group read
// earlier is still there.
Task<bool> MentoringManager::ReqGetMentorMemberListAsync() {
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_MENTOR_MEMBER_LIST>();
    if (!reply) co_return false;
    m_MentoringGroupData.UpdateInfoWithSrvMsg(&*reply);
    co_return true;
}

// Sets the lobby icon by the unlock state and stops there while the function is locked, so no
// mentoring request is sent. When it is unlocked, one page of applications is enough, since the
// dot only asks whether there are rows.
void MentoringManager::FirstToRed() {
    const bool unlocked = FuncUnlockManager::Instance().IsUnlock(kFunctionId).open;
    LobbyIconListManager::Instance().setIsEffective(EFuncType::Mentoring, unlocked);
    if (!unlocked) return;
    SendToGetRelationData(false);
    SendToGetApplyList(0, true);
    GetMentoringTask(true);
}

void MentoringManager::GoToFristView() {
    if (m_myStatus == MentoryingStatus::None) {
        UIManager::OpenWindow(WindowModel::MentoringInstructionView);
    } else {
        UIManager::OpenWindow(WindowModel::MentoringMainView, {m_myStatus});
    }
}

// Serves the three lists that share the interest request; the player's own relations come from
// GetMainListData. Another type gets a shared empty list, cleared on each such call so that rows a
// caller added do not show up later.
MentoringRows& MentoringManager::GetListData(int relationType) {
    switch (relationType) {
        case md::RELATION_LIST_ROUND: return m_MentoringData->m_MentoringSearchData.GetListData();
        case md::RELATION_LIST_INTEREST: return m_MentoringData->m_MentoringInterestData.GetListData();
        case md::RELATION_LIST_APPLY: return m_MentoringData->m_MentoringApplymentData.GetListData();
        default: {
            static MentoringRows none;
            none.clear();
            return none;
        }
    }
}

bool MentoringManager::CanBecomeMaster() const {
    return LobbyPlayerDataManager::Instance().GetBestFightVal() >= ConfigElement(kFightRow, 0, 2);
}

bool MentoringManager::CanBecomeStudent() const {
    return LobbyPlayerDataManager::Instance().GetBestFightVal() < ConfigElement(kFightRow, 1, 2);
}

// Matters only for a player without a side. The two thresholds are separate config values and may
// leave a gap: were a master to need 1000 and a student to be below 800, a player at 900 could be
// neither and would be turned away.
bool MentoringManager::IsNotAllowPeople() const {
    return m_myStatus == MentoryingStatus::None && !CanBecomeMaster() && !CanBecomeStudent();
}

// True when the places of the player's own side are used up. A player without a side has no such
// limit. The application dot stays out while this holds.
bool MentoringManager::IsLimitSeeMaster() const {
    const MentoringListData& list = m_MentoringData->m_MentoringListData;
    if (m_myStatus == MentoryingStatus::Student) return list.GetStudentsRemainNum() == 0;
    if (m_myStatus == MentoryingStatus::Master) return list.GetMasterRemainNum() == 0;
    return false;
}

void MentoringManager::ChatToApplyMentoring(const std::string& uid) {
    if (IsNotAllowPeople()) return Toast("你不符合申请条件");
    SendToAddRelation(uid);
}

void MentoringManager::SendByOneStep() {
    Uids uids;
    for (const MentoringBaseItemData& row : GetMainListData(false)) {
        if (row.CanGive) uids.push_back(row.GetNowId());
    }
    // Nothing to give is no request, and no toast of success.
    if (!uids.empty()) SendToSendItemToRelationPlayer(uids);
}

void MentoringManager::ReceiveByStep() {
    Uids uids;
    for (const MentoringBaseItemData& row : GetMainListData(false)) {
        // Both tests are needed: the flag drops gifts already claimed in this session, whose
        // record still says unclaimed, and the record confirms that there is a gift to claim.
        if (row.HasGift && row.IsCanGetGift()) uids.push_back(row.GetNowId());
    }
    // Nothing to claim is no request, and no toast of success.
    if (!uids.empty()) SendToClaimItemFromRelationPlayer(uids);
}

void MentoringManager::ChangeInterestList() {
    // The stored index starts at 1, so the first call asks for page 2 and the second for page 3.
    // SetNowInterestIndex starts the count over.
    const int page = m_MentoringData->GetNowInterestPageIndex();
    SendToGetRelationInterestList(md::RELATION_LIST_INTEREST, "", {}, page, kInterestPageSize);
}

// Empties the list before reading, since the pages are appended. Going straight to
// RequestApplyPage would put the same applications in twice.
void MentoringManager::SendToGetApplyList(int pageIndex, bool isRedIn) {
    m_MentoringData->m_MentoringApplymentData.ClearListData();
    RequestApplyPage(pageIndex, isRedIn);
}

void MentoringManager::RequestApplyPage(int pageIndex, bool isRedIn) {
    SendToGetApplyListReq(pageIndex, [this, pageIndex, isRedIn](bool ok, int count) {
        if (!ok) return;
        // A full page suggests that more follow. Starting at page 1, full pages 1 to 4 each ask
        // for the next one, and page 5 ends the chain even if full, which makes 100 rows at most.
        // A page of 19 ends it at once, and with isRedIn only the first page is read. The dot and
        // the refresh wait for the last page.
        if (!isRedIn && count >= kApplyPageSize && pageIndex <= kLastChainedApplyPage)
            return RequestApplyPage(pageIndex + 1, isRedIn);
        UpdateApplymentRed();
        Refresh();
    });
}

// Without isforce, a loaded list is returned and nothing is sent. Otherwise the server is asked,
// and if that fails the result is the list held before, or nothing, with the dot left as it was.
Task<std::optional<Tasks>> MentoringManager::GetMentoringTask(bool isforce) {
    TaskManager& tasks = TaskManager::Instance();
    // The store keeps no empty systems, so an empty list counts as not loaded.
    std::optional<Tasks> list =
        tasks.TaskInfo().GetTopTaskListByType(md::TASK_SYSTEM_TYPE_RELATION_SHIP, ToInt(m_myStatus));
    if (list->empty()) list.reset();
    if (list && !isforce) co_return list;
    if (co_await tasks.ReqGetTaskSystemList(md::TASK_SYSTEM_TYPE_RELATION_SHIP)) {
        // The store is read again because the list above was taken before the request. The side is
        // read anew too, as it may have changed during the wait.
        list = tasks.TaskInfo().GetTopTaskListByType(md::TASK_SYSTEM_TYPE_RELATION_SHIP, ToInt(m_myStatus));
        UpdateTaskRed(list);
    }
    co_return list;
}

const MentoringRows* MentoringManager::OwnRows() const { return m_MentoringData->m_MentoringListData.Peek(); }

// Reads the rows through OwnRows, which neither creates the list nor sends a request, so updating
// a dot cannot set off a load. Before the first load the dot is simply out.
void MentoringManager::UpdateListRed() {
    const MentoringRows* rows = OwnRows();
    const bool gifts = rows && std::ranges::any_of(*rows, &MentoringBaseItemData::HasGift);
    RedDotManager::setRedDotCount(RedDotID::mentoringView_List, gifts ? 1 : 0);
}

void MentoringManager::UpdateBecameMasterRed() {
    RedDotManager::setRedDotCount(RedDotID::mentoringView_BecameMaster, CanBecomeMaster() && !BecameAsMaster ? 1 : 0);
}

void MentoringManager::UpdateApplymentRed() {
    MentoringApplymentData& apply = m_MentoringData->m_MentoringApplymentData;
    // Exists is tested before GetListData because the latter would create a missing list.
    // isApplymentPageInRed lets the dot be put out while applications remain; a new application
    // notice raises it again.
    const bool on = !IsLimitSeeMaster() && apply.Exists() && !apply.GetListData().empty() && apply.isApplymentPageInRed;
    RedDotManager::setRedDotCount(RedDotID::mentoringView_Applyment, on ? 1 : 0);
}

void MentoringManager::UpdateTaskRed(const std::optional<Tasks>& taskList) {
    const bool claimable =
        taskList && std::ranges::any_of(*taskList, [](const TaskPtr& task) { return task->IsCanReceveiReward(); });
    // A claimable task alone does not light the dot; the player must also have at least one
    // relation loaded.
    const bool related = OwnRows() && !OwnRows()->empty();
    RedDotManager::setRedDotCount(RedDotID::mentoringView_task, claimable && related ? 1 : 0);
}

void MentoringManager::HandlerRelation(const Uids& uidList, md::RELATION_HANDLE_TYPE handle) {
    if (handle != md::RELATION_HANDLE_REFUSE && handle != md::RELATION_HANDLE_AGREE) return;
    for (const std::string& uid : uidList) m_MentoringData->m_MentoringApplymentData.CleanOneData(uid);
    // A refusal changes no relation, so the dot can be settled at once. An agreement changes the
    // places left, so its dot is settled in OnRelationData when the reloaded relations arrive.
    if (handle == md::RELATION_HANDLE_REFUSE) UpdateApplymentRed();
    if (handle != md::RELATION_HANDLE_AGREE) return;
    SendToGetRelationData(false);
    ReadProfilesAgain(uidList);
}

void MentoringManager::OnNoticeRelationHandler(const md::NoticeRelationHandler& notice) {
    MentoringData& data = *m_MentoringData;
    switch (notice.handler()) {
        case md::RELATION_HANDLE_AGREE:
            Log::LogInfo("师徒同意申请");
            SendToGetRelationData(false);
            ReadProfilesAgain({notice.uid()});
            break;
        case md::RELATION_HANDLE_APPLY:
            Log::LogInfo("有师徒申请");
            // Raised before the applications are read, because the dot stays out while this is
            // false, however many rows come in.
            data.m_MentoringApplymentData.isApplymentPageInRed = true;
            SendToGetApplyList(1, false);
            UpdateApplymentRed();
            break;
        case md::RELATION_HANDLE_REFUSE:
            Log::LogInfo("师徒拒绝申请");
            // The refused uid may be in either candidate list, so both are reset; this allows the
            // row to be applied to again.
            data.m_MentoringInterestData.RefuseChangeStatus(notice.uid());
            data.m_MentoringSearchData.RefuseChangeStatus(notice.uid());
            Refresh();
            break;
        case md::RELATION_HANDLE_DELETE:
            Log::LogInfo("师徒关系被刪除");
            SendToGetRelationData(false);
            ReadProfilesAgain({notice.uid()});
            // The other player may also have an application listed here, which goes together with
            // the relation. The tasks are then read again, since their dot depends on having a
            // relation.
            data.m_MentoringApplymentData.CleanOneData(notice.uid());
            UpdateApplymentRed();
            GetMentoringTask(true);
            break;
        default: break;
    }
    // Fired for each notice, including handlers the switch does not know. Listeners run while the
    // requests started above may still be waiting, so they should not expect the new relations to
    // be loaded yet.
    EventDispatcher::Fire(kMentoringRelationShipChangeMsg, notice.handler());
}

void MentoringManager::OnNoticeRelationGift(const md::NoticeRelationGift& notice) {
    // Updates the row's record and flag together, which is why the dot is computed afterwards. A
    // notice for a uid that is not listed changes no row.
    m_MentoringData->m_MentoringListData.NoticeToChangeGiftStatus(notice.uid(), notice.gift());
    UpdateListRed();
    Refresh();
}

}  // namespace wk
