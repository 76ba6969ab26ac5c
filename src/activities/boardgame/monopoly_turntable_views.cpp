#include "activities/boardgame/monopoly_turntable_views.h"

#include "activities/lottery/lucky_turntable_data.h"
#include "config/tables/turntable_reward_content.h"
#include "core/format.h"
#include "core/item/item_rules.h"
#include "core/item/prop_helper.h"
#include "core/log/log.h"
#include "core/sound/sound_manager.h"
#include "engine/base/random.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

using Step = MonoPolyEnum::MonopolyTaskEnum;

constexpr int kSamples = 500;
constexpr float kSampleStep = 1.0f / kSamples;

// The lucky wheel: eight full turns and 60° a prize, jittered; the needle's wobble, as shares of the spin.
constexpr int kLuckySlots = 6;
constexpr float kLuckyTurns = 2880;
constexpr float kLuckySlotAngle = 60;
constexpr float kLuckyJitter = 18;
constexpr int kLuckyOpenSound = 20039;
constexpr int kLuckySpinSound = 20040;

// The score wheel: six turns and 45° a multiplier, plus a share of a slot; the strip of prizes before it.
constexpr int kScoreSlots = 8;
constexpr float kScoreTurns = 2160;
constexpr float kScoreSlotAngle = 45;
constexpr float kScoreOffsetLeast = 15;
constexpr float kScoreOffsetMost = 22.5f;
constexpr int kStripCopies = 4;
constexpr int kScoreOpenSound = 20041;
constexpr int kScoreSpinSound = 20042;
constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 0.2f;
// The glow stands in the strip's box rather than the wheel's background, so that it frames the drawn prize.
constexpr char kHoldEffect[] = "Win/content/tableContent/reward/holdEffect";
// The multiplier's flight to the prize: it swells, flies on a bow of a fifth of its way, then shrinks and fades.
constexpr float kFlyGrowTo = 2, kFlyGrowSeconds = 0.2f;
constexpr float kFlySeconds = 0.5f, kFlyBow = 0.2f;
constexpr float kFlyShrinkTo = 0.8f, kFlyFadeSeconds = 0.3f;
constexpr char kFlyingText[] = "Win/flyingText";

constexpr char kLuckyWheel[] = "Win/content/turntableContent/bg/rewardContent";
constexpr char kNeedle[] = "Win/content/turntableContent/compassImg";
constexpr char kScoreWheel[] = "Win/content/tableContent/score/scoreContent";
constexpr char kStripMask[] = "Win/content/tableContent/reward/rewardMask";
constexpr char kStrip[] = "Win/content/tableContent/reward/rewardMask/rewardContent";
constexpr char kStripCell[] = "Win/content/tableContent/reward/rewardMask/rewardContent/MonopolyScoreRewardItem";

// The wheel's velocity keys (its GenerateVelocityCurve) and the strip's (GenerateSlotVelocityCurve).
const std::vector<Vec2> kWheelVelocity{{0, 0},       {0.07f, 0.6f}, {0.15f, 1.2f}, {0.45f, 1.2f}, {0.55f, 0.7f},
                                       {0.7f, 0.2f}, {0.75f, 0.1f}, {0.9f, 0.06f}, {1, 0}};
const std::vector<Vec2> kSlotVelocity{{0, 0},       {0.07f, 0.5f}, {0.15f, 1},     {0.45f, 1},
                                      {0.5f, 0.5f}, {0.9f, 0.2f},  {0.95f, 0.08f}, {1, 0}};

/// Where in its slot the score wheel stops, past the slot's start.
float ScoreOffset() { return Random::Cosmetic().Range(kScoreOffsetLeast, kScoreOffsetMost); }

int BoardRate() { return MonopolyManager::Instance().MonopolyInfo().GetCurSelectRate(); }

/// Turns a node to `angle` by the curve over `seconds` of real time, whatever the game's pace.
Tween Spin(const Ref<Node>& node, float angle, float seconds, AnimationCurve position) {
    node->SetLocalEulerAngles({0, 0, 0});
    return Tween::Progress(seconds, [node, angle, position](
                                        float t) { node->SetLocalEulerAngles({0, 0, angle * position.Evaluate(t)}); })
        .SetUnscaled()
        .SetTarget(node);
}

