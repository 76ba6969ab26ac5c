/*
 * Holds the player's fortress record and the indexes of the fortress tables, and answers questions
 * from the two together. Requests go out with the price they are expected to cost; the replies
 * come back to the handlers at the end, which amend the record first and then fire an event, so
 * that listeners read the new state. The static queries take a record as an argument, and the
 * member ones pass them the player's own. Init has to run first: until then the indexes are empty
 * and no reply has a handler.
 */
#include "growth/fortress/lobby_fort_manager.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

#include "config/tables/fortress.h"
#include "config/tables/fortress_level.h"
#include "config/tables/fortress_skill.h"
#include "config/tables/fortress_special_skill.h"
#include "config/tables/fortress_star.h"
#include "core/item/prop_helper.h"
#include "core/log/log.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/base/ordered_map.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "growth/fragment_unlock.h"
#include "growth/spending.h"
#include "lobby/player/func_type.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/profile/fight_value/combat_effect_detail_manager.h"
#include "net/session/socket_manager.h"
#include "proto/map.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

/// The head index of fortress skin items.
constexpr int kFortressItems = 701;
// The first figure of a skin's UnlockCondition, [kind, item, count]. A locked skin of another kind
// does not light the unlock dot.
enum UnlockKind { kByItem = 5 };

/// What the stars that a skin has reached add to the wall.
void AddStarRows(int fortId, int stars, ConditionRows& rows) {
    for (const auto* star : LobbyFortManager::fortStarLevelDic(fortId)) {
        // Stars add up: a skin at 2 stars takes its rows of 0, 1 and 2 stars, as far as the table
        // has them, not just the last.
        if (star->Stars > stars || star->StarLevelUpAttribute.IsNull()) continue;
        const ConditionRows attributes(star->StarLevelUpAttribute.begin(), star->StarLevelUpAttribute.end());
        for (ConditionRow& row : LobbyChipManager::ChipAttriToContiditionAttri(attributes)) {
            if (!row.empty()) rows.push_back(std::move(row));
        }
    }
}

}  // namespace

void LobbyFortManager::Init() {
    SocketManager::RegisteHandler<md::CMD_GET_FORTRESS_DATA>({this, &LobbyFortManager::OnGetFortressDataRsp});
    SocketManager::RegisteHandler<md::CMD_UNLOCK_FORTRESS>({this, &LobbyFortManager::OnUnlockFortressRsp});
    SocketManager::RegisteHandler<md::CMD_UPGRADE_FORTRESS>({this, &LobbyFortManager::OnUpgradeFortressRsp});
    SocketManager::RegisteHandler<md::CMD_SELECT_FORTRESS>({this, &LobbyFortManager::OnSelectFortressRsp});
    SocketManager::RegisteHandler<md::CMD_UPGRADE_FORTRESS_SKILL>({this, &LobbyFortManager::OnUpgradeFortressSkillRsp});
    SocketManager::RegisteHandler<md::CMD_UPGRADE_FORTRESS_SKIN>({this, &LobbyFortManager::OnUpgradeFortressSkinRsp});
    SocketManager::RegisteHandler<md::CMD_EQUIP_FORTRESS_SKILL>({this, &LobbyFortManager::OnEquipFortressSkillRsp});
    // Items come and go outside the fortress too, so the dots can't wait for a fortress reply to
    // be worked out again.
    EventDispatcher::Add(kOnItemChangeByNotice, {this, &LobbyFortManager::OnItemChange});
    // Another account may log in next: keeping this one's record would show it that account's fortress and dots.
    EventDispatcher::Add(kOnBackToLogIn, {this, &LobbyFortManager::Forget});
    // Until this has run, fortMaxLv gives 0 and SkillRow null, whatever the tables hold.
    BuildLookupTables();
}

// Made on first use and shared by the static queries. The indexes point at the config rows and do
// not copy them, so the rows must stay where they are as long as the indexes are read.
LobbyFortManager::LookupTables& LobbyFortManager::Tables() {
    static LookupTables tables;
    return tables;
}

