#include "results/pairsranking.h"

#include "engine/ranking.h"
#include "engine/sessionstate.h"
#include "engine/teamsmatch.h"
#include "core/textutil.h"
#include "results/figures.h"
#include "results/resultsdisplay.h"

#include <algorithm>

namespace {

// The score of a pair that cannot be placed: it ranks below any real score.
constexpr float Unplaceable = -999999.0f;

float Cell(const Array1<float> &a, int i) { return a.inRange(i) ? a(i) : 0.0f; }

// A pair the calculation could not place: it has no result on any board of
// the session (a sit-out pair the set-up did not know, a pair that never
// came). A half of a match, ranked by its own sums, places it no more.
bool Unplaced(const SessionState &s, int pair)
{
    return Cell(s.PairScore, pair) <= Unplaceable / 2;
}

// Only match points (and a final) give percentages; the other methods leave
// every one at 0.
bool HasPercentages(const SessionState &s)
{
    return s.IsQualiFinal() ||
           (s.ScoreMethod != QLatin1String("Aggregate") && s.ScoreMethod != QLatin1String("Butler") &&
            s.ScoreMethod != QLatin1String("Cross-Imp"));
}

// A pair's results added up over one half, as the window's half columns add them.
float HalfSum(const SessionState &s, int pair, int half)
{
    const int first = FirstHalfBoards(s);
    float sum = 0;
    for (int b = half == 1 ? 1 : first + 1; b <= (half == 1 ? first : s.NumBoards); ++b) {
        if (!s.PairBoardResult.inRange(b, pair))
            continue;
        const Value &v = s.PairBoardResult(b, pair);
        if (!v.isNull())
            sum += static_cast<float>(v.toDouble());
    }
    return sum;
}

// The top of a line of a match-pointed session, as its calculation scaled
// the line's totals: a top on each board of the most any pair of the line
// played; in a final, half of session 1's top on each of its boards besides;
// for both sessions combined, the event's top over the boards of both.
double LineTop(const SessionState &s, int first, int last)
{
    if (s.CurSession == 3) {
        if (s.Sess1Top == s.Sess2Top)
            return double(s.MaxBoardsPlayed) * s.Sess2Top;
        return double(s.Sess2Top) * s.BoardsPlayed + double(s.Sess1Top) * s.Sess1Boards;
    }
    int boards = 0;
    for (int p = first; p <= last; ++p)
        if (s.PairBoardsPlayed.inRange(p))
            boards = std::max(boards, s.PairBoardsPlayed(p));
    double top = double(s.MatchpointTop) * boards;
    if (s.InFinal && s.CurSection == 1 && s.Sess1Top > 0)
        top += 0.5 * s.MatchpointTop * s.Sess1Boards;
    return top;
}

RankedLine RankLine(const SessionState &s, const QString &name, int side, int first, int last,
                    const std::vector<float> &scores, bool tiesByNumber)
{
    RankedLine line;
    line.name = name;
    line.side = side;
    line.first = first;
    line.last = last;
    std::vector<int> order(scores.size(), 0);
    std::vector<QString> places(scores.size());
    RankScores(first, last, scores, order, places, 1);
    for (int i = first; i <= last; ++i) {
        const int p = order[static_cast<std::size_t>(i)];
        RankedPair r;
        r.pair = p;
        r.score = scores[static_cast<std::size_t>(p)];
        r.placed = r.score > Unplaceable / 2;
        // The phantom, and any pair that played no board, has no place: it
        // ranks below every pair that played, so leaving it out moves no one.
        if (p == s.Phantom || !r.placed)
            continue;
        r.percent = Cell(s.PairPercent, p);
        r.place = places[static_cast<std::size_t>(p)];
        line.pairs.push_back(r);
    }
    if (tiesByNumber)
        std::stable_sort(line.pairs.begin(), line.pairs.end(), [](const RankedPair &a, const RankedPair &b) {
            const int pa = static_cast<int>(Val(a.place)), pb = static_cast<int>(Val(b.place));
            return pa != pb ? pa < pb : a.pair < b.pair;
        });
    return line;
}

}  // namespace

const RankedPair *PairsRanking::find(int pair) const
{
    for (const RankedLine &line : lines)
        for (const RankedPair &p : line.pairs)
            if (p.pair == pair)
                return &p;
    return nullptr;
}

std::vector<RankedPair> PairsRanking::pairsInOrder() const
{
    std::vector<RankedPair> all;
    for (const RankedLine &line : lines)
        all.insert(all.end(), line.pairs.begin(), line.pairs.end());
    return all;
}

PairsRanking RankPairsAsShown(const SessionState &s, int part)
{
    PairsRanking r;
    r.teamsMatch = IsTeamsMatch(s);
    std::vector<float> scores(static_cast<std::size_t>(std::max(s.NumPairs, 0) + 1), 0.0f);
    for (int p = 1; p <= s.NumPairs; ++p) {
        float &score = scores[static_cast<std::size_t>(p)];
        // A half of a match is ranked by what the window's half column adds
        // up; a whole session by the pair's total (factored to the line's
        // boards, adjustments included).
        score = r.teamsMatch && (part == 1 || part == 2) ? HalfSum(s, p, part) : Cell(s.PairScore, p);
        if (p == s.Phantom || Unplaced(s, p))
            score = Unplaceable;
    }
    if (r.teamsMatch) {
        // Each club's pairs are ranked among themselves.
        for (int side : {1, 2}) {
            const int first = (side - 1) * s.NumTables + 1;
            const int last = std::min(first + s.NumTables - 1, s.NumPairs);
            r.lines.push_back(RankLine(s, s.TeamNames[side], side, first, last, scores, false));
        }
        return r;
    }
    r.percentages = HasPercentages(s);
    if (s.Winners == 2) {
        r.lines.push_back(RankLine(s, QStringLiteral("North-South"), 0, 1, s.NumTables, scores, true));
        r.lines.push_back(RankLine(s, QStringLiteral("East-West"), 0, s.NumTables + 1, s.NumPairs, scores, true));
    } else {
        r.lines.push_back(RankLine(s, QString(), 0, 1, s.NumPairs, scores, true));
    }
    if (r.percentages)
        for (RankedLine &line : r.lines)
            line.top = LineTop(s, line.first, line.last);
    return r;
}

QString RankedScoreText(const RankedPair &p)
{
    return p.placed ? RoundedFigureText(p.score, PairsRankingDecimals) : QString();
}

QString RankedPercentText(const RankedPair &p)
{
    return p.placed ? RoundedFigureText(p.percent, PairsRankingDecimals) : QString();
}
