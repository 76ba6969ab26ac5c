/*
 * Draws the level window, its privilege cells and the tip that explains one privilege. Loading
 * builds the tabs, and showing asks the server for fresh data while the first level is drawn from
 * what is already there. The reply's event redraws the header and moves to the player's own level.
 * Tab clicks, the first show and replies all pass through OnTabClick, which sets the selection,
 * the buttons, the card countdown and the cells. Claims go to the manager, whose renewed request
 * comes back through the same event. Panels and items are borrowed from the manager's data.
 */
#include "activities/welfare/qq_big_shot_view.h"

#include "config/tables/window_text.h"
#include "core/format.h"
#include "core/util/time_utils.h"
#include "engine/ui/rect_transform.h"
#include "net/platform/platform_manager.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

using Level = QQBigShotLevelType;
using Status = QQBigCurPanelTypeStatus;
using Kind = QQBigShotItemType;

/// The rules of the level privileges.
constexpr int kRulesText = 201;
/// Where a player raises the level in the game.
constexpr int kRaiseLevelJump = 38;
/// A tip's reward cells.
constexpr int kTipRewardPitch = 140;
constexpr int kTipRewardGap = 20;
constexpr int kMaxTipRewardWidth = 600;
// Used for the running countdown and for its last text at zero, so the wording stays the same to
// the end.
constexpr const char* kCardLeftPattern = "特权剩余时间：{0}";

/// The host of the game hall's own privilege pages.
constexpr const char* kPrivilegePageHost = "https://hall.wallkeep.game";

struct HallPage {
    Kind kind;
    const char* caption;
    int width;
    int height;
    const char* route;
};
// Type1 to Type3 have no row: Type1 jumps to a place in the game, and the two gift kinds are
// claimed in the cell itself.
constexpr HallPage kHallPages[] = {
    {Kind::Type4, "游券礼包特权", 700, 500, "#/yqlbtq"}, {Kind::Type5, "高阶玩咖特权", 700, 500, "#/gjwktq"},
    {Kind::Type6, "生日专属特权", 700, 500, "#/srzstq"}, {Kind::Type7, "专属服务特权", 700, 700, "#/zsfwtq"},
    {Kind::Type8, "充值共享特权", 700, 500, "#/czgxtq"},
};

/// Filled once, the first time a privilege cell asks.
const std::map<Kind, std::string>& platformUrlDic() {
    // A local static is built by the first call and shared by later ones, so the returned
    // reference stays valid while the program runs.
    static const std::map<Kind, std::string> commands = [] {
        std::map<Kind, std::string> made;
        for (const HallPage& page : kHallPages) {
            // The route already starts with "#/", so it follows the last slash directly. Type7,
            // for example, gives Width=700 Height=700 and a Url that ends in /dawanka2/#/zsfwtq.
            made[page.kind] = fmt::format(
                "qqgameprotocol:///openembedwebdialog Caption={} Width={} Height={} New=1 Url={}/dawanka2/{}",
                page.caption, page.width, page.height, kPrivilegePageHost, page.route);
        }
        return made;
    }();
    return commands;
}

QQBigShotManager& Manager() { return QQBigShotManager::Instance(); }

constexpr SpriteOptions kBadgeLook{.nativeSize = false, .cover = true};

}  // namespace

std::string PlatformUrlOf(QQBigShotItemType type) {
    const auto found = platformUrlDic().find(type);
    return found == platformUrlDic().end() ? std::string() : found->second;
}

void QQBigShotItem::OnInit() {
    // The result is dropped on purpose: the call just builds the commands now, before a click
    // needs one.
    platformUrlDic();
    BindClick("bottomContent/leftContent/icon", &QQBigShotItem::OnIconClick);
    BindClick("bottomContent/rightContent/receiveBtn", &QQBigShotItem::OnReceiveBtn);
    BindClick("bottomContent/rightContent/gotoBtn", &QQBigShotItem::OnGotoBtn);
}

// As the tabs: the list hands the cell its item, typed and without an index; null leaves the cell empty.
void QQBigShotItem::SetItemData(QQBigShotItemData* data) {
    // Stored before the null check, so that the click handlers of an emptied cell see null and not
    // the item it showed before.
    itemData = data;
    if (!itemData) return;
    SetText("titleContent/title", itemData->GetPrivilegedTitle());
    SetText("bottomContent/leftContent/tip1", itemData->GetPrivilegedSubtitle());
    SetText("bottomContent/leftContent/tip2", itemData->GetPrivilegedDesc());
    SetSprite("bottomContent/leftContent/icon", itemData->GetPrivilegedIcon(), kBadgeLook);
    UpdateBtnStatus();
}

