/*
 * Works out master point awards from the ranking of pairs or teams. AwardMasterPoints picks a
 * route by whether the session is stratified and whether it has two sessions, and the routes lead
 * to AwardPairs or AwardStratified. Both rank the field, decide how many places earn an award and
 * give a value that falls with each place, ties sharing. The main award goes to the awards
 * argument, and a second scale, when it applies, to PairMPs. Some routes change session settings
 * for the calculation and restore them afterwards, so the order of steps around those calls
 * matters.
 */
#include "ebu/masterpoints.h"

#include "core/appcontext.h"
#include "core/clock.h"
#include "core/scoretables.h"
#include "core/textutil.h"
#include "ebu/stratify.h"
#include "engine/calculate.h"
#include "engine/contractscore.h"
#include "engine/impvp.h"
#include "engine/ranking.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Both bounds are exclusive: scales 6 to 10 qualify.
bool IsQualifyingFinalScale(int scale)
{
    return scale > 5 && scale < 11;
}

namespace {

double upTo(double value)
{
    return RoundUpToUnit(value, 1.0);
}

// A pair's place: the whole number its place text starts with.
int placeOf(const SessionState &s, int pair)
{
    return s.PairPosition.inRange(pair) ? int(Val(s.PairPosition(pair))) : 0;
}

// The directions of the field: with two winners North-South and East-West.
std::vector<std::pair<int, int>> directions(const SessionState &s)
{
    // Seven tables with 14 pairs give 1 to 7 and 8 to 14, each ranked as a contest of its own.
    if (s.Winners == 2)
        return {{1, s.NumPairs / 2}, {s.NumTables + 1, s.NumPairs}};
    return {{1, s.NumPairs}};
}

Array1<float> rankingScores(const SessionState &s)
{
    return s.ScoreMethod == QLatin1String("Pairs") ? s.PairPercent : s.PairScore;
}

// The session's date decides whether the 70% rule applies (2016 on).
bool seventyPercentRuleApplies(const SessionState &s)
{
    // Without a valid session date, today's date decides.
    const QDate when = s.SessionDate.isValid() ? s.SessionDate
                                               : (App().clock ? App().clock->today() : QDate::currentDate());
    return when >= QDate(2016, 1, 1);
}

// Fills in the tables and boards the award chooses itself; awarded is 0 (and
// false returned) for fewer than 3 tables with one winner or 5 with two.
bool enoughTables(const SessionState &s, int &awarded, int &tables, int &boards)
{
    // Zero means that the caller leaves the choice to this function, and the value found goes back
    // through the reference. A phantom takes off one table, so 7 tables count as 6.
    if (tables == 0)
        tables = s.NumTables - (s.Phantom ? 1 : 0);
    if (boards == 0)
        boards = s.BoardsPlayed;
    awarded = tables < (s.Winners == 2 ? 5 : 3) ? 0 : -1;
    return awarded != 0;
}

void emptyList(Array1<Value> &list, int upper)
{
    list.redim(std::max(upper, 0));
}

}  // namespace

void AwardMasterPoints(SessionState &s, int &awarded, Array1<Value> &awards)
{
    s.ScaleAndTop[0] = IsQualifyingFinalScale(s.MPScale) ? -1 : 0;
    if (s.Stratified) {
        if (s.NumSessions == 2) {
            AwardStratifiedTwoSessions(s, awarded, awards);
        } else {
            int tables = 0, boards = 0;
            AwardStratified(s, awarded, awards, tables, boards);
        }
        return;
    }
    if (s.NumSessions == 2) {
        AwardTwoSessions(s, awarded, awards);
    } else {
        int tables = 0, boards = 0;
        AwardPairs(s, awarded, awards, tables, 0, 0, boards);
    }
}

