#pragma once

#include "lobby/player/user_data.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/head_item.h"

namespace wk {

/// One applicant, to let in or turn away. Its OnDestroy is the base's: the record it holds goes with the row.
class GuildApplyPlayerItem : public ListItem {
public:
    void SetItemData(const UserData& data, int index);

private:
    void OnInit() override;

    std::optional<UserData> itemData;
    Child<HeadItem> itemView{this, "HeadItem"};
};

/// The officers' page: the applicants, and for the captain the name, the notice and the admission rule. Its OnDestroy
/// is the base's: the guild is read at each use and never held, and the two notice listeners end with the window.
class ManageGuildView : public UIWindowBase {
    void OnLoadComplete() override;
    void OnShow() override;

    void RefreshPanel();
    Task<> RefreshApplicants();
    Task<> OnClickApplySwitch();
    void OnClickRename();
    void OnClickNotice();
    void OnClickQuit();

    static constexpr int changeCD = 2;
    int64_t changeReqTime = 0;
    std::vector<UserData> userDatas;
    CellList<GuildApplyPlayerItem> applyList{this, "content/applyList", "GuildApplyPlayerItem"};
};

}  // namespace wk
