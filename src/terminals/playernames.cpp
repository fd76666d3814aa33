/*
 * Carries players' names and numbers between the session, the terminals' database and the names
 * database. ReadPlayerNumbers brings in what was keyed at the tables, CheckUpdatedNames writes the
 * session's names back, and BuildNamesDatabase fills the lists that the terminals look names up
 * in. A seat is turned into a player by FirstPlayedRound, PairForSeat and PlayerRowForPair in that
 * order. The section-based work changes the current section as it goes, and TerminalState.TableEBU
 * keeps the EBU numbers from the tables so that they can be put back when a section is selected
 * again.
 */
#include "terminals/playernames.h"

#include "core/appcontext.h"
#include "core/codec.h"
#include "core/errorreport.h"
#include "core/safefile.h"
#include "core/settingsstore.h"
#include "ebu/ebureference.h"
#include "ebu/ebufiles.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "members/membersfile.h"
#include "terminals/controlsoftware.h"
#include "terminals/terminalsdb.h"
#include "terminals/terminalstate.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlRecord>
#include <cmath>
#include <map>

namespace {

const QString kPlace = QStringLiteral("frmUseBridgemate");

// Blank or unreadable text gives 0, which the callers take as no number keyed.
double NumberOf(const QVariant &v)
{
    bool ok = false;
    const double n = v.toString().trimmed().toDouble(&ok);
    return ok ? n : 0;
}

QString NumberText(double n)
{
    // Sixteen digits keep a whole number in plain form: 1234567 stays "1234567", where the default
    // of six digits would give "1.23457e+06".
    return QString::number(n, 'g', 16);
}

// The visitors' list from the names database's numbers 5001 to 9999.
bool ReadVisitors(TerminalsDb &names, TerminalState &t)
{
    DbRows visitors;
    if (!names.select(QStringLiteral("SELECT ID, Name FROM PlayerNameDatabase WHERE ID >= 5001 AND ID < 10000"), visitors))
        return false;
    t.NumVisitors = 0;
    // Slot 0 is left blank so that a visitor's position is the database number less 5000: 5003
    // goes to position 3. Gaps in the numbers become blank names, and NumVisitors ends as the
    // highest position, not a count.
    t.VisitorNames = QStringList{QString()};
    for (const QSqlRecord &r : visitors) {
        const int pos = r.value(0).toInt() - 5000;
        while (t.VisitorNames.size() <= pos)
            t.VisitorNames << QString();
        t.NumVisitors = std::max(t.NumVisitors, pos);
        t.VisitorNames[pos] = r.value(1).toString();
    }
    t.VisitorsLoaded = true;
    return true;
}

// Nothing is loaded when the section is already current. After a change, the EBU numbers keyed at
// the tables are laid over the section's own.
void Select(SessionState &s, const TerminalState &t, int section)
{
    if (s.CurSection != section) {
        SelectSection(s, section);
        RestoreTableEBU(s, t);
    }
}

} // namespace

// Gives 0 when no round is played, which PairForSeat then turns into an invalid seat. A round
// outside the RoundNotPlayed array counts as played.
int FirstPlayedRound(const SessionState &s)
{
    for (int r = 1; r <= s.NumRounds; ++r)
        if (!s.RoundNotPlayed.inRange(r) || s.RoundNotPlayed(r) == 0)
            return r;
    return 0;
}

// Gives the pair in the program's own numbering, or 0 for a table or round that the movement does
// not have. A direction other than N or S is treated as East-West.
int PairForSeat(const SessionState &s, int table, const QString &direction, int round)
{
    if (round < 1 || !s.Movement.inRange(table, round, 2))
        return 0;
    const QString d = direction.trimmed();
    if (d == QLatin1String("N") || d == QLatin1String("S"))
        return s.Movement(table, round, 1);
    const int sec = s.CurSection;
    // Where East-West move before play, the pair seated is worked out from the table's North-South
    // number and not from the East-West entry: North-South 3 with 7 tables gives pair 10.
    if (sec >= 0 && sec < int(s.EWMoveBeforePlay.size()) && s.EWMoveBeforePlay[size_t(sec)] != 0)
        return s.Movement(table, round, 1) + s.NumTables;
    if (s.Winners == 1)
        return s.Movement(table, round, 2);
    // Without a single winner the East-West entries start again from 1, so NumTables is added to
    // keep them apart from North-South.
    return s.Movement(table, round, 2) + s.NumTables;
}

