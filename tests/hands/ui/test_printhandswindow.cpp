// The print hand records window, driven through its controls, and the real
// printout read back from a PDF.
#include "hands/ui/printhandswindow.h"

#include "hands/handrecords.h"
#include "handstestutil.h"
#include "platform/printlayout.h"
#include "platform/ui/qtprintsurface.h"
#include "core/settingslock.h"
#include "core/settingsstore.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <cstdio>
#include <numeric>
#include <random>

namespace {

SessionState HandsSession(int boards, int held)
{
    SessionState s = SessionOf(boards, 4);
    s.Hands.assign(static_cast<std::size_t>(held) + 1, DealRecord{});
    for (int b = 1; b <= held; ++b)
        s.Hands[static_cast<std::size_t>(b)].Deal = "aaaaaabffffffkkkkkklpppppp";
    s.HandFile = "/hands/0507.pbn";
    s.HandsLoaded = -1;
    s.SessionDate = QDate(2024, 5, 7);
    return s;
}

struct WindowTest : ::testing::Test {
    HandsTestApp app;
    void SetUp() override { Options().ClubName = "Northfield"; }
    void TearDown() override { ModPrint().AbortDoc(); }
    RecordingPrintSurface &lastPrinted()
    {
        EXPECT_FALSE(app.printers.finished.empty());
        return app.printers.finished.back();
    }
};

}  // namespace

TEST_F(WindowTest, OpensWithTheCountsAndTheDefaults)
{
    SessionState s = HandsSession(24, 32);
    s.NumSessions = 2;
    s.CurSession = 2;
    PrintHandsWindow w(s);
    EXPECT_EQ(w.windowTitle(), "Print Hand Records");
    EXPECT_EQ(w.findChild<QLabel *>("lblMess")->text(),
              "There are 32 hands in the hand records file\r\nThere are 24 boards in play in this session");
    EXPECT_EQ(w.findChild<QLineEdit *>("txtHeading")->text(), "NORTHFIELD - session 2 Tuesday 7 May 2024");
    EXPECT_EQ(w.findChild<QLineEdit *>("txtBoard0")->text(), "1");
    EXPECT_EQ(w.findChild<QLineEdit *>("txtBoard1")->text(), "24");
    EXPECT_EQ(w.findChild<QLineEdit *>("txtCopies")->text(), "1");
    EXPECT_EQ(w.findChild<QLineEdit *>("txtPages")->text(), "1");
    // One page cannot be printed double-sided: the box is not offered.
    EXPECT_FALSE(w.findChild<QCheckBox *>("chkDuplex")->isChecked());
    EXPECT_FALSE(w.findChild<QCheckBox *>("chkDuplex")->isEnabled());
    EXPECT_EQ(w.findChild<QLineEdit *>("txtCopies")->maxLength(), 3);

    // Fewer hands than boards: the last board is the file's last.
    SessionState short16 = HandsSession(24, 16);
    PrintHandsWindow w16(short16);
    EXPECT_EQ(w16.findChild<QLineEdit *>("txtBoard1")->text(), "16");
}

TEST_F(WindowTest, NoHandRecords)
{
    SessionState s = HandsSession(24, 0);
    s.HandFile.clear();
    PrintHandsWindow w(s);
    EXPECT_EQ(w.findChild<QLabel *>("lblMess")->text(), "There are no hand records for this session");
    EXPECT_FALSE(w.findChild<QPushButton *>("cmdOK")->isEnabled());
    EXPECT_EQ(w.findChild<QLineEdit *>("txtHeading")->text(), "");
}

