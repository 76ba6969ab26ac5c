#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "ui/framework/ui_element.h"

namespace wk {

/// A tester's controls over the running battle: skills, attack, monsters, the wall, speed and automatic play. The
/// title bar (BattleTitlePanel) opens it; its HandleBattleGMGroup and HandleGMSpawnMons are this group's.
class BattleGMGroup : public UIResBase {
public:
    /// Five quick taps on the button open the group. In a player's build it is there for game managers only.
    void OpenWith(const Ref<Node>& button);
    void HandleBattleGMGroup();
    /// One slot's choice of the monster that the spawn buttons bring. Given the list's texts, made once for all six
    /// slots, rather than the "SpawnMonsGroup" node, whose paths the group reaches itself.
    void HandleGMSpawnMons(int slot, const std::vector<std::string>& names);

private:
    void OnButtonClick();
    void SetUpHero();
    void SetUpMonsters();
    void SetUpWall();
    void SetUpSpeed();
    void StartStream();
    void SpawnFromSlots(int rounds) const;
    void SpawnAtRandom() const;
    const std::string& Typed(const char* input) const;
    void Type(const char* input, const std::string& text) const;

    /// The skill and the monster of each choice; the dropdowns hold their texts (_skillOptionsDisplay and
    /// _monsOptionsDisplay).
    std::vector<int> _skillOptionsSelect;
    std::vector<int> _monsOptionsSelect;
    /// The monster of each slot that has one.
    OrderedMap<int, int> selectMonsIDs;
    float _lstBtnGMTime = 0;
    int _btnGMNum = 0;
    /// The running stream's timer; -1 while none runs.
    int _onclickFullScreenMonsTimerId = -1;
    int streamStagesLeft_ = 0;
    float _gameSpeed = -1;
};

}  // namespace wk
