// A 4½-table Mitchell set up from "1 session" and scored through the
// windows: North-South pair 5 never comes (table 5 is the half table). The
// set-up knows the movement's sit-out, the movement help names it, and the
// pair that played no board has no place in the results window, the printed
// results, the BridgeWebs results file or talvidor-score.
#include "activewindow.h"
#include "core/codec.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "modalsteps.h"
#include "platform/ui/qtprintsurface.h"
#include "publish/bwresults.h"
#include "results/ui/resultswindow.h"
#include "roadtest.h"
#include "scoretool.h"
#include "shell/ui/mainwindow.h"
#include "traveller/ui/travellerwindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct HalfTableMitchell : RoadTest {
    void SetUp() override
    {
        RoadTest::SetUp();
        Options().PrefBoards[0] = 12;
        Options().PrefBoards[1] = 26;
    }

    // Every row of every board is typed as the table played it, except the
    // rows of North-South pair 5, who never came.
    void TypePlayedRows(TravellerWindow *w)
    {
        ASSERT_TRUE(ShowActive(w));
        const QStringList contracts = {"4s=n", "3n-1e", "4s+1n", "2hx-2w"};
        for (int b = 1; b <= s.NumBoards; ++b) {
            auto *board = w->findChild<QLineEdit *>("txtBoard");
            board->setFocus();
            board->selectAll();
            QTest::keyClicks(board, QString::number(b));
            QTest::keyClick(board, Qt::Key_Return);
            for (int r = 0; r < s.TravRows; ++r) {
                const QString ns = w->findChild<QLabel *>(QStringLiteral("lblNS_%1").arg(r))->text();
                auto *contract = w->findChild<QLineEdit *>(QStringLiteral("txtContract_%1").arg(r));
                if (ns == QLatin1String("5") || !contract->isEnabled())
                    continue;
                contract->setFocus();
                QTest::keyClicks(contract, contracts[(r + b) % contracts.size()]);
                QTest::keyClick(contract, Qt::Key_Return);
                if (QWidget *lead = QApplication::focusWidget()) {
                    QTest::keyClicks(lead, "s9");
                    QTest::keyClick(lead, Qt::Key_Return);
                }
            }
        }
    }
};

TEST_F(HalfTableMitchell, ThePairThatNeverCameIsNeverPlaced)
{
    QTemporaryDir pdfFolder;
    const QString pdf = pdfFolder.path() + "/results.pdf";
    PdfPrinterService pdfPrinter(pdf);
    QStringList details;
    QList<QStringList> shown;  // the results window's rows: place, pair
    QString csv;
    bool reachedResults = false;

    When([] { return Modal<ChooseMovementDialog>() != nullptr; }, [&] {
        When([&] {
            if (QWidget *help = QApplication::activeModalWidget();
                help && help->objectName() == QLatin1String("frmHelp")) {
                auto *list = help->findChild<QListWidget *>("lstDetails");
                for (int i = 0; list && i < list->count(); ++i)
                    details << list->item(i)->text();
                help->close();
            }
            return Modal<TravellerWindow>() != nullptr;
        }, [&] {
            auto *w = Modal<TravellerWindow>();
            TypePlayedRows(w);
            When([] { return Modal<ResultsWindow>() != nullptr; }, [&] {
                reachedResults = true;
                ResultsWindow *rw = Modal<ResultsWindow>();
                auto *flex = rw->findChild<QTableWidget *>("Flex");
                for (int r = 0; r < flex->rowCount(); ++r) {
                    QStringList cells;
                    for (int c = 0; c < 2; ++c)
                        cells << (flex->item(r, c) ? flex->item(r, c)->text().trimmed() : QString());
                    shown << cells;
                }
                // "Results" prints the ranking as the window shows it.
                App().printers = &pdfPrinter;
                rw->findChild<QPushButton *>("cmdGrand")->click();
                App().printers = &app.printers;
                // The file the window's BridgeWebs export writes.
                csv = DecodeText(BridgeWebsResultsCsv(s, "Club", "1.0"));
                rw->close();
            });
            w->findChild<QPushButton *>("cmdPrint")->click();
            w->findChild<QPushButton *>("cmdCancel")->click();
        });
        Choose("MITCH04H.CTM");
    });
    MainWindow main;
    main.load();
    main.cmdNew->click();
    ASSERT_TRUE(reachedResults) << app.prompter.texts().join(" | ").toStdString();

    // The set-up took the movement's sit-out, and the help says where it is.
    EXPECT_EQ(s.Phantom, 5);
    EXPECT_TRUE(details.contains("20 boards in play")) << details.join(" | ").toStdString();
    EXPECT_TRUE(details.contains("5 rounds of 4 boards = 20 boards to be played (16 for sitting out pairs)"))
        << details.join(" | ").toStdString();
    EXPECT_TRUE(details.contains("Sitout - no pair at table 5 North/South")) << details.join(" | ").toStdString();

    // The window: North-South pairs 1-4 and East-West pairs 6-10, each placed.
    QStringList pairs;
    for (const QStringList &row : shown) {
        if (row[1].isEmpty())
            continue;  // a line's heading
        pairs << row[1];
        EXPECT_FALSE(row[0].isEmpty()) << "pair " << row[1].toStdString() << " has no place";
    }
    EXPECT_FALSE(pairs.contains("5"));
    pairs.sort();
    EXPECT_EQ(pairs.join(','), "1,10,2,3,4,6,7,8,9");

    // The printed results: nine places, none for pair 5.
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    const QRegularExpression placed(QStringLiteral("\\b\\d+\\s*(st|nd|rd|th)\\b"));
    EXPECT_EQ(printed.count(placed), 9) << printed.toStdString();

    // The BridgeWebs results file: a score line for each of the nine pairs.
    QStringList scored;
    bool inScores = false;
    for (const QString &line : csv.split("\r\n")) {
        if (line.startsWith("Position,")) {
            inScores = true;
            continue;
        }
        if (line.startsWith('#'))
            inScores = false;
        if (inScores && !line.isEmpty())
            scored << line.section(',', 1, 1).trimmed();
    }
    scored.sort();
    EXPECT_EQ(scored.join(','), "1,10,2,3,4,6,7,8,9") << csv.toStdString();

    // talvidor-score on the saved file: every pair but 5 has its place.
    BuildResultsFileName(s);
    const QString file = ResultsFilePath(s);
    const ScoreToolRun tool = RunScoreTool({"--data", app.dataFolder(), "--settings", app.settingsFolder(), file});
    ASSERT_EQ(tool.exitCode, 0) << tool.errors.toStdString();
    QMap<int, QString> place;
    for (const auto &[pair, figures] : ScoreToolPairs(file, tool).asKeyValueRange())
        place[pair] = figures.place;
    ASSERT_EQ(place.size(), 10);
    for (int p = 1; p <= 10; ++p)
        EXPECT_EQ(place[p].isEmpty(), p == 5) << "pair " << p << " place " << place[p].toStdString();
}

}  // namespace
