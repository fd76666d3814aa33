// The trick checks of one board and the suspicious-scores report.
#include "hands/boardtricks.h"
#include "hands/handrecords.h"
#include "hands/suspiciousreport.h"

#include "core/codec.h"
#include "core/safefile.h"
#include "handstestutil.h"

#include <gtest/gtest.h>

namespace {

// Slot 0 of both arrays is the check against the other tables and slot 1 the double-dummy check,
// the same order as in rowDiffs. A check that is on holds -1, one that is off 0.
TrickChecks Checks(bool tricks, int tricksBy, bool dd, int ddBy)
{
    TrickChecks c;
    c.on = {tricks ? -1 : 0, dd ? -1 : 0};
    c.threshold = {tricksBy, ddBy};
    return c;
}

// Hand records with double-dummy figures for boards 1 to `boards`: every
// declarer takes `tricks` in every strain.
void LoadFigures(SessionState &s, int boards, int tricks, const QString &source = GeneralHandSource)
{
    // One record more than there are boards, because boards count from 1 and record 0 stays blank.
    s.Hands.assign(static_cast<std::size_t>(boards) + 1, DealRecord{});
    for (int b = 1; b <= boards; ++b)
        for (auto &row : s.Hands[static_cast<std::size_t>(b)].DDTricks)
            for (int st = 0; st < 5; ++st)
                row[static_cast<std::size_t>(st)] = static_cast<short>(tricks);
    // The double-dummy check needs both flags at -1; DoubleDummyNeedsFiguresForTheBoard clears
    // them one at a time.
    s.HandsLoaded = -1;
    s.DDLoaded = -1;
    s.HandSource = source;
}

// Builds an expected list for traveller rows, which count from 1: slot 0 is empty, so Row({10, 7})
// holds nothing, 10, 7. Without that slot each figure would be compared with the wrong row.
std::vector<std::optional<int>> Row(std::initializer_list<std::optional<int>> values)
{
    std::vector<std::optional<int>> v{std::nullopt};
    v.insert(v.end(), values);
    return v;
}

// A file that cannot be read gives an empty text, so the comparison with a report fails and no
// empty optional is read.
QString Golden(const QString &name)
{
    const auto bytes = ReadWholeFile(TestApp::testData("hands/" + name));
    return bytes ? DecodeText(*bytes) : QString();
}

}  // namespace

// 4S made is 10 tricks and three down is 7; the double in row 3 changes neither tricks nor strain.
// Rows 1 to 3 agree among themselves but each is 3 above row 4, more than the threshold of 2, so
// all four rows are marked. An average would not do: the other tables of row 1 average 9, only 1
// away.
TEST(CheckBoardTricks, TricksAgainstTheOtherTables)
{
    SessionState s = SessionOf(2, 4);
    EnterRow(s, 1, 1, "4S", "N", "=");
    EnterRow(s, 1, 2, "4S", "S", "=");
    EnterRow(s, 1, 3, "4SX", "N", "=");
    EnterRow(s, 1, 4, "4S", "N", "-3");

    BoardTricks t = CheckBoardTricks(s, 1, Checks(true, 2, false, 0));
    EXPECT_TRUE(t.suspicious);
    EXPECT_EQ(t.rowTricks, Row({10, 10, 10, 7}));
    EXPECT_EQ(t.rowDiffs[0], Row({3, 3, 3, -3}));
    EXPECT_EQ(t.rowDiffs[1], Row({std::nullopt, std::nullopt, std::nullopt, std::nullopt}));

    t = CheckBoardTricks(s, 1, Checks(true, 3, false, 0));
    EXPECT_FALSE(t.suspicious);  // 3 is not more than 3
    EXPECT_EQ(t.rowDiffs[0], Row({std::nullopt, std::nullopt, std::nullopt, std::nullopt}));

    // Both checks off: the tricks are still worked out.
    t = CheckBoardTricks(s, 1, Checks(false, 0, false, 0));
    EXPECT_FALSE(t.suspicious);
    EXPECT_EQ(t.rowTricks, Row({10, 10, 10, 7}));
}

// Tricks are counted for North-South: West making 3NT takes 9 and leaves them 4. A threshold of 0
// would mark the smallest difference, so 12 in spades beside 6 in hearts stays unmarked only
// because the strains differ.
TEST(CheckBoardTricks, OnlyTheSameStrainIsComparedAndPassesWithNothing)
{
    SessionState s = SessionOf(1, 5);
    EnterRow(s, 1, 1, "4S", "N", "+2");   // 12
    EnterRow(s, 1, 2, "4H", "N", "-4");   // 6
    EnterRow(s, 1, 3, "Pass", "", "");    // -1
    EnterRow(s, 1, 4, "3NT", "W", "=");   // NS 4
    EnterRow(s, 1, 5, "", "", "");        // no contract
    const BoardTricks t = CheckBoardTricks(s, 1, Checks(true, 0, false, 0));
    EXPECT_FALSE(t.suspicious);
    EXPECT_EQ(t.rowTricks, Row({12, 6, -1, 4, -1}));
}

