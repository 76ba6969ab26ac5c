/*
 * Draws one board's page from a data object that the page points to but does not own. Building the
 * page draws the rows already held and asks for the board; from then on the page redraws when the
 * data event for its own board type arrives. The chosen scope and the drop-down's open state live
 * in the data object, not in the page. A change of scope or region stores the new scope, clears
 * the rows and asks again, and the answer comes back through the same event.
 */
#include "modes/leaderboard/leader_board_base_panel.h"

#include "config/tables/district_config.h"
#include "config/tables/window_text.h"
#include "core/ports.h"
#include "core/util/time_utils.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "net/platform/platform_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kInfoText = 13;
constexpr float kOptionsHeightWithProvince = 320;
constexpr float kOptionsHeightWithoutProvince = 220;
// The open drop-down covers the whole page, so it lies beside the scope row rather than inside it; each option keeps
// its label in a child of its own name.
constexpr const char* kOptions =
    "LeaderBoardBasePanel/rankRigionListBox/rankLevelListContent/"
    "selectRankLevelScroll/Viewport/Content";
// Indexed by the scope's enum value, so the order here must follow the enum.
constexpr const char* kScopeOptions[] = {"regionNone", "regionProvince", "regionCity"};

// kOptions already starts at the page's root node, so these paths go without Path().
std::string OptionPath(md::LB_REGION_TYPE scope) { return std::string(kOptions) + "/" + kScopeOptions[scope]; }
std::string OptionLabel(md::LB_REGION_TYPE scope) { return OptionPath(scope) + "/label"; }
int OwnRegion() { return LobbyPlayerDataManager::Instance().GetNowRegion(); }

}  // namespace

// `top` is zero or negative for this arithmetic to hold. With -60, the content's upper edge drops
// by 60, while the background moves up 60 and a height of 200 becomes 260, so it still reaches the
// screen's edge. The height is worked out from the current one, so a second call on the same
// background would add the strip again.
void FitBelowSafeArea(UIElement& view, const NodeArg& content, const std::string& topBg) {
    const float top = PlatformManager::GetSafeAreaTop();
    view.Get<RectTransform>(content)->SetOffsetMax({0, top});
    if (topBg.empty()) return;
    const auto background = view.Get<RectTransform>(topBg);
    background->SetAnchoredPosition({0, -top});
    background->SetHeight(background->SizeDelta().y - top);
}

// The order matters: Data() dereferences panelData, so that is set first; initViewVar() finds the
// podium nodes before they are collected; and the listener is registered before the board is asked
// for, so its arrival is not missed.
void LeaderBoardBasePanel::Init(LeaderBoardPanelBaseData& data) {
    panelData = &data;
    initViewVar();
    FitBelowSafeArea(*this, "", Path("topBg"));
    addEvent();
    topItemGoList = {topRankItem1, topRankItem2, topRankItem3};
    for (const Ref<Node>& place : topItemGoList) {
        place->SetActive(true);
        topItemViewList.push_back(GetWidget<TopRankItem>(place));
    }
    ShowList();
    SetUpRegionBox();
    SetText(Path("titleContent/titlleText"), Data().getName() + "排行");
    Data().pullinitCurTypeData();
}

void LeaderBoardBasePanel::showPanel() {
    SetActive(true);
    onShow();
}

void LeaderBoardBasePanel::hidePanel() {
    SetActive(false);
    onHide();
}

void LeaderBoardBasePanel::initViewVar() {
    topRankItem1 = Get(Path("topRankContent/TopRankItem1"));
    topRankItem2 = Get(Path("topRankContent/TopRankItem2"));
    topRankItem3 = Get(Path("topRankContent/TopRankItem3"));
}

