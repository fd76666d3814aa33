/*
 * Prepares the sessions that the printout tests print, and reads the printed pages back. SetUp
 * points the application's shared settings and session at those of the test, so it has to come
 * before any event is made. An event is made by seeding its movement file, choosing and committing
 * the movement, typing a result for each row in play, replacing a few with special results, and
 * calculating last. Printouts are then captured as recorded drawing operations, or examined as PDF
 * files through the external tools pdftotext and pdftoppm.
 */
#include "printfixture.h"
#include "splitrecord.h"

#include "engine/calculate.h"
#include "engine/contractscore.h"
#include "engine/resultsfile.h"
#include "platform/printlayout.h"
#include "results/resultsdisplay.h"
#include "setup/commitmovement.h"
#include "setup/movementchoice.h"
#include "traveller/rowentry.h"
#include "traveller/travelupdate.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

namespace {

// There are 28 names, enough for 14 pairs before they repeat.
const QStringList Surnames = {"Abbott", "Baines", "Carver", "Dunlop", "Ellery", "Foster", "Garside",
                              "Hartley", "Ingram", "Jessop", "Kendall", "Lister", "Marsden", "Nuttall",
                              "Oldroyd", "Pickles", "Quarmby", "Rushworth", "Sutcliffe", "Thwaite",
                              "Umpleby", "Varley", "Whiteley", "Yeadon", "Ackroyd", "Brierley",
                              "Crowther", "Dewhirst"};

// Pair p takes the names at 2p - 2 and 2p - 1, counted from 0: pair 3 gets Ellery and Foster, and
// pair 15 starts again at Abbott. NumPairs must already be set by the movement.
void NamePlayers(SessionState &s)
{
    for (int p = 1; p <= s.NumPairs; ++p) {
        s.PlayerNames(p, 1) = Value(QStringLiteral("A ") + Surnames[(2 * p - 2) % Surnames.size()]);
        s.PlayerNames(p + s.NumPairs, 1) = Value(QStringLiteral("B ") + Surnames[(2 * p - 1) % Surnames.size()]);
    }
}

}  // namespace

// The application gets plain pointers to the fixture's store and session; both stay owned by the
// fixture and are valid no longer than the test.
void PrintTest::SetUp()
{
    store = std::make_unique<SettingsStore>(app.settingsFolder());
    store->setAppName(SettingsStore::AppNameFor(app.dataFolder()));
    App().settings = store.get();
    App().session = &s;
    Options().PrefBoards[0] = 18;
    Options().PrefBoards[1] = 26;
    Options().TravOption = 2;
    Options().ClubName = "Talvidor Bridge Club";
    ModPrint().ClearColumns();
}

void PrintTest::Seed(const QString &movement)
{
    // Only the movement in use: copying the whole shipped folder for every
    // test would cost more than the printouts.
    QDir().mkpath(app.dataFolder() + "/movement");
    app.seed("movement/" + movement);
    if (!seeded_)
        app.seed("scores.csv");
    seeded_ = true;
}

// The options are shared by the whole program, so they go back to their defaults; otherwise the
// next test would inherit this one's.
void PrintTest::TearDown()
{
    Options() = ClubOptions();
}

// Enters a contract as typed, then stores the two scores worked out from it, and the lead if one
// is given. A failed ASSERT leaves this function alone, so the caller carries on with its next
// row.
void PrintTest::Play(int board, int row, const QString &typed, const QString &lead)
{
    const ContractOutcome out = ApplyContractText(s, board, row, typed, false);
    ASSERT_EQ(out.kind, ContractOutcome::Accepted) << typed.toStdString();
    StoreRowResult(s, board, row, out.ns, out.ew);
    if (!lead.isEmpty())
        ASSERT_TRUE(ApplyLeadText(s, board, row, lead).accepted) << lead.toStdString();
}

