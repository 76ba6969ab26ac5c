/*
 * Holds the account's chips, loadouts and slot levels in `equipData`, and works out from them what
 * can be worn, what can be composed and how much attack it all adds. Requests go out through the
 * socket manager; the reply handlers registered in `Init` write the answers into `equipData`, then
 * refresh the compose dot, fire events or ask for new fight figures as the change needs.
 * `equipData` is null until a stash reply has come and again after a return to login, so code that
 * reads it has to allow for that. Slot and quality queries rest on indexes that `LoadTables`
 * builds from the config tables, so `Init` must run before them.
 */
#include "growth/equipment/lobby_chip_manager.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "activities/story/lobby_story_manager.h"
#include "config/enums/default_ids.h"
#include "config/enums/item_id_range.h"
#include "config/tables/battle_config.h"
#include "config/tables/chip_config.h"
#include "config/tables/chip_skill_type.h"
#include "config/tables/chip_type.h"
#include "config/tables/equip_base_config.h"
#include "config/tables/equip_level_config.h"
#include "config/tables/global_base_config.h"
#include "config/tables/skill_attribute.h"
#include "config/tables/skill_base.h"
#include "core/format.h"
#include "core/item/item_rules.h"
#include "core/log/log.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "core/sound/sound_manager.h"
#include "core/util/color_utils.h"
#include "growth/artifacts/artifact_condition_helper.h"
#include "growth/collections/collect_condition_helper.h"
#include "growth/collections/collect_sys_mgr.h"
#include "growth/equipment/chip_enum.h"
#include "growth/equipment/lobby_armor_manager.h"
#include "growth/guns/lobby_gun_manager.h"
#include "growth/heroes/lobby_role_manager.h"
#include "growth/mercenaries/mercenary_manager.h"
#include "growth/skills/active_skill_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/profile/fight_value/combat_effect_detail_manager.h"
#include "net/session/socket_manager.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "proto/stash/ctl_stash.pb.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_res_comp.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kComposeNeedRow = 101;
constexpr int kDefaultComposeNeed = 5;
constexpr int kUpgradeSound = 20003;
// Serves twice: slots 1 to 6 are prepared in `LoadTables`, and a chip kind above 6 counts as an
// ultimate chip. Raising it moves both limits.
constexpr int kLastSlot = 6;
constexpr int kCooldownAttribute = 2;
constexpr int kShortenedCooldown = 10008;
/// The fixed cooldown share of condition 10008 on a lobby skill.
constexpr float kShortenedCooldownShare = -0.25f;
constexpr const char* kComposeRedDot = "equipView_can_comPose";
/// The most chips one compose pass can count as made.
constexpr int64_t kMaxComposed = std::numeric_limits<int>::max();

using ComposeEntry = std::shared_ptr<LobbyChipManager::EquipComposeCalculateData>;
using ComposeList = std::vector<ComposeEntry>;

// Integer steps: type 302 gives 302 / 100 = 3, and 3 % 300 = 3; type 30702 gives 307, and 307 %
// 300 = 7. The last two digits drop out, so types that differ only there share a kind.
int ChipKind(int chipType) { return chipType / 100 % 300; }

const Configs::ChipConfigItem* Chip(int chipId) { return Configs::ChipConfig().Find(chipId); }

// How many pieces go into one composed chip. Ultimate chips read the first value of the row's
// array, the others its single figure.
int ComposeNeed(bool super) {
    const auto* row = Configs::GlobalBaseConfig().Find(kComposeNeedRow);
    if (!row) return kDefaultComposeNeed;
    // A row without the ultimate chips' figure falls back as a missing row does, rather than failing every pass.
    return super ? row->IntArrayPara.ValueOr(0, kDefaultComposeNeed) : row->IntPara;
}

/// Takes `amount` pieces off the entries of one chip, dropping those that run out.
void TakeOff(ComposeList& work, int itemId, int amount) {
    // The iterator moves on only past entries that stay, since `erase` already returns the next
    // one. The loop ends as soon as the amount is used up, so later entries of the same chip keep
    // their count.
    for (auto it = work.begin(); it != work.end() && amount > 0;) {
        if ((*it)->itemId != itemId) {
            ++it;
        } else if ((*it)->num <= amount) {
            amount -= (*it)->num;
            it = work.erase(it);
        } else {
            (*it)->num -= amount;
            amount = 0;
        }
    }
}

