#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/singleton.h"
#include "engine/task/task.h"
#include "net/session/reply.h"
#include "proto/player/ctl_head_image.pb.h"

namespace wk {

/// A fresh list of avatars, of frames or of titles has been applied.
inline const Event<> kGetUserHeadImageListSuccess{"GetUserHeadImageListSuccess"};
inline const Event<> kGetUserHeadFrameListSuccess{"GetUserHeadFrameListSuccess"};
inline const Event<> kGetUserDesignation{"GetUserDesignation"};

/// The values are the window's tab numbers, and those of `md::CHECK_HEAD_TYPE`. Taken in their place, so that no
/// unknown tab or check type can be asked for.
enum class DecorationKind { Avatar = 1, Frame = 2, Title = 3 };
inline constexpr std::array kDecorationKinds{DecorationKind::Avatar, DecorationKind::Frame, DecorationKind::Title};

enum class HeadAndFrameStatus { Lock = 1, Unlock = 2, AlreadyWear = 3 };

/// An avatar, a frame or a title: its row, and what the server last said of it. A platform picture has no row.
// One type serves the three kinds (ChangeHeadItemData, ChangeHeadFramItemData, DesignationItemData), each reading its
// row of `Configs::DecorateItem`, `Configs::AvatarFrameItem` or `Configs::TitleItem` once, when the lists are built,
// so it keeps the fields (GetID, GetName, GetDesc, GetIconPath) rather than the row (cfg) or the server's record
// (info), which each reply applies field by field (updateWithInfo); the window's choice is the window's (isSelect).
struct Decoration {
    bool IsLock() const { return curStatus == HeadAndFrameStatus::Lock; }
    bool CanWear() const { return curStatus == HeadAndFrameStatus::Unlock; }
    bool IsWear() const { return curStatus == HeadAndFrameStatus::AlreadyWear; }
    /// Empty unless it is held for a time that has not run out.
    std::string GetEffectTimeText() const;
    /// How to get one that is locked.
    std::string GetCurShowDesc() const { return IsLock() ? desc : ""; }
    /// The label in place of the wear button; none while it can be worn.
    std::string GetNoHandleBtnText() const { return IsLock() ? "未解锁" : IsWear() ? "已穿戴" : ""; }

    DecorationKind kind = DecorationKind::Avatar;
    /// The row's id in decimal, or a platform picture's address.
    std::string key;
    int id = 0;
    std::string name;
    /// How to get it.
    std::string desc;
    std::string iconPath;
    /// A frame's effect (GetEffectPath).
    std::string effectPath;

    /// An avatar's record: its type (GetHeadType), and its data, which is the key (GetInfoHeadData).
    md::HEAD_IMG_TYPE headType = md::HEAD_IMG_ID;
    /// Read as it stands (GetCurStatus); IsLock, CanWear and IsWear ask it.
    HeadAndFrameStatus curStatus = HeadAndFrameStatus::Lock;
    /// The server's record marks it as not yet seen (IsNew).
    bool isNew = false;
    int64_t expired = 0;
};

/// The player's avatars, frames and titles. Nothing changes here but by the server's lists.
class HeadAndFrameManager : public Singleton<HeadAndFrameManager> {
public:
    void Init();
    /// Back to the tables' open rows, all locked.
    void initData();

    /// In display order (GetChangeHeadPanelData, GetChangeHeadFramePanelData, GetDesignationPanelData).
    const std::vector<Decoration>& GetDataList(DecorationKind kind) const { return lists_.at(IndexOf(kind)); }
    static const char* GetPanelName(DecorationKind kind);
    /// A list's red dot (GetRedDotID), lit while an entry is new (HasRedDot).
    static std::string GetPanelRedDotID(DecorationKind kind);
    static size_t IndexOf(DecorationKind kind) { return static_cast<size_t>(kind) - 1; }

    void GetUserHeadAndFrameInfo();
    Task<> GetUserHeadImage();
    Task<> GetUserHeadFrame();
    Task<> GetUserDesignation();

    void Wear(const Decoration& decoration);
    Task<> SetUserHeadImage(md::HEAD_IMG_TYPE headType, std::string headData);
    Task<> SetUserHeadFrame(int frameId);
    /// 0 takes the title off.
    Task<> SetUserDesignation(int titleId);
    /// Marks an entry as seen.
    Task<> CheckUserHead(DecorationKind kind, std::string key);
    /// Each list's dot, under the profile's.
    void UpdateRedDot() const;

private:
    std::vector<Decoration>& List(DecorationKind kind) { return lists_.at(IndexOf(kind)); }
    Decoration* Find(DecorationKind kind, const std::string& key);
    /// Locks every entry of a list and drops its platform picture, before a reply marks what it names.
    void ForgetMarks(DecorationKind kind);
    void Fetch(DecorationKind kind);
    void UpdateRedDotCount(DecorationKind kind) const;
    // The notices say only that something was unlocked, so their bodies are not read: one that does not decode
    // still brings the new list.
    void OnUnlockHeadImage(const Reply<md::NoticeUnlockHeadImage>& notice);
    void OnUnlockHeadFrame(const Reply<md::NoticeUnlockHeadFrame>& notice);
    void OnUnlockDesignation(const Reply<md::NoticeUnlockDesignation>& notice);

    /// One list a kind (changeHeadPanelData, changeHeadFramePanelData, designationPanelData), each sorted when built
    /// (GetSortIndex) and searched by key (its dataList and dataDic in one). What the window has
    /// chosen is the window's own, so the lists hold no selection (ChangeHeadPanelData, ChangeHeadFramePanelData,
    /// DesignationPanelData, with their hasInitSelectID, InitPanelSelectID, ClearPanelStatus, SetHeadDataSelect,
    /// SetHeadFrameDataSelect).
    std::array<std::vector<Decoration>, kDecorationKinds.size()> lists_;
};

}  // namespace wk
