#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "commerce/shop/shop_enum.h"
#include "commerce/shop/shop_goods_base_data.h"
#include "core/item/prop_data.h"
#include "core/singleton.h"
#include "engine/base/delegate.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/platform/platform_types.h"
#include "net/session/in_flight.h"
#include "net/session/socket_manager.h"
#include "proto/commerce/ctl_purchase.pb.h"
#include "proto/commerce/ctl_recharge.pb.h"
#include "proto/commerce/ctl_shop.pb.h"

namespace wk {

namespace Configs {
struct GachaItem;
}

/// The goods of one shop index, as the server last sent them.
using ShopGoodsList = std::vector<md::ShopGoods>;
using ShopSelections = std::vector<md::SelectedItem>;

/// The lobby's one holder of shop goods, by shop index: it asks for goods, buys, keeps the recharge terms, and builds
/// the tables that the shop panels are drawn from. A return to login forgets the account.
class LobbyShopManager : public Singleton<LobbyShopManager> {
public:
    using GoodsListCallback = Delegate<const ReplyOf<md::CMD_GET_SHOP_GOODS_LIST>&>;
    using ShoppingCallback = Delegate<const ReplyOf<md::CMD_USER_SHOPPING>&>;

    /// Registers the handlers and builds the tables, once at start-up.
    void Init();

    // Requests.
    void GetShopGoodsListReq(const std::vector<int>& shopIndexes, GoodsListCallback callback = {});
    /// Every shop index of the shop function.
    void GetShopPanelGoodsListReq(GoodsListCallback callback = {});
    void GetSkillQuickStudyGoodsListReq();
    /// These two ask once an account.
    void GetRuinsPrevilegeGoodsListReq();
    void GetIsFirstReqCollectTreasureReq();
    void GetGiftBagSelectGoodsListReq(int shopIndex);
    /// Every purchase goes out here, whoever offers it: an item purchase holds its price as spent until its answer,
    /// and a free take is not sent while one of the same goods is on its way. False when nothing was sent.
    bool GetUserShoppingReq(int goodsId, md::SHOP_BUY_TYPE buyType, int count,
                            std::optional<ShopSelections> selectedItems = std::nullopt, ShoppingCallback callback = {});
    /// Plays an advert and, once it is watched to its end, buys one of the goods with it. Nothing is played while an
    /// advert's purchase of the same goods is on its way, nor once today's count of the goods' advert, as last read,
    /// is spent: the advert watched would pay for a purchase that the server no longer offers.
    void BuyWithAdvert(int goodsId, const PlayVideoParam& param);
    /// Pays `count` of a recharge row with its replacement item, whose price is held as spent until the answer.
    void BuyItemReplacePurchaseReq(int rechargeId, int count, const std::string& linkFunctionParam);
    void GetRechargeInfoReq(int rechargeType);

    /// Applied to every reply of these commands, whoever asked.
    void OnGetShopGoodsListRsp(const md::GetShopGoodsListRsp& reply);
    void OnUserShoppingRsp(const md::UserShoppingRsp& reply);

    // The store.
    /// Puts the list under the shop index, in place of any; fires nothing.
    void UpdateShopIndexShopDatas(int shopIndex, ShopGoodsList goods);
    /// None when the goods is not stored under its page.
    const md::ShopGoods* GetGoodsData(int goodsId) const;
    /// A copy; with `sort`, the goods still on sale first. None for a page that is not stored.
    std::optional<ShopGoodsList> GetAllGoodsByShopIndex(int shopIndex, bool sort) const;
    static bool CheckShopItemCanFreeGet(const md::ShopGoods* goods);
    /// The goods that a recharge row sells (its `LinkFunction` [2, goods]), or 0.
    static int LinkedGoodsId(int rechargeId);
    /// Whether the purchase reply of this goods shows its own reward window: the typed shops then show none.
    static bool ShowsRewardsOf(int goodsId);

    // Gift packs.
    const std::vector<ShopPackBaseData>& GetAllGiftList();
    std::vector<ShopPackBaseData> GetGiftListById(int shopIndex) const;
    static int GetSortValue(const md::ShopGoods& goods);
    bool IsContainInGiftList(int kind);
    /// -1 when no pack was built, 0 when none is of this kind.
    int GetGiftNum(int packType);

