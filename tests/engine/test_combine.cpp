// Combining sections into section 0: pair numbering, labels, traveller rows,
// boards of different sections, split-score records and the sit-out pair.
#include "engine/combine.h"
#include "engine/contractscore.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "engine/enginehooks.h"
#include "testapp.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The state that combines takes this same date, because the file name is built from it: 14
// December gives the "1214" that the two-winner test looks for.
const QDate Day(2026, 12, 14);

// One section of a session: `tables` tables, `boards` boards, every row of
// every board played (row r: North-South r against East-West tables + r).
SessionState Section(int numSections, int section, int tables, int boards, int winners, int session = 1)
{
    SessionState s;
    s.CurSession = session;
    s.NumSessions = session;
    s.NumSections = numSections;
    s.CurSection = section;
    // Index 0 is left unset here; after combining, the two-winner test expects it to read
    // "combined". Names run from A, so 26 sections end at Z.
    for (int i = 1; i <= numSections; ++i)
        s.SectionName[i] = QString(QChar('A' + i - 1));
    s.SessionDate = Day;
    s.SessionTitle = "Club pairs";
    s.NumTables = tables;
    s.NumPairs = 2 * tables;
    s.NumTeams = tables / 2;
    s.NumSets = boards;
    // With one board to a round, sets, rounds and boards are the same number, so the round stored
    // in column 0 below is simply the board number. A test that needs longer rounds changes these
    // counts itself.
    s.BoardsPerRound = 1;
    s.NumBoards = boards;
    s.TravRows = tables;
    s.NumRounds = boards;
    s.Winners = winners;
    s.ScoreMethod = "Pairs";
    s.MovementDesc = "Test movement";
    // The counts are assigned before this call and the tables are filled after it; a test that
    // changes the number of rounds later has to redim the round arrays itself.
    s.DimSessionArrays();
    for (int b = 1; b <= boards; ++b)
        for (int r = 1; r <= tables; ++r) {
            s.TravPairs(b, r, 0) = b;
            s.TravPairs(b, r, 1) = r;
            s.TravPairs(b, r, 2) = tables + r;
            // The score tells where a row came from after merging: section 2, row 1 gives 10 + 200
            // = 210 on whatever board. This holds up to nine tables; row 11 of section 1 would
            // give 210 too.
            s.TravScore(b, r, 1) = Value(10 * r + 100 * section);
            s.TravScore(b, r, 2) = Value(-(10 * r + 100 * section));
        }
    for (int p = 1; p <= s.NumPairs; ++p) {
        // Names lie in two blocks: player 1 of pair p is row p, player 2 is row p + NumPairs. In a
        // section of 8 pairs, pair 5 has rows 5 and 13.
        s.PlayerNames(p, 1) = Value(QString("S%1 P%2 a").arg(section).arg(p));
        s.PlayerNames(p + s.NumPairs, 1) = Value(QString("S%1 P%2 b").arg(section).arg(p));
    }
    SetMethodPrecision(s);
    return s;
}

// Builds the file name into the state before saving, so the caller can ask ResultsFilePath for it
// afterwards. A failed ASSERT returns from this function only: the test is marked as failed, but
// its body carries on.
void Save(SessionState &s)
{
    BuildResultsFileName(s);
    SaveResultsFile(s);
    ASSERT_EQ(s.SaveOK, -1);
}

// Saves the given sections, then combines them from section 1, quietly
// unless `prompts` says otherwise.
SessionState CombineSaved(std::vector<SessionState> sections, int prompts = 0)
{
    for (auto &sec : sections)
        Save(sec);
    // A fresh state knows just the date, the number of sections and the prompt setting, so the
    // pairs, scores and names checked later must have come from the saved files.
    SessionState s;
    s.SessionDate = Day;
    s.NumSections = int(sections.size());
    s.CalcPrompts = prompts;
    CombineSections(s);
    return s;
}

// Puts the hooks back when the test ends, also when an ASSERT leaves it early. Without this, a
// hook that captured the test's local variables would stay installed after they are gone.
struct HookGuardCombine {
    EngineHooks saved = TheEngineHooks();
    ~HookGuardCombine() { TheEngineHooks() = saved; }
};