// North and East take the pair's own row, South and West the row NumPairs further on. With 14
// pairs, pair 3 has North in row 3 and South in row 17.
int PlayerRowForPair(const SessionState &s, int pair, const QString &direction)
{
    const QString d = direction.trimmed();
    return (d == QLatin1String("N") || d == QLatin1String("E")) ? pair : pair + s.NumPairs;
}

// Looks the number up among the members first, then as a visitor from 5001 to 10000, then as an
// EBU member. A number that leads nowhere returns the name passed in, so a typed name is not lost.
QString NameFromNumber(const TerminalState &t, const QString &name, double number, bool ignoreNumbers)
{
    if (ignoreNumbers || number == 0)
        return name;
    const MembersTable &m = TheMembers();
    // An empty row of the members file is no member: the name typed at the
    // table, a visitor's or an EBU member's name stands.
    if (number <= m.NumMembers && number >= 1 && number == std::floor(number)) {
        const QString member = m.MemberNames.value(int(number));
        if (!member.trimmed().isEmpty())
            return member;
    }
    if (number < 5001)
        return name;
    if (number <= 10000) {
        const int pos = int(number - 5000);
        // Number 5003 is visitor 3; a position past the end of the visitors' list leaves the name
        // unchanged.
        return pos <= t.NumVisitors ? t.VisitorNames.value(pos) : name;
    }
    // The limit is the largest 32-bit value; a greater number could not be converted for the
    // search below.
    if (number > 2147483647.0)
        return name;
    const int k = FindEBUMember(qint32(number));
    if (k <= 0)
        return name;
    const EBUMemberRecord &r = TheEbuTables().EBUMembers[size_t(k)];
    return r.FirstName + " " + r.Surname;
}

// The name must match exactly, and when two members share one the lower number is given. Someone
// who is not a member keeps the EBU number passed in.
QString NumberForName(const QString &name, const QString &ebuNumber)
{
    const MembersTable &m = TheMembers();
    for (int i = 1; i <= m.NumMembers; ++i)
        if (m.MemberNames.value(i) == name)
            return QString::number(i);
    return ebuNumber;
}

QString NameForTerminals(const QString &first, const QString &surname)
{
    // The same 18 characters are used when CheckUpdatedNames compares and writes names, so the
    // limits have to change together.
    return (first + " " + surname).left(18);
}

void RestoreTableEBU(SessionState &s, const TerminalState &t)
{
    const auto sec = t.TableEBU.find(s.CurSection);
    if (sec == t.TableEBU.end())
        return;
    // The array is enlarged before the numbers go in, as a row beyond its end would be skipped by
    // the range test. A larger array is not cut down.
    if (s.PlayerEBU.upper() < 2 * s.NumPairs)
        s.PlayerEBU.redim(2 * s.NumPairs);
    for (const auto &[row, number] : sec->second)
        if (s.PlayerEBU.inRange(row))
            s.PlayerEBU(row) = number;
}

// When the file is missing or cannot be read, the visitors already in memory stay as they were.
bool LoadVisitorNames(TerminalState &t)
{
    const QString path = t.TerminalDbPath.isEmpty() ? PlayerDatabasePath() : t.TerminalDbPath;
    if (!QFileInfo(path).isFile())
        return false;
    TerminalsDb names;
    return names.open(path) && ReadVisitors(names, t);
}

