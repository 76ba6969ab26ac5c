#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/item/prop_data.h"
#include "core/singleton.h"
#include "engine/task/task.h"
#include "modes/backpack/backpack_grid.h"
#include "modes/backpack/backpack_items.h"
#include "net/session/in_flight.h"
#include "proto/instance/ctl_instance.pb.h"
#include "proto/map.h"

namespace wk {

/// A refresh reply came: the counts and labels may have changed.
inline const Event<> kBackpackItemRefreshMsg{"BackpackItemRefreshMsg"};

/// The bag of the running bag battle: its three managers, the refresh counts the server keeps, and its requests.
class BackpackPlayMgr : public Singleton<BackpackPlayMgr> {
public:
    using RefreshType = BackpackSynEnum::ItemRefreshType;

    /// A fresh lattice, the nine starting squares and an empty offer.
    void InitMgr();
    void ClearData();

    BackpackBaseCellMgr* BaseCellMgr() const { return _baseCellMgr.get(); }
    BackpackItemCellMgr* ItemCellMgr() const { return _itemCellMgr.get(); }
    BackpackItemMgr* ItemMgr() const { return _itemMgr.get(); }

    /// The running bag battle's stage, 0 outside one.
    static int CurStage();
    /// Whether a bag battle is being fought: once it is over the server has ended its run, and would refuse every
    /// request about it, so none is sent.
    static bool InPlay();
    /// How many refreshes of that kind are left now; 999 stands for no limit.
    int GetCanRefreshItemCntInCurWaveByType(RefreshType refreshType) const;
    std::string GetAdvanceRefreshProgressText() const;
    /// The price of one refresh of that kind, if it has one.
    std::optional<PropData> GetRefreshConsumeWithType(RefreshType refreshType) const;

    Task<bool> ReqGetRefreshData();
    /// False without sending while another refresh is on its way.
    Task<bool> ReqRefreshBackpackItem(RefreshType refreshType);
    bool IsRefreshing() const { return refreshing_.IsHeld(); }
    Task<bool> ReqAddBackpackSquareRsp(int itemId);
    Task<bool> ReqUnlockBackpackItem(int itemId);
    Task<bool> ReqExchangeBackpackCoin();

    /// Takes the counters of a refresh reply asked during `stage`. Without the run's counters no refresh is left; a
    /// stage that the reply leaves out keeps the counters it had.
    template <class Reply>
    void UpdateRecords(const Reply& reply, int stage) {
        totalRefreshRecord.reset();
        if (reply.has_mytotalrefreshdata()) totalRefreshRecord = reply.mytotalrefreshdata();
        if (const auto* entry = MapFind(reply.mywaverefreshdata(), stage)) curWaveRefreshRecord = entry->value();
    }

    std::optional<md::RefreshDataList> totalRefreshRecord;
    std::optional<md::RefreshDataList> curWaveRefreshRecord;

    static constexpr int kUnlimited = 999;

private:
    friend class Singleton<BackpackPlayMgr>;
    BackpackPlayMgr() = default;

    std::unique_ptr<BackpackBaseCellMgr> _baseCellMgr;
    std::unique_ptr<BackpackItemCellMgr> _itemCellMgr;
    std::unique_ptr<BackpackItemMgr> _itemMgr;
    /// A refresh on its way: its counts and tickets are spent only at its reply, so a second one tapped before it
    /// would be judged by what the first has used up.
    InFlight<> refreshing_;
};

}  // namespace wk
