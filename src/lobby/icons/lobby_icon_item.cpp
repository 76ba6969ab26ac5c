#include "lobby/icons/lobby_icon_item.h"

#include "config/tables/function.h"
#include "core/app_events.h"
#include "core/red_dot/overnight_red_dot.h"
#include "core/util/time_utils.h"
#include "lobby/icons/icon_actions.h"
#include "ui/framework/countdown.h"

namespace wk {
namespace {

/// The `IconShowStyle` column; any other value shows neither text.
enum ShowStyle { kBothTexts, kCountdownOnly, kCaptionOnly };

}  // namespace

OrderedMap<int, Ref<LobbyIconItem>> LobbyIconItem::CreateAll(UIElement& owner, IconPlace place, const NodeArg& original,
                                                             const Ref<Node>& parent) {
    OrderedMap<int, Ref<LobbyIconItem>> icons;
    const LobbyIconListManager& manager = LobbyIconListManager::Instance();
    for (const int functionId :
         place == IconPlace::Folded ? manager.GetContainerIconList() : manager.getIconList(place)) {
        const auto icon = icons[functionId] = owner.GetWidget<LobbyIconItem>(owner.Instantiate(original, parent));
        icon->Bind(functionId);
    }
    return icons;
}

// Icons are made only for the function table's rows, whose cells the manager keeps for good (a return to login
// rebuilds them), so a missing cell is a fault to report rather than an icon to leave as it is.
const LobbyIconDataCell& LobbyIconItem::Cell() const {
    const LobbyIconDataCell* cell = LobbyIconListManager::Instance().getIconData(functionId_);
    if (!cell) throw Error("Function " + std::to_string(functionId_) + " has no lobby icon");
    return *cell;
}

// Both the constructor and Init: the icon is made from its template by `CreateAll`, and keeps its cell's id rather
// than the cell, and the view's resource holder is its owner's, so neither is passed in.
void LobbyIconItem::Bind(int functionId) {
    functionId_ = functionId;
    GetNode()->SetName("icon" + EnumName(EFuncType(functionId)));
    bindRedDot();
    AddEvent();
    SetIconEffect();
    updateView();
}

// On the marker "RedDotItem" (redDotItem).
void LobbyIconItem::bindRedDot() { BindRedDot("RedDotItem", Cell().getRedID()); }

// The listeners, the countdown and the effects end with the icon, so no OnDestroy or onHide stops them.
void LobbyIconItem::AddEvent() {
    BindClick("", &LobbyIconItem::onClickHandle);
    Listen(kRefreshLobbyIconItem, &LobbyIconItem::refreshItem);
    Listen(kOnOvernight, &LobbyIconItem::tryRefreshOvernightRed);
}

// The effects belong to the view's resource holder, which stops them when the view, and the icon with it, goes, so no
// list of them is kept (iconEffectsList).
void LobbyIconItem::SetIconEffect() {
    for (const std::string& effect : Cell().GetIconEffects()) ResComp()->PlayEffect(effect, Get("icon"));
}

void LobbyIconItem::refreshItem(EFuncType function) {
    if (ToInt(function) == functionId_) updateView();
}

void LobbyIconItem::updateView() {
    const LobbyIconDataCell& cell = Cell();
    SetActive(cell.isShow());
    if (!cell.isShow()) return ClearTimer();

    SetSprite("icon", cell.getIconPath());
    SetText("textContent/iconName", cell.getName());
    RefreshElementVisible();
    refreshLeftTime();
    tryRefreshOvernightRed();
    if (cell.isShowLeftTime()) startTimer();
}

void LobbyIconItem::startTimer() {
    if (secondTimerId != 0) return;
    secondTimerId = ShowCountdown(
        *this, "textContent/leftTime", [this] { return Cell().endTime; }, "{0}", TimeUtils::FormatSecondToDDHHMMSSS,
        {.run = [this] { onSecondTimer(); }, .text = TimeUtils::FormatSecondToDDHHMMSSS(0), .atZero = true});
}

void LobbyIconItem::RefreshElementVisible() {
    const LobbyIconDataCell& cell = Cell();
    const int style = cell.GetIconShowStyle();
    SetActive("textContent/iconName", style == kBothTexts || style == kCaptionOnly);
    // A feature without an end, such as a pack that never runs out, shows no countdown.
    SetActive("textContent/leftTime", (style == kBothTexts || style == kCountdownOnly) && cell.endTime > 0);
}

/// The countdown's tick that finds no second left: its timer has stopped.
void LobbyIconItem::onSecondTimer() {
    secondTimerId = 0;
    EventDispatcher::Fire(kLobbyIconTimeEnd, Cell().getFuncType());
}

void LobbyIconItem::refreshLeftTime() { SetText("textContent/leftTime", Cell().getLeftTimeStr()); }

void LobbyIconItem::ClearTimer() { StopTimer(std::exchange(secondTimerId, 0)); }

void LobbyIconItem::tryRefreshOvernightRed() {
    if (Cell().isOvernightRedDot()) MyUtils::refreshOvernightRedDot(Cell().getOvernightRedID());
}

void LobbyIconItem::onClickHandle() { IconActions::Press(Cell().getFunctionID()); }

}  // namespace wk