/// Composes each group of the same slot (or kind) and quality up to `useLv` once. True when anything composed.
bool CalculateCompose(std::vector<PropDataBase>& result, ComposeList& work, int useLv) {
    if (work.empty()) return false;
    // The groups are filled before anything changes, so the erasing and pushing on `work` below
    // does not disturb the loop over them. A chip made in this pass is in no group yet and can be
    // used from the next pass on.
    OrderedMap<int, ComposeList> groups;
    for (const ComposeEntry& entry : work) {
        if (entry->quality <= useLv) groups[entry->key].push_back(entry);
    }
    bool composed = false;
    for (const auto& [key, group] : groups) {
        // Copied by value, because the entry's count changes below. Its id may be negative from an
        // earlier pass, hence the `abs` wherever a real chip id is needed.
        const LobbyChipManager::EquipComposeCalculateData first = *group.front();
        // A need of 0 in the table would divide by zero below.
        const int need = std::max(1, ComposeNeed(IsSuperChip(std::abs(first.itemId))));
        // The counts come from the server, and many of them together may not fit an int.
        int64_t sum = 0;
        for (const ComposeEntry& entry : group) sum += entry->num;
        if (sum < need) continue;
        // Copies the pointers, not the entries: the counts lowered through `copy` are the same
        // ones that `work` holds.
        ComposeList copy = group;
        std::ranges::stable_sort(copy, {}, [](const ComposeEntry& entry) { return entry->itemId; });
        // Holds back what does not fill a whole chip, taking it from the highest ids first, so
        // lower ids are used up before them. With a need of 5, three pieces of chip 101 and four
        // of chip 102 make 7: the rest of 2 comes off 102, leaving 3 + 2 = 5 to spend.
        int rest = static_cast<int>(sum % need);
        for (auto it = copy.rbegin(); it != copy.rend() && rest > 0; ++it) {
            const int taken = std::min(rest, (*it)->num);
            (*it)->num -= taken;
            rest -= taken;
        }
        for (const ComposeEntry& entry : copy) {
            if (entry->num <= 0) continue;
            // Composed entries have negative ids and are left out, so the result names only chips
            // that are in the stash. A chip already listed is not listed twice and keeps its first
            // count.
            if (entry->itemId > 0 && std::ranges::find(result, entry->itemId, &PropDataBase::propID) == result.end()) {
                result.emplace_back(entry->itemId, entry->num);
            }
            // The entry in `work` is the same object, so its count equals the amount asked for and
            // it is dropped from `work`, which keeps later passes from spending it again.
            TakeOff(work, entry->itemId, entry->num);
        }
        const int64_t made = sum / need;
        if (made > kMaxComposed) Log::LogError("芯片{0}可合成{1}个，超出上限{2}", first.itemId, made, kMaxComposed);
        // A composed entry stays negative, so that a later pass never takes it for a chip of the stash.
        const int quality = first.quality + 1;
        // The new entry joins the next quality of the same slot. Twelve pieces of slot 3, quality
        // 2, with a need of 5 make 2 chips, entered as quality 3 under key 3 * 100 + 3 = 303,
        // where they can meet real chips of that key.
        work.push_back(
            std::make_shared<LobbyChipManager::EquipComposeCalculateData>(LobbyChipManager::EquipComposeCalculateData{
                -std::abs(first.itemId), first.slot, quality, static_cast<int>(std::min(made, kMaxComposed)),
                first.slot * 100 + quality}));
        composed = true;
    }
    return composed;
}

}  // namespace

// Operation type, then condition id, then the lobby skill attributes that condition reaches. Read
// by `GetNowChipAddLobbySkillAttri`, which falls back to type 1 for unlisted types, so the empty
// entry for 1 must stay.
const std::map<int, std::map<int, std::vector<int>>> LobbyChipManager::operationAttriDic = {
    {1, {}},
    {2, {{10009, {4, 5, 6}}, {10008, {2, 4, 5, 6}}}},
};

// Two kinds of handler are set up: the first group takes the content of a reply, while the reply
// handlers see the outcome of a request and read the stash again when it calls for that.
void LobbyChipManager::Init() {
    SocketManager::RegisteHandler<md::CMD_GET_USER_STASH>({this, &LobbyChipManager::GetUserStashResp});
    SocketManager::RegisteHandler<md::CMD_GET_ALL_CLIP_DATA>({this, &LobbyChipManager::OnGetAllClipDataRsp});
    SocketManager::RegisteHandler<md::CMD_UPGRADE_EQUIPMENT>({this, &LobbyChipManager::OnUpgradeEquipmentRsp});
    SocketManager::RegisteHandler<md::CMD_EQUIP_ITEM>({this, &LobbyChipManager::EquipItemRsp});
    SocketManager::RegisteHandler<md::CMD_COMPOSE_ITEM>({this, &LobbyChipManager::ComposeItemRsp});
    SocketManager::RegisteHandler<md::CMD_CHANGE_STASH_ITEM_LOCK_STATUS>(
        {this, &LobbyChipManager::OnStashItemLockStatusChange});
    SocketManager::RegisteHandler<md::CMD_PREVIEW_STASH_ITEM>({this, &LobbyChipManager::OnPreviewStashItemRsp});
    SocketManager::RegisteHandler<md::CMD_SELECT_PACKAGE_ID>({this, &LobbyChipManager::OnSelectPackageIdRsp});
    SocketManager::RegisteHandler<md::CMD_PURIFY_ITEM>({this, &LobbyChipManager::OnPurifyItemRsp});
    SocketManager::RegisteReplyHandler<md::CMD_UPGRADE_EQUIPMENT>(
        {this, &LobbyChipManager::ReadStashAgainAfterFailure});
    SocketManager::RegisteReplyHandler<md::CMD_EQUIP_ITEM>({this, &LobbyChipManager::ReadStashAgainAfterFailure});
    SocketManager::RegisteReplyHandler<md::CMD_COMPOSE_ITEM>({this, &LobbyChipManager::ReadStashAgainAfterFailure});
    SocketManager::RegisteReplyHandler<md::CMD_PURIFY_ITEM>({this, &LobbyChipManager::ReadStashAgainAfterFailure});
    // This command has no content handler above, because `UpdateSuperChipSlotInfoReq` awaits the
    // answer and stores it itself.
    SocketManager::RegisteReplyHandler<md::CMD_UPDATE_ULTIMATE_CLIP_SLOT_LIST>(
        {this, &LobbyChipManager::ReadStashAgainAfterFailure});
    EventDispatcher::Add(kOnChipNoticeCountChange, {this, &LobbyChipManager::OnChipCountChange});
    // Mends one account's chips and compose dot showing for the next: the stash is forgotten at a return to login.
    EventDispatcher::Add(kOnBackToLogIn, {this, &LobbyChipManager::Forget});
    LoadTables();
}

// Clears before filling, so running it again does not double the lists or the level counts. The
// maps and `sortedSlots_` keep pointers to table rows rather than copies, so they must be rebuilt
// if the tables are ever loaded anew.
void LobbyChipManager::LoadTables() {
    equipLevelDic.clear();
    equipMaxLevelDic.clear();
    chipTypeToSlotDic.clear();
    sortedSlots_.clear();
    // Gives the six slots an entry even when the table has no rows for them, so their highest
    // level is then 0.
    for (int slot = 1; slot <= kLastSlot; ++slot) {
        equipLevelDic[slot] = {};
        equipMaxLevelDic[slot] = 0;
    }
    for (const auto& row : Configs::EquipLevelConfig()) {
        equipLevelDic[row.EquipId][row.Level] = &row;
        // The highest level is a count of rows, not the largest level seen: rows for levels 0, 1,
        // 2 and 3 give 3. This holds as long as the table has no gaps in its levels.
        if (row.Level != 0) ++equipMaxLevelDic[row.EquipId];
    }
    for (const auto& row : Configs::EquipBaseConfig()) {
        chipTypeToSlotDic.emplace_back(row.ID, std::vector<int>(row.ChipType.begin(), row.ChipType.end()));
        sortedSlots_.push_back(&row);
    }
    std::ranges::stable_sort(sortedSlots_, {}, &Configs::EquipBaseConfigItem::Sequence);
    chipMaxQuality = 0;
    for (const auto& row : Configs::ChipType()) chipMaxQuality = std::max(chipMaxQuality, row.Quality);
}

