/*
 * Drives a window that unlocks one collectible or raises its level or star, with a tab for each
 * step. Showing the window looks the collectible up by the id read at init, and the button
 * handlers, tab changes and data events then work on that pointer and on `menuTag`. A full redraw
 * settles the tab first, because the cells, buttons, bonus lines and costs are all chosen by it.
 * The action buttons only send requests; the redraw comes from the two collection events. Handlers
 * that use the pointer test it first, while the refresh methods dereference it at once and need a
 * caller that has done so.
 */
#include "growth/collections/collection_unlock_view.h"

#include <algorithm>

#include "core/read_arg.h"
#include "core/text/language_manager.h"
#include "engine/ui/toggle.h"
#include "growth/collections/collect_condition_helper.h"
#include "growth/collections/collect_sys_mgr.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using Tag = CollectionUnlockView::EMenuTag;

constexpr int kUnlockTitle = 4101;
constexpr int kUnlockCostsTitle = 4105;
constexpr int kRaiseTitle = 4106;
constexpr int kLevelCostsTitle = 4107;
constexpr int kStarCostsTitle = 4108;
// Takes the required star as its argument, both in the tip under the grey level button and in the
// toast.
constexpr int kNeedStarText = 4109;
// Must not exceed the length of `propItemBars_`, which is indexed up to this count; `kCostCells`
// is tied to `costItems` in the same way.
constexpr int kItemBars = 4;
constexpr int kCostCells = 3;
// In the order of `EMenuTag`, because the selected mark is found by comparing an index here with
// the enum's value.
constexpr const char* kTagButtons[] = {"Win/rectBottomTags/btnTagUnlock", "Win/rectBottomTags/btnTagLvUp",
                                       "Win/rectBottomTags/btnTagLvUpQuality"};

CollectSysMgr& Mgr() { return CollectSysMgr::Instance(); }
std::string Text(int id, const auto&... values) { return LanguageManager::Instance().GetText(id, values...); }

// An empty text opens nothing, so a refusal that finds no reason to give stays silent.
void Toast(const std::string& text) {
    if (!text.empty()) UIManager::OpenWindow(WindowModel::CommonMsgView, {text});
}

// A missing description becomes an empty string, which `RefreshAttrs` reads as "no such bonus"
// when it decides whether to show the extra line.
std::string Describe(const CollectItemData& item, int star, int level, bool isExtra) {
    return CollectConditionHelper::GetOneConditionDesByCollectID(item.CollectionID(), star, level, isExtra)
        .value_or("");
}

}  // namespace

// No OnDestroy: the listeners, cost cells, bar widgets and collectible cells are the window's and end with it.
void CollectionUnlockView::OnInit(const Args& args) { ReadArg(args, 0, collectId); }

