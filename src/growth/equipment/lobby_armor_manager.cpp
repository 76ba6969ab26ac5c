#include "growth/equipment/lobby_armor_manager.h"

#include <algorithm>

#include "config/tables/armor_attribute.h"
#include "config/tables/armor_attribute_items.h"
#include "config/tables/armor_item.h"
#include "config/tables/armor_level.h"
#include "config/tables/armor_quality.h"
#include "config/tables/equip_base_config.h"
#include "config/tables/global_base_config.h"
#include "core/log/log.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/base/math.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/profile/fight_value/combat_effect_detail_manager.h"
#include "net/session/socket_manager.h"
#include "proto/stash/ctl_stash.pb.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kRefundShareRow = 36;
constexpr int kQualityDigits = 100;

const Configs::ArmorItemItem* Armor(int itemId) { return itemId > 0 ? Configs::ArmorItem().Find(itemId) : nullptr; }

void Toast(const char* text) { UIManager::OpenWindow(WindowModel::CommonMsgView, {std::string(text)}); }

void RefreshFightValue() { CombatEffectDetailManager::Instance().GetFightValueData(); }

/// A change whose reply body is empty carries nothing to apply: the armour stays as it was and nothing is shown.
bool SaysNothing(const google::protobuf::MessageLite& reply) { return reply.ByteSizeLong() == 0; }

/// The open attribute positions of an item.
int OpenPositions(const Configs::ArmorItemItem& armor) {
    return (armor.Attributes1 > 0) + (armor.Attributes2 > 0) + (armor.Attributes3 > 0);
}

/// The attribute of each position, in position order, with the value the server sent for it.
template <class Missing>
std::vector<ArmorAttri> ReadAttris(const ProtoMap<md::Int32Int32Entry>& positions,
                                   const ProtoMap<md::Int32FloatEntry>& values, Missing missing,
                                   const std::function<float(int attrId, float value)>& adjust) {
    std::vector<const md::Int32Int32Entry*> sorted;
    for (const auto& entry : positions) sorted.push_back(&entry);
    std::ranges::stable_sort(sorted, {}, &md::Int32Int32Entry::key);
    std::vector<ArmorAttri> attris;
    for (const md::Int32Int32Entry* position : sorted) {
        const int itemsId = position->value();
        const auto* items = Configs::ArmorAttributeItems().Find(itemsId);
        // A row without its attribute names none, so the position is skipped as an unlisted one is.
        if (!items || items->AttributeValue.empty()) continue;
        const int attrId = items->AttributeValue[0];
        const auto* value = MapFind(values, itemsId);
        if (!value) missing(itemsId);
        attris.emplace_back(attrId, FloorToInt(adjust(attrId, value ? value->value() : 0)));
    }
    return attris;
}

std::vector<ArmorAttriLine> Named(const std::vector<ArmorAttri>& attris) {
    std::vector<ArmorAttriLine> lines;
    for (const auto& [attrId, value] : attris) {
        if (const auto* row = Configs::ArmorAttribute().Find(attrId)) lines.emplace_back(row->SkillName, value);
    }
    return lines;
}

}  // namespace

void LobbyArmorManager::Init() {
    SocketManager::RegisteHandler<md::CMD_GET_USER_DEFENCE_DATA>({this, &LobbyArmorManager::OnGetUserDefenceDataRsp});
    SocketManager::RegisteHandler<md::CMD_EQUIP_DEFENCE_ITEM>({this, &LobbyArmorManager::OnEquipDefenceItemRsp});
    SocketManager::RegisteHandler<md::CMD_DECOMPOSE_DEFENCE_ITEM>(
        {this, &LobbyArmorManager::OnDecomposeDefenceItemRsp});
    SocketManager::RegisteHandler<md::CMD_UPGRADE_DEFENCE_QUALITY>(
        {this, &LobbyArmorManager::OnUpgradeDefenceQualityRsp});
    SocketManager::RegisteHandler<md::CMD_PURITY_DEFENCE_ITEM>({this, &LobbyArmorManager::OnPurityDefenceItemRsp});
    SocketManager::RegisteHandler<md::CMD_PREVIEW_DEFENCE_ITEM>({this, &LobbyArmorManager::OnPreviewDefenceItemRsp});
    EventDispatcher::Add(kOnItemChangeByNotice, {this, &LobbyArmorManager::OnItemChangeByNotice});
    EventDispatcher::Add(kOnBackToLogIn, {this, &LobbyArmorManager::Forget});
    for (const auto& row : Configs::ArmorAttribute()) {
        auto& bonuses = attributeLvAddDic[row.ArmorAttributeID];
        for (const auto& pair : row.StrengthenUp) {
            // A pair without its value gives no bonus rather than one read past its end.
            if (pair.Count() >= 2) bonuses.try_emplace(pair[0], pair[1]);
        }
    }
}

