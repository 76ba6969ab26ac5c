#include "core/sound/sound_play.h"

#include "config/tables/audio_setting.h"
#include "core/util/math_util.h"
#include "engine/audio/audio_source.h"

namespace wk {

SoundPlay::SoundPlay(const Configs::AudioSettingItem& row, Ref<AudioSource> audioSource, float delay, bool isOnlyOne)
    : soundId(row.Id),
      volumeType(static_cast<ESoundVolumeType>(row.SoundVolumeType)),
      isOnlyOneSoundId(isOnlyOne),
      soundPath(row.SoundUrl + MyUtils::GetRandomElement(row.SoundUrls)),
      audioSource(audioSource),
      volume(static_cast<float>(row.MaxVolume) / 100),
      delay_(delay),
      remainTime_(static_cast<float>(row.Time) / 1000) {
    audioSource->loop = row.Time == 0;  // the play's `isLoop` is its source's own flag
}

void SoundPlay::Advance(float seconds) {
    // A source gone with its node can sound no more, and the play would hold its id for good.
    if (!audioSource) return Stop();
    if (paused_) return;
    if (_state == ESoundPlayState::Normal) delay_ -= seconds;
    if (_state != ESoundPlayState::Playing || audioSource->loop) return;
    remainTime_ -= seconds;
    if (remainTime_ <= 0) Stop();
}

bool SoundPlay::TakeClipRequest() {
    if (_state != ESoundPlayState::Normal || delay_ > 0) return false;
    _state = ESoundPlayState::LoadClip;
    return true;
}

void SoundPlay::_PlaySoundOnAllComplete(std::shared_ptr<AudioClip> clip) {
    if (_state != ESoundPlayState::LoadClip) return;
    // A clip that failed to load ends the play, which would otherwise hold its source and its id for good.
    if (!clip || !audioSource) return Stop();
    audioSource->clip = std::move(clip);
    _state = ESoundPlayState::Ready;
    // Paused while its clip loaded, it waits for the resume instead of sounding through the pause.
    if (!paused_) Sound();
}

// `Pause` and `Resume` in one. The source keeps its mix while paused, so a resume plays it again at its volume.
void SoundPlay::SetPaused(bool paused) {
    if (std::exchange(paused_, paused) == paused || !audioSource) return;
    if (_state != ESoundPlayState::Ready && _state != ESoundPlayState::Playing) return;
    if (paused) {
        audioSource->Pause();
    } else {
        Sound();
    }
}

void SoundPlay::Sound() {
    audioSource->Play();
    _state = ESoundPlayState::Playing;
}

void SoundPlay::Stop() {
    _state = ESoundPlayState::Stop;
    if (!audioSource) return;
    audioSource->Stop();
    audioSource->clip = nullptr;
}

void SoundPlay::SetMix(float mix) {
    if (audioSource) audioSource->SetVolume(volume * mix);  // The `targetVolume`, kept by the source alone.
}

}  // namespace wk
