/*
 * Draws pictures side by side into one PNG, eight to a row, each with a caption beneath it. The
 * words of the command line choose the addresses, and each address is loaded and painted into a
 * cell of its own. One that throws is reported and counted while the rest go on, and the exit code
 * tells whether any did.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>

#include "engine/sprite/sprite_recipe.h"
#include "tools/drive/subcommand.h"

namespace wk::drive {
namespace {

constexpr int kColumns = 8;
constexpr int kCell = 200;
constexpr int kCaptionHeight = 22;
constexpr int kGap = 8;
constexpr Pixel kPaper{52, 60, 84, 255};

struct SheetOptions {
    std::vector<std::string> words;
    std::string file = "sprites.png";
};

// With no words the whole list is drawn. A word that matches nothing is kept as an address itself,
// so an unlisted picture can be drawn too. An address that two words match appears twice.
std::vector<std::string> Select(const std::vector<std::string>& words) {
    const std::vector<std::string> listed = ListedPictures();
    if (words.empty()) return listed;
    std::vector<std::string> addresses;
    for (const std::string& word : words) {
        const std::size_t before = addresses.size();
        std::ranges::copy_if(listed, std::back_inserter(addresses),
                             [&](const auto& a) { return a.find(word) != a.npos; });
        if (addresses.size() == before) addresses.push_back(word);
    }
    return addresses;
}

/// Paints the picture as large as fits `room`, in the middle of it.
void Place(Bitmap& sheet, const Picture& picture, const Rect& room) {
    const Vec2 full = picture.size + 2 * picture.margin;
    // The smaller ratio fits both ways: a full size of 100 by 50 in a room of 184 by 184 is scaled
    // by 1.84 to 184 by 92.
    const Vec2 size = full * std::min(room.Width() / full.x, room.Height() / full.y);
    const Vec2 corner = room.Center() - size / 2.0f;
    sheet.Blend(picture.paint(CeilToInt(size.x), CeilToInt(size.y)), RoundToInt(corner.x), RoundToInt(corner.y));
}

int DrawSheet(const SheetOptions& options) {
    const std::vector<std::string> addresses = Select(options.words);
    const int count = static_cast<int>(addresses.size());
    // Rows round up: nine pictures take two, which makes a sheet of 1600 by 444.
    Bitmap sheet(std::min(count, kColumns) * kCell, (count + kColumns - 1) / kColumns * (kCell + kCaptionHeight));
    std::ranges::fill(sheet.pixels, kPaper);
    int faulty = 0;
    for (int i = 0; i < count; ++i) {
        const Vec2 corner(i % kColumns * kCell, i / kColumns * (kCell + kCaptionHeight));
        const std::string& address = addresses[i];
        try {
            Place(sheet, LoadPicture(address), {corner + Vec2(kGap), corner + Vec2(kCell - kGap)});
            // The caption is a text picture of what follows the last slash. Without a slash, rfind
            // gives npos, which wraps to 0 when 1 is added, so the whole address is shown.
            Place(sheet, ParsePicture(fmt::format(R"({{"text": "{}"}})", address.substr(address.rfind('/') + 1))),
                  {corner + Vec2(kGap, kCell - kGap / 2), corner + Vec2(kCell - kGap, kCell + kCaptionHeight - kGap)});
        } catch (const std::exception& error) {
            fmt::print("{}: {}\n", address, error.what());
            ++faulty;
        }
    }
    sheet.SavePng(options.file);
    fmt::print("sprites: {} drawn, {} faulty\n", count - faulty, faulty);
    return faulty == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

Subcommand::Action Declare(CLI::App& parser) {
    const auto options = std::make_shared<SheetOptions>();
    parser.add_option("WORD", options->words, "Part of the listed addresses to draw, or a whole address");
    parser.add_option("--out", options->file, "Where the sheet is saved")->capture_default_str();
    return [options](const DriverOptions&) { return DrawSheet(*options); };
}

const Subcommand kSprites("sprites", "Draw sprites of the manifest side by side", Declare);

}  // namespace
}  // namespace wk::drive
