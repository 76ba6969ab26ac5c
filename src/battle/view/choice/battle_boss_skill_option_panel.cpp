#include "battle/view/choice/battle_boss_skill_option_panel.h"

#include <numeric>

#include "battle/view/current_battle.h"
#include "battle/view/privilege_card.h"
#include "config/tables/battle_config.h"
#include "config/tables/global_base_config.h"
#include "core/sound/sound_manager.h"
#include "engine/base/random.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"

namespace wk {
namespace {

constexpr int kCountWeightsRow = 1005;
constexpr int kAutoCloseRow = 59;
constexpr float kDefaultAutoCloseSeconds = 10.9f;
constexpr int kTickSound = 20000;
constexpr int kStopSound = 20001;
constexpr int kSlotDegrees = 360 / BossRoulette::kSlots;
/// The arrow never stops this close to a slot's edge.
constexpr int kEdgeDegrees = 5;
constexpr float kSpinSeconds = 2;
constexpr float kRevealSeconds = 0.3f;
constexpr float kSkippedSeconds = 0.1f;

int Take(std::vector<int>& values, ptrdiff_t index) {
    const int value = values.at(index);
    values.erase(values.begin() + index);
    return value;
}

/// The running sums stay as they are, so what is taken leaves its share to the next.
int TakeWeighted(BattleSkillOptionsMgr::BuffSkillCandidates& pool) {
    const float roll = Random::Global().Range(0.0f, static_cast<float>(pool.priorities.back()));
    const auto hit = std::ranges::find_if(pool.priorities, [roll](int sum) { return roll <= static_cast<float>(sum); });
    const ptrdiff_t index = hit == pool.priorities.end() ? 0 : hit - pool.priorities.begin();
    Take(pool.priorities, index);
    return Take(pool.ids, index);
}

size_t DrawCount(const std::vector<int>& weights, size_t most) {
    int roll = Random::Global().Range(0, 100);
    for (size_t count = 1; count <= std::min(most, weights.size()); ++count) {
        roll -= weights[count - 1];
        if (roll <= 0) return count;
    }
    return 1;
}

}  // namespace

BossRoulette BossRoulette::Draw(BattleSkillOptionsMgr::BuffSkillCandidates candidates,
                                const std::vector<int>& countWeights) {
    BossRoulette roulette;
    const int available = static_cast<int>(candidates.ids.size());
    // The battle window opens no wheel without candidates; one opened regardless draws nothing.
    if (available == 0) return roulette;
    for (int slot = 0; slot < kSlots; ++slot) {
        roulette.slots.push_back(available >= kSlots
                                     ? TakeWeighted(candidates)
                                     : candidates.ids[slot < available ? slot : Random::Global().Range(0, available)]);
    }

    // The slots that may be drawn, the _uniqBuffSkills: the repeats that fill a short wheel are only for show.
    std::vector<int> open(std::min(available, kSlots));
    std::iota(open.begin(), open.end(), 0);
    for (size_t left = DrawCount(countWeights, open.size()); left > 0; --left) {
        roulette.winners.push_back(Take(open, Random::Global().Range(0, static_cast<int>(open.size()))));
    }
    return roulette;
}

float BossRoulette::SpinEnd(float from, float stop) { return from + Repeat(-from, 360) + 360 + stop; }

void BattleBossSkillOptionPanel::OnLoadComplete() {
    roulette_ = BossRoulette::Draw(BattleSkillOptionsMgr::GetCanOptionalBuffSkills(),
                                   Configs::BattleConfig().At(kCountWeightsRow).ParamInt1);
    Start();
}

/// The upgrades are given once the wheel stands, before the first spin.
Task<> BattleBossSkillOptionPanel::Start() {
    co_await FillWheel();
    // A wheel closed while its icons loaded has no cards to show.
    if (IsDestroy()) co_return;
    std::vector<SkillOption> prizes;
    for (const int slot : roulette_.winners) prizes.push_back({SkillOptionType::BuffSkill, roulette_.slots[slot]});
    // An upgrade that fails to apply is logged, and costs neither the others nor the show.
    for (const SkillOption& prize : prizes) Guarded([&] { BattleSkillOptionsMgr::Apply(prize); });

    // Every card is filled now, one per upgrade, and stays transparent until its spin ends and it fades in. An
    // upgrade whose row has no icon still shows its name and description, rather than the card's empty template.
    _skillCardItems.Show(prizes);
    BindClick(_btnSkip, &BattleBossSkillOptionPanel::SkipShow);
    BindClick(_btnClose, &BattleBossSkillOptionPanel::CloseSelf);
    OnUpdateOptionArrow(0);
    SetCurSelectSlotIndex();
}

/// Slot after slot, each shows once its icon has loaded.
Task<> BattleBossSkillOptionPanel::FillWheel() {
    _optionSkillItemDatas.Show(roulette_.slots, [](ListItem& slot, int) { slot.SetActive(false); });
    // The slot's pattern stands at the top of the wheel; each copy is turned to the middle of the 45 degrees that the
    // arrow reads as that slot, so the arrow's stops fall inside the slot drawn.
    for (const Ref<ListItem>& slot : _optionSkillItemDatas.Cells()) {
        const float degrees = (static_cast<float>(slot->Index()) + 0.5f) * kSlotDegrees;
        slot->GetNode()->SetLocalEulerAngles({0, 0, -degrees});
        slot->Get("SkillItem")->SetLocalEulerAngles({0, 0, degrees});
        const std::string icon = SkillFace::OfUpgrade(roulette_.slots.at(slot->Index())).icon;
        // Loaded as LoadUISpriteAsync does, below the texture folder, and set once it has come.
        if (!icon.empty())
            co_await ResComp()->setImgResWithPath(slot->Get<Image>("SkillItem/ImgSkillBg/ImgSkill"), icon);
        // The wheel may have closed while the icon loaded.
        if (IsDestroy() || !slot) co_return;
        slot->SetActive(true);
    }
}

void BattleBossSkillOptionPanel::SetCurSelectSlotIndex() {
    if (curSelectSkillNum == std::ssize(roulette_.winners)) return HandleOverShow();
    const int inSlot = Random::Cosmetic().Range(kEdgeDegrees, kSlotDegrees - kEdgeDegrees) + 1;
    const auto stop = static_cast<float>(roulette_.winners[curSelectSkillNum] * kSlotDegrees + inSlot);
    spin_ = Tween::To(arrowDegrees_, BossRoulette::SpinEnd(arrowDegrees_, stop),
                      _isSkip ? kSkippedSeconds : kSpinSeconds, [this](float degrees) { OnUpdateOptionArrow(degrees); })
                .SetUnscaled()
                .SetTarget(this)
                .OnComplete({this, &BattleBossSkillOptionPanel::ShowSkillCardItem});
}

void BattleBossSkillOptionPanel::OnUpdateOptionArrow(float degrees) {
    arrowDegrees_ = Repeat(degrees, 360);
    _imgArrowRoot.GetNode()->SetLocalEulerAngles({0, 0, -arrowDegrees_});
    const int pointed = Truncate(arrowDegrees_) / kSlotDegrees % BossRoulette::kSlots;
    // The highlight shows over the slot, which needs no imgUnselect of its own.
    for (const Ref<ListItem>& slot : _optionSkillItemDatas.Cells())
        slot->SetActive("ImgSelect", slot->Index() == pointed);
    const int last = std::exchange(_lstSelectSlotIndex, pointed);
    if (last >= 0 && last != pointed && !_isSkip) SoundManager::Instance().PlaySound(kTickSound);
}

void BattleBossSkillOptionPanel::ShowSkillCardItem() {
    SoundManager::Instance().PlaySound(kStopSound);
    FadeTo(_skillCardItems.Cells().at(curSelectSkillNum++)->Get<CanvasGroup>(), 1,
           _isSkip ? kSkippedSeconds : kRevealSeconds)
        .SetUnscaled()
        .OnComplete({this, &BattleBossSkillOptionPanel::SetCurSelectSlotIndex});
}

void BattleBossSkillOptionPanel::SkipShow() {
    for (const Ref<ListItem>& slot : _optionSkillItemDatas.Cells()) slot->SetActive("ImgSelect", false);
    _isSkip = true;
    spin_.Kill(true);
    HandleOverShow();
}

void BattleBossSkillOptionPanel::HandleOverShow() {
    SetActive(_btnClose, true);
    SetActive(_btnSkip, false);
    // Once on, the countdown stays on for this wheel: a second end of the show only restarts it.
    if (!_isCDAutoSelectSkill)
        _isCDAutoSelectSkill = CurrentBattle::IsMode(BattleMode::TeamElite) || PrivilegeCard::IsAutoSelectOn();
    HandleShowCDGroup();
}

void BattleBossSkillOptionPanel::HandleShowCDGroup() {
    if (_isCDAutoSelectSkill) {
        _cdGroupObj->Start(GetAutoSelectSkillTime());
    } else {
        _cdGroupObj->Stop();
    }
}

float BattleBossSkillOptionPanel::GetAutoSelectSkillTime() {
    const auto* row = Configs::GlobalBaseConfig().Find(kAutoCloseRow);
    return row ? row->FloatPara : kDefaultAutoCloseSeconds;
}

void BattleBossSkillOptionPanel::OnUpdate() {
    if (_cdGroupObj->Tick()) CloseSelf();
}

void BattleBossSkillOptionPanel::CloseSelf() {
    BattleRound::ResumeIfPaused();
    UIPanel::CloseSelf();
}

}  // namespace wk
