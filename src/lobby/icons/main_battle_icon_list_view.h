#pragma once

#include <array>

#include "engine/tween/tween.h"
#include "lobby/icons/lobby_icon_item.h"

namespace wk {

/// The battle tab's two columns of icons, which fold to four each, with the menu and leaderboard buttons.
class MainBattleIconListView : public UIResBase {
public:
    /// Null when neither column has that function's icon.
    Ref<Node> getBtnGOByFuncID(int funcID) const;

private:
    /// One side's parts: "leftContent", leftListScroll, leftListContent, leftArrBtn, leftArrImg, or "rightContent",
    /// rightListScroll, rightListContent, rightArrBtn, rightArrImg.
    struct Column {
        /// "leftContent/leftArrBtn" for "ArrBtn".
        std::string Path(const char* part) const { return side + "Content/" + side + part; }

        IconPlace place;
        std::string side;
        /// At the last change of height (lastLeftActiveCount, lastRightActiveCount).
        int shownCount = -1;
        bool expanded = true;
        Tween resize = {};
    };

    void OnInit() override;
    void initIconList();
    /// The rescue guide's first step: the rescue icon.
    void SetGuideNode();
    void OnRefreshLobbyIconItem(EFuncType function);
    /// Every icon, then the columns' heights.
    void RefreshPanel();
    static void OnClickSystemMenuBtn();
    static void OnClickRankBtn();
    /// An arrow folds or unfolds its column.
    void ChangeIconListHeight(Column& column);
    void updateIconListView();
    void RefreshIconListHeight();
    void SetExpanded(Column& column, bool expanded, bool animate);
    void RefreshArrVisible(const Column& column, bool show);
    void ChangeArrBtnDir(const Column& column);
    void PlayIconExtendAnim(Column& column, float height, bool animate);
    /// The height that so many icons take, with or without the arrow below them.
    float HeightOf(int iconCount, bool withArrow) const;

    std::array<Column, 2> columns_{{{IconPlace::Left, "left"}, {IconPlace::Right, "right"}}};
    OrderedMap<int, Ref<LobbyIconItem>> iconItemDic;
};

}  // namespace wk
