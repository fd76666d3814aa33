#include "engine/calculate.h"

#include "engine/contractscore.h"
#include "engine/ranking.h"
#include "engine/scoreboard.h"
#include "engine/sessionstate.h"
#include "engine/teamsmatch.h"
#include "core/prompter.h"
#include "core/appcontext.h"
#include "core/errorreport.h"
#include "engine/enginehooks.h"
#include "core/textutil.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>

namespace {

// The score of a pair that cannot be placed: it ranks below any real score.
constexpr float Unplaceable = -999999.0f;

// Runs one step; an unexpected failure is reported and the calculation goes on.
void Step(int line, const std::function<void()> &step)
{
    try {
        step();
    } catch (const std::exception &e) {
        ReportError(QStringLiteral("ModTalvidor"), 9, QString::fromUtf8(e.what()), line);
    }
}

bool NoValue(const Value &v) { return v.isNull() || v.isEmpty(); }

// The final of a qualifying final: both sections of a two-section second
// session, else its first section only.
int IsFinal(const SessionState &s)
{
    if (s.CurSession != 2 || !s.QualiFinal)
        return 0;
    if (s.NumSections == 2)
        return -1;
    return s.CurSection <= 1 ? -1 : 0;
}

Answer Ask(const SessionState &s, const QString &text, Buttons buttons, Icon icon)
{
    if (!s.CalcPrompts || !App().prompter)
        return buttons == Buttons::OK ? Answer::OK : Answer::Yes;
    return App().prompter->message(text, buttons, icon);
}

// The completeness questions; false when the calculation must stop.
bool CompletenessAccepted(SessionState &s, const QString &prefix, int smallest)
{
    if (s.MostEntries == 0) {
        Ask(s, prefix + QStringLiteral("No results have been entered"), Buttons::OK, Icon::Warning);
        return false;
    }
    bool someEmpty = false;
    for (int b = 1; b <= s.NumBoards; ++b)
        someEmpty = someEmpty || s.BoardEntries(b) == 0;
    if (someEmpty
        && Ask(s, prefix + QStringLiteral("Some boards have no results, is that ok?"), Buttons::YesNo,
               Icon::Question)
               == Answer::No)
        return false;
    if (smallest != s.MostEntries) {
        int withSmallest = 0;
        int withMost = 0;
        for (int b = 1; b <= s.NumBoards; ++b) {
            if (s.BoardEntries(b) == smallest)
                ++withSmallest;
            if (s.BoardEntries(b) == s.MostEntries)
                ++withMost;
        }
        const int usual = withMost > withSmallest ? s.MostEntries : smallest;
        const QString text = prefix + QStringLiteral("Most travellers have ") + QString::number(usual)
                             + QStringLiteral(" entries") + QLatin1Char('\n')
                             + QStringLiteral("Some travellers have a different number of entries.")
                             + QLatin1Char('\n') + QStringLiteral("Is that OK?");
        if (Ask(s, text, Buttons::YesNo, Icon::Question) == Answer::No)
            return false;
    }
    return true;
}

// Adds each pair's results over the boards that count.
void TotalPairs(SessionState &s)
{
    for (int p = 1; p <= s.NumPairs; ++p) {
        s.PairAdjValue(p) = static_cast<float>(AdjustmentValue(s.PairAdjust(p)));
        s.PairBoardsPlayed(p) = 0;
        s.PairPercent(p) = 0;
    }
    const int needed = s.ScoreMethod == QLatin1String("Pairs") ? 2 : 1;
    for (int b = 1; b <= s.NumBoards; ++b) {
        if (s.BoardEntries(b) < needed)
            continue;
        for (int r = 1; r <= s.TravRows; ++r) {
            const int round = s.TravPairs(b, r, 0);
            if (!s.TravScore(b, r, 1).isNull() && s.RoundEntries.inRange(round))
                ++s.RoundEntries(round);
            for (int side = 1; side <= 2; ++side) {
                const int pair = std::abs(s.TravPairs(b, r, side));
                if (pair > s.NumPairs)
                    continue;  // a pair number outside the section
                const Value &points = s.TravPoints(b, r, side);
                s.PairBoardResult(b, pair) = points;
                s.PairBoardScore(b, pair) = s.TravScore(b, r, side);
                if (!NoValue(points)) {
                    s.PairAdjValue(pair) += static_cast<float>(points.toDouble());
                    ++s.PairBoardsPlayed(pair);
                }
            }
        }
    }
}

// True when the rounds have different numbers of results and the user
// stopped the calculation in the rounds window. Failures here are passed over
// silently.
bool RoundsRefused(SessionState &s)
{
    try {
        // The smallest count is taken from the rounds that have results; a
        // fixed starting value would stand in for a count when every round
        // holds more results than it (a field of many sections).
        int smallest = 0;
        int largest = 0;
        for (int round = 1; round <= s.NumRounds; ++round) {
            if (!s.RoundEntries.inRange(round))
                continue;
            const int n = s.RoundEntries(round);
            if (n > 0 && (smallest == 0 || n < smallest))
                smallest = n;
            largest = std::max(largest, n);
        }
        if (largest > 0 && largest != smallest && s.CalcPrompts)
            s.CalcOK = TheEngineHooks().checkRounds(s) ? -1 : 0;
    } catch (const std::exception &) {
    }
    return s.CalcOK == 0;
}

// A match-point pair that did well (above 60%) or badly (below 40%) on its
// regular boards gets its own average on its Ave+ or Ave- boards.
void ApplyOwnAverages(SessionState &s)
{
    for (int p = 1; p <= s.NumPairs; ++p) {
        int k = 0;
        double regular = 0;
        bool hadPlus = false;
        bool hadMinus = false;
        for (int b = 1; b <= s.NumBoards; ++b) {
            const Value &score = s.PairBoardScore(b, p);
            if (NoValue(score))
                continue;
            const double v = score.toDouble();
            if (v < 9000) {
                ++k;
                regular += s.PairBoardResult(b, p).toDouble();
            }
            hadPlus = hadPlus || v == 9003;
            hadMinus = hadMinus || v == 9001;
        }
        if (k < 1 || !(hadPlus || hadMinus) || s.MatchpointTop <= 0)
            continue;
        const float fraction = static_cast<float>(regular / (double(s.MatchpointTop) * k));
        if (!((fraction > 0.6f && hadPlus) || (fraction < 0.4f && hadMinus)))
            continue;
        const float average = fraction * static_cast<float>(s.MatchpointTop);
        double total = AdjustmentValue(s.PairAdjust(p));
        for (int b = 1; b <= s.NumBoards; ++b) {
            const Value &score = s.PairBoardScore(b, p);
            if (!NoValue(score)) {
                const double v = score.toDouble();
                if ((hadPlus && v == 9003) || (hadMinus && v == 9001))
                    s.PairBoardResult(b, p) = Value(double(average));
            }
            if (!NoValue(s.PairBoardResult(b, p)))
                total += s.PairBoardResult(b, p).toDouble();
        }
        s.PairAdjValue(p) = static_cast<float>(total);
    }
}

// The carry-forward of session 1 into a line of the final.
void CarryLineForward(SessionState &s, int first, int last)
{
    float factor = 0;
    if (s.CurSection == 1 && s.Sess1Top > 0)
        factor = 0.5f * float(s.MatchpointTop) / float(s.Sess1Top);
    const float totalTop = float(s.Sess1Boards) * float(s.Sess1Top) * factor
                           + float(s.BoardsPlayed) * float(s.MatchpointTop);
    for (int p = first; p <= last; ++p) {
        const int s1 = s.Sess2Pair(p).toInt();
        const bool known = s1 >= 1 && s.Sess1AdjValue.inRange(s1) && s.Sess1BoardsPlayed.inRange(s1);
        if (s.Sess2AdjValue.inRange(p))
            s.Sess2AdjValue(p) = s.PairAdjValue(p);
        const float own = s.PairAdjValue(p);
        if (known)
            s.PairAdjValue(p) = factor * s.Sess1AdjValue(s1) + own;
        const int played = s.PairBoardsPlayed(p);
        if (played > 0 && known && s.Sess1BoardsPlayed(s1) > 0) {
            const float fraction = s.PairAdjValue(p)
                                   / (float(s.Sess1BoardsPlayed(s1)) * float(s.Sess1Top) * factor
                                      + float(played) * float(s.MatchpointTop));
            s.PairScore(p) = fraction * totalTop;
            s.PairPercent(p) = static_cast<float>(RoundToUnit(double(fraction) * 100, 0.01));
        } else if (played > 0 && s.MatchpointTop > 0) {
            // No first session to carry: the pair's own session on the same scale.
            const float fraction = own / (float(played) * float(s.MatchpointTop));
            s.PairScore(p) = fraction * totalTop;
            s.PairPercent(p) = static_cast<float>(RoundToUnit(double(fraction) * 100, 0.01));
        } else if (played > 0) {
            s.PairScore(p) = 0;
            s.PairPercent(p) = 0;
        } else {
            // No board in the final: no place, as in any other session.
            s.PairScore(p) = Unplaceable;
            s.PairPercent(p) = 0;
        }
    }
}

// A handicap event ranks by handicapped scores: each pair's percentage gains
// the sum of its two players' handicaps (a non-qualifier's -50 sinks it), and
// its score the same share of the line's top.
void ApplyHandicaps(SessionState &s, int first, int last)
{
    const double top = double(s.MatchpointTop) * s.BoardsPlayed;
    for (int p = first; p <= last; ++p) {
        if (s.PairBoardsPlayed(p) <= 0 || p == s.Phantom)
            continue;
        double h = 0;
        for (int row : {p, p + s.NumPairs})
            if (s.PlayerHandicap.inRange(row))
                h += s.PlayerHandicap(row).toDouble();
        if (h == 0)
            continue;
        s.PairPercent(p) = static_cast<float>(RoundToUnit(double(s.PairPercent(p)) + h, 0.01));
        if (top > 0)
            s.PairScore(p) = static_cast<float>(RoundToUnit(double(s.PairScore(p)) + h * top / 100, s.CalcStep));
    }
}

// Totals, factoring, percentages and places of one line of pairs.
void FinishLine(SessionState &s, int first, int last)
{
    s.BoardsPlayed = 0;
    for (int p = first; p <= last; ++p)
        s.BoardsPlayed = std::max(s.BoardsPlayed, s.PairBoardsPlayed(p));
    const bool pairs = s.ScoreMethod == QLatin1String("Pairs");
    for (int p = first; p <= last; ++p) {
        s.PairAdjValue(p) = static_cast<float>(RoundToUnit(double(s.PairAdjValue(p)), s.CalcStep));
        const int played = s.PairBoardsPlayed(p);
        if (played > 0) {
            // A pair that played fewer boards is factored up to the line's boards.
            s.PairScore(p) = static_cast<float>(RoundToUnit(
                double(s.BoardsPlayed) * double(s.PairAdjValue(p)) / played, s.CalcStep));
            const int top = s.MatchpointTop * s.BoardsPlayed;
            if (pairs && top > 0)
                s.PairPercent(p) =
                    static_cast<float>(RoundToUnit(100.0 * double(s.PairScore(p)) / top, 0.01));
        } else {
            s.PairScore(p) = Unplaceable;
        }
    }
    s.InFinal = IsFinal(s);
    if (s.InFinal)
        CarryLineForward(s, first, last);
    if (s.Handicapped && pairs)
        ApplyHandicaps(s, first, last);
    if (s.Phantom > 0 && s.PairScore.inRange(s.Phantom))
        s.PairScore(s.Phantom) = Unplaceable;
    RankScores(first, last, s.PairScore, s.PairOrder, s.PairPosition, -1);
}

}  // namespace