// Goes through every row, including those marked as read before. An invalid seat ends it at once:
// sections already finished have been saved, but no row is marked as read and PlayerNumbersRead is
// left alone.
NamesResult ReadPlayerNumbers(SessionState &s, TerminalState &t, bool ignoreNumbers,
                              const std::function<void(const QString &)> &addlog)
{
    NamesResult out;
    // The reading goes on without visitors' names if they cannot be loaded; VisitorsLoaded then
    // stays unset and the next reading tries again.
    if (!t.VisitorsLoaded)
        LoadVisitorNames(t);
    if (addlog)
        addlog(QStringLiteral("Reading Player Numbers"));
    TerminalsDb db;
    if (!db.open(t.BwsPath)) {
        ReportError(kPlace, db.lastError().number, db.lastError().description, 2);
        out.ok = false;
        return out;
    }
    DbRows all;
    if (!db.select(QStringLiteral("SELECT rowid AS rid, * FROM PlayerNumbers"), all)) {
        ReportError(kPlace, db.lastError().number, db.lastError().description, 5);
        out.ok = false;
        return out;
    }
    // A number keyed at a table is the player's EBU number, and so its rank
    // for stratification, in a session that uses EBU numbers.
    const bool useEbu = s.UseEBU != 0;
    // These are pointers to the rows in "all", so that list must not be changed until the marking
    // at the end is done.
    QList<const QSqlRecord *> read;
    for (int sec = 1; sec <= std::max(1, s.NumSections); ++sec) {
        SelectSection(s, sec);
        // A reading starts the section's table EBU numbers afresh; those of
        // the reading before tell whether a player's number changed.
        std::map<int, QString> earlier;
        // The earlier numbers have to be copied before the erase below, or there would be nothing
        // to compare with.
        if (const auto found = t.TableEBU.find(sec); found != t.TableEBU.end())
            earlier = found->second;
        t.TableEBU.erase(sec);
        // Only the numbers of the players this reading gives are replaced: a
        // number typed in the names window for anyone else stays.
        if (s.PlayerEBU.upper() < 2 * s.NumPairs)
            s.PlayerEBU.redim(std::max(0, 2 * s.NumPairs));
        bool changed = false;
        const int round = FirstPlayedRound(s);
        for (int table = 1; table <= s.NumTables; ++table)
            for (const QSqlRecord &row : all) {
                if (row.value(QStringLiteral("Section")).toInt() != sec
                    || row.value(QStringLiteral("Table")).toInt() != table)
                    continue;
                read.append(&row);
                const QString dir = row.value(QStringLiteral("Direction")).toString().trimmed();
                QString name = row.value(QStringLiteral("Name")).toString();
                const double number = NumberOf(row.value(QStringLiteral("Number")));
                // This first look-up lets the log line show a name even when only a number was
                // keyed.
                if (name.isEmpty() && number > 0)
                    name = NameFromNumber(t, name, number, ignoreNumbers);
                WriteLog("Section " + QString::number(sec) + " - Table " + QString::number(table) + dir
                         + " - Number " + NumberText(number) + " - " + name);
                const int pair = PairForSeat(s, table, dir, round);
                // Tested before the phantom: with Phantom at 0, an invalid seat would otherwise
                // pass as the missing pair and be skipped without a word.
                if (pair == 0) {
                    out.ok = false;
                    out.invalidSeat = "Invalid Pair No - " + dir + NumberText(number) + " - table "
                                      + QString::number(table) + " - section " + QString::number(sec);
                    return out;
                }
                if (pair == s.Phantom)
                    continue;
                const int prow = PlayerRowForPair(s, pair, dir);
                if (name.isEmpty() || !s.PlayerNames.inRange(prow, 1))
                    continue;
                // This look-up also applies to a typed name, so a known number wins over it: a
                // name keyed with 12 becomes the name of member 12, unless ignoreNumbers is set.
                if (number > 0)
                    name = NameFromNumber(t, name, number, ignoreNumbers);
                // The comparison must come before the new name is stored; it also decides below
                // whether an old EBU number is dropped.
                const bool otherPlayer = s.PlayerNames(prow, 1).toText() != name;
                changed = changed || otherPlayer;
                s.PlayerNames(prow, 1) = Value(name);
                QString ebu;
                // Only numbers from 10000 up count as EBU numbers. The number goes into the
                // session and into TableEBU, from which RestoreTableEBU can put it back later.
                if (number >= 10000 && useEbu && s.PlayerEBU.inRange(prow)) {
                    ebu = NumberText(number);
                    s.PlayerEBU(prow) = ebu;
                    t.TableEBU[sec][prow] = ebu;
                } else if (otherPlayer && s.PlayerEBU.inRange(prow)) {
                    // The number was the player's the tables replaced.
                    s.PlayerEBU(prow).clear();
                }
                const auto before = earlier.find(prow);
                // A player absent from the earlier reading counts as having had no number. Going
                // from "123456" to none, or from none to "123456", is therefore a change, even
                // when the name is the same.
                changed = changed || (before == earlier.end() ? QString() : before->second) != ebu;
            }
        // Players whose name or EBU number the tables changed are levelled
        // again when the strata are next needed, as after the names window.
        if (changed && sec >= 0 && sec < int(s.SectionStratified.size()))
            s.SectionStratified[sec] = 0;
        // Each section is saved while it is current, before the loop selects the next one.
        SaveResultsFile(s);
    }
    // Only what was read is marked read: a number entered at a table while
    // the reading ran stays unread for the next reading.
    db.begin();
    for (const QSqlRecord *row : read)
        if (!db.exec(QStringLiteral("UPDATE PlayerNumbers SET Processed = TRUE WHERE rowid = ? AND Number IS ? AND "
                                    "Name IS ?"),
                     {row->value(QStringLiteral("rid")), row->value(QStringLiteral("Number")),
                      row->value(QStringLiteral("Name"))})) {
            ReportError(kPlace, db.lastError().number, db.lastError().description, 6);
            // The first failure ends the marking; rows marked before it are still committed.
            break;
        }
    db.commit();
    t.PlayerNumbersRead = -1;
    return out;
}

