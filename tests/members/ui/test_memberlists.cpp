// The printed member lists: which members each list takes, the count line,
// the sets of columns across the page and down it, and a real PDF read back.
#include "../membersfixture.h"
#include "core/settingsstore.h"
#include "core/ui/ticklistdialog.h"
#include "members/membersgrid.h"
#include "members/ui/memberlists.h"
#include "platform/printsurface.h"
#include "platform/ui/qtprintsurface.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <map>

namespace {

// Prints member lists onto a recording surface and checks the text and line operations it kept. A
// test fills the grid through members(), sets the options, ticks or paper size, then calls
// print(), which runs PrintMemberList and hands back the last surface finished. The two dialogs
// are replaced by functions that accept at once, and the one for the headings copies its lines so
// that a test can compare them. The last test swaps in a PDF printer instead and reads the pages
// back as text. The club options are shared by the whole process, so they are changed before a
// test and put back after it.
class MemberLists : public ::testing::Test {
protected:
    TestApp app;
    // Copied while the fixture is constructed, before SetUp changes the club's name, so TearDown
    // has the earlier options to put back.
    ClubOptions savedOptions = Options();
    MemberListOptions options;
    MemberListDialogs dialogs;
    QStringList headings;       // the two lines offered for editing
    QList<int> ticks;           // Bespoke items to tick (1 to 13)
    MembersGrid grid;

    void SetUp() override
    {
        Options().ClubName = "Ostwyn BC";
        Options().Affiliated = 0;
        // The clock is fixed because the headings carry the day's date, which the tests compare
        // word for word.
        app.clock.set(QDateTime(QDate(2024, 12, 15), QTime(10, 0)));
        // Ticks are read when the dialog would open, not here, so a test may fill them after
        // SetUp. Items not listed are left as they stand, and true means the user accepted.
        dialogs.showTickList = [this](QWidget *) {
            for (int k : ticks)
                TheTickList().Ticked[k] = 1;
            return true;
        };
        // The headings are copied at the moment they would be offered for editing. If a print
        // stops before that point, headings still holds the lines of the print before.
        dialogs.showHeadings = [this](QWidget *) {
            headings = {TheTickList().TickItems[1], TheTickList().TickItems[2]};
            return true;
        };
    }
    void TearDown() override { Options() = savedOptions; }

