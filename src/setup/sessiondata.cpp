#include "setup/sessiondata.h"

#include "core/appcontext.h"
#include "core/errorreport.h"
#include "core/prompter.h"
#include "core/safefile.h"
#include "core/scoretables.h"
#include "core/textutil.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "setup/sectionpaths.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <array>
#include <optional>

#include <cstdio>

namespace {

// The sessions a change handles: both of a two-session event once its
// second session is set up, else the first only.
int SessionsToHandle(const SessionState &s)
{
    if (s.NumSessions >= 2)
        return s.SessionSetUp[2] ? 2 : 1;
    return 1;
}

void Load(SessionState &s, int session, int section, const QDate &date)
{
    s.CurSession = session;
    s.CurSection = section;
    BuildResultsFileName(s, s.SessFileStem, s.SessFileExt, date);
    LoadResultsFile(s);
}

// One file of the move: where it is and where it goes; what the target held
// before, to put back on a roll-back.
struct Move {
    int session = 1;
    int section = 1;
    bool results = true;  // a results file rewritten; else a side file renamed
    QString from;  // none: `to` is only moved aside
    QString to;
    std::optional<QByteArray> replaced;
    bool done = false;
    // The session's section list, which every file carries (section 1's is read).
    int sections = 1;
    std::array<QString, 27> names{};
};

void Ask(const QString &text) { if (App().prompter) App().prompter->message(text, Buttons::OK); }

// Renames a file over another in one step: when it fails, both stay as they were.
bool RenameOver(const QString &from, const QString &to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

}  // namespace

void RetitleSessionFiles(SessionState &s, const QString &title)
{
    const int keepSession = s.CurSession;
    const int keepSection = s.CurSection;
    bool failed = false;
    for (int session = 1; session <= SessionsToHandle(s) && !failed; ++session) {
        Load(s, session, 1, s.SessionDate);
        const int sections = s.NumSections;
        for (int c = 1; c <= sections && !failed; ++c) {
            Load(s, session, c, s.SessionDate);
            s.SessionTitle = title;
            SaveResultsFile(s);
            failed = !s.SaveOK;
        }
    }
    Load(s, keepSession, keepSection, s.SessionDate);
}

QString NewDateOverwriteQuestion(const SessionState &s, const QDate &newDate)
{
    return QStringLiteral("You have chosen a new date but you already have a results file for the\r\n") +
           (s.SessionTime == 2 ? QStringLiteral("evening") : QStringLiteral("afternoon")) +
           QStringLiteral(" session on ") + FormatDate(newDate, QStringLiteral("dd mmmm yyyy")) + LineFeed +
           QStringLiteral("Do you wish to overwrite it?");
}

DateChange ChangeSessionDate(SessionState &s, const QDate &newDate, const QString &newTitle)
{
    const QDate oldDate = s.SessionDate;
    const int keepSession = s.CurSession;
    const int keepSection = s.CurSection;
    const int sessionTime = s.SessionTime;

    // The whole move is worked out before anything is written.
    QList<Move> moves;
    for (int session = 1; session <= SessionsToHandle(s); ++session) {
        Load(s, session, 1, oldDate);
        const int sections = s.NumSections;
        const qsizetype first = moves.size();
        for (int c = 1; c <= sections; ++c)
            moves.append({session, c, true, SectionResultsPath(session, c, oldDate), SectionResultsPath(session, c, newDate), {}, false, 1, {}});
        // The combined sections go with them, so nothing of the session is left behind.
        if (QFileInfo::exists(SectionResultsPath(session, 0, oldDate)))
            moves.append({session, 0, true, SectionResultsPath(session, 0, oldDate), SectionResultsPath(session, 0, newDate), {}, false, 1, {}});
        for (int c = 0; c <= sections; ++c) {
            // A terminals database goes with its write-ahead log and index:
            // results the control software left in the log are the database's.
            // A log or index at the new date that has no partner here is
            // another session's: left beside the database it would be applied
            // to it, so it is moved aside first (and put back on a roll-back).
            if (QFileInfo::exists(SectionSidePath(session, c, oldDate, QStringLiteral(".bws")))) {
                for (const QString &side : {QStringLiteral(".bws-wal"), QStringLiteral(".bws-shm")}) {
                    const QString stale = SectionSidePath(session, c, newDate, side);
                    if (!QFileInfo::exists(SectionSidePath(session, c, oldDate, side)) && QFileInfo::exists(stale))
                        moves.append({session, c, false, {}, stale, {}, false, 1, {}});
                }
            }
            for (const QString &side : {QStringLiteral(".bws"), QStringLiteral(".bws-wal"), QStringLiteral(".bws-shm"),
                                        QStringLiteral(".han")}) {
                const QString from = SectionSidePath(session, c, oldDate, side);
                const QString to = SectionSidePath(session, c, newDate, side);
                if (QFileInfo::exists(from))
                    moves.append({session, c, false, from, to, {}, false, 1, {}});
            }
        }
        for (qsizetype i = first; i < moves.size(); ++i) {
            moves[i].sections = sections;
            moves[i].names = s.SectionName;
        }
    }

    // Nothing stored at the new date is replaced without asking.
    bool clash = false;
    for (Move &m : moves) {
        if (QFileInfo::exists(m.to)) {
            clash = true;
            m.replaced = ReadWholeFile(m.to);
        }
    }
    s.SessionTime = sessionTime;
    if (clash && App().prompter &&
        App().prompter->message(NewDateOverwriteQuestion(s, newDate), Buttons::YesNo, Icon::Question) == Answer::No) {
        Load(s, keepSession, keepSection, oldDate);
        return DateChange::Refused;
    }
    // A file at the new date that could not be read cannot be put back.
    bool ok = true;
    for (const Move &m : moves)
        if (QFileInfo::exists(m.to) && !m.replaced)
            ok = false;

    for (Move &m : moves) {
        if (!ok)
            break;
        if (m.results) {
            // Each file is rewritten as it stands, with only its title and
            // date changed (its own master-point flag kept); nothing is
            // reloaded around it.
            SessionState t;
            t.CurSession = m.session;
            t.CurSection = m.section;
            t.NumSections = m.sections;
            t.SectionName = m.names;
            QString error;
            const auto bytes = ReadWholeFile(m.from, &error);
            ok = bytes && ReadResultsFileBytes(t, *bytes, &error);
            if (!ok) {
                ReportError(QStringLiteral("frmBasic"), 53, error + QStringLiteral(" in file ") + m.from, 6);
            } else {
                t.SessionTitle = newTitle;
                t.SessionDate = newDate;
                BuildResultsFileName(t, t.SessFileStem, t.SessFileExt, newDate);
                SaveResultsFile(t);
                ok = t.SaveOK != 0;
            }
            m.done = ok;
        } else if (m.from.isEmpty()) {
            // Moved aside: its bytes are kept in `replaced`.
            ok = QFile::remove(m.to);
            m.done = ok;
        } else {
            // In one step, so that a rename that fails leaves the file it
            // would have replaced as it was.
            ok = RenameOver(m.from, m.to);
            m.done = ok;
        }
    }

    if (ok) {
        for (const Move &m : moves)
            if (m.results)
                QFile::remove(m.from);
        s.SessionDate = newDate;
    } else {
        // Back as it was: the files written are removed, those replaced put
        // back. What cannot be put back is named, so that the message never
        // claims more than is true.
        QStringList notBack;
        for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
            const Move &m = *it;
            if (!m.done)
                continue;
            if (!m.results && !m.from.isEmpty() && !RenameOver(m.to, m.from)) {
                // The session's file stays where it went; what it replaced
                // cannot go back there without losing it.
                notBack << m.from + QStringLiteral(" (it is now ") + m.to + QLatin1Char(')');
                if (m.replaced)
                    notBack << m.to;
                continue;
            }
            if (m.replaced) {
                // Written over the session's copy in one step.
                if (!SaveFileSafely(m.to, *m.replaced).ok)
                    notBack << m.to;
            } else if (m.results) {
                QFile::remove(m.to);
            }
        }
        s.SessionDate = oldDate;
        if (notBack.isEmpty())
            Ask(QStringLiteral("Could not rename all files - old files remain unchanged"));
        else
            Ask(QStringLiteral("Could not rename all files - these could not be put back as they were:") + LineFeed +
                notBack.join(LineFeed) + LineFeed + QStringLiteral("All other files remain unchanged"));
    }
    const QDate finalDate = s.SessionDate;
    Load(s, keepSession, keepSection, finalDate);
    s.SessionTime = sessionTime;
    return ok ? DateChange::Moved : DateChange::RolledBack;
}
