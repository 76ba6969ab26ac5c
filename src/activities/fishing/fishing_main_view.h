#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activities/fishing/fishing_reel.h"
#include "activities/fishing/fishing_rod_item.h"
#include "activities/framework/activity_enum.h"
#include "proto/activity/ctl_activity.pb.h"
#include "ui/framework/ui_base.h"

namespace wk {

class UIEffectItem;

/// The fishing game: the map, the rod and the multiplier; a cast is aimed, thrown, bitten and reeled in on the reel
/// tick, then reported, and its result window opens.
class FishingMainView : public UIWindowBase {
public:
    static constexpr int Main_Bgm = 5, Fish_Bgm = 10018, Fishing_Throw = 30037, Fishing_Reel = 30038,
                         Fishing_Done = 30039, Fishing_Failed = 20005;
    static inline const std::vector<int> fishRateChangeListCheck{2, 5, 10, 20, 50};
    static constexpr int rateChangeUnlockRate = 5;

    bool IsSelecting() const { return isSelecting; }
    bool IsWaitFish() const { return isWaitFish; }
    bool IsFishing() const { return isFishing; }
    /// Aiming, casting, waiting for the bite or fighting.
    bool IsBusy() const { return isSelecting || castAsked || isWaitFish || isFishing; }
    int WantFishNum() const { return wantFishNum; }
    int CurAreaId() const { return curAreaId; }
    const std::vector<int>& CurFishRateChangeList() const { return curFishRateChangeList; }
    FishingReel& Reel() { return reel; }
    const Ref<FishingRodItem>& RodItem() const { return fishingRodItem; }

    void OnFishOneBtn();
    void OnFishTenBtn();
    void OnBtnFishing2();
    void OnBtnChangeRate();
    void OnButtonDown();
    void OnButtonUp();
    void UpateSelect();
    void ToggleLineMovement();
    void SetDistancePosition();
    void SendFinishFinsh(int result, int textKey);
    void ResetAllStatus();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnHide() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void BindButtons();
    void OnFishData();
    void CheckMap();
    void PlayMapEffects();
    void StopMapEffects();
    void loadFishRod();
    void UpdateFishRodOrigin();
    void UpdateFishRodShow();
    void CheckFishRate(bool clamp);
    void UpdateRateUI();
    void RefreshCoins();
    void OnItemCountChange(int itemId);
    /// A press that a cast under way refuses.
    bool RefusedWhileBusy() const;
    bool CanAfford(int fish) const;
    void OpenPart(WindowModel window, ActivityEnum::ISpecialActivityType part);
    void OnCloseRequest();
    void ReportAbandoned();

    // The cast.
    void SendStartFish();
    void OnStartFish(int status, const std::vector<int>& fish);
    void UpdateWantFish();
    void OnBite();
    void RefreshButtonGroups();
    /// Ends the aim and gives the cast buttons back.
    void RestoreCastButtons();
    void ShowCastButtons();
    void OnFinishReply(int result, int textKey, const md::FinishFishRsp* reply);
    void TryOpenLandedResult();
    bool CheckIsEnoughOnce() const;

    // The reel tick.
    void OnReelTick();
    void UpdateReel();
    void UpdateFishStatus();
    void DrawMarker();
    void DrawDistance();
    void MoveBetweenWaypoints();
    void OnLanded();
    void OnEscaped();
    void OnSnapped();
    void SetFishing(bool fishing);
    Vec2 FishPosition() const;

    int mapId = 1;
    int curAreaId = 1;
    int wantFishNum = 1;
    int curRateIndex = 0;
    std::vector<int> curFishRateChangeList{1};
    int lastRecordFishNum = 1;
    std::vector<int> lastFishIdList;
    bool isSelecting = false;
    /// From the stop until the server answers the cast, the team's quit before it included. Left idle there, the
    /// window would take a second cast, which the server refuses for the lures the first one spent.
    bool castAsked = false;
    bool isWaitFish = false;
    bool isFishing = false;
    bool isLineMoving = false;
    /// From the server's acceptance of a cast until its end is reported.
    bool castOnServer = false;
    int gamePlayActId = 0;
    /// The timers of one cast, by step (power bar, throw, float, bite, quality banner); stopped when it ends or the
    /// window closes.
    int showPowerTimerID = 0, pushLinetimerID = 0, pushyupiaotimerID = 0, waitFishtimerID = 0, selectResultTimeID = 0;
    /// The landed catch's display; it outlives the cast's end, which comes first.
    int successFishTimerID = 0;
    /// A landed catch waits for both its display time and the server's answer before its window opens.
    bool landedShown = false;
    std::optional<md::FinishFishRsp> landedReply;
    int landedTextKey = 0;
    std::string specaiEffectPath1, specaiEffectPath2, specaiEffectPath3;
    std::shared_ptr<UIEffectItem> effectItem1, effectItem2, effectItem3;
    Ref<FishingRodItem> fishingRodItem;
    Ref<Node> rodObject;
    int rodLoad_ = 0;
    /// The aim's and the fight's fields live on the reel, whose rules are thus tested without a screen.
    FishingReel reel;
    std::vector<Vec2> waypoints;
    int currentIndex_water = 0;
    float moveStartTime = 0;
};

}  // namespace wk
