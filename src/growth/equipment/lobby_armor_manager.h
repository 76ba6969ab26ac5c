#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/data/condition.h"
#include "config/array.h"
#include "core/event.h"
#include "core/item/prop_helper.h"
#include "core/singleton.h"
#include "engine/base/delegate.h"
#include "net/session/in_flight.h"
#include "proto/map.h"

namespace md {
class DecomposeDefenceItemRsp;
class DefenceData;
class EquipDefenceItemRsp;
class GetUserDefenceDataRsp;
class Int32DefenceDataEntry;
class Int32Int32Entry;
class Int32FloatEntry;
class PreviewDefenceItemRsp;
class PurityDefenceItemRsp;
class UpgradeDefenceQualityRsp;
}  // namespace md

namespace wk::Configs {
struct ArmorQualityItem;
}

namespace wk {

inline const Event<> kOnGetUserDefenceDataRsp{"OnGetUserDefenceDataRsp"};
inline const Event<> kUpgradeDefenceQualityRsp{"UpgradeDefenceQualityRsp"};
inline const Event<> kOnEquipDefenceItemRsp{"OnEquipDefenceItemRsp"};
/// A putting on has ended, answered, refused or lost: its piece is no longer held.
inline const Event<> kOnEquipDefenceItemEnded{"OnEquipDefenceItemEnded"};
inline const Event<> kOnDecomposeDefenceItemRsp{"OnDecomposeDefenceItemRsp"};
inline const Event<> kOnPurityDefenceItemRsp{"OnPurityDefenceItemRsp"};

template <auto kId>
struct ReplyCallbackOf;

using WornArmour = ProtoMap<md::Int32DefenceDataEntry>;
using ArmorPieces = std::vector<const md::DefenceData*>;
/// (attribute id, value) or (shown name, value).
using ArmorAttri = std::pair<int, int>;
using ArmorAttriLine = std::pair<std::string, int>;

/// The player's armour pieces and the piece worn in each of the six slots, with the rules of their attributes,
/// enhancement and decomposition.
class LobbyArmorManager : public Singleton<LobbyArmorManager> {
public:
    /// The text of the attack line of an enhancement.
    static constexpr const char* kEnhanceLine = "防具强化";
    static constexpr const char* kSlotLevelLine = "装备升级";
    /// The enhance material; a change of its count may light the enhance dot.
    static constexpr int kEnhanceMaterial = 10201021;

    /// The pieces of the last full reply; null before one, and again after a return to login.
    std::shared_ptr<md::GetUserDefenceDataRsp> data;

    void Init();

    void GetUserDefenceDataReq();
    void UpgradeDefenceQualityReq(const std::string& UniqueId, int ItemId, Action callback = {});
    void EquipDefenceItemReq(const std::string& UniqueId, Action callback = {});
    void DecomposeDefenceItemReq(const std::vector<std::string>& uniqueIds, Action callback = {});
    /// Rolls new attributes, or with `IsReplace` keeps the last roll; the callback gets the roll's reply. Sends nothing
    /// while the piece's last wash or replace waits for its answer.
    void PurityDefenceItemReq(const std::string& uniqueId, bool IsReplace,
                              Delegate<const md::PurityDefenceItemRsp&> callback = {});

