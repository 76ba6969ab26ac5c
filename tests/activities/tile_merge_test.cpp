/*
 * Checks a sliding-number board in its real window, from the start position through merging,
 * sliding, key input and the end of the game. The fixture opens the window and keeps its panel; a
 * test then lays known rows, hands a drag vector to the panel and reads the cells back as plain
 * numbers. Values can be read right after a move, while the slide and the added tile need time, so
 * tests advance the driver before they look at positions or tile counts. The last fixture stands
 * apart because its message is logged while the board is being built.
 */
#include <gmock/gmock.h>

#include "activities/story/tile_merge.h"
#include "engine/ui/text.h"
#include "tests/support/client_test.h"
#include "tests/support/log_capture.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using Row = std::vector<int>;

class TileMergeTest : public LobbyTest {
protected:
    // The panel is fetched only after the wait: Op() and Lay() go through the stored reference
    // without checking it.
    void SetUp() override {
        LobbyTest::SetUp();
        driver.Open(WindowModel::TTFEMainView);
        driver.WaitFor(PanelModel::TTFEMainGamePanel);
        panel = UIManager::GetWindow<TTFEMainView>(WindowModel::TTFEMainView)
                    ->GetPanel<TTFEMainGamePanel>(PanelModel::TTFEMainGamePanel);
    }

    TTFEMainGameOP& Op() const { return *panel->GameOp(); }

    /// Clears the board and lays rows on it from the top, 0 for an empty cell.
    void Lay(const std::vector<Row>& rows) {
        // Starts from no tiles, so neither the start board nor the previous case leaks in, and
        // rows that are not given stay empty.
        Op().Reset();
        for (int y = 0; y < std::ssize(rows); ++y) {
            for (int x = 0; x < std::ssize(rows[y]); ++x) {
                // Rows are indexed y first while GetCell takes x first: the 2 in {{0, 0, 0, 2}}
                // lands on GetCell(3, 0).
                if (rows[y][x]) Op().CreateTileAt(panel->GetTileParent(), *Op().GetCell(x, y), rows[y][x]);
            }
        }
    }

    /// The values from the top row down, 0 for an empty cell.
    std::vector<Row> Board() const {
        std::vector<Row> rows(4, Row(4));
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                const Tile* tile = Op().GetCell(x, y)->GetTile();
                rows[y][x] = tile ? tile->State().Value : 0;
            }
        }
        return rows;
    }

    Ref<TTFEMainGamePanel> panel;
};

TEST_F(TileMergeTest, TheStartBoardHasTwoTwosOnTwoCells) {
    int twos = 0;
    for (const Row& row : Board()) twos += static_cast<int>(std::ranges::count(row, 2));
    EXPECT_EQ(twos, 2);
    // Board() counts cells and Tiles() counts tiles, so a third tile with another value would pass
    // the line above and fail here.
    EXPECT_EQ(Op().Tiles().size(), 2);
}

TEST_F(TileMergeTest, EqualTilesMergeOncePerMove) {
    struct Case {
        Row before;
        Row after;
    };
    // Pairs form from the side the tiles move to: in {2, 2, 2, 0} the left two become 4 and the
    // last 2 slides up beside it. In {2, 2, 4, 0} the fresh 4 does not merge again with the old
    // one, so the row ends as {4, 4, 0, 0} and not {8, 0, 0, 0}.
    for (const auto& [before, after] :
         {Case{{2, 2, 2, 0}, {4, 2, 0, 0}}, Case{{2, 2, 4, 0}, {4, 4, 0, 0}}, Case{{4, 2, 2, 0}, {4, 4, 0, 0}},
          Case{{2, 2, 2, 2}, {4, 4, 0, 0}}, Case{{0, 0, 0, 2}, {2, 0, 0, 0}}}) {
        Lay({before});
        panel->TryMoveTile({-200, 0});
        // Compared before time moves on, as the tile that a changing move adds could land in this
        // row.
        EXPECT_EQ(Board()[0], after) << testing::PrintToString(before);
        driver.Advance(0.3f);
    }
}

