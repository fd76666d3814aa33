// The session-1 listing, the allocation check, the carry-forward of session 1
// into a final and the combination of both sessions.
#include "names/twosession.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "ebu/masterpoints.h"
#include "ebu/stratify.h"
#include "engine/calculate.h"
#include "engine/combine.h"
#include "engine/contractscore.h"
#include "engine/ranking.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "engine/teamsmatch.h"
#include "names/twosessionteams.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

bool LoadSection(SessionState &s, int session, int section)
{
    // The engine's load is given only the section number, so the session has to be set beforehand.
    // It stays set afterwards, even when the load fails.
    s.CurSession = session;
    return ::LoadSection(s, section);
}

// The session in memory calculated: one section alone, several combined.
bool CalculateLoaded(SessionState &s)
{
    if (s.NumSections <= 1)
        CalculateSession(s, 0);
    else
        CombineSections(s);
    // -1 is the value for success; anything else means the calculation stopped and its figures
    // must not be used.
    return s.CalcOK == -1;
}

int Whole(const Value &v) { return v.isNumeric() ? v.toInt() : 0; }

// An index outside the array gives the type's empty value, such as 0 or "", so arrays of different
// lengths can be copied in one loop.
template <typename T, typename A>
T Get(const A &a, int i) { return a.inRange(i) ? a(i) : T(); }

void Tell(const QString &text, Icon icon)
{
    if (App().prompter)
        App().prompter->message(text, Buttons::OK, icon);
}

// Session 1's per-pair figures and players, kept by session-1 pair number.
void KeepSession1(SessionState &keep, const SessionState &one, bool withPlayerDetails)
{
    // `keep` and `one` may be the same object, as in CombineSessions. That works because the reads
    // are from the Pair and Player arrays and the writes go to the Sess1 fields only.
    const int n = one.NumPairs;
    keep.Sess1BoardsPlayed.redim(n);
    keep.Sess1AdjValue.redim(n);
    keep.Sess1Percent.redim(n);
    keep.Sess1Position.redim(n);
    keep.Sess1Order.redim(n);
    keep.Sess1Players.redim(2 * n, 1);
    // Without the details, the EBU numbers, handicaps and strata already in `keep` are left as
    // they were.
    if (withPlayerDetails) {
        keep.Sess1EBU.redim(2 * n);
        keep.Sess1Handicap.redim(2 * n);
        keep.Sess1Stratum.redim(2 * n);
    }
    for (int i = 1; i <= n; ++i) {
        keep.Sess1BoardsPlayed(i) = Get<int>(one.PairBoardsPlayed, i);
        keep.Sess1AdjValue(i) = Get<float>(one.PairAdjValue, i);
        keep.Sess1Percent(i) = Get<float>(one.PairPercent, i);
        keep.Sess1Position(i) = Get<QString>(one.PairPosition, i);
        keep.Sess1Order(i) = Get<int>(one.PairOrder, i);
        // A pair's two players are n rows apart: with 14 pairs, pair 3 has rows 3 and 17.
        for (int r : {i, i + n}) {
            if (one.PlayerNames.inRange(r, 1))
                keep.Sess1Players(r, 1) = one.PlayerNames(r, 1);
            if (withPlayerDetails) {
                keep.Sess1EBU(r) = Get<QString>(one.PlayerEBU, r);
                keep.Sess1Handicap(r) = Get<Value>(one.PlayerHandicap, r);
                keep.Sess1Stratum(r) = Get<int>(one.PlayerStratum, r);
            }
        }
    }
    keep.Sess1Top = one.MatchpointTop;
    keep.Sess1Boards = one.BoardsPlayed;
    keep.Sess1Pairs = n;
}

}  // namespace

