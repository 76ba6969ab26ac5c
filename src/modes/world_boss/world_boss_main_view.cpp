/*
 * Draws the world boss window from a copy of WorldBossManager's record. Showing the window first
 * waits for a fresh record, then UpdateAll copies it into the members and redraws; a finished
 * sweep leads back to UpdateAll through kSweepWorldBoss. The entry slots are built once on load,
 * and both drawing a slot and pressing it index the manager's sorted entry list, so the slot
 * number is what ties them together. The fight and the sweep pass through TakePaidTry before they
 * go on.
 */
#include "modes/world_boss/world_boss_main_view.h"

#include "commerce/pass/battle_pass_manager.h"
#include "commerce/pass/pass_events.h"
#include "commerce/shop/shop_events.h"
#include "config/enums/shop_type.h"
#include "config/tables/challenge_mode_entry.h"
#include "config/tables/item_config.h"
#include "config/tables/monster.h"
#include "config/tables/world_boss.h"
#include "core/format.h"
#include "core/red_dot/overnight_red_dot.h"
#include "core/red_dot/red_dot_id.h"
#include "core/text/language_manager.h"
#include "core/text/number_text.h"
#include "engine/ui/image.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "modes/world_boss/world_boss_manager.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_manager.h"
#include "ui/popups/popup_args.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kInfoTitle = 1001;
constexpr int kInfoText = 51008;
constexpr int kTicketGoods = 402012;
// The number of slots built on load; entries beyond the third are not drawn.
constexpr size_t kConditionSlots = 3;
constexpr char kEntryModel[] = "Win/middle/skill/MonsEnhanceGroup/EnhanceConditionItem";
constexpr char kDescGroup[] = "Win/ConditionDescGroup";
constexpr char kFreeText[] = "Win/Bottom/costNode/freeCostText";
constexpr char kCostNode[] = "Win/Bottom/costNode/cost";

WorldBossManager& Manager() { return WorldBossManager::Instance(); }

int Owned(int item) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(item); }

/// The entry's text of its level, counted from 1; empty for a level the row has no text for.
std::string EntryText(const Configs::ChallengeModeEntryItem& row, int level) {
    // Levels start at 1 and the texts at 0: with three texts, level 3 reads Des[2], while levels 0
    // and 4 give an empty text.
    return level >= 1 && level <= row.Des.Count() ? row.Des[level - 1] : std::string();
}

}  // namespace

