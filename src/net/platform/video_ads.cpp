// The rewarded-video half of PlatformManager.

#include <string_view>

#include "config/enums/month_card.h"
#include "config/enums/system_function.h"
#include "config/enums/task_behavior.h"
#include "core/analytics/ta_manager.h"
#include "core/log/log.h"
#include "core/sound/sound_manager.h"
#include "core/storage_key.h"
#include "net/login/server_manager.h"
#include "net/platform/data_dot_manager.h"
#include "net/platform/platform_manager.h"
#include "net/ports.h"
#include "net/session/socket_manager.h"
#include "proto/task/ctl_task.pb.h"
#include "ui/framework/ui_manager.h"
#include "ui/popups/popup_args.h"

namespace wk {
namespace {

using AdCallback = Delegate<VideoAdResult>;

constexpr int kNoADMonthCard = Configs::MONTH_CARD_AD;
constexpr int kVideoMonthCard = Configs::MONTH_CARD_AD_KS;
constexpr int kAdFreeOfferFunction = Configs::SYSTEM_FUNCTION_MONTHLYPASS;
constexpr int kWatchAdBehavior = Configs::TASK_BEHAVIOR_WATCH_ADVERTISE;
// The value "1" under this key silences the ad-free card offer; it is written when the player
// ticks the box in that offer.
constexpr const char* kDeclinedKey = StorageKey::IS_NOT_POPMONTHCARDMSGVIEW_WATCHAD_THISLOGIN;

/// An advert's analytics event. The events of its end say how long it played.
void TATrackVideoAd(const char* event, const PlayVideoParam& param, int64_t videoPlayStartTime) {
    // As a string_view the name is compared by its text below, not by its address.
    const std::string_view name = event;
    TAProperties properties;
    if (name != TAEvent::click_ad_btn) properties["ad_type"] = 1;
    properties["ad_scene"] = static_cast<int>(param.AdvertiseId);
    // Only the three events that end an advert carry a duration: begun at 1000 and ended at 1030
    // on the server's clock, it is 30.
    if (name == TAEvent::cancel_ad_play || name == TAEvent::ad_end_play || name == TAEvent::ad_play_fail) {
        properties["ad_time"] = ServerManager::ServerTime() - videoPlayStartTime;
    }
    TAManager::track(event, properties);
}

// Undoes what `OnShowVideoAd` set up, whatever the result: the music resumes and the waiting mask
// closes before a message opens. Only a completed advert counts towards the watching task; the
// other endings handled here are tracked and explained to the player.
void OnAdEnded(VideoAdResult result, const PlayVideoParam& param, int64_t videoPlayStartTime) {
    Log::LogInfo("显示视频广告结束: {0}", EnumName(result));
    SoundManager::Instance().ResumeBGM();
    UIManager::CloseWindow(WindowModel::CommonWattingView);
    if (result == VideoAdResult::Complete) {
        TATrackVideoAd(TAEvent::ad_end_play, param, videoPlayStartTime);
        PlatformManager::TrackVideoAd();
    } else if (result == VideoAdResult::Error) {
        TATrackVideoAd(TAEvent::ad_play_fail, param, videoPlayStartTime);
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"广告观看异常"});
    } else if (result == VideoAdResult::Faile) {
        TATrackVideoAd(TAEvent::cancel_ad_play, param, videoPlayStartTime);
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"必须完成观看视频才能获得奖励"});
    }
}

void OnShowVideoAd(const AdCallback& callback, const PlayVideoParam& param) {
    // Each advert keeps its own start: a second one begun before the first ends would otherwise time the first too.
    const int64_t videoPlayStartTime = ServerManager::ServerTime();
    TATrackVideoAd(TAEvent::click_ad_btn, param, videoPlayStartTime);
    TATrackVideoAd(TAEvent::ad_start_play, param, videoPlayStartTime);
    SoundManager::Instance().PauseBGM();
    UIManager::OpenWindow(WindowModel::CommonWattingView);
    Log::LogInfo("显示视频广告开始");
    DataDotManager::trackVideo(DataDotManager::kAdStarted, param);
    // The bridge may answer after this function has returned, so the lambda holds copies of the
    // callback and parameters, not the references. The clean-up in `OnAdEnded` comes before the
    // caller's callback, which therefore runs with the mask already told to close.
    PlatformManager::CurPlatform().ShowVideoAd(
        [callback, param, videoPlayStartTime](VideoAdResult result) {
            OnAdEnded(result, param, videoPlayStartTime);
            callback(result);
        },
        param);
}

// All four must hold: payment is supported, the player has not silenced the offer, the function is
// open and the card is on sale. `ShowVideoAd` asks this after ruling out card holders, so they are
// not offered one.
bool ShouldOfferAdFreeCard() {
    return PlatformManager::IsSupportPay() && PlatformManager::GetLocalStorage(kDeclinedKey) != "1" &&
           ports::IsFunctionOpen(kAdFreeOfferFunction) && ports::IsMonthCardOnSale(kNoADMonthCard);
}

// Both choices lead to an answer for the caller: buying reports `GotoMonthCard` as soon as the
// card's offer has been shown, without waiting for a purchase, while watching goes on to the
// advert, whose end reports the result.
void OfferAdFreeCard(const AdCallback& callback, const PlayVideoParam& param) {
    const Action buy = [callback] {
        ports::ShowMonthCardOffer(kNoADMonthCard);
        callback(VideoAdResult::GotoMonthCard);
    };
    const Action watch = [callback, param] { OnShowVideoAd(callback, param); };
    const CommonMsgPopViewToggleData decline{"本次登陆不再弹出", [](bool ticked) {
                                                 if (ticked) PlatformManager::SetLocalStorage(kDeclinedKey, "1");
                                             }};
    UIManager::OpenWindow(WindowModel::CommonMsgPopView, {"开通免广告月卡可跳过广告，是否前往？", buy, watch, decline,
                                                          CommonMsgPopViewTipsData{"看广告", "前往购买", true}});
}

}  // namespace

// Picks one of three ways: complete at once without an advert, offer the card first, or play the
// advert. The first sends no advert analytics but still reports the task, so skipping counts as
// watching. There the callback runs before the report, whereas after a played advert the report
// goes first.
void PlatformManager::ShowVideoAd(AdCallback callback, const PlayVideoParam& param) {
    if (IsAnyOf(EPlatformType::AndroidChannelSdk, EPlatformType::PlatformRV) || HasSkipADCard()) {
        callback(VideoAdResult::Complete);
        TrackVideoAd();
    } else if (ShouldOfferAdFreeCard()) {
        OfferAdFreeCard(callback, param);
    } else {
        OnShowVideoAd(callback, param);
    }
}

// Either card is enough; the second is looked up only when the first is not held.
bool PlatformManager::HasSkipADCard() {
    if (ports::HasMonthCard(kNoADMonthCard)) return true;
    Log::LogWarning("启用了视频月卡");
    return ports::HasMonthCard(kVideoMonthCard);
}

// Reports one more watch per call, with no handler for the reply, so a caller must call it once
// for each advert completed or skipped.
void PlatformManager::TrackVideoAd() {
    md::ReportTask request;
    md::ReportTaskInfo& report = *request.add_reportlist();
    report.set_behaviorid(kWatchAdBehavior);
    report.set_process(1);
    SocketManager::SendPbMsg<md::CMD_REPORT_TASK>(request);
}

}  // namespace wk
