#include "setup/commitmovement.h"

#include "engine/contractscore.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "members/sessionhandicaps.h"
#include "movements/movementfile.h"
#include "movements/movetexts.h"
#include "core/clock.h"
#include "core/prompter.h"
#include "setup/sessionoptions.h"
#include "setup/sharedboards.h"
#include "setup/trashedfiles.h"
#include "core/appcontext.h"
#include "core/errorreport.h"
#include "setup/setuphooks.h"
#include "core/scoretables.h"
#include "core/settingsstore.h"
#include "core/textutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

static Answer ask(const QString &text, Buttons buttons = Buttons::YesNo)
{
    return App().prompter ? App().prompter->message(text, buttons, Icon::Question) : Answer::Yes;
}

static void tell(const QString &text)
{
    if (App().prompter)
        App().prompter->message(text, Buttons::OK);
}

QString BoardsQuestion(const SessionState &s, bool tooMany)
{
    const int boards = s.BoardsPerRound * s.RoundsToPlay;
    const int sitOut = boards - s.HalfTable * s.BoardsPerRound;
    QStringList lines;
    lines << "You have specified " + QString::number(s.RoundsToPlay) + " rounds to be played";
    lines << "with " + QString::number(s.BoardsPerRound) + " boards per round";
    lines << QString(tooMany ? "so " : "so only ") + QString::number(boards) + " boards will be played";
    if (s.Phantom != 0)
        lines << QString(tooMany ? "(" : "(only ") + QString::number(sitOut) + " for those sitting out)";
    lines << "Do you wish to continue?";
    return lines.join("\r\n");
}

QString OverwriteQuestion(const SessionState &s)
{
    QString when;
    if (s.NumSessions == 1)
        when = s.SessionTime == 2 ? "evening" : "afternoon";
    else
        when = "competition no. " + QString::number(s.CurSession);
    return "A file already exists for results for the" + LineFeed + when + " session on " +
           FormatDate(s.SessionDate, "dd mmmm yyyy") + LineFeed + "Do you wish to overwrite it?";
}

QString OverwriteEventQuestion(const SessionState &s)
{
    return "Files already exist for results for the" + LineFeed + "two-session event on " +
           FormatDate(s.SessionDate, "dd mmmm yyyy") + LineFeed + "Do you wish to overwrite them?";
}

// The session whose files carry the extension `ext`: "TW2" is session 2's.
static int SessionOfExtension(const QString &ext)
{
    return ext.compare("TW2", Qt::CaseInsensitive) == 0 ? 2 : 1;
}

QList<StoredFile> StoredSessionFiles(const SessionState &s)
{
    QList<StoredFile> files;
    const QFileInfo own(ResultsFilePath(s));
    const QDir folder = own.absoluteDir();
    if (!folder.exists())
        return files;
    // A one-session set-up leaves no second session behind to be combined
    // with it: a two-session event of the date is replaced whole.
    QStringList exts{QRegularExpression::escape(s.SessFileExt)};
    if (s.NumSessions == 1 && SessionOfExtension(s.SessFileExt) == 1)
        exts << "TW2";
    // <mmdd>S<section>.<ext>, and <mmdd>S<section><ext>.han / .bws beside it,
    // for every section of the date, 0 (combined) too.
    const QString stemName = own.completeBaseName();  // e.g. 1214S1
    const QString mmdd = QRegularExpression::escape(stemName.left(stemName.lastIndexOf('S')));
    const QString ext = "(" + exts.join('|') + ")";
    const QRegularExpression name("^" + mmdd + "S(\\d+)(?:\\." + ext + "|" + ext + "\\.(han|bws))$",
                                  QRegularExpression::CaseInsensitiveOption);
    for (const QFileInfo &fi : folder.entryInfoList(QDir::Files, QDir::Name)) {
        const auto m = name.match(fi.fileName());
        if (!m.hasMatch())
            continue;
        StoredFile f;
        f.path = fi.absoluteFilePath();
        f.section = m.captured(1).toInt();
        const QString suffix = m.captured(4).toLower();
        f.session = SessionOfExtension(suffix.isEmpty() ? m.captured(2) : m.captured(3));
        f.kind = suffix.isEmpty() ? StoredFile::Results : suffix == "han" ? StoredFile::Handicap : StoredFile::Terminals;
        files << f;
    }
    return files;
}