void CollectionUnlockView::OnLoadComplete() {
    BindClick("btnMask", &CollectionUnlockView::OnBtnMaskClick);
    BindClick("Win/btnClose", &CollectionUnlockView::OnBtnMaskClick);
    BindClick("Win/btnUnlock", &CollectionUnlockView::OnBtnUnlockClick);
    BindClick("Win/btnLvUp", &CollectionUnlockView::OnBtnLvUpClick);
    BindClick("Win/btnLvUpQuality", &CollectionUnlockView::OnBtnLvUpQualityClick);
    BindClick("Win/btnUnlockGray", &CollectionUnlockView::OnBtnUnlockGrayClick);
    BindClick("Win/btnLvUpGray", &CollectionUnlockView::OnBtnLvUpGrayClick);
    BindClick("Win/btnLvUpQualityGray", &CollectionUnlockView::OnBtnLvUpQualityGrayClick);
    BindClick("Win/btnGroup", &CollectionUnlockView::OnBtnGroupClick);
    BindClick(kTagButtons[0], &CollectionUnlockView::OnBtnTagUnlockClick);
    BindClick(kTagButtons[1], &CollectionUnlockView::OnBtnTagLvUpClick);
    BindClick(kTagButtons[2], &CollectionUnlockView::OnBtnTagLvUpQualityClick);
    BindLRBtns();
    BindToggle("Win/toggleAutoMerge", &CollectionUnlockView::OnToggleAutoMergeChange);
    const std::vector<int> keys = CollectSysMgr::GetMergeBarItems(kItemBars);
    for (int i = 0; i < kItemBars; ++i) {
        propItemBars_[i]->showDesc = true;
        // With two keys, bars 0 and 1 are shown and filled while 2 and 3 are hidden; the same test
        // guards `keys[i]` below.
        propItemBars_[i]->SetActive(i < std::ssize(keys));
        if (i < std::ssize(keys)) propItemBars_[i]->SetItem(keys[i], -1);
    }
    Listen(kOnCollectionItemDataChange, &CollectionUnlockView::OnCollectItemDataChange);
    Listen(kGetUserCollectDataRsp, &CollectionUnlockView::OnGetCollectMainInfo);
    // The markers are plain nodes that every refresh sets, so there is no `InitRedDot` to run here.
}

// A window opened for a collectible the catalogue lacks keeps its template: its buttons send nothing and show
// nothing, and the collection's events have nothing to redraw.
void CollectionUnlockView::OnBtnUnlockClick() {
    if (collectItemData) Mgr().UnlockCollectReq(collectItemData->CollectionID());
}

void CollectionUnlockView::OnBtnLvUpClick() {
    // One collectible by its id with the flag off; the main panel's one-click button sends id 0
    // with the flag on instead.
    if (collectItemData) Mgr().UpgradeCollectLevelReq(collectItemData->CollectionID(), false);
}

void CollectionUnlockView::OnBtnLvUpQualityClick() {
    if (collectItemData) Mgr().UpgradeCollectStarReq(collectItemData->CollectionID(), false);
}

void CollectionUnlockView::OnBtnUnlockGrayClick() {
    if (collectItemData) Toast(LobbyPlayerDataManager::Instance().CheckEnoughTip(collectItemData->GetUnlockCosts()));
}

void CollectionUnlockView::OnBtnLvUpGrayClick() {
    // Unlike the other two grey buttons, this one may be grey for a star that is too low as well
    // as for missing items, so it asks `LevelUpRefusal`.
    if (collectItemData) Toast(LevelUpRefusal());
}

void CollectionUnlockView::OnBtnLvUpQualityGrayClick() {
    if (collectItemData)
        Toast(LobbyPlayerDataManager::Instance().CheckEnoughTip(collectItemData->GetStarLevelUpCosts()));
}

void CollectionUnlockView::OnBtnGroupClick() {
    // A suit id of 0 or less means no suit; `RefreshButtons` hides the button on the same test.
    if (collectItemData && collectItemData->SuidID() > 0) {
        UIManager::OpenWindow(WindowModel::CollectionSingleSuitView, {collectItemData->SuidID()});
    }
}

void CollectionUnlockView::OnBtnTagLvUpClick() { GoToTag(Tag::LvUp); }

void CollectionUnlockView::OnBtnTagLvUpQualityClick() { GoToTag(Tag::LvUpQuality); }

void CollectionUnlockView::OnToggleAutoMergeChange(bool on) {
    Mgr().SetAutoMerge(on);
    // The level tab's cost cells show a different owned number with merging on, so they must be
    // redrawn at once.
    if (collectItemData) RefreshNowUI();
}

void CollectionUnlockView::OnCollectItemDataChange(int id) {
    if (id == collectId && collectItemData) RefreshAllUI();
}

void CollectionUnlockView::OnGetCollectMainInfo() {
    if (collectItemData) RefreshAllUI();
}

