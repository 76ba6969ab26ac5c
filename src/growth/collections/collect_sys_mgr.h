#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/singleton.h"
#include "growth/collections/collect_data.h"
#include "growth/collections/collection_special_offer.h"
#include "net/session/in_flight.h"
#include "proto/commerce/ctl_shop.pb.h"
#include "ui/popups/popup_args.h"

namespace wk::Configs {
struct CollectiblesLevelItem;
struct CollectiblesStarItem;
}  // namespace wk::Configs

namespace wk {

/// A full collection reply has been applied.
inline const Event<> kGetUserCollectDataRsp{"GetUserCollectDataRsp"};
/// A collectible has changed; 0 for a one-key star-up.
inline const Event<int> kOnCollectionItemDataChange{"OnCollectionItemDataChange"};
/// The treasure's big reward has been claimed.
inline const Event<> kTakeBuyGoodsExtraRewardRsp{"TakeBuyGoodsExtraRewardRsp"};

/// The collection: its table indexes, the model, the requests, the red dots and the auto-merge option.
class CollectSysMgr : public Singleton<CollectSysMgr> {
public:
    static constexpr int shopId = 307;
    static constexpr char kAutoMergeKey[] = "COLLECTION_LEVEL_UP_AUTO_MERGE";

    void Init();
    void InitConfigDic();

    CollectData& collectData() { return m_CollectData; }
    CollectSysInfo& collectSysInfo() { return m_CollectData.collectSysInfo(); }
    CollectSpecialOfferData& SpecialOfferData() { return collectSpecialOfferData; }
    const CollectItemData* GetItemData(int id) const { return m_CollectData.collectSysInfo().GetCollectItemData(id); }
    CollectItemList GetIllsSortAllDataList() const { return m_CollectData.collectSysInfo().GetIllsSortAllDataList(0); }
    CollectItemList GetMyCollectUnlockAllDataList(bool isIncludeDebris) const {
        return m_CollectData.collectSysInfo().GetMyCollectUnlockAllDataList(isIncludeDebris, 0);
    }

    int GetMaxStarByQuality(int quality) const;
    int GetMaxLevelByQuality(int quality) const;
    const Configs::CollectiblesLevelItem* GetLevelCfg(int quality, int level) const;
    const Configs::CollectiblesStarItem* GetStarCfg(int quality, int star) const;
    static std::string GetQualityTypeName(int quality) { return CollectEnum::CollectQualityNameDic(quality); }
    static std::string GetCollectTitleTypeName(CollectTitleType type) {
        return CollectEnum::CollectTiteTypeNameDic(type);
    }
    static std::string GetQualityTitleBgPath(int quality) { return CollectEnum::CollectTitleBgDic(quality); }
    static std::string GetCollectTitleBgPath(CollectTitleType type) { return CollectEnum::CollectTitleTypeBgDic(type); }

    static bool IsAutoMerge();
    void SetAutoMerge(bool on);
    /// The lowest merge cards, which the upgrade windows show in their item bars.
    static std::vector<int> GetMergeBarItems(std::size_t count);
    static int GetCostLowQualityItemId(int costId);
    static int GetCostHighQualityItemId(int costId);
    static int GetCostMergeNeedItemCount(int costId);
    /// The cards of `costId` that can be spent once every lower card of its chain has been merged upwards.
    static int GetCostItemAfterMergeCount(int costId, bool autoMerge);
    bool CheckIfAnyCollectibleCanBeLvUp() const;

    void GetUserCollectDataReq();
    /// Nothing is sent while the unlock of the same collectible is on its way: the first owns it.
    void UnlockCollectReq(int id);
    void UpgradeCollectLevelReq(int id, bool isAll);
    void UpgradeCollectStarReq(int id, bool isAll);
    static void ShowUpgradeTipView(ECommonUpgradeIconType type);

    /// Nothing is sent while the take of the same goods is on its way: its score is spent by the first.
    void TakeBuyGoodsExtraRewardReq(int goodsId);

    void UpdateCollectionRed() const;
    void UpdateRedDotDatas() const;
    /// The treasure draw, the last goods of its shop page; null before the page has come.
    static const md::ShopGoods* TreasureGoods();
    void UpdateBigRewardRedDot() const;
    void UpdateTreasureRed() const { UpdateBigRewardRedDot(); }
    void UpdateTreasureFreeRed() const;
    bool CheckShowPageFreeRed() const;
    /// Once a login, on the first goods list after the function has opened.
    void InitFreeRedShowDic(int pageID);
    void SetfreeRedShowDic(int id, bool isHasShow) { freeRedShowDic[id] = isHasShow; }
    void RecordCollectSuitStarNumBeforeUp(const md::CollectData* data);
    void TrackCollectSuitStarUp(const md::CollectData* data);

    std::map<int, std::vector<const Configs::CollectiblesLevelItem*>> qualityLevelDic;
    std::map<int, std::vector<const Configs::CollectiblesStarItem*>> qualityStarDic;
    std::map<int, int> collectionSuitDic;

private:
    void Forget();
    /// The suit-level id that the collectible's suit has now, or -1.
    int SuitLevelOf(int collectId) const;

    CollectData m_CollectData;
    CollectSpecialOfferData collectSpecialOfferData;
    int _beforeSuitLv = -1;
    bool isHasInitShowFreeRed = false;
    std::map<int, bool> freeRedShowDic;
    InFlight<int> bigRewardTakes_;
    InFlight<int> unlocks_;
};

}  // namespace wk
