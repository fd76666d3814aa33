// The state of the one section being worked on: its shape, its movement, every
// traveller row, the pairs' totals and names and the teams-match tables. All
// windows and engine routines read and write this one object; loading another
// section reads its results file over it.
#pragma once

#include "core/value.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <array>
#include <cstddef>
#include <stdexcept>
#include <vector>

// An array whose every dimension runs from 0 to an inclusive upper bound, as
// the session's arrays always have (index 0 mostly left unused). A subscript
// out of range throws std::out_of_range rather than touching other memory.
template <typename T, int N>
class SessionArray {
public:
    SessionArray() { upper_.fill(-1); }

    // Gives the array new upper bounds, clearing every element to T().
    // A negative bound leaves the array without elements.
    template <typename... I>
    void redim(I... bounds)
    {
        static_assert(sizeof...(I) == N, "one bound per dimension");
        std::array<long long, N> b{static_cast<long long>(bounds)...};
        std::size_t total = 1;
        for (int d = 0; d < N; ++d) {
            if (b[d] < 0) {
                upper_.fill(-1);
                data_.clear();
                throw std::length_error("Subscript out of range");
            }
            total *= static_cast<std::size_t>(b[d] + 1);
        }
        std::vector<T> fresh(total);
        data_.swap(fresh);
        for (int d = 0; d < N; ++d)
            upper_[d] = static_cast<int>(b[d]);
    }

    template <typename... I>
    T &operator()(I... idx) { return data_[offset({static_cast<int>(idx)...})]; }
    template <typename... I>
    const T &operator()(I... idx) const { return data_[offset({static_cast<int>(idx)...})]; }

    // Upper bounds of each dimension (-1 when never dimensioned).
    const std::array<int, N> &dims() const { return upper_; }
    int upper(int dim = 0) const { return upper_[dim]; }
    bool empty() const { return data_.empty(); }
    // True when every index lies within its dimension.
    template <typename... I>
    bool inRange(I... idx) const
    {
        std::array<int, N> i{static_cast<int>(idx)...};
        for (int d = 0; d < N; ++d)
            if (i[d] < 0 || i[d] > upper_[d])
                return false;
        return true;
    }
    void fill(const T &v) { std::fill(data_.begin(), data_.end(), v); }
    std::vector<T> &raw() { return data_; }
    const std::vector<T> &raw() const { return data_; }

private:
    std::size_t offset(const std::array<int, N> &i) const
    {
        std::size_t off = 0;
        for (int d = 0; d < N; ++d) {
            if (i[d] < 0 || i[d] > upper_[d])
                throw std::out_of_range("Subscript out of range");
            off = off * static_cast<std::size_t>(upper_[d] + 1) + static_cast<std::size_t>(i[d]);
        }
        return off;
    }

    std::array<int, N> upper_;
    std::vector<T> data_;
};

template <typename T> using Array1 = SessionArray<T, 1>;
template <typename T> using Array2 = SessionArray<T, 2>;
template <typename T> using Array3 = SessionArray<T, 3>;

// One record of the pair-label table: a pair's section, number and line (filled
// when sections are combined) and the label printed for it.
struct PairLabel {
    int Section = 0;
    int PairNo = 0;
    QString Line;
    QString ShortLabel;
};

// One board's hand record: the deal (26 letters "a" to "p", each standing
// for two cards in the order spades to clubs, ace to two, as 4 x holder of the
// first + holder of the second, holders North 0, East 1, South 2, West 3; ""
// when the file gave none), the double-dummy tricks by declarer (North 0,
// South 1, East 2, West 3) and strain (clubs 0 .. notrump 4; 5 never set),
// and the file's optimum score, lower-cased.
struct DealRecord {
    QString Deal;
    std::array<std::array<short, 6>, 4> DDTricks{};
    QString OptimumScore;
};

// How far a road to something new starts afresh.
enum class Afresh {
    Section,  // a further section of the session in hand
    Session,  // a session of the event in hand, set up anew
    Event     // a new event: a single session, or a new two-session event
};