// Goes through session 1's sections twice, first to count the pairs and then to copy them. Every
// load overwrites the section held in `s`, so a caller that needs its own section afterwards must
// load it again.
void GetSess1Info(SessionState &s)
{
    int total = 0;
    // NumSections is known only after a section has been loaded, so section 1 is read in any case
    // and the limit is tested at the end of the pass.
    for (int section = 1; section <= 26; ++section) {
        LoadSection(s, 1, section);
        total += s.NumPairs;
        if (section >= s.NumSections)
            break;
    }
    const int sections = std::clamp(s.NumSections, 1, 26);
    s.MergedTables = total / 2;
    s.Sess1Key.redim(total);
    s.Sess1Label.redim(total);
    // Second players are stored at total + key, which is why the full count is needed before the
    // first row can be filled.
    s.Sess1Players.redim(2 * total, 1);
    s.Sess1Handicap.redim(2 * total);
    s.Sess1EBU.redim(2 * total);
    s.Sess1Stratum.redim(2 * total);
    s.MergedPairs = total;
    int phantomKey = 0;
    int k = 0;
    int offset = 0;
    for (int section = 1; section <= sections; ++section) {
        LoadSection(s, 1, section);
        // Must be set before each section's calls of CombinedPairNumber. It grows by half of each
        // section's pairs: sections of 14 and 12 pairs give 0 for the first, 7 for the second and
        // 13 for a third.
        s.MergedNSOffset = offset;
        if (s.Phantom > 0)
            phantomKey = CombinedPairNumber(s, s.Phantom);
        const QString prefix = sections > 1 ? s.SectionName[section] + QLatin1Char(' ') : QString();
        for (int p = 1; p <= s.NumPairs; ++p) {
            const int key = CombinedPairNumber(s, p);
            if (key < 1 || key > total || k >= total)
                continue;  // a section that does not fit the count read first
            // k counts the pairs in listing order, section by section, while key is the pair's
            // number in the merged field. Sess1Key leads from one to the other; the arrays filled
            // below are all indexed by key.
            s.Sess1Key(++k) = key;
            for (int c = 0; c <= 1; ++c) {
                // Player 2's row is the higher one, so this test covers player 1's row too.
                if (s.PlayerNames.inRange(p + s.NumPairs, c)) {
                    s.Sess1Players(key, c) = s.PlayerNames(p, c);
                    s.Sess1Players(total + key, c) = s.PlayerNames(p + s.NumPairs, c);
                }
            }
            s.Sess1Handicap(key) = Get<Value>(s.PlayerHandicap, p);
            s.Sess1Handicap(total + key) = Get<Value>(s.PlayerHandicap, p + s.NumPairs);
            s.Sess1EBU(key) = Get<QString>(s.PlayerEBU, p);
            s.Sess1EBU(total + key) = Get<QString>(s.PlayerEBU, p + s.NumPairs);
            s.Sess1Stratum(key) = Get<int>(s.PlayerStratum, p);
            s.Sess1Stratum(total + key) = Get<int>(s.PlayerStratum, p + s.NumPairs);
            QString label = prefix;
            int number = p;
            // In a section named "B" with two winners and 7 tables, pair 9 is labelled "B EW2";
            // with one winner it is "B 9". A single section has no prefix.
            if (s.Winners == 2) {
                label += p <= s.NumTables ? QStringLiteral("NS") : QStringLiteral("EW");
                if (p > s.NumTables)
                    number = p - s.NumTables;
            }
            s.Sess1Label(key) = label + QString::number(number);
        }
        offset += s.NumPairs / 2;
    }
    // Put back so that later work does not inherit the last section's offset.
    s.MergedNSOffset = 0;
    s.Sess1Pairs = total;
    s.Sess1Phantom = phantomKey;

    if (!s.QualiFinal)
        return;
    s.Sess1Position.redim(total);
    // Several sections get their places from the results file of section 0. If it is missing or
    // cannot be read, the places are left unfilled but the rest of the listing stands.
    if (sections > 1) {
        s.CurSection = 0;
        BuildResultsFileName(s);
        if (!QFileInfo::exists(ResultsFilePath(s)) || !LoadResultsFile(s))
            return;
    } else {
        LoadSection(s, 1, 1);
    }
    s.CalcPrompts = 0;
    CalculateSession(s, 0);
    s.CalcPrompts = -1;
    // Places are taken over only from a completed calculation.
    if (s.CalcOK == -1)
        for (int p = 1; p <= total; ++p)
            s.Sess1Position(p) = Get<QString>(s.PairPosition, p);
}