/// Only the level in effect has buttons: a gift's claim state, or the way to the privilege.
void QQBigShotItem::UpdateBtnStatus() {
    // This is the copy the panel handed down with the last reply, not a fresh comparison of
    // levels.
    const bool effect = itemData->GetBelongPanelStatus() == Status::Effect;
    SetActive("bottomContent/rightContent", effect);
    // A cell can be given another privilege, so the three buttons are cleared first; otherwise one
    // chosen for the previous item could stay beside the new one.
    for (const char* button : {"receiveBtn", "alreadyGetBtn", "gotoBtn"})
        SetActive(std::string("bottomContent/rightContent/") + button, false);
    if (!effect) return;
    if (itemData->PreIsPropReward()) {
        // A gift still in progress matches neither condition and shows no button at all.
        SetActive("bottomContent/rightContent/receiveBtn", itemData->HasCanGetReward());
        SetActive("bottomContent/rightContent/alreadyGetBtn", itemData->IsAlreadyGet());
    } else {
        SetActive("bottomContent/rightContent/gotoBtn", true);
    }
}

// A cell left without its privilege has nothing to explain, claim or lead to, so its buttons do nothing.
void QQBigShotItem::OnIconClick() {
    // The tip reads its arguments by place and type: first the position, then the item pointer.
    // Changing the order here means changing QQBigShotTipView::OnInit too.
    if (itemData) UIManager::OpenWindow(WindowModel::QQBigShotTipView, {Vec3(0), itemData});
}

void QQBigShotItem::OnReceiveBtn() {
    // The button is left as it is here; it changes when the data asked for after the claim arrives
    // and the window redraws.
    if (itemData) Manager().GetTaskRewardList(itemData->GetTaskID());
}

/// A kind without a page of its own does nothing.
void QQBigShotItem::OnGotoBtn() {
    if (!itemData) return;
    const Kind kind = itemData->GetPrivilegedType();
    if (kind == Kind::Type1) {
        // Kept apart from the command map because this target is inside the game and not a page of
        // the hall.
        ViewHelper::jumpTo(kRaiseLevelJump);
    } else if (const std::string command = PlatformUrlOf(kind); !command.empty()) {
        PlatformManager::CurPlatform().OpenUrl(command);
    }
}

void QQBigShotView::OnLoadComplete() {
    BindClick("content/btnClose", &QQBigShotView::CloseSelf);
    BindClick("btnMask", &QQBigShotView::CloseSelf);
    BindClick("content/topContent/tipText", [] {
        const auto& rules = Configs::WindowText().At(kRulesText);
        ViewHelper::ShowCommonDescPopView(rules.Title, rules.Des);
    });
    BindClick("content/unLockBtn", [] { ViewHelper::jumpTo(kRaiseLevelJump); });
    Listen(kGetQQBigShotInfoSuccess, &QQBigShotView::OnGetInfo);
    InitView();
}

void QQBigShotView::InitView() {
    UpdateHeader();
    const auto* data = Manager().GetData();  // none off the game hall, or after a return to login
    const std::vector<QQBigShotPanelData*> panels = data ? data->GetPanelList() : std::vector<QQBigShotPanelData*>{};
    tabListScroll.Show(panels, [this](QQBigShotTab& tab, QQBigShotPanelData* panel) {
        tab.SetClickCallBack([this](Level level, bool force) { OnTabClick(level, force); });
        tab.SetItemData(panel);
    });
    // Starts with no cells; OnTabClick fills the list once a level is chosen.
    listScroll.Show(0, [](QQBigShotItem&, int) {});
}

void QQBigShotView::OnShow() {
    // The answer comes later, so the next line draws the present state and the window does not
    // wait for the network.
    Manager().GetQqGameUserData();
    // Forced, because a window shown again may already have this level as curShowType and would
    // otherwise skip the redraw.
    OnTabClick(initShowType, true);
}

void QQBigShotView::OnDestroy() {
    // Ids above 0 are running timers and -1 stands for none. The countdown works on this window,
    // so it must stop before the window goes.
    if (secondTimerId > 0) StopTimer(secondTimerId);
    secondTimerId = -1;
    curPanelData = nullptr;
}

void QQBigShotView::UpdateHeader() {
    const auto* data = Manager().GetData();
    if (!data) return;  // none off the game hall, or after a return to login
    SetSprite("content/topContent/descContent/levelIcon", data->GetCurShotScoreIcon(), kBadgeLook);
    SetText("content/topContent/descContent/levelText", data->GetCurShotName());
    SetText("content/topContent/descContent/shotVal", data->GetShotScore());
}

// Runs after any applied reply, also one that follows a claim or the end of a card. A player at
// Shot3 who is looking at the Shot1 tab is taken to Shot3.
void QQBigShotView::OnGetInfo() {
    UpdateHeader();
    const auto* data = Manager().GetData();
    const Level current = data ? data->GetCurLevel() : Level::None;
    OnTabClick(current == Level::None ? Level::Shot1 : current, true);
}

