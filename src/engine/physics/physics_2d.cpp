/*
 * Finds enabled 2D colliders by area and tells triggers which ones they have entered, all through
 * one shared world. Enabling a component adds an entry stamped with a fresh presence number;
 * disabling only zeroes the component's own number, and the entry is dropped later. `Query` builds
 * the grid when a frame first needs it, and the overlap functions and the triggers both go through
 * it, each with a finer test of its own. In the physics phase the grid is marked stale, then each
 * trigger is swept and its handlers run.
 */
#include "engine/physics/physics_2d.h"

#include <algorithm>
#include <numeric>

#include "engine/base/immortal.h"
#include "engine/base/prefetch.h"
#include "engine/base/time.h"
#include "engine/engine.h"
#include "engine/scene/node.h"

namespace wk {
namespace {

/// A rectangle turned so that its own x axis is `axis`.
struct TurnedBox {
    // `axis` has to be of unit length, or `Reach` comes out scaled.
    Vec2 center, half, axis;

    Vec2 Normal() const { return {-axis.y, axis.x}; }
    // Half the length of the box's shadow on `direction`. With half (2, 1) and axis (1, 0), the
    // direction (0, 1) gives 2 * 0 + 1 * 1 = 1.
    float Reach(Vec2 direction) const {
        return half.x * std::abs(glm::dot(axis, direction)) + half.y * std::abs(glm::dot(Normal(), direction));
    }
    Rect Bounds() const { return Rect::FromCenter(center, 2.0f * Vec2(Reach({1, 0}), Reach({0, 1}))); }

    /// The share of `motion` after which the box first touches `rect`, by separating axes.
    std::optional<float> Sweep(Vec2 motion, const Rect& rect) const {
        // The shares of the motion during which the shadows overlap on every axis so far. A box of
        // half width 1 at x 0, moving by 6 towards a rectangle of half width 1 at x 5, has reach 2
        // and gap 5: it enters at 3 / 6 = 0.5.
        float enter = 0, leave = 1;
        for (const Vec2& direction : {Vec2(1, 0), Vec2(0, 1), axis, Normal()}) {
            const float reach = Reach(direction) + glm::dot(rect.Size(), glm::abs(direction)) / 2;
            const float gap = glm::dot(rect.Center() - center, direction);
            const float speed = glm::dot(motion, direction);
            // Without motion along this axis the shadows are apart all the way or not at all. A
            // zero `motion` so makes the whole sweep a plain overlap test that yields 0; edges
            // that just meet count as touching.
            if (speed == 0) {
                if (std::abs(gap) > reach) return std::nullopt;
                continue;
            }
            const float first = (gap - reach) / speed, second = (gap + reach) / speed;
            enter = std::max(enter, std::min(first, second));
            leave = std::min(leave, std::max(first, second));
            if (enter > leave) return std::nullopt;
        }
        return enter;
    }
};

}  // namespace

/// The enabled colliders in a grid that is rebuilt when it is out of date, and the triggers that are tested against it.
class PhysicsWorld {
public:
    struct Body {
        Ref<BoxCollider2D> collider;
        // The collider's number when this entry was made. Numbers start at 1 and are not reused,
        // so an entry from before a disable matches neither the 0 of a disabled collider nor the
        // number of a later enable.
        uint64_t presence;
        Rect bounds;
        uint32_t layerBit = 0;

        bool Present() const { return collider && collider->presence_ == presence; }

        // Where the collider and its node lie, only to ask for them ahead of placing; they are read through `collider`.
        const void* colliderAddress = nullptr;
        const void* nodeAddress = nullptr;
        const void* nodeLife = nullptr;
    };

    // The phase keeps a pointer to this object, which therefore must not move.
    PhysicsWorld() { Engine::On(FramePhase::Physics).Add({this, &PhysicsWorld::FireTriggers}); }

    // Leaves the grid as it is: the next `Query` places the newcomer and tests it as a loose body,
    // so it is found in the same frame without a rebuild.
    void Add(BoxCollider2D& collider) {
        const Ref<Node>& node = collider.GetNode();
        bodies_.push_back({.collider = &collider,
                           .presence = collider.presence_ = ++lastPresence_,
                           .colliderAddress = &collider,
                           .nodeAddress = node.Get(),
                           .nodeLife = node.Identity()});
    }
    void Add(BoxTrigger2D& trigger) { triggers_.emplace_back(&trigger, trigger.presence_ = ++lastPresence_); }
    void Invalidate() { builtInFrame_ = -1; }