// Clears the skill indexes and the skin list before filling them, so that a second run does not
// double their entries.
void LobbyFortManager::BuildLookupTables() {
    LookupTables& tables = Tables();
    tables.skillLevelDic.clear();
    tables.skillMaxLevelDic.clear();
    tables.skillUnlockLevelDic.clear();
    tables.skillList.clear();
    for (const auto& skill : Configs::FortressSkill()) {
        // The first row of a repeated level stays in the index; a later one is reported and does
        // not replace it.
        if (!tables.skillLevelDic[skill.FortressSkillId].try_emplace(skill.Level, &skill).second)
            Log::LogError("重复配置了堡垒技能{0}的等级{1}级配置", skill.FortressSkillId, skill.Level);
        ++tables.skillMaxLevelDic[skill.FortressSkillId];
    }
    tables.fortMaxLv = 0;
    for (const auto& level : Configs::FortressLevel()) {
        if (level.UnlockSkill > 0) {
            // Here too the first level that opens the skill is the one kept.
            if (!tables.skillUnlockLevelDic.try_emplace(level.UnlockSkill, level.Level).second)
                Log::LogError("堡垒技能{0}的解锁等级重复了", level.UnlockSkill);
            tables.skillList.push_back(level.UnlockSkill);
        }
        tables.fortMaxLv = std::max(tables.fortMaxLv, level.Level);
    }
    // Starting at the top of int lets the first open skin set the lowest id. With no open skin the
    // ends stay crossed, this one at the top and the highest at 0.
    tables.minFortId = std::numeric_limits<int>::max();
    tables.maxFortId = 0;
    tables.allFortressList.clear();
    std::set<int64_t> skillKeys;
    for (const auto& fort : Configs::Fortress()) {
        // A closed skin gets no further: it is not in the list, cannot be the default or an end of
        // the browser, and so adds no stars to the wall and lights no dot.
        if (fort.IsOpen != 1) continue;
        for (const int skill : fort.SkillList) {
            // Fortress and skill make one key: fortress 3 with skill 25 gives 30025. Pairs stay
            // distinct while skill ids are below 10000. The id is widened first, since one from
            // 214749 up times 10000 would overflow an int.
            if (!skillKeys.insert(int64_t{fort.Id} * 10000 + skill).second)
                Log::LogError("堡垒{0}的技能列表SkillList里配置了重复值", fort.Id);
        }
        tables.minFortId = std::min(tables.minFortId, fort.Id);
        tables.maxFortId = std::max(tables.maxFortId, fort.Id);
        // If several open skins are marked as default, the last in table order wins.
        if (fort.IsDefault == 1) {
            tables.DefaultFortress = fort.Id;
            Log::LogWarning("----init----defaultFortress----------{0}---------", fort.Id);
        }
        tables.allFortressList.push_back(&fort);
    }
    // Skins with the same Sort keep their table order.
    std::ranges::stable_sort(tables.allFortressList, {}, &Configs::FortressItem::Sort);
    if (!tables.fortStarLevelDic) IndexStars(tables);
}

void LobbyFortManager::IndexStars(LookupTables& tables) {
    // Making the map marks the star rows as indexed, even when the table is empty:
    // BuildLookupTables tests whether the map exists, not whether it has rows.
    tables.fortStarLevelDic.emplace();
    for (const auto& star : Configs::FortressStar()) {
        (*tables.fortStarLevelDic)[star.FortressId].push_back(&star);
        // A later row of the same stars stands in for an earlier one.
        tables.fortStarLevelKeyDic[star.FortressId][star.Stars] = &star;
    }
    // Sorted only after the last row is in. Unlike the index by stars, these lists keep rows that
    // repeat a star count.
    for (auto& [fort, rows] : *tables.fortStarLevelDic)
        std::ranges::stable_sort(rows, {}, &Configs::FortressStarItem::Stars);
}

int LobbyFortManager::skillMaxLevelDic(int skillId) { return ValueOr(Tables().skillMaxLevelDic, skillId); }

int LobbyFortManager::fortMaxLv() { return Tables().fortMaxLv; }

int LobbyFortManager::minFortId() { return Tables().minFortId; }

int LobbyFortManager::maxFortId() { return Tables().maxFortId; }

