/*
 * Holds the player's skill-card loadouts on the client: for each plan a list of slots, each with
 * one base skill and a fixed row of card positions. Slots are built once from the building-level
 * table as templates, cloned into every plan, then filled from server replies. Edits change a slot
 * in place. A slot asks its owner about the rest of the plan, and the owner walks the cards that
 * depend on a removed one. Changes leave through the storeSlots callback. The dependency walks
 * share one member list, so a result must be copied before the next walk starts.
 */
#include "base/skill_cards/plunder_skill_config_data.h"

#include <algorithm>
#include <map>

#include "base/home_base/main_home_base_panel_manager.h"
#include "base/skill_cards/skill_config_helper.h"
#include "base/skill_cards/skill_preparation_manager.h"
#include "config/tables/global_base_config.h"
#include "config/tables/main_building_level_config.h"
#include "core/format.h"
#include "core/log/log.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "ui/view_helper.h"

namespace wk {

namespace {

/// The global row with the number of card positions of a slot.
constexpr int kCardPositionsRow = 731;
/// From this many equipped cards on, the card window's row starts further on.
constexpr int kScrollFromCards = 5;
// With 5 cards equipped the row starts at index 5 - 3 = 2, with 4 it still starts at 0.
constexpr int kScrollKeepCards = 3;
constexpr float kTipSeconds = 1.0f;

// The projection lets a list of slots be searched by one of their fields, such as the base skill.
template <class Range, class Value, class Projection = std::identity>
bool Contains(const Range& range, const Value& value, Projection projection = {}) {
    return std::ranges::find(range, value, projection) != std::ranges::end(range);
}

}  // namespace

// --- One slot ---
// A slot's plan-wide checks read its owner; a template slot, before a plan clones it, has none and checks nothing.

void PlunderSkillSettingSingleData::Init(int index) {
    m_Index = index;
    m_BaseSkillID = 0;
    const auto* row = Configs::GlobalBaseConfig().Find(kCardPositionsRow);
    if (!row) Log::LogError("找不到全局配置731");
    // A negative count in the table gives no positions, as a missing row does, rather than a list of no size.
    MaxSkillCount = row ? std::max(0, row->IntPara) : 0;
    // From here on the list keeps exactly MaxSkillCount entries, with 0 for an empty position.
    // Adding, removing and filling all rely on that fixed length.
    m_SkillIDList.assign(MaxSkillCount, 0);
}

// Copies the shape of a slot, not its content: the clone has empty positions and no base skill,
// and the caller still has to set its plan and owner.
std::shared_ptr<PlunderSkillSettingSingleData> PlunderSkillSettingSingleData::DeepClone() const {
    auto clone = std::make_shared<PlunderSkillSettingSingleData>();
    clone->m_Index = m_Index;
    clone->m_LockLevel = m_LockLevel;
    clone->MaxSkillCount = MaxSkillCount;
    clone->m_SkillIDList.assign(MaxSkillCount, 0);
    return clone;
}

void PlunderSkillSettingSingleData::UpdateInfoWithSrvMsg(const md::SkillCardSetting& setting) {
    m_BaseSkillID = setting.baseskill();
    // Every position is written, so cards of an earlier state can't linger. With 4 positions, a
    // reply of two cards leaves the last two at 0, and cards beyond the fourth are dropped.
    for (int i = 0; i < MaxSkillCount; ++i)
        m_SkillIDList[i] = i < setting.skillidlist_size() ? setting.skillidlist(i) : 0;
}

// Takes off the cards of the former base skill and whatever in the plan depends on them. This runs
// even if the id is the one already held.
void PlunderSkillSettingSingleData::UpdateBaseSkillId(int baseSkillId) {
    m_BaseSkillID = baseSkillId;
    // Read before the cards are cleared: afterwards the list would be empty, and dependents in
    // other slots would stay on.
    const std::vector<int> former = GetHaveEquipSkillIdList();
    // Without a base skill the slot empties itself, so this doesn't hinge on EquippedSlots still
    // listing it for the walk below.
    if (baseSkillId == 0) ClearCards();
    if (owner_) owner_->RemoveDependencySkill(former, m_PlanIndex);
}

md::SkillCardSetting PlunderSkillSettingSingleData::ToSetting() const {
    md::SkillCardSetting setting;
    setting.set_id(m_Index);
    setting.set_baseskill(m_BaseSkillID);
    for (const int card : m_SkillIDList) {
        // Empty positions are not sent, so gaps close on the way: 7, 0, 9 is sent as 7, 9 and is
        // read back as 7, 9, 0.
        if (card > 0) setting.add_skillidlist(card);
    }
    return setting;
}

// While the main base is not on the map, the slot counts as locked.
bool PlunderSkillSettingSingleData::IsUnlock() const {
    const auto* mainBase = MainHomeBasePanelManager::Instance().GetMapItemDataByBuildID(kMainBaseBuildId);
    return mainBase && mainBase->GetLevel() >= m_LockLevel;
}

std::string PlunderSkillSettingSingleData::GetUnlockStr() const {
    return IsUnlock() ? std::string() : Format("基地{0}级解锁", m_LockLevel);
}

std::string PlunderSkillSettingSingleData::GetBaseSkillName() const {
    return m_BaseSkillID < 1 ? std::string("未装备") : SkillConfigHelper::GetBaseSkillNameBySkillId(m_BaseSkillID);
}

std::vector<int> PlunderSkillSettingSingleData::GetHaveEquipSkillIdList() const {
    std::vector<int> cards;
    for (const int card : m_SkillIDList) {
        if (card != 0) cards.push_back(card);
    }
    return cards;
}

int PlunderSkillSettingSingleData::GetTotalEnergy() const {
    int total = 0;
    for (const int card : GetHaveEquipSkillIdList()) total += SkillConfigHelper::GetSkillCostByBattleSKillId(card);
    return total;
}

// Counts copies in this slot only. For card 0 it would give the number of empty positions.
int PlunderSkillSettingSingleData::GetSkillEquipCount(int cardId) const {
    return static_cast<int>(std::ranges::count(m_SkillIDList, cardId));
}

int PlunderSkillSettingSingleData::GetSkillEquipMaxCount(int cardId) const {
    return SkillConfigHelper::GetSkillBuffEquipMaxCount(cardId);
}

bool PlunderSkillSettingSingleData::IsOverLimiteEquipCount(int cardId) const {
    return GetSkillEquipCount(cardId) >= GetSkillEquipMaxCount(cardId);
}

bool PlunderSkillSettingSingleData::IsOverLimiteTotal() const { return !Contains(m_SkillIDList, 0); }

// Tests only free space and the copy limit, and shows a tip for the first that fails. Required and
// excluded cards are not checked here.
bool PlunderSkillSettingSingleData::CheckIsCanAddSkill(int cardId) const {
    if (IsOverLimiteTotal()) {
        ViewHelper::showTipView("槽位已满", kTipSeconds);
        return false;
    }
    if (IsOverLimiteEquipCount(cardId)) {
        ViewHelper::showTipView("该技能已经可装备上限!", kTipSeconds);
        return false;
    }
    return true;
}

void PlunderSkillSettingSingleData::AddSkillIdToList(int cardId) {
    // Passing the check also guarantees an empty position, without which the search below would
    // yield the end of the list and the write would be invalid. The change stays local until the
    // slot is stored.
    if (!CheckIsCanAddSkill(cardId)) return;
    *std::ranges::find(m_SkillIDList, 0) = cardId;
}

void PlunderSkillSettingSingleData::RemoveFirst(int cardId) {
    const auto found = std::ranges::find(m_SkillIDList, cardId);
    if (found == m_SkillIDList.end()) return;
    // Takes one copy and moves the later cards up. The 0 appended next restores the fixed length:
    // 7, 8, 7, 0 without its first 7 becomes 8, 7, 0, 0.
    m_SkillIDList.erase(found);
    m_SkillIDList.push_back(0);
}

void PlunderSkillSettingSingleData::ClearCards() { std::ranges::fill(m_SkillIDList, 0); }

// Clears every copy of the given cards where it stands, so unlike RemoveFirst it can leave gaps
// between cards.
void PlunderSkillSettingSingleData::ClearCards(const std::vector<int>& cardIds) {
    for (int& card : m_SkillIDList) {
        if (Contains(cardIds, card)) card = 0;
    }
}

void PlunderSkillSettingSingleData::RemoveSkillIdFromList(int cardId) {
    // Card 0 is an empty position, not a card: taking it out would only move the later cards up.
    if (cardId == 0 || GetSkillEquipCount(cardId) == 0) return;
    // Dependents are looked up in the whole plan, not just in this slot. Without an owner there
    // are none, so the dialog below is reached only with an owner set.
    const std::vector<int> dependents =
        owner_ ? owner_->GetHadEquipDependencySKillList(cardId, m_PlanIndex) : std::vector<int>();
    if (dependents.empty()) {
        RemoveFirst(cardId);
        return;
    }
    const std::string text = "卸除当前技能卡，将同时卸除：" + GetDependencySkillName(dependents) + ",是否继续";
    // The dialog may outlive the card window, and a return to login makes new slots: find this one again.
    ViewHelper::showComfirmView(text, [owner = owner_, plan = m_PlanIndex, index = m_Index, cardId, dependents] {
        const auto slot = owner->FindSlot(plan, index);
        // A card that a server reply or another removal has taken off meanwhile leaves nothing to confirm: taking it
        // "again" would only append an empty position.
        if (!slot || slot->GetSkillEquipCount(cardId) == 0) return;
        // The card goes first, because the next call hands the plan's slots to the store and they
        // should no longer hold it.
        slot->RemoveFirst(cardId);
        owner->RemoveDependencySkill(dependents, plan);
    });
}

std::string PlunderSkillSettingSingleData::GetDependencySkillName(const std::vector<int>& cardIds) {
    std::string names;
    for (const int card : cardIds) {
        if (!names.empty()) names += ",";
        names += "<color=red>" + SkillConfigHelper::GetNameByBattleSkillId(card) + "</color>";
    }
    return names;
}

// Earlier positions have first claim on the stock. With cards 7, 7 and a single 7 held or queued,
// position 0 needs 1 copy and is covered, while position 1 needs 2 and is not.
bool PlunderSkillSettingSingleData::IsHadEnoughEquipNum(int cardId, int position) const {
    if (cardId == 0) return true;
    if (position < 0 || position >= static_cast<int>(m_SkillIDList.size())) return false;
    const int copies =
        static_cast<int>(std::count(m_SkillIDList.begin(), m_SkillIDList.begin() + position + 1, cardId));
    // Copies already in the queue are on their way, not missing.
    const auto& factory = SkillPreparationManager::Instance().GetData();
    return factory.getCardDataByID(cardId) + factory.QueuedCount(cardId) >= copies;
}

int PlunderSkillSettingSingleData::GetScrollToSkillIndex() const {
    const int equipped = static_cast<int>(GetHaveEquipSkillIdList().size());
    return equipped >= kScrollFromCards ? equipped - kScrollKeepCards : 0;
}

// Each pair is a required card and its number of copies, counted over the plan's equipped slots.
// All pairs must be met; a card without pairs, or a slot without an owner, passes.
bool PlunderSkillSettingSingleData::CheckIsHadEquipPreSkillBuffId(int cardId) const {
    const auto* pairs = SkillConfigHelper::GetPreSkillIDByBattleSkillID(cardId);
    if (!pairs || !owner_) return true;
    return std::ranges::all_of(*pairs, [this](const Configs::Array<int>& pair) {
        // A pair without its count asks for nothing the plan could miss.
        return pair.size() < 2 || owner_->GetSKillBuffEquipCnt(pair[0], m_PlanIndex) >= pair[1];
    });
}

// One equipped copy of a single excluded card anywhere in the plan is enough for true.
bool PlunderSkillSettingSingleData::CheckIsHadEquipMutexSkillBuffId(int cardId) const {
    const auto* mutex = SkillConfigHelper::GetMutexSKillIdByBattleSkillId(cardId);
    if (!mutex || !owner_) return false;
    return std::ranges::any_of(*mutex,
                               [this](int other) { return owner_->GetSKillBuffEquipCnt(other, m_PlanIndex) > 0; });
}

// --- Every plan ---

void PlunderSkillConfigData::Init() { InitSkillSettingData(); }

void PlunderSkillConfigData::InitSkillSettingData() {
    SkillSlotList templates;
    for (const auto& row : Configs::MainBuildingLevelConfig()) {
        // The table counts slots from 1, so a row with 0 unlocks none and becomes -1, which is
        // skipped.
        const int index = row.UnlockSkillSlot - 1;
        if (index < 0) continue;
        // The first row that names a slot sets its unlock level; later rows for the same slot are
        // ignored.
        if (std::ranges::any_of(templates, [index](const SkillSlotPtr& slot) { return slot->Index() == index; })) {
            continue;
        }
        auto slot = std::make_shared<PlunderSkillSettingSingleData>();
        slot->Init(index);
        slot->SetUnlockLevel(row.BuildingLevel);
        templates.push_back(slot);
    }
    m_PlanIDToSettingDataList.clear();
    for (int plan = 0; plan < kLoadoutPlanCount; ++plan) {
        SkillSlotList& slots = m_PlanIDToSettingDataList[plan];
        for (const auto& slot : templates) {
            // Each plan gets its own clones. Sharing the templates would make an edit in one plan
            // show in all of them.
            auto clone = slot->DeepClone();
            clone->SetPlanIndex(plan);
            clone->SetOwner(this);
            slots.push_back(clone);
        }
    }
}

// Rebuilds empty slots rather than dropping them, so lookups keep working. Slot pointers taken
// earlier then refer to slots no longer in any plan. The storeSlots callback is kept.
void PlunderSkillConfigData::Forget() {
    InitSkillSettingData();
    m_CurrentPlanIndex = 0;
    m_MaxSlgEnergy = 0;
    dependencyRecordList.clear();
}

void PlunderSkillConfigData::StoreOnServer(const SkillSlotList& slots) const {
    // Until the plunder manager has started there is nobody to send the slots.
    if (slots.empty() || !storeSlots) return;
    // The callback receives plain pointers; the slots stay owned by the plans.
    ConstSlots list;
    for (const auto& slot : slots) list.push_back(slot.get());
    storeSlots(std::move(list));
}

void PlunderSkillConfigData::UpdateSkillCardListWithSrvMsg(
    const google::protobuf::RepeatedPtrField<md::Int32SkillCardPageSetListEntry>& map) {
    // As in a map on the wire, a page named twice keeps its later entry only.
    std::map<int, const md::SkillCardPageSetList*> pages;
    for (const auto& entry : map) pages[entry.key()] = &entry.value();
    for (const auto& [plan, page] : pages) {
        // Pages for unknown plans are ignored, and plans that the reply leaves out keep what they
        // hold.
        if (m_PlanIDToSettingDataList.contains(plan)) UpdateSkillCardSettingList(page->skillcardsetlist(), plan);
    }
}

void PlunderSkillConfigData::UpdateSkillCardSettingList(
    const google::protobuf::RepeatedPtrField<md::SkillCardSetting>& list, int plan) {
    for (const auto& setting : list) {
        // Found by plan and index: an index the client has no slot for is left out.
        if (const auto slot = FindSlot(plan, setting.id())) slot->UpdateInfoWithSrvMsg(setting);
    }
}

void PlunderSkillConfigData::UpdateInfoWithSrvMsg(const md::GetBattleSkillCardSettingRsp& reply) {
    UpdateSkillCardListWithSrvMsg(reply.skillcardpagesetmap());
    m_CurrentPlanIndex = reply.skillcardsetcurrentpage();
    m_MaxSlgEnergy = reply.maxslgenergy();
}

void PlunderSkillConfigData::UpdateSkillSettingBaseSkillID(int plan, int slot, int baseSkillId) {
    if (const auto found = FindSlot(plan, slot)) found->UpdateBaseSkillId(baseSkillId);
}

int PlunderSkillConfigData::CurSlgEnergy() {
    return LobbyPlayerDataManager::Instance().GetItemOwnNums(kSlgEnergyItemId);
}

// Null means an unknown plan, which callers must tell apart from a plan without slots. The pointer
// leads into the map and is valid only until the slots are rebuilt.
const SkillSlotList* PlunderSkillConfigData::GetSkillSettingListByPlanIndex(int plan) const {
    const auto found = m_PlanIDToSettingDataList.find(plan);
    return found == m_PlanIDToSettingDataList.end() ? nullptr : &found->second;
}

SkillSlotPtr PlunderSkillConfigData::FindSlot(int plan, int slot) const {
    const auto* slots = GetSkillSettingListByPlanIndex(plan);
    if (!slots) return nullptr;
    // Searched by the slot's own index, since the list follows the order of the table rows and a
    // position in it need not equal that index.
    const auto found = std::ranges::find(*slots, slot, &PlunderSkillSettingSingleData::Index);
    return found == slots->end() ? nullptr : *found;
}

// The list is new but its slots are the plan's own, so changes made through it reach the plan.
std::vector<SkillSlotPtr> PlunderSkillConfigData::EquippedSlots(int plan) const {
    std::vector<SkillSlotPtr> equipped;
    if (const auto* slots = GetSkillSettingListByPlanIndex(plan)) {
        std::ranges::copy_if(*slots, std::back_inserter(equipped), &PlunderSkillSettingSingleData::IsEquipBaseSKill);
    }
    return equipped;
}

void PlunderSkillConfigData::AutoDelteAllBaseSkillConfig(int plan) {
    const auto* slots = GetSkillSettingListByPlanIndex(plan);
    if (!slots) return;
    SkillSlotList cleared;
    for (const auto& slot : *slots) {
        if (!slot->IsUnlock()) continue;
        // The first slot keeps its base skill and loses only its cards. No dependency walk is
        // needed, as every unlocked slot is emptied, and all of them go out in one store.
        if (slot != slots->front()) slot->SetBaseSkill(0);
        slot->ClearCards();
        cleared.push_back(slot);
    }
    StoreOnServer(cleared);
}

bool PlunderSkillConfigData::IsEquipBaseSkillBySkillBaseID(int baseSkillId, int plan) const {
    if (baseSkillId == 0) return false;
    const auto* slots = GetSkillSettingListByPlanIndex(plan);
    return slots && Contains(*slots, baseSkillId, &PlunderSkillSettingSingleData::BaseSkillId);
}

int PlunderSkillConfigData::GetSKillBuffEquipCnt(int cardId, int plan) const {
    int count = 0;
    for (const auto& slot : EquippedSlots(plan)) count += slot->GetSkillEquipCount(cardId);
    return count;
}

// Sums over all plans, so a card equipped in two plans counts twice.
int PlunderSkillConfigData::GetEquipSkillBuffTotalCnt() const {
    int count = 0;
    for (int plan = 0; plan < kLoadoutPlanCount; ++plan) {
        for (const auto& slot : EquippedSlots(plan)) count += static_cast<int>(slot->GetHaveEquipSkillIdList().size());
    }
    return count;
}

// The result starts with the card itself and refers to the shared list, which the next walk
// overwrites.
const std::vector<int>& PlunderSkillConfigData::GetAllDependencySkillList(int cardId) {
    dependencyRecordList.clear();
    RemoveSkillAndDependencies(cardId);
    return dependencyRecordList;
}

// Takes nothing off a slot: it only records the card and, depth first, all that depends on it.
// Skipping recorded cards ends cycles and duplicates: if 1 leads to 2 and 3, and 3 leads back to
// 2, the record is 1, 2, 3.
void PlunderSkillConfigData::RemoveSkillAndDependencies(int cardId) {
    if (cardId == 0 || Contains(dependencyRecordList, cardId)) return;
    dependencyRecordList.push_back(cardId);
    Log::LogInfo("添加依赖技能:{0}", cardId);
    if (const auto* dependents = SkillConfigHelper::GetDependencyBuffIDByPreSkillId(cardId)) {
        // A copy: the walk must not rely on the map staying put while it recurses.
        for (const int dependent : std::vector<int>(*dependents)) RemoveSkillAndDependencies(dependent);
    }
}

// Narrows the walk to cards that are equipped in the plan, each once and without the card asked
// about, in the order of the slots.
std::vector<int> PlunderSkillConfigData::GetHadEquipDependencySKillList(int cardId, int plan) {
    const std::vector<int> walked = GetAllDependencySkillList(cardId);
    std::vector<int> result;
    for (const auto& slot : EquippedSlots(plan)) {
        for (const int id : walked) {
            if (id != cardId && slot->GetSkillEquipCount(id) > 0 && !Contains(result, id)) {
                result.push_back(id);
            }
        }
    }
    return result;
}

// Clears the given cards as well as their dependents, every copy in the plan's equipped slots,
// then stores all those slots, changed or not.
void PlunderSkillConfigData::RemoveDependencySkill(const std::vector<int>& cardIds, int plan) {
    if (cardIds.empty()) return;
    // The argument must not be this shared list itself, or it would be emptied here before it is
    // read.
    dependencyRecordList.clear();
    for (const int card : cardIds) RemoveSkillAndDependencies(card);
    SkillSlotList touched = EquippedSlots(plan);
    for (const auto& slot : touched) slot->ClearCards(dependencyRecordList);
    StoreOnServer(touched);
}

int PlunderSkillConfigData::GetTotalEnergy(int plan) const {
    const auto* slots = GetSkillSettingListByPlanIndex(plan);
    if (!slots) return 0;
    int total = 0;
    for (const auto& slot : *slots) total += slot->GetTotalEnergy();
    return total;
}

// Energy equal to the cost is enough: 100 held against a cost of 100 is no lack.
bool PlunderSkillConfigData::IsLackEnergy(int plan) const { return CurSlgEnergy() < GetTotalEnergy(plan); }

std::optional<std::vector<std::pair<int, int>>> PlunderSkillConfigData::GetLackSkillCardProductList(
    int plan, bool isNeedAddLack) const {
    // No value means an unknown plan; an empty list means nothing is missing.
    if (!GetSkillSettingListByPlanIndex(plan)) return std::nullopt;
    std::vector<std::pair<int, int>> lack;
    for (const auto& slot : EquippedSlots(plan)) {
        const auto& positions = slot->GetSettingSkillIdList();
        for (int i = 0; i < static_cast<int>(positions.size()); ++i) {
            const int card = positions[i];
            if (card == 0) continue;
            // Each uncovered position adds its own entry of one card, with no merging. For 7, 7, 9
            // with one 7 and one 9 held and none queued, the list is a single (7, 1). With the
            // flag off, every equipped card is listed.
            if (!isNeedAddLack || !slot->IsHadEnoughEquipNum(card, i)) lack.emplace_back(card, 1);
        }
    }
    return lack;
}

}  // namespace wk