class SessionState {
public:
    SessionState();

    // Gives every per-session array its shape from the current counts,
    // clearing all contents. Sess2Withdrawn only in session 2, TeamWins and
    // TeamDraws only for a teams match; an array that cannot be shaped is
    // reported and the others still get theirs.
    void DimSessionArrays();

    // The state a new section, session or event starts from: nothing of the
    // section (or session, or event) worked on before is left, neither its
    // results, split scores, names, adjustments, sit-out, withdrawn pairs,
    // handicaps, datums, hand records nor its movement, and no movement is
    // entered (NumSets 0, every array empty). Kept are where the road stands
    // (date, time of day, title, which session and section), the program's
    // memory for the run and the club's choices held here; for a further
    // section or session also what the event's sessions share (the
    // quali-final and its final's size, master points, stratification,
    // handicaps, the password lock, session 1's pairs and figures); for a
    // further section also what the session's sections share (their names
    // and colours, strata, a combination under way) and the movement loaded
    // last with what its set-up hands to that section's first traveller.
    void StartAfresh(Afresh what);

    // Shape of the section.
    int NumSets = 0;
    int BoardsPerRound = 0;
    int NumBoards = 0;
    int TravRows = 0;
    int NumTables = 0;
    int NumPairs = 0;
    int NumTeams = 0;
    int NumRounds = 0;
    int RoundsToPlay = 0;
    int Winners = 1;
    int Phantom = 0;

    // Sections and sessions.
    int CurSection = 1;
    int NumSections = 1;
    std::array<QString, 27> SectionName{};
    std::array<QColor, 27> SectionColour{};
    int CurSession = 1;
    int NumSessions = 1;

    // Session identity.
    QDate SessionDate;
    int SessionTime = 2;
    QString SessionTitle;
    QString MovementDesc;
    QString MovementPath;
    QString UserName;
    QString TDName;
    QString HandFile;
    int HandsLoaded = 0;
    QString FileVersion;
    QString SessFileStem;
    QString SessFileExt;
    QTime SavedAt;
    // Club names of a teams match: (1) away, (2) home.
    std::array<QString, 3> TeamNames{};

    // Scoring method.
    QString ScoreMethod = QStringLiteral("Pairs");
    int TeamsScoring = 0;
    int T8Scoring = 0;
    std::array<QString, 3> T8Captions{};
    int ImpScale = 0;
    int ShowMPs = 0;
    double CalcStep = 0;
    double ShowStep = 0;

    // Program-wide flags and hand-over values (-1 true, 0 false).
    int Cancelled = 0;
    int CalcPrompts = -1;
    int CalcOK = -1;
    int SaveOK = -1;
    int FileReadError = 0;
    int QuietHandLoad = 0;
    int PasswordLock = 0;
    int LockPending = 0;
    QString LockUntil;      // "dd/mm/yyyy", 10 characters
    QString LockPassword;   // padded with blanks to 10 characters

