// A two-session pairs event taken from the two-session window's "Combined"
// to paper and to BridgeWebs: the printed summary (a real PDF read back with
// pdftotext) holds the combined ranking and no board table, since the
// combination has no boards; the BridgeWebs files get names of their own,
// leaving session 2's files as they were, and say how many boards were
// played; the results file reads as a table by its header.
#include "core/codec.h"
#include "core/textutil.h"
#include "engine/resultsfile.h"
#include "names/ui/twosessionwindow.h"
#include "platform/ui/qtprintsurface.h"
#include "playedsession.h"
#include "printfixture.h"
#include "publish/bridgewebs.h"
#include "publish/ui/bridgewebswindow.h"
#include "results/ui/resultswindow.h"
#include "roadtest.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

namespace {

const QDate kDate(2026, 12, 14);

// The sessions of the event as the traveller leaves them: a 5-table
// Mitchell of 20 boards each, every board played with varied results,
// session 2's pairs seated as session 1's pairs of the same numbers.
struct EventSession : PlayedSession {
    EventSession() : PlayedSession(QStringLiteral("results")) {}
    void write(int session)
    {
        setUp(QStringLiteral("MITCH05.CTM"), 5, 4, "Pairs");
        s.SessionDate = kDate;
        s.SessionTitle = QStringLiteral("Autumn pairs");
        s.NumSessions = 2;
        s.CurSession = session;
        names();
        for (int b = 1; b <= s.NumBoards; ++b)
            for (int r = 1; r <= s.TravRows; ++r)
                if (s.TravPairs(b, r, 1) > 0)
                    score(b, r, 10 * ((b * 7 + s.TravPairs(b, r, 1) * 13 + r * 3 + session) % 23) - 90);
        if (session == 2) {
            s.Sess2Pair.redim(s.NumPairs);
            for (int p = 1; p <= s.NumPairs; ++p)
                s.Sess2Pair(p) = p;
        }
        calculate();
        BuildResultsFileName(s);
        SaveResultsFile(s);
        ASSERT_TRUE(QFile::exists(ResultsFilePath(s)));
    }
};

// A road that has not ended in time fails and is unwound: every modal window
// still open is closed, so the click that started it returns.
struct Deadline {
    QTimer timer;
    explicit Deadline(int ms = 60000)
    {
        timer.setInterval(ms);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget *up = QApplication::activeModalWidget();
            if (!up) {
                timer.stop();
                return;
            }
            ADD_FAILURE() << "the road did not end in time; showing " << up->metaObject()->className() << " "
                          << up->windowTitle().toStdString();
            timer.setInterval(10);
            if (auto *d = qobject_cast<QDialog *>(up))
                d->done(QDialog::Rejected);
            else
                up->close();
        });
        timer.start();
    }
};

// While it lives, acts on the next modal window of type W once it shows
// (nothing is typed into it, so it need not become the active window first).
template <typename W>
struct WhenShown {
    QTimer timer;
    bool acted = false;
    explicit WhenShown(std::function<void(W *)> act)
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this, act] {
            auto *w = qobject_cast<W *>(QApplication::activeModalWidget());
            if (!w || !w->isVisible())
                return;
            timer.stop();
            acted = true;
            act(w);
        });
        timer.start();
    }
};

QByteArray Bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct CombinedEvent : RoadTest {
    QTemporaryDir dir;

    void SetUp() override
    {
        RoadTest::SetUp();
        Options().Affiliated = 0;
        Options().BridgeWebsPrompt = 0;  // nothing offered on closing
        TheBridgeWebs() = BridgeWebsState();
        EventSession one, two;
        one.write(1);
        two.write(2);
        s.SessionDate = kDate;
        s.NumSessions = 2;
    }

    // The BridgeWebs export of the results window `w`; true once its
    // BridgeWebs window opened (and was closed unused).
    static bool exportBridgeWebs(ResultsWindow *w)
    {
        WhenShown<BridgeWebsWindow> closed([](BridgeWebsWindow *d) { d->reject(); });
        w->findChild<QAction *>(QStringLiteral("mnuBridgeWebsButler"))->trigger();
        return closed.acted;
    }

    // The window's ranking rows: place|pair|names|score|%.
    static QStringList rows(ResultsWindow *w)
    {
        QStringList shown;
        auto *flex = w->findChild<QTableWidget *>(QStringLiteral("Flex"));
        for (int r = 0; r < flex->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < flex->columnCount(); ++c)
                cells << (flex->item(r, c) ? flex->item(r, c)->text() : QString());
            shown << cells.join('|');
        }
        return shown;
    }
};

}  // namespace