void CollectionUnlockView::OnShow() {
    // Looked up again on each show; when nothing is found, the return below keeps every refresh
    // method from running on null.
    collectItemData = Mgr().GetItemData(collectId);
    if (!collectItemData) return;
    nowList = Mgr().GetMyCollectUnlockAllDataList(true);
    // Set without notifying, or the toggle would call `OnToggleAutoMergeChange`, writing the
    // setting back and drawing the window an extra time.
    Get<Toggle>("Win/toggleAutoMerge")->SetIsOnWithoutNotify(CollectSysMgr::IsAutoMerge());
    RefreshAllUI();
}

// Corrects the tab only when it contradicts the collectible's state. A locked one is forced to
// `Unlock`; an unlocked one still on `Unlock` moves to `LvUpQuality`, which is also where a first
// show of an unlocked collectible lands, since `menuTag` starts as `Unlock`. A player on `LvUp`
// stays there when a level-up triggers a redraw.
void CollectionUnlockView::AutoSelectTag() {
    if (!collectItemData->IsUnlock()) {
        menuTag = Tag::Unlock;
    } else if (menuTag == Tag::Unlock) {
        menuTag = Tag::LvUpQuality;
    }
    RefreshMenuTagBtnsSelectStatus();
}

void CollectionUnlockView::RefreshMenuTagBtnsSelectStatus() {
    for (int i = 0; i < std::ssize(kTagButtons); ++i) {
        SetActive(std::string(kTagButtons[i]) + "/imgSelect", i == static_cast<int>(menuTag));
    }
    const bool unlockTab = menuTag == Tag::Unlock;
    // The unlock tab button and the two raise buttons are never shown together.
    SetActive(kTagButtons[0], unlockTab);
    SetActive(kTagButtons[1], !unlockTab);
    SetActive(kTagButtons[2], !unlockTab);
    SetText("Win/titleBg/textViewTitle", Text(unlockTab ? kUnlockTitle : kRaiseTitle));
    const int costsTitle = unlockTab ? kUnlockCostsTitle : menuTag == Tag::LvUp ? kLevelCostsTitle : kStarCostsTitle;
    SetText("Win/rectAttrsItem/bottom/rectCostsTitle/textCostsTitle", Text(costsTitle));
    RefreshMenuTagRed();
}

// These markers ignore the current tab, so the level tab can be lit while the star tab is open.
// `RefreshNowUI` calls this too, because the toggle's redraw does not pass through the tab
// refresh.
void CollectionUnlockView::RefreshMenuTagRed() {
    const CollectItemData& item = *collectItemData;
    btnTagUnlockRedDotItem.SetActive(!item.IsUnlock() && item.IsCanUnlock());
    btnTagLvUpRedDotItem.SetActive(item.IsCanLvUp() && !item.IsMaxLv());
    btnTagLvUpQualityRedDotItem.SetActive(item.IsCanLvUpStar() && !item.IsMaxStar());
}

// `RefreshNowUI` then `RefreshLRBtns`, after the tab choice that every caller (a show, a move, a change) makes first.
void CollectionUnlockView::RefreshAllUI() {
    // Has to come first: everything `RefreshNowUI` draws depends on `menuTag`.
    AutoSelectTag();
    RefreshNowUI();
    RefreshLRBtns();
}

void CollectionUnlockView::RefreshNowUI() {
    const CollectItemData& item = *collectItemData;
    collectionItem->SetItemData(&item, "");
    bool preview = false;
    // The second cell previews one step along the tab's own axis: at level 3 and star 1, the level
    // tab shows 4 and 1, the star tab 3 and 2. At the maximum no preview is requested, so a level
    // or star past the end is never asked for, and the cell and compare image are hidden.
    if (menuTag == Tag::LvUp && !item.IsMaxLv()) {
        collectionItemNext->SetItemDataWithPreviewCustom(&item, item.Level() + 1, item.Star(), false);
        preview = true;
    } else if (menuTag == Tag::LvUpQuality && !item.IsMaxStar()) {
        collectionItemNext->SetItemDataWithPreviewCustom(&item, item.Level(), item.Star() + 1, false);
        preview = true;
    }
    SetActive("Win/rectCollectItemHor/CollectionItemNext", preview);
    SetActive("Win/rectCollectItemHor/imageCollectionItemCompare", preview);
    RefreshButtons();
    RefreshAttrs();
    RefreshMenuTagRed();
    RefreshCostsUI();
}

