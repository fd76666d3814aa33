// Reading hand records from a Duplimate dealing machine's ".dlm" file: its
// "To board=" line and its board lines, whose 26 letters are already the
// deal string. The format carries no double-dummy figures.
#pragma once

#include "engine/sessionstate.h"

#include <QByteArray>
#include <QString>
#include <vector>

class DlmReader {
public:
    // Reads the text into `hands` (grown, keeping what it holds, as boards
    // beyond it are met). `boardsPlayed` is the read limit: a smaller "To
    // board=" lowers it, and the first board above it ends the reading. False
    // when reading stopped at a bad line; what was stored before stays.
    bool read(const QByteArray &bytes, std::vector<DealRecord> &hands, int &boardsPlayed);
    // The bad line, lower-cased ("" when the file was read to its end).
    QString badText() const { return badText_; }

private:
    QString badText_;
};

// Reads `file` (the resolved HandFile) into the session's table; `path` is
// the name shown in the message. Sets BoardsPlayed (NumBoards, or lower from
// the file's "To board=") and HandsLoaded (-1 read to the end or the limit, 0
// stopped at a bad line, which is told). DDLoaded, OptimumLoaded and
// HandSource stay as they were.
void ReadDlmHands(SessionState &s, const QString &path, const QString &file);
