#include "activities/fishing/fishing_switch_rod_panel.h"

#include "activities/fishing/fishing_activity_manager.h"
#include "config/tables/fishing_rod.h"
#include "core/format.h"
#include "core/log/log.h"
#include "core/res/res_helper.h"
#include "engine/base/error.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

/// The list area, which is also the scroll view of the list (scrollView).
constexpr char rectScrollView[] = "Win/rectScrollView";
constexpr char kItem[] = "Win/rectScrollView/Viewport/Content/Item";

FishingActivityManager& Manager() { return FishingActivityManager::Instance(); }

}  // namespace

// Its `btn` is the button on the item's own root; binding replaces whatever listener the template gave it.
void FishingSwitchRodItem::OnInit() { BindClick("", &FishingSwitchRodItem::OnBtnClick); }

void FishingSwitchRodItem::SetData(int rodId) {
    const auto* row = Configs::FishingRod().Find(rodId);
    if (!row) return Log::LogError("传入了未配置的鱼竿ID:{0}", rodId);
    id = rodId;
    SetText("textName", row->Name);
    const bool inUse = Manager().GetCurUseRodId() == rodId;
    SetActive("rectInUse", inUse);
    SetActive("imgSelect", inUse);
    SetActive("rectLock", !Manager().CheckRodIsUnlock(rodId));
    RefreshIconAndFrame();
}

void FishingSwitchRodItem::RefreshIconAndFrame() {
    const auto* row = Configs::FishingRod().Find(id);
    if (!row) return;
    // A later refresh voids this one's icon, as the load ids of taskIds would; the frame's latest load wins alone.
    const int refresh = ++refresh_;
    ResComp()->LoadSpriteAsyncByAtlas(row->FishingRodLongPic,
                                      {this, [this, refresh](const std::string&, const auto& sprite) {
                                           // A failed load leaves the picture as it was rather than blank.
                                           if (!sprite || refresh != refresh_) return;
                                           Get<Image>("imgIcon")->SetSprite(sprite);
                                           SetActive("imgIcon", true);
                                       }});
    SetSprite("imgFrame", ResHelper::GetUIResRootFolder() + Format("Role/juese_daojukuang0{0}_img.png", row->Quality));
}

void FishingSwitchRodItem::OnBtnClick() const {
    if (Manager().GetCurUseRodId() == id) return;
    if (Manager().CheckRodIsUnlock(id)) return Manager().GetSelectFishRodReq(id);
    UIManager::OpenWindow(WindowModel::CommonMsgView, {Configs::FishingRod().At(id).UnlockPrompt});
}

void FishingSwitchRodPanel::OnLoadComplete() {
    for (int i = 0; i < Configs::FishingRod().Count(); ++i)
        rodItems.push_back(GetWidget<FishingSwitchRodItem>(Instantiate(kItem)));
    // Its AddEventListener: heard until the panel goes, hidden or not (its RemoveEventListener is the panel's end).
    Listen(kOnChangeFinishRodRsp, &FishingSwitchRodPanel::RefreshAllItems);
}

void FishingSwitchRodPanel::OnShow() {
    Guarded([this] { RefreshAllItems(); });
}

void FishingSwitchRodPanel::RefreshAllItems() {
    int i = 0;
    for (const auto& rod : Configs::FishingRod()) rodItems.at(i++)->SetData(rod.FishingRodID);
}

/// A press outside the list puts the panel away.
void FishingSwitchRodPanel::OnUpdate() {
    if (Input::WasPointerPressed() &&
        !RectTransform::Of(*Get(rectScrollView)).ContainsScreenPoint(Input::PointerPosition()))
        HideSelf();
}

}  // namespace wk
