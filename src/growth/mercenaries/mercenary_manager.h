#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "battle/data/condition.h"
#include "core/event.h"
#include "core/singleton.h"
#include "engine/task/task.h"
#include "growth/mercenaries/mercenary_data.h"
#include "net/session/in_flight.h"
#include "net/session/read_again.h"
#include "net/session/until_read.h"
#include "proto/growth/ctl_mercenary.pb.h"
#include "ui/popups/popup_args.h"

namespace wk {

inline const Event<> kGetUserMercenaryDataSuccess{"GetUserMercenaryDataSuccess"};
inline const Event<> kUnlockMercenarySuccess{"UnlockMercenarySuccess"};
inline const Event<> kMercenaryRelatePropChange{"MercenaryRelatePropChange"};

/// The player's mercenaries: the roster, the server's last record, the five requests, and what owned mercenaries
/// add to the attack and the battle. Every confirmed step fetches the whole record again.
class MercenaryManager : public Singleton<MercenaryManager> {
public:
    /// Once, at start-up.
    void Init();

    MercenaryData& GetData() { return *mercenaryData; }
    /// None before the first data reply.
    const md::UserMercenaryData* GetSeverUserMercenaryData() const {
        return userMercenaryData ? &*userMercenaryData : nullptr;
    }
    /// None before `Init` has built the roster.
    MercenaryRoleData* GetRoleData(int id) const { return mercenaryData ? mercenaryData->GetRoleData(id) : nullptr; }

    void GetUserMercenaryData();
    /// True once the data has been received and applied.
    Task<bool> ReqGetUserMercenaryData();
    void UnlockMercenary(int id);
    void UpgradeMercenary(int id, bool useCommon);
    void UpgradeMercenaryLevel(int id, bool all);
    /// `done` hears whether the server took the line-up; a refused one fetches the server's again. Nothing is sent
    /// while the record is in doubt, and `done` hears false.
    void EquipMercenary(const std::vector<int>& ids, std::function<void(bool)> done = {});

    void OnItemCountChange(int itemId, int count);
    void UpdateRedDot();
    static void ShowUpgradeTipView(ECommonUpgradeIconType kind);

    /// Every owned mercenary counts, in the line-up or not.
    static int GetAddAttackVal(const md::UserMercenaryData* record);
    static int GetAddAttackValSingle(int level, int quality);
    /// Attribute rows [kind, attribute, value] of every owned mercenary; none without a record.
    static std::optional<ConditionRows> GetQualityAddAttrParam(const md::UserMercenaryData* record);
    static std::optional<ConditionRows> GetQualityAddAttrParamSingle(int id, int quality);

private:
    void ApplyData(const md::UserMercenaryData& record);
    /// A confirmed step: the record again, and the fight value. The step's hold, if any, lasts until the record comes.
    void AfterStep(InFlight<int>::Hold step = {});
    /// A new account starts with the roster as the tables make it, no record and no dots.
    void Forget();

    std::unique_ptr<MercenaryData> mercenaryData;
    std::optional<md::UserMercenaryData> userMercenaryData;
    /// The record's reads. After a refused line-up whose read failed as well, the page would keep showing the line-up
    /// that was refused, so the record is read again until it comes.
    ReadAgain reads_{[this] { GetUserMercenaryData(); }};
    /// The mercenaries whose unlock or quality step is on its way, or answered while the record still shows them as
    /// they were.
    InFlight<int> steps_;
    UntilRead<int> stepsUntilRead_;
    bool initialised_ = false;
};

}  // namespace wk