TEST_F(CombinedEvent, PrintsNoBoardTableAndPublishesBesideSessionTwo)
{
    // Session 2's own results, exported to BridgeWebs from its results window.
    s.CurSession = 2;
    s.CurSection = 1;
    BuildResultsFileName(s);
    ASSERT_TRUE(LoadResultsFile(s));
    s.CalcPrompts = 0;
    CalculateSession(s, 0);
    {
        Deadline deadline;
        ResultsWindow w(s);
        ASSERT_TRUE(exportBridgeWebs(&w)) << app.prompter.texts().join(" | ").toStdString();
    }
    const QString folder = app.dataFolder() + "/BridgeWebs/";
    const QString sessionTwo = folder + "20261214S1TW2";
    EXPECT_EQ(TheBridgeWebs().BWResultsPath, sessionTwo + ".csv");
    const QByteArray csvTwo = Bytes(sessionTwo + ".csv"), infoTwo = Bytes(sessionTwo + ".htm");
    ASSERT_FALSE(csvTwo.isEmpty());
    ASSERT_FALSE(infoTwo.isEmpty());

    // "Combined": the summary printed to a PDF, then the BridgeWebs export.
    s.SessionSetUp = {0, -1, -1};
    TwoSessionWindow w(s);
    w.show();
    ASSERT_TRUE(w.cmdCombine->isEnabled());
    const QString pdf = dir.path() + "/combined.pdf";
    QStringList shown;
    bool exported = false;
    WhenShown<ResultsWindow> combined([&](ResultsWindow *rw) {
        shown = rows(rw);
        PdfPrinterService printer(pdf, QPageSize::A4);
        PrinterService *saved = App().printers;
        App().printers = &printer;
        rw->findChild<QPushButton *>(QStringLiteral("cmdGrand"))->click();
        App().printers = saved;
        exported = exportBridgeWebs(rw);
        rw->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
    });
    {
        Deadline deadline;
        w.cmdCombine->click();
    }
    ASSERT_TRUE(combined.acted) << app.prompter.texts().join(" | ").toStdString();
    ASSERT_TRUE(exported) << app.prompter.texts().join(" | ").toStdString();
    ASSERT_EQ(s.CurSession, 3);
    ASSERT_EQ(s.NumBoards, 0);
    ASSERT_EQ(s.MaxBoardsPlayed, 40);

    // The printed summary: the combined ranking, then no table of boards
    // and no row of zeros.
    const QString text = PdfText(pdf);
    ASSERT_TRUE(text.contains("PAIRS SCORES")) << text.toStdString();
    EXPECT_TRUE(text.contains("Ann1 Lee & Bob1 Fox"));
    EXPECT_FALSE(text.contains(QRegularExpression("\\bH1\\b"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QRegularExpression("\\bH2\\b")));
    const QRegularExpression zeros("^\\s*\\d+\\.?(\\s+0(\\.0+)?)+\\s*$", QRegularExpression::MultilineOption);
    EXPECT_FALSE(text.contains(zeros)) << text.toStdString();

    // Its BridgeWebs files sit beside session 2's, which are as they were.
    const BridgeWebsState &bw = TheBridgeWebs();
    EXPECT_NE(bw.BWResultsPath, sessionTwo + ".csv");
    EXPECT_NE(bw.BWInfoPath, sessionTwo + ".htm");
    EXPECT_EQ(bw.BWResultsName, "20261214S1TW3.csv");
    EXPECT_EQ(bw.BWInfoName, "20261214S1TW3.htm");
    EXPECT_EQ(bw.BWResultsPath, folder + bw.BWResultsName);
    EXPECT_EQ(Bytes(sessionTwo + ".csv"), csvTwo);
    EXPECT_EQ(Bytes(sessionTwo + ".htm"), infoTwo);
    // Its information page ranks the pairs and tells of no match.
    EXPECT_TRUE(Bytes(bw.BWInfoPath).contains("Ann1 Lee &amp; Bob1 Fox"));
    EXPECT_FALSE(Bytes(bw.BWInfoPath).contains("IMP"));

    // The combined results file: the boards played over both sessions, and
    // each pair's line read by the header, as the window shows the pair.
    const QStringList lines = DecodeText(Bytes(bw.BWResultsPath)).split("\r\n");
    EXPECT_TRUE(lines.contains("#Boards, 40 ")) << lines.join('\n').toStdString();
    QMap<QString, QStringList> window;
    for (const QString &row : shown) {
        const QStringList cells = row.split('|');
        if (cells.size() > 4 && !cells[1].isEmpty())
            window[cells[1]] = cells;
    }
    ASSERT_EQ(window.size(), 10);
    const int scores = int(lines.indexOf("#Scores"));
    ASSERT_GT(scores, 0);
    const QStringList header = lines[scores + 1].split(',');
    ASSERT_EQ(lines[scores + 1], "Position,Pair,Name1,Name2,Score,Tops,Percent,Boards");
    int read = 0;
    for (int i = scores + 2; i < lines.size() && !lines[i].startsWith('#'); ++i, ++read) {
        const QStringList f = lines[i].split(',');
        ASSERT_EQ(f.size(), header.indexOf("Boards")) << lines[i].toStdString();  // no boards of its own
        auto field = [&](const char *heading) { return f[header.indexOf(heading)].trimmed(); };
        const QStringList &row = window[field("Pair")];
        ASSERT_EQ(row.size(), 5) << lines[i].toStdString();
        EXPECT_EQ(field("Position").toInt(), int(Val(row[0])));
        EXPECT_EQ(field("Score").toDouble(), row[3].toDouble());
        EXPECT_EQ(field("Percent").toDouble(), row[4].toDouble());
        EXPECT_EQ(field("Tops").toDouble(), 320);  // a top of 8 on each of 40 boards
    }
    EXPECT_EQ(read, 10);
}
