#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "proto/city/db_city_manage.pb.h"
#include "standin/player.h"

// The skill-card factory and the loadouts as the server keeps them, open to the raid that takes the current plan's
// energy and cards.

namespace wk::standin {

/// One line of the factory's queue.
struct SkillCardQueueLine {
    int cardId = 0;
    int count = 0;
    WK_STATE(SkillCardQueueLine, cardId, count)
};

/// One slot of a loadout plan.
struct SkillCardSlot {
    int baseSkill = 0;
    std::vector<int> cards;
    WK_STATE(SkillCardSlot, baseSkill, cards)
};

struct SkillCardFactoryState {
    /// Finished cards in store, by card id.
    std::map<int, int> stock;
    std::vector<SkillCardQueueLine> queue;
    /// When the head card of the queue is done; 0 while the queue is empty.
    int64_t headEnd = 0;
    /// Plans 0 to 2, by slot index.
    std::map<int, std::map<int, SkillCardSlot>> plans;
    int currentPlan = 0;
    WK_STATE(SkillCardFactoryState, stock, queue, headEnd, plans, currentPlan)
};

namespace skill_cards {

/// The factory and the plans, with the cards that are due moved into store.
SkillCardFactoryState& Of(Player& player);
/// The current plan's slots that carry cards, as the battle receives them.
std::vector<md::SkillCardSetting> CurrentLoadout(Player& player);
/// The plunder energy that the current plan's cards cost.
int CurrentLoadoutEnergy(Player& player);

}  // namespace skill_cards

}  // namespace wk::standin