// North-South pair p becomes offset + p. East-West pairs follow the North-South pairs of the
// merged sections: MergedTables + offset + (p - tables). For pair 5 of the four-table section that
// is 9 + 5 + (5 - 4) = 15.
TEST(CombinedPairNumber, FiveAndFourTables)
{
    SessionState s;
    s.MergedTables = 9;
    struct Case {
        int offset, tables, pair, combined;
    };
    const Case cases[] = {{0, 5, 1, 1}, {0, 5, 5, 5}, {0, 5, 6, 10}, {0, 5, 10, 14},
                          {5, 4, 1, 6}, {5, 4, 4, 9}, {5, 4, 5, 15}, {5, 4, 8, 18}};
    for (const Case &c : cases) {
        s.MergedNSOffset = c.offset;
        s.NumTables = c.tables;
        EXPECT_EQ(CombinedPairNumber(s, c.pair), c.combined) << c.offset << "/" << c.pair;
    }
}

TEST(CombineSections, FiveAndFourTablesTwoWinners)
{
    TestApp app;
    SessionState s = CombineSaved({Section(2, 1, 5, 3, 2), Section(2, 2, 4, 3, 2)});
    EXPECT_EQ(s.CalcOK, -1);
    EXPECT_EQ(s.CurSection, 0);
    EXPECT_EQ(s.NumPairs, 18);
    EXPECT_EQ(s.NumTables, 9);
    EXPECT_EQ(s.TravRows, 9);
    EXPECT_EQ(s.MergedPairs, 18);
    // The offset has moved past both sections, 5 + 4 tables, and so ends at the number of merged
    // tables.
    EXPECT_EQ(s.MergedNSOffset, 9);
    struct Label {
        int pair, section, number;
        const char *line;
    };
    const Label labels[] = {{1, 1, 1, "NS"}, {5, 1, 5, "NS"}, {6, 2, 1, "NS"}, {9, 2, 4, "NS"},
                            {10, 1, 1, "EW"}, {14, 1, 5, "EW"}, {15, 2, 1, "EW"}, {18, 2, 4, "EW"}};
    for (const Label &l : labels) {
        EXPECT_EQ(s.PairLabels[l.pair].Section, l.section) << l.pair;
        EXPECT_EQ(s.PairLabels[l.pair].PairNo, l.number) << l.pair;
        EXPECT_EQ(s.PairLabels[l.pair].Line, l.line) << l.pair;
    }
    // The second section's rows follow the first's, renumbered.
    EXPECT_EQ(s.TravPairs(1, 6, 1), 6);
    // Section 2's row 1 has East-West pair 4 + 1 = 5 of that section, which becomes 9 + 5 + 1 =
    // 15. Row 5 is still section 1's, where pair 10 becomes 9 + 0 + 5 = 14.
    EXPECT_EQ(s.TravPairs(1, 6, 2), 15);
    EXPECT_EQ(s.TravPairs(1, 5, 2), 14);
    EXPECT_EQ(s.TravScore(1, 6, 1), Value(210));
    // Names follow their pairs: player 2 of pair c is row c + 18.
    EXPECT_EQ(s.PlayerNames(15, 1), Value("S2 P5 a"));
    EXPECT_EQ(s.PlayerNames(15 + 18, 1), Value("S2 P5 b"));
    // The k-th pair met is recorded by its combined number.
    EXPECT_EQ(s.PairLabelOrder[6], 10);
    // Pairs are met section by section in their own numbering: the sixth is section 1's first
    // East-West pair, combined 10, and the eleventh, after section 1's ten pairs, is section 2's
    // pair 1, combined 6.
    EXPECT_EQ(s.PairLabelOrder[11], 6);
    // Section 0 is saved as a file of its own.
    EXPECT_TRUE(QFile::exists(ResultsFilePath(s)));
    EXPECT_TRUE(ResultsFilePath(s).endsWith("1214S0.TMx"));
    EXPECT_EQ(s.SectionName[0], "combined");
}

// With one section the offset is 0 and the merged tables equal its own, so the renumbering must
// give back the same numbers: East-West pair 3 + r stays 3 + r.
TEST(CombineSections, SingleSectionKeepsItsNumbers)
{
    TestApp app;
    SessionState s = CombineSaved({Section(1, 1, 3, 2, 1)});
    ASSERT_EQ(s.CalcOK, -1);
    EXPECT_EQ(s.NumPairs, 6);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(s.TravPairs(2, r, 1), r);
        EXPECT_EQ(s.TravPairs(2, r, 2), 3 + r);
    }
}

