#include "core/sound/sound_manager.h"

#include <algorithm>

#include "config/tables/audio_setting.h"
#include "core/format.h"
#include "core/log/log.h"
#include "core/ports.h"
#include "core/res/res_helper.h"
#include "core/sound/sound_play.h"
#include "engine/audio/audio_source.h"
#include "engine/base/ordered_map.h"
#include "engine/base/time.h"

namespace wk {
namespace {

using enum ESoundVolumeType;
using State = SoundPlay::ESoundPlayState;

constexpr char volumeSettingCacheKey[] = "Setting_Volume_";

std::string VolumeKey(ESoundVolumeType type) { return volumeSettingCacheKey + EnumName(type); }

double NowMs() { return Time::UnscaledNow() * 1000; }

/// The sources kept for the next sounds. A burst of a battle needs more, and those end with it.
constexpr size_t kIdleSources = 4;

/// A stored volume as it should be used: text that is no number mutes. A number out of range (a damaged store) keeps
/// the default, where it would else give a negative or over-driven volume.
float StoredVolume(ESoundVolumeType type, const std::string& stored, float fallback) {
    const std::optional<float> volume = ParseFloat(stored);
    if (!volume) {
        // Said in the log, as an out-of-range one is: only a damaged store holds such text, never a player's mute.
        Log::LogWarning("stored volume {0} is not a number: \"{1}\", muted", VolumeKey(type), stored);
        return 0;
    }
    if (*volume >= 0 && *volume <= SoundManager::kMaxVolume) return *volume;
    Log::LogWarning("stored volume {0} is out of range: {1}, using {2}", VolumeKey(type), stored, fallback);
    return fallback;
}

}  // namespace

SoundManager::SoundManager() : _soundVolumeDict{{Main, 1}, {Music, 1}, {UI, 1}, {SFX, 1}} {}
SoundManager::~SoundManager() = default;

void SoundManager::Init(const Ref<Node>& root) {
    // A root once set is the `_isInit` flag: plays are refused until then, and a second call changes nothing.
    if (_soundRootTrs) return;
    _soundRootTrs = root;
    Node::Create("SoundListener", root)
        ->AddComponent<AudioListener>();  // The `_soundListener`; nothing reads it again.
    _soundRecycle = Node::Create("SoundRecyclePool", root);
    _soundRecycle->SetActive(false);
    for (const auto& [type, name] : {std::pair{Music, "MusicSoundRoot"}, {SFX, "SFXSoundRoot"}, {UI, "UISoundRoot"}})
        _trackRoot[type] = Node::Create(name, root);
    for (auto& [type, volume] : _soundVolumeDict) {
        const std::string stored = ports::GetLocalStorage(VolumeKey(type), "", false);
        if (!stored.empty()) volume = StoredVolume(type, stored, volume);
    }
}

void SoundManager::Update() { _SoundSyncAndRecycle(); }

void SoundManager::_SoundSyncAndRecycle() {
    for (auto next = _soundPlayUseDic.begin(); next != _soundPlayUseDic.end();) {
        const auto& [handle, play] = *next++;
        play->Advance(Time::UnscaledDeltaTime());
        if (play->TakeClipRequest()) _PlaySoundAsset(handle);
        if (play->GetState() != State::Stop) continue;
        KeepIdle(play->audioSource);
        _soundPlayUseDic.erase(int{handle});
    }
}

void SoundManager::Destroy() { ClearAudioClipAssets(); }

void SoundManager::ClearAudioClipAssets() {
    for (const auto& [path, clip] : std::exchange(_audioClipDic, {})) ResHelper::UnloadAsset(path);
}

int SoundManager::PlaySound(int id, float delay, bool isOnlyOneSoundId, bool isCheck, int checkTime) {
    if (isCheck && !checkSound(id, checkTime)) return 0;
    return _PlaySound(id, delay, isOnlyOneSoundId);
}

int SoundManager::_PlaySound(int id, float delay, bool isOnlyOneSoundId) {
    if (id < 1 || !_soundRootTrs) return 0;
    recordSoundTimer(id);
    const auto* row = Configs::AudioSetting().Find(id);
    if (!row || row->SoundUrls.empty() || (isOnlyOneSoundId && IsPlayingAlone(id))) return 0;

    // The `GetSoundPlay` step. Every play has a handle of its own, so that a handle kept after its sound ended can stop
    // no later one.
    const int handle = _GetSoundGuid();
    const auto source = TakeSource(static_cast<ESoundVolumeType>(row->SoundVolumeType));
    SoundPlay& play = *(_soundPlayUseDic[handle] = std::make_unique<SoundPlay>(*row, source, delay, isOnlyOneSoundId));
    // A row whose address comes out empty has nothing to play; the stopped play is recycled at the next update.
    if (play.soundPath.empty()) {
        play.Stop();
        return 0;
    }
    play.SetMix(MixOf(play.volumeType));
    if (play.TakeClipRequest()) _PlaySoundAsset(handle);
    return handle;
}

Ref<AudioSource> SoundManager::TakeSource(ESoundVolumeType type) {
    // Sounds of the main or no type have no track of their own.
    const Ref<Node> track = ValueOr(_trackRoot, type, _soundRootTrs);
    std::erase(idleSources_, nullptr);
    if (idleSources_.empty()) return Node::Create("Sound", track)->AddComponent<AudioSource>();
    const Ref<AudioSource> source = idleSources_.back();
    idleSources_.pop_back();
    source->GetNode()->SetParent(track);
    return source;
}

void SoundManager::KeepIdle(const Ref<AudioSource>& source) {
    if (!source) return;
    std::erase(idleSources_, nullptr);
    if (idleSources_.size() >= kIdleSources) return source->GetNode()->Destroy();
    source->GetNode()->SetParent(_soundRecycle);
    idleSources_.push_back(source);
}

Task<> SoundManager::_PlaySoundAsset(int handle) {
    const std::string path = Find(handle)->soundPath;
    std::shared_ptr<AudioClip> clip = ValueOr(_audioClipDic, path);
    if (!clip) {
        clip = co_await ResHelper::LoadAssetAsync<AudioClip>(path);
        if (!clip || !_audioClipDic.try_emplace(path, clip).second) ResHelper::UnloadAsset(path);
    }
    if (SoundPlay* play = Find(handle)) play->_PlaySoundOnAllComplete(clip);
}

void SoundManager::StopSound(int handle) {
    if (SoundPlay* play = Find(handle)) play->Stop();
}

void SoundManager::PauseSound(int handle) {
    if (SoundPlay* play = Find(handle)) play->SetPaused(true);
}

void SoundManager::ResumeSound(int handle) {
    if (SoundPlay* play = Find(handle)) play->SetPaused(false);
}

// `bgmChannel` needs no −1 for "no music": 0 (none, or refused) is no handle, and a stopped music's handle names no
// later sound, since every play gets a handle of its own.
void SoundManager::PlayBGM(int id) {
    // Music is never refused by the repeat guard, which would stop the music that is on and leave the scene silent;
    // asked again for the same music within the guard, the music that is on goes on.
    const SoundPlay* music = Find(bgmChannel);
    if (music && music->soundId == id && music->GetState() != State::Stop && !checkSound(id, kRepeatGuardMs)) return;
    StopBGM();
    bgmChannel = PlaySound(id, 0, false, false);
}

void SoundManager::StopAllSound() {
    for (const auto& [handle, play] : _soundPlayUseDic) play->Stop();
}

void SoundManager::StopSoundByAudioId(int id) {
    for (const auto& [handle, play] : _soundPlayUseDic) {
        if (play->soundId == id) play->Stop();
    }
}

void SoundManager::PauseSounds(ESoundVolumeType type) {
    for (const auto& [handle, play] : _soundPlayUseDic) {
        if (play->volumeType == type) play->SetPaused(true);
    }
}

void SoundManager::ResumeSounds(ESoundVolumeType type) {
    for (const auto& [handle, play] : _soundPlayUseDic) {
        if (play->volumeType == type) play->SetPaused(false);
    }
}

// A play is sounding (`IsPlaying`) in its Playing state, which a pause, a flag over the state, leaves as it is.
bool SoundManager::CheckSoundPlayByAudioId(int id) const {
    return std::ranges::any_of(_soundPlayUseDic, [id](const auto& entry) {
        return entry.second->soundId == id && entry.second->GetState() == State::Playing;
    });
}

bool SoundManager::IsPlayingAlone(int id) const {
    return std::ranges::any_of(_soundPlayUseDic, [id](const auto& entry) {
        return entry.second->soundId == id && entry.second->isOnlyOneSoundId;
    });
}

void SoundManager::SetSoundVolume(ESoundVolumeType type, float volume) {
    float* current = FindValue(_soundVolumeDict, type);
    if (!current || std::exchange(*current, volume) == volume) return;
    for (const auto& [handle, play] : _soundPlayUseDic) play->SetMix(MixOf(play->volumeType));
    ports::SetLocalStorage(VolumeKey(type), ToText(volume), false);
}

float SoundManager::GetSoundVolume(ESoundVolumeType type) const { return ValueOr(_soundVolumeDict, type, -1); }

// A sound of the main type, or of none, answers to the main volume once, not to it twice.
float SoundManager::MixOf(ESoundVolumeType type) const {
    return (type == Main ? 1 : ValueOr(_soundVolumeDict, type, 1)) * _soundVolumeDict.at(Main);
}

bool SoundManager::checkSound(int id, int checkTime) const {
    const double asked = getLastSoundTime(id);
    return asked <= 0 || NowMs() - asked > checkTime;
}

double SoundManager::getLastSoundTime(int id) const {
    const double* asked = FindValue(_soundInfo, id);
    return asked ? *asked : 0;
}

// Asked for is what counts, so a request refused further on holds back the next one all the same. A delayed sound is
// recorded when asked for, with no delay added: the delay is in seconds, the record in milliseconds.
void SoundManager::recordSoundTimer(int id) { _soundInfo[id] = NowMs(); }

SoundPlay* SoundManager::Find(int handle) const {
    const auto* play = FindValue(_soundPlayUseDic, handle);
    return play ? play->get() : nullptr;
}

}  // namespace wk
