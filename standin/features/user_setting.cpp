/*
 * Keeps one JSON text per player for the client and returns it unchanged, along with the guide
 * switches and a novice flag worked out at each read.
 */
#include "standin/features/user_setting.h"

#include "proto/system/ctl_system.pb.h"

namespace wk::standin {
namespace {

constexpr int kLastNoviceLevel = 10;
constexpr size_t kMaxSettingBytes = 16 * 1024;

void GetSetting(Player& player, const md::GetUserSetting&, md::GetUserSettingRsp& response) {
    const auto& setting = player.State<UserSetting>();
    response.set_data(setting.data);
    response.set_isopen(setting.isGuideOpen);
    // The limit is inclusive: level 10 is still a novice, 11 is not.
    response.set_isnoob(player.Role().battlelevel() <= kLastNoviceLevel);
    // The base has its own guide; it follows the novice guide's switch.
    response.set_isopenslgguide(setting.isGuideOpen);
}

void SetSetting(Player& player, const md::SetUserSetting& request, md::SetUserSettingRsp& response) {
    // Size is tested first, so a text above 16384 bytes is never parsed; an empty text is not
    // valid JSON and is refused.
    Require(request.data().size() <= kMaxSettingBytes && nlohmann::json::accept(request.data()), "设置数据有误");
    player.State<UserSetting>().data = request.data();
    response.set_data(request.data());
}

}  // namespace

WK_STANDIN_FEATURE(UserSettings) {
    routes.Handle<md::CMD_GET_USER_SETTING>(GetSetting);
    routes.Handle<md::CMD_SET_USER_SETTING>(SetSetting);
}

}  // namespace wk::standin
