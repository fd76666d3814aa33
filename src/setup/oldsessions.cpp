#include "setup/oldsessions.h"

#include "core/appcontext.h"
#include "core/clock.h"
#include "core/prompter.h"
#include "core/scoretables.h"
#include "core/textutil.h"
#include "ebu/ebunumbers.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "members/handicapevent.h"
#include "members/membersfile.h"
#include "members/sessionhandicaps.h"
#include "movements/movementfile.h"
#include "setup/sectionpaths.h"

#include <QFileInfo>

int FirstOldSessOption(const QTime &now, int aftEve)
{
    int option = now.hour() < 18 ? 1 : 0;
    if (aftEve == 1)
        option = 1;
    else if (aftEve == 2)
        option = 0;
    return option;
}

void ApplyOldSessOption(SessionState &s, int option)
{
    s.OldSessOption = option;
    if (option == 0 || option == 1) {
        s.SessionTime = 2 - option;
        s.NumSessions = 1;
    } else if (option == 2) {
        s.NumSessions = 2;
    } else if (option == 3) {
        s.SessionTime = 3;
        s.NumSessions = 1;
    }
}

QString OldSessOptionLabel(int option)
{
    static const char *captions[] = {"Evening", "Afternoon", "2-session", "Other"};
    if (option < 0 || option > 3)
        return {};
    return QString::fromLatin1(captions[option]) + QStringLiteral(" sessions:");
}

bool SessionStoredOn(const QDate &date)
{
    // Section 1 of the first session names the date, whatever the session
    // option: a two-session event's first session is stored there too.
    return QFileInfo::exists(SectionResultsPath(1, 1, date));
}

QList<QDate> FindOldSessions(const QDate &start)
{
    QList<QDate> found;
    if (!start.isValid())
        return found;
    const QDate oldest(start.year() - 2, 1, 1);
    const QString res = App().resFolder;
    // One existence test per day; a missing year folder is noticed once, so
    // that years with no results cost nothing.
    int yearChecked = 0;
    bool yearExists = false;
    for (QDate d = start; d >= oldest && found.size() < kOldSessionsListed; d = d.addDays(-1)) {
        if (d.year() != yearChecked) {
            yearChecked = d.year();
            yearExists = QFileInfo(res + QString::number(d.year())).isDir();
        }
        if (yearExists && SessionStoredOn(d))
            found.append(d);
    }
    return found;
}

QString TablesText(const SessionState &s)
{
    if (s.Phantom != 0)
        return QString::number(s.NumTables - 1) + QChar(0x00BD) + QStringLiteral(" tables");
    return QString::number(s.NumTables) + QStringLiteral(" tables");
}

QString OldSessionSummary(const SessionState &s)
{
    QStringList lines;
    lines << s.SessionTitle;
    lines << FormatDate(s.SessionDate, QStringLiteral("dddd dd mmmm yyyy"));
    if (s.NumSections > 1) {
        lines << QString::number(s.NumSections) + QStringLiteral(" sections");
    } else if (s.NumSets > 0) {
        lines << QString();
        lines << TablesText(s);
        lines << s.MovementDesc;
        lines << QString::number(s.Winners) + QStringLiteral(" winner movement");
        lines << s.ScoreMethod + QStringLiteral(" scoring");
        if (s.Handicapped)
            lines << QStringLiteral("Handicapped");
    } else {
        lines << QString();
        lines << QStringLiteral("Movement not yet entered");
    }
    if (s.Stratified)
        lines << QStringLiteral("Stratified");
    lines << QStringLiteral("Version ") + s.FileVersion;
    return lines.join(LineFeed);
}

bool ReloadsMovementPairs(const QString &fileVersion)
{
    // Compared character by character, as text: "10.2" sorts before "8.7".
    return QString::compare(fileVersion, QStringLiteral("8.7"), Qt::CaseSensitive) < 0;
}

bool AsksAboutOldVPScales(const SessionState &s, const QDate &today)
{
    return s.TeamsScoring == 3 && today >= QDate(2013, 7, 23) && s.SessionDate.isValid() &&
           s.SessionDate < QDate(2013, 9, 1);
}

QString OldVPScalesQuestion()
{
    return QStringLiteral("VP scales changed on 1 Sep 2013\r\nDo you wish to change to the new scales?\r\n\r\n"
                          "Yes - change to the new scales\r\nNo  - keep the old scales");
}

void ReadyStoredSession(SessionState &s, const MembersTable & /*members*/)
{
    if (ReloadsMovementPairs(s.FileVersion) && s.NumSets > 0)
        ReloadMovementPairs(s);
    for (int c = 1; c <= s.NumSections && c < int(s.SectionHandiDone.size()); ++c)
        s.SectionHandiDone[c] = 0;
    // By the session itself, as when it was set up: nothing left from the
    // session worked on before.
    s.UseEBU = SessionUsesEBU(s) ? -1 : 0;
    // The session's own choice: a session scored with terminals has its
    // terminals database beside its results file.
    s.UseBridgemates = QFileInfo::exists(s.SessFileStem + s.SessFileExt + QStringLiteral(".bws")) ? -1 : 0;
    // A handicap event by its own files (ReadStoredSession), never by what
    // was loaded before; opening it writes nothing beside it. Its players
    // start from the handicaps it was scored with, which Results asks for
    // again.
    s.Handicapped = IsHandicapEvent(s) ? -1 : 0;
    QString why;
    if (s.Handicapped && !TakeScoredHandicaps(s, &why) && App().prompter)
        App().prompter->message(
            QStringLiteral("The handicaps this session was scored with cannot be read:\r\n") + why, Buttons::OK,
            Icon::Warning);
    s.OldVPScales = 0;
    const QDate today = App().clock ? App().clock->today() : QDate::currentDate();
    if (AsksAboutOldVPScales(s, today)) {
        s.OldVPScales = -1;
        if (App().prompter &&
            App().prompter->message(OldVPScalesQuestion(), Buttons::YesNo, Icon::None) == Answer::Yes)
            s.OldVPScales = 0;
    }
}

bool ReadStoredSession(SessionState &s)
{
    // Nothing of the session or event worked on before: not its strata,
    // handicaps, quali-final or anything else its files do not say.
    s.StartAfresh(Afresh::Event);
    const bool read = LoadResultsFile(s);
    s.Handicapped = read && IsHandicapEvent(s) ? -1 : 0;
    return read;
}

QList<QDate> OldSessionsOrNewEvent(const QDate &start, bool twoSessions, bool *newEvent)
{
    QList<QDate> dates = FindOldSessions(start);
    const bool offered = twoSessions && start.isValid() && !SessionStoredOn(start);
    if (newEvent)
        *newEvent = offered;
    if (offered) {
        dates.prepend(start);
        while (dates.size() > kOldSessionsListed)
            dates.removeLast();
    }
    return dates;
}

QString NewEventSummary(const QDate &date)
{
    return FormatDate(date, QStringLiteral("dddd dd mmmm yyyy")) + LineFeed + LineFeed +
           QStringLiteral("New two-session event");
}

void ReadyNewTwoSessionEvent(SessionState &s, const QDate &date)
{
    s.SessionDate = date;
    s.NumSessions = 2;
    s.CurSession = 1;
    s.CurSection = 1;
    s.NumSections = 1;
    s.DateKnown = 0;
    // No movement until session 1 is set up, and nothing of the session the
    // list showed, or of an earlier event (its quali-final among them).
    s.StartAfresh(Afresh::Event);
    BuildResultsFileName(s);
}