void AwardPairs(SessionState &s, int &awarded, Array1<Value> &awards, int &tables, int divisor, int unit,
                int &boards)
{
    // Both lists are emptied before the first test, so a refused award leaves no values from an
    // earlier run.
    emptyList(awards, s.NumPairs);
    emptyList(s.PairMPs, s.NumPairs);
    if (!enoughTables(s, awarded, tables, boards))
        return;
    // Under the 70% rule, 26 boards need 18.2 played: 18 give no award and 19 do.
    if (boards < 12 || (seventyPercentRuleApplies(s) && 0.7 * s.NumBoards > boards)) {
        awarded = 0;
        return;
    }
    const bool qf = IsQualifyingFinalScale(s.MPScale);
    double top = 0;
    const int qfTables = s.QFTables > 0 ? s.QFTables : 0;
    // The top caps what first place can earn before the scale factor. A qualifying final with 220
    // tables gives sqrt(220 / 55) = 2, hence a top of 600.
    if (qf) {
        // The qualifying-final top also goes with a divisor supplied by the final.
        top = qfTables > 55 ? upTo(300 * std::sqrt(qfTables / 55.0)) : 300;
    } else {
        top = boards > 35 ? 300 : boards > 17 ? 100 : 75;
    }
    if (divisor == 0)
        divisor = qf ? 4 : boards > 35 ? 2 : boards > 17 ? 3 : 4;
    if (qfTables > 0 && qf)
        tables = qfTables;
    // The share of the field that earns an award, rounded up: 10 tables with one winner are 20
    // pairs, and a divisor of 3 gives (20 + 2) / 3 = 7 places.
    const int places = ((2 * tables) / std::max(s.Winners, 1) + divisor - 1) / divisor;
    if (unit == 0)
        unit = qf ? (s.Winners == 2 ? 18 : 11) : (s.Winners == 2 ? 10 : 6);
    const Array1<float> scores = rankingScores(s);
    for (auto [first, last] : directions(s)) {
        RankScores(first, last, scores, s.PairOrder, s.PairPosition, 1);
        std::vector<int> tieCount(s.NumPairs + 2, 0);
        for (int p = first; p <= last; ++p) {
            const int place = placeOf(s, p);
            if (place >= 1 && place <= s.NumPairs)
                ++tieCount[place];
        }
        // Scales the whole list down when first place would pass the top: 27 places of 6 make 162,
        // so against a top of 100 each value is multiplied by 100 / 162.
        const double factor = places * unit > top ? top / (places * unit) : 1.0;
        for (int p = first; p <= last; ++p) {
            const int place = placeOf(s, p);
            if (place < 1 || place > places)
                continue;
            // Untied, first of 7 places earns 6 + 1 = 7 units. Two tied for first earn 6.5 each,
            // the average of 7 and 6, so the tie count does the sharing without a sum over places.
            double value = factor * ((places - place) - (tieCount[place] - 3) * 0.5) * unit;
            if (value < 6)
                value = 6;
            awards(p) = Value(upTo(value * ScaleFactor(s.MPScale)));
        }
    }
    // The second scale; a qualifying-final field it has to assume is the
    // session's own, without changing the session's setting.
    if (s.ChargeCode == QLatin1String("60") && tables >= 3)
        AwardSecondScale(s, 2 * (s.QFTables > 0 ? s.QFTables : s.NumTables));
}

// Ranks the whole field as one, even with two winners, and overwrites PairPosition. AwardPairs
// therefore calls it after its own places have been used.
void AwardSecondScale(SessionState &s, int fieldPairs)
{
    emptyList(s.PairMPs, s.NumPairs);
    const int X = fieldPairs;
    // Values by place from 1; the list grows while places still score.
    std::vector<double> placeValue(5, 0.0);
    // With 20 pairs first place is (20 / 40 + 3) * 4 = 14, followed by 9, 6, 4, 3, 2 and 1, so
    // last ends at 7. Below 14 pairs the halving is whole-number division: 13 pairs give 7 + 6 =
    // 13.
    placeValue[1] = X < 14 ? 7 + X / 2 : upTo((X / 40.0 + 3) * 4);
    placeValue[2] = placeValue[1] - 5;
    placeValue[3] = placeValue[2] - 3;
    placeValue[4] = placeValue[3] - 2;
    int last = 4;
    while (placeValue[last] > 1) {
        placeValue.push_back(placeValue[last] - 1);
        ++last;
    }
    const Array1<float> scores = rankingScores(s);
    RankScores(1, s.NumPairs, scores, s.PairOrder, s.PairPosition, 1);
    auto valueAt = [&](int place) { return place >= 1 && place <= last ? placeValue[place] : 0.0; };
    for (int b = 1; b <= last; ++b) {
        std::vector<int> sharing;
        for (int p = 1; p <= s.NumPairs; ++p)
            if (placeOf(s, p) == b)
                sharing.push_back(p);
        const int j = int(sharing.size());
        if (j < 1)
            continue;
        // Pairs tied at place b share the values of the places they fill, with 0 for places past
        // the list. Two tied for first among 20 pairs average (14 + 9) / 2 = 11.5, rounded up to
        // 12, and a quarter of that is 3.
        double sum = 0;
        for (int k = b; k < b + j; ++k)
            sum += valueAt(k);
        const double value = upTo(sum / j) / 4;
        for (int p : sharing)
            s.PairMPs(p) = Value(value);
    }
}

