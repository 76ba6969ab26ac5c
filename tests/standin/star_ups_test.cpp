/*
 * Sends the star-up commands for a hero, a fortress skin and a mercenary as a player's client and
 * checks what is refused, with which text, and what is spent. A table holds the fragment ids, the
 * price and the refusal text of each climber, and one loop takes them all through the same steps.
 * StarUp turns the table's climber into the matching command.
 */
#include <gtest/gtest.h>

#include "config/enums/default_ids.h"
#include "config/enums/error_code.h"
#include "proto/growth/ctl_hero.pb.h"
#include "proto/growth/ctl_mercenary.pb.h"
#include "proto/growth/ctl_skill.pb.h"
#include "tests/standin/standin_fixture.h"

namespace wk::standin {
namespace {

enum class Climber { kHero, kFortress, kMercenary };

constexpr int kDefaultFortress = 1;
constexpr int kMercenary = 90500101;
constexpr int kMercenaryContract = 10260001;

class StarUpTest : public StandinTest {
protected:
    // Gives back the status that Call leaves in the client, 0 when the star went up. The refusal
    // text is left in client.refusal, so check it before another command is sent.
    int StarUp(Climber climber, bool useCommon) {
        switch (climber) {
            case Climber::kHero: {
                md::UpgradeHero request;
                request.set_id(kDefaultHeroId);
                request.set_usecommonfragment(useCommon);
                Call<md::CMD_UPGRADE_HERO>(request);
                break;
            }
            case Climber::kFortress: {
                md::UpgradeFortressSkin request;
                request.set_id(kDefaultFortress);
                request.set_usecommonfragment(useCommon);
                Call<md::CMD_UPGRADE_FORTRESS_SKIN>(request);
                break;
            }
            case Climber::kMercenary: {
                md::UpgradeMercenary request;
                request.set_id(kMercenary);
                request.set_usecommonfragment(useCommon);
                Call<md::CMD_UPGRADE_MERCENARY>(request);
                break;
            }
        }
        return client.status;
    }
};

TEST_F(StarUpTest, ShortFragmentsAreRefusedWithTheClimbersOwnTextAndNothingTaken) {
    struct Case {
        const char* name;
        Climber climber;
        int fragment;
        int common;
        int needed;  ///< For the first star-up.
        const char* text;
    };
    const Case cases[] = {
        {"hero", Climber::kHero, 90200101, 90200001, 10, "道具不足"},
        {"fortress", Climber::kFortress, 70200001, 70200099, 10, "碎片不足"},
        {"mercenary", Climber::kMercenary, 10250001, 10250000, 5, "碎片不足"},
    };
    // The mercenary's row needs a mercenary to raise, so it is unlocked before the loop; the
    // assertion stops the test here if that fails.
    Give(kMercenaryContract, 1);
    md::UnlockMercenary unlock;
    unlock.set_id(kMercenary);
    Call<md::CMD_UNLOCK_MERCENARY>(unlock);
    ASSERT_EQ(client.status, 0);

    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Two short of the star, with one common fragment: too few even when common ones may make up the rest.
        Give(each.fragment, each.needed - 2);
        Give(each.common, 1);
        // For the hero this is 8 fragments without common ones and 9 with them, against 10 needed.
        // Both tries start from the same holdings, so the counts below cover both refusals.
        for (const bool useCommon : {false, true}) {
            EXPECT_EQ(StarUp(each.climber, useCommon), Configs::ERROR_CODE_COMMON_ITEM_NOT_ENOUGH) << useCommon;
            EXPECT_EQ(client.refusal, each.text) << useCommon;
        }
        EXPECT_EQ(Count(each.fragment), each.needed - 2);
        EXPECT_EQ(Count(each.common), 1);

        // The second common fragment closes the gap exactly: 8 and 2 make the 10 of the hero, 3
        // and 2 the 5 of the mercenary. Both counts must then end at 0, which also leaves nothing
        // over.
        Give(each.common, 1);
        EXPECT_EQ(StarUp(each.climber, false), Configs::ERROR_CODE_COMMON_ITEM_NOT_ENOUGH) << "common ones not allowed";
        EXPECT_EQ(client.refusal, each.text);
        EXPECT_EQ(StarUp(each.climber, true), 0);
        EXPECT_EQ(Count(each.fragment), 0);
        EXPECT_EQ(Count(each.common), 0);
    }
}

}  // namespace
}  // namespace wk::standin