// The order matters: with the stash gone the compose list comes out empty, so the refresh puts the
// dot out.
void LobbyChipManager::Forget() {
    equipData = nullptr;
    UpdateRedDotDatas();
}

// The registered handler stores the stash; the reply here says whether the read is to be sent again.
void LobbyChipManager::GetUserStashReq(bool) {
    // `Sending()` is evaluated while the callback is being built, so the read is noted before the
    // message goes out, and its mark travels with the callback to be matched with the answer.
    SocketManager::SendPbMsg<md::CMD_GET_USER_STASH>(
        {}, [read = stashReads_.Sending()](const ReplyOf<md::CMD_GET_USER_STASH>& reply) {
            Instance().stashReads_.Answered(read, reply);
        });
}

void LobbyChipManager::GetAllClipDataReq() { SocketManager::SendPbMsg<md::CMD_GET_ALL_CLIP_DATA>(); }

// Sends one request per filled position, since a request names a single position. For a list of
// 501, 0, 502, requests go out for positions 0 and 2. Nothing changes here: the loadout is updated
// as each answer reaches `EquipItemRsp`.
void LobbyChipManager::SendUnEquipAllReq(md::EQUIP_SLOT_POS equipSlotPos, int packageId) {
    const md::PackageMapList* loadout = Loadout(packageId);
    if (!loadout) return;
    const auto slot = std::ranges::find(loadout->list(), equipSlotPos, &md::EquipSlotItem::slot);
    // A loadout without an entry for the slot holds no chips there to take out.
    if (slot == loadout->list().end()) return;
    // Bounded by both the number of positions and the list itself, as the list may be shorter.
    for (int position = 0; position < slotNums && position < slot->equipitemlist_size(); ++position) {
        if (slot->equipitemlist(position) <= 0) continue;
        md::EquipItem request;
        request.set_equipid(equipSlotPos);
        request.set_itemid(-1);
        request.set_packageid(packageId);
        request.set_slot(position);
        SocketManager::SendPbMsg<md::CMD_EQUIP_ITEM>(request);
    }
}

// The request carries the loadout's whole ultimate list with a single slot changed, and the
// answer's list replaces the local one. A chip whose kind has no ultimate slot ends the call
// before anything is sent.
Task<> LobbyChipManager::UpdateSuperChipSlotInfoReq(int chipId, int packageId, bool isUnEequip) {
    const int target = ChipEnum::superChipTypeToChipSlotIdx(ChipIdToSuperChipIDPrefix(chipId));
    if (target < 1) co_return;
    md::UpdateUltimateClipSlotList request;
    request.set_packageid(packageId);
    // The pointer lives only in this block on purpose: it points into `equipData`, which another
    // reply may replace while the request below is awaited.
    if (const md::PackageMapList* loadout = Loadout(packageId)) {
        *request.mutable_list() = loadout->equipultimatechiplist();
        for (md::UltimateSlotData& slot : *request.mutable_list()) {
            if (slot.slotid() == target) slot.set_chipid(isUnEequip ? 0 : chipId);
        }
    }
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_UPDATE_ULTIMATE_CLIP_SLOT_LIST>(request);
    if (!reply) co_return;
    // The stash is looked up afresh after the wait, because a return to login may have dropped it
    // or a new reply replaced it meanwhile.
    if (equipData) {
        if (auto* entry = MapFind(equipData->mutable_packagemaplist(), packageId)) {
            *entry->mutable_value()->mutable_equipultimatechiplist() = reply->list();
            CombatEffectDetailManager::Instance().GetFightValueData();
            EventDispatcher::Fire(kEquipDataUltimateChipRefresh);
        }
    }
    ViewHelper::showTipView(isUnEequip ? "芯片卸载成功!" : "芯片镶嵌成功!", 1.0f);
}

// The answer is awaited but its content is not passed on, so a caller learns that the exchange has
// ended, not how it ended.
Task<> LobbyChipManager::RevivalInBattleReq(int level, md::BATTLE_LEVEL_TYPE levelMode, int revivalCnt) {
    md::ReviveInBattle request;
    request.set_level(level);
    request.set_levelmode(levelMode);
    request.set_revivecount(revivalCnt);
    co_await SocketManager::SendPbMsgTask<md::CMD_REVIVE_IN_BATTLE>(request);
}

// Needs `equipData`; the handlers calling this check it first. The whole map is overwritten, so
// pointers got earlier from `GetStashItem` must not be used afterwards.
void LobbyChipManager::ReplaceChips(const ProtoMap<md::Int32StashItemDataEntry>& chips) {
    *equipData->mutable_stashitemmap() = chips;
}

void LobbyChipManager::GetUserStashResp(const md::GetUserStashRsp& reply) {
    if (reply.has_data()) {
        // A new object is made instead of changing the old one, so whoever still shares the former
        // stash keeps it unchanged. A reply without data leaves the present stash in place.
        equipData = std::make_shared<md::UserStash>(reply.data());
        UpdateRedDotDatas();
        EventDispatcher::Fire(kEquipDataRefresh);
    }
    // Runs even when the reply brought no data, so the fight figures are asked for in either case.
    CombatEffectDetailManager::Instance().FirstReqFightValInfo();
}

// A reply that comes before the stash (or after a return to login) has nothing to change, so the handlers below do
// nothing without one.
void LobbyChipManager::OnGetAllClipDataRsp(const md::GetAllClipDataRsp& reply) {
    if (!equipData) return;
    ReplaceChips(reply.stashitemmap());
    UpdateRedDotDatas();
    EventDispatcher::Fire(kEquipDataStashRefresh);
}

