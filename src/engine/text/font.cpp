/*
 * Finds the installed fonts with Fontconfig and uses FreeType to turn characters into widths and
 * pictures. One static Library owns the FreeType state, the stroker and the faces, and the Font
 * functions reach them through it. Faces and stroker are shared without a lock, so calls must not
 * overlap between threads. A face also keeps the last size set on it, which is why both render
 * functions choose a size before they load a character.
 */
#include "engine/text/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <utf8proc.h>
#include FT_ADVANCES_H
#include FT_FREETYPE_H
#include FT_STROKER_H

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "engine/base/error.h"

namespace wk {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
/// Thin light strokes on a dark ground look fainter than they are; this puts the weight back.
constexpr float kCoverageGamma = 0.8f;

// The values index both kFaceSources and the library's open faces, so the order here must match
// that table.
enum class FaceId { Regular, Bold, Emoji };

struct FaceSource {
    const char* pattern;
    const char* package;
};

constexpr std::array<FaceSource, 3> kFaceSources{{
    {"Noto Sans CJK SC:style=Regular", "fonts-noto-cjk"},
    {"Noto Sans CJK SC:style=Bold", "fonts-noto-cjk"},
    {"Noto Color Emoji", "fonts-noto-color-emoji"},
}};

template <class T, auto Free>
using Owned = std::unique_ptr<T, decltype([](T* object) { Free(object); })>;

/// FreeType and the faces opened so far.
class Library {
public:
    static Library& Get() {
        static Library library;
        return library;
    }

    FT_Face Face(FaceId id) {
        FT_Face& face = faces_.at(static_cast<std::size_t>(id));
        // If Open throws, the slot stays null and the next call tries again.
        if (!face) face = Open(kFaceSources.at(static_cast<std::size_t>(id)));
        return face;
    }

    /// Replaces the outline glyph by its outer border.
    void Grow(FT_Glyph& glyph, float pixels) {
        // FreeType counts in 64ths of a pixel, so 1.5 pixels become a radius of 96.
        FT_Stroker_Set(stroker_, std::lround(pixels * 64), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        FT_Glyph_StrokeBorder(&glyph, stroker_, false, true);
    }

private:
    Library() {
        if (FT_Init_FreeType(&library_) || FT_Stroker_New(library_, &stroker_)) throw Error("Cannot start FreeType");
    }
    ~Library() {
        // The stroker must go before the library it came from. FT_Done_FreeType closes the faces
        // too, so they are not freed one by one.
        FT_Stroker_Done(stroker_);
        FT_Done_FreeType(library_);
        FcFini();
    }

    FT_Face Open(const FaceSource& source) {
        const Owned<FcPattern, FcPatternDestroy> pattern(FcNameParse(reinterpret_cast<const FcChar8*>(source.pattern)));
        const Owned<FcObjectSet, FcObjectSetDestroy> fields(FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr));
        // FcFontList returns only fonts that match the pattern, whereas FcFontMatch would offer a
        // substitute. An empty list thus means that the font is not installed.
        const Owned<FcFontSet, FcFontSetDestroy> fonts(FcFontList(nullptr, pattern.get(), fields.get()));
        FcChar8* file = nullptr;
        int index = 0;
        if (fonts && fonts->nfont > 0) {
            // The file name belongs to the font set, so the face has to be opened before `fonts`
            // goes out of scope.
            FcPatternGetString(fonts->fonts[0], FC_FILE, 0, &file);
            FcPatternGetInteger(fonts->fonts[0], FC_INDEX, 0, &index);
        }
        FT_Face face = nullptr;
        if (!file || FT_New_Face(library_, reinterpret_cast<const char*>(file), index, &face)) {
            throw Error(std::string("The font \"") + source.pattern + "\" is missing: install " + source.package);
        }
        return face;
    }

    FT_Library library_ = nullptr;
    FT_Stroker stroker_ = nullptr;
    std::array<FT_Face, kFaceSources.size()> faces_{};
};

FT_Face TextFace(bool bold) { return Library::Get().Face(bold ? FaceId::Bold : FaceId::Regular); }

Bitmap FromCoverage(const FT_Bitmap& source) {
    static const auto kWhites = [] {
        std::array<Pixel, 256> whites;
        for (std::size_t i = 0; i < whites.size(); ++i) {
            // The power lifts the middle and keeps both ends: coverage 128 gives an alpha of about
            // 0.58 instead of 0.50, while 0 and 255 stay 0 and 1.
            whites[i] = Pixel::From({1, 1, 1, std::pow(static_cast<float>(i) / 255, kCoverageGamma)});
        }
        return whites;
    }();
    const Pixel* whites = kWhites.data();
    Bitmap bitmap(static_cast<int>(source.width), static_cast<int>(source.rows));
    Pixel* out = bitmap.pixels.data();
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) *out++ = whites[source.buffer[y * source.pitch + x]];
    }
    return bitmap;
}

}  // namespace

