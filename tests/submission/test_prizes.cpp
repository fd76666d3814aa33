// The prizes of a two-session event: overall places down to the number
// typed (cut to NumPairs - 6), the session and improver prizes going to
// pairs that hold none, the texts, and the printout.
#include "submission/prizes.h"
#include "testapp.h"

#include "core/settingsstore.h"
#include "engine/ranking.h"
#include "engine/sessionstate.h"
#include "platform/printlayout.h"

#include <gtest/gtest.h>

namespace {

// A combined event of `pairs` pairs: final percentages, and each session's.
SessionState Event(const std::vector<float> &final, const std::vector<float> &s1, const std::vector<float> &s2)
{
    SessionState s;
    s.NumPairs = int(final.size());
    s.ScoreMethod = "Pairs";
    for (auto *a : {&s.PairPercent, &s.Sess1Percent, &s.Sess2Percent, &s.PairAdjValue, &s.PairScore,
                    &s.Sess1AdjValue, &s.Sess2AdjValue})
        a->redim(s.NumPairs);
    for (auto *a : {&s.PairOrder, &s.Sess1Order, &s.Sess2Order})
        a->redim(s.NumPairs);
    for (auto *a : {&s.PairPosition, &s.Sess1Position, &s.Sess2Position})
        a->redim(s.NumPairs);
    s.PlayerNames.redim(2 * s.NumPairs, 2);
    for (int p = 1; p <= s.NumPairs; ++p) {
        s.PairPercent(p) = final[p - 1];
        s.Sess1Percent(p) = s1[p - 1];
        s.Sess2Percent(p) = s2[p - 1];
        s.PlayerNames(p, 1) = Value(QString("P%1").arg(p));
        s.PlayerNames(p + s.NumPairs, 1) = Value(QString("Q%1").arg(p));
    }
    RankScores(1, s.NumPairs, s.PairPercent, s.PairOrder, s.PairPosition, 1);
    RankScores(1, s.NumPairs, s.Sess1Percent, s.Sess1Order, s.Sess1Position, 1);
    RankScores(1, s.NumPairs, s.Sess2Percent, s.Sess2Order, s.Sess2Position, 1);
    return s;
}

std::vector<float> Falling(int n, float from)
{
    std::vector<float> v;
    for (int i = 0; i < n; ++i)
        v.push_back(from - i);
    return v;
}

}  // namespace

TEST(Prizes, PlacesAreCutToSixFewerThanThePairs)
{
    EXPECT_EQ(DefaultPrizePlaces(24), 3);
    EXPECT_EQ(DefaultPrizePlaces(23), 2);
    EXPECT_EQ(LimitPrizePlaces(5, 10), 4);
    EXPECT_EQ(LimitPrizePlaces(3, 10), 3);
    EXPECT_EQ(LimitPrizePlaces(2, 6), 0);
}

TEST(Prizes, OverallSessionAndImproverPrizes)
{
    TestApp app;
    // Pair 1 wins overall and session 1; pair 10 improves most.
    SessionState s = Event(Falling(10, 70), {70, 68, 66, 64, 62, 60, 58, 56, 54, 40},
                           {60, 68, 50, 49, 48, 47, 46, 45, 44, 67});
    PrizeOptions o;
    o.places = 4;
    const PrizeList l = BuildPrizeList(s, o);
    ASSERT_GE(l.items.size(), 8);
    EXPECT_EQ(l.overall, 4);
    EXPECT_EQ(l.items[0], "   1st  P1 & Q1 - 70.00%");
    EXPECT_EQ(l.items[4], "");
    EXPECT_EQ(l.items[5], "Session 1 prize");
    // The four overall winners come first in session 1: each excluded.
    EXPECT_EQ(l.items[6], "(not P1 & Q1 -    1st overall)");
    EXPECT_EQ(l.items[9], "(not P4 & Q4 -    4th overall)");
    EXPECT_EQ(l.items[10], "Session 1 - P5 & Q5 -   5th  - 62.00%");
    const int s2 = int(l.items.indexOf("Session 2 prize"));
    ASSERT_GT(s2, 0);
    EXPECT_EQ(l.items[s2 + 1], "(not P2 & Q2 -    2nd overall)");
    EXPECT_EQ(l.items[s2 + 2], "Session 2 - P10 & Q10 -   2nd  - 67.00%");
    const int imp = int(l.items.indexOf("Improvers prize"));
    EXPECT_EQ(l.items[imp + 1], "(not P10 & Q10 - session winner)");
    EXPECT_TRUE(l.items.last().startsWith("Improvers - ")) << l.items.last().toStdString();
    // The printed block: overall lines, an empty line, the other prizes.
    EXPECT_TRUE(l.PrizeText.startsWith("   1st  P1 & Q1 - 70.00%\r\n"));
    EXPECT_TRUE(l.PrizeText.contains("%\r\n\r\nSession 1 - P5"));
    EXPECT_FALSE(l.PrizeText.contains("(not"));

    // Nothing ticked: the overall lines alone.
    o.prizes = {false, false, false};
    EXPECT_EQ(BuildPrizeList(s, o).items.size(), 4);
}

