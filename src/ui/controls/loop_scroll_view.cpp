#include "ui/controls/loop_scroll_view.h"

#include <fmt/format.h>

#include "engine/base/engine_log.h"
#include "engine/scene/node.h"

namespace wk {
namespace {

constexpr float kScrollSeconds = 0.3f;
const Vec2 kTopLeft{0, 1};

void PinTopLeft(RectTransform& rect) {
    const Vec2 size = rect.Size();
    rect.SetAnchors(kTopLeft, kTopLeft);
    rect.SetPivot(kTopLeft);
    rect.SetSize(size);
}

}  // namespace

void LoopScrollView::SetTemplate(const Ref<Node>& cell) {
    template_ = cell;
    cell->SetActive(false);
    PinTopLeft(RectTransform::Of(*cell));
}

Axis LoopScrollView::Main() const {
    return orientation == Orientations::Vertical || orientation == Orientations::HorizontalThenVertical ? Axis::Y
                                                                                                        : Axis::X;
}

Vec2 LoopScrollView::CellSize() const { return template_->Get<RectTransform>()->Size(); }

int LoopScrollView::CellsPerLine() const {
    if (!IsGrid()) return 1;
    const Axis across = Main() == Axis::X ? Axis::Y : Axis::X;
    const float room = Along(content->Size(), across) - padding.Sum(across);
    // A content narrower than one cell still holds one a line, rather than stacking every cell on the first.
    return std::max(FloorToInt(room / Along(CellSize() + spacing, across)), 1);
}

Vec2 LoopScrollView::CalculateSize() const {
    const int lines = (dataCount + CellsPerLine() - 1) / CellsPerLine();
    // Across the scrolling, the content keeps the size it has.
    Vec2 size = content->Size();
    Along(size, Main()) = lines * Along(CellSize() + spacing, Main()) - Along(spacing, Main()) + padding.Sum(Main());
    return size;
}

Vec2 LoopScrollView::CalculatePos(int index) const {
    const int line = index / CellsPerLine();
    const int place = index % CellsPerLine();
    Vec2 offset = Vec2(padding.left, padding.top) +
                  (CellSize() + spacing) * (Main() == Axis::Y ? Vec2(place, line) : Vec2(line, place));
    if (!IsGrid()) Along(offset, Main() == Axis::X ? Axis::Y : Axis::X) = 0;
    return {offset.x, -offset.y};
}

int LoopScrollView::CalculateNeedCount() const {
    const Axis axis = Main();
    const float room = Along(viewport->Size(), axis) - padding.Sum(axis);
    return CeilToInt(room / (Along(CellSize() + spacing, axis) + padding.Sum(axis)));
}

std::pair<float, float> LoopScrollView::CalculateShowAndHideValue(float position) const {
    const Axis axis = orientation == Orientations::Vertical || orientation == Orientations::VerticalThenHorizontal
                          ? Axis::Y
                          : Axis::X;
    const float view = Along(viewport->Size(), axis), length = Along(content->Size(), axis);
    if (length <= 0) return {0.0f, 1.0f};  // an empty content would give the shares of 0 / 0
    const float low = std::max(position - view, 0.0f);
    const float high = std::min(position + Along(CellSize(), axis) + view, length);
    return {Clamp01(low / length), Clamp01(high / length)};
}

void LoopScrollView::OnCreate() { onValueChanged.Add({this, &LoopScrollView::LogPosition}); }

void LoopScrollView::LogPosition(Vec2 position) const {
    EngineLog::Info(fmt::format("({:.2f}, {:.2f})", position.x, position.y));
}

// The scroll directions and the content's top left origin follow from the orientation here, so that no template has
// to repeat them.
void LoopScrollView::UpdateData() {
    vertical = Main() == Axis::Y;
    horizontal = !vertical;
    GetRectTransform().RebuildLayout();
    PinTopLeft(*content);
    content->SetSize(CalculateSize());
    // Cells in view are bound again, or a changed count or layout would leave them showing old items in old places.
    for (const auto& [index, cell] : std::exchange(shown_, {})) idle_.emplace_back(cell)->SetActive(false);
    CheckVItemsNeedShow();
}

namespace {

Rect Below(Vec2 topLeft, Vec2 size) { return Rect{topLeft - Vec2(0, size.y), topLeft + Vec2(size.x, 0)}; }

}  // namespace

bool LoopScrollView::CalculatePosInView(Vec2 topLeft) const {
    return Below(topLeft, CellSize()).Overlaps(Below(-content->AnchoredPosition(), viewport->Size()));
}

void LoopScrollView::CheckVItemsNeedShow() {
    // A scroll before the view has handed over its template has no cells to make.
    if (!template_) return;
    for (int index = 0; index < dataCount; ++index) {
        const bool visible = CalculatePosInView(CalculatePos(index));
        if (visible == shown_.contains(index)) continue;
        if (!visible) {
            idle_.emplace_back(shown_.extract(index).mapped())->SetActive(false);
            continue;
        }
        if (idle_.empty()) idle_.push_back(itemsList.emplace_back(CreatOneItemIns()));
        const Ref<Node> cell = shown_[index] = idle_.front();
        idle_.erase(idle_.begin());
        cell->SetActive(true);
        cell->Get<RectTransform>()->SetAnchoredPosition(CalculatePos(index));
        updateFunc(index, cell);
    }
}

Tween LoopScrollView::ScrollTo(int index, bool animate, bool toCenter) {
    mScrollTween.Kill();
    const Axis axis = Main();
    const float range = Along(content->Size() - viewport->Size(), axis);
    if (index < 0 || dataCount == 0 || range == 0) return {};

    float distance = std::abs(Along(CalculatePos(std::min(index, dataCount - 1)), axis));
    if (toCenter) distance -= Along(viewport->Size() - CellSize(), axis) / 2;
    const float share = Clamp01(distance / range);
    const float target = axis == Axis::Y ? 1 - share : share;
    const auto move = [this, axis](float value) { SetNormalizedPosition(value, axis); };
    if (!animate) {
        move(target);
        return {};
    }
    mScrollTween = Tween::To(Along(NormalizedPosition(), axis), target, kScrollSeconds, move)
                       .SetEase(Ease::Linear)
                       .SetTarget(this);
    return mScrollTween;
}

void LoopScrollView::SetNormalizedPosition(float value, Axis axis) {
    ScrollRect::SetNormalizedPosition(value, axis);
    CheckVItemsNeedShow();
}

void LoopScrollView::SetContentAnchoredPosition(Vec2 position) {
    ScrollRect::SetContentAnchoredPosition(position);
    CheckVItemsNeedShow();
}

void LoopScrollView::OnBeginDrag(const PointerEvent& event) {
    ScrollRect::OnBeginDrag(event);
    mScrollTween.Kill();
    beginDragFunc(event);
}

void LoopScrollView::OnEndDrag(const PointerEvent& event) {
    ScrollRect::OnEndDrag(event);
    endDragFunc(event);
}

// No on-destroy clearing of the pool: the idle cells wait hidden below the content, and die with the list.

}  // namespace wk
