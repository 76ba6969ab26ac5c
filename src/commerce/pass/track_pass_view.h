#pragma once

#include <array>
#include <functional>
#include <optional>

#include "commerce/pass/pass_records.h"
#include "engine/base/delegate.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/cost_item.h"

namespace wk {

class SinglePassData;
class SinglePassRewardData;
struct PassProgress;

/// The pass a track window shows: a normal pass by its type, or an activity pass by its group.
struct TrackPassRef {
    int passType = 0;
    int groupId = 0;
    /// A reached reward of a track not bought offers that track's purchase when tapped.
    bool offersTrack = false;
    /// A claimed reward shows only its claimed mark, not the reached one as well.
    bool claimedDropsReached = false;

    bool IsActivity() const { return groupId > 0; }
};

/// Run after a claim, for the red dot of the feature that owns the pass.
using PassClaimed = Action;

/// The gear of each track of a pass: the free one, then the two paid ones.
using TrackGears = std::array<int, 3>;

/// One reward of a pass level on one track: its item, and whether it is locked, reached, claimable or taken. Its Init
/// is the base's; the pass it belongs to comes with each row.
class ArenaBattleRewardItem : public UIResBase {
public:
    void SetItemData(const SinglePassRewardData* reward, const TrackPassRef& pass, PassClaimed claimed);
    Task<> OnItemBtnClick();

private:
    // No OnDestroy of its own: its item widget is a node of the cell and goes with it.

    /// The pass this reward belongs to.
    TrackPassRef pass_type;
    /// Runs once the claim is answered, also when the row has gone by then; what it holds decides whether it needs
    /// the window.
    PassClaimed claimed_;
    int gearId_ = 0;
    int level_ = 0;
    bool claimable_ = false;
    bool offered_ = false;
};

/// A level of a pass with its free and two paid rewards, and its piece of the progress line.
class ArenaBattlePassItem : public ListItem {
public:
    /// `label` names the level beside its rewards; `fill` is how much of its piece of the line is lit.
    void SetItemData(const PassLevelData& level, const TrackPassRef& pass, const TrackGears& tracks,
                     const PassClaimed& claimed, const std::string& label, float fill);
    void RefreshLevel(const std::string& label);
    void RefreshProgressUILength(const PassLevelData& level, float fill);

private:
    // No OnDestroy of its own: the three reward cells are nodes of the row and go with it.

    /// The pass this level belongs to.
    TrackPassRef pass_type;
};

/// The window of one pass: its levels with a free and two paid rewards each, the two paid tracks, the progress to the
/// next level, the time to the pass's refresh and a claim of everything claimable.
class TrackPassView : public UIWindowBase {
public:
    /// Redraws, after a fetch when `request`; `scroll` brings the row of `RowShown` into view.
    Task<> RefreshPanel(bool request, bool scroll = true);

protected:
    /// The normal pass shown; 0 for none.
    virtual int PassType() const = 0;
    /// The activity pass group shown instead of a normal pass; 0 for a normal pass.
    virtual int ActivityGroup() const { return 0; }
    /// The title bar shows the feature's currencies.
    virtual void ShowCurrencies() {}
    /// The opening fetch has answered and the window is still there: a feature that takes its pass data only then
    /// takes it here.
    virtual void OnPassFetched() {}
    /// After a claim: the feature's own dots.
    virtual void OnAllClaimed() {}
    /// What a row's claim runs once answered: `OnAllClaimed`, skipped when the window has closed by then. A feature
    /// whose dots live in a manager gives a step that needs no window.
    virtual PassClaimed RowClaimed() {
        return Own([this] { OnAllClaimed(); });
    }
    /// After each redraw, for what the feature adds.
    virtual void RefreshOwn() {}
    /// The name of a level beside its rewards: its number.
    virtual std::string LevelLabel(const PassLevelData& level) const { return std::to_string(level.Level()); }
    /// How much of a level's piece of the line is lit: all of it once the level is reached.
    virtual float SegmentFill(const PassLevelData& level) const { return level.IsAchieve() ? 1.f : 0.f; }
    /// Whether a tap on a reached reward of a track not bought opens that track's purchase.
    virtual bool OffersUnboughtTracks() const { return false; }
    /// Whether the reached mark means a reward waiting, and so goes once it is claimed.
    virtual bool ClaimedDropsReachedMark() const { return false; }
    /// Whether the feature's pass data is at hand; without it a redraw does nothing.
    virtual bool HasPassData() const { return true; }
    /// The row that a redraw brings into view.
    virtual int RowShown(const SinglePassData* /*pass*/) const { return 0; }
    /// Whether a redraw leaves the level list where the player scrolled it.
    virtual bool KeepsListPlace() const { return false; }
    /// Where the bar stands; a pass with a data class of its own reads it from there.
    virtual PassProgress Progress(const SinglePassData* pass) const;
    /// Which gear each track shows: the pass's gears in id order.
    virtual TrackGears Tracks() const;
    /// Whether the tip above the tracks shows the pass's description, or keeps its layout's text.
    virtual bool ShowsPassDesc() const { return true; }
    /// Whether the time to the pass's refresh is shown.
    virtual bool ShowsResetTime() const { return true; }
    /// Whether claims and unlocks are told on the activity store's event rather than the normal passes'.
    virtual bool ListensToActivityStore() const { return ActivityGroup() > 0; }

    TrackPassRef Pass() const {
        return {PassType(), ActivityGroup(), OffersUnboughtTracks(), ClaimedDropsReachedMark()};
    }

public:
    void OnLoadComplete() override;
    void OnShow() override { ShowAsync(); }
    // The rows and price widgets are nodes of the template and go with the window; its listeners end with it.
    void OnDestroy() override;
    /// On a claim or unlock elsewhere: fetch and redraw.
    virtual void BattlePassInfoChangeCallback();
    void RefreshPassResetTime(const SinglePassData* pass);
    void RefreshPassTitle(const SinglePassData& pass);
    void RefreshPassDesc(const SinglePassData& pass);
    void RefreshLevelList(const std::vector<PassLevelData>* levels, const SinglePassData* pass, bool scroll);
    void OnGetItemByIndex(ArenaBattlePassItem& cell, int index);
    void RefreshGearbtn();
    /// The first paid track's gear (`RefreshGearLv1`) for track 0, the second's (`RefreshGearLv2`) for track 1.
    void RefreshGear(int track, const SinglePassGearData& gear);
    void OnClickLv1Btn() { OpenTrackPurchase(0); }
    void OnClickLv2Btn() { OpenTrackPurchase(1); }
    void OpenTrackPurchase(int track);
    void RefreshProgressLabel(int curProgress, int needCount);
    void RefreshProgressBar(float percent);
    Task<> OnClickGetAllBtn();

private:
    Task<> ShowAsync();

    /// The two paid tracks (gearData1, gearData2).
    std::optional<SinglePassGearData> gearData[2];
    /// The price of each paid track, on its purchase button (costLv1, costLv2 in the activities' passes).
    Child<CostItem> costItemLv1{this, "Win/rectLvBtns/btnLv1/CostItemLv1"};
    Child<CostItem> costItemLv2{this, "Win/rectLvBtns/btnLv2/CostItemLv2"};
    CellList<ArenaBattlePassItem> passItemList{this, "Win/passItemList"};
};

}  // namespace wk
