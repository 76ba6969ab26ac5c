#pragma once

#include <memory>

#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/scene/node.h"

namespace wk {

class TurtleCell;

/// A board cell's (column, row).
using TurtleCoord = glm::ivec2;

/// The turtle match's constants: colours, scales, flight times, sounds and reward sizes.
struct TurtleGameEnum {
    static constexpr int TURTLE_COLOR_TOTAL_COUNT = 10;
    static constexpr float TURTLE_UNOPEN_SCALE = 0.5f;
    static constexpr float TURTLE_PLACE_SCALE = 1.0f;
    static constexpr float TURTLE_RECYCLE_SCALE = 0.5f;
    static constexpr float TURTLE_BREAK_MOVE = 50.0f;
    static constexpr float TURTLE_DROP_ANIMATION = 0.4f;
    static constexpr float TURTLE_PLACE_ANIMATION = 0.3f;
    static constexpr float TURTLE_BREAK_ANIMATION = 0.6f;
    static constexpr float TURTLE_RECYCLE_ANIMATION = 0.3f;

    static constexpr int AUDIO_DOUBLE_MATCH = 20027;
    static constexpr int AUDIO_THREE_MATCH = 20028;
    static constexpr int AUDIO_LUCKY_COLOR = 20029;
    static constexpr int AUDIO_ADD_5 = 20030;
    static constexpr int AUDIO_CLEAR_TABLE = 20031;
    static constexpr int AUDIO_ADD_1 = 20032;
    static constexpr int AUDIO_TURTLE_MOVE = 20033;

    static constexpr int LUCKY_REWARD_NUM = 1;
    static constexpr int DOUBLE_REWARD_NUM = 1;
    static constexpr int THREE_REWARD_NUM = 5;
    static constexpr int CLEAR_TABLE_REWARD_NUM = 5;

    enum class TurtleState { None = 0, Pick = 1, UnOpen = 2, Place = 3, Recycle = 4 };
    /// 1 to 7 are the wire's match kinds; `None` keys the turtles handed out.
    enum class MatchType {
        None = -1,
        Double = 1,
        Three = 2,
        LuckyColor = 3,
        ClearTable = 4,
        ClearTableWithFull = 5,
        DoubleWithLucky = 6,  // the wire spells these two "Withlucky"
        ThreeWithLucky = 7
    };
    enum class TurtleGameState { None = 0, Ready = 1, Start = 2, Playing = 3, Revive = 4, End = 5 };
};

/// One turtle: its colour, where its last flight ended and the cell it sits in.
class TurtleTile {
public:
    /// A random colour.
    TurtleTile();
    explicit TurtleTile(int colorId);

    int Id() const { return _id; }
    int TurtleInstanceID() const { return _turtleInstanceID; }
    TurtleGameEnum::TurtleState State() const { return _state; }
    void SetState(TurtleGameEnum::TurtleState state) { _state = state; }
    TurtleCell* Cell() const { return _cell; }
    /// Leaves the cell it sits in, then takes `cell` (none for null).
    void ResetCell(TurtleCell* cell);
    void OnDestroy() { _cell = nullptr; }

    Vec3 Position{};

private:
    int _id = 0;
    TurtleCell* _cell = nullptr;
    TurtleGameEnum::TurtleState _state = TurtleGameEnum::TurtleState::None;
    int _turtleInstanceID = 0;
    static inline int _instanceID = -1;
};

using TurtleTilePtr = std::shared_ptr<TurtleTile>;

/// One cell of the 3x3 board: (column, row) and the turtle on it.
class TurtleCell {
public:
    TurtleCell(TurtleCoord coordinates, Ref<Node> transform)
        : _coordinates(coordinates), _transform(std::move(transform)) {}

    TurtleCoord Coordinates() const { return _coordinates; }
    TurtleTile* Turtle() const { return _turtleTile; }
    void SetTurtle(TurtleTile* tile) { _turtleTile = tile; }
    bool IsEmpty() const { return _turtleTile == nullptr; }
    const Ref<Node>& Trans() const { return _transform; }
    void OnDestroy() {
        _transform = {};
        _turtleTile = nullptr;
    }

private:
    TurtleCoord _coordinates;
    TurtleTile* _turtleTile = nullptr;
    Ref<Node> _transform;
};

}  // namespace wk
