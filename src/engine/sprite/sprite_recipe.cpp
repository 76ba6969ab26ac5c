/*
 * Turns JSON recipes into pictures that can be painted at any resolution. An address is looked up
 * in the sprite manifest, and `Compile` checks the keys of the recipe found, builds the source,
 * wraps it in filters and then applies the size, pivot and border. Layers call `Compile` again for
 * each of their entries. Most faults throw while the recipe is read; the pixels are made later,
 * when the picture's `paint` is called, so each such function owns copies of all it needs.
 */
#include "engine/sprite/sprite_recipe.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/assets/content_dir.h"
#include "engine/assets/manifest.h"
#include "engine/base/engine_log.h"
#include "engine/base/error.h"
#include "engine/sprite/svg_source.h"
#include "engine/template/theme.h"
#include "engine/text/font.h"

namespace wk {
namespace {

using nlohmann::json;

constexpr std::string_view kEmojiPrefix = "emoji:";
constexpr std::string_view kArtFolder = "art/";
constexpr float kEmojiSize = 128;
constexpr int kMaxLayerDepth = 8;

// Declared ahead because `LayeredPicture` and `Compile` call each other.
Picture Compile(const json& recipe, int depth);

// Makes a recipe from the address itself: "art/battle/wall.svg" becomes {"file":
// "battle/wall.svg"}, and `FilePicture` puts the folder back in front.
std::optional<json> DirectRecipe(std::string_view address) {
    const auto recipe = [](const char* key, std::string_view value) {
        return std::optional<json>(std::in_place, json{{key, value}});
    };
    if (address.starts_with(kEmojiPrefix)) return recipe("emoji", address.substr(kEmojiPrefix.size()));
    if (address.starts_with(kArtFolder)) return recipe("file", address.substr(kArtFolder.size()));
    return std::nullopt;
}

const Manifest& Sprites() {
    static const Manifest manifest = [] {
        Manifest loaded = Manifest::Load("sprites");
        loaded.direct = DirectRecipe;
        return loaded;
    }();
    return manifest;
}

/// A number may be written as a string, so that it can come from a capture.
float Number(const json& recipe, const char* key, float fallback = 0) {
    const auto value = recipe.find(key);
    if (value == recipe.end()) return fallback;
    // `std::stof` reads the leading number, so "12px" gives 12, and it throws if there is none.
    return value->is_string() ? std::stof(value->get<std::string>()) : value->get<float>();
}

/// [x, y], or one number for both.
Vec2 Pair(const json& recipe, const char* key, Vec2 fallback) {
    const auto value = recipe.find(key);
    if (value == recipe.end()) return fallback;
    // An array of fewer than two numbers throws. Unlike `Number`, this takes no strings.
    return value->is_array() ? Vec2{value->at(0).get<float>(), value->at(1).get<float>()}
                             : Vec2{value->get<float>(), value->get<float>()};
}

Color ToColor(const json& value) { return Theme::Get().ParseColor(value.get<std::string>()); }

/// One colour, or [top, bottom].
void ReadGradient(const json& recipe, const char* key, Color& top, std::optional<Color>& bottom) {
    // A missing key leaves both colours as the caller set them, and a single colour leaves
    // `bottom` alone, so the defaults of the caller count.
    const auto value = recipe.find(key);
    if (value == recipe.end()) return;
    top = ToColor(value->is_array() ? value->at(0) : *value);
    if (value->is_array()) bottom = ToColor(value->at(1));
}

Picture ShapePicture(const json& recipe) {
    std::string kind = recipe["shape"];
    // Recipes write "circle" where the enum has `Circle`. An empty name throws at `at(0)`.
    kind.at(0) = static_cast<char>(std::toupper(kind.at(0)));
    const std::optional<ShapeKind> parsed = ParseEnum<ShapeKind>(kind);
    if (!parsed) throw Error("there is no shape \"" + kind + "\"");
    // Naming a border colour is enough to get a border, 4 units wide; without one the width
    // defaults to 0.
    Shape shape{.kind = *parsed,
                .size = Pair(recipe, "size", Shape().size),
                .radius = Number(recipe, "radius"),
                .borderWidth = Number(recipe, "borderWidth", recipe.contains("border") ? 4 : 0),
                .gloss = Number(recipe, "gloss"),
                .lip = Number(recipe, "lip"),
                .shadow = Number(recipe, "shadow"),
                .shadowDrop = Number(recipe, "shadowDrop")};
    ReadGradient(recipe, "fill", shape.fill, shape.fillTo);
    ReadGradient(recipe, "border", shape.border, shape.borderTo);
    if (recipe.contains("shadowColor")) shape.shadowColor = ToColor(recipe["shadowColor"]);
    return Picture::FromShape(shape);
}

Picture EmojiPicture(const std::string& emoji) {
    std::size_t offset = 0;
    // Only the first code point is used; whatever follows it in the string is ignored.
    const char32_t code = NextCodePoint(emoji, offset);
    // Checked now so that a missing emoji fails on loading, not in the middle of painting.
    if (!Font::HasEmoji(code)) throw Error("the emoji font has no \"" + emoji + "\"");
    return {.size = {kEmojiSize, kEmojiSize},
            .paint = [code](int width, int height) { return Font::RenderEmoji(code).Resized(width, height); }};
}

Picture FilePicture(const json& recipe) {
    const std::string path = std::string(kArtFolder) + recipe["file"].get<std::string>();
    // A file that cannot be read and one that is empty end in the same error.
    std::string bytes = ContentDir::Read(path).value_or("");
    if (bytes.empty()) throw Error("cannot read " + path);
    if (!path.ends_with(".svg")) {
        std::optional<Bitmap> bitmap = Bitmap::Decode(bytes);
        if (!bitmap) throw Error(path + " is not a PNG or JPEG picture");
        return Picture::FromBitmap(std::move(*bitmap));
    }
    // Kept in a variable because `items()` only refers to the object it walks over.
    const json replacements = recipe.value("replace", json::object());
    // This works on the raw text before `Prepare`, so a replacement may also supply the choices of
    // a "{{a|b}}". The entries run in key order, and a later one also sees what earlier ones put
    // in.
    for (const auto& entry : replacements.items()) ReplaceAll(bytes, entry.key(), entry.value().get<std::string>());
    // Parsing happens once, here, so a faulty SVG throws on loading; a negative frame counts as 0.
    const SvgSource svg = SvgSource::Prepare(std::move(bytes), std::max(0, Saturate(Number(recipe, "frame"))));
    return {.size = svg.size, .paint = [path, svg](int width, int height) {
                std::optional<Bitmap> bitmap = Bitmap::FromSvg(svg.text, width, height);
                // A failure this late is logged instead of thrown, and the caller still gets a
                // bitmap of the dimensions it asked for.
                if (!bitmap) EngineLog::Error(path + " is not a readable SVG");
                return bitmap ? std::move(*bitmap) : Bitmap(width, height);
            }};
}

/// One line of bold lettering with an outline and a gradient.
struct Lettering {
    std::u32string text;
    float fontSize = 0;
    float outline = 0;
    Color fill{1, 1, 1, 1};
    std::optional<Color> fillTo;
    Color border{0, 0, 0, 1};
    std::optional<Color> borderTo;

