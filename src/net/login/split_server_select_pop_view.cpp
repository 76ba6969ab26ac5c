#include "net/login/split_server_select_pop_view.h"

#include "core/format.h"
#include "core/game_const.h"

namespace wk {

// Both page buttons stand shown in the template, so none is switched on here. The marked tab's servers are filled at
// once rather than left empty for the first page switch, which fills them again.
void SplitServerSelectPopView::OnLoadComplete() {
    BindClick("content/btnClose", &SplitServerSelectPopView::CloseSelf);
    BindClick("btnMask", &SplitServerSelectPopView::CloseSelf);
    BindClick("content/tabContent/btn1", [this] { onRechangeBtn(ServerShowType::Recommend); });
    BindClick("content/tabContent/btn2", [this] { onRechangeBtn(ServerShowType::All); });

    const auto& manager = SplitServerManager::Instance();
    ShowServers(played_, manager.recommendList);
    onTabClick(manager.getTabDataSelectIndex());
    tabs_.ScrollTo(manager.getTabDataSelectIndex());
}

void SplitServerSelectPopView::onRechangeBtn(ServerShowType page) {
    if (page == curPage_) return;
    curPage_ = page;
    // A button's "icon" is its resting face.
    SetActive("content/tabContent/btn1/icon", page != ServerShowType::Recommend);
    SetActive("content/tabContent/btn2/icon", page != ServerShowType::All);
    SetActive("content/recommendServerPanel", page == ServerShowType::Recommend);
    SetActive("content/allServerPanel", page == ServerShowType::All);
    onTabClick(SplitServerManager::Instance().getTabDataSelectIndex());
}

void SplitServerSelectPopView::onTabClick(int index) {
    auto& manager = SplitServerManager::Instance();
    manager.setTabDataSelect(index);
    tabs_.Show(manager.tabDataList, [this](SplitServerSelectTab& cell, const SplitServerTabData& tab) {
        cell.SetItemData(tab);
        cell.BindClick("", [this, index = cell.Index()] { onTabClick(index); });
    });
    ShowServers(servers_, manager.getCurSelectItemList());
}

void SplitServerSelectItem::SetItemData(const SplitServerItemData& server) {
    SetText("nameText", server.getDescStr());
    SetText("levelTitle", server.LevelLabel());
    SetText("serverCount", Format("{0}人", server.serverCount));
    SetActive("serverCount", GameConst::ClientType == EBuildType::Debug);
    SetActive("selectIcon", server.isSelected);
    SetSprite("statusIcon", server.StatusIcon());
}

void SplitServerSelectTab::SetItemData(const SplitServerTabData& tab) {
    SetText("textTitle", tab.Label());
    SetActive("selectIcon", tab.selected);
}

// A cell's tap is bound at each fill, not once when the cell is made: binding replaces the handler, and a reused cell
// must pick the server it now shows.
void SplitServerSelectPopView::ShowServers(CellList<SplitServerSelectItem>& list, const SplitServerList& servers) {
    list.Show(servers, [this](SplitServerSelectItem& cell, const std::shared_ptr<SplitServerItemData>& server) {
        cell.SetItemData(*server);
        cell.BindClick("", [this, id = server->serverID] {
            SplitServerManager::Instance().setDataSelect(id);
            CloseSelf();
        });
    });
}

}  // namespace wk
