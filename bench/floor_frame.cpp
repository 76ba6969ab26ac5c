/*
 * Does the bare work of a crowded battle frame on flat arrays and times it by the thread's
 * processor clock. Floor sizes its arrays and scatters the crowd once; each Frame then moves the
 * monsters, lists them by grid cell, moves the bullets against those lists, and builds, sorts and
 * expands the quads into vertices. Positions carry over from frame to frame, and the fixed seed
 * gives the same crowd for the same number of monsters. FloorFrameMilliseconds runs 60 frames
 * untimed and averages the 540 after them.
 */
#include "bench/floor_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <vector>

namespace wk {
namespace {

constexpr int kBullets = 300;
constexpr int kGrid = 32;
constexpr int kFrames = 600;
constexpr int kWarmUpFrames = 60;
constexpr float kFieldWidth = 10;
constexpr float kFieldHeight = 16;
constexpr float kHitDistanceSquared = 0.09f;

struct Vertex {
    float x, y, u, v;
    std::uint32_t colour;
};

struct Quad {
    std::uint64_t key;
    float x, y, turn, scale;
};

}  // namespace

double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

namespace {

/// Everything is made before the first frame, so that a frame allocates nothing.
class Floor {
public:
    explicit Floor(int monsters)
        : n_(monsters),
          quads_(monsters * 7 + 500),
          mx_(n_),
          my_(n_),
          mvx_(n_),
          mvy_(n_, -0.02f),
          hp_(n_, 100),
          bx_(kBullets),
          by_(kBullets),
          bvx_(kBullets),
          bvy_(kBullets, 0.3f),
          head_(kGrid * kGrid),
          next_(n_),
          q_(quads_),
          vb_(quads_ * 4) {
        std::uint32_t seed = 1;
        // Takes 16 bits of the state as a fraction below 1 and scales it to the limit. Bits of
        // 0x8000 give 0.5, so below(1000) is 500 and the x made from it is 500 / 100 - 5 = 0.
        const auto below = [&seed](int limit) {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8 & 0xffff) / 65536.0f * static_cast<float>(limit);
        };
        for (int i = 0; i < n_; ++i) {
            mx_[i] = below(1000) / 100 - kFieldWidth / 2;
            my_[i] = below(1600) / 100;
        }
        for (int i = 0; i < kBullets; ++i) {
            bx_[i] = below(1000) / 100 - kFieldWidth / 2;
            by_[i] = below(1600) / 100;
        }
    }

    void Frame() {
        // -1 marks an empty cell and also ends a cell's list.
        std::fill(head_.begin(), head_.end(), -1);
        for (int i = 0; i < n_; ++i) {
            mx_[i] += mvx_[i];
            my_[i] += mvy_[i];
            if (my_[i] < 0) my_[i] += kFieldHeight;
            const int cell = Cell(mx_[i], my_[i]);
            // Puts the monster at the front of its cell's list without allocating. If 3 and then 8
            // fall into one cell, head_ is 8, next_[8] is 3 and next_[3] is -1.
            next_[i] = head_[cell];
            head_[cell] = i;
        }
        for (int b = 0; b < kBullets; ++b) MoveBullet(b);
        for (int i = 0; i < quads_; ++i) {
            // The quads are dealt out to the monsters in turn, which needs at least one monster.
            const int m = i % n_;
            // The layer sits above bit 40 and the height in thousandths below it, so quads sort by
            // layer first and by height within it. Quad 9 at height 2.5 gets 2 << 40 | 2500. The
            // wrap above keeps heights from being negative, as the unsigned cast needs.
            q_[i] = {std::uint64_t(i % 7) << 40 | std::uint64_t(my_[m] * 1000), mx_[m], my_[m], 0.1f * i, 1};
        }
        std::sort(q_.begin(), q_.end(), [](const Quad& a, const Quad& b) { return a.key < b.key; });
        for (int i = 0; i < quads_; ++i) {
            const float c = std::cos(q_[i].turn), s = std::sin(q_[i].turn);
            for (int k = 0; k < 4; ++k) {
                // Bit 0 of k picks the side and bit 1 the height: corner 2 is (-0.5, 0.5) with
                // texture coordinates (0, 1). The corner is turned about the centre before it is
                // moved into place.
                const float lx = (k & 1) ? .5f : -.5f, ly = (k & 2) ? .5f : -.5f;
                vb_[i * 4 + k] = {q_[i].x + c * lx - s * ly, q_[i].y + s * lx + c * ly, float(k & 1), float(k >> 1),
                                  0xffffffffu};
            }
        }
    }

    /// A written vertex, for the compiler to keep the work.
    float Sample() const { return vb_[7].x; }

    long hits = 0;

private:
    // Clamped because the far edge falls outside: x = 0 gives column 16, while x = 5 gives 32,
    // which becomes 31.
    static int Column(float x) { return std::clamp(int((x + kFieldWidth / 2) / kFieldWidth * kGrid), 0, kGrid - 1); }
    static int Row(float y) { return std::clamp(int(y / kFieldHeight * kGrid), 0, kGrid - 1); }
    static int Cell(float x, float y) { return Row(y) * kGrid + Column(x); }

    void MoveBullet(int b) {
        bx_[b] += bvx_[b];
        by_[b] += bvy_[b];
        if (by_[b] > kFieldHeight) by_[b] -= kFieldHeight;
        const int gx = Column(bx_[b]), gy = Row(by_[b]);
        // A hit reaches 0.3, less than a cell's width of 10 / 32 = 0.3125 and its height of 0.5,
        // so the bullet's own cell and its neighbours hold every monster it can hit. A longer
        // reach or a finer grid would need a wider search.
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int cx = gx + dx, cy = gy + dy;
                if (cx < 0 || cy < 0 || cx >= kGrid || cy >= kGrid) continue;
                for (int m = head_[cy * kGrid + cx]; m >= 0; m = next_[m]) {
                    const float ddx = mx_[m] - bx_[b], ddy = my_[m] - by_[b];
                    if (ddx * ddx + ddy * ddy < kHitDistanceSquared) {
                        // Nothing dies or is spent here, so the crowd stays the same size through
                        // the run, and one bullet may hit several monsters in a frame.
                        hp_[m] -= 1;
                        ++hits;
                    }
                }
            }
        }
    }

    // Members are initialised in the order of their declaration, so these two must stay ahead of
    // the arrays sized from them. 300 monsters make 300 * 7 + 500 = 2600 quads and 10400 vertices.
    int n_, quads_;
    std::vector<float> mx_, my_, mvx_, mvy_, hp_;
    std::vector<float> bx_, by_, bvx_, bvy_;
    std::vector<int> head_, next_;
    std::vector<Quad> q_;
    std::vector<Vertex> vb_;
};

}  // namespace

double FloorFrameMilliseconds(int monsters) {
    Floor floor(monsters);
    for (int frame = 0; frame < kWarmUpFrames; ++frame) floor.Frame();
    const double start = ThreadMilliseconds();
    for (int frame = kWarmUpFrames; frame < kFrames; ++frame) floor.Frame();
    volatile float kept = floor.Sample() + static_cast<float>(floor.hits);
    static_cast<void>(kept);
    return (ThreadMilliseconds() - start) / (kFrames - kWarmUpFrames);
}

}  // namespace wk
