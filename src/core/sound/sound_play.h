#pragma once

#include <memory>
#include <string>

#include "core/sound/sound_manager.h"

namespace wk::Configs {
struct AudioSettingItem;
}  // namespace wk::Configs

namespace wk {

class AudioSource;

/// One play of a sound. A pause holds it in whatever state it is: waiting, loading or sounding. Resumed, a sound that
/// had not started yet starts when due, where marking it as playing would lose it.
class SoundPlay {
public:
    /// `Normal` waits out the delay; `Ready` has its clip and waits for a resume; a pause is a flag over these.
    enum class ESoundPlayState { Normal, LoadClip, Ready, Playing, Stop };

    /// Fills the play from its row (its `SetSoundInfo`), with a variant of the clip picked at random (`_GetSoundPath`),
    /// and takes over `audioSource`, which is idle. Each play is made afresh for its sound, so there is no pool of
    /// plays (`_soundPlayQueue`) to take one from; the sources are what is kept.
    SoundPlay(const Configs::AudioSettingItem& row, Ref<AudioSource> audioSource, float delay, bool isOnlyOne);

    /// Counts down the delay or the length, in unscaled seconds.
    void Advance(float seconds);
    /// True once, when the delay is over and the clip should be fetched.
    bool TakeClipRequest();
    void _PlaySoundOnAllComplete(std::shared_ptr<AudioClip> clip);

    void SetPaused(bool paused);
    void Stop();
    /// The product of its type's volume and the main volume.
    void SetMix(float mix);

    ESoundPlayState GetState() const { return _state; }

    const int soundId;
    const ESoundVolumeType volumeType;
    const bool isOnlyOneSoundId;
    const std::string soundPath;
    const Ref<AudioSource> audioSource;

private:
    void Sound();

    float volume;
    float delay_;
    float remainTime_;
    ESoundPlayState _state = ESoundPlayState::Normal;
    bool paused_ = false;
};

}  // namespace wk
