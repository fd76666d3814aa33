// The system's printers as the results window uses them: the printer dialog
// and the file dialog are the real ones, driven as a scorer drives them, and
// what reaches a PDF file is read back with pdftotext. No printer of the
// machine is ever reached: the printers are looked for on a print server that
// does not exist, as on a machine without a printer.
#include "modalscript.h"
#include "movements/ui/tablecards.h"
#include "platform/printlayout.h"
#include "platform/ui/qtprintsurface.h"
#include "printfixture.h"
#include "results/ui/resultswindow.h"
#include "results/ui/scalecharts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <QFileInfo>

#include <functional>

namespace {

const bool kNoPrintServer = qputenv("CUPS_SERVER", "/nonexistent/talvidor-tests/cups.sock");

const QString kNotUsed = "The printer could not be used - nothing was printed";

class SystemPrinter : public PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        ASSERT_TRUE(kNoPrintServer);
        App().printers = &printers;
        MakeTeams2();
        window = std::make_unique<ResultsWindow>(s);
    }
    void TearDown() override
    {
        window.reset();
        App().printers = &app.printers;
        PrintTest::TearDown();
    }

    template <typename T>
    T *child(const char *name)
    {
        T *c = window->findChild<T *>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QPushButton *button(const char *name) { return child<QPushButton>(name); }
    QAction *menu(int i) { return window->findChild<QAction *>(QString("mnuPrint(%1)").arg(i)); }

    // The printer dialog: "Print to File (PDF)" with this file, then Print.
    void inPrintDialogChooseFile(const QString &file)
    {
        script.on<QPrintDialog>([file](QPrintDialog *d) {
            auto *printers = d->findChild<QComboBox *>("printers");
            auto *name = d->findChild<QLineEdit *>("filename");
            auto *buttons = d->findChild<QDialogButtonBox *>();
            ASSERT_TRUE(printers && name && buttons);
            const int pdf = printers->findText("Print to File (PDF)");
            ASSERT_GE(pdf, 0);
            printers->setCurrentIndex(pdf);
            name->setText(file);
            buttons->button(QDialogButtonBox::Ok)->click();
        });
    }
    // The file dialog of a printout to a file: it offers `offered`; the
    // scorer types `file` and saves, or cancels when `file` is empty.
    void inFileDialog(const QString &offered, const QString &file)
    {
        script.on<QFileDialog>([offered, file](QFileDialog *d) {
            EXPECT_EQ(d->selectedFiles().value(0), offered);
            if (file.isEmpty()) {
                d->reject();
                return;
            }
            auto *name = d->findChild<QLineEdit *>("fileNameEdit");
            ASSERT_TRUE(name);
            name->setText(file);
            QMetaObject::invokeMethod(d, "accept");
        });
    }
    // Print > Travellers to a PDF file chosen in the printer dialog: the
    // file's text (empty, with a failure, when a dialog never came).
    QString printTravellersTo(const QString &file)
    {
        inPrintDialogChooseFile(file);
        menu(3)->trigger();
        EXPECT_TRUE(AllAnswered(script));
        return PdfText(file);
    }
    // Every dialog the last command was to open came and was answered (a
    // step left over would wait for the next command's dialog).
    static ::testing::AssertionResult AllAnswered(const ModalScript &script)
    {
        if (script.done())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "a dialog never came; dialogs answered: " << script.handled();
    }

    QtPrinterService printers;
    ModalScript script;
    std::unique_ptr<ResultsWindow> window;
    QTemporaryDir dir;
};

// How a printout to the printer fails for real.
enum class Failure { NoPrinterOnTheMachine, FileBelowARegularFile, FileInProc };

void PrintTo(Failure f, std::ostream *os)
{
    const char *names[] = {"no printer on the machine", "a file below a regular file", "a file in /proc"};
    *os << names[static_cast<int>(f)];
}

class AfterAFailedPrint : public SystemPrinter, public ::testing::WithParamInterface<Failure> {};