void LeaderBoardBasePanel::addEvent() {
    BindClick(Path("titleContent/btnInfo"), &LeaderBoardBasePanel::ShowInfo);
    BindClick(Path("regionalBox/rankLevelContent/selectRegionBtn"), &LeaderBoardBasePanel::ToggleRegionBox);
    // The open drop-down takes clicks itself, so a press on it beside the options closes it again.
    BindClick(Path("rankRigionListBox"), &LeaderBoardBasePanel::ToggleRegionBox);
    BindClick(Path("regionalBox/changeRegionBtn"), &LeaderBoardBasePanel::OnChangeRegion);
    for (const auto scope : {md::LB_REGION_TYPE_UNKNOWN, md::LB_REGION_TYPE_PROVINCE, md::LB_REGION_TYPE_CITY}) {
        BindClick(OptionPath(scope), [this, scope] { ChooseScope(scope); });
    }
    // The delegate is kept because removeEvent() has to hand the same one back to the dispatcher.
    dataListener_ = Own<const md::LB_TYPE&>([this](md::LB_TYPE type) { updateRankView(type); });
    EventDispatcher::Add(kGetLeaderBoardDataSuccess, dataListener_);
}

void LeaderBoardBasePanel::removeEvent() {
    // The exchange leaves the member empty, so a second call does nothing.
    if (dataListener_) EventDispatcher::Remove(kGetLeaderBoardDataSuccess, std::exchange(dataListener_, {}));
}

// The own row's widget is a widget of the page's node and ends with it.
void LeaderBoardBasePanel::OnDestroy() {
    removeEvent();
    topItemViewList.clear();
    topItemGoList.clear();
    // Data() must not be used from here on.
    panelData = nullptr;
}

void LeaderBoardBasePanel::updateRankView(md::LB_TYPE type) {
    // The event is shared by the boards, so another board's arrival is dropped here.
    if (type != Data().getLbType()) return;
    // The data pads the podium with placeholders, so a full one is always there to draw.
    if (const LeaderBoardRows podium = Data().getTop3Data(); podium.size() == topItemViewList.size()) {
        for (size_t place = 0; place < podium.size(); ++place) {
            topItemViewList[place]->updateData(podium[place]);
            topItemViewList[place]->SetServerGroupId(ServerLabels());
        }
    }
    SetActive(Path("rankListContent/noDataTip"), Data().getLeftListData().empty());
    ShowList();
    updateMineItemView();
}

void LeaderBoardBasePanel::ShowList() {
    const int labels = ServerLabels();
    rankScroll.Show(Data().getLeftListData(), [labels](LeaderBoardItem& cell, const LeaderBoardItemData& row) {
        cell.SetItemData(&row, cell.Index(), 0);
        cell.SetServerGroupId(labels);
    });
}

void LeaderBoardBasePanel::updateMineItemView() {
    const LeaderBoardItemData* mine = Data().getMineData();
    SetActive(Path("rankListContent/mineContent"), mine != nullptr);
    // A null own row is still passed on: the cell then drops its copy of the earlier row. A row of
    // place 0 is drawn as "100+", one of place 57 as "57".
    mineItemView->SetItemData(mine, 0, 0);
    mineItemView->SetServerGroupId(ServerLabels());
}

// Callers store the new scope first, so that it is in place when the board is asked for. Nothing
// is redrawn here; that waits for the data event.
void LeaderBoardBasePanel::Pull() {
    Data().clearData();
    Data().pullinitCurTypeData();
    OnClickToRegionBtn();
}

void LeaderBoardBasePanel::SetUpRegionBox() {
    const int region = OwnRegion();
    SetActive(Path("regionalBox"), Data().isRegionOpen());
    SetActive(Path("regionalBox/changeRegionBtn"), region != 0);
    // Written before the scope button's text is set below, because that text is copied from the
    // chosen option's label, such as the province's name.
    WriteRegionLabels(region);
    // The drop-down is drawn as the board's data left it: a panel rebuilt over a board whose box was left open would
    // otherwise hide it, and its first press would close a box that is not shown.
    FitRegionOptions(region);
    SetRegionBoxOpen(Data().getIsOpenRegionBox());
    const md::LB_REGION_TYPE scope = Data().getLbRegionType();
    // A scope outside the option table would index past it; the button then keeps the text it has.
    if (scope >= 0 && scope < std::ssize(kScopeOptions)) {
        SetText(Path("regionalBox/rankLevelContent/selectRegionBtn/regionText"),
                Get<Text>(OptionLabel(scope))->GetText());
    }
}

// Without a region of their own (0), the player gets the region popup instead of the drop-down.
// The hook at the end runs in both cases.
void LeaderBoardBasePanel::ToggleRegionBox() {
    const int region = OwnRegion();
    if (region == 0) {
        OpenRegionPopup();
    } else {
        SetRegionBoxOpen(!Data().getIsOpenRegionBox());
        FitRegionOptions(region);
        SetActive(Path("regionalBox/changeRegionBtn"), true);
        WriteRegionLabels(region);
    }
    OnClickSelectRegionBtn();
}