void WorldBossMainView::OnLoadComplete() {
    // The event goes out before the window closes, so that the selector's card, which listens for
    // it while shown, fetches and draws the standing again.
    BindClick("Win/Bottom/backContent/btnReturn", [this] {
        EventDispatcher::Fire(kWorldBossEnterUpdate);
        CloseSelf();
    });
    BindClick("Win/top/btnInfo", [] {
        const auto& texts = LanguageManager::Instance();
        ViewHelper::ShowCommonDescPopView(texts.GetText(kInfoTitle), texts.GetText(kInfoText));
    });
    const std::pair<const char*, Action> opens[] = {
        {"Win/middle/btnRank", [] { UIManager::OpenWindow(WindowModel::LeaderBoardWorldBossView); }},
        {"Win/middle/btns/btnNode/btnTask", [] { UIManager::OpenWindow(WindowModel::WorldBossTaskView, {0}); }},
        {"Win/middle/btns/btnNode/btnShop", [] { UIManager::OpenWindow(WindowModel::WorldBossShopView); }},
        {"Win/middle/btns/btnNode/btnJIjin", [] { UIManager::OpenWindow(WindowModel::WorldBossBattlePassView); }},
        {"Win/middle/btns/btnNode/btnRankReward", [] { UIManager::OpenWindow(WindowModel::WorldBossRewardView); }},
    };
    for (const auto& [path, open] : opens) BindClick(path, open);
    // The tip opens for a boss that has a monster row; otherwise the press does nothing.
    BindClick("Win/middle/btnTujian", [this] {
        if (bossId >= 1 && Configs::Monster().Contains(bossId)) {
            UIManager::OpenWindow(WindowModel::MonsterDescTipView, {bossId});
        }
    });
    BindClick("Win/Bottom/costNode/cost/addItemBtn", [] {
        UIManager::OpenWindow(WindowModel::ShopQuickBuyPopView,
                              {ShopIndex::kResources, std::vector<int>{kTicketGoods}});
    });
    BindClick("Win/Bottom/fireBtn", &WorldBossMainView::OnFireBtn);
    BindClick("Win/Bottom/sweepBtn", &WorldBossMainView::OnSweep);
    // The manager fires this after it has asked for the record again, so UpdateAll can draw
    // without a request of its own.
    Listen(kSweepWorldBoss, &WorldBossMainView::UpdateAll);
    Listen(kOnShopPanelOpen, &WorldBossMainView::CloseSelf);
    // A purchase can change the number of tickets owned, so the cost line alone is redrawn, on the
    // try count already copied.
    Listen(kOnUserShoppingRsp, [this](int) {
        if (!IsDestroy()) RefreshCost();
    });
    // The inner lambda is a coroutine started on the spot. It captures nothing on purpose: its
    // closure is gone once this statement ends, so a captured `this` would dangle after the await.
    // It touches singletons alone and can finish after the window has closed.
    Listen(kOnBattlePassDataRefresh, [] {
        []() -> Task<> {
            co_await BattlePassManager::Instance().ReqGetBattlePassDataAsync(WorldBossBattlePassData::kPassType);
            Manager().UpdateWorldBossBattlePassRedInfo();
        }();
    });
    BindRedDot("Win/middle/btns/btnNode/btnJIjin/BattlePassRedDotItem", RedDotID::WorldBossBattlePass);
    BindRedDot("Win/middle/btns/btnNode/btnTask/taskRedDotItem", RedDotID::world_boss_Task);

    const Ref<Node> model = Get(kEntryModel);
    // The copies are made under the model's own parent, and their widgets are looked up from the
    // copy, since a path from the window would lead to the model. The slot number is captured by
    // value because the loop variable changes and then ends.
    for (size_t slot = 0; slot < kConditionSlots; ++slot) {
        const Ref<Node> copy = Instantiate(model, model->Parent());
        copy->SetActive(true);
        BindClick(copy, [this, slot] { ShowConditionDesc(slot); });
        conditionItems.push_back({copy, Get<Image>(copy->Get("ImgCondition")), Get<Text>(copy->Get("nameText"))});
    }
    // The model stands shown in the template as the slots' pattern; left so, it would read as a fourth slot.
    model->SetActive(false);
    // The description waits closed for a slot's press.
    SetActive(kDescGroup, false);
    BindClick(std::string(kDescGroup) + "/BtnCloseConditionDesc", [this] { SetActive(kDescGroup, false); });
}

void WorldBossMainView::OnShow() { ShowAsync(); }

// The result is not checked: when the request fails, UpdateAll draws the last record the manager
// holds.
Task<> WorldBossMainView::ShowAsync() {
    co_await Manager().ReqGetWorldBossDataAsync();
    // A window closed while its record was asked for has nothing left to draw.
    if (!IsDestroy()) UpdateAll();
}

// Runs after the first fetch and again after each sweep, so its steps must bear repeating.
// UpdateData has to come before the drawing steps, which read the boss, activity, damage and try
// count it copies.
void WorldBossMainView::UpdateAll() {
    Manager().GetActivityTaskReq();
    // This starts further requests for the record and the pass without waiting for them, so the
    // drawing below uses what the manager holds at that moment.
    Manager().UpdateRedInfo();
    Manager().UpdateWorldBossBattlePassRedInfo();
    MyUtils::clearOvernightRedDot(RedDotID::WorldBossMainEntrance);
    MyUtils::clearOvernightRedDot(RedDotID::WorldBossEntrance);
    UpdateData();
    RefreshBoss();
    StartCountdown();
    SetText("Win/middle/damageInfo/serverDamage/damageNum", MathUtil::NumberFormatter(static_cast<float>(totalDamage)));
    SetText("Win/middle/damageInfo/myDamage/myDamageNum",
            MathUtil::NumberFormatter(static_cast<float>(myDailyTotalDamage)));
    RefreshConditions();
    RefreshCost();
}