// Stops at the first kind of problem found and shows one message for it. CombineSessions depends
// on a true result, which means that no two session-2 pairs share a session-1 pair.
bool CheckSession2Allocation(SessionState &s)
{
    int missing = 0;
    for (int p = 1; p <= s.NumPairs; ++p)
        if (p != s.Phantom && Whole(Get<Value>(s.Sess2Pair, p)) == 0)
            ++missing;
    if (missing > 0) {
        Tell(QStringLiteral("You must first enter positions for Session 2 for ") + QString::number(missing) +
                 QStringLiteral(" pair(s)"),
             Icon::Warning);
        return false;
    }
    for (int p = 1; p < s.NumPairs; ++p) {
        if (p == s.Phantom)
            continue;
        const int key = Whole(Get<Value>(s.Sess2Pair, p));
        // The check above has made sure that p has a key other than 0. A phantom without a
        // session-1 pair can therefore turn up as q and still not match.
        for (int q = p + 1; q <= s.NumPairs; ++q) {
            if (Whole(Get<Value>(s.Sess2Pair, q)) != key)
                continue;
            auto name = [&](int row) {
                return s.Sess1Players.inRange(row, 1) ? s.Sess1Players(row, 1).toText() : QString();
            };
            Tell(QStringLiteral("You have allocated 2 pairs in Session 2 to the names ") + name(key) +
                     QStringLiteral(" & ") + name(key + s.Sess1Pairs),
                 Icon::Warning);
            return false;
        }
    }
    return true;
}

// Replaces the section in `s` with section 1 of session 2, and loads it again at the end so that
// the figures calculated for the check are not left behind.
bool CheckAllNamesEntered(SessionState &s)
{
    LoadSection(s, 2, 1);
    const int qualiFinal = s.QualiFinal;
    // The calculation runs with the qualifying-and-final setting off. The setting is restored
    // before the last load.
    s.QualiFinal = 0;
    s.CalcPrompts = 0;
    CalculateLoaded(s);
    s.CalcPrompts = -1;
    const bool ok = CheckSession2Allocation(s);
    s.QualiFinal = qualiFinal;
    LoadSection(s, 2, 1);
    return ok;
}

QList<int> FinalPairsWithoutSession1(const SessionState &s)
{
    QList<int> missing;
    for (int p = 1; p <= s.NumPairs; ++p) {
        if (p == s.Phantom)
            continue;
        const int key = Whole(Get<Value>(s.Sess2Pair, p));
        // Stricter than CheckSession2Allocation, which accepts any key other than 0: here a key
        // above Sess1Pairs counts as missing too.
        if (key < 1 || key > s.Sess1Pairs)
            missing << p;
    }
    return missing;
}

void CarrySession1Forward(SessionState &s)
{
    // Session 1 is read and calculated in a state of its own: the session
    // being calculated keeps whatever has not been saved yet, and a stopped
    // calculation leaves it as it was.
    SessionState one = s;
    // If session 1 cannot be loaded or calculated, CalcOK tells the caller to stop, and the Sess1
    // figures in `s` are not touched.
    if (!LoadSection(one, 1, 1) || !CalculateLoaded(one)) {
        s.CalcOK = 0;
        return;
    }
    KeepSession1(s, one, false);
    // Only the primary final carries session 1; a pair of it without its
    // session-1 number would be ranked on its own session alone.
    if (s.CurSection == 1 && s.CalcPrompts && App().prompter) {
        // Has to come after KeepSession1, which sets the Sess1Pairs that the keys are compared
        // with.
        const QList<int> missing = FinalPairsWithoutSession1(s);
        if (!missing.isEmpty()) {
            QStringList pairs;
            for (int p : missing)
                pairs << QString::number(p);
            const QString text = QStringLiteral("Pair(s) ") + pairs.join(QStringLiteral(", ")) +
                                 QStringLiteral(" have no session 1 pair number\n\n"
                                                "Click Yes to enter them in the names window first\n"
                                                "Click No to rank them without a carry forward");
            if (App().prompter->message(text, Buttons::YesNo, Icon::Question) == Answer::Yes) {
                // Yes stops the calculation so that the numbers can be entered. After No, or with
                // prompts off, it goes on and the pairs are ranked without a carry forward.
                s.CalcOK = 0;
                return;
            }
        }
    }
    if (s.ShowMPs) {
        int awarded = 0;
        Array1<Value> awards;
        // Works on the separate copy, where session 1 is still fully calculated; only the awards
        // are brought over into `s`.
        AwardMasterPoints(one, awarded, awards);
        s.Sess1MPs.redim(one.NumPairs);
        for (int p = 1; p <= one.NumPairs; ++p)
            s.Sess1MPs(p) = Get<Value>(awards, p);
    }
    s.CalcOK = -1;
}

