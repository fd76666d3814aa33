// talvidor-score prints every pair's total, percentage and place as the
// results window shows them, to the same decimals: for a handicap event, for
// an evening where a pair missed a board (its total factored up) and for a
// quali-final's final (half of session 1 carried in).
#include "engine/resultsfile.h"
#include "handicapevening.h"
#include "members/ui/sessionhandicapswindow.h"
#include "names/twosession.h"
#include "names/ui/twosessionwindow.h"
#include "printfixture.h"
#include "results/ui/resultswindow.h"
#include "scoretool.h"
#include "setup/commitmovement.h"
#include "setup/movementchoice.h"
#include "traveller/travellerhooks.h"
#include "traveller/travelupdate.h"
#include "traveller/ui/travellerwindow.h"
#include "engine/enginehooks.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <array>

namespace {

// Pair number to "total|percentage|place" as shown or printed.
using PairFigureTexts = std::map<int, std::string>;

class ScoreToolFigures : public HandicapEveningTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        saved = TheTravellerHooks();
        savedEngine = TheEngineHooks();
        InstallResultsHooks();
        InstallTwoSessionHooks();
    }
    void TearDown() override
    {
        TheTravellerHooks() = saved;
        TheEngineHooks() = savedEngine;
        PrintTest::TearDown();
    }

    // The evening, every result typed (the row `skipped` of board 1 left
    // unplayed).
    void makeEvening(bool handicapped, int skipped = 0)
    {
        HandicapEveningTest::makeEvening(handicapped, "Evening pairs", skipped);
    }

    // The plain evening saved as session 1 of a two-session event: its
    // file, or nothing when it could not be saved.
    QString saveSessionOne()
    {
        makeEvening(false);
        s.NumSessions = 2;
        s.CurSession = 1;
        BuildResultsFileName(s);
        SaveResultsFile(s);
        return s.SaveOK == -1 ? ResultsFilePath(s) : QString();
    }
    // Session 2 of the event, pair p seated as session 1's `seated[p]`.
    void seatSessionTwo(const std::array<int, 7> &seated)
    {
        s.CurSession = 2;
        for (int p = 1; p <= 6; ++p)
            s.Sess2Pair(p) = Value(seated[static_cast<std::size_t>(p)]);
    }

    // The traveller's "Results": the handicaps typed when asked, then the
    // results window's pairs as it shows them.
    PairFigureTexts shownByTheWindow()
    {
        PairFigureTexts shown;
        for (const auto &[pair, cells] : ResultsThroughTheTraveller(s, TypeEveningHandicaps))
            shown[pair] = (cells.value("Score") + "|" + cells.value("%") + "|" + cells.value("Place")).toStdString();
        return shown;
    }

    // What talvidor-score prints for `file`, for the pairs it places.
    PairFigureTexts printedByTheTool(const QString &file, const QStringList &options = {})
    {
        run = RunScoreTool(QStringList{"--data", app.dataFolder(), "--settings", app.settingsFolder()} + options +
                           QStringList{file});
        PairFigureTexts printed;
        for (const QString &line : run.lines) {
            const QStringList f = line.mid(file.size() + 1).split(',');
            if (line.startsWith(file + ",") && f.size() == 4 && !f[3].isEmpty())
                printed[f[0].toInt()] = (f[1] + "|" + f[2] + "|" + f[3]).toStdString();
        }
        return printed;
    }

    TravellerHooks saved;
    EngineHooks savedEngine;
    ScoreToolRun run;
};

TEST_F(ScoreToolFigures, AHandicapEvent)
{
    makeEvening(true);
    const PairFigureTexts shown = shownByTheWindow();
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_TRUE(QString::fromStdString(shown.at(4)).endsWith("|70.17|1st")) << shown.at(4);
    EXPECT_EQ(printedByTheTool(ResultsFilePath(s)), shown) << run.errors.toStdString();
    EXPECT_EQ(run.exitCode, 0);
}