// The conditions within a tab exclude one another: a raise tab shows either its maximum text, its
// active button or its grey one. A new condition must keep that split, and each marker must repeat
// the condition of its button.
void CollectionUnlockView::RefreshButtons() {
    const CollectItemData& item = *collectItemData;
    const bool unlockTab = menuTag == Tag::Unlock && !item.IsUnlock();
    const bool levelTab = menuTag == Tag::LvUp;
    const bool starTab = menuTag == Tag::LvUpQuality;
    SetActive("Win/btnUnlock", unlockTab && item.IsCanUnlock());
    unlockRedDotItem.SetActive(unlockTab && item.IsCanUnlock());
    SetActive("Win/btnUnlockGray", unlockTab && !item.IsCanUnlock());
    SetActive("Win/btnLvUp", levelTab && !item.IsMaxLv() && item.IsCanLvUp());
    lvUpRedDotItem.SetActive(levelTab && !item.IsMaxLv() && item.IsCanLvUp());
    const bool levelGray = levelTab && !item.IsMaxLv() && !item.IsCanLvUp();
    SetActive("Win/btnLvUpGray", levelGray);
    SetActive("Win/textMaxLevel", levelTab && item.IsMaxLv());
    SetActive("Win/btnLvUpQuality", starTab && !item.IsMaxStar() && item.IsCanLvUpStar());
    lvUpQualityRedDotItem.SetActive(starTab && !item.IsMaxStar() && item.IsCanLvUpStar());
    SetActive("Win/btnLvUpQualityGray", starTab && !item.IsMaxStar() && !item.IsCanLvUpStar());
    SetActive("Win/textMaxStar", starTab && item.IsMaxStar());
    // Set only when the level button is grey because of the star. At star 1 with 2 required, the
    // tip names 2 and the auto-merge toggle is hidden.
    const bool needsStar = levelGray && item.Star() < item.GetLevelUpNeedStar();
    SetActive("Win/textLvUpTip", needsStar);
    if (needsStar) SetText("Win/textLvUpTip", Text(kNeedStarText, item.GetLevelUpNeedStar()));
    SetActive("Win/toggleAutoMerge", levelTab && !item.IsMaxLv() && !needsStar);
    SetActive("Win/rectCoinsHor", levelTab);
    SetActive("Win/btnGroup", item.SuidID() > 0);
}

void CollectionUnlockView::RefreshAttrs() {
    const CollectItemData& item = *collectItemData;
    const bool nextLevel = menuTag == Tag::LvUp && !item.IsMaxLv();
    const bool nextStar = menuTag == Tag::LvUpQuality && !item.IsMaxStar();
    // At most one of the two values moves, as `nextLevel` and `nextStar` need different tabs. At
    // level 3 and star 1, the star tab describes star 2 at level 3.
    const int star = item.Star() + (nextStar ? 1 : 0);
    const int level = item.Level() + (nextLevel ? 1 : 0);
    const bool moves = nextLevel || nextStar;
    const std::string baseNow = Describe(item, item.Star(), item.Level(), false);
    const std::string extraNow = Describe(item, item.Star(), item.Level(), true);
    baseAttrItem->SetTexts(baseNow, moves ? Describe(item, star, level, false) : "");
    const std::string extraNext = moves ? Describe(item, star, level, true) : "";
    // The next text counts too, so an extra bonus that first appears with the coming step is shown
    // even though its current text is empty.
    const bool extraShown = !extraNow.empty() || !extraNext.empty();
    extraAttrItem->SetActive(extraShown);
    SetActive("Win/rectAttrsItem/rectExtraAttrTitle", extraShown);
    if (extraShown) extraAttrItem->SetTexts(extraNow, extraNext);
}