const std::vector<const Configs::TurntableRewardContentItem*>* PrizesOf(const md::TryLuckyRsp& reply) {
    return LuckyTurnTableCfgHelper::GetAllRewardByTurnTableId(reply.id());
}

}  // namespace

AnimationCurve SpinCurve::GenerateVelocityCurve(std::vector<Vec2> keys) {
    return {.keys = std::move(keys), .smooth = true};
}

AnimationCurve SpinCurve::GenerateSlotVelocityCurve() { return GenerateVelocityCurve(kSlotVelocity); }

AnimationCurve SpinCurve::CreatePositionCurveFromVelocity(const AnimationCurve& velocity, float duration) {
    float area = 0;
    for (int i = 0; i < kSamples; ++i) area += velocity.Evaluate(i * kSampleStep) * kSampleStep;
    AnimationCurve position;
    // A curve with no area would divide by zero: the spin then runs at an even pace.
    if (area <= 0) return {.keys = {{0, 0}, {1, 1}}};
    float value = 0;
    for (int j = 0; j <= kSamples; ++j) {
        const float t = j * kSampleStep;
        if (j >= 1) value += velocity.Evaluate(t - kSampleStep / 2) * kSampleStep / area;
        if (j == kSamples) value = 1;
        const float slope = velocity.Evaluate(t) / area * duration;
        position.keys.emplace_back(t, value);
        position.slopes.emplace_back(j == 0 ? 0 : slope, j == kSamples ? 0 : slope);
    }
    return position;
}

// --- Shared ----------------------------------------------------------------------------------------------------

void MonoLkTurnTableRewardItem::SetItemData(const Configs::TurntableRewardContentItem& row) {
    slotId_ = row.ID;
    // A quality without a background, or an item the table lacks, keeps the cell's own picture.
    if (const std::string bg = MonoPolyEnum::LuckyTurnTableRewardBgUrl(row.Quality); !bg.empty())
        SetSprite("tableBg", bg);
    if (const auto item = PropHelper::getPropDataByID(row.RewardID)) SetSprite("rewardIconImg", item->propIcon);
    SetText("rewardNumText", Format("X{0}", row.ItemCount * BoardRate()));
}

void MonopolyTurnTableBaseView::OnInit(const Args& args) {
    if (const auto* reply = args.Find<md::TryLuckyRsp>(0)) luckyResultRsp = *reply;
    IsAutoStart = args.GetOr<bool>(1);
}

/// Without a draw to play, the turn is told at once that the wheel and its rewards are done: the board's turn waits
/// on both and would otherwise block the board for good. The warning says why the wheel closed unplayed.
void MonopolyTurnTableBaseView::OnShow() {
    if (!CanPlay()) {
        Log::LogWarning("转盘没有可播放的结果");
        EventDispatcher::Fire(kMonopolyFlowTaskComplete, spunStep_);
        EventDispatcher::Fire(kMonopolyFlowTaskComplete, Step::CloseCellReward);
        return CloseSelf();
    }
    RefreshPanel();
    SoundManager::Instance().PlaySound(openSound_);
    if (IsAutoStart) OnClickStartBtn();
}

void MonopolyTurnTableBaseView::OnDestroy() {
    // A window closed mid-spin stops its tweens, so that none ends into a window that is gone. One closed before its
    // template came has nothing spinning, nor the nodes that stopping puts at rest.
    if (GetNode()) StopAnims();
    luckyResultRsp.reset();
}

void MonopolyTurnTableBaseView::OnClickStartBtn() {
    // One spin an opening: an auto start, or a press once the wheel has stood, does not spin it again.
    if (!luckyResultRsp || IsPlayAnim || reported_) return;
    IsPlayAnim = true;
    // Both board wheels say that they spin, so that the score wheel's button reads as the lucky wheel's does.
    SetText("Win/content/startBtn/startBtnText", "旋转中");
    SetInteractable("Win/content/startBtn", false);
    SetActive("btnMask/skipAnimTipText", true);
    DoPlayAnim();
    spinAudioUID = SoundManager::Instance().PlaySound(spinSound_);
}

