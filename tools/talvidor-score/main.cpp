// talvidor-score: calculates session results files from the command line, as
// the traveller's "Results" command does but without asking anything, saves
// them and prints one line per pair: file,pair,total,percentage,place.
//
//   talvidor-score [--data DIR] [--settings DIR] [--quali-final] FILE...
//                                     each file calculated on its own
//   talvidor-score [--data DIR] [--settings DIR] [--quali-final] --combine FILE
//                                     all sections of FILE's session combined
//                                     into section 0, which is printed
//
// --data and --settings are the program's own: the score tables and the
// movements are those of the data folder (the program's folder unless
// --data names another), the settings those of that folder.
//
// The total, percentage and place are the ones the results window shows,
// to its decimals: each line of play ranked by the pairs' factored (and
// handicapped) totals; a pair the window does not list (the phantom, a pair
// that played no board) gets empty fields, and so do the percentages where
// the window shows none.
//
// A second session's file (extension "TW2") is scored as the two-session
// window scores it: session 1 of the same date is read first for its pairs'
// names. The event's quali-final choice is kept in no file: --quali-final
// says the event is one, and a final is then ranked with half of session 1
// carried in; session 1's results file must be there and every pair of the
// final must have its session-1 pair number, else the file gets its line on
// stderr and no place is printed.
//
// The pairs of a home v away match are shown as the window shows them: by
// Butler IMPs unless the file holds cross-IMPs (the file is saved first, by
// its own method), each club's pairs ranked apart. For a home
// v away match the pairs' lines are followed by the match as the results
// window shows it, under the teams-of-eight method the file holds: one line per side,
// home first, file,side,opponent,imps_for,imps_against,vps (the IMPs of the
// window's Imps boxes, the whole match once its second half has a result, else
// the first half), and, when both halves have results, one line per half and
// side, file,side,half,imps_for,imps_against.
//
// A handicap event's pairs ranked by match points (the results file does not
// say it is one: every session of a club whose option "Always assume a
// handicap event" is on, and any section that has a session handicap file
// beside its results file) are ranked with the handicaps they were scored
// with, which that file keeps; when they cannot be found there (or sections
// are combined, which leaves them out), the file gets its line on stderr and
// no place is printed.
//
// A file that cannot be read or calculated gets one line on stderr, is left
// unchanged, and the exit status is 1.
#include "engine/calculate.h"
#include "engine/combine.h"
#include "engine/contractscore.h"
#include "engine/impvp.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "engine/teamsmatch.h"
#include "results/pairsranking.h"
#include "results/resultsdisplay.h"
#include "core/appfolders.h"
#include "core/clock.h"
#include "core/outside.h"
#include "core/prompter.h"
#include "core/appcontext.h"
#include "core/scoretables.h"
#include "core/settingsstore.h"
#include "ebu/ebunumbers.h"
#include "members/membersfile.h"
#include "members/handicapevent.h"
#include "members/sessionhandicaps.h"
#include "names/twosession.h"
#include "engine/enginehooks.h"
#include "results/figures.h"
#include "movements/movementhooks.h"
#include "core/value.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace {

// Asks nothing: every message is kept, so that a failure can be told in one
// line, and answered with its first button.
class QuietPrompter : public Prompter {
public:
    Answer message(const QString &text, Buttons buttons, Icon, const QString &) override
    {
        texts << text;
        switch (buttons) {
        case Buttons::OKCancel:
        case Buttons::OK: return Answer::OK;
        case Buttons::RetryCancel: return Answer::Retry;
        case Buttons::AbortRetryIgnore: return Answer::Abort;
        default: return Answer::Yes;
        }
    }
    std::optional<QString> input(const QString &, const QString &, const QString &defaultText) override
    {
        return defaultText;
    }
    QStringList texts;
};

// The lines of a message joined into one.
QString OneLine(const QString &text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return t.simplified();
}

void Fail(const QString &file, const QString &why)
{
    std::fprintf(stderr, "talvidor-score: %s: %s\n", qPrintable(file), qPrintable(OneLine(why)));
}

// Where a results file sits: its session (the extension "TW2" marks session
// 2), its section (from the name's "S<n>") and the results folder above its
// year folder.
struct FilePlace {
    QString stem;
    QString ext;
    int session = 1;
    int section = 1;
    QString resFolder;
};

FilePlace PlaceOf(const QString &path)
{
    FilePlace f;
    const QFileInfo info(path);
    f.ext = info.suffix();
    f.stem = info.absolutePath() + QLatin1Char('/') + info.completeBaseName();
    f.session = f.ext.compare(QLatin1String("TW2"), Qt::CaseInsensitive) == 0 ? 2 : 1;
    const auto m = QRegularExpression(QStringLiteral("S(\\d+)$"), QRegularExpression::CaseInsensitiveOption)
                       .match(info.completeBaseName());
    if (m.hasMatch())
        f.section = m.captured(1).toInt();
    QDir year = info.absoluteDir();
    year.cdUp();
    f.resFolder = year.absolutePath() + QStringLiteral("/RES");
    return f;
}

