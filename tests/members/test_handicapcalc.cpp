// Handicaps worked out from past sessions: the handicap of an average, the
// search of the results folder, the calculation for individuals and for
// pairs, the report, and the session being scored left exactly as it was.
#include "core/prompter.h"
#include "core/settingsstore.h"
#include "core/textutil.h"
#include "members/handicapcalc.h"
#include "members/handicapsettings.h"
#include "membersfixture.h"
#include "pastsessions.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The early tests check the handicap formula and the stored settings on their own; the
// PastSessions tests write real results files into a test data folder and work from those. There
// SearchPastSessions turns the settings into lists of session entries, and the used entries go on
// to CalculateHandicaps, whose run feeds the summary and the report. The entry texts are the link
// between the steps, so their exact wording matters. Past files are read through the fixture's
// `past` session, apart from the one in App().session.
HandiSettings Whole(double unit = 1)
{
    HandiSettings h;
    h.HandiRound = unit;
    h.HandiMinCount = 1;
    return h;
}

TEST(HandicapFromAverage, RoundedAwayFromZeroThenLimited)
{
    // The cases fit half the distance below 50: 47 gives 1.5, rounded to 2, and 53 gives -1.5,
    // rounded to -2. An average of 38 gives 6, which the upper limit cuts to 5. By 0.1, 47.3 gives
    // 1.35 and so 1.4.
    struct Case {
        float average;
        double unit;
        float handicap;
    } cases[] = {
        {47, 1, 2}, {53, 1, -2}, {50, 1, 0}, {38, 1, 5}, {64, 1, -5}, {47.3f, 0.1, 1.4f}, {52.5f, 0.25, -1.25f},
    };
    for (const Case &c : cases)
        EXPECT_FLOAT_EQ(HandicapFromAverage(Whole(c.unit), c.average), c.handicap) << c.average << " by " << c.unit;
    // The factor multiplies the halved distance: (50 - 48) / 2 is 1, doubled to 2.
    HandiSettings doubled = Whole();
    doubled.HandiFactor = 2;
    EXPECT_FLOAT_EQ(HandicapFromAverage(doubled, 48), 2);
}

TEST(HandicapSettings, DefaultsChecksAndExample)
{
    TestApp app;
    // The settings calls below work through App().settings, so the store must be in place before
    // the first GetHandiSettings(). Nothing is saved yet, so that call returns the defaults.
    SettingsStore store(app.settingsFolder());
    store.setAppName(SettingsStore::AppNameFor(app.dataFolder()));
    App().settings = &store;
    HandiSettings h = GetHandiSettings();
    EXPECT_EQ(h.HandiDateRange[0], "");
    EXPECT_EQ(h.HandiRange[0], -5);
    EXPECT_EQ(h.HandiRange[1], 5);
    EXPECT_DOUBLE_EQ(h.HandiRound, 0.1);
    EXPECT_EQ(h.HandiMinCount, 5);
    EXPECT_EQ(h.HandiFactor, 1);
    // One sample value is rounded to each unit and shown with two decimals: by 0.25 it lands on
    // 5.75, by 1 on 6.00.
    EXPECT_EQ(RoundingExample(0.1), "5.70");
    EXPECT_EQ(RoundingExample(0.25), "5.75");
    EXPECT_EQ(RoundingExample(0.01), "5.68");
    EXPECT_EQ(RoundingExample(1), "6.00");

    struct Case {
        HandiBox box;
        const char *text;
        const char *message;
    } cases[] = {
        {HandiBox::Range0, "0", "Lower range must be negative"},
        {HandiBox::Range1, "0", "Upper range must be positive"},
        {HandiBox::Round, "0.005", "Rounding must be between 0.01 and 1"},
        {HandiBox::Round, "2", "Rounding must be between 0.01 and 1"},
        {HandiBox::Factor, "0.05", "Factor must be between 0.1 and 10"},
        {HandiBox::Factor, "11", "Factor must be between 0.1 and 10"},
        {HandiBox::Count, "0", "There must be at least 1 session"},
        {HandiBox::Count, "1.5", ""},
        {HandiBox::Count, "abc", "Please enter a valid number, e.g. 1.2"},
    };
    // An empty message means that the text is accepted, as with "1.5" for the count.
    for (const Case &c : cases) {
        double v = -99;
        EXPECT_EQ(CheckHandiBox(c.box, c.text, &v), c.message) << c.text;
    }

    // A round trip: what is saved here must come back from the store in a fresh HandiSettings.
    h.HandiDateRange = {"01/11/2026", "30/11/2026"};
    h.HandiRound = 0.25;
    h.HandiDNQ = -1;
    SaveHandiSettings(h);
    const HandiSettings back = GetHandiSettings();
    EXPECT_EQ(back.HandiDateRange[1], "30/11/2026");
    EXPECT_DOUBLE_EQ(back.HandiRound, 0.25);
    EXPECT_EQ(back.HandiDNQ, -1);

    // The flags of a settings file edited by hand may hold any number.
    SaveSetting(AppName(), "handicap", "By", "1e87");
    SaveSetting(AppName(), "handicap", "DNQ", "-1e87");
    // Numbers beyond the range of a 16-bit integer are held at its ends, 32767 and -32768, and do
    // not wrap round or fail.
    h = GetHandiSettings();
    EXPECT_EQ(h.HandiBy, 32767);
    EXPECT_EQ(h.HandiDNQ, -32768);
    // The store is local to this test, so the application must not keep a pointer to it.
    App().settings = nullptr;
}