void MonopolyTurnTableBaseView::SkipAnimation() {
    // Only a running spin ends; after it the press just stops the sound.
    if (IsPlayAnim && !reported_) {
        StopAnims();
        OnAnimComplete();
    }
    if (spinAudioUID) SoundManager::Instance().StopSound(std::exchange(spinAudioUID, 0));
}

void MonopolyTurnTableBaseView::OnAnimComplete() {
    // The turn is told once, whether the wheel stopped or was skipped.
    if (std::exchange(reported_, true)) return;
    IsPlayAnim = false;
    // Nothing is left to skip once the wheel stands.
    SetActive("btnMask/skipAnimTipText", false);
    EventDispatcher::Fire(kMonopolyFlowTaskComplete, spunStep_);
    const WindowModel self = windowModel;
    const Action onEnd = [self] {
        EventDispatcher::Fire(kMonopolyFlowTaskComplete, Step::CloseCellReward);
        UIManager::CloseWindow(self);
    };
    if (luckyResultRsp->rewardlist().empty()) return onEnd();
    ViewHelper::showCommonRewardView(luckyResultRsp->rewardlist(), onEnd);
}

// --- Lucky wheel -----------------------------------------------------------------------------------------------

MonopolyLuckyTurnTableView::MonopolyLuckyTurnTableView()
    : MonopolyTurnTableBaseView(Step::OpenLuckyTurntable, kLuckyOpenSound, kLuckySpinSound) {}

void MonopolyLuckyTurnTableView::OnLoadComplete() {
    SetActive("btnMask/skipAnimTipText", false);
    // The mask's OnClickCloseBtn is the skip itself.
    BindClick("btnMask", &MonopolyLuckyTurnTableView::SkipAnimation);
    BindClick("Win/content/startBtn", &MonopolyLuckyTurnTableView::OnClickStartBtn);
    InitRewardItemViewList();
}

void MonopolyLuckyTurnTableView::OnDestroy() {
    for (const auto& cell : rewardItemViewList) cell->Destroy();
    rewardItemViewList.clear();
    MonopolyTurnTableBaseView::OnDestroy();
}

void MonopolyLuckyTurnTableView::InitRewardItemViewList() {
    for (int i = 0; i < kLuckySlots; ++i) {
        const Ref<Node> cell = GetNode()->Find(Format("{0}/MonoLkTurnTableRewardItem_{1}", kLuckyWheel, i));
        if (!cell) {
            Log::LogError("Monopoly/LuckyTurnTable/MonopolyLuckyTurnTableView lacks MonoLkTurnTableRewardItem_{0}", i);
            break;
        }
        rewardItemViewList.push_back(GetWidget<MonoLkTurnTableRewardItem>(cell));
    }
}

/// Its RefreshRewardList: prize k fills cell k; surplus prizes are not shown, surplus cells keep their look.
void MonopolyLuckyTurnTableView::RefreshPanel() {
    const auto* prizes = PrizesOf(*luckyResultRsp);
    if (!prizes) return;  // a wheel the table lacks keeps its template cells
    for (size_t k = 0; k < prizes->size() && k < rewardItemViewList.size(); ++k) {
        rewardItemViewList[k]->SetItemData(*(*prizes)[k]);
    }
}

int MonopolyLuckyTurnTableView::GetTargetRewardIdx() const {
    if (!luckyResultRsp || luckyResultRsp->haddrawidlist().empty()) return 0;
    const int drawn = luckyResultRsp->haddrawidlist(0);
    for (size_t k = 0; k < rewardItemViewList.size(); ++k) {
        if (rewardItemViewList[k]->GetRewardSlotId() == drawn) return static_cast<int>(k);
    }
    return 0;
}

/// Clockwise: the prize k, which sits 60° × k anticlockwise of the needle, comes to rest under it.
float MonopolyLuckyTurnTableView::GetTotalAngle() const {
    const float jitter = Random::Cosmetic().Range(-kLuckyJitter, kLuckyJitter);
    return -(jitter + kLuckySlotAngle * GetTargetRewardIdx() + kLuckyTurns);
}

void MonopolyLuckyTurnTableView::DoPlayAnim() {
    DoTurnTableAnim();
    DoCompassAnim();
}

