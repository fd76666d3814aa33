/*
 * Merges the sections of a session into section 0, saves it, calculates it and saves it again. The
 * state holds one section at a time, so the section files are read twice: a first pass totals the
 * rows, pairs and split records and settles the shared settings, and a second copies each section
 * under new numbers into a local store. Only then is that store written back over the state. The
 * Merged... offsets in the state tie the passes together: they must be set before the second pass
 * and move on only after a section is done, because the renumbering reads them.
 */
#include "engine/combine.h"

#include "engine/calculate.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "core/prompter.h"
#include "core/appcontext.h"
#include "core/errorreport.h"
#include "engine/enginehooks.h"
#include "core/scoretables.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <map>

namespace {

const QString CrLf = QStringLiteral("\r\n");

// An exception ends only this step: it is reported under the given number and the caller goes on,
// with whatever the step had already written left in place.
void Step(int line, const std::function<void()> &step)
{
    try {
        step();
    } catch (const std::exception &e) {
        ReportError(QStringLiteral("ModTalvidor"), 9, QString::fromUtf8(e.what()), line);
    }
}


// The session's settings kept from the first section taken.
struct Kept {
    int stratified = 0;
    int mpScale = 1;
    QString chargeCode;
    int qfTables = -1;
    QString userName;
    QString tdName;
    int handicapped = 0;
    QString title;
    int winners = 1;
};

// Everything section 0 is built from, gathered in the second pass.
struct Merged {
    Array3<int> pairs;       // (board, row, 0..2)
    Array3<Value> scores;    // (board, row, 0..2)
    Array3<QString> texts;   // (board, row, 0..3)
    Array1<Value> adjust;    // (pair)
    Array1<Value> sess2;     // (pair)
    Array2<Value> names;     // (player row, column 0..1)
    Array1<QString> ebu;     // (player row)
    Array1<Value> handicap;  // (player row)
    Array1<int> stratum;     // (player row)
    Array2<Value> weighted;  // (field 0..12, record)
};

void SetPairStrata(SessionState &s)
{
    // Pair p's players stand in rows p and p + NumPairs. The pair takes the lower stratum number
    // of the two, so players in strata 3 and 1 make a stratum 1 pair.
    for (int p = 1; p <= s.NumPairs; ++p)
        s.PairStratum(p) = std::min(s.PlayerStratum(p), s.PlayerStratum(p + s.NumPairs));
}

}  // namespace

// Expects a pair from 1 to NumPairs of the loaded section, with MergedNSOffset and MergedTables
// already set for it. Take sections of 5 and 4 tables, so MergedTables is 9 and the second
// section's offset is 5. Its pair 1 becomes 6. Its pair 5, the first East-West one, becomes 5 + 5
// - 4 + 9 = 15, right after the first section's East-West pairs 10 to 14.
int CombinedPairNumber(const SessionState &s, int pair)
{
    int c = pair + s.MergedNSOffset;
    if (pair > s.NumTables)
        c = c - s.NumTables + s.MergedTables;
    return c;
}

