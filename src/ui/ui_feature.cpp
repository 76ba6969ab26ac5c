/*
 * Makes the shared UI known to two registries at startup: controls go to the template system under
 * the element names that templates write, and popups go to the window manager under the ids that
 * callers open them by. A control may bring a reader, which copies a template's attributes into
 * the new component's fields. A view brings its template path and, where it needs them, a sorting
 * layer and an instance mode. No state is held here; the single public function runs both groups.
 */
#include "ui/ui_feature.h"

#include "engine/template/built_in.h"
#include "engine/template/registry.h"
#include "ui/controls/dragable.h"
#include "ui/controls/event_permeate.h"
#include "ui/controls/inputs.h"
#include "ui/controls/list_view.h"
#include "ui/controls/loop_scroll_view.h"
#include "ui/controls/particles_helper.h"
#include "ui/controls/small_components.h"
#include "ui/controls/text_link_helper.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_event_listener.h"
#include "ui/controls/url_img_item.h"
#include "ui/framework/ui_manager.h"
#include "ui/popups/common_change_text_view.h"
#include "ui/popups/common_consum_sure_view.h"
#include "ui/popups/common_consume_list_pop_view.h"
#include "ui/popups/common_desc_pop_view.h"
#include "ui/popups/common_item_select_view.h"
#include "ui/popups/common_msg_pop_view.h"
#include "ui/popups/common_msg_view.h"
#include "ui/popups/common_reward_view.h"
#include "ui/popups/common_source_view.h"
#include "ui/popups/common_sys_notice_pop_view.h"
#include "ui/popups/common_upgrade_tip_view.h"
#include "ui/popups/common_watting_view.h"
#include "ui/popups/prop_desc_tip_view.h"

