// The results window's print menu and buttons.
#include "core/settingsstore.h"
#include "platform/printlayout.h"
#include "platform/ui/qtprintsurface.h"
#include "printfixture.h"
#include "results/ui/resultswindow.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// Controls are looked up by object name, so the tests depend on the names the window gives them
// and a wrong name shows only when the test runs.
class PrintMenu : public PrintTest {
protected:
    template <typename T>
    static T *child(QWidget &w, const QString &name)
    {
        T *c = w.findChild<T *>(name);
        // EXPECT reports a missing name and carries on to return null; ASSERT cannot be used in a
        // function that returns a value.
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    static QAction *menu(QWidget &w, int i) { return child<QAction>(w, QString("mnuPrint(%1)").arg(i)); }
    static QString orient(int key)
    {
        // "none" is the default handed to GetSetting, so an entry that has stored nothing differs
        // from the stored values "1" and "2".
        return GetSetting(OldAppName, "TeamsOrient", QString::number(key), "none");
    }
};

TEST_F(PrintMenu, EntriesAndButtonsFollowThePartShown)
{
    MakeTeams2();
    ResultsWindow w(s);
    // The whole match: one team's results are printed for a half only.
    EXPECT_TRUE(menu(w, 0)->isEnabled());
    EXPECT_FALSE(menu(w, 1)->isEnabled());
    EXPECT_FALSE(menu(w, 2)->isEnabled());
    EXPECT_TRUE(menu(w, 3)->isEnabled());
    EXPECT_TRUE(menu(w, 4)->isEnabled());
    EXPECT_FALSE(child<QPushButton>(w, "cmdResults(0)")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(w, "cmdGrand")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(w, "cmdTravel")->isEnabled());
    // click() emits the button's signals as a user's click does, so the window's own handler has
    // to enable the team entries.
    child<QRadioButton>(w, "optSess(1)")->click();
    EXPECT_TRUE(menu(w, 1)->isEnabled());
    EXPECT_TRUE(menu(w, 2)->isEnabled());
    EXPECT_TRUE(child<QPushButton>(w, "cmdResults(0)")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(w, "cmdResults(1)")->isEnabled());
}

TEST_F(PrintMenu, CancelledDialogStoresAndPrintsNothing)
{
    MakeTeams2();
    ResultsWindow w(s);
    app.printers.cancel = true;
    // Emptied first, so that a job found afterwards can come only from the triggers below.
    app.printers.finished.clear();
    for (int i = 0; i < 5; ++i)
        menu(w, i)->trigger();
    EXPECT_EQ(app.printers.shown, 3);  // the team entries are disabled in the final view
    EXPECT_TRUE(app.printers.finished.empty());
    // The orientation may be stored only once the dialog is accepted, so all five keys must still
    // read the default.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(orient(i), "none") << i;
}

TEST_F(PrintMenu, LandscapeChosenForTheTravellersStaysForTheButton)
{
    MakeTeams2();
    ResultsWindow w(s);
    app.printers.startOrientation = PageOrientation::Landscape;
    menu(w, 3)->trigger();
    // Landscape is stored as "2", under the same index as the menu entry; portrait is stored as
    // "1".
    EXPECT_EQ(orient(3), "2");
    ASSERT_FALSE(app.printers.finished.empty());
    EXPECT_EQ(app.printers.finished.back().orientation(), PageOrientation::Landscape);

    // The button prints at once on the current printer, in the stored orientation.
    app.printers.startOrientation = PageOrientation::Portrait;
    // The printer now starts in portrait, so a landscape page can come only from the setting
    // stored above.
    app.printers.finished.clear();
    const int shown = app.printers.shown;
    child<QPushButton>(w, "cmdTravel")->click();
    EXPECT_EQ(app.printers.shown, shown);
    ASSERT_EQ(app.printers.finished.size(), 1u);
    EXPECT_EQ(app.printers.finished.back().orientation(), PageOrientation::Landscape);
    // contains() on a list compares whole texts, so the leading blank has to match too.
    EXPECT_TRUE(app.printers.finished.back().texts().contains(" BOARD 24"));
    EXPECT_FALSE(child<QGroupBox>(w, "fraPrint")->isVisible());
}

TEST_F(PrintMenu, EachEntryStoresItsOrientationAndPrints)
{
    MakeTeams2();
    ResultsWindow w(s);
    // Entries 1 and 2 are disabled while the whole match is shown, so a half is chosen before all
    // five are triggered.
    child<QRadioButton>(w, "optSess(1)")->click();
    app.printers.startOrientation = PageOrientation::Landscape;
    app.prompter.type(QString("1"));  // the IMP scale's copies
    for (int i = 0; i < 5; ++i) {
        // Emptied in each pass, so that the size of 1 counts this entry's job alone.
        app.printers.finished.clear();
        menu(w, i)->trigger();
        EXPECT_EQ(orient(i), "2") << i;
        ASSERT_EQ(app.printers.finished.size(), 1u) << i;
        EXPECT_FALSE(app.printers.finished.back().textOps().empty()) << i;
    }
    // Entry 2 already holds "2" from the loop; printing it again in portrait must replace that
    // with "1".
    app.printers.startOrientation = PageOrientation::Portrait;
    menu(w, 2)->trigger();
    EXPECT_EQ(orient(2), "1");
}

TEST_F(PrintMenu, ButtonsPrintWithoutTheDialog)
{
    MakeTeams2();
    ResultsWindow w(s);
    // The two team buttons work for a half only, so this click has to come before theirs.
    child<QRadioButton>(w, "optSess(2)")->click();
    app.printers.finished.clear();
    child<QPushButton>(w, "cmdGrand")->click();
    child<QPushButton>(w, "cmdResults(0)")->click();
    child<QPushButton>(w, "cmdResults(1)")->click();
    EXPECT_EQ(app.printers.shown, 0);
    // Jobs are kept in the order of the clicks: 0 is the summary, 1 and 2 are the two teams. The
    // size is asserted because the lines below index into the list.
    ASSERT_EQ(app.printers.finished.size(), 3u);
    EXPECT_EQ(app.printers.finished[0].texts()[1], "SESSION 2");
    EXPECT_TRUE(app.printers.finished[1].texts()[3].startsWith("Riverside : "));
    EXPECT_TRUE(app.printers.finished[2].texts()[3].startsWith("Hilltop : "));
    EXPECT_FALSE(child<QGroupBox>(w, "fraPrint")->isVisible());
}

TEST_F(PrintMenu, NoPrinterIsSaid)
{
    MakeTeams2();
    ResultsWindow w(s);
    // The service is taken away after the window is built, so the click has to cope with its
    // absence at the time of printing.
    App().printers = nullptr;
    app.prompter.clear();
    child<QPushButton>(w, "cmdTravel")->click();
    EXPECT_EQ(app.prompter.lastText(), "The printer could not be used - nothing was printed");
}

TEST_F(PrintMenu, OmitOptionsAreStored)
{
    MakeTeams2();
    ResultsWindow w(s);
    child<QCheckBox>(w, "chkSimple")->click();
    // A ticked box is stored as "-1" and a cleared one as "0"; the session's own copy must change
    // along with the setting.
    EXPECT_EQ(store->read("KVW", "Simple"), "-1");
    EXPECT_EQ(s.OmitOptions[0], -1);
    child<QCheckBox>(w, "chkSimple")->click();
    EXPECT_EQ(store->read("KVW", "Simple"), "0");
    child<QCheckBox>(w, "chkXImp")->click();
    EXPECT_EQ(store->read("KVW", "NoXimp"), "-1");
}

TEST_F(PrintMenu, PairsSessionPrintsItsTravellersAndRanking)
{
    MakeMitchell7();
    ResultsWindow w(s);
    EXPECT_TRUE(child<QPushButton>(w, "cmdGrand")->isEnabled());
    EXPECT_TRUE(menu(w, 0)->isEnabled());
    // In a pairs session the team entries are hidden, whereas a match showing its final view only
    // disables them.
    EXPECT_FALSE(menu(w, 1)->isVisible());
    EXPECT_TRUE(menu(w, 3)->isEnabled());
    app.printers.finished.clear();
    child<QPushButton>(w, "cmdTravel")->click();
    ASSERT_EQ(app.printers.finished.size(), 1u);
    EXPECT_TRUE(app.printers.finished[0].texts().contains(" BOARD 21"));
    app.printers.finished.clear();
    menu(w, 0)->trigger();
    ASSERT_EQ(app.printers.finished.size(), 1u);
    EXPECT_TRUE(app.printers.finished[0].texts().contains("PAIRS SCORES"));
}

// "Results" of a pairs evening prints the ranking the window shows: every
// pair with its place, names, factored total and percentage, line by line in
// the window's order, and every pair's board results. Pair 9 (East-West 2)
// misses board 4, so its total is factored up to the line's boards.
TEST_F(PrintMenu, PairsEveningPrintsTheWindowsRanking)
{
    MakeMitchell7();
    // The row of board 4 where pair 9 sits East-West is looked up rather than assumed. Both sides'
    // scores are cleared, so its opponents lose the board as well.
    for (int r = 1; r <= s.TravRows; ++r)
        if (s.TravPairs(4, r, 2) == 9) {
            s.TravScore(4, r, 1) = Value::null();
            s.TravScore(4, r, 2) = Value::null();
        }
    // The long name is set before the calculation and the window; it tests that the columns
    // neither cut it short nor push words off the page.
    s.PlayerNames(9, 1) = Value("Bartholomew Featherstonehaugh-Cholmondeley");
    Calculate();
    // Makes sure the cleared board really counts as missed; otherwise no total would be factored
    // and the test would show less than it claims.
    ASSERT_LT(s.PairBoardsPlayed(9), s.PairBoardsPlayed(10));
    ResultsWindow w(s);
    QTemporaryDir dir;
    const QString file = dir.path() + "/ranking.pdf";
    PdfPrinterService pdf(file, QPageSize::A4);
    // The PDF service is a local of this test, so the application's pointer is put back as soon as
    // the click has printed.
    PrinterService *saved = App().printers;
    App().printers = &pdf;
    child<QPushButton>(w, "cmdGrand")->click();
    App().printers = saved;
    const QString text = PdfText(file);
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(PdfWordsOffThePage(file).isEmpty()) << PdfWordsOffThePage(file).join(", ").toStdString();

    // Each of the window's rows is one printed line, in the window's order.
    auto *flex = child<QTableWidget>(w, "Flex");
    // Pins the grid's layout, because the pattern below reads columns 1 to 4 by index.
    ASSERT_EQ(flex->horizontalHeaderItem(4)->text(), "%");
    const QStringList lines = text.split('\n');
    // The position in the printed lines moves forward from row to row, so a row printed earlier
    // than the window's order is not found.
    int at = 0, pairs = 0;
    for (int r = 0; r < flex->rowCount(); ++r) {
        const QString place = flex->item(r, 0)->text();
        if (flex->item(r, 1)->text().isEmpty()) {
            // A line's heading.
            while (at < lines.size() && !lines[at].contains(place))
                ++at;
            EXPECT_LT(at, lines.size()) << place.toStdString();
            continue;
        }
        ++pairs;
        // Splits the place into number and ending: "1st=" gives "1" and "st=". The printout may
        // set a gap between them, which the pattern below allows.
        const QRegularExpression number("^(\\d+)(.*)$");
        const auto m = number.match(place);
        ASSERT_TRUE(m.hasMatch()) << place.toStdString();
        // The printed line has the place last, after pair, names, total and percentage. Escaping
        // keeps the point in a total such as 68.73 from matching any character.
        const QRegularExpression row("(^|\\s)" + flex->item(r, 1)->text() + "\\s+" +
                                     QRegularExpression::escape(flex->item(r, 2)->text()) + "\\s+" +
                                     QRegularExpression::escape(flex->item(r, 3)->text()) + "\\s+" +
                                     QRegularExpression::escape(flex->item(r, 4)->text()) + "\\s+" + m.captured(1) +
                                     "\\s*" + QRegularExpression::escape(m.captured(2)) + "(\\s|$)");
        const int before = at;
        while (at < lines.size() && !row.match(lines[at]).hasMatch())
            ++at;
        EXPECT_LT(at, lines.size()) << "row " << r << " not printed after line " << before << ": "
                                    << row.pattern().toStdString() << "\n" << text.toStdString();
        // A row that was not found would leave the position at the end and fail all later rows
        // too, so the search resumes where this row began.
        if (at >= lines.size())
            at = before;
    }
    // Seven tables seat 14 pairs. Without this count, a grid with no rows would pass the loop
    // unchecked.
    EXPECT_EQ(pairs, 14);
    EXPECT_TRUE(text.contains("Bartholomew Featherstonehaugh-Cholmondeley & B "));
    // The board table: every pair's results, the sum of each half and the total.
    EXPECT_TRUE(text.contains(QRegularExpression("\\bH1\\b"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("\\bTotal\\b")));
}

}  // namespace