// A results folder with the club's autumn sessions.
class PastSessions : public ::testing::Test, public MembersFileFixture {
protected:
    // The session that searches, details and calculations are given to work with, so that the live
    // one need not be used.
    SessionState past;
    const QDate monday{2026, 11, 2}, tuesday{2026, 11, 3}, wednesday{2026, 11, 4}, nextMonday{2026, 11, 9};

    void SetUp() override
    {
        // Ann Lee sits North-South 4 (100%) on the 2nd, 2 (33.33%) on the 9th.
        SavePastSession(MakePastSession(monday, PlayerRows({{"Bob Ray", "Cy Fox"}, {"Dee Orr", "Eve Gant"},
                                                            {"Fay Hunt", "Gil Ives"}, {"Ann Lee", "Hal Jude"},
                                                            {"Ida Kemp", "Jo Lamb"}, {"Kit Moss", "Len Nash"},
                                                            {"Meg Oak", "Ned Pike"}, {"Olga Quin", "Pat Rowe"}})));
        // Another scoring method on a ticked day: the search meets this file and has to turn it
        // down. SavePastSession stores it without calculating, which it does for "Pairs" only.
        SavePastSession(MakePastSession(tuesday, PlayerRows({{"Ann Lee", "Hal Jude"}}), 4, "Butler"));
        // The right scoring but no results entered, on a day that Autumn() leaves unticked.
        SavePastSession(MakePastSession(wednesday, PlayerRows({{"Ann Lee", "Hal Jude"}}), 4, "Pairs", false));
        // Two sections and their combined file on the 9th.
        const auto sectionA = PlayerRows({{"Bob Ray", "Cy Fox"}, {"ann  LEE ", "Hal Jude"}, {"Dee Orr", "Eve Gant"},
                                          {"Fay Hunt", "Gil Ives"}});
        // Ann's name is stored here with odd capitals and spaces, so her two sessions only join up
        // if names are tidied before they are compared.
        SessionState a = MakePastSession(nextMonday, sectionA, 4, "Pairs", true, 1, 2);
        SavePastSession(a);
        SessionState b = MakePastSession(nextMonday, PlayerRows({{"Zoe Abel", "Yan Birch"}}), 4, "Pairs", true, 2, 2);
        SavePastSession(b);
        // This session serves only to name the first section's file and load it. Both sections
        // must already be saved, since the combining draws on their files.
        SessionState c = MakePastSession(nextMonday, {}, 4, "Pairs", true, 1, 2);
        BuildResultsFileName(c);
        LoadResultsFile(c);
        CombineSections(c);
        // The members' numbers are their rows: Ann 1, Hal 2, Bob 3. Column 4 is the paid-up mark
        // and column 7 the present handicap.
        SaveAndLoad(MakeTable(10, {{"", "Ann", "Lee", "Y", "", "", "1"},
                                   {"", "Hal", "Jude", "N", "", "", ""},
                                   {"", "Bob", "Ray", "", "", "", "-2"}}));
        past.CalcPrompts = 0;
    }