// Checks that the file reads whole, without touching it or any state in use;
// *date (when given) takes its session's date.
bool Readable(const QString &path, int session, int section, QString *why, QDate *date = nullptr)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("cannot be opened: ") + file.errorString();
        return false;
    }
    SessionState scratch;
    scratch.CurSession = session;
    scratch.CurSection = section;
    QString error;
    if (!ReadResultsFileBytes(scratch, file.readAll(), &error)) {
        *why = QStringLiteral("not a readable results file: ") + error;
        return false;
    }
    if (scratch.NumSets < 1) {
        *why = QStringLiteral("no movement has been chosen for this session");
        return false;
    }
    if (date)
        *date = scratch.SessionDate;
    return true;
}

// The event the files belong to, as far as the command line and the file's
// name tell it.
void ReadyEvent(SessionState &s, const FilePlace &place, bool qualiFinal)
{
    s.QualiFinal = qualiFinal ? -1 : 0;
    s.NumSessions = qualiFinal || place.session == 2 ? 2 : 1;
}

// A second session's file is scored as the two-session window scores it:
// session 1's pairs are read first (their names, and in a quali-final their
// places), then the file is loaded. False (and a line on stderr) when session
// 1 cannot be read.
bool LoadAfterSessionOne(SessionState &s, const QString &path, const FilePlace &place, const QDate &date,
                         QuietPrompter &prompter)
{
    SessionState one;
    one.SessionDate = date;
    one.CurSession = 1;
    one.CurSection = 1;
    BuildResultsFileName(one);
    const QString first = ResultsFilePath(one);
    QString why;
    if (!QFileInfo::exists(first)) {
        Fail(path, QStringLiteral("session 1 of this event cannot be found: ") + first + QStringLiteral(" is missing"));
        return false;
    }
    if (!Readable(first, 1, 1, &why)) {
        Fail(path, QStringLiteral("session 1 of this event cannot be read: ") + first + QStringLiteral(" ") + why);
        return false;
    }
    s.SessionDate = date;
    prompter.texts.clear();
    GetSess1Info(s);
    if (!prompter.texts.isEmpty()) {
        Fail(path, QStringLiteral("session 1 of this event cannot be read: ") + prompter.texts.first());
        return false;
    }
    s.CurSession = place.session;
    s.CurSection = place.section;
    s.SessFileStem = place.stem;
    s.SessFileExt = place.ext;
    return true;
}

// A final ranks each pair with its session-1 score carried in: a pair that
// played without a session-1 pair number would be ranked without it.
bool FinalPairsKnown(const QString &path, const SessionState &s)
{
    if (!s.InFinal)
        return true;
    // The same pairs the window asks about.
    const QList<int> missing = FinalPairsWithoutSession1(s);
    if (missing.isEmpty())
        return true;
    QStringList unknown;
    for (int p : missing)
        unknown << QString::number(p);
    Fail(path, QStringLiteral("a final whose session-1 scores cannot be carried in: no session-1 pair for pair ") +
                   unknown.join(QStringLiteral(", ")));
    return false;
}

// The pairs as the results window shows them: a match's pairs by their IMPs
// (the window turns match points and aggregates into Butler IMPs, without
// saving them) and each club's pairs ranked apart, for the part of the match
// the window opens on.
void PrintPairs(QTextStream &out, const QString &file, SessionState &s)
{
    const QString method = PairsMethodShown(s);
    if (method != s.ScoreMethod) {
        s.ScoreMethod = method;
        SetMethodPrecision(s);
        CalculateSession(s, 0);
    }
    const int part = IsTeamsMatch(s) && !SecondHalfPlayed(s) ? 1 : 0;
    const PairsRanking ranking = RankPairsAsShown(s, part);
    const int decimals = PairTotalDecimals(s);
    for (int p = 1; p <= s.NumPairs; ++p) {
        const RankedPair *ranked = ranking.find(p);
        QString total, percent, place;
        if (ranked && ranked->placed) {
            total = RoundedFigureText(ranked->score, decimals);
            if (ranking.percentages)
                percent = RankedPercentText(*ranked);
            place = ranked->place.trimmed();
        }
        out << file << ',' << p << ',' << total << ',' << percent << ',' << place << '\n';
    }
}

