/*
 * Runs the collection on the client: it indexes the level, star and suit tables, sends the unlock,
 * level-up and star-up requests, and applies their replies to the model. A reply first updates the
 * model, then the red dots are counted again from it, and then events tell the windows, so
 * listeners read the new state. While a step is on its way its price is held, which keeps the same
 * cards from being counted for a second step. Logging out clears the player's state and the dots,
 * but the table indexes stay.
 */
#include "growth/collections/collect_sys_mgr.h"

#include <algorithm>
#include <set>

#include "commerce/shop/lobby_shop_manager.h"
#include "config/tables/collectibles_level.h"
#include "config/tables/collectibles_set.h"
#include "config/tables/collectibles_star.h"
#include "config/tables/prop_synthesis.h"
#include "core/analytics/ta_event.h"
#include "core/analytics/ta_manager.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/player/func_type.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/profile/fight_value/combat_effect_detail_manager.h"
#include "net/platform/platform_manager.h"
#include "net/session/in_flight.h"
#include "ui/framework/ui_manager.h"
#include "ui/popups/popup_args.h"
#include "ui/reward_list.h"

namespace wk {
namespace {

void RefreshFightValue() { CombatEffectDetailManager::Instance().GetFightValueData(); }

/// The row of `value` in a list sorted by that value, or null.
template <class Row, class Value>
const Row* RowAt(const std::map<int, std::vector<const Row*>>& index, int quality, Value value, int wanted) {
    // A quality without rows and a value without a row both give null, so callers have to test the
    // result.
    const auto rows = index.find(quality);
    if (rows == index.end()) return nullptr;
    const auto found = std::ranges::find(rows->second, wanted, value);
    return found == rows->second.end() ? nullptr : *found;
}

// The last row holds the highest value only because InitConfigDic sorts each list. A quality with
// no rows answers 1.
template <class Row, class Value>
int LastOf(const std::map<int, std::vector<const Row*>>& index, int quality, Value value) {
    const auto rows = index.find(quality);
    return rows == index.end() || rows->second.empty() ? 1 : std::invoke(value, *rows->second.back());
}

/// Holds what a collection's step costs, as its window priced it, until the step's reply; an id of no collection (the
/// one-click steps', which the server prices alone) holds nothing.
template <class Step>
LobbyPlayerDataManager::SpendHold HoldStepCosts(int id, Step costs) {
    const CollectItemData* item = CollectSysMgr::Instance().GetItemData(id);
    return item ? LobbyPlayerDataManager::Instance().HoldSpend(std::invoke(costs, *item))
                : LobbyPlayerDataManager::SpendHold();
}

}  // namespace

// Builds the dot tree as well: the base's collection dot stands over the page, the treasure and
// the special offer, and the page and the treasure have their own children. Counts are set on the
// leaves only.
void CollectSysMgr::Init() {
    InitConfigDic();
    m_CollectData.Init();
    collectSpecialOfferData.Init();
    RedDotManager::registerWithChild(RedDotID::militarybase_collection, RedDotID::Collection_Page);
    RedDotManager::registerWithChild(RedDotID::Collection_Page, RedDotID::Collection_MyPage);
    RedDotManager::registerWithChild(RedDotID::Collection_Page, RedDotID::OneClickLvUp_MyPage);
    RedDotManager::registerWithChild(RedDotID::Collection_Page, RedDotID::OneClickStarUp_MyPage);
    RedDotManager::registerWithChild(RedDotID::militarybase_collection, RedDotID::Collection_Treasure);
    RedDotManager::registerWithChild(RedDotID::Collection_Treasure, RedDotID::Collection_TreasureFree);
    RedDotManager::registerWithChild(RedDotID::Collection_Treasure, RedDotID::Collection_BigReward);
    RedDotManager::registerWithChild(RedDotID::militarybase_collection, RedDotID::Collection_SpecialOffer);
    // Another account may log in next: keeping this one's collection would show it that account's items and dots.
    EventDispatcher::Add(kOnBackToLogIn, {this, &CollectSysMgr::Forget});
}

// Returns the manager to its state before the first reply. Whatever is kept per player has to be
// cleared here, or it carries over into the next login.
void CollectSysMgr::Forget() {
    m_CollectData.collectSysInfo().Reset();
    // -1 stands for no suit level recorded, which TrackCollectSuitStarUp tests before it reports.
    _beforeSuitLv = -1;
    isHasInitShowFreeRed = false;
    freeRedShowDic.clear();
    // These are the leaves of the tree registered in Init. The parents are left out because no
    // count is set on them here.
    for (const char* dot :
         {RedDotID::Collection_MyPage, RedDotID::OneClickLvUp_MyPage, RedDotID::OneClickStarUp_MyPage,
          RedDotID::Collection_TreasureFree, RedDotID::Collection_BigReward, RedDotID::Collection_SpecialOffer}) {
        RedDotManager::setRedDotCount(dot, 0);
    }
}

// A second build starts afresh rather than listing each row twice.
void CollectSysMgr::InitConfigDic() {
    qualityLevelDic.clear();
    qualityStarDic.clear();
    collectionSuitDic.clear();
    // The lists hold the addresses of table rows, not copies, so they are good only while the
    // tables keep those rows in place.
    for (const auto& row : Configs::CollectiblesLevel()) qualityLevelDic[row.CollectiblesQuality].push_back(&row);
    for (auto& [quality, rows] : qualityLevelDic)
        std::ranges::stable_sort(rows, {}, &Configs::CollectiblesLevelItem::Level);
    for (const auto& row : Configs::CollectiblesStar()) qualityStarDic[row.CollectiblesQuality].push_back(&row);
    for (auto& [quality, rows] : qualityStarDic)
        std::ranges::stable_sort(rows, {}, &Configs::CollectiblesStarItem::Star);
    for (const auto& suit : Configs::CollectiblesSet()) {
        // Maps each member to its suit. A collectible listed by two suits ends up under the one
        // read last.
        for (const int member : suit.SetContent) collectionSuitDic[member] = suit.CollectiblesSet;
    }
}

int CollectSysMgr::GetMaxStarByQuality(int quality) const {
    return LastOf(qualityStarDic, quality, &Configs::CollectiblesStarItem::Star);
}

int CollectSysMgr::GetMaxLevelByQuality(int quality) const {
    return LastOf(qualityLevelDic, quality, &Configs::CollectiblesLevelItem::Level);
}

const Configs::CollectiblesLevelItem* CollectSysMgr::GetLevelCfg(int quality, int level) const {
    return RowAt(qualityLevelDic, quality, &Configs::CollectiblesLevelItem::Level, level);
}

const Configs::CollectiblesStarItem* CollectSysMgr::GetStarCfg(int quality, int star) const {
    return RowAt(qualityStarDic, quality, &Configs::CollectiblesStarItem::Star, star);
}

// Any stored value other than "1" reads as off.
bool CollectSysMgr::IsAutoMerge() { return PlatformManager::GetLocalStorage(kAutoMergeKey) == "1"; }

// The setting is stored before the dots are counted, so that anything reading it during the count
// sees the new value. The event is the one a full reply fires, so the same listeners refresh
// although nothing was fetched.
void CollectSysMgr::SetAutoMerge(bool on) {
    PlatformManager::SetLocalStorage(kAutoMergeKey, on ? "1" : "0");
    UpdateCollectionRed();
    EventDispatcher::Fire(kGetUserCollectDataRsp);
}

// The ids are sorted before the cut, so the result is the `count` lowest ids whatever the table's
// order, or all of them if there are fewer.
std::vector<int> CollectSysMgr::GetMergeBarItems(std::size_t count) {
    std::vector<int> keys;
    for (const auto& row : Configs::PropSynthesis()) keys.push_back(row.ItemID);
    std::ranges::sort(keys);
    if (keys.size() > count) keys.resize(count);
    return keys;
}

// One step down the merge chain: a row's `NextItem` is the card it is merged from. 0 means there
// is nothing below, which ends the walk in GetCostItemAfterMergeCount.
int CollectSysMgr::GetCostLowQualityItemId(int costId) {
    const auto* row = Configs::PropSynthesis().Find(costId);
    return row && row->NextItem > 0 ? row->NextItem : 0;
}

// The step up has no column of its own, so the table is searched for the row that names this card
// as its `NextItem`.
int CollectSysMgr::GetCostHighQualityItemId(int costId) {
    const auto* row = Configs::PropSynthesis().FindIf([costId](const auto& each) { return each.NextItem == costId; });
    return row ? row->ItemID : 0;
}

// The ratio stands on the row of the card being made, not on that of the card spent. If card 12
// has `NextItem` 11 and a ratio of 3, asking for card 11 gives 3: three of card 11 make one of
// card 12.
int CollectSysMgr::GetCostMergeNeedItemCount(int costId) {
    const auto* row = Configs::PropSynthesis().Find(GetCostHighQualityItemId(costId));
    return row ? row->SynthesisRatio : -1;
}

// Counts how many of a card the player could pay with, including those that lower cards could be
// merged into when `autoMerge` is on.
int CollectSysMgr::GetCostItemAfterMergeCount(int costId, bool autoMerge) {
    const LobbyPlayerDataManager& player = LobbyPlayerDataManager::Instance();
    // What the steps on their way spend is spent already, merged cards and all.
    const int own = player.GetItemSpendable(costId);
    if (!autoMerge) return own;
    std::vector<int> chain;
    std::set<int> seen{costId};
    // A chain that leads back into itself ends where it repeats.
    for (int id = GetCostLowQualityItemId(costId); id > 0 && seen.insert(id).second; id = GetCostLowQualityItemId(id)) {
        chain.push_back(id);
    }
    // Works from the lowest card up, since what is merged at one step adds to the stock of the
    // next; remainders are dropped at each step. With 10 of the lowest at ratio 5, 7 of the middle
    // at ratio 3 and 2 owned, the carry is 10 / 5 = 2, then (7 + 2) / 3 = 3, and the answer is 5.
    int carry = 0;
    for (auto card = chain.rbegin(); card != chain.rend(); ++card) {
        const int ratio = GetCostMergeNeedItemCount(*card);
        // A card with no merge row answers -1: dividing by it would count a negative number of cards.
        carry = ratio > 0 ? (player.GetItemSpendable(*card) + carry) / ratio : 0;
    }
    return own + carry;
}

// The list asked for with `true` can also hold collectibles that are still locked, so each is
// tested for being unlocked before its level-up counts.
bool CollectSysMgr::CheckIfAnyCollectibleCanBeLvUp() const {
    return std::ranges::any_of(GetMyCollectUnlockAllDataList(true),
                               [](const CollectItemData* item) { return item->IsUnlock() && item->IsCanLvUp(); });
}

void CollectSysMgr::GetUserCollectDataReq() {
    SocketManager::SendPbMsg<md::CMD_GET_USER_COLLECT_DATA>(
        {}, [](const ReplyOf<md::CMD_GET_USER_COLLECT_DATA>& reply) {
            // A failed reply leaves the model, the dots and the windows as they were.
            if (!reply) return;
            CollectSysMgr& mgr = Instance();
            mgr.m_CollectData.collectSysInfo().UpdateWithServerData(*reply);
            mgr.UpdateRedDotDatas();
            EventDispatcher::Fire(kGetUserCollectDataRsp);
        });
}

void CollectSysMgr::UnlockCollectReq(int id) {
    md::UnlockCollect request;
    request.set_id(id);
    // The handler captures the hold, so the price stays reserved until the reply has been dealt
    // with.
    const auto spend = HoldStepCosts(id, &CollectItemData::GetUnlockCosts);
    unlocks_.Send<md::CMD_UNLOCK_COLLECT>(id, request, [id, spend](const ReplyOf<md::CMD_UNLOCK_COLLECT>& reply) {
        CollectSysMgr& mgr = Instance();
        // One whose reply did not decode went through all the same: the collection is read again rather than offer
        // the unlock once more.
        if (reply.StatusWithReply() == kStatusUndecoded) return mgr.GetUserCollectDataReq();
        if (!reply) return;
        mgr.m_CollectData.collectSysInfo().UpdateSingleWithServerData(*reply);
        mgr.UpdateCollectionRed();
        EventDispatcher::Fire(kOnCollectionItemDataChange, id);
        ShowUpgradeTipView(ECommonUpgradeIconType::Unlock);
        RefreshFightValue();
    });
}

void CollectSysMgr::UpgradeCollectLevelReq(int id, bool isAll) {
    md::UpgradeCollectLevel request;
    request.set_id(id);
    request.set_isall(isAll);
    request.set_autochangeprop(IsAutoMerge());
    // One-click passes id 0 here, which belongs to no collection, so nothing is held for it.
    const auto spend = HoldStepCosts(isAll ? 0 : id, &CollectItemData::GetLevelUpCosts);
    SocketManager::SendPbMsg<md::CMD_UPGRADE_COLLECT_LEVEL>(
        request, [id, isAll, spend](const ReplyOf<md::CMD_UPGRADE_COLLECT_LEVEL>& reply) {
            if (!reply) return;
            CollectSysMgr& mgr = Instance();
            // A one-click level-up is not applied from its own reply: the whole collection is read
            // again, and that second reply brings the new levels and counts the dots once more. A
            // single level-up is applied at once, and the event names the collectible that
            // changed.
            if (isAll) {
                mgr.GetUserCollectDataReq();
            } else {
                mgr.m_CollectData.collectSysInfo().UpdateUpgradeDataWithServerData(*reply);
                EventDispatcher::Fire(kOnCollectionItemDataChange, id);
            }
            mgr.UpdateCollectionRed();
            ShowUpgradeTipView(ECommonUpgradeIconType::LvUp);
            RefreshFightValue();
        });
}

void CollectSysMgr::UpgradeCollectStarReq(int id, bool isAll) {
    md::UpgradeCollectStar request;
    request.set_id(id);
    request.set_isall(isAll);
    const auto spend = HoldStepCosts(isAll ? 0 : id, &CollectItemData::GetStarLevelUpCosts);
    SocketManager::SendPbMsg<md::CMD_UPGRADE_COLLECT_STAR>(
        request, [id, spend](const ReplyOf<md::CMD_UPGRADE_COLLECT_STAR>& reply) {
            if (!reply) return;
            CollectSysMgr& mgr = Instance();
            // Points into the reply, so it is good only inside this handler. It is null when the
            // reply carries no record, and both suit steps below then do nothing.
            const md::CollectData* data = reply->has_data() ? &reply->data() : nullptr;
            // The order matters: the suit's level has to be read before the model takes the new
            // star, and compared after. Recorded any later, both readings would be equal and no
            // change would be reported.
            mgr.RecordCollectSuitStarNumBeforeUp(data);
            mgr.m_CollectData.collectSysInfo().UpdateUpgradeStarWithServerData(*reply);
            mgr.TrackCollectSuitStarUp(data);
            mgr.UpdateCollectionRed();
            EventDispatcher::Fire(kOnCollectionItemDataChange, id);
            ShowUpgradeTipView(ECommonUpgradeIconType::LvUpStar);
            RefreshFightValue();
            // A one-click reply names no single collectible, so the full collection is fetched to
            // bring in the other changes.
            if (reply->id() == 0 && reply->isall()) mgr.GetUserCollectDataReq();
        });
}

// Closes the window first, so that a tip still showing from an earlier step gives way to the new
// one.
void CollectSysMgr::ShowUpgradeTipView(ECommonUpgradeIconType type) {
    UIManager::CloseWindow(WindowModel::CommonUpgradeTipView);
    UIManager::OpenWindow(WindowModel::CommonUpgradeTipView, {type});
}

// Goes through the whole list once and sets three dots. A locked collectible can light only the
// page's dot; an unlocked one that can level up or star up lights the page's and that of its
// one-click button. Each dot is 0 or 1, not a number of collectibles.
void CollectSysMgr::UpdateCollectionRed() const {
    bool page = false;
    bool level = false;
    bool star = false;
    for (const CollectItemData* item : GetMyCollectUnlockAllDataList(true)) {
        if (!item->IsUnlock()) {
            page = page || item->IsCanUnlock();
            continue;
        }
        const bool canLevel = item->IsCanLvUp();
        const bool canStar = item->IsCanLvUpStar();
        level = level || canLevel;
        star = star || canStar;
        page = page || canLevel || canStar;
    }
    RedDotManager::setRedDotCount(RedDotID::Collection_MyPage, page ? 1 : 0);
    RedDotManager::setRedDotCount(RedDotID::OneClickLvUp_MyPage, level ? 1 : 0);
    RedDotManager::setRedDotCount(RedDotID::OneClickStarUp_MyPage, star ? 1 : 0);
}

// While the collection is not open to the player the dots keep their counts; they are not cleared
// here.
void CollectSysMgr::UpdateRedDotDatas() const {
    if (!FuncUnlockManager::Instance().IsUnlock(EFuncType::Collection).open) return;
    UpdateBigRewardRedDot();
    UpdateCollectionRed();
}

// Gives the last goods of the treasure's shop page, or null while the shop has no data, lacks the
// page or has it empty. The pointer leads into the shop's own data, so fetch it afresh for each
// use and do not keep it.
const md::ShopGoods* CollectSysMgr::TreasureGoods() {
    const auto& data = LobbyShopManager::Instance().data;
    if (!data) return nullptr;
    const auto page = data->find(shopId);
    return page == data->end() || page->second.empty() ? nullptr : &page->second.back();
}

void CollectSysMgr::UpdateBigRewardRedDot() const {
    const md::ShopGoods* goods = TreasureGoods();
    if (!goods) return;
    // The needed score has to be at least 1, so goods without an extra reward do not light the dot
    // at 0 of 0. With 10 needed, a score of 9 leaves it dark and 10 lights it.
    const bool reached = goods->extrarewardscore() >= 1 && goods->currentextrascore() >= 1 &&
                         goods->currentextrascore() >= goods->extrarewardscore();
    RedDotManager::setRedDotCount(RedDotID::Collection_BigReward, reached ? 1 : 0);
}

// A true entry for the page silences the dot; a missing one counts as false. Otherwise the dot
// depends on the first price of the goods having an ad id.
bool CollectSysMgr::CheckShowPageFreeRed() const {
    if (ValueOr(freeRedShowDic, shopId, false)) return false;
    const md::ShopGoods* goods = TreasureGoods();
    return goods && goods->pricelist_size() > 0 && goods->pricelist(0).adid() >= 1;
}

void CollectSysMgr::UpdateTreasureFreeRed() const {
    RedDotManager::setRedDotCount(RedDotID::Collection_TreasureFree, CheckShowPageFreeRed() ? 1 : 0);
}

void CollectSysMgr::InitFreeRedShowDic(int pageID) {
    if (!FuncUnlockManager::Instance().IsUnlock(EFuncType::Collection).open || pageID < 1) return;
    // The claimed big reward comes back with the page, so its dot follows each list of it.
    UpdateBigRewardRedDot();
    // The free dot is set up once per login: later calls stop here, so they cannot undo an entry
    // that has since been set to true. Forget clears the flag. A call made before the collection
    // is open returns above and does not use up this one chance.
    if (std::exchange(isHasInitShowFreeRed, true)) return;
    freeRedShowDic[pageID] = false;
    UpdateTreasureFreeRed();
}

void CollectSysMgr::TakeBuyGoodsExtraRewardReq(int goodsId) {
    md::TakeBuyGoodsExtraReward request;
    request.set_goodsid(goodsId);
    bigRewardTakes_.Send<md::CMD_TAKE_BUY_GOODS_EXTRA_REWARD>(
        goodsId, request, [](const ReplyOf<md::CMD_TAKE_BUY_GOODS_EXTRA_REWARD>& reply) {
            if (!reply) return;
            Instance().UpdateCollectionRed();
            // With no rewards in the reply, neither the reward window nor the event follows.
            if (reply->rewardlist_size() < 1) return;
            UIManager::OpenWindow(WindowModel::CommonRewardView, {RewardList(reply->rewardlist())});
            EventDispatcher::Fire(kTakeBuyGoodsExtraRewardRsp);
        });
}

// Gives the suit's level as a row id, such as 302 for level 2 of suit 3, or -1 when the
// collectible is unknown or its suit is.
int CollectSysMgr::SuitLevelOf(int collectId) const {
    const CollectItemData* item = GetItemData(collectId);
    const CollectSuitData* suit = item ? m_CollectData.collectSysInfo().GetCollectSuitData(item->SuidID()) : nullptr;
    return suit ? ColletionCfgHelper::GetCollectionSuitLevelID(suit->SuidID(), suit->GetLeastStarInCollectList()) : -1;
}

void CollectSysMgr::RecordCollectSuitStarNumBeforeUp(const md::CollectData* data) {
    if (!data) return;
    // A collectible without a suit leaves the earlier value in place. That value is not reported
    // for it, because TrackCollectSuitStarUp gets -1 for the same collectible and stops.
    if (const int level = SuitLevelOf(data->id()); level >= 0) _beforeSuitLv = level;
}

// Reports only a rise of the suit's level. Both values are row ids of the same suit, so they
// compare like plain levels: 301 before and 302 after is reported, 302 and 302 is not.
void CollectSysMgr::TrackCollectSuitStarUp(const md::CollectData* data) {
    if (!data || _beforeSuitLv == -1 || !GetItemData(data->id())) return;
    const int after = SuitLevelOf(data->id());
    if (after < 0 || _beforeSuitLv >= after) return;
    // Not null here: SuitLevelOf has just found this suit, or `after` would be -1.
    const CollectSuitData* suit = m_CollectData.collectSysInfo().GetCollectSuitData(GetItemData(data->id())->SuidID());
    // The event's properties (`_trackDic`) are built afresh for each report.
    TAManager::track(TAEvent::colletsuit_level_change,
                     {{"quality", suit->Quality()}, {"before_level", _beforeSuitLv}, {"after_level", after}});
    // Cleared once reported, so the same rise is not sent twice.
    _beforeSuitLv = -1;
}

}  // namespace wk
