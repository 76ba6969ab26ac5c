#include "tools/drive/gallery.h"

namespace wk::drive {
namespace {

/// The opening story, tapped on to one of its lines.
GalleryEntry Line(std::string variant, int line) {
    const auto show = [line](Driver& driver) {
        driver.WaitFor(WindowModel::StoryPlayView);
        // One tap completes a line, and the next goes on.
        for (int tap = 0; tap <= 2 * line; ++tap) driver.Tap("StoryPlayView/btnNext");
    };
    return {.view = WindowModel::StoryPlayView, .show = show, .variant = std::move(variant), .start = Start::NewPlayer};
}

const GalleryEntries kEntries{Line("Valley", 0), Line("Rift", 2), Line("Mason", 3), Line("Wall", 5)};

}  // namespace
}  // namespace wk::drive