// Works in the opposite direction to ReadPlayerNumbers: where the session's name differs from the
// row's, the row gets the session's name and number and is flagged as updated. Sections are
// selected as the rows call for them, so the last one used remains current.
NamesResult CheckUpdatedNames(SessionState &s, TerminalState &t)
{
    NamesResult out;
    TerminalsDb db;
    if (!db.open(t.BwsPath)) {
        ReportError(kPlace, db.lastError().number, db.lastError().description, 1);
        out.ok = false;
        return out;
    }
    DbRows rows;
    if (!db.select(QStringLiteral("SELECT rowid AS rid, * FROM PlayerNumbers"), rows)) {
        ReportError(kPlace, db.lastError().number, db.lastError().description, 1);
        out.ok = false;
        return out;
    }
    db.begin();
    for (const QSqlRecord &row : rows) {
        const int sec = row.value(QStringLiteral("Section")).toInt();
        const int table = row.value(QStringLiteral("Table")).toInt();
        const QString dir = row.value(QStringLiteral("Direction")).toString().trimmed();
        const double number = NumberOf(row.value(QStringLiteral("Number")));
        const QString rowName = row.value(QStringLiteral("Name")).toString();
        // Rows for sections that the session does not have are passed over and do not count as
        // invalid seats.
        if (sec < 1 || sec > std::max(1, s.NumSections))
            continue;
        Select(s, t, sec);
        const int pair = PairForSeat(s, table, dir, FirstPlayedRound(s));
        if (pair == 0) {
            // Rows corrected before the invalid seat are kept, and the transaction is closed
            // before returning.
            db.commit();
            out.ok = false;
            out.invalidSeat = "Invalid Pair No - " + dir + NumberText(number) + " - table " + QString::number(table)
                              + " - section " + QString::number(sec);
            return out;
        }
        if (pair == s.Phantom)
            continue;
        const int prow = PlayerRowForPair(s, pair, dir);
        if (!s.PlayerNames.inRange(prow, 1))
            continue;
        const QString name = s.PlayerNames(prow, 1).toText();
        const QString ebu = s.PlayerEBU.inRange(prow) ? s.PlayerEBU(prow) : QString();
        // Only the first 18 characters are compared, since that is all that is written; a longer
        // name would otherwise differ each time. Empty and one-letter names are not sent to the
        // tables.
        if (name.left(18) != rowName && name.size() > 1) {
            // The number is the member number when the name is a member's, otherwise the player's
            // EBU number, cut to 16 characters.
            if (!db.exec(QStringLiteral("UPDATE PlayerNumbers SET Name = ?, Updated = TRUE, Number = ? WHERE rowid = ?"),
                         {name.left(18), NumberForName(name, ebu).left(16), row.value(QStringLiteral("rid"))}))
                ReportError(kPlace, db.lastError().number, db.lastError().description, 3);
        }
    }
    db.commit();
    t.PlayerNumbersRead = -1;
    return out;
}