void LobbyFortManager::Forget() {
    mFortData.reset();
    // The dots are put out by hand: UpdateRoleUnlockAndLvUpRedDot returns early without a record
    // and would leave them lit.
    RedDotManager::setRedDotCount(RedDotID::militarybase_fort_can_synthesis, 0);
    RedDotManager::setRedDotCount(RedDotID::militarybase_fort_can_lv_up_star, 0);
}

// The empty record is static so that the reference outlives the call; in it no skin is unlocked
// and levels read 0. A reference to the real record ends with Forget and should not be kept.
const md::GetFortressDataRsp& LobbyFortManager::Record() const {
    static const md::GetFortressDataRsp kNone;
    return mFortData ? *mFortData : kNone;
}

// Sent without an in-flight guard: it has no price, and its reply replaces the whole record.
void LobbyFortManager::GetFortDataReq() const {
    SocketManager::SendPbMsg<md::CMD_GET_FORTRESS_DATA>(md::GetFortressData());
}

// The row of the present level holds the price of leaving it: at level 4 the row of level 4 prices
// the step to 5. Without a row the request goes out with no costs.
void LobbyFortManager::SendUpgradeFortressReq(int fortId) {
    md::UpgradeFortress request;
    request.set_id(fortId);
    // Priced as the panel prices it: a fortress at level 0 is at the first level.
    const auto* row = Configs::FortressLevel().Find(std::max(GetFortNowLv(fortId), 1));
    // The skins share one level: a second level-up before the reply would be priced on the level as it was.
    levelUps.Send<md::CMD_UPGRADE_FORTRESS>({}, request,
                                            HoldingCosts<md::CMD_UPGRADE_FORTRESS>(row ? row->Consume : Costs{}));
}

void LobbyFortManager::SendUnlockFortReq(int fortId) {
    // Before the first record no skin reads as unlocked, so this stops nothing then and the
    // request goes out.
    if (CheckFortIsUnlocked(fortId)) return;
    md::UnLockFortress request;
    request.set_id(fortId);
    // The server charges the skin's route, [kind, item, count]: the item of an item or fragment route.
    const auto* fort = Configs::Fortress().Find(fortId);
    // A route of [5, 7001, 30] is priced as 30 of item 7001; a missing row or a short route gives
    // zeros. The choice yields a temporary, which the reference keeps alive to the end of the
    // function.
    const auto& route = fort ? fort->UnlockCondition : Configs::Array<int>{};
    unlocks.Send<md::CMD_UNLOCK_FORTRESS>(
        fortId, request, HoldingCosts<md::CMD_UNLOCK_FORTRESS>(Costs{Cost{route.ValueOr(1, 0), route.ValueOr(2, 0)}}));
}

// The record is not touched here: the skin in use changes when the reply names it.
void LobbyFortManager::SendSelectFortressReq(int fortId) const {
    md::SelectFortress request;
    request.set_id(fortId);
    SocketManager::SendPbMsg<md::CMD_SELECT_FORTRESS>(request);
}

void LobbyFortManager::SendUpgradeFortressSkinStarReq(int fortId, bool UseCommonFragment, SkinStarCallBack callBack) {
    md::UpgradeFortressSkin request;
    request.set_id(fortId);
    request.set_usecommonfragment(UseCommonFragment);
    const auto* fort = Configs::Fortress().Find(fortId);
    // As with levels, the row of the present stars prices the next one: a skin at 2 stars is
    // priced by its row of 2. A missing skin, row or price leaves the costs empty.
    const auto* star = fort ? fortStarLevelKeyDic(fortId, GetFortNowStar(fortId)) : nullptr;
    const Costs price = star && !star->StarLevelUpConsume.empty()
                            ? StarFragmentCosts(star->StarLevelUpConsume[0], fort->CommonChipId, UseCommonFragment)
                            : Costs{};
    // A second star before the reply would be priced on the stars as they were.
    stars.Send<md::CMD_UPGRADE_FORTRESS_SKIN>(fortId, request,
                                              HoldingCosts<md::CMD_UPGRADE_FORTRESS_SKIN>(price, std::move(callBack)));
}

