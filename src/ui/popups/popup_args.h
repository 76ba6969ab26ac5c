#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/item/prop_data.h"

// The records that the common windows take. `ViewHelper` has shortcuts for their usual uses.
namespace wk {

/// Closes every open `CommonMsgPopView`.
inline const Event<> kFuDaiSucc{"FuDaiSucc"};

/// Argument 3 of `CommonMsgPopView`: a check box, whose state is reported when a button closes the window.
struct CommonMsgPopViewToggleData {
    std::string toggleTextStr;
    Delegate<bool> onToggle;
};

/// Argument 4 of `CommonMsgPopView`.
struct CommonMsgPopViewTipsData {
    std::string cancelText = "取消";
    std::string sureText = "确定";
    /// Shows the close button.
    bool isOnClose = false;
    /// Puts it above the guide and the story, which would otherwise take its taps.
    bool isTopmost = false;
};

/// Argument 0 of `CommonConsumSureView` and `CommonChangeSureView`: [item, count] entries. A table's column does too.
using CostEntries = std::vector<std::vector<int>>;

/// The argument of `CommonConsumeListPopView`.
struct CommonConsumeListPopViewParam {
    std::string tipStr;
    std::vector<PropData> propList;
    Action cancelHandle;
    Action sureHandle;
};

/// The argument of `CommonChangeTextView`.
struct ChangeTextViewData {
    std::string title;
    std::string content;
    Delegate<const std::string&> onSure;
    /// The cost, if there is one.
    std::optional<PropData> prop;
};

/// The argument of `CommonUpgradeTipView`, unless that is the address of a picture.
enum class ECommonUpgradeIconType { None, Unlock, LvUpQuality, LvUp, LvUpStar, Merge };

/// One announcement. Its content has the addresses of its pictures in braces.
struct AnnouncementItem {
    std::string Id;
    std::string Title;
    std::string Content;
    std::string TabText;
};

/// The argument of `CommonSysNoticePopView`.
using Announcements = std::vector<AnnouncementItem>;

}  // namespace wk
