/*
 * Builds small node trees from template text, reads the figures they show and checks which
 * differences between pictures count as faults. Helpers write the markup of rows, bars and boards,
 * a scoped holder puts it on screen for as long as one read takes, and the figures go into a map
 * keyed by picture name. Most tests first show pictures that agree, then replace one entry and
 * expect one fault. Names, icons and containers in the markup matter as much as the text, since
 * they tell the reader what a number belongs to.
 */
#include "tools/drive/figures.h"

#include <gmock/gmock.h>

#include "engine/template/template.h"
#include "tests/support/log_capture.h"

namespace wk::drive {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

/// A list of rows on screen while this lives.
struct Shown {
    // Steps one frame after instantiating, so that the tree has been through a frame before a test
    // reads it.
    explicit Shown(const std::string& rows)
        : root(Template::Parse("<Canvas><Column anchor=\"fill\">" + rows + "</Column></Canvas>", "View")
                   ->Instantiate()) {
        StepFrames(1);
    }
    // Destroys the tree at once, so that one list is gone before the next is shown. In a call such
    // as ReadFigures(Shown(rows).root) the temporary lives to the end of the full expression: the
    // tree outlasts the read and is gone by the next statement.
    ~Shown() { root->DestroyNow(); }

    Ref<Node> root;
};

// The HeadItem box marks the row as a player's. The name goes into the markup unescaped, here and
// in the helpers below, so it must hold no quote, ampersand or angle bracket.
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
    // The icon's sprite tells which currency a cell counts: a fault on the second cell speaks of
    // "diamond", the last part of its path.
    const auto cell = [](int slot, const char* icon, int count) {
        return "<Box name=\"CoinBarItem" + std::to_string(slot) + "\" size=\"200 60\"><Image name=\"icon\" sprite=\"" +
               icon + "\" size=\"50\"/><Text name=\"textNum\" text=\"" + std::to_string(count) + "\"/></Box>";
    };
    return "<Row>" + cell(1, "ItemIcon/coin", coins) + cell(2, "ItemIcon/diamond", diamonds) + "</Row>";
}

TEST(FiguresTest, ReadsTheFiguresBesideANameAndTellsWherePicturesDisagree) {
    std::map<std::string, std::vector<Figure>> pictures;
    pictures["Lobby"] = ReadFigures(Shown(PlayerRow("指挥官", 12) + HeroRow("守城人", 3)).root);
    // One level and one star count.
    EXPECT_EQ(pictures["Lobby"].size(), 2u);
    pictures["Profile"] = ReadFigures(Shown(PlayerRow("指挥官", 12) + HeroRow("守城人", 3)).root);
    EXPECT_THAT(Disagreements(pictures), IsEmpty());

    // The level is 30 here and 12 in the two others. This picture has no hero row, and a figure
    // that a picture lacks is no disagreement.
    pictures["Rank"] = ReadFigures(Shown(PlayerRow("指挥官", 30)).root);
    EXPECT_THAT(Disagreements(pictures), ElementsAre(HasSubstr("Rank: shows level of \"指挥官\"")));
}

TEST(FiguresTest, LeavesOutWhatIsNotOneThingsFigure) {
    // A before and an after; a hero of another player, whose stars are that player's; a price beside a name.
    EXPECT_THAT(ReadFigures(Shown(HeroRow("守城人", 3) + HeroRow("守城人", 4)).root), IsEmpty());
    std::map<std::string, std::vector<Figure>> pictures;
    // The same hero has one star here and five in the next picture, yet nothing is reported,
    // because the player named beside the hero differs.
    pictures["Own"] = ReadFigures(Shown(PlayerRow("指挥官", 12) + HeroRow("守城人", 1)).root);
    pictures["Other"] = ReadFigures(Shown(PlayerRow("苍岚", 24) + HeroRow("守城人", 5)).root);
    EXPECT_THAT(Disagreements(pictures), IsEmpty());
    EXPECT_THAT(
        ReadFigures(Shown(R"(<Row><Text name="textName" text="礼包"/><Text name="costLv" text="30"/></Row>)").root),
        IsEmpty());
}

