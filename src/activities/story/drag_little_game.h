#pragma once

#include <string>
#include <vector>

#include "activities/story/story_game_panel.h"
#include "engine/scene/component.h"

namespace wk {

struct PointerEvent;

namespace LittleGame {

/// What both drag levels share: the speech box with its voice, the scheduled calls, and the end report.
class LevelBase : public Component {
public:
    /// Shows one line with its voice for that long.
    void textBox(const std::string& text, float seconds, const std::string& voice);
    void talkOver();
    /// Tells the story mini-game window that the level is won.
    void success();
    Task<> After(float seconds, Action action);

    float AudioLength() const { return audioLength; }

protected:
    void OnCreate() override;
    /// The speech box's neighbour: the mask, or a voice object.
    Ref<Node> Beside(std::string_view name) const;

    Ref<Node> textBottom;
    float audioLength = 0;
    std::string yuyin;
};

/// A drop target of a level: whether it takes an item, and what the item changes.
class DropTarget : public Component {
public:
    virtual bool checkState(const std::string& item, const std::string& targetName) = 0;
};

/// An item the player drags onto its targets. Let go anywhere, it is offered to them in turn, or goes back.
class DragItem : public Component {
public:
    void Setup(std::vector<Ref<Node>> targets, Vec2 limit);
    void Start() override;
    void Update() override;
    void OnTouchMove(const PointerEvent& event);
    void OnTouchEnd();

    std::vector<Ref<Node>> targetNodes;
    Vec2 moveLimit{0};
    Vec3 point{0};
};

/// Six girls in a lounge with their backs turned, each won round in turn by one gift.
class level2 : public LevelBase {
public:
    /// Persons whose last fade has ended, for every level of this kind.
    static inline int win = 0;
    void winConst() { ++win; }
    void Start() override;
    void Update() override;
    void jieshuyu();

    int choseLevel = 1;
};

/// A level-2 target: a girl's back, which fades once the step's gift is given.
class BaseState2 : public DropTarget {
public:
    bool checkState(const std::string& item, const std::string& targetName) override;
    void HandleEvent();
    void Update() override;
    void Start() override;

private:
    level2& Level() const;
    Ref<Node> Person(const Ref<Node>& list) const;

    std::string name1;
    /// Every target of a level finds the same two lists under their common parent; each keeps them, as a value shared
    /// by all would outlive its level.
    Ref<Node> nvList1;
    Ref<Node> nvList2;
    /// Seconds into the fade of the person who stays; below 0 while none runs. A person gone with the level ends it.
    float fadeTime = -1;
    float fadeFrom = 0;
    Ref<Node> fading;
};

/// A back-walking parlour, made bearable by four props in any order.
class level003 : public LevelBase {
public:
    static inline int win = 0;
    void winConst() { ++win; }
    void Start() override;
    void Update() override;
    void kaijuyuyin();
    void kaijuOver();
    void jieshuyu();
    void success();
};

/// A level-003 target: takes its own prop once.
class BaseState003 : public DropTarget {
public:
    bool checkState(const std::string& item, const std::string& targetName) override;
};

/// The items of each level are the same component.
using levelItem2 = DragItem;
using levelItem003 = DragItem;

}  // namespace LittleGame

/// The drag games' panel: it loads the level and tunes its voices to the interface's volume.
class OuterDragLittleGamePanel : public StoryGamePanel {
    void OnLevelLoaded(const Ref<Node>& level) override;
};

}  // namespace wk
