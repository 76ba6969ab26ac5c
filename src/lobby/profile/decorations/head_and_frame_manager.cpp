/*
 * Builds the lists of avatars, frames and titles from the config tables and lays the server's
 * records over them. Init fills them with locked entries and subscribes to the unlock notices; a
 * notice, or a change request that succeeds, leads to fetching the list of its kind again. Each
 * fetched list goes the same way: old marks are cleared, records are matched to entries by key,
 * the red dots are updated and an event is fired. The requests to wear an entry or mark it as seen
 * touch no entry themselves, so their effect shows once the next list arrives.
 */
#include "lobby/profile/decorations/head_and_frame_manager.h"

#include <algorithm>

#include "config/tables/avatar_frame.h"
#include "config/tables/decorate.h"
#include "config/tables/title.h"
#include "core/game_const.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "core/text/language_manager.h"
#include "core/util/time_utils.h"
#include "lobby/player/user_data.h"
#include "net/login/server_manager.h"
#include "net/session/socket_manager.h"
#include "proto/session/ctl.pb.h"

namespace wk {
namespace {

using enum DecorationKind;

bool IsListed(const auto& row) { return row.IsOpen == 1; }

// Being no template, this overload wins over the generic one for title rows, so ListOf needs no
// special case. A null ChannelID admits the row on every platform; otherwise the current platform
// must be among its values.
bool IsListed(const Configs::TitleItem& row) {
    return row.IsOpen == 1 &&
           (row.ChannelID.IsNull() || std::ranges::count(row.ChannelID, ToInt(GameConst::PlatformType)) > 0);
}

template <class Row>
std::vector<Decoration> ListOf(DecorationKind kind, const Configs::Table<int, Row>& table) {
    // Pointers into the table are sorted rather than copies of its rows; they are not kept past
    // this call.
    std::vector<const Row*> rows;
    for (const Row& row : table) {
        if (IsListed(row)) rows.push_back(&row);
    }
    // Stable, so rows with equal SortId stay in table order.
    std::ranges::stable_sort(rows, {}, &Row::SortId);

    const LanguageManager& texts = LanguageManager::Instance();
    std::vector<Decoration> list;
    for (const Row* row : rows) {
        // The values are given by position, so they must follow the order of Decoration's fields.
        // A row with Id 12 gets the key "12" and the id 12.
        list.push_back({kind, std::to_string(row->Id), row->Id, texts.GetText(row->Name), texts.GetText(row->Introduce),
                        row->Icon});
        // Must stay a compile-time test: for the other row types the branch is discarded, so they
        // need no EffectsRes.
        if constexpr (std::is_same_v<Row, Configs::AvatarFrameItem>) list.back().effectPath = row->EffectsRes;
    }
    return list;
}

/// A record without an entry belongs to a row that is not listed.
void Apply(const auto& record, Decoration* entry) {
    using enum HeadAndFrameStatus;
    if (!entry) return;
    // Worn is tested first, so a record both worn and unlocked becomes AlreadyWear, which CanWear
    // refuses.
    entry->curStatus = record.iswear() ? AlreadyWear : record.isunlock() ? Unlock : Lock;
    entry->isNew = record.isnew();
    entry->expired = record.headrewarddata().expired();
}

}  // namespace

std::string Decoration::GetEffectTimeText() const {
    // An expiry of 0 means no limit is shown. With an expiry of 1000 and a server time of 940, the
    // text is made from 60.
    return expired > 0 ? TimeUtils::GetRemainTimeStr(expired - ServerManager::ServerTime()) : "";
}

void HeadAndFrameManager::Init() {
    initData();
    using Self = HeadAndFrameManager;
    SocketManager::RegisteReplyHandler<md::CMD_NOTICE_UNLOCK_HEAD_IMAGE>({this, &Self::OnUnlockHeadImage});
    SocketManager::RegisteReplyHandler<md::CMD_NOTICE_UNLOCK_HEAD_FRAME>({this, &Self::OnUnlockHeadFrame});
    SocketManager::RegisteReplyHandler<md::CMD_NOTICE_UNLOCK_DESIGNATION>({this, &Self::OnUnlockDesignation});
    // The next account must not inherit this one's owned, worn or new marks, nor its platform picture.
    EventDispatcher::Add(kOnBackToLogIn, [this] { initData(); });
}

void HeadAndFrameManager::initData() {
    // The order must match IndexOf, which maps Avatar, Frame and Title to 0, 1 and 2.
    lists_ = {ListOf(Avatar, Configs::Decorate()), ListOf(Frame, Configs::AvatarFrame()),
              ListOf(Title, Configs::Title())};
    // Fresh lists hold nothing new, so the dots go out with the marks they stood for.
    UpdateRedDot();
}

const char* HeadAndFrameManager::GetPanelName(DecorationKind kind) {
    return std::array{"头像", "头像框", "称号"}.at(IndexOf(kind));
}

std::string HeadAndFrameManager::GetPanelRedDotID(DecorationKind kind) {
    const std::array<std::string, 3> ids{RedDotID::UserInfo_ChangeHead, RedDotID::UserInfo_ChangeHeadFrame,
                                         RedDotID::UserInfo_Designation};
    return ids.at(IndexOf(kind));
}

// The pointer leads into the list's own vector, so it holds only until that list is rebuilt,
// erased from or inserted into.
Decoration* HeadAndFrameManager::Find(DecorationKind kind, const std::string& key) {
    const auto found = std::ranges::find(List(kind), key, &Decoration::key);
    return found == List(kind).end() ? nullptr : &*found;
}

void HeadAndFrameManager::UpdateRedDot() const {
    for (const DecorationKind kind : kDecorationKinds) UpdateRedDotCount(kind);
}

void HeadAndFrameManager::UpdateRedDotCount(DecorationKind kind) const {
    RedDotManager::registerWithChild(RedDotID::mainView_UserInfo, GetPanelRedDotID(kind));
    // What is passed is whether any entry is new, not how many: three new frames light the dot
    // just as one does.
    RedDotManager::setRedDotCount(GetPanelRedDotID(kind), std::ranges::any_of(GetDataList(kind), &Decoration::isNew));
}

// An unlock notice carries nothing but its kind; one sent with an error status is an error the session reports, and
// says no list changed.
void HeadAndFrameManager::OnUnlockHeadImage(const Reply<md::NoticeUnlockHeadImage>& notice) {
    if (notice.status == 0) GetUserHeadImage();
}

void HeadAndFrameManager::OnUnlockHeadFrame(const Reply<md::NoticeUnlockHeadFrame>& notice) {
    if (notice.status == 0) GetUserHeadFrame();
}

void HeadAndFrameManager::OnUnlockDesignation(const Reply<md::NoticeUnlockDesignation>& notice) {
    if (notice.status == 0) GetUserDesignation();
}

void HeadAndFrameManager::Fetch(DecorationKind kind) {
    kind == Avatar ? GetUserHeadImage() : kind == Frame ? GetUserHeadFrame() : GetUserDesignation();
}

void HeadAndFrameManager::GetUserHeadAndFrameInfo() {
    for (const DecorationKind kind : kDecorationKinds) Fetch(kind);
}

// A list names what the server holds now: a row that it leaves out is locked again, and a platform picture that it no
// longer names is gone, rather than keeping what an earlier list said of them.
void HeadAndFrameManager::ForgetMarks(DecorationKind kind) {
    // Platform pictures are told by id 0, the default that GetUserHeadImage leaves when it inserts
    // one; an id from a table row must therefore not be 0.
    std::erase_if(List(kind), [](const Decoration& entry) { return entry.id == 0; });
    for (Decoration& entry : List(kind)) {
        entry.curStatus = HeadAndFrameStatus::Lock;
        entry.isNew = false;
        entry.expired = 0;
    }
}

// The requests here are tasks rather than sends with a reply callback: the lobby drops them, and what each brings is
// applied and announced when its reply comes.
Task<> HeadAndFrameManager::GetUserHeadImage() {
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_USER_HEAD_IMAGE>();
    // Leaving before ForgetMarks keeps the earlier marks when the request fails. From there on
    // nothing is awaited, so the list is cleared and marked again without a suspension in between.
    if (!reply) co_return;
    ForgetMarks(Avatar);
    for (const md::HeadImageInfo& record : reply->headimg()) {
        const std::string& key = record.headdata();
        // The lookup keeps a repeated record from adding the same picture twice. A new one goes to
        // the front, ahead of the sorted rows.
        if (record.headtype() == md::HEAD_IMG_CUSTOM && !Find(Avatar, key)) {
            List(Avatar).insert(List(Avatar).begin(),
                                {.key = key, .iconPath = HeadImgData{md::HEAD_IMG_CUSTOM, key}.GetHeadIconPath()});
        }
        // Looked up after the insertion, which may have moved every entry of the vector.
        Decoration* entry = Find(Avatar, key);
        Apply(record, entry);
        // Kept because Wear sends the type back together with the key.
        if (entry) entry->headType = record.headtype();
    }
    UpdateRedDot();
    EventDispatcher::Fire(kGetUserHeadImageListSuccess);
}

Task<> HeadAndFrameManager::GetUserHeadFrame() {
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_USER_HEAD_FRAME>();
    if (!reply) co_return;
    ForgetMarks(Frame);
    // Keys are text, so the number is turned into decimal first: frame 7 is found under "7".
    for (const auto& record : reply->headframe()) Apply(record, Find(Frame, std::to_string(record.headframe())));
    UpdateRedDot();
    EventDispatcher::Fire(kGetUserHeadFrameListSuccess);
}

Task<> HeadAndFrameManager::GetUserDesignation() {
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_USER_DESIGNATION>();
    if (!reply) co_return;
    ForgetMarks(Title);
    for (const auto& record : reply->designation()) Apply(record, Find(Title, std::to_string(record.designation())));
    UpdateRedDot();
    EventDispatcher::Fire(kGetUserDesignation);
}

void HeadAndFrameManager::Wear(const Decoration& decoration) {
    // An avatar is sent by type and key, since a platform picture has no id of its own. The key is
    // taken by value, so the request does not depend on the caller's entry, which may be a local,
    // outliving the wait.
    if (decoration.kind == Avatar) SetUserHeadImage(decoration.headType, decoration.key);
    if (decoration.kind == Frame) SetUserHeadFrame(decoration.id);
    if (decoration.kind == Title) SetUserDesignation(decoration.id);
}

Task<> HeadAndFrameManager::SetUserHeadImage(md::HEAD_IMG_TYPE headType, std::string headData) {
    md::SetUserHeadImage request;
    request.set_headtype(headType);
    request.set_headdata(headData);
    // Fetching the whole list moves the worn mark: the entry worn before loses it in ForgetMarks,
    // and the record marked as worn receives it.
    if (co_await SocketManager::SendPbMsgTask<md::CMD_SET_USER_HEAD_IMAGE>(request)) Fetch(Avatar);
}

Task<> HeadAndFrameManager::SetUserHeadFrame(int frameId) {
    md::SetUserHeadFrame request;
    request.set_headframe(frameId);
    if (co_await SocketManager::SendPbMsgTask<md::CMD_SET_USER_HEAD_FRAME>(request)) Fetch(Frame);
}

Task<> HeadAndFrameManager::SetUserDesignation(int titleId) {
    md::SetUserDesignation request;
    request.set_designation(titleId);
    if (co_await SocketManager::SendPbMsgTask<md::CMD_SET_USER_DESIGNATION>(request)) Fetch(Title);
}

Task<> HeadAndFrameManager::CheckUserHead(DecorationKind kind, std::string key) {
    md::CheckUserHead request;
    // The cast relies on DecorationKind having the same numbers as the protocol's check types, so
    // Frame is sent as 2.
    request.set_checktype(static_cast<md::CHECK_HEAD_TYPE>(kind));
    request.set_checkdata(key);
    // The new mark and the red dot are left alone here; both are settled by the list this fetches.
    if (co_await SocketManager::SendPbMsgTask<md::CMD_CHECK_USER_HEAD>(request)) Fetch(kind);
}

}  // namespace wk