// MakeTeams2 has already calculated by Butler, so the precision and all results are worked out
// again for the new method before the file is written. An ASSERT can't be used in a function that
// returns a value; a failed save is reported by ADD_FAILURE and gives an empty path.
QString PrintTest::SaveTeams2ScoredByMatchPoints()
{
    MakeTeams2();
    s.ScoreMethod = "Pairs";
    SetMethodPrecision(s);
    Calculate();
    BuildResultsFileName(s);
    SaveResultsFile(s);
    if (s.SaveOK != -1) {
        ADD_FAILURE() << "the match could not be saved";
        return {};
    }
    return ResultsFilePath(s);
}

// Returns the code that stands for the split score; the caller still has to store it as the score
// of the row.
int PrintTest::Split(int board, int row, int side, int pct1, int score1, int pct2, int score2)
{
    return AddSplit(s, board, row, side, {{pct1, score1}, {pct2, score2}});
}

// CalcPrompts is 0 just for the calculation and -1 afterwards, whatever it was before. The last
// two calls fill the Butler and gross half totals kept in the session; the display itself is
// dropped.
void PrintTest::Calculate()
{
    s.CalcPrompts = 0;
    CalculateSession(s);
    s.CalcPrompts = -1;
    GetButler(s);
    DisplayResults(s, 2);
}

void PrintTest::MakeTeams2(int t8Scoring) { MakeTeams("TEAMS2.CTT", t8Scoring); }

void PrintTest::MakeTeams(const QString &file, int t8Scoring)
{
    Seed(file);
    s.WeightedCount = 0;  // as "1 session" empties the split-score store
    s.SessionDate = QDate(2026, 12, 14);
    ChooseMovement(s, file, Options());
    // Queued ahead, because nobody can answer while CommitMovement runs.
    app.prompter.answer(Answer::Yes);
    app.prompter.answer(Answer::Yes);
    ASSERT_EQ(CommitMovement(s, 1), CommitResult::Committed);
    s.SessionTitle = "Riverside v Hilltop";
    s.TeamNames[1] = "Riverside";
    s.TeamNames[2] = "Hilltop";
    s.T8Scoring = t8Scoring;
    s.ScoreMethod = "Butler";
    SetMethodPrecision(s);
    NamePlayers(s);
    const QStringList contracts = {"4s=n", "3n-1e", "4s+1n", "2hx-2w", "3n=s", "4h-1n", "6d=e", "1n+2w"};
    const QStringList leads = {"h4", "sk", "c10", "dq", "s3", "h2", "ca", "d7"};
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r) {
            // One index serves both lists, so they must stay equally long. Board 1 row 1 gives (3
            // + 1) % 8 = 4, "3n=s" with lead "s3"; the next row takes the next contract, so
            // neighbouring tables differ.
            const int k = (b * 3 + r) % contracts.size();
            Play(b, r, contracts[k], leads[k]);
        }
    Play(2, 1, "p");                                   // passed out at one table
    // Play leaves the lead alone when none is given, so the text from the loop has to be cleared
    // here.
    s.TravText(2, 1, 3).clear();
    StoreRowResult(s, 3, 2, Value(9003), Value(9001)); // Ave+ / Ave-
    // Each side needs its own record, with the signs reversed: 60% of 620 and 40% of -100 average
    // 332 for North-South and -332 for East-West.
    const int nsSplit = Split(5, 3, 1, 60, 620, 40, -100);
    const int ewSplit = Split(5, 3, 2, 60, -620, 40, 100);
    StoreRowResult(s, 5, 3, Value(nsSplit), Value(ewSplit));
    Calculate();
}

