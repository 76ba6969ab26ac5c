#include "battle/view/hud/battle_msg_panel.h"

#include "battle/actors/mons_hit.h"
#include "battle/actors/monster.h"
#include "battle/battle_events.h"
#include "battle/view/current_battle.h"
#include "core/res/res_helper.h"
#include "core/scene/camera_mgr.h"
#include "core/scene/scene_roots.h"
#include "core/util/time_utils.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/text_renderer.h"
#include "engine/tween/ease.h"

namespace wk {
namespace {

constexpr char kFlowMsgPath[] = "Assets/GameAssets/UI/Prefab/Battle/BattleMsg/FlowMsgItem.prefab";
constexpr float kEmitInterval = 0.4f;
constexpr int kCellSize = 3;

// A text's life, in real seconds: it pops, settles, rises and fades.
constexpr float kSettleStart = 0.1f;
constexpr float kSettleSeconds = 0.2f;
constexpr float kRiseSeconds = 0.5f;
constexpr float kFadeSeconds = 0.4f;
constexpr float kStartHeight = 1.2f;
constexpr float kRiseHeight = 0.7f;
/// A slight pop, so that only a critical hit reads as larger.
constexpr float kStartScale = 0.095f;
constexpr float kEndScale = 0.083f;
constexpr float kCritScale = 1.3f;
constexpr float kEndAlpha = 0;
constexpr float kDesignUnitsPerUnit = 100;

/// The screen's edges that the HUD covers, in design units: the title and level bar on top, the button columns at the
/// sides, the wall's bar below.
constexpr float kHudTop = 200;
constexpr float kHudSide = 170;
constexpr float kHudBottom = 250;
/// A guild war hangs its score and the running bonus's tag under the title.
constexpr float kGuildPvpHudTop = 310;

constexpr Color kDarkOutline = Color::Rgb(0x1A0A05);
/// Red and purple are too dark to be read inside a dark outline.
constexpr Color kLightOutline = Color::Rgb(0xFFF3D6);

struct Look {
    Color color;
    /// Null for a number.
    const char* word = nullptr;
    Color outline = kDarkOutline;
};

/// In the order of `Status`.
constexpr Look kLooks[] = {{Color::kWhite},
                           {Color::kRed, nullptr, kLightOutline},
                           {Color::kGreen},
                           {Color::kYellow},
                           {{0, 1, 1, 1}, "闪避"},
                           {Color::kYellow, "免疫"},
                           {{0.5f, 0, 0.5f, 1}, "抵消", kLightOutline}};

constexpr uint8_t Bit(auto status) { return 1 << static_cast<int>(status); }

/// Cutting towards zero makes the middle band twice as wide as the others.
int Band(float coordinate, int bands) {
    const int half = bands / 2;
    return Clamp(Saturate(coordinate), -half * kCellSize, half * kCellSize - 1) / kCellSize + half;
}

std::string NumberText(int64_t amount) {
    if (amount < 100'000) return std::to_string(amount);
    return amount < 100'000'000 ? std::to_string(amount / 1'000) + 'K' : std::to_string(amount / 1'000'000) + 'M';
}

}  // namespace

void BattleMsgPanel::OnLoadComplete() {
    _msgRoot = Node::Create("Root", SceneRoots::flowMsgTrans);
    Listen(kMonsterDamageMsg, &BattleMsgPanel::OnMonsterDamageFlowMsg);
    Listen(kMonsterHpReplyFlowMsg, [this](Monster& monster, int64_t healed) {
        if (healed != 0) OnMonsterFlowMsg(monster, Status::Heal, healed);
    });
    WaitFor(LoadFlowMsgObj());
}

Task<> BattleMsgPanel::LoadFlowMsgObj() {
    OnRelease([] { ResHelper::UnloadAsset(kFlowMsgPath); });
    _flowMsgObj = co_await ResHelper::LoadGameObjectAsync(kFlowMsgPath, _msgRoot, {}, false);
    if (_flowMsgObj) _flowMsgObj->SetActive(false);
}

void BattleMsgPanel::OnDestroy() {
    if (_msgRoot) _msgRoot->Destroy();
}

void BattleMsgPanel::OnUpdate() {
    if (!_flowMsgObj) return;
    HandleFlowShow();
    _updateTimer += TimeUtils::deltaTime;
    if (_updateTimer < kEmitInterval) return;
    _updateTimer = 0;
    HandleMergeHitMsg();
}

void BattleMsgPanel::HandleMergeHitMsg() {
    TakeHitMsgToFlowMsg(hitMsgMatrix, true);
    if (BattleMain::IsMultiMapMode()) TakeHitMsgToFlowMsg(hitMsgMatrix2, false);
}

void BattleMsgPanel::OnMonsterDamageFlowMsg(Monster& monster, const MonsHitResult& hit) {
    const Status status = hit.isCrit          ? Status::Crit
                          : hit.isEneryShield ? Status::EneryShield
                          : hit.isAvoid       ? Status::Avoid
                          : hit.isImmunity    ? Status::Immune
                          : hit.isShield      ? Status::Shield
                                              : Status::Damage;
    const bool isWord = kLooks[static_cast<int>(status)].word != nullptr;
    // A hit that did nothing does not colour the others' sum.
    OnMonsterFlowMsg(monster, isWord || hit.GetAllDmge() > 0 ? status : Status::Damage, isWord ? 0 : hit.GetAllDmge());
}

void BattleMsgPanel::OnMonsterFlowMsg(const Monster& monster, Status status, int64_t amount) {
    if (BattleRound::IsLRSettingNeedHide(ELowRenderSettings::HideDmgText)) return;
    const Vec2 pos(monster.planePos);
    Grid& grid = monster.isOwnMainPlayer ? hitMsgMatrix : hitMsgMatrix2;
    MergeHitMsg& cell = grid[Band(pos.x, kColumns) * kRows + Band(pos.y, kRows)];
    cell.pos = cell.statusCodes != 0 ? (cell.pos + pos) / 2.0f : pos;
    cell.statusCodes |= Bit(status);
    (status == Status::Heal ? cell.replyVal : cell.dmgeVal) += amount;
}

void BattleMsgPanel::TakeHitMsgToFlowMsg(Grid& grid, bool isMainPlayer) {
    layout_.SetField(BattleMain::IsMultiMapMode() ? std::nullopt : FreeField());
    for (MergeHitMsg& waiting : grid) {
        if (waiting.statusCodes == 0) continue;
        const MergeHitMsg cell = std::exchange(waiting, {});
        const auto has = [&cell](Status status) { return (cell.statusCodes & Bit(status)) != 0; };
        const Status damage =
            has(Status::Crit) ? Status::Crit : (has(Status::EneryShield) ? Status::EneryShield : Status::Damage);
        const auto show = [&](Status status, int64_t amount) {
            AddFlowMsgToUse(status, amount, cell.pos, isMainPlayer);
        };
        if (cell.dmgeVal > 0) show(damage, cell.dmgeVal);
        if (cell.replyVal > 0) show(Status::Heal, cell.replyVal);
        for (const Status word : {Status::Avoid, Status::Immune, Status::Shield}) {
            if (has(word)) show(word, 0);
        }
    }
}

std::optional<Rect> BattleMsgPanel::FreeField() {
    if (!CameraMgr::MainCamera) return std::nullopt;
    const Camera& camera = *CameraMgr::MainCamera;
    const Vec3 min = camera.ScreenToWorldPoint({kHudSide, kHudBottom, 0});
    const float top = BattleMain::curBattleMode == BattleMode::GuildPVP ? kGuildPvpHudTop : kHudTop;
    const Vec3 max = camera.ScreenToWorldPoint({Screen::width - kHudSide, Screen::height - top, 0});
    return Rect{Vec2(min), Vec2(max)};
}

std::span<const Rect> BattleMsgPanel::TakenLanes() {
    for (int i = 0; i < useCount_; ++i) takenLanes_[i] = _msgUseList[(_msgUseStartIndex + i) % kRingSize].lane;
    return {takenLanes_.data(), static_cast<size_t>(useCount_)};
}

void BattleMsgPanel::AddFlowMsgToUse(Status status, int64_t amount, Vec2 pos, bool isMainPlayer) {
    if (useCount_ == kRingSize) return;
    const Look& look = kLooks[static_cast<int>(status)];
    const std::string text = look.word ? look.word : NumberText(amount);
    FlowMsg& msg = _msgUseList[(_msgUseStartIndex + useCount_) % kRingSize];
    if (!msg.text) msg.text = _flowMsgObj->Clone(_msgRoot)->Get<TextRenderer>();
    const float scale = kStartScale * (status == Status::Crit ? kCritScale : 1);
    const Vec2 size = TextLayout::Measure(text, msg.text->style) * scale / kDesignUnitsPerUnit;
    const std::optional<Rect> lane = layout_.Place({pos.x, pos.y + kStartHeight}, size, kRiseHeight, TakenLanes());
    if (!lane) return;
    ++useCount_;
    msg.lane = *lane;
    msg.text->text = text;
    msg.text->paint.color = look.color;
    msg.text->paint.outlineColor = look.outline;
    msg.text->SetSortingLayer(BattleRound::GetOrderLayer(isMainPlayer ? PlayerMgr::MainUid() : ""));
    msg.text->GetNode()->SetActive(true);
    ReSetFlowMsgAnimParam(msg, Vec3(FlowMsgLayout::Start(*lane, size), 0), scale);
    PlayFlowShowAnim(msg);
}

void BattleMsgPanel::ReSetFlowMsgAnimParam(FlowMsg& msg, Vec3 startPos, float startScale) {
    msg.startPos = startPos;
    msg.startScale = startScale;
    msg.flowTimer = 0;
}

void BattleMsgPanel::HandleFlowShow() {
    for (int i = 0; i < useCount_; ++i) DoHandleFlowShow((_msgUseStartIndex + i) % kRingSize);
    while (useCount_ > 0 && _msgUseList[_msgUseStartIndex].flowTimer >= kRiseSeconds + kFadeSeconds) {
        _msgUseList[_msgUseStartIndex].text->GetNode()->SetActive(false);
        _msgUseStartIndex = (_msgUseStartIndex + 1) % kRingSize;
        --useCount_;
    }
}

void BattleMsgPanel::DoHandleFlowShow(int slot) {
    FlowMsg& msg = _msgUseList[slot];
    msg.flowTimer += TimeUtils::unscaledDeltaTime;
    PlayFlowShowAnim(msg);
}

void BattleMsgPanel::PlayFlowShowAnim(const FlowMsg& msg) {
    const float t = msg.flowTimer;
    const float settled = ApplyEase(Ease::OutCubic, Clamp01((t - kSettleStart) / kSettleSeconds));
    Node& node = *msg.text->GetNode();
    node.SetLocalPosition(msg.startPos + kUp * kRiseHeight * ApplyEase(Ease::InOutQuad, Clamp01(t / kRiseSeconds)));
    node.SetLocalScale(Lerp(msg.startScale, msg.startScale * (kEndScale / kStartScale), settled));
    msg.text->paint.color.a = Lerp(1.0f, kEndAlpha, (t - kRiseSeconds) / kFadeSeconds);
}

}  // namespace wk
