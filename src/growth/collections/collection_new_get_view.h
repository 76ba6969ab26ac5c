#pragma once

#include <deque>
#include <vector>

#include "growth/collections/collection_cells.h"
#include "growth/collections/collection_unlock_view.h"
#include "proto/session/ctl.pb.h"

namespace wk {

/// Each newly won collectible in turn, with its bonuses. Argument: the new entries of a reward notice.
class CollectionNewGetView : public UIWindowBase {
public:
    void OnBtnCloseClick();
    bool CheckNextNew();
    void RefreshAllUI(int collectId);
    void LoadTitleImg(int quality);

private:
    /// It listens to nothing, so it has no listener steps.
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;

    Child<CollectionItem> collectionItem{this, "CollectionItem"};
    Child<CollectionUnlockView::AttrItem> baseAttrItem{this, "rectAttrsItem/rectBasicAttrs/item"};
    Child<CollectionUnlockView::AttrItem> extraAttrItem{this, "rectAttrsItem/recAddAttrs/item"};
    std::deque<md::RewardExtend> rewards;
    /// The entry of the collectible shown.
    md::RewardExtend nowShowReward;
    /// The collectible shown, made from its row as a player who does not own it yet sees it.
    CollectItemData shown;
};

}  // namespace wk
