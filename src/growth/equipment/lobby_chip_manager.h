#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "battle/data/attack_attr.h"
#include "battle/data/condition.h"
#include "config/array.h"
#include "core/event.h"
#include "core/item/prop_data.h"
#include "core/singleton.h"
#include "engine/base/math.h"
#include "engine/task/task.h"
#include "growth/equipment/chip_condition_helper.h"
#include "net/session/in_flight.h"
#include "net/session/read_again.h"
#include "proto/map.h"
#include "proto/stash/ctl_stash.pb.h"

namespace md {
enum BATTLE_LEVEL_TYPE : int;
enum EQUIP_SLOT_POS : int;
class ChangeStashItemLockStatusRsp;
class ComposeItemRsp;
class EquipItemData;
class EquipItemRsp;
class EquipSlotItem;
class GetAllClipDataRsp;
class GetUserStashRsp;
class Int32StashItemDataEntry;
class PackageMapList;
class StashItemData;
class UserStash;
class Int32DefenceDataEntry;
class Int32EquipItemDataEntry;
class PreviewStashItemRsp;
class PurifyItemRsp;
class SelectPackageIdRsp;
class UpgradeEquipmentRsp;
class UserHeroData;
class UserMercenaryData;
class UserNewWeaponData;
}  // namespace md

namespace wk::Configs {
struct ChipConfigItem;
struct EquipBaseConfigItem;
struct EquipLevelConfigItem;
struct SkillBaseItem;
}  // namespace wk::Configs

namespace wk {

inline const Event<> kEquipDataRefresh{"EquipDataRefresh"};
inline const Event<> kEquipDataStashRefresh{"EquipDataStashRefresh"};
inline const Event<> kEquipDataLvRefresh{"EquipDataLvRefresh"};
inline const Event<> kEquipDataSlotRefresh{"EquipDataSlotRefresh"};
inline const Event<> kStashItemLockStatusChange{"StashItemLockStatusChange"};
inline const Event<> kPreviewStashItemStatusChange{"PreviewStashItemStatusChange"};
inline const Event<> kEquipPackageSelectChange{"EquipPackageSelectChange"};
inline const Event<> kEquipDataUltimateChipRefresh{"EquipDataUltimateChipRefresh"};
/// Listened to by the equipment pages; nothing fires it yet.
inline const Event<> kEquipAvatarRefresh{"EquipAvatarRefresh"};

using SlotLevels = ProtoMap<md::Int32EquipItemDataEntry>;
using WornArmour = ProtoMap<md::Int32DefenceDataEntry>;

/// Whose data an equipment attack is worked out from: the lobby's own, or a participant's on the way into a battle.
struct EquipActSources {
    const SlotLevels* slotLevels = nullptr;
    const md::UserNewWeaponData* weaponData = nullptr;
    const md::UserHeroData* roleData = nullptr;
    const md::UserMercenaryData* mercenaryData = nullptr;
    const WornArmour* armorData = nullptr;
    /// What the unlocked combat skills add to the attack.
    float battleSkillAct = 0;
    /// What the collections and then the artifacts add, in the lobby; a battle adds them as shares of their own.
    float collectAct = 0;
    float artifactAct = 0;
};

/// The player's equipment stash: the six slots with their levels, three loadouts of chips, and the chips themselves.
/// It answers what the equipment screens ask, and works out the attack and the battle bonuses that it adds up to.
class LobbyChipManager : public Singleton<LobbyChipManager> {
public:
    /// Sends a level-up of one slot or of all, unless one is on its way, the stash is read again after a failed one,
    /// or the bag's counts that priced it are in doubt.
    void SendLevelUp(const md::UpgradeEquipment& request,
                     Delegate<const ReplyOf<md::CMD_UPGRADE_EQUIPMENT>&> callback = {});
    /// Sends the putting on of a chip unless one of the same chip is on its way.
    void SendEquip(const md::EquipItem& request, Delegate<const ReplyOf<md::CMD_EQUIP_ITEM>&> callback);
    /// Whether the chip's putting on is on its way: until its answer the chip's worn mark is not known.
    bool IsEquipping(int chipId) const { return equipping_.IsHeld(chipId); }

    /// One entry of the compose calculation. A composed entry carries the negated id of its group's first chip.
    struct EquipComposeCalculateData {
        int itemId = 0;
        int slot = 0;  ///< the slot of an ordinary chip, the kind of an ultimate one
        int quality = 0;
        int num = 0;
        int key = 0;
    };

