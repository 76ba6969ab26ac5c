#pragma once

#include <vector>

#include "engine/tween/tween.h"
#include "modes/ruins/lobby_ruins_trial_manager.h"
#include "ui/framework/ui_base.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/prop_item_bar.h"

namespace wk {

/// One floor of the ruins' column: its picture, whether it is passed, open or locked, and the way to challenge it.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class RuinsSingleItem : public ListItem {
public:
    /// Cells are widgets made on the template's nodes, so the window's challenge action comes here, once, rather
    /// than with a constructor.
    void SetChallengeAction(Action onBtnChallenge) { OnBtnChallenge = std::move(onBtnChallenge); }
    void SetData(const Configs::RuinsDungeonConfigItem* row, int index);
    void RefreshIcon(const std::string& path);
    void OnBtnSingleItem();
    void OnBtnInfo();

private:
    void OnInit() override;

    const Configs::RuinsDungeonConfigItem* ruinsDungeonCfg = nullptr;
    int curChallengeLevel = 1;
    Action OnBtnChallenge;
};

/// The ruins' home: a zigzag column of floors around the one to challenge, which climbs after a won floor; the
/// tickets and the time to the next; the steps through the current group of five floors; and the ways to the rank,
/// daily gift, passes, privilege card, limited packs and progress rewards.
class RuinsMainView : public UIWindowBase {
public:
    static constexpr int progressMaxNum = 5;
    /// The distance between two floor cells, as the column's template places them; a climb moves each cell by it. The
    /// column keeps all five cells in view, so they stand closer than in a column whose top cell runs out of sight.
    static constexpr float spacing = 280;
    void UpdateView();
    void UpdateData(bool isLast);
    void UpdateRuinsItems();
    void UpdateItem(bool isLast);
    bool CheckPlayTween() const;
    void AddTweenTimer();
    void CleanTweenTimer();
    void ShowItemsAniFlow();
    void UpdateCost();
    void RefreshRuinsTrailRecoverTime();
    void RefreshProgressReward();
    void RefreshGiftBtn();
    void RefreshLimiteGiftPackTimer();
    void UpdateBattlePass();
    void UpdateChallengeBtn();
    Task<> OnBtnChallenge();
    void OnBtnChallengeGrey();
    void OnBtnRank() { UIManager::OpenWindow(WindowModel::RuinsRankView); }
    void OnBtnTask() { UIManager::OpenWindow(WindowModel::RuinsDailyPackView); }
    void OnBtnZhanling() { UIManager::OpenWindow(WindowModel::RuinsBattlePassView); }
    void OnBtnPrivilege() { UIManager::OpenWindow(WindowModel::RuinsCardBuyView); }
    void OnBtnLimitGift() { UIManager::OpenWindow(WindowModel::RuinsLimitePackView); }
    void OnBtnProgressReward() { UIManager::OpenWindow(WindowModel::RuinsRewardView); }
    void OnResGameDataRefresh(md::InstanceType type);
    /// Any shop's purchase may have changed the ruins' tickets.
    static void OnBuyed(int) { LobbyRuinsTrialManager::Instance().GetDataReq(); }
    void OnShopOpen() { CloseSelf(); }
    void OnTaskRewardSucc();
    void OnUseMonthCardUpdateBattle(md::BATTLE_LEVEL_TYPE type);

private:
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;

    Task<> ShowFloors();

    void OnOpenPackTimerEnd();

    int curChallengeLevel = 1;
    LobbyRuinsTrialManager::FloorRows ruinsDataList;
    std::vector<Ref<RuinsSingleItem>> ruinsItemList;
    /// Where each cell stands at rest, lowest first.
    std::vector<Vec3> homePositions;
    Vec3 topPosition;
    Vec3 botPosition;
    Tween ruinsTweMove;
    int timeId = 0;
    int RuinsRecoverTimerId = 0;
    int limiteGiftTimerId = 0;
    int64_t limiteGiftEndTime = 0;
    Child<PropItemBar> propItemBar_1{this, "Win/top/PropItemBar"};
    Child<CostItem> costItem_1{this, "Win/bot/CostItem"};
    std::vector<Ref<Node>> progressImgList;
};

}  // namespace wk