TEST(CombineSections, SectionsOfDifferentBoards)
{
    TestApp app;
    SessionState s = CombineSaved({Section(2, 1, 3, 24, 2), Section(2, 2, 3, 27, 2)});
    ASSERT_EQ(s.CalcOK, -1);
    EXPECT_EQ(s.NumBoards, 27);
    EXPECT_EQ(s.NumSets, 27);
    EXPECT_EQ(s.BoardsPerRound, 1);
    EXPECT_EQ(s.SectionBoards(1), 24);
    EXPECT_EQ(s.SectionBoards(2), 27);
    // Section 1 has no boards 25 to 27, so its rows 1 to 3 must be null there, meaning no result;
    // a score of 0 would be a result. Row 4 is section 2's row 1.
    for (int b : {25, 26, 27}) {
        for (int r = 1; r <= 3; ++r)
            EXPECT_TRUE(s.TravScore(b, r, 1).isNull()) << b << "/" << r;
        EXPECT_EQ(s.TravScore(b, 4, 1), Value(210));
    }
}

TEST(CombineSections, OneAndTwoWinnerSectionsMakeOneWinner)
{
    TestApp app;
    // One section without separate lines is enough to make the whole field a single ranking, so
    // the pair labels lose their NS and EW.
    SessionState s = CombineSaved({Section(2, 1, 3, 2, 2), Section(2, 2, 3, 2, 1)});
    ASSERT_EQ(s.CalcOK, -1);
    EXPECT_EQ(s.Winners, 1);
    for (int p = 1; p <= s.NumPairs; ++p)
        EXPECT_EQ(s.PairLabels[p].Line, "") << p;
}

TEST(CombineSections, LaterSitOutPairReplacesEarlier)
{
    TestApp app;
    SessionState a = Section(2, 1, 3, 2, 2);
    SessionState b = Section(2, 2, 3, 2, 2);
    // Six merged tables: pair 6 becomes 6 + 0 + 3 = 9, and pair 5 of section 2 becomes 6 + 3 + 2 =
    // 11. The combined state holds one sit-out pair, so the two compete.
    a.Phantom = 6;  // East-West pair 3 of section 1: combined 9
    b.Phantom = 5;  // East-West pair 2 of section 2: combined 11
    SessionState s = CombineSaved({a, b});
    ASSERT_EQ(s.CalcOK, -1);
    EXPECT_EQ(s.Phantom, 11);
    EXPECT_EQ(s.MergedPhantom, 11);
}

// Section 1 holds three split records, section 2 one (record 2 of its own two)
// on its row 2, board 1, North-South.
TEST(CombineSections, SplitCodeFollowsItsRowAndCombiningTwiceIsTheSame)
{
    TestApp app;
    SessionState a = Section(2, 1, 3, 2, 1);
    SessionState b = Section(2, 2, 3, 2, 1);
    a.WeightedCount = 3;
    a.Weighted.redim(12, 3);
    // Code 9100 + k in a traveller score points to record k. A record holds the board in 0, the
    // row counted from 0 in 1, the side in 2 (1 for North-South, 2 for East-West), weights from 3
    // and the scores they belong to from 8.
    for (int k = 1; k <= 3; ++k) {
        a.Weighted(0, k) = Value(2);
        a.Weighted(1, k) = Value(k - 1);
        a.Weighted(2, k) = Value(1);
        a.Weighted(3, k) = Value(100);
        a.Weighted(8, k) = Value(400 + k);
        a.TravScore(2, k, 1) = Value(9100 + k);
    }
    b.WeightedCount = 2;
    b.Weighted.redim(12, 2);
    // Both records describe board 1, row 2, one for each side: 60 of 420 and 40 of 170, with the
    // signs turned round for East-West.
    for (int k = 1; k <= 2; ++k) {
        b.Weighted(0, k) = Value(1);
        b.Weighted(1, k) = Value(1);
        b.Weighted(2, k) = Value(k);
        b.Weighted(3, k) = Value(60);
        b.Weighted(4, k) = Value(40);
        b.Weighted(8, k) = Value(k == 1 ? 420 : -420);
        b.Weighted(9, k) = Value(k == 1 ? 170 : -170);
    }
    b.TravScore(1, 2, 1) = Value(9101);
    b.TravScore(1, 2, 2) = Value(9102);
    SessionState s = CombineSaved({a, b});
    ASSERT_EQ(s.CalcOK, -1);
    EXPECT_EQ(s.WeightedCount, 5);
    // Section 1's three records come first, so section 2's codes move up by three, 9101 to 9104
    // and 9102 to 9105. A code left unmoved would point to a record of section 1.
    EXPECT_EQ(s.TravScore(1, 5, 1), Value(9104));
    EXPECT_EQ(s.TravScore(1, 5, 2), Value(9105));
    EXPECT_EQ(s.Weighted(1, 5), Value(4));  // row 5, counted from 0
    EXPECT_EQ(s.Weighted(9, 5), Value(-170));
    EXPECT_EQ(s.TravScore(2, 3, 1), Value(9103));
    EXPECT_EQ(s.Weighted(8, 3), Value(403));

    // Combining again (section 0 now in memory, its records included) builds
    // the same table.
    const auto weighted = s.Weighted.raw();
    // The state now starts with five records in memory. If they were kept and the files' records
    // added to them, the count would be 10 and the codes would move again.
    s.CalcPrompts = 0;
    CombineSections(s);
    ASSERT_EQ(s.CalcOK, -1);
    EXPECT_EQ(s.WeightedCount, 5);
    EXPECT_EQ(s.Weighted.raw(), weighted);
    EXPECT_EQ(s.TravScore(1, 5, 1), Value(9104));
}