// The buttons work on these copies until the next UpdateAll, even if the manager's record changes
// in between.
void WorldBossMainView::UpdateData() {
    const WorldBossManager& manager = Manager();
    totalDamage = manager.totalDamage;
    myDailyTotalDamage = manager.myDailyTotalDamage;
    myDailyHighDamage = manager.myDailyHighDamage;
    freeChallengeNum = manager.freeChallengeNum;
    activityId = manager.activityId;
    isFinshDailyFirstChallenge = manager.CheckIsChallenge();
    const auto* row = Configs::WorldBoss().Find(activityId);
    bossFound = row != nullptr;
    // Without a row the boss id keeps its earlier value, at first the default from the header;
    // bossFound is what tells the two cases apart.
    if (row) bossId = row->BossID;
}

// The row is searched by boss rather than by activity, so an activity without a row still gets the
// picture of the boss id held. The name comes from the monster table, so it can be missing while
// the picture is there, or the other way round.
void WorldBossMainView::RefreshBoss() {
    const auto* row = Configs::WorldBoss().FindIf([this](const auto& each) { return each.BossID == bossId; });
    const bool shown = row && !row->ImgPath.empty() && bossId >= 1;
    // The picture shows once its sprite has come.
    if (!shown) SetActive("Win/middle/boss/bossImage", false);
    if (shown) SetSprite("Win/middle/boss/bossImage", row->ImgPath, {.nativeSize = true, .hideUntilLoaded = true});
    const auto* monster = Configs::Monster().Find(bossId);
    SetText("Win/top/bossInfo/bossNameText", monster ? monster->Name : std::string());
}

void WorldBossMainView::StartCountdown() {
    // The old timer is stopped first, or each sweep would add another one writing to the same
    // text. The id is set to 0 in the same step, so a stopped timer's id is not kept.
    StopTimer(std::exchange(countdownId_, 0));
    // The text is asked for anew on each tick, so it changes wording by itself when the daily
    // hours begin or end.
    countdownId_ = ShowEverySecond(*this, "Win/top/dailyTimeText", [] { return Manager().GetDailyTimeStr(); });
}

// The free text and the cost node take turns. With 2 free tries the text shows 2 and the cost is
// hidden; with 0 the cost node shows how many of the cost item the player owns.
void WorldBossMainView::RefreshCost() {
    const bool paid = freeChallengeNum < 1;
    SetActive(kFreeText, !paid);
    SetActive(kCostNode, paid);
    if (!paid) return SetText(kFreeText, Format("免费次数：{0}", freeChallengeNum));
    const auto cost = WorldBossManager::GetCostDataById(activityId);
    // The first element is the item id. Without a usable one the number keeps its last text.
    if (!cost || cost->empty() || (*cost)[0] < 1) return;
    SetText("Win/Bottom/costNode/cost/itemNum", Owned((*cost)[0]));
}