// Pairs 1 and 6 (the first row of board 1) missed a board: their totals are
// factored up from 23 boards to 24.
TEST_F(ScoreToolFigures, AFactoredPair)
{
    makeEvening(false, 1);
    const PairFigureTexts shown = shownByTheWindow();
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(printedByTheTool(ResultsFilePath(s)), shown) << run.errors.toStdString();
    EXPECT_EQ(run.exitCode, 0);
}

// A quali-final: session 1 the evening above, session 2 (one section, the
// final) the same movement with the results turned round and session 1's
// pairs seated at other numbers. The window ranks the final with half of
// session 1 carried in; the tool, told the event is a quali-final, the same.
TEST_F(ScoreToolFigures, AQualiFinalsFinal)
{
    const QString first = saveSessionOne();
    ASSERT_FALSE(first.isEmpty());

    // Session 2: pairs 1-6 are session 1's 4, 1, 5, 6, 3, 2; board b is
    // played as board 25 - b was.
    seatSessionTwo({0, 4, 1, 5, 6, 3, 2});
    for (int b = 1; b <= 24; ++b)
        for (int r = 1; r <= 3; ++r)
            StoreRowResult(s, b, r, Value(kEveningScores[24 - b][r - 1]), Value(-kEveningScores[24 - b][r - 1]));
    BuildResultsFileName(s);
    SaveResultsFile(s);
    ASSERT_EQ(s.SaveOK, -1);
    const QString file = ResultsFilePath(s);
    ASSERT_TRUE(file.endsWith("1215S1.TW2")) << file.toStdString();

    // The two-session window's road to the final: session 1's pairs read,
    // session 2 loaded, the event a quali-final.
    s.StartAfresh(Afresh::Event);
    s.SessionDate = QDate(2026, 12, 15);
    s.NumSessions = 2;
    s.QualiFinal = -1;
    GetSess1Info(s);
    s.CurSession = 2;
    s.CurSection = 1;
    BuildResultsFileName(s);
    ASSERT_TRUE(LoadResultsFile(s));
    const PairFigureTexts shown = shownByTheWindow();
    ASSERT_EQ(shown.size(), 6u);
    ASSERT_NE(s.Sess1Top, 0) << "session 1 was not carried in";

    EXPECT_EQ(printedByTheTool(file, {"--quali-final"}), shown) << run.errors.toStdString();
    EXPECT_EQ(run.exitCode, 0);

    // Without session 1 nothing can be carried in: told, no place.
    ASSERT_TRUE(QFile::rename(first, first + ".away"));
    const QByteArray kept = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    EXPECT_TRUE(printedByTheTool(file, {"--quali-final"}).empty());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors.trimmed(), "talvidor-score: " + file + ": session 1 of this event cannot be found: " + first +
                                        " is missing");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == kept);
}

// A pair of the final that played no board has no session-1 number: the
// tool names it by the same rule as the window, which asks about every pair
// of the final, and places nobody.
TEST_F(ScoreToolFigures, AFinalPairWithoutASession1NumberIsNamedThoughItPlayedNoBoard)
{
    ASSERT_FALSE(saveSessionOne().isEmpty());

    seatSessionTwo({0, 4, 1, 5, 6, 3, 0});
    for (int b = 1; b <= 24; ++b)
        for (int r = 1; r <= 3; ++r)
            if (std::abs(s.TravPairs(b, r, 1)) == 6 || std::abs(s.TravPairs(b, r, 2)) == 6)
                StoreRowResult(s, b, r, Value::null(), Value::null());
    BuildResultsFileName(s);
    SaveResultsFile(s);
    ASSERT_EQ(s.SaveOK, -1);
    const QString file = ResultsFilePath(s);

    EXPECT_TRUE(printedByTheTool(file, {"--quali-final"}).empty());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors.trimmed(), "talvidor-score: " + file +
                                        ": a final whose session-1 scores cannot be carried in: no session-1 pair "
                                        "for pair 6");
}

}  // namespace
