// The hand-record table and loading a file into it.
#include "hands/handrecords.h"

#include "core/appcontext.h"
#include "core/codec.h"
#include "core/prompter.h"
#include "core/settingsstore.h"
#include "engine/sessionstate.h"
#include "hands/dlmreader.h"
#include "hands/pbnreader.h"

#include <QDir>
#include <QFileInfo>

// Converts deals between card holders and letters, splits hand files into lines and guards access
// to the table by board number. DealFromHolders and HoldersFromDeal are inverses. OpenHandRecords
// first empties the table, then resolves the stored path to a real file and hands it to the reader
// for its extension. The readers call back into HandFileLines for their text and store records
// directly in the session's table.
QString DealFromHolders(const CardHolders &holders)
{
    QString deal(26, QLatin1Char('a'));
    for (int k = 0; k < 26; ++k) {
        // The mask keeps each holder in 0..3, so the letter stays within "a" to "p". South (2)
        // then West (3) gives 4 x 2 + 3 = 11, the letter "l".
        const int first = holders[static_cast<std::size_t>(2 * k)] & 3;
        const int second = holders[static_cast<std::size_t>(2 * k + 1)] & 3;
        deal[k] = QLatin1Char(static_cast<char>('a' + 4 * first + second));
    }
    return deal;
}

bool HoldersFromDeal(const QString &deal, CardHolders &holders)
{
    if (deal.size() != 26)
        return false;
    // Decoded into a local array, so that a bad letter halfway leaves the caller's holders whole.
    CardHolders out{};
    for (int k = 0; k < 26; ++k) {
        const int v = deal[k].toLower().unicode() - 'a';
        if (v < 0 || v > 15)
            return false;
        // Undoes the packing: "l" is 11, and 11 / 4 = 2 (South), 11 % 4 = 3 (West).
        out[static_cast<std::size_t>(2 * k)] = v / 4;
        out[static_cast<std::size_t>(2 * k + 1)] = v % 4;
    }
    holders = out;
    return true;
}

QStringList HandFileLines(const QByteArray &bytes)
{
    QByteArray body = bytes;
    // Left in place, the mark would stand before the first line's text and keep its tag from being
    // recognised.
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    const QString text = DecodeText(body);
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << text.mid(start, i - start);
        // CR LF counts as one line end; otherwise an empty line would follow each line and upset
        // the line numbers the PBN reader reports.
        if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines << text.mid(start);
    return lines;
}

int HandsUpperBound(const SessionState &s)
{
    // Converted to int before the subtraction, so an empty table gives -1 and not a huge unsigned
    // number.
    return static_cast<int>(s.Hands.size()) - 1;
}

DealRecord *GrowHands(SessionState &s, int board)
{
    if (board < 0)
        return nullptr;
    // Growing may move the records, so pointers taken earlier must not be used after this call.
    if (board > HandsUpperBound(s))
        s.Hands.resize(static_cast<std::size_t>(board) + 1);
    return &s.Hands[static_cast<std::size_t>(board)];
}

const DealRecord *HandRecordOf(const SessionState &s, int board)
{
    if (board < 0 || board > HandsUpperBound(s))
        return nullptr;
    return &s.Hands[static_cast<std::size_t>(board)];
}

static QString FindByBaseName(const QString &folder, const QString &base)
{
    // An empty name would make QDir look in the current directory.
    if (folder.isEmpty())
        return {};
    QDir dir(folder);
    if (!dir.exists())
        return {};
    const QStringList names = dir.entryList(QDir::Files);
    for (const QString &name : names) {
        if (name.compare(base, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    }
    return {};
}

QString ResolveHandFile(const QString &storedPath)
{
    if (storedPath.isEmpty())
        return {};
    if (QFileInfo(storedPath).isFile())
        return storedPath;
    QString path = storedPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QFileInfo(path).isFile())
        return path;
    const QString base = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1).trimmed();
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
        return {};
    // The path's own folder comes first, which finds a name differing only in case before the
    // other folders are tried.
    const QString folders[] = {QFileInfo(path).path(), Options().DuplimateFolder, App().appFolder};
    for (const QString &folder : folders) {
        const QString found = FindByBaseName(folder, base);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

static QString SessionFileName(const SessionState &s)
{
    return s.SessFileStem + QLatin1Char('.') + s.SessFileExt;
}

void OpenHandRecords(SessionState &s, const QString &path)
{
    // Done before the file is looked for, so a failed load cannot leave another file's deals in
    // the table.
    s.Hands.assign(2, DealRecord{});
    const QString file = ResolveHandFile(path);
    if (file.isEmpty()) {
        if (s.QuietHandLoad != -1 && App().prompter)
            App().prompter->message("File " + SessionFileName(s) + " - the hands record file " + path +
                                    " does not exist");
        s.HandsLoaded = 0;
        return;
    }
    // Cleared here because the PBN reader only raises these flags and the Duplimate reader does
    // not touch them.
    s.DDLoaded = 0;
    s.OptimumLoaded = 0;
    // The kind of file is told by the stored name, which is what the user chose.
    const QString extension = s.HandFile.right(3).toLower();
    if (extension == QLatin1String("dlm")) {
        ReadDlmHands(s, path, file);
    } else if (extension == QLatin1String("pbn")) {
        ReadPbnHands(s, path, file);
    } else if (s.QuietHandLoad != -1 && App().prompter) {
        App().prompter->message("File " + SessionFileName(s) + "\r\nUnkown file format for hands record file -\r\n" +
                                path);
    }
}