    /// Chip positions in each slot.
    static constexpr int slotNums = 5;
    /// The highest chip quality; read from the tables at start-up.
    static inline int chipMaxQuality = 7;
    static constexpr const char* framePicStr = "Assets/GameAssets/UI/Texture/Common/pingzhidi_common_{0}.png";
    static constexpr const char* slotPicStr = "Assets/GameAssets/UI/Texture/Common/chipslot_{0}.png";
    /// Operation type, then chip condition, then the lobby-skill attributes that the condition reaches.
    static const std::map<int, std::map<int, std::vector<int>>> operationAttriDic;

    /// The stash of the last full reply; null before one, and again after a return to login.
    std::shared_ptr<md::UserStash> equipData;

    void Init();
    /// Reads the slots' levels and chip types and the highest chip quality from the tables; part of `Init`.
    void LoadTables();

    void GetUserStashReq(bool needRefreshAll = false);
    void GetAllClipDataReq();
    /// Takes every chip out of a slot of a loadout, one request a position.
    void SendUnEquipAllReq(md::EQUIP_SLOT_POS equipSlotPos, int packageId);
    Task<> UpdateSuperChipSlotInfoReq(int chipId, int packageId, bool isUnEequip);
    /// Tells the server that the wall has revived.
    Task<> RevivalInBattleReq(int level, md::BATTLE_LEVEL_TYPE levelMode, int revivalCnt);

    /// The loadout in use, from 1 to 3.
    int GetCurrentPackageId() const;
    const md::EquipItemData* GetEquipItemData(int slot) const;
    int GetEquipSlotLv(int slot) const;
    int GetEquipSlotAct(int nowLv, int slot) const;
    int GetEquipSlotMaxLv(int slot) const;
    /// The row of a level of a slot; null when the slot has no such level.
    const Configs::EquipLevelConfigItem* GetEquipLevelCfg(int slot, int level) const;
    const md::EquipSlotItem* GetEquipSlotItemData(int slot) const;
    /// The slot's entry in that loadout; null without one.
    const md::EquipSlotItem* GetEquipSlotItemData(int slot, int packageId) const;
    /// The positions of a slot of the current loadout; none without a stash or a loadout.
    std::optional<std::vector<int>> GetEquipItemListBySlot(int slot) const;
    bool IsEquipAnyChip(int curSelectPackage) const;
    bool CheckEquipTypeIsSame(int curChipId, md::EQUIP_SLOT_POS slot, int chipType) const;
    bool CheckIsCanEquipUp(int curChipId, md::EQUIP_SLOT_POS slot, int chipType) const;
    bool CheckEquipUltimateTypeIsSame(int curChipId) const;
    bool IsEquipUltimateChipById(int chipId, int selectPackageId) const;
    /// The stash entry of a chip; null when it is not held.
    const md::StashItemData* GetStashItem(int chipId) const;
    const std::vector<const Configs::EquipBaseConfigItem*>& sortedEquipSlotsCfgs() const { return sortedSlots_; }

    static std::vector<int> GetChipEffectiveSkillList(int chipId);
    static const Configs::SkillBaseItem* GetSkillCfgBySkillId(int SkillId);
    /// Empty when the skill has no row or no icon.
    static std::string GetSkillIconPathBySkillId(int SkillId);
    static int ChipIdToSuperChipIDPrefix(int chipId);
    static int ChipTypeToSuperChipIDPrefix(int chipType);
    static bool IsSuperChip(int chipType);
    int ChipTypeToSlotPos(int chipType) const;
    int ChipTypeToSlotPosIndex(int chipType) const;

    /// The chips that composing everything would use up; empty without a stash.
    std::vector<PropDataBase> GetCanComposeList() const;
    /// Higher quality first, then ultimate chips, then slots 1 to 6, then lower ids.
    std::vector<PropDataBase>& SortChipList(std::vector<PropDataBase>& list) const;
    void UpdateRedDotDatas() const;

    static std::string GetQualityColorHex(int quality);
    static std::string GetQualityNameStr(int quality);
    /// The quality's name and `rep`, in its colour.
    static std::string GetQualityStr(int quality, const std::string& rep);
    /// A format whose "{0}" is shown in the quality's colour.
    static std::string GetQualityColorFormatStr(int quality);
    static Color GetQualityColor(int quality);
    /// The glow of a chip of a high quality; empty for the others.
    static std::string GetEffectPathByQuality(int quality);
    static std::string GetChipDesc(const Configs::ChipConfigItem* cfg);
    static std::vector<std::string> GetChipDescs(const Configs::ChipConfigItem* cfg);
    static std::string GetChipBoxRatioStr(const Configs::Array<Configs::Array<float>>& ratios);

