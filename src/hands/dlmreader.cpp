// The Duplimate hand-record reader.
#include "hands/dlmreader.h"

#include "core/appcontext.h"
#include "core/errorreport.h"
#include "core/prompter.h"
#include "core/safefile.h"
#include "core/textutil.h"
#include "hands/handrecords.h"
#include "hands/pbnreader.h"

#include <cmath>

// Takes the deal letters straight from the board lines, without decoding them, and stores them in
// the table by board number. ReadDlmHands sets the limit to NumBoards before parsing and passes it
// by reference, so the file can only lower it. The reader's result then decides HandsLoaded, and
// deals stored before a bad line stay in the table.
bool DlmReader::read(const QByteArray &bytes, std::vector<DealRecord> &hands, int &boardsPlayed)
{
    badText_.clear();
    const QStringList lines = HandFileLines(bytes);
    for (const QString &raw : lines) {
        const QString line = raw.toLower();
        if (line.startsWith(QLatin1String("to board="))) {
            const double limit = Val(line.mid(9));
            // Since the limit only goes down, the lower clamp is enough to keep the cast in range.
            if (limit < boardsPlayed)
                boardsPlayed = static_cast<int>(std::max(-32768.0, RoundHalfEven(limit)));
        }
        if (!line.startsWith(QLatin1String("board")))
            continue;
        const double number = Val(line.mid(5).section(QLatin1Char('='), 0, 0));
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString deal = line.mid(equals + 1, 26);
        const double rounded = RoundHalfEven(number);
        // A line without "=" gives equals -1, so the deal starts at "board" itself and fails on
        // its "r", which lies beyond "p".
        bool good = deal.size() == 26 && rounded >= 1 && rounded <= 32767;
        for (QChar c : deal)
            good = good && c >= QLatin1Char('a') && c <= QLatin1Char('p');
        if (!good) {
            badText_ = line;
            return false;
        }
        const int board = static_cast<int>(rounded);
        // Tested after the validity check, so a malformed line fails the reading even when its
        // board lies above the limit.
        if (board > boardsPlayed)
            break;
        if (board >= static_cast<int>(hands.size()))
            hands.resize(static_cast<std::size_t>(board) + 1);
        hands[static_cast<std::size_t>(board)].Deal = deal;
    }
    return true;
}

void ReadDlmHands(SessionState &s, const QString &path, const QString &file)
{
    s.BoardsPlayed = s.NumBoards;
    QString error;
    const auto bytes = ReadWholeFile(file, &error);
    if (!bytes) {
        ReportError(HandsPlace, 53, error, __LINE__);
        s.HandsLoaded = 0;
        return;
    }
    DlmReader reader;
    if (!reader.read(*bytes, s.Hands, s.BoardsPlayed)) {
        if (App().prompter)
            App().prompter->message(BadHandLineMessage(path, reader.badText()));
        s.HandsLoaded = 0;
        return;
    }
    s.HandsLoaded = -1;
}
