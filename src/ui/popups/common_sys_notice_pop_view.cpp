#include "ui/popups/common_sys_notice_pop_view.h"

#include <nlohmann/json.hpp>

#include "core/ports.h"
#include "core/storage_key.h"
#include "core/text/text_utils.h"
#include "engine/sprite/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"

namespace wk {
namespace {

constexpr float kMaxPictureWidth = 600;

/// The ids, in the form of a `StringListContainer`: {"strings":[...]}.
void StoreSeen(const Announcements& announcements) {
    nlohmann::json seen;
    for (const AnnouncementItem& announcement : announcements) seen["strings"].push_back(announcement.Id);
    ports::SetLocalStorage(StorageKey::PUBLIC_SYS_NOTICE, announcements.empty() ? "" : seen.dump(), false);
}

}  // namespace

bool CommonSysNoticePopView::HasUnseen(const Announcements& announcements) {
    const auto stored =
        nlohmann::json::parse(ports::GetLocalStorage(StorageKey::PUBLIC_SYS_NOTICE, "", false), nullptr, false);
    const nlohmann::json seen = stored.contains("strings") ? stored["strings"] : nlohmann::json::array();
    return std::ranges::any_of(announcements, [&seen](const AnnouncementItem& announcement) {
        return std::find(seen.begin(), seen.end(), nlohmann::json(announcement.Id)) == seen.end();
    });
}

std::vector<std::string> CommonSysNoticePopView::SplitContent(const std::string& content) {
    std::vector<std::string> pieces;
    size_t taken = 0;
    for (size_t open = content.find('{'); open != std::string::npos;
         open = content.find('{', std::max(open + 1, taken))) {
        // Braces hold at least one character, and no line break.
        const size_t close = content.find('}', open + 2);
        if (close == std::string::npos || content.find('\n', open) < close) continue;
        if (open > taken) pieces.push_back(content.substr(taken, open - taken));
        pieces.push_back(content.substr(open + 1, close - open - 1));
        taken = close + 1;
    }
    if (taken < content.size()) pieces.push_back(content.substr(taken));
    return pieces;
}

void CommonSysNoticePopView::OnInit(const Args& args) {
    if (!args.empty()) announcementDatas = args.GetOr<Announcements>(0);
}

void CommonSysNoticePopView::OnLoadComplete() {
    BindClick("btnMask", &CommonSysNoticePopView::CloseSelf);
    BindClick("Win/btnClose", &CommonSysNoticePopView::CloseSelf);
}

// The show step (`OnShow`) runs at every refresh, so a re-open while shown shows, and marks as seen, the announcements
// it brings rather than leaving the old ones up. There is no `OnDestroy`: the tabs and bodies go with the view.
void CommonSysNoticePopView::OnRefresh() {
    StoreSeen(announcementDatas);
    SetActive("Win/textEmpty", announcementDatas.empty());
    SetActive("Win/rectContent", !announcementDatas.empty());
    tabs_.Show(announcementDatas, [this](ListItem& tab, const AnnouncementItem& announcement) {
        tab.GetNode()->SetName(announcement.Id);  // a tab is named after its announcement
        tab.SetText("rectUnSelect/textName", announcement.TabText);
        tab.SetText("rectSelect/textNameSelect", announcement.TabText);
        tab.SetActive("rectUnSelect", announcement.Id != curSelectID);
        tab.SetActive("rectSelect", announcement.Id == curSelectID);
        tab.BindClick("", [this, index = tab.Index()] { Select(index); });
    });
    if (!announcementDatas.empty()) Select(0);
}

void CommonSysNoticePopView::Select(int index) {
    const AnnouncementItem& announcement = announcementDatas.at(index);
    // Another announcement starts at its top, not where the body scroll was left in the one before.
    if (announcement.Id != curSelectID)
        Get<ScrollRect>("Win/rectContent/noticeScrollView")->SetVerticalNormalizedPosition(1);
    curSelectID = announcement.Id;
    tabs_.Refresh();
    SetText(page_->Get("textContentTitle"), announcement.Title);
    if (!bodies_.contains(curSelectID)) BuildBody(announcement);
    ShowSelectedBody();
}

void CommonSysNoticePopView::BuildBody(const AnnouncementItem& announcement) {
    const Ref<Node> root = bodies_[announcement.Id].root = Instantiate(page_->Get("body"));
    for (const std::string& piece : SplitContent(announcement.Content)) {
        if (MyUtils::PathIsRemoteUrl(piece)) {
            LoadPicture(announcement.Id, Instantiate(page_->Get("picture"), root), piece);
        } else {
            SetText(Instantiate(page_->Get("paragraph"), root), piece);
        }
    }
}

Task<> CommonSysNoticePopView::LoadPicture(std::string id, Ref<Node> picture, std::string url) {
    ++bodies_[id].picturesLoading;
    // The view's companion downloads it, as a `UrlImgItem` would, and releases it with the view. A picture that fails
    // stays hidden, where an image without a sprite would draw a blank plate in the text.
    const bool arrived = co_await ResComp()->setImgResWithPath(Get<Image>(picture), url, {.hideUntilLoaded = true});
    // The window may close while its pictures download.
    if (IsDestroy()) co_return;
    // A picture keeps its shape within the page's width: at its own size a wide one would run off the page.
    if (arrived) {
        const Vec2 size = Get<Image>(picture)->GetSprite()->Size();
        Get<RectTransform>(picture)->SetHeight(size.y * std::min(kMaxPictureWidth / size.x, 1.0f));
    }
    --bodies_[id].picturesLoading;
    ShowSelectedBody();
}

void CommonSysNoticePopView::ShowSelectedBody() {
    for (const auto& [id, body] : bodies_) body.root->SetActive(id == curSelectID);
    const bool ready = bodies_.at(curSelectID).picturesLoading == 0;
    SetActive("Win/rectContent/noticeScrollView", ready);
    SetActive("Win/rectContent/loading", !ready);
}

}  // namespace wk