// A split code whose record is missing is moved past the merged records;
// one already at the top of what a results file holds stays there, so that
// combining never makes a number that overflows, nor a file it cannot read.
TEST(CombineSections, ACodeWithoutARecordStaysACodeTheFileCanHold)
{
    TestApp app;
    SessionState a = Section(2, 1, 3, 2, 1);
    a.WeightedCount = 1;
    a.Weighted.redim(12, 1);
    a.Weighted(0, 1) = Value(2);
    a.Weighted(1, 1) = Value(0);
    a.Weighted(2, 1) = Value(1);
    a.Weighted(3, 1) = Value(100);
    a.Weighted(8, 1) = Value(400);
    a.TravScore(2, 1, 1) = Value(9101);
    SessionState b = Section(2, 2, 3, 2, 1);
    // 32767 is also the largest signed 16-bit number, so adding section 1's one record to it would
    // go past that range; the code must stay as it is.
    b.TravScore(1, 1, 1) = Value(32767);  // the largest code a file holds
    b.TravScore(1, 2, 1) = Value(9105);        // no record either
    SessionState s = CombineSaved({a, b});
    EXPECT_EQ(s.TravScore(1, 4, 1), Value(32767));
    // Section 2 has no records, yet its code still moves by section 1's count, 9105 + 1 = 9106.
    // Left low enough, such a code could come to point to a record of another section.
    EXPECT_EQ(s.TravScore(1, 5, 1), Value(9106));
    EXPECT_EQ(s.TravScore(2, 1, 1), Value(9101));
    SessionState again;
    again.CurSection = 0;
    QString error;
    // Writing the combined state and reading it back shows that the kept code 32767 fits the file
    // format.
    EXPECT_TRUE(ReadResultsFileBytes(again, ResultsFileBytes(s), &error)) << error.toStdString();
}