void MonopolyLuckyTurnTableView::DoTurnTableAnim() {
    totalAngle = GetTotalAngle();
    const auto position =
        SpinCurve::CreatePositionCurveFromVelocity(SpinCurve::GenerateVelocityCurve(kWheelVelocity), totalDuration);
    _turnTableTween = Spin(Get(kLuckyWheel), totalAngle, totalDuration, position)
                          .OnComplete({this, &MonopolyLuckyTurnTableView::OnAnimComplete})
                          .Play();
}

/// The needle kicks, wobbles fast, then slower, and settles before the wheel stops.
void MonopolyLuckyTurnTableView::DoCompassAnim() {
    const Ref<Node> needle = Get(kNeedle);
    needle->SetLocalEulerAngles({0, 0, 0});
    const float spin = totalDuration;
    const auto to = [needle, spin](float angle, float share, Ease ease) {
        return Tween::LocalRotate(needle, {0, 0, angle}, share * spin).SetEase(ease);
    };
    _compassSequence = Tween::Sequence().SetTarget(needle);
    _compassSequence.Append(to(35, 0.06f, Ease::OutQuad)).Append(to(45, 0.02f, Ease::OutBack));
    for (int i = 0; i < 12; ++i)
        _compassSequence.Append(to(20, 0.02f, Ease::InOutQuad)).Append(to(40, 0.02f, Ease::InOutQuad));
    for (int i = 0; i < 4; ++i)
        _compassSequence.Append(to(15, 0.03f, Ease::InOutQuad)).Append(to(25, 0.03f, Ease::InOutQuad));
    _compassSequence.Append(to(0, 0.05f, Ease::InExpo)).Play();
}

/// A skipped spin lands on the same prize.
void MonopolyLuckyTurnTableView::StopAnims() {
    if (_compassSequence.IsActive()) {
        _compassSequence.Kill();
        FindComponent<Node>(kNeedle)->SetLocalEulerAngles({0, 0, 0});
    }
    if (_turnTableTween.IsActive()) {
        _turnTableTween.Kill();
        totalAngle = GetTotalAngle();
        Get(kLuckyWheel)->SetLocalEulerAngles({0, 0, totalAngle});
    }
}

// --- Score wheel -----------------------------------------------------------------------------------------------

void MonopolyScoreItem::SetItemData(const md::RateDetail& detail) {
    detail1 = detail;
    const auto* row = Configs::TurntableRewardContent().Find(detail.id());
    // A prize the table lacks shows its multiplier in plain white.
    const std::string colour = row ? GetQualityColorHex(row->Quality) : "#FFFFFF";
    SetText("Image_1/ScoreText", Format("<color={0}>X{1}</color>", colour, detail.rate()));
}

Ref<Node> MonopolyScoreItem::GetScoreText() const { return Get("Image_1/ScoreText"); }

void MonopolyScoreRewardItem::SetItemData(const Configs::TurntableRewardContentItem& row) {
    slotId_ = row.ID;
    itemCount_ = row.ItemCount;
    // As on the lucky wheel, a missing picture keeps the cell's own.
    if (const std::string bg = MonoPolyEnum::ScoreTurnTableRewardBgUrl(row.Quality); !bg.empty()) SetSprite("bg", bg);
    if (const auto item = PropHelper::getPropDataByID(row.RewardID)) SetSprite("ItemIconImg", item->propIcon);
    SetRateText(BoardRate());
}

void MonopolyScoreRewardItem::SetRateText(int times) { SetText("itemNumText", Format("X{0}", itemCount_ * times)); }

MonopolyScoreTurnTableView::MonopolyScoreTurnTableView()
    : MonopolyTurnTableBaseView(Step::OpenScoreTurntable, kScoreOpenSound, kScoreSpinSound) {}

void MonopolyScoreTurnTableView::OnLoadComplete() {
    scoreRect = Get<RectTransform>(kScoreWheel);
    BindClick("btnMask", &MonopolyScoreTurnTableView::SkipSlotAnimation);
    BindClick("Win/content/startBtn", &MonopolyScoreTurnTableView::OnClickStartBtn);
    SetActive(kStripCell, false);
    SetActive("btnMask/skipAnimTipText", false);
    // No animation controller (`animator`) is taken: the template has none, and every motion here is a tween.
    InitScoreItemViewList();
}

