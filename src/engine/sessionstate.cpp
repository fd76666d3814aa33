// Shaping the session state's arrays from the section's counts, and the
// clean state every new section, session or event starts from.
#include "engine/sessionstate.h"

#include "core/errorreport.h"
#include "engine/contractscore.h"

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

void SessionState::StartAfresh(Afresh what)
{
    // What is not copied across below starts as a state never used: a field
    // added to the state later is cleared here too until it is named.
    SessionState fresh;

    // Where the road stands.
    fresh.CurSection = CurSection;
    fresh.NumSections = NumSections;
    fresh.CurSession = CurSession;
    fresh.NumSessions = NumSessions;
    fresh.SessionDate = SessionDate;
    fresh.SessionTime = SessionTime;
    fresh.SessionTitle = SessionTitle;
    fresh.SessFileStem = SessFileStem;
    fresh.SessFileExt = SessFileExt;
    fresh.DateKnown = DateKnown;
    fresh.NewSession = NewSession;
    fresh.SwitchSection = SwitchSection;
    fresh.SessionSetUp = SessionSetUp;
    fresh.TablesLeft = TablesLeft;
    fresh.Cancelled = Cancelled;

    // The program's memory for the run, and the club's choices held here.
    fresh.UserName = UserName;
    fresh.TDName = TDName;
    fresh.T8Scoring = T8Scoring;
    fresh.T8Captions = T8Captions;
    fresh.ImpScale = ImpScale;
    fresh.CalcPrompts = CalcPrompts;
    fresh.CalcOK = CalcOK;
    fresh.SaveOK = SaveOK;
    fresh.FileReadError = FileReadError;
    fresh.QuietHandLoad = QuietHandLoad;
    fresh.BMSessionOpen = BMSessionOpen;
    fresh.ImpsInUse = ImpsInUse;
    fresh.VPTable = VPTable;
    fresh.MatchVPTable = MatchVPTable;
    fresh.SuspicOpt = SuspicOpt;
    fresh.MPScale = MPScale;
    fresh.ChargeCode = ChargeCode;
    fresh.QFTables = QFTables;
    fresh.UseBridgemates = UseBridgemates;
    fresh.UserType = UserType;
    fresh.OldSearchDate = OldSearchDate;
    fresh.OldSessDate = OldSessDate;
    fresh.OldSessOption = OldSessOption;
    fresh.LastPairsMethod = LastPairsMethod;
    fresh.LastTeamsMethod = LastTeamsMethod;
    fresh.LastFavOption = LastFavOption;
    fresh.CurBoard = CurBoard;
    fresh.CheckVul = CheckVul;
    fresh.EnterLead = EnterLead;
    fresh.EnterContract = EnterContract;
    fresh.ShowHandRecords = ShowHandRecords;
    fresh.ArrowWarned = ArrowWarned;
    fresh.ReplaceWarned = ReplaceWarned;
    fresh.TablesLoggedOn = TablesLoggedOn;
    fresh.OmitOptions = OmitOptions;

    if (what != Afresh::Event) {
        // What the sessions of one event share: its options, its lock, and
        // what session 2 knows of session 1's pairs and figures.
        fresh.QualiFinal = QualiFinal;
        fresh.FinalPairs = FinalPairs;
        fresh.ShowMPs = ShowMPs;
        fresh.Stratified = Stratified;
        fresh.Handicapped = Handicapped;
        fresh.UseEBU = UseEBU;
        fresh.OldVPScales = OldVPScales;
        fresh.LockPending = LockPending;
        fresh.PasswordLock = PasswordLock;
        fresh.LockUntil = LockUntil;
        fresh.LockPassword = LockPassword;
        fresh.Sess1Players = Sess1Players;
        fresh.MergedPairs = MergedPairs;
        fresh.MergedTables = MergedTables;
        fresh.MergedPhantom = MergedPhantom;
        fresh.Sess1Top = Sess1Top;
        fresh.Sess1Boards = Sess1Boards;
        fresh.Sess1Pairs = Sess1Pairs;
        fresh.Sess1Phantom = Sess1Phantom;
        fresh.Sess1BoardsPlayed = Sess1BoardsPlayed;
        fresh.Sess1AdjValue = Sess1AdjValue;
        fresh.Sess1Percent = Sess1Percent;
        fresh.Sess1Position = Sess1Position;
        fresh.Sess1Order = Sess1Order;
        fresh.Sess1Key = Sess1Key;
        fresh.Sess1Label = Sess1Label;
        fresh.Sess1EBU = Sess1EBU;
        fresh.Sess1Handicap = Sess1Handicap;
        fresh.Sess1Stratum = Sess1Stratum;
        fresh.Sess1MPs = Sess1MPs;
        fresh.AllSections = AllSections;
        fresh.MaxBoardsPlayed = MaxBoardsPlayed;
        fresh.Sess2Order = Sess2Order;
        fresh.Sess2Position = Sess2Position;
        fresh.Sess2Percent = Sess2Percent;
        fresh.Sess2BoardsPlayed = Sess2BoardsPlayed;
        fresh.Sess2Total = Sess2Total;
        fresh.Sess2Top = Sess2Top;
        fresh.TeamVsExtra = TeamVsExtra;
    }
    if (what == Afresh::Section) {
        // What the sections of one session share.
        fresh.SectionName = SectionName;
        fresh.SectionColour = SectionColour;
        fresh.NumStrata = NumStrata;
        fresh.StratCodes = StratCodes;
        fresh.SectionStratified = SectionStratified;
        fresh.SectionHandiDone = SectionHandiDone;
        fresh.EWMoveBeforePlay = EWMoveBeforePlay;
        fresh.Sess2WithdrawnKept = Sess2WithdrawnKept;
        fresh.HandsHeading = HandsHeading;
        // Combining the sections reads them one after another, some perhaps
        // without a movement yet, and counts on these across the reads.
        fresh.MergedRows = MergedRows;
        fresh.MergedNSOffset = MergedNSOffset;
        fresh.SectionBoards = SectionBoards;
        // The movement loaded last and what its set-up hands to the section's
        // first traveller (the arrow switch to offer, the movement's
        // guidance): other sections may be read in between. A section's own
        // set-up loads its own.
        fresh.MovementSets = MovementSets;
        fresh.ChangeRounds = ChangeRounds;
        fresh.TravelOptions = TravelOptions;
        fresh.MovementHelpPath = MovementHelpPath;
        fresh.HalfTable = HalfTable;
        fresh.OneWinnerArrow = OneWinnerArrow;
    }

    *this = std::move(fresh);
    SetMethodPrecision(*this);
    DimSessionArrays();
}
