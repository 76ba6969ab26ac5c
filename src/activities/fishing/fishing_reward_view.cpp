#include "activities/fishing/fishing_reward_view.h"

#include <algorithm>

#include "config/tables/fishing_config.h"
#include "config/tables/item_index.h"
#include "config/tables/language_cn.h"
#include "core/format.h"
#include "core/item/item_rules.h"
#include "core/item/prop_helper.h"
#include "core/log/log.h"
#include "core/sound/sound_manager.h"
#include "core/text/language_manager.h"
#include "engine/ui/image.h"
#include "ui/widgets/prop_item.h"

namespace wk {
namespace {

constexpr int kLandedSound = 20003;
constexpr int kDefaultTitle = 2024;
constexpr int kBigFishText = 2027;
/// The item template, copied under its parent (itemRoot).
constexpr char kItemTemplate[] = "Win/scrollRect/Viewport/Content/Item";

int QualityOf(int itemId) {
    const auto prop = PropHelper::getPropDataByID(itemId);
    return prop ? prop->quality : 0;
}

std::string TagOf(int quality) {
    return Format("Assets/GameAssets/UI/Texture/Fishing/diaoyu_jiaobiao0{0}_img.png", quality);
}

/// "1.5斤": a weight as a float prints.
std::string Jin(float weight) { return Format("{0}斤", weight); }

template <class T>
std::vector<T> ListAt(const Args& args, size_t index) {
    const auto* list = args.Find<google::protobuf::RepeatedPtrField<T>>(index);
    return list ? std::vector<T>(list->begin(), list->end()) : std::vector<T>{};
}

}  // namespace

/// A bad argument leaves the window with what was read before it.
void FishingFailRewardView::OnInit(const Args& args) {
    group = WindowGroup::Info;
    Guarded([&] {
        if (args.size() == 0) return;
        rewardsList = ListAt<md::Reward>(args, 0);
        std::ranges::stable_sort(rewardsList, std::greater{},
                                 [](const md::Reward& r) { return QualityOf(r.itemid()); });
        // A caller that leaves out the fish list means none: the window still tells the attempt by its defaults.
        fishRewardsList = ListAt<md::FishRewardData>(args, 1);
        std::ranges::stable_sort(fishRewardsList, std::greater{}, &md::FishRewardData::weight);
        std::ranges::stable_sort(fishRewardsList, std::greater{},
                                 [](const md::FishRewardData& fish) { return QualityOf(fish.fishid()); });
        resultCode = args.size() > 2 ? args.Get<int>(2) : 1;
        tipKey = args.size() > 3 ? args.Get<int>(3) : kDefaultTitle;
    });
}

void FishingFailRewardView::OnLoadComplete() {
    BindClick("btnMask", &FishingFailRewardView::CloseSelf);
    SetActive(kItemTemplate, false);
}

void FishingFailRewardView::OnShow() {
    SetActive("Win/imgWin", resultCode == 1);
    SetActive("Win/imgFail", resultCode != 1);
    const std::string title = LanguageManager::Instance().GetText(tipKey);
    for (const md::Reward& reward : rewardsList)
        items.push_back(AddItem(reward.itemid(), static_cast<int>(reward.quantity())));
    float total = 0;
    for (const md::FishRewardData& fish : fishRewardsList) {
        const Ref<PropItem> item = fishItems.emplace_back(AddItem(fish.fishid(), 1));
        const auto* row = Configs::FishingConfig().Find(fish.fishid());
        // Shown whatever the item's own looks say: a caught fish's weight is what the tag is for. The image is its
        // SetTagImg, given with the text.
        item->SetTagShow(true, Jin(fish.weight()), row ? TagOf(row->Quality) : "");
        total += fish.weight();
    }
    if (resultCode == 1) {
        SoundManager::Instance().PlaySound(kLandedSound);
        SetText("Win/textName", Format(title, total));
    } else {
        SetText("Win/textName", title);
    }
}

Ref<PropItem> FishingFailRewardView::AddItem(int itemId, int count) {
    const Ref<PropItem> item = GetWidget<PropItem>(Instantiate(kItemTemplate));
    item->isEffectOpen = false;
    item->SetData(itemId, count);
    CheckItemShowEffect(*item);
    return item;
}

void FishingFailRewardView::CheckItemShowEffect(PropItem& item) {
    const auto* kind = Configs::ItemIndex().Find(PropHelper::GetItemHeadIndex(item.ItemId()));
    if (kind && kind->DisplayEffect >= 1 && item.Quality() >= kind->DisplayEffect)
        ResComp()->PlayEffect(UIEffect("ui_fx_obtain_big"), item.GetNode());
}

// The cells are this window's widgets and end with it; only the references are let go here.
void FishingFailRewardView::OnDestroy() {
    rewardsList.clear();
    fishRewardsList.clear();
    items.clear();
    fishItems.clear();
}

void FishingRewardView::OnShow() {
    FishingFailRewardView::OnShow();
    SetActive("Win/bigFish", !fishRewardsList.empty());
    if (!fishRewardsList.empty()) SetBigFish();
}

Task<> FishingRewardView::SetBigFish() {
    const md::FishRewardData best = fishRewardsList.front();
    const auto* row = Configs::FishingConfig().Find(best.fishid());
    if (!row) co_return;
    // Loaded through the view's resources (its LoadSpriteAsyncByAtlas), shown once the load ends.
    co_await ResComp()->setImgResWithPath(Get<Image>("Win/bigFish/rectTagImg"), TagOf(row->Quality));
    if (IsDestroy()) co_return;  // the window may close while its pictures load
    co_await ResComp()->setImgResWithPath(Get<Image>("Win/bigFish/imgIcon"), row->FishPic);
    if (IsDestroy()) co_return;
    // A fish whose name the language table lacks shows its quality colour around no name.
    const auto* name = Configs::Language_CN().Find(row->Name);
    // The roles' GetQualityColorStr format, kept with the item rules.
    SetText("Win/bigFish/bigFishName", Format(GetQualityColorFormatStr(row->Quality), name ? name->Text : ""));
    SetText("Win/bigFish/textdesc", LanguageManager::Instance().GetText(kBigFishText));
    SetText("Win/bigFish/rectTagImg/textTag", Jin(best.weight()));
}

}  // namespace wk