void LeaderBoardBasePanel::SetRegionBoxOpen(bool open) {
    Data().setIsOpenRegionBox(open);
    SetActive(Path("rankRigionListBox"), open);
    Get(Path("regionalBox/rankLevelContent/selectRegionBtn/regionIcon"))
        ->SetLocalEulerAngles({0, 0, open ? 180.f : 0.f});
}

// For a special city the province option is hidden and the drop-down shrinks from 320 to 220 to
// close the gap.
void LeaderBoardBasePanel::FitRegionOptions(int region) {
    const bool special = LeaderBoardManager::IsSpecialCity(region);
    SetActive(OptionPath(md::LB_REGION_TYPE_PROVINCE), !special);
    Get<RectTransform>(kOptions)->SetHeight(special ? kOptionsHeightWithoutProvince : kOptionsHeightWithProvince);
}

// An option can be pressed while the box is open, so the toggle closes it and also refreshes the
// labels read below. Both hooks run, first the scope button's and then the scope change's.
// Choosing the current scope again also reloads the board.
void LeaderBoardBasePanel::ChooseScope(md::LB_REGION_TYPE scope) {
    ToggleRegionBox();
    Data().setLbRegionType(scope);
    SetText(Path("regionalBox/rankLevelContent/selectRegionBtn/regionText"), Get<Text>(OptionLabel(scope))->GetText());
    Pull();
}

void LeaderBoardBasePanel::OnChangeRegion() {
    // With a region time of 1000 and a server time of 940, 60 is left and the player only sees the
    // wait; from 1000 on, the popup opens.
    const int64_t left = LobbyPlayerDataManager::Instance().GetRegionTime() - ports::ServerTime();
    if (left <= 0) return OpenRegionPopup();
    UIManager::OpenWindow(WindowModel::CommonMsgView, {TimeUtils::FormatRefreshTime(left, "后可更换省市")});
}

// `region` is a city's id, and its ParentId leads to the province. Both labels are written or
// neither, so an unknown id leaves the earlier texts standing.
void LeaderBoardBasePanel::WriteRegionLabels(int region) {
    // A region that the district table does not know is left unlabelled.
    const auto* city = Configs::DistrictConfig().Find(region);
    const auto* province = city ? Configs::DistrictConfig().Find(city->ParentId) : nullptr;
    if (!province) return;
    SetText(OptionLabel(md::LB_REGION_TYPE_PROVINCE), province->Name);
    SetText(OptionLabel(md::LB_REGION_TYPE_CITY), city->Name);
}

void LeaderBoardBasePanel::OpenRegionPopup() {
    // The lock that a choice on its way starts is not known yet: another choice now would be refused.
    if (LeaderBoardManager::Instance().IsSelectingRegion()) return;
    UIManager::OpenWindow(WindowModel::SelectRegionView, {Own<int>(&LeaderBoardBasePanel::OnRegionChosen)});
}

// Labels and options follow the id passed in, while the change button goes by the player's stored
// region; ToggleRegionBox() shows that button later, once the stored region is set. The scope goes
// back to the first option before the board is pulled.
void LeaderBoardBasePanel::OnRegionChosen(int region) {
    WriteRegionLabels(region);
    FitRegionOptions(region);
    SetActive(Path("regionalBox/changeRegionBtn"), OwnRegion() != 0);
    OnClickSelectRegionBtn();
    Data().setLbRegionType(md::LB_REGION_TYPE_UNKNOWN);
    SetText(Path("regionalBox/rankLevelContent/selectRegionBtn/regionText"),
            Get<Text>(OptionLabel(md::LB_REGION_TYPE_UNKNOWN))->GetText());
    Pull();
    // Set to closed rather than toggled, so the result is the same whether or not the box was
    // open.
    SetRegionBoxOpen(false);
}

void LeaderBoardBasePanel::ShowInfo() {
    const auto& text = Configs::WindowText().At(kInfoText);
    ViewHelper::ShowCommonDescPopView(text.Title, text.Des);
}

}  // namespace wk
