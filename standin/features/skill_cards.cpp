// The skill-card factory and the card loadouts. The factory makes the head card of its queue in that card's time while
// the store has room; the loadouts are three plans of slots that the main base's level opens.

#include "standin/features/skill_cards.h"

#include <algorithm>
#include <numeric>

#include "config/enums/base_build_type.h"
#include "config/enums/error_code.h"
#include "config/enums/item_type.h"
#include "config/enums/talent_effect.h"
#include "config/tables/battle_skill_buff.h"
#include "config/tables/global_base_config.h"
#include "config/tables/main_building_level_config.h"
#include "config/tables/product_building_level.h"
#include "config/tables/skill_base.h"
#include "config/tables/skill_card_building.h"
#include "proto/city/ctl_city_manage.pb.h"
#include "standin/feature.h"
#include "standin/features/home_base.h"
#include "standin/features/lobby_skills.h"
#include "standin/features/user_setting.h"

namespace wk::standin {
namespace {

// Runs the factory queue and the loadouts on one state per player, reached through
// skill_cards::Of. There is no timer: each call of Of first adds the slots that the main base has
// opened and moves the cards that have come due into the stock, and the handler then checks its
// request against that settled state. Order, Cancel and FinishNow change the queue and its
// headEnd, which must move together. The loadout handlers edit slots of a plan, and CurrentLoadout
// and CurrentLoadoutEnergy give other code the plan in use.
constexpr int kFactory = ToId(BaseBuildTypeEnum::SlgEnergyFactory);
constexpr int kMainBase = ToId(BaseBuildTypeEnum::Base);
// RequireBaseSkill accepts no other skill in slot 0, and CardUnlocked passes over needs that name
// it.
constexpr int kDefaultBaseSkill = 101;
constexpr int kCardPositionsRow = 731;
constexpr int kPlanCount = 3;
constexpr int kByPlayerLevel = 1, kByCampaignLevel = 2;

using Queue = std::vector<SkillCardQueueLine>;

// --- Tables ---

const Configs::BattleSkillBuffItem& CardRow(int cardId) {
    // Refuses unknown and blocked cards, for requests that name a card. CardSeconds and CardCost
    // accept a missing row instead, so a queue or loadout already stored can still be worked out.
    const auto* row = Configs::BattleSkillBuff().Find(cardId);
    Require(row && row->CardBlock != 1, "没有这张技能卡", Configs::ERROR_CODE_COMMON_CONFIG_EMPTY);
    return *row;
}

int CardSeconds(int cardId) {
    const auto* row = Configs::BattleSkillBuff().Find(cardId);
    // At least one second, also for a card without a row, so each finished card moves headEnd
    // forward.
    return row ? std::max(1, row->CardTimeCost) : 1;
}

int CardCost(int cardId) {
    const auto* row = Configs::BattleSkillBuff().Find(cardId);
    return row ? row->CardCost : 0;
}

const Configs::SkillCardBuildingItem* FactoryRow(Player& player) {
    // No row for the level gives null, which the capacities below turn into 0.
    const int level = home_base::LevelOf(player, kFactory);
    return Configs::SkillCardBuilding().FindIf(
        [level](const auto& row) { return row.BuildingId == kFactory && row.Level == level; });
}

int ProduceCapacity(Player& player) {
    const auto* row = FactoryRow(player);
    if (!row) return 0;
    const float talent = home_base::TalentEffect(player, Configs::TALENT_EFFECT_TRAIN_PER_MAX_COUNT);
    // Rounds to the nearest whole number, halves to the even one by default: 20 + 2.5 gives 22,
    // while 21 + 2.5 gives 24.
    return static_cast<int>(std::nearbyint(static_cast<float>(row->ProduceCapacity) + talent));
}

int StorageCapacity(Player& player) {
    const auto* row = FactoryRow(player);
    return row ? row->SaveCapacity : 0;
}

int EnergyCap(Player& player) {
    const int level = home_base::LevelOf(player, kFactory);
    const auto* row = Configs::ProductBuildingLevel().FindIf(
        [level](const auto& r) { return r.BuildingId == kFactory && r.Level == level; });
    return row ? row->VitalityLimit : 0;
}

int CardPositions() {
    const auto* row = Configs::GlobalBaseConfig().Find(kCardPositionsRow);
    // Without the row no slot takes a card, as RequireCards compares the list's size with this.
    return row ? std::max(0, row->IntPara) : 0;
}

/// The main-base level that opens each slot, by slot index.
std::map<int, int> SlotLevels() {
    // The table counts slots from 1 and the plans from 0: a level 5 row with UnlockSkillSlot 2
    // opens slot 1 at level 5. When several rows name a slot, the first in table order counts.
    std::map<int, int> levels;
    for (const auto& row : Configs::MainBuildingLevelConfig()) {
        if (row.BuildingId == kMainBase && row.UnlockSkillSlot > 0)
            levels.try_emplace(row.UnlockSkillSlot - 1, row.BuildingLevel);
    }
    return levels;
}

/// What opens the skill slots. The client's loadout reads the main base's level off the map, ruins included, and sends
/// the edits of the slots it opens; counting only a standing base refused them while the new base lies in ruins.
int MainBaseLevel(Player& player) { return home_base::MapLevelOf(player, kMainBase); }

bool BaseSkillUnlocked(Player& player, int baseSkill) {
    const auto* row = Configs::SkillBase().Find(baseSkill);
    if (!row) return false;
    // UnlockLevel holds a kind and the level needed: {2, 10} opens at battle level 10. An empty
    // list gives kind 0, which matches neither case and keeps the skill locked.
    const int kind = row->UnlockLevel.ValueOr(0, 0);
    const int needed = row->UnlockLevel.ValueOr(1, 0);
    return (kind == kByPlayerLevel && player.Role().level() >= needed) ||
           (kind == kByCampaignLevel && player.Role().battlelevel() >= needed);
}

/// Every lobby-skill level that the card asks for is reached; the gun-collection score of skill 101 is not kept here.
bool CardUnlocked(Player& player, const Configs::BattleSkillBuffItem& row) {
    const auto& levels = player.State<LobbySkills>().levels;
    return std::ranges::all_of(row.PreSkillID, [&](const auto& need) {
        // A need is {skill, level}; a shorter entry asks for nothing. A skill without a recorded
        // level counts as level 0, so {205, 3} fails until skill 205 is recorded at 3 or more.
        if (need.size() < 2 || need[0] == kDefaultBaseSkill) return true;
        const auto found = levels.find(need[0]);
        return (found == levels.end() ? 0 : found->second) >= need[1];
    });
}

// --- The factory ---

int Stored(const SkillCardFactoryState& state) {
    // Counts cards, one for each copy, whatever they cost. The production capacity is measured by
    // QueueCost instead.
    return std::accumulate(state.stock.begin(), state.stock.end(), 0,
                           [](int sum, const auto& e) { return sum + e.second; });
}

// Covers the whole queue, the card in production included, so capacity frees up card by card as
// they finish. The sum is 64 bits wide and checked, as the counts come from requests.
int64_t QueueCost(const Queue& queue) {
    return std::accumulate(queue.begin(), queue.end(), int64_t{0}, [](int64_t sum, const SkillCardQueueLine& line) {
        return CheckedSum(sum, CheckedProduct(CardCost(line.cardId), line.count));
    });
}

void StartHead(SkillCardFactoryState& state, int64_t now) {
    // A headEnd of 0 marks an idle factory, and Produce skips it. The start passed in may lie in
    // the past, as when Produce catches up.
    state.headEnd = state.queue.empty() ? 0 : now + CardSeconds(state.queue.front().cardId);
}

void TakeOneFromHead(SkillCardFactoryState& state) {
    // Needs a queue that is not empty. The caller must call StartHead next, because the head may
    // now be another card with another time.
    ++state.stock[state.queue.front().cardId];
    if (--state.queue.front().count <= 0) state.queue.erase(state.queue.begin());
}

/// Moves the cards that are due into the store. A full store holds the head card back until there is room again.
void Produce(Player& player, SkillCardFactoryState& state) {
    // This is 0 while the factory has no row for its level, so due cards then stay in the queue.
    const int storage = StorageCapacity(player);
    const int64_t now = player.Now();
    while (!state.queue.empty() && state.headEnd > 0 && state.headEnd <= now) {
        // Checked before each card, so a batch stops right at the limit: with room for 10 and 8
        // stored, two of three due cards go in.
        if (Stored(state) >= storage) return;
        // The next card starts when this one was due, not now, so time between two requests is not
        // lost. With four cards of 10 seconds, headEnd 100 and now 125, the cards due at 100, 110
        // and 120 are stored and the fourth ends at 130.
        const int64_t finished = state.headEnd;
        TakeOneFromHead(state);
        StartHead(state, finished);
    }
    // A head that waited on the store starts again from now.
    if (!state.queue.empty() && state.headEnd > 0 && state.headEnd <= now && Stored(state) < storage)
        StartHead(state, now);
}

int64_t QueueSecondsLeft(Player& player, const SkillCardFactoryState& state) {
    if (state.queue.empty()) return 0;
    int64_t seconds = std::max<int64_t>(0, state.headEnd - player.Now());
    for (size_t i = 0; i < state.queue.size(); ++i) {
        // The head card's remaining time is already in headEnd, so its line has one card fewer to
        // count. With 4 seconds left on the first of three 10-second cards, and two 5-second cards
        // behind, the sum is 4 + 20 + 10 = 34.
        const int waiting = state.queue[i].count - (i == 0 ? 1 : 0);
        seconds += static_cast<int64_t>(waiting) * CardSeconds(state.queue[i].cardId);
    }
    return seconds;
}

int FactoryPosition(Player& player) {
    for (const auto& [position, plot] : home_base::Of(player).plots) {
        if (plot.buildId == kFactory) return position;
    }
    return 0;
}

/// The factory's own site. It stands there from the start of its first building on, as the client's map shows it.
void RequireFactorySite(Player& player, int position) {
    // FactoryPosition gives 0 when there is no factory; the test above 0 keeps a request for
    // position 0 from matching that.
    Require(position > 0 && position == FactoryPosition(player), "技能制备厂暂未建造!");
}

/// A factory that works: built, and not in ruins.
void RequireFactory(Player& player, int position) {
    RequireFactorySite(player, position);
    Require(home_base::LevelOf(player, kFactory) > 0, "技能制备厂暂未建造!");
}

void FillQueue(const SkillCardFactoryState& state,
               google::protobuf::RepeatedPtrField<md::SkillCardInProductData>& out) {
    for (const auto& line : state.queue) {
        auto& entry = *out.Add();
        entry.set_id(line.cardId);
        entry.set_count(line.count);
    }
}

template <class Reply>
void AnswerQueue(const SkillCardFactoryState& state, Reply& response) {
    FillQueue(state, *response.mutable_inproductqueue());
    response.set_currentinproductendtime(state.headEnd);
}

// The plunder window reads the factory whenever one is on the map, so one still being built answers too: with its
// record, an empty store and no capacity before its first level is done.
void GetFactory(Player& player, const md::GetBuildSkillCardData& request, md::GetBuildSkillCardDataRsp& response) {
    RequireFactorySite(player, request.buildposition());
    auto& state = skill_cards::Of(player);
    *response.mutable_builddata() = home_base::Record(player, request.buildposition());
    for (const auto& [card, count] : state.stock) {
        if (count <= 0) continue;
        auto& entry = *response.add_skillcarddatamap();
        entry.set_key(card);
        entry.mutable_value()->set_id(card);
        entry.mutable_value()->set_productcount(count);
    }
    AnswerQueue(state, response);
    // The two capacities use different units: five cards that cost 3 each take 15 here, but 5
    // places in the store.
    response.set_currentproductcaps(static_cast<int>(QueueCost(state.queue)));
    response.set_productmaxcaps(ProduceCapacity(player));
    response.set_currentstoragecaps(Stored(state));
    response.set_storagemaxcaps(StorageCapacity(player));
}

// Puts cards in the queue without taking anything from the player. Room in the store is not asked
// for either, since Produce holds finished cards back when it is full.
void Order(Player& player, const md::PutSkillCardInProductQueue& request, md::PutSkillCardInProductQueueRsp& response) {
    RequireFactory(player, request.buildposition());
    auto& state = skill_cards::Of(player);
    Require(request.productlist_size() > 0, "请选择技能卡");
    // Read before the loop fills the queue: only an idle factory starts its head below, while a
    // running head keeps its time.
    const bool wasIdle = state.queue.empty();
    for (const auto& order : request.productlist()) {
        const auto& row = CardRow(order.id());
        Require(order.count() >= 1, "请选择生产数量");
        // No card takes less than one of the capacity, so no order holds more cards than the capacity.
        Require(order.count() <= ProduceCapacity(player), "生产容量不足",
                Configs::ERROR_CODE_SLG_SKILL_CARD_MAX_PRODUCT);
        Require(CardUnlocked(player, row), "技能卡尚未解锁", Configs::ERROR_CODE_CONDITION_NOT_MET);
        // Joins only with the last line, which keeps the order of production. After A, B, an order
        // for B lengthens the second line, but one for A adds a third.
        if (!state.queue.empty() && state.queue.back().cardId == order.id()) {
            state.queue.back().count += order.count();
        } else {
            state.queue.push_back({order.id(), order.count()});
        }
    }
    // Weighs the old and new lines together by cost, which the check of each order's count above
    // does not do.
    Require(QueueCost(state.queue) <= ProduceCapacity(player), "生产容量不足",
            Configs::ERROR_CODE_SLG_SKILL_CARD_MAX_PRODUCT);
    if (wasIdle) StartHead(state, player.Now());
    AnswerQueue(state, response);
}

void Cancel(Player& player, const md::CancelSkillCardFromProductQueue& request,
            md::CancelSkillCardFromProductQueueRsp& response) {
    RequireFactory(player, request.buildposition());
    auto& state = skill_cards::Of(player);
    if (request.isall()) {
        state.queue.clear();
    } else {
        const int index = request.index();
        Require(index >= 0 && index < static_cast<int>(state.queue.size()), "没有这条生产队列");
        Require(request.count() >= 1, "请选择取消数量");
        auto& line = state.queue[index];
        // More than the line holds takes the whole line.
        line.count -= std::min(request.count(), line.count);
        // Must be worked out before the erase, after which `line` no longer refers to the
        // cancelled line.
        const bool headGone = line.count <= 0 && index == 0;
        if (line.count <= 0) state.queue.erase(state.queue.begin() + index);
        // The card in production keeps its time unless its line went.
        if (headGone) StartHead(state, player.Now());
    }
    // Clearing the whole queue does not pass through StartHead, so headEnd is reset here. Nothing
    // is refunded, as Order took nothing.
    if (state.queue.empty()) state.headEnd = 0;
    AnswerQueue(state, response);
}

/// The guide finishes the card queue once, for free, while the base's guide is still on.
struct GuideFinish {
    bool taken = false;
    WK_STATE(GuideFinish, taken)
};

bool IsGuideFinishOpen(Player& player) {
    return player.State<UserSetting>().isGuideOpen && !player.State<GuideFinish>().taken;
}

void FinishNow(Player& player, const md::QuickUpgradeProductSkillCard& request,
               md::QuickUpgradeProductSkillCardRsp& response) {
    RequireFactory(player, request.buildposition());
    auto& state = skill_cards::Of(player);
    Require(!state.queue.empty(), "生产队列为空");
    const int64_t price = home_base::FinishPrice(QueueSecondsLeft(player, state));
    // A request with checkcost only asks the price: it returns before the room is checked and
    // before anything is paid or moved.
    if (request.checkcost()) {
        auto& cost = *response.add_costlist();
        cost.set_itemid(ToInt(EItemType::Diamond));
        cost.set_quantity(static_cast<int>(price));
        return;
    }
    int64_t cards = 0;
    for (const auto& line : state.queue) cards = CheckedSum(cards, line.count);
    // All queued cards must fit at once; unlike Produce, this stores no part of them. With 45 of
    // 50 places taken, a queue of six is refused. It comes before the payment, so a refusal
    // neither costs diamonds nor uses up the guide's free finish.
    Require(FitsUnder(Stored(state), cards, StorageCapacity(player)), "技能卡库存不足",
            Configs::ERROR_CODE_SLG_SKILL_CARD_NOT_ENOUGH_STORAGE);
    if (request.fromguide() && IsGuideFinishOpen(player)) {
        player.State<GuideFinish>().taken = true;
    } else {
        player.Take(ToInt(EItemType::Diamond), ItemCount(price));
    }
    for (const auto& line : state.queue) state.stock[line.cardId] += line.count;
    // The queue and headEnd are reset together, so that the next order finds the factory idle.
    state.queue.clear();
    state.headEnd = 0;
}

// --- Loadouts ---

void RequirePlan(int plan) { Require(plan >= 0 && plan < kPlanCount, "没有这个方案"); }

SkillCardSlot& OpenSlot(Player& player, int plan, int slot) {
    // The checks come before the lookup below, since indexing the plans would add an entry for an
    // unknown plan or slot.
    RequirePlan(plan);
    const auto levels = SlotLevels();
    const auto level = levels.find(slot);
    Require(level != levels.end(), "没有这个技能槽");
    Require(MainBaseLevel(player) >= level->second, "技能槽尚未解锁", Configs::ERROR_CODE_CONDITION_NOT_MET);
    // Callers hold this reference while RequireBaseSkill calls Of again, so the plans' container
    // must keep references valid when slots are added.
    return skill_cards::Of(player).plans[plan][slot];
}

md::SkillCardSetting SettingOf(int index, const SkillCardSlot& slot) {
    md::SkillCardSetting setting;
    setting.set_id(index);
    setting.set_baseskill(slot.baseSkill);
    setting.mutable_skillidlist()->Assign(slot.cards.begin(), slot.cards.end());
    return setting;
}

/// The slots that the main base has opened, with the default skill in the first slot of each plan.
void OpenSlots(Player& player, SkillCardFactoryState& state) {
    const int level = MainBaseLevel(player);
    for (int plan = 0; plan < kPlanCount; ++plan) {
        for (const auto& [index, needed] : SlotLevels()) {
            // Only adds slots. One opened earlier keeps its place and cards if the level falls,
            // though OpenSlot then refuses to edit it.
            if (level < needed) continue;
            auto [slot, made] = state.plans[plan].try_emplace(index);
            // Set only when the slot is first made, as this runs on each call of Of and must leave
            // later choices alone.
            if (made && index == 0) slot->second.baseSkill = kDefaultBaseSkill;
        }
    }
}

void GetLoadouts(Player& player, const md::GetBattleSkillCardSetting&, md::GetBattleSkillCardSettingRsp& response) {
    auto& state = skill_cards::Of(player);
    for (const auto& [plan, slots] : state.plans) {
        auto& page = *response.add_skillcardpagesetmap();
        page.set_key(plan);
        for (const auto& [index, slot] : slots) *page.mutable_value()->add_skillcardsetlist() = SettingOf(index, slot);
    }
    // The map above holds each plan with its empty slots; this list holds only the filled slots of
    // the plan in use.
    for (const auto& setting : skill_cards::CurrentLoadout(player)) *response.add_skillcardsetlist() = setting;
    response.set_skillcardsetcurrentpage(state.currentPlan);
    response.set_currentcost(skill_cards::CurrentLoadoutEnergy(player));
    // The same cap is sent twice, as the limit of the loadout's cost and of the energy held.
    response.set_maxcost(EnergyCap(player));
    response.set_currentslgenergy(player.Count(ToInt(EItemType::SlgEnergy)));
    response.set_maxslgenergy(EnergyCap(player));
}

/// A base skill that slot may hold: the first slot keeps the default one, and a plan holds a base skill once.
void RequireBaseSkill(Player& player, int plan, int index, int base) {
    Require(index != 0 || base == kDefaultBaseSkill, "默认技能无法替换!");
    // 0 empties the slot. It skips the checks below, so several slots of a plan may be empty, but
    // the first slot has already refused it.
    if (base == 0) return;
    Require(BaseSkillUnlocked(player, base), "技能尚未解锁", Configs::ERROR_CODE_CONDITION_NOT_MET);
    for (const auto& [other, slot] : skill_cards::Of(player).plans[plan]) {
        // The slot itself is left out, so sending its present skill again is accepted.
        Require(other == index || slot.baseSkill != base, "该技能已被其他技能槽装备");
    }
}

void ChooseBaseSkill(Player& player, const md::SelectMainBaseSkill& request, md::SelectMainBaseSkillRsp& response) {
    SkillCardSlot& slot = OpenSlot(player, request.pageid(), request.id());
    const int base = request.baseskillid();
    RequireBaseSkill(player, request.pageid(), request.id(), base);
    // The cards belong to the base skill they were put under.
    if (slot.baseSkill != base) slot.cards.clear();
    slot.baseSkill = base;
    response.set_baseskillid(base);
    response.set_id(request.id());
}

void RequireCards(const SkillCardSlot& slot, const md::SkillCardSetting& setting) {
    Require(setting.skillidlist_size() <= CardPositions(), "槽位已满");
    // Compares with the skill already in the slot, so the caller must store the new base skill
    // first.
    Require(setting.skillidlist_size() == 0 || slot.baseSkill > 0, "请先选择基础技能");
    std::map<int, int> copies;
    for (const int card : setting.skillidlist()) {
        const auto& row = CardRow(card);
        Require(row.OwnSkill == slot.baseSkill, "技能卡不属于该基础技能");
        // Copies are counted within this one slot: with MaxSkillNumber 2, the third copy of a card
        // in the list is refused.
        Require(++copies[card] <= row.MaxSkillNumber, "该技能已经可装备上限!");
    }
}

void ChooseCards(Player& player, const md::SelectBattleSkillCard& request, md::SelectBattleSkillCardRsp& response) {
    // Settings apply in the order sent, and each is checked against those before it. A base skill
    // can move to another slot only after an earlier setting has taken it out of its old one.
    for (const auto& setting : request.settinglist()) {
        SkillCardSlot& slot = OpenSlot(player, request.pageid(), setting.id());
        RequireBaseSkill(player, request.pageid(), setting.id(), setting.baseskill());
        slot.baseSkill = setting.baseskill();
        RequireCards(slot, setting);
        for (const int card : setting.skillidlist()) {
            Require(CardUnlocked(player, CardRow(card)), "技能卡尚未解锁", Configs::ERROR_CODE_CONDITION_NOT_MET);
        }
        // Replaces the slot's whole list, so an empty list clears it. The stock is neither checked
        // nor used up here.
        slot.cards.assign(setting.skillidlist().begin(), setting.skillidlist().end());
        *response.add_settinglist() = SettingOf(setting.id(), slot);
    }
    response.set_pageid(request.pageid());
    response.set_currentslgenergy(player.Count(ToInt(EItemType::SlgEnergy)));
    response.set_maxslgenergy(EnergyCap(player));
}

void ChangePage(Player& player, const md::ChangeSkillCardPage& request, md::ChangeSkillCardPageRsp& response) {
    // CurrentLoadout indexes the plans with the stored number, so it must be in range before it is
    // kept.
    RequirePlan(request.pageid());
    skill_cards::Of(player).currentPlan = request.pageid();
    response.set_pageid(request.pageid());
}

}  // namespace

namespace skill_cards {

SkillCardFactoryState& Of(Player& player) {
    auto& state = player.State<SkillCardFactoryState>();
    OpenSlots(player, state);
    // Calling this again at the same moment changes nothing: slots that exist are left alone, and
    // only due cards that have room move.
    Produce(player, state);
    return state;
}

std::vector<md::SkillCardSetting> CurrentLoadout(Player& player) {
    auto& state = Of(player);
    std::vector<md::SkillCardSetting> settings;
    for (const auto& [index, slot] : state.plans[state.currentPlan]) {
        // A slot counts only with both a base skill and cards, so the default skill alone in slot
        // 0 is left out.
        if (slot.baseSkill > 0 && !slot.cards.empty()) settings.push_back(SettingOf(index, slot));
    }
    return settings;
}

int CurrentLoadoutEnergy(Player& player) {
    int energy = 0;
    for (const auto& setting : CurrentLoadout(player)) {
        // Each copy counts: two copies of a card that costs 3 add 6.
        for (const int card : setting.skillidlist()) energy += CardCost(card);
    }
    return energy;
}

}  // namespace skill_cards

WK_STANDIN_FEATURE(SkillCards) {
    routes.Handle<md::CMD_GET_BUILD_SKILL_CARD_DATA>(GetFactory);
    routes.Handle<md::CMD_PUT_SKILL_CARD_IN_PRODUCT_QUEUE>(Order);
    routes.Handle<md::CMD_CANCEL_SKILL_CARD_FROM_PRODUCT_QUEUE>(Cancel);
    routes.Handle<md::CMD_QUICK_UPGRADE_PRODUCT_SKILL_CARD>(FinishNow);
    routes.Handle<md::CMD_GET_BATTLE_SKILL_CARD_SETTING>(GetLoadouts);
    routes.Handle<md::CMD_SELECT_MAIN_BASE_SKILL>(ChooseBaseSkill);
    routes.Handle<md::CMD_SELECT_BATTLE_SKILL_CARD>(ChooseCards);
    routes.Handle<md::CMD_CHANGE_SKILL_CARD_PAGE>(ChangePage);
}

}  // namespace wk::standin