void MonopolyScoreTurnTableView::OnDestroy() {
    MonopolyTurnTableBaseView::OnDestroy();
    for (const auto& cell : scoreItemViewList) cell->Destroy();
    for (const auto& cell : rewardItemViewList) cell->Destroy();
    scoreItemViewList.clear();
    rewardItemViewList.clear();
}

void MonopolyScoreTurnTableView::InitScoreItemViewList() {
    for (int i = 1; i <= kScoreSlots; ++i) {
        const Ref<Node> cell = GetNode()->Find(Format("{0}/MonopolyScoreItem_{1}", kScoreWheel, i));
        if (!cell) {
            Log::LogError("MonopolyScoreItem_{0} not found", i);
            break;
        }
        scoreItemViewList.push_back(GetWidget<MonopolyScoreItem>(cell));
    }
}

bool MonopolyScoreTurnTableView::CanPlay() const { return luckyResultRsp && !luckyResultRsp->haddrawidlist().empty(); }

void MonopolyScoreTurnTableView::RefreshPanel() {
    RefreshScoreList();
    RefreshRewardList();
}

void MonopolyScoreTurnTableView::RefreshScoreList() {
    for (int i = 0; i < luckyResultRsp->ratelist_size() && i < std::ssize(scoreItemViewList); ++i) {
        scoreItemViewList[i]->SetItemData(luckyResultRsp->ratelist(i));
    }
}

/// A prize cell of the strip shows its count times the stake, until the multiplier lands on it.
void MonopolyScoreTurnTableView::RefreshRewardList() {
    const auto* prizes = PrizesOf(*luckyResultRsp);
    if (!prizes) return;  // a wheel the table lacks keeps its template cells
    for (size_t i = 0; i < prizes->size(); ++i) {
        if (i >= rewardItemViewList.size()) {
            rewardItemViewList.push_back(GetWidget<MonopolyScoreRewardItem>(Instantiate(kStripCell, Get(kStrip))));
        }
        rewardItemViewList[i]->SetItemData(*(*prizes)[i]);
    }
    RectTransform::Of(*Get(kStrip)).RebuildLayout();
    // At rest the last prize is in the middle: the run starts from the last copy of that prize, so it does not jump.
    Get<RectTransform>(kStrip)->SetAnchoredPosition(
        {0, CalculateTargetPosition(static_cast<int>(rewardItemViewList.size()) - 1)});
}

/// The strip holds the prizes four times, so that it can run a while before it stops.
void MonopolyScoreTurnTableView::EnsureSufficientItems() {
    if (repeatTimes != 1) return;
    repeatTimes = kStripCopies;
    const auto* prizes = PrizesOf(*luckyResultRsp);
    if (!prizes) return;  // a wheel the table lacks keeps its template cells
    const size_t count = rewardItemViewList.size();
    for (int copy = 1; copy < kStripCopies; ++copy) {
        for (size_t i = 0; i < count; ++i) {
            const auto cell =
                GetWidget<MonopolyScoreRewardItem>(Instantiate(rewardItemViewList[i]->GetNode(), Get(kStrip)));
            cell->SetItemData(*(*prizes)[i]);
            rewardItemViewList.push_back(cell);
        }
    }
    RectTransform::Of(*Get(kStrip)).RebuildLayout();
}

int MonopolyScoreTurnTableView::GetTargetRewardIndex() const {
    const auto* prizes = PrizesOf(*luckyResultRsp);
    if (!prizes) return 0;
    for (size_t i = 0; i < prizes->size(); ++i) {
        if ((*prizes)[i]->ID == luckyResultRsp->haddrawidlist(0)) return static_cast<int>(i);
    }
    return 0;
}

int MonopolyScoreTurnTableView::GetScoreTargetIdx() const {
    if (luckyResultRsp->rateid() <= 0) return 0;
    for (size_t s = 0; s < scoreItemViewList.size(); ++s) {
        if (scoreItemViewList[s]->GetRateID() == luckyResultRsp->rateid()) return static_cast<int>(s);
    }
    return 0;
}

