// Reader of the movement files and the lookups derived from the pair table.
#include "movements/movementfile.h"
#include "engine/arrowswitch.h"

#include "engine/contractscore.h"
#include "engine/sessionstate.h"
#include "core/appcontext.h"
#include "core/errorreport.h"
#include "core/fieldfile.h"
#include "core/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

namespace {

// The place name handed to ReportError for the failures reported from here.
const QString Place = QStringLiteral("ModTalvidor");

// A movement of the largest size is well under this; anything bigger is not a
// movement file and is not read into memory.
constexpr qint64 MaxMovementFileBytes = 4 * 1024 * 1024;

constexpr int ErrFileNotFound = 53;
constexpr int ErrBadFile = 62;
constexpr int ErrOutOfRange = 9;

// Carries a failure from the helper that finds it to the caller, which decides what to do:
// LoadMovement reports it, while ReloadMovementPairs only marks the table as damaged.
struct Failure {
    int number = 0;
    QString description;
};

// Reads the whole file, refusing a missing or oversized one.
bool ReadBytes(const QString &path, QByteArray &bytes, Failure &why)
{
    QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        why = {ErrFileNotFound, QStringLiteral("File not found: %1").arg(path)};
        return false;
    }
    if (info.size() > MaxMovementFileBytes) {
        why = {ErrBadFile, QStringLiteral("The movement file %1 is too large to be a movement")
                               .arg(info.fileName())};
        return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        why = {75, QStringLiteral("Path/File access error: %1").arg(path)};
        return false;
    }
    bytes = f.readAll();
    return true;
}

void Report(const Failure &why, int line) { ReportError(Place, why.number, why.description, line); }

// Names the file without its folder, so the message stays short whatever path was stored.
QString Damaged(const QString &path, const QString &what)
{
    return QStringLiteral("The movement file %1 is damaged: %2").arg(QFileInfo(path).fileName(), what);
}

// Items 1 to 7.
struct Header {
    QString desc;
    int sets = 0;
    int rows = 0;
    int phantom = 0;
    int winners = 0;
    int style = 0;
    // Zero or less means as many rounds as there are board sets. A negative count also gives,
    // without its sign, the number of rounds to play.
    int rounds = 0;
};

// The reads follow the order of the items in the file and must stay in it. The one ok() at the end
// answers for all seven items, so a caller must not use the header when this returns false.
bool ReadHeaderItems(FieldReader &r, Header &h)
{
    h.desc = r.nextText();
    h.sets = r.nextInt16();
    h.rows = r.nextInt16();
    h.phantom = r.nextInt16();
    h.winners = r.nextInt16();
    h.style = r.nextInt16();
    h.rounds = r.nextInt16();
    return r.ok();
}

Failure ReaderFailure(const FieldReader &r, const QString &path)
{
    return {r.errorNumber(),
            Damaged(path, r.errorString() + QStringLiteral(" at line ") + QString::number(r.errorLine()))};
}

// The statement numbers reported: the header reads alike wherever it is read.
constexpr int LineOpen = 1;
constexpr int LineHeader = 2;
constexpr int LineTables = 3;
constexpr int LineOrder = 6;

// The counts that dimension arrays, checked before any array is made.
bool CheckCounts(const Header &h, const QString &path, Failure &why)
{
    if (h.sets < 1) {
        why = {ErrBadFile, Damaged(path, QStringLiteral("it has no board sets"))};
        return false;
    }
    if (h.sets > MaxMovementSets) {
        why = {ErrBadFile, Damaged(path, QStringLiteral("it has %1 board sets, more than %2")
                                             .arg(h.sets).arg(MaxMovementSets))};
        return false;
    }
    if (h.rows < 1 || h.rows > MaxMovementPlays) {
        why = {ErrBadFile, Damaged(path, QStringLiteral("each board set is played %1 times").arg(h.rows))};
        return false;
    }
    // A negative count has a meaning of its own, so it is bounded below as well: -10 passes and
    // -65 is refused. This also keeps the negated value in LoadMovement within the limit.
    if (h.rounds < -MaxMovementRounds || h.rounds > MaxMovementRounds) {
        why = {ErrBadFile, Damaged(path, QStringLiteral("it has %1 rounds").arg(h.rounds))};
        return false;
    }
    return true;
}

