// The session state's arrays and their shaping.
#include "engine/sessionstate.h"

#include "testapp.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Sets the counts only; no array is shaped until the caller runs DimSessionArrays. Boards are sets
// times boards a round, and each table seats two pairs: 3, 2, 7, 7, 6 gives 6 boards and 14 pairs.
SessionState Counted(int sets, int perRound, int rows, int tables, int rounds)
{
    SessionState s;
    s.NumSets = sets;
    s.BoardsPerRound = perRound;
    s.NumBoards = sets * perRound;
    s.TravRows = rows;
    s.NumTables = tables;
    s.NumPairs = 2 * tables;
    s.NumRounds = rounds;
    return s;
}

}  // namespace

TEST(SessionArray, IndexesFromZeroToTheUpperBound)
{
    Array3<int> a;
    // An array not yet dimensioned reports -1, because an upper bound of 0 already means one
    // element.
    EXPECT_EQ(a.dims()[0], -1);
    // Bounds are inclusive, so 2, 3, 2 holds 3 by 4 by 3 elements, 36 in all.
    a.redim(2, 3, 2);
    EXPECT_EQ(a.dims(), (std::array<int, 3>{2, 3, 2}));
    a(2, 3, 2) = 7;
    a(0, 0, 0) = 1;
    EXPECT_EQ(a(2, 3, 2), 7);
    EXPECT_EQ(a(1, 1, 1), 0);
    // Each index is checked against its own dimension, at both ends, and throws instead of
    // reaching some other element.
    EXPECT_THROW(a(3, 0, 0), std::out_of_range);
    EXPECT_THROW(a(0, -1, 0), std::out_of_range);
    EXPECT_TRUE(a.inRange(2, 3, 2));
    EXPECT_FALSE(a.inRange(2, 4, 2));
    a.redim(1, 1, 1);
    EXPECT_EQ(a(1, 1, 1), 0) << "re-dimensioning clears the contents";
}

TEST(SessionArray, NegativeBoundLeavesNoElements)
{
    Array1<Value> a;
    a.redim(3);
    // The refused call does not bring back the four elements from before: the array is left empty,
    // and even index 0 then throws.
    EXPECT_THROW(a.redim(-1), std::length_error);
    EXPECT_TRUE(a.empty());
    EXPECT_THROW(a(0), std::out_of_range);
}

TEST(SessionState, StartsAsStartUpLeavesIt)
{
    SessionState s;
    EXPECT_EQ(s.CurSection, 1);
    EXPECT_EQ(s.NumSections, 1);
    EXPECT_EQ(s.ScoreMethod, "Pairs");
    EXPECT_EQ(s.CalcPrompts, -1);
    EXPECT_EQ(s.SectionName[0], "combined");
    EXPECT_TRUE(s.TravScore.empty()) << "no arrays before the first dimensioning";
}

