#pragma once

#include <optional>
#include <string>
#include <vector>

#include "modes/ruins/ruins_data.h"
#include "ui/framework/ui_base.h"

namespace wk {

class PropItem;

/// Item cells copied from a template cell as a list grows. A shorter list hides the rest; an empty one changes
/// nothing.
class RuinsRewardCells {
public:
    explicit RuinsRewardCells(std::string templatePath) : templatePath_(std::move(templatePath)) {}

    void Fill(UIElement& owner, const std::optional<std::vector<PropData>>& props);

private:
    std::string templatePath_;
    std::vector<Ref<PropItem>> cells_;
};

/// The ruins' free gift of the day, sized by the highest floor reached.
class RuinsDailyPackView : public UIWindowBase {
private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;

    Task<> FetchAndRefresh();
    void RefreshPanel();
    Task<> OnReceive();

    /// The manager's, which outlives the window.
    const RuinsDailyGiftData* dailyGiftData = nullptr;
    RuinsRewardCells rewardItemViewList{"content/rewardContent/rewardList/Viewport/propContent/PropItem"};
};

/// One pack's tab in the limited pack window.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class RuinsPackTabItem : public UIResBase {
public:
    void SetItemData(const RuinsLimitePackItemData* pack);
    void SetSelectBg(int giftId);
    void RefreshButtonText(const std::string& text) { SetText("buttonText", text); }
    void InitClickAction(Delegate<int> action) { clickAction = std::move(action); }

    Delegate<int> clickAction;
    void OnClickItem();

private:
    void OnInit() override;

    const RuinsLimitePackItemData* data = nullptr;
};

/// The ruins' packs on sale for a while: a tab for each, its items, price and the time left, and its purchase.
class RuinsLimitePackView : public UIWindowBase {
private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;

    Task<> FetchAndSelectFirst();
    void RefreshPanel();
    void RefreshTabs();
    void RefreshPurchaseBtn();
    void RefreshCountdown();
    void OnTabClick(int giftId);
    Task<> OnPurchase();

    /// The manager's packs, and the list of those open now, which outlive the window.
    RuinsLimitePackData* packData = nullptr;
    const std::vector<RuinsLimitePackData::Pack>* openPackDataList = nullptr;
    const RuinsLimitePackItemData* selectPack = nullptr;
    std::vector<Ref<RuinsPackTabItem>> tabItemViewList;
    RuinsRewardCells rewardItemViewList{"content/win/rewardContent/rewardList/Viewport/propContent/PropItem"};
    int timerId = 0;
};

}  // namespace wk
