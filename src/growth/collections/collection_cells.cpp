/*
 * Fills the collectible cells, title rows and list rows of the collection windows, and pages a
 * one-collectible window through its list. A cell's three fill methods first go through ShowData,
 * which sets the shared collectItemData, and stop there when it is null; the setters called after
 * that read the pointer, several without checking it. Sprites arrive later through LoadSprite and
 * are matched against taskIds, so a cell reused for other data ignores its earlier loads.
 * CollectBrowseView leaves the drawing to its derived window and moves collectId and
 * collectItemData along nowList.
 */
#include "growth/collections/collection_cells.h"

#include <algorithm>
#include <cmath>

#include "config/tables/collectibles.h"
#include "core/format.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kStarSlots = 5;
constexpr int kStarTiers = CollectEnum::kQualityCount;

}  // namespace

// With three tiers or more, 7 stars give ceil(7 / 5) = 2, so two slots are lit in colour 3 over
// base colour 2. Ten stars stay in tier 2 with all five lit, since a remainder of 0 counts as a
// full row; 0 stars are raised to tier 1 with none lit. Without the cast to float, whole-number
// division would drop the fraction that ceil needs.
CollectStarLook CollectStarLook::Of(int star) {
    const int tier = std::clamp(static_cast<int>(std::ceil(static_cast<float>(star) / kStarSlots)), 1, kStarTiers);
    // At the top tier the lit stars take its own colour, so a reused cell never keeps another's.
    return {.lit = CollectEnum::CollectStarBgDic(std::min(tier + 1, kStarTiers)),
            .base = CollectEnum::CollectStarBgDic(tier),
            .litCount = star <= kStarSlots ? star : (star % kStarSlots == 0 ? kStarSlots : star % kStarSlots)};
}

void CollectionItem::OnInit() {
    BindClick("btnCollectItem", &CollectionItem::OnBtnCollectItemClick);
    InitAllStars();
}

// With the ids gone, a load that still reports back finds no match and touches no image.
void CollectionItem::OnDestroy() {
    starImages.clear();
    taskIds.clear();
}

void CollectionItem::InitAllStars() {
    starImages.clear();
    for (int k = 1; k <= starNode->ChildCount(); ++k) {
        const Ref<Node> slot = starNode->Find(Format("star{0}", k));
        // A missing node still takes a place, as null, so index k - 1 stays the slot numbered k;
        // LoadSprite skips the null.
        starImages.push_back(slot ? slot->GetComponent<Image>() : nullptr);
    }
}

void CollectionItem::ShowData(const CollectItemData* data) {
    // The cell keeps the pointer and no copy, so the data must stay alive while the cell shows it;
    // a later press reads it again.
    collectItemData = data;
    if (data) taskIds.clear();
}

void CollectionItem::SetItemData(const CollectItemData* data, std::string from) {
    fromPanel = std::move(from);
    ShowData(data);
    if (!data) return;
    SetName();
    LoadQualityBg();
    LoadIcon();
    SetProgress();
    SetStars();
    SetRed();
    SetLv(-1);
}

// The preview fills leave fromPanel as it was, so a cell that never went through SetItemData has
// an empty one and its press opens nothing.
void CollectionItem::SetItemDataWithPreviewMaxLv(const CollectItemData* data) {
    ShowData(data);
    if (!data) return;
    SetName();
    SetIcon();
    SetStars(data->MaxStar(), false);
    SetLv(data->MaxLv());
    lockNode.SetActive(false);
}

void CollectionItem::SetItemDataWithPreviewCustom(const CollectItemData* data, int customLv, int customStar,
                                                  bool hideIfNotUnlock) {
    ShowData(data);
    if (!data) return;
    // A maximum below 1 in the tables would leave the clamp no range; the collectible then shows at 1.
    const int level = std::clamp(customLv < 1 ? data->Level() : customLv, 1, std::max(data->MaxLv(), 1));
    // A value below 1 asks for the collectible's own: -1 with 0 stars held becomes 0 and is lifted
    // to 1, while 9 against a maximum of 6 comes down to 6.
    const int star = std::clamp(customStar < 1 ? data->Star() : customStar, 1, std::max(data->MaxStar(), 1));
    SetName();
    SetIcon();
    SetStars(star, hideIfNotUnlock);
    SetLv(level);
    lockNode.SetActive(false);
}

void CollectionItem::SetName() {
    if (collectItemData && collectItemData->Cfg()) {
        SetText("btnCollectItem/collectName", collectItemData->Cfg()->CollectiblesName);
    }
}

void CollectionItem::SetIcon() {
    LoadQualityBg();
    LoadIcon();
}

void CollectionItem::LoadQualityBg() { LoadSprite(qualityBg.Get(), collectItemData->GetQualityBgPath(), false); }

void CollectionItem::LoadIcon() { LoadSprite(icon.Get(), collectItemData->GetIconPath(), true); }

void CollectionItem::SetStarIcon(int slot, const std::string& path) {
    if (slot < std::ssize(starImages)) LoadSprite(starImages[slot], path, false);
}