void QQBigShotView::OnTabClick(QQBigShotLevelType level, bool isForceUpdate) {
    // A repeated click on the open tab is dropped. New data for the same level needs the force
    // flag, or the old cells would stay.
    if (level == curShowType && !isForceUpdate) return;
    curShowType = level;
    auto* data = Manager().GetData();
    if (!data) return;  // none off the game hall, or after a return to login
    data->SetPanelIsSelected(level);
    curPanelData = data->GetPanelData(level);
    // Must follow SetPanelIsSelected, since the tabs are redrawn from the flags it sets.
    UpdateTabList();
    if (!curPanelData) return;
    UpdateBtnStatus();
    // The cell function reads curPanelData when it is called, not when the list was shown. If a
    // panel of eight gives way to one of five, a late call for index 6 gets null and empties the
    // cell instead of reading past the end.
    listScroll.Show(static_cast<int>(curPanelData->GetListData().size()), [this](QQBigShotItem& cell, int index) {
        const auto& items = curPanelData->GetListData();
        cell.SetItemData(index < std::ssize(items) ? items[index] : nullptr);
    });
}

// Needs curPanelData and the manager's data; OnTabClick checks both before calling. A level below
// the player's own shows neither the unlock button nor the effect tip.
void QQBigShotView::UpdateBtnStatus() {
    const auto* data = Manager().GetData();
    const Status status = curPanelData->GetPanelStatus();
    SetActive("content/unLockBtn", status == Status::Lock);
    SetActive("content/effectTip", status == Status::Effect);
    // "content/loseEffectTip" (`loseEffectTip`) keeps the visibility its template gives it.
    SetActive("content/leftTimeTip", data->ShouldShowUsingCardLeftTime() && status == Status::Effect);
    // The tab's status is not asked here, so the countdown also starts while another level is open
    // and the data is still renewed when the card ends.
    if (data->ShouldShowUsingCardLeftTime()) StartSecondTimer();
}

void QQBigShotView::StartSecondTimer() {
    // Each redraw of a tab can come through here, so the old countdown is stopped first; otherwise
    // several would write to the same text.
    if (secondTimerId > 0) StopTimer(secondTimerId);
    secondTimerId = -1;
    if (!Manager().GetData()->ShouldShowUsingCardLeftTime()) return;
    ShowCardLeftTime();
}

/// When the card runs out, the level data is asked for again.
void QQBigShotView::ShowCardLeftTime() {
    const auto reask = [this] {
        // The countdown has ended by itself, so its id is cleared before asking again and a later
        // stop does not use it.
        secondTimerId = -1;
        Manager().GetQqGameUserData();
    };
    secondTimerId = ShowCountdown(
        *this, "content/leftTimeTip", [] { return Manager().GetData()->GetCardExpireTs(); }, kCardLeftPattern,
        TimeUtils::FormatSecondToHHMMSS,
        {.run = reask, .text = Format(kCardLeftPattern, TimeUtils::FormatSecondToHHMMSS(0)), .atZero = true});
}

void QQBigShotTipView::OnInit(const Args& args) {
    // With too few arguments itemData stays null, and the tip then just offers its closing mask.
    if (args.size() < 2) return;
    tipPos = args.Get<Vec3>(0);
    itemData = args.Get<QQBigShotItemData*>(1);
}

void QQBigShotTipView::OnLoadComplete() {
    BindClick("btnMask", &QQBigShotTipView::CloseSelf);
    if (!itemData) return;
    // The same test that chose the cell's buttons chooses the tip's half: rewards for a gift, two
    // lines of text otherwise.
    const bool gift = itemData->PreIsPropReward();
    SetActive("root/rectTip/tipContent", !gift);
    SetActive(rewardList, gift);
    if (gift) {
        const auto& rewards = itemData->GetRewardList();
        Get<RectTransform>(rewardList)
            ->SetWidth(
                RewardRowWidth(static_cast<int>(rewards.size()), kTipRewardPitch, kTipRewardGap, kMaxTipRewardWidth));
        rewardList->Show(rewards);
        return;
    }
    SetText("root/rectTip/tipContent/textTip", itemData->GetPrivilegedSubtitle());
    SetText("root/rectTip/tipContent/textTip2", itemData->GetPrivilegedDesc());
}

/// The tip always stands at its anchor.
void QQBigShotTipView::OnShow() {
    const Ref<RectTransform> root = Get<RectTransform>("root");
    root->GetNode()->SetPosition(tipPos);
    root->SetAnchoredPosition({0, 0});
}

}  // namespace wk
