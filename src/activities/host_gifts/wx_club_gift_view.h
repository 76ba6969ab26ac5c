#pragma once

#include <memory>

#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

class GameClubItemData;

/// A task of the game club: its progress, rewards, and a way to the club, a claim or the claimed mark.
class GameClubItem : public ListItem {
public:
    void SetItemData(const std::shared_ptr<GameClubItemData>& task);
    void updateView();

protected:
    void OnInit() override;

private:
    std::shared_ptr<GameClubItemData> data;
};

/// The game club's gift: the club's three tasks, and a way to the club's page.
class WXClubGiftView : public UIWindowBase {
    void OnLoadComplete() override;
    void OnShow() override;

    CellList<GameClubItem> itemList{this, "content/Scroll View"};
};

}  // namespace wk
