#include <nlohmann/json.hpp>

#include "core/game_const.h"
#include "core/scene/logic_scene_manager.h"
#include "net/login/http_mgr.h"
#include "net/login/login_protocol.h"
#include "ui/framework/ui_manager.h"
#include "ui/popups/common_sys_notice_pop_view.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

using Json = nlohmann::json;

std::string TextOf(const Json& entry, const char* key) {
    return entry.contains(key) && entry[key].is_string() ? entry[key].get<std::string>() : "";
}

/// The list of an `AnnouncementComm` reply (its `Data`, an `AnnouncementResponse`), or none for a reply that is no JSON
/// or has no list.
std::optional<Announcements> ParseAnnouncements(const std::string& reply) {
    const Json root = Json::parse(reply, nullptr, false);
    const Json::json_pointer list("/Data/List");
    if (!root.contains(list) || !root[list].is_array()) return std::nullopt;
    Announcements announcements;
    for (const Json& entry : root[list]) {
        announcements.push_back(
            {TextOf(entry, "Id"), TextOf(entry, "Title"), TextOf(entry, "Content"), TextOf(entry, "TabText")});
    }
    return announcements;
}

Task<> FetchAndShow(bool force) {
    const AnnouncementReq request{ToInt(GameConst::PlatformType), GameConst::channelSubPackId};
    const auto announcements =
        ParseAnnouncements(co_await HttpMgr::StartReq(HttpRoutePath::announcement, request.ToJson()));
    if (!announcements || LogicSceneManager::Instance().CheckCurSceneIsFight()) co_return;
    // A new account's story can begin before the reply is here, and would play on unseen behind the window.
    if (!force && UIManager::IsOpen(WindowModel::StoryPlayView)) co_return;
    // The window is given the reply's list (`AnnouncementComm` Data.List), which is all of the reply it shows.
    if (force || CommonSysNoticePopView::HasUnseen(*announcements)) {
        UIManager::OpenWindow(WindowModel::CommonSysNoticePopView, {*announcements});
    }
}

}  // namespace

void ViewHelper::ShowPublicSysNoticView(bool forceShowView) { FetchAndShow(forceShowView); }

}  // namespace wk