// A place read from a damaged file may hold any number: one beyond every
// whole number is beyond every prize, never a winner.
TEST(Prizes, APlaceBeyondEveryWholeNumberWinsNothing)
{
    TestApp app;
    SessionState s = Event(Falling(10, 70), Falling(10, 70), Falling(10, 70));
    PrizeOptions o;
    o.places = 3;
    o.prizes = {false, false, false};
    s.PairPosition(s.PairOrder(3)) = QStringLiteral("1e87");
    const PrizeList l = BuildPrizeList(s, o);
    EXPECT_EQ(l.overall, 2);
    EXPECT_EQ(l.items, (QStringList{"   1st  P1 & Q1 - 70.00%", "   2nd  P2 & Q2 - 69.00%"}));
}

TEST(Prizes, TiesShareAndTotalsShowWithoutPercent)
{
    TestApp app;
    SessionState s = Event({70, 65, 65, 60, 55, 50, 45, 40, 35, 30}, Falling(10, 70), Falling(10, 70));
    PrizeOptions o;
    o.places = 2;
    o.prizes = {false, false, false};
    const PrizeList l = BuildPrizeList(s, o);
    EXPECT_EQ(l.overall, 3);  // two pairs tied at the last prize place
    s.ScoreMethod = "Butler";
    s.PairScore(1) = 12.5f;
    EXPECT_EQ(BuildPrizeList(s, o).items[0], "   1st  P1 & Q1 - 12.50");  // as the window shows it
    // Rank improvers: places from session 1 to session 2.
    s.ScoreMethod = "Pairs";
    o.places = 0;
    o.prizes = {false, false, true};
    o.improverType = 2;
    s.Sess2Percent(10) = 99;
    RankScores(1, s.NumPairs, s.Sess2Percent, s.Sess2Order, s.Sess2Position, 1);
    const PrizeList r = BuildPrizeList(s, o);
    EXPECT_EQ(r.items.front(), "");
    EXPECT_EQ(r.items.last(), "Improvers - P10 & Q10 - increase of 9 places from 10th to 1st");
    EXPECT_EQ(r.PrizeText, "\r\nImprovers - P10 & Q10 - increase of 9 places from 10th to 1st");
}

TEST(Prizes, WideBlockTurnsToLandscapeWithTitlesCentredOnThatPage)
{
    TestApp app;
    SettingsStore store(app.settingsFolder());
    App().settings = &store;
    store.options.ClubName = "Northfield";
    SessionState s = Event(Falling(10, 70), Falling(10, 70), Falling(10, 70));
    s.SessionTitle = "Pairs";
    s.SessionDate = QDate(2026, 12, 14);
    RecordingPrintSurface surface;
    PrintLayout layout;
    layout.usePrinter(&surface);
    const QString wide(150, 'W');
    PrintPrizes(s, "   1st  " + wide, layout);
    ASSERT_FALSE(surface.orientations.empty());
    EXPECT_EQ(surface.orientations.front(), PageOrientation::Landscape);
    EXPECT_EQ(surface.orientation(), PageOrientation::Portrait);  // put back
    const auto ops = surface.textOps();
    ASSERT_GE(ops.size(), 4u);
    EXPECT_EQ(ops[0].text, "NORTHFIELD");
    EXPECT_EQ(ops[1].text, "Pairs - December 14, 2026");
    EXPECT_EQ(ops[2].text, "PRIZE WINNERS");
    // Centred across the landscape width (15500 twips).
    const double w = 0.6 * 14 * 20 * ops[2].text.size();
    EXPECT_NEAR(ops[2].x, (15500 - w) / 2, 1);
    EXPECT_NEAR(ops[0].y, 1440, 1);
    App().settings = nullptr;
}

