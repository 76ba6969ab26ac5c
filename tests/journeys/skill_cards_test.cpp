/*
 * Orders three skill cards at the factory, completes the order for diamonds and puts one card into
 * the loadout. Taps go through the client's windows, while ServerFactory shows what the server has
 * stored after each step and Owned gives the client's item count. The steps depend on each other:
 * the card id read from the queue identifies the stock and the loadout entry later.
 */
#include <gmock/gmock.h>

#include "config/enums/item_type.h"
#include "config/tables/battle_skill_buff.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "standin/features/skill_cards.h"
#include "tests/support/client_test.h"

namespace wk {
namespace {

constexpr int kDiamond = ToInt(EItemType::Diamond);

/// The veteran's factory, idle and empty, and a first plan whose slots hold only their base skills.
class SkillCardsJourney : public ClientTest {
protected:
    void SetUp() override {
        EnterLobby([](standin::Player& player) {
            auto& factory = standin::skill_cards::Of(player);
            // The right side is built in full before it is assigned, so the plans survive while
            // every other field returns to its default.
            factory = {.plans = factory.plans};
            // Only plan 0 is emptied; the final check reads its first slot.
            for (auto& [index, slot] : factory.plans[0]) slot.cards.clear();
        });
    }

    // Returns a copy taken at the moment of the call, so it has to be called again after each step
    // that changes the factory.
    standin::SkillCardFactoryState ServerFactory() {
        standin::SkillCardFactoryState state;
        Server().EditPlayer([&](standin::Player& player) { state = standin::skill_cards::Of(player); });
        return state;
    }
    static int Owned(int itemId) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(itemId); }
};

TEST_F(SkillCardsJourney, OrderCardsFinishThemAtOnceAndPutOneIntoTheLoadout) {
    driver.Tap("horBtns/btnChallenge");
    driver.WaitFor(PanelModel::MainCastlePanel);
    driver.Tap("skillBtn");
    driver.WaitFor(WindowModel::SkillPreparationMainView);
    driver.WaitFor(PanelModel::SkillPreparationProducePanel);
    driver.Advance(0.6f);

    // The gun's first card, three of them.
    driver.Tap("SkillPreparationCardItem/btnClick");
    driver.WaitFor(WindowModel::SkillPreparationCardQuickSelectView);
    driver.Tap("btnAdd");
    driver.Tap("btnAdd");
    // Two additions lead to 3 because the count opens at 1.
    EXPECT_EQ(driver.TextOf("inputField"), "3");
    driver.Tap("btnSure");
    driver.WaitForClosed(WindowModel::SkillPreparationCardQuickSelectView);
    driver.Advance(0.5f);
    // The id comes from the server's queue, so the test does not depend on which card is listed
    // first.
    const int card = ServerFactory().queue.at(0).cardId;
    EXPECT_EQ(ServerFactory().queue.at(0).count, 3);
    EXPECT_TRUE(driver.Shows(Configs::BattleSkillBuff().At(card).BuffSkillName));

    // Finished at once, for the diamonds the price window names.
    const int diamonds = Owned(kDiamond);
    driver.Tap("completeBtn");
    driver.WaitFor(WindowModel::CommonMsgPopWithIconView);
    driver.Tap("CommonMsgPopWithIconView/btnSure");
    driver.Advance(1.0f);
    EXPECT_THAT(ServerFactory().queue, testing::IsEmpty());
    EXPECT_EQ(ServerFactory().stock.at(card), 3);
    // The price is not fixed here; the balance only has to fall.
    EXPECT_LT(Owned(kDiamond), diamonds);
    EXPECT_TRUE(driver.Shows("剩余3张"));

    // Into the first slot of the loadout, which the server stores when the card window closes.
    driver.Tap("skillConfigBtn");
    driver.WaitFor(WindowModel::PlunderSkillSettingConfigView);
    driver.Advance(0.6f);
    driver.Tap("SkillSettingItem/skillConfigBtn");
    driver.WaitFor(WindowModel::PlunderSkillCardConfigView);
    driver.Advance(0.6f);
    driver.Tap("PlunderSkillCardConfigView/SkillPreparationCardItem/btnClick");
    // The text stops at the slash, so the total after it does not matter.
    EXPECT_TRUE(driver.Shows("已装备1/"));
    driver.Tap("sureBtn");
    driver.WaitForClosed(WindowModel::PlunderSkillCardConfigView);
    driver.Advance(0.5f);
    // Exactly one card is expected, which holds because SetUp cleared the slot.
    EXPECT_THAT(ServerFactory().plans[0][0].cards, testing::ElementsAre(card));
}

}  // namespace
}  // namespace wk
