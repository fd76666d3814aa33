/*
 * Builds the sorted list of movement files the scorer picks from, words and records the club's
 * default movement, and holds the favourites read from disk. A list entry is one string, a
 * fixed-width description followed by the file name, so the name is recovered by position alone.
 * Building the list passes every file through the session's MovementPath and header fields, which
 * are left holding the last file read.
 */
#include "setup/movementlist.h"

#include "engine/sessionstate.h"
#include "movements/movementfile.h"
#include "core/appcontext.h"
#include "core/codec.h"
#include "core/errorreport.h"
#include "core/inifile.h"
#include "core/safefile.h"
#include "core/scoretables.h"

#include <QFileInfo>
#include <algorithm>

static constexpr int kEntryWidth = 80;

QString MovementListEntry(const QString &description, int numSets, const QString &fileName)
{
    QString head = description + " - " + QString::number(numSets) + " sets of boards";
    // Cutting before padding keeps the file name at column 80: a 95-character head loses its last
    // 15, a 30-character one gains 50 spaces.
    head = head.left(kEntryWidth).leftJustified(kEntryWidth, ' ');
    return head + fileName;
}

QString MovementEntryFile(const QString &entry)
{
    return entry.mid(kEntryWidth);
}

QStringList BuildMovementList(SessionState &s)
{
    QStringList entries;
    for (const QString &path : ListMovementFiles()) {
        s.MovementPath = path;
        // An unreadable file is reported by the reader and still listed, with
        // whatever the header fields hold, so the scorer sees it is there.
        ReadMovementHeader(s);
        entries << MovementListEntry(s.MovementDesc, s.NumSets, QFileInfo(path).fileName());
    }
    // Entries sort without regard to letter case, as the scorer reads them.
    std::stable_sort(entries.begin(), entries.end(), [](const QString &a, const QString &b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        // Entries differing only in case fall back to an exact comparison, so their order does not
        // depend on the folder's.
        return c != 0 ? c < 0 : a < b;
    });
    return entries;
}

QString DefaultClubLine(const QString &entry, const QString &defaultDesc, bool *makeDefaultEnabled)
{
    const bool isDefault = entry.startsWith(defaultDesc);
    if (makeDefaultEnabled)
        *makeDefaultEnabled = !isDefault;
    if (isDefault)
        return defaultDesc + " is the default club movement";
    return "To make this movement the default club movement click on MAKE DEFAULT";
}

QString MakeDefaultQuestion(const QString &defaultDesc, const QString &movementDesc)
{
    return "Do you wish to change the standard club movement" + LineFeed + "from: " + defaultDesc + LineFeed +
           "to:   " + movementDesc;
}

bool RecordDefaultMovement(SessionState &s, const QString &fileName)
{
    // The defaults are indexed by pairs: 7 tables with HalfTable 1 give 13.
    const int pairs = 2 * s.NumTables - s.HalfTable;
    QStringList &defaults = DefaultMovement();
    bool ok = true;
    if (pairs < 0 || pairs >= defaults.size()) {
        ReportError("frmMvmt", 9, "Subscript out of range", 2);
        ok = false;
    } else {
        defaults[pairs] = fileName;
    }
    SaveIniSettings();
    return ok;
}

QStringList ReadFavouritesFile(const QString &path)
{
    QStringList names;
    if (!QFileInfo::exists(path))
        return names;
    const auto bytes = ReadWholeFile(path);
    if (!bytes)
        return names;
    QString text = DecodeText(*bytes);
    text.replace("\r\n", "\n");
    QStringList lines = text.split('\n');
    // Only one empty piece is dropped, so blank lines earlier in the file stay as empty names.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();  // the last line's own line end
    for (QString line : lines) {
        line.remove('\r');
        qsizetype i = 0;
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        names << line.mid(i).trimmed();
    }
    return names;
}

QStringList &Favourites()
{
    static QStringList favourites;
    // One list lives for the whole run; callers get a reference and change it directly.
    return favourites;
}

void LoadFavourites()
{
    // Replaces the whole list, so a missing or unreadable file leaves it empty.
    Favourites() = ReadFavouritesFile(App().dataPath("favours.dat"));
}