// A pair's percentage reads in the prize list as the results window shows it:
// 33.335 (stored as a float just below it) is 33.34, never 33.33.
TEST(Prizes, APercentageReadsAsTheResultsWindowShowsIt)
{
    TestApp app;
    SessionState s = Event({70, 33.335f, 30, 29, 28, 27, 26, 25, 24, 23}, Falling(10, 70), Falling(10, 70));
    PrizeOptions o;
    o.places = 2;
    o.prizes = {false, false, false};
    EXPECT_EQ(BuildPrizeList(s, o).items, (QStringList{"   1st  P1 & Q1 - 70.00%", "   2nd  P2 & Q2 - 33.34%"}));
}

// Every figure of the prize list reads as the results window shows it: a
// total to the hundredth under Butler, an improver's percentages and their
// increase to the hundredth (never 45.83333%).
TEST(Prizes, EveryFigureReadsAsTheResultsWindowShowsIt)
{
    TestApp app;
    SessionState s = Event(Falling(10, 70), {70, 68, 66, 64, 62, 60, 58, 56, 54, 40.004f},
                           {60, 68, 50, 49, 48, 47, 46, 45, 44, 45.83333f});
    PrizeOptions o;
    o.places = 0;
    o.prizes = {false, false, true};
    for (int type : {0, 1}) {
        o.improverType = type;
        if (type == 1)
            s.PairPercent(10) = 48.346f;  // just below 48.35: the window shows 48.35
        const PrizeList l = BuildPrizeList(s, o);
        EXPECT_EQ(l.items.last(), type == 0 ? "Improvers - P10 & Q10 - increase of 5.83% from 40.00% to 45.83%"
                                            : "Improvers - P10 & Q10 - increase of 8.35% from 40.00% to 48.35%")
            << type;
    }
    s.ScoreMethod = "Butler";
    o.places = 2;
    o.prizes = {false, false, false};
    s.PairScore(1) = 14;
    s.PairScore(2) = 13.335f;
    EXPECT_EQ(BuildPrizeList(s, o).items, (QStringList{"   1st  P1 & Q1 - 14.00", "   2nd  P2 & Q2 - 13.34"}));
}

// A pair that missed a board under Butler: the window and the ranking show
// its total factored up for the board it did not play (43.64 from 40 over 11
// of 12 boards), and so does its prize.
TEST(Prizes, AnOverallTotalIsTheFactoredTotalTheWindowShows)
{
    TestApp app;
    SessionState s = Event(Falling(10, 70), Falling(10, 70), Falling(10, 70));
    s.ScoreMethod = "Butler";
    s.PairAdjValue(1) = 40;
    s.PairScore(1) = 43.6364f;
    s.PairAdjValue(2) = 41;
    s.PairScore(2) = 41;
    PrizeOptions o;
    o.places = 2;
    o.prizes = {false, false, false};
    EXPECT_EQ(BuildPrizeList(s, o).items, (QStringList{"   1st  P1 & Q1 - 43.64", "   2nd  P2 & Q2 - 41.00"}));
}

// The improvers are ranked by the increase their line shows: 5.01 (40.00%
// to 45.01%) beats 5.00 (40.00% to 45.00%), though the unrounded
// percentages rose by 5.002 and 5.004.
TEST(Prizes, ImproversAreRankedByTheIncreaseShown)
{
    TestApp app;
    std::vector<float> s1 = Falling(10, 70), s2 = Falling(10, 70);
    s1[8] = 40.004f;
    s2[8] = 45.006f;
    s1[9] = 40;
    s2[9] = 45.004f;
    SessionState s = Event(Falling(10, 70), s1, s2);
    PrizeOptions o;
    o.places = 0;
    o.prizes = {false, false, true};
    o.improverType = 0;
    EXPECT_EQ(BuildPrizeList(s, o).items,
              (QStringList{"", "Improvers prize", "Improvers - P9 & Q9 - increase of 5.01% from 40.00% to 45.01%"}));
}