namespace wk {
namespace {

// T has to be written out at each call, since it cannot be deduced from a lambda. A control
// without attributes leaves the reader out, and an empty one is passed on.
template <class T>
void RegisterControl(const char* name, ComponentReader<T> reader = {}) {
    RegisterComponent<T>(name, ComponentKind::Plain, std::move(reader));
}

void RegisterControls() {
    RegisterControl<UIButton>("Button", [](UIButton& button, const Attributes& in) {
        // A template's button presses in unless it says clickAnim="None".
        button.m_ClickAnimType = EClickAnimType::Scale;
        // Comes after the default, because a read leaves the field alone when the attribute is
        // missing. With clickAnim="None" the Scale set above is replaced; with no clickAnim it
        // stays. Swapping the two lines would force Scale on every button.
        in.Read("clickAnim", button.m_ClickAnimType);
        in.Read("sound", button.ClickSoundId);
        in.Read("interval", button.ClickInterval);
        in.Read("pressScale", button.m_ScaleValue);
    });
    RegisterControl<ListView>("ListView", [](ListView& list, const Attributes& in) {
        in.Read("layoutType", list.LayoutType);
        in.Read("paddingStartAndEnd", list.paddingStartAndEnd);
    });
    RegisterControl<PassMouseEvent>(
        "PassMouseEvent", [](PassMouseEvent& pass, const Attributes& in) { in.Read("passCount", pass.passCount); });
    RegisterControl<RedDot>("RedDot", [](RedDot& dot, const Attributes& in) { in.Read("rpType", dot.rpType); });
    // The attributes fill the curve held inside the component, not fields of the component itself.
    RegisterControl<CustomCurve>("CustomCurve", [](CustomCurve& holder, const Attributes& in) {
        in.Read("keys", holder.curve.keys);
        in.Read("smooth", holder.curve.smooth);
    });
    RegisterControl<Spin>("Spin", [](Spin& spin, const Attributes& in) { in.Read("speed", spin.degreesPerSecond); });
    RegisterControl<LoopScrollView>("LoopScrollView", [](LoopScrollView& list, const Attributes& in) {
        in.Read("orientation", list.orientation);
        // Unlike the reads around it, this assigns in any case: the result of ReadInsets replaces
        // whatever padding the list was constructed with.
        list.padding = ReadInsets(in, "cellPad");
        in.Read("spacing", list.spacing);
    });
    RegisterControl<ParticlesHelper>("ParticlesHelper", [](ParticlesHelper& effect, const Attributes& in) {
        in.Read("autoHide", effect.autoHide);
        // Templates must use this exact spelling, which is also the field's.
        in.Read("autoDestory", effect.autoDestory);
    });
    RegisterControl<Inputs>(
        "Inputs", [](Inputs& inputs, const Attributes& in) { in.Read("checkDirty", inputs.isNeedCheckDirty); });
    // From here on the controls have no reader, so template attributes set nothing on them through
    // this registration.
    RegisterControl<UrlImgItem>("UrlImgItem");
    RegisterControl<AutoAdapt>("AutoAdapt");
    RegisterControl<ClickEventPenetration>("ClickEventPenetration");
    RegisterControl<Dragable>("Dragable");
    RegisterControl<EventPermeate>("EventPermeate");
    RegisterControl<TextLinkHelper>("TextLinkHelper");
    RegisterControl<UIEventListener>("UIEventListener");
}

// An entry that names no layer or mode takes the registration's defaults. The path is written out
// because it does not follow from the id: CommonChangeTextView loads "Common/ChangeTextView", and
// CommonMsgView lies under "Tip/".
void RegisterViews() {
    UIManager::RegisterView<CommonChangeSureView>(
        {WindowModel::CommonChangeSureView, "Common/CommonChangeSureView", WindowSortingLayer::Info});
    UIManager::RegisterView<CommonChangeTextView>({WindowModel::CommonChangeTextView, "Common/ChangeTextView"});
    UIManager::RegisterView<CommonConsumSureView>(
        {WindowModel::CommonConsumSureView, "Common/CommonConsumSureView", WindowSortingLayer::Info});
    UIManager::RegisterView<CommonConsumeListPopView>(
        {WindowModel::CommonConsumeListPopView, "Common/CommonConsumeListPopView", WindowSortingLayer::Info});
    UIManager::RegisterView<CommonDescPopView>(
        {WindowModel::CommonDescPopView, "Common/CommonDescPopView", WindowSortingLayer::Info});
    // PropDescTipView opens this for a select box after closing itself, passing the item id and
    // both origin flags.
    UIManager::RegisterView<CommonItemSelectView>({WindowModel::CommonItemSelectView, "Common/CommonItemSelectView"});
    UIManager::RegisterView<CommonMsgPopView>(
        {WindowModel::CommonMsgPopView, "Common/CommonMsgPopView", WindowSortingLayer::Info, kMultipleWindows});
    UIManager::RegisterView<CommonMsgPopWithIconView>({WindowModel::CommonMsgPopWithIconView,
                                                       "Common/CommonMsgPopWithIconView", WindowSortingLayer::Info,
                                                       kMultipleWindows});
    // The toast behind ViewHelper::showTipView. Several may stand at once, which is why
    // showTipViewAfterOthers waits until none is open.
    UIManager::RegisterView<CommonMsgView>(
        {WindowModel::CommonMsgView, "Tip/CommonMsgView", WindowSortingLayer::Tip, kMultipleReusedWindows});
    UIManager::RegisterView<CommonRewardView>(
        {WindowModel::CommonRewardView, "Common/CommonRewardView", WindowSortingLayer::Info});
    UIManager::RegisterView<CommonSourceView>({WindowModel::CommonSourceView, "Common/CommonSourceView"});
    UIManager::RegisterView<CommonSysNoticePopView>(
        {WindowModel::CommonSysNoticePopView, "Common/CommonSysNoticePopView", WindowSortingLayer::Sys});
    UIManager::RegisterView<CommonUpgradeTipView>(
        {WindowModel::CommonUpgradeTipView, "Common/CommonUpgradeTipView", WindowSortingLayer::Info, kReusedWindow});
    UIManager::RegisterView<CommonWattingView>(
        {WindowModel::CommonWattingView, "Common/CommonWattingView", WindowSortingLayer::Sys});
    // The layer is Info although the view puts itself in WindowGroup::Tip when it initialises;
    // group and layer are set separately, so changing one does not move the other.
    UIManager::RegisterView<PropDescTipView>(
        {WindowModel::PropDescTipView, "Tip/PropDescTipView", WindowSortingLayer::Info});
    // A panel is registered under a PanelModel id, apart from the CommonRewardView window above.
    UIManager::RegisterPanel<CommonRewardPanel>({PanelModel::CommonRewardPanel, "Common/CommonRewardPanel"});
}

}  // namespace

// Has to run before the first of these windows is opened.
void RegisterUIFeature() {
    RegisterControls();
    RegisterViews();
}

}  // namespace wk
