#include "tools/drive/figures.h"

#include <gmock/gmock.h>

#include "engine/template/template.h"
#include "tests/support/log_capture.h"

namespace wk::drive {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// A list of rows on screen while this lives.
struct Shown {
    explicit Shown(const std::string& rows)
        : root(Template::Parse("<Canvas><Column anchor=\"fill\">" + rows + "</Column></Canvas>", "View")
                   ->Instantiate()) {
        StepFrames(1);
    }
    ~Shown() { root->DestroyNow(); }

    Ref<Node> root;
};

std::string PlayerRow(const std::string& name, int level) {
    return "<Row><Box name=\"HeadItem\" size=\"80\"/><Text name=\"textName\" text=\"" + name +
           "\"/><Text name=\"textLv\" text=\"Lv." + std::to_string(level) + "\"/></Row>";
}

std::string HeroRow(const std::string& name, int stars) {
    return "<Row><Text name=\"heroName\" text=\"" + name + "\"/><Text name=\"starText\" text=\"" +
           std::to_string(stars) + "★\"/></Row>";
}

/// The currency bar with the account's coins and diamonds.
std::string CoinBar(int coins, int diamonds) {
    const auto cell = [](int slot, const char* icon, int count) {
        return "<Box name=\"CoinBarItem" + std::to_string(slot) + "\" size=\"200 60\"><Image name=\"icon\" sprite=\"" +
               icon + "\" size=\"50\"/><Text name=\"textNum\" text=\"" + std::to_string(count) + "\"/></Box>";
    };
    return "<Row>" + cell(1, "ItemIcon/coin", coins) + cell(2, "ItemIcon/diamond", diamonds) + "</Row>";
}

TEST(FiguresTest, ReadsTheFiguresBesideANameAndTellsWherePicturesDisagree) {
    std::map<std::string, std::vector<Figure>> pictures;
    pictures["Lobby"] = ReadFigures(Shown(PlayerRow("指挥官", 12) + HeroRow("守城人", 3)).root);
    EXPECT_EQ(pictures["Lobby"].size(), 2u);
    pictures["Profile"] = ReadFigures(Shown(PlayerRow("指挥官", 12) + HeroRow("守城人", 3)).root);
    EXPECT_THAT(Disagreements(pictures), IsEmpty());

    pictures["Rank"] = ReadFigures(Shown(PlayerRow("指挥官", 30)).root);
    EXPECT_THAT(Disagreements(pictures), ElementsAre(HasSubstr("Rank: shows level of \"指挥官\"")));
}

TEST(FiguresTest, LeavesOutWhatIsNotOneThingsFigure) {
    // A before and an after; a hero of another player, whose stars are that player's; a price beside a name.
    EXPECT_THAT(ReadFigures(Shown(HeroRow("守城人", 3) + HeroRow("守城人", 4)).root), IsEmpty());
    std::map<std::string, std::vector<Figure>> pictures;
    pictures["Own"] = ReadFigures(Shown(PlayerRow("指挥官", 12) + HeroRow("守城人", 1)).root);
    pictures["Other"] = ReadFigures(Shown(PlayerRow("苍岚", 24) + HeroRow("守城人", 5)).root);
    EXPECT_THAT(Disagreements(pictures), IsEmpty());
    EXPECT_THAT(
        ReadFigures(Shown(R"(<Row><Text name="textName" text="礼包"/><Text name="costLv" text="30"/></Row>)").root),
        IsEmpty());
}

TEST(FiguresTest, ReadsTheAccountsBalancesByTheirCurrencies) {
    std::map<std::string, std::vector<Figure>> pictures;
    pictures["Shop"] = ReadFigures(Shown(CoinBar(58400, 2360)).root);
    EXPECT_EQ(pictures["Shop"].size(), 2u);
    // The bar is the account's own, whoever else the picture shows.
    pictures["Profile"] = ReadFigures(Shown(PlayerRow("苍岚", 24) + CoinBar(58400, 2360)).root);
    EXPECT_THAT(Disagreements(pictures), IsEmpty());

    pictures["Vault"] = ReadFigures(Shown(CoinBar(58400, 2000)).root);
    EXPECT_THAT(Disagreements(pictures),
                ElementsAre(HasSubstr("Vault: shows balance of \"the account\" as \"diamond\"")));
}

TEST(FiguresTest, SurviveTheTripBetweenProcesses) {
    const Figure figure{"level", "指挥官", "12", "Lv.#"};
    Figure back;
    ASSERT_TRUE(DecodeFigure(EncodeFigure(figure), back));
    EXPECT_EQ(back.Key(), figure.Key());
    EXPECT_EQ(back.value, "12");
    EXPECT_FALSE(DecodeFigure("text \"a\" overflows", back));
}

}  // namespace
}  // namespace wk::drive