void AwardTwoSessions(SessionState &s, int &awarded, Array1<Value> &awards)
{
    int tables = s.MergedTables - (s.MergedPhantom ? 1 : 0);
    const int scale = s.MPScale;
    bool second = false;
    int divisor = 0, unit = 0, fieldPairs = 0;
    if (s.InFinal) {
        if (s.CurSection == 1) {
            divisor = 4;
            unit = 11;
            second = s.ChargeCode == QLatin1String("60");
            fieldPairs = 2 * s.MergedTables - (s.MergedPhantom > 0 ? 1 : 0);
        } else {
            // The scale drops by one, though not below 1, and is put back after AwardPairs. In
            // section 2 the zero table count makes AwardPairs use the session's own tables in
            // place of the merged ones.
            s.MPScale = std::max(1, s.MPScale - 1);
            if (s.CurSection == 2)
                tables = 0;
        }
    } else {
        second = s.ChargeCode == QLatin1String("60");
        fieldPairs = s.NumPairs - (s.Phantom > 0 ? 1 : 0);
    }
    AwardPairs(s, awarded, awards, tables, divisor, unit, s.MaxBoardsPlayed);
    s.MPScale = scale;
    if (second) {
        if (s.MergedPhantom > 0)
            --fieldPairs;
        // AwardPairs may have filled PairMPs already for the same charge code; this call empties
        // it and fills it again for the field size worked out here.
        AwardSecondScale(s, fieldPairs);
    }
}

void AwardStratifiedTwoSessions(SessionState &s, int &awarded, Array1<Value> &awards)
{
    int tables = s.MergedTables - (s.MergedPhantom ? 1 : 0);
    AwardStratified(s, awarded, awards, tables, s.MaxBoardsPlayed);
}

void AwardStratified(SessionState &s, int &awarded, Array1<Value> &awards, int &tables, int &boards)
{
    emptyList(awards, s.NumPairs);
    emptyList(s.PairMPs, s.NumPairs);
    // Room for the six levels an imported event may bring.
    const int levels = std::max(s.NumStrata, 6);
    std::vector<std::vector<double>> strataAwards(levels, std::vector<double>(s.NumPairs + 1, 0.0));
    if (!enoughTables(s, awarded, tables, boards))
        return;
    if (boards < 12) {
        awarded = 0;
        return;
    }
    s.Cancelled = 0;
    // A section not yet marked as stratified is stratified first. Cancelled is cleared beforehand
    // so that the test below reflects this call, and a cancel leaves the lists empty.
    if (s.CurSection >= 0 && s.CurSection < 27 && s.SectionStratified[s.CurSection] != -1)
        StratifyPlayers(s);
    if (s.Cancelled)
        return;
    const bool qf = IsQualifyingFinalScale(s.MPScale);
    const auto dirs = directions(s);
    int divisor = 0, qfUnit = 0;
    for (int stratum = 0; stratum < s.NumStrata; ++stratum) {
        std::vector<int> counts;
        std::vector<std::vector<QString>> places;
        std::vector<float> scores(s.NumPairs + 1, -999999.f);
        for (auto [first, last] : dirs) {
            int m = 0;
            for (int p = first; p <= last; ++p) {
                // Stratum 0 takes the whole field, and each later one keeps the pairs at its own
                // level or beyond. Pairs left out carry -999999, which the loops below use to skip
                // them.
                const bool in = p != s.Phantom && s.PairStratum.inRange(p) && s.PairStratum(p) >= stratum;
                scores[p] = in && s.PairScore.inRange(p) ? s.PairScore(p) : -999999.f;
                m += in ? 1 : 0;
            }
            counts.push_back(m);
            std::vector<int> order(s.NumPairs + 1, 0);
            std::vector<QString> texts(s.NumPairs + 1);
            if (m >= 1)
                RankScores(first, last, scores, order, texts, 1);
            places.push_back(texts);
        }
        int m = std::min(counts.front(), counts.back());
        // With one winner an odd pair count is rounded down to even, 15 to 14; with two, the
        // smaller direction sets the size for both.
        if (s.Winners != 2)
            m = counts.front() / 2 * 2;
        if (stratum == 0) {
            divisor = qf ? 4 : boards > 35 ? 2 : boards > 17 ? 3 : 4;
            qfUnit = s.Winners == 2 ? 18 : 11;
        }
        const int n = (m + divisor - 1) / divisor;
        const int unit = qf ? qfUnit : (s.Winners == 2 ? 9 - 2 * stratum : 5 - stratum);
        if (m < 3)
            continue;
        for (std::size_t d = 0; d < dirs.size(); ++d) {
            const auto [first, last] = dirs[d];
            std::vector<int> tieCount(s.NumPairs + 2, 0);
            for (int p = first; p <= last; ++p) {
                if (scores[p] <= -999999.f)
                    continue;
                const int place = int(Val(places[d][p]));
                if (place >= 1 && place <= s.NumPairs)
                    ++tieCount[place];
            }
            for (int p = first; p <= last; ++p) {
                if (scores[p] <= -999999.f)
                    continue;
                const int place = int(Val(places[d][p]));
                if (place < 1 || place > n)
                    continue;
                // The tie rule is that of AwardPairs, but no top applies: with n = 5 and unit 5
                // the winner has 25 before the scale factor. The minimum falls by one with each
                // stratum.
                double value = ((n - place) - (tieCount[place] - 3) * 0.5) * unit;
                if (value < 5 - stratum)
                    value = 5 - stratum;
                strataAwards[stratum][p] = upTo(value * ScaleFactor(s.MPScale));
            }
        }
    }
    for (int p = 1; p <= s.NumPairs; ++p) {
        // A pair can earn in several strata and keeps the largest award, not the sum. A pair that
        // earns nothing keeps an empty entry.
        double best = 0;
        for (int stratum = 0; stratum < s.NumStrata && stratum < levels; ++stratum)
            best = std::max(best, strataAwards[stratum][p]);
        if (best > 0)
            awards(p) = Value(best);
    }
}

