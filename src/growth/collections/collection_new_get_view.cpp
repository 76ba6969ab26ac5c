#include "growth/collections/collection_new_get_view.h"

#include "config/tables/collectibles.h"
#include "growth/collections/collect_condition_helper.h"
#include "growth/collections/collect_sys_mgr.h"
#include "lobby/player/lobby_reward_manager.h"
#include "lobby/profile/fight_value/combat_effect_detail_manager.h"

namespace wk {

void CollectionNewGetView::OnInit(const Args& args) {
    if (const auto* list = args.Find<std::vector<md::RewardExtend>>(0)) rewards.assign(list->begin(), list->end());
}

void CollectionNewGetView::OnLoadComplete() { BindClick("btnClose", &CollectionNewGetView::OnBtnCloseClick); }

void CollectionNewGetView::OnBtnCloseClick() {
    if (!CheckNextNew()) CloseSelf();
}

void CollectionNewGetView::OnShow() { CheckNextNew(); }

// The cell (`collectionItem`) and the two lines are nodes of the window and go with it.
void CollectionNewGetView::OnDestroy() {
    LobbyRewardManager::Instance().ClearAll();
    CombatEffectDetailManager::Instance().GetFightValueData();
}

bool CollectionNewGetView::CheckNextNew() {
    if (rewards.empty()) return false;
    nowShowReward = rewards.front();
    rewards.pop_front();
    RefreshAllUI(static_cast<int>(nowShowReward.rewarddata().itemid()));
    return true;
}

// Fills from `nowShowReward`, whose reward item is handed in as the collectible's id.
void CollectionNewGetView::RefreshAllUI(int collectId) {
    const auto* row = Configs::Collectibles().Find(collectId);
    if (!row) return;
    shown = CollectItemData();
    shown.InitWithCfg(*row);
    collectionItem->SetItemDataWithPreviewCustom(&shown, -1, -1, true);
    const auto describe = [this, collectId](bool isExtra) {
        return CollectConditionHelper::GetOneConditionDesByCollectID(collectId, shown.Star(), shown.Level(), isExtra)
            .value_or("");
    };
    baseAttrItem->SetTexts(describe(false), "");
    const std::string extra = describe(true);
    // The extra line's column goes with the line, so that no empty gap is left under the base bonus.
    SetActive("rectAttrsItem/recAddAttrs", !extra.empty());
    SetActive("rectAttrsItem/rectExtraAttrTitle", !extra.empty());
    extraAttrItem->SetTexts(extra, "");
    SetText("imageQuality/textQuality", CollectSysMgr::GetQualityTypeName(row->CollectiblesQuality));
    LoadTitleImg(row->CollectiblesQuality);
}

// No taskIds: the resource component lets the newest load of an image win and drops loads that end after the
// window. A quality without a background starts none, so a previous one still coming may yet land.
void CollectionNewGetView::LoadTitleImg(int quality) {
    const std::string path = CollectSysMgr::GetQualityTitleBgPath(quality);
    if (!path.empty()) SetSprite("imageQuality", path);
}

}  // namespace wk