    /// Calls `visit` for each body whose bounds touch `area`.
    template <class F>
    void Query(const Rect& area, uint32_t layerMask, F visit) {
        // The indices in `filed_` and `loose_` hold only until `bodies_` is compacted, so whatever
        // drops bodies must also rebuild the grid or invalidate it.
        if (builtInFrame_ != Time::FrameCount()) Rebuild();
        for (; placed_ < bodies_.size(); ++placed_) {
            if (Place(bodies_[placed_])) loose_.push_back(static_cast<int>(placed_));
        }
        const auto test = [&](int index) {
            const Body& body = bodies_[index];
            // `Present` is asked again because a collider may have been disabled since the grid
            // was built. `visit` gets a reference into `bodies_`, so it must not enable a
            // collider, which could move that storage.
            if ((body.layerBit & layerMask) && body.bounds.Overlaps(area) && body.Present()) visit(body);
        };
        // A body is filed under its centre, and sticks out of that cell by at most `reach_`.
        const glm::ivec2 low = CellOf(area.min - reach_), high = CellOf(area.max + reach_);
        for (int row = low.y; row <= high.y; ++row) {
            // The cells of a row lie one after another in `filed_`, so one run from the first
            // cell's start to the start of the cell after the last covers them all.
            const int end = cellStarts_[row * kSide + high.x + 1];
            for (int i = cellStarts_[row * kSide + low.x]; i < end; ++i) test(filed_[i]);
        }
        for (const int index : loose_) test(index);
    }

private:
    static constexpr int kSide = 32;
    /// How far ahead placing asks for the bodies' colliders and nodes, which lie all over memory.
    static constexpr size_t kBodiesAhead = 4;
    /// Bodies larger than this many cells are tested by every query instead of widening all of them.
    static constexpr float kLargestFiled = 4;

    static bool Place(Body& body) {
        if (!body.Present()) return false;
        body.bounds = body.collider->Bounds();
        // The mask keeps the shift below 32; layer 33 would share bit 1.
        body.layerBit = 1u << (body.collider->GetNode()->Layer() & 31);
        return true;
    }

    glm::ivec2 CellOf(Vec2 point) const {
        const Vec2 cell = (point - origin_) / cellSize_;
        return {Index(cell.x), Index(cell.y)};
    }

    /// A place along one side of the grid as the index of its cell, held to the grid; 0 for not a number.
    static int Index(float cell) {
        // The limits are applied before the cast, since converting a float that does not fit an
        // int is undefined. Places outside the grid fall into its edge cells, for bodies and
        // queries alike.
        if (!(cell >= 1)) return 0;
        return cell < kSide - 1 ? static_cast<int>(cell) : kSide - 1;
    }

    void FitGrid() {
        Rect span = bodies_.empty() ? Rect{} : bodies_.front().bounds;
        float sizes = 0;
        for (const Body& body : bodies_) {
            span = span.Union(body.bounds);
            sizes += body.bounds.Width() + body.bounds.Height();
        }
        const float typicalSize = bodies_.empty() ? 1 : sizes / static_cast<float>(2 * bodies_.size());
        origin_ = span.min;
        // A cell is large enough for 32 of them to span everything, and at least half a typical
        // body. A span of 320 by 64 with bodies around 4 wide gives max(10, 2, 2) = 10. The last
        // term keeps `CellOf` from dividing by 0 when all the bodies are points in one place.
        cellSize_ = std::max({span.Width() / kSide, span.Height() / kSide, typicalSize / 2, 1e-3f});
    }

    /// Places the bodies that are present, and drops the others.
    void PlaceAll() {
        size_t kept = 0;
        for (size_t i = 0; i < bodies_.size(); ++i) {
            if (i + kBodiesAhead < bodies_.size()) {
                const Body& ahead = bodies_[i + kBodiesAhead];
                Prefetch(ahead.collider.Identity());
                Prefetch(ahead.colliderAddress, 128);
                Prefetch(ahead.nodeLife);
                Prefetch(ahead.nodeAddress, sizeof(Node));
            }
            if (!Place(bodies_[i])) continue;
            // Closes the gaps in place and keeps the order; a body already in its place is not
            // moved onto itself.
            if (kept != i) bodies_[kept] = std::move(bodies_[i]);
            ++kept;
        }
        bodies_.erase(bodies_.begin() + static_cast<std::ptrdiff_t>(kept), bodies_.end());
    }