void LobbyChipManager::OnUpgradeEquipmentRsp(const md::UpgradeEquipmentRsp& reply) {
    // An empty map is taken as no news rather than as all slot levels being lost, since the next
    // step would overwrite them.
    if (!equipData || reply.equipitemmap().empty()) return;
    *equipData->mutable_equipitemmap() = reply.equipitemmap();
    EventDispatcher::Fire(kEquipDataLvRefresh);
    if (!reply.isall()) UIManager::OpenWindow(WindowModel::CommonMsgView, {std::string("升级成功!")});
    UpdateRedDotDatas();
    SoundManager::Instance().PlaySound(kUpgradeSound);
    CombatEffectDetailManager::Instance().GetFightValueData();
}

// Both halves must change together: the loadouts say which chips sit in which slot, while the
// chips carry the loadouts that wear them, which the compose list reads to keep one copy back.
void LobbyChipManager::EquipItemRsp(const md::EquipItemRsp& reply) {
    if (!equipData) return;
    *equipData->mutable_packagemaplist() = reply.packagemaplist();
    ReplaceChips(reply.stashitemmap());
    UpdateRedDotDatas();
    EventDispatcher::Fire(kEquipDataSlotRefresh);
    CombatEffectDetailManager::Instance().GetFightValueData();
}

void LobbyChipManager::ComposeItemRsp(const md::ComposeItemRsp& reply) {
    if (equipData) {
        ReplaceChips(reply.stashitemmap());
        // This answer updates only the chips here, so the full stash is requested as well; the dot
        // and the fight figures are refreshed now without waiting for it.
        GetUserStashReq();
        EventDispatcher::Fire(kEquipDataStashRefresh);
        if (!reply.rewardlist().empty())
            UIManager::OpenWindow(WindowModel::CommonRewardView, {RewardList(reply.rewardlist())});
        UpdateRedDotDatas();
        CombatEffectDetailManager::Instance().GetFightValueData();
    }
    UIManager::OpenWindow(WindowModel::CommonMsgView, {std::string("合成成功!")});
}

void LobbyChipManager::OnStashItemLockStatusChange(const md::ChangeStashItemLockStatusRsp& reply) {
    if (!equipData) return;
    // `GetStashItem` returns a const pointer, but it points into `equipData`, which is not const,
    // so the cast allows changing the chip in place.
    if (auto* chip = const_cast<md::StashItemData*>(GetStashItem(reply.itemid()))) {
        chip->set_islock(reply.islock());
        EventDispatcher::Fire(kStashItemLockStatusChange);
    }
    CombatEffectDetailManager::Instance().GetFightValueData();
    // A locked chip is left out of composing, so locking or unlocking may turn the dot off or on.
    UpdateRedDotDatas();
}

void LobbyChipManager::OnPreviewStashItemRsp(const md::PreviewStashItemRsp& reply) {
    if (!equipData) return;
    if (auto* chip = const_cast<md::StashItemData*>(GetStashItem(reply.itemid()))) {
        chip->set_isviewed(true);
        EventDispatcher::Fire(kPreviewStashItemStatusChange);
    }
    UpdateRedDotDatas();
}

void LobbyChipManager::OnSelectPackageIdRsp(const md::SelectPackageIdRsp& reply) {
    if (!equipData) return;
    equipData->set_currentpackageid(reply.packageid());
    CombatEffectDetailManager::Instance().GetFightValueData();
    EventDispatcher::Fire(kEquipPackageSelectChange);
}

void LobbyChipManager::OnPurifyItemRsp(const md::PurifyItemRsp& reply) {
    if (!equipData) return;
    ReplaceChips(reply.stashitemmap());
    EventDispatcher::Fire(kEquipDataStashRefresh);
    CombatEffectDetailManager::Instance().GetFightValueData();
    UpdateRedDotDatas();
}

// Asks for the chips alone, not the full stash; loadouts and slot levels stay as they are.
void LobbyChipManager::OnChipCountChange() { GetAllClipDataReq(); }

// Without a stash there is nothing that a failed change could have left out of date, so no read is
// sent.
void LobbyChipManager::ReadStashAgainAfterFailure(const AnyReply& reply) {
    if (reply.CallsForReread() && equipData) stashReads_.ReadNow();
}

void LobbyChipManager::SendLevelUp(const md::UpgradeEquipment& request,
                                   Delegate<const ReplyOf<md::CMD_UPGRADE_EQUIPMENT>&> callback) {
    // While a stash read or the item counts are in doubt, the request is dropped silently and the
    // callback is not called, so a caller must not wait for it to clear its own state.
    if (stashReads_.InDoubt() || LobbyPlayerDataManager::Instance().ItemCountsInDoubt()) return;
    // The empty key is the same for all level-ups, unlike equipping, which is keyed by the chip's
    // id.
    levelingUp_.Send<md::CMD_UPGRADE_EQUIPMENT>({}, request, std::move(callback));
}

void LobbyChipManager::SendEquip(const md::EquipItem& request, Delegate<const ReplyOf<md::CMD_EQUIP_ITEM>&> callback) {
    equipping_.Send<md::CMD_EQUIP_ITEM>(request.itemid(), request, std::move(callback));
}

// Null before the stash has come or for an unknown loadout. The pointer leads into `equipData`, so
// it must not be kept across a reply or an await.
const md::PackageMapList* LobbyChipManager::Loadout(int packageId) const {
    const auto* entry = equipData ? MapFind(equipData->packagemaplist(), packageId) : nullptr;
    return entry ? &entry->value() : nullptr;
}

int LobbyChipManager::GetCurrentPackageId() const { return equipData ? equipData->currentpackageid() : 1; }

// Null when the slot has no entry as well as when there is no stash; `GetEquipSlotLv` turns both
// into level 0.
const md::EquipItemData* LobbyChipManager::GetEquipItemData(int slot) const {
    const auto* entry = equipData ? MapFind(equipData->equipitemmap(), slot) : nullptr;
    return entry ? &entry->value() : nullptr;
}

