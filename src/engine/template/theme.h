#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "engine/template/element.h"

namespace wk {

/// The palette, the named sizes and styles, and the kit's pieces, read once from `content/templates/Kit/`.
class Theme {
public:
    static const Theme& Get();

    /// "#RRGGBB", "#RRGGBBAA" or a palette name, with an optional "/percent" of alpha. Throws for anything else.
    Color ParseColor(std::string_view text) const;
    /// A colour of the palette by its name, or none.
    std::optional<Color> FindColor(std::string_view name) const;
    /// A number or a named size. Throws for anything else.
    float ParseNumber(std::string_view text) const;
    /// Replaces the element's `style` by the attributes it stands for; the element's own win.
    void ApplyStyles(Element& element) const;
    /// The `<Define>` of a kit piece, or null.
    const Element* FindPiece(std::string_view tag) const;

private:
    template <class T>
    using ByName = std::map<std::string, T, std::less<>>;

    Theme();
    void Add(Element entry);

    ByName<Color> colors_;
    ByName<float> numbers_;
    ByName<Element> styles_;
    ByName<Element> pieces_;
};

}  // namespace wk