    float Advance(char32_t code) const { return fontSize * Font::Advance(code, true).value_or(1); }

    Vec2 Size() const {
        // A font size of 56 with an outline of 4 gives a height of 61.6 + 8 = 69.6. Empty text
        // without an outline has no width, which `Compile` refuses unless the recipe sets a size.
        Vec2 size{2 * outline, fontSize * 1.1f + 2 * outline};
        for (const char32_t code : text) size.x += Advance(code);
        return size;
    }

    // Draws the glyphs, thickened by `grow`, as a mask and then colours the whole bitmap through
    // its alpha. The layout does not depend on `grow`, so the coats of outline and fill lie
    // exactly on each other.
    Bitmap Coat(int width, int height, float grow, const Color& top, const std::optional<Color>& bottom) const {
        // The smaller ratio keeps the lettering in proportion when the bitmap has another shape
        // than `Size()`.
        const float scale = std::min(width / Size().x, height / Size().y);
        const int baseline = static_cast<int>(std::lround(height / 2.0f + fontSize * scale * Font::kMiddle));
        Bitmap coat(width, height);
        // Centres the line, then steps over the outline: 100 units at scale 1.5 in 200 pixels
        // leave 25 on each side, and an outline of 4 adds 6, so the pen starts at 31.
        float pen = (width - Size().x * scale) / 2 + outline * scale;
        for (const char32_t code : text) {
            const GlyphImage glyph = Font::Render({code, true, fontSize * scale, grow * scale});
            // Only the position of the glyph is rounded. The pen itself keeps its fraction, so
            // rounding errors do not add up along the line.
            coat.Blend(glyph.bitmap, static_cast<int>(std::lround(pen)) + glyph.left, baseline - glyph.top);
            pen += Advance(code) * scale;
        }
        for (int y = 0; y < height; ++y) {
            // The gradient spans the letters and not the bitmap: it is 0 at 0.8 of the font size
            // above the baseline and 1 from the baseline down. For letters of 50 pixels, a row 20
            // above the baseline gives 0.5.
            const float down = std::clamp(1 - (baseline - y) / (0.8f * fontSize * scale), 0.0f, 1.0f);
            const Color c = Lerp(top, bottom.value_or(top), down);
            // Only the alpha of the glyphs survives; their own colour is overwritten.
            for (int x = 0; x < width; ++x) coat.At(x, y) = Pixel::From({c.r, c.g, c.b, c.a * coat.At(x, y).a / 255});
        }
        return coat;
    }

