#pragma once

#include <map>
#include <string>
#include <vector>

#include "ui/framework/ui_base.h"
#include "ui/popups/popup_args.h"

namespace wk {

/// The announcements, one to a tab. Showing them marks them as seen on this device. Argument: the `Announcements`,
/// the list of an `AnnouncementComm` reply, which is unwrapped where the reply is read.
class CommonSysNoticePopView : public UIWindowBase {
public:
    static bool HasUnseen(const Announcements& announcements);
    /// Cuts a content into its texts and what stands in braces between them.
    static std::vector<std::string> SplitContent(const std::string& content);

private:
    /// The paragraphs and pictures of one announcement, built when it is first selected. The count of pictures still
    /// loading stands in for a `CommonSysNoticePopView::CountData` (its `need` less its `now`); the pieces
    /// (`contentsMsgs`) are not kept.
    struct Body {
        Ref<Node> root;
        int picturesLoading = 0;
    };

    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;
    void Select(int index);
    void BuildBody(const AnnouncementItem& announcement);
    Task<> LoadPicture(std::string id, Ref<Node> picture, std::string url);
    void ShowSelectedBody();

    /// One cell a tab, in place of a `CommonSysNoticePopView::MenueItem`: the cells under the `menueItemsRoot` are the
    /// `menueItemsList`.
    CellList<> tabs_{this, "Win/menueScrollView", "Item"};
    Child<> page_{this, "Win/rectContent/noticeScrollView/Viewport/Content"};
    /// In the reply's order, which is the `sortedList`; tabs are selected by index, so no `dataDic` by id is kept.
    Announcements announcementDatas;
    std::string curSelectID;
    /// By id: the `contentsRoots` and `imgLodedCountDic` in one.
    std::map<std::string, Body> bodies_;
};

}  // namespace wk
