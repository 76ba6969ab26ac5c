#include "growth/collections/collections_feature.h"

#include "battle/battle_mode.h"
#include "battle/data/battle_character_data.h"
#include "core/hooks.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "growth/collections/collect_battle_pass_view.h"
#include "growth/collections/collect_condition_helper.h"
#include "growth/collections/collect_sys_mgr.h"
#include "growth/collections/collect_treasure_panel.h"
#include "growth/collections/collect_trial_level_pre_view.h"
#include "growth/collections/collection_new_get_view.h"
#include "growth/collections/collection_shop_view.h"
#include "growth/collections/collection_special_offer.h"
#include "growth/collections/collection_suit_views.h"
#include "growth/collections/collection_unlock_view.h"
#include "growth/collections/collection_views.h"
#include "lobby/launch/battle_contributors.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kInitRank = 68;
constexpr int kDataRequestRank = 11;
constexpr int kSpecialOfferRank = 12;
/// After every other share of the attack value, before the artifacts'.
constexpr int kAttackRank = 100;
/// Below the story's assist bonus, before the artifacts'.
constexpr int kAttributeRank = 90;

const CollectRecords& RecordsOf(const BattleEntrant& entrant) { return entrant.link.collectmap(); }

void RegisterBattleShares() {
    BattleContributors::baseAttack.Add(kAttackRank, [](const BattleEntrant& entrant) {
        return CollectConditionHelper::GetCurNowCollectAttackVal(&RecordsOf(entrant));
    });
    BattleContributors::commonAttribute.Add(
        kAttributeRank, [](const BattleEntrant& entrant, EChipSkillType kind, int index) {
            if (kind == EChipSkillType::Act) return 0.0f;
            return CollectConditionHelper::GetCollectOneAttrAddVal(&RecordsOf(entrant), ToInt(kind), index);
        });
    BattleContributors::conditionRows.Add(ConditionSource::Collection, [](const BattleEntrant& entrant) {
        return CollectConditionHelper::GetCurCollectAbility(&RecordsOf(entrant));
    });
    BattleContributors::totalDamageRate.Add(kAttackRank, [](const BattleEntrant& entrant) {
        return CollectConditionHelper::GetCurCollectDmgAddRate(&RecordsOf(entrant));
    });
}

}  // namespace

void RegisterCollectionsFeature() {
    RedDotManager::registerWithChildren(RedDotID::mainView_skillTree, {RedDotID::militarybase_collection});
    // On Popup, not Content like the lobby's other full-screen windows: it shows a title bar of its own, whose
    // buttons the lobby's title bar would cover on Content.
    UIManager::RegisterView<CollectionView>({WindowModel::CollectionView, "Main/Collection/CollectionView"});
    UIManager::RegisterPanel<CollectionMainPanel>(
        {PanelModel::CollectionMainPanel, "Main/Collection/CollectionMainPanel"});
    UIManager::RegisterPanel<CollectionPanel>({PanelModel::CollectionPanel, "Main/Collection/CollectionPanel"});
    UIManager::RegisterPanel<CollectIllustrationPanel>(
        {PanelModel::CollectIllustrationPanel, "Main/Collection/CollectIllustrationPanel"});
    UIManager::RegisterView<CollectConditionDesTipView>(
        {WindowModel::CollectConditionDesTipView, "Main/Collection/ConditionTip/CollectConditionDesTipView"});
    UIManager::RegisterView<CollectionUnlockView>(
        {WindowModel::CollectionUnlockView, "Main/Collection/CollectionUnlockView"});
    UIManager::RegisterView<CollectionNewGetView>(
        {WindowModel::CollectionNewGetView, "Main/Collection/CollectionNewGetView"});
    UIManager::RegisterPanel<CollectionSuitPanel>(
        {PanelModel::CollectionSuitPanel, "Main/Collection/CollectionSuitPanel"});
    UIManager::RegisterPanel<CollectTreasurePanel>(
        {PanelModel::CollectTreasurePanel, "Main/Collection/CollectTreasurePanel"});
    UIManager::RegisterView<CollectionSpecialOfferView>(
        {WindowModel::CollectionSpecialOfferView, "Main/Collection/SpecialOffer/CollectionSpecialOfferView"});
    UIManager::RegisterView<CollectionShopView>(
        {WindowModel::CollectionShopView, "Main/Collection/Shop/CollectionShopView"});
    // On the pop-up layer, not the content layer: the trial opens a title bar of its own, which would stand under
    // the lobby's, kept on the title layer above every content window.
    UIManager::RegisterView<CollectTrialLevelPreView>(
        {WindowModel::CollectTrialLevelPreView, "Main/Collection/CollectTrial/CollectTrialLevelPreView"});
    UIManager::RegisterView<CollectBattlePassView>(
        {WindowModel::CollectBattlePassView, "Main/Collection/CollectBattlePass/CollectBattlePassView"});
    // Like the other collection windows, the preview and the suit open on the pop-up layer, over the lobby.
    UIManager::RegisterView<CollectionSingleSuitView>(
        {WindowModel::CollectionSingleSuitView, "Main/Collection/CollectionSingleSuitView"});
    UIManager::RegisterView<CollectionSinglePreView>(
        {WindowModel::CollectionSinglePreView, "Main/Collection/CollectionSinglePreView"});
    Hooks::Add(Phase::ManagerInit, kInitRank, [] { CollectSysMgr::Instance().Init(); });
    Hooks::Add(Phase::MainViewShow, kDataRequestRank, [] { CollectSysMgr::Instance().GetUserCollectDataReq(); });
    Hooks::Add(Phase::MainViewShow, kSpecialOfferRank,
               [] { CollectSysMgr::Instance().SpecialOfferData().ReqSpecialOfferRefData(); });
    RegisterBattleShares();
}

}  // namespace wk
