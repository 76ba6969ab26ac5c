#pragma once

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "growth/collections/collect_data.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The view a collectible cell sits in, which decides what a press opens.
inline constexpr char kFromCollectionPanel[] = "CollectionPanel";
inline constexpr char kFromIllustrationPanel[] = "CollectIllustrationPanel";

/// How a collectible's stars are drawn: five slots, the first `litCount` in `lit` over the rest in `base`.
struct CollectStarLook {
    std::string lit, base;
    int litCount = 0;

    /// Every five stars take the next colour over the previous one; the top tier lights in its own colour.
    static CollectStarLook Of(int star);
};

/// One collectible: quality frame, icon, name, level, stars by fives, unlock progress and red dot.
class CollectionItem : public ListItem {
public:
    void SetItemData(const CollectItemData* data, std::string fromPanel);
    void SetItemDataWithPreviewMaxLv(const CollectItemData* data);
    void SetItemDataWithPreviewCustom(const CollectItemData* data, int customLv, int customStar, bool hideIfNotUnlock);
    void SetName();
    void SetIcon();
    void SetProgress();
    void SetStars();
    void SetStars(int star, bool hideIfNotUnlock);
    void SetRed();
    void SetLv(int lv);
    void LoadQualityBg();
    void LoadIcon();
    void SetStarIcon(int slot, const std::string& path);
    void OnBtnCollectItemClick() const;

private:
    void OnInit() override;
    void OnDestroy() override;
    void InitAllStars();
    /// Forgets the sprite loads of the data shown before, so that none of them lands on this data. Without new data
    /// the cell keeps what it shows, and those loads land.
    void ShowData(const CollectItemData* data);
    /// Starts a sprite load that lands on `image` only while the data it was started for is shown.
    void LoadSprite(const Ref<Image>& image, const std::string& path, bool keepOnFailure);

    Child<Image> qualityBg{this, "btnCollectItem/qualityBg"};
    Child<Image> icon{this, "btnCollectItem/icon"};
    Child<> starNode{this, "btnCollectItem/star/starNode"};
    Child<> lockNode{this, "btnCollectItem/lockNode"};
    Child<> redDotItem{this, "btnCollectItem/RedDotItem"};
    std::vector<Ref<Image>> starImages;
    const CollectItemData* collectItemData = nullptr;
    std::vector<int> taskIds;
    /// The resource component hands back a task rather than an id, so the cell numbers its own loads.
    int lastTaskId_ = 0;
    std::string fromPanel;
};

/// A window of one collectible that pages through a list of them with its arrows "Win/btnLeft" and "Win/btnRight".
class CollectBrowseView : public UIWindowBase {
public:
    virtual void RefreshAllUI() = 0;
    void RefreshLRBtns();
    void OnBtnLeftClick() { Move(-1); }
    void OnBtnRightClick() { Move(1); }

protected:
    void BindLRBtns();
    /// Shows the collectible `step` places on; nothing past either end.
    void Move(int step);

    int collectId = 0;
    const CollectItemData* collectItemData = nullptr;
    CollectItemList nowList;
};

/// A title row of a collection list.
class CollectTitleItem : public ListItem {
public:
    void SetItemData(const CollectTitleData& data, bool isTujian, int curSelectType);
};

/// A row of up to four collectibles; their widgets are its children and go with it, so it has no OnDestroy.
class CollectListItem : public ListItem {
public:
    void SetItemData(const CollectItemList& items, const std::string& fromPanel);

private:
    /// The four slots' widgets, copies of the row's one cell made on first use and kept; the row shown is its
    /// itemDatas. The collection data cuts its rows at four, so the row takes them all.
    CellList<CollectionItem> items_{this, "Content"};
};

}  // namespace wk
