#pragma once

#include <functional>

namespace wk::standin {
class Player;
}

namespace wk::drive {

using AccountEdit = std::function<void(standin::Player&)>;

/// The account that the gallery and most tests log in with: past the opening story, of some level, and stocked as a
/// player a few weeks in.
void MakeVeteran(standin::Player& player);

/// Three mercenaries raised a little, two of them fighting, with fragments and manuals to raise them further. Left
/// out of the veteran, whose battles other tests count on; the mercenary views and tests add it.
void HireMercenaries(standin::Player& player);

/// Those mercenaries and the blaster, with the other two fighting: the owl sniper and the blaster.
void FieldOwlAndAnvil(standin::Player& player);

/// The starter hero at three stars and a second hero at two, one skill placed and two slots open: the veteran's
/// roster.
void GatherHeroes(standin::Player& player);

/// A new player's roster in place of the veteran's: the starter alone, at one star, with no skill placed.
void KeepTheStarter(standin::Player& player);

/// The veteran with `hero` (at one star unless the roster holds it) in the field, as the battles show it.
AccountEdit FieldHero(int hero);

/// A feature's share of that account, such as levels passed or guides finished. Define one at namespace scope, in the
/// feature's file under gallery/.
struct VeteranTrait {
    explicit VeteranTrait(AccountEdit edit);
};

}  // namespace wk::drive