// Differences are seen from North-South. East's 10 tricks against 8 leave them 3 against 5, hence
// -2, while South's 12 against 10 give 2. With the source D4 a figure of 0 or 1 counts as no
// figure, even for 13 tricks against 1 at threshold 0; a figure of 9 is compared as usual.
TEST(CheckBoardTricks, DoubleDummy)
{
    struct Case {
        const char *name;
        QString contract, by, result;
        int figure;  // the declarer's double-dummy tricks in the strain
        QString source;
        int threshold;
        std::optional<int> want;
    };
    const Case cases[] = {
        {"East 3NT making 10 against 8", "3NT", "E", "+1", 8, GeneralHandSource, 1, -2},
        {"North 4H one down against 11", "4H", "N", "-1", 11, GeneralHandSource, 1, -2},
        {"West 2C making 11 against 8", "2C", "W", "+3", 8, GeneralHandSource, 2, -3},
        {"South 6S made against 10", "6S", "S", "=", 10, GeneralHandSource, 1, 2},
        {"within the threshold", "3NT", "E", "+1", 8, GeneralHandSource, 2, std::nullopt},
        {"Dealer 4 with figure 1", "3NT", "E", "+4", 1, "D4", 0, std::nullopt},
        {"Dealer 4 with figure 0", "3NT", "N", "-3", 0, "D4", 0, std::nullopt},
        {"Dealer 4 with figure 9", "3NT", "N", "-3", 9, "D4", 2, -3},
        {"no strain letter", "4", "N", "=", 5, GeneralHandSource, 0, std::nullopt},
        {"no declarer seat", "4S", "X", "=", 5, GeneralHandSource, 0, std::nullopt},
    };
    for (const Case &c : cases) {
        // A fresh context for each case, so that the prompter's list holds only what this case
        // showed.
        HandsTestApp app;
        SessionState s = SessionOf(3, 2);
        // For East's 3NT with figure 8 the other cells hold 5. Reading a wrong seat or strain
        // would then give 3 - 8 = -5 instead of -2.
        LoadFigures(s, 3, 13 - c.figure, c.source);  // everyone else's figures
        // Seats and strains are numbered as in DDTricks. The strain is the contract's second
        // letter, so 3NT is found by its N; a contract of one letter has none and must not be
        // indexed there.
        const int p = QStringLiteral("NSEW").indexOf(c.by);
        const int st = c.contract.size() > 1 ? QStringLiteral("CDHSN").indexOf(c.contract[1]) : -1;
        // The contract "4" and the seat X give -1, which would index outside the array.
        if (p >= 0 && st >= 0)
            s.Hands[2].DDTricks[static_cast<std::size_t>(p)][static_cast<std::size_t>(st)] =
                static_cast<short>(c.figure);
        EnterRow(s, 2, 1, c.contract, c.by, c.result);
        const BoardTricks t = CheckBoardTricks(s, 2, Checks(false, 0, true, c.threshold));
        EXPECT_EQ(t.rowDiffs[1][1], c.want) << c.name;
        EXPECT_EQ(t.suspicious, c.want.has_value()) << c.name;
        EXPECT_TRUE(app.prompter.shown.empty()) << c.name;  // a miss is never an error report
    }
}

// The rows of board 3 take 10 and 6 tricks, so the check against the other tables marks both by 4,
// while the double-dummy figures are withheld in one way after another.
TEST(CheckBoardTricks, DoubleDummyNeedsFiguresForTheBoard)
{
    SessionState s = SessionOf(4, 2);
    EnterRow(s, 3, 1, "4S", "N", "=");
    EnterRow(s, 3, 2, "4S", "N", "-4");
    const TrickChecks both = Checks(true, 2, true, 0);

    // Hand records that end before the board: only the tricks check runs.
    LoadFigures(s, 2, 5);
    BoardTricks t = CheckBoardTricks(s, 3, both);
    EXPECT_EQ(t.rowDiffs[0], Row({4, -4}));
    EXPECT_EQ(t.rowDiffs[1], Row({std::nullopt, std::nullopt}));

    // A Duplimate file (no figures loaded), or hand records not in use.
    LoadFigures(s, 4, 5);
    s.DDLoaded = 0;
    EXPECT_EQ(CheckBoardTricks(s, 3, both).rowDiffs[1], Row({std::nullopt, std::nullopt}));
    s.DDLoaded = -1;
    s.HandsLoaded = 0;
    EXPECT_EQ(CheckBoardTricks(s, 3, both).rowDiffs[1], Row({std::nullopt, std::nullopt}));

    // A board the file gave no figures for is not held against zeros.
    s.HandsLoaded = -1;
    // Zeros taken as real figures would give differences of 10 and 6, both above the threshold of
    // 0.
    s.Hands[3] = DealRecord{};
    EXPECT_EQ(CheckBoardTricks(s, 3, both).rowDiffs[1], Row({std::nullopt, std::nullopt}));
    // One figure above zero is enough for the board to count as analysed. This is North's in
    // spades: row 1 matches it, and row 2 gives 6 - 10 = -4.
    s.Hands[3].DDTricks[0][3] = 10;
    EXPECT_EQ(CheckBoardTricks(s, 3, both).rowDiffs[1], Row({std::nullopt, -4}));

    // A board beyond the traveller is nothing at all.
    EXPECT_FALSE(CheckBoardTricks(s, 9, both).suspicious);
}

