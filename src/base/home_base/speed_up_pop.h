#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/home_base/home_base_cells.h"
#include "base/home_base/main_home_base_panel_manager.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// A speed-up card on offer for a job.
struct HomeBaseSpeedUpPropListItemData {
    int propID = 0;
    PropData propData;
    int speedUpTime = 0;
    bool isSelect = false;
    bool isCommonType = false;

    std::string GetName() const { return propData.propName; }
    int GetCurCount() const;
    bool HasProp() const { return GetCurCount() > 0; }
    /// The time that `count` of this card take away, written like the time left.
    std::string GetTotalSpeedUpTimeStr(int count) const;
};

/// The cards that serve a kind of job: those for the kind first, then those for every job, each by time.
std::vector<HomeBaseSpeedUpPropListItemData> InitShowSpeedUpPropList(md::SPEED_TYPE type);

/// How many cards of `cardSeconds` the slider offers and starts at, for the time left and the cards owned.
struct SliderRange {
    int max = 0;
    int value = 0;
};
SliderRange CardSlider(int64_t leftSeconds, int cardSeconds, int owned);

/// The cards offered for one kind of job and the one chosen among them. The pop keeps them apart from its view
/// data, which a speed-up's answer may hold after the pop has gone, so that nothing points into a closed pop's list.
class HomeBaseSpeedUpCardList {
public:
    explicit HomeBaseSpeedUpCardList(md::SPEED_TYPE type) : speedUpType(type) {}
    HomeBaseSpeedUpCardList(const HomeBaseSpeedUpCardList&) = delete;
    HomeBaseSpeedUpCardList& operator=(const HomeBaseSpeedUpCardList&) = delete;

    /// Built on the first call and kept, so the chosen card stays valid.
    const std::vector<HomeBaseSpeedUpPropListItemData>& GetShowSpeedUpPropList();
    bool HasAnyCard();
    /// Marks exactly the listed card `cardId`; an id not in the list clears every mark but keeps the chosen card.
    void SetShowSpeedUpPropListSelect(int cardId);
    const HomeBaseSpeedUpPropListItemData* GetSelectItemData() const { return curSelectItem; }

private:
    md::SPEED_TYPE speedUpType;
    std::optional<std::vector<HomeBaseSpeedUpPropListItemData>> showSpeedUpPropList;
    const HomeBaseSpeedUpPropListItemData* curSelectItem = nullptr;
};

class HomeBaseSpeedUpPropItem : public HomeBaseCardItem {
public:
    void SetItemData(const HomeBaseSpeedUpPropListItemData& card, Delegate<int, bool> onClick) {
        ShowCard(card.propID, card.GetName(), card.GetCurCount(), card.isSelect, std::move(onClick));
    }
};

/// Finishes a running job early with diamonds, chosen cards or cards the server chooses.
class HomeBaseSpeedUpPop : public UIWindowBase {
private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;
    void OnItemClick(int cardId, bool forced);
    void UpdateSliderView();
    void UpdateBtns();
    void ShowCount();
    void OnSliderValueChange(float value);
    /// Moves the count by a step, within the slider's range.
    void StepCount(int step);
    void SetTimeTickHandle();
    void OnHandleBtn1();
    void OnHandleBtn2();
    void OnHandleBtn3();
    QuickBuildParam GetQuickBuildParam();
    /// The guided speed-up presses the diamond button.
    void RegistGuideNode();

    CellList<HomeBaseSpeedUpPropItem> cards_{this, "Win/list", "HomeBaseSpeedUpPropItem"};
    SpeedUpViewDataPtr view_;
    std::unique_ptr<HomeBaseSpeedUpCardList> cardList_;
    int curSelectPropID = -1;
    int count_ = 0;
};

}  // namespace wk
