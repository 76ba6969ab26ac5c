#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "net/platform/platform_types.h"
#include "proto/growth/db_making.pb.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/prop_item.h"

namespace wk::Configs {
struct MakingLevelItem;
}  // namespace wk::Configs

namespace wk {

/// One slot of a workshop: the goods it holds or makes, its count-down, or its lock.
class WorkShopPropItem : public PropItem {
public:
    void ShowItem(int itemId, int count, int secondsLeft = 0);
    void ShowLock();
    /// Seconds left of the production shown; 0 hides the count-down.
    void RefreshCountDown(int secondsLeft);

    bool isLock = false;
    int resetTime = 0;

protected:
    void OnClick() override;
};

/// One workshop of the panel: its level, slots, take and advert buttons, unlock or level-up, and a running level-up.
class WorkShopPanelWorkItem : public UIResBase {
public:
    /// The rest of the cell's binding (its Init, with OnInit), which needs its making: the slot cells and the take
    /// button's red dot.
    void SetMakingId(int id);
    void RefreshUI();
    /// Whether the cell's tick runs; for tests.
    bool HasTimer() const { return timerId > 0; }
    const std::optional<md::MakingData>& Data() const { return data; }

    bool alreadyTrackAdShow = false;

private:
    void OnInit() override;
    void OnDestroy() override;
    void BuildSlots();
    void RefreshUnlocked(int passLevel);
    void RefreshLevelUp(const Configs::MakingLevelItem& now, int passLevel);
    /// Fills the slots, and tells whether any waits to be taken.
    bool RefreshSlots(const Configs::MakingLevelItem& now);
    void RefreshLocked(int passLevel);
    void AddTimer();
    void StopTick();
    void RefreshTime();
    /// Drops the record until fresh data has come.
    void AskAgain();
    void OnBtnUnlockClick();
    void OnBtnLvUpClick();
    void OnBtnGetClick();
    void OnBtnADClick();
    void OnBtnSpeedClick();
    const PlayVideoParam& getVideoParam();

    int makingId = 0;
    int level = 0;
    std::optional<md::MakingData> data;
    std::vector<Ref<WorkShopPropItem>> workPropItems;
    int timerId = 0;
    std::optional<PlayVideoParam> curVideoParam;
    Ref<CostItem> cost_;
};

/// The workshops, each a cell of the lobby's panel.
class WorkShopPanel : public UIPanel {
public:
    Ref<WorkShopPanelWorkItem> Cell(int makingId) const;
    void OnDataRefresh();
    void OnOneMakeRefresh(int makingId);

private:
    void OnLoadComplete() override;
    void OnShow() override;

    std::map<int, Ref<WorkShopPanelWorkItem>> workShopPanelWorkItems;
};

/// The next level of a workshop, or its first for one not yet opened, and its purchase.
class WorkShopLvUpView : public UIWindowBase {
private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnBtnSureClick();
    void SendLvUpReq();
    void OnDataRefresh();

    int workId = 0;
    std::optional<md::MakingData> data;
    const Configs::MakingLevelItem* nowLvItem = nullptr;
    const Configs::MakingLevelItem* nextLvItem = nullptr;
    std::vector<Ref<PropItem>> items;
    Ref<CostItem> costItem;
};

}  // namespace wk