int LobbyChipManager::GetEquipSlotLv(int slot) const {
    const md::EquipItemData* entry = GetEquipItemData(slot);
    return entry ? entry->level() : 0;
}

const Configs::EquipLevelConfigItem* LobbyChipManager::GetEquipLevelCfg(int slot, int level) const {
    const auto levels = equipLevelDic.find(slot);
    if (levels == equipLevelDic.end()) return nullptr;
    const auto row = levels->second.find(level);
    return row == levels->second.end() ? nullptr : row->second;
}

int LobbyChipManager::GetEquipSlotAct(int nowLv, int slot) const {
    const auto* row = GetEquipLevelCfg(slot, nowLv);
    return row ? row->Damage : 0;
}

int LobbyChipManager::GetEquipSlotMaxLv(int slot) const {
    const auto found = equipMaxLevelDic.find(slot);
    return found == equipMaxLevelDic.end() ? 0 : found->second;
}

const md::EquipSlotItem* LobbyChipManager::GetEquipSlotItemData(int slot) const {
    return GetEquipSlotItemData(slot, GetCurrentPackageId());
}

const md::EquipSlotItem* LobbyChipManager::GetEquipSlotItemData(int slot, int packageId) const {
    const md::PackageMapList* loadout = Loadout(packageId);
    if (!loadout) return nullptr;
    const auto found = std::ranges::find(loadout->list(), slot, &md::EquipSlotItem::slot);
    return found == loadout->list().end() ? nullptr : &*found;
}

// `nullopt` means there is no loadout to look at, an empty list that the loadout has nothing for
// the slot. The list is copied as stored, so unfilled positions with ids below 1 may be in it and
// callers must skip them.
std::optional<std::vector<int>> LobbyChipManager::GetEquipItemListBySlot(int slot) const {
    const md::PackageMapList* loadout = Loadout(GetCurrentPackageId());
    if (!loadout) return std::nullopt;
    std::vector<int> chips;
    for (const md::EquipSlotItem& item : loadout->list()) {
        if (item.slot() == slot) chips.insert(chips.end(), item.equipitemlist().begin(), item.equipitemlist().end());
    }
    return chips;
}

bool LobbyChipManager::IsEquipAnyChip(int curSelectPackage) const {
    const md::PackageMapList* loadout = Loadout(curSelectPackage);
    if (!loadout || loadout->list().empty()) return false;
    return !ChipConditionHelper::NormalChips(*loadout).empty() || !ChipConditionHelper::SuperChips(*loadout).empty();
}

// Looks for a worn chip with the same skill type and compares ids, not qualities. If chip 1203 is
// asked about and 1205 with the same skill is worn, the answer is true with `higher` and false
// without. An equal id counts as higher, so the chip itself being worn also gives true with
// `higher`.
bool LobbyChipManager::SlotHoldsSameSkill(int curChipId, int slot, bool higher) const {
    const auto chips = GetEquipItemListBySlot(slot);
    if (!chips) return false;
    const auto* current = Chip(curChipId);
    const int skill = current ? current->ChipSkillType : 0;
    return std::ranges::any_of(*chips, [&](int id) {
        // Ids below 1 mark positions without a chip and are not looked up in the table.
        const auto* chip = id >= 1 ? Chip(id) : nullptr;
        return chip && chip->ChipSkillType == skill && (higher ? id >= curChipId : id < curChipId);
    });
}

bool LobbyChipManager::CheckEquipTypeIsSame(int curChipId, md::EQUIP_SLOT_POS slot, int) const {
    return SlotHoldsSameSkill(curChipId, slot, true);
}

bool LobbyChipManager::CheckIsCanEquipUp(int curChipId, md::EQUIP_SLOT_POS slot, int) const {
    return SlotHoldsSameSkill(curChipId, slot, false);
}

bool LobbyChipManager::CheckEquipUltimateTypeIsSame(int curChipId) const {
    const md::PackageMapList* loadout = Loadout(GetCurrentPackageId());
    if (!loadout) return false;
    const int slotId = ChipEnum::superChipTypeToChipSlotIdx(ChipIdToSuperChipIDPrefix(curChipId));
    return std::ranges::any_of(loadout->equipultimatechiplist(), [&](const md::UltimateSlotData& slot) {
        // The remainder by `kChipFamily` ties together chips of one family, and within it a worn
        // id equal to or above the asked one counts. The test for 1 keeps emptied slots, which
        // hold 0, from matching.
        return slot.chipid() >= 1 && slot.chipid() >= curChipId &&
               slot.chipid() % kChipFamily == curChipId % kChipFamily && slot.slotid() == slotId;
    });
}

// Needs a real chip id: taking out an ultimate chip sets its slot to 0, so asking for 0 would
// match such a slot.
bool LobbyChipManager::IsEquipUltimateChipById(int chipId, int selectPackageId) const {
    const md::PackageMapList* loadout = Loadout(selectPackageId);
    return loadout && std::ranges::any_of(loadout->equipultimatechiplist(),
                                          [&](const md::UltimateSlotData& slot) { return slot.chipid() == chipId; });
}

// Searches by the chip's own id instead of the map key, so the cost grows with the stash. The
// pointer is good until the next reply that replaces the chips.
const md::StashItemData* LobbyChipManager::GetStashItem(int chipId) const {
    if (!equipData) return nullptr;
    for (const auto& entry : equipData->stashitemmap()) {
        if (entry.value().itemid() == chipId) return &entry.value();
    }
    return nullptr;
}

std::vector<int> LobbyChipManager::GetChipEffectiveSkillList(int chipId) {
    const auto* chip = Chip(chipId);
    if (!chip) return {};
    std::vector<int> skills(chip->EffectiveSkill.begin(), chip->EffectiveSkill.end());
    // Sorts a copy, highest id first; the table row keeps its order.
    std::ranges::sort(skills, std::greater());
    return skills;
}

const Configs::SkillBaseItem* LobbyChipManager::GetSkillCfgBySkillId(int SkillId) {
    return Configs::SkillBase().Find(SkillId);
}