    void Rebuild() {
        builtInFrame_ = Time::FrameCount();
        PlaceAll();
        // Taken after `PlaceAll`, which may have shortened the list; bodies from here on are those
        // added later.
        placed_ = bodies_.size();
        FitGrid();
        reach_ = Vec2(0);
        loose_.clear();
        cells_.clear();
        cellStarts_.fill(0);
        for (size_t i = 0; i < bodies_.size(); ++i) {
            const Rect& bounds = bodies_[i].bounds;
            if (std::max(bounds.Width(), bounds.Height()) > kLargestFiled * cellSize_) {
                loose_.push_back(static_cast<int>(i));
                continue;
            }
            const glm::ivec2 cell = CellOf(bounds.Center());
            cells_.emplace_back(cell.y * kSide + cell.x, i);
            ++cellStarts_[cells_.back().first];
            // Only filed bodies widen the queries, as the loose ones are tested every time.
            reach_ = glm::max(reach_, bounds.Size() * 0.5f);
        }
        // A counting sort: the sums are each cell's end, and filing from the back walks them down to its start.
        std::partial_sum(cellStarts_.begin(), cellStarts_.end(), cellStarts_.begin());
        // Counts of 2, 0, 3 have become the ends 2, 2, 5, and filing turns them into the starts 0,
        // 2, 2. The extra last element belongs to no cell and keeps the total, which serves as the
        // end of the last cell.
        filed_.resize(cells_.size());
        for (auto entry = cells_.rbegin(); entry != cells_.rend(); ++entry)
            filed_[--cellStarts_[entry->first]] = entry->second;
    }

    void FireTriggers() {
        std::erase_if(triggers_,
                      [](const auto& entry) { return !entry.first || entry.first->presence_ != entry.second; });
        // With no triggers left there may be no query to rebuild the grid, and entries of disabled
        // colliders would pile up.
        if (triggers_.empty()) std::erase_if(bodies_, [](const Body& body) { return !body.Present(); });
        Invalidate();
        // Returns before `lastCenter_` is touched, so a move made while time stands still is swept
        // once time runs again.
        if (Time::DeltaTime() == 0) return;
        // Handlers may enable triggers, which can move the storage of `triggers_`: hence the index
        // and the copied entry. The count is taken beforehand, so the new ones wait for the next
        // run.
        for (size_t i = 0, count = triggers_.size(); i < count; ++i) {
            const auto [trigger, presence] = triggers_[i];
            if (!trigger || trigger->presence_ != presence) continue;
            FindEntered(*trigger);
            for (const auto& [share, body] : entered_) {
                // Checked before each call, as an earlier handler may have disabled or destroyed
                // the trigger or the collider.
                if (trigger && trigger->presence_ == presence && body.Present()) trigger->onEnter.Fire(*body.collider);
            }
        }
    }

    void FindEntered(BoxTrigger2D& trigger) {
        const Node& node = *trigger.GetNode();
        const Vec2 center = node.TransformPoint(Vec3(trigger.offset, 0));
        const Vec2 axis = Normalized(Vec2(node.Right()));
        // Stores the new centre and starts from the old one. With none stored, after an enable or
        // `Teleported`, the motion is zero and only what overlaps here is found. Size and turn are
        // today's for the whole way.
        const TurnedBox box{std::exchange(trigger.lastCenter_, center).value_or(center),
                            glm::abs(trigger.size * Vec2(node.LossyScale())) * 0.5f,
                            axis == Vec2(0) ? Vec2(1, 0) : axis};
        const Vec2 motion = center - box.center;
        const Rect start = box.Bounds();
        entered_.clear();
        // `wasTouching_` takes the contacts of the last run, and the trigger gets the former
        // scratch list to refill, so both keep their memory.
        wasTouching_.swap(trigger.touching_);
        trigger.touching_.clear();
        // The box does not turn on its way, so the bounds at both ends together enclose the whole
        // sweep.
        Query(start.Union({start.min + motion, start.max + motion}), trigger.layerMask, [&](const Body& body) {
            const auto share = box.Sweep(motion, body.bounds);
            if (!share) return;
            trigger.touching_.push_back(body.presence);
            // Each contact is noted, but only new ones are reported: after {3, 7}, touching 7 and
            // 9 enters 9 alone. The binary search relies on the list being sorted at the end of
            // each run.
            if (!std::ranges::binary_search(wasTouching_, body.presence)) entered_.emplace_back(*share, body);
        });
        // Mostly none or one: a call to sort would cost more than the test.
        if (trigger.touching_.size() > 1) std::ranges::sort(trigger.touching_);
        if (entered_.size() > 1) {
            // Equal shares, such as several overlaps at the start, go by presence, so the order
            // does not depend on the grid.
            std::ranges::sort(entered_, {}, [](const auto& hit) { return std::pair(hit.first, hit.second.presence); });
        }
    }