TEST(CombineSections, DifferentSettingsAreReportedAfterTheCalculation)
{
    TestApp app;
    // The hooks are saved and restored by hand here; the restore comes straight after the
    // combination and before the first ASSERT that could leave the test.
    EngineHooks saved = TheEngineHooks();
    std::vector<SessionState> sections = {Section(2, 1, 3, 2, 2), Section(2, 2, 3, 2, 2)};
    for (auto &sec : sections)
        Save(sec);
    // The sections' own settings as the set-up left them: the second section
    // has another charge code and no handicaps.
    TheEngineHooks().reloadMovementPairs = [](SessionState &st) {
        st.ChargeCode = st.CurSection == 2 ? "20" : "10";
        st.Handicapped = st.CurSection == 2 ? 0 : -1;
        st.SectionHandiDone[st.CurSection] = -1;
    };
    SessionState s;
    s.SessionDate = Day;
    s.NumSections = 2;
    s.CalcPrompts = -1;
    CombineSections(s);
    TheEngineHooks() = saved;
    ASSERT_EQ(s.CalcOK, -1);
    EXPECT_EQ(s.ChargeCode, "10");
    // The two settings are settled differently: the charge code is taken from section 1, while
    // handicaps stay on only if no section lacks them.
    EXPECT_EQ(s.Handicapped, 0);
    const QStringList texts = app.prompter.texts();
    // ASSERT rather than EXPECT, because the lines below index both texts.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].startsWith("You have different master points settings in different sections\r\n"
                                    "The settings in section 1 have been assumed for the combined sections\r\ni.e. "));
    EXPECT_TRUE(texts[0].endsWith(", Charge Rate 10, no. of tables -1"));
    EXPECT_EQ(texts[1], "Not all sections are handicapped\r\nso handicaps have been switched off");
    EXPECT_EQ(app.prompter.shown[0].title, "Club pairs 14/12/26");
}

TEST(CombineSections, UnreadableSectionStopsTheCombination)
{
    TestApp app;
    std::vector<SessionState> sections = {Section(2, 1, 3, 2, 2), Section(2, 2, 3, 2, 2)};
    for (auto &sec : sections)
        Save(sec);
    QFile f(ResultsFilePath(sections[1]));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Overwrites section 2's saved file with three lines, so it opens but ends long before the
    // pairs and scores. Section 1 can still be read, so the failure comes partway through the
    // combination.
    f.write("\"1.0\"\r\nClub pairs\r\n2,2\r\n");
    f.close();
    SessionState s;
    s.SessionDate = Day;
    s.NumSections = 2;
    s.CalcPrompts = 0;
    CombineSections(s);
    EXPECT_EQ(s.CalcOK, 0);
    // The name is rebuilt for section 0 to look for the combined file itself: a failed combination
    // must not leave one behind.
    s.CurSection = 0;
    BuildResultsFileName(s);
    EXPECT_FALSE(QFile::exists(ResultsFilePath(s)));
}

TEST(CombineSections, FinalOfAQualifyingFinalLeavesOutSectionOne)
{
    TestApp app;
    HookGuardCombine guard;
    int carried = 0;
    TheEngineHooks().carryForward = [&](SessionState &) { ++carried; };
    // The sections have 2, 3 and 4 tables so that the pair count tells which were merged: sections
    // 2 and 3 give 6 + 8 = 14, all three would give 18.
    std::vector<SessionState> sections = {Section(3, 1, 2, 2, 2, 2), Section(3, 2, 3, 2, 2, 2),
                                          Section(3, 3, 4, 2, 2, 2)};
    for (auto &sec : sections) {
        sec.QualiFinal = -1;
        Save(sec);
    }
    EXPECT_TRUE(ResultsFilePath(sections[0]).endsWith(".TW2"));
    SessionState s;
    s.SessionDate = Day;
    s.CurSession = 2;
    s.NumSessions = 2;
    s.NumSections = 3;
    s.QualiFinal = -1;
    s.CalcPrompts = 0;
    CombineSections(s);
    ASSERT_EQ(s.CalcOK, -1);
    EXPECT_EQ(carried, 1);
    EXPECT_EQ(s.NumPairs, 14);  // sections 2 and 3 only
    EXPECT_EQ(s.Winners, 1);    // two sessions: one winner
    EXPECT_EQ(s.SectionBoards(1), 0);
    EXPECT_EQ(s.PairLabels[1].Section, 2);
    // 210 is section 2's row 1. Had section 1 been merged, its row 1 would come first with 110.
    EXPECT_EQ(s.TravScore(1, 1, 1), Value(210));
}