TEST_F(WindowTest, DoubleSidedIsOfferedForMoreThanOnePageAndTheChoiceIsRemembered)
{
    SessionState s = HandsSession(8, 8);
    {
        PrintHandsWindow w(s);
        w.show();
        auto *duplex = w.findChild<QCheckBox *>("chkDuplex");
        auto *pages = w.findChild<QLineEdit *>("txtPages");
        // Double-sided, the first use's choice, shows as soon as there are
        // pages to print on both sides; one page (or none) takes it away.
        for (const char *typed : {"2", "1", "", "0", "3"}) {
            pages->setText(typed);
            const bool offered = BoxNumber(typed) > 1;
            EXPECT_EQ(duplex->isEnabled(), offered) << typed;
            EXPECT_EQ(duplex->isChecked(), offered) << typed;
        }
        pages->setText("2");
        w.findChild<QLineEdit *>("txtCopies")->setText("3");
        QTest::mouseClick(w.findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        EXPECT_TRUE(app.prompter.texts().isEmpty()) << app.prompter.texts().join(" | ").toStdString();
        EXPECT_FALSE(w.isVisible());
    }
    RecordingPrintSurface &p = lastPrinted();
    EXPECT_EQ(p.copies, 3);
    EXPECT_TRUE(p.duplex);
    EXPECT_EQ(p.pages(), 2);
    EXPECT_EQ(GetSetting(AppName(), "print", "HSpages"), "2");
    EXPECT_EQ(GetSetting(AppName(), "print", "HSduplex"), "1");

    // Next time: two pages, double-sided; unticking and one page prints single-sided.
    PrintHandsWindow again(s);
    EXPECT_EQ(again.findChild<QLineEdit *>("txtPages")->text(), "2");
    EXPECT_TRUE(again.findChild<QCheckBox *>("chkDuplex")->isChecked());
    again.findChild<QCheckBox *>("chkDuplex")->setChecked(false);
    again.findChild<QLineEdit *>("txtPages")->setText("1");
    QTest::mouseClick(again.findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(lastPrinted().duplex);
    EXPECT_EQ(GetSetting(AppName(), "print", "HSduplex"), "0");
}

// Dealt hands > Print hand records, then Print at once: the window's own
// defaults (one page, single-sided) print, read back from a real PDF.
TEST_F(WindowTest, PrintsWithItsDefaults)
{
    QTemporaryDir dir;
    const QString pdf = dir.path() + "/defaults.pdf";
    PdfPrinterService service(pdf);
    App().printers = &service;
    SessionState s = HandsSession(4, 4);
    {
        PrintHandsWindow w(s);
        w.show();
        QTest::mouseClick(w.findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    }
    App().printers = &app.printers;
    EXPECT_TRUE(app.prompter.texts().isEmpty()) << app.prompter.texts().join(" | ").toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(out.contains("NORTHFIELD Tuesday 7 May 2024")) << out.toStdString();
    for (int b = 1; b <= 4; ++b)
        EXPECT_TRUE(out.contains(QString::number(b) + ".")) << b << "\n" << out.toStdString();
    EXPECT_EQ(out.count("\f"), 1) << "one page";
    EXPECT_EQ(GetSetting(AppName(), "print", "HSpages"), "1");
}

// With another program holding the settings file, Print says once which file
// could not be written and why, prints nothing, stores neither choice and
// stays open; once the file is free, Print goes through.
TEST_F(WindowTest, ASettingsWriteThatFailsIsToldOnceAndTheWindowStaysOpen)
{
    const char *holder = "TALVIDOR_HANDS_LOCK_HOLDER";
    if (!qEnvironmentVariableIsEmpty(holder)) {
        // The second program: holds the lock until the first says go.
        const SettingsFileLock lock(qEnvironmentVariable(holder), 0);
        ASSERT_TRUE(lock.locked()) << lock.error().toStdString();
        std::printf("locked\n");
        std::fflush(stdout);
        char line[16];
        static_cast<void>(std::fgets(line, sizeof line, stdin));
        return;
    }
    const QString settingsFile = app.store.fileName(AppName());
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(holder, settingsFile);
    env.remove("GTEST_OUTPUT");
    child.setProcessEnvironment(env);
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2").arg(info->test_suite_name(), info->name())});
    QByteArray said;
    while (!said.contains("locked") && child.waitForReadyRead(60000))
        said += child.readAllStandardOutput();
    ASSERT_TRUE(said.contains("locked")) << said.toStdString() << child.readAllStandardError().toStdString();
    app.store.setLockWait(200);

    SessionState s = HandsSession(8, 8);
    PrintHandsWindow w(s);
    w.show();
    w.findChild<QLineEdit *>("txtPages")->setText("2");
    QTest::mouseClick(w.findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    ASSERT_EQ(app.prompter.texts().size(), 1) << app.prompter.texts().join(" | ").toStdString();
    EXPECT_TRUE(app.prompter.lastText().startsWith("frmPrintHands\r\nIn use by another program for file " + settingsFile +
                                                   "\r\nError no. 75\r\nLine "))
        << app.prompter.lastText().toStdString();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(app.printers.finished.empty());
    EXPECT_EQ(GetSetting(AppName(), "print", "HSpages", "none"), "none");
    EXPECT_EQ(GetSetting(AppName(), "print", "HSduplex", "none"), "none");

    child.write("go\n");
    child.waitForBytesWritten();
    ASSERT_TRUE(child.waitForFinished(60000));
    app.prompter.clear();
    QTest::mouseClick(w.findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    EXPECT_TRUE(app.prompter.texts().isEmpty()) << app.prompter.texts().join(" | ").toStdString();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(lastPrinted().pages(), 2);
    EXPECT_EQ(GetSetting(AppName(), "print", "HSpages"), "2");
    EXPECT_EQ(GetSetting(AppName(), "print", "HSduplex"), "1");
}

TEST_F(WindowTest, BoxesReadAsNumbers)
{
    EXPECT_EQ(BoxNumber("12a"), 12);
    EXPECT_EQ(BoxNumber(""), 0);
    EXPECT_EQ(BoxNumber("2.5"), 2);
    EXPECT_EQ(BoxNumber("3.5"), 4);
    EXPECT_EQ(BoxNumber("x"), 0);

    SessionState s = HandsSession(24, 16);
    PrintHandsWindow w(s);
    w.findChild<QLineEdit *>("txtPages")->setText("");      // empty: one page, no duplex, no message
    w.findChild<QLineEdit *>("txtCopies")->setText("0");    // one copy
    w.findChild<QLineEdit *>("txtBoard0")->setText("");     // from board 1
    w.findChild<QLineEdit *>("txtBoard1")->setText("40");   // lowered to the file's last board
    w.findChild<QLineEdit *>("txtHeading")->setText("club night, lower case");
    QTest::mouseClick(w.findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    EXPECT_TRUE(app.prompter.shown.empty());
    EXPECT_EQ(w.CopyCount, 1);
    EXPECT_EQ(w.choice.FirstBoard, 1);
    EXPECT_EQ(w.choice.LastBoard, 16);
    EXPECT_EQ(w.choice.PageCount, 1);
    RecordingPrintSurface &p = lastPrinted();
    EXPECT_FALSE(p.duplex);
    EXPECT_TRUE(p.texts().contains("club night, lower case"));
    EXPECT_TRUE(p.texts().contains("16."));
    EXPECT_FALSE(p.texts().contains("17."));
    EXPECT_EQ(s.HandsHeading, "club night, lower case");

    // Offered again unchanged.
    PrintHandsWindow again(s);
    EXPECT_EQ(again.findChild<QLineEdit *>("txtHeading")->text(), "club night, lower case");
}

TEST_F(WindowTest, CloseLeavesEverythingAsItWas)
{
    SessionState s = HandsSession(8, 8);
    s.HandsHeading = "Kept";
    PrintHandsWindow w(s);
    w.show();
    w.findChild<QLineEdit *>("txtHeading")->setText("Changed");
    w.findChild<QLineEdit *>("txtPages")->setText("3");
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(s.HandsHeading, "Kept");
    EXPECT_EQ(GetSetting(AppName(), "print", "HSpages", "none"), "none");
    EXPECT_EQ(app.printers.shown, 0);
}

TEST_F(WindowTest, PrinterSetupChoosesThePrinterForThePrint)
{
    SessionState s = HandsSession(4, 4);
    PrintHandsWindow w(s);
    w.findChild<QCheckBox *>("chkDuplex")->setChecked(false);
    QTest::mouseClick(w.findChild<QPushButton *>("Command1"), Qt::LeftButton);
    EXPECT_EQ(app.printers.shown, 1);
    QTest::mouseClick(w.findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(app.printers.shown, 1);  // printed on the printer chosen there
    EXPECT_TRUE(lastPrinted().ended);

    // A cancelled printer dialog prints nothing and keeps the window open.
    app.printers.cancel = true;
    PrintHandsWindow other(s);
    other.show();
    other.findChild<QCheckBox *>("chkDuplex")->setChecked(false);
    QTest::mouseClick(other.findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    EXPECT_TRUE(other.isVisible());
}

TEST_F(WindowTest, RealPdf)
{
    QTemporaryDir dir;
    const QString pdf = dir.path() + "/hands.pdf";
    PdfPrinterService service(pdf);
    App().printers = &service;
    SessionState s = HandsSession(4, 4);
    // Board 5 carries a real spread deal with figures and a par line.
    s = SessionOf(5, 4);
    s.SessionDate = QDate(2024, 5, 7);
    s.NumSessions = 2;
    s.CurSession = 2;
    s.HandFile = "/hands/0507.pbn";
    s.HandsLoaded = -1;
    s.DDLoaded = -1;
    s.OptimumLoaded = -1;
    s.HandSource = GeneralHandSource;
    s.Hands.assign(6, DealRecord{});
    CardHolders holders{};
    for (int card = 0; card < 52; ++card)
        holders[static_cast<std::size_t>(card)] = (card * 7 + card / 13) % 4;
    for (int b = 1; b <= 5; ++b) {
        DealRecord &r = s.Hands[static_cast<std::size_t>(b)];
        r.Deal = DealFromHolders(holders);
        const short ns[5] = {7, 6, 10, 8, 9};
        const short ew[5] = {6, 7, 3, 5, 4};
        for (int st = 0; st < 5; ++st) {
            r.DDTricks[0][static_cast<std::size_t>(st)] = r.DDTricks[1][static_cast<std::size_t>(st)] = ns[st];
            r.DDTricks[2][static_cast<std::size_t>(st)] = r.DDTricks[3][static_cast<std::size_t>(st)] = ew[st];
        }
        r.OptimumScore = "ns 620";
    }
    EnterRow(s, 5, 1, "4H", "N", "=", 620);
    {
        PrintHandsWindow w(s);
        w.findChild<QCheckBox *>("chkDuplex")->setChecked(false);
        w.findChild<QCheckBox *>("chkStats")->setChecked(true);
        QTest::mouseClick(w.findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    }
    App().printers = &app.printers;
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(out.contains("NORTHFIELD - session 2 Tuesday 7 May 2024")) << out.toStdString();
    EXPECT_TRUE(out.contains("N/NS")) << out.toStdString();
    EXPECT_TRUE(out.contains("Par: ns 620")) << out.toStdString();
    EXPECT_TRUE(out.contains(QChar(0x2660))) << out.toStdString();
    EXPECT_TRUE(out.contains("N E S W | HCP:")) << out.toStdString();
    EXPECT_TRUE(out.contains("t = theoretical best score: a = actual best score in this session"));
    // Kept for looking at: pdftoppm turns it into a picture.
    if (!qEnvironmentVariableIsEmpty("TALVIDOR_KEEP_PDF")) {
        QFile::copy(pdf, qEnvironmentVariable("TALVIDOR_KEEP_PDF"));
    }
}

namespace {

// A shuffled deal, as a dealing program makes one: the same for the same board.
QString ShuffledDeal(int board)
{
    std::array<int, 52> order{};
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), std::mt19937(static_cast<unsigned>(board)));
    CardHolders holders{};
    for (int i = 0; i < 52; ++i)
        holders[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])] = i / 13;
    return DealFromHolders(holders);
}

// An evening of 24 boards whose hand records give double-dummy tricks and par.
SessionState TwentyFourBoardsWithDoubleDummy()
{
    SessionState s = HandsSession(24, 24);
    s.DDLoaded = -1;
    s.OptimumLoaded = -1;
    s.HandSource = GeneralHandSource;
    return s;
}

}  // namespace

TEST_F(WindowTest, RealPdfOfTwentyFourBoardsOnOnePage)
{
    QTemporaryDir dir;
    const QString pdf = dir.path() + "/hands24.pdf";
    PdfPrinterService service(pdf);
    App().printers = &service;
    SessionState s = TwentyFourBoardsWithDoubleDummy();
    for (int b = 1; b <= 24; ++b) {
        DealRecord &r = s.Hands[static_cast<std::size_t>(b)];
        r.Deal = ShuffledDeal(b);
        for (auto &row : r.DDTricks)
            for (int st = 0; st < 5; ++st)
                row[static_cast<std::size_t>(st)] = static_cast<short>((b + st) % 14);
        r.OptimumScore = "ew 1430";
    }
    {
        PrintHandsWindow w(s);
        w.findChild<QCheckBox *>("chkDuplex")->setChecked(false);
        QTest::mouseClick(w.findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    }
    App().printers = &app.printers;
    QProcess text;
    text.start("pdftotext", {"-f", "1", "-l", "2", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_EQ(out.count("\f"), 1) << "one page";
    for (int b = 1; b <= 24; ++b)
        EXPECT_TRUE(out.contains(QString::number(b) + ".")) << b;
    EXPECT_EQ(out.count("Par: ew 1430"), 24);
    if (!qEnvironmentVariableIsEmpty("TALVIDOR_KEEP_PDF24"))
        QFile::copy(pdf, qEnvironmentVariable("TALVIDOR_KEEP_PDF24"));
}

// Boards "15" to "5", or a range beyond the file: Print says there is no
// deal to print, prints nothing, saves nothing and stays open.
TEST_F(WindowTest, ARangeThatHoldsNoDealIsRefused)
{
    struct Case {
        const char *first, *last, *told;
    };
    const Case cases[] = {
        {"15", "5", "There are no hand records for boards 15 to 5"},
        {"30", "40", "There are no hand records for boards 30 to 40"},
        {"25", "", "There are no hand records for boards 25 to 0"},
    };
    for (const Case &c : cases) {
        SessionState s = HandsSession(24, 24);
        PrintHandsWindow w(s);
        w.show();
        w.findChild<QLineEdit *>("txtPages")->setText("2");
        w.findChild<QLineEdit *>("txtBoard0")->setText(c.first);
        w.findChild<QLineEdit *>("txtBoard1")->setText(c.last);
        app.prompter.shown.clear();
        QTest::mouseClick(w.findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        EXPECT_EQ(app.prompter.texts(), QStringList{c.told}) << c.first << " to " << c.last;
        EXPECT_TRUE(w.isVisible()) << c.first;
        EXPECT_TRUE(app.printers.finished.empty()) << c.first;
        EXPECT_EQ(GetSetting(AppName(), "print", "HSpages", "none"), "none") << c.first;
    }
    // A range of the file prints.
    SessionState s = HandsSession(24, 24);
    PrintHandsWindow w(s);
    w.findChild<QLineEdit *>("txtBoard0")->setText("5");
    w.findChild<QLineEdit *>("txtBoard1")->setText("15");
    app.prompter.shown.clear();
    QTest::mouseClick(w.findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    EXPECT_TRUE(app.prompter.texts().isEmpty()) << app.prompter.texts().join(" | ").toStdString();
    EXPECT_TRUE(lastPrinted().texts().contains("15."));
}

namespace {

// One word of a PDF page as pdftotext places it, in points.
struct PlacedWord {
    int page;
    double x0, y0, x1, y1;
    QString text;
};

std::vector<PlacedWord> WordsOf(const QString &pdf)
{
    QProcess run;
    run.start("pdftotext", {"-bbox", pdf, "-"});
    EXPECT_TRUE(run.waitForFinished(30000));
    const QString html = QString::fromUtf8(run.readAllStandardOutput());
    static const QRegularExpression tag(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<PlacedWord> words;
    int page = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith("<page")) {
            ++page;
            continue;
        }
        words.push_back({page, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble(), m.captured(5)});
    }
    return words;
}

// A deal from each hand's cards, written as suit symbol and ranks
// ("S:AKQ H:... D:... C:..." for each of North, East, South); West gets the rest.
QString DealOf(const std::array<const char *, 3> &hands)
{
    CardHolders holders{};
    holders.fill(3);
    const QString ranks = QStringLiteral("AKQJT98765432");
    for (int h = 0; h < 3; ++h)
        for (const QString &part : QString::fromLatin1(hands[static_cast<std::size_t>(h)]).split(' ')) {
            const int suit = QStringLiteral("SHDC").indexOf(part[0]);
            for (const QChar c : part.mid(2))
                holders[static_cast<std::size_t>(suit * 13 + ranks.indexOf(c))] = h;
        }
    return DealFromHolders(holders);
}

}  // namespace

// A hand-record evening of 24 boards on one page, with the double-dummy
// block, par lines and the best results: board 19's East holds
// clubs AKQ9854, and other boards a suit of thirteen cards in one hand or in
// every hand. On the PDF no word overlaps another, and no hand's suit runs
// into the text beside it.
TEST_F(WindowTest, NoTextOverlapsAnotherWhateverTheHands)
{
    QTemporaryDir dir;
    const QString pdf = dir.path() + "/overlap.pdf";
    PdfPrinterService service(pdf);
    App().printers = &service;
    SessionState s = TwentyFourBoardsWithDoubleDummy();
    std::map<int, QString> special = {
        {19, DealOf({"S:AKQJ H:QJT9 D:QJ7 C:JT", "S:65 H:87 D:AK C:AKQ9854", "S:T98 H:AK65 D:T98 C:763"})},
        {2, "aaaaaabffffffkkkkkklpppppp"},  // North all spades .. West all clubs
        {3, DealOf({"H:AKQJT9876 D:AKQ C:2", "S:AKQJT98765432", "H:5432 D:JT98765 C:AK"})},
        {4, DealOf({"D:AKQJT98765432", "H:AKQJT98765432", "S:AKQJT98765432"})},
    };
    for (int b = 1; b <= 24; ++b) {
        DealRecord &r = s.Hands[static_cast<std::size_t>(b)];
        r.Deal = special.count(b) ? special[b] : ShuffledDeal(b);
        for (auto &row : r.DDTricks)
            for (int st = 0; st < 5; ++st)
                row[static_cast<std::size_t>(st)] = static_cast<short>(13 - (b + st) % 6);
        r.OptimumScore = "ew 1430";
    }
    EnterRow(s, 19, 1, "6C", "E", "=", -1370);
    EnterRow(s, 2, 1, "7S", "N", "=", 1520);
    {
        PrintHandsWindow w(s);
        w.findChild<QCheckBox *>("chkStats")->setChecked(true);
        QTest::mouseClick(w.findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    }
    App().printers = &app.printers;
    const std::vector<PlacedWord> words = WordsOf(pdf);
    ASSERT_GT(words.size(), 24u * 20);
    if (!qEnvironmentVariableIsEmpty("TALVIDOR_KEEP_OVERLAP_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("TALVIDOR_KEEP_OVERLAP_PDF"));

    // A suit line is its symbol and the cards that follow it straight on
    // (two words, the symbol's font being another): taken as one.
    static const QRegularExpression suitSymbol(QString::fromUtf8("^[♠♥♦♣]$"));
    static const QRegularExpression cards("^([AKQJT98765432]+|-)$");
    std::vector<PlacedWord> placed;
    std::vector<bool> taken(words.size(), false);
    int suitLines = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const PlacedWord &w = words[i];
        if (!suitSymbol.match(w.text).hasMatch())
            continue;
        taken[i] = true;
        // Its cards start where the symbol ends, on its line.
        std::size_t k = words.size();
        for (std::size_t j = 0; j < words.size(); ++j)
            if (!taken[j] && words[j].page == w.page && std::fabs(words[j].x0 - w.x1) < 0.5 &&
                std::fabs(words[j].y1 - w.y1) < (w.y1 - w.y0) / 2 && !suitSymbol.match(words[j].text).hasMatch())
                k = j;
        ASSERT_LT(k, words.size()) << "no cards after a suit symbol at " << w.x0 << "," << w.y0;
        const PlacedWord &next = words[k];
        taken[k] = true;
        EXPECT_TRUE(cards.match(next.text).hasMatch())
            << "a suit runs into its neighbour: " << (w.text + next.text).toStdString();
        placed.push_back({w.page, w.x0, std::min(w.y0, next.y0), next.x1, std::max(w.y1, next.y1), w.text + next.text});
        ++suitLines;
    }
    for (std::size_t i = 0; i < words.size(); ++i)
        if (!taken[i])
            placed.push_back(words[i]);
    EXPECT_EQ(suitLines, 24 * 16);
    EXPECT_TRUE(std::any_of(placed.begin(), placed.end(),
                            [](const PlacedWord &w) { return w.text == QString::fromUtf8("♣AKQ9854"); }));

    // No two texts share any ink, and texts on one line stand apart by a
    // tenth of a line at least: boxes meeting by more than a quarter of a
    // line's height (a suit symbol is raised into the line above) and coming
    // closer than that across.
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            const PlacedWord &a = placed[i], &b = placed[j];
            if (a.page != b.page)
                continue;
            const double across = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
            const double down = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
            const double line = std::min(a.y1 - a.y0, b.y1 - b.y0);
            EXPECT_FALSE(across > -line / 10 && down > line / 4)
                << a.text.toStdString() << " (" << a.x0 << "," << a.y0 << "-" << a.x1 << "," << a.y1 << ") overlaps "
                << b.text.toStdString() << " (" << b.x0 << "," << b.y0 << "-" << b.x1 << "," << b.y1 << ")";
        }
}