void LobbyFortManager::SendEquipFortressSkillReq(int skillId, int slot) {
    md::EquipFortressSkill request;
    request.set_skillid(skillId);
    request.set_slot(slot);
    equips.Send<md::CMD_EQUIP_FORTRESS_SKILL>({}, request);
}

// Sent here for the skill level-up window, which gives its own callback, so that every fortress request has one home.
void LobbyFortManager::UpgradeFortressSkillReq(int skillId, SkillLevelCallBack callBack) {
    md::UpgradeFortressSkill request;
    request.set_id(skillId);
    // Priced as its window prices it: a skill not yet in the record is at its first level.
    const auto* held = mFortData ? MapFind(mFortData->fortressskillmap(), skillId) : nullptr;
    const auto* row = SkillRow(skillId, held ? held->value().level() : 1);
    // Its window stays open until the reply: a second level-up meanwhile would be priced on the level as it was.
    skillLevelUps.Send<md::CMD_UPGRADE_FORTRESS_SKILL>(
        skillId, request,
        HoldingCosts<md::CMD_UPGRADE_FORTRESS_SKILL>(row ? row->Consume : Costs{}, std::move(callBack)));
}

// Null covers both an unknown skill and a level without a row, such as 0 or one past the top, so
// callers need a single test.
const Configs::FortressSkillItem* LobbyFortManager::SkillRow(int skillId, int level) const {
    const auto& levels = Tables().skillLevelDic;
    const auto skill = levels.find(skillId);
    if (skill == levels.end()) return nullptr;
    const auto row = skill->second.find(level);
    return row != skill->second.end() ? row->second : nullptr;
}

int LobbyFortManager::skillUnlockLevelDic(int skillId) { return ValueOr(Tables().skillUnlockLevelDic, skillId); }

const std::vector<int>& LobbyFortManager::skillList() { return Tables().skillList; }

const std::vector<const Configs::FortressItem*>& LobbyFortManager::allFortressList() {
    return Tables().allFortressList;
}

// Returns a copy of the list, empty before the indexing or for a skin without star rows. The
// pointers in it still lead to the config rows.
std::vector<const Configs::FortressStarItem*> LobbyFortManager::fortStarLevelDic(int fortId) {
    const auto& stars = Tables().fortStarLevelDic;
    return stars ? ValueOr(*stars, fortId) : std::vector<const Configs::FortressStarItem*>{};
}

// Null for a skin without star rows as well as for a star count that the skin has no row for.
const Configs::FortressStarItem* LobbyFortManager::fortStarLevelKeyDic(int fortId, int stars) {
    const auto* rows = FindValue(Tables().fortStarLevelKeyDic, fortId);
    return rows ? ValueOr(*rows, stars) : nullptr;
}

int LobbyFortManager::DefaultFortress() { return Tables().DefaultFortress; }

int LobbyFortManager::GetNowUseFort(const md::GetFortressDataRsp& data) {
    // An unset field reads 0, so an empty record also gives the default fortress.
    return data.currentusefortress() > 0 ? data.currentusefortress() : DefaultFortress();
}

const md::FortressData* LobbyFortManager::GetFortData(const md::GetFortressDataRsp& data, int fortId) {
    // The result points into `data`, so it must not be kept past a change of that record.
    const auto* entry = MapFind(data.fortressmap(), fortId >= 1 ? fortId : GetNowUseFort(data));
    return entry ? &entry->value() : nullptr;
}

int LobbyFortManager::GetFortNowLv(const md::GetFortressDataRsp& data, int fortId) {
    const auto* entry = GetFortData(data, fortId);
    return entry ? entry->level() : 0;
}

int LobbyFortManager::GetFortNowStar(const md::GetFortressDataRsp& data, int fortId) {
    const auto* entry = GetFortData(data, fortId);
    return entry ? entry->star() : 0;
}

