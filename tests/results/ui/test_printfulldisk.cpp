// Every printout the results window, the traveller, the movement help and
// the hand-record window offer, printed to a PDF file on a disk that is full
// (a real tmpfs filled to the brim): the failure is told once with the file
// and its cause, no broken file is left, the file that stood there stays as
// it was, and the same printout to a good place then prints.
#include "hands/ui/printhandswindow.h"
#include "movements/ui/movementhelpwindow.h"
#include "platform/printlayout.h"
#include "platform/ui/qtprintsurface.h"
#include "printfixture.h"
#include "printqstring.h"
#include "results/ui/resultswindow.h"
#include "results/ui/scalecharts.h"
#include "smalltmpfs.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <functional>

namespace {

struct Road {
    const char *name;
    QStringList typed;  // what the printout asks, answered in order
    std::function<void()> print;
    const char *shows;  // a text the printout holds
};

class PrintToAFullDisk : public PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        MakeTeams2();
        // Hand records for the boards in play, for the hand-record window.
        s.Hands.assign(static_cast<std::size_t>(s.NumBoards) + 1, DealRecord{});
        for (int b = 1; b <= s.NumBoards; ++b)
            s.Hands[static_cast<std::size_t>(b)].Deal = "aaaaaabffffffkkkkkklpppppp";
        s.HandFile = "/hands/0507.pbn";
        s.HandsLoaded = -1;
        window = std::make_unique<ResultsWindow>(s);
    }
    void TearDown() override
    {
        window.reset();
        ModPrint().AbortDoc();
        App().printers = &app.printers;
        PrintTest::TearDown();
    }

    QAction *menu(int i) { return window->findChild<QAction *>(QString("mnuPrint(%1)").arg(i)); }
    void click(QWidget *w, const char *name)
    {
        auto *b = w->findChild<QPushButton *>(name);
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }
    // Prints the road to `file` through a printer that writes PDF files:
    // what the user was told.
    QStringList printTo(const Road &road, const QString &file)
    {
        PdfPrinterService pdf(file);
        App().printers = &pdf;
        app.prompter.clear();
        for (const QString &t : road.typed)
            app.prompter.type(t);
        road.print();
        App().printers = &app.printers;
        ModPrint().AbortDoc();  // a printer a window kept for later goes with its file
        EXPECT_TRUE(app.prompter.inputs.empty()) << road.name << ": a question typed in was never asked";
        // Every message, less the questions answered by typing (the copies).
        QStringList told;
        qsizetype asked = 0;
        for (const auto &shown : app.prompter.shown) {
            const bool question = shown.buttons == Buttons::OKCancel && shown.icon == Icon::None;
            if (question && asked < road.typed.size())
                ++asked;
            else
                told << shown.text;
        }
        return told;
    }

    std::vector<Road> roads()
    {
        auto helpPrint = [this](const char *button) {
            MovementHelpWindow help(s);
            click(&help, button);
        };
        return {
            {"Print > Results Summary", {}, [this] { menu(0)->trigger(); }, "FINAL RESULTS"},
            {"Print > Travellers", {}, [this] { menu(3)->trigger(); }, "BOARD 24"},
            {"Print > Imp Scale", {"1"}, [this] { menu(4)->trigger(); }, "IMP SCALE"},
            {"Travellers on the Default Printer", {}, [this] { click(window.get(), "cmdTravel"); }, "BOARD 24"},
            {"Results on the Default Printer", {}, [this] { click(window.get(), "cmdGrand"); }, "FINAL RESULTS"},
            {"Results for the first half", {}, [this] {
                 window->findChild<QRadioButton *>("optSess(1)")->click();
                 click(window.get(), "cmdResults(0)");
             }, "Riverside"},
            {"Results for the second half", {}, [this] {
                 window->findChild<QRadioButton *>("optSess(1)")->click();
                 click(window.get(), "cmdResults(1)");
             }, "Riverside"},
            {"the traveller's IMP scale", {"1"}, [this] { PrintImpScaleCommand(s, window.get()); }, "IMP SCALE"},
            {"the traveller's VP scale", {"8", "1"}, [this] { PrintVPScaleCommand(s, window.get()); }, "VP Scale"},
            {"the movement help's Print Movement", {}, [helpPrint] { helpPrint("cmdPrintMvmt"); }, "Round"},
            {"the movement help's Print Table Cards", {}, [helpPrint] { helpPrint("cmdPrintTable"); }, "Round"},
            {"the hand-record window's Print", {}, [this] {
                 PrintHandsWindow hands(s);
                 click(&hands, "cmdOK");
             }, "TALVIDOR BRIDGE CLUB"},
        };
    }

    std::unique_ptr<ResultsWindow> window;
    QTemporaryDir good;
};

