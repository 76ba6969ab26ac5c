/*
 * Shows a label's text growing as a tween runs: CutsOf lists the byte offsets where the text may
 * end, and DOText maps the progress to one of them.
 */
#include "core/text/typewriter.h"

#include <vector>

#include "engine/ui/text.h"

namespace wk {
namespace {

/// Where the text is cut to show 0, 1, 2 ... characters; the last cut is its end.
std::vector<size_t> CutsOf(const std::string& text, bool richText) {
    std::vector<size_t> cuts;
    for (size_t i = 0; i < text.size(); ++i) {
        // A '<' that no '>' follows counts as an ordinary character.
        const size_t tagEnd = richText && text[i] == '<' ? text.find('>', i) : std::string::npos;
        if (tagEnd != std::string::npos) {
            i = tagEnd;
        } else if ((text[i] & 0xC0) != 0x80) {
            // UTF-8 continuation bytes get no cut, so no character is split: "a<b>é" gives 0, 4
            // and 6.
            cuts.push_back(i);
        }
    }
    cuts.push_back(text.size());
    return cuts;
}

}  // namespace

Tween Utils::DOText(const Ref<Text>& label, std::string text, float duration, bool richText) {
    const auto show = [label, text, cuts = CutsOf(text, richText)](float progress) {
        // Clamping keeps the index within the cuts when an ease overshoots.
        label->SetText(text.substr(0, cuts.at(RoundToInt(Clamp01(progress) * static_cast<float>(cuts.size() - 1)))));
    };
    return Tween::Progress(duration, show).SetTarget(label);
}

Tween Utils::Speak(const Ref<Text>& label, const std::string& text) {
    constexpr float kCharactersPerSecond = 15;
    const size_t length = CutsOf(text, false).size() - 1;
    label->SetText("");
    return DOText(label, text, static_cast<float>(length) / kCharactersPerSecond).SetEase(Ease::Linear);
}

}  // namespace wk