void LobbyArmorManager::Forget() {
    data = nullptr;
    UpdateRedDot();
}

md::DefenceData* LobbyArmorManager::Find(const std::string& uniqueId) {
    auto* entry = data ? MapFind(data->mutable_defenceitemmap(), uniqueId) : nullptr;
    return entry ? entry->mutable_value() : nullptr;
}

void LobbyArmorManager::GetUserDefenceDataReq() { SocketManager::SendPbMsg<md::CMD_GET_USER_DEFENCE_DATA>(); }

// The callers act only on an accepted reply, so a request's callback runs only then (with the reply's body where it
// needs one): a refusal is shown by the connection layer and changes nothing here.
void LobbyArmorManager::UpgradeDefenceQualityReq(const std::string& UniqueId, int ItemId, Action callback) {
    auto& purse = LobbyPlayerDataManager::Instance();
    // Priced on the bag's counts, it waits while they are in doubt.
    if (purse.ItemCountsInDoubt()) return;
    md::UpgradeDefenceQuality request;
    request.set_uniqueid(UniqueId);
    request.set_itemid(ItemId);
    // The stones are held until the reply, so that another piece's enhancement sent meanwhile is priced on what is
    // left of them rather than on what this one is about to spend.
    const auto spend = purse.HoldSpend(GetStrengthenConsumption(ItemId));
    // An enhancement whose reply did not decode may have raised the piece and spent the stones: the armour is read
    // again rather than priced as it was.
    enhancing_.Send<md::CMD_UPGRADE_DEFENCE_QUALITY>(
        UniqueId, request, [this, callback, spend](const ReplyOf<md::CMD_UPGRADE_DEFENCE_QUALITY>& reply) {
            if (reply) callback();
            if (reply.StatusWithReply() == kStatusUndecoded) GetUserDefenceDataReq();
        });
}

void LobbyArmorManager::EquipDefenceItemReq(const std::string& UniqueId, Action callback) {
    if (decomposing_.IsHeld(UniqueId)) return;
    md::EquipDefenceItem request;
    request.set_uniqueid(UniqueId);
    // A piece put on by a request whose reply did not decode is worn all the same: the armour is read again, or it
    // would be offered for decomposing, which refuses a worn piece.
    equipping_.Send<md::CMD_EQUIP_DEFENCE_ITEM>(
        UniqueId, request, {this, [this, callback](const ReplyOf<md::CMD_EQUIP_DEFENCE_ITEM>& reply) {
                                if (reply) callback();
                                if (reply.StatusWithReply() == kStatusUndecoded) GetUserDefenceDataReq();
                                EventDispatcher::Fire(kOnEquipDefenceItemEnded);
                            }});
}

bool LobbyArmorManager::IsPuttingOn(const std::string& uniqueId) const { return equipping_.IsHeld(uniqueId); }

void LobbyArmorManager::DecomposeDefenceItemReq(const std::vector<std::string>& uniqueIds, Action callback) {
    md::DecomposeDefenceItem request;
    request.mutable_uniqueid()->Assign(uniqueIds.begin(), uniqueIds.end());
    // A piece whose putting on is on its way is worn by the time the server comes to break it down.
    if (std::ranges::any_of(uniqueIds, [this](const std::string& id) { return IsPuttingOn(id); })) return;
    // Each piece is held until the reply, so that none of them is worn before the server has broken it down.
    auto hold = decomposing_.Take(uniqueIds);
    if (hold.Keys().size() != uniqueIds.size()) return;
    SocketManager::SendPbMsg<md::CMD_DECOMPOSE_DEFENCE_ITEM>(
        request, [hold, callback](const ReplyOf<md::CMD_DECOMPOSE_DEFENCE_ITEM>& reply) mutable {
            hold.Release();
            if (reply) callback();
        });
}