// Counts blank names and repeated names over all sections, leaving out the phantom pair. The
// caller gets the text, and through "warning", when given, whether there is something to put
// right.
QString HowManyVisitors(SessionState &s, bool *warning)
{
    const TerminalState &t = Terminals();
    int missing = 0, duplicates = 0;
    QStringList names;
    for (int sec = 1; sec <= std::max(1, s.NumSections); ++sec) {
        if (s.NumSections > 1)
            Select(s, t, sec);
        for (int p = 1; p <= s.NumPairs; ++p) {
            if (p == s.Phantom)
                continue;
            for (int row : {p, p + s.NumPairs}) {
                const QString name = s.PlayerNames.inRange(row, 1) ? s.PlayerNames(row, 1).toText().trimmed() : QString();
                if (name.isEmpty())
                    ++missing;
                else
                    names << name;
            }
        }
    }
    QString text;
    // Each name is looked for only among those after it, so a name entered three times gives two
    // lines. Names from all sections are in the one list, which finds a player entered in two of
    // them.
    for (int a = 0; a + 1 < names.size(); ++a)
        if (names.indexOf(names[a], a + 1) >= 0) {
            text += names[a] + " appears more than once\r\n";
            ++duplicates;
        }
    if (missing == 0 && duplicates == 0)
        text += QStringLiteral("Names entry complete.");
    // The endings follow the count: "1 name needs entering." but "3 names need entering."
    if (missing > 0)
        text += QString::number(missing) + " name" + (missing > 1 ? "s" : "") + " need" + (missing == 1 ? "s" : "")
                + " entering.\r\nClick on 'Check Names' to enter them";
    if (warning)
        *warning = missing > 0 || duplicates > 0;
    return text;
}

