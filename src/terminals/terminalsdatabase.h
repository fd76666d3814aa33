// The terminals' session database of a session: making the empty file,
// filling it from the session for the control software, the Settings row,
// and reading the options back from a database that is reused. Every failed
// step is reported (place "frmUseBridgemate") and the next one runs, as the
// control software needs as much of the file as can be made; each call
// says whether everything went through, so that nothing goes on as if it had.
#pragma once

#include "terminals/terminalsdb.h"

#include <QString>
#include <QStringList>
#include <QTime>
#include <array>

class SessionState;
struct BMOptionsRec;
struct TerminalState;

// How the routines below tell of a failed step: each one shown and logged
// (the shared error report), or only logged, when the caller tells the user
// in one message of its own that the database cannot be made or used.
enum class DbFailures { Shown, Logged };

// Each of the three below that returns false puts in *why, when given, the
// description of the first failure it reported, for the window to say.

// Makes the file at `path` with its ten empty tables. A file already there
// is left as it was (reported, with each table that exists).
bool CreateTerminalsDatabase(const QString &path, QString *why = nullptr, DbFailures failures = DbFailures::Shown);

// Writes every row the control software needs before the first table logs
// on: this computer, the sections, tables, round data, a player-number row
// for every seat, the hand records, the Settings row and the session row.
// Visits every section (section 1 is current at the end); an empty session
// title becomes "Session"; sets BMOptions.HandRecordSections.
bool FillTerminalsDatabase(SessionState &s, TerminalState &t, const QString &path, QString *why = nullptr,
                           DbFailures failures = DbFailures::Shown);

// The 42 Settings columns in order, from the session's options.
DbFields SettingsRowValues(const BMOptionsRec &o, int curSession);

// Rewrites the first Settings row from the options (the options command of
// the terminal session window); false, reported, when it could not.
bool RewriteSettingsRow(const QString &path, const BMOptionsRec &o, int curSession);

// A reused database: MemberNumbers, TreatNotPlayedAsAverage (when the column
// is there) and GroupSections from its Settings row, the PIN from the store
// (else the club copy's), and each section's EWMoveBeforePlay.
bool GetSettings(SessionState &s, TerminalState &t, const QString &path, QString *why = nullptr,
                 DbFailures failures = DbFailures::Shown);

// The traveller's reading of a reused database's Settings row: all 42
// columns into BMOptions, each failure reported (place "frmTraveller")
// except for TreatNotPlayedAsAverage and BM2TDCall, which may be missing.
// A file whose Settings row cannot be had at all (no database, not one of
// the terminals', no row) is only logged: the terminal session window, which
// opens next, tells the user once that it cannot be used.
bool ReadTerminalSettings(TerminalState &t, const QString &path);

// What is at a new database's path and its companions' (-wal, -shm) before
// it is made, so that clearing up after a failed making removes only the
// files that this making left there, never a file or link it found.
class NewDatabaseFiles {
public:
    explicit NewDatabaseFiles(const QString &path);
    void removeMade() const;

private:
    QStringList free_;  // the paths that held nothing
};

// This computer's name; "" when it cannot be had.
QString GetPCName();

// The time of day rounded up to the next quarter of an hour, seconds dropped
// ("hh:mm"): 19:00 gives 19:15, 19:45 gives 20:00, 23:50 gives 00:00.
QString QuarterHourAfter(const QTime &t);

// The 16 suit texts of a deal (holder x 4 + suit; holders N E S W, suits
// S H D C), highest card first. A letter outside a to p leaves its two cards
// out and is added to *badLetters (emptied first), for the caller to tell of.
std::array<QString, 16> DealToSuits(const QString &deal, QString *badLetters = nullptr);

// The rank letters, ace down to two.
inline const QString RankLetters = QStringLiteral("AKQJT98765432");