// Loads both sessions in turn into the same state, so whatever is needed from one must be set
// aside before the next load. Session-2 figures are then renumbered to session-1 pairs, added,
// scaled and ranked. An early return leaves `s` holding the session loaded last; CurSession
// becomes 3 only when everything has succeeded.
void CombineSessions(SessionState &s)
{
    // Session 1.
    if (!LoadSection(s, 1, 1) || !CalculateLoaded(s))
        return;
    s.AllSections = s.NumSections;
    const int n1 = s.NumPairs;
    KeepSession1(s, s, true);
    const int boards1 = s.BoardsPlayed;
    const int phantom1 = s.Phantom;
    // Session 2's names are found one session-1 pair count further on.
    s.MergedPairs = n1;
    const bool teams = IsTeamsMatch(s);
    TeamTables teams1;
    if (teams) {
        s.TeamVsExtra.redim(std::max(s.NumTables, 0), std::max(s.NumTables, 0));
        // Session 1's team tables are taken out now because loading session 2 replaces them.
        teams1 = TakeTeamTables(s);
    }
    s.Sess2BoardsPlayed.redim(n1);
    s.Sess2Total.redim(n1);
    s.Sess2Percent.redim(n1);
    s.Sess2Position.redim(n1);
    s.Sess2Order.redim(n1);

    // Session 2.
    if (!LoadSection(s, 2, 1) || !CalculateLoaded(s))
        return;
    // Set again because the loading and combining just above may have put another count here.
    s.MergedPairs = n1;
    if (s.Sess1Pairs < s.NumPairs) {
        Tell(QStringLiteral("You cannot have more pairs in session 2 than session 1"), Icon::None);
        return;
    }
    if (!CheckSession2Allocation(s))
        return;
    s.AllSections += s.NumSections;
    s.Sess2Top = s.MatchpointTop;
    const int boards2 = s.BoardsPlayed;

    Array1<float> work;
    work.redim(n1);
    for (int i = 1; i <= s.NumPairs; ++i) {
        // From here on session-2 figures are kept under the session-1 number: if Sess2Pair(3) is
        // 8, pair 3's total goes to Sess2Total(8). The allocation check ensures that no entry is
        // written twice.
        const int j = Whole(s.Sess2Pair(i));
        if (j < 1 || j > n1)
            continue;  // the sit-out
        s.Sess2Total(j) = s.PairAdjValue(i);
        s.Sess2BoardsPlayed(j) = s.PairBoardsPlayed(i);
        s.Sess2Percent(j) = s.PairPercent(i);
        s.Sess2Position(j) = s.PairPosition(i);
        work(j) = s.PairScore(i);
    }
    Array1<QString> unusedPlaces;
    unusedPlaces.redim(n1);
    // Only the order is wanted. The places were copied from session 2's own ranking above, so the
    // ones worked out here are dropped.
    RankScores(1, n1, work, s.Sess2Order, unusedPlaces, 0);
    TeamTables teams2;
    if (teams)
        teams2 = TakeTeamTables(s);

    s.MaxBoardsPlayed = 0;
    // The arrays grow to session 1's size, for example from 14 pairs to 16, with 8 tables and 4
    // teams. This must wait until session 2's figures and team tables have been set aside.
    if (n1 > s.NumPairs) {
        s.NumPairs = n1;
        s.NumTables = n1 / 2;
        s.NumTeams = s.NumTables / 2;
        s.DimSessionArrays();
    }
    for (int i = 1; i <= s.NumPairs; ++i) {
        s.PairAdjValue(i) = s.Sess1AdjValue(i) + s.Sess2Total(i);
        s.PairBoardsPlayed(i) = s.Sess1BoardsPlayed(i) + s.Sess2BoardsPlayed(i);
        s.MaxBoardsPlayed = std::max(s.MaxBoardsPlayed, s.PairBoardsPlayed(i));
        // NumPairs equals the session-1 count by now, so the rows of both players agree with those
        // in the Sess1 arrays.
        for (int r : {i, i + s.NumPairs}) {
            s.PlayerNames(r, 1) = s.Sess1Players(r, 1);
            s.PlayerEBU(r) = s.Sess1EBU(r);
            s.PlayerHandicap(r) = s.Sess1Handicap(r);
            s.PlayerStratum(r) = s.Sess1Stratum(r);
        }
        if (s.Sess2BoardsPlayed(i) == 0) {
            // A pair that did not play session 2 keeps nothing of session 1 either.
            s.PairAdjValue(i) = 0;
            s.PairBoardsPlayed(i) = 0;
            s.PairPercent(i) = 0;
        }
    }
    if (s.Stratified)
        SetPairStrata(s);
    s.SectionStratified[0] = -1;
    // The pairs carry session-1 numbers now, so session 2's phantom number would point at the
    // wrong pair.
    s.Phantom = phantom1;

    CombinedScale scale;
    scale.top1 = s.Sess1Top;
    scale.top2 = s.Sess2Top;
    scale.figure1 = boards1;
    scale.figure2 = boards2;
    scale.maxBoards = s.MaxBoardsPlayed;
    scale.step = s.CalcStep;
    for (int i = 1; i <= s.NumPairs; ++i) {
        if (s.PairBoardsPlayed(i) <= 0) {
            s.PairScore(i) = 0;
            continue;
        }
        // The boards of each session are passed separately because the two sessions can have
        // different tops.
        ScaleCombinedPair(scale, s.PairAdjValue(i), s.Sess1BoardsPlayed(i), s.Sess2BoardsPlayed(i), s.PairScore(i),
                          s.PairPercent(i));
    }
    // The combined field is ranked as one, even if a session had separate North/South and
    // East/West winners.
    s.Winners = 1;
    RankScores(1, s.NumPairs, s.PairScore, s.PairOrder, s.PairPosition, -1);

    if (teams) {
        teams1.boardsPlayed = boards1;
        teams2.boardsPlayed = boards2;
        CombineTeamTables(s, teams1, teams2);
    }
    s.CurSession = 3;
    s.CurSection = 1;
    // A pairs combination has no boards of its own, so loops over NumBoards find nothing; a teams
    // match keeps its count.
    if (!teams)
        s.NumBoards = 0;
}