    // n members "Ann S001".. with the given paid marks and handicaps.
    void members(int n, const std::function<QString(int)> &paid = {}, const std::function<QString(int)> &hcap = {})
    {
        // A row starts at the title, then first name, surname, paid, two telephone numbers and
        // handicap. The number is padded to three digits, so S002 sorts before S010 as text.
        // Without a paid function the members are marked Y.
        QList<QStringList> cells;
        for (int r = 1; r <= n; ++r)
            cells << QStringList{"", "Ann", "S" + QString::number(r).rightJustified(3, '0'), paid ? paid(r) : "Y",
                                 "", "", hcap ? hcap(r) : ""};
        grid.setRowCount(n);
        grid.fill(MakeTable(n, cells));
    }
    const RecordingPrintSurface &print(int index)
    {
        // Cleared first so that back() belongs to this run. It also ends the life of the surface
        // returned by the previous call, so a test must finish with one result before printing
        // again.
        app.printers.finished.clear();
        PrintMemberList(index, grid, options, nullptr, dialogs);
        // Returned when no surface was finished, as after a cancelled printer choice. It is static
        // so that the reference outlives the call.
        static RecordingPrintSurface none;
        return app.printers.finished.empty() ? none : app.printers.finished.back();
    }
    // Gives the matching texts in the order they were printed. As it matches the beginning, "Ann
    // S" finds the names in general and "Ann S099" a single one.
    static QStringList texts(const RecordingPrintSurface &s, const QString &prefix)
    {
        QStringList out;
        for (const auto &op : s.textOps())
            if (op.text.startsWith(prefix))
                out << op.text;
        return out;
    }
};

// Page one takes 3 sets of 40, which is 120 entries. The other 30 are shared out as 3 sets of 10,
// not run down the first set.
TEST_F(MemberLists, OneHundredFiftyEntriesInThreeSetsOfFortyThenTen)
{
    members(150);
    app.printers.width = 7000;
    app.printers.height = 10800;
    const auto &s = print(0);
    ASSERT_TRUE(s.ended);
    EXPECT_EQ(s.pages(), 2);
    // The names of one set start at the same x, so the number of different x values on a page is
    // the number of sets there.
    std::map<int, std::map<double, int>> perSet;  // page -> x -> entries
    std::map<int, int> lines;
    for (const auto &op : s.ops) {
        if (op.kind == RecordingPrintSurface::Op::Text && op.text.startsWith("Ann S"))
            ++perSet[op.page][op.x];
        if (op.kind == RecordingPrintSurface::Op::Line)
            ++lines[op.page];
    }
    ASSERT_EQ(perSet[1].size(), 3u);
    for (const auto &[x, count] : perSet[1])
        EXPECT_EQ(count, 40) << x;
    ASSERT_EQ(perSet[2].size(), 3u);
    for (const auto &[x, count] : perSet[2])
        EXPECT_EQ(count, 10) << x;
    // Two lines a page, one for each gap between three sets.
    EXPECT_EQ(lines[1], 2);
    EXPECT_EQ(lines[2], 2);
    // The page number is printed on page two alone. Entry 121 is the first after the 120 of page
    // one, and the count line stays on page one.
    EXPECT_EQ(texts(s, "Page ").size(), 1);
    for (const auto &op : s.textOps()) {
        if (op.text == "Page 2" || op.text == "Ann S121") {
            EXPECT_EQ(op.page, 2);
        }
        if (op.text.startsWith("150 names")) {
            EXPECT_EQ(op.page, 1);
        }
    }
    EXPECT_EQ(texts(s, "OSTWYN BC").size(), 2);  // the club's name heads both pages
    EXPECT_EQ(texts(s, "No.").size(), 6);         // column headings over each set
}

TEST_F(MemberLists, TheCountLineAndMembersOnly)
{
    // Rows 1 to 98 have paid. Of the other 25, odd rows hold N and even rows are blank, so both
    // ways of not having paid are covered.
    members(123, [](int r) { return r <= 98 ? QString("Y") : r % 2 ? QString("N") : QString(); });
    // The surface is not needed here; the call is made for the headings it captures.
    print(0);
    EXPECT_EQ(headings, (QStringList{"OSTWYN BC", "123 names (98 members) as at December 15, 2024"}));
    options.PrintMembersOnly = true;
    const auto &s = print(1);
    EXPECT_EQ(headings[1], "98 names as at December 15, 2024");
    // S099 is the first member who has not paid, just past the 98 that this list takes.
    EXPECT_TRUE(texts(s, "Ann S099").isEmpty());
    // The number of sets depends on the paper, so the telephone heading is compared with the
    // number heading rather than with a fixed count.
    EXPECT_EQ(texts(s, "Home Tel.").size(), texts(s, "No.").size());
    // "Unpaid" ignores the option.
    const auto &u = print(3);
    EXPECT_EQ(headings, (QStringList{"THE FOLLOWING HAVE NOT PAID THEIR SUBS", "25 subs due"}));
    EXPECT_EQ(texts(u, "Ann S").size(), 25);
}

TEST_F(MemberLists, EveryonePaidPrintsNothing)
{
    // A life member's LM and a small y both count as paid, so nobody is left for the list of
    // unpaid subs.
    members(5, [](int r) { return r == 1 ? QString("LM") : QString("y"); });
    const auto &s = print(3);
    EXPECT_EQ(app.prompter.texts(), QStringList{"Everyone has paid\r\nNothing to print"});
    EXPECT_EQ(app.prompter.shown.back().icon, Icon::Information);
    EXPECT_TRUE(s.textOps().empty());
    EXPECT_TRUE(s.aborted);
}

TEST_F(MemberLists, HandicapsTwoDecimalsAndOnlyThoseWhoHaveOne)
{
    // Members 1 and 2 have a handicap and 3 and 4 have none. The handicap list therefore prints
    // two names, while the bespoke list further down prints all four.
    members(4, {}, [](int r) { return r == 1 ? QString("-50") : r == 2 ? QString("2") : QString(); });
    const auto &s = print(2);
    EXPECT_EQ(headings, (QStringList{"OSTWYN BC HANDICAPS", "As at December 15, 2024"}));
    EXPECT_EQ(texts(s, "-50.00").size(), 1);
    EXPECT_EQ(texts(s, "2.00").size(), 1);
    EXPECT_EQ(texts(s, "Ann S").size(), 2);
    ticks = {1, 3, 7};  // Membership No., Name, Handicap
    const auto &b = print(4);
    EXPECT_EQ(texts(b, "0.00").size(), 2);  // members without a handicap print 0.00
    // The membership number is printed with a full stop after it, so "3." finds member 3.
    EXPECT_EQ(texts(b, "3.").size(), 1);
}

TEST_F(MemberLists, TheGridsOrderAndNumbersAndShortListsShareTheSets)
{
    members(5);
    // Order 2 is the reversed one, so S005 comes first. The list must follow the grid as it stands
    // and not sort again.
    grid.sort(GridCol::Surname, 2);
    app.printers.width = 7000;
    const auto &s = print(0);
    EXPECT_EQ(texts(s, "Ann S"), (QStringList{"Ann S005", "Ann S004", "Ann S003", "Ann S002", "Ann S001"}));
    QStringList numbers;
    // Membership numbers end in a full stop, but so does the heading "No.", which has to be left
    // out.
    for (const auto &op : s.textOps())
        if (op.text.endsWith('.') && op.text != "No.")
            numbers << op.text;
    EXPECT_EQ(numbers, (QStringList{"5.", "4.", "3.", "2.", "1."}));
    std::map<double, int> perSet;
    int lines = 0;
    for (const auto &op : s.ops) {
        if (op.kind == RecordingPrintSurface::Op::Text && op.text.startsWith("Ann S"))
            ++perSet[op.x];
        lines += op.kind == RecordingPrintSurface::Op::Line;
    }
    std::vector<int> counts;
    for (const auto &[x, n] : perSet)
        counts.push_back(n);
    // Five entries over three sets give two rows: 2, 2 and the last 1. The map is ordered by x, so
    // the counts run from left to right.
    EXPECT_EQ(counts, (std::vector<int>{2, 2, 1}));
    EXPECT_EQ(lines, 2);
}

TEST_F(MemberLists, AFontTooLargeOrACancelPrintsNothing)
{
    members(3);
    // Nine columns at 48 points are wider than the page, so the print must stop with a message
    // before any text is put down.
    options.PrintFontSize = 48;
    ticks = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const auto &s = print(4);
    EXPECT_EQ(app.prompter.texts(), QStringList{"Font is too large to print the required information"});
    EXPECT_TRUE(s.textOps().empty());
    // Back to a size that fits, so that the next two prints stop because of the cancel and not
    // because of the font.
    options.PrintFontSize = 10;
    app.printers.cancel = true;
    app.prompter.clear();
    print(0);
    // The list of finished surfaces is checked directly, since print() would hand back its empty
    // stand-by surface in this case.
    EXPECT_TRUE(app.printers.finished.empty());
    app.printers.cancel = false;
    dialogs.showHeadings = [](QWidget *) { return false; };
    EXPECT_TRUE(print(0).textOps().empty());
}

// The font size at which a PDF page holds `sets` sets of `rows` rows of the
// names list, measured on the PDF printer itself; 0 when there is none.
double SizeForLayout(const MembersGrid &grid, int sets, int rows)
{
    QTemporaryDir dir;
    PdfPrinterService service(dir.path() + "/measure.pdf");
    auto p = service.choose(nullptr);
    // Tries the sizes upwards and returns the smallest that fits. Steps of 0.25 are exact in
    // binary, so no error builds up over the loop.
    for (double size = 8; size <= 30; size += 0.25) {
        // Titles are measured at four points above the size of the rows: T is a title's height and
        // L a row's height.
        p->setFontName("Arial");
        p->setFontSize(size + 4);
        const double T = p->textHeight("1");
        p->setFontSize(size);
        const double L = p->textHeight("1");
        // G and the widest name are measured in bold, the number in plain type. The bold setting
        // must be taken off again before "0000." is measured.
        p->setBold(true);
        const double G = p->textWidth("0");
        double name = 0;
        for (int r = 1; r <= grid.rowCount(); ++r)
            name = std::max(name, p->textWidth(grid.cell(r, 2) + " " + grid.cell(r, 3)));
        p->setBold(false);
        const double W = p->textWidth("0000.") + G + name;
        // Sets of width W with a gap of 4G between them fit while A*W + (A-1)*4G is no more than
        // the page. With a page of 100, W 30 and G 1 that is 104/34, so 3 sets, which take 98.
        const int A = int((p->pageWidth() + 4 * G) / (W + 4 * G));
        // Two titles and two more lines come off the height first. A height of 1000 with T 30 and
        // L 20 leaves 900, which is 45 rows.
        const int R = int((p->pageHeight() - 2 * T - 2 * L) / L);
        if (A == sets && R == rows)
            return size;
    }
    return 0;
}

TEST_F(MemberLists, ARealPdfHolds150EntriesAsThreeSetsOf40ThenThreeOf10)
{
    // Every third member has not paid, which makes the 100 members of the count line.
    members(150, [](int r) { return r % 3 ? QString("Y") : QString(); });
    options.PrintFontSize = SizeForLayout(grid, 3, 40);
    ASSERT_GT(options.PrintFontSize, 0) << "no font size gives 3 sets of 40 rows on this page";
    QTemporaryDir dir;
    const QString pdf = dir.path() + "/members.pdf";
    PdfPrinterService service(pdf);
    // The application is pointed at the PDF printer for this one print and then back at the
    // recording one, because service ends with the test.
    App().printers = &service;
    PrintMemberList(0, grid, options, nullptr, dialogs);
    App().printers = &app.printers;
    auto page = [&pdf](int n) {
        QProcess p;
        // Asks pdftotext for page n alone, on standard output. The -layout option keeps the sets
        // side by side, which rowsOf relies on.
        p.start("pdftotext", {"-layout", "-f", QString::number(n), "-l", QString::number(n), pdf, "-"});
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    // Each printed line holds one row of every set.
    auto rowsOf = [](const QString &text) {
        // Counts the names on each line and passes over lines with none, so 40 rows of three sets
        // become a list of forty 3s.
        QList<int> perLine;
        for (const QString &line : text.split('\n'))
            if (line.contains("Ann S"))
                perLine << int(line.count("Ann S"));
        return perLine;
    };
    const QString one = page(1), two = page(2);
    EXPECT_TRUE(one.contains("OSTWYN BC")) << one.toStdString();
    EXPECT_TRUE(one.contains("150 names (100 members) as at December 15, 2024"));
    EXPECT_TRUE(one.contains("1. Ann S001"));
    // Entry 41 heads the second set: the list runs down a set before it goes across.
    EXPECT_TRUE(one.contains("41. Ann S041"));
    EXPECT_EQ(rowsOf(one), QList<int>(40, 3)) << one.toStdString();
    EXPECT_TRUE(two.contains("Page 2")) << two.toStdString();
    EXPECT_FALSE(two.contains("150 names"));
    EXPECT_EQ(rowsOf(two), QList<int>(10, 3)) << two.toStdString();
    EXPECT_TRUE(two.contains("121. Ann S121"));
    EXPECT_TRUE(two.contains("150. Ann S150"));
    // Asking for a third page gives no text, so the list ended on the second.
    EXPECT_TRUE(page(3).trimmed().isEmpty());
}

}  // namespace
