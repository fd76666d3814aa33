// A pair's result on a board as every place shows it: the results window's
// decimals for the method, a half rounded as the traveller rounds it (under
// match points a half below the board's average goes down), cross-IMPs
// always with their decimal.
#include "core/textutil.h"
#include "core/value.h"
#include "engine/boardfigures.h"
#include "engine/contractscore.h"
#include "engine/sessionstate.h"
#include "printqstring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

TEST(BoardFigures, EachMethodsResultsReadAsTheWindowShowsThem)
{
    const struct {
        const char *method;
        int entries;  // on the board: its match-point top is 2n - 2
        double value;
        const char *text;
    } cases[] = {
        // Match points: one decimal; a half below the average of 3 (four
        // entries) goes down, one at or above it up.
        {"Pairs", 4, 0.25, "0.2"},
        {"Pairs", 4, 2.75, "2.7"},
        {"Pairs", 4, double(2.75f), "2.7"},
        {"Pairs", 4, 3.25, "3.3"},
        {"Pairs", 4, 11.25, "11.3"},
        {"Pairs", 4, 3, "3"},  // a whole figure whole, as the traveller shows it
        {"Pairs", 7, double(16.75f), "16.8"},
        {"Pairs", 7, double(48.35f), "48.4"},
        {"Pairs", 7, 4.8333333, "4.8"},
        {"Pairs", 6, 3.45, "3.4"},
        {"Pairs", 4, 3.45, "3.5"},
        // Cross-IMPs: one decimal always; every half away from zero.
        {"Cross-Imp", 4, 7.35, "7.4"},
        {"Cross-Imp", 4, -0.05, "-0.1"},
        {"Cross-Imp", 4, 9.84, "9.8"},
        {"Cross-Imp", 4, 7, "7.0"},
        {"Cross-Imp", 4, -0.04, "0.0"},
        {"Cross-Imp", 4, 0.15, "0.2"},
        // Butler IMPs and aggregates: whole; halves away from zero.
        {"Butler", 4, 1.25, "1"},
        {"Butler", 4, -3.5, "-4"},
        {"Butler", 4, 3.5, "4"},
        {"Butler", 4, -0.2, "0"},
        {"Aggregate", 4, 435, "435"},
        {"Aggregate", 4, -420, "-420"},
    };
    for (const auto &c : cases) {
        SessionState s;
        s.ScoreMethod = c.method;
        s.NumBoards = 1;
        s.BoardEntries.redim(1);
        s.BoardEntries(1) = c.entries;
        EXPECT_EQ(BoardResultText(s, 1, Value(c.value)), c.text) << c.method << " " << c.value;
        EXPECT_DOUBLE_EQ(RoundedBoardResult(s, 1, c.value), QString(c.text).toDouble()) << c.method << " " << c.value;
    }
}

TEST(BoardFigures, NoResultShowsNothing)
{
    SessionState s;
    s.ScoreMethod = "Pairs";
    EXPECT_EQ(BoardResultText(s, 1, Value()), "");
    EXPECT_EQ(BoardResultText(s, 1, Value::null()), "");
}

