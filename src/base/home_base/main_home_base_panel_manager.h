#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/home_base/home_base_map_data.h"
#include "base/home_base/reject_battle_data.h"
#include "config/enums/error_code.h"
#include "core/event.h"
#include "core/singleton.h"
#include "engine/base/delegate.h"
#include "engine/task/task.h"
#include "lobby/guide/guide_events.h"
#include "net/session/in_flight.h"
#include "net/session/read_again.h"
#include "net/session/reply.h"
#include "proto/city/ctl_city_build.pb.h"
#include "proto/task/ctl_task.pb.h"

namespace wk {

// The home base's events.
inline const Event<> kMainHomeBasePanelGetAllInfoSuccess{"MainHomeBasePanelGetAllInfoSuccess"};
inline const Event<int> kMainHomeBasePanelGetSingleInfoSuccess{"MainHomeBasePanelGetSingleInfoSuccess"};
/// A position's production; 0 for all of them.
inline const Event<int> kMainHomeBaseProductGetInfoSuccess{"MainHomeBaseProductGetInfoSuccess"};
inline const Event<> kGetQuickBuildListSuccess{"GetQuickBuildListSuccess"};
/// Every worker is busy.
inline const Event<> kErrorMaxBuildQueue{"ErrorMaxBuildQueue"};
inline const Event<> kGetHomeBaseRejectBattleInfo{"GetHomeBaseRejectBattleInfo"};
/// Opens (true) the work-queue strip of the map.
inline const Event<bool> kChangeQuickBuildViewStatus{"ChangeQuickBuildViewStatus"};
/// The build list of a position has closed.
inline const Event<int> kCanBuildListPopClose{"CanBuildListPopClose"};
/// A build was accepted from the build list.
inline const Event<> kMainHomeBasePanelBuildSuccess{"MainHomeBasePanelBuildSuccess"};
/// Base-defence windows over the map close on it.
inline const Event<> kJumpHandleQueue{"JumpHandleQueue"};

/// The status with which the server refuses a timed job while every worker is busy.
inline constexpr int kStatusWorkersBusy = Configs::ERROR_CODE_MAX_BUILD_QUEUE;

/// The argument of the speed-up pop: which job, until when, and whom to tell.
struct HomeBaseSpeedUpViewData {
    md::SPEED_TYPE speedUpType = md::SPEED_TYPE_UNKNOWN;
    std::vector<int> extraParam;
    int64_t endTime = 0;
    Delegate<bool> handleEndCallback;

    int64_t GetLeftTime() const;
    std::string GetLeftTimeStr() const;
    int64_t GetAccelerateConsume() const;
    void InvokeHandleEndCallback(bool done) const { handleEndCallback(done); }
    void Destroy() { handleEndCallback = {}; }
};

using SpeedUpViewDataPtr = std::shared_ptr<HomeBaseSpeedUpViewData>;

/// One speed-up request.
struct QuickBuildParam {
    QuickBuildParam() = default;
    explicit QuickBuildParam(const HomeBaseSpeedUpViewData& view)
        : SpeedType(view.speedUpType), Params(view.extraParam) {}

    void SetUseProp(int itemId, int count) {
        if (!SpeedBooster) SpeedBooster.emplace();
        SpeedBooster->emplace(itemId, count);
    }

    md::SPEED_TYPE SpeedType = md::SPEED_TYPE_UNKNOWN;
    std::vector<int> Params;
    bool UseSpeedBooster = false;
    std::optional<std::map<int, int>> SpeedBooster;
    /// What the speed-up takes from the bag, as the pop priced it.
    std::vector<PropData> Price;
    Delegate<bool> callback;
};

/// Opens the pop that a refusal for busy workers leads to.
struct HomeBaseCommonViewManager {
    static void ShowHandleQueueLimitPopView();
};

/// The home base's client state and all of its traffic with the server.
class MainHomeBasePanelManager : public Singleton<MainHomeBasePanelManager> {
public:
    void Init();
    void initData() {}
    void FirstToGetData();
    void ReqSLGRedInfo();

