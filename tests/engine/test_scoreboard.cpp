// Match-point scoring of a board: Neuberg factoring, averages, split scores
// and fouled boards.
#include "engine/scoreboard.h"
#include "scoringsession.h"
#include "testapp.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Builds small in-memory sessions, fills their travellers, and compares the match points that
// scoring writes back with figures worked out by hand or with rules that must hold. Most cases
// follow one path: make a session, enter scores for both sides, run CountAll over the whole
// section, then ScoreBoard on the board under test, and read TravPoints. Counting comes after the
// last score is entered, because a board's points depend on the fullest traveller of the section
// as well as on its own rows. Boards, rows and sides count from 1, with side 1 North-South and
// side 2 East-West.
struct Expect {
    double ns, ew;
};

// Checks rows 1 to rows.size() and ignores later ones, so a test that cares about empty rows must
// look at those itself. The tolerance absorbs rounding in factored points.
void ExpectPoints(const SessionState &s, int board, const std::vector<Expect> &rows)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        EXPECT_NEAR(s.TravPoints(board, r, 1).toDouble(), rows[i].ns, 1e-9) << "board " << board << " row " << r;
        EXPECT_NEAR(s.TravPoints(board, r, 2).toDouble(), rows[i].ew, 1e-9) << "board " << board << " row " << r;
    }
}

} // namespace