void AwardTeamMasterPoints(SessionState &s, int &awarded, Array1<Value> &awards)
{
    // The award changes the scores, the directions and the method for its
    // own ranking; the session is put back afterwards exactly as it was.
    const SessionState kept = s;
    s.ScaleAndTop[0] = IsQualifyingFinalScale(s.MPScale) ? -1 : 0;
    const bool longFinal = s.BoardsPlayed >= 36 && IsQualifyingFinalScale(s.MPScale);
    if (longFinal && s.MPScale < 10)
        s.MPScale += 1;
    for (int t = 1; t <= s.NumTables; ++t) {
        double score = 0;
        if (s.TeamVsTotal.inRange(t, 0, 0) && s.TeamVsIMPs.inRange(t, 0, 0)) {
            if (s.TeamsScoring == 1)
                score = s.TeamVsIMPs(t, 0, 0).toDouble();
            else if (s.TeamsScoring == 3)
                score = VPsForMargin(s.MatchVPTable, s.TeamVsTotal(t, 0, 0).toDouble());
            else
                score = s.TeamVsTotal(t, 0, 0).toDouble();
        }
        // The team's score goes to positions t and t + NumTables, so both directions produce the
        // same ranking.
        if (s.PairScore.inRange(t + s.NumTables)) {
            s.PairScore(t) = float(score);
            s.PairScore(t + s.NumTables) = float(score);
        }
    }
    // These settings steer AwardMasterPoints to AwardPairs and make it rank by PairScore, where
    // the team scores were just put, instead of PairPercent.
    s.Winners = 2;
    s.ScoreMethod = QStringLiteral("Aggregate");
    s.Stratified = 0;
    const int sessions = s.NumSessions;
    s.NumSessions = 1;
    AwardMasterPoints(s, awarded, awards);
    s.NumSessions = sessions;
    if (longFinal && awarded) {
        // The match bonus uses the raised scale. With 8 boards a round and a factor of 1, a win is
        // worth 12, so 3 wins and a draw add 12 * 3.5 = 42.
        const double per = upTo(s.BoardsPerRound * 1.5 * ScaleFactor(s.MPScale));
        for (int t = 1; t <= s.NumTables; ++t) {
            const double wins = s.TeamWins.inRange(t) ? s.TeamWins(t) : 0;
            const double draws = s.TeamDraws.inRange(t) ? s.TeamDraws(t) : 0;
            awards(t) = Value(awards(t).toDouble() + upTo(per * (wins + draws * 0.5)));
        }
    }
    // The results are copied out before the session is restored, since the assignment overwrites
    // PairMPs, and awards too if it belongs to the session. ScaleAndTop is set again because the
    // saved copy predates it.
    const Array1<Value> result = awards;
    const Array1<Value> secondScale = s.PairMPs;
    s = kept;
    s.ScaleAndTop[0] = IsQualifyingFinalScale(s.MPScale) ? -1 : 0;
    s.PairMPs = secondScale;
    awards = result;
}
