#pragma once

#include <string>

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

private:
    void OnInit() override;
    void SetIcon();
    void SetProgress();
    void SetStars(int star, bool hideIfNotUnlock);
    void SetRed();
    void SetLv(int lv);
    void OnBtnCollectItemClick() const;

    CellList<> stars_{this, "btnCollectItem/star/starNode"};
    const CollectItemData* collectItemData = nullptr;
    std::string fromPanel;
};

/// A title row of a collection list.
class CollectTitleItem : public ListItem {
public:
    void SetItemData(const CollectTitleData& data, bool isTujian, int curSelectType);
};

/// A row of up to four collectibles.
class CollectListItem : public ListItem {
public:
    void SetItemData(const CollectItemList& items, const std::string& fromPanel);

private:
    CellList<CollectionItem> items_{this, "Content"};
};

}  // namespace wk