    // Per-session arrays, in the order DimSessionArrays shapes them.
    Array3<Value> TravScore;       // (board, row, 0..2): (1) NS, (2) EW score
    Array3<QString> TravText;      // (board, row, 0..3): contract, declarer, result, lead
    Array3<Value> TravPoints;      // (board, row, 0..2)
    Array2<Value> PairBoardResult; // (board, pair)
    Array2<Value> PairBoardScore;  // (board, pair)
    Array1<int> BoardEntries;      // (board)
    Array1<int> RoundNotPlayed;    // (round)
    Array1<int> RoundArrow;        // (round)
    Array1<float> PairAdjValue;    // (pair)
    Array1<float> PairScore;       // (pair)
    Array1<Value> PairAdjust;      // (pair)
    Array1<float> PairPercent;     // (pair)
    Array1<QString> PairPosition;  // (pair)
    Array1<int> PairOrder;         // (pair)
    Array1<int> PairBoardsPlayed;  // (pair)
    Array3<int> TravPairs;         // (board, row, 0..2): round, NS pair, EW pair
    Array1<int> BoardRowOrder;     // 0..TravRows
    Array2<Value> MPGroupCount;    // (side 0..2, group 0..5 x TravRows)
    Array2<Value> MPGroupPoints;   // (side, group)
    Array1<int> MPEntryGroup;      // 0..5 x TravRows
    Array2<Value> PlayerNames;     // (player row 0..2 x NumPairs, column 0..2)
    Array1<Value> PlayerHandicap;  // (player row)
    Array1<int> PlayerStratum;     // (player row)
    Array1<int> PairStratum;       // (pair)
    Array1<QString> PlayerEBU;     // (player row)
    Array1<float> CombinedScore;   // (pair)
    Array1<QString> CombinedPosition; // (pair)
    Array1<int> CombinedOrder;     // (pair)
    Array1<Value> LineAverage;     // 0..2
    Array1<Value> Sess2Pair;       // (pair)
    Array2<int> ButlerDatum;       // (board, 0..2)
    Array3<int> Movement;          // (table, round, 0..2): (0) set, (1) NS, (2) EW
    Array1<int> PairStationary;    // (pair)
    Array1<int> TableStationary;   // (table)
    Array1<int> Sess2Withdrawn;    // (pair), session 2 only
    Array1<int> TeamWins;          // (team 0..NumTables), teams only
    Array1<int> TeamDraws;         // (team), teams only
    Array3<Value> TeamVsIMPs;      // (team, opponent, part 0..2)
    Array3<Value> TeamVsTotal;     // (team, opponent, part 0..2)
    Array2<Value> TeamBoardDiff;   // (team, board)
    Array2<Value> TeamBoardOpp;    // (team, board)
    Array2<Value> TeamBoardIMPs;   // (team, board)
    Array2<Value> T4Imps;          // (side 0..2, board)
    Array2<Value> T4Total;         // (side 0..2, half 0..2)
    Array1<Value> MatchVPs;        // (side 0..2)
    Array2<Value> AddScore;        // (side 0..2, board)
    Array2<Value> AddImps;         // (side 0..2, board)
    Array2<Value> AddTotal;        // (side 0..2, half 0..2)

    // Session 1's players, loaded by the two-session window: player 1 of
    // session-1 pair q at row q, player 2 at row q + MergedPairs.
    Array2<Value> Sess1Players;
    int MergedPairs = 0;

    // The pair labels of the current section (0..NumPairs).
    QList<PairLabel> PairLabels;

    // Split (weighted) score records: (field 0..12, record 0..WeightedCount).
    // Fields: 0 board, 1 row position (row - 1), 2 side, 3..7 percentages,
    // 8..12 scores. Saved with the section's results file.
    Array2<Value> Weighted;
    int WeightedCount = 0;

    // Set when a results file failed to load: the state in memory is then
    // not the section the file name points at and must not be saved over it.
    // A good load or DimSessionArrays clears it.
    bool LoadIncomplete = false;

    // ---- Fields appended by other parts of the engine go below this line ----

    // Board scoring
    int QualiFinal = 0;              // the two-session event is a qualifying final
    // The run keeps a quali-final's choice from event to event; only a
    // two-session event is one.
    bool IsQualiFinal() const { return QualiFinal != 0 && NumSessions > 1; }
    int BMSessionOpen = 0;           // the terminal session window is open
    std::array<int, 3> ScaleAndTop{}; // (1) the last counted board's own top
    std::array<int, 3> MPSideEntries{}; // results of each side on the board being scored
    int MPGroupTotal = 0;            // tie groups of the side last sorted
    std::array<int, 1> AdjustedSeen{}; // (0) an Ave- or Ave+ was scored
    std::array<int, 25> ImpsInUse{}; // IMP thresholds in use (SetImpTable)
    std::array<int, 12> VPTable{};   // VP thresholds 1..11 (SetVPScale)
    int OldVPScales = 0;             // keep the scales in force before 1 Sep 2013

