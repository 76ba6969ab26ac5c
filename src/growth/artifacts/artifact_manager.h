#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "config/enums/item_type.h"
#include "core/event.h"
#include "core/singleton.h"
#include "growth/artifacts/artifact_item_data.h"
#include "net/session/in_flight.h"
#include "net/session/read_again.h"
#include "proto/growth/ctl_artifactsystem.pb.h"
#include "ui/reward_list.h"

namespace wk::Configs {
struct ArtifactStarItem;
}  // namespace wk::Configs

namespace wk {

/// A data reply has been applied.
inline const Event<> kGetUserArtifactDataRsp{"GetUserArtifactDataRsp"};
/// An action reply has been applied to this artifact.
inline const Event<int, EDataChangeReason> kOnArtifactItemDataChange{"OnArtifactItemDataChange"};

/// A limit on levelling or starring: at least `count` artifacts must have reached `value` once `threshold` is reached.
struct ArtifactLimit {
    int count = 0;
    int value = 0;
    int threshold = 0;
};

using ArtifactRecords = google::protobuf::RepeatedPtrField<md::Int32ArtifactDataEntry>;

/// The player's artifacts: one model per switched-on row, the server's map, the six requests and the entrance dot.
class ArtifactManager : public Singleton<ArtifactManager> {
public:
    static constexpr int kLevelMaterial = ToInt(EItemType::ArtifactUpLevCoin);
    static constexpr int kStarMaterial = ToInt(EItemType::ArtifactUpStarCoin);

    void Init();
    void InitConfigDic();
    void AddEventListener();

    void GetUserArtifactDataReq();
    void ActiveArtifactReq(int id) const;
    void UpgradeArtifactLevelReq(int id, int level, std::function<void(int)> rspCallback = {}) const;
    void TransformArtifactReq(int id) const;
    void UpgradeArtifactStarReq(int id, std::function<void()> callBack = {}) const;
    void ArtifactSetSkillReq(int id, int skillId, int slotId, md::ARTIFACT_SET_TYPE setType) const;

    void UpdateCacheSrvMap(int id, const md::ArtifactData& data);
    /// Unlocked first, then by `Order`; ties keep the table's order.
    std::vector<ArtifactItemData*> GetAllArtifactListData();
    std::vector<ArtifactItemData*> GetAllUnlockedArtifactDataList();
    ArtifactItemData* GetArtifactSingleData(int id);
    void UpdateAllArtifactListUnLockData();
    void UpdateSingleArtifactListUnLockData(int skillId);
    /// One data request for each artifact among the rewards.
    void UpdateArtifactListUnLockData(const RewardExtendList& rewards);
    int GetEnoughLvNum(int lv) const;
    int GetEnoughStarNum(int star) const;
    const Configs::ArtifactStarItem* GetStarCfg(int star) const;
    static ArtifactLimit GetLevelUpNeedOtherLV(int lv);
    static ArtifactLimit GetLevelUpStarNeedOtherStar(int star);
    static std::vector<int> GetUnlockedSKillBuffs(int id, int star, int slotIndex);
    void OnItemCountChange(int id, int num);
    void UpdateRedDotData() const;

    /// Absent until the first data reply.
    std::optional<ArtifactRecords> SrvArtifactInfoMap;
    /// The server map, or null.
    const ArtifactRecords* Records() const { return SrvArtifactInfoMap ? &*SrvArtifactInfoMap : nullptr; }

    /// The shared steps of every action reply; false for a reply that changes nothing.
    bool ApplyAction(const md::ArtifactData* data);
    /// The artifacts whose action is on its way: a second one would act on the record as it was.
    InFlight<int> actions;
    /// The records' reads. While they are in doubt, after an action or a read that failed, no action is sent: priced on
    /// a slot, level or star that the server no longer holds, it would be refused.
    ReadAgain reads{[this] { GetUserArtifactDataReq(); }};

private:
    void OnData(const md::GetUserArtifactDataRsp& reply);
    void Forget();

    std::map<int, ArtifactItemData> m_AllArtifactItemMap;
    /// In table order, for the sorted lists.
    std::vector<int> tableOrder;
    std::map<int, const Configs::ArtifactStarItem*> starDict;
    bool listened = false;
};

}  // namespace wk