// A failed printout leaves nothing behind: the next one, to a PDF file
// through the printer dialog and then on the current printer, prints.
TEST_P(AfterAFailedPrint, TheNextPrintoutsReachTheirFiles)
{
    const QString first = dir.filePath("first.pdf");
    QString asked;  // the file the failed printout was to write ("" for a printer)
    switch (GetParam()) {
    case Failure::NoPrinterOnTheMachine:
        break;
    case Failure::FileBelowARegularFile: {
        // A file chosen earlier, in a folder that is now a regular file (a
        // stick taken out, a folder replaced): not even root writes there.
        const QString folder = dir.filePath("stick");
        ASSERT_TRUE(QDir().mkpath(folder));
        inPrintDialogChooseFile(folder + "/travellers.pdf");
        menu(3)->trigger();
        ASSERT_TRUE(AllAnswered(script));
        ASSERT_FALSE(PdfText(folder + "/travellers.pdf").isEmpty());
        ASSERT_TRUE(QDir(folder).removeRecursively());
        QFile plain(folder);
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        plain.close();
        inFileDialog(folder + "/travellers.pdf", folder + "/travellers.pdf");
        asked = folder + "/travellers.pdf";
        break;
    }
    case Failure::FileInProc:
        inPrintDialogChooseFile(first);
        menu(3)->trigger();
        ASSERT_TRUE(AllAnswered(script));
        ASSERT_FALSE(PdfText(first).isEmpty());
        inFileDialog(first, "/proc/talvidor-results.pdf");
        asked = "/proc/talvidor-results.pdf";
        break;
    }
    app.prompter.clear();
    button("cmdGrand")->click();
    ASSERT_TRUE(AllAnswered(script));
    // A file that cannot be written is told once, with the file and why.
    if (asked.isEmpty()) {
        EXPECT_EQ(app.prompter.texts(), QStringList({kNotUsed}));
    } else {
        ASSERT_EQ(app.prompter.texts().size(), 1) << app.prompter.texts().join(" | ").toStdString();
        const QString told = app.prompter.texts().constFirst();
        EXPECT_TRUE(told.startsWith("A file cannot be created\n") && told.endsWith(" for file " + asked) &&
                    told.size() > QString("A file cannot be created\n for file ").size() + asked.size())
            << told.toStdString();
    }
    EXPECT_FALSE(QFile::exists("/proc/talvidor-results.pdf"));

    // Print > Results Summary to a PDF file.
    const QString summary = dir.filePath("summary.pdf");
    inPrintDialogChooseFile(summary);
    app.prompter.clear();
    menu(0)->trigger();
    ASSERT_TRUE(AllAnswered(script));
    EXPECT_TRUE(app.prompter.texts().isEmpty()) << app.prompter.texts().join(" | ").toStdString();
    const QString text = PdfText(summary);
    EXPECT_TRUE(text.contains("FINAL RESULTS")) << text.toStdString();

    // The other printouts share the printer: the IMP scale (the traveller's
    // Print menu) and the table cards, each to a PDF file of its own.
    const struct {
        const char *file;
        std::function<void()> print;
        const char *shows;
    } roads[] = {
        {"impscale.pdf", [this] { PrintImpScaleCommand(s, window.get()); }, "STANDARD IMP SCALE"},
        {"tablecards.pdf", [this] { PrintTableCards(s, window.get()); }, "Round"},
    };
    for (const auto &road : roads) {
        const QString file = dir.filePath(road.file);
        app.prompter.clear();
        app.prompter.type(QString("1"));  // the IMP scale's copies
        inPrintDialogChooseFile(file);
        road.print();
        ASSERT_TRUE(AllAnswered(script)) << road.file;
        EXPECT_TRUE(PdfText(file).contains(road.shows)) << road.file << ": " << PdfText(file).toStdString();
    }

    // "Results for ..." under "Print on the Default Printer": the file chosen
    // is offered, another name given.
    child<QRadioButton>("optSess(1)")->click();
    const QString away = dir.filePath("away.pdf");
    inFileDialog(dir.filePath("tablecards.pdf"), away);
    app.prompter.clear();
    button("cmdResults(0)")->click();
    ASSERT_TRUE(AllAnswered(script));
    EXPECT_TRUE(app.prompter.texts().isEmpty()) << app.prompter.texts().join(" | ").toStdString();
    EXPECT_TRUE(PdfText(away).contains("Riverside")) << PdfText(away).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Failures, AfterAFailedPrint,
                         ::testing::Values(Failure::NoPrinterOnTheMachine, Failure::FileBelowARegularFile,
                                           Failure::FileInProc));