void CollectionUnlockView::AttrItem::SetTexts(const std::string& now, const std::string& next) {
    SetText("textDesc", now);
    // The line's row lays the value now out from its start once the arrow (`nextImage`) and the next value are hidden,
    // so no `textDescOldX` is kept to put it back.
    const bool moves = !next.empty() && next != now;
    SetActive("textNextLv", moves);
    SetActive("Image", moves);
    if (moves) SetText("textNextLv", next);
}

Costs CollectionUnlockView::TabCosts() const {
    switch (menuTag) {
        case Tag::Unlock: return collectItemData->GetUnlockCosts();
        case Tag::LvUp: return collectItemData->GetLevelUpCosts();
        case Tag::LvUpQuality: return collectItemData->GetStarLevelUpCosts();
    }
    // Reached only if `menuTag` holds none of the three enumerators.
    return {};
}

// The cells are shared by all tabs, so each is either hidden or refilled on every pass. Costs past
// the third entry are not displayed.
void CollectionUnlockView::RefreshCostsUI() {
    const Costs costs = TabCosts();
    // Merging affects the level tab alone; unlock and star costs take the ordinary path whatever
    // the toggle says.
    const bool merged = menuTag == Tag::LvUp && CollectSysMgr::IsAutoMerge();
    for (int k = 0; k < kCostCells; ++k) {
        CostItemWithProp& cell = *costItems[k];
        // A table entry shorter than a pair is left out rather than read past its end.
        const bool shown = k < costs.Count() && costs[k].Count() >= 2;
        cell.SetActive(shown);
        if (!shown) continue;
        // An entry is an item id followed by the amount needed.
        const int itemId = costs[k][0];
        const int needed = costs[k][1];
        if (merged) {
            cell.SetItemAndTextWithOwnNum(itemId, needed, CollectSysMgr::GetCostItemAfterMergeCount(itemId, true),
                                          true);
            continue;
        }
        const bool enough = cell.RefreshCost(itemId, needed);
        if (enough) {
            cell.SetClickData(true);
        } else {
            // `itemId` is captured by value because the click comes long after this loop has
            // ended. `closeFirst` captures nothing and closes this window by its model, so it
            // holds no pointer to the window.
            cell.SetClickData(false, [itemId](CostItemWithProp&) {
                const Action closeFirst = [] { UIManager::CloseWindow(WindowModel::CollectionUnlockView); };
                UIManager::OpenWindow(WindowModel::CommonSourceView, {itemId, closeFirst});
            });
        }
    }
}

// The star is checked before the items, matching the tip in `RefreshButtons`. After that the first
// cost with a tip wins: if the first is covered and the second is short, the second's tip is
// returned and a third is not looked at. An empty result makes `Toast` do nothing.
std::string CollectionUnlockView::LevelUpRefusal() const {
    const CollectItemData& item = *collectItemData;
    if (item.Star() < item.GetLevelUpNeedStar()) return Text(kNeedStarText, item.GetLevelUpNeedStar());
    for (const Cost& cost : item.GetLevelUpCosts()) {
        if (std::string tip = LobbyPlayerDataManager::Instance().CheckEnoughTip(cost); !tip.empty()) return tip;
    }
    return "";
}

// Both refreshes are needed: the first moves the selected mark and titles, the second redraws the
// content for the new tab. The collectible stays the same, so the left and right buttons are left
// alone.
void CollectionUnlockView::GoToTag(EMenuTag tag) {
    if (!collectItemData) return;
    menuTag = tag;
    RefreshMenuTagBtnsSelectStatus();
    RefreshNowUI();
}

}  // namespace wk