    std::vector<Body> bodies_;
    std::vector<std::pair<Ref<BoxTrigger2D>, uint64_t>> triggers_;
    uint64_t lastPresence_ = 0;

    int64_t builtInFrame_ = -1;
    size_t placed_ = 0;
    Vec2 origin_, reach_;
    float cellSize_ = 1;
    std::array<int, kSide * kSide + 1> cellStarts_{};
    std::vector<int> filed_, loose_;

    // Scratch space, kept to spare allocations.
    std::vector<std::pair<int, int>> cells_;
    std::vector<std::pair<float, Body>> entered_;
    std::vector<uint64_t> wasTouching_;
};

Rect BoxCollider2D::Bounds() const {
    const Node& node = *GetNode();
    // Takes the node's position and scale but not its turn. A mirrored node has a negative scale,
    // hence the absolute value: size (2, 1) at scale (-3, 2) becomes 6 by 2.
    return Rect::FromCenter(node.TransformPoint(Vec3(offset, 0)), glm::abs(size * Vec2(node.LossyScale())));
}

int BoxCollider2D::InstanceId() const { return GetNode()->InstanceId(); }

void BoxCollider2D::OnEnable() { Immortal<PhysicsWorld>().Add(*this); }

// The world's entry stays behind but no longer matches, so this is cheap and can be done from
// inside a handler.
void BoxCollider2D::OnDisable() { presence_ = 0; }

void BoxTrigger2D::OnEnable() {
    // Forgetting the old place and contacts keeps a reused object from sweeping across the world,
    // and lets it report what it already overlaps.
    lastCenter_.reset();
    touching_.clear();
    Immortal<PhysicsWorld>().Add(*this);
}

void BoxTrigger2D::OnDisable() { presence_ = 0; }

template <class Test>
static void Collect(const Rect& area, uint32_t layerMask, Physics2D::Found& found, Test touches) {
    found.clear();
    Immortal<PhysicsWorld>().Query(area, layerMask, [&](const PhysicsWorld::Body& body) {
        if (touches(body.bounds)) found.push_back(body.collider.Get());
    });
}

void Physics2D::OverlapCircle(Vec2 center, float radius, uint32_t layerMask, Found& found) {
    Collect(Rect::FromCenter(center, Vec2(2 * radius)), layerMask, found, [=](const Rect& bounds) {
        // The gap to the nearest point of the rectangle, zero if the centre is inside. A nearest
        // point at (3, 4) from the centre gives 25, which a radius of 5 just touches.
        const Vec2 gap = glm::clamp(center, bounds.min, bounds.max) - center;
        return glm::dot(gap, gap) <= radius * radius;
    });
}

void Physics2D::OverlapBox(Vec2 center, Vec2 size, float degrees, uint32_t layerMask, Found& found) {
    const TurnedBox box{center, glm::abs(size) * 0.5f, Rotate(Vec2(1, 0), degrees)};
    Collect(box.Bounds(), layerMask, found, [&](const Rect& bounds) { return box.Sweep(Vec2(0), bounds).has_value(); });
}

void Physics2D::OverlapArea(Vec2 corner, Vec2 oppositeCorner, uint32_t layerMask, Found& found) {
    const Rect area{glm::min(corner, oppositeCorner), glm::max(corner, oppositeCorner)};
    Collect(area, layerMask, found, [](const Rect&) { return true; });
}

void Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask, Found& found) {
    OverlapArea(point, point, layerMask, found);
}

void Physics2D::SyncTransforms() { Immortal<PhysicsWorld>().Invalidate(); }

}  // namespace wk