    /// The lobby attack value: the equipment attack, the chips' share and the story's bonus.
    int GetPlayerNowAct() const;
    /// The equipment attack of the lobby's own data.
    float GetPlayerNowEquipAct() const;
    /// The same with another share of the active skills, as they would stand at other levels.
    float GetPlayerNowEquipActWithSkills(float battleSkillAct) const;
    /// The equipment attack of the given data: the base, the slots' levels, then each growth system's share.
    float GetPlayerNowEquipAct(const EquipActSources& sources) const;
    float GetPlayerNowChipActAdd() const;
    float GetPlayerNowChipActAdd(const md::UserStash* equipData, float actBase, float addRate) const;
    static ChipActParams GetPlayerNowChipActParmas(const md::UserStash* equipData);
    float GetPlayerNowChipInitActAdd() const;
    static float GetPlayerNowChipBaseAttriAdd(const md::UserStash* equipData, EChipSkillType skillType, int readIndex);
    float GetNowChipAddTypeAttri(int attriTypeId) const;
    static OrderedMap<SkillID, ConditionRows> GetNowChipsSkillBattleBuff(const md::UserStash* equipData);
    static OrderedMap<AttackAttr, float> GetNowChipsActAttriBuff(const md::UserStash* equipData);
    static ConditionMap GetNowChipsConditionBattleBuff(const md::UserStash* equipData);
    /// What the worn chips add to one attribute of one lobby skill; operation type 2 is a factor, 1 an addend.
    float GetNowChipAddLobbySkillAttri(int skillId, int attriId, int findOperationType) const;

    /// Adds each value of `merge` to that of the same attribute in `target`.
    static void MergeDmgAttriDic(OrderedMap<AttackAttr, float>& target, const OrderedMap<AttackAttr, float>& merge);
    /// Attribute rows as condition rows: kinds 1, 2 and 4 get the ids 10001 to 10003, kind 5 loses its kind, and
    /// other kinds give an empty row.
    static ConditionRows ChipAttriToContiditionAttri(const ConditionRows& attris);
    /// Puts each row in front of those with the same condition id, leaving out the ids of `needSkipCondition`.
    static void MergeConditionDic(ConditionMap& target, std::span<const ConditionRow> needMerge,
                                  std::span<const int> needSkipCondition = {});

private:
    /// A return to login: the next account must not see this one's stash and compose dot before its own reply.
    void Forget();
    void ReplaceChips(const ProtoMap<md::Int32StashItemDataEntry>& chips);
    void GetUserStashResp(const md::GetUserStashRsp& reply);
    void OnGetAllClipDataRsp(const md::GetAllClipDataRsp& reply);
    void OnUpgradeEquipmentRsp(const md::UpgradeEquipmentRsp& reply);
    void EquipItemRsp(const md::EquipItemRsp& reply);
    void ComposeItemRsp(const md::ComposeItemRsp& reply);
    void OnStashItemLockStatusChange(const md::ChangeStashItemLockStatusRsp& reply);
    void OnPreviewStashItemRsp(const md::PreviewStashItemRsp& reply);
    void OnSelectPackageIdRsp(const md::SelectPackageIdRsp& reply);
    void OnPurifyItemRsp(const md::PurifyItemRsp& reply);
    /// A change of the stash refused, or answered by a reply that did not decode and so perhaps made: the stash is
    /// read again, so that no window offers a chip or a slot as the data before it showed them.
    void ReadStashAgainAfterFailure(const AnyReply& reply);
    /// The stash's reads. After a failed change or read, until a stash is stored, a level-up would be priced at the
    /// slot's level from before the failed change, which may have raised it and spent the bag's materials.
    ReadAgain stashReads_{[this] { GetUserStashReq(); }};
    /// A level-up on its way, of one slot or of all: each spends the bag's materials, so another sent before its reply
    /// would be judged by the costs shown before it and refused for materials already spent.
    InFlight<> levelingUp_;
    /// The chips whose putting on is on its way.
    InFlight<int> equipping_;
    void OnChipCountChange();
    const md::PackageMapList* Loadout(int packageId) const;
    bool SlotHoldsSameSkill(int curChipId, int slot, bool higher) const;

    std::map<int, std::map<int, const Configs::EquipLevelConfigItem*>> equipLevelDic;
    std::map<int, int> equipMaxLevelDic;
    std::vector<std::pair<int, std::vector<int>>> chipTypeToSlotDic;
    std::vector<const Configs::EquipBaseConfigItem*> sortedSlots_;
};

}  // namespace wk