    // Session calculation and teams match
    int InFinal = 0;                 // the section is the final of a qualifying final
    int MostEntries = 0;             // the fullest traveller's results
    int MatchpointTop = 0;           // 2 x MostEntries - 2
    int BoardsPlayed = 0;            // most boards played in the line ranked last
    Array1<int> RoundEntries;        // (round 0..NumSets): results on boards that count
    Array1<float> Sess2AdjValue;     // (pair): a final's own total before the carry-forward
    std::array<int, 2> SuspicOpt{};  // (0) tricks check, (1) double-dummy check
    // What the carry-forward of a final leaves of session 1.
    int Sess1Top = 0;
    int Sess1Boards = 0;
    int Sess1Pairs = 0;
    Array1<int> Sess1BoardsPlayed;   // (session-1 pair)
    Array1<float> Sess1AdjValue;
    Array1<float> Sess1Percent;
    Array1<QString> Sess1Position;
    Array1<int> Sess1Order;
    // Cross-IMPs of the teams match and the VP thresholds of the match.
    Array3<Value> XImpScores;        // (side 0..2, slot 0..NumTables, board)
    Array3<Value> PairingImps;       // (side 0..2, pairing 0..NumTeams^2, board)
    Array2<Value> XImps;             // (side 0..2, board)
    Array2<Value> XImpTotal;         // (side 0..2, half 0..2)
    std::array<int, 12> MatchVPTable{}; // margins 1..11 for 10..20 VPs
    // Combining sections.
    int MergedTables = 0;
    int MergedRows = 0;
    int MergedNSOffset = 0;
    int MergedPhantom = 0;
    Array1<int> SectionBoards;       // (section 0..NumSections)
    QList<int> PairLabelOrder;       // (k): combined number of the k-th pair merged
    // The session's set-up values that a results file does not carry.
    int Stratified = 0;
    int MPScale = 1;
    QString ChargeCode = QStringLiteral("10");
    int QFTables = -1;
    int Handicapped = 0;
    std::array<int, 27> SectionStratified{};
    std::array<int, 27> SectionHandiDone{};

    // Movements
    Array3<int> MovementSets;        // (set, play, 0..2): round, NS pair, EW pair
    std::array<int, 3> ChangeRounds{}; // (1), (2): partner-change or score-break rounds
    std::array<int, 2> TravelOptions{}; // (0) 1 = unnumbered travellers, (1) long travellers
    int ArrowTables = 0;             // stationary seats over all tables
    int ArrowMode = 1;               // 1 switch at every table, 2 only at stationary-pair tables
    QString MovementHelpPath;        // the movement's help text in movement/help/

    // Session set-up
    int HalfTable = 0;               // 1 when one pair sits out every round
    int OneWinnerArrow = 0;          // -1: a two-winner pairs movement played with one winner
    int Sess1Phantom = 0;            // the first session's phantom pair
    int NewSession = 0;              // -1 right after "1 session" set a session up
    int DateKnown = 0;               // -1: date and time of day are settled, not to be edited
    int UseBridgemates = 0;          // -1: scoring terminals are used
    int TablesLeft = 0;              // session 2: most tables the section may have
    std::array<int, 27> EWMoveBeforePlay{}; // per section: East-West move before round 1
    int UserType = 0;                // event category 0..3, the last one chosen in the run
    int FinalPairs = 14;             // pairs of session 1 qualifying for the primary final
    // The old-session dialog's memory for the program run.
    QDate OldSearchDate;             // where the walk back starts (null until first shown)
    QDate OldSessDate;               // the date last chosen in the list
    int OldSessOption = 0;           // 0 evening, 1 afternoon, 2 two-session, 3 other
    // The choose-movement dialog's memory for the program run.
    int LastPairsMethod = 0;         // 0 match points
    int LastTeamsMethod = 1;         // 1 IMPs
    int LastFavOption = 0;           // 0 favourites, 1 all

