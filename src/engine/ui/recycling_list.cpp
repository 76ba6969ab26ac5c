/*
 * Shows a long list with cells for only the lines in view, and reuses those that scroll out.
 * Requests are recorded in `stale_`, `target_` and `snapIndex_`; `LateUpdate` then scrolls, snaps
 * and calls `UpdateCells`, which fills the viewport, measures the lines and places the cells. Line
 * lengths start as estimates in `lengths_` and are corrected once seen; `sums_` holds them as a
 * Fenwick tree and must change along with them. Cells pass from `idle_` through `taken_` to
 * `shown_`, which stays sorted by item index, and back.
 */
#include "engine/ui/recycling_list.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>

#include "engine/base/scope_exit.h"
#include "engine/base/time.h"
#include "engine/ui/layout.h"

namespace wk {
namespace {

/// Bounds how many cells a wrong estimate can ask for at once.
constexpr float kLeastEstimate = 40;
// Ends the filling even if cells change their length at each measuring.
constexpr int kMaxFillAttempts = 12;
/// A glide slower than this gives way to the snap, which closes the distance at this rate a second.
constexpr float kSnapSpeed = 400;
// At 60 frames a second this closes about 21% of the remaining distance each frame.
constexpr float kSnapRate = 14;
constexpr float kSnapped = 0.5f;

}  // namespace

void RecyclingList::Init(int count, CellSource source) {
    source_ = std::move(source);
    SetListItemCount(count);
}

void RecyclingList::SetListItemCount(int count, bool resetPosition) {
    count_ = std::max(count, 0);
    stale_ = true;
    snapIndex_ = -1;
    if (resetPosition) MoveToItem(0, LeadingRoom());
}

void RecyclingList::RefreshAllShownItem() { stale_ = true; }

// Only records the wish: the offset is worked out in `UpdateCells`, when the line lengths are up
// to date.
void RecyclingList::MoveToItem(int index, float offset) {
    target_ = {index, offset};
    snapIndex_ = -1;
    StopMovement();
}

void RecyclingList::SnapTo(int index, bool instant) {
    // `Snap` waits while a target is pending, then finds almost no distance left and reports the
    // snap as finished.
    if (instant) target_ = {.index = index, .centered = true};
    snapIndex_ = index;
    settled_ = false;
    StopMovement();
}

Ref<ListCell> RecyclingList::NewListViewItem(std::string_view templateName) {
    const auto original = std::ranges::find_if(
        cellTemplates, [&](const Ref<Node>& node) { return templateName.empty() || node->Name() == templateName; });
    if (original == cellTemplates.end()) {
        throw Error(fmt::format("\"{}\" has no cell template \"{}\"", GetNode()->Path(), templateName));
    }
    const std::size_t kind = original - cellTemplates.begin();
    idle_.resize(cellTemplates.size());
    // A source that asks twice for one item gives its first cell back here. `idle_` must have its
    // final size by now, as `Recycle` indexes it by `kind_`.
    Recycle(std::exchange(taken_, {}));
    std::erase_if(idle_[kind], [](const Ref<ListCell>& cell) { return !cell; });
    if (idle_[kind].empty()) {
        taken_ = (*original)->Clone(content->GetNode())->GetOrAddComponent<ListCell>();
        taken_->kind_ = kind;
    } else {
        taken_ = idle_[kind].back();
        idle_[kind].pop_back();
    }
    const Ref<ListCell> cell = taken_;
    Adopt(cell->GetRectTransform());
    cell->GetNode()->SetActive(true);
    return cell;
}

/// Makes a cell stand free, as broad as its slot unless it has a breadth of its own, and as long as it needs.
void RecyclingList::Adopt(RectTransform& cell) const {
    LayoutRules rules = cell.Rules();
    // Done once per cell, with `floating` as the mark. The anchors put it at the content's top
    // left corner, which `Place` relies on.
    if (!rules.floating) {
        rules.floating = true;
        if (rules.Size(Main()).mode != SizeRule::Fixed) rules.Size(Main()).mode = SizeRule::Fit;
        cell.SetAnchors({0, 1}, {0, 1});
        cell.SetRules(rules);
    }
    const SizeRule::Mode mode = rules.Size(Across()).mode;
    if (mode == SizeRule::Fixed || mode == SizeRule::Fit || Along(cell.Size(), Across()) == CellBreadth()) return;
    cell.SetSize(Across(), CellBreadth());
    // `SetSize` has just made the breadth `Fixed`. Putting the old mode back lets the cell follow
    // the next change of breadth instead of returning early above.
    cell.SetRules(rules);
}

// Null both for an item out of view and for one whose source took no cell.
Ref<ListCell> RecyclingList::ShownItem(int index) const {
    const auto shown = std::ranges::find(shown_, index, &Shown::index);
    return shown == shown_.end() ? nullptr : shown->cell;
}

std::vector<Ref<ListCell>> RecyclingList::ShownItems() const {
    std::vector<Ref<ListCell>> cells;
    for (const Shown& shown : shown_) {
        if (shown.cell) cells.push_back(shown.cell);
    }
    return cells;
}

float RecyclingList::LineBreadth() const { return Along(viewport->Size(), Across()) - padding.Sum(Across()); }

float RecyclingList::CellBreadth() const {
    const float spacing = Along(gap, Across());
    // There is one gap fewer than cells: a breadth of 320 with 3 cells and a spacing of 10 gives
    // 330 / 3 - 10 = 100.
    return (LineBreadth() + spacing) / static_cast<float>(perLine_) - spacing;
}

float RecyclingList::LeadingRoom() const {
    if (!snap || lengths_.empty()) return padding.Start(Main());
    // Lets the first line stand in the middle at offset 0: a view of 500 and a line of 100 leave
    // 200 before it.
    return (Along(viewport->Size(), Main()) - lengths_.front()) / 2;
}

float RecyclingList::LineStart(int line) const {
    double start = LeadingRoom();
    for (; line > 0; line &= line - 1) start += sums_[line];
    return static_cast<float>(start);
}

int RecyclingList::LineAt(float offset) const {
    double rest = offset - LeadingRoom();
    int line = 0;
    for (auto step = static_cast<int>(std::bit_floor(lengths_.size())); step > 0; step /= 2) {
        if (line + step <= LineCount() && sums_[line + step] <= rest) rest -= sums_[line += step];
    }
    return std::min(line, LineCount() - 1);
}

float RecyclingList::Offset() const {
    return vertical ? content->AnchoredPosition().y : -content->AnchoredPosition().x;
}

void RecyclingList::ScrollBy(float distance) { ShiftContent(vertical ? Vec2(0, distance) : Vec2(-distance, 0)); }

float RecyclingList::MaxOffset() const {
    if (lengths_.empty()) return 0;
    return std::max(LinesLength() - Along(viewport->Size(), Main()), 0.0f);
}

float RecyclingList::LinesLength() const {
    if (lengths_.empty()) return padding.Sum(Main());
    const float view = Along(viewport->Size(), Main());
    const float trailing = snap ? (view - lengths_.back()) / 2 : padding.Sum(Main()) - padding.Start(Main());
    // `LineStart` of the line count includes a gap after the last line, which is taken off.
    return LineStart(LineCount()) - Along(gap, Main()) + trailing;
}

bool RecyclingList::FitsItsLines() const {
    // With `snap` the room at both ends depends on the viewport's length, so the lines have no
    // length of their own to fit.
    return !snap && GetRectTransform().Rules().Size(Main()).mode == SizeRule::Fit;
}

float RecyclingList::PreferredSize(Axis axis) const { return axis == Main() && FitsItsLines() ? LinesLength() : 0; }

float RecyclingList::OffsetOf(const Target& target) const {
    if (lengths_.empty()) return 0;
    const int line = Clamp(target.index / perLine_, 0, LineCount() - 1);
    const float offset =
        target.centered || snap ? (Along(viewport->Size(), Main()) - lengths_[line]) / 2 : target.offset;
    // A centred line of 100 that starts at 1000 in a view of 500 gives 1000 - 200 = 800. Clamping
    // keeps the first and last lines from leaving empty room.
    return Clamp(LineStart(line) - offset, 0, MaxOffset());
}

void RecyclingList::ResetLines() {
    // Rounds up: 10 items at 4 per line make 3 lines.
    const auto lines = static_cast<std::size_t>((count_ + perLine_ - 1) / perLine_);
    // An unchanged number of lines keeps the lengths already measured; when the number grows, new
    // lines take the last line's length as their estimate.
    if (lines == lengths_.size()) return;
    float estimate = lengths_.empty() ? 0 : lengths_.back();
    if (lengths_.empty() && !cellTemplates.empty()) {
        RectTransform& sample = RectTransform::Of(*cellTemplates.front());
        Adopt(sample);
        sample.RebuildLayout();
        estimate = Along(sample.Size(), Main());
    }
    lengths_.resize(lines, std::max(estimate, kLeastEstimate));
    SumLines();
}

void RecyclingList::SumLines() {
    sums_.assign(lengths_.size() + 1, 0);
    for (int i = 1; i <= LineCount(); ++i) {
        sums_[i] += lengths_[i - 1] + Along(gap, Main());
        // Entry i is complete when reached, and is passed to the next entry that covers it: 1 to
        // 2, then 2 and 3 to 4. One sweep builds the tree.
        if (const int above = i + (i & -i); above <= LineCount()) sums_[above] += sums_[i];
    }
}

void RecyclingList::UpdateCells() {
    // The source or a layout may lead back here; the flag makes such a nested call return at once.
    if (!source_ || std::exchange(updating_, true)) return;
    const ScopeExit finish([this] { updating_ = false; });
    Layout::Flush();
    stale_ |= perLine_ != CellsPerLine();
    const bool refill = std::exchange(stale_, false);
    // Both requests are taken before the source runs, so what it asks for meanwhile stays for the
    // next update.
    std::optional<Target> target = std::exchange(target_, {});
    if (refill) {
        // Backwards, so that each item gets the cell that it had.
        for (; !shown_.empty(); shown_.pop_back()) Recycle(shown_.back().cell);
        perLine_ = CellsPerLine();
        ResetLines();
        // A list that has shrunk past the place in view shows its end.
        if (!target && !IsDragging() && Offset() > MaxOffset()) target = Target{.index = count_ - 1};
    }
    for (int attempt = 0; attempt < kMaxFillAttempts; ++attempt) {
        // Repeated on each attempt, since newly measured lines can shift the target.
        if (target) ScrollBy(OffsetOf(*target) - Offset());
        if (FillViewport()) break;
    }
    // Waits for the final lengths, as do the cell positions below.
    content->SetSize(Main(), MaxOffset() + Along(viewport->Size(), Main()));
    for (const Shown& shown : shown_) Place(shown);
    HideIdleCells();
    // The lines seen may have proved longer or shorter than their estimate: the layout sizes the list again.
    if (FitsItsLines() && std::exchange(fitLength_, LinesLength()) != fitLength_) GetRectTransform().MarkLayoutDirty();
}

bool RecyclingList::FillViewport() {
    if (lengths_.empty()) return true;
    const int firstLine = LineAt(Offset());
    const int first = firstLine * perLine_;
    const int end = std::min((LineAt(Offset() + Along(viewport->Size(), Main())) + 1) * perLine_, count_);
    // Cells that left the view go back first, so the items that come in can reuse them.
    std::erase_if(shown_, [&](const Shown& shown) {
        const bool gone = shown.index < first || shown.index >= end;
        if (gone) Recycle(shown.cell);
        return gone;
    });
    // The first line that was already on show; growth before it is made up for by scrolling.
    const int anchorLine = shown_.empty() ? firstLine : shown_.front().index / perLine_;
    // The source may change the count, and the next update then starts again.
    for (int index = first; index < std::min(end, count_); ++index) {
        const auto place = shown_.begin() + (index - first);
        // An item without a cell gets an entry too, which keeps the position `index - first`
        // right.
        if (place == shown_.end() || place->index != index) shown_.insert(place, {index, AskForCell(index)});
    }
    return MeasureLines(anchorLine);
}

Ref<ListCell> RecyclingList::AskForCell(int index) {
    Guarded([&] { source_(*this, index); });
    if (taken_) taken_->index = index;
    // Emptied on return, so an item whose source takes no cell does not get the previous one.
    return std::exchange(taken_, {});
}

bool RecyclingList::MeasureLines(int anchorLine) {
    Layout::Flush();
    bool unchanged = true;
    for (auto shown = shown_.begin(); shown != shown_.end();) {
        const int line = shown->index / perLine_;
        float length = -1;
        for (; shown != shown_.end() && shown->index / perLine_ == line; ++shown) {
            if (shown->cell) length = std::max(length, Along(shown->cell->GetRectTransform().Size(), Main()));
        }
        // A line is as long as its longest cell; one without cells keeps its estimate.
        if (length < 0 || length == lengths_[line]) continue;
        const float growth = length - std::exchange(lengths_[line], length);
        for (int i = line + 1; i <= LineCount(); i += i & -i) sums_[i] += growth;
        // What the player is looking at stays put when a line before it proves longer or shorter.
        if (line < anchorLine) ScrollBy(growth);
        unchanged = false;
    }
    return unchanged;
}

void RecyclingList::Place(const Shown& shown) const {
    if (!shown.cell) return;
    RectTransform& rect = shown.cell->GetRectTransform();
    Adopt(rect);
    const auto slot = static_cast<float>(shown.index % perLine_);
    Vec2 corner;
    Along(corner, Main()) = LineStart(shown.index / perLine_);
    Along(corner, Across()) = padding.Start(Across()) + slot * (CellBreadth() + Along(gap, Across())) +
                              (CellBreadth() - Along(rect.Size(), Across())) / 2;
    // The corner counts downwards from the content's top, while y points up. A cell of 100 by 40
    // with a centred pivot and corner (0, 90) goes to (50, -110).
    rect.SetAnchoredPosition({corner.x - rect.GetRect().min.x, -corner.y - rect.GetRect().max.y});
}

// The cell stays active until `HideIdleCells`, and its index of -1 marks it as showing no item.
void RecyclingList::Recycle(const Ref<ListCell>& cell) {
    if (!cell) return;
    cell->index = -1;
    idle_[cell->kind_].push_back(cell);
}

/// Comes last, so that a cell which is reused at once is not switched off and on.
void RecyclingList::HideIdleCells() {
    for (const auto& cells : idle_) {
        for (const Ref<ListCell>& cell : cells) {
            if (cell) cell->GetNode()->SetActive(false);
        }
    }
}

int RecyclingList::CenterIndex() const {
    if (lengths_.empty()) return -1;
    // Half a gap is added because a line owns the gap after it; the switch to the next line then
    // falls in the middle of the gap.
    return LineAt(Offset() + (Along(viewport->Size(), Main()) + Along(gap, Main())) / 2) * perLine_;
}

void RecyclingList::OnBeginDrag(const PointerEvent& event) {
    ScrollRect::OnBeginDrag(event);
    snapIndex_ = -1;
}

void RecyclingList::OnWheel(const PointerEvent& event) {
    if (!snap) return ScrollRect::OnWheel(event);
    SnapTo(Clamp(CenterIndex() + (event.delta.y < 0 ? perLine_ : -perLine_), 0, count_ - 1));
}

void RecyclingList::LateUpdate() {
    const float before = Offset();
    ScrollRect::LateUpdate();
    // A pending target goes first, since snapping would measure from a place that the list is
    // about to leave.
    if (!lengths_.empty() && !target_) Snap();
    if (Offset() != before || stale_ || target_) UpdateCells();
}

void RecyclingList::Snap() {
    // `snapIndex_` stays set after settling, which keeps this from starting a new snap every
    // frame.
    if (snap && snapIndex_ < 0 && !IsDragging() && glm::length(velocity) < kSnapSpeed) SnapTo(CenterIndex());
    if (snap && center_ != CenterIndex()) onCenterChanged.Fire(center_ = CenterIndex());
    if (snapIndex_ < 0 || settled_) return;
    const float distance = OffsetOf({.index = snapIndex_, .centered = true}) - Offset();
    // Set before the event fires, so a handler that calls `SnapTo` can clear it again.
    settled_ = std::abs(distance) < kSnapped;
    ScrollBy(settled_ ? distance : distance * (1 - std::exp(-kSnapRate * Time::UnscaledDeltaTime())));
    if (settled_) onSnapFinished.Fire(snapIndex_);
}

void RecyclingList::Relink(const CloneMap& clones) {
    ScrollRect::Relink(clones);
    clones.Apply(cellTemplates, idle_);
    // A copy belongs to another owner, and starts empty.
    for (Shown& shown : shown_) {
        clones.Apply(shown.cell);
        Recycle(shown.cell);
    }
    shown_.clear();
    // Without a source `UpdateCells` returns at once, so the copy asks for no cells until it is
    // given one.
    source_ = nullptr;
}

int RecyclingGrid::CellsPerLine() const {
    if (columns > 0 || cellTemplates.empty()) return std::max(columns, 1);
    const float spacing = Along(gap, Across());
    const float pitch = Along(RectTransform::Of(*cellTemplates.front()).Size(), Across()) + spacing;
    // One spacing is added as the last cell needs none after it: 320 wide with cells of 100 and
    // spacing 10 gives 330.5 / 110, so 3. The half unit keeps a breadth of 319.9 from losing a
    // column.
    return pitch > 0 ? std::max(FloorToInt((LineBreadth() + spacing + 0.5f) / pitch), 1) : 1;
}

}  // namespace wk
