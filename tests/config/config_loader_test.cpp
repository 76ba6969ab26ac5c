/*
 * Checks how packed text and its index become typed config tables, and what happens when either is
 * malformed. A test hands lines to Give or Feed, which point the loader at them and refill the
 * tables' existing objects through Reload, so the accessors then answer with the test's rows.
 * Loader text and tables are shared by the whole process, so the fixture records each table it
 * replaces and puts the packed rows back when it is destroyed. Log messages are gathered along the
 * way, because a bad row is reported there rather than thrown.
 */
#include "config/config_loader.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>

#include "config/enums/item_type.h"
#include "config/load_once.h"
#include "config/names.h"
#include "config/row_reading.h"
#include "config/tables/challenge_mode_entry.h"
#include "config/tables/description.h"
#include "config/tables/error_code.h"
#include "config/tables/gun_quality.h"
#include "config/tables/item_config.h"
#include "config/tables/language_en.h"
#include "config/tables/monster.h"
#include "config/tables/title.h"
#include "config/tables/window_text.h"
#include "engine/base/engine_log.h"
#include "engine/base/error.h"

namespace wk {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

/// A table and what its accessor loads it with.
template <class Key, class Row>
struct Source {
    // The first call loads the table and later calls return the same object, which is what lets
    // Reload swap the contents behind it.
    const Configs::Table<Key, Row>& (*table)();
    std::string_view name;
    ConfigLoader::ColumnNames columns;
    void (*read)(Configs::RowReader&, Row&);
};

const Source kWindowText{Configs::WindowText, "WindowText", Configs::readers::kWindowTextColumns,
                         Configs::readers::ReadWindowTextRow};
const Source kTitle{Configs::Title, "Title", Configs::readers::kTitleColumns, Configs::readers::ReadTitleRow};
const Source kChallengeModeEntry{Configs::ChallengeModeEntry, "ChallengeModeEntry",
                                 Configs::readers::kChallengeModeEntryColumns,
                                 Configs::readers::ReadChallengeModeEntryRow};
const Source kGunQuality{Configs::GunQuality, "GunQuality", Configs::readers::kGunQualityColumns,
                         Configs::readers::ReadGunQualityRow};
const Source kMonster{Configs::Monster, "Monster", Configs::readers::kMonsterColumns, Configs::readers::ReadMonsterRow};

/// Loads the table again from the loader's current text, in place of the rows its accessor loaded once.
template <class Key, class Row>
void Reload(const Source<Key, Row>& source) {
    // LoadOnce fills a pointer that is still null, so a local one starts a new load without
    // touching the accessor's own.
    Configs::Table<Key, Row>* fresh = nullptr;
    Configs::LoadOnce(fresh, source.name, source.columns, source.read);
    const std::unique_ptr<Configs::Table<Key, Row>> owned(fresh);
    // The object stays at its address and only its contents change, so the accessor goes on
    // returning it. Use no row reference taken before this line.
    const_cast<Configs::Table<Key, Row>&>(source.table()) = std::move(*owned);
}

class ConfigLoaderTest : public testing::Test, public Object {
protected:
    ConfigLoaderTest() { EngineLog::OnMessage().Add({this, &ConfigLoaderTest::OnLog}); }

    // An accessor loads its table once a process, so the tables given here go back to the packed rows for the
    // tests after this one.
    ~ConfigLoaderTest() override {
        // The loader returns to the packed text first, because each restore reads whatever text it
        // currently holds.
        ConfigLoader::OnInit();
        for (const auto& restore : restores_) restore();
    }

    /// Puts the loader on these texts and loads the tables again from them. Each table is first loaded from the packed
    /// files, so that only the given lines are logged.
    template <class... Sources>
    void Feed(std::string mergedText, std::string_view indexText, const Sources&... sources) {
        // The accessors must run while the packed text is current. Otherwise the accessor call
        // inside Reload would be the first one and would load, and log, the test's lines a second
        // time.
        ConfigLoader::OnInit();
        (sources.table(), ...);
        ConfigLoader::OnInit(std::move(mergedText), indexText);
        (Reload(sources), ...);
        (restores_.push_back([sources] { Reload(sources); }), ...);
    }

    template <class Key, class Row>
    void Give(const Source<Key, Row>& source, const std::vector<std::string>& lines) {
        // The index entry starts at byte 0 and counts one line per given row, so a single row for
        // GunQuality is indexed as "GunQuality,0,1".
        Feed(fmt::format("{}\n", fmt::join(lines, "\n")), fmt::format("{},0,{}", source.name, lines.size()), source);
    }