// After Print > Travellers to a PDF file, the buttons that print on the
// current printer never write over that file without a question.
TEST_F(SystemPrinter, AFileChosenIsNeverWrittenOverUnasked)
{
    const QString travellers = dir.filePath("travellers.pdf");
    const QString printed = printTravellersTo(travellers);
    ASSERT_TRUE(printed.contains("BOARD 24")) << printed.toStdString();

    // "Results": the file is offered; kept, the scorer is asked and says No,
    // then cancels the file dialog: nothing printed, nothing said.
    app.prompter.clear();
    app.prompter.answer(Answer::No);
    inFileDialog(travellers, travellers);
    inFileDialog(travellers, QString());
    button("cmdGrand")->click();
    EXPECT_EQ(PdfText(travellers), printed);
    ASSERT_TRUE(AllAnswered(script));
    ASSERT_EQ(app.prompter.shown.size(), 1u);
    EXPECT_EQ(app.prompter.shown[0].text, QDir::toNativeSeparators(travellers) +
                                              " already exists.\nDo you want to replace it?");
    EXPECT_EQ(app.prompter.shown[0].buttons, Buttons::YesNoDefaultNo);
    EXPECT_EQ(PdfText(travellers), printed);

    // "Results" again: another name.
    app.prompter.clear();
    const QString results = dir.filePath("results.pdf");
    inFileDialog(travellers, results);
    button("cmdGrand")->click();
    ASSERT_TRUE(AllAnswered(script));
    EXPECT_TRUE(app.prompter.texts().isEmpty()) << app.prompter.texts().join(" | ").toStdString();
    EXPECT_EQ(PdfText(travellers), printed);
    EXPECT_TRUE(PdfText(results).contains("FINAL RESULTS"));

    // "Travellers": the last name is offered, and replacing it is agreed.
    app.prompter.answer(Answer::Yes);
    inFileDialog(results, results);
    button("cmdTravel")->click();
    ASSERT_TRUE(AllAnswered(script));
    EXPECT_EQ(app.prompter.texts(), QStringList({QDir::toNativeSeparators(results) +
                                                 " already exists.\nDo you want to replace it?"}));
    EXPECT_TRUE(PdfText(results).contains("BOARD 24"));
    EXPECT_EQ(PdfText(travellers), printed);
}

// The printer dialog offers the file chosen last and asks before replacing it.
TEST_F(SystemPrinter, ThePrinterDialogAsksBeforeReplacingTheFileItOffers)
{
    const QString travellers = dir.filePath("travellers.pdf");
    const QString printed = printTravellersTo(travellers);
    ASSERT_TRUE(printed.contains("BOARD 24")) << printed.toStdString();

    // Print > Results Summary: the dialog shows the file; Print asks, No
    // keeps the dialog open, and the scorer cancels it.
    script.on<QPrintDialog>([travellers](QPrintDialog *d) {
        auto *printers = d->findChild<QComboBox *>("printers");
        auto *name = d->findChild<QLineEdit *>("filename");
        auto *buttons = d->findChild<QDialogButtonBox *>();
        ASSERT_TRUE(printers && name && buttons);
        EXPECT_EQ(printers->currentText(), "Print to File (PDF)");
        EXPECT_EQ(name->text(), travellers);
        // Clicked once this step is over: the question comes inside the click.
        QTimer::singleShot(0, buttons->button(QDialogButtonBox::Ok), &QPushButton::click);
    });
    script.on<QMessageBox>([travellers](QMessageBox *m) {
        EXPECT_TRUE(m->text().contains(QFileInfo(travellers).fileName())) << m->text().toStdString();
        ASSERT_TRUE(m->button(QMessageBox::No));
        m->button(QMessageBox::No)->click();
    });
    script.on<QPrintDialog>([](QPrintDialog *d) { d->reject(); });
    app.prompter.clear();
    menu(0)->trigger();
    ASSERT_TRUE(AllAnswered(script));
    EXPECT_TRUE(app.prompter.texts().isEmpty()) << app.prompter.texts().join(" | ").toStdString();
    EXPECT_EQ(PdfText(travellers), printed);
}

} // namespace