TEST_F(PrintToAFullDisk, EachPrintoutTellsTheFailureOnceAndLeavesTheOldFile)
{
    SmallTmpfs disk;
    QString why;
    if (!disk.mount("64k", &why))
        GTEST_SKIP() << why.toStdString();
    const QString file = disk.path() + "/printout.pdf";
    const QByteArray old = "a printout kept from last week";
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    ASSERT_TRUE(disk.fill());
    const QStringList before = QDir(disk.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);

    for (const Road &road : roads()) {
        SCOPED_TRACE(road.name);
        EXPECT_EQ(printTo(road, file),
                  QStringList({"A file cannot be created\nNo space left on device for file " + file}));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), old);
        EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), before);

        const QString printed = good.filePath(QString(road.name).replace(' ', '_') + ".pdf");
        EXPECT_EQ(printTo(road, printed), QStringList());
        EXPECT_TRUE(PdfText(printed).contains(road.shows)) << PdfText(printed).toStdString();
    }
}

// A PDF in a folder that does not exist is told with the file and the cause.
TEST_F(PrintToAFullDisk, AFolderThatDoesNotExistIsToldWithTheFile)
{
    const QString file = good.filePath("gone/travellers.pdf");
    app.prompter.clear();
    PdfPrinterService pdf(file);
    App().printers = &pdf;
    menu(3)->trigger();
    App().printers = &app.printers;
    EXPECT_EQ(app.prompter.texts(),
              QStringList({"A file cannot be created\nNo such file or directory for file " + file}));
    EXPECT_FALSE(QFileInfo::exists(good.filePath("gone")));
}

// A printer that gives no surface, as a machine whose printer has gone.
class GonePrinterService : public PrinterService {
public:
    std::unique_ptr<PrintSurface> choose(QWidget *) override { return nullptr; }
};

// A failed printout to a file is told with the file; a printer that then
// cannot be used is told too, for every button that prints on it.
TEST_F(PrintToAFullDisk, APrinterThatCannotBeUsedAfterAFailedFileIsTold)
{
    const QString file = good.filePath("gone/travellers.pdf");
    GonePrinterService gone;
    const std::pair<const char *, std::function<void()>> buttons[] = {
        {"cmdTravel", [this] { click(window.get(), "cmdTravel"); }},
        {"cmdGrand", [this] { click(window.get(), "cmdGrand"); }},
        {"cmdResults(0)", [this] {
             window->findChild<QRadioButton *>("optSess(1)")->click();
             click(window.get(), "cmdResults(0)");
         }},
    };
    for (const auto &[name, press] : buttons) {
        SCOPED_TRACE(name);
        app.prompter.clear();
        PdfPrinterService pdf(file);
        App().printers = &pdf;
        menu(3)->trigger();
        ASSERT_EQ(app.prompter.texts(),
                  QStringList({"A file cannot be created\nNo such file or directory for file " + file}));
        app.prompter.clear();
        App().printers = &gone;
        press();
        App().printers = &app.printers;
        EXPECT_EQ(app.prompter.texts(), QStringList({"The printer could not be used - nothing was printed"}));
    }
}

}  // namespace
