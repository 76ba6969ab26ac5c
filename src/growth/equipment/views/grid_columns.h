#pragma once

#include <string>

#include "engine/ui/rect_transform.h"
#include "ui/framework/ui_element.h"

namespace wk {

class RecyclingGrid;

/// Lays a grid out in as many columns as its width takes at the template's cell width and gap, and centres the block
/// of them: columns = floor((width - left inset) / (cell + gap)), the spare width split on both sides.
class GridColumns {
public:
    struct Measure {
        int columns = 1;
        /// How far the block moves right of the left inset; never below 0.
        float shift = 0;
    };
    static Measure MeasureRow(float width, float leftInset, float cell, float gap);

    GridColumns(UIElement* owner, std::string path) : owner_(*owner), path_(std::move(path)) {}
    /// Again after the grid's width may have changed; the template's insets are kept from the first time.
    void Fit();

private:
    UIElement& owner_;
    std::string path_;
    Ref<RecyclingGrid> grid_;
    Insets inset_;
};

}  // namespace wk
