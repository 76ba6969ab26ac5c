#pragma once

#include <deque>
#include <vector>

#include "growth/collections/collection_cells.h"
#include "proto/session/ctl.pb.h"

namespace wk {

/// Each newly won collectible in turn, with its bonuses. Argument: the new entries of a reward notice.
class CollectionNewGetView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;
    bool CheckNextNew();
    void RefreshAllUI(int collectId);

    Child<CollectionItem> collectionItem_{this, "CollectionItem"};
    std::deque<md::RewardExtend> rewards;
    /// The collectible shown, made from its row as a player who does not own it yet sees it.
    CollectItemData shown;
};

}  // namespace wk
