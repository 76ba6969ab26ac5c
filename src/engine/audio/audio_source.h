#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/scene/component.h"

namespace wk {

struct Score;

/// A sound or a piece of music, synthesised from its recipe in content/sounds when it is first heard.
class AudioClip : public Asset {
public:
    /// Throws if the address has no recipe, or a faulty one.
    static std::shared_ptr<AudioClip> Load(const std::string& address);

    explicit AudioClip(std::shared_ptr<const Score> score) : score_(std::move(score)) {}

    /// In seconds.
    float Length() const;
    /// Mono, at `kSampleRate`.
    const std::vector<std::int16_t>& Samples() const;

    static constexpr int kSampleRate = 32000;

private:
    std::shared_ptr<const Score> score_;
    mutable std::vector<std::int16_t> samples_;
};

/// The sound card. Until it is opened, or if there is none, sources keep their state and time in silence.
class AudioDevice {
public:
    static bool Open();
    static void Close();
};

/// Marks where the player hears from. Sounds have no direction, so it does nothing more.
class AudioListener final : public Component {};

/// Plays one clip at a time, whatever the time scale. It stops when it is disabled or its node is hidden.
class AudioSource final : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override { Stop(); }

    /// Goes on after `Pause`; otherwise starts `clip` from the beginning.
    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const;

    float Volume() const { return volume_; }
    void SetVolume(float volume);

    void OnEnable() override;
    void OnDisable() override { Stop(); }

    /// These take effect at the next start.
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float pitch = 1;
    bool playOnAwake = false;

private:
    /// Keeps the clip that is playing, whatever becomes of `clip`.
    std::shared_ptr<AudioClip> playing_;
    float volume_ = 1;
    bool paused_ = false;
    /// Real time at which it ends; while paused, the time left.
    double end_ = 0;
};

}  // namespace wk