    Bitmap operator()(int width, int height) const {
        // The outline goes down first, since the fill must cover its inner part.
        Bitmap bitmap = outline > 0 ? Coat(width, height, outline, border, borderTo) : Bitmap(width, height);
        bitmap.Blend(Coat(width, height, 0, fill, fillTo), 0, 0);
        return bitmap;
    }
};

Picture TextPicture(const json& recipe) {
    Lettering lettering;
    const std::string text = recipe["text"];
    // `NextCodePoint` moves the offset on, which is what ends this loop.
    for (std::size_t offset = 0; offset < text.size();) lettering.text += NextCodePoint(text, offset);
    lettering.fontSize = Number(recipe, "fontSize", 56);
    lettering.outline = Number(recipe, "borderWidth", recipe.contains("border") ? lettering.fontSize / 12 : 0);
    ReadGradient(recipe, "fill", lettering.fill, lettering.fillTo);
    ReadGradient(recipe, "border", lettering.border, lettering.borderTo);
    // `Lettering` can be called like a function, so a copy of it serves as the painter.
    return {.size = lettering.Size(), .paint = lettering};
}

/// A picture placed within another: `at` is its middle, from the other's middle, y up.
struct Layer {
    Picture picture;
    Vec2 at;
    Vec2 scale;
    float degrees = 0;

