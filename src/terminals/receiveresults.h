// Receiving results from the tables: the rows the control software adds to
// ReceivedData are read in ID order and each becomes the same traveller entry
// as a typed result; its board is rescored and the section's results file
// saved. A row is marked as taken only once what it changed has been saved,
// so a stop at any moment loses nothing: an unmarked row is applied again on
// the next pass, and applying a row twice leaves the traveller as once.
#pragma once

#include "terminals/terminalsdb.h"

#include <QList>
#include <QString>
#include <functional>

class SessionState;
struct TerminalState;

// One received row as it is applied.
struct ReceivedResult {
    qint64 ID = 0;
    int Section = 0;
    int Table = 0;
    int Round = 0;
    int Board = 0;
    int PairNS = 0;
    int PairEW = 0;
    int Declarer = 0;
    QString NSEW;      // the declarer's seat, two characters
    QString Contract;
    QString Result;
    QString LeadCard;
    QString Remarks;   // upper case
    bool Erased = false;
};

// The most rows one pass takes; the rest come in the next pass.
constexpr int kResultBufferSize = 5000;

// What the receiving tells the terminal session window.
struct ReceiveEvents {
    std::function<void(const QString &)> addlog;  // the window's log list
    std::function<void()> checkTables;            // the table status, after every pass
    std::function<void()> afterResults;           // progress and rankings, after a pass that wrote
};

struct PassOutcome {
    int taken = 0;         // rows read from the database
    int written = 0;       // rows applied to a traveller
    int invalid = 0;       // rows reported and not applied
    bool missingPair = false;
    bool stopped = false;  // a save or a load failed: the rest waits for the next pass
};

// Reads one row; false (the row not usable) with the failing column named
// in *column when a number or flag column is empty or not a number.
bool ReadReceivedRow(const QSqlRecord &record, ReceivedResult &row, QString *column);

// Applies the rows in order (sections made current as they come). `mark` is
// called with the IDs of rows whose effect is saved (or that were reported
// and need nothing saved); returning false stops the pass.
PassOutcome ProcessResults(SessionState &s, const TerminalState &t, QList<ReceivedResult> &rows,
                           const ReceiveEvents &events, const std::function<bool(const QList<qint64> &)> &mark);

// The reader of ReceivedData for the terminal session window. It keeps the
// database open between passes; polling takes the unmarked rows (never "L P"
// rows), "Read All" every row again.
class ResultReceiver {
public:
    // One pass (ReadAll true: every row, "No results yet available" when none).
    PassOutcome readReceivedData(SessionState &s, TerminalState &t, bool readAll, const ReceiveEvents &events);
    // A pass is in progress (a message box of it is open): the poll timer's
    // tick must wait.
    bool busy() const { return busy_; }
    void close() { db_.close(); }
    // The database the passes read, opened for `path` unless it already is,
    // so that the table status read after each pass needs no second
    // connection; false when it cannot be opened (its lastError() says why).
    bool openFor(const QString &path);
    TerminalsDb &database() { return db_; }

private:
    TerminalsDb db_;
    bool busy_ = false;
    bool reportedMarking_ = false;
};

// Appends a line to the result reader's error log, "matelog.log" in the data folder.
void WriteMateLog(const QString &description, int step, int number);