void PrintTest::MakeMitchell7()
{
    Seed("MITCH07.CTM");
    s.WeightedCount = 0;
    s.SessionDate = QDate(2026, 12, 15);
    ChooseMovement(s, "MITCH07.CTM", Options());
    app.prompter.answer(Answer::Yes);
    app.prompter.answer(Answer::Yes);
    ASSERT_EQ(CommitMovement(s, 1), CommitResult::Committed);
    s.SessionTitle = "Tuesday pairs";
    NamePlayers(s);
    const QStringList contracts = {"4s=n", "3n-1e", "4s+1n", "2hx-2w", "3n=s", "4h-1n", "6d=e", "1n+2w", "2s+1s"};
    const QStringList leads = {"h4", "sk", "c10", "dq", "s3", "h2", "ca", "d7", "ht"};
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r) {
            // The range is tested first, as the pair may be read only for an existing row; pair 0
            // means nobody plays there.
            if (!s.TravPairs.inRange(b, r, 2) || s.TravPairs(b, r, 1) == 0)
                continue;
            // Rows step by 2 through nine contracts, so no contract comes twice on a board within
            // nine rows.
            const int k = (b * 5 + r * 2) % contracts.size();
            Play(b, r, contracts[k], leads[k]);
        }
    Play(1, 2, "p");
    s.TravText(1, 2, 3).clear();
    StoreRowResult(s, 4, 1, Value(9002), Value(9002));
    Calculate();
}

// Needs at least one finished job.
RecordingPrintSurface &PrintTest::last()
{
    return app.printers.finished.back();
}

// Page size and device are set before the job opens. If nothing was printed, the failure is noted
// and an empty surface added, so the caller still gets a valid reference. That reference holds
// until the next call clears the jobs.
RecordingPrintSurface &PrintTest::record(const std::function<void()> &printout, double width, double height,
                                        const QString &device)
{
    app.printers.width = width;
    app.printers.height = height;
    app.printers.deviceName = device;
    app.printers.finished.clear();
    printout();
    EXPECT_FALSE(app.printers.finished.empty()) << "no job was opened";
    if (app.printers.finished.empty())
        app.printers.finished.emplace_back();
    return last();
}

// Finds the first text that matches entirely, or gives -1. The right edge is estimated at 12 units
// per character and point of size: four characters at size 10 end 480 units after x.
double PrintTest::xOf(const RecordingPrintSurface &p, const QString &text, bool right)
{
    for (const auto &op : p.ops)
        if (op.kind == RecordingPrintSurface::Op::Text && op.text == text)
            return right ? op.x + text.size() * op.size * 12.0 : op.x;
    return -1;
}

double PrintTest::yOf(const RecordingPrintSurface &p, const QString &text)
{
    for (const auto &op : p.ops)
        if (op.kind == RecordingPrintSurface::Op::Text && op.text == text)
            return op.y;
    return -1;
}

// An empty text also results when pdftotext is absent, fails or takes over 30 seconds.
QString PdfText(const QString &pdf)
{
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Returns the number of pages, counted from the image files named after `stem`; images left there
// by an earlier run would be counted too, so use a fresh stem.
int PdfToPng(const QString &pdf, const QString &stem)
{
    QProcess p;
    p.start("pdftoppm", {"-png", "-r", "60", pdf, stem});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return 0;
    const QFileInfo fi(stem);
    return static_cast<int>(QDir(fi.absolutePath()).entryList({fi.fileName() + "-*.png"}).size());
}

// A failed run returns an entry rather than an empty list, which would read as a page with nothing
// outside it.
QStringList PdfWordsOffThePage(const QString &pdf)
{
    QProcess p;
    p.start("pdftotext", {"-bbox", pdf, "-"});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {"pdftotext failed"};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression pageRe(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
    static const QRegularExpression wordRe(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re");
    QStringList off;
    int page = 0;
    double w = 0, h = 0;
    // A page line comes before its words, so each word is measured against the size read last. On
    // a page 595 wide, a word ending at 600 is listed.
    for (const QString &line : html.split('\n')) {
        if (auto m = pageRe.match(line); m.hasMatch()) {
            ++page;
            w = m.captured(1).toDouble();
            h = m.captured(2).toDouble();
        } else if (auto m = wordRe.match(line); m.hasMatch()) {
            const double x0 = m.captured(1).toDouble(), y0 = m.captured(2).toDouble();
            const double x1 = m.captured(3).toDouble(), y1 = m.captured(4).toDouble();
            if (x0 < 0 || y0 < 0 || x1 > w || y1 > h)
                off << QString("%1 p%2 %3 %4").arg(m.captured(5)).arg(page).arg(x0).arg(y0);
        }
    }
    return off;
}