TEST(FiguresTest, FindsAnotherPlayerWearingTheOwnPlayersFace) {
    // The face is the sprite of the image inside the head box; two item icons serve as two
    // different faces.
    const auto row = [](const std::string& name, const char* face) {
        return "<Row><Box name=\"HeadItem\" size=\"80\"><Image name=\"imgIcon\" size=\"70\" sprite=\"" +
               std::string(face) + "\"/></Box><Text name=\"textName\" text=\"" + name + "\"/></Row>";
    };
    const std::string own = row("指挥官", "ItemIcon/coin");
    // The player's own row must be in the picture, since it shows which face is the own one; the
    // name and uid passed in tell that row from the others.
    EXPECT_THAT(BorrowedFaces(Shown(own + row("晨星", "ItemIcon/coin")).root, "指挥官", "100016"),
                ElementsAre(HasSubstr("\"晨星\" wears the face of the player \"指挥官\"")));
    EXPECT_THAT(BorrowedFaces(Shown(own + row("晨星", "ItemIcon/diamond")).root, "指挥官", "100016"), IsEmpty());
    // A row may keep the name in a text named for the uid; the own uid beside the own face is no other player.
    const auto uidRow = [](const std::string& label) {
        return "<Row><Box name=\"HeadItem\" size=\"80\"><Image name=\"imgIcon\" size=\"70\" "
               "sprite=\"ItemIcon/coin\"/></Box><Text name=\"textMemberUid\" text=\"" +
               label + "\"/></Row>";
    };
    EXPECT_THAT(BorrowedFaces(Shown(own + uidRow("晨星")).root, "指挥官", "100016"), SizeIs(1));
    EXPECT_THAT(BorrowedFaces(Shown(own + uidRow("100016")).root, "指挥官", "100016"), IsEmpty());
    // Two others may share a face; only the own one is the player's alone.
    EXPECT_THAT(
        BorrowedFaces(Shown(row("北境", "ItemIcon/coin") + row("晨星", "ItemIcon/coin")).root, "指挥官", "100016"),
        IsEmpty());
}

TEST(FiguresTest, ReadsTheAccountsBalancesByTheirCurrencies) {
    std::map<std::string, std::vector<Figure>> pictures;
    pictures["Shop"] = ReadFigures(Shown(CoinBar(58400, 2360)).root);
    EXPECT_EQ(pictures["Shop"].size(), 2u);
    // The bar is the account's own, whoever else the picture shows.
    pictures["Profile"] = ReadFigures(Shown(PlayerRow("苍岚", 24) + CoinBar(58400, 2360)).root);
    EXPECT_THAT(Disagreements(pictures), IsEmpty());

    // Only the diamonds change, from 2360 to 2000. The coins still agree, so exactly one fault is
    // expected.
    pictures["Vault"] = ReadFigures(Shown(CoinBar(58400, 2000)).root);
    EXPECT_THAT(Disagreements(pictures),
                ElementsAre(HasSubstr("Vault: shows balance of \"the account\" as \"diamond\"")));
}

TEST(FiguresTest, AFightValueIsOneFigureHoweverItIsWrittenAndWhereverItStands) {
    // Beside the player's name, and as the account's own where a window's rule states it beside no name.
    const auto beside = [](const std::string& fight) {
        return ReadFigures(Shown("<Row><Box name=\"HeadItem\" size=\"80\"/><Text name=\"textName\" text=\"指挥官\"/>"
                                 "<Text name=\"fightText\" text=\"" +
                                 fight + "\"/></Row>")
                               .root,
                           {}, "指挥官");
    };
    // No name stands beside this number, so the owner comes from the last argument; without it the
    // figure could not be matched with the one beside the player's name.
    const auto alone = [](const std::string& fight) {
        return ReadFigures(Shown("<Text name=\"fightCondition1\" text=\"当前最高战力: " + fight + "\"/>").root, {},
                           "指挥官");
    };
    std::map<std::string, std::vector<Figure>> pictures;
    pictures["Group"] = beside("15.2k");
    pictures["Rules"] = alone("15260");
    EXPECT_THAT(Disagreements(pictures), IsEmpty()) << "15.2k is 15,260 cut to a hundred";
    pictures["Rules"] = alone("5505");
    EXPECT_THAT(Disagreements(pictures), ElementsAre(HasSubstr("Rules: shows fight value of \"指挥官\"")));
    // Cut to a hundred, 15390 is 15.3k and not 15.2k. The comparison cuts and does not round:
    // 15260 would round to 15.3k, yet it agrees with 15.2k above.
    pictures["Rules"] = alone("15390");
    EXPECT_THAT(Disagreements(pictures), ElementsAre(HasSubstr("15390, where Group shows 15.2k")));
}