void CollectionItem::LoadSprite(const Ref<Image>& image, const std::string& path, bool keepOnFailure) {
    if (path.empty() || !image) return;
    const int taskId = ++lastTaskId_;
    // The id is stored before the load starts, so even a load that finishes at once finds it.
    taskIds.push_back(taskId);
    ResComp()->LoadSpriteAsyncByAtlas(
        path, Own<const std::string&, const std::shared_ptr<Sprite>&>(
                  [this, image, taskId, keepOnFailure](const std::string&, const std::shared_ptr<Sprite>& sprite) {
                      if (std::ranges::find(taskIds, taskId) == taskIds.end()) return;
                      std::erase(taskIds, taskId);
                      // After a failed load the icon keeps its old sprite, while the frame and the
                      // stars, loaded with keepOnFailure false, are handed the null one.
                      if (sprite || !keepOnFailure) image->SetSprite(sprite);
                  }));
}

void CollectionItem::SetProgress() {
    const CollectItemData& item = *collectItemData;
    lockNode.SetActive(!item.IsUnlock());
    // A locked collectible without an activation cost has no progress to show; the bar keeps its template state.
    if (item.IsUnlock() || item.GetUnlockCosts().empty()) return;
    const Cost& cost = item.GetUnlockCosts().front();
    // The first cost alone is shown. Holding 12 of 10 reads "12/10" with the bar at 1; holding 3
    // of 10 fills it to 0.3.
    const int own = LobbyPlayerDataManager::Instance().GetItemOwnNums(cost.ValueOr(0, 0));
    const int needed = cost.ValueOr(1, 0);
    SetText("btnCollectItem/lockNode/progress/hor/progressText", Format("{0}/{1}", own, needed));
    // The bar is optional in a cell's template. A cost of nothing is already met; holding more than the cost fills
    // the bar and no further.
    if (const Ref<Image> progress1 = FindComponent<Image>("btnCollectItem/lockNode/progress/progress1"))
        progress1->SetFillAmount(needed < 1 ? 1 : static_cast<float>(std::min(own, needed)) / needed);
}

void CollectionItem::SetStars() { SetStars(collectItemData->Star(), true); }

void CollectionItem::SetStars(int star, bool hideIfNotUnlock) {
    const bool hidden = hideIfNotUnlock && !collectItemData->IsUnlock();
    starNode.SetActive(!hidden);
    if (hidden) return;
    const CollectStarLook look = CollectStarLook::Of(star);
    for (int i = 0; i < std::ssize(starImages); ++i) SetStarIcon(i, i < look.litCount ? look.lit : look.base);
}

void CollectionItem::SetRed() {
    const CollectItemData& item = *collectItemData;
    // The dot is written whatever the panel, so a cell reused outside the collection panel loses
    // the one it had.
    bool shown = false;
    if (fromPanel == kFromCollectionPanel) {
        shown = item.IsUnlock() ? item.IsCanLvUp() || item.IsCanLvUpStar() : item.IsCanUnlock();
    }
    redDotItem.SetActive(shown);
}

// A negative lv stands for the collectible's own level, left blank while it is locked; 0 is
// written as "Lv.0".
void CollectionItem::SetLv(int lv) {
    const CollectItemData* item = collectItemData;
    if (lv >= 0) {
        SetText("btnCollectItem/levText", Format("Lv.{0}", lv));
    } else {
        SetText("btnCollectItem/levText", item && item->IsUnlock() ? Format("Lv.{0}", item->Level()) : "");
    }
}

void CollectionItem::OnBtnCollectItemClick() const {
    if (!collectItemData) return;  // a cell pressed before its first data has nothing to open
    const int id = collectItemData->CollectionID();
    if (fromPanel == kFromIllustrationPanel) {
        UIManager::OpenWindow(WindowModel::CollectionSinglePreView, {id, fromPanel});
    } else if (fromPanel == kFromCollectionPanel) {
        UIManager::OpenWindow(WindowModel::CollectionUnlockView, {id, fromPanel});
    }
}

void CollectBrowseView::BindLRBtns() {
    BindClick("Win/btnLeft", &CollectBrowseView::OnBtnLeftClick);
    BindClick("Win/btnRight", &CollectBrowseView::OnBtnRightClick);
}

void CollectBrowseView::RefreshLRBtns() {
    const int index = IndexOfCollect(nowList, collectId);
    SetActive("Win/btnLeft", index > 0);
    SetActive("Win/btnRight", index + 1 < std::ssize(nowList));
}

void CollectBrowseView::Move(int step) {
    const CollectItemData* next = StepInCollectList(nowList, collectId, step);
    if (!next) return;
    // Both fields change before the redraw, because RefreshLRBtns looks the place up by collectId.
    collectItemData = next;
    collectId = collectItemData->CollectionID();
    RefreshAllUI();
}

// The row cells draw from their data alone; their place in the list is not passed, since nothing reads it.
void CollectTitleItem::SetItemData(const CollectTitleData& data, bool isTujian, int curSelectType) {
    const bool group = data.GetTitleType() != CollectTitleType::Quality;
    SetText("titleBg/titleText", group ? data.GetCollectTitleName() : data.GetQualityTypeName());
    // A group title writes an empty count, which clears the number a reused row showed for a
    // quality title.
    SetText("numText", group      ? ""
                       : isTujian ? data.GetIllsQualityTitleNumStr(curSelectType)
                                  : data.GetMyCollectTitleNumStr(curSelectType));
    const std::string background = group ? data.GetCollectTitleBgPath() : data.GetQualityTitleBgPath();
    if (!background.empty()) SetSprite("titleBg", background);
}

void CollectListItem::SetItemData(const CollectItemList& items, const std::string& fromPanel) {
    if (items.empty()) return;
    items_.Show(items,
                [fromPanel](CollectionItem& cell, const CollectItemData* item) { cell.SetItemData(item, fromPanel); });
}

}  // namespace wk