    HandiSettings Autumn(bool afternoonsToo = true)
    {
        HandiSettings h = Whole();
        // The period ends on the 15th, so tests that add a session on the 16th have to move the
        // end date.
        h.HandiDateRange = {"01/11/2026", "15/11/2026"};
        // The first index is 1 for afternoons and 2 for evenings; the second is the day of the
        // week, with Sunday as 1.
        for (int d : {2, 3}) {  // Monday, Tuesday
            h.HandiSessions[2][d] = true;
            h.HandiSessions[1][d] = afternoonsToo;
        }
        return h;
    }

    // Every file of the results folder with its bytes.
    QMap<QString, QByteArray> Folder()
    {
        // Keyed by path, so comparing two of these maps shows a file added or removed as well as
        // one whose bytes changed. The members file lies in the same folder and is covered too.
        QMap<QString, QByteArray> out;
        QDirIterator it(app.dataFolder(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            QFile f(p);
            f.open(QIODevice::ReadOnly);
            out[p] = f.readAll();
        }
        return out;
    }
};

TEST_F(PastSessions, SearchListsEachDayOnceAndSortsOutWhatCannotBeUsed)
{
    // The 9th has two section files and a combined one but must give a single entry, or its
    // players would be counted more than once.
    const PastSearch found = SearchPastSessions(Autumn(), past);
    EXPECT_EQ(found.used, QStringList({"2026/11/02 - Monday evening",
                                       "2026/11/09 - Monday evening : 2 sections combined"}));
    // Butler scoring is not used; Wednesday is not ticked.
    EXPECT_EQ(found.notUsed, QStringList({"2026/11/03 - Tuesday evening"}));
    EXPECT_EQ(RefuseUsedEntry(past, found.notUsed[0]), "This session is Butler scoring");

    // The combined file counts both sections: 2 x 8 pairs and 2 x 4 tables.
    const QStringList details = PastSessionDetails(past, found.used[1]);
    EXPECT_EQ(details, QStringList({"Club pairs", "Monday 09 November 2026", "", "2 sections combined",
                                    "16 pairs", "8 tables", "Mitchell", "2 winner movement", "Pairs scoring"}));
    // Starts as true so that the check below proves the call cleared it. Without a file the
    // details shrink to the day's name.
    bool foundFile = true;
    EXPECT_EQ(PastSessionDetails(past, "2026/11/16 - Monday evening", &foundFile), QStringList({"Monday"}));
    EXPECT_FALSE(foundFile);

    // A session set up without a movement yet has no results of its own,
    // whatever session was read before it.
    SessionState noMovement = MakePastSession({2026, 11, 16}, PlayerRows({{"Ann Lee", "Hal Jude"}}));
    // The file is written directly, as SavePastSession would first try to calculate a session that
    // has no sets.
    noMovement.NumSets = 0;
    BuildResultsFileName(noMovement);
    SaveResultsFile(noMovement);
    HandiSettings later = Autumn();
    later.HandiDateRange[1] = "20/11/2026";
    const PastSearch withLater = SearchPastSessions(later, past);
    EXPECT_EQ(withLater.used, found.used);
    EXPECT_TRUE(withLater.notUsed.contains("2026/11/16 - Monday evening"));
    EXPECT_TRUE(PastSessionDetails(past, "2026/11/16 - Monday evening").contains("Movement not yet entered"));

    HandiSettings wed = Autumn();
    // Ticking Wednesday evening brings the session without scores into the search, where it is
    // listed as not used.
    wed.HandiSessions[2][4] = true;
    const PastSearch withWednesday = SearchPastSessions(wed, past);
    EXPECT_TRUE(withWednesday.notUsed.contains("2026/11/04 - Wednesday evening"));
    EXPECT_EQ(RefuseUsedEntry(past, "2026/11/04 - Wednesday evening"),
              "Scores have not been entered for this session");
}

TEST_F(PastSessions, IndividualsAverageTheirSessionsAndMatchMembersIgnoringCase)
{
    const PastSearch found = SearchPastSessions(Autumn(), past);
    QStringList told;
    // The callback receives notices that do not stop the run; a reason for stopping comes back in
    // run.stopped.
    const HandicapRun run = CalculateHandicaps(Autumn(), found.used, TheMembers(), past,
                                               [&](const QString &t) { told << t; });
    EXPECT_TRUE(run.stopped.isEmpty());
    EXPECT_TRUE(told.isEmpty());
    // Ann: 100% and, on the 9th (combined, North-South 2 of a line of 8), her
    // percentage there; worked out here from the combined file itself.
    SessionState combined;
    // Section 0 stands for the combined file. The percentages are there to read only once
    // CalculateSession has run.
    LoadPastSession(combined, nextMonday, 0);
    CalculateSession(combined, 0);
    int annPair = 0;
    for (int p = 1; p <= combined.NumPairs; ++p)
        if (CleanName(combined.PlayerNames(p, 1).toText()).toLower() == "ann lee")
            annPair = p;
    // Pair 0 would mean that the name was not found, and the average below would then be
    // meaningless.
    ASSERT_GT(annPair, 0);
    // Each session weighs the same: the 100% of the 2nd and the percentage of the 9th are added
    // and halved.
    const float average = (100.0f + combined.PairPercent(annPair)) / 2;

    const HandiResult *ann = nullptr;
    for (const HandiResult &r : run.HandiResults)
        if (r.Memb1 == 1)
            ann = &r;
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(ann->Played, 2);
    EXPECT_FLOAT_EQ(ann->NewHandicap.toDouble(), HandicapFromAverage(Autumn(), average));
    // Hal and Bob are members too; the rest are unknown names.
    QList<int> numbers;
    // Sorted before comparing, so the test does not depend on the order of the results.
    for (const HandiResult &r : run.HandiResults)
        numbers << r.Memb1;
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, QList<int>({1, 2, 3}));
    EXPECT_FALSE(run.Others.isEmpty());
    // Only the first three lines are compared. The total is the unknown names plus the three
    // members.
    EXPECT_EQ(HandicapSummary(Autumn(), run).section('\n', 0, 2),
              QString::number(run.Others.size() + 3) + " handicaps have been calculated\n3 for members\n" +
                  QString::number(run.Others.size()) + " for unknown names");