Task<> WorldBossMainView::RefreshConditions() {
    // The list is a copy of the manager's entries, so a new record arriving during an icon's load
    // cannot change or free what this loop is reading.
    const std::vector<md::BossEntry> entries = Manager().GetConditionsList();
    SetActive("Win/middle/skill", !entries.empty());
    for (size_t i = 0; i < entries.size() && i < conditionItems.size(); ++i) {
        const ConditionItem slot = conditionItems[i];
        slot.node->SetActive(true);
        const auto* row = Configs::ChallengeModeEntry().Find(entries[i].entryid());
        // An entry without a row stops the drawing at its slot.
        if (!row) co_return;
        // Each icon is waited for (the view's LoadUISpriteAsync) before its slot is named and the next one drawn; a
        // window hidden meanwhile draws no further.
        const bool loaded =
            co_await ResComp()->setImgResWithPath(slot.imgCondition, row->Icon, {.hideUntilLoaded = true});
        // Checked after each await, because the slot's widgets belong to a window that may have
        // gone in the meantime.
        if (IsDestroy() || !IsActive()) co_return;
        // An icon that did not load leaves its image hidden, as the template has it, rather than an empty picture.
        if (loaded) SetActive(slot.imgCondition, true);
        SetText(slot.nameText, row->Name);
    }
}

// The list is fetched and sorted again in the same way as for drawing, so slot 0 describes the
// entry with the lowest id, the one drawn first.
void WorldBossMainView::ShowConditionDesc(size_t slot) {
    const std::vector<md::BossEntry> entries = Manager().GetConditionsList();
    // A slot past today's entries, or an entry without a row, has nothing to describe and would read past the data.
    if (slot >= entries.size()) return;
    const md::BossEntry& entry = entries[slot];
    const auto* row = Configs::ChallengeModeEntry().Find(entry.entryid());
    if (!row) return;
    SetActive(kDescGroup, true);
    SetText(std::string(kDescGroup) + "/BtnCloseConditionDesc/TextDesc",
            Format("{0}Lv{1}：{2}", row->Name, entry.entrylv(), EntryText(*row, entry.entrylv())));
}

// Nothing is spent here: the method notes the price and says whether the caller may go on. A free
// try passes at once and leaves the noted price alone.
bool WorldBossMainView::TakePaidTry(const char* shortageText) {
    if (freeChallengeNum >= 1) return true;
    // The try's item and its count come as a pair; a cost without its count keeps the last one taken.
    if (const auto cost = WorldBossManager::GetCostDataById(activityId); cost && cost->size() >= 2) {
        costId = (*cost)[0];
        costNum = (*cost)[1];
    }
    const auto* item = Configs::ItemConfig().Find(costId);
    // A shortage stops the player only if the message can name the item; with no row or an empty
    // name the caller goes on.
    if (LobbyPlayerDataManager::Instance().GetItemSpendable(costId) >= 1 || !item || item->Name.empty()) return true;
    UIManager::OpenWindow(WindowModel::CommonMsgView, {Format(shortageText, item->Name)});
    return false;
}

void WorldBossMainView::OnFireBtn() {
    // Until the record names the running boss the window's id is a default that no fight is for.
    if (!bossFound) return;
    if (TakePaidTry("您身上没有{0}，无法继续挑战")) LobbyBattleLevelManager::StartBattleActivityBoss(bossId);
}

// The checks run in order: a fight today, then a try to use, then the player's consent. The
// request is sent from the pop-up's confirm button, so closing the pop-up costs nothing.
void WorldBossMainView::OnSweep() {
    // The flag is from the last UpdateData. If the row grants 2 free tries and 2 are left, no
    // fight has been made and the sweep is refused; with 1 left it goes on.
    if (!isFinshDailyFirstChallenge) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"需完成一次挑战后才可扫荡"});
        return;
    }
    if (!TakePaidTry("{0}不足, 无法进行扫荡")) return;
    UIManager::OpenWindow(
        WindowModel::CommonMsgPopView,
        {"本日最高伤害为<color=yellow>" + MathUtil::NumberFormatter(static_cast<float>(myDailyHighDamage)) +
             "</color>，是否以该伤害进行扫荡?",
         [] { WorldBossManager::Instance().GetSweepWorldBossReq(); },
         [] { UIManager::CloseWindow(WindowModel::CommonMsgPopView); }});
}

}  // namespace wk
