/*
 * Checks how text is broken into lines, read for tags, searched by point and fitted into a box.
 * Most tests lay out short strings in a style where a Chinese character is 10 by 10, so expected
 * widths and heights can be counted by hand. Offsets are bytes of UTF-8, and y grows upwards, so a
 * later line has a smaller y.
 */
#include "engine/text/text_layout.h"

#include "engine/template/theme.h"
#include "engine/text/rich_text.h"
#include "engine/text/utf8.h"

#include <gmock/gmock.h>

namespace wk {
namespace {

/// Chinese characters are one em wide, so at this size every width is a round number.
constexpr TextStyle kStyle{.size = 10, .lineHeight = 1, .verticalAlign = TextVAlign::Top};

/// The text with a "|" wherever a new line starts.
std::string Wrapped(std::string text, float width) {
    // Made from the text before any mark is put in, so its offsets stay those of the original.
    const TextLayout layout(text, kStyle, {width, 1000});
    // Goes from the back, because a mark inserted at i shifts only what follows it. The text must
    // have at least one byte, as size() - 1 would wrap round on an empty one.
    for (std::size_t i = text.size() - 1; i > 0; --i) {
        // Bytes of the form 10xxxxxx continue a character, so a line can't start at one.
        const bool startsCharacter = (text[i] & 0xC0) != 0x80;
        std::size_t before = i - 1;
        while ((text[before] & 0xC0) == 0x80) --before;
        // A caret lower than that of the character before means a new line began here.
        if (startsCharacter && layout.CaretAt(i).min.y < layout.CaretAt(before).min.y) text.insert(i, "|");
    }
    return text;
}

TEST(TextLayout, BreaksLinesWhereAReaderWould) {
    // A width of 30 holds three characters.
    EXPECT_EQ(Wrapped("守住城墙击退怪物", 30), "守住城|墙击退|怪物");
    // Four characters would be needed to keep the comma on the first line, and a comma can't start
    // one, so 城 moves down with it.
    EXPECT_EQ(Wrapped("守住城，击退", 30), "守住|城，击|退");
    // An opening bracket may not end a line, so it goes down although there was room for it.
    EXPECT_EQ(Wrapped("守住（城）", 30), "守住|（城）");
    EXPECT_EQ(Wrapped("伤害+150%", 40), "伤害|+150%");
    // The space stays at the end of the upper line and doesn't count against the width.
    EXPECT_EQ(Wrapped("hold the wall", 45), "hold the |wall");
    // A box narrower than a character still takes one on each line.
    EXPECT_EQ(Wrapped("城墙", 1), "城|墙");
    // A range breaks after its hyphen; a minus sign keeps to its number.
    EXPECT_EQ(Wrapped("100000-499999", 60), "100000-|499999");
    EXPECT_EQ(Wrapped("减少 -3000", 35), "减少 |-3000");
    // A last line is never left with one or two glyphs when the line above has some to give.
    EXPECT_EQ(Wrapped("守住城墙击退怪物开", 80), "守住城墙击退|怪物开");
    EXPECT_EQ(Wrapped("守住城墙击退怪物钻石。", 90), "守住城墙击退怪|物钻石。");
    // A line break in the text is kept as written: the single character after it takes none from
    // the line above.
    EXPECT_EQ(Wrapped("守住城墙击退怪物\n开", 80), "守住城墙击退怪物\n|开");
    // Blank lines count, also the one after the last break: four lines of 10 make 40.
    EXPECT_EQ(TextLayout::Measure("城\n\n墙\n", kStyle), Vec2(10, 40));
}

// Closing tags without an opening one vanish, while tags with an unknown name or a bad value stay
// visible as text. A byte that isn't valid UTF-8 becomes the replacement character.
TEST(TextLayout, ReadsKnownTagsAndShowsTheRestAsWritten) {
    const std::pair<std::string, std::string> cases[] = {
        {"<color=red>a<color=#00FF00>b</color></color><color=orange></color>", "ab"},
        {"<b><i><s><u>a</u></s></i></b></b>", "a"},
        {"<size=20>a</size><br>b", "a\nb"},
        {"<sprite=-><sprite=3>", "-3"},
        {"<blink>a</blink>", "<blink>a</blink>"},
        {"<color=nope>1<2<size=x><sprite=../x>", "<color=nope>1<2<size=x><sprite=../x>"},
        {"a\xFF", "a\uFFFD"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(StripRichText(text), shown);
    // Widths add up to 10 + 20, and the line is as high as its largest character.
    EXPECT_EQ(TextLayout::Measure("城<size=20>墙</size>", kStyle), Vec2(30, 20));
    // An absurd size is held to a limit, or the width would be enormous.
    EXPECT_LT(TextLayout::Measure("<size=1e30>墙", kStyle).x, 1000);
}

// Glyphs outside a colour tag carry no colour of their own, shown here as nullopt. The palette
// decides what "red" and "green" mean, whereas a hex value is taken literally.
TEST(TextLayout, NamesAColourAsThePaletteDoesAndTakesAnyOtherAsWritten) {
    const auto colours = [](std::string_view text) {
        std::vector<std::optional<Color>> shown;
        for (const TextLayout::Glyph& glyph : RichText::Parse(text, kStyle).glyphs) shown.push_back(glyph.color);
        return shown;
    };
    const Theme& theme = Theme::Get();
    EXPECT_EQ(colours("<color=red>3</color>/5"),
              (std::vector<std::optional<Color>>{theme.ParseColor("red"), std::nullopt, std::nullopt}));
    EXPECT_EQ(colours("<color=green>a</color><color=#00FF00>b</color><color=yellow>c</color>"),
              (std::vector<std::optional<Color>>{theme.ParseColor("green"), Color{0, 1, 0, 1}, Color::kYellow}));
}

TEST(TextLayout, FindsLinksAndCaretsUnderAPoint) {
    // The box is two characters wide and two lines high: 看城 above, 墙吧 below. The link therefore
    // runs across the line break, and its text comes back without the bold tag.
    const TextLayout layout("看<link=\"3|7\">城<b>墙</b></link>吧", kStyle, {20, 20});
    // x = 5, y = 15 lies in the left character of the upper line, which is before the link.
    EXPECT_EQ(layout.LinkAt({5, 15}), nullptr);
    ASSERT_NE(layout.LinkAt({5, 5}), nullptr);
    EXPECT_EQ(layout.LinkAt({5, 5})->id, "3|7");
    EXPECT_EQ(layout.LinkAt({15, 15})->text, "城墙");

    const TextLayout plain("城墙\n塔", kStyle, {100, 20});
    // Each Chinese character takes three bytes, so these are the places between characters.
    // Offsets 6 and 7 lie on either side of the line break and must not be confused.
    for (const std::size_t offset : {0, 3, 6, 7, 10}) EXPECT_EQ(plain.OffsetAt(plain.CaretAt(offset).Center()), offset);
}

TEST(TextLayout, ShrinksOrCutsToFitAndOtherwiseReportsOverflow) {
    const std::string text = "守住城墙击退怪物";
    const Vec2 box{60, 10};
    // Eight characters need 80 in a box 60 wide, so a second line goes beyond its height of 10.
    EXPECT_TRUE(TextLayout(text, kStyle, box).Overflows());

    TextStyle shrinking = kStyle;
    shrinking.minSize = 5;
    // Eight characters at size 7 take 56 of the 60, at size 8 they would take 64; the largest size
    // that fits wins, not the least allowed.
    EXPECT_EQ(TextLayout(text, shrinking, box).FontSize(), 7);

    TextStyle cutting = kStyle;
    cutting.ellipsis = true;
    const TextLayout cut(text, cutting, box);
    EXPECT_FALSE(cut.Overflows());
    // The shortened line fills the box exactly.
    EXPECT_EQ(cut.Size(), box);
}

TEST(TextLayout, ReportsCharactersThatNoFontHas) {
    // Only the last character is reported: the gem is found, and the variation selector after it
    // has no picture of its own to miss.
    EXPECT_EQ(TextLayout("墙💎\uFE0F\U00010400", kStyle, {100, 100}).MissingGlyphs(), "\U00010400");
}

TEST(Utf8, ACutCountsCharactersAndNeverSplitsOne) {
    EXPECT_EQ(FirstCharacters("北境a", 2), "北境");
    // Asking for more characters than there are gives the whole text.
    EXPECT_EQ(FirstCharacters("北境a", 9), "北境a");
    EXPECT_EQ(FirstCharacters("a北", 1), "a");
    EXPECT_EQ(FirstCharacters("", 3), "");
    const std::string stray(40, '\x80');
    // Bytes that never start a character would otherwise count as none and let the whole string
    // through, so the cut is also bounded in bytes.
    EXPECT_EQ(FirstCharacters(stray, 2).size(), 2 * kMaxCharacterBytes) << "continuation bytes alone";
}

}  // namespace
}  // namespace wk
