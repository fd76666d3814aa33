// Finding pre-dealt hand records by the session's date.
#include "hands/predealt.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/settingsstore.h"
#include "core/textutil.h"
#include "engine/sessionstate.h"
#include "hands/handrecords.h"

#include <QDir>
#include <QFileInfo>

// Looks for a hand file whose name begins with the session's date and loads it if the user agrees.
// FindPreDealtHands follows one of two routes: when the hand folder lies under an "events" folder
// it searches the dated event folders, otherwise the hand folder itself. Both routes filter names
// with IsDatedOn, settle on one with ChooseDated, ask through Offer and load through Take. The
// session and the options change only in Take, so a refusal or a failed search leaves them alone
// and returns an empty path.
bool IsDatedOn(const QString &name, const QDate &day)
{
    // Needed because two invalid dates compare equal in Qt, so an impossible date in a name would
    // otherwise match a session without a date.
    if (!day.isValid())
        return false;
    // The leading digits, leading zeros kept, so that a date of 2000 to 2009
    // written as six digits keeps its length.
    QString digits;
    for (QChar c : name.trimmed()) {
        // Blanks are skipped, so "2024 05 07" reads as eight digits.
        if (c == QLatin1Char(' '))
            continue;
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        digits += c;
    }
    const int length = static_cast<int>(digits.size());
    if (length != 6 && length != 8)
        return false;
    // Whatever precedes the last four digits is the year, two digits or four.
    int year = digits.left(length - 4).toInt();
    const int month = digits.mid(length - 4, 2).toInt();
    const int date = digits.mid(length - 2, 2).toInt();
    // A short year takes the session's century: "240507" against a day in 2024 gives 24 + 2000 =
    // 2024.
    if (length == 6)
        year += day.year() - day.year() % 100;
    return QDate(year, month, date) == day;
}

QString TimeSuffix(int sessionTime)
{
    if (sessionTime == 1)
        return QStringLiteral("a");
    if (sessionTime == 2)
        return QStringLiteral("e");
    return {};
}

int ChooseDated(const QStringList &dated, const QString &suffix)
{
    if (dated.isEmpty())
        return -1;
    // The suffix only decides between several candidates and may stand anywhere in the name: of
    // "240507a" and "240507e", "e" picks the second. Without a match the first is used.
    if (dated.size() >= 2 && !suffix.isEmpty()) {
        for (int i = 0; i < dated.size(); ++i)
            if (dated[i].toLower().contains(suffix))
                return i;
    }
    return 0;
}

QString HandFolderPath(const QString &folder)
{
    QString f = folder;
    f.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // An empty folder stays empty, so that callers can still tell that none is set; a slash would
    // turn it into the root.
    if (!f.isEmpty() && !f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    return f;
}

QString EventsFolderOf(const QString &folder)
{
    const QString f = HandFolderPath(folder);
    const qsizetype at = f.toLower().indexOf(QLatin1String("/events/"));
    if (at < 0)
        return {};
    // The 8 characters of "/events/" are kept with their closing slash: "d:/club/Events/x/" has it
    // at 7 and gives "d:/club/Events/".
    return f.left(at + 8);
}

// The entry of the folder with this name, matched without regard to case.
static QString FindEntry(const QString &folder, const QString &name, QDir::Filters kind)
{
    QDir dir(folder);
    if (!dir.exists())
        return {};
    const QStringList names = dir.entryList(kind | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(n);
    return {};
}

QString EventHandFile(const QString &eventsFolder, const QString &event, const QString &extension)
{
    const QString eventDir = FindEntry(eventsFolder, event, QDir::Dirs);
    // Stopping here matters, as an empty folder name passed on to QDir would mean the current
    // directory.
    if (eventDir.isEmpty())
        return {};
    const QString dataDir = FindEntry(eventDir, QStringLiteral("data"), QDir::Dirs);
    if (dataDir.isEmpty())
        return {};
    // For the event "240507 Pairs" this looks for "data/240507 Pairs#1.pbn" inside the event's
    // folder.
    return FindEntry(dataDir, event + "#1" + extension, QDir::Files);
}

QStringList EventFolders(const QString &eventsFolder)
{
    QDir dir(eventsFolder);
    // Sorted by name, which fixes which event ChooseDated takes as the first.
    return dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

QString PreferredExtension(int duplimateType)
{
    return duplimateType == 1 ? QStringLiteral(".dlm") : QStringLiteral(".pbn");
}

QString OtherExtension(const QString &extension)
{
    return extension == QLatin1String(".pbn") ? QStringLiteral(".dlm") : QStringLiteral(".pbn");
}

static bool Offer(const SessionState &s, const QString &fileName)
{
    // With nobody to ask, the answer counts as no.
    if (!App().prompter)
        return false;
    const QString text = "Pre-dealt hands file found - " + fileName + "\r\ndated " +
                         FormatDate(s.SessionDate, QStringLiteral("dd mmm yyyy")) +
                         "\r\n\r\nDo you want you to use this?";
    return App().prompter->message(text, Buttons::YesNo) == Answer::Yes;
}

static QString Take(SessionState &s, const QString &path)
{
    // Must be set before loading, because OpenHandRecords takes the extension from HandFile and
    // not from its argument.
    s.HandFile = path;
    // Remembers the file's folder with its closing slash, so the next search starts from there.
    Options().DuplimateFolder = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
    OpenHandRecords(s, s.HandFile);
    return s.HandFile;
}

QString FindPreDealtHands(SessionState &s)
{
    const QString folder = HandFolderPath(Options().DuplimateFolder);
    const QString suffix = TimeSuffix(s.SessionTime);
    const QString extension = PreferredExtension(Options().DuplimateType);

    const QString events = EventsFolderOf(folder);
    // Once an events folder is recognised this route is final: each failure returns empty and the
    // plain folder is not searched.
    if (!events.isEmpty()) {
        QStringList dated;
        for (const QString &event : EventFolders(events))
            if (IsDatedOn(event, s.SessionDate))
                dated << event;
        const int chosen = ChooseDated(dated, suffix);
        if (chosen < 0)
            return {};
        const QString event = dated[chosen];
        // The preferred format wins when both exist; the other is tried only when it is absent.
        QString path = EventHandFile(events, event, extension);
        if (path.isEmpty())
            path = EventHandFile(events, event, OtherExtension(extension));
        if (path.isEmpty())
            return {};
        if (!Offer(s, QFileInfo(path).fileName()))
            return {};
        return Take(s, path);
    }

    if (folder.isEmpty())
        return {};
    QDir dir(folder);
    // Only the preferred extension is listed on this route.
    dir.setNameFilters({"*" + extension});
    QStringList dated;
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (IsDatedOn(name, s.SessionDate))
            dated << name;
    const int chosen = ChooseDated(dated, suffix);
    if (chosen < 0)
        return {};
    if (!Offer(s, dated[chosen]))
        return {};
    // Plain joining works because HandFolderPath has ended the folder with a slash.
    return Take(s, folder + dated[chosen]);
}