TEST_F(TileMergeTest, OnlyAMoveThatChangesTheBoardAddsATileAndMergedTilesComeBackVisible) {
    Lay({{2, 0, 0, 0}});
    panel->TryMoveTile({-200, 0});
    EXPECT_FALSE(panel->IsWaiting());
    // The tile has room to slide right, so here the shortness of the drag is what stops the move.
    panel->TryMoveTile({0.5f, 0});
    EXPECT_FALSE(panel->IsWaiting());

    // Merges fill the pool, and the tiles that come from it must show where they are placed.
    for (int move = 0; move < 12; ++move) {
        Lay({{2, 2, 0, 0}, {4, 4, 0, 0}});
        panel->TryMoveTile({-200, 0});
        driver.Advance(0.3f);
        for (const auto& tile : Op().Tiles()) {
            EXPECT_TRUE(tile->Trans()->ActiveSelf());
            EXPECT_EQ(tile->Trans()->Position(), tile->Cell()->Trans()->Position());
        }
    }
    // The last round leaves the merged 4 and 8 and the one tile that its move added.
    EXPECT_EQ(Op().Tiles().size(), 3);
}

TEST_F(TileMergeTest, ATileSlidesAtAnEvenPace) {
    Lay({{0, 0, 0, 2}});
    // A lone tile has nothing to merge with, so this pointer follows the same tile through the
    // whole slide.
    const Tile* tile = Op().GetCell(3, 0)->GetTile();
    panel->TryMoveTile({-200, 0});
    std::vector<float> xs{tile->Trans()->Position().x};
    for (int frame = 0; frame < 4; ++frame) {
        driver.Step();
        xs.push_back(tile->Trans()->Position().x);
    }
    // Frames of one length cover one distance while the slide runs; an eased slide would slow down.
    EXPECT_LT(xs[2], xs[1]);
    EXPECT_NEAR(xs[2] - xs[1], xs[3] - xs[2], 0.01f * std::abs(xs[2] - xs[1]));
}

TEST_F(TileMergeTest, ASwipeAlongTheDiagonalIsVerticalAndKeysMoveToo) {
    EXPECT_EQ(TTFEMainGamePanel::GetMoveDir({5, 5}), glm::ivec2(0, 1));
    EXPECT_EQ(TTFEMainGamePanel::GetMoveDir({-5, -5}), glm::ivec2(0, -1));
    EXPECT_EQ(TTFEMainGamePanel::GetMoveDir({-6, 5}), glm::ivec2(-1, 0));

    Lay({{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 2}});
    driver.PressKey("W");
    EXPECT_EQ(Board()[0], Row({0, 0, 0, 2}));
}

TEST_F(TileMergeTest, AFullBoardEndsOnlyWithoutAPairAndAMergeBeyondTheTableGoesOn) {
    Lay({{2, 4, 2, 4}, {4, 2, 4, 2}, {2, 4, 2, 4}, {4, 2, 4, 2}});
    EXPECT_TRUE(Op().CheckForGameOver());
    // The last cell is now 4, equal to its neighbours on the left and above, so the full board
    // still has a move.
    Lay({{2, 4, 2, 4}, {4, 2, 4, 2}, {2, 4, 2, 4}, {4, 2, 4, 4}});
    EXPECT_FALSE(Op().CheckForGameOver());

    Lay({{2048, 2048, 0, 0}});
    panel->TryMoveTile({-200, 0});
    EXPECT_EQ(Board()[0][0], 4096);
    EXPECT_EQ(Op().GetCell(0, 0)->GetTile()->Trans()->Get<Text>("value")->GetText(), "4096");
}

/// Reads the info log, where the board says that it is built.
class TileMergeLogTest : public ClientTest {
protected:
    TileMergeLogTest() : ClientTest({.infoLog = true}) {}
};

TEST_F(TileMergeLogTest, TheBuiltBoardSaysSo) {
    EnterLobby();
    // Capturing starts before the window opens, since the message comes while the board is built.
    const LogCapture logs;
    driver.Open(WindowModel::TTFEMainView);
    driver.WaitFor(PanelModel::TTFEMainGamePanel);
    EXPECT_THAT(logs.all, testing::Contains("2048 Game Init Success!"));
}

}  // namespace
}  // namespace wk
