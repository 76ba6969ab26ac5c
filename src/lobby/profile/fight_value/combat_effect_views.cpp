#include "lobby/profile/fight_value/combat_effect_views.h"

#include "core/text/number_text.h"
#include "engine/base/random.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "ui/controls/particles_helper.h"

namespace wk {
namespace {

constexpr float kParentFontSize = 45;
constexpr float kPartFontSize = 40;
constexpr float kCountSeconds = 1.2f;
constexpr float kLingerSeconds = 0.2f;

}  // namespace

void CombatEffectItem::SetItemData(const CombatEffectItemData& line) {
    SetText("nameText", line.nameText);
    SetText("valText", line.valText);
    SetActive("bottomBar", line.isShowLine);
    // The name of a part line stands 25 units further in than a total's: the row lays its children out, so an indent
    // of that width stands for the anchored x of 25 and 50.
    SetActive("indent", !line.isParent);
    for (const char* text : {"nameText", "valText"})
        Get<Text>(text)->SetFontSize(line.isParent ? kParentFontSize : kPartFontSize);
}

void CombatEffectDetailView::OnInit(const Args& args) {
    if (args.GetInt(0) > 0) pageID = args.GetInt(0);
}

// Its addEvent: the mask and the close button close it.
void CombatEffectDetailView::OnLoadComplete() {
    BindClick("btnMask", &CombatEffectDetailView::CloseSelf);
    BindClick("Win/btnClose", &CombatEffectDetailView::CloseSelf);
}

// The steps of each show; they also run when the open window is asked for again, so another page is drawn at once.
void CombatEffectDetailView::OnRefresh() {
    const auto& details = CombatEffectDetailManager::Instance();
    SetText(
        "Win/totalCotent/totalVal",
        "战力：<color=#D9CD00>" + MyUtils::FormatCombatEffectVal(details.getTotalCombatEffect(pageID)) + "</color>");
    SetText("Win/extraContent/historyTopVal", MyUtils::FormatCombatEffectVal(details.getHistoryTopEffect(pageID)));
    basePropScrollView.Show(details.getBasePropDataList(pageID));
    combatEffectScrollView.Show(details.getCombatEffectDataList(pageID));
}

void CombatEffectChangeTipView::OnInit(const Args& args) {
    if (args.size() < 2) return;
    curVal = args.GetInt(0);
    changeVal = args.GetInt(1);
}

void CombatEffectChangeTipView::OnHide() { Tween::KillAll(this); }

// Its initView, run at each show.
void CombatEffectChangeTipView::OnShow() {
    const bool gained = changeVal > 0;
    SetText("boxPrize/hor/totalVal", MyUtils::FormatCombatEffectVal(curVal));
    // Each change text carries its icon (icon1 under changeDown, icon2 under changeUp), shown and hidden with it.
    SetActive("boxPrize/hor/changeUp", gained);
    SetActive("boxPrize/hor/changeDown", changeVal < 0);
    // The rising effect for a gain, else the falling one (particleDown); each plays through its own helper
    // (particlesHelperUp, particlesHelperDown), which readies itself when it is made (ParticlesHelper::Init).
    Get(gained ? "boxPrize/particleUp" : "boxPrize/ParticleDown")->Get<ParticlesHelper>()->Play();

    const double start = std::trunc(Random::Cosmetic().Range(0.2f, 0.5f) * changeVal);
    const auto count = [this, gained, start](float progress) {
        const std::string shown = MyUtils::FormatCombatEffectVal(RoundToInt(std::lerp(start, changeVal, progress)));
        SetText(gained ? "boxPrize/hor/changeUp" : "boxPrize/hor/changeDown", gained ? "+" + shown : shown);
    };
    // Tied to the window (mySequence), so a close for a newer change drops the rest of it, the closing step too.
    Tween::Sequence()
        .Append(Tween::Progress(kCountSeconds, count).SetEase(Ease::Linear))
        .AppendInterval(kLingerSeconds)
        .AppendCallback(Own(&CombatEffectChangeTipView::CloseSelf))
        .SetTarget(this);
}

}  // namespace wk