void LobbyArmorManager::PurityDefenceItemReq(const std::string& uniqueId, bool IsReplace,
                                             Delegate<const md::PurityDefenceItemRsp&> callback) {
    md::PurityDefenceItem request;
    request.set_uniqueid(uniqueId);
    request.set_isreplace(IsReplace);
    // A wash's stones are held as an enhancement's are; keeping a roll costs nothing.
    const auto* piece = Find(uniqueId);
    const auto spend = IsReplace || !piece
                           ? LobbyPlayerDataManager::SpendHold()
                           : LobbyPlayerDataManager::Instance().HoldSpend(GetWashingConsumption(piece->itemid()));
    washing_.Send<md::CMD_PURITY_DEFENCE_ITEM>(uniqueId, request,
                                               [callback, spend](const ReplyOf<md::CMD_PURITY_DEFENCE_ITEM>& reply) {
                                                   if (reply) callback(*reply);
                                               });
}

// The inventory comes whole, so an empty body is the answer "owns no armour" and replaces it too: kept as old data,
// pieces decomposed by a request whose reply was lost would stay listed, and decomposing them again be refused.
void LobbyArmorManager::OnGetUserDefenceDataRsp(const md::GetUserDefenceDataRsp& reply) {
    data = std::make_shared<md::GetUserDefenceDataRsp>(reply);
    EventDispatcher::Fire(kOnGetUserDefenceDataRsp);
    UpdateRedDot();
}

void LobbyArmorManager::OnUpgradeDefenceQualityRsp(const md::UpgradeDefenceQualityRsp& reply) {
    // A reply without its piece has changed nothing to show, so it tells nothing either: no toast, no event.
    if (!reply.has_data()) return;
    if (md::DefenceData* piece = Find(reply.data().uniqueid())) *piece = reply.data();
    Toast("强化成功");
    EventDispatcher::Fire(kUpgradeDefenceQualityRsp);
    RefreshFightValue();
    UpdateRedDot();
}

void LobbyArmorManager::OnEquipDefenceItemRsp(const md::EquipDefenceItemRsp& reply) {
    if (SaysNothing(reply)) return;
    const int slot = GetSlot(reply.uniqueid());
    // Before the first data reply there is no worn-armour map to record it in; the next data reply holds it.
    if (slot > 0 && data) MapPut(data->mutable_currentequipdefencemap(), slot, reply.uniqueid());
    Toast("替换成功");
    UIManager::CloseWindow(WindowModel::ArmorCompareView);
    EventDispatcher::Fire(kOnEquipDefenceItemRsp);
    RefreshFightValue();
    UpdateRedDot();
}

void LobbyArmorManager::OnDecomposeDefenceItemRsp(const md::DecomposeDefenceItemRsp& reply) {
    if (SaysNothing(reply)) return;
    for (const std::string& uniqueId : reply.uniqueid()) {
        // Before the first data reply nothing is stored to remove; the reward still shows.
        if (!data) break;
        const int slot = GetSlot(uniqueId);
        MapErase(data->mutable_defenceitemmap(), uniqueId);
        const auto* worn = MapFind(data->currentequipdefencemap(), slot);
        if (worn && worn->value() == uniqueId) MapErase(data->mutable_currentequipdefencemap(), slot);
    }
    UIManager::OpenWindow(WindowModel::CommonRewardView, {RewardList(reply.rewardlist())});
    EventDispatcher::Fire(kOnDecomposeDefenceItemRsp);
    UpdateRedDot();
}

void LobbyArmorManager::OnPurityDefenceItemRsp(const md::PurityDefenceItemRsp& reply) {
    // As for an upgrade: without its piece the reply shows and fires nothing.
    if (!reply.has_data()) return;
    if (md::DefenceData* piece = Find(reply.data().uniqueid())) *piece = reply.data();
    Toast(reply.randomattributemap().empty() ? "替换成功" : "洗练成功");
    EventDispatcher::Fire(kOnPurityDefenceItemRsp);
    RefreshFightValue();
}

void LobbyArmorManager::OnPreviewDefenceItemRsp(const md::PreviewDefenceItemRsp& reply) {
    if (md::DefenceData* piece = Find(reply.uniqueid())) piece->set_isview(true);
}

