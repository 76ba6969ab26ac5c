#include "lobby/icons/main_battle_icon_list_view.h"

#include <algorithm>

#include "core/red_dot/red_dot_id.h"
#include "engine/ui/scroll_rect.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/icons/icon_actions.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/shell/lobby_navigation.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kCollapsedIcons = 4;
/// A taller column scrolls.
constexpr float maxExtendHeight = 1180;
/// Neighbouring icons overlap.
constexpr float itemPadding = -20;
/// The room below a column's icons, with the arrow and without it.
constexpr float offset1 = 40;
constexpr float offset2 = 20;
constexpr float kFoldSeconds = 0.35f;

}  // namespace

// The widget's start (Init). Each icon draws itself as it is made, which is this start's refresh of every icon
// (updateIconListView), so only the heights are left to set. The icons and the listener end with the widget, so it
// has no destroy step of its own (OnDestroy), and a new battle panel starts the counts afresh.
void MainBattleIconListView::OnInit() {
    initIconList();
    // After the icons' own listeners, so that each icon has redrawn itself when the columns are measured.
    Listen(kRefreshLobbyIconItem, &MainBattleIconListView::OnRefreshLobbyIconItem);
    for (Column& column : columns_) {
        BindClick(column.Path("ArrBtn"), [this, &column] { ChangeIconListHeight(column); });
    }
    BindClick("systemMenuBtn", &MainBattleIconListView::OnClickSystemMenuBtn);
    // The menu button's dot, lit by the folded icons, is bound here with the button it sits on, not by the battle tab.
    BindRedDot("systemMenuBtn/containIconRedPoint", RedDotID::main_LobbyIconContainRedPoint);
    BindClick("rankBtn", &MainBattleIconListView::OnClickRankBtn);

    SetGuideNode();
    RefreshIconListHeight();
}

// The icons are widgets of this one and end with it, so nothing clears them (clearIconListView).
void MainBattleIconListView::initIconList() {
    for (Column& column : columns_) {
        const Ref<Node> listContent = Get(column.Path("ListScroll/Viewport/") + column.side + "ListContent");
        for (const auto& icon : LobbyIconItem::CreateAll(*this, column.place, "LobbyIconItem", listContent))
            iconItemDic.insert(icon);
    }
}

/// Whichever icon changed, every icon and the columns are refreshed.
void MainBattleIconListView::OnRefreshLobbyIconItem(EFuncType) { RefreshPanel(); }

void MainBattleIconListView::RefreshPanel() {
    updateIconListView();
    RefreshIconListHeight();
}

void MainBattleIconListView::OnClickSystemMenuBtn() { UIManager::OpenWindow(WindowModel::LobbyIconContainView); }

void MainBattleIconListView::OnClickRankBtn() {
    // Unlike the tabs' lock toast, the board's lock text goes out as a tip of one second.
    const UnlockState state = FuncUnlockManager::Instance().IsUnlock(EFuncType::Ranking);
    if (!state) return ViewHelper::showTipView(state.text, 1);
    OpenFeatureWindow(WindowModel::LeaderBoardMainView);
}

// The column keeps whether it is open rather than reading it from its height, which the tween's overshoot would
// misread halfway through a fold.
void MainBattleIconListView::ChangeIconListHeight(Column& column) { SetExpanded(column, !column.expanded, true); }

void MainBattleIconListView::updateIconListView() {
    for (const auto& [id, icon] : iconItemDic) icon->updateView();
}

void MainBattleIconListView::SetGuideNode() {
    GuideManager& guide = GuideManager::Instance();
    const int rescue = ToInt(EFuncType::Rescue);
    if (const auto* icon = FindValue(iconItemDic, rescue)) {
        guide.RegistGuideNode(EGuideID::ClickSOSIconBtn_44010, (*icon)->GetNode(),
                              (*icon)->Own(&LobbyIconItem::onClickHandle));
    } else if (std::ranges::count(LobbyIconListManager::Instance().GetContainerIconList(), rescue) > 0) {
        // A folded icon cannot be pointed at: the menu button leads the way, and opens what the icon would.
        guide.RegistGuideNode(EGuideID::ClickSOSIconBtn_44010, Get("systemMenuBtn"),
                              Own([] { IconActions::Run(EFuncType::Rescue); }));
    } else {
        return;
    }
    guide.TryStartGuide();
}

Ref<Node> MainBattleIconListView::getBtnGOByFuncID(int funcID) const {
    const auto* icon = FindValue(iconItemDic, funcID);
    return icon ? (*icon)->GetNode() : nullptr;
}

float MainBattleIconListView::HeightOf(int iconCount, bool withArrow) const {
    const float singleItemHeight = Get<RectTransform>("LobbyIconItem")->Height();
    const float icons = iconCount * (singleItemHeight + itemPadding) - itemPadding;
    return icons + (withArrow ? offset1 : offset2);
}

void MainBattleIconListView::RefreshIconListHeight() {
    auto& manager = LobbyIconListManager::Instance();
    for (Column& column : columns_) {
        const auto count = static_cast<int>(std::ranges::count_if(
            manager.getIconList(column.place), [&manager](int id) { return manager.getIconData(id)->isShow(); }));
        if (std::exchange(column.shownCount, count) == count) continue;
        SetActive(column.side + "Content", count > 0);
        RefreshArrVisible(column, count > kCollapsedIcons);
        SetExpanded(column, true, false);
    }
}

void MainBattleIconListView::RefreshArrVisible(const Column& column, bool show) {
    SetActive(column.Path("ArrBtn"), show);
}

// A column's heights are worked out from its count when it changes, so none is kept (reallyLeftExtendHeight,
// reallyRightExtendHeight, curLeftExtendHeight, curRightExtendHeight).
void MainBattleIconListView::SetExpanded(Column& column, bool expanded, bool animate) {
    column.expanded = expanded;
    const float reallyExtendHeight = HeightOf(column.shownCount, column.shownCount > kCollapsedIcons);
    const float curExtendHeight = std::min(reallyExtendHeight, maxExtendHeight);
    const float noExtendHeight = HeightOf(kCollapsedIcons, true);
    Get<ScrollRect>(column.Path("ListScroll"))->vertical = expanded && reallyExtendHeight > maxExtendHeight;
    // The arrow always shows the column's state, also when a change of its icons has opened it again.
    ChangeArrBtnDir(column);
    PlayIconExtendAnim(column, expanded ? curExtendHeight : noExtendHeight, animate);
}

void MainBattleIconListView::ChangeArrBtnDir(const Column& column) {
    Get(column.Path("ArrBtn/") + column.side + "ArrImg")->SetLocalEulerAngles({0, 0, column.expanded ? 180.0f : 0});
}

void MainBattleIconListView::PlayIconExtendAnim(Column& column, float height, bool animate) {
    const Ref<RectTransform> rect = Get<RectTransform>(column.side + "Content");
    column.resize.Kill();
    if (!animate) return rect->SetHeight(height);
    column.resize = Tween::Property(rect, &RectTransform::Height, &RectTransform::SetHeight, height, kFoldSeconds)
                        .SetEase(Ease::InOutBack);
}

}  // namespace wk