// Works in two passes, because the best rank of a group is known only once the whole table has
// been read. Say a group has ranks 1, 2 and 3 at 1, 3 and 5 stars: a skin at 3 stars reaches ranks
// 1 and 2, the first pass notes 2 as the best, and the second adds the row of rank 2 alone.
std::vector<int> LobbyFortManager::GetNowOwnFortSkills(const md::GetFortressDataRsp& data) {
    std::vector<int> owned;
    std::map<int, int> bestRank;
    // A skin that the record lacks reaches no row, not even one that asks for 0 stars.
    const auto reached = [&data](const Configs::FortressSpecialSkillItem& row) {
        const auto* entry = MapFind(data.fortressmap(), row.FortressId);
        return entry && entry->value().star() >= row.FortressStar;
    };
    for (const auto& row : Configs::FortressSpecialSkill()) {
        if (!reached(row)) continue;
        // A rank needs its group and its number: a shorter entry reads as none.
        if (row.SkillAdvanced.Count() < 2) {
            owned.push_back(row.Id);
        } else {
            // The first row reached sets the group's best; for later ones try_emplace changes
            // nothing and the line below raises it, so the order of the rows does not matter.
            int& best = bestRank.try_emplace(row.SkillAdvanced[0], row.SkillAdvanced[1]).first->second;
            best = std::max(best, row.SkillAdvanced[1]);
        }
    }
    for (const auto& row : Configs::FortressSpecialSkill()) {
        if (row.SkillAdvanced.Count() < 2) continue;
        const auto best = bestRank.find(row.SkillAdvanced[0]);
        // A group with no rank reached has no entry and adds nothing.
        if (best != bestRank.end() && best->second == row.SkillAdvanced[1]) owned.push_back(row.Id);
    }
    return owned;
}

int LobbyFortManager::EquippedSkill(const md::GetFortressDataRsp& data, int slot) {
    // A slot is emptied by sending skill -1, so an id below 0 reads as 0, and callers have one
    // value to test for empty.
    return std::max(MapGet(data.equipskilllist(), slot), 0);
}

// Goes by the unlock flag, since a skin may have an entry and still be locked. Unlike GetFortData,
// it does not take an id below 1 as the fortress in use.
bool LobbyFortManager::CheckFortIsUnlocked(const md::GetFortressDataRsp& data, int fortId) {
    const auto* entry = MapFind(data.fortressmap(), fortId);
    return entry && entry->value().isunlock();
}

ConditionRows LobbyFortManager::GetNowFortAllBattleConditions(const md::GetFortressDataRsp& data) const {
    ConditionRows rows;
    // -1 asks for the fortress in use. At level 0 the wall's own row and the level skills are left
    // out, but stars and special skills still count.
    const int level = GetFortNowLv(data, -1);
    if (level >= 1) {
        // Every level has its row; a level beyond the table reduces no damage rather than ending the battle's set-up.
        const auto* levelRow = Configs::FortressLevel().Find(level);
        ConditionRow base{static_cast<float>(kWallRow), 0, static_cast<float>(levelRow ? levelRow->Dmgdef : 0)};
        const auto L = static_cast<float>(level);
        for (const auto& entry : data.fortressskillmap()) {
            const auto skill = Tables().skillLevelDic.find(entry.value().id());
            // A skill or level that the table lacks is passed over without a log, and the rest
            // still count.
            if (skill == Tables().skillLevelDic.end()) continue;
            const auto row = skill->second.find(entry.value().level());
            if (row == skill->second.end()) continue;
            for (const auto& param : row->second->Params) {
                // Three kinds are summed into the wall's row, the others become rows of their own.
                // At level 10 with a reduction of 50, the figures [20001, 100, 5], [29999, 20] and
                // [29998, 2] give HP 100 + 20 * 10 = 300 and reduction 50 + 5 + 2 * 10 = 75.
                const int id = static_cast<int>(param.ValueOr(0, 0));
                if (id == kWallRow) {
                    base[1] += param.ValueOr(1, 0);
                    base[2] += param.ValueOr(2, 0);
                } else if (id == kHpPerLevel) {
                    base[1] += param.ValueOr(1, 0) * L;
                } else if (id == kDefencePerLevel) {
                    base[2] += param.ValueOr(1, 0) * L;
                } else {
                    rows.push_back(param);
                }
            }
        }
        // Added after the loop, once the skills' shares are summed: rows holds a copy, which later
        // sums would not reach.
        rows.push_back(base);
    }
    for (const auto* fort : allFortressList()) {
        // Stars count for each open skin that is unlocked, not just for the one in use.
        if (CheckFortIsUnlocked(data, fort->Id)) AddStarRows(fort->Id, GetFortNowStar(data, fort->Id), rows);
    }
    for (const auto& slot : data.equipskilllist()) {
        const auto* special = Configs::FortressSpecialSkill().Find(slot.value());
        if (!special) {
            // An empty slot (0 or below) names no skill: only a real id without its row is a table error.
            if (slot.value() > 0) Log::LogError("堡垒技能ID错误{0}", slot.value());
            continue;
        }
        // Added as they stand: a special skill's figures are not summed into the wall's row above.
        rows.insert(rows.end(), special->Params.begin(), special->Params.end());
    }
    return rows;
}