/// A list of hero cells, each with its mark for a hero not owned, shown on those not owned.
std::string Roster(const std::vector<std::pair<std::string, bool>>& heroes) {
    // Every cell carries the lock box, and an owned hero's is merely inactive. The box makes a
    // cell part of a roster, and its being active marks the hero as not owned.
    std::string cells;
    for (const auto& [name, owned] : heroes) {
        cells += "<Box name=\"Item\" size=\"200\"><Text name=\"textName\" text=\"" + name +
                 "\"/><Box name=\"rectLock\" size=\"100\" active=\"" + (owned ? "false" : "true") +
                 "\"><Text text=\"未拥有\"/></Box></Box>";
    }
    return "<Row name=\"roleScroll\">" + cells + "</Row>";
}

TEST(FiguresTest, EveryListOfTheAccountsHeroesOwnsAsMany) {
    std::map<std::string, std::vector<Figure>> pictures;
    // Two owned of three listed agree with two owned of two, because the owned are compared and
    // not the cells. With one owned, the second list disagrees.
    pictures["Heroes"] = ReadFigures(Shown(Roster({{"守城人岚", true}, {"铁卫岩", true}, {"赤隼", false}})).root);
    pictures["Profile"] = ReadFigures(Shown(Roster({{"守城人岚", true}, {"铁卫岩", true}})).root);
    EXPECT_THAT(Disagreements(pictures), IsEmpty());
    pictures["Profile"] = ReadFigures(Shown(Roster({{"守城人岚", true}})).root);
    EXPECT_THAT(Disagreements(pictures), ElementsAre(HasSubstr("Profile: shows heroes owned")));
    // A hero named outside a list, as a reward or a detail, and a catalogue of every hero count no roster.
    EXPECT_THAT(ReadFigures(Shown("<Text name=\"textName\" text=\"赤隼\"/>").root), IsEmpty());
    // The same list and cell names without a lock box: nothing here says whether the hero is
    // owned, so no count is read.
    EXPECT_THAT(ReadFigures(Shown("<Row name=\"roleScroll\"><Box name=\"Item\" size=\"200\"><Text name=\"textName\" "
                                  "text=\"赤隼\"/></Box></Row>")
                                .root),
                IsEmpty());
}

// The text holds two figures, as in "30/40": the count, and the cap after the slash.
std::string StaminaBar(int count, int cap) {
    return "<Box name=\"CoinBarItem1\" size=\"200 60\"><Image name=\"icon\" sprite=\"ItemIcon/power\" size=\"50\"/>"
           "<Text name=\"textNum\" text=\"" +
           std::to_string(count) + "/" + std::to_string(cap) + "\"/></Box>";
}

TEST(FiguresTest, StaminaReadsAgainstOneCapAndAnAccountAtRestStaysWithinIt) {
    std::map<std::string, std::vector<Figure>> pictures;
    pictures["Lobby"] = ReadFigures(Shown(StaminaBar(30, 30)).root);
    pictures["Shop"] = ReadFigures(Shown(StaminaBar(30, 30)).root);
    EXPECT_THAT(Disagreements(pictures), IsEmpty());
    // A count equal to its cap is within it.
    EXPECT_THAT(OverCaps(pictures["Lobby"]), IsEmpty());
    // The counts agree at 30 and the caps do not, 40 against 30, so the one fault is about the
    // cap.
    pictures["Shop"] = ReadFigures(Shown(StaminaBar(30, 40)).root);
    EXPECT_THAT(Disagreements(pictures), ElementsAre(HasSubstr("Shop: shows cap of \"the account\" as \"power\" 40")));
    EXPECT_THAT(OverCaps(ReadFigures(Shown(StaminaBar(90, 30)).root)),
                ElementsAre("shows 90 of power over its cap 30"));
}

/// A ranked board's row: the place, the name and the score.
std::string BoardRow(int place, const std::string& name, const std::string& score) {
    return "<Row><Text name=\"rankText\" text=\"" + std::to_string(place) + "\"/><Text name=\"nameText\" text=\"" +
           name + "\"/><Text name=\"combatVal\" text=\"" + score + "\"/></Row>";
}

// The title names the board in the faults, so the tests expect it in their messages.
std::string Board(const std::string& rows) {
    return "<Column name=\"RankList\"><Text name=\"titleText\" text=\"首领排行\"/>" + rows + "</Column>";
}