/// The strip's offset that puts a cell in the middle of the window. The strip hangs from the window's top edge with
/// y growing upwards, so the room left over lowers it rather than raising it.
float MonopolyScoreTurnTableView::CalculateTargetPosition(int index) const {
    const float cell = Get<RectTransform>(kStripCell)->Height();
    const float window = Get<RectTransform>(kStripMask)->Height();
    return index * cell - (window - cell) / 2;
}

void MonopolyScoreTurnTableView::DoPlayAnim() { PlaySlotAnimation(); }

// Unlike the lucky wheel's, a press after the turn leaves the spin sound playing. The shared skip does what
// OnRewardItemAnimComplete would (StopAnims drops the pulse's copy, OnAnimComplete ends the turn), then stops the
// sound.
void MonopolyScoreTurnTableView::SkipSlotAnimation() {
    if (IsPlayAnim) SkipAnimation();
}

void MonopolyScoreTurnTableView::PlaySlotAnimation() {
    EnsureSufficientItems();
    rewardTargetIdx = GetTargetRewardIndex();
    const auto strip = Get<RectTransform>(kStrip);
    const float from = CalculateTargetPosition(static_cast<int>(rewardItemViewList.size()) - 1);
    const float to = CalculateTargetPosition(rewardTargetIdx);
    const auto position =
        SpinCurve::CreatePositionCurveFromVelocity(SpinCurve::GenerateSlotVelocityCurve(), scrollAnimDuration);
    SetActive(kHoldEffect, true);
    scrollTween = Tween::Progress(scrollAnimDuration,
                                  [strip, from, to, position](float t) {
                                      strip->SetAnchoredPosition({0, glm::mix(from, to, position.Evaluate(t))});
                                  })
                      .SetUnscaled()
                      .SetTarget(strip)
                      .OnComplete({this, &MonopolyScoreTurnTableView::OnScrollAnimComplete})
                      .Play();
}

/// It measures the strip anew for `rewardTargetIdx` rather than being handed the cell and the heights.
void MonopolyScoreTurnTableView::OnScrollAnimComplete() {
    Get<RectTransform>(kStrip)->SetAnchoredPosition({0, CalculateTargetPosition(rewardTargetIdx)});
    SetActive(kHoldEffect, false);
    DoScoreAnim();
}

float MonopolyScoreTurnTableView::GetTotalAngle() {
    scoreTargetIdx = GetScoreTargetIdx();
    return -kScoreTurns - (kScoreSlotAngle * scoreTargetIdx + ScoreOffset());
}

void MonopolyScoreTurnTableView::DoScoreAnim() {
    totalAngle = GetTotalAngle();
    const auto position =
        SpinCurve::CreatePositionCurveFromVelocity(SpinCurve::GenerateVelocityCurve(kWheelVelocity), totalDuration);
    // The wheel's end (its OnAnimComplete) flies the multiplier to the prize at `rewardTargetIdx`.
    turnTableTween = Spin(scoreRect->GetNode(), totalAngle, totalDuration, position)
                         .OnComplete({this, &MonopolyScoreTurnTableView::DoScoreFlyingAnimation})
                         .Play();
}

