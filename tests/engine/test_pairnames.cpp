// Pair names, the names check and the pair labels.
#include "engine/pairnames.h"

#include "engine/sessionstate.h"
#include "testapp.h"

#include <gtest/gtest.h>

namespace {

SessionState Pairs(int tables, int winners)
{
    SessionState s;
    s.NumTables = tables;
    s.NumPairs = 2 * tables;
    s.Winners = winners;
    s.DimSessionArrays();
    return s;
}

// The two players of a pair sit NumPairs rows apart: with 14 pairs, pair 5 fills rows 5 and 19.
// Pairs shapes the arrays, so it has to run first.
void Name(SessionState &s, int pair, const QString &first, const QString &second)
{
    s.PlayerNames(pair, 1) = first;
    s.PlayerNames(pair + s.NumPairs, 1) = second;
}

}  // namespace

TEST(PairNames, DisplayName)
{
    struct Case {
        int winners;
        int pair;
        QString first;
        QString second;
        QString separator;
        QString want;
    };
    // With two winners the pairs beyond the table count are East-West and count from 1 again: at 7
    // tables pair 8 is EW1. Names are trimmed, so blanks count as no name; one missing player
    // becomes ano, and the pair number appears when both are missing. The separator is passed
    // through unchanged.
    const Case cases[] = {
        {1, 5, "", "", " & ", "Pair 5"},
        {2, 3, "", "", " & ", "Pair NS3"},
        {2, 7, "", "", " & ", "Pair NS7"},
        {2, 8, "", "", " & ", "Pair EW1"},
        {2, 9, "", "", " & ", "Pair EW2"},
        {1, 2, "  ", " ", " & ", "Pair 2"},
        {1, 1, "Ann", "", " & ", "Ann & ano"},
        {1, 1, "", "Bob", " & ", "ano & Bob"},
        {1, 1, " Ann ", "Bob  ", " &amp; ", "Ann &amp; Bob"},
    };
    for (const auto &c : cases) {
        SessionState s = Pairs(7, c.winners);
        Name(s, c.pair, c.first, c.second);
        EXPECT_EQ(GetPairName(s, c.pair, c.separator), c.want) << c.want.toStdString();
    }
}

TEST(PairNames, NameWithoutArraysIsThePairNumber)
{
    // DimSessionArrays is not called here, so there is no name table to read and the number has to
    // stand in.
    SessionState s;
    s.NumPairs = 4;
    EXPECT_EQ(GetPairName(s, 3, " & "), "Pair 3");
}

TEST(PairNames, CheckCountsPairsInPlay)
{
    struct Case {
        const char *name;
        std::function<void(SessionState &)> setUp;
        bool want;
    };
    auto allNamed = [](SessionState &s) {
        for (int p = 1; p <= s.NumPairs; ++p)
            Name(s, p, "A" + QString::number(p), "B" + QString::number(p));
    };
    // Whether play has begun decides who needs names. With no boards played, each pair but the
    // phantom must have both; once some pair has played, a pair with 0 boards is let off. In the
    // last case pair 2 is the one pair with boards, and its missing partner fails the check.
    const Case cases[] = {
        {"every pair named", allNamed, true},
        {"one pair lacks a name before play",
         [&](SessionState &s) {
             allNamed(s);
             Name(s, 3, "Ann", " ");
         },
         false},
        {"only the phantom lacks names",
         [&](SessionState &s) {
             allNamed(s);
             s.Phantom = 3;
             Name(s, 3, "", "");
         },
         true},
        {"after play, a pair that has not played needs no names",
         [&](SessionState &s) {
             allNamed(s);
             Name(s, 3, "", "");
             for (int p = 1; p <= s.NumPairs; ++p)
                 s.PairBoardsPlayed(p) = p == 3 ? 0 : 2;
         },
         true},
        {"after play, a pair that has played needs both names",
         [&](SessionState &s) {
             allNamed(s);
             Name(s, 2, "Ann", "");
             s.PairBoardsPlayed(2) = 1;
         },
         false},
    };
    for (const auto &c : cases) {
        SessionState s = Pairs(3, 1);
        c.setUp(s);
        EXPECT_EQ(CheckPairNames(s), c.want) << c.name;
    }
}

TEST(PairNames, LabelsNumberEachLine)
{
    struct Case {
        int tables;
        int winners;
        QStringList want;
    };
    // Entry 0 stays empty because labels are indexed by pair number. With two winners the count
    // restarts after the tables, so at 3 tables pair 4 is labelled 1.
    const Case cases[] = {
        {3, 1, {"", "1", "2", "3", "4", "5", "6"}},
        {3, 2, {"", "1", "2", "3", "1", "2", "3"}},
        {7, 2, {"", "1", "2", "3", "4", "5", "6", "7", "1", "2", "3", "4", "5", "6", "7"}},
    };
    for (const auto &c : cases) {
        SessionState s = Pairs(c.tables, c.winners);
        BuildPairLabels(s);
        QStringList got;
        for (const auto &l : s.PairLabels)
            got << l.ShortLabel;
        EXPECT_EQ(got, c.want) << c.tables << " tables, " << c.winners << " winners";
    }
}

TEST(PairNames, CombinedSectionLabelsAreTheSectionNumbers)
{
    SessionState s = Pairs(2, 2);
    // In the combined view the label comes from the PairNo filled in beforehand, not from the
    // index: entry 3 is pair 1 of section 2 and gets label 1.
    s.CurSection = 0;
    s.PairLabels = QList<PairLabel>(5);
    const int numbers[] = {0, 1, 2, 1, 2};
    for (int i = 1; i <= 4; ++i) {
        s.PairLabels[i].Section = i <= 2 ? 1 : 2;
        s.PairLabels[i].PairNo = numbers[i];
    }
    BuildPairLabels(s);
    EXPECT_EQ(s.PairLabels[3].ShortLabel, "1");
    EXPECT_EQ(s.PairLabels[4].ShortLabel, "2");
    EXPECT_EQ(s.PairLabels[3].Section, 2) << "the combiner's fields stay";
}