    template <class Table>
    static std::vector<int> Keys(const Table& table) {
        std::vector<int> keys;
        for (const auto& row : table) keys.push_back(row.GetIndex());
        return keys;
    }

    void OnLog(const std::string& text, const std::string&, LogType) { log_.push_back(text); }

    std::vector<std::string> log_;
    // Each entry holds its own copy of the source, so it can run after the arguments of Feed are
    // gone.
    std::vector<std::function<void()>> restores_;
};

TEST_F(ConfigLoaderTest, ReadsWhatTheContentBuildPacked) {
    EXPECT_EQ(Configs::ItemConfig().At(ToInt(EItemType::Coin)).Name, "金币");
    EXPECT_EQ(Configs::ItemConfig().Find(1), nullptr);
    EXPECT_THAT([] { Configs::ItemConfig().At(1); }, ThrowsMessage<Error>(HasSubstr("ItemConfig has no row 1")));
    // The callback reads no cells, so this pass checks that each listed table can be found and
    // walked, not that its values fit its columns.
    for (const char* table : Configs::ConfigNamesList) {
        EXPECT_NO_THROW(ConfigLoader::LoadTable(table, {}, [](Configs::RowReader&) {})) << table;
    }
    EXPECT_THAT(log_, IsEmpty());
}

TEST_F(ConfigLoaderTest, ReadsExactlyTheIndexedLinesInFileOrder) {
    // This prefix is 16 bytes long: 3 for the byte order mark, 6 for the two Chinese characters
    // and 7 for the rest. Offsets in the index count bytes, with the mark included.
    const std::string before = "\xEF\xBB\xBF[1,\"之前\"]\n";
    // Seven lines are read from byte 16, whether they end in CRLF, CR or LF: the heading, five
    // bracketed lines and the closing bracket. That leaves [5] outside. Lines without a row, []
    // among them, are passed over silently.
    Feed(before + "\"WindowText\":[\r\n[9,\"first\"],\r[]\n[-3],\r\n[9,\"second\"],\n[0]\n],\n[5]\n",
         fmt::format("\xEF\xBB\xBFWindowText,0,1\r\nTitle,0,-1\rWindowText,{},7,more\n", before.size()), kWindowText,
         kTitle);
    // The first row wins for the repeated key 9, but the last index entry wins for the repeated
    // table name: the earlier entry would have given key 1.
    EXPECT_THAT(Keys(Configs::WindowText()), ElementsAre(9, -3, 0));
    EXPECT_EQ(Configs::WindowText().At(9).Title, "first");
    // A line count of -1 stands for an empty table, not an error.
    EXPECT_TRUE(Configs::Title().empty());
    EXPECT_THAT(log_, IsEmpty());
}

TEST_F(ConfigLoaderTest, ReadsStringsAsJson) {
    Give(kWindowText, {R"([1,"a\\","b"],)", R"([ 2 , "x\",[y" , "\n\u91d1\ud83d\ude00\/" ],)", "[3,null]"});
    const auto& texts = Configs::WindowText();
    EXPECT_EQ(texts.At(1).Title + texts.At(1).Des, "a\\b");
    EXPECT_EQ(texts.At(2).Title, "x\",[y");
    EXPECT_EQ(texts.At(2).Des, "\n金😀/");
    EXPECT_EQ(texts.At(3).Title, "");
}

TEST_F(ConfigLoaderTest, ArraysTellNullFromEmptyAndCheckTheirSubscripts) {
    // Row 2 ends before its last column, which then reads as null just like the null written out
    // before it.
    Give(kChallengeModeEntry, {R"([1,"","",[],[[1,2.5e-1],[],null]],)", R"([2,"","",null])"});
    const auto& given = Configs::ChallengeModeEntry().At(1);
    EXPECT_FALSE(given.Des.IsNull());
    EXPECT_THAT(given.Attribute[0], ElementsAre(1.0f, 0.25f));
    EXPECT_FALSE(given.Attribute[1].IsNull());
    EXPECT_TRUE(given.Attribute[2].IsNull());
    EXPECT_THROW(given.Attribute[3], Error);
    EXPECT_THROW(given.Attribute[0][-1], Error);
    // Converting to plain vectors loses the difference: the empty and the null element both become
    // empty vectors.
    const std::vector<std::vector<float>> plain = given.Attribute;
    EXPECT_THAT(plain, ElementsAre(ElementsAre(1.0f, 0.25f), IsEmpty(), IsEmpty()));

    const auto& absent = Configs::ChallengeModeEntry().At(2);
    EXPECT_TRUE(absent.Des.IsNull() && absent.Attribute.IsNull());
}

// Naming the type does not instantiate its body, so a false result comes from the constraints on
// Table's parameters.
template <class Key, class Row>
concept TableKeyedBy = requires { typename Configs::Table<Key, Row>; };

// A table asks its rows for their key column's own type: nothing else is a key, and an int is never made text.
static_assert(TableKeyedBy<int32_t, Configs::TitleItem> && TableKeyedBy<std::string, Configs::GunQualityItem>);
static_assert(!TableKeyedBy<std::string, Configs::TitleItem> && !TableKeyedBy<int64_t, Configs::TitleItem>);
static_assert(!TableKeyedBy<float, Configs::TitleItem> && !TableKeyedBy<EItemType, Configs::TitleItem>);
static_assert(!TableKeyedBy<int32_t, Configs::GunQualityItem>);

TEST_F(ConfigLoaderTest, HasTextKeysAndLongColumns) {
    Give(kGunQuality, {R"(["7_2",7])"});
    EXPECT_EQ(Configs::GunQuality().At("7_2").WeaponID, 7);
    // The last number is 2^53 + 1, which a double cannot hold; reading it through one would give
    // 9007199254740992.
    Give(kMonster, {R"([1,"",0,0,"",0,null,"","","",null,0,9007199254740993])"});
    EXPECT_EQ(Configs::Monster().At(1).Hp, 9007199254740993);
}

TEST_F(ConfigLoaderTest, ABadRowIsLoggedAndLeftOut) {
    // Only the last line is good. The others fail in turn on a wrong type, a surplus value, an
    // empty cell, an open string, an int32 overflow by one, a fraction, a lone surrogate, an
    // unknown escape, a cut-off escape, text after the row and a trailing comma.
    const std::vector<std::string> lines = {R"([1,"a",["b,",{"c":[1,2]}]])",
                                            R"([2,"a","b","c"])",
                                            R"([3,,"b"])",
                                            R"([4,"open])",
                                            "[2147483648]",
                                            "[5.5]",
                                            R"([6,"\ud83d"])",
                                            R"([7,"\q"])",
                                            R"([8,"\u1)",
                                            "[9] 1",
                                            "[10,]",
                                            "[11]"};
    Give(kWindowText, lines);
    EXPECT_THAT(Keys(Configs::WindowText()), ElementsAre(11));
    // Each bad row logs three messages: its raw line, its values under their column names, and the
    // error. Eleven bad rows give 33.
    ASSERT_EQ(log_.size(), 3 * (lines.size() - 1));
    EXPECT_EQ(log_[0], lines[0]);
    EXPECT_EQ(log_[1], R"({"Id":1,"Title":"a","Des":["b,",{"c":[1,2]}]})");
    EXPECT_THAT(log_[2], HasSubstr("table WindowText, line 1, column Des: expected a string"));
    // This is the second message of the second bad row, whose surplus value leaves it without a
    // named form.
    EXPECT_EQ(log_[4], "");
}

