#pragma once

#include "modes/leaderboard/leader_board_cells.h"
#include "modes/leaderboard/leader_board_data.h"
#include "ui/framework/cell_list.h"

namespace wk {

/// Keeps a page's content below the screen's unsafe top strip, while its top background, if any, still covers it.
void FitBelowSafeArea(UIElement& view, const NodeArg& content, const std::string& topBg = {});

/// The page of one board: podium, list, own row, title with its info button and, where the board allows it, the scope
/// box (whole country, province, city). A host view makes one per board over a copy of "LeaderBoardBasePanel".
class LeaderBoardBasePanel : public UIResBase {
public:
    using UIResBase::Init;
    /// Finds the podium's places.
    virtual void initViewVar();
    /// Builds the page over the board's data, which outlives it, and asks for the board. Pages are widgets made on
    /// their node, so the data comes here rather than through a `LeaderBoardBasePanel` constructor.
    virtual void Init(LeaderBoardPanelBaseData& data);
    void showPanel();
    void hidePanel();
    virtual void onShow() {}
    virtual void onHide() {}
    virtual void addEvent();
    virtual void removeEvent();
    /// After the scope was changed.
    virtual void OnClickToRegionBtn() {}
    /// After the scope button was pressed.
    virtual void OnClickSelectRegionBtn() {}
    /// Redraws podium, list and own row when data for this board has come.
    virtual void updateRankView(md::LB_TYPE type);
    virtual void updateMineItemView();

protected:
    static constexpr const char* kRoot = "LeaderBoardBasePanel/";

    void OnDestroy() override;

    LeaderBoardPanelBaseData& Data() const { return *panelData; }
    static std::string Path(std::string_view child) { return kRoot + std::string(child); }

private:
    /// The places after the podium, each with its server label where the board shows them.
    void ShowList();
    void SetUpRegionBox();
    void ToggleRegionBox();
    void ChooseScope(md::LB_REGION_TYPE scope);
    void OnChangeRegion();
    void WriteRegionLabels(int region);
    /// Province option and drop-down height for the region.
    void FitRegionOptions(int region);
    void SetRegionBoxOpen(bool open);
    void OpenRegionPopup();
    void OnRegionChosen(int region);
    void ShowInfo();
    void Pull();
    int ServerLabels() const { return Data().getShowRankServerId(); }

    LeaderBoardPanelBaseData* panelData = nullptr;
    Ref<Node> topRankItem1;
    Ref<Node> topRankItem2;
    Ref<Node> topRankItem3;
    /// The podium's places 1, 2, 3 and their widgets, in that order.
    std::vector<Ref<Node>> topItemGoList;
    std::vector<Ref<TopRankItem>> topItemViewList;
    Delegate<const md::LB_TYPE&> dataListener_;
    CellList<LeaderBoardItem> rankScroll{this, Path("rankListContent/rankScroll")};
    Child<LeaderBoardItem> mineItemView{this, Path("rankListContent/mineContent/mineItem")};
};

/// The three level boards use the page as it is.
struct LeaderBoardLevelPanel : LeaderBoardBasePanel {};
struct LeaderBoardChallengePanel : LeaderBoardBasePanel {};
struct LeaderBoardHardLevelPanel : LeaderBoardBasePanel {};

}  // namespace wk