    void PaintOnto(Bitmap& canvas, Vec2 pixelsPerUnit) const {
        const auto pixels = [](float value) { return static_cast<int>(std::lround(value)); };
        // A painter fills its bitmap with the margin included, so the margin is scaled along with
        // the size. A layer scaled to nothing still gets one pixel.
        const Bitmap bitmap =
            picture.paint(std::max(1, pixels((picture.size.x + 2 * picture.margin) * scale.x * pixelsPerUnit.x)),
                          std::max(1, pixels((picture.size.y + 2 * picture.margin) * scale.y * pixelsPerUnit.y)));
        // Rows count downwards, hence the minus: on a canvas 200 pixels high at 2 pixels per unit,
        // an `at` of y = 10 lies at row 80.
        const Vec2 centre{canvas.width / 2.0f + at.x * pixelsPerUnit.x, canvas.height / 2.0f - at.y * pixelsPerUnit.y};
        if (degrees != 0) return canvas.BlendRotated(bitmap, centre, degrees);
        canvas.Blend(bitmap, pixels(centre.x - bitmap.width / 2.0f), pixels(centre.y - bitmap.height / 2.0f));
    }
};

Picture LayeredPicture(const json& recipe, int depth) {
    // Each layer may name another entry of the manifest, so two entries can refer to each other;
    // without this limit the recursion would not end.
    if (depth > kMaxLayerDepth) throw Error("its layers contain themselves");
    std::vector<Layer> layers;
    for (const json& entry : recipe["layers"]) {
        const json layer = Sprites().Expand(entry);
        // The placement is read from the expanded recipe, so an entry of the manifest can bring
        // its own. `Compile` lets these keys pass but does not use them.
        layers.push_back(
            {Compile(layer, depth + 1), Pair(layer, "at", {}), Pair(layer, "scale", {1, 1}), Number(layer, "rotate")});
    }
    if (layers.empty()) throw Error("it has no layers");
    // The margin comes from the first layer even if the recipe sets a canvas.
    Picture picture{.size = Pair(recipe, "canvas", layers[0].picture.size), .margin = layers[0].picture.margin};
    const Vec2 full{picture.size.x + 2 * picture.margin, picture.size.y + 2 * picture.margin};
    // The scale is worked out anew for each painting: a size of 96 with a margin of 10 is 116
    // units, so 232 pixels give 2 per unit.
    picture.paint = [layers, full](int width, int height) {
        Bitmap canvas(width, height);
        for (const Layer& layer : layers) layer.PaintOnto(canvas, {width / full.x, height / full.y});
        return canvas;
    };
    return picture;
}

void AddFilter(Picture& picture, std::function<void(Bitmap&)> filter) {
    // `Sprite` paints a frame straight from its shape, bypassing `paint`, so keeping the frame
    // would lose the filter.
    picture.frame.reset();
    // The old painter moves into the new one, so filters nest and run in the order they were
    // added.
    picture.paint = [paint = std::move(picture.paint), filter = std::move(filter)](int width, int height) {
        Bitmap bitmap = paint(width, height);
        filter(bitmap);
        return bitmap;
    };
}

// The order is fixed, whatever the recipe's: recolouring first, then the tint, then the flips. A
// tint is therefore not affected by the hue.
void AddFilters(Picture& picture, const json& recipe) {
    if (recipe.contains("hue") || recipe.contains("saturation")) {
        AddFilter(picture, [hue = Number(recipe, "hue"), saturation = Number(recipe, "saturation", 1)](Bitmap& bitmap) {
            bitmap.Recolor(hue, saturation);
        });
    }
    if (recipe.contains("tint")) AddFilter(picture, [tint = ToColor(recipe["tint"])](Bitmap& b) { b.Tint(tint); });
    if (recipe.value("flipX", false)) AddFilter(picture, &Bitmap::FlipX);
    if (recipe.value("flipY", false)) AddFilter(picture, &Bitmap::FlipY);
}

// Catches misspelt keys, which would otherwise be ignored without a word. A known key that the
// chosen source does not use, such as "fontSize" beside "shape", still passes.
void CheckKeys(const json& recipe) {
    static const std::set<std::string, std::less<>> kKeys{
        "file",   "frame",      "replace",     "emoji", "text",   "fontSize",     "shape",      "radius",
        "fill",   "border",     "borderWidth", "gloss", "lip",    "shadow",       "shadowDrop", "shadowColor",
        "layers", "canvas",     "at",          "scale", "rotate", "size",         "slice",      "pivot",
        "hue",    "saturation", "tint",        "flipX", "flipY",  "pixelsPerUnit"};
    for (const auto& entry : recipe.items()) {
        if (!kKeys.contains(entry.key())) throw Error("a recipe has no \"" + entry.key() + "\"");
    }
}

// The first key found in this order decides; a recipe with both layers and a file is painted from
// its layers.
Picture SourcePicture(const json& recipe, int depth) {
    if (recipe.contains("layers")) return LayeredPicture(recipe, depth);
    if (recipe.contains("file")) return FilePicture(recipe);
    if (recipe.contains("emoji")) return EmojiPicture(recipe["emoji"]);
    if (recipe.contains("text")) return TextPicture(recipe);
    if (recipe.contains("shape")) return ShapePicture(recipe);
    throw Error("its recipe needs a file, emoji, text, shape or layers");
}

Picture Compile(const json& recipe, int depth) {
    CheckKeys(recipe);
    Picture picture = SourcePicture(recipe, depth);
    AddFilters(picture, recipe);
    // Comes after the source because it overrides the native size. The painter is unaffected, as
    // it is given its dimensions in pixels.
    picture.size = Pair(recipe, "size", picture.size);
    picture.pivot = Pair(recipe, "pivot", picture.pivot);
    picture.pixelsPerUnit = Number(recipe, "pixelsPerUnit", picture.pixelsPerUnit);
    // Negated so that NaN is refused too.
    if (!(picture.size.x > 0 && picture.size.y > 0 && picture.pixelsPerUnit > 0)) throw Error("it has no size");
    if (const auto slice = recipe.find("slice"); slice != recipe.end()) {
        // One number serves for all four edges; an array must hold four, in the order left,
        // bottom, right, top.
        const auto edge = [&](std::size_t i) { return (slice->is_array() ? slice->at(i) : *slice).get<float>(); };
        picture.border = {edge(0), edge(1), edge(2), edge(3)};
        // Without a frame the picture is painted at its native size, which is what the given edges
        // are measured against.
        picture.frame.reset();
    }
    return picture;
}

}  // namespace

bool HasPicture(std::string_view address) { return Sprites().Has(address); }

Picture LoadPicture(std::string_view address) { return Compile(Sprites().Find(address), 0); }

Picture ParsePicture(std::string_view recipeJson) { return Compile(Sprites().Expand(json::parse(recipeJson)), 0); }

std::vector<std::string> ListedPictures() { return Sprites().SampleAddresses(); }

}  // namespace wk