void LobbyArmorManager::OnItemChangeByNotice(int itemId, int) {
    if (itemId == kEnhanceMaterial) UpdateRedDot();
}

void LobbyArmorManager::UpdateRedDot() const {
    bool flag = false;
    if (data) {
        for (const auto& worn : data->currentequipdefencemap()) {
            const md::DefenceData* piece = GetData(worn.value());
            if (piece && CheckCanStrengthen(piece->itemid())) {
                flag = true;
                break;
            }
        }
    }
    const bool open = static_cast<bool>(FuncUnlockManager::Instance().IsUnlock(EFuncType::Armor));
    RedDotManager::setRedDotCount(RedDotID::equipView_armor_can_up_quality, flag && open ? 1 : 0,
                                  RED_DOT_SHOW_TYPE::DEFAULT);
}

const md::DefenceData* LobbyArmorManager::GetData(const std::string& uniqueId) const {
    const auto* entry = data ? MapFind(data->defenceitemmap(), uniqueId) : nullptr;
    return entry ? &entry->value() : nullptr;
}

const md::DefenceData* LobbyArmorManager::GetDataBySlot(int slot) const {
    const auto* worn = data ? MapFind(data->currentequipdefencemap(), slot) : nullptr;
    return worn ? GetData(worn->value()) : nullptr;
}

bool LobbyArmorManager::IsEquiped(const std::string& uniqueId) const {
    return data && std::ranges::any_of(data->currentequipdefencemap(),
                                       [&](const md::Int32StringEntry& worn) { return worn.value() == uniqueId; });
}

int LobbyArmorManager::GetSlot(const std::string& uniqueId) const {
    const md::DefenceData* piece = GetData(uniqueId);
    return piece ? GetSlot(piece->itemid()) : -1;
}

int LobbyArmorManager::GetLv(int itemId) {
    const auto* armor = Configs::ArmorItem().Find(itemId);
    return armor ? armor->Level : 1;
}

int LobbyArmorManager::GetQuality(int itemId) {
    const auto* armor = Configs::ArmorItem().Find(itemId);
    return armor ? armor->Quality : 1;
}

int LobbyArmorManager::MaxQuality() { return Configs::ArmorQuality().Count(); }

std::string LobbyArmorManager::GetQualityNameIconPath(int itemId) {
    const auto* quality = Configs::ArmorQuality().Find(GetQuality(itemId));
    return quality ? quality->QualityPic : "";
}

std::string LobbyArmorManager::GetIconPath(int itemId) {
    const int slot = GetSlot(itemId);
    const auto* row = slot > 0 ? Configs::EquipBaseConfig().Find(slot) : nullptr;
    return row ? row->Icon : "";
}

Configs::Array<Configs::Array<int>> LobbyArmorManager::GetStrengthenConsumption(int itemId) {
    const auto* armor = Configs::ArmorItem().Find(itemId);
    return armor ? armor->StrengthenConsumption : Configs::Array<Configs::Array<int>>{};
}

Configs::Array<Configs::Array<int>> LobbyArmorManager::GetWashingConsumption(int itemId) {
    const auto* armor = Configs::ArmorItem().Find(itemId);
    return armor ? armor->WashingConsumption : Configs::Array<Configs::Array<int>>{};
}

bool LobbyArmorManager::GetStrengthenLevIsMax(int itemId) {
    const auto* armor = Armor(itemId);
    return armor && armor->Quality >= MaxQuality();
}

bool LobbyArmorManager::GetStrengthenLevIsMax(const std::string& uniqueId) const {
    const md::DefenceData* piece = GetData(uniqueId);
    return piece && piece->quality() >= MaxQuality();
}

bool LobbyArmorManager::CheckCanStrengthen(int itemId) {
    if (GetStrengthenLevIsMax(itemId)) return false;
    const auto* armor = Configs::ArmorItem().Find(itemId);
    if (!armor || armor->StrengthenConsumption.empty()) return true;
    const auto& player = LobbyPlayerDataManager::Instance();
    return std::ranges::all_of(armor->StrengthenConsumption,
                               [&](const auto& cost) { return player.CheckIsEnough(cost); });
}

std::vector<int> LobbyArmorManager::GetLevConfigList() {
    std::vector<int> levels;
    for (int level = 1; level <= Configs::ArmorLevel().Count(); ++level) levels.push_back(level);
    return levels;
}