// Whether the files of sections 2 up to NumSections of the date are the
// session in hand's own when its section 1 is set up. They are while the
// session already stands: a one-session event gets further sections only
// once reopened, and a session of a two-session event that is set up, or
// whose date is settled, had them written after its section 1. The sections
// window sets a session up afresh (not yet set up, its date still to be
// chosen) and writes its further sections only after section 1 is saved:
// until then, whatever those sections have on disk is an older session's.
static bool FurtherSectionsAreOwn(const SessionState &s)
{
    if (s.NumSessions == 1 || s.DateKnown)
        return true;
    const int session = s.CurSession == 2 ? 2 : 1;
    return s.SessionSetUp[session] != 0;
}

static CommitResult commit(SessionState &s, int teamsMethodIndex)
{
    const ClubOptions &club = Options();

    // A movement file that could not be read leaves no shape to save.
    if (s.NumSets < 1 || s.TravRows < 1 || s.NumBoards < 1) {
        tell("The movement " + QFileInfo(s.MovementPath).fileName() + " could not be read." + LineFeed +
             "Please choose another movement");
        return CommitResult::Stopped;
    }

    // The scoring method: match points for pairs, the teams method for teams.
    if (s.TeamsScoring > 0) {
        s.TeamsScoring = 1 + teamsMethodIndex;
        int distance = 0;
        QString text;
        GetMovementText(s, distance, text);
        if (s.CurSection >= 0 && s.CurSection < int(s.EWMoveBeforePlay.size()))
            s.EWMoveBeforePlay[s.CurSection] = distance;
        if (s.Stratified) {
            tell("Stratification is not possible for teams and has been switched off");
            s.Stratified = 0;
        }
    } else {
        s.ScoreMethod = "Pairs";
    }
    SetMethodPrecision(s);

    // The number of boards against the club's preferred range.
    const int boards = s.BoardsPerRound * s.RoundsToPlay;
    const int sitOut = boards - s.HalfTable * s.BoardsPerRound;
    if (sitOut < club.PrefBoards[0] && ask(BoardsQuestion(s, false)) == Answer::No)
        return CommitResult::Stopped;
    if (boards > club.PrefBoards[1] && ask(BoardsQuestion(s, true)) == Answer::No)
        return CommitResult::Stopped;

    // Master points need at least 70% of the boards played.
    const QDate today = App().clock ? App().clock->today() : QDate::currentDate();
    if (today >= QDate(2016, 1, 1) && s.ShowMPs && double(s.RoundsToPlay) < 0.7 * double(s.NumRounds)) {
        if (ask("This session is not eligible for master points\r\nas competitors will not play at least 70% "
                "of the boards\r\nDo you wish to continue?") == Answer::No)
            return CommitResult::Stopped;
    }

    // The session's arrays, every traveller score "no result" (Null, which
    // is what the scoring tests for; an Empty score would read as a pass).
    s.DimSessionArrays();
    s.LoadIncomplete = false;  // a session set up afresh may be saved
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r)
            for (int f = 1; f <= 2; ++f)
                s.TravScore(b, r, f) = Value::null();

    // The pair table again, with the arrow switch of a one-winner choice.
    ReloadMovementPairs(s);

    // Rounds beyond those to be played are marked not played.
    if (s.RoundsToPlay == 0)
        s.RoundsToPlay = s.NumRounds;
    if (s.RoundNotPlayed.upper() < s.NumRounds)
        s.RoundNotPlayed.redim(s.NumRounds);
    for (int r = 1; r <= s.NumRounds; ++r)
        s.RoundNotPlayed(r) = r > s.RoundsToPlay ? 1 : 0;

    // Traveller order of every set.
    SharedBoardsInput in;
    in.numSets = s.NumSets;
    in.travRows = s.TravRows;
    in.unnumbered = s.TravelOptions[0] == 1;
    in.winners = s.Winners;
    in.phantom = s.Phantom;
    in.numRounds = s.NumRounds;
    in.pairStationary = &s.PairStationary;
    CheckSharedBoards(s.MovementSets, in);

    // Every board of a set gets the set's traveller rows.
    for (int b = 1; b <= s.NumBoards; ++b) {
        const int set = (b - 1) / s.BoardsPerRound + 1;
        for (int row = 1; row <= s.TravRows; ++row)
            for (int f = 0; f <= 2; ++f)
                s.TravPairs(b, row, f) = s.MovementSets.inRange(set, row, f) ? s.MovementSets(set, row, f) : 0;
    }

    BuildResultsFileName(s);

    // A stored session of the same date: asked once, for all its sections.
    // Sections 2 up to NumSections of a session that already stands are its
    // own; everything else of the date is the old session's and would be
    // read into the new one later, or written over by the empty further
    // sections. It goes to the trash, section 1 included, so that the
    // overwrite can be undone. What the trash cannot take is deleted, when
    // the director agrees, only once the new session has been saved in its
    // place; when the director keeps any file, the whole old session stays.
    QList<TrashedFile> trashed;
    QStringList outright;
    if (s.CurSection == 1) {
        const int ownSession = s.CurSession == 2 ? 2 : 1;
        const bool furtherOwn = FurtherSectionsAreOwn(s);
        QList<StoredFile> old;
        bool oldResults = false;
        bool otherSession = false;
        for (const StoredFile &f : StoredSessionFiles(s)) {
            if (furtherOwn && f.session == ownSession && f.section >= 2 && f.section <= s.NumSections)
                continue;
            old << f;
            if (f.kind == StoredFile::Results) {
                oldResults = true;
                otherSession = otherSession || f.session != ownSession;
            }
        }
        const QString question = otherSession ? OverwriteEventQuestion(s) : OverwriteQuestion(s);
        if (oldResults && ask(question, Buttons::YesNoDefaultNo) == Answer::No)
            return CommitResult::Stopped;
        QStringList toTrash;
        for (const StoredFile &f : old) {
            if (f.kind != StoredFile::Terminals) {
                toTrash << f.path;
                continue;
            }
            if (!oldResults)
                continue;
            // The control software may still hold the database open.
            if (TheSetupHooks().terminalsInUse(f.path)) {
                tell("The " + club.TerminalName + " file " + f.path + " cannot be deleted\r\n" +
                     "Please make sure that the " + club.TerminalName + " Control is not running and try again");
                return CommitResult::Stopped;
            }
            // Its log files would be read into a new database of the same name.
            toTrash << f.path;
            for (const char *log : {"-wal", "-shm"})
                if (QFileInfo::exists(f.path + log))
                    toTrash << f.path + log;
        }
        if (!TrashAllOrNone(toTrash, trashed, outright).isEmpty())
            return CommitResult::Stopped;
    }

    // The year folder.
    QDir().mkpath(QFileInfo(ResultsFilePath(s)).absolutePath());

    // Hand records: a cancelled choice does not stop the commit.
    s.HandFile.clear();
    if (s.HandsLoaded) {
        TheSetupHooks().offerPreDealtHands(s);
        if (s.Cancelled)
            s.Cancelled = 0;
    }

    // The empty session. When it cannot be saved (the save says so), the old
    // session comes back from the trash as it was.
    SaveResultsFile(s);
    if (!s.SaveOK) {
        Untrash(trashed);
        return CommitResult::Stopped;
    }
    // The new session stands in the old one's place: what the trash could
    // not take goes for good now, before anything (the terminals database)
    // could be read from it. Section 1's own file has just been written over.
    const QString saved = QFileInfo(ResultsFilePath(s)).absoluteFilePath();
    for (const QString &path : outright)
        if (QFileInfo(path).absoluteFilePath() != saved)
            DeleteOutright(path);
    // A handicap event is known by its session handicap file, so it is
    // written now, still empty: a session reopened before its handicaps are
    // entered is a handicap event all the same. A failed write is reported;
    // this run goes on as a handicap event.
    if (s.Handicapped)
        SaveSessionHandicaps(s);

    // With terminals, their subsystem readies the new session's database.
    if (s.UseBridgemates)
        TheSetupHooks().prepareTerminals(s);

    if (s.Cancelled) {
        s.Cancelled = 0;
        return CommitResult::Stopped;
    }
    return CommitResult::Committed;
}

CommitResult CommitMovement(SessionState &s, int teamsMethodIndex)
{
    try {
        return commit(s, teamsMethodIndex);
    } catch (const std::exception &) {
        // A movement whose tables do not fit its own counts: the session is
        // not saved and the director can choose again.
        ReportError("frmMvmt", 9, "Subscript out of range", 0);
        return CommitResult::Stopped;
    }
}