double CombinedScale::top() const
{
    // With equal tops of 10 and at most 48 boards the full score is 480. With tops of 12 and 10 on
    // 24 boards each it is 288 + 240 = 528.
    if (top1 == top2)
        return double(maxBoards) * top2;
    return double(top2) * figure2 + double(top1) * figure1;
}

void ScaleCombinedPair(const CombinedScale &c, double total, int played1, int played2, float &score, float &percent)
{
    const int played = played1 + played2;
    // The score becomes 0 but percent is not written, so it keeps the caller's value.
    if (played <= 0) {
        score = 0;
        return;
    }
    const double top = c.top();
    // The most this pair could have scored on the boards it played. With tops 12 and 10 and 24 and
    // 20 boards played it is 488; a total of 244 is then scaled to 528 x 244 / 488 = 264, which is
    // 50%.
    const double own = double(played1) * c.top1 + double(played2) * c.top2;
    // Without a top (Butler or aggregate on boards of one result) the total
    // is scaled by boards alone and no percentage can be had.
    if (c.top1 == c.top2 || own <= 0)
        score = float(RoundToUnit(double(c.maxBoards) * total / played, c.step));
    else
        score = float(RoundToUnit(top * total / own, c.step));
    // Taken from the score after rounding, so the two agree. With equal tops of 10 and maxBoards
    // 48, a total of 264 on 44 boards becomes 288 and 60%. A top of 0 gives 0 and avoids the
    // division.
    percent = top > 0 ? float(RoundToUnit(score * 100.0 / top, 0.01)) : 0.0f;
}
