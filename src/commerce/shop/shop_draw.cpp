/*
 * Builds the short texts of the shop's draw cards and puts a balance check and a question before a
 * paid draw. Such a draw runs from PayThenSend through ConfirmThenSend to the caller's send
 * action. The functions keep no state: balances are read from LobbyPlayerDataManager, and the
 * don't-ask marks live in LobbyShopManager under the text ConfirmKey builds.
 */
#include "commerce/shop/shop_draw.h"

#include <algorithm>

#include "commerce/shop/lobby_shop_manager.h"
#include "config/tables/item_config.h"
#include "config/tables/shop_config.h"
#include "core/format.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "proto/lobby/ctl_ad.pb.h"
#include "ui/framework/ui_manager.h"
#include "ui/popups/popup_args.h"

namespace wk::ShopDraw {

std::optional<int> PityLeft(const Configs::ShopConfigItem& row, int boughtNumber) {
    const auto& extra = row.GoodsExtraPram;
    const int cycle = extra.Count() > 0 ? extra[0].ValueOr(0, 0) : 0;
    // A goods without a cycle shows no pity line rather than dividing by zero.
    if (cycle < 1) return std::nullopt;
    // With a cycle of 10, 0 bought gives 10, 3 gives 7, 9 gives 1 and 10 gives 10 again: the
    // remainder stays below the cycle, so the result is never 0.
    return cycle - boughtNumber % cycle;
}

std::string PityText(const Configs::ShopConfigItem& row, int boughtNumber) {
    const auto left = PityLeft(row, boughtNumber);
    return left ? Format("{0}{1}", *left, row.MinorGuaranteedBottom) : "";
}

std::string RestText(const md::ShopGoods& goods) {
    // Only a negative count means no daily limit; 0 is a spent day and still prints, as "0/5".
    if (goods.canbuyitemcount() < 0) return "";
    return Format("今日剩余次数 {0}/{1}", goods.canbuyitemcount(), goods.limititemamount());
}

// A count the server let run past its limit still reads as none left, never as a negative.
int AdViewsLeft(const md::AdvertiseUnit& unit) { return std::max(unit.dailylimit() - unit.viewcount(), 0); }

std::string AdFreeText(const md::AdvertiseUnit& unit) {
    return Format("免费({0}/{1})", AdViewsLeft(unit), unit.dailylimit());
}

int OwnedCount(int itemId) { return itemId > 0 ? LobbyPlayerDataManager::Instance().GetItemSpendable(itemId) : 0; }

std::string ItemName(int itemId) {
    const auto* item = itemId > 0 ? Configs::ItemConfig().Find(itemId) : nullptr;
    return item ? item->Name : "";
}

// One key a goods and count: "{0}_1" for one draw, "{0}_10" for ten, "{0}_{1}" for any other count.
std::string ConfirmKey(int goodsId, int count) { return Format("{0}_{1}", goodsId, count); }

void ConfirmThenSend(int goodsId, int count, const std::string& question, Action send) {
    const std::string key = ConfirmKey(goodsId, count);
    auto& shop = LobbyShopManager::Instance();
    // True means the mark is set, so the question is skipped: the toggle below stores true under
    // this same key, and the next call for the same goods and count sends at once.
    if (shop.IsNeedShowBuyConfirmPopWindow(key)) return send();
    const CommonMsgPopViewToggleData toggle{"本次登录不再弹出", [key](bool isOn) {
                                                if (isOn)
                                                    LobbyShopManager::Instance().SetNeedShowBuyConfirmPopWindow(key,
                                                                                                                true);
                                            }};
    UIManager::OpenWindow(WindowModel::CommonMsgPopView, {question, send, Action([] {}), toggle});
}

void PayThenSend(int costId, int costNum, int goodsId, int count, const std::string& question, Action send) {
    // The cost serves this check alone and is not handed on, so the caller's question and send
    // action must name the same price.
    LobbyPlayerDataManager::Instance().CheckBuyEnoughShowPop(
        costId, costNum, [goodsId, count, question, send] { ConfirmThenSend(goodsId, count, question, send); });
}

}  // namespace wk::ShopDraw
