/*
 * Turns a JSON recipe into 16-bit samples in two stages. `Score::Parse` reads each voice's words
 * into timed notes and works out the total length. `Score::Render` builds a wave table for each
 * voice, adds the notes into a single float buffer, then lays echoes over it and squeezes it into
 * range. It relies on the positive, bounded length that `Parse` checks.
 */
#include "engine/audio/score.h"

#include <array>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/error.h"
#include "engine/base/math.h"
#include "engine/base/random.h"

namespace wk {
namespace {

using nlohmann::json;

constexpr float kMaxLength = 120;
constexpr float kEchoDelay = 0.19f;
constexpr int kEchoRepeats = 3;
constexpr int kTableSize = 2048;
constexpr int kHarmonics = 7;

using WaveTable = std::array<float, kTableSize>;

/// "C4", "F#3", "Bb2", or a number of hertz.
float ParsePitch(const std::string& name) {
    if (std::isdigit(static_cast<unsigned char>(name.at(0)))) return std::stof(name);
    // The position in this string is the number of semitones above C, with spaces for the black
    // keys. "Bb2" gives 11 - 1 - 9 - 24 = -23 semitones from A4, about 116.5 Hz.
    const std::size_t letter = std::string_view("C D EF G A B").find(name[0]);
    if (letter == std::string_view::npos || !std::isdigit(static_cast<unsigned char>(name.back()))) {
        throw Error("\"" + name + "\" is not a note");
    }
    const int accidental = name[1] == '#' ? 1 : name[1] == 'b' ? -1 : 0;
    const int fromA4 = static_cast<int>(letter) + accidental - 9 + (name.back() - '4') * 12;
    return 440 * std::exp2(static_cast<float>(fromA4) / 12);
}

/// One word a step: a note, a chord "C4+E4", "-" to hold, "." to rest; "|" is only for the eye. Gives the end time.
float ReadNotes(const std::string& text, float time, float step, float detune, std::vector<Score::Note>& notes) {
    std::istringstream words(text);
    // Notes from this index on are still held and grow with each step. With a step of 0.1, "C4 - .
    // E4" gives C4 at 0 for 0.2 s and E4 at 0.3 for 0.1 s. After a rest the range is empty, so "-"
    // prolongs the rest.
    std::size_t sounding = notes.size();
    for (std::string word; words >> word;) {
        if (word == "|") continue;
        if (word != "-") sounding = notes.size();
        if (word != "-" && word != ".") {
            std::istringstream chord(word);
            for (std::string name; std::getline(chord, name, '+');)
                notes.push_back({time, 0, ParsePitch(name) * detune});
        }
        for (std::size_t i = sounding; i < notes.size(); ++i) notes[i].length += step;
        time += step;
    }
    return time;
}

// The power 1.3 makes the upper harmonics fall off faster than in a true square or saw, where they
// go as 1/n: the square's third is 0.19, not 0.27.
float HarmonicWeight(Wave wave, int n) {
    const float k = static_cast<float>(n);
    switch (wave) {
        case Wave::triangle: return n % 2 ? (n % 4 == 1 ? 0.85f : -0.85f) / (k * k) : 0;
        case Wave::square: return n % 2 ? 0.8f / std::pow(k, 1.3f) : 0;
        case Wave::saw: return 0.65f / std::pow(k, 1.3f);
        case Wave::bell: return n == 1 ? 0.75f : n == 2 ? 0.2f : n == 4 ? 0.12f : 0;
        default: return n == 1 ? 1 : 0;
    }
}

/// Only the first few harmonics, which keeps even the bright waves mellow.
WaveTable MakeTable(Wave wave) {
    WaveTable table{};
    for (int n = 1; n <= kHarmonics; ++n) {
        const float weight = HarmonicWeight(wave, n);
        for (int i = 0; i < kTableSize; ++i)
            table[i] += weight * std::sin(2 * kPi * static_cast<float>(n * i) / kTableSize);
    }
    return table;
}

void AddNote(const Score::Voice& voice, const Score::Note& note, const float* table, float rate,
             std::vector<float>& mix) {
    // Counted in samples; the minimum of one keeps the divisions by `attack` and `release` valid.
    const float held = note.length * rate, attack = std::max(1.0f, voice.attack * rate);
    const float release = std::max(1.0f, voice.release * rate);
    // Both factors apply once a sample: after `decay` seconds `level` is down to 1/e, and over the
    // whole note `glide` multiplies up to 2^(slide / 12), so a slide of 12 ends an octave higher.
    const float fade = voice.decay > 0 ? std::exp(-1 / (voice.decay * rate)) : 1;
    const float glide = std::exp2(voice.slide / 12 / (held + release));
    const bool noisy = voice.wave == Wave::noise;
    Random random(static_cast<std::uint64_t>(note.start * rate) + 1);
    float cycles = note.pitch / rate, phase = 0, level = voice.volume, smooth = 0, smoother = 0;
    float* out = mix.data();
    const std::size_t size = mix.size();
    std::size_t at = static_cast<std::size_t>(note.start * rate) % size;
    for (int i = 0; i < held + release; ++i, cycles *= glide, level *= fade) {
        float sample = 0;
        if (noisy) {
            // Two low-pass filters in a row, where a larger `follow` lets more of the noise
            // through. 1000 Hz at a rate of 32000 gives 0.03125 * 6 = 0.19, and from 4800 Hz on it
            // stays at 0.9. Dividing by its root makes up for loudness lost in the smoothing.
            const float follow = cycles < 0.15f ? cycles * 6 : 0.9f;
            smooth += (random.Value() * 2 - 1 - smooth) * follow;
            smoother += (smooth - smoother) * follow;
            sample = smoother * 1.4f / std::sqrt(follow);
        } else {
            phase += cycles;
            phase -= static_cast<float>(static_cast<int>(phase));
            sample = table[static_cast<int>(phase * kTableSize) % kTableSize];
        }
        // Rises linearly over the attack and falls linearly over the release; a note shorter than
        // its attack starts to fall before it reaches full level.
        out[at] += sample * level * (i < attack ? i / attack : 1) * (i > held ? 1 - (i - held) / release : 1);
        if (++at == size) at = 0;
    }
}

}  // namespace

Score Score::Parse(const json& recipe) {
    Score score{.voices = {}, .loop = recipe.value("loop", false), .echo = recipe.value("echo", 0.0f)};
    const float detune = std::exp2(recipe.value("transpose", 0.0f) / 12);
    for (const json& part : recipe.at("voices")) {
        Voice& voice = score.voices.emplace_back();
        const std::optional<Wave> wave = ParseEnum<Wave>(part.value("wave", "sine"));
        if (!wave) throw Error("there is no wave " + part["wave"].dump());
        voice.wave = *wave;
        voice.volume = part.value("volume", voice.volume) * recipe.value("volume", 1.0f);
        voice.attack = part.value("attack", voice.attack);
        voice.decay = part.value("decay", voice.decay);
        voice.release = part.value("release", voice.release);
        voice.slide = part.value("slide", voice.slide);
        const float step = part.value("step", 1.0f) * recipe.value("step", 0.1f);
        if (!(step > 0)) throw Error("its step is not positive");
        float end = 0;
        for (int round = part.value("repeat", 1); round > 0; --round)
            end = ReadNotes(part.at("notes"), end, step, detune, voice.notes);
        // A loop ends with the last step of its longest voice and lets the release wrap round; a
        // one-shot is lengthened to hold it.
        score.length = std::max(score.length, score.loop ? end : end + voice.release);
    }
    if (!score.loop && score.echo > 0) score.length += kEchoDelay * kEchoRepeats;
    if (!(score.length > 0 && score.length <= kMaxLength)) throw Error("it is empty or too long");
    return score;
}

std::vector<std::int16_t> Score::Render(int sampleRate) const {
    const auto rate = static_cast<float>(sampleRate);
    std::vector<float> mix(static_cast<std::size_t>(length * rate) + (loop ? 1 : 2));
    for (const Voice& voice : voices) {
        const WaveTable table = MakeTable(voice.wave);
        for (const Note& note : voice.notes) AddNote(voice, note, table.data(), rate, mix);
    }
    const float* dry = mix.data();
    const std::size_t size = mix.size(), delay = static_cast<std::size_t>(kEchoDelay * rate);
    std::vector<std::int16_t> samples(size);
    for (std::size_t i = 0; i < size; ++i) {
        float sample = dry[i], gain = echo;
        // Reads the dry mix, so echoes do not echo again. At a rate of 32000, an echo of 0.5 adds
        // what lay 6080, 12160 and 18240 samples back at 0.5, 0.25 and 0.125.
        for (std::size_t back = delay; echo > 0 && back <= delay * kEchoRepeats; back += delay, gain *= echo) {
            // A loop reads round its end, and the remainder covers loops shorter than the delay. A
            // one-shot has nothing before its start.
            if (loop || back <= i) sample += dry[(i + size - back % size) % size] * gain;
        }
        // Rounds loud peaks off instead of clipping them.
        samples[i] = static_cast<std::int16_t>(sample / std::sqrt(1 + sample * sample) * INT16_MAX);
    }
    return samples;
}

}  // namespace wk
