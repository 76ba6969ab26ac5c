#include "ui/widgets/cost_item.h"

#include "config/tables/item_config.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/ports.h"
#include "core/text/text_utils.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_res_comp.h"
#include "ui/widgets/prop_desc_data.h"

namespace wk {
namespace {

std::string Verdict(bool enough, FormatArg text) {
    return Format("<color={0}>{1}</color>", enough ? "green" : "red", text);
}

}  // namespace

// The cost's `Init`: the icon's button is its `btn`, disabled until `SetCanClick`.
void CostItem::OnInit() {
    icon_ = FindComponent("imageCost");
    if (icon_) BindClick(icon_, &CostItem::OnClick);
    SetCanClick(false);
}

bool CostItem::RefreshCost(int costId, int costNum) {
    const PropDataBase cost = CheckEnoughItemByList().value_or(PropDataBase(costId, costNum));
    const int64_t owned = ports::ItemCount(cost.propID);
    Show(cost.propID, Format("{0}/{1}", Verdict(owned >= cost.count, owned), cost.count));
    return owned >= cost.count;
}

bool CostItem::RefreshCost2(int costId, int costNum, int substituteId) {
    if (CheckEnoughItemByList() || CheckEnough(costId, costNum)) return CostItem::RefreshCost(costId, costNum);
    const int64_t owned = ports::ItemCount(costId);
    const int64_t substituted = std::min(ports::ItemCount(substituteId), costNum - owned);
    const bool enough = owned + substituted >= costNum;
    Show(costId,
         Format("{0}<color=orange>({1})</color>/{2}", Verdict(enough, owned + substituted), substituted, costNum));
    return enough;
}

void CostItem::SetItemAndText(int itemId, int num, const std::string& text, bool autoColor) {
    const PropDataBase cost = CheckEnoughItemByList().value_or(PropDataBase(itemId, num));
    const std::string filled = Format(text.find("{0}") == std::string::npos ? text + "{0}" : text, cost.count);
    Show(cost.propID, autoColor ? Verdict(CheckEnough(cost.propID, cost.count), filled) : filled);
}

void CostItem::SetItemAndText(int itemId, std::string text) { Show(itemId, std::move(text)); }

bool CostItem::SetItemAndText(int itemId, int num, int checkId, int checkNum, bool autoColor) {
    SetMultipDetection(checkId, checkNum);
    SetItemAndText(itemId, num, "", autoColor);
    return CheckEnough(checkId, checkNum);
}

void CostItem::SetItemAndTextWithOwnNum(int itemId, int costNum, int ownedNum, bool autoColor) {
    Show(itemId, Format("{0}/{1}", autoColor ? Verdict(ownedNum >= costNum, ownedNum) : ToText(ownedNum), costNum));
}

void CostItem::SetCostText(std::string text, bool onlyText) {
    SetText("textCost", std::move(text));
    if (!onlyText) return;
    itemId_ = 0;
    if (icon_) icon_->SetActive(false);
}

void CostItem::SetMultipDetection(int checkId, int checkNum) {
    if (checkId > 0) multipDetectionList = {PropDataBase(checkId, checkNum)};
}

// It takes no item id: the list alone decides, so the id that callers passed was never read. The optional is the pair
// of found and entry.
std::optional<PropDataBase> CostItem::CheckEnoughItemByList() const {
    for (const PropDataBase& alternative : multipDetectionList) {
        if (CheckEnough(alternative.propID, alternative.count)) return alternative;
    }
    return std::nullopt;
}

bool CostItem::CheckEnough(int itemId, int needNum) { return ports::ItemCount(itemId) >= needNum; }

// No click callback is taken: a tap only ever describes the item, and no caller passed one.
void CostItem::SetCanClick(bool can) {
    // Switched off, it leaves the tap to a button that the cost stands on.
    if (icon_) Get<Button>(icon_)->SetEnabled(can);
}

void CostItem::Show(int itemId, std::string text) {
    itemId_ = itemId;
    SetCostText(std::move(text));
    RefreshIcon();
}

void CostItem::RefreshIcon() {
    if (itemId_ <= 0 || !icon_) return;
    // The icon of the item shown before, still loading, must not land under this item's count.
    ResComp()->VoidSpriteRequest(Get<Image>(icon_));
    const auto prop = PropHelper::getPropDataByID(itemId_);
    if (!prop || prop->propIcon.empty()) return;
    ShowIcon(prop->propIcon);
}

/// The icon shows with its new sprite, unless a plain text has taken the cost's place meanwhile. The companion loads it
/// from its atlas (`LoadSpriteAsyncByAtlas`) and lets only the image's latest request set it, which keeps the loads
/// apart without a list of their ids (`taskIds`).
Task<> CostItem::ShowIcon(std::string path) {
    const bool loaded = co_await ResComp()->setImgResWithPath(Get<Image>(icon_), std::move(path), {}, this);
    if (loaded && icon_ && itemId_ > 0) icon_->SetActive(true);
}

/// Any item, a chip too, is described by its tip.
void CostItem::OnClick() {
    const auto* item = Configs::ItemConfig().Find(itemId_);
    if (!item) return;
    std::string description = Utils::ChangeStrCode(item->Description);
    if (description.empty()) return;
    UIManager::OpenWindow(WindowModel::PropDescTipView, {PropDescData{Get("tipPos")->Position(), PropDescEnum::item,
                                                                      std::move(description), itemId_}});
}

// The cell is a child widget and ends with this one, so there is no `OnDestroy` of its own.
void CostItemWithProp::SetClickData(bool showDesc, Delegate<CostItemWithProp&> onClick) {
    prop_->SetClickData(showDesc, {this, [this, onClick] { onClick(*this); }});
}

void ProgressCostItem::OnInit() {
    CostItem::OnInit();
    SetCanClick(true);
}

bool ProgressCostItem::RefreshCost(int costId, int costNum) {
    const bool enough = CostItem::RefreshCost(costId, costNum);
    ShowBar(costId, costNum, enough);
    substituteBar_.SetActive(false);
    return enough;
}

bool ProgressCostItem::RefreshCost2(int costId, int costNum, int substituteId) {
    const bool enough = CostItem::RefreshCost2(costId, costNum, substituteId);
    ShowBar(costId, costNum, enough);
    SetFill(substituteBar_, ports::ItemCount(costId) + ports::ItemCount(substituteId), costNum);
    substituteBar_.SetActive(true);
    return enough;
}

void ProgressCostItem::ShowBar(int costId, int costNum, bool enough) {
    SetFill(bar_, ports::ItemCount(costId), costNum);
    if (changeImgProgressColor) SetColor(bar_, enough ? imgEnoughColor : imgNotEnoughColor);
}

void ProgressCostItem::SetProgressImgColorChange(bool change, Color enough, Color notEnough) {
    changeImgProgressColor = change;
    imgEnoughColor = enough;
    imgNotEnoughColor = notEnough;
}

void ProgressCostItem::RefreshIcon() {
    CostItem::RefreshIcon();
    // As for the icon: the frame of the item shown before, still loading, must not land.
    ResComp()->VoidSpriteRequest(Get<Image>("imageFrame"));
    // The silent look-up, as the base's icon refresh has already reported an item without data, but with its kinds:
    // a gun or a fortress skin has no view model, so its cost leaves the frame as it was.
    const auto prop = PropHelper::FindPropData(ItemId());
    if (!prop || !PropHelper::HasViewModel(prop->propType)) return;
    // An item below the first quality has no frame.
    if (prop->quality < 0) return SetActive("imageFrame", false);
    SetSprite("imageFrame", QualityFramePath(prop->quality), {.hideUntilLoaded = true});
}

}  // namespace wk
