/*
 * Lays captioned thumbnails out in a grid, six across and two down, and writes as many numbered
 * PNGs as the list needs. The list is cut into runs of twelve, each thumbnail becomes a card, and
 * the cards are blended onto a sheet.
 */
#include "tools/drive/contact_sheet.h"

#include <fmt/format.h>

#include <algorithm>
#include <span>

#include "engine/io/files.h"
#include "engine/render/screen.h"
#include "engine/text/font.h"

namespace wk::drive {
namespace {

constexpr int kColumns = 6;
constexpr int kRows = 2;
constexpr int kWidth = 324;
constexpr int kHeight = kWidth * Screen::height / Screen::width;
constexpr int kGap = 8;
constexpr int kCaptionHeight = 26;
constexpr float kCaptionSize = 16;
constexpr int kCaptionBaseline = 19;
constexpr Pixel kPaper{24, 24, 28, 255};
constexpr Pixel kSound{60, 64, 76, 255};
constexpr Pixel kFaulty{200, 32, 32, 255};

Bitmap Filled(int width, int height, Pixel color) {
    Bitmap bitmap(width, height);
    std::ranges::fill(bitmap.pixels, color);
    return bitmap;
}

Bitmap Card(const Thumbnail& thumbnail) {
    // The whole card takes the colour, so one without a picture shows it over its full area, red
    // if faulty.
    Bitmap card = Filled(kWidth, kCaptionHeight + kHeight, thumbnail.faulty ? kFaulty : kSound);
    float pen = kGap;
    // The loop has no step of its own: NextCodePoint moves the offset past the character it reads.
    for (std::size_t offset = 0; offset < thumbnail.caption.size();) {
        const char32_t code = NextCodePoint(thumbnail.caption, offset);
        const GlyphImage glyph = Font::Render({.code = code, .pixelSize = kCaptionSize});
        card.Blend(glyph.bitmap, static_cast<int>(pen) + glyph.left, kCaptionBaseline - glyph.top);
        // A character without a known advance takes a full 16 pixels. The pen stays a float, so
        // that fractions add up across the caption.
        pen += Font::Advance(code, false).value_or(1) * kCaptionSize;
    }
    // A view that crashed has left no picture.
    if (const auto picture = Bitmap::Decode(Files::Read(thumbnail.picture).value_or(""))) {
        card.Blend(picture->Resized(kWidth, kHeight), 0, kCaptionHeight);
    }
    return card;
}

Bitmap Sheet(std::span<const Thumbnail> thumbnails) {
    constexpr int kAcross = kWidth + kGap;
    constexpr int kDown = kCaptionHeight + kHeight + kGap;
    const int count = static_cast<int>(thumbnails.size());
    // Seven thumbnails give (7 + 5) / 6 = 2 rows, on a sheet 8 + 6 * 332 = 2000 pixels wide.
    const int rows = (count + kColumns - 1) / kColumns;
    Bitmap sheet = Filled(kGap + std::min(count, kColumns) * kAcross, kGap + rows * kDown, kPaper);
    for (int i = 0; i < count; ++i) {
        sheet.Blend(Card(thumbnails[i]), kGap + i % kColumns * kAcross, kGap + i / kColumns * kDown);
    }
    return sheet;
}

}  // namespace

void SaveContactSheets(const std::filesystem::path& folder, const std::vector<Thumbnail>& thumbnails) {
    const auto pathOf = [&folder](int number) { return folder / fmt::format("sheet-{:02}.png", number); };
    // After the loop this is the first number not written. Old sheets are removed from there up to
    // the first number that has no file, so an empty list clears them from sheet-01 on.
    int number = 1;
    for (std::span rest(thumbnails); !rest.empty(); ++number) {
        const std::size_t count = std::min<std::size_t>(rest.size(), kColumns * kRows);
        Sheet(rest.first(count)).SavePng(pathOf(number));
        rest = rest.subspan(count);
    }
    while (std::filesystem::remove(pathOf(number))) ++number;
}

}  // namespace wk::drive