int LobbyFortManager::GetFortIdByItemId(int itemId) {
    // Searches the table itself, not the list of open skins, so it also finds closed skins and
    // works before the indexes are built.
    const auto* fort = Configs::Fortress().FindIf([itemId](const auto& row) { return row.LinkItem == itemId; });
    return fort ? fort->Id : -1;
}

// Works out both dots afresh from the record and the items held. When it returns early, the dots
// stay as they were.
void LobbyFortManager::UpdateRoleUnlockAndLvUpRedDot() const {
    const FuncUnlockManager& functions = FuncUnlockManager::Instance();
    // Before the record every skin would read as locked, owned ones too: the dots wait for it.
    if (!mFortData || !functions.IsUnlock(EFuncType::Fortress).open ||
        !functions.IsUnlock(EFuncType::FortressSkin).open)
        return;
    // CheckIsEnough answers as an empty CheckEnoughTip would, without building the text.
    const LobbyPlayerDataManager& items = LobbyPlayerDataManager::Instance();
    bool canUnlock = false, canStarUp = false;
    for (const auto* fort : allFortressList()) {
        if (!CheckFortIsUnlocked(*mFortData, fort->Id)) {
            const auto& condition = fort->UnlockCondition;
            canUnlock = canUnlock || (condition.ValueOr(0, 0) == kByItem && condition.ValueOr(1, 0) >= 1 &&
                                      items.CheckIsEnough(condition.ValueOr(1, 0), condition.ValueOr(2, 0)));
            continue;
        }
        // One skin is enough for the star dot, but the loop goes on, as a later locked skin may
        // still light the other.
        if (canStarUp) continue;
        const int stars = GetFortNowStar(*mFortData, fort->Id);
        // The row of the present stars prices the next star. Only the item named in that price is
        // counted, so common fragments do not light the dot. A skin at its top, say 5 of 5 stars,
        // fails the first test below.
        const auto* next = fortStarLevelKeyDic(fort->Id, stars);
        // A star row without a price has nothing to hold enough of.
        canStarUp =
            stars < fort->Star && next && !next->StarLevelUpConsume.empty() &&
            items.CheckIsEnough(next->StarLevelUpConsume[0].ValueOr(0, 0), next->StarLevelUpConsume[0].ValueOr(1, 0));
    }
    // Set to 0 as well as to 1, so that a dot goes out once the items are spent.
    RedDotManager::setRedDotCount(RedDotID::militarybase_fort_can_synthesis, canUnlock ? 1 : 0);
    RedDotManager::setRedDotCount(RedDotID::militarybase_fort_can_lv_up_star, canStarUp ? 1 : 0);
}

void LobbyFortManager::OnItemChange(int itemId, int) const {
    // The fortress items are heads 701 (skins) and 702 (fragments); 902 holds hero fragments, which would leave the
    // dots stale after a skin or fragment changes.
    const int head = PropHelper::GetItemHeadIndex(itemId);
    if (head == kFortressItems || head == kFortressFragments) UpdateRoleUnlockAndLvUpRedDot();
}