// A club's name as one field: quoted when it holds a comma or a quote.
QString Field(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')))
        return text;
    QString t = text;
    t.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// The match of a home v away session as the results window shows it on
// opening: its Imps boxes for the part shown, then each half.
void PrintMatch(QTextStream &out, const QString &file, SessionState &s)
{
    if (!IsTeamsMatch(s))
        return;
    const int kept = s.HalfShown;
    const bool bothHalves = SecondHalfPlayed(s);
    // Index 0 of the boxes is the home side (side 2), index 1 the away side.
    const int sideOf[2] = {2, 1};
    s.HalfShown = bothHalves ? 0 : 1;
    ResultsDisplay d = DisplayResults(s, 2);
    for (int i = 0; i < 2; ++i)
        out << file << ',' << Field(d.teamName[i]) << ',' << Field(d.teamName[1 - i]) << ',' << d.gross[i] << ','
            << d.gross[1 - i] << ',' << FormatGeneral(s.MatchVPs(sideOf[i]).toDouble(), 7) << '\n';
    if (bothHalves) {
        for (int half = 1; half <= 2; ++half) {
            s.HalfShown = half;
            d = DisplayResults(s, 2);
            for (int i = 0; i < 2; ++i)
                out << file << ',' << Field(d.teamName[i]) << ',' << half << ',' << d.gross[i] << ','
                    << d.gross[1 - i] << '\n';
        }
    }
    s.HalfShown = kept;
}

// As "Results" does: an affiliated club's players without an EBU number take
// their members' numbers (not in a two-session event's second session).
void FillMembersEbuNumbers(SessionState &s)
{
    if (Options().Affiliated != 0 && s.CurSession != 2)
        FillEBUNumbers(s, false);
}

// A handicap event's players take the handicaps the section was scored
// with; false (and a line on stderr) when they cannot all be found.
bool TakeHandicaps(const QString &path, const QString &han, SessionState &s)
{
    const QString cannot = QStringLiteral("a handicap event whose handicaps cannot be found: ");
    QString why;
    const auto lines = ReadSessionHandicaps(han, &why);
    if (!lines) {
        Fail(path, cannot + why);
        return false;
    }
    const QStringList missing = TakeSessionHandicaps(s, *lines);
    if (!missing.isEmpty()) {
        Fail(path, cannot + QStringLiteral("none for ") + missing.join(QStringLiteral(", ")) +
                       QStringLiteral(" in ") + han);
        return false;
    }
    return true;
}

// Loads, calculates and saves one section; false (and a line on stderr) when
// the file is bad or has nothing to calculate.
bool ScoreOne(const QString &path, bool qualiFinal, QuietPrompter &prompter, QTextStream &out)
{
    const FilePlace place = PlaceOf(path);
    QString why;
    QDate date;
    if (!Readable(path, place.session, place.section, &why, &date)) {
        Fail(path, why);
        return false;
    }
    App().resFolder = place.resFolder;
    SessionState s;
    ReadyEvent(s, place, qualiFinal);
    s.CurSession = place.session;
    s.CurSection = place.section;
    s.SessFileStem = place.stem;
    s.SessFileExt = place.ext;
    if (place.session == 2 && !LoadAfterSessionOne(s, path, place, date, prompter))
        return false;
    prompter.texts.clear();
    if (!LoadResultsFile(s)) {
        Fail(path, prompter.texts.value(0, QStringLiteral("cannot be read")));
        return false;
    }
    const QString han = SessionHandicapPath(place.stem, place.ext);
    s.Handicapped = IsHandicapEvent(s, han) ? -1 : 0;
    if (s.Handicapped != 0 && !TakeHandicaps(path, han, s))
        return false;
    SetImpTable(s);
    s.CalcPrompts = 0;
    CalculateSession(s, 0);
    if (s.CalcOK != -1) {
        Fail(path, s.InFinal ? QStringLiteral("session 1, whose scores the final carries in, has no results")
                             : QStringLiteral("No results have been entered"));
        return false;
    }
    if (!FinalPairsKnown(path, s))
        return false;
    FillMembersEbuNumbers(s);
    // Save to the very file given, whatever name the date would build.
    s.SessFileStem = place.stem;
    s.SessFileExt = place.ext;
    SaveResultsFile(s);
    if (!s.SaveOK) {
        Fail(path, prompter.texts.value(prompter.texts.size() - 1, QStringLiteral("cannot be saved")));
        return false;
    }
    PrintPairs(out, path, s);
    PrintMatch(out, path, s);
    return true;
}

// Combines all sections of the session that `path` belongs to.
bool CombineAll(const QString &path, bool qualiFinal, QuietPrompter &prompter, QTextStream &out)
{
    const FilePlace place = PlaceOf(path);
    QString why;
    QDate date;
    if (!Readable(path, place.session, 1, &why, &date)) {
        Fail(path, why);
        return false;
    }
    App().resFolder = place.resFolder;
    SessionState s;
    ReadyEvent(s, place, qualiFinal);
    s.CurSession = place.session;
    s.CurSection = 1;
    s.SessFileStem = place.stem;
    s.SessFileExt = place.ext;
    if (place.session == 2 && !LoadAfterSessionOne(s, path, place, date, prompter))
        return false;
    s.CurSection = 1;
    prompter.texts.clear();
    if (!LoadResultsFile(s)) {
        Fail(path, prompter.texts.value(0, QStringLiteral("cannot be read")));
        return false;
    }
    // Every section must read whole before section 0 is built from them.
    bool handicaps = false;
    for (int section = 1; section <= s.NumSections; ++section) {
        s.CurSection = section;
        BuildResultsFileName(s);
        const QString file = ResultsFilePath(s);
        if (!Readable(file, place.session, section, &why)) {
            Fail(file, why);
            return false;
        }
        handicaps = handicaps || IsHandicapEvent(s, SessionHandicapPath(s.SessFileStem, s.SessFileExt));
    }
    // Combining reads each section from its results file, which has no place
    // for handicaps: the combined ranking would leave them out.
    if (handicaps) {
        Fail(path, QStringLiteral("the sections of a handicap event are not combined: the combined ranking would "
                                  "leave out their handicaps"));
        return false;
    }
    SetImpTable(s);
    s.CalcPrompts = 0;
    CombineSections(s);
    if (s.CalcOK != -1) {
        Fail(path, s.InFinal ? QStringLiteral("session 1, whose scores the final carries in, has no results")
                             : QStringLiteral("No results have been entered"));
        return false;
    }
    if (!FinalPairsKnown(path, s))
        return false;
    FillMembersEbuNumbers(s);
    if (!s.SaveOK) {
        Fail(path, prompter.texts.value(prompter.texts.size() - 1, QStringLiteral("cannot be saved")));
        return false;
    }
    PrintPairs(out, ResultsFilePath(s), s);
    PrintMatch(out, ResultsFilePath(s), s);
    return true;
}

// The data folder's score tables; the shipped ones when it has none (as the
// program would seed it). False with the reason when the file is bad.
bool ReadScoreTables(const AppFolders &folders, QString *why)
{
    QString path = folders.dataFolder + QStringLiteral("/scores.csv");
    if (!QFileInfo::exists(path))
        path = folders.programFolder + QStringLiteral("/scores.csv");
    QFile file(path);
    if (!file.exists())
        return true;  // the standard tables, which the shipped file holds
    if (!file.open(QIODevice::ReadOnly)) {
        *why = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    const ScoreTablesRead r = ParseScoreTables(file.readAll(), TheScoreTables());
    if (r.stage != ScoreTablesRead::Ok) {
        *why = path + QStringLiteral(" needs updating for this version");
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const char *usage = "usage: talvidor-score [--data DIR] [--settings DIR] [--quali-final] [--combine] FILE...\n";
    const AppFolders folders = ParseAppFolders(app.arguments(), QCoreApplication::applicationDirPath());
    if (!folders.error.isEmpty()) {
        std::fprintf(stderr, "talvidor-score: %s\n%s", qPrintable(folders.error), usage);
        return 2;
    }
    // What is left once the program's folder options are taken out.
    QStringList files = folders.others;
    const bool combine = files.removeAll(QStringLiteral("--combine")) > 0;
    const bool qualiFinal = files.removeAll(QStringLiteral("--quali-final")) > 0;
    if (files.isEmpty()) {
        std::fputs(usage, stderr);
        return 2;
    }

    QuietPrompter prompter;
    Clock clock;
    Outside outside;
    AppContext ctx;
    ctx.prompter = &prompter;
    ctx.clock = &clock;
    ctx.outside = &outside;
    SetApp(ctx);
    InstallAppFolders(folders);
    QString why;
    if (!ReadScoreTables(folders, &why)) {
        std::fprintf(stderr, "talvidor-score: %s\n", qPrintable(why));
        return 2;
    }
    // The settings of this data folder, as the program chooses them.
    SettingsStore store(folders.settingsFolder);
    App().settings = &store;
    ChooseSettingsTree();
    ReadSettings();
    // The club's members, for their EBU numbers.
    TheMembers().MembersPath = App().dataPath(QStringLiteral("Membersh.dat"));
    if (QFileInfo::exists(TheMembers().MembersPath))
        LoadMembersFile();
    // The service the calculation calls on every load: the movement reload.
    // Nothing else is installed, so no window can open.
    InstallMovementHooks();
    // A final carries session 1 in as the two-session window has it do.
    TheEngineHooks().carryForward = [](SessionState &s) { CarrySession1Forward(s); };

    QTextStream out(stdout);
    bool allOk = true;
    for (const QString &file : files) {
        const bool ok =
            combine ? CombineAll(file, qualiFinal, prompter, out) : ScoreOne(file, qualiFinal, prompter, out);
        allOk = allOk && ok;
        out.flush();
    }
    App().settings = nullptr;
    return allOk ? 0 : 1;
}
