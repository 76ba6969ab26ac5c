#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/singleton.h"
#include "engine/base/enum.h"
#include "engine/scene/node.h"

namespace wk {

class AudioClip;
class AudioSource;
class SoundPlay;

WK_ENUM(ESoundVolumeType, None, Main, Music, UI, SFX)

/// Plays music and sounds by their `AudioSetting` id. Each play has a handle of its own; a stale one does nothing.
class SoundManager : public Singleton<SoundManager> {
public:
    static constexpr int kRepeatGuardMs = 200;
    /// Volumes run from 0 (silent) to this.
    static constexpr float kMaxVolume = 1;

    SoundManager();
    ~SoundManager();

    /// Reads the stored volumes; text that is no number mutes. Before this every request is refused.
    void Init(const Ref<Node>& root);
    void Update();
    /// Releases the cached clips.
    void Destroy();

    /// Returns the handle, or 0 when refused: the id is unknown, was asked for in the last `checkTime` milliseconds
    /// (with `isCheck`), or is playing as a single instance (with `isOnlyOneSoundId`).
    int PlaySound(int id, float delay = 0, bool isOnlyOneSoundId = false, bool isCheck = true,
                  int checkTime = kRepeatGuardMs);
    void StopSound(int handle);
    /// A pause and a resume take effect at once: with no fade to run, they take no fade time.
    void PauseSound(int handle);
    void ResumeSound(int handle);

    void PlayBGM(int id);
    void StopBGM() { StopSound(bgmChannel); }
    void PauseBGM() { PauseSound(bgmChannel); }
    void ResumeBGM() { ResumeSound(bgmChannel); }

    void StopAllSound();
    void StopSoundByAudioId(int id);
    void PauseSounds(ESoundVolumeType type);
    void ResumeSounds(ESoundVolumeType type);
    /// True for a sound that has started and not ended, paused or not.
    bool CheckSoundPlayByAudioId(int id) const;
    /// True when the id may sound again: it was not asked for, played or not, in the last `checkTime` milliseconds
    /// of unscaled time (exactly `checkTime` later is still too soon).
    bool checkSound(int id, int checkTime) const;

    /// Applies a volume and stores it for the next run.
    void SetSoundVolume(ESoundVolumeType type, float volume);
    /// -1 for `None`.
    float GetSoundVolume(ESoundVolumeType type) const;

private:
    /// The play itself, once the repeat check has let it through.
    int _PlaySound(int id, float delay, bool isOnlyOneSoundId);
    int _GetSoundGuid() { return ++_soundGuid; }
    /// When the id was last asked for, in unscaled milliseconds; 0 when never.
    double getLastSoundTime(int id) const;
    void recordSoundTimer(int id);
    /// Advances every play, fetches the clips that are due, and recycles the plays that ended.
    void _SoundSyncAndRecycle();
    void ClearAudioClipAssets();
    /// Asks the plays themselves, where a `_soundIdPlayUseDic` of ids could fall out of step with them.
    bool IsPlayingAlone(int id) const;
    /// An idle source, moved under the track of its sound's type.
    Ref<AudioSource> TakeSource(ESoundVolumeType type);
    /// Keeps a source whose sound has ended for the next one, or ends it when enough are waiting.
    void KeepIdle(const Ref<AudioSource>& source);
    Task<> _PlaySoundAsset(int handle);
    SoundPlay* Find(int handle) const;
    float MixOf(ESoundVolumeType type) const;

    Ref<Node> _soundRootTrs;
    /// Where idle sources wait, inactive.
    Ref<Node> _soundRecycle;
    /// The parents of the sources that play music, interface sounds and battle sounds (`_soundMusicRoot`,
    /// `_soundUIRoot` and `_soundSFXRoot`).
    std::map<ESoundVolumeType, Ref<Node>> _trackRoot;
    std::map<ESoundVolumeType, float> _soundVolumeDict;
    /// By the play's handle, its `guid`. Ended plays are erased as they are found, with no `_tempRemoveList`.
    std::map<int, std::unique_ptr<SoundPlay>> _soundPlayUseDic;
    std::vector<Ref<AudioSource>> idleSources_;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> _audioClipDic;
    /// Unscaled milliseconds, by sound id: the time is all that a `soundInfo` record would hold beside its id.
    std::unordered_map<int, double> _soundInfo;
    int _soundGuid = 0;
    int bgmChannel = 0;
};

}  // namespace wk