std::string LobbyChipManager::GetSkillIconPathBySkillId(int SkillId) {
    const auto* skill = GetSkillCfgBySkillId(SkillId);
    return skill ? IconAddress(skill->Icon) : "";
}

// Takes a chip id and goes through the chip's type, whereas `ChipTypeToSuperChipIDPrefix` takes
// the type itself. An unknown chip gives 0.
int LobbyChipManager::ChipIdToSuperChipIDPrefix(int chipId) {
    const auto* chip = Chip(chipId);
    return chip ? ChipKind(chip->ChipType) : 0;
}

int LobbyChipManager::ChipTypeToSuperChipIDPrefix(int chipType) { return ChipKind(chipType); }

// Expects a chip type, not a chip id: type 30702 has kind 7 and passes, type 302 has kind 3 and
// does not. `ChipConditionHelper::IsSuperChip` is the one called with an id in this class.
bool LobbyChipManager::IsSuperChip(int chipType) { return ChipKind(chipType) > kLastSlot; }

// The first slot in table order that lists the type wins; 0 means no slot takes it.
int LobbyChipManager::ChipTypeToSlotPos(int chipType) const {
    for (const auto& [slot, types] : chipTypeToSlotDic) {
        if (std::ranges::count(types, chipType) > 0) return slot;
    }
    return 0;
}

int LobbyChipManager::ChipTypeToSlotPosIndex(int chipType) const { return ChipTypeToSlotPos(chipType); }

// Returns stash chips that composing would use up, with their counts, not the chips it would make.
// The passes work on entries made here, so the stash itself is not changed by asking.
std::vector<PropDataBase> LobbyChipManager::GetCanComposeList() const {
    std::vector<PropDataBase> result;
    if (!equipData) return result;
    ComposeList work;
    for (const auto& entry : equipData->stashitemmap()) {
        const md::StashItemData* item = &entry.value();
        const auto* chip = Chip(item->itemid());
        const auto* type = chip ? Configs::ChipType().Find(chip->ChipType) : nullptr;
        if (item->islock() || !type) continue;
        // A negative count from the server would take pieces off the other chips of its group.
        if (item->num() < 0) {
            Log::LogError("芯片{0}的数量{1}无效", item->itemid(), item->num());
            continue;
        }
        const bool super = ChipConditionHelper::IsSuperChip(item->itemid());
        const int slot = super ? ChipKind(chip->ChipType) : ChipTypeToSlotPosIndex(chip->ChipType);
        // A worn ordinary chip keeps one copy; an ultimate chip composes whole, worn or not.
        const int num = super || item->packageid().empty() ? item->num() : item->num() - 1;
        // The key combines slot and quality: slot 2 with quality 3 gives 203. Qualities must stay
        // below 100, or they would run into the next slot's keys.
        work.push_back(std::make_shared<EquipComposeCalculateData>(
            EquipComposeCalculateData{item->itemid(), slot, type->Quality, num, slot * 100 + type->Quality}));
    }
    // Rising passes let the chips made at one quality feed the next: with a need of 5, 25 chips of
    // quality 1 count as 5 of quality 2, and those as 1 of quality 3. Stopping short of the
    // highest quality keeps those chips out, as there is nothing above them to make.
    for (int useLv = 1; useLv < chipMaxQuality; ++useLv) CalculateCompose(result, work, useLv);
    return result;
}

// Sorts the caller's own list and returns it again, so no copy is made.
std::vector<PropDataBase>& LobbyChipManager::SortChipList(std::vector<PropDataBase>& list) const {
    const auto order = [this](const PropDataBase& prop) {
        const auto* chip = Chip(prop.propID);
        const auto* type = chip ? Configs::ChipType().Find(chip->ChipType) : nullptr;
        if (!type) return 0.0;
        // Packs three criteria into one number: higher quality first, then lower slot, then lower
        // id. Quality 5 in slot 2 gives 5,000,000 + 9,800,000 + 90,000, ahead of quality 4 in slot
        // 1 with 4,000,000 + 9,900,000 + 90,000. Slots 0 to 6 differ by at most 600,000, so they
        // cannot outweigh a step of quality. Chips missing from the tables get 0 and sink to the
        // end.
        return type->Quality * 1e6 + (100 - ChipTypeToSlotPosIndex(chip->ChipType)) * 1e5 + 9e4 - prop.propID / 1e6;
    };
    std::ranges::stable_sort(list, std::greater(), order);
    return list;
}

void LobbyChipManager::UpdateRedDotDatas() const {
    // The dot is a yes or no, so it gets 1 however many chips could be used. The whole compose
    // calculation runs for it each time.
    RedDotManager::setRedDotCount(kComposeRedDot, GetCanComposeList().empty() ? 0 : 1);
}

std::string LobbyChipManager::GetQualityColorHex(int quality) { return wk::GetQualityColorHex(quality); }

std::string LobbyChipManager::GetQualityNameStr(int quality) { return wk::GetQualityNameStr(quality); }

std::string LobbyChipManager::GetQualityStr(int quality, const std::string& rep) {
    return "<color=" + GetQualityColorHex(quality) + ">" + GetQualityNameStr(quality) + rep + "</color>";
}

// Leaves `{0}` inside the colour tag for the caller to fill in by formatting; `GetQualityStr`
// instead writes the quality's name there.
std::string LobbyChipManager::GetQualityColorFormatStr(int quality) {
    return "<color=" + GetQualityColorHex(quality) + ">{0}</color>";
}

Color LobbyChipManager::GetQualityColor(int quality) { return Utils::HexColorToColor(GetQualityColorHex(quality)); }

std::string LobbyChipManager::GetEffectPathByQuality(int quality) {
    switch (quality) {
        case 5: return UIEffect("ui_fx_outfit_orange");
        case 6: return UIEffect("ui_fx_outfit_red");
        case 7: return UIEffect("ui_fx_outfit_colored");
        default: return "";
    }
}

std::string LobbyChipManager::GetChipDesc(const Configs::ChipConfigItem* cfg) {
    return cfg ? PropHelper::GetChipDesc(cfg->ChipID) : "";
}

