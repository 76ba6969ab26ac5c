/*
 * Holds the client's picture of the skill-card factory and the small view objects its lists draw.
 * InitData builds tabs and catalogue from the tables; server replies then replace the stock,
 * queue, capacities and end time. The card, line and tab objects keep pointers to their table rows
 * and read stock, remaining time and selection back through the manager, so they show the current
 * state without being refreshed. Facts about the building itself are looked up on the home base's
 * map at each call. A marker line ends the queue after each update, so code that counts cards must
 * skip it.
 */
#include "base/skill_cards/skill_preparation_data.h"

#include <algorithm>

#include "base/home_base/main_home_base_panel_manager.h"
#include "base/skill_cards/skill_config_helper.h"
#include "base/skill_cards/skill_preparation_manager.h"
#include "config/tables/battle_skill_buff.h"
#include "config/tables/skill_base.h"
#include "core/format.h"
#include "growth/guns/lobby_gun_manager.h"
#include "growth/skills/lobby_skill_manager.h"
#include "net/login/server_manager.h"

namespace wk {

namespace {

/// Lobby skill 101 is judged by the gun-collection score, not by its level.
constexpr int kCollectionSkillId = 101;

/// The lobby skill's level; -1 before the skills have come or for a skill the player has no record of. The skills'
/// map is read from their manager each time rather than kept (skillUnlockData).
int LobbySkillLevel(int skillId) {
    const auto& records = LobbySkillManager::Instance().skillDataMap;
    if (!records) return -1;
    const auto found = records->find(skillId);
    return found == records->end() ? -1 : found->second.level();
}

// Gives an empty string when the requirement is met, otherwise one line of text ending in a line
// break, so that several can simply be joined.
std::string RequirementLine(int skillId, int required) {
    if (skillId == kCollectionSkillId) {
        // The required level is only a key here: it picks the collection row whose score the
        // player must reach. Without such a row the score is 0.
        const float score = SkillConfigHelper::GetCollectionScoreByLevel(required);
        if (LobbyGunManager::Instance().GetCurCollectionVal() >= score) return {};
        return Format("需要收藏值达到{0}\n", score);
    }
    // A missing record counts as -1, so even a required level of 0 is unmet until the player has
    // the skill. That case gets the plain unlock text below, as naming level 0 would tell the
    // player nothing.
    if (LobbySkillLevel(skillId) >= required) return {};
    const std::string name = SkillConfigHelper::GetBaseSkillNameBySkillId(skillId);
    if (required != 0) return Format("需要{0}达到{1}级后解锁\n", name, required);
    return "需要解锁" + name + "\n";
}

}  // namespace

// --- Catalogue card ---

int SkillPreparationCardItemData::GetID() const { return cfg->BattleSkillID; }
std::string SkillPreparationCardItemData::GetTitle() const { return cfg->BuffSkillName; }
std::string SkillPreparationCardItemData::GetDesc() const { return cfg->Desc; }
int SkillPreparationCardItemData::GetDepense() const { return cfg->CardCost; }
std::string SkillPreparationCardItemData::GetCardIconPath() const {
    return SkillConfigHelper::TexturePath(cfg->CardIcon);
}

int SkillPreparationCardItemData::GetNowInventoryNum() const {
    return SkillPreparationManager::Instance().GetData().getCardDataByID(GetID());
}

std::string SkillPreparationCardItemData::GetUnlockText() const {
    std::string text;
    // Requirements are [lobby skill id, level] pairs, and all must be met. With two unmet the text
    // has two lines; with none it stays empty, which is what IsUnlock tests.
    for (const auto& requirement : cfg->PreSkillID) {
        // An entry short of its level asks for nothing, rather than failing the draw of the whole card list.
        if (requirement.size() >= 2) text += RequirementLine(requirement[0], requirement[1]);
    }
    return text;
}

// --- Queue line ---

void SkillPreparationLineItemData::UpdateItemData(const md::SkillCardInProductData& line) {
    m_id = line.id();
    m_count = line.count();
    // A card the tables do not know stays in the queue, without name or cost.
    m_cfg = Configs::BattleSkillBuff().Find(m_id);
}

// An unknown card costs 0 here, so it adds nothing when the used capacity is summed from the
// queue.
int SkillPreparationLineItemData::GetCost() const { return m_cfg ? m_cfg->CardCost : 0; }
std::string SkillPreparationLineItemData::GetTitle() const { return m_cfg ? m_cfg->BuffSkillName : std::string(); }
std::string SkillPreparationLineItemData::GetIconPath() const {
    return m_cfg ? SkillConfigHelper::TexturePath(m_cfg->CardIcon) : std::string();
}
int SkillPreparationLineItemData::GetProductCycleInterval() const { return m_cfg ? m_cfg->CardTimeCost : 0; }

// The end time belongs to the head of the queue, so the result has meaning only for the head line;
// another line would divide the head's time by its own card's time.
float SkillPreparationLineItemData::GetProductPassTimeRate() const {
    // In 64 bits: cut to 32, an end far ahead would read as passed.
    const int64_t remaining = SkillPreparationManager::Instance().GetData().GetRemainTime();
    const int cycle = GetProductCycleInterval();
    if (remaining < 0 || cycle < 1) return 0.0f;  // a card row without a time would divide by zero
    // With 30 seconds left of a 120-second card this gives 0.25, falling to 0 as the card
    // completes. A remainder longer than the cycle is held at 1.
    return std::clamp(static_cast<float>(remaining) / static_cast<float>(cycle), 0.0f, 1.0f);
}

// --- Tab ---

int SkillPreparationNavigationItemData::GetID() const { return cfg->ID; }
std::string SkillPreparationNavigationItemData::GetTitle() const { return cfg->NameKey; }
std::string SkillPreparationNavigationItemData::GetIconPath() const {
    return SkillConfigHelper::TexturePath(cfg->Icon);
}
bool SkillPreparationNavigationItemData::GetIsSelect() const {
    return SkillPreparationManager::Instance().GetNowSelectId() == cfg->ID;
}

// --- The factory ---

SkillPreparationData::SkillPreparationData() = default;

void SkillPreparationData::InitData() {
    InitBottomNavigationDataList();
    InitCardDataDic();
}

void SkillPreparationData::InitBottomNavigationDataList() {
    BottomNavigationDataList.clear();
    // Each base skill gets a tab, even one without cards; the sorted card list then answers with
    // no value for it.
    for (const auto& row : Configs::SkillBase()) {
        BottomNavigationDataList.push_back(std::make_shared<SkillPreparationNavigationItemData>(row));
    }
}

void SkillPreparationData::InitCardDataDic() {
    CardDataDic.clear();
    for (const auto& row : Configs::BattleSkillBuff()) {
        if (SkillConfigHelper::IsCard(row)) {
            // Indexing creates the base skill's entry only when a card is there to put in it, so a
            // missing key means that the skill has no cards.
            CardDataDic[row.OwnSkill].push_back(std::make_shared<SkillPreparationCardItemData>(row));
        }
    }
}

// Takes a whole factory reply. Stock and queue are emptied first, so a card absent from the reply
// counts as 0 instead of keeping its old number.
void SkillPreparationData::UpdateInfoWithSrv(const md::GetBuildSkillCardDataRsp& reply) {
    cardDataInfoDic.clear();
    LineDataList.clear();
    // A reply without the building leaves the map's record as it is, rather than resetting it to level 0.
    if (auto* item = GetBuildData(); item && reply.has_builddata()) item->UpdateWithInfo(reply.builddata());
    for (const auto& entry : reply.skillcarddatamap()) cardDataInfoDic[entry.key()] = entry.value();
    for (const auto& line : reply.inproductqueue()) {
        LineDataList.push_back(std::make_shared<SkillPreparationLineItemData>(line));
    }
    // Must follow the loop, since the marker belongs behind the last line of cards.
    UpdateLastSpecialItem();
    // Both used and maximum capacities are taken as the server states them, not summed from the
    // lines.
    currentProduceCap = reply.currentproductcaps();
    maxProduceCap = reply.productmaxcaps();
    currentStorageCap = reply.currentstoragecaps();
    maxStorageCap = reply.storagemaxcaps();
    endTime = reply.currentinproductendtime();
}

// Takes the shorter reply to an order or a cancel, which replaces the queue alone. Used production
// capacity is therefore worked out from the new lines, stock and storage stay as they were, and
// the caller sets the head's end time separately.
void SkillPreparationData::UpdateInfoWithQueue(
    const google::protobuf::RepeatedPtrField<md::SkillCardInProductData>& queue) {
    LineDataList.clear();
    for (const auto& line : queue) LineDataList.push_back(std::make_shared<SkillPreparationLineItemData>(line));
    UpdateQueueCapNum();
    UpdateLastSpecialItem();
}

void SkillPreparationData::UpdateQueueCapNum() {
    currentProduceCap = 0;
    for (const auto& line : LineDataList) {
        // Cost is per copy: 4 copies at 3 and 2 copies at 5 use 22.
        if (!line->isAdd()) currentProduceCap += line->GetCost() * line->GetCount();
    }
}

bool SkillPreparationData::HasQueuedCards() const {
    return std::ranges::any_of(LineDataList, [](const SkillLinePtr& line) { return !line->isAdd(); });
}

int SkillPreparationData::QueuedCount(int cardId) const {
    int copies = 0;
    for (const auto& line : LineDataList) {
        if (!line->isAdd() && line->GetID() == cardId) copies += line->GetCount();
    }
    return copies;
}

// Counts copies, not lines: a single line of 2 cards is not the last card. A remaining time
// already below zero also qualifies.
bool SkillPreparationData::IsLastCardDueWithin(int64_t seconds) const {
    int cards = 0;
    for (const auto& line : LineDataList) {
        if (!line->isAdd()) cards += line->GetCount();
    }
    return cards == 1 && GetRemainTime() <= seconds;
}

// A full store gives false even when the time is out. RemoveSkillInQueue relies on this to choose
// between sending a cancel by line index and reading the queue again.
bool SkillPreparationData::IsHeadDue() const {
    return HasQueuedCards() && GetRemainTime() <= 0 && currentStorageCap < maxStorageCap;
}

// Greedy and in the order given: with 10 free, lines costing 6, 5 and 4 keep the first and the
// third, as the 5 no longer fits in the 4 left. Nothing is split, so a line goes in with its full
// count or not at all.
SkillCardOrder SkillPreparationData::FitFreeCapacity(const SkillCardOrder& order) const {
    SkillCardOrder fitting;
    int64_t free = GetRemainCap();
    for (const auto& [cardId, count] : order) {
        const auto* row = Configs::BattleSkillBuff().Find(cardId);
        // Widened before multiplying, so a large count cannot overflow and appear to fit. A card
        // without a row is priced at 0.
        const int64_t cost = static_cast<int64_t>(row ? row->CardCost : 0) * count;
        if (count < 1 || cost > free) continue;
        free -= cost;
        fitting.emplace_back(cardId, count);
    }
    return fitting;
}

void SkillPreparationData::UpdateLastSpecialItem() {
    LineDataList.push_back(std::make_shared<SkillPreparationLineItemData>());
}

// Leaves only the marker. Capacities and end time are not touched, so the caller has to fetch the
// factory again, as the quick finish does.
void SkillPreparationData::ClearQueue() {
    LineDataList.clear();
    UpdateLastSpecialItem();
}

// A card the server did not list has no copies in store.
int SkillPreparationData::getCardDataByID(int cardId) const {
    const auto found = cardDataInfoDic.find(cardId);
    return found == cardDataInfoDic.end() ? 0 : found->second.productcount();
}

int SkillPreparationData::GetCardDataAllNum() const {
    int total = 0;
    for (const auto& [id, card] : cardDataInfoDic) total += card.productcount();
    return total;
}

std::optional<std::vector<SkillCardPtr>> SkillPreparationData::GetSkillPreparationCardListByBaseSkillIdSort(
    int baseSkillId) const {
    const auto found = CardDataDic.find(baseSkillId);
    if (found == CardDataDic.end()) return std::nullopt;
    // Sorts a copy of the list, leaving the catalogue's own order alone; the card objects
    // themselves are shared.
    std::vector<SkillCardPtr> cards = found->second;
    // A stable sort (`SortList`) keeps cards of one id in their stored order.
    std::ranges::stable_sort(cards, {}, &SkillPreparationCardItemData::GetID);
    return cards;
}

std::vector<SkillCardPtr> SkillPreparationData::GetStockedCards() const {
    std::vector<SkillCardPtr> stocked;
    for (const auto& [baseSkill, cards] : CardDataDic) {
        std::ranges::copy_if(cards, std::back_inserter(stocked),
                             [this](const SkillCardPtr& card) { return getCardDataByID(card->GetID()) > 0; });
    }
    // The cards were gathered one base skill after another, so ids are in order across the whole
    // list only after this sort.
    std::ranges::stable_sort(stocked, {}, &SkillPreparationCardItemData::GetID);
    return stocked;
}

std::string SkillPreparationData::GetCurrentCaps() const {
    return std::to_string(currentProduceCap) + "/" + std::to_string(maxProduceCap);
}

std::string SkillPreparationData::GetStorageCaps() const {
    return std::to_string(currentStorageCap) + "/" + std::to_string(maxStorageCap);
}

// Seconds until the head card is made, by server time. It goes negative once the end has passed,
// and with an end time of 0 it is far below zero, so check for queued cards before reading it as
// due.
int64_t SkillPreparationData::GetRemainTime() const { return endTime - ServerManager::ServerTime(); }

// Null until the factory stands on the map. The methods below look it up anew at each call and
// supply their own answer for null.
HomeBaseBuildMapItemData* SkillPreparationData::GetBuildData() const {
    return MainHomeBasePanelManager::Instance().data.GetMapItemDataByBuildID(kSkillCardFactoryBuildId);
}

// Until the factory stands on the map it reads as an unbuilt factory: level 0, nothing running, nothing to unlock.
int SkillPreparationData::BuildingId() const {
    const auto* item = GetBuildData();
    return item ? item->GetBuildID() : kSkillCardFactoryBuildId;
}

int SkillPreparationData::Level() const {
    const auto* item = GetBuildData();
    return item ? item->GetLevel() : 0;
}

int64_t SkillPreparationData::GetUpgradeEndTime() const {
    const auto* item = GetBuildData();
    return item ? item->GetBuildHandleEndTime() : 0;
}

std::string SkillPreparationData::GetBuildingImg() const {
    const auto* item = GetBuildData();
    return item ? item->GetBuildImgPath() : std::string();
}

int SkillPreparationData::GetUpgradeTimeConsume(int level) const {
    // The map item's kind is what the server charges for the upgrade.
    const auto* item = GetBuildData();
    if (!item || !item->GetBuildData()) return -1;
    // A damaged building is asked for the time of level 1, whatever level the caller names.
    const int asked = item->GetBuildStatus() == BaseBuildStatus::Damage ? 1 : level;
    return item->GetBuildData()->GetUpgradeTimeConsume(asked);
}

bool SkillPreparationData::IsAccelerating() const {
    const auto* item = GetBuildData();
    return item && item->GetBuildHandleLeftTime() > 0;
}

bool SkillPreparationData::IsHasUnlock() const {
    const auto* item = GetBuildData();
    return item && item->UpgradeHasUnlock();
}

std::string SkillPreparationData::GetLockStr() const {
    const auto* item = GetBuildData();
    return item ? item->GetUpgradeLockTip() : std::string();
}

int SkillPreparationData::GetLockBuildID() const {
    const auto* item = GetBuildData();
    return item ? item->GetUpgradeLockBuildID() : -1;
}

bool SkillPreparationData::IsTopLevel() const {
    const auto* item = GetBuildData();
    return item && item->IsTopLevel();
}

// Both capacities come from this object's own by-level data, not from the map item, so they can be
// shown before the factory is built.
int SkillPreparationData::GetProduceCapacity(int level) const { return capacityKind.GetMaxTrainingCount(level); }

int SkillPreparationData::GetSaveCapacity(int level) const { return capacityKind.GetSaveCapacity(level); }

// Priced, as the upgrade time is, by the map item's kind: that is what the server charges.
std::optional<std::vector<PropData>> SkillPreparationData::GetConsumePropList(int level) const {
    const auto* item = GetBuildData();
    // No value means that there is no factory or no kind to price it by, which a caller can tell
    // apart from an empty price list.
    if (!item || !item->GetBuildData()) return std::nullopt;
    return item->GetBuildData()->GetUpgradeConsume(level);
}

// Unlike ClearQueue this adds no marker, so the line list is truly empty until the next reply.
// Tabs and catalogue come from the tables and do not depend on the account.
void SkillPreparationData::ForgetServerState() {
    LineDataList.clear();
    cardDataInfoDic.clear();
    currentProduceCap = maxProduceCap = currentStorageCap = maxStorageCap = 0;
    endTime = 0;
}

}  // namespace wk