    const md::DefenceData* GetData(const std::string& uniqueId) const;
    const md::DefenceData* GetDataBySlot(int slot) const;
    bool IsEquiped(const std::string& uniqueId) const;
    /// True while the request putting the piece on waits for its answer.
    bool IsPuttingOn(const std::string& uniqueId) const;
    int GetSlot(const std::string& uniqueId) const;
    static int GetSlot(int itemId) { return PropHelper::GetSlot(itemId); }
    static int GetLv(int itemId);
    static int GetQuality(int itemId);
    static int QualityToShowQuality(int quality) { return PropHelper::QualityToShowQuality(quality); }
    static int GetShowQuality(int itemId) { return QualityToShowQuality(GetQuality(itemId)); }
    static int MaxQuality();
    static std::string GetQualityNameIconPath(int itemId);
    static std::string GetIconPath(int itemId);
    static Configs::Array<Configs::Array<int>> GetStrengthenConsumption(int itemId);
    static Configs::Array<Configs::Array<int>> GetWashingConsumption(int itemId);
    static bool GetStrengthenLevIsMax(int itemId);
    bool GetStrengthenLevIsMax(const std::string& uniqueId) const;
    static bool CheckCanStrengthen(int itemId);
    static std::vector<int> GetLevConfigList();
    static std::vector<const Configs::ArmorQualityItem*> GetQualityConfigList();
    static int ItemIdWithQualityToFinalId(int itemId, int quality);
    static int GetAct(int itemId);
    static int GetAct(int itemId, int quality);
    static int GetAct(const md::DefenceData* piece);
    int GetAct(const std::string& uniqueId) const;
    bool CheckHasAttriUp(const std::string& uniqueId) const;
    static std::vector<ArmorAttriLine> GetActDetailShow(int itemId, int quality, int slotLevel);
    /// Every piece that is not worn, in inventory order.
    ArmorPieces GetCanDecomposeList() const;
    /// The worn pieces by slot; none when nothing is worn.
    std::optional<WornArmour> GetAllArmorAddActCalculateData() const;
    static float GetAllArmorAddAct(const WornArmour* pieces);
    /// The battle condition rows of the worn pieces' attributes, each row ending with its value.
    ConditionRows GetAllArmorAbilitys(const WornArmour* pieces) const;

    /// A piece's attributes at `quality`; above its own quality the next quality's bonus is added.
    std::vector<ArmorAttri> GetAttris(const md::DefenceData* piece, int quality) const;
    /// The attributes of a wash result.
    static std::vector<ArmorAttri> GetAttris(int itemId, const ProtoMap<md::Int32Int32Entry>& randomAttributes,
                                             const ProtoMap<md::Int32FloatEntry>& randomValues);
    /// Named lines; above the piece's quality, "????" stands for each position that the quality opens.
    std::vector<ArmorAttriLine> GetAttrisShow(const md::DefenceData* piece, int quality) const;
    std::vector<ArmorAttriLine> GetAttrisShow(const std::string& uniqueId, int quality) const;
    static std::vector<ArmorAttriLine> GetAttrisShow(int itemId, const ProtoMap<md::Int32Int32Entry>& randomAttributes,
                                                     const ProtoMap<md::Int32FloatEntry>& randomValues);
    /// What decomposing the pieces gives back, by item; none for no pieces.
    static std::optional<OrderedMap<int, int>> GetDecomposeDic(const ArmorPieces& pieces);
    static std::vector<std::pair<int, int>> GetDecomposeReurnList(const ArmorPieces& pieces);

    void UpdateRedDot() const;

private:
    /// A return to login: the next account must not see this one's armour and enhance dot before its own reply.
    void Forget();
    md::DefenceData* Find(const std::string& uniqueId);
    void OnGetUserDefenceDataRsp(const md::GetUserDefenceDataRsp& reply);
    void OnUpgradeDefenceQualityRsp(const md::UpgradeDefenceQualityRsp& reply);
    void OnEquipDefenceItemRsp(const md::EquipDefenceItemRsp& reply);
    void OnDecomposeDefenceItemRsp(const md::DecomposeDefenceItemRsp& reply);
    void OnPurityDefenceItemRsp(const md::PurityDefenceItemRsp& reply);
    void OnPreviewDefenceItemRsp(const md::PreviewDefenceItemRsp& reply);
    void OnItemChangeByNotice(int itemId, int count);

    /// Attribute id, then quality, then what reaching that quality adds.
    std::map<int, std::map<int, int>> attributeLvAddDic;
    /// The pieces whose wash or replace is on its way: a replace tapped again would find the roll kept already.
    InFlight<std::string> washing_;
    /// The pieces whose enhancement is on its way: a second tap would pay again out of what the first has spent.
    InFlight<std::string> enhancing_;
    /// The pieces whose breaking down is on its way: a piece worn meanwhile would be gone when the server came to it.
    InFlight<std::string> decomposing_;
    /// The pieces whose putting on is on its way: one broken down meanwhile would be found worn.
    InFlight<std::string> equipping_;
};

}  // namespace wk