namespace {

// Four tables, two winners: board 1 has the 4S rows 10/10/10/7, board 2 is
// quiet, board 3 has East 3NT making ten against eight double dummy.
SessionState ReportSession()
{
    SessionState s = SessionOf(3, 4, 4);
    s.Winners = 2;
    s.CurSection = 1;
    EnterRow(s, 1, 1, "4S", "N", "=", 420);
    EnterRow(s, 1, 2, "4S", "S", "=", 420);
    EnterRow(s, 1, 3, "4S", "N", "=", 420);
    EnterRow(s, 1, 4, "4S", "N", "-3", -150);
    for (int r = 1; r <= 4; ++r)
        EnterRow(s, 2, r, "3NT", "N", "=", 400);
    EnterRow(s, 3, 1, "3NT", "E", "+1", -430);
    EnterRow(s, 3, 2, "Pass", "", "", 0);
    EnterRow(s, 3, 3, "3NT", "E", "=", -400);
    // This call replaces the whole table, so the single figures below must come after it. The 9
    // everywhere keeps board 2 quiet, where 3NT just makes.
    LoadFigures(s, 3, 9);
    s.Hands[1].DDTricks[0][3] = 10;
    s.Hands[1].DDTricks[1][3] = 10;
    // With 8 for East-West in no trumps, row 1 is 2 tricks off and marked at threshold 1, while
    // row 3 with 9 tricks is only 1 off and is not.
    s.Hands[3].DDTricks[2][4] = 8;
    s.Hands[3].DDTricks[3][4] = 8;
    return s;
}

}  // namespace

TEST(SuspiciousScores, GoldenReports)
{
    SessionState s = ReportSession();
    int count = 0;
    EXPECT_EQ(SuspiciousScoresText(s, Checks(true, 2, true, 1), count), Golden("qv5_both.txt"));
    // All four rows of board 1 and the first of board 3. Row 4 of board 1 fails both checks but
    // counts once.
    EXPECT_EQ(count, 5);
    EXPECT_EQ(SuspiciousScoresText(s, Checks(false, 2, true, 1), count), Golden("qv5_ddonly.txt"));
    EXPECT_EQ(count, 2);
    s.HandSource = "D4";
    EXPECT_EQ(SuspiciousScoresText(s, Checks(true, 2, true, 1), count), Golden("qv5_dealer4.txt"));
}

TEST(SuspiciousScores, AskedThenOpenedInTheViewer)
{
    HandsTestApp app;
    SessionState s = ReportSession();
    // The switches come from the session and the thresholds from the options; together they equal
    // Checks(false, 2, true, 1), hence the same golden text as above.
    s.SuspicOpt = {0, -1};
    Options().SuspicNo[0] = 2;
    Options().SuspicNo[1] = 1;
    app.prompter.answer(Answer::Yes);
    ReportSuspiciousScores(s);
    const QString path = app.dataFolder() + "/QV5.txt";
    ASSERT_EQ(app.prompter.texts(), QStringList{"There are 2 suspicious scores\r\n\r\nWould you see the details?"});
    EXPECT_EQ(app.outside.opened, QStringList{path});
    EXPECT_EQ(DecodeText(*ReadWholeFile(path)), Golden("qv5_ddonly.txt"));

    // One flagged row: no "s"; No opens nothing.
    app.prompter.clear();
    // The list of opened files grows from call to call, so the first report must go before an
    // empty list can prove anything.
    app.outside.opened.clear();
    // The mark moves to another row: on board 3 row 1 drops to 9 against 8 and row 3 rises to 10
    // against 8, while row 4 of board 1 now takes its 10.
    s.TravText(3, 1, 2) = "=";
    s.TravText(3, 3, 2) = "+1";
    s.TravText(1, 4, 2) = "=";
    app.prompter.answer(Answer::No);
    ReportSuspiciousScores(s);
    EXPECT_EQ(app.prompter.texts(), QStringList{"There are 1 suspicious score\r\n\r\nWould you see the details?"});
    EXPECT_TRUE(app.outside.opened.isEmpty());

    // Nothing flagged: nothing asked, the file holds only the heading lines.
    app.prompter.clear();
    s.TravText(3, 3, 2) = "=";
    ReportSuspiciousScores(s);
    EXPECT_TRUE(app.prompter.shown.empty());
    // The report is written even with nothing marked, so the details of the last call do not
    // linger. Its heading names only the check that is on.
    EXPECT_EQ(DecodeText(*ReadWholeFile(path)),
              "The following scores look suspicious\r\nCaption:\r\n DD - no. of tricks differs from the double dummy "
              "analysis by more than  1 \r\n");
}