    // The tables of the main shop panel.
    std::vector<PageType> GetMainShopTabTypeList() const;
    std::vector<PageType> GetMainShopTabAllTypeList() const;
    static int GetMainShopTabSortId(PageType page);
    std::map<PageType, std::vector<int>> GetMainShopSubTabTypeDic() const;
    PageType GetPageTypeById(int shopIndex) const;
    static std::vector<int> GetLinkShopIndexByType(PageType page);
    static int GetPageIdByBoxType(ShopEnum::ShopBoxType kind);
    static int GetBoxTypeByPageId(int shopIndex);
    /// The function whose limited packs the level shop sells: `GlobalBaseConfig` row 46, 0 without it.
    static int LevelShopFunctionId();

    // Recruit and gun draws.
    bool CheckRecruitListAnyOpen() const;
    std::vector<const Configs::GachaItem*> GetRecruitList() const;
    std::vector<const Configs::GachaItem*> GetGunDrawList() const;
    void SetFreeRedShowDic(int shopIndex, bool seen) { freeRedShowDic[shopIndex] = seen; }
    void ResetFreeRedShowDic();
    bool CheckShowPageFreeRed(int shopIndex) const;
    void RefreshRecruitRed() const;
    void RefreshGunDrawRed() const;

    // Recharge and payment.
    std::string GetRechargePriceStr(int rechargeId, float fontSize) const;
    static void CheckShowQuickRechargePop();
    /// Offers to pay `count` with the replacement item; false, with nothing opened, when the player holds too few.
    bool CheckIsOpenComfirmTips(int goodsId, int count, std::function<void()> payWithMoney,
                                const ShopSelections& selectedItems, const std::string& linkFunctionParam);
    void RefreshRecharge();

    // Don't-ask-again marks, for this run of the client.
    bool IsNeedShowBuyConfirmPopWindow(const std::string& key);
    void SetNeedShowBuyConfirmPopWindow(const std::string& key, bool mark);

    std::map<int, std::vector<int>> funcPageDic;
    std::map<int, std::vector<int>> pageGoodsDic;
    /// Absent until the first goods list of the account.
    std::optional<std::map<int, ShopGoodsList>> data;
    /// Absent until the first recharge terms of the account.
    std::optional<std::map<int, md::RechargeInfo>> rechargeDatas;
    std::optional<std::vector<ShopPackBaseData>> packList;
    std::map<int, PageType> idToPageIdDic;
    std::map<int, bool> freeRedShowDic;
    bool IsFirstReqRuinsCardData = false;
    bool IsFirstReqCollectTreasure = false;
    bool isToggleBuyGoldCoin = false;
    std::map<std::string, bool> toggleLimits;

private:
    InFlight<int> advertPurchases_;
    InFlight<int> freeTakes_;

    /// What an item purchase spends, held as spent; nothing for another kind of purchase.
    LobbyPlayerDataManager::SpendHold HoldPrice(int goodsId, md::SHOP_BUY_TYPE buyType, int count) const;
    /// What paying `count` of a recharge row with its replacement item costs; none for a row without one.
    static std::optional<PropDataBase> ReplacementPrice(int rechargeId, int count);
    /// The goods' prices as they are shown.
    std::vector<md::ShopPrice> PricesOf(int goodsId) const;
    /// The goods' item price as it is shown; none for goods without one.
    std::optional<md::ShopPrice> ItemPriceOf(int goodsId) const;
    /// The advert that the goods' prices name, or 0.
    int AdvertOf(int goodsId) const;
    void OnBuyItemReplacePurchaseRsp(const ReplyOf<md::CMD_BUY_ITEM_REPLACE_PURCHASE>& reply);
    void OnGetRechargeInfoRsp(const md::GetRechargeInfoRsp& reply);
    void OnNoticePurchaseSuccess(const ReplyOf<md::CMD_NOTICE_PURCHASE_SUCCESS>& notice);
    void OnNoticeUpdateRechargeInfo(const md::NoticeUpdateRechargeInfo& notice);
    void ManagePageTypeAndIdData();
    /// Replaces the entry of the same goods in the page's stored list; adds nothing.
    void ReplaceStoredGoods(const md::ShopGoods& goods, int shopIndex);
    void ShowPurchaseRewards(const md::UserShoppingRsp& reply, int shopIndex) const;
    template <class Entries>
    void MergeRecharge(const Entries& entries);
    std::vector<const Configs::GachaItem*> DrawListOf(PageType page) const;
    /// Drops the account's goods and terms, and puts the shop's dots out.
    void Forget();
};

}  // namespace wk
