#include "lobby/player/user_data.h"

#include "config/tables/avatar_frame.h"
#include "core/format.h"
#include "core/item/avatar_icon.h"
#include "core/util/time_utils.h"

namespace wk {

void HeadImgData::UpdateWithSrvInfo(const md::HeadImgInfo& info) {
    HeadImgType = info.headtype();
    HeadData = info.headdata();
}

std::string HeadImgData::GetHeadIconPath() const { return AvatarIconPath(HeadImgType, HeadData); }

void RoleBaseData::InitWithRoleBaseInfo(const md::RoleBaseInfo& info) {
    _RoleBaseInfo = info;
    if (info.has_roleinfo()) InitWithRoleInfo(info.roleinfo());
}

std::string RoleBaseData::GetHeadIconPath() const {
    HeadImgData headImgData;
    headImgData.UpdateWithSrvInfo(role_.headimg());
    return headImgData.GetHeadIconPath();
}

// The frame's icon and effect come as a named pair rather than a list of two texts, so no caller indexes them.
std::optional<HeadFrameInfo> RoleBaseData::GetHeadFrameInfo() const {
    const auto* frame = Configs::AvatarFrame().Find(role_.headframe());
    if (!frame) return std::nullopt;
    return HeadFrameInfo{frame->Icon, frame->EffectsRes};
}

std::string RoleStatus::GetStatuStr() const {
    return IsOnline() ? "在线" : Format("离线{0}", TimeUtils::GetPastTimeStr(status_.lasttime()));
}

}  // namespace wk