    // Paid-up members only: Hal's "N" and Bob's empty mark keep them out, and
    // nobody else is listed.
    HandiSettings paid = Autumn();
    // With this flag set, members without a "Y" and unknown names both drop out, which leaves Ann
    // alone.
    paid.HandiMembOnly = -1;
    const HandicapRun paidRun = CalculateHandicaps(paid, found.used, TheMembers(), past, {});
    ASSERT_EQ(paidRun.HandiResults.size(), 1);
    EXPECT_EQ(paidRun.HandiResults[0].Memb1, 1);
    EXPECT_TRUE(paidRun.Others.isEmpty());
    EXPECT_EQ(HandicapSummary(paid, paidRun), "1 handicaps have been calculated\nfor paid-up members only\n\n"
                                              "Would you like to see the handicaps?");

    // Fewer results than the least count: no handicap, not listed.
    HandiSettings three = Autumn();
    // Two sessions are used, so nobody can reach three results and both lists must be empty.
    three.HandiMinCount = 3;
    const HandicapRun none = CalculateHandicaps(three, found.used, TheMembers(), past, {});
    EXPECT_TRUE(none.HandiResults.isEmpty());
    EXPECT_TRUE(none.Others.isEmpty());
}

TEST_F(PastSessions, PairsCountEitherWayRoundAndNeedTwoMembers)
{
    HandiSettings pairs = Autumn();
    // Handicaps are now worked out for partnerships, so each result carries two names and two
    // member numbers.
    pairs.HandiBy = 1;
    // On the 16th Hal and Ann sit the other way round.
    SavePastSession(MakePastSession({2026, 11, 16}, PlayerRows({{"Hal Jude", "Ann Lee"}, {"Bob Ray", "Zed Unknown"}})));
    pairs.HandiDateRange[1] = "20/11/2026";
    const PastSearch found = SearchPastSessions(pairs, past);
    const HandicapRun run = CalculateHandicaps(pairs, found.used, TheMembers(), past, {});
    const HandiResult *annHal = nullptr;
    for (const HandiResult &r : run.HandiResults)
        if (r.Name1 == "Ann Lee")
            annHal = &r;
    ASSERT_NE(annHal, nullptr);
    // The 2nd, the 9th and the 16th count as one partnership although Hal is the first player on
    // the 16th. Ann, the lower member number, is named first.
    EXPECT_EQ(annHal->Played, 3);
    EXPECT_EQ(annHal->Memb1, 1);
    EXPECT_EQ(annHal->Memb2, 2);
    // A member with a visitor is not a members' result.
    bool bobWithVisitor = false;
    for (const HandiResult &r : run.Others)
        bobWithVisitor = bobWithVisitor || (r.Name1 == "Bob Ray" && r.Name2 == "Zed Unknown");
    EXPECT_TRUE(bobWithVisitor);

    // The present handicaps are indexed by member number, with an unused entry at 0. Hal's is
    // empty and counts as 0, so the pair's old handicap is (1 + 0) / 2.
    const QString report = HandicapReport(pairs, run, {Value(), Value("1"), Value(""), Value("-2")}, TheMembers());
    EXPECT_TRUE(report.startsWith("Members\r\nMemb  Memb     Played  Old     New     Names\r\n"));
    // The old pair handicap is half the members' sum: 0.5 shows as 1 with no decimals.
    EXPECT_TRUE(report.contains("\r\n   1     2      3        1       2     Ann Lee & Hal Jude\r\n")) << report.toStdString();
    EXPECT_TRUE(report.contains("\r\nUnknown names\r\n  h/c      Name\r\n"));
}