std::optional<float> Font::Advance(char32_t code, bool bold) {
    FT_Face face = TextFace(bold);
    const FT_UInt index = FT_Get_Char_Index(face, code);
    FT_Fixed advance = 0;
    // Index 0 means that the font lacks the character. Unscaled advances are in font units, so 500
    // in a face of 1000 units per em gives 0.5, whatever size the face was last set to.
    if (index == 0 || FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &advance)) return std::nullopt;
    return static_cast<float>(advance) / face->units_per_EM;
}

GlyphImage Font::Render(const GlyphKey& key) {
    FT_Face face = TextFace(key.bold);
    FT_Glyph glyph = nullptr;
    // At 72 dpi a point is a pixel, so a size of 10.5 is passed as 672 64ths. Embedded bitmaps are
    // refused because shifting and growing need an outline.
    if (FT_Set_Char_Size(face, 0, std::lround(key.pixelSize * 64), 72, 72) ||
        FT_Load_Char(face, key.code, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) || FT_Get_Glyph(face->glyph, &glyph)) {
        return {};
    }
    if (key.shift != 0) {
        FT_Vector delta{std::lround(key.shift * 64), 0};
        FT_Glyph_Transform(glyph, nullptr, &delta);
    }
    if (key.outline > 0) Library::Get().Grow(glyph, key.outline);
    GlyphImage image;
    // On success the outline is freed and replaced by the bitmap glyph; on failure it stays.
    // Either way one glyph is left to free below.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true) == 0) {
        const auto* rendered = reinterpret_cast<FT_BitmapGlyph>(glyph);
        image = {FromCoverage(rendered->bitmap), rendered->left, rendered->top};
    }
    FT_Done_Glyph(glyph);
    return image;
}

bool Font::HasEmoji(char32_t code) { return FT_Get_Char_Index(Library::Get().Face(FaceId::Emoji), code) != 0; }

Bitmap Font::RenderEmoji(char32_t code) {
    FT_Face face = Library::Get().Face(FaceId::Emoji);
    if (!HasEmoji(code) || FT_Select_Size(face, 0) || FT_Load_Char(face, code, FT_LOAD_COLOR)) return {};
    const FT_Bitmap& source = face->glyph->bitmap;
    if (source.pixel_mode != FT_PIXEL_MODE_BGRA) return {};
    // The font's pictures are a little wider than high, with nothing in the extra columns.
    const int side = static_cast<int>(std::min(source.width, source.rows));
    // Centres the square: a picture of 136 by 128 skips 4 columns on the left.
    const int skipped = (static_cast<int>(source.width) - side) / 2;
    Bitmap bitmap(side, side);
    Pixel* out = bitmap.pixels.data();
    for (int y = 0; y < side; ++y) {
        const unsigned char* in = source.buffer + y * source.pitch + skipped * 4;
        // FreeType stores blue first, with colours already multiplied by alpha; only the order
        // changes here.
        for (int x = 0; x < side; ++x, in += 4) *out++ = {in[2], in[1], in[0], in[3]};
    }
    return bitmap;
}

char32_t NextCodePoint(std::string_view text, std::size_t& offset) {
    utf8proc_int32_t code = 0;
    const utf8proc_ssize_t length = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + offset),
                                                     static_cast<utf8proc_ssize_t>(text.size() - offset), &code);
    // Moves at least one byte even on malformed input, so that a caller's loop ends. `offset` must
    // lie before the end of the text.
    offset += static_cast<std::size_t>(std::max<utf8proc_ssize_t>(length, 1));
    return length > 0 ? static_cast<char32_t>(code) : kReplacement;
}

std::string ToUtf8(char32_t code) {
    std::array<utf8proc_uint8_t, 4> bytes{};
    // Encoding a value above U+10FFFF writes 0 bytes, which gives an empty string.
    return {bytes.begin(), bytes.begin() + utf8proc_encode_char(static_cast<utf8proc_int32_t>(code), bytes.data())};
}

}  // namespace wk