    // Score entry
    int CurBoard = 0;                // the board the traveller shows, kept between openings
    int CheckVul = -1;               // -1: the score check judges at the board's vulnerability
    int EnterLead = -1;              // -1: after a contract the focus goes on to the lead
    int EnterContract = 0;           // -1: the last result was typed as a contract
    int SwitchSection = 0;           // -1: the traveller closed to reopen on another section
    int ShowHandRecords = 0;         // the last state of the traveller's "Show Hand Records"
    int BMUpdate = 0;                // -1: the terminals are to be updated after a movement change
    int ArrowWarned = 0;             // -1: the one-result switch's terminal warning was shown
    int ReplaceWarned = 0;           // -1: "Replace" warned; the terminal command clears it

    // Shell windows
    QString HandsHeading;            // the hand records' heading, cleared for a new or reopened session
    std::array<int, 3> SessionSetUp{}; // (1), (2): whether each session's results file exists
    int TablesLoggedOn = 0;          // terminals logged on, cleared when a session is reopened
    // Results output
    int HalfShown = 0;               // results shown: 0 the whole match, 1 and 2 a half
    int HalvesPlayed = 1;            // 2 once a board of the second half has a result
    std::array<int, 2> OmitOptions{}; // (0) "Omit other methods", (1) "Omit XIMP details"
    Array2<float> ButlerTotals;      // (pair, 0..2): (1) first half, (2) second, (0) both
    Array2<double> PrintHalfTotal;   // (side 0..2, half 0..2): gross IMPs by half

    // Master points and stratification
    int NumStrata = 0;               // levels in use, 2 to 4 (A alone is no stratification)
    std::array<QString, 4> StratCodes{}; // (1..3): the rank code bounding level B, C, D
    int PlayerListCount = 0;         // the players handed to the categories window
    QList<int> PlayerListIndex{0};   // (1..PlayerListCount): their player rows
    Array1<Value> PairMPs;           // (pair): the second scale's award, in quarters
    int MaxBoardsPlayed = 0;         // most boards a pair played over both sessions
    // Players' names
    int UseEBU = 0;                  // -1: EBU features apply to the session (colours, EBU numbers)
    int BMUpdateFromRound = 0;       // the first round of a pending rewrite of the terminals' round data
    Array1<int> RoundBoards;         // (round 0..NumRounds): boards played in each round
    // Two-session events: what combining both sessions leaves of each session,
    // indexed by the pair's session-1 number (Sess1Order, Sess1Position,
    // Sess1Percent and Sess1AdjValue above hold session 1's share).
    int AllSections = 0;             // the sections of both sessions together
    Array1<int> Sess2Order;          // (k): session-2 pair numbers in order of place
    Array1<QString> Sess2Position;   // (pair): its place text in session 2
    Array1<float> Sess2Percent;      // (pair): its percentage in session 2

    // Hand records (HandFile, HandsLoaded and QuietHandLoad are above)
    std::vector<DealRecord> Hands;   // by board from 0; may end before NumBoards
    int DDLoaded = 0;                // -1: some double-dummy figure was read
    int OptimumLoaded = 0;           // -1: some optimum score was read
    QString HandSource;              // "D4" for a Dealer 4 file, else the general code
    // Two-session events: the session-1 pair listing (by listing number k
    // and by key, the pair's number in session 1's combined numbering) and
    // the figures the combination keeps by session-1 pair.
    Array1<int> Sess1Key;            // (k): the key of the k-th listed pair
    Array1<QString> Sess1Label;      // (key): "red NS3", "EW2", "5"
    Array1<QString> Sess1EBU;        // (player row, as Sess1Players)
    Array1<Value> Sess1Handicap;     // (player row)
    Array1<int> Sess1Stratum;        // (player row)
    Array1<Value> Sess1MPs;          // (session-1 pair): its award, when master points are shown
    Array1<int> Sess2BoardsPlayed;   // (session-1 pair): boards played in session 2
    Array1<float> Sess2Total;        // (session-1 pair): raw total in session 2
    int Sess2Top = 0;
    Array2<Value> TeamVsExtra;       // (team, opponent): VPs of the combined matches
    // Withdrawn marks of session 2 by section, so that moving between
    // sections does not lose them (they are never saved).
    std::array<std::vector<int>, 27> Sess2WithdrawnKept{};
};