// Tables share the limit of the board sets. Zero is accepted and leads to a pair table with no
// tables to read.
bool SessionTablesUsable(int tables) { return tables >= 0 && tables <= MaxMovementSets; }

// Marks the pair table as unreadable, making room for the marker if needed.
void MarkDamaged(SessionState &s)
{
    // The marker needs cell (1, 1, 1), which does not exist when the session has no tables or
    // rounds, so at least one of each is made.
    if (!s.Movement.inRange(1, 1, 1))
        s.Movement.redim(std::max(s.NumTables, 1), std::max(s.NumRounds, 1), 2);
    s.Movement(1, 1, 1) = -1;
}

// Reads the pair table for tables 1..NumTables and rounds 1..NumRounds into
// s.Movement (already dimensioned); false at the first bad item.
bool ReadPairTable(FieldReader &r, SessionState &s, int ewOffset)
{
    // The file runs table by table and round by round, with three numbers in each place: the board
    // set, the North-South pair and the East-West pair. Only the last is raised by ewOffset. Cells
    // read before a failure keep their values, so the caller has to call MarkDamaged.
    for (int t = 1; t <= s.NumTables; ++t)
        for (int rd = 1; rd <= s.NumRounds; ++rd)
            for (int k = 0; k <= 2; ++k) {
                int v = r.nextInt16();
                if (!r.ok())
                    return false;
                s.Movement(t, rd, k) = (k == 2) ? v + ewOffset : v;
            }
    return true;
}

// Compares the first four letters without regard to case, so "Teams of 8" and "TEAM" both count.
bool IsTeamsDescription(const QString &desc) { return desc.left(4).toLower() == QLatin1String("team"); }

}  // namespace

QString MovementFolder() { return App().dataPath(QStringLiteral("movement")); }

QString MovementHelpFolder() { return MovementFolder() + QStringLiteral("/help"); }

QStringList ListMovementFiles()
{
    QDir dir(MovementFolder());
    QStringList out;
    const QStringList names = dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names) {
        if (QFileInfo(name).suffix().startsWith(QLatin1String("CT"), Qt::CaseInsensitive))
            out << dir.filePath(name);
    }
    return out;
}

