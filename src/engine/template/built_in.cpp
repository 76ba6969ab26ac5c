/*
 * Registers the built-in widgets by name and copies template attributes into their fields. A
 * component is tested against a fixed list of classes, and the Read overload of each class that it
 * is or derives from runs, in the order of that list. Later readers build on earlier ones, so the
 * order matters. An absent attribute leaves the default in place, and a bad value fails with its
 * file and line.
 */
#include "engine/template/built_in.h"

#include "engine/template/registry.h"
#include "engine/template/theme.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/world_canvas.h"

namespace wk {
namespace {

// Shared by layout groups and recycling lists, for both axes.
constexpr float kDefaultGap = 16;
constexpr Color kDefaultTextColor = Color::Rgb(0xF2F5FC);

Alignment ReadAlignment(const Attributes& in, std::string_view name, Alignment fallback) {
    // Read as plain text first, so that a side can be named on either axis. These four words must
    // match exactly, while the enum parser below ignores case and hyphens. An absent attribute
    // gives an empty text here and ends in the fallback.
    const std::string text = in.Get<std::string>(name);
    if (text == "left" || text == "top") return Alignment::Start;
    if (text == "right" || text == "bottom") return Alignment::End;
    return in.Get(name, fallback);
}

void Read(LayoutGroup& group, const Attributes& in) {
    const LayoutKind kind = in.Get("layout", LayoutKind::Column);
    const bool line = kind == LayoutKind::Row || kind == LayoutKind::Column;
    // The defaults follow the kind: a column starts at its beginning and stretches its children
    // across, a row also starts there but centres them across, and a grid centres along and starts
    // across.
    const Alignment across = kind == LayoutKind::Column ? Alignment::Stretch
                             : kind == LayoutKind::Grid ? Alignment::Start
                                                        : Alignment::Center;
    group.SetSettings({.kind = kind,
                       .gap = in.Get("gap", Vec2(kDefaultGap)),
                       .justify = ReadAlignment(in, "justify", line ? Alignment::Start : Alignment::Center),
                       .align = ReadAlignment(in, "align", across),
                       .columns = in.Get("columns", 0),
                       .cell = in.Get<Vec2>("cell"),
                       .lastRow = ReadAlignment(in, "lastRow", Alignment::Start)});
}

void Read(AspectFitter& fitter, const Attributes& in) {
    in.Read("mode", fitter.mode);
    in.Read("ratio", fitter.ratio);
}

std::string ReadSortingLayer(const Attributes& in) {
    const auto name = in.Get<std::string>("sortingLayer", "Default");
    try {
        // Called only for the Error it throws on a name it does not accept; the rank is not used.
        // Catching it here adds the line.
        SortingLayerRank(name);
    } catch (const Error& error) {
        in.Fail("sortingLayer", error.what());
    }
    return name;
}

void Read(Canvas& canvas, const Attributes& in) {
    // Either attribute makes the canvas sort on its own. Read has to stand first: behind a true
    // Has it would be skipped, and `order` would be lost whenever a layer is given too.
    canvas.overrideSorting = in.Read("order", canvas.sortingOrder) || in.Has("sortingLayer");
    canvas.sortingLayer = ReadSortingLayer(in);
}

void Read(WorldCanvas& canvas, const Attributes& in) {
    in.Read("order", canvas.sortingOrder);
    canvas.SetSortingLayer(ReadSortingLayer(in));
}

void Read(CanvasGroup& group, const Attributes& in) {
    in.Read("alpha", group.alpha);
    in.Read("blocksRaycasts", group.blocksRaycasts);
}

Shape ReadPlate(const Attributes& in) {
    Shape plate;
    // One colour sets `fill` alone and a second sets `fillTo`. Words left out at the end, here and
    // in `border` and `shadow`, keep what Shape starts with.
    in.ReadWords("bg", plate.fill, plate.fillTo);
    in.Read("shape", plate.kind);
    in.Read("radius", plate.radius);
    in.ReadWords("border", plate.borderWidth, plate.border, plate.borderTo);
    in.Read("gloss", plate.gloss);
    in.Read("lip", plate.lip);
    in.ReadWords("shadow", plate.shadow, plate.shadowDrop, plate.shadowColor);
    // A figure is painted at its size, so that its border and corners are as wide as they were given.
    if (plate.kind != ShapeKind::Rect && plate.kind != ShapeKind::Glow) in.Read("size", plate.size);
    return plate;
}

void Read(Image& image, const Attributes& in) {
    // Without `bg` the other plate attributes, such as `radius` and `border`, are not read at all,
    // nor marked as used.
    if (in.Has("bg")) image.SetPlate(ReadPlate(in));
    image.SetSprite(in.Get<std::shared_ptr<Sprite>>("sprite"));
    image.SetFillAmount(in.Get("fill", 1.0f));
    in.Read("fillFrom", image.fillFrom);
    in.Read("keepAspect", image.preserveAspect);
    in.Read("tiled", image.tiled);
    in.Read("additive", image.additive);
    in.Read("tint", image.color);
    in.Read("raycast", image.raycastTarget);
}

void Read(RawImage& image, const Attributes& in) {
    in.Read("tint", image.color);
    in.Read("raycast", image.raycastTarget);
}

void Read(Graphic& graphic, const Attributes& in) { in.Read("grey", graphic.grey); }

void Read(Text& text, const Attributes& in) {
    TextStyle style{.align = TextAlign::Center};
    in.Read("fontSize", style.size);
    in.Read("minFontSize", style.minSize);
    // Both checks also run on sizes that the element does not give, and then test the defaults of
    // TextStyle.
    CheckLegible(in, "fontSize", style.size);
    CheckLegible(in, "minFontSize", style.minSize);
    in.Read("lineHeight", style.lineHeight);
    in.Read("align", style.align);
    in.Read("valign", style.verticalAlign);
    in.Read("bold", style.bold);
    in.Read("italic", style.italic);
    in.Read("wrap", style.wrap);
    in.Read("ellipsis", style.ellipsis);
    in.Read("rich", style.richText);
    text.SetStyle(style);
    text.SetText(in.Get<std::string>("text"));
    // Has to come before the read, which leaves the colour alone when the attribute is absent. A
    // second word goes to `gradientTo`.
    text.color = kDefaultTextColor;
    in.ReadWords("color", text.color, text.paint.gradientTo);
    in.ReadWords("outline", text.paint.outlineWidth, text.paint.outlineColor);
    // The attribute counts downwards: 3 becomes an offset of -3.
    text.paint.shadowOffset.y = -in.Get("textShadow", 0.0f);
    in.Read("raycast", text.raycastTarget);
}

void Read(Selectable& control, const Attributes& in) {
    control.SetInteractable(in.Get("interactable", true));
    in.Read("transition", control.transition);
}

void Read(Toggle& toggle, const Attributes& in) {
    in.Read("checkmark", toggle.checkmark);
    in.Read("group", toggle.group);
    toggle.SetIsOnWithoutNotify(in.Get("isOn", false));
}

void Read(ToggleGroup& group, const Attributes& in) { in.Read("allowSwitchOff", group.allowSwitchOff); }

void Read(InputField& field, const Attributes& in) {
    in.Read("label", field.label);
    in.Read("hint", field.placeholder);
    in.Read("limit", field.characterLimit);
    in.Read("content", field.content);
    in.Read("multiline", field.multiline);
    in.Read("selectOnFocus", field.selectOnFocus);
    field.SetTextWithoutNotify(in.Get<std::string>("text"));
}

void Read(Slider& slider, const Attributes& in) {
    in.Read("fillRect", slider.fillRect);
    in.Read("handle", slider.handle);
    in.Read("whole", slider.wholeNumbers);
    // The range goes first because the value falls back to its lower end: with a `min` of 10 and
    // no `value`, the slider starts at 10.
    slider.SetRange(in.Get("min", 0.0f), in.Get("max", 1.0f));
    slider.SetValueWithoutNotify(in.Get("value", slider.MinValue()));
}

void Read(Dropdown& dropdown, const Attributes& in) {
    in.Read("caption", dropdown.caption);
    in.Read("list", dropdown.list);
    in.Read("item", dropdown.item);
    // "Easy|Very hard" gives two options; without a bar, "Very hard" would be two as well, split
    // at the space. The options are in place before the value that picks one by index.
    dropdown.SetOptions(in.Get<std::vector<std::string>>("options"));
    dropdown.SetValueWithoutNotify(in.Get("value", 0));
}

void Read(ScrollRect& scroll, const Attributes& in) {
    const auto direction = in.Get<std::string>("dir", "y");
    if (direction != "x" && direction != "y" && direction != "xy") in.Fail("dir", "is none of x, y, xy");
    // Testing for the opposite letter is enough once the check above has left only three texts:
    // "xy" turns on both axes.
    scroll.horizontal = direction != "y";
    scroll.vertical = direction != "x";
    in.Read("viewport", scroll.viewport);
    in.Read("content", scroll.content);
    in.Read("inertia", scroll.inertia);
    in.Read("elastic", scroll.elastic);
}

void Read(RecyclingList& list, const Attributes& in) {
    list.gap = in.Get("gap", Vec2(kDefaultGap));
    list.padding = ReadInsets(in, "cellPad");
    in.Read("snap", list.snap);
    // This reader does not fill `content` itself. The attribute is read by the ScrollRect
    // overload, so ScrollRect must stay ahead of RecyclingList in the list of classes.
    if (!list.content) in.Fail("content", "is needed");
    // The children that the content has at this moment become the templates, so they must be built
    // before the attributes are read. They are then switched off.
    list.cellTemplates = list.content->GetNode()->Children();
    for (const Ref<Node>& cell : list.cellTemplates) cell->SetActive(false);
}

void Read(RecyclingGrid& grid, const Attributes& in) { in.Read("columns", grid.columns); }

// The fold runs from left to right, and the static_cast picks the overload of exactly the class
// tested, so a base's reader runs as well as the derived one's.
template <class... T>
void ReadAs(Component& component, const Attributes& in) {
    ((dynamic_cast<T*>(&component) ? Read(static_cast<T&>(component), in) : void()), ...);
}

template <class... T>
void RegisterWidgets() {
    (RegisterComponent<T>(TypeName(typeid(T)), ComponentKind::Widget), ...);
}

}  // namespace

void RegisterBuiltInComponents() {
    // A new widget needs an entry here and, if it has attributes of its own, a Read overload and a
    // place in ReadBuiltInAttributes. The registered name comes from the class name, so renaming a
    // class changes it.
    RegisterWidgets<LayoutGroup, AspectFitter, Canvas, WorldCanvas, CanvasGroup, RectMask, Image, RawImage, Text,
                    Button, BackKeyTarget, Toggle, ToggleGroup, InputField, Slider, Dropdown, ScrollRect, RecyclingList,
                    RecyclingGrid>();
    RegisterComponent<Button>("PlainButton", ComponentKind::Widget);
}

void ReadBuiltInAttributes(Component& component, const Attributes& in) {
    ReadAs<LayoutGroup, AspectFitter, Canvas, WorldCanvas, CanvasGroup, Graphic, Image, RawImage, Text, Selectable,
           Toggle, ToggleGroup, InputField, Slider, Dropdown, ScrollRect, RecyclingList, RecyclingGrid>(component, in);
}

// Smaller text cannot be read once the screen is shown in a laptop-sized window.
void CheckLegible(const Attributes& in, std::string_view name, float size) {
    // Zero or less counts as not set and passes. If `tiny` were 20, a size of 18 would fail and 20
    // would pass.
    if (size > 0 && size < Theme::Get().ParseNumber("tiny")) in.Fail(name, "is below the least size, tiny");
}

}  // namespace wk