// An early return from either pass sets CalcOK to 0 and comes before the merged data reaches the
// state, so section 0 is then not saved. Callers must look at CalcOK before using the state as
// section 0.
void CombineSections(SessionState &s)
{
    Step(1, [&] { s.SectionBoards.redim(s.NumSections); });

    int first = 1;
    if (s.CurSession == 2 && s.QualiFinal) {
        // Section 1 of a final's second session is not part of section 0.
        first = 2;
        Step(2, [&] { TheEngineHooks().carryForward(s); });
    }

    // First pass: the shape of section 0 and the settings the sections share.
    Kept kept;
    QString stratMessage;
    QString mpMessage;
    QString handiMessage;
    bool winnersDiffer = false;
    bool winnersKnown = false;
    int boards = 0;
    int totalRows = 0;
    int totalPairs = 0;
    int totalWeighted = 0;
    std::map<int, Array1<int>> strata;  // players' strata of sections stratified here
    for (int section = first; section <= s.NumSections; ++section) {
        if (!LoadSection(s, section)) {
            s.CalcOK = 0;
            return;
        }
        // A file that holds only its head (no movement yet) brings no boards
        // and no pairs, and reading it leaves the arrays and counts of the
        // section read before; nothing of it goes into section 0.
        const bool noMovement = s.NumSets < 1;
        // The range test matters because Step only reports a failed redim and lets the merge go
        // on.
        if (s.SectionBoards.inRange(section))
            s.SectionBoards(section) = noMovement ? 0 : s.NumBoards;
        if (section == first) {
            kept = {s.Stratified, s.MPScale, s.ChargeCode, s.QFTables, s.UserName,
                    s.TDName,     s.Handicapped, s.SessionTitle, s.Winners};
        } else {
            // One differing section switches stratification off for the whole merge, and it stays
            // off because a later stratified section then differs from the kept 0. Clearing
            // s.Stratified as well skips the stratifying call below for this section.
            if (s.Stratified != kept.stratified) {
                kept.stratified = 0;
                s.Stratified = 0;
                stratMessage = QStringLiteral("Stratification is not used in all sections") + CrLf
                               + QStringLiteral("It is therefore assumed not used in the combined results ");
            }
            if (s.ChargeCode != kept.chargeCode || s.MPScale != kept.mpScale
                || s.QFTables != kept.qfTables) {
                s.MPScale = kept.mpScale;
                s.ChargeCode = kept.chargeCode;
                mpMessage = QStringLiteral("You have different master points settings in different sections")
                            + CrLf
                            + QStringLiteral("The settings in section 1 have been assumed for the combined sections")
                            + CrLf + QStringLiteral("i.e. ") + ScaleNames(kept.mpScale)
                            + QStringLiteral(", Charge Rate ") + kept.chargeCode
                            + QStringLiteral(", no. of tables ") + QString::number(kept.qfTables);
            }
            if (s.Handicapped != kept.handicapped) {
                kept.handicapped = 0;
                handiMessage = QStringLiteral("Not all sections are handicapped") + CrLf
                               + QStringLiteral("so handicaps have been switched off");
            }
        }
        if (noMovement)
            continue;
        // The number of winners is compared with the first section that has a movement, not simply
        // with the first section, whose head alone may have supplied the value kept so far.
        if (!winnersKnown) {
            kept.winners = s.Winners;
            winnersKnown = true;
        }
        if (s.Stratified && !s.SectionStratified[section]) {
            // Cleared first, so that a set flag after the call can only come from this
            // stratification.
            s.Cancelled = 0;
            TheEngineHooks().stratifyPlayers(s);
            if (s.Cancelled) {
                s.Cancelled = 0;
                s.CalcOK = 0;  // section 0 was neither built nor calculated
                return;
            }
            SaveResultsFile(s);
            // The results file does not carry the strata: keep them for the merge.
            strata[section] = s.PlayerStratum;
        }
        if (s.Handicapped && !s.SectionHandiDone[section])
            CalculateSession(s, 0);
        if (s.Winners != kept.winners)
            winnersDiffer = true;
        // Sections share a traveller per board, so boards take the maximum while rows, pairs and
        // split records add up. Sections of 24 boards with 5 rows and 26 boards with 4 rows need
        // 26 boards of 9 rows.
        boards = std::max(boards, s.NumBoards);
        totalRows += s.TravRows;
        totalPairs += s.NumPairs;
        totalWeighted += s.WeightedCount;
    }

    Merged m;
    // Not a Step, because a failure here has to end the merge: everything in the second pass
    // writes into these arrays.
    try {
        m.pairs.redim(boards, totalRows, 2);
        m.scores.redim(boards, totalRows, 2);
        // Rows of a section that has fewer boards than the largest are never written for the extra
        // boards, and stay Null.
        m.scores.fill(Value::null());
        m.texts.redim(boards, totalRows, 3);
        m.adjust.redim(totalPairs);
        m.sess2.redim(totalPairs);
        m.names.redim(2 * totalPairs, 1);
        m.ebu.redim(2 * totalPairs);
        m.handicap.redim(2 * totalPairs);
        m.stratum.redim(2 * totalPairs);
        m.weighted.redim(12, totalWeighted);
    } catch (const std::exception &e) {
        ReportError(QStringLiteral("ModTalvidor"), 7, QString::fromUtf8(e.what()), 4);
        s.CalcOK = 0;
        return;
    }
    // Pairs count from 1, so entry 0 is only a filler.
    QList<PairLabel> labels(totalPairs + 1);
    QList<int> labelOrder(totalPairs + 1, 0);

    // The totals must be complete before the second pass, since CombinedPairNumber uses
    // MergedTables to place the East-West pairs after all North-South pairs.
    s.MergedPairs = totalPairs;
    s.MergedTables = totalPairs / 2;
    s.MergedRows = 0;
    s.MergedPhantom = 0;
    s.MergedNSOffset = 0;
    int pairsBefore = 0;
    int weightedBefore = 0;
    int labelCount = 0;

    // Second pass: every section's rows, pairs and split records renumbered.
    for (int section = first; section <= s.NumSections; ++section) {
        if (!LoadSection(s, section)) {
            s.CalcOK = 0;
            return;
        }
        if (s.NumSets < 1)
            continue;  // no movement yet: nothing to merge
        // Set after each load, because loading brings back the section's own value and the labels
        // below depend on it: with 1 winner the pairs get no NS or EW line.
        if (s.NumSessions > 1 || winnersDiffer)
            s.Winners = 1;
        if (s.Phantom >= 1)
            s.MergedPhantom = CombinedPairNumber(s, s.Phantom);
        // Must run before the rows are copied: the row step rewrites field 1 of these records, and
        // a later copy would put the section's own row positions back.
        Step(61, [&] {
            for (int w = 1; w <= s.WeightedCount; ++w)
                for (int f = 0; f <= 12; ++f)
                    m.weighted(f, w + weightedBefore) = s.Weighted(f, w);
        });
        Step(62, [&] {
            for (int b = 1; b <= s.NumBoards; ++b) {
                for (int row = 1; row <= s.TravRows; ++row) {
                    const int r = s.MergedRows + row;
                    m.pairs(b, r, 0) = s.TravPairs(b, row, 0);
                    for (int side = 1; side <= 2; ++side) {
                        // A row without a pair number stays without one; so
                        // does a number beyond the section's own pairs, which
                        // would otherwise become a pair of the next section.
                        const int pair = std::abs(s.TravPairs(b, row, side));
                        // The sign has been dropped by now, so a pair stored as -3 is merged as
                        // pair 3.
                        m.pairs(b, r, side) = pair > 0 && pair <= s.NumPairs ? CombinedPairNumber(s, pair) : 0;
                        Value score = s.TravScore(b, row, side);
                        if (score.isNumber() && score.toDouble() > 9100) {
                            // Counted in doubles: a damaged code may be any
                            // number at all, and no whole number holds it.
                            const double own = std::trunc(score.toDouble()) - 9100;
                            // A code whose record the section lacks is moved
                            // past the merged table, so that it names no record
                            // of another section either, yet stays a code that
                            // the results file can hold (scores are kept in 16 bits).
                            constexpr double kLastCode = 32767;
                            // With 3 records merged before this section, code 9102 names its
                            // record 2 and becomes 9105. If the section has 4 records and all
                            // sections together 10, code 9107 names none and becomes 9117, beyond
                            // the last merged record. The cap keeps the largest code at 32767.
                            const double k = own <= s.WeightedCount ? own + weightedBefore
                                                                    : std::min(own + totalWeighted, kLastCode - 9100);
                            score = Value(9100 + k);
                            // The record follows its row: field 1 is the row's
                            // position on the traveller, counted from 0.
                            if (k >= 0 && k <= m.weighted.upper(1) && m.weighted.inRange(1, static_cast<int>(k)))
                                m.weighted(1, static_cast<int>(k)) = Value(r - 1);
                        }
                        m.scores(b, r, side) = score;
                    }
                    for (int f = 0; f <= 3; ++f)
                        m.texts(b, r, f) = s.TravText(b, row, f);
                }
            }
        });
        Step(63, [&] {
            // With two winners each line counts from 1: in a section of 5 tables, pairs 1 to 5 are
            // labelled NS 1 to 5 and pairs 6 to 10 are labelled EW 1 to 5.
            QString line = s.Winners == 2 ? QStringLiteral("NS") : QString();
            int lineOffset = 0;
            // Keeps the division by winners below from dividing by 0.
            const int winners = std::max(s.Winners, 1);
            for (int p = 1; p <= s.NumPairs; ++p) {
                const int c = CombinedPairNumber(s, p);
                m.adjust(c) = s.PairAdjust(p);
                m.sess2(c) = s.Sess2Pair(p);
                // A pair's second player sits one whole pair count below the first, and that
                // distance grows with the merge. If pair 3 of 10 stays pair 3 among 18, its second
                // player moves from row 13 to row 21.
                const int rows[2] = {p, p + s.NumPairs};
                const int to[2] = {c, c + s.MergedPairs};
                for (int i = 0; i < 2; ++i) {
                    m.names(to[i], 0) = s.PlayerNames(rows[i], 0);
                    m.names(to[i], 1) = s.PlayerNames(rows[i], 1);
                    m.ebu(to[i]) = s.PlayerEBU(rows[i]);
                    m.handicap(to[i]) = s.PlayerHandicap(rows[i]);
                    const auto kept = strata.find(section);
                    // Strata worked out in the first pass take precedence, because this section
                    // has been reloaded from its file since then.
                    m.stratum(to[i]) = kept != strata.end() && kept->second.inRange(rows[i])
                                           ? kept->second(rows[i])
                                           : s.PlayerStratum(rows[i]);
                }
                labels[c].Section = section;
                labels[c].PairNo = p - lineOffset;
                labels[c].Line = line;
                labels[c].ShortLabel = QString::number(p - lineOffset);
                ++labelCount;
                // The order list runs section by section while c runs by direction. With sections
                // of 10 and 8 pairs, entry 11 is the second section's first pair, which is number
                // 6 in section 0.
                if (labelCount < labelOrder.size())
                    labelOrder[labelCount] = c;
                // Takes effect from the next pair on. With one winner this is the last pair, so no
                // label is changed by it.
                if (p == s.NumPairs / winners) {
                    line = QStringLiteral("EW");
                    lineOffset = s.NumTables;
                }
            }
        });
        // Moved on only now, because the renumbering and the copying above need the values from
        // before this section.
        s.MergedRows += s.TravRows;
        pairsBefore += s.NumPairs;
        s.MergedNSOffset += s.NumPairs / 2;
        weightedBefore += s.WeightedCount;
    }

    // Section 0 takes the merged data; every other setting is the last section's.
    s.NumPairs = pairsBefore;
    s.TravRows = s.MergedRows;
    s.NumBoards = boards;
    s.Phantom = s.MergedPhantom;
    s.NumTables = s.NumPairs / 2;
    s.NumTeams = s.NumTables / 2;
    s.WeightedCount = weightedBefore;
    s.Weighted = m.weighted;
    // One board per set keeps NumSets times BoardsPerRound equal to NumBoards.
    s.NumSets = s.NumBoards;
    s.BoardsPerRound = 1;
    s.CurSection = 0;
    // Comes after the merged counts are in place, as the copying below runs up to those counts.
    s.DimSessionArrays();
    Step(73, [&] {
        for (int b = 1; b <= s.NumBoards; ++b)
            for (int r = 1; r <= s.TravRows; ++r) {
                for (int f = 0; f <= 2; ++f) {
                    s.TravPairs(b, r, f) = m.pairs(b, r, f);
                    s.TravScore(b, r, f) = f == 0 ? Value() : m.scores(b, r, f);
                }
                for (int f = 0; f <= 3; ++f)
                    s.TravText(b, r, f) = m.texts(b, r, f);
            }
        for (int p = 1; p <= s.NumPairs; ++p) {
            s.PairAdjust(p) = m.adjust(p);
            s.Sess2Pair(p) = m.sess2(p);
        }
        for (int row = 1; row <= 2 * s.NumPairs; ++row) {
            s.PlayerNames(row, 0) = m.names(row, 0);
            s.PlayerNames(row, 1) = m.names(row, 1);
            s.PlayerEBU(row) = m.ebu(row);
            s.PlayerHandicap(row) = m.handicap(row);
            s.PlayerStratum(row) = m.stratum(row);
        }
    });
    s.PairLabels = labels;
    s.PairLabelOrder = labelOrder;

    // The state still carries the settings of the last section loaded, so the kept ones replace
    // them before anything is saved.
    s.Stratified = kept.stratified;
    s.Handicapped = kept.handicapped;
    // Needs the merged player strata and the merged NumPairs, both set above.
    if (s.Stratified)
        Step(74, [&] { SetPairStrata(s); });
    s.SectionStratified[0] = -1;
    s.MPScale = kept.mpScale;
    s.ChargeCode = kept.chargeCode;
    s.QFTables = kept.qfTables;
    s.UserName = kept.userName;
    s.TDName = kept.tdName;
    s.SessionTitle = kept.title;
    s.SectionName[0] = QStringLiteral("combined");

    // The name is rebuilt once CurSection is 0, so that the save does not go by the name of the
    // section loaded last.
    BuildResultsFileName(s);
    SaveResultsFile(s);

    // A last section without a movement is skipped in the second pass before its Winners can be
    // set to 1, so it is settled again here.
    if (winnersDiffer)
        s.Winners = 1;
    // A value other than 0 skips the carry-forward, which has already run above where the session
    // needs it.
    CalculateSession(s, 1);
    // When the calculation stops, the file keeps section 0 as merged but not calculated, and the
    // messages below are not shown.
    if (s.CalcOK != -1)
        return;
    SaveResultsFile(s);

    if (s.CalcPrompts && App().prompter) {
        const QString title = s.SessionTitle + QLatin1Char(' ') + s.SessionDate.toString(QStringLiteral("dd/MM/yy"));
        for (const QString &text : {stratMessage, mpMessage, handiMessage})
            if (!text.isEmpty())
                App().prompter->message(text, Buttons::OK, Icon::None, title);
    }
}

void SelectSession(SessionState &s, int session)
{
    // Session and section are chosen before the file name is built. If loading fails they stay
    // changed, and only CalcOK tells the caller.
    s.CurSession = session;
    s.CurSection = 1;
    BuildResultsFileName(s);
    if (!LoadResultsFile(s)) {
        s.CalcOK = 0;
        return;
    }
    // NumSections comes from the file just loaded. CombineSections loads section 1 again itself
    // where it needs it.
    if (s.NumSections == 1)
        CalculateSession(s, 0);
    else
        CombineSections(s);
}