std::vector<const Configs::ArmorQualityItem*> LobbyArmorManager::GetQualityConfigList() {
    std::vector<const Configs::ArmorQualityItem*> qualities;
    for (int quality = 1; quality <= MaxQuality(); ++quality) {
        if (const auto* row = Configs::ArmorQuality().Find(quality)) qualities.push_back(row);
    }
    return qualities;
}

int LobbyArmorManager::ItemIdWithQualityToFinalId(int itemId, int quality) {
    return Armor(itemId) ? itemId / kQualityDigits * kQualityDigits + quality : 0;
}

int LobbyArmorManager::GetAct(int itemId) {
    const auto* armor = Armor(itemId);
    return armor ? armor->Attacks : 0;
}

int LobbyArmorManager::GetAct(int itemId, int quality) { return GetAct(ItemIdWithQualityToFinalId(itemId, quality)); }

int LobbyArmorManager::GetAct(const md::DefenceData* piece) { return piece ? GetAct(piece->itemid()) : 0; }

int LobbyArmorManager::GetAct(const std::string& uniqueId) const { return GetAct(GetData(uniqueId)); }

bool LobbyArmorManager::CheckHasAttriUp(const std::string& uniqueId) const {
    const md::DefenceData* piece = GetData(uniqueId);
    const md::DefenceData* worn = piece ? GetDataBySlot(GetSlot(piece->itemid())) : nullptr;
    return worn && GetAct(piece) > GetAct(worn);
}

std::vector<ArmorAttriLine> LobbyArmorManager::GetActDetailShow(int itemId, int quality, int slotLevel) {
    std::vector<ArmorAttriLine> lines;
    if (const int act = GetAct(itemId, quality); act > 0) lines.emplace_back(kEnhanceLine, act);
    lines.emplace_back(kSlotLevelLine, LobbyChipManager::Instance().GetEquipSlotAct(slotLevel, GetSlot(itemId)));
    return lines;
}

ArmorPieces LobbyArmorManager::GetCanDecomposeList() const {
    ArmorPieces pieces;
    if (!data) return pieces;
    for (const auto& entry : data->defenceitemmap()) {
        if (!IsEquiped(entry.key())) pieces.push_back(&entry.value());
    }
    return pieces;
}

std::optional<WornArmour> LobbyArmorManager::GetAllArmorAddActCalculateData() const {
    if (!data || data->currentequipdefencemap().empty()) return std::nullopt;
    WornArmour worn;
    for (const auto& entry : data->currentequipdefencemap()) {
        if (const md::DefenceData* piece = GetData(entry.value())) MapPut(&worn, entry.key(), *piece);
    }
    return worn;
}

float LobbyArmorManager::GetAllArmorAddAct(const WornArmour* pieces) {
    float attack = 0;
    if (!pieces) return attack;
    for (const auto& entry : *pieces) attack += static_cast<float>(GetAct(&entry.value()));
    return attack;
}

ConditionRows LobbyArmorManager::GetAllArmorAbilitys(const WornArmour* pieces) const {
    ConditionRows rows;
    if (!pieces) return rows;
    for (const auto& entry : *pieces) {
        for (const auto& [attrId, value] : GetAttris(&entry.value(), entry.value().quality())) {
            const auto* attribute = Configs::ArmorAttribute().Find(attrId);
            if (!attribute) continue;
            for (const auto& link : attribute->LinkSkillAttributeID) {
                std::vector<float> row(link.begin(), link.end());
                row.push_back(static_cast<float>(value));
                rows.emplace_back(std::move(row));
            }
        }
    }
    return rows;
}

std::vector<ArmorAttri> LobbyArmorManager::GetAttris(const md::DefenceData* piece, int quality) const {
    if (!piece || !Configs::ArmorItem().Contains(piece->itemid())) return {};
    const auto* level = Configs::ArmorLevel().Find(GetLv(piece->itemid()));
    // A level the table lacks has no coefficient, so a preview adds no bonus.
    const float coefficient = level ? level->Coefficient : 0;
    const bool preview = piece->quality() < quality;
    const auto missing = [piece](int itemsId) {
        Log::LogError("防具:{0}-ItemId:{1}-属性{2}的值未下发", piece->uniqueid(), piece->itemid(), itemsId);
    };
    return ReadAttris(piece->attributemap(), piece->attributevalue(), missing, [&](int attrId, float value) {
        const auto bonuses = attributeLvAddDic.find(attrId);
        if (!preview || bonuses == attributeLvAddDic.end()) return value;
        const auto bonus = bonuses->second.find(quality);
        return bonus == bonuses->second.end() ? value : value + coefficient * static_cast<float>(bonus->second);
    });
}