// A failure passed to "fail" is reported and makes the result false, but the work goes on with the
// next step. Only a database that cannot be opened ends it early.
bool BuildNamesDatabase(SessionState &s, TerminalState &t, const std::function<void()> &showVisitors)
{
    bool ok = true;
    const auto fail = [&](TerminalsDb &db, int step) {
        ReportError(kPlace, db.lastError().number, db.lastError().description, step);
        ok = false;
    };
    TerminalsDb names;
    if (!names.open(t.TerminalDbPath)) {
        fail(names, 1);
        return false;
    }
    // The control software's own file; only its table of names is ours to fill.
    if (!names.tableNames().contains(QStringLiteral("PlayerNameDatabase"), Qt::CaseInsensitive)
        && !names.exec(QStringLiteral("CREATE TABLE PlayerNameDatabase (ID INTEGER, Name TEXT)")))
        fail(names, 1);
    // The visitors must be read before the table is emptied further down, because that table is
    // where they are stored; they are written back from memory.
    if (!ReadVisitors(names, t))
        fail(names, 2);
    // The visitors are shown only for a new database in the first session with member numbers in
    // use. It happens before the rows are gathered, so that changes to the list are included.
    if (s.CurSession == 1 && t.NewBwsFile != 0 && t.BMOptions.MemberNumbers != 0 && showVisitors)
        showVisitors();

    QList<QPair<int, QString>> rows;
    const MembersTable &m = TheMembers();
    for (int i = 1; i <= m.NumMembers; ++i) {
        const QString name = m.MemberNames.value(i).left(18);
        // Names of three characters or fewer are left out, while the others keep their number, so
        // the numbering may have gaps.
        if (name.size() > 3)
            rows.append({i, name});
    }
    for (int i = 1; i <= t.NumVisitors; ++i) {
        const QString name = t.VisitorNames.value(i).left(18);
        if (name.size() > 3)
            rows.append({5000 + i, name});
    }
    if (Options().Affiliated != 0) {
        const EbuTables &e = TheEbuTables();
        for (int k = 1; k <= e.NumEBUMembers; ++k)
            rows.append({e.EBUMembers[size_t(k)].EBUNumber,
                         NameForTerminals(e.EBUMembers[size_t(k)].FirstName, e.EBUMembers[size_t(k)].Surname)});
        TheEbuFiles().EBUFiles[0].Found = -1;
    }
    // Emptying and refilling share one transaction, so the old names and the new ones change over
    // together at the commit.
    names.begin();
    if (!names.exec(QStringLiteral("DELETE * FROM PlayerNameDatabase")))
        fail(names, 4);
    for (const auto &[id, name] : rows)
        if (!names.exec(QStringLiteral("INSERT INTO PlayerNameDatabase (ID, Name) VALUES (?, ?)"), {id, name}))
            fail(names, 6);
    if (!names.commit())
        fail(names, 9);

    // For these types the names also go into the session's own database and, where the control
    // software has a data folder, into a text file there.
    if (Options().BridgemateType != 0) {
        TerminalsDb session;
        if (!session.open(t.BwsPath)) {
            fail(session, 10);
            return false;
        }
        if (!session.tableNames().contains(QStringLiteral("PlayerNames"), Qt::CaseInsensitive)
            && !session.exec(QStringLiteral("CREATE TABLE PlayerNames (ID INTEGER, Name TEXT)")))
            fail(session, 10);
        session.begin();
        // Refilled, so a rebuild never adds the same names a second time.
        session.exec(QStringLiteral("DELETE * FROM PlayerNames"));
        QByteArray csv;
        for (const auto &[id, name] : rows) {
            // Only numbers below 10000 go into the session's database; the text file receives
            // every row, EBU members included.
            if (id < 10000 && !session.exec(QStringLiteral("INSERT INTO PlayerNames (ID, Name) VALUES (?, ?)"), {id, name}))
                fail(session, 10);
            // Each line is the number, an empty field and the name, as in "5003,,Name".
            csv += EncodeText(QString::number(id) + ",," + name + "\r\n");
        }
        session.commit();
        const QString folder = QFileInfo(Options().BMProExe).absolutePath() + "/data/";
        // A missing data folder is no failure: the file is simply not written.
        if (QDir(folder).exists()) {
            // Every member's number and name: the owner's alone.
            if (!SaveFileSafely(folder + "dbase.csv", csv, OwnerOnlyPermissions).ok) {
                ReportError(kPlace, 75, "Path/File access error: " + folder + "dbase.csv", 10);
                ok = false;
            }
        }
    }
    return ok;
}

// Makes a new names database with an empty table of names. A file already at the path is refused
// and left untouched; the reason goes into "error" when the caller gives one.
bool CreatePlayerDatabase(const QString &path, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (QFileInfo::exists(path))
        return fail("A file is already there: " + path);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return fail("The folder of " + path + " cannot be made");
    DbError made;
    if (!TerminalsDb::createFile(path, &made))
        return fail(made.description);
    TerminalsDb db;
    if (!db.open(path) || !db.exec(QStringLiteral("CREATE TABLE PlayerNameDatabase (ID INTEGER, Name TEXT)"))) {
        // The reason is copied before the database is closed. The half-made file is then removed,
        // as it would make the next attempt stop at the test for an existing file.
        const QString why = db.lastError().description;
        db.close();
        QFile::remove(path);
        return fail(why);
    }
    return true;
}
