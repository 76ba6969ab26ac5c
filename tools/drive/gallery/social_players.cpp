/*
 * Sorts seeded players by closeness in strength, then gives each a social tie by its place in the
 * list.
 */
#include "tools/drive/gallery/social_players.h"

#include <algorithm>

#include "standin/features/friends.h"

namespace wk::drive {

std::vector<standin::Player*> Neighbours(standin::Player& player, int count) {
    std::vector<standin::Player*> seeded;
    for (standin::Player* other : player.GetWorld().Players()) {
        if (other->IsSeeded()) seeded.push_back(other);
    }
    const int64_t fight = player.Role().bestfightvalue();
    // Distance first, so the cut keeps the closest: for 100 among 70, 90 and 120, a count of 2
    // keeps 90 and 120.
    std::ranges::stable_sort(
        seeded, {}, [fight](standin::Player* other) { return std::abs(other->Role().bestfightvalue() - fight); });
    seeded.resize(std::min<size_t>(seeded.size(), count));
    std::ranges::stable_sort(seeded, {}, [](standin::Player* other) { return other->Role().bestfightvalue(); });
    return seeded;
}

void MakeSocialCircle(standin::Player& player) {
    // Weakest first: of ten, 0 to 5 become friends, 6 is blocked and 7 to 9 apply; a shorter list
    // loses the applicants first.
    const auto others = Neighbours(player, 10);
    for (int i = 0; i < std::min<int>(6, others.size()); ++i) standin::friends::Befriend(player, *others.at(i));
    for (int i = 0; i < std::min<int>(2, others.size()); ++i) standin::friends::GiveGift(*others.at(i), player);
    if (others.size() > 6) standin::friends::BlackList(player, *others.at(6));
    for (size_t i = 7; i < others.size(); ++i) standin::friends::ApplyTo(*others.at(i), player);
}

}  // namespace wk::drive
