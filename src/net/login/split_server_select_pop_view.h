#pragma once

#include "net/login/split_server_manager.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// A server of the lists: its name, level label and state, the mark of the chosen one, and in debug builds its count.
class SplitServerSelectItem : public ListItem {
public:
    void SetItemData(const SplitServerItemData& server);
};

/// A group of servers, marked when its servers are shown.
class SplitServerSelectTab : public ListItem {
public:
    void SetItemData(const SplitServerTabData& tab);
};

/// Lets the player pick a server, from those played on or from all, group by group.
class SplitServerSelectPopView : public UIWindowBase {
protected:
    void OnLoadComplete() override;
    void OnShow() override { onRechangeBtn(ServerShowType::All); }

private:
    enum class ServerShowType { Unknown, Recommend, All };

    void onRechangeBtn(ServerShowType page);
    void onTabClick(int index);
    void ShowServers(CellList<SplitServerSelectItem>& list, const SplitServerList& servers);

    ServerShowType curPage_ = ServerShowType::Unknown;
    CellList<SplitServerSelectTab> tabs_{this, "content/allServerPanel/tabScroll"};
    CellList<SplitServerSelectItem> servers_{this, "content/allServerPanel/ListScroll"};
    CellList<SplitServerSelectItem> played_{this, "content/recommendServerPanel/recommendScroll"};
};

}  // namespace wk