// The number of lines varies: a chip without initial attack has just its skill name, so a second
// line must not be taken for granted.
std::vector<std::string> LobbyChipManager::GetChipDescs(const Configs::ChipConfigItem* cfg) {
    if (!cfg) return {};
    if (cfg->InitialAttack <= 0) return {cfg->BuffSkillName};
    return {cfg->BuffSkillName, Format("攻击力+{0}", cfg->InitialAttack)};
}

std::string LobbyChipManager::GetChipBoxRatioStr(const Configs::Array<Configs::Array<float>>& ratios) {
    return wk::GetChipBoxRatioStr(ratios);
}

float LobbyChipManager::GetPlayerNowEquipAct() const {
    return GetPlayerNowEquipActWithSkills(ActiveSkillManager::Instance().GetPlayerBattleSkillAct());
}

float LobbyChipManager::GetPlayerNowEquipActWithSkills(float battleSkillAct) const {
    // The optional has to outlive the call below, which gets a pointer into it.
    const std::optional<WornArmour> armour = LobbyArmorManager::Instance().GetAllArmorAddActCalculateData();
    return GetPlayerNowEquipAct(
        {.slotLevels = equipData ? &equipData->equipitemmap() : nullptr,
         .weaponData = LobbyGunManager::Instance().SrvData(),
         .roleData = LobbyRoleManager::Instance().Data(),
         .mercenaryData = MercenaryManager::Instance().GetSeverUserMercenaryData(),
         .armorData = armour ? &*armour : nullptr,
         .battleSkillAct = battleSkillAct,
         .collectAct = CollectConditionHelper::GetCurNowCollectAttackVal(
             CollectSysMgr::Instance().collectData().GetSrvCollectMap()),
         .artifactAct = ArtifactConditionHelper::GetCurArtifactAttackVal(ArtifactManager::Instance().Records())});
}

// The combat skills, collections and artifacts come as their shares, not their maps: each caller works them out from
// the records it holds, and a battle adds the collections' and artifacts' shares beside this one.
float LobbyChipManager::GetPlayerNowEquipAct(const EquipActSources& sources) const {
    // A table without the base attack row starts from none rather than failing every attack figure.
    const auto* base = Configs::BattleConfig().Find(kBaseAttackRow);
    float attack = base ? static_cast<float>(base->ParamInt) : 0;
    if (sources.slotLevels) {
        // The six slots' damage is summed as whole numbers and converted once. Without slot data
        // this whole part is left out, not counted at level 1.
        int damage = 0;
        for (const auto& slot : Configs::EquipBaseConfig()) {
            const auto* entry = MapFind(*sources.slotLevels, slot.ID);
            // A slot the server has no entry for counts at level 1 here, while `GetEquipSlotLv`
            // reports 0 for it.
            damage += GetEquipSlotAct(entry ? entry->value().level() : 1, slot.ID);
        }
        attack += static_cast<float>(damage);
    }
    attack += static_cast<float>(LobbyGunManager::GetCurWeaponAttackValFromSrvData(sources.weaponData));
    attack += LobbyRoleManager::GetAllRoleAddCommonAttri(sources.roleData, ESkillAttribute::RoleAct);
    attack += static_cast<float>(MercenaryManager::GetAddAttackVal(sources.mercenaryData));
    attack += sources.battleSkillAct;
    attack += LobbyArmorManager::GetAllArmorAddAct(sources.armorData);
    attack += sources.collectAct;
    attack += sources.artifactAct;
    return attack;
}

int LobbyChipManager::GetPlayerNowAct() const {
    const float equip = GetPlayerNowEquipAct();
    const float chips = GetPlayerNowChipActAdd();
    const float story = LobbyStoryManager::Instance().GetStoryAttriAdd(EChipSkillType::Act);
    // Rounded down once, after adding: 100.6 + 20.7 + 5.2 = 126.5 gives 126, where rounding the
    // parts first would give 125.
    return FloorToInt(equip + chips + story);
}

float LobbyChipManager::GetPlayerNowChipActAdd() const {
    // Before the stash has come no chip is worn.
    return equipData ? GetPlayerNowChipActAdd(equipData.get(), GetPlayerNowEquipAct(), 0) : 0;
}

float LobbyChipManager::GetPlayerNowChipActAdd(const md::UserStash* stash, float actBase, float addRate) const {
    const ChipActParams params = GetPlayerNowChipActParmas(stash);
    // The shares are added before they meet the base: a rate of 0.1 with an extra 0.05 on a base
    // of 1000, plus a flat 30, gives 180. The base itself is not part of the result.
    return (params.rate + addRate) * actBase + static_cast<float>(params.flat);
}

// The pair comes as a struct of named fields: `flat` is the tuple's first item, `rate` its second.
ChipActParams LobbyChipManager::GetPlayerNowChipActParmas(const md::UserStash* stash) {
    return ChipConditionHelper::GetPlayerNowChipActParmas(stash);
}

float LobbyChipManager::GetPlayerNowChipInitActAdd() const {
    return ChipConditionHelper::GetPlayerNowChipInitActAdd(equipData.get());
}

float LobbyChipManager::GetPlayerNowChipBaseAttriAdd(const md::UserStash* stash, EChipSkillType skillType,
                                                     int readIndex) {
    return ChipConditionHelper::GetPlayerNowChipBaseAttriAdd(stash, skillType, readIndex);
}

float LobbyChipManager::GetNowChipAddTypeAttri(int attriTypeId) const {
    return ChipConditionHelper::GetNowChipAddTypeAttri(equipData.get(), attriTypeId);
}

OrderedMap<SkillID, ConditionRows> LobbyChipManager::GetNowChipsSkillBattleBuff(const md::UserStash* stash) {
    return ChipConditionHelper::GetNowChipsSkillBattleBuff(stash);
}

OrderedMap<AttackAttr, float> LobbyChipManager::GetNowChipsActAttriBuff(const md::UserStash* stash) {
    return ChipConditionHelper::GetNowChipsActAttriBuff(stash);
}