// Its tables are read by no other test here, so that their accessors load them first here.
TEST_F(ConfigLoaderTest, AFailedLoadIsNotRepeated) {
    // Names are matched by case, so language_en does not serve Language_EN. Description claims two
    // lines where the text has one, and ErrorCode starts before the text.
    ConfigLoader::OnInit("[1]\n", "language_en,0,1\nDescription,0,2\nErrorCode,-4,1");
    EXPECT_THAT([] { Configs::Language_EN(); }, ThrowsMessage<Error>(HasSubstr("Language_EN is not in")));
    // The accessor that has just thrown now returns its table, left empty, instead of trying
    // again.
    EXPECT_TRUE(Configs::Language_EN().empty());
    EXPECT_THAT([] { Configs::Description(); }, ThrowsMessage<Error>(HasSubstr("table Description, line 2")));
    // The row read before the failure stays in the table.
    EXPECT_EQ(Configs::Description().Count(), 1);
    EXPECT_THROW(Configs::ErrorCode(), Error);
}

TEST_F(ConfigLoaderTest, ABadIndexStopsStartUp) {
    // The entries lack a count, have a non-numeric offset, a fractional count, a blank line
    // between entries, and an offset of 2^32. Unlike the negative offset above, these already fail
    // in OnInit, before a table is asked for.
    for (const char* index : {"A,0", "A,x,1", "A,0,1.5", "A,0,1\n\nB,0,1", "A,4294967296,1"}) {
        EXPECT_THROW(ConfigLoader::OnInit("", index), Error) << index;
    }
}

}  // namespace
}  // namespace wk