TEST(MatchPointTest, WorkedBoards)
{
    struct Case {
        const char *name;
        int fullest;                   // results on board 1, the fullest traveller
        std::vector<int> scores;       // board 2, North-South's view
        std::vector<Expect> expected;
    };
    // With n results on the board and N on the fullest, m raw points become (m + 1) x N / n - 1.
    // In the first case a 420 beats two rows and ties one, so m = 5 and 6 x 5 / 4 - 1 = 6.5 of a
    // top of 8. In the last case the two zeros tie for 1 point each, which shows that a score of 0
    // is not taken for an empty row.
    const std::vector<Case> cases = {
        {"factored to top 8", 5, {420, 420, 170, -50},
         {{6.5, 1.5}, {6.5, 1.5}, {2.75, 5.25}, {0.25, 7.75}}},
        {"plain top 6", 4, {420, 420, 170, -50}, {{5, 1}, {5, 1}, {2, 4}, {0, 6}}},
        {"all different", 3, {-100, 100, 50}, {{0, 4}, {4, 0}, {2, 2}}},
        {"passed out is a score", 3, {0, 0, 110}, {{1, 3}, {1, 3}, {4, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SessionState s = MakeScoringSession(2, 6);
        // The values here don't matter; the number of filled rows does, since it sets the top of 2
        // x (fullest - 1) that board 2 is factored to.
        for (int r = 1; r <= c.fullest; ++r) {
            s.TravScore(1, r, 1) = 10 * r;
            s.TravScore(1, r, 2) = -10 * r;
        }
        int r = 1;
        for (int v : c.scores) {
            s.TravScore(2, r, 1) = v;
            s.TravScore(2, r, 2) = -v;
            ++r;
        }
        CountAll(s);
        ScoreBoard(s, 2);
        ExpectPoints(s, 2, c.expected);
        // Row 6 is never filled on board 2, so it must stay Null rather than get 0 points.
        EXPECT_TRUE(s.TravPoints(2, 6, 1).isNull());
        EXPECT_TRUE(s.TravPoints(2, 6, 2).isNull());
    }
}

TEST(MatchPointTest, Averages)
{
    // Board 1 has 5 results: top 8. Board 2: four plain results and one
    // artificial score, which takes no part and leaves the others factored
    // by 5 / 4.
    struct Case {
        int code;
        double points;
        bool adjusted;
    };
    // The average is 4 and a tenth of the top is 0.8, giving 3.2, 4 or 4.8. Both sides get the
    // same code, so this row need not add up to 8.
    const Case cases[] = {{9002, 4.0, false}, {9003, 4.8, true}, {9001, 3.2, true}};
    for (const Case &c : cases) {
        SessionState s = MakeScoringSession(2, 5);
        SetPlainScores(s, 1, {10, 20, 30, 40, 50});
        SetPlainScores(s, 2, {420, 170, -50, 100});
        s.TravScore(2, 5, 1) = c.code;
        s.TravScore(2, 5, 2) = c.code;
        // Cleared first so that the check below sees what this scoring run did: 9001 and 9003 set
        // the flag to -1, while a plain average, 9002, leaves it at 0.
        s.AdjustedSeen[0] = 0;
        CountAll(s);
        ScoreBoard(s, 2);
        EXPECT_NEAR(s.TravPoints(2, 5, 1).toDouble(), c.points, 1e-9) << c.code;
        EXPECT_NEAR(s.TravPoints(2, 5, 2).toDouble(), c.points, 1e-9) << c.code;
        ExpectPoints(s, 2, {{7.75, 0.25}, {5.25, 2.75}, {0.25, 7.75}, {2.75, 5.25}});
        EXPECT_EQ(s.AdjustedSeen[0], c.adjusted ? -1 : 0);
    }
}

TEST(MatchPointTest, SplitScoreCountsAsOnePlayedResult)
{
    // 60% of 420 and 40% of 170 against 420, 170 and -50; top 6.
    SessionState s = MakeScoringSession(1, 4);
    SetPlainScores(s, 1, {420, 170, -50});
    // Each side needs its own split record, with the signs reversed for East-West. The row still
    // counts as one result, so the board has four and the top is 6.
    s.TravScore(1, 4, 1) = AddSplit(s, 1, 4, 1, {{60, 420}, {40, 170}});
    s.TravScore(1, 4, 2) = AddSplit(s, 1, 4, 2, {{60, -420}, {40, -170}});
    CountAll(s);
    ScoreBoard(s, 1);
    // Groups NS: 420 weighs 1.6 (5.4 points), 170 weighs 1.4 (2.4), -50 (0).
    ExpectPoints(s, 1, {{5.4, 0.6}, {2.4, 3.6}, {0, 6}, {0.6 * 5.4 + 0.4 * 2.4, 0.6 * 0.6 + 0.4 * 3.6}});
}

TEST(MatchPointTest, FouledBoards)
{
    struct Case {
        const char *name;
        int rows, marked;
        std::vector<Expect> expected;
    };
    // In the second case both groups earn raw points of 6, 4, 2 and 0; doubling gives 7 x 2 - 1 =
    // 13, then 9, 5 and 1. Compared as one field, row 5 would beat just three rows and get 6.
    const std::vector<Case> cases = {
        // 9 results, top 16. The 6 unmarked rows are factored by 9 / 6; the 3
        // marked rows get 70%, 60% and 50% of the top, not compared with the rest.
        {"3 of 9 marked", 9, 3,
         {{15.5, 0.5}, {12.5, 3.5}, {9.5, 6.5}, {6.5, 9.5}, {3.5, 12.5}, {0.5, 15.5},
          {11.2, 8.0}, {9.6, 9.6}, {8.0, 11.2}}},
        // 4 of 8: neither group is small; both factored by 8 / 4 to top 14.
        {"4 of 8 marked", 8, 4,
         {{13, 1}, {9, 5}, {5, 9}, {1, 13}, {13, 1}, {9, 5}, {5, 9}, {1, 13}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SessionState s = MakeScoringSession(1, c.rows);
        const int unmarked = c.rows - c.marked;
        for (int r = 1; r <= c.rows; ++r) {
            // Distinct scores, best first within each group.
            const int v = r <= unmarked ? 1000 - 100 * r : 500 - 100 * (r - unmarked);
            s.TravScore(1, r, 1) = v;
            s.TravScore(1, r, 2) = -v;
            // The leading F in text column 0 puts a row in the marked group; the scores carry no
            // sign of it.
            s.TravText(1, r, 0) = r <= unmarked ? QStringLiteral("4S") : QStringLiteral("F4S");
        }
        CountAll(s);
        ScoreBoard(s, 1);
        ExpectPoints(s, 1, c.expected);
        // The scores themselves are left as they were.
        EXPECT_EQ(s.TravScore(1, c.rows, 1).toDouble(), 500 - 100 * c.marked);
    }
}

TEST(MatchPointTest, EmptyAndSingleResultBoards)
{
    SessionState s = MakeScoringSession(2, 3);
    SetPlainScores(s, 2, {420});
    CountAll(s);
    ScoreBoard(s, 1);
    EXPECT_EQ(s.BoardEntries(1), 0);
    // ScaleAndTop[1] is rewritten as each board is scored, so it is read straight after each call.
    // The values fit 2 x (entries - 1): -2 for no entries, 0 for one.
    EXPECT_EQ(s.ScaleAndTop[1], -2);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_TRUE(s.TravPoints(1, r, 1).isNull());
        EXPECT_TRUE(s.TravPoints(1, r, 2).isNull());
    }
    ScoreBoard(s, 2);
    EXPECT_EQ(s.ScaleAndTop[1], 0);
    EXPECT_EQ(s.TravPoints(2, 1, 1).toDouble(), 0);
    EXPECT_EQ(s.TravPoints(2, 1, 2).toDouble(), 0);
}

TEST(MatchPointTest, SplitCodeWithoutRecordIsReportedNotCrashed)
{
    TestApp app;
    SessionState s = MakeScoringSession(1, 3);
    SetPlainScores(s, 1, {420, 170});
    // Codes above 9100 point to a split record, here number 7, and none was added. The row still
    // counts towards the three entries, but just two can be compared, hence the 3 / 2 factor on
    // the other rows: (2 + 1) x 1.5 - 1 = 3.5.
    s.TravScore(1, 3, 1) = 9107;
    s.TravScore(1, 3, 2) = -170;
    CountAll(s);
    ScoreBoard(s, 1);
    // Stops the test here if nothing was reported, since first() must not be called on an empty
    // list.
    ASSERT_FALSE(app.prompter.texts().isEmpty());
    EXPECT_TRUE(app.prompter.texts().first().startsWith("ModTalvidor"));
    EXPECT_TRUE(s.TravPoints(1, 3, 1).isNull());
    EXPECT_NEAR(s.TravPoints(1, 1, 1).toDouble(), 4 - 1.5 + 1, 1e-9);  // factored by 3 / 2
}

// On every board of real table scores each row's two sides add up to the
// top, whatever the length of its traveller and however many rows are empty.
TEST(MatchPointTest, SidesAddUpToTheTop)
{
    // A fixed seed gives the same boards on each run, so a failing trial number can be reproduced.
    std::mt19937 random(20131);
    const int scores[] = {-800, -200, -100, -50, 0, 110, 140, 420, 450, 620, 1430};
    for (int trial = 0; trial < 40; ++trial) {
        const int boards = 1 + static_cast<int>(random() % 6);
        const int rows = 1 + static_cast<int>(random() % 14);
        SessionState s = MakeScoringSession(boards, rows);
        for (int b = 1; b <= boards; ++b) {
            // Sets the chance that a row is filled rather than an exact count: 0 leaves the board
            // empty, and a value equal to rows fills it completely.
            const int played = static_cast<int>(random() % (rows + 1));
            for (int r = 1; r <= rows; ++r) {
                if (static_cast<int>(random() % rows) >= played)
                    continue;
                const int v = scores[random() % std::size(scores)];
                s.TravScore(b, r, 1) = v;
                s.TravScore(b, r, 2) = -v;
            }
        }
        CountAll(s);
        int most = 0;
        for (int b = 1; b <= boards; ++b)
            most = std::max(most, s.BoardEntries(b));
        for (int b = 1; b <= boards; ++b) {
            ScoreBoard(s, b);
            for (int r = 1; r <= rows; ++r) {
                if (s.TravScore(b, r, 1).isNull()) {
                    EXPECT_TRUE(s.TravPoints(b, r, 1).isNull());
                    continue;
                }
                // With n results, a row's raw points for both sides add up to 2 x (n - 1).
                // Factoring each side gives 2n x most / n - 2 = 2 x (most - 1), so the sum does
                // not depend on n. A lone result where most is 4 gets 3 + 3 = 6.
                const double sum = s.TravPoints(b, r, 1).toDouble() + s.TravPoints(b, r, 2).toDouble();
                ASSERT_NEAR(sum, 2.0 * (most - 1), 1e-9) << "trial " << trial << " board " << b << " row " << r;
            }
        }
    }
}

TEST(MatchPointTest, OtherMethodsIgnoreTheFouledMark)
{
    for (const char *method : {"Aggregate", "Butler", "Cross-Imp"}) {
        SessionState plain = MakeScoringSession(1, 5, method);
        SetPlainScores(plain, 1, {450, 420, 400, 170, -50});
        // Copied after the scores are entered, so the mark is the one difference between the two
        // sessions, and their points can be compared exactly, without a tolerance.
        SessionState marked = plain;
        marked.TravText(1, 1, 0) = QStringLiteral("F4H");
        CountAll(plain);
        CountAll(marked);
        ScoreBoard(plain, 1);
        ScoreBoard(marked, 1);
        for (int r = 1; r <= 5; ++r)
            for (int side = 1; side <= 2; ++side)
                EXPECT_EQ(plain.TravPoints(1, r, side), marked.TravPoints(1, r, side)) << method;
    }
}

TEST(MatchPointTest, BoardOutsideTheSectionIsReported)
{
    for (const char *method : {"Pairs", "Aggregate", "Butler", "Cross-Imp"}) {
        // A new TestApp for each method starts with no messages, so the count of one below belongs
        // to this call alone.
        TestApp app;
        SessionState s = MakeScoringSession(2, 3, method);
        ScoreBoard(s, 3);
        ASSERT_EQ(app.prompter.texts().size(), 1) << method;
        EXPECT_TRUE(app.prompter.texts().first().startsWith("ModTalvidor")) << method;
    }
}

TEST(MatchPointTest, EveryRowSplitInFiveParts)
{
    // Ten split parts on a two-row traveller: more entries than five per row.
    SessionState s = MakeScoringSession(1, 2);
    s.TravScore(1, 1, 1) = AddSplit(s, 1, 1, 1, {{20, 100}, {20, 200}, {20, 300}, {20, 400}, {20, 500}});
    s.TravScore(1, 1, 2) = AddSplit(s, 1, 1, 2, {{20, -100}, {20, -200}, {20, -300}, {20, -400}, {20, -500}});
    s.TravScore(1, 2, 1) = AddSplit(s, 1, 2, 1, {{20, 150}, {20, 250}, {20, 350}, {20, 450}, {20, 550}});
    s.TravScore(1, 2, 2) = AddSplit(s, 1, 2, 2, {{20, -150}, {20, -250}, {20, -350}, {20, -450}, {20, -550}});
    CountAll(s);
    ScoreBoard(s, 1);
    // Of the 25 pairings of parts, row 1 wins 0 + 1 + 2 + 3 + 4 = 10, each worth 2 x 0.2 x 0.2,
    // which makes 0.8 of a top of 2. Row 2 wins the other 15 for 1.2.
    ExpectPoints(s, 1, {{0.8, 1.2}, {1.2, 0.8}});
}
