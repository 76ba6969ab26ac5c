#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/base/enum.h"

namespace wk {

WK_ENUM(Wave, sine, triangle, square, saw, bell, noise)

/// A sound written down as notes for a few simple voices. See docs/ART.md.
struct Score {
    /// Times are in seconds and pitches in hertz.
    struct Note {
        float start = 0;
        float length = 0;
        float pitch = 0;
    };

    struct Voice {
        Wave wave = Wave::sine;
        float volume = 0.3f;
        float attack = 0.004f;
        /// The time in which a held note fades to about a third; zero holds it.
        float decay = 0;
        float release = 0.05f;
        /// Semitones that each note glides by. The pitch of noise is how bright it is.
        float slide = 0;
        std::vector<Note> notes;
    };

    /// Throws for a faulty recipe.
    static Score Parse(const nlohmann::json& recipe);
    std::vector<std::int16_t> Render(int sampleRate) const;

    std::vector<Voice> voices;
    float length = 0;
    /// What rings past the end comes in at the start, so that it repeats without a seam.
    bool loop = false;
    /// Strength of the echo, 0 to 1.
    float echo = 0;
};

}  // namespace wk
