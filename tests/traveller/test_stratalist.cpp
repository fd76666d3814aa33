// "List Pairs in each level": the lines of QV1.txt and the file itself.
#include "traveller/stratalist.h"

#include "core/safefile.h"
#include "ebu/ebureference.h"
#include "engine/sessionstate.h"
#include "sectionfixture.h"
#include "testapp.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Two winners, 4 tables, three levels; pair 8 (East-West 4) is the phantom.
void Stratified(SessionState &s)
{
    MakeSection(s, 4, 2);
    s.SessionTitle = "Tuesday pairs";
    s.Phantom = 8;
    const char *names[][2] = {{"Ann Able", "Bob Baker"},
                              {"Cath Cole", "Dan Dyer"},
                              {"Eve Evans-Montgomery-Smythe", "Fred Fox"},  // passes column 30
                              {"Gill Gray", "Hal Hunt"},
                              {"Ivy Irons", "Jack Jones"},
                              {"Kim King", "Len Lord"},
                              {"Max Moss", "Ned Nash"},
                              {"Phantom", "Pair"}};
    // Each entry holds the levels of the pair's two players, 0 being the top one.
    const int levels[][2] = {{0, 1}, {2, 2}, {1, 0}, {1, 1}, {0, 0}, {2, 1}, {1, 2}, {0, 0}};
    for (int p = 1; p <= 8; ++p) {
        s.PlayerNames(p, 1) = Value(names[p - 1][0]);
        // Second players follow all the first ones, so with 8 pairs the partner of player 3 is
        // player 11.
        s.PlayerNames(p + 8, 1) = Value(names[p - 1][1]);
        s.PlayerStratum(p) = levels[p - 1][0];
        s.PlayerStratum(p + 8) = levels[p - 1][1];
        // The weaker player decides the pair's level: pair 7 with levels 1 and 2 goes into level
        // 2.
        s.PairStratum(p) = std::max(levels[p - 1][0], levels[p - 1][1]);
    }
}

TEST(StrataList, ThreeLevelsTwoWinnersMatchesTheGoldenFile)
{
    TestApp app;
    SessionState s;
    Stratified(s);
    // The names are indexed by level, and level 0 has no rank name, so its entry stays empty.
    const QStringList lines = StrataListLines(s, {QString(), "Master", "Club Master"});
    const QString path = app.dataFolder() + "/" + StrataListFileName();
    EXPECT_EQ(WriteStrataList(path, lines), QString());
    const auto written = ReadWholeFile(path);
    const auto golden = ReadWholeFile(TestApp::testData("traveller/qv1_three_levels.txt"));
    // Both reads must have succeeded before the results are dereferenced below.
    ASSERT_TRUE(written && golden);
    EXPECT_EQ(*written, *golden) << written->toStdString();
}

TEST(StrataList, HeadingNamesTheSectionOnlyWithSeveralSections)
{
    SessionState s;
    Stratified(s);
    EXPECT_EQ(StrataListLines(s, {QString()})[0], "Tuesday pairs - December 14, 2026");
    s.NumSections = 2;
    s.CurSection = 2;
    s.SectionName[2] = "Green";
    EXPECT_EQ(StrataListLines(s, {QString()})[0], "Tuesday pairs - Green Section - December 14, 2026");
    // The session still has two sections, but in a final the heading drops the section name again.
    s.InFinal = -1;
    EXPECT_EQ(StrataListLines(s, {QString()})[0], "Tuesday pairs - December 14, 2026");
}

TEST(StrataList, OneWinnerHasOnePartPerLevel)
{
    SessionState s;
    Stratified(s);
    s.Winners = 1;
    // Two names make two levels, so pairs 2, 6 and 7 of the third level are not listed; they would
    // add a second "3 pairs" line.
    const QStringList lines = StrataListLines(s, {QString(), "Master"});
    EXPECT_FALSE(lines.contains("North-South"));
    EXPECT_FALSE(lines.contains("East-West"));
    // Level A: pair 5 (pair 8, the phantom, is left out); level B: pairs 1,
    // 3 and 4.
    EXPECT_EQ(lines.count("1 pairs"), 1);
    EXPECT_EQ(lines.count("3 pairs"), 1);
    EXPECT_EQ(lines[2], "2 levels");
    EXPECT_EQ(lines[4], "A. All players");
    EXPECT_TRUE(lines.contains("B. Below the rank of Master"));
}

TEST(StrataList, LevelNamesFromTheRankTable)
{
    SessionState s;
    s.NumStrata = 3;
    s.StratCodes = {QString(), "30", "99", QString()};
    CodeTable &ranks = TheEbuTables().RankCodes;
    // The rank table is shared by the whole program, so a copy is kept to put back afterwards.
    const CodeTable saved = ranks;
    ranks.reset();
    ranks.rows.push_back({"30", "Master"});
    // Code 30 is found in the table; 99 is not, so the code itself serves as the name. A failed
    // EXPECT runs on, so the table below is still restored.
    EXPECT_EQ(StrataRankNames(s), (QStringList{QString(), "Master", "99"}));
    ranks = saved;
    s.NumStrata = 0;
    // Even without strata the list keeps its empty entry for level 0.
    EXPECT_EQ(StrataRankNames(s), QStringList{QString()});
}

} // namespace