std::vector<ArmorAttri> LobbyArmorManager::GetAttris(int itemId, const ProtoMap<md::Int32Int32Entry>& randomAttributes,
                                                     const ProtoMap<md::Int32FloatEntry>& randomValues) {
    if (!Configs::ArmorItem().Contains(itemId) || randomAttributes.empty()) return {};
    const auto missing = [itemId](int itemsId) {
        Log::LogError("防具洗炼:ItemId:{0}-属性{1}的值未下发", itemId, itemsId);
    };
    return ReadAttris(randomAttributes, randomValues, missing, [](int, float value) { return value; });
}

std::vector<ArmorAttriLine> LobbyArmorManager::GetAttrisShow(const md::DefenceData* piece, int quality) const {
    if (!piece) return {};
    const auto attris = GetAttris(piece, quality);
    std::vector<ArmorAttriLine> lines = Named(attris);
    if (piece->quality() < quality) {
        const auto* next = Configs::ArmorItem().Find(ItemIdWithQualityToFinalId(piece->itemid(), quality));
        const int opened = (next ? OpenPositions(*next) : 0) - static_cast<int>(attris.size());
        for (int i = 0; i < opened; ++i) lines.emplace_back("????", 0);
    }
    return lines;
}

std::vector<ArmorAttriLine> LobbyArmorManager::GetAttrisShow(const std::string& uniqueId, int quality) const {
    return GetAttrisShow(GetData(uniqueId), quality);
}

std::vector<ArmorAttriLine> LobbyArmorManager::GetAttrisShow(int itemId,
                                                             const ProtoMap<md::Int32Int32Entry>& randomAttributes,
                                                             const ProtoMap<md::Int32FloatEntry>& randomValues) {
    if (itemId <= 0) return {};
    return Named(GetAttris(itemId, randomAttributes, randomValues));
}

std::optional<OrderedMap<int, int>> LobbyArmorManager::GetDecomposeDic(const ArmorPieces& pieces) {
    if (pieces.empty()) return std::nullopt;
    const auto* share = Configs::GlobalBaseConfig().Find(kRefundShareRow);
    // Without the refund share the upgrades give nothing back; the base yield still comes.
    const int pct = share ? FloorToInt(share->FloatPara * 100) : 0;
    OrderedMap<int, int> yield;
    for (const md::DefenceData* piece : pieces) {
        if (!Configs::ArmorItem().Contains(piece->originitemid())) continue;
        int count = 0;
        int costId = 0;
        for (int step = piece->originitemid(); step < piece->itemid(); ++step) {
            const auto* row = Configs::ArmorItem().Find(step);
            // A gap in the table or a step without a cost refunds nothing for that step, and is logged as the table's
            // fault, since the player then gets less back than was spent.
            if (!row || row->StrengthenConsumption.empty() || row->StrengthenConsumption[0].Count() < 2) {
                Log::LogError("防具分解:ItemId:{0}的强化消耗未配置", step);
                continue;
            }
            count += row->StrengthenConsumption[0][1];
            costId = row->StrengthenConsumption[0][0];
        }
        if (costId >= 1) yield[costId] += count * pct / 100;
    }
    for (const md::DefenceData* piece : pieces) {
        const auto* origin = Configs::ArmorItem().Find(piece->originitemid());
        // An origin without a whole first yield pair gives no base yield.
        if (!origin || origin->Decompose.empty() || origin->Decompose[0].Count() < 2) continue;
        yield[origin->Decompose[0][0]] += origin->Decompose[0][1];
    }
    return yield;
}

std::vector<std::pair<int, int>> LobbyArmorManager::GetDecomposeReurnList(const ArmorPieces& pieces) {
    const auto yield = GetDecomposeDic(pieces);
    if (!yield) return {};
    return {yield->begin(), yield->end()};
}

}  // namespace wk