QString ResolveMovementPath(const QString &storedPath)
{
    QString base = storedPath;
    // Turning backslashes into slashes first lets one search for the last slash serve both kinds
    // of path: "C:\Data\movement\Howell.CT1" leaves "Howell.CT1".
    base.replace('\\', '/');
    base = base.mid(base.lastIndexOf('/') + 1).trimmed();
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
        return {};
    QDir dir(MovementFolder());
    // The name is compared with the folder's own listing, so the match ignores case even on a file
    // system that does not, and the path returned has the spelling found on disk.
    const QStringList names = dir.entryList(QDir::Files);
    for (const QString &name : names) {
        if (name.compare(base, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    }
    return {};
}

// Fills the fields only after all seven items were read. The style and the number of rounds are
// read but not kept. Nothing is dimensioned here, and the counts are stored without CheckCounts.
bool ReadMovementHeader(SessionState &s)
{
    QByteArray bytes;
    Failure why;
    if (!ReadBytes(s.MovementPath, bytes, why)) {
        Report(why, LineOpen);
        return false;
    }
    FieldReader r(bytes);
    Header h;
    if (!ReadHeaderItems(r, h)) {
        Report(ReaderFailure(r, s.MovementPath), LineHeader);
        return false;
    }
    s.MovementDesc = h.desc;
    s.NumSets = h.sets;
    s.TravRows = h.rows;
    s.Phantom = h.phantom;
    s.Winners = h.winners;
    return true;
}

bool LoadMovement(SessionState &s, const QString &path)
{
    s.MovementPath = path;
    return LoadMovement(s);
}

// The caller must have set NumTables, which sizes the pair table and gives the East-West offset.
// Everything up to the traveller order is read into locals and checked before the session is
// changed.
bool LoadMovement(SessionState &s)
{
    const QString path = s.MovementPath;
    QByteArray bytes;
    Failure why;
    if (!ReadBytes(path, bytes, why)) {
        Report(why, LineOpen);
        return false;
    }
    FieldReader r(bytes);
    Header h;
    if (!ReadHeaderItems(r, h)) {
        Report(ReaderFailure(r, path), LineHeader);
        return false;
    }
    if (!CheckCounts(h, path, why)) {
        Report(why, LineHeader);
        return false;
    }
    if (!SessionTablesUsable(s.NumTables)) {
        Report({ErrOutOfRange, QStringLiteral("The session has %1 tables, more than a movement can have")
                                   .arg(s.NumTables)},
               LineTables);
        return false;
    }

    // With 13 board sets, a count of -9 gives 13 rounds of which 9 are to be played. A count of 0
    // gives 13 rounds and leaves RoundsToPlay at 0.
    int rounds = h.rounds;
    int roundsToPlay = 0;
    if (rounds < 0) {
        roundsToPlay = -rounds;
        rounds = 0;
    }
    if (rounds == 0)
        rounds = h.sets;

    // The traveller order is read whole before anything changes, so that a
    // damaged file leaves the session as it was.
    Array3<int> sets;
    sets.redim(h.sets, h.rows, 2);
    // A two-winner file numbers each direction from 1, so East-West pairs are raised to keep them
    // apart: at 7 tables, East-West 3 becomes 10.
    const int ewOffset = (h.winners == 2) ? s.NumTables : 0;
    for (int set = 1; set <= h.sets; ++set)
        for (int play = 1; play <= h.rows; ++play)
            for (int k = 0; k <= 2; ++k) {
                int v = r.nextInt16();
                if (!r.ok()) {
                    Report(ReaderFailure(r, path), LineOrder);
                    return false;
                }
                sets(set, play, k) = (k == 2) ? v + ewOffset : v;
            }

    // From here on the session is changed. The change rounds are cleared first because the file
    // may end without them, and those of an earlier movement must not remain.
    s.ChangeRounds.fill(0);
    s.MovementDesc = h.desc;
    if (IsTeamsDescription(h.desc)) {
        s.TeamsScoring = 2;
        s.ScoreMethod = QStringLiteral("Cross-Imp");
    } else {
        s.TeamsScoring = 0;
        s.ScoreMethod = QStringLiteral("Pairs");
    }
    SetMethodPrecision(s);
    s.NumSets = h.sets;
    s.TravRows = h.rows;
    s.Phantom = h.phantom;
    s.Winners = h.winners;
    s.TravelOptions[0] = h.style;
    // A club option of 0 or 1 replaces the file's traveller style by its opposite number, 1 or 0.
    // From 2 upwards the file's own style stands.
    const int travOption = Options().TravOption;
    if (travOption < 2)
        s.TravelOptions[0] = 1 - travOption;
    s.NumRounds = rounds;
    s.RoundsToPlay = roundsToPlay;
    s.MovementSets = std::move(sets);

    s.Movement.redim(s.NumTables, s.NumRounds, 2);
    // Winners has just been taken from the file, so the pair table keeps its numbers as written.
    // ReloadMovementPairs has to add an offset when the session is played with another number of
    // winners.
    if (!ReadPairTable(r, s, 0)) {
        MarkDamaged(s);
        return true;
    }

    // The two change rounds are optional. Each is stored only if it could be read, and a failure
    // here is not reported because the movement is already complete.
    if (!r.atEnd()) {
        int first = r.nextInt16();
        if (r.ok()) {
            s.ChangeRounds[1] = first;
            int second = r.nextInt16();
            if (r.ok())
                s.ChangeRounds[2] = second;
        }
    }
    return true;
}

bool ReloadMovementPairs(SessionState &s)
{
    // NumRounds is checked as well as the tables, since the session's value dimensions the table
    // before the file's own count is known.
    if (!SessionTablesUsable(s.NumTables) || s.NumRounds < 0 || s.NumRounds > MaxMovementRounds) {
        ReportError(Place, ErrOutOfRange,
                    QStringLiteral("The session's counts do not fit a movement (%1 tables, %2 rounds)")
                        .arg(s.NumTables)
                        .arg(s.NumRounds),
                    1);
        return false;
    }
    s.Movement.redim(s.NumTables, s.NumRounds, 2);

    // A stored path may come from another machine: only a file of that name
    // in this data folder's movement folder is read.
    const QString path = ResolveMovementPath(s.MovementPath);
    QByteArray bytes;
    Failure why;
    if (path.isEmpty() || !ReadBytes(path, bytes, why)) {
        MarkDamaged(s);
        return false;
    }
    FieldReader r(bytes);
    Header h;
    // The reason for a failure is not shown here; the marker in the table is what tells later
    // code.
    if (!ReadHeaderItems(r, h) || !CheckCounts(h, path, why)) {
        MarkDamaged(s);
        return false;
    }
    int rounds = h.rounds;
    // The fallback is the session's number of board sets, not the file's. CheckCounts has not seen
    // that value, so the limits are tested again below.
    if (rounds < 1)
        rounds = s.NumSets;
    if (rounds < 0 || rounds > MaxMovementRounds) {
        MarkDamaged(s);
        return false;
    }
    s.NumRounds = rounds;
    s.Movement.redim(s.NumTables, s.NumRounds, 2);
    // The movement may have more rounds than the file held (a combined
    // section keeps section 1's): the per-round lists grow, keeping their values.
    for (Array1<int> *list : {&s.RoundNotPlayed, &s.RoundArrow})
        if (list->upper() < s.NumRounds) {
            // Built separately and then assigned, so the old values survive: a list reaching 5
            // that must reach 9 keeps entries 0 to 5.
            Array1<int> grown;
            grown.redim(s.NumRounds);
            for (int i = 0; i <= list->upper(); ++i)
                grown(i) = (*list)(i);
            *list = grown;
        }

    // Skip the traveller order, counted with the session's own counts.
    const long long skip = static_cast<long long>(std::max(s.NumSets, 0)) * std::max(s.TravRows, 0) * 3;
    // Three numbers for each play of each set: 13 sets of 7 plays make 273 items to pass over. The
    // test of ok() ends the loop early when the file is shorter than the session's counts suggest.
    for (long long i = 0; i < skip && r.ok(); ++i)
        r.nextInt16();
    if (!r.ok()) {
        MarkDamaged(s);
        return false;
    }
    // Only a two-winner file played with one winner needs the offset, because both directions then
    // share one series of pair numbers.
    const int ewOffset = (h.winners == 2 && s.Winners == 1) ? s.NumTables : 0;
    if (!ReadPairTable(r, s, ewOffset)) {
        MarkDamaged(s);
        return false;
    }
    // The stationary pairs are those of the movement as written; the switch
    // (which ArrowMode 2 applies at their tables only) comes after.
    DeriveMovementLookups(s);
    ApplySavedArrowSwitch(s);
    return true;
}

// Compares each side of a table with its round 1 pair. PairStationary holds the table where a pair
// stays, or 0 if it moves, and TableStationary holds 1 for a table where at least one side stays.
void DeriveMovementLookups(SessionState &s)
{
    s.ArrowTables = 0;
    // The last cell being in range shows that the table covers the session's counts. Round 1 is
    // read whatever NumRounds says, hence the minimum of 1.
    if (s.NumTables < 1 || !s.Movement.inRange(s.NumTables, std::max(s.NumRounds, 1), 2))
        return;
    if (s.TableStationary.upper() < s.NumTables)
        s.TableStationary.redim(s.NumTables);
    if (s.PairStationary.upper() < s.NumPairs)
        s.PairStationary.redim(std::max(s.NumPairs, 0));
    for (int t = 1; t <= s.NumTables; ++t) {
        // Both sides start as stationary and lose that at the first round with another pair. In a
        // movement of one round nothing is compared, so both stay true. Index 0 is unused.
        bool stationary[3] = {false, true, true};
        for (int k = 1; k <= 2; ++k)
            for (int r = 2; r <= s.NumRounds; ++r)
                if (s.Movement(t, r, k) != s.Movement(t, 1, k))
                    stationary[k] = false;
        s.TableStationary(t) = 0;
        for (int k = 1; k <= 2; ++k) {
            const int pair = s.Movement(t, 1, k);
            // A pair number outside the list is reported and the loop goes on, so the other tables
            // still get their values.
            if (s.PairStationary.inRange(pair))
                s.PairStationary(pair) = stationary[k] ? t : 0;
            else
                ReportError(Place, ErrOutOfRange,
                            QStringLiteral("Subscript out of range (pair %1 at table %2)").arg(pair).arg(t), 4);
            if (stationary[k]) {
                // Runs once per stationary side, so a table where both pairs stay adds 2 to
                // ArrowTables.
                s.TableStationary(t) = 1;
                ++s.ArrowTables;
            }
        }
    }
}

// A table that was never dimensioned has no marker cell and gives false, so this tells a failed
// read from one not yet made only after a load.
bool MovementDamaged(const SessionState &s)
{
    return s.Movement.inRange(1, 1, 1) && s.Movement(1, 1, 1) == -1;
}
