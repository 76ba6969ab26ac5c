/*
 * Pins the exact texts that formatting, number spelling, escapes, codecs, language lookup and
 * condition descriptions produce, mostly as pairs of actual and expected text. Tests that read
 * config tables first add rows of their own under ids in the 9000s or 990000s. Those that depend
 * on the player or on stored settings bind a port or write local storage first, and the language
 * tests then call Init so that the manager picks the stored value up.
 */
#include <gmock/gmock.h>

#include <climits>

#include "config/tables/language_cn.h"
#include "config/tables/set_skill_type.h"
#include "core/args.h"
#include "core/ports.h"
#include "core/read_arg.h"
#include "core/service_settings.h"
#include "core/text/comm_condition_helper.h"
#include "core/text/language_manager.h"
#include "core/text/number_text.h"
#include "core/text/text_codecs.h"
#include "core/text/text_utils.h"
#include "engine/io/crypto.h"
#include "tests/support/log_capture.h"
#include "tests/support/table_rows.h"

namespace wk {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

/// (what came out, what should have).
void ExpectTexts(std::initializer_list<std::pair<std::string, std::string>> cases) {
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(Format, FillsPlaceholdersAndLeavesBadOnesAsWritten) {
    // Filling is a single pass: the value "{1}" goes in as it is, although an argument 1 exists,
    // and doubled braces come out as single ones. An index past the arguments, a name, a negative
    // index and an unclosed brace all stay as written.
    ExpectTexts({{Format("{1}-{0}-{1}", "a", 7), "7-a-7"},
                 {Format("{0:00}:{1:0.0}% {2}", 5, 12.25f, true), "05:12.3% True"},
                 {Format("{{0}} {0}", "{1}", 2), "{0} {1}"},
                 {Format("{2} {x} {-1} {0", 1), "{2} {x} {-1} {0"}});
}

TEST(Format, WritesNumbersByPattern) {
    // A half moves away from zero, so 0.5 under "0" gives 1, and a negative that rounds to nothing
    // loses its sign, as -0.04 does. The percent pattern multiplies by 100. INT64_MIN is listed
    // because its magnitude does not fit in int64_t, so a writer that merely flips the sign would
    // overflow.
    ExpectTexts({{ToText(0.1f), "0.1"},
                 {ToText(0.f), "0"},
                 {ToText(1234567890.f), "1.234568E+09"},
                 {ToText(1e-5), "1E-05"},
                 {ToText(0.0001), "0.0001"},
                 {ToText(1500.0), "1500"},
                 {ToText(9.995, "F2"), "10.00"},
                 {ToText(1.256, "0.##"), "1.26"},
                 {ToText(1.001, "0.##"), "1"},
                 {ToText(-0.04, "0.0"), "0.0"},
                 {ToText(0.5, "0"), "1"},
                 {ToText(0.05, "0"), "0"},
                 {ToText(0.125f, "0.#%"), "12.5%"},
                 {ToText(-1234567, "N0"), "-1,234,567"},
                 {ToText(0, "D3"), "000"},
                 {ToText(INT64_MIN, "0"), "-9223372036854775808"}});
    // Surrounding spaces and one plus sign are accepted. Trailing letters, a fraction, a value
    // past 32 bits or a second sign give no result at all rather than a partial number.
    EXPECT_EQ(ParseInt(" +12 "), 12);
    for (const char* bad : {"", "1x", "1.5", "99999999999", "+-1"}) EXPECT_FALSE(ParseInt(bad)) << bad;
}

// Two borders matter here. 12050 is 12.05 thousands, cut to 12.0k, and keeps its decimal because
// 50 is left over, while 12000 gives 12k. NumberFormatter picks its suffix before it rounds, so
// 999999 becomes 1000.00 K and not 1 M.
TEST(NumberText, ShortensAndSpells) {
    using namespace MyUtils;
    // Combat values: whole to 9999, then thousands cut (never rounded) to one decimal, the decimal dropped only for
    // an exact number of thousands.
    ExpectTexts({{FormatCombatEffectVal(9999), "9999"},
                 {FormatCombatEffectVal(-9999), "-9999"},
                 {FormatCombatEffectVal(10000), "10k"},
                 {FormatCombatEffectVal(12000), "12k"},
                 {FormatCombatEffectVal(12050), "12.0k"},
                 {FormatCombatEffectVal(12345), "12.3k"},
                 {FormatCombatEffectVal(12999), "12.9k"},
                 {FormatCombatEffectVal(-12345), "-12.3k"},
                 {FormatCombatEffectVal(1'559'000), "1559k"},
                 {FormatCombatEffectVal(INT_MIN), "-2147483.6k"},
                 // A fight value past 32 bits (a profile sends 64) keeps its digits.
                 {FormatCombatEffectVal(3'000'000'123), "3000000.1k"},
                 // Rich text: F0 for a whole number or no suffix, else F2, then a space and the coloured suffix.
                 {MathUtil::NumberFormatter(999), "999 <color=#E6574B></color>"},
                 {MathUtil::NumberFormatter(0), "0 <color=#E6574B></color>"},
                 {MathUtil::NumberFormatter(1000), "1 <color=#E6574B>K</color>"},
                 {MathUtil::NumberFormatter(1500), "1.50 <color=#E6574B>K</color>"},
                 {MathUtil::NumberFormatter(2000), "2 <color=#E6574B>K</color>"},
                 {MathUtil::NumberFormatter(43'700), "43.70 <color=#E6574B>K</color>"},
                 {MathUtil::NumberFormatter(999'999), "1000.00 <color=#E6574B>K</color>"},
                 {MathUtil::NumberFormatter(1'234'567), "1.23 <color=#E6574B>M</color>"},
                 {MathUtil::NumberFormatter(2e6f), "2 <color=#E6574B>M</color>"},
                 {Utils::GetNumSpriteFontStr(-1), "<sprite=-><sprite=1>"}});
    // Digits are read in groups of four. A leading ten drops its one, as in 11, but 110 keeps it
    // after the hundred. A run of zeros inside the number is spoken once, even across an empty
    // group, as in 100000001. A negative number gives an empty text.
    for (const auto& [number, text] :
         std::initializer_list<std::pair<int, const char*>>{{0, "零"},
                                                            {-3, ""},
                                                            {11, "十一"},
                                                            {110, "一百一十"},
                                                            {1010, "一千零一十"},
                                                            {150000, "十五万"},
                                                            {10050, "一万零五十"},
                                                            {100001, "十万零一"},
                                                            {100000001, "一亿零一"},
                                                            {INT_MAX, "二十一亿四千七百四十八万三千六百四十七"}}) {
        EXPECT_EQ(ConvertNumberToChinese(number), text);
    }
}

TEST(NumberText, DisplayNumberReadsTheUidInBase36) {
    // In base 36 Z is 35, so the tail Z0 is 35 * 36 = 1260, the last four digits of the expected
    // number. The uid is captured by reference, which lets the loop below change what the port
    // returns. It then tries one that is too short and one with a character that is no base-36
    // digit.
    std::string uid = "1000Z0";
    ports::UserChannelId.Bind([] { return 900; });
    ports::Uid.Bind([&] { return uid; });
    EXPECT_EQ(MathUtil::CheckUserIDA_B(), "10001260");
    for (const char* bad : {"100", "1000_"}) {
        uid = bad;
        EXPECT_THROW(MathUtil::CheckUserIDA_B(), Error);
    }
}

TEST(TextUtils, FiltersUnescapesAndFills) {
    using namespace MyUtils;
    // FilterEmoji also drops private-use and unassigned code points and broken bytes, but keeps
    // the plain sun sign. In formatString inserted values are not scanned again, and a gap ends
    // the filling: without a {1} in the pattern, {2} stays although a third value is given.
    // GetLastFolderName ignores a trailing slash, so Icons/ counts as the last part and UI as its
    // folder.
    ExpectTexts({{Utils::FilterEmoji("a😀✈❤\uE000\u0378\xFF☀城"), "a☀城"},
                 {ChangeStrCode(R"(a\n\\n\u57ce\x41\"\ud83d\ude00)"), "a\n\\n城A\"😀"},
                 {formatString("{0}{0}{1}", {"a"}), "aa"},
                 {formatString("{0}{2}", {"a", "b", "c"}), "a{2}"},
                 {formatString("{0}", {"{1}", "b"}), "{1}"},
                 {formatString("[{0}]{1}：{2}", {"<b>{1}</b>%s", "{2}", "话"}), "[<b>{1}</b>%s]{2}：话"},
                 {formatString("{0}", {}), "{0}"},
                 {GetLastFolderName("Assets\\UI/Icons/gold"), "Icons"},
                 {GetLastFolderName("Assets/UI/Icons/"), "UI"},
                 {GetLastFolderName("gold"), "gold"}});
    // Covers an unknown escape, a lone backslash, too few or wrong hex digits, and surrogates
    // without their partner, which stand for no character.
    for (const char* bad : {"\\q", "a\\", "\\u12", "\\xZZ", "\\ud83d", "\\ud83d\\u0041", "\\ude00"})
        EXPECT_THROW(ChangeStrCode(bad), Error) << bad;
}

TEST(TextCodecs, RoundTripAndRefuseBadInput) {
    using namespace Utils;
    EXPECT_EQ(CalculateMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    for (const std::string text : {"", "守住城墙"}) {
        EXPECT_EQ(DecodeFromBase64AndDecompress(CompressAndEncodeToBase64(text)), text);
        // Trailing spaces in the key make no difference: what was encrypted under "uid" opens with
        // two spaces added.
        EXPECT_EQ(AESDecryptString(AESEncryptString(text, "uid"), "uid  "), text);
    }
    // AES keys end at 32 bytes, so 33 are refused. The next key is short enough at three bytes, so
    // it is refused for not being plain ASCII.
    EXPECT_THROW(AESEncryptString("x", std::string(33, 'k')), Error);
    EXPECT_THROW(AESEncryptString("x", "城"), Error);
    EXPECT_THROW(DecodeFromBase64AndDecompress("AAAA"), Error);
    // The gzip header's extra flags say which level packed it: 4 is the fastest.
    EXPECT_EQ(Crypto::FromBase64(CompressAndEncodeToBase64("守住城墙")).at(8), '\x04');
    // Changed last, because the settings object is shared and the round trips above encrypt with
    // it. The error has to name the setting.
    ServiceSettings::Get().aesKeyFiller = "";
    EXPECT_THAT([] { AESEncryptString("x", "uid"); }, ThrowsMessage<Error>(HasSubstr("aesKeyFiller")));
}

TEST(LanguageManager, ReadsOnlyTheStoredLanguage) {
    LogCapture log;
    // The row holds a backslash and an n as two characters; GetText turns them into a real line
    // break.
    AddRows(Configs::Language_CN(), {{.Id = 990001, .Text = "第{0}关\\n{1}"}});
    LanguageManager& texts = LanguageManager::Instance();
    ports::SetLocalStorage("LanguageType", "0", true);
    texts.Init();
    EXPECT_EQ(texts.GetText(990001, 3, "胜"), "第3关\n胜");
    ports::SetLocalStorage("LanguageType", "1", true);
    texts.Init();
    // The row exists in the Chinese table only, and another language does not fall back to it: the
    // text is empty and a warning is logged.
    EXPECT_EQ(texts.GetText(990001), "");
    EXPECT_EQ(log.warnings, std::vector<std::string>{"no LanguageID: 990001"});
}

TEST(LanguageManager, AStoredValueThatNamesNoLanguageFallsBackToChinese) {
    AddRows(Configs::Language_CN(), {{.Id = 990002, .Text = "城墙"}});
    LanguageManager& texts = LanguageManager::Instance();
    // A number outside the known languages, a number with letters after it, and no number. Each
    // gets a fresh LogCapture, so exactly one warning per Init is checked.
    for (const std::string stored : {"3", "-1x", "junk"}) {
        LogCapture log;
        ports::SetLocalStorage("LanguageType", stored, true);
        texts.Init();
        EXPECT_EQ(texts.GetText(990002), "城墙") << stored;
        EXPECT_THAT(log.warnings, testing::ElementsAre(HasSubstr("\"" + stored + "\" names no language"))) << stored;
    }
}

TEST(ConditionText, FollowsTheNumberOfValues) {
    LogCapture log;
    AddRows(Configs::SetSkillType(),
            {{.SkillType = 9001, .ShowType = {{0, 2}}, .SkillName = "X+{0}%"},
             {.SkillType = 9002, .ShowType = {{0, 1}, {1, 1}}, .SkillName = "A+{0}，B+{1}/5s"},
             {.SkillType = 9003, .ShowType = {{0, 1}, {1, 1}, {2, 1}}, .SkillName = "{0} {1} {2}"}});
    const auto text = [](int type, std::vector<float> values) {
        return CommConditionHelper::GetOneConditionDesByIDAndParams(type, values);
    };
    // Kind 2 in ShowType shows a fraction as a percentage, so 0.125 gives 12.5, and a negative
    // value replaces the plus sign of the template. Where a value is 0 its whole part goes,
    // separator included. Kind 1 rounds halves to even: 2.5 gives 2 and 3.5 gives 4. No values or
    // an unknown type give an empty text without an error.
    ExpectTexts({{text(9001, {0.125f}), "X+12.5%"},
                 {text(9001, {-0.05f}), "X-5.0%"},
                 {text(9002, {5, 0}), "A+5"},
                 {text(9002, {0, 7}), "B+7/5s"},
                 {text(9002, {5, 7}), "A+5，B+7/5s"},
                 {text(9003, {2.5f, 3.5f, 4}), "2 4 4"},
                 {text(9001, {}), ""},
                 {text(9004, {1}), ""}});
    EXPECT_TRUE(log.errors.empty());
    // Fewer values than the row has parts: the open placeholder stays visible and one error is
    // logged.
    EXPECT_EQ(text(9002, {5}), "A+5，B+{1}/5s");
    EXPECT_EQ(log.errors.size(), 1u);
    // The first number of the first list is dropped, and the second list is appended to the rest.
    EXPECT_EQ(CommConditionHelper::ReorgnizationConditions(std::vector<float>{9, 1, 2}, std::vector<float>{5}),
              (std::vector<float>{1, 2, 5}));
}

TEST(Args, ChecksTypesAndTakesTextsInAnyForm) {
    const Args args{"7", 2, nullptr, std::string_view("v")};
    EXPECT_EQ(args.Get<std::string>(3), "v");
    // GetInt also reads a number out of a text and falls back to its default past the end: 7 + 2 +
    // 100. Get<int> below is strict and refuses the same text.
    EXPECT_EQ(args.GetInt(0) + args.GetInt(1) + args.GetInt(9, 100), 109);
    // The argument is an int, and it is not converted to float, so the fallback comes back.
    EXPECT_EQ(args.GetOr(1, 0.5f), 0.5f);
    EXPECT_THROW(args.Get<int>(0), Error);
    EXPECT_THROW(args.Get<int>(2), Error);
    EXPECT_EQ(args.GetNullable<std::string>(2), "");
    EXPECT_EQ(args.GetNullable<std::string>(3), "v");
    EXPECT_THROW(args.GetNullable<std::string>(1), Error);
    EXPECT_THROW(args.GetNullable<std::string>(4), Error);
    // Braces around another Args must copy it; wrapping it as a single argument would give a size
    // of 1.
    EXPECT_EQ(Args{args}.size(), 4u);
}

TEST(Args, ReadArgTakesAGivenValueAndLogsOneOfAnotherType) {
    const LogCapture log;
    int id = 5;
    // A missing argument leaves the variable alone and logs nothing; one of another type also
    // leaves it but logs, so the single error comes from the second call.
    ReadArg(Args{}, 0, id);
    ReadArg(Args{"7"}, 0, id);
    EXPECT_EQ(id, 5);
    EXPECT_THAT(log.errors, testing::ElementsAre(testing::HasSubstr("Argument 0 should be")));
    ReadArg(Args{9}, 0, id);
    EXPECT_EQ(id, 9);
}

}  // namespace
}  // namespace wk