ConditionMap LobbyChipManager::GetNowChipsConditionBattleBuff(const md::UserStash* stash) {
    return ChipConditionHelper::GetNowChipsConditionBattleBuff(stash);
}

// Adds up what the ordinary chips of the current loadout give one attribute of one lobby skill. A
// chip's links and its ratios go in parallel, so link `i` takes its value from ratio `i`. Ultimate
// chips are not counted.
float LobbyChipManager::GetNowChipAddLobbySkillAttri(int skillId, int attriId, int findOperationType) const {
    const md::PackageMapList* loadout = equipData ? ChipConditionHelper::CurrentLoadout(*equipData) : nullptr;
    if (!loadout) return 0;
    // An operation type outside the table reaches no condition, as type 1 does.
    const auto& reached = operationAttriDic.contains(findOperationType) ? operationAttriDic.at(findOperationType)
                                                                        : operationAttriDic.at(1);
    float sum = 0;
    for (const int chipId : ChipConditionHelper::NormalChips(*loadout)) {
        const auto* chip = Chip(chipId);
        const auto* type = chip ? Configs::ChipSkillType().Find(chip->ChipSkillType) : nullptr;
        if (!type) continue;
        const auto& links = type->LinkSkillAttributeID;
        for (int i = 0; i < links.Count(); ++i) {
            const auto& link = links[i];
            if (link.Count() <= 2) continue;
            const int kind = Truncate(link[0]);
            // Kind 5 links read as kind, condition, skill. They go through the table of reached
            // attributes instead of `SkillAttribute`, so they are settled here and skip the checks
            // below.
            if (kind == 5) {
                if (Truncate(link[2]) != skillId) continue;
                const auto condition = reached.find(Truncate(link[1]));
                if (condition == reached.end() || std::ranges::count(condition->second, attriId) == 0) continue;
                // For this one pair of condition and attribute the fixed share replaces the chip's
                // own ratio, whatever the table holds for it.
                const bool cooldown = condition->first == kShortenedCooldown && attriId == kCooldownAttribute;
                // A condition row past the chip's values adds nothing rather than reading past them.
                sum += cooldown ? kShortenedCooldownShare : chip->SkillRatio.ValueOr(i, 0);
                continue;
            }
            // Kind 1 names no skill and reads as kind, attribute, operation, so it applies to
            // whichever skill is asked about. Kinds 2 and 3 have the skill in second place, which
            // moves the other two along by one and needs four values: 2, 3001, 12, 1 means skill
            // 3001, attribute 12, operation 1.
            if (kind < 1 || kind > 3 || (kind != 1 && (link.Count() < 4 || Truncate(link[1]) != skillId))) continue;
            const int attribute = Truncate(link[kind == 1 ? 1 : 2]);
            const float operation = link[kind == 1 ? 2 : 3];
            const auto* row = Configs::SkillAttribute().Find(attribute);
            // The operation has to agree in the link and in the attribute's row, so that a share
            // is not added to a flat amount.
            if (operation != findOperationType || !row || row->LinkLobbySkillAttribute != attriId ||
                row->OperationType != findOperationType) {
                continue;
            }
            // A chip with fewer ratios than its type has links is reported and that link is
            // skipped; its other links still count.
            if (i >= chip->SkillRatio.Count()) {
                Log::LogError("芯片{0},其对应类型{1}的参数配置个数{2}-{3}与LinkSkillAttributeID属性个数不符{4}", chipId,
                              chip->ChipSkillType, chip->SkillRatio.Count(), i, link.Count());
                continue;
            }
            sum += chip->SkillRatio[i];
        }
    }
    return sum;
}

// Every caller adds into a map of its own, so the target is always changed in place (no `useOrigin` copy).
void LobbyChipManager::MergeDmgAttriDic(OrderedMap<AttackAttr, float>& target,
                                        const OrderedMap<AttackAttr, float>& merge) {
    for (const auto& [attribute, value] : merge) target[attribute] += value;
}

// Gives back one row per input row, in the same order, with an empty row where nothing could be
// converted. `MergeConditionDic` passes over those empty rows.
ConditionRows LobbyChipManager::ChipAttriToContiditionAttri(const ConditionRows& attris) {
    constexpr std::pair<int, float> kConditionOfKind[] = {{1, 10001}, {2, 10002}, {4, 10003}};
    ConditionRows rows;
    for (const ConditionRow& attri : attris) {
        ConditionRow& row = rows.emplace_back();
        // A row without values has no kind to read; it converts to nothing, as a row of an unknown kind does.
        if (attri.empty()) continue;
        const int kind = Truncate(attri[0]);
        if (kind == 5) {
            // The kind is cut off because the condition id already follows it: 5, 10008, 3001, 0.2
            // becomes 10008, 3001, 0.2.
            row = ConditionRow(std::vector<float>(attri.begin() + 1, attri.end()));
            continue;
        }
        // Here the kind is replaced by its condition id and the length stays: 1, 12, 2, 0.3
        // becomes 10001, 12, 2, 0.3. A kind that is not listed, such as 3, leaves the row empty.
        for (const auto& [from, condition] : kConditionOfKind) {
            if (kind != from) continue;
            row = attri;
            row[0] = condition;
        }
    }
    return rows;
}

// Into the caller's own map, as with `MergeDmgAttriDic` (no `useOriginal` copy); the map holds its rows by value, so
// adding to a list in place changes no other holder's.
void LobbyChipManager::MergeConditionDic(ConditionMap& target, std::span<const ConditionRow> needMerge,
                                         std::span<const int> needSkipCondition) {
    for (const ConditionRow& row : needMerge) {
        if (row.empty()) continue;
        const int id = Truncate(row[0]);
        if (std::ranges::count(needSkipCondition, id) > 0) continue;
        ConditionRows& rows = target[id];
        // New rows go to the front, so their order is reversed: merging a, then b, into a list
        // holding c gives b, a, c. `needMerge` must not view a list inside `target`, since the
        // insertion may move the rows being read.
        rows.insert(rows.begin(), row);
    }
}

}  // namespace wk
