// Shaping the session state's arrays from the section's counts.
#include "engine/sessionstate.h"

#include "core/errorreport.h"

#include <functional>
#include <new>

SessionState::SessionState()
{
    SectionName[0] = QStringLiteral("combined");
}

namespace {

// One re-dimensioning step: a failure is reported and the next array still
// gets its shape.
void Step(int line, const std::function<void()> &redim)
{
    try {
        redim();
    } catch (const std::bad_alloc &) {
        ReportError(QStringLiteral("ModTalvidor"), 7, QStringLiteral("Out of memory"), line);
    } catch (const std::length_error &) {
        ReportError(QStringLiteral("ModTalvidor"), 9, QStringLiteral("Subscript out of range"), line);
    } catch (const std::out_of_range &) {
        ReportError(QStringLiteral("ModTalvidor"), 9, QStringLiteral("Subscript out of range"), line);
    }
}

}  // namespace

void SessionState::DimSessionArrays()
{
    // Fresh arrays describe a section being set up, no longer a file that
    // failed to load, so saving is allowed again.
    LoadIncomplete = false;
    const int b = NumBoards;
    const int r = TravRows;
    const int p = NumPairs;
    const int t = NumTables;
    const int rounds = NumRounds;
    const int players = 2 * NumPairs;
    const int groups = 5 * TravRows;

    Step(1, [&] { TravScore.redim(b, r, 2); });
    Step(2, [&] { TravText.redim(b, r, 3); });
    Step(3, [&] { TravPoints.redim(b, r, 2); });
    Step(4, [&] { PairBoardResult.redim(b, p); });
    Step(5, [&] { PairBoardScore.redim(b, p); });
    Step(6, [&] { BoardEntries.redim(b); });
    Step(7, [&] { RoundNotPlayed.redim(rounds); });
    Step(8, [&] { RoundArrow.redim(rounds); });
    Step(9, [&] { PairAdjValue.redim(p); });
    Step(10, [&] { PairScore.redim(p); });
    Step(11, [&] { PairAdjust.redim(p); });
    Step(12, [&] { PairPercent.redim(p); });
    Step(13, [&] { PairPosition.redim(p); });
    Step(14, [&] { PairOrder.redim(p); });
    Step(15, [&] { PairBoardsPlayed.redim(p); });
    Step(16, [&] { TravPairs.redim(b, r, 2); });
    Step(17, [&] { BoardRowOrder.redim(r); });
    Step(18, [&] { MPGroupCount.redim(2, groups); });
    Step(19, [&] { MPGroupPoints.redim(2, groups); });
    Step(20, [&] { MPEntryGroup.redim(groups); });
    Step(21, [&] { PlayerNames.redim(players, 2); });
    Step(22, [&] { PlayerHandicap.redim(players); });
    Step(23, [&] { PlayerStratum.redim(players); });
    Step(24, [&] { PairStratum.redim(p); });
    Step(25, [&] { PlayerEBU.redim(players); });
    Step(26, [&] { CombinedScore.redim(p); });
    Step(27, [&] { CombinedPosition.redim(p); });
    Step(28, [&] { CombinedOrder.redim(p); });
    Step(29, [&] { LineAverage.redim(2); });
    Step(30, [&] { Sess2Pair.redim(p); });
    Step(31, [&] { ButlerDatum.redim(b, 2); });
    Step(32, [&] { Movement.redim(t, rounds, 2); });
    Step(33, [&] { PairStationary.redim(p); });
    Step(34, [&] { TableStationary.redim(t); });
    if (CurSession == 2)
        Step(35, [&] { Sess2Withdrawn.redim(p); });
    if (TeamsScoring > 0) {
        Step(36, [&] { TeamWins.redim(t); });
        Step(37, [&] { TeamDraws.redim(t); });
    }
    Step(38, [&] { TeamVsIMPs.redim(t, t, 2); });
    Step(39, [&] { TeamVsTotal.redim(t, t, 2); });
    Step(40, [&] { TeamBoardDiff.redim(t, b); });
    Step(41, [&] { TeamBoardOpp.redim(t, b); });
    Step(42, [&] { TeamBoardIMPs.redim(t, b); });
    Step(43, [&] { T4Imps.redim(2, b); });
    Step(44, [&] { T4Total.redim(2, 2); });
    Step(45, [&] { MatchVPs.redim(2); });
    Step(46, [&] { AddScore.redim(2, b); });
    Step(47, [&] { AddImps.redim(2, b); });
    Step(48, [&] { AddTotal.redim(2, 2); });
}
