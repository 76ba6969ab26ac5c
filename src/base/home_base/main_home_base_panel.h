#pragma once

#include <map>
#include <memory>

#include "base/home_base/home_base_map_data.h"
#include "ui/framework/ui_base.h"

namespace wk {

class ScrollRect;
class HomeBaseItemUIItem;
class HomeBaseHandleQueueContent;
class HomeBaseRoleMoveInfoContent;
class RejectBattleContentView;

/// The action bubble over the building the player tapped.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class HomeBaseItemDynamicUI : public UIResBase {
public:
    void SetClickCallback(Delegate<int> callback) { clickCallback = std::move(callback); }
    void ShowByItemData(const HomeBaseBuildMapItemData* item, Ref<Node> itemGO);
    Ref<Node> GetDesBtn() const { return Get("content/Image/descBtn"); }
    Ref<Node> GetEnterBtn() const { return Get("content/Image/enterBtn"); }

private:
    void OnInit() override;
    void OnUIContentClick();
    void RefreshRewardBtn();
    void StartJobCountdown();
    void OnUpgrade();
    void OnTick();
    void OnDesc();
    void OnEnter();
    void OnCollect();
    /// The bubble's itemData: the map item of the position last shown, kept after the bubble closes.
    const HomeBaseBuildMapItemData* Item() const;

    int posID_ = -1;
    Ref<Node> itemGO_;
    Delegate<int> clickCallback;
    int secondTimerId = -1;
};

/// One build position of the map: its building or the empty plot, its effect and its build animation.
class HomeBaseItem : public UIResBase {
public:
    using ClickCallback = Delegate<const HomeBaseBuildMapItemData*, Ref<Node>>;

    void SetClickCallback(ClickCallback callback) { mapItemClickCallback = std::move(callback); }
    void SetItemUIItem(Ref<HomeBaseItemUIItem> marker) { itemUIItem = std::move(marker); }
    void UpdateItem(const HomeBaseBuildMapItemData* item = nullptr);
    void OnIconContent();
    void OnMapMoveStart();
    void OnMapMoveEnd();
    int GetPosID() const { return Item() ? posId_ : -1; }
    int GetBindPosID() const { return GetPosID(); }
    Ref<Node> GetItemFixBtn() const;
    Ref<Node> GetItemIcon() const { return Get("iconContent/icon"); }
    bool IsPlayingAnimation() const { return isHandleAniIng; }

private:
    void OnInit() override;
    void OnDestroy() override;
    void OnFixOrBuild(int posId, int buildId, int operation);
    void EndBuildAnimation(int operation);
    void HideNameAfterMove();
    void TryChangeIconColor(bool selected);
    void SetIconTaps(bool on);
    void BindRedDotOnce();
    void ShowCanBuildListPanel();
    /// Opens the window of the fortress, the museum or the guild; false for any other building.
    bool HandleFuncTypeClick(int buildId);
    /// The position's map item (its itemData), read afresh: the model outlives no login.
    const HomeBaseBuildMapItemData* Item() const;

    /// The red dot over the building, under the item's root.
    static constexpr const char* redDotItem = "RedDotItem";

    int posId_ = -1;
    BaseBuildStatus buildStatus = BaseBuildStatus::None;
    const HomeBaseBuildDataBase* buildBaseData = nullptr;
    int buildType = 0;
    ClickCallback mapItemClickCallback;
    Ref<HomeBaseItemUIItem> itemUIItem;
    int buildAniTimeID = -1;
    bool isHandleAniIng = false;
    bool hasBindRedot = false;
    int MoveTimeID = -1;
};

/// The marker over a building: its quick buttons, and its name at its foot, with the level while the map moves or
/// the building is chosen. Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class HomeBaseItemUIItem : public UIResBase {
public:
    void UpdateItem(const HomeBaseBuildMapItemData* item);
    void SetCotentBtnEnable();
    void SetDetailBtnEnable();
    void OnMapMoveStart() { ShowLevelName(true); }
    void OnMapMoveEnd();
    /// Whatever the operation, the repair button hides while the animation plays.
    void OnSetFixAndBuildAni(int /*operation*/) { SetActive("quickBtnContent/fixBtn", false); }
    void OnFixOrBuildEnd(int operation);
    Ref<Node> GetItemFixBtn() const { return Get("quickBtnContent/fixBtn"); }

private:
    void OnInit() override;
    void UpdateGetRewardBtn(int posId);
    void TickJob();
    void TickProduct();
    void OnCollect();
    /// Shows or hides the name group with the building's level.
    void ShowLevelName(bool shown);
    /// The marker's itemData, read afresh by position.
    const HomeBaseBuildMapItemData* Item() const;

    int posId_ = -1;
    BaseBuildStatus buildStatus = BaseBuildStatus::None;
    const HomeBaseBuildDataBase* buildBaseData = nullptr;
    int buildType = 0;
    int secondTimerId = -1;
    int secondTimerId2 = -1;
};

/// The lobby's castle tab: the map of the home base.
class MainHomeBasePanel : public UIPanel {
public:
    void MapItemClickCallback(const HomeBaseBuildMapItemData* item, Ref<Node> itemGO);
    void OnDynamicUIClick(int posId);
    void SetCurDynamicUIShowPosID(int posId);
    /// Moves the map so that the node stands in the middle, within the map's edges.
    void TweenGOToCenter(const Ref<Node>& target, Action onDone = {});
    Ref<Node> GetItemFixBtn(int posId) const;
    Ref<Node> GetItemIcon(int posId) const;
    /// The first empty position that takes the building.
    HomeBaseItem* GetCanBuildItem(BaseBuildTypeEnum building) const;
    Ref<Node> GetBuildIcon(int buildId) const;
    HomeBaseItem* ItemAt(int posId) const;
    void OnGetAllInfo();
    void OnGetSingleInfo(int posId);
    void OnOtherViewClose(WindowModel window);
    void RefreshCoinBar();
    /// Starts the guides that wait on this view, once per showing.
    void TriggerGuide();

private:
    void OnLoadComplete() override;
    void OnShow() override;
    void OnHide() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void InitItemsDic();
    void CenterAt(int posId);
    /// The content position that puts `target` in the middle of the viewport, kept within the map.
    Vec2 CentredContentPos(const Ref<Node>& target) const;
    /// Where a node stands in the space of `layer`.
    static Vec3 GetLocalPos(const Ref<Node>& layer, const Ref<Node>& node);
    void RegistGuideNode();
    /// The base's music while shown, the lobby's when hidden.
    void PlayBG(bool shown);
    void UnRegistGuideNode();
    void OnPlunderBtn();
    void OnSkillBtn();

    std::map<int, Ref<HomeBaseItem>> itemsDic;
    Ref<HomeBaseItemDynamicUI> dynamicUI;
    Ref<HomeBaseHandleQueueContent> handleQueueContentView;
    Ref<HomeBaseRoleMoveInfoContent> roleMoveInfoContentView;
    Ref<RejectBattleContentView> rejectBattleContentView;
    Ref<ScrollRect> mapContent;
    Child<Node> homeBaseItemUIItem{this, "MapContent/Viewport/Content/itemUIContent/HomeBaseItemUIItem"};
    Child<Node> plunderRedDotItem{this, "plunderBtn/RedDotItem"};
    int curDynamicUIShowPosID = -1;
    bool isHadTrigger = false;
    bool wasDragging_ = false;
};

}  // namespace wk
