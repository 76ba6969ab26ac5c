#include "growth/skills/skill_quick_study_view.h"

#include <climits>

#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_enum.h"
#include "commerce/shop/shop_events.h"
#include "commerce/shop/shop_goods_advert.h"
#include "config/enums/advertise_id.h"
#include "config/tables/global_base_config.h"
#include "config/tables/skill_base.h"
#include "core/analytics/ta_event.h"
#include "core/text/text_codecs.h"
#include "growth/skills/lobby_skill_manager.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "net/platform/data_dot_manager.h"
#include "net/platform/platform_manager.h"
#include "net/session/socket_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kQuickStudyItemRow = 103;
/// The shop page of the quick study's goods.
constexpr int shopPageId = ShopIndex::kSkillQuickStudy;
constexpr char kGoodsRedDotPrefix[] = "mainView_shop_";

/// The one good of the quick-study page, once the shop has listed it.
std::optional<md::ShopGoods> FirstGoods() {
    const auto& store = LobbyShopManager::Instance().data;
    if (!store) return std::nullopt;
    const auto page = store->find(shopPageId);
    if (page == store->end() || page->second.empty()) return std::nullopt;
    return page->second.front();
}

}  // namespace

void SkillQuickStudyView::OnLoadComplete() {
    BindClick("btnMask", &SkillQuickStudyView::CloseSelf);
    BindClick("Win/btnLvUp", [this] { OnBtnLvUpClick(); });
    BindClick("Win/btnget", &SkillQuickStudyView::OnbtnAdFreeClick);
    for (const char* mark : {"Win/btnget/boxADs/Image", "Win/btnNextDayAD/boxADs/Image"}) {
        SetActive(mark, PlatformManager::IsOpenVideoAD());
    }
    costItem->SetCanClick(false);
    costItemNext->SetCanClick(false);
    GuideManager::Instance().RegistGuideNode(EGuideID::ClickLvUpBtn_70030, Get("Win/btnLvUp"),
                                             Own([this] { OnBtnLvUpClick(); }));
    GuideManager::Instance().TryStartGuide(false);
}

void SkillQuickStudyView::OnShow() {
    Listen(kOnSkillDataRefresh, &SkillQuickStudyView::RefreshAll);
    Listen(kOnUpgradeSkill, [this](int) { RefreshListView(); });
    Listen(kOnGetShopGoodsListRsp, &SkillQuickStudyView::RefreshAdBtn);
    Listen(kOnUserShoppingRsp, [this](int) {
        RefreshAdBtn();
        RefreshCost();
    });
    Listen(kOnShopPanelOpen, &SkillQuickStudyView::CloseSelf);
    shopData.reset();
    LobbyShopManager::Instance().GetSkillQuickStudyGoodsListReq();
    RefreshAll();
    DataDotManager::trackVideo(DataDotManager::kAdButtonShown, getVideoParam());
}

void SkillQuickStudyView::OnHide() { clearVideoParam(); }

void SkillQuickStudyView::RefreshAll() {
    RefreshListData();
    RefreshListView();
    RefreshCost();
}

void SkillQuickStudyView::RefreshListData() {
    const LobbySkillManager& skills = LobbySkillManager::Instance();
    ids.clear();
    if (!skills.skillDataMap) return;
    const auto isCandidate = [&skills](int id) {
        return id != LobbySkillManager::kGunSkill && Configs::SkillBase().Contains(id) && skills.CheckIsUnlock(id);
    };
    int lowest = INT_MAX;
    for (const auto& [id, record] : *skills.skillDataMap) {
        if (isCandidate(id)) lowest = std::min(lowest, record.level());
    }
    // In the table's order, which is the records'; a skill without a record is no candidate.
    for (const auto& skill : Configs::SkillBase()) {
        if (isCandidate(skill.ID) && skills.skillDataMap->contains(skill.ID) && skills.LevelOf(skill.ID) == lowest)
            ids.push_back(skill.ID);
    }
    if (!ids.empty()) selectLv = lowest;
}

void SkillQuickStudyView::RefreshListView() {
    mListView.Show(ids, [](SkillUIItem& cell, int id) {
        cell.showDesc = false;
        cell.showEnoughLvUp = false;
        cell.SetData(id);
    });
}

void SkillQuickStudyView::RefreshCost() {
    lvUpCostItem->RefreshCost(Configs::GlobalBaseConfig().At(kQuickStudyItemRow).IntPara, selectLv + 1);
}

void SkillQuickStudyView::RefreshAdBtn() {
    SetActive("Win/btnget", false);
    SetActive("Win/btnNextDayAD", false);
    shopData = FirstGoods();
    if (!shopData) return;
    const md::ShopGoods& goods = *shopData;
    // A good without a price is no advert good: both buttons stay hidden, the dot is still bound.
    if (!goods.pricelist().empty() && goods.pricelist(0).buytype() == md::SHOP_BUY_TYPE_AD) {
        const bool soldOut = goods.canbuyitemcount() < 1;
        SetActive("Win/btnNextDayAD", soldOut);
        SetActive("Win/btnget", !soldOut);
        ShopGoodsAdvert::ShowSpent(*this, "Win/btnget", goods.pricelist(0).adid());
        for (CostItem* cost : {&*costItem, &*costItemNext}) {
            cost->SetItemAndText(goods.itemid(), goods.itemcount(), "", false);
        }
    }
    BindRedDot("Win/btnget/RedDotItem", kGoodsRedDotPrefix + std::to_string(goods.goodsid()));
}

// Awaited by the window itself: one that the player has closed before the reply opens no result, and the skill
// panel's refresh shows the new level.
Task<> SkillQuickStudyView::OnBtnLvUpClick() {
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_RANDOM_UPGRADE_SKILL>(md::RandomUpgradeSkill());
    if (!reply || !reply->has_skilldata() || reply->skilldata().id() <= 0) co_return;
    CloseSelf();
    UIManager::OpenWindow(WindowModel::SkillLvUpSuccessView, {reply->skilldata().id()});
}

void SkillQuickStudyView::OnbtnAdFreeClick() {
    if (!shopData) return;
    // A watched advert buys its good even when the window has closed meanwhile: the player has paid for it. A second
    // tap while that purchase is on its way plays nothing, so the day's last advert is not watched twice.
    LobbyShopManager::Instance().BuyWithAdvert(shopData->goodsid(), getVideoParam());
}

const PlayVideoParam& SkillQuickStudyView::getVideoParam() {
    if (!curVideoParam) {
        curVideoParam = PlayVideoParam{.name = VideoShowViewNameType::SkillQuickStudyView,
                                       .AdvertiseId = Configs::ADVERTISE_ID_GETITEM,
                                       .unitId = MyUtils::GetGUID()};
    }
    return *curVideoParam;
}

}  // namespace wk
