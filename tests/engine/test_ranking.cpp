// Ranking with shared places, ordinals and right-aligned numbers.
#include "engine/ranking.h"

#include <gtest/gtest.h>

namespace {

struct Ranked {
    std::vector<int> order;       // entries by place index first..last
    std::vector<QString> places;  // by entry
};

Ranked Rank(int first, const std::vector<float> &scores)
{
    // Entries keep their own numbers: scores[0] goes to index first, so seven scores from 8 end at
    // 14. The arrays are sized to last because they are indexed by entry number, and the lower
    // indexes stay unused.
    const int last = first + static_cast<int>(scores.size()) - 1;
    Array1<float> s;
    s.redim(last);
    Array1<int> order;
    order.redim(last);
    Array1<QString> places;
    places.redim(last);
    for (int i = first; i <= last; ++i)
        s(i) = scores[i - first];
    // The final -1 asks for place texts; with 0 the order alone is worked out.
    RankScores(first, last, s, order, places, -1);
    Ranked r;
    for (int i = first; i <= last; ++i) {
        r.order.push_back(order(i));
        r.places.push_back(places(i));
    }
    return r;
}

} // namespace

TEST(RankingTest, PlacesAndTies)
{
    struct Case {
        const char *name;
        int first;
        std::vector<float> scores;
        std::vector<int> order;
        std::vector<const char *> places;
    };
    // Equal scores share the better place and use up the ones after it: 55 and 55 are both 2nd=
    // and 50 is 4th. They keep their entry order. Scores 0.00005 apart still tie, 0.001 apart do
    // not. Places count from 1 even when the entries start at 8.
    const std::vector<Case> cases = {
        {"a shared second", 1, {60, 55, 55, 50}, {1, 2, 3, 4}, {"   1st ", "   2nd=", "   2nd=", "   4th "}},
        {"order by score", 1, {50, 60, 55}, {2, 3, 1}, {"   3rd ", "   1st ", "   2nd "}},
        {"closer than 0.0001", 1, {55.00005f, 55.0f, 54.0f}, {1, 2, 3}, {"   1st=", "   1st=", "   3rd "}},
        {"not close enough", 1, {55.001f, 55.0f}, {1, 2}, {"   1st ", "   2nd "}},
        {"cannot be placed", 1, {-999999, 40, -999999, 45}, {4, 2, 3, 1}, {"   3rd=", "   2nd ", "   3rd=", "   1st "}},
        {"all equal", 1, {50, 50, 50}, {1, 2, 3}, {"   1st=", "   1st=", "   1st="}},
        {"single entry", 1, {42}, {1}, {"   1st "}},
        {"East-West line", 8, {48, 52, 50, 47, 61, 39, 50}, {12, 9, 10, 14, 8, 11, 13},
         {"   5th ", "   2nd ", "   3rd=", "   6th ", "   1st ", "   7th ", "   3rd="}},
    };
    for (const Case &c : cases) {
        const Ranked r = Rank(c.first, c.scores);
        EXPECT_EQ(r.order, c.order) << c.name;
        for (std::size_t i = 0; i < c.places.size(); ++i)
            EXPECT_EQ(r.places[i], QString::fromUtf8(c.places[i])) << c.name << " entry " << c.first + i;
    }
}

TEST(RankingTest, OrderOnlyAndEmptyRange)
{
    std::vector<float> scores = {0, 3, 9, 5};
    // The -1 marks show what is written: index 0 lies outside first to last and keeps its mark.
    // The empty range further down leaves the earlier order as it was.
    std::vector<int> order(4, -1);
    std::vector<QString> places;  // not touched without place texts
    RankScores(1, 3, scores, order, places, 0);
    EXPECT_EQ(order, (std::vector<int>{-1, 2, 3, 1}));
    RankScores(3, 2, scores, order, places, -1);  // last below first: nothing
    EXPECT_EQ(order, (std::vector<int>{-1, 2, 3, 1}));
}

TEST(RankingTest, Ordinal)
{
    struct Case {
        int n, width;
        const char *text;
    };
    // Short texts are padded on the left. One that is too long is cut on the right, so 1234567 in
    // 4 places keeps 1234 and loses its ending.
    const Case cases[] = {
        {1, 6, "   1st"}, {2, 6, "   2nd"}, {3, 6, "   3rd"}, {4, 6, "   4th"}, {11, 6, "  11th"},
        {12, 6, "  12th"}, {13, 6, "  13th"}, {21, 6, "  21st"}, {22, 6, "  22nd"}, {111, 6, " 111st"},
        {112, 6, " 112nd"}, {10, 6, "  10th"}, {1234567, 4, "1234"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Ordinal(c.n, c.width), QString::fromUtf8(c.text)) << c.n;
}

TEST(RankingTest, FormatRight)
{
    struct Case {
        double value;
        int intDigits, decimals;
        const char *text;
    };
    // The width is intDigits + 1 + decimals, and a minus sign takes one of the integer places.
    // 123.4 needs five characters where four fit, so it loses its last one. Halves round away from
    // zero, -3.25 to -3.3, and -0.04 becomes 0.0 without a sign.
    const Case cases[] = {
        {7, 2, 1, " 7.0"},    {5.3, 2, 1, " 5.3"},  {12, 2, 1, "12.0"},  {123.4, 2, 1, "123."},
        {-3.25, 2, 1, "-3.3"}, {0.25, 2, 1, " 0.3"}, {0.04, 2, 1, " 0.0"}, {56.789, 3, 2, " 56.79"},
        {-0.04, 2, 1, " 0.0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatRight(c.value, c.intDigits, c.decimals), QString::fromUtf8(c.text)) << c.value;
}
