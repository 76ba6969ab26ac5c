#pragma once

#include <string>

#include "battle/actors/map_obj.h"
#include "battle/view/current_battle.h"
#include "tools/drive/driver.h"
#include "tools/drive/sight.h"

namespace wk {

/// What the sight check finds of the wall's change label while it punches, up to more than twice its size, after a
/// four-digit loss and a heal that leave the wall nearly empty, half full and nearly full: the label stands over the
/// end of the wall's bar, so these are the places where the buttons beside the bar could cover it.
inline drive::Faults WallChangeLabelFaults(drive::Driver& driver) {
    constexpr int kChange = 4444;
    constexpr int kFramesPunched = 20;
    MapObj& map = CurrentBattle::Map();
    WallData& wall = map.wallData;
    wall.maxWallHp = 10 * kChange;
    drive::Faults found;
    for (const int left : {kChange / 4, wall.maxWallHp / 2, wall.maxWallHp - kChange / 4}) {
        for (const bool heals : {false, true}) {
            wall.wallHp = heals ? left - kChange : left + kChange;
            if (heals) {
                map.RecoverHp(kChange);
            } else {
                map.OnWallBeHit(-kChange, nullptr, WallHitType::MonsHit, map.uid);
            }
            for (int frame = 0; frame < kFramesPunched; ++frame) {
                driver.Step();
                for (const std::string& fault : drive::WorldTextsUnderControls()) {
                    if (fault.find("TextChange") != fault.npos) found.push_back(fault);
                }
            }
        }
    }
    return found;
}

}  // namespace wk
