#pragma once

#include "net/login/split_server_manager.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// Lets the player pick a server, from those played on or from all, group by group.
class SplitServerSelectPopView : public UIWindowBase {
protected:
    void OnLoadComplete() override;
    void OnShow() override { onRechangeBtn(ServerShowType::All); }

private:
    enum class ServerShowType { Unknown, Recommend, All };

    void onRechangeBtn(ServerShowType page);
    void onTabClick(int index);
    void ShowServers(CellList<>& list, const SplitServerList& servers);

    ServerShowType curPage_ = ServerShowType::Unknown;
    CellList<> tabs_{this, "content/allServerPanel/tabScroll"};
    CellList<> servers_{this, "content/allServerPanel/ListScroll"};
    CellList<> played_{this, "content/recommendServerPanel/recommendScroll"};
};

}  // namespace wk
