#pragma once

#include <map>
#include <memory>

#include "activities/turtle_match/turtle_game_enum.h"
#include "engine/base/delegate.h"
#include "engine/task/task.h"
#include "lobby/player/func_type.h"
#include "proto/activity/ctl_activity_brick.pb.h"
#include "ui/framework/ui_base.h"

namespace wk {

class TurtleItem;
class TurtleRefData;

/// The turtle match's window: the board panel in its middle, the time left, the two currencies, and the ways to its
/// ranks, tasks, shop, exchange shop, score rewards and rules.
class TurtleMatchGameMainView : public UIWindowBase {
public:
    /// The dot of the task page; it counts towards the icon's.
    static constexpr const char* kTaskDot = "TurtleTouchTask";

    void SetCloseCallBack(Action callback) { closeCallback = std::move(callback); }
    void OnClickClose();
    void OnTipsBtn();
    void OnClickRank();
    void OnClickShop();
    void OnClickTask();
    void OnClickChangeShop();
    void OnItemCountChange(int /*item*/, int /*count*/) { UpdateCost(); }
    void OnActivityRefresh(EFuncType function);
    void OnTurtleGameStart(bool success) { IsPlaying = success; }
    void OnTurtleGameEnd() { IsPlaying = false; }
    void OnShopPanelOpen() { CloseSelf(); }
    void OnForceQuitGameToLogin();

    bool IsPlaying = false;

private:
    static constexpr int bgmId = 10019;
    static constexpr int Main_Bgm = 5;

    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;

    void UpdateCost();
    void UpdateBtn();
    void ReFreshTime();
    /// Ignored while a game runs; an ended activity only says so.
    void OpenIfActive(WindowModel id, Args args = {});
    void InitReddot();
    void InitCost();
    void AddEventListener();
    void OnClickScoreReward();

    Action closeCallback;
};

/// The lucky colour of a game, chosen among ten after the stake was accepted. Argument: the packs staked.
class TurtleLuckyColorSelectView : public UIWindowBase {
public:
    void OnClickTurtleItem(const TurtleTilePtr& tile);
    void OnClickSureBtn();
    void OnClickCancelBtn();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;

    void InitSelectItemView();
    void RefreshTitle();

    std::shared_ptr<TurtleRefData> _turtleRefData;
    std::map<int, Ref<TurtleItem>> _selectTurtleItemDic;
    int curSelectIndex = -1;
    int curTryCnt = 0;
};

/// A finished game's points beside the best single game. Arguments: points, best before the game.
class TurtleMatchGameEndPopView : public UIWindowBase {
public:
    void RefreshPanel();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override { RefreshPanel(); }

    void RefreshCurScore();
    void RefreshMaxScore();

    int _curScore = 0;
    int _maxScore = 0;
};

/// The offer to go on once no pack is left: a common and a senior revive, each with its cost and the turtles it
/// grants, or quitting. It answers each offer once.
class TurtleMatchGameRevivePopView : public UIWindowBase {
public:
    void OnClickNormalReviveBtn() { OnClickRevive(md::ReviveTypeCommon); }
    void OnClickAdvanceReviveBtn() { OnClickRevive(md::ReviveTypeSenior); }
    void OnClickQuitBtn();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override { RefreshPanel(); }
    void OnDestroy() override;

    void RefreshPanel();
    void RefreshTurtlePackageNum();
    void RefreshConsume();
    Task<> OnClickRevive(md::ReviveType type);
    void Answer(bool success, int turtles);

    std::shared_ptr<TurtleRefData> _turtleRefData;
    /// A revive request is on its way: further presses wait for its answer.
    bool requesting_ = false;
    bool answered_ = false;
};

}  // namespace wk
