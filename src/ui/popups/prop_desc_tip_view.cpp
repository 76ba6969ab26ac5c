#include "ui/popups/prop_desc_tip_view.h"

#include "config/tables/fishing_rod.h"
#include "config/tables/item_config.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/ports.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kUseTypeSelectBox = 3;
constexpr float kPopSeconds = 0.15f;
/// By `PropDescEnum`.
constexpr const char* kSections[] = {"root/rectTip", "root/itemTip", "root/zombieSkillTip"};

}  // namespace

void PropDescTipView::OnInit(const Args& args) {
    group = WindowGroup::Tip;
    if (args.empty()) return;
    // A null record shows only the mask; a record of another type still fails the step.
    const PropDescData record = args.GetNullable<PropDescData>(0);
    _data = args.Find<PropDescData>(0) ? std::optional(record) : std::nullopt;
}

void PropDescTipView::OnLoadComplete() {
    BindClick("btnMask", &PropDescTipView::CloseSelf);
    BindClick("root/itemTip/rectTop/openBtn", [this] { OnOpenBtn(*propItemScr); });  // the `btnOpen`
    propItemScr->isEffectOpen = false;
}

// The show step (`OnShow`).
void PropDescTipView::OnRefresh() {
    // All are hidden at each show, not once at load: a re-open while shown draws the new kind, and must not leave the
    // last one's section standing beside it.
    for (const char* section : kSections) SetActive(section, false);
    if (!_data) return;
    switch (_data->propDescEnum) {
        case PropDescEnum::rect: SetText("root/rectTip/textTip", _data->propMsg); break;
        case PropDescEnum::item: ShowItem(); break;
        case PropDescEnum::zombieSkill: ShowTrait(_data->zombieEntryData.value()); break;
    }

    const Ref<Node> section = Get(kSections[ToInt(_data->propDescEnum)]);
    section->SetActive(true);
    Place(section);
    if (_data->propDescEnum == PropDescEnum::zombieSkill) return;
    // The pop-in of the text and item sections (their `tweenAnim` and `itemTweenAnim`) is played from here.
    Tween::KillAll(section);
    section->SetLocalScale(0);
    Tween::Scale(section, 1, kPopSeconds).SetEase(Ease::OutBack).SetUnscaled();
}

// The card's item data (`_propData`) is looked up where it is shown, not kept.
void PropDescTipView::ShowItem() {
    const int itemId = _data->itemId;
    // A rod is named by its own row; another item's id that a rod row happens to share keeps the item's name.
    const auto* rod =
        PropHelper::GetItemType(itemId) == PropType::FishRod ? Configs::FishingRod().Find(itemId) : nullptr;
    propItemScr->SetData(itemId);
    // The texts are written even for an id without item data, so that no text of an earlier tip stays behind.
    SetText("root/itemTip/rectTop/name",
            rod ? rod->Name : PropHelper::FindPropData(itemId).value_or(PropData()).propName);
    SetText("root/itemTip/rectTop/num", Format("拥有：{0}", ports::ItemCount(itemId)));
    SetText("root/itemTip/itemTextTips", _data->propMsg);
    UpdateOpenBtnStatus();
}

// An item id of 0 is set up as well: the tip redraws on a re-open, and must not keep the last item's button and tap.
void PropDescTipView::UpdateOpenBtnStatus() {
    const auto* item = Configs::ItemConfig().Find(_data->itemId);
    const bool isBox = item && item->UseType == kUseTypeSelectBox;
    const bool isOwned = _data->isFromBackPack || _data->isFromCommonRewardView;
    SetActive("root/itemTip/rectTop/openBtn", isBox);
    SetText("root/itemTip/rectTop/openBtn/openBtnTxt", isOwned ? "打开" : "预览");
    propItemScr->SetClickData(false, isBox ? Own<PropItem&>(&PropDescTipView::OnOpenBtn) : nullptr);
}

// The trait cell has already read the entry's name and description (`TestSubjectEntyData::GetEntryName`,
// `GetEntryDes`).
void PropDescTipView::ShowTrait(const TraitDesc& trait) {
    SetText("root/zombieSkillTip/titleBox/titleTip", trait.name);
    SetText("root/zombieSkillTip/titleBox/upgradeText", Format("({0}级解锁)", trait.unlockLevel));
    SetActive("root/zombieSkillTip/titleBox/upgradeText", !trait.isUnlocked);
    SetText("root/zombieSkillTip/skillTextTip", trait.description);
}

void PropDescTipView::Place(const Ref<Node>& section) {
    // The section hangs below the root, which is raised as far as it takes to keep all of it on the screen. It is the
    // shown section's own height that counts, so that a text taller than the item card does not hang off the foot.
    const Ref<RectTransform> card = Get<RectTransform>(section);
    card->RebuildLayout();
    const Ref<RectTransform> root = Get<RectTransform>("root");  // the `tipRoot`
    root->GetNode()->SetPosition(_data->propTipPos);
    const float lowest = card->Height() - static_cast<float>(Screen::height / 2);
    root->SetAnchoredPosition({0, std::max(root->AnchoredPosition().y, lowest)});
}

void PropDescTipView::OnOpenBtn(PropItem& /*cell*/) {
    const PropDescData& data = _data.value();
    CloseSelf();
    if (!data.isFromBackPack) {
        UIManager::CloseWindow(data.isFromCommonRewardView ? WindowModel::CommonRewardView
                                                           : WindowModel::QQBigShotTipView);
    }
    // Both origins go along: the select view reads a flag that is false as one left out.
    UIManager::OpenWindow(WindowModel::CommonItemSelectView,
                          {data.itemId, data.isFromBackPack, data.isFromCommonRewardView});
}

}  // namespace wk
