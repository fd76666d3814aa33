// Reading hand records from a Portable Bridge Notation file: the board
// numbers, the deals, the double-dummy tricks (OptimumResultTable section or
// DoubleDummyTricks tag), the optimum score and the Dealer 4 marker. Every
// other tag, comment, auction and note is passed over.
#pragma once

#include "engine/sessionstate.h"

#include <QByteArray>
#include <QString>
#include <vector>

// A run-time fault met while reading (a hand of more than four suits, a table
// cut short by the end of the file, an optimum score too short to cut): it is
// reported and the reading goes on.
struct HandFileFault {
    int number = 0;
    QString description;
    int line = 0;  // the file's line
};

class PbnReader {
public:
    // Reads the text into `hands`, which grows (keeping what it holds) as
    // boards beyond it are met. False when reading stopped at a bad line;
    // what was stored before that line stays.
    bool read(const QByteArray &bytes, std::vector<DealRecord> &hands);

    // The text shown for the bad line ("" when the file was read to its end).
    QString badText() const { return badText_; }
    bool ddLoaded() const { return ddLoaded_; }
    bool optimumLoaded() const { return optimumLoaded_; }
    // "D4" when the file carries the Dealer 4 marker, else the general code.
    QString handSource() const { return handSource_; }
    const std::vector<HandFileFault> &faults() const { return faults_; }

private:
    bool readDeal(const QString &line, std::vector<DealRecord> &hands);
    // The current board's record, grown when needed; null (reported) for a
    // board that cannot index the table.
    DealRecord *record(std::vector<DealRecord> &hands);
    void fault(int number, const QString &description);

    int board_ = 0;
    int lineNo_ = 0;
    std::array<int, 52> holders_{};  // kept from one deal to the next
    QString badText_;
    bool ddLoaded_ = false;
    bool optimumLoaded_ = false;
    QString handSource_;
    std::vector<HandFileFault> faults_;
};

// The message for a line a hand-record reader cannot parse.
QString BadHandLineMessage(const QString &path, const QString &text);

// Reads `file` (the resolved HandFile) into the session's table; `path` is
// the name shown in the message. Sets BoardsPlayed to NumBoards, HandSource,
// DDLoaded and OptimumLoaded as found, and HandsLoaded (-1 read to the end, 0
// stopped at a bad line, which is told).
void ReadPbnHands(SessionState &s, const QString &path, const QString &file);