TEST(CombineSections, StratifiedSections)
{
    struct Case {
        const char *name;
        bool refuse;
    };
    for (const Case c : {Case{"names missing", true}, Case{"stratified", false}}) {
        SCOPED_TRACE(c.name);
        TestApp app;
        HookGuardCombine guard;
        std::vector<int> stratified;
        TheEngineHooks().stratifyPlayers = [&](SessionState &st) {
            stratified.push_back(st.CurSection);
            if (c.refuse) {
                st.Cancelled = -1;
                return;
            }
            // Covers both blocks of player rows. The strata go round in threes: row 1 gets 2, row
            // 2 gets 3, row 3 gets 1.
            for (int row = 1; row <= 2 * st.NumPairs; ++row)
                st.PlayerStratum(row) = row % 3 + 1;
            st.SectionStratified[st.CurSection] = -1;
        };
        std::vector<SessionState> sections = {Section(2, 1, 2, 2, 2), Section(2, 2, 2, 2, 2)};
        for (auto &sec : sections)
            Save(sec);
        SessionState s;
        s.SessionDate = Day;
        s.NumSections = 2;
        s.Stratified = -1;
        s.CalcPrompts = 0;
        CombineSections(s);
        if (c.refuse) {
            // The refusal in section 1 must stop the work at once, so the hook is not called for
            // section 2. The combination also clears Cancelled itself, ready for the next command.
            EXPECT_EQ(stratified, std::vector<int>{1});
            EXPECT_EQ(s.CurSection, 1);
            EXPECT_EQ(s.Cancelled, 0);
            s.CurSection = 0;
            BuildResultsFileName(s);
            EXPECT_FALSE(QFile::exists(ResultsFilePath(s)));
        } else {
            EXPECT_EQ(stratified, (std::vector<int>{1, 2}));
            ASSERT_EQ(s.CalcOK, -1);
            EXPECT_EQ(s.SectionStratified[0], -1);
            // Pair 1 of section 0 is section 1's pair 1: players 1 and 5 there.
            EXPECT_EQ(s.PairStratum(1), std::min(1 % 3 + 1, 5 % 3 + 1));
        }
    }
}

TEST(SelectSession, CalculatesOneSectionOrCombinesSeveral)
{
    TestApp app;
    SessionState one = Section(1, 1, 3, 2, 1);
    Save(one);
    // The number of sections is not set here or before the second call, so the choice between
    // calculating and combining has to follow what was saved.
    SessionState s;
    s.SessionDate = Day;
    s.CalcPrompts = 0;
    SelectSession(s, 1);
    EXPECT_EQ(s.CalcOK, -1);
    EXPECT_EQ(s.CurSection, 1);
    EXPECT_FALSE(s.PairPosition(1).isEmpty());

    std::vector<SessionState> sections = {Section(2, 1, 3, 2, 2), Section(2, 2, 3, 2, 2)};
    for (auto &sec : sections)
        Save(sec);
    SelectSession(s, 1);
    EXPECT_EQ(s.CalcOK, -1);
    EXPECT_EQ(s.CurSection, 0);
    EXPECT_EQ(s.NumPairs, 12);
}

// A 26-section evening of 15 tables and 30 boards, 3 boards a round: every
// round holds 26 x 15 x 3 = 1,170 results in the combined section, and the
// combination asks nothing about its rounds.
TEST(CombineSections, TwentySixSectionsAskNothingAboutEqualRounds)
{
    TestApp app;
    HookGuardCombine guard;
    int asked = 0;
    TheEngineHooks().checkRounds = [&asked](SessionState &) {
        ++asked;
        return true;
    };
    std::vector<SessionState> sections;
    for (int c = 1; c <= 26; ++c) {
        // Section() makes 30 rounds of one board; the lines below turn them into 10 rounds of
        // three, and the two round arrays are resized to match.
        SessionState sec = Section(26, c, 15, 30, 1);
        sec.BoardsPerRound = 3;
        sec.NumSets = 10;
        sec.NumRounds = 10;
        sec.RoundNotPlayed.redim(10);
        sec.RoundArrow.redim(10);
        // Integer division groups the boards in threes: boards 1 to 3 are round 1, boards 4 to 6
        // round 2, and board 30 is round 10.
        for (int b = 1; b <= 30; ++b)
            for (int r = 1; r <= 15; ++r)
                sec.TravPairs(b, r, 0) = (b - 1) / 3 + 1;
        sections.push_back(sec);
    }
    // Prompts are switched on, since with quiet prompts a missing question would prove nothing.
    const SessionState s = CombineSaved(sections, -1);
    EXPECT_EQ(s.CalcOK, -1);
    EXPECT_EQ(s.CurSection, 0);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(app.prompter.texts().isEmpty()) << app.prompter.texts().join(" | ").toStdString();
    for (int round = 1; round <= 10; ++round)
        EXPECT_EQ(s.RoundEntries(round), 1170) << round;
}

}  // namespace
