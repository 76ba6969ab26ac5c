#include "commerce/shop/shop_chip_box_views.h"

#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_draw.h"
#include "config/tables/item_config.h"
#include "config/tables/item_index.h"
#include "config/tables/shop_config.h"
#include "core/format.h"
#include "core/item/item_rules.h"
#include "core/item/prop_helper.h"
#include "core/log/log.h"
#include "core/sound/sound_manager.h"
#include "core/text/text_codecs.h"
#include "engine/base/error.h"
#include "engine/base/math.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/tasks/task_manager.h"
#include "net/platform/platform_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/reward_list.h"

namespace wk {
namespace {

constexpr int kTenDraws = 10;
constexpr int kOpeningSound = 20007;
constexpr float kOpeningSeconds = 2;

/// Goods and the number of the opening effect they play; the first two share the numbers of the classic chests.
constexpr std::pair<int, int> kOpeningEffects[] = {{311001, 301001}, {311002, 301002}, {302003, 302003},
                                                   {302004, 302004}, {303005, 303005}, {303006, 303006}};

bool DeservesHighlight(int itemId, int quality) {
    const auto* kind = Configs::ItemIndex().Find(PropHelper::GetItemHeadIndex(itemId));
    return kind && kind->DisplayEffect >= 1 && quality >= kind->DisplayEffect;
}

/// The chest's picture, hidden for a row without one.
void ShowPicture(UIElement& view, const Configs::ShopConfigItem& row) {
    view.SetActive("Win/imgIcon", !row.ShowImage.empty());
    view.SetSprite("Win/imgIcon", row.ShowImage);
}

}  // namespace

void ShopBuyChipBoxView::OnRefresh() {
    RecruitProbabilityView::OnRefresh();
    const auto* row = Configs::ShopConfig().Find(goodsId);
    if (row) ShowPicture(*this, *row);
}

void ShopChipBoxRewardView::OnInit(const Args& args) {
    group = WindowGroup::Info;
    // Read in order: an argument of another type is logged, and the window goes on with what came before it.
    try {
        const RewardList list = args.empty() ? RewardList() : args.GetNullable<RewardList>(0);
        if (!list.empty()) {
            // One entry per item, their quantities added up.
            rewards_.clear();
            for (const md::Reward& reward : list) {
                const auto same = std::ranges::find(rewards_, reward.itemid(), &md::Reward::itemid);
                if (same != rewards_.end()) {
                    same->set_quantity(same->quantity() + reward.quantity());
                } else {
                    rewards_.push_back(reward);
                }
            }
        }
        if (args.size() > 1) goodsId_ = args.Get<int>(1);
        if (args.size() > 2) boughtNumber_ = args.Get<int>(2);
    } catch (const Error& error) {
        Log::LogError("{0}", error.what());
    }
}

void ShopChipBoxRewardView::OnLoadComplete() {
    // The backdrop only cuts the opening short: the draw's result is left by 确定 alone, where the guide points too.
    BindClick("btnMask", &ShopChipBoxRewardView::SkipEffect);
    for (const auto& [goodsId, number] : kOpeningEffects) {
        if (const Ref<Node> node = FindComponent<Node>(Format("rectOpenBoxEffect/rect{0}", number))) {
            effectDic[goodsId] = node;
        }
    }
    BindClick("Win/btnAgain", &ShopChipBoxRewardView::GetUserShopping);
    BindClick("Win/btnSure", &ShopChipBoxRewardView::CloseSelf);
    BindClick("Win/btnAds", &ShopChipBoxRewardView::OnClickAds);
    SetActive("Win/btnAds/Image", PlatformManager::IsOpenVideoAD());
    auto& guide = GuideManager::Instance();
    for (const EGuideID step :
         {EGuideID::ClickSureBtn_60030, EGuideID::EParentGuideID_55040, EGuideID::ClickSureBtn_60050}) {
        guide.RegistGuideNode(step, Get("Win/btnSure"), Own([this] { CloseSelf(); }));
    }
    guide.TryStartGuide();
}

// Runs on every show and whenever a new draw takes the window's place (RefreshAll).
void ShopChipBoxRewardView::OnRefresh() {
    ClearAll();
    PlayOpeningEffect();
    ShowRewards();
    RefreshPrice();
}

void ShopChipBoxRewardView::OnDestroy() { ClearAll(); }

void ShopChipBoxRewardView::ShowWin() {
    SetActive("Win", true);
    SetActive("rectOpenBoxEffect", false);
}

void ShopChipBoxRewardView::ClearAll() {
    items_.Clear();
    if (effectTimeId > 0) StopTimer(std::exchange(effectTimeId, 0));
}

void ShopChipBoxRewardView::SkipEffect() {
    if (effectTimeId < 1) return;
    StopTimer(std::exchange(effectTimeId, 0));
    ShowWin();
}

void ShopChipBoxRewardView::PlayOpeningEffect() {
    const auto found = effectDic.find(goodsId_);
    if (found == effectDic.end()) return ShowWin();
    for (const auto& [goodsId, node] : effectDic) node->SetActive(goodsId == goodsId_);
    SetActive("Win", false);
    SetActive("rectOpenBoxEffect", true);
    SoundManager::Instance().PlaySound(kOpeningSound);
    effectTimeId = StartTimer(kOpeningSeconds, [this] {
        effectTimeId = 0;
        ShowWin();
    });
}

void ShopChipBoxRewardView::ShowRewards() {
    items_.Show(rewards_, [this](PropItem& cell, const md::Reward& reward) {
        cell.isEffectOpen = false;
        cell.SetData(static_cast<int>(reward.itemid()), static_cast<int>(reward.quantity()));
        // A cell's appear animation (`PlayShowAnim`) moves nothing: it comes into view as it stands.
        CheckItemShowEffect(cell);
    });
}

void ShopChipBoxRewardView::CheckItemShowEffect(PropItem& cell) {
    if (DeservesHighlight(cell.ItemId(), cell.Quality())) {
        ResComp()->PlayEffect(UIEffect("ui_fx_obtain_big"), cell.GetNode());
    }
}

void ShopChipBoxRewardView::RefreshPrice() {
    const auto* row = Configs::ShopConfig().Find(goodsId_);
    if (!row) return;
    const md::ShopGoods* goods = LobbyShopManager::Instance().GetGoodsData(goodsId_);
    shopGoodsData_ = goods ? std::optional(*goods) : std::nullopt;
    // A chest the store no longer lists, or one without a price, reads as free of cost and without an advert until
    // its goods come again; the draw is the server's to refuse.
    const md::ShopPrice price = goods && goods->pricelist_size() > 0 ? goods->pricelist(0) : md::ShopPrice();
    priceId_ = price.itemid();
    priceNum_ = PriceToPay(price) * boughtNumber_;
    const int key = goods ? goods->replaceprop() : 0;
    if (key != 0) {
        costItem_->SetItemAndText(priceId_, priceNum_, key, boughtNumber_, false);
        if (ShopDraw::OwnedCount(key) >= boughtNumber_) {
            priceId_ = key;
            priceNum_ = boughtNumber_;
        }
    } else {
        costItem_->SetItemAndText(priceId_, priceNum_, "", false);
    }
    SetText("Win/textName", row->ItemName);
    ShowPicture(*this, *row);
    SetActive("Win/btnAds", price.adid() > 0);
    RefreshAdFreeCount(price);
    advert_.TrackAdShow(price.adid() > 0, shopGoodsData_ ? &*shopGoodsData_ : nullptr);
}

Task<> ShopChipBoxRewardView::RefreshAdFreeCount(md::ShopPrice price) {
    std::string label = "免费";
    if (price.adid() >= 1) {
        const auto unit = co_await TaskManager::ReqGetAdCountByIdAsync(price.adid());
        if (IsDestroy()) co_return;  // the window closed while the count was asked for
        if (unit) label = ShopDraw::AdFreeText(*unit);
    }
    SetText("Win/btnAds/Text", label);  // its textAdFree
    ShopGoodsAdvert::ShowSpent(*this, "Win/btnAds", price.adid());
}

bool ShopChipBoxRewardView::KeyClickToDo(bool ten) const {
    const auto* row = Configs::ShopConfig().Find(goodsId_);
    if (!row || row->ReplaceProp == 0) return false;
    return ShopDraw::OwnedCount(row->ReplaceProp) >= std::max(row->ReplacePropPrice, 1) * (ten ? kTenDraws : 1);
}

void ShopChipBoxRewardView::GetUserShopping() {
    const int goodsId = goodsId_;
    const int count = boughtNumber_;
    const int priceNum = priceNum_;
    const bool ten = count == kTenDraws;
    const bool keys = KeyClickToDo(ten);
    const Action onEnough = Own([this, goodsId, count, priceNum, ten, keys] {
        const bool skipAsking = LobbyShopManager::Instance().IsNeedShowBuyConfirmPopWindow(
            ShopDraw::ConfirmKey(goodsId, ten ? kTenDraws : 1));
        if (!keys && !skipAsking) return ShowConfirmationDialog(ten, priceNum, goodsId, count);
        SendDraw(md::SHOP_BUY_TYPE_ITEM, count);
    });
    LobbyPlayerDataManager::Instance().CheckBuyEnoughShowPop(priceId_, priceNum_, onEnough,
                                                             Own([this] { CloseSelf(); }));
}

void ShopChipBoxRewardView::ShowConfirmationDialog(bool ten, int priceNum, int goodsId, int count) {
    const std::string question = Format("确认使用{0}钻石抽{1}吗？", priceNum, ten ? "10次" : "1次");
    // The request goes through the manager, so the draw outlives a window closed meanwhile.
    ShopDraw::ConfirmThenSend(goodsId, ten ? kTenDraws : 1, question, [goodsId, count] {
        LobbyShopManager::Instance().GetUserShoppingReq(goodsId, md::SHOP_BUY_TYPE_ITEM, count);
    });
}

void ShopChipBoxRewardView::SendDraw(md::SHOP_BUY_TYPE buyType, int count) const {
    LobbyShopManager::Instance().GetUserShoppingReq(goodsId_, buyType, count);
}

void ShopChipBoxRewardView::OnClickAds() {
    if (!shopGoodsData_) return;
    // Its OnWatchedAd: a finished advert pays for one draw, also once the window has closed.
    LobbyShopManager::Instance().BuyWithAdvert(goodsId_, getVideoParam());
}

}  // namespace wk