/// A best of the whole server, as the hall of a feature shows it.
std::string ServerBest(const std::string& value) {
    return "<Column><Text text=\"全服最高伤害\"/><Text name=\"damageNum\" text=\"" + value + "\"/></Column>";
}

TEST(FiguresTest, ABestOfTheServerIsAtLeastTheFirstPlaceOfItsFeaturesBoards) {
    std::map<std::string, std::vector<Figure>> pictures;
    // The last argument names the feature a picture belongs to, and a best is held only against
    // boards of the same feature. The arena's 3.5 M would otherwise stand above the hall's 1.62 M
    // and be reported.
    pictures["Board"] =
        ReadFigures(Shown(Board(BoardRow(1, "苍岚", "1.62 M") + BoardRow(2, "指挥官", "980.5 K"))).root, "boss");
    pictures["Hall"] = ReadFigures(Shown(ServerBest("1.62 M")).root, "boss");
    // Another feature's board ranks something else.
    pictures["Other"] = ReadFigures(Shown(Board(BoardRow(1, "北境", "3.5 M"))).root, "arena");
    EXPECT_THAT(Disagreements(pictures), IsEmpty());

    // 1.23 M is less than the 1.62 M in first place, which cannot be for a best of the whole
    // server. A best equal to the first place passed above.
    pictures["Hall"] = ReadFigures(Shown(ServerBest("1.23 M")).root, "boss");
    EXPECT_THAT(Disagreements(pictures),
                ElementsAre(HasSubstr("Hall: shows server best of \"全服最高伤害\" as \"boss\" 1.23M, below the "
                                      "first place 1.62M on 首领排行 in Board")));
}

TEST(FiguresTest, ABoardRanksItsBetterScoresFirst) {
    // Units count: 1.2万 is 12,000 and so beats 9800, while the bare digits would put 1.2 below it.
    EXPECT_THAT(RankFaults(Shown(Board(BoardRow(1, "苍岚", "1.2万") + BoardRow(2, "指挥官", "9800"))).root), IsEmpty());
    // The rows stand out of order on purpose, since scores are compared by place and not by
    // position. Place 1 with 1.23 M rightly beats place 2 with 120.65 K; place 3 with 1.3 M beats
    // place 2, and that is the single fault.
    EXPECT_THAT(RankFaults(Shown(Board(BoardRow(2, "苍岚", "120.65 K") + BoardRow(1, "指挥官", "1.23 M") +
                                       BoardRow(3, "北境", "1.3 M")))
                               .root),
                ElementsAre("ranks on 首领排行 place 3 (1.3M) under place 2 (120.65K)"));
}

TEST(FiguresTest, AnOffersRewardIsTheSameOnEveryPictureOfIt) {
    // The Shown is returned without a copy, by guaranteed elision, so its destructor runs once,
    // after the caller's read.
    const auto offer = [](int diamonds) {
        return Shown(
            "<Text name=\"textTitle\" text=\"添加到桌面\"/><Box name=\"Root\" size=\"150\"><Image "
            "name=\"imgIcon\" sprite=\"ItemIcon/diamond\" size=\"110\"/><Text name=\"textNum\" text=\"" +
            std::to_string(diamonds) + "\"/></Box>");
    };
    std::map<std::string, std::vector<Figure>> pictures;
    pictures["OneHost"] = ReadFigures(offer(80).root);
    pictures["OtherHost"] = ReadFigures(offer(80).root);
    EXPECT_THAT(Disagreements(pictures), IsEmpty());
    // The title is what ties the two rewards together: the same offer gives 80 diamonds on one
    // picture and 60 on the other.
    pictures["OtherHost"] = ReadFigures(offer(60).root);
    EXPECT_THAT(Disagreements(pictures),
                ElementsAre(HasSubstr("OtherHost: shows reward of \"添加到桌面\" as \"diamond\" 60")));
}

TEST(FiguresTest, SurviveTheTripBetweenProcesses) {
    const Figure figure{"level", "指挥官", "12", "Lv.#"};
    Figure back;
    ASSERT_TRUE(DecodeFigure(EncodeFigure(figure), back));
    // The key says what the figure is about, and the value is checked apart from it.
    EXPECT_EQ(back.Key(), figure.Key());
    EXPECT_EQ(back.value, "12");
    // An ordinary sentence must be turned down, so that it is not taken for a figure.
    EXPECT_FALSE(DecodeFigure("text \"a\" overflows", back));
}

}  // namespace
}  // namespace wk::drive
