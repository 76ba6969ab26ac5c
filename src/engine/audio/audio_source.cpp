/*
 * Plays clips through SDL_mixer. `Play` notes the real time at which the sound will end and hands
 * the source to the mixer, which looks for an idle channel, resamples for pitch and starts it.
 * Whether a source is playing is worked out from its own state and the clock, so it behaves the
 * same with no device open or no channel free. Channels are found again by the address of their
 * source, so `Stop` must run before a source goes away.
 */
#include "engine/audio/audio_source.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>

#include "engine/assets/manifest.h"
#include "engine/audio/score.h"
#include "engine/base/engine_log.h"
#include "engine/base/immortal.h"
#include "engine/base/math.h"
#include "engine/base/time.h"

namespace wk {
namespace {

constexpr int kChannelCount = 32;
constexpr int kBufferSamples = 1024;
// Keeps the step in `Start` and the divisor in `Play` above zero: with a pitch of 0 the resampling
// would never advance.
constexpr float kMinPitch = 0.1f;

/// The mixer's channels. Each keeps what it plays alive, since the mixer reads it from a thread of its own.
struct Mixer {
    struct Channel {
        const AudioSource* owner = nullptr;
        std::shared_ptr<AudioClip> clip;
        std::vector<std::int16_t> repitched;
        Mix_Chunk chunk{};
    };

    /// Runs `action` on the source's channel, if it has one.
    template <class F>
    void With(const AudioSource* source, F action) {
        for (int i = 0; open && i < kChannelCount; ++i) {
            if (channels[i].owner == source) action(i);
        }
    }

    void Start(const AudioSource& source) {
        int index = 0;
        while (open && index < kChannelCount && Mix_Playing(index)) ++index;
        // With every channel busy, one more sound would not be heard anyway.
        if (!open || index == kChannelCount) return;
        // `Mix_Playing` counts paused channels as busy, so this one is idle and its old buffers
        // can be dropped. `Play` has called `Stop` before, so the source owns no other channel.
        Channel& channel = channels[index] = {&source, source.clip, {}};
        const std::vector<std::int16_t>& original = source.clip->Samples();
        // Takes the nearest earlier sample at each step: pitch 2 keeps samples 0, 2, 4 and lasts
        // half as long, pitch 0.5 plays each one twice.
        for (double at = 0; source.pitch != 1 && at < original.size(); at += std::max(source.pitch, kMinPitch)) {
            channel.repitched.push_back(original[static_cast<std::size_t>(at)]);
        }
        const auto& samples = source.pitch == 1 ? original : channel.repitched;
        // The leading 0 tells SDL_mixer that it does not own the memory. The samples belong to the
        // clip or to this channel, and both are held until the channel is reset.
        channel.chunk = {0, reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(samples.data())),
                         static_cast<Uint32>(samples.size() * sizeof(std::int16_t)), MIX_MAX_VOLUME};
        Mix_Volume(index, RoundToInt(source.Volume() * MIX_MAX_VOLUME));
        Mix_PlayChannel(index, &channel.chunk, source.loop ? -1 : 0);
    }

    std::array<Channel, kChannelCount> channels;
    bool open = false;
};

/// Where there is no sound card, the system's audio library fills the terminal with its search for one.
bool OpenQuietly() {
    const int terminal = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0), nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (terminal >= 0) dup2(nowhere, STDERR_FILENO);
    const bool opened = Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, 1, kBufferSamples, nullptr, 0) == 0;
    dup2(terminal, STDERR_FILENO);
    close(terminal);
    close(nowhere);
    return opened;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& address) {
    static const Manifest kSounds = Manifest::Load("sounds");
    try {
        // Only parses, so a faulty recipe fails here while the rendering waits for `Samples`.
        return std::make_shared<AudioClip>(std::make_shared<Score>(Score::Parse(kSounds.Find(address))));
    } catch (const std::exception& error) {
        throw Error("Sound \"" + address + "\": " + error.what());
    }
}

float AudioClip::Length() const { return score_->length; }

const std::vector<std::int16_t>& AudioClip::Samples() const {
    if (samples_.empty()) samples_ = score_->Render(kSampleRate);
    return samples_;
}

bool AudioDevice::Open() {
    bool& open = Immortal<Mixer>().open;
    open = open || OpenQuietly();
    if (open) {
        Mix_AllocateChannels(kChannelCount);
    } else {
        EngineLog::Info(std::string("Playing without sound: ") + Mix_GetError());
    }
    return open;
}

void AudioDevice::Close() {
    if (Immortal<Mixer>().open) Mix_CloseAudio();
    Immortal<Mixer>() = {};
}

// Playback state is left out, so a copy of a playing source starts out stopped.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      loop(other.loop),
      pitch(other.pitch),
      playOnAwake(other.playOnAwake),
      volume_(other.volume_) {}

void AudioSource::Play() {
    if (paused_ && playing_ == clip) {
        paused_ = false;
        end_ += Time::RealtimeSinceStartup();
        return Immortal<Mixer>().With(this, Mix_Resume);
    }
    Stop();
    if (!clip) return;
    playing_ = clip;
    end_ = loop ? INFINITY : Time::RealtimeSinceStartup() + clip->Length() / std::max(pitch, kMinPitch);
    Immortal<Mixer>().Start(*this);
}

void AudioSource::Pause() {
    if (!IsPlaying()) return;
    paused_ = true;
    // Turns the end into the time left: paused at 10 with the end at 12, it holds 2, and `Play` at
    // 30 makes it 32. A loop's infinity stays infinite.
    end_ -= Time::RealtimeSinceStartup();
    Immortal<Mixer>().With(this, Mix_Pause);
}

void AudioSource::Stop() {
    Mixer& mixer = Immortal<Mixer>();
    mixer.With(this, [&](int channel) {
        // Halting comes first, as the mixer may still be reading the samples that the reset lets
        // go.
        Mix_HaltChannel(channel);
        mixer.channels[channel] = {};
    });
    playing_ = nullptr;
    paused_ = false;
}

bool AudioSource::IsPlaying() const { return playing_ && !paused_ && Time::RealtimeSinceStartup() < end_; }

void AudioSource::SetVolume(float volume) {
    volume_ = Clamp01(volume);
    Immortal<Mixer>().With(this, [&](int channel) { Mix_Volume(channel, RoundToInt(volume_ * MIX_MAX_VOLUME)); });
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

}  // namespace wk