TEST(SessionState, DimensionsEveryArrayFromTheCounts)
{
    TestApp app;
    SessionState s = Counted(3, 2, 7, 7, 6);
    s.DimSessionArrays();
    struct Case {
        const char *name;
        std::vector<int> got;
        std::vector<int> want;
    };
    // Arrays of one, two and three dimensions have dims of different types; copying them to a
    // vector lets one table hold them all.
    auto v = [](const auto &arr) {
        return std::vector<int>(arr.dims().begin(), arr.dims().end());
    };
    // These are upper bounds, not sizes, worked out from 6 boards, 7 rows, 7 tables, 14 pairs and
    // 6 rounds. TravPairs, for instance, has {6, 7, 2} for board, row and column, and its column 0
    // is in use too.
    const Case cases[] = {
        {"TravScore", v(s.TravScore), {6, 7, 2}},
        {"TravText", v(s.TravText), {6, 7, 3}},
        {"TravPoints", v(s.TravPoints), {6, 7, 2}},
        {"PairBoardResult", v(s.PairBoardResult), {6, 14}},
        {"BoardEntries", v(s.BoardEntries), {6}},
        {"RoundNotPlayed", v(s.RoundNotPlayed), {6}},
        {"PairAdjValue", v(s.PairAdjValue), {14}},
        {"TravPairs", v(s.TravPairs), {6, 7, 2}},
        {"BoardRowOrder", v(s.BoardRowOrder), {7}},
        {"MPGroupCount", v(s.MPGroupCount), {2, 35}},
        {"MPEntryGroup", v(s.MPEntryGroup), {35}},
        {"PlayerNames", v(s.PlayerNames), {28, 2}},
        {"PlayerEBU", v(s.PlayerEBU), {28}},
        {"LineAverage", v(s.LineAverage), {2}},
        {"ButlerDatum", v(s.ButlerDatum), {6, 2}},
        {"Movement", v(s.Movement), {7, 6, 2}},
        {"TableStationary", v(s.TableStationary), {7}},
        {"TeamVsIMPs", v(s.TeamVsIMPs), {7, 7, 2}},
        {"TeamBoardIMPs", v(s.TeamBoardIMPs), {7, 6}},
        {"T4Imps", v(s.T4Imps), {2, 6}},
        {"T4Total", v(s.T4Total), {2, 2}},
        {"MatchVPs", v(s.MatchVPs), {2}},
        {"AddTotal", v(s.AddTotal), {2, 2}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.got, c.want) << c.name;
    // A newly shaped Value is Empty, which is not Null, so code that asks isNull to find a missing
    // score does not find one here yet.
    EXPECT_TRUE(s.TravScore(6, 7, 2).isEmpty()) << "Empty, not Null, until the set-up fills Null";
    EXPECT_FALSE(s.TravScore(1, 1, 1).isNull());
    EXPECT_EQ(s.TravText(1, 1, 0), "");
    EXPECT_TRUE(app.prompter.texts().isEmpty());
}

// Counts of 0 give bounds of 0, not -1, so element 0 exists and no error is shown. The last bound
// of TravScore does not depend on the counts and stays 2.
TEST(SessionState, NoMovementGivesSingleBoardIndex)
{
    TestApp app;
    SessionState s = Counted(0, 0, 0, 0, 0);
    s.DimSessionArrays();
    EXPECT_EQ(s.TravScore.dims(), (std::array<int, 3>{0, 0, 2}));
    EXPECT_EQ(s.BoardEntries.upper(), 0);
    EXPECT_TRUE(app.prompter.texts().isEmpty());
}

TEST(SessionState, SessionAndTeamsArraysOnlyWhenNeeded)
{
    TestApp app;
    struct Case {
        int session;
        int teams;
        bool withdrawnShaped;
        bool teamWinsShaped;
    };
    // Session 2 brings in Sess2Withdrawn, one element a pair, so 4 tables give a bound of 8. A
    // TeamsScoring of 2 or 3 brings in TeamWins, with a bound of 4.
    const Case cases[] = {{1, 0, false, false}, {2, 0, true, false}, {1, 2, false, true}, {2, 3, true, true}};
    for (const auto &c : cases) {
        SessionState s = Counted(2, 2, 4, 4, 2);
        // Both arrays are shaped and filled beforehand: one that DimSessionArrays leaves alone
        // keeps its bound of 1 and its value, and one that it shapes is cleared to 0.
        s.Sess2Withdrawn.redim(1);
        s.Sess2Withdrawn(1) = 1;
        s.TeamWins.redim(1);
        s.TeamWins(1) = 5;
        s.CurSession = c.session;
        s.TeamsScoring = c.teams;
        s.DimSessionArrays();
        EXPECT_EQ(s.Sess2Withdrawn.upper(), c.withdrawnShaped ? 8 : 1) << c.session;
        EXPECT_EQ(s.Sess2Withdrawn(1), c.withdrawnShaped ? 0 : 1) << c.session;
        EXPECT_EQ(s.TeamWins.upper(), c.teamWinsShaped ? 4 : 1) << c.teams;
        EXPECT_EQ(s.TeamWins(1), c.teamWinsShaped ? 0 : 5) << c.teams;
        EXPECT_EQ(s.TeamVsTotal.dims()[0], 4) << "the other teams arrays are always shaped";
    }
}

TEST(SessionState, BadBoundIsReportedAndTheOthersStillShaped)
{
    TestApp app;
    SessionState s = Counted(2, 2, 4, 4, 2);
    // Set after Counted has worked out the boards and pairs, so only the arrays with a bound taken
    // from the rounds are affected.
    s.NumRounds = -3;
    s.DimSessionArrays();
    // RoundNotPlayed, RoundArrow and Movement fail; each is reported.
    EXPECT_EQ(app.prompter.texts().size(), 3);
    EXPECT_TRUE(app.prompter.texts().front().startsWith("ModTalvidor\r\nSubscript out of range"));
    // One failure does not stop the rest: the 8 here is two pairs for each of the 4 tables.
    EXPECT_EQ(s.PairScore.upper(), 8);
    EXPECT_EQ(s.AddTotal.upper(), 2);
    EXPECT_TRUE(s.RoundNotPlayed.empty());
}

namespace {

// A state worked on for a while: a scored section of session 2 of a
// quali-final, with everything a section, a session and an event hold of
// their own, and the memory of the run.
SessionState Worked()
{
    SessionState s = Counted(3, 2, 3, 3, 3);
    s.NumSessions = 2;
    s.CurSession = 2;
    s.NumSections = 3;
    s.CurSection = 2;
    s.SessionDate = QDate(2026, 12, 18);
    s.SessionTime = 1;
    s.SessionTitle = "Club pairs";
    s.DateKnown = -1;
    s.NewSession = -1;
    s.TeamsScoring = 2;
    // Has to come after CurSession and TeamsScoring are set. Sess2Withdrawn is shaped only in
    // session 2, and writing its element 3 below would otherwise throw.
    s.DimSessionArrays();
    s.TravScore(1, 1, 1) = 110;
    s.PlayerNames(1, 1) = "Ann Lee";
    s.PairAdjust(2) = 3;
    s.ButlerDatum(1, 1) = 50;
    s.PlayerHandicap(1) = 2;
    s.Sess2Withdrawn(3) = 1;
    s.Sess2Pair(1) = 4;
    s.Phantom = 6;
    s.Weighted.redim(12, 1);
    s.WeightedCount = 1;
    s.TeamNames = {QString(), "Away Club", "Home Club"};
    s.MovementDesc = "Mitchell  3 tables";
    s.HandFile = "deals.pbn";
    s.HandsLoaded = -1;
    // Values that the table below looks for must differ from what a new start gives, or kept and
    // dropped would look the same. "Butler" against the starting "Pairs" is one such.
    s.ScoreMethod = "Butler";
    s.FileVersion = "1.0";
    s.LoadIncomplete = true;
    // The event's.
    s.QualiFinal = -1;
    s.FinalPairs = 6;
    s.ShowMPs = -1;
    s.Stratified = -1;
    s.Handicapped = -1;
    s.LockPending = 1;
    s.LockPassword = "secret    ";
    s.Sess1Pairs = 10;
    // Two for each of the 10 pairs of session 1, whose number is separate from NumPairs.
    s.Sess1Players.redim(20, 1);
    s.Sess1Phantom = 10;
    // The session's.
    s.SectionName[2] = "blue";
    s.NumStrata = 3;
    s.SectionHandiDone[2] = -1;
    s.OneWinnerArrow = -1;
    // The run's and the club's.
    s.UserName = "Sam Scorer";
    s.TDName = "Dee Director";
    s.LastTeamsMethod = 2;
    s.CheckVul = 0;
    s.OldSearchDate = QDate(2026, 12, 1);
    s.T8Scoring = 1;
    s.MPScale = 7;
    s.ChargeCode = "12";
    return s;
}

}  // namespace

// What a new section, session and event keep of the state worked on before.
TEST(SessionState, StartAfreshKeepsOnlyWhatTheNewPartShares)
{
    // Each row is a group of values that live equally long, with a question that is true while the
    // worked values are there. Where a group must go, its parts are joined with ||, so a single
    // leftover fails the row. Arrays are asked with inRange, because reading element 1 of an array
    // shaped for no movement would throw.
    const struct {
        const char *what;
        std::function<bool(const SessionState &)> holds;  // the worked state's value is still there
        bool section, session, event;                     // kept by each
    } kFields[] = {
        {"results", [](const SessionState &s) { return s.TravScore.inRange(1, 1, 1); }, false, false, false},
        {"split scores", [](const SessionState &s) { return s.WeightedCount != 0 || !s.Weighted.empty(); },
         false, false, false},
        {"club names", [](const SessionState &s) { return !s.TeamNames[1].isEmpty() || !s.TeamNames[2].isEmpty(); },
         false, false, false},
        {"player names", [](const SessionState &s) { return s.PlayerNames.inRange(1, 1); }, false, false, false},
        {"adjustments", [](const SessionState &s) { return s.PairAdjust.inRange(2); }, false, false, false},
        {"datums", [](const SessionState &s) { return s.ButlerDatum.inRange(1, 1); }, false, false, false},
        {"handicaps", [](const SessionState &s) { return s.PlayerHandicap.inRange(1); }, false, false, false},
        {"withdrawn pairs", [](const SessionState &s) { return s.Sess2Withdrawn.inRange(3); }, false, false, false},
        {"session-1 pairs of session 2", [](const SessionState &s) { return s.Sess2Pair.inRange(1); }, false,
         false, false},
        {"sit-out", [](const SessionState &s) { return s.Phantom != 0; }, false, false, false},
        {"movement", [](const SessionState &s) { return s.NumSets != 0 || !s.MovementDesc.isEmpty(); }, false,
         false, false},
        {"hand records", [](const SessionState &s) { return !s.HandFile.isEmpty() || s.HandsLoaded; }, false, false,
         false},
        {"scoring method", [](const SessionState &s) { return s.ScoreMethod != "Pairs" || s.TeamsScoring; }, false,
         false, false},
        {"file read", [](const SessionState &s) { return !s.FileVersion.isEmpty() || s.LoadIncomplete; }, false,
         false, false},
        {"quali-final", [](const SessionState &s) { return s.QualiFinal == -1 || s.FinalPairs == 6; }, true, true,
         false},
        {"master points, strata, handicaps",
         [](const SessionState &s) { return s.ShowMPs == -1 || s.Stratified == -1 || s.Handicapped == -1; }, true,
         true, false},
        {"password lock", [](const SessionState &s) { return s.LockPending == 1 || !s.LockPassword.isEmpty(); },
         true, true, false},
        {"session 1's pairs",
         [](const SessionState &s) { return s.Sess1Pairs == 10 || !s.Sess1Players.empty() || s.Sess1Phantom == 10; },
         true, true, false},
        {"section names", [](const SessionState &s) { return s.SectionName[2] == "blue"; }, true, false, false},
        {"session's strata and handicaps done",
         [](const SessionState &s) { return s.NumStrata == 3 || s.SectionHandiDone[2] == -1; }, true, false, false},
        {"arrow switch for the next traveller", [](const SessionState &s) { return s.OneWinnerArrow == -1; }, true,
         false, false},
        {"where the road stands",
         [](const SessionState &s) {
             // Joined with &&, unlike the rows above: all of these must survive in every scope, so
             // one lost value fails the row.
             return s.SessionDate == QDate(2026, 12, 18) && s.SessionTime == 1 && s.SessionTitle == "Club pairs" &&
                    s.NumSessions == 2 && s.CurSession == 2 && s.NumSections == 3 && s.CurSection == 2 &&
                    s.DateKnown == -1 && s.NewSession == -1;
         },
         true, true, true},
        {"the run's and the club's",
         [](const SessionState &s) {
             return s.UserName == "Sam Scorer" && s.TDName == "Dee Director" && s.LastTeamsMethod == 2 &&
                    s.CheckVul == 0 && s.OldSearchDate == QDate(2026, 12, 1) && s.T8Scoring == 1 && s.MPScale == 7 &&
                    s.ChargeCode == "12";
         },
         true, true, true},
    };
    // The scopes nest: a new session drops whatever a new section drops and more, such as the
    // section names, and a new event also drops the quali-final, the lock and session 1's pairs.
    for (Afresh what : {Afresh::Section, Afresh::Session, Afresh::Event}) {
        const char *scope = what == Afresh::Section ? "section" : what == Afresh::Session ? "session" : "event";
        // Built anew for each scope, since StartAfresh changes the state it is called on.
        SessionState s = Worked();
        // Checked first, because a row that did not hold beforehand would count as dropped without
        // proving anything.
        for (const auto &f : kFields)
            ASSERT_TRUE(f.holds(s)) << f.what;
        s.StartAfresh(what);
        for (const auto &f : kFields) {
            const bool kept = what == Afresh::Section ? f.section : what == Afresh::Session ? f.session : f.event;
            // Tests both directions: a value that outlives its scope fails just as one lost too
            // early does.
            EXPECT_EQ(f.holds(s), kept) << "a new " << scope << ": " << f.what;
        }
        // No movement, and every array shaped for none; saving is allowed.
        EXPECT_EQ(s.NumSets, 0) << scope;
        // A bound of 0 and not -1 shows that the arrays were shaped again for zero counts, not
        // merely emptied.
        EXPECT_EQ(s.TravScore.upper(0), 0) << scope;
        EXPECT_EQ(s.PlayerNames.upper(0), 0) << scope;
        // CurSession is still 2, so this array is shaped as well, for no pairs.
        EXPECT_EQ(s.Sess2Withdrawn.upper(), 0) << scope;
        EXPECT_FALSE(s.LoadIncomplete) << scope;
        // The step goes with the scoring method, which has gone back from "Butler".
        EXPECT_EQ(s.ShowStep, 0.1) << scope << ": the rounding of \"Pairs\"";
    }
}