namespace {

// The rule as it was first written: each figure formatted to its
// significant digits and read back, then rounded. The rule of the board
// decided once must give the same figure and text for every value.
double FigureValueByText(double n)
{
    return std::isfinite(n) ? FormatGeneral(n, SignificantDigitsOf(n)).toDouble() : 0.0;
}

double ShownByText(const SessionState &s, int board, double value)
{
    const int decimals = BoardResultDecimals(s);
    const double scale = std::pow(10.0, decimals);
    double tie = 0;
    if (s.ScoreMethod == QLatin1String("Pairs") && s.BoardEntries.inRange(board))
        tie = s.BoardEntries(board) - 1;
    const double shown = RoundWithTie(FigureValueByText(value), 1.0 / scale, tie);
    const double clean = std::round(shown * scale) / scale;
    return clean == 0 ? 0.0 : clean;
}

QString TextByText(const SessionState &s, int board, const Value &value)
{
    if (!value.isNumber())
        return value.isNull() || value.isEmpty() ? QString() : value.toText();
    const double shown = ShownByText(s, board, value.toDouble());
    if (s.ScoreMethod == QLatin1String("Cross-Imp"))
        return QString::number(shown, 'f', BoardResultDecimals(s));
    return FormatGeneralNumber(shown);
}

// Every kind of figure a board result takes, and the awkward ones around
// them: halves and quarters of every step, each held in single and double
// precision, negatives, ties at the board's average, and large, tiny and
// random values.
std::vector<double> ManyValues()
{
    std::vector<double> v;
    for (int k = -2000; k <= 2000; ++k) {
        for (double step : {0.5, 0.25, 0.05, 0.01, 0.005, 0.125}) {
            v.push_back(k * step);
            v.push_back(double(float(k * step)));
        }
        v.push_back(k / 3.0);
        v.push_back(double(float(k / 3.0)));
        v.push_back(k / 7.0);
    }
    for (double big : {1234.5625, 123456.25, 1234567.5, 9999999.5, 99999.995, 999.9999999999999, 1e13 + 0.5,
                       123456789012.35, 4.5e15, 1e22, 1e-7, 5e-7, 9.9e-7, 1e-6, 1.5e-6, 1e-20, 1e-300})
        for (double sign : {1.0, -1.0}) {
            v.push_back(sign * big);
            v.push_back(sign * double(float(big)));
            v.push_back(sign * std::nextafter(big, 0.0));
            v.push_back(sign * std::nextafter(big, 1e300));
        }
    std::mt19937_64 random(55);
    std::uniform_real_distribution<double> spread(-5000, 5000);
    for (int i = 0; i < 10000; ++i) {
        const double x = spread(random);
        v.push_back(x);
        v.push_back(double(float(x)));
        v.push_back(std::round(x * 100) / 100);
        v.push_back(double(float(std::round(x * 100) / 100)));
    }
    return v;
}

}  // namespace

TEST(BoardFigures, TheRuleDecidedOnceForTheBoardShowsWhatTheTextRuleShowed)
{
    const std::vector<double> values = ManyValues();
    long long compared = 0;
    for (const char *method : {"Pairs", "Cross-Imp", "Butler", "Aggregate", "Imps"}) {
        // The tie point counts only under match points.
        for (int entries : std::string(method) == "Pairs" ? std::vector<int>{0, 2, 4, 7} : std::vector<int>{4}) {
            SessionState s;
            s.ScoreMethod = method;
            s.NumBoards = 1;
            s.BoardEntries.redim(1);
            s.BoardEntries(1) = entries;
            const BoardResultRule rule(s, 1);
            for (const double x : values) {
                // Identical to the last bit, the sign of a zero included.
                const double byText = ShownByText(s, 1, x);
                const double ruled = rule.shown(x);
                ASSERT_EQ(std::memcmp(&byText, &ruled, sizeof byText), 0)
                    << method << " " << entries << " " << FormatGeneral(x, 17).toStdString() << ": " << byText
                    << " v " << ruled;
                ASSERT_EQ(rule.text(Value(x)), TextByText(s, 1, Value(x)))
                    << method << " " << entries << " " << FormatGeneral(x, 17).toStdString();
                ++compared;
            }
        }
    }
    for (const double x : values) {
        const double byText = FigureValueByText(x);
        const double fast = DecimalValueOf(x);
        ASSERT_EQ(std::memcmp(&byText, &fast, sizeof fast), 0) << FormatGeneral(x, 17).toStdString();
    }
    EXPECT_GT(compared, 500000);
    SessionState s;
    s.ScoreMethod = "Pairs";
    for (const Value &v : {Value(), Value::null(), Value(QStringLiteral("A60")), Value(std::nan("")),
                           Value(HUGE_VAL)})
        EXPECT_EQ(BoardResultRule(s, 1).text(v), TextByText(s, 1, v));
}