double AdjustmentValue(const Value &adjust)
{
    if (adjust.isNumber())
        return adjust.toDouble();
    if (adjust.isText())
        return Val(adjust.toText());
    return 0;
}

void CalculateSession(SessionState &s, int carryForward)
{
    // Both sessions combined have no travellers of their own: the figures
    // the combination made stand as they are.
    if (s.CurSession == 3) {
        s.CalcOK = -1;
        return;
    }
    s.InFinal = carryForward == 0 ? IsFinal(s) : 0;
    if (s.InFinal) {
        // The carry-forward leaves CalcOK as session 1's calculation set it.
        s.CalcOK = -1;
        Step(2, [&] { TheEngineHooks().carryForward(s); });
        if (s.CalcOK != -1)
            return;
    }
    CalculateResults(s);
}

void CalculateResults(SessionState &s)
{
    Step(1, [&] {
        s.RoundEntries.redim(std::max(s.NumSets, 0));
        s.PairBoardResult.redim(s.NumBoards, s.NumPairs);
        s.PairBoardScore.redim(s.NumBoards, s.NumPairs);
        if (s.QualiFinal)
            s.Sess2AdjValue.redim(s.NumPairs);
    });
    Step(2, [&] {
        for (int b = 1; b <= s.NumBoards; ++b)
            CountBoardEntries(s, b);
    });

    s.CalcOK = -1;
    const QString prefix = s.NumSessions > 1
                               ? QStringLiteral("Session ") + QString::number(s.CurSession) + QLatin1Char('\n')
                               : QString();

    int smallest = 9999;
    s.AdjustedSeen[0] = 0;
    s.MostEntries = 0;
    for (int b = 1; b <= s.NumBoards; ++b) {
        // A board that fails is reported; the others are still scored.
        Step(4, [&] {
            ScoreBoard(s, b);
            const int n = s.BoardEntries(b);
            if (n > 0 && n < smallest)
                smallest = n;
            s.MostEntries = std::max(s.MostEntries, n);
        });
    }
    s.MatchpointTop = 2 * s.MostEntries - 2;

    bool accepted = true;
    Step(6, [&] { accepted = CompletenessAccepted(s, prefix, smallest); });
    if (!accepted) {
        s.CalcOK = 0;
        return;
    }

    Step(7, [&] { TotalPairs(s); });

    if (s.CurSection != 0 && RoundsRefused(s))
        return;

    if (s.ScoreMethod == QLatin1String("Pairs") && s.AdjustedSeen[0])
        Step(9, [&] { ApplyOwnAverages(s); });

    Step(10, [&] {
        if (s.Winners == 2) {
            FinishLine(s, 1, s.NumPairs / 2);
            FinishLine(s, s.NumTables + 1, s.NumPairs);
        } else {
            FinishLine(s, 1, s.NumPairs);
        }
    });

    if (IsTeamsMatch(s))
        Step(11, [&] { ScoreTeamsMatch(s); });

    if ((s.SuspicOpt[0] || s.SuspicOpt[1]) && s.CalcPrompts)
        Step(12, [&] { TheEngineHooks().suspiciousScores(s); });
}