    HomeBaseBuildMapItemData* GetMapItemDataByBuildID(int buildId) const {
        return data.GetMapItemDataByBuildID(buildId);
    }
    /// Empty when the id has no kind.
    static std::string GetBuildName(int buildId);
    /// The name of a defending monster.
    static std::string GetMonsterName(int pvpMonsterId);
    static int GetCanBuildTabType(int buildId);
    static std::vector<CanBuildTabPtr> ParseCanBuildDatas(
        const google::protobuf::RepeatedPtrField<md::CanBuildData>& list);
    static int64_t GetAccelerateConsume(int64_t secondsLeft);

    /// A read that fails, or an operation refused or lost, leaves the base in doubt until a read of it is stored.
    void GetAllBuildData(Delegate<bool> callback = {});
    /// The map held may lack what a lost operation did: no plot is offered for an operation until it is read again.
    bool IsBaseInDoubt() const { return reads.InDoubt(); }
    void GetSingleBuildData(int posId, Delegate<bool> callback = {});
    void GetCanBuildData(int posId, Delegate<std::optional<std::vector<CanBuildTabPtr>>> callback);
    /// Nothing is sent, and the callback hears false, while an operation on the same plot is on its way: a second tap
    /// before the reply (a slow one, or one held over a reconnect) would find the plot changed, and be refused. Nor
    /// while the base is in doubt.
    void OperateBuild(int posId, int buildId, md::CITY_BUILD_OPERATE operation, Delegate<bool> callback = {});
    void GetQuickBuildList();
    void GetProductData(int posId, Delegate<bool> callback = {});
    void CollectProduct(int posId, int buildId, Delegate<bool> callback = {});

    /// The barracks and command centre have windows of their own; every other building the upgrade pop.
    static void OpenUpgradePop(const HomeBaseBuildMapItemData* item);

    // Speed-ups.
    static void OpenSpeedUpPop(md::SPEED_TYPE type, int64_t endTime, std::vector<int> params,
                               Delegate<bool> onEnd = {});
    static void OpenSpeedUpPopForBuild(int64_t endTime, std::vector<int> params, Delegate<bool> onEnd = {});
    static void OpenSpeedUpPopForTrainMonster(int64_t endTime, std::vector<int> params, Delegate<bool> onEnd = {});
    static void OpenSpeedUpPopForTaisingMonster(int64_t endTime, std::vector<int> params, Delegate<bool> onEnd = {});
    static void OpenSpeedUpPopForBatchUpgrade(int64_t endTime, std::vector<int> params, Delegate<bool> onEnd = {});
    static void OpenSpeedUpPopForTalentTree(int64_t endTime, std::vector<int> params, Delegate<bool> onEnd = {});
    void QuickBuild(QuickBuildParam param);
    void GetSpeedCardCost(const QuickBuildParam& param, Delegate<std::optional<std::vector<PropData>>> callback);

    // The shield.
    void GetCityFreeBattleInfo();
    void UseFreeBattleCard(int itemId);
    void OpenFreeBattleSwitch(bool on);

    void UpdateSLGTaskRedPoint();

    MainHomeBasePanelData data;
    HomeBaseRejectBattleData rejectBattleData;
    /// Plunder's "this login only" choice for its mineral-full warning.
    bool isToggleLimit = false;

private:
    void OnCityBuildStateChange(const md::NoticeBuildChange& notice);
    void OnQuickBuildChange(const Reply<md::NoticeQuickBuildChange>& notice);
    void OnNoticeChangeTask(const md::NoticeChangeTask& notice);
    Task<> RefreshSLGTaskRedPoint();
    /// A return to login: the next account starts with an empty base.
    void Forget();

    bool isFirstSendToData = true;
    bool _isFirstEnter = true;
    ReadAgain reads{[this] { GetAllBuildData(); }};
    /// The plots with an operation on its way.
    InFlight<int> operations;
    /// The plots whose output is being collected: the marker stays lit until the reply, and a second collect would
    /// find the store empty.
    InFlight<int> collects;
    /// The shield cards whose use is on its way: a use tapped again before its reply came would spend a card that the
    /// first may have taken already.
    InFlight<int> cardUses;
};

}  // namespace wk