TEST_F(PastSessions, TheLiveSessionAndEveryFileStayExactlyAsTheyWere)
{
    // The session being scored: today's, open in memory with unsaved typing.
    SessionState live = MakePastSession(QDate(2026, 12, 14), PlayerRows({{"Ann Lee", "Hal Jude"}}));
    live.Handicapped = -1;
    live.PlayerHandicap(1) = Value(3);
    // The session is passed by value, so naming and calculating act on a copy and `live` keeps its
    // own state.
    SavePastSession(live);
    // Changed after saving, so memory holds 420 where the file has 10. Reading the file back into
    // the live session would lose the 420.
    live.TravScore(1, 1, 1) = Value(420);
    App().session = &live;
    // The session's whole file image is kept for comparison, which catches changes in fields that
    // the single checks below do not name.
    const QByteArray liveBytes = ResultsFileBytes(live);
    const auto files = Folder();
    const QString stem = live.SessFileStem;
    const int section = live.CurSection;

    HandiSettings h = Autumn();
    // The period and the ticked evenings are widened to take in the live session's own date, so
    // the run has to read the file of the very session that is open.
    h.HandiDateRange[1] = "31/12/2026";
    for (int d = 1; d <= 7; ++d)
        h.HandiSessions[2][d] = true;
    const PastSearch found = SearchPastSessions(h, past);
    ASSERT_TRUE(found.used.contains("2026/12/14 - Monday evening"));
    // Details are asked for entries not used as well, since showing those must not disturb
    // anything either.
    for (const QString &e : found.used + found.notUsed)
        PastSessionDetails(past, e);
    const HandicapRun run = CalculateHandicaps(h, found.used, TheMembers(), past, {});
    EXPECT_FALSE(run.HandiResults.isEmpty());

    EXPECT_EQ(ResultsFileBytes(live), liveBytes);
    EXPECT_EQ(live.SessFileStem, stem);
    EXPECT_EQ(live.CurSection, section);
    EXPECT_EQ(live.PlayerHandicap(1), Value(3));
    EXPECT_EQ(live.TravScore(1, 1, 1), Value(420));
    EXPECT_EQ(Folder(), files);  // no file written or rewritten, the combined one included
    // `live` ends with this test, so the application's pointer to it has to be cleared.
    App().session = nullptr;
}