/// The drawn multiplier's text flies from the wheel to the prize it multiplies, above both.
void MonopolyScoreTurnTableView::DoScoreFlyingAnimation() {
    const Ref<Node> source =
        scoreTargetIdx < std::ssize(scoreItemViewList) ? scoreItemViewList[scoreTargetIdx]->GetScoreText() : nullptr;
    // Without a text to fly, or a prize to land on (a turntable without rows), nothing more plays; a press on the
    // mask ends the turn.
    if (!source || rewardTargetIdx >= std::ssize(rewardItemViewList)) return;
    const Vec3 from = source->Position();
    const Vec3 to = rewardItemViewList[rewardTargetIdx]->GetNode()->Position();
    const float distance = glm::length(to - from);
    const auto point = [](Vec3 at) { return Format("({0}, {1}, {2})", at.x, at.y, at.z); };
    Log::LogInfo("飞行动画 - 起点: {0}, 终点: {1}, 距离: {2}", point(from), point(to), distance);
    const Vec2 way(to.x - from.x, to.y - from.y);
    const float length = glm::length(way);
    const Vec3 side = length > 0.00001f ? Vec3(-way.y / length, way.x / length, 0) : Vec3(0);
    const Vec3 bow = (from + to) * 0.5f + kFlyBow * distance * side;
    // The template's flying label stands in for a copy of the score text: it has the text's look and sits last in
    // the window, above the wheel and the strip, so no node is made or destroyed for each turn.
    flyingTextObj = Get(kFlyingText);
    flyingTextObj->SetActive(true);
    flyingTextObj->SetLocalScale(1);
    flyingTextObj->SetPosition(from);
    SetText(flyingTextObj->Find("ScoreText"), source->GetComponent<Text>()->GetText());
    const Ref<Node> text = flyingTextObj;
    flySequence = Tween::Sequence()
                      .Append(Tween::Scale(text, kFlyGrowTo, kFlyGrowSeconds))
                      .Append(Tween::Path(text, {from, bow, to}, kFlySeconds, true).SetEase(Ease::OutQuad))
                      .Append(Tween::Scale(text, kFlyShrinkTo, kFlyFadeSeconds))
                      .Join(Tween::To(1.0f, 0.0f, kFlyFadeSeconds,
                                      [text](float alpha) {
                                          if (const auto label = text->GetComponentInChildren<Text>())
                                              label->color.a = alpha;
                                      }))
                      .SetTarget(text)
                      .OnComplete({this, &MonopolyScoreTurnTableView::OnFlyAnimComplete})
                      .Play();
}

void MonopolyScoreTurnTableView::OnFlyAnimComplete() {
    if (flyingTextObj) std::exchange(flyingTextObj, nullptr)->SetActive(false);
    DoRewardItemAnim();
}

/// The multiplier lands on the prize: its count grows by it, and the cell swells.
void MonopolyScoreTurnTableView::DoRewardItemAnim() {
    if (rewardTargetIdx < std::ssize(rewardItemViewList)) {
        const Ref<MonopolyScoreRewardItem>& item = rewardItemViewList[rewardTargetIdx];
        item->SetRateText(BoardRate() * luckyResultRsp->rate());
        // A copy swells above the window, where the strip's mask does not cut it.
        const Ref<Node> cell = item->GetNode();
        rewardObjCp = Instantiate(cell, GetNode());
        rewardObjCp->SetPosition(cell->Position());
        rewardObjCp->SetAsLastSibling();
        rewardTween = Tween::Scale(rewardObjCp, kPulseScale, kPulseSeconds)
                          .SetEase(Ease::OutQuad)
                          .SetTarget(rewardObjCp)
                          .OnComplete({this, &MonopolyScoreTurnTableView::OnRewardItemAnimComplete})
                          .Play();
        return;
    }
    // A strip without the drawn prize's cell has nothing to swell: the turn ends at once.
    OnRewardItemAnimComplete();
}

void MonopolyScoreTurnTableView::OnRewardItemAnimComplete() {
    if (rewardObjCp) std::exchange(rewardObjCp, nullptr)->Destroy();
    OnAnimComplete();
}

/// A skipped turn shows the strip and the wheel at their ends.
void MonopolyScoreTurnTableView::StopAnims() {
    for (Tween* tween : {&scrollTween, &turnTableTween, &flySequence, &rewardTween}) {
        if (tween->IsActive()) tween->Kill();
    }
    if (flyingTextObj) std::exchange(flyingTextObj, nullptr)->SetActive(false);
    if (rewardObjCp) std::exchange(rewardObjCp, nullptr)->Destroy();
    SetActive(kHoldEffect, false);
    // A window that never drew its strip (no playable draw) has nothing to put at rest, nor a drawn prize to read.
    if (!luckyResultRsp || rewardItemViewList.empty()) return;
    rewardTargetIdx = GetTargetRewardIndex();
    Get<RectTransform>(kStrip)->SetAnchoredPosition({0, CalculateTargetPosition(rewardTargetIdx)});
    totalAngle = GetTotalAngle();
    scoreRect->GetNode()->SetLocalEulerAngles({0, 0, totalAngle});
}

}  // namespace wk
