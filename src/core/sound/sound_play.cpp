#include "core/sound/sound_play.h"

#include "config/tables/audio_setting.h"
#include "core/util/math_util.h"
#include "engine/audio/audio_source.h"

namespace wk {

SoundPlay::SoundPlay(const Configs::AudioSettingItem& row, Ref<AudioSource> source, float delay, bool isOnlyOne)
    : soundId(row.Id),
      volumeType(static_cast<ESoundVolumeType>(row.SoundVolumeType)),
      isOnlyOneSoundId(isOnlyOne),
      soundPath(row.SoundUrl + MyUtils::GetRandomElement(row.SoundUrls)),
      source(source),
      volume_(static_cast<float>(row.MaxVolume) / 100),
      delay_(delay),
      remainTime_(static_cast<float>(row.Time) / 1000) {
    source->loop = row.Time == 0;
}

void SoundPlay::Advance(float seconds) {
    if (!source) return Stop();
    if (paused_) return;
    if (state_ == State::Waiting) delay_ -= seconds;
    if (state_ != State::Playing || source->loop) return;
    remainTime_ -= seconds;
    if (remainTime_ <= 0) Stop();
}

bool SoundPlay::TakeClipRequest() {
    if (state_ != State::Waiting || delay_ > 0) return false;
    state_ = State::LoadClip;
    return true;
}

void SoundPlay::PlaySoundOnAllComplete(std::shared_ptr<AudioClip> clip) {
    if (state_ != State::LoadClip) return;
    if (!clip || !source) return Stop();
    source->clip = std::move(clip);
    state_ = State::Ready;
    if (!paused_) Sound();
}

void SoundPlay::SetPaused(bool paused) {
    if (std::exchange(paused_, paused) == paused || !source) return;
    if (state_ != State::Ready && state_ != State::Playing) return;
    if (paused) {
        source->Pause();
    } else {
        Sound();
    }
}

void SoundPlay::Sound() {
    source->Play();
    state_ = State::Playing;
}

void SoundPlay::Stop() {
    state_ = State::Stop;
    if (!source) return;
    source->Stop();
    source->clip = nullptr;
}

void SoundPlay::SetMix(float mix) {
    if (source) source->SetVolume(volume_ * mix);
}

}  // namespace wk