// The registered handlers take the decoded reply rather than its status and packet: the socket hands a handler only
// a successful reply that decoded, and catches and logs what a handler throws.
void LobbyFortManager::OnGetFortressDataRsp(const md::GetFortressDataRsp& reply) {
    // Stored before the event, whose listeners may read the record at once.
    mFortData = reply;
    EventDispatcher::Fire(kOnGetFortressData);
    UpdateRoleUnlockAndLvUpRedDot();
}

void LobbyFortManager::StoreFortData(const md::FortressData& data) {
    // Before the first record there is nothing to amend: the next data reply brings it whole.
    if (!mFortData) return;
    *MapEntry(mFortData->mutable_fortressmap(), data.id()).mutable_value() = data;
}

void LobbyFortManager::OnUpgradeFortressRsp(const md::UpgradeFortressRsp& reply) {
    if (reply.has_data()) {
        if (mFortData) {
            StoreFortData(reply.data());
            // The reply carries one skin, but the level is shared: if it names skin 2 at level 8,
            // the entries of the other skins go to 8 as well. Without this they would show the old
            // level when put in use.
            for (auto& entry : *mFortData->mutable_fortressmap())
                entry.mutable_value()->set_level(reply.data().level());
            // A skill record without an id names no skill to store.
            if (reply.has_unlockskill() && reply.unlockskill().id() > 0) {
                *MapEntry(mFortData->mutable_fortressskillmap(), reply.unlockskill().id()).mutable_value() =
                    reply.unlockskill();
            }
        }
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"升级成功"});
    }
    // Fired even for a reply without data, when nothing was stored: the event says that a reply
    // came, not that the level rose.
    EventDispatcher::Fire(kOnUpgradeFortress);
    CombatEffectDetailManager::Instance().GetFightValueData();
    UpdateRoleUnlockAndLvUpRedDot();
}

void LobbyFortManager::OnUpgradeFortressSkillRsp(const md::UpgradeFortressSkillRsp& reply) {
    if (reply.has_data()) {
        if (mFortData)
            *MapEntry(mFortData->mutable_fortressskillmap(), reply.data().id()).mutable_value() = reply.data();
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"技能升级成功"});
    }
    EventDispatcher::Fire(kOnUpgradeFortressSkill);
}

void LobbyFortManager::OnUnlockFortressRsp(const md::UnLockFortressRsp& reply) {
    if (reply.has_data()) {
        StoreFortData(reply.data());
        // Opened after the entry is stored, so that the record already has the skin. Data without
        // an id opens no window.
        if (reply.data().id() > 0) UIManager::OpenWindow(WindowModel::FortLvUpStarSuccessView, {reply.data().id(), 1});
    }
    EventDispatcher::Fire(kOnUnlockFortress);
    CombatEffectDetailManager::Instance().GetFightValueData();
    UpdateRoleUnlockAndLvUpRedDot();
}

void LobbyFortManager::OnSelectFortressRsp(const md::SelectFortressRsp& reply) {
    // An id of 0 here makes GetNowUseFort fall back to the default. The dots are left alone below:
    // the choice of skin changes neither what is unlocked nor any stars.
    if (mFortData) mFortData->set_currentusefortress(reply.id());
    EventDispatcher::Fire(kOnFortressUseChange);
    CombatEffectDetailManager::Instance().GetFightValueData();
}

void LobbyFortManager::OnUpgradeFortressSkinRsp(const md::UpgradeFortressSkinRsp& reply) {
    if (reply.has_data()) StoreFortData(reply.data());
    EventDispatcher::Fire(kOnUpgradeFortressSkin);
    CombatEffectDetailManager::Instance().GetFightValueData();
    // The new star has its own price and the old one may have used up the fragments, so the star
    // dot can change either way.
    UpdateRoleUnlockAndLvUpRedDot();
}

void LobbyFortManager::OnEquipFortressSkillRsp(const md::EquipFortressSkillRsp& reply) {
    // The id is stored as it comes, 0 or below included: EquippedSkill and the battle conditions
    // both read that as an empty slot.
    if (mFortData) MapPut(mFortData->mutable_equipskilllist(), reply.slot(), reply.skillid());
    EventDispatcher::Fire(kOnFortressEquipSkillChange);
}

}  // namespace wk
