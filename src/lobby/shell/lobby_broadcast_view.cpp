#include "lobby/shell/lobby_broadcast_view.h"

#include "core/log/log.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "lobby/player/lobby_broadcast_manager.h"

namespace wk {
namespace {

// From the middle of the screen to where a text is out of sight.
constexpr float kScrollEdge = 600;
constexpr float kSlideDistance = 1200;
constexpr float kSlideSeconds = 1;
constexpr float kRestSeconds = 1.5f;

}  // namespace

void LobbyBroadcastView::OnShow() {
    // Both boxes stay hidden until an entry picks one, so an empty queue closes the window without a flash.
    SetActive("boxPrize", false);
    SetActive("global", false);
    refreshBroadCast();
}

void LobbyBroadcastView::refreshBroadCast() {
    const auto entry = LobbyBroadcastManager::GetBroadCastData();
    if (!entry) return CloseSelf();
    const bool isGlobal = entry->type == EBoradCastType::Global;
    SetActive("global", isGlobal);
    SetActive("boxPrize", !isGlobal);
    stopAllTween();
    movement_ = isGlobal ? ScrollAnnouncement(*entry) : SlidePrize(*entry);
    movement_.OnComplete({this, &LobbyBroadcastView::OnMoveCompleted});
}

Tween LobbyBroadcastView::ScrollAnnouncement(const BroadCastData& entry) {
    // 0 keeps the pace; a negative time would run the text backwards, so it keeps the pace as well.
    if (entry.showTime > 0) showTime_ = entry.showTime;
    if (entry.showTime < 0) Log::LogError("跑马灯时长无效: {0}，沿用{1}秒", entry.showTime, showTime_);
    const Ref<Text> globalTextDesc = Get<Text>("global/textPos/textDesc");
    globalTextDesc->SetText(entry.message);
    const float preferredWidth = globalTextDesc->PreferredWidth();
    Log::LogInfo("跑马灯长度{0}", preferredWidth);
    Log::LogInfo("跑马灯次数{0}", entry.interval);

    const Ref<RectTransform> globalTextPos = Get<RectTransform>("global/textPos");
    globalTextPos->SetAnchoredPosition({kScrollEdge, 0});
    return MoveAnchoredTo(globalTextPos, {-kScrollEdge - preferredWidth, 0}, showTime_).SetEase(Ease::Linear);
}

Tween LobbyBroadcastView::SlidePrize(const BroadCastData& entry) {
    const Ref<RectTransform> rectDesc = Get<RectTransform>("boxPrize/textDesc");
    // Every text of the game is drawn in the system's fonts, so the prize text (textDesc) is given none of its own.
    SetText(rectDesc, entry.message);
    rectDesc->SetAnchoredPosition({kSlideDistance, 0});
    // One sequence holds the slide in (tween1) and, after the rest, the slide out (tween2).
    return Tween::Sequence()
        .Append(MoveAnchoredTo(rectDesc, {0, 0}, kSlideSeconds))
        .AppendInterval(kRestSeconds)
        .Append(MoveAnchoredTo(rectDesc, {-kSlideDistance, 0}, kSlideSeconds));
}

void LobbyBroadcastView::OnMoveCompleted() {
    LobbyBroadcastManager::nowBroadCastData.reset();
    refreshBroadCast();
}

}  // namespace wk