TEST_F(PastSessions, AVanishedFileIsToldAndADamagedOneStopsTheRun)
{
    const PastSearch found = SearchPastSessions(Autumn(), past);
    SessionState probe;
    // Builds the name from the date alone, to find the file that SetUp wrote for the 2nd.
    BuildResultsFileName(probe, probe.SessFileStem, probe.SessFileExt, monday);
    const QString mondayFile = ResultsFilePath(probe);
    // Removed only after the search, so the entry is still listed when the calculation comes to
    // open it.
    QFile::remove(mondayFile);
    QStringList told;
    const HandicapRun run = CalculateHandicaps(Autumn(), found.used, TheMembers(), past,
                                               [&](const QString &t) { told << t; });
    EXPECT_EQ(told, QStringList({"The file " + mondayFile + " no longer exists"}));
    // A missing file costs only its own session; the one on the 9th still gives handicaps.
    EXPECT_FALSE(run.HandiResults.isEmpty());

    // Now the file exists again but cannot be read as results: its opening quote is never closed.
    WriteBytes(mondayFile, "\"garbage\r\n");
    const HandicapRun stopped = CalculateHandicaps(Autumn(), found.used, TheMembers(), past, {});
    EXPECT_EQ(stopped.stopped, "Error - cannot read the file for this session");
    // A damaged file discards the whole run, including what the readable session on the 9th would
    // have given.
    EXPECT_TRUE(stopped.HandiResults.isEmpty());
    EXPECT_TRUE(app.prompter.shown.empty());  // no error box for a damaged past session
}

TEST(HandicapCriteria, ListsPeriodDaysRangeAndCount)
{
    HandiSettings h;
    h.HandiDateRange = {"02/11/2026", "09/11/2026"};
    // With all seven days ticked the text says "All"; the two evenings below are listed by name
    // instead.
    for (int d = 1; d <= 7; ++d)
        h.HandiSessions[1][d] = true;
    h.HandiSessions[2][2] = h.HandiSessions[2][4] = true;
    h.HandiMinCount = 1;
    // The limits and the rounding come from a default HandiSettings, and a least count of 1 gives
    // "session" in the singular.
    EXPECT_EQ(HandicapCriteria(h),
              QStringList({"Handicaps will be calculated for:", "Monday 2 November 2026 to Monday 9 November 2026",
                           "All afternoon sessions", "Monday, Wednesday evening sessions",
                           "Handicaps will be limited to the range -5 to 5", "and rounded to the nearest 0.1",
                           "Players must have played in at least 1 session"}));
}

}  // namespace
