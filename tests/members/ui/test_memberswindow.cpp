// The members window driven through its named controls: opening, typing,
// sorting, the search, the row commands, saving and closing, and the csv and
// BridgeWebs imports as the window shows them.
#include "../fakeebu.h"
#include "../membersfixture.h"
#include "core/safefile.h"
#include "core/settingsstore.h"
#include "filesizelimit.h"
#include "members/ui/memberswindow.h"
#include "shell/shellhooks.h"
#include "traveller/travellerhooks.h"
#include "windowpixels.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QKeyEvent>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Works a real members window with keys and clicks and compares what the grid, the messages, the
// table in memory and the file then hold. A test writes a table with SaveAndLoad, opens the
// window, queues the answers in the order the questions will come, and triggers the command that
// asks them. Edits live in the grid until Save, so TheMembers() and the file's bytes show whether
// something was stored too early. File choosers, the lookup and BridgeWebs are functions that a
// test replaces. The options and hooks are shared by the process and are put back once the window
// is gone.
class MembersWin : public ::testing::Test, public MembersFileFixture {
protected:
    // This and the hooks are copied after the base fixtures are built and before a test's body
    // runs, so they hold what the next test should find.
    ClubOptions savedOptions = Options();
    MembersHooks savedHooks = TheMembersHooks();
    std::unique_ptr<MembersWindow> w;

    ~MembersWin() override
    {
        // The window goes first, while the options and hooks it was opened with are still in
        // place. Left to the member's own destructor, it would go after both had been put back.
        w.reset();
        Options() = savedOptions;
        TheMembersHooks() = savedHooks;
    }
    // Builds a new window from the table in memory. Called again, it replaces the earlier window,
    // so pointers to that window's controls must not be used afterwards. Events are processed so
    // that showing it has taken effect before a test looks.
    void open()
    {
        w = std::make_unique<MembersWindow>();
        w->show();
        QApplication::processEvents();
    }
    // Finds a control by its object name, so renaming one in the window breaks the tests that use
    // it. A missing name is recorded as a failure together with the name, and null is returned.
    template <class T>
    T *child(const char *name)
    {
        auto *c = w->findChild<T *>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QAction *action(const char *name) { return child<QAction>(name); }
    // Rows count from 1 here and columns from 0, where column 0 is the membership number.
    void select(int row, int column) { w->setCurrentCell(row, column); }
    // The membership numbers from the top row down, which after a sort gives the order of the
    // rows.
    QList<int> numbers()
    {
        QList<int> out;
        for (int r = 1; r <= w->grid().rowCount(); ++r)
            out << w->grid().membershipNumber(r);
        return out;
    }
    void clickHeading(int column)
    {
        // The click goes to the header's viewport, since that is the widget which receives the
        // mouse. It lands in the middle of the section, away from the edges where a press would
        // start resizing: a section at 120 that is 80 wide is clicked at 160.
        QHeaderView *h = w->flex->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, 5));
    }
    // A key whose text is one character, as a keyboard with that letter sends it.
    void typeCharacter(QChar c)
    {
        // The key code is 0, so the character can be recognised by its text alone. That allows
        // letters for which Qt has no key name.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w->flex, &press);
    }
    // Keeps the rights of the group and of others. An empty result means that nobody but the owner
    // can read or write the file.
    QFile::Permissions othersCan(const QString &file)
    {
        return QFile::permissions(file) &
               (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther);
    }
    // Reads the members file from the disk, not the table in memory. Comparing the bytes before
    // and after shows whether a command wrote to it.
    QByteArray fileBytes()
    {
        QFile f(path());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // The rectangle of a cell of the grid's viewport (row from 1).
    QRect cellRect(int row, int column)
    {
        // The view's model counts rows from 0, hence the one taken off.
        return w->flex->visualRect(w->flex->model()->index(row - 1, column));
    }
    // The room a cell's text has: the cell less the margin the view's style
    // keeps on either side of it.
    int textRoom(int row, int column)
    {
        // Qt's item views keep this metric plus one pixel on either side of the text. With a
        // metric of 2, a cell 100 wide has 94 for its text.
        const int margin = w->flex->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w->flex) + 1;
        return cellRect(row, column).width() - 2 * margin;
    }
    // The cell as the screen holds it, and the same cell as the screen holds
    // it once its column is far wider than its text, where nothing can be cut.
    // The grid fits its columns again whenever its viewport changes size (a
    // scroll bar coming or going), which would narrow the column back before
    // it is painted: the scroll bar is kept off meanwhile, and the column
    // must still be that wide when its pixels are taken.
    struct Painted {
        QImage shown, whole;
    };
    // Takes two pictures of the same rectangle, one at the present column width and one with the
    // column very wide, and then puts the width back. Text that was cut differs between them, as
    // its end is replaced or missing in the first.
    Painted paintedAndWhole(int row, int column)
    {
        QTableView *flex = w->flex;
        QWidget *cells = flex->viewport();
        const QRect cell = cellRect(row, column);
        SettleRepaints();
        Painted out;
        out.shown = OnScreen(cells, cell);
        // Compares the screen with a fresh drawing of the cell, so a grid that changed without
        // being repainted fails here and is not mistaken for a cut text.
        EXPECT_EQ(out.shown, DrawnAfresh(cells, cell)) << "the screen lags the grid in column " << column;
        const Qt::ScrollBarPolicy policy = flex->horizontalScrollBarPolicy();
        const int before = flex->columnWidth(column);
        // Far more than the text needs whatever its length: a cell of 100 with a text of 250
        // becomes 1200.
        const int wide = cell.width() + 4 * flex->fontMetrics().horizontalAdvance(w->grid().cell(row, column)) + 100;
        flex->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        flex->setColumnWidth(column, wide);
        SettleRepaints();
        EXPECT_EQ(flex->columnWidth(column), wide) << "the wide column was narrowed again";
        // Widening must not move the cell's corner, or the old rectangle would cover another part
        // of the text and the two pictures could not be compared.
        EXPECT_EQ(cellRect(row, column).topLeft(), cell.topLeft());
        out.whole = OnScreen(cells, cell);
        // The width and the scroll bar's policy are both restored, so callers can check the fit of
        // the columns again afterwards.
        flex->setColumnWidth(column, before);
        flex->setHorizontalScrollBarPolicy(policy);
        SettleRepaints();
        return out;
    }
    // The cell shows its text whole: the room it has holds the text's width
    // in the view's font, and its pixels on the screen are those of the same
    // cell in a column far wider than the text.
    void expectWhole(int row, int column)
    {
        const QString text = w->grid().cell(row, column);
        const int advance = w->flex->fontMetrics().horizontalAdvance(text);
        // The first of two checks. This one is arithmetic on the font's widths; the pictures below
        // also catch a text that should fit and is still drawn cut.
        EXPECT_GE(textRoom(row, column), advance)
            << "column " << column << " is " << w->flex->columnWidth(column) << " px for " << text.toStdString();
        const Painted p = paintedAndWhole(row, column);
        // Two null images are equal, so without this stop a failed capture would pass as an uncut
        // cell.
        ASSERT_FALSE(p.shown.isNull());
        if (p.shown != p.whole)
            ADD_FAILURE() << "column " << column << " shows " << text.toStdString() << " cut: "
                          << KeepImage(p.shown, QString("column%1").arg(column), "shown").toStdString() << " against "
                          << KeepImage(p.whole, QString("column%1").arg(column), "whole").toStdString();
    }
    // Adds up the visible columns. Hidden ones are left out because they take no room, whatever
    // width is stored for them.
    int usedWidth()
    {
        int used = 0;
        for (int c = 0; c < GridCol::Count; ++c)
            if (!w->flex->isColumnHidden(c))
                used += w->flex->columnWidth(c);
        return used;
    }
};

TEST_F(MembersWin, OpeningWith200EmptyRows)
{
    // Two hundred rows without a name: they are shown and numbered, but count as neither names nor
    // members.
    SaveAndLoad(MakeTable(200, {}));
    open();
    EXPECT_EQ(w->windowTitle(), "Members");
    EXPECT_EQ(child<QLabel>("lblNumber")->text(), "0 names : 0 members");
    EXPECT_EQ(child<QLabel>("lblSort")->text(), "SORT BY CLICKING ON COLUMN HEADER");
    EXPECT_EQ(w->flex->model()->rowCount(), 200);
    EXPECT_EQ(w->grid().cell(200, 0), "200");
    EXPECT_TRUE(app.prompter.texts().isEmpty());
    EXPECT_FALSE(w->MembersChanged);
    // The window starts on the first row's title, not on the number column, which cannot be typed
    // into.
    EXPECT_EQ(w->currentRow(), 1);
    EXPECT_EQ(w->currentColumn(), 1);
    // A club that is not affiliated sees no EBU columns, lookups or EBU menu.
    EXPECT_TRUE(w->flex->isColumnHidden(GridCol::EBU));
    EXPECT_TRUE(w->flex->isColumnHidden(GridCol::Band));
    EXPECT_FALSE(w->flex->isColumnHidden(GridCol::Email));
    // 1600 twips at 96 dots an inch at least, widened to share the window's width.
    const int firstName = w->flex->columnWidth(GridCol::FirstName);
    // There are 1440 twips to an inch, so at 96 dots one pixel is 15 twips and 1600 of them are
    // 106 pixels in whole numbers.
    EXPECT_GE(firstName, 1600 / 15);
    action("cmdDeleteUnused")->trigger();  // refills the view: the widths stay
    EXPECT_EQ(w->flex->columnWidth(GridCol::FirstName), firstName);
    EXPECT_TRUE(w->flex->isColumnHidden(GridCol::EBU));
    EXPECT_FALSE(child<QPushButton>("cmdLookup")->isVisible());
    EXPECT_FALSE(child<QPushButton>("cmdNGSinfo")->isVisible());
}

TEST_F(MembersWin, CountsAndTheDuplicateNumberMessage)
{
    // Ann has paid and Cy is a life member, so 2 of the 3 names are members; Bob's N does not
    // count, nor does the empty fourth row. Ann and Bob share an EBU number, and the message
    // counts both holders, hence 2.
    SaveAndLoad(MakeTable(4, {{"", "Ann", "Lee", "Y", "", "", "", "1234"},
                              {"", "Bob", "Ray", "N", "", "", "", "1234"},
                              {"", "Cy", "Fox", "LM"}}));
    open();
    EXPECT_EQ(child<QLabel>("lblNumber")->text(), "3 names : 2 members");
    EXPECT_EQ(app.prompter.texts(), QStringList{"There are 2 duplicated EBU numbers in the database\r\n"
                                                "Ann Lee - 1234\r\nBob Ray - 1234"});
}

TEST_F(MembersWin, TypingReplacesAFreshCellThenAppendsAndRefusesCommas)
{
    SaveAndLoad(MakeTable(3, {{"", "Ann", "Lee"}}));
    open();
    // Moving to the cell makes it fresh, so F replaces "Lee" and the letters after it are
    // appended. Later keys go on appending until the cell is entered again.
    select(1, GridCol::Surname);
    QTest::keyClicks(w->flex, "Fox");
    EXPECT_EQ(w->grid().cell(1, GridCol::Surname), "Fox");
    QTest::keyClick(w->flex, Qt::Key_E);
    EXPECT_EQ(w->grid().cell(1, GridCol::Surname), "Foxe");
    EXPECT_TRUE(w->MembersChanged);
    // A comma separates the fields of the members file, so it is refused with a beep and the cell
    // stays as it was.
    QTest::keyClick(w->flex, Qt::Key_Comma);
    EXPECT_EQ(w->grid().cell(1, GridCol::Surname), "Foxe");
    EXPECT_EQ(app.prompter.beeps, 1);
    QTest::keyClick(w->flex, Qt::Key_Backspace);
    EXPECT_EQ(w->grid().cell(1, GridCol::Surname), "Fox");
    // F2 edits through an input box; a comma given there becomes a blank, and
    // the change is told.
    app.prompter.type(QString("Fox, Jr"));
    QTest::keyClick(w->flex, Qt::Key_F2);
    ASSERT_GE(app.prompter.shown.size(), 2u);
    // The F2 box is the last message but one, and the change it caused is told after it.
    EXPECT_EQ(app.prompter.shown[app.prompter.shown.size() - 2].text, "Edit");
    EXPECT_TRUE(app.prompter.shown.back().text.endsWith("Fox, Jr became Fox Jr"));
    EXPECT_EQ(w->grid().cell(1, GridCol::Surname), "Fox Jr");
    // Delete empties the whole cell, where Backspace took off one character.
    QTest::keyClick(w->flex, Qt::Key_Delete);
    EXPECT_TRUE(w->grid().cell(1, GridCol::Surname).isEmpty());
    // The membership number is never typed into.
    select(2, 0);
    QTest::keyClicks(w->flex, "9");
    EXPECT_EQ(w->grid().cell(2, 0), "2");
}

// A scorer's grid: a click on a cell, typing, Return. Return ends the
// cell's typing and moves down, as in any grid; it never presses "< Back".
// A click on the cell that is already current starts it afresh too, so what
// is typed replaces what the cell showed, once.
TEST_F(MembersWin, TypingAndReturnStayInTheGridAndStoreTheNameOnce)
{
    SaveAndLoad(MakeTable(4, {{"", "Ann", "Lee"}}));
    open();
    // Kept to prove further down that Return ends the typing without saving.
    const QByteArray before = fileBytes();
    auto clickCell = [this](int row, int column) {
        const QRect cell = w->flex->visualRect(w->flex->model()->index(row - 1, column));
        QTest::mouseClick(w->flex->viewport(), Qt::LeftButton, {}, cell.center());
    };
    clickCell(2, GridCol::FirstName);
    QTest::keyClicks(w->flex, "Archer");
    QTest::keyClick(w->flex, Qt::Key_Return);
    EXPECT_TRUE(w->isVisible());
    // Had Return pressed the close button, the question about unsaved changes would be among the
    // messages.
    EXPECT_TRUE(app.prompter.texts().isEmpty()) << app.prompter.texts().join(" | ").toStdString();
    EXPECT_EQ(w->grid().cell(2, GridCol::FirstName), "Archer");
    // Down one row and in the same column, ready for the next name.
    EXPECT_EQ(w->currentRow(), 3);
    EXPECT_EQ(w->currentColumn(), GridCol::FirstName);
    EXPECT_EQ(fileBytes(), before);  // nothing saved behind the scorer's back

    // Typed after Return: the next row's cell, afresh.
    QTest::keyClicks(w->flex, "Bo");
    EXPECT_EQ(w->grid().cell(3, GridCol::FirstName), "Bo");

    // The current cell clicked again, then typed: what is typed, once.
    clickCell(2, GridCol::FirstName);
    QTest::keyClicks(w->flex, "Alice");
    EXPECT_EQ(w->grid().cell(2, GridCol::FirstName), "Alice");
    ASSERT_EQ(w->currentRow(), 2);
    // The cell is already the current one, so no change of cell takes place. The click itself has
    // to make it fresh, or the result would be "AliceAlice".
    clickCell(2, GridCol::FirstName);
    QTest::keyClicks(w->flex, "Alice");
    EXPECT_EQ(w->grid().cell(2, GridCol::FirstName), "Alice");
    QTest::keyClick(w->flex, Qt::Key_Enter);  // the keypad's Enter too
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->currentRow(), 3);

    // Esc still goes back, asking about the changes.
    app.prompter.answer(Answer::No);
    // Escape closes by way of the question, unlike Return. The No queued above drops the edits and
    // lets the window go.
    QTest::keyClick(w->flex, Qt::Key_Escape);
    EXPECT_EQ(app.prompter.texts(), QStringList{"You have made changes.\r\nDo you want to save them now?"});
    EXPECT_FALSE(w->isVisible());
}

// The heading counts the names and members the grid holds, after an import
// as after typing; and "< Back" asks about changes only when there is one.
TEST_F(MembersWin, TheHeadingCountsWhatIsShownAndOnlyARealChangeIsAskedAbout)
{
    SaveAndLoad(MakeTable(20, {}));
    open();
    EXPECT_EQ(child<QLabel>("lblNumber")->text(), "0 names : 0 members");
    QByteArray list = "No,Firstname,Lastname,Paid\r\n";
    // Fourteen names from F1 S1 to F14 S14, of which the first ten have paid. This gives the "14
    // names : 10 members" expected below.
    for (int n = 1; n <= 14; ++n)
        list += QByteArray::number(n) + ",F" + QByteArray::number(n) + ",S" + QByteArray::number(n) + "," +
                (n <= 10 ? "Y" : "N") + "\r\n";
    const QString file = app.dataFolder() + "/list.csv";
    WriteBytes(file, list);
    w->chooseOpenFile = [&file](QWidget *, const QString &) { return file; };
    // Queues the two answers that a replacing import takes and then starts it. The list is read
    // again each time, so calling it twice imports the same file twice.
    auto importReplacing = [this] {
        app.prompter.answer(Answer::OK);
        app.prompter.answer(Answer::Yes);  // remove existing entries
        action("mnuImportcsv")->trigger();
    };
    importReplacing();
    SettleRepaints();
    // Checks the label as painted, not just its text, so a count that was updated without a
    // repaint fails.
    EXPECT_TRUE(PaintedAs(child<QLabel>("lblNumber"), "14 names : 10 members"));

    // A surname alone makes row 15 a name. With nothing under paid it is not a member, so only the
    // first count moves.
    select(15, GridCol::Surname);
    UserTypes(w->flex, "Ray");
    EXPECT_TRUE(PaintedAs(child<QLabel>("lblNumber"), "15 names : 10 members"));
    UserPresses(w->flex, Qt::Key_Delete);
    EXPECT_TRUE(PaintedAs(child<QLabel>("lblNumber"), "14 names : 10 members"));
    QTest::keyClicks(w->flex, "Ray");
    child<QPushButton>("cmdDelete")->click();  // "Delete member"
    EXPECT_EQ(child<QLabel>("lblNumber")->text(), "14 names : 10 members");
    EXPECT_TRUE(w->grid().cell(15, GridCol::Surname).isEmpty());

    // Saved so that the grid and the stored table agree before the same list is imported once
    // more.
    app.prompter.answer(Answer::Yes);
    action("Save")->trigger();
    ASSERT_EQ(TheMembers().MemberNames[14], "F14 S14");

    // The same list again changes nothing: "< Back" closes without a question.
    importReplacing();
    // The import's own messages are dropped, so whatever is found after the click comes from
    // closing.
    app.prompter.clear();
    child<QPushButton>("cmdClose")->click();
    EXPECT_TRUE(app.prompter.texts().isEmpty()) << app.prompter.texts().join(" | ").toStdString();
    EXPECT_FALSE(w->isVisible());
}

// An import whose values the members file cannot hold as they are says
// which members were changed and how.
TEST_F(MembersWin, AnImportThatChangesAFieldSaysWhich)
{
    SaveAndLoad(MakeTable(3, {}));
    open();
    const QString file = app.dataFolder() + "/list.csv";
    // One surname and one number contain commas, and one first name begins with a quote. The UTF-8
    // literals are split before "deg" because a hex escape takes in all the hex digits that
    // follow, and d and e are two of them.
    WriteBytes(file, QString::fromUtf8("No,Firstname,Lastname,Hometel\r\n"
                                       "1,Sean,\"O'Brien, Jr\",\"01 2,3\"\r\n"
                                       "2,\"\"\"Quoted\"\" \xC3\x98" "deg\xC3\xA5rd\",Lee,\r\n")
                         .toUtf8());
    w->chooseOpenFile = [&file](QWidget *, const QString &) { return file; };
    app.prompter.answer(Answer::OK);
    app.prompter.answer(Answer::Yes);  // remove existing entries
    action("mnuImportcsv")->trigger();
    // The first two messages are the import's questions and the third is the warning.
    ASSERT_GE(app.prompter.shown.size(), 3u);
    EXPECT_EQ(app.prompter.shown[2].text,
              QString::fromUtf8("The members file cannot hold a comma, a line break, or a blank or quote at the "
                                "start of a value, so these were changed:\r\n"
                                "member 1, Sean O'Brien Jr: O'Brien, Jr became O'Brien Jr; 01 2,3 became 01 2 3\r\n"
                                "member 2, 'Quoted' \xC3\x98" "deg\xC3\xA5rd Lee: \"Quoted\" \xC3\x98" "deg\xC3\xA5rd became "
                                "'Quoted' \xC3\x98" "deg\xC3\xA5rd"));
    EXPECT_EQ(app.prompter.shown[2].icon, Icon::Warning);
    EXPECT_EQ(w->grid().cell(1, GridCol::Surname), "O'Brien Jr");
    EXPECT_EQ(w->grid().cell(1, GridCol::Home), "01 2 3");
    // The value began with a quote, so both its quotes became apostrophes. The accented letters
    // are ones the file can hold and stay.
    EXPECT_EQ(w->grid().cell(2, GridCol::FirstName), QString::fromUtf8("'Quoted' \xC3\x98" "deg\xC3\xA5rd"));
}

// The shown columns share the grid's whole width, so that e-mails and long
// surnames are not cut while the window has room.
TEST_F(MembersWin, TheColumnsUseTheWindowsWidth)
{
    const QString email = "beatrice.baker.bridge@btinternet.co.uk";
    SaveAndLoad(MakeTable(3, {{"", "Ann", "Lee", "", "", "", "", "", email}}));
    open();
    // A maximised window would not take the size given next.
    w->showNormal();
    w->resize(1500, 600);
    SettleRepaints();
    // Equal to the pixel: no strip is left over at the right and no column runs out of sight.
    EXPECT_EQ(usedWidth(), w->flex->viewport()->width());
    EXPECT_GT(w->flex->columnWidth(GridCol::Email), 1600 / 15);
    // The e-mail is painted whole.
    expectWhole(1, GridCol::Email);
    // Checked again because expectWhole widens the column and puts it back, and the fit has to be
    // the same afterwards.
    EXPECT_EQ(usedWidth(), w->flex->viewport()->width());
}

TEST_F(MembersWin, HeadingClicksSortAndReverse)
{
    // Members 1 and 3 have a surname, 4 has a first name only, and 2 and 5 are empty.
    SaveAndLoad(MakeTable(5, {{"", "Ann", "Lee"}, {}, {"", "Cy", "Brown"}, {"", "Jo", ""}}));
    open();
    clickHeading(GridCol::Surname);
    // Brown, then Lee, then the member without a surname, and the empty rows last.
    EXPECT_EQ(numbers(), (QList<int>{3, 1, 4, 2, 5}));
    EXPECT_EQ(child<QLabel>("lblSort")->text(), "CLICK AGAIN TO REVERSE THE SORT ORDER");
    clickHeading(GridCol::Surname);
    // Reversing swaps the two surnames alone. Rows with nothing to sort by stay at the bottom in
    // the same order, so names do not vanish below a stretch of empty rows.
    EXPECT_EQ(numbers(), (QList<int>{1, 3, 4, 2, 5}));
    EXPECT_EQ(w->SortOrder, 2);
    // Another column starts in ascending order again, although the last sort was reversed.
    clickHeading(0);
    EXPECT_EQ(numbers(), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(w->SortOrder, 1);
}

TEST_F(MembersWin, NameSearchShowsJoanneLeeAndAnnBrown)
{
    SaveAndLoad(MakeTable(5, {{"", "Joanne", "Lee"}, {"", "Ann", "Brown"}, {"", "Bob", "Smith"}}));
    open();
    // The search ignores case and looks inside the name, so "ann" finds Joanne as well as Ann.
    QTest::keyClicks(child<QLineEdit>("txtSearch"), "ann");
    EXPECT_TRUE(w->rowShown(1));
    EXPECT_TRUE(w->rowShown(2));
    EXPECT_FALSE(w->rowShown(3));
    EXPECT_FALSE(w->rowShown(4));
    child<QLineEdit>("txtSearch")->clear();
    // Clearing the search brings back the empty rows too. The tick box clicked next hides those
    // and leaves the named ones.
    EXPECT_TRUE(w->rowShown(4));
    child<QCheckBox>("chkBlank")->click();
    EXPECT_TRUE(w->rowShown(3));
    EXPECT_FALSE(w->rowShown(4));
    // Searching and hiding change the view and not the members, so closing must not ask about
    // them.
    EXPECT_FALSE(w->MembersChanged);
}

TEST_F(MembersWin, UnusedRowsCutThenInsertedRowsNumberOn)
{
    QList<QStringList> cells;
    for (int r = 1; r <= 150; ++r)
        cells << QStringList{"", "F", "S" + QString::number(r)};
    SaveAndLoad(MakeTable(200, cells));
    open();
    // The 50 empty rows after number 150 go, which alters the table and so counts as a change to
    // be saved.
    action("cmdDeleteUnused")->trigger();
    EXPECT_EQ(w->grid().rowCount(), 150);
    EXPECT_TRUE(w->MembersChanged);
    app.prompter.answer(Answer::Yes);
    action("Save")->trigger();
    EXPECT_FALSE(w->MembersChanged);
    EXPECT_EQ(TheMembers().NumMembers, 150);
    // The file opens with the number of members, so the shorter list must show there too.
    EXPECT_TRUE(fileBytes().startsWith(" 150 "));

    app.prompter.type(QString("10"));
    action("mnuInsert")->trigger();
    EXPECT_EQ(app.prompter.shown.back().text, "How many extra rows do you want?");
    EXPECT_EQ(app.prompter.shown.back().title, "Insert extra rows");
    // New rows go on from the highest number: ten after 150 are 151 to 160. The loop relies on the
    // count being right, so the test stops here if it is not.
    ASSERT_EQ(w->grid().rowCount(), 160);
    for (int r = 151; r <= 160; ++r)
        EXPECT_EQ(w->grid().membershipNumber(r), r);

    // One above the limit, none at all, and a word: the number of rows stays the same for each.
    for (const QString &answer : {QString("1001"), QString("0"), QString("many")}) {
        app.prompter.clear();
        app.prompter.type(answer);
        action("mnuInsert")->trigger();
        EXPECT_EQ(w->grid().rowCount(), 160) << answer.toStdString();
    }
    // Only 1001 says why.
    app.prompter.clear();
    app.prompter.type(QString("1001"));
    action("mnuInsert")->trigger();
    // The input box is the first message and the refusal the second.
    ASSERT_EQ(app.prompter.shown.size(), 2u);
    EXPECT_EQ(app.prompter.shown[1].text, "1000 is the maximum");
    EXPECT_EQ(app.prompter.shown[1].icon, Icon::Warning);
}

TEST_F(MembersWin, DeleteMemberKeepsTheRowAndPaidClearKeepsLifeMembers)
{
    // Covers both marks of a life member, LM and a small l, along with Y, N and an empty row.
    SaveAndLoad(MakeTable(6, {{"", "A", "A", "LM"}, {"", "B", "B", "Y"}, {"", "C", "C", "l"}, {}, {"", "E", "E", "N"}}));
    open();
    select(5, GridCol::Surname);
    child<QPushButton>("cmdDelete")->click();
    EXPECT_TRUE(w->grid().cell(5, GridCol::Surname).isEmpty());
    // Deleting a member empties the row but keeps it and its number, so the members after it are
    // not renumbered.
    EXPECT_EQ(w->grid().membershipNumber(5), 5);
    app.prompter.answer(Answer::Yes);
    action("mnuPaidClear")->trigger();
    EXPECT_EQ(app.prompter.shown.back().text,
              "This will clear the whole column except for life members marked LM or L.\r\nAre you sure?");
    EXPECT_EQ(w->grid().cell(1, GridCol::Paid), "LM");
    EXPECT_TRUE(w->grid().cell(2, GridCol::Paid).isEmpty());
    EXPECT_EQ(w->grid().cell(3, GridCol::Paid), "l");
    app.prompter.answer(Answer::Yes);
    action("Save")->trigger();
    const QList<QByteArray> lines = fileBytes().split('\n');
    // The heading line, six members, and the empty piece that split leaves after the last line end
    // make eight.
    EXPECT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[5], QByteArray(12, ',') + "\r");
}

TEST_F(MembersWin, ClosingWithChangesAsksAndCancelKeepsTheWindowOpen)
{
    SaveAndLoad(MakeTable(3, {{"", "Ann", "Lee"}}));
    // The file must hold these same bytes after each of the three attempts to close below.
    const QByteArray before = fileBytes();
    open();
    select(1, GridCol::Surname);
    QTest::keyClicks(w->flex, "Fox");

    // Cancel at the first question leaves the window open and the edit in place.
    app.prompter.answer(Answer::Cancel);
    child<QPushButton>("cmdClose")->click();
    EXPECT_EQ(app.prompter.shown.back().text, "You have made changes.\r\nDo you want to save them now?");
    EXPECT_TRUE(w->isVisible());

    // Yes to saving and then No to overwriting means nothing was saved. The window has to stay, or
    // the edit would be lost.
    app.prompter.answer(Answer::Yes);  // save now?
    app.prompter.answer(Answer::No);   // overwrite? No
    child<QPushButton>("cmdClose")->click();
    EXPECT_EQ(app.prompter.shown.back().text, "This will overwrite the current file.\r\nDo you want to do this?");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(fileBytes(), before);

    // No to saving is the answer that closes and drops the edit.
    app.prompter.answer(Answer::No);
    w->close();  // the close box runs the same steps
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(MembersWin, AFailedSaveKeepsTheChangesAndTheWindow)
{
    SaveAndLoad(MakeTable(3, {{"", "Ann", "Lee"}}));
    const QByteArray before = fileBytes();
    open();
    select(1, GridCol::Surname);
    QTest::keyClicks(w->flex, "Fox");
    // Skipped where the system will not make the file read-only, since the save would then succeed
    // and prove nothing.
    if (!MakeReadOnly(path(), true))
        GTEST_SKIP() << "cannot make a file read-only here";
    // Yes to saving now and yes to overwriting, so the save is really tried and fails at the file.
    app.prompter.answer(Answer::Yes);
    app.prompter.answer(Answer::Yes);
    child<QPushButton>("cmdClose")->click();
    // Writable again before the checks, so that the fixture can clean up even if one of them
    // fails.
    MakeReadOnly(path(), false);
    EXPECT_TRUE(app.prompter.texts().last().startsWith("Membership file cannot be saved"));
    EXPECT_TRUE(w->MembersChanged);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(fileBytes(), before);
    // The table in memory still has the saved name while the grid keeps the typed one, so the user
    // can put the cause right and save again.
    EXPECT_EQ(TheMembers().MemberNames[1], "Ann Lee");
    EXPECT_EQ(w->grid().cell(1, GridCol::Surname), "Fox");
}

TEST_F(MembersWin, AFailedImportLeavesTheGridAndChangesAsTheyWere)
{
    SaveAndLoad(MakeTable(3, {{"", "Ann", "Lee"}}));
    open();
    const QString file = app.dataFolder() + "/list.csv";
    // The chooser also checks the filter it is given, so the import must ask for csv files.
    w->chooseOpenFile = [&file](QWidget *, const QString &filter) {
        EXPECT_EQ(filter, "Import (*.csv)");
        return file;
    };
    // Each case is a file refused for a different reason, with the exact message expected.
    struct Case {
        const char *name;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"no number column", "Title,Lastname\r\nMr,Lee\r\n", "Cannot read this file - it has no column headed No"},
        {"number at the limit", "No,Lastname\r\n5000,Lee\r\n", "Membership no. is 5000 - it must be less than 5000"},
        {"empty file", "", "Cannot read this file - it is empty"},
    };
    // The same window is used for each case, so a failure that left something behind would show in
    // the next one.
    for (const auto &c : cases) {
        WriteBytes(file, c.bytes);
        app.prompter.clear();
        app.prompter.answer(Answer::OK);
        app.prompter.answer(Answer::Yes);  // replace
        action("mnuImportcsv")->trigger();
        EXPECT_EQ(app.prompter.lastText(), c.message) << c.name;
        EXPECT_EQ(w->grid().cell(1, GridCol::Surname), "Lee") << c.name;
        EXPECT_FALSE(w->MembersChanged) << c.name;
    }
    // With the file gone, the import must again end in a message and not in an empty list. Only
    // the beginning of the message is compared.
    QFile::remove(file);
    app.prompter.clear();
    app.prompter.answer(Answer::OK);
    action("mnuImportcsv")->trigger();
    EXPECT_TRUE(app.prompter.lastText().startsWith("Cannot read this file - ")) << app.prompter.lastText().toStdString();
    EXPECT_FALSE(w->MembersChanged);
}

TEST_F(MembersWin, UpdateImportWritesTheReportAndRemovesMissingOnYes)
{
    // Ann's telephone number will differ from the list, and Bob is not in the list at all.
    SaveAndLoad(MakeTable(3, {{"", "Ann", "Lee", "", "0111"}, {"", "Bob", "Ray"}}));
    open();
    select(1, GridCol::Title);
    // The imported file has no title column, so the update has nothing to put in this cell and
    // must leave it alone.
    QTest::keyClicks(w->flex, "Dr");  // an unsaved edit, kept by the update
    const QString file = app.dataFolder() + "/list.csv";
    WriteBytes(file, "No,Lastname,Firstname,Hometel\r\n1,Lee,Ann,0999\r\n");
    w->chooseOpenFile = [&file](QWidget *, const QString &) { return file; };
    // The answers in the order of the questions: go on, update rather than replace, view the
    // report, remove those missing.
    app.prompter.answer(Answer::OK);
    app.prompter.answer(Answer::No);   // update
    app.prompter.answer(Answer::Yes);  // view the report
    app.prompter.answer(Answer::Yes);  // remove the missing
    action("mnuImportcsv")->trigger();
    const QString report = app.dataFolder() + "/QV4.txt";
    EXPECT_EQ(app.outside.opened, QStringList{report});
    QFile f(report);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The report names the one column that changed and gives the old value on a "was:" line. The
    // first name and surname matched, so they are not listed as columns.
    EXPECT_TRUE(f.readAll().startsWith("1 updates have been made\r\nNo.,Name,Hometel\r\nwas:1,Ann Lee,0111\r\n"));
    EXPECT_EQ(app.prompter.texts().last(),
              "There are 1 entries in Talvidor which are not in the imported file\r\nDo you want to remove them?");
    EXPECT_EQ(w->grid().cell(1, GridCol::Home), "0999");
    EXPECT_EQ(w->grid().cell(1, GridCol::Title), "Dr");
    // Bob's row was emptied in the grid. The stored table keeps him until the user saves.
    EXPECT_TRUE(w->grid().cell(2, GridCol::Surname).isEmpty());
    EXPECT_TRUE(w->MembersChanged);
    EXPECT_EQ(TheMembers().MemberNames[2], "Bob Ray");  // nothing saved yet
}

TEST_F(MembersWin, ExportsAskToSaveFirstAndWriteTheSavedTable)
{
    SaveAndLoad(MakeTable(2, {{"", "Ann", "Lee", "", "", "", "", "1234"}}));
    open();
    select(1, GridCol::Surname);
    QTest::keyClicks(w->flex, "Fox");
    const QString file = app.dataFolder() + "/out.csv";
    w->chooseSaveFile = [&file](QWidget *, const QString &filter) {
        EXPECT_EQ(filter, "Export (*.csv)");
        return file;
    };
    // With No the edit stays in the grid and the export takes the stored table, which is why the
    // file below has Lee and not Fox.
    app.prompter.answer(Answer::No);  // do not save first
    action("mnuVorn")->trigger();
    EXPECT_EQ(app.prompter.texts()[0],
              "You have made changes.\r\nDo you want to save them now?\r\nOnly saved changes will be exported");
    EXPECT_EQ(app.prompter.texts().last(), "The membership file has been exported to the file:\r\n" + file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "PID,NBO,Firstname,Surname\r\n1,1234,Ann,Lee\r\n");
    f.close();
    app.prompter.clear();
    // Cancel stops the export altogether. No second message appears and the file chooser is not
    // needed.
    app.prompter.answer(Answer::Cancel);
    action("mnuExportcsv")->trigger();
    EXPECT_EQ(app.prompter.texts().size(), 1);  // cancelled at the question
}

// "Only saved changes will be exported": a save asked for first that fails
// (a full disk) stops the export, so no file is written and nothing sent that
// the user was told would not go.
TEST_F(MembersWin, AnExportStopsWhenTheSaveAskedForFirstFails)
{
    // When this returns true the body is not run in this process.
    if (RunInLimitedChild())
        return;
    SaveAndLoad(MakeTable(2, {{"", "Ann", "Lee", "", "", "", "", "1234"}}));
    // The whole file as saved, to show after each failed save that it was not cut short or
    // replaced.
    const QByteArray saved = *ReadWholeFile(TheMembers().MembersPath);
    // Counts calls to BridgeWebs, the way out for the third export. The other two go through the
    // file chooser, which has its own count.
    int sent = 0;
    TheMembersHooks().showBridgeWebs = [&sent](QWidget *, const QString &) {
        ++sent;
        return QString();
    };
    open();
    select(1, GridCol::Surname);
    QTest::keyClicks(w->flex, "Fox");
    int chosen = 0;
    w->chooseSaveFile = [&chosen](QWidget *, const QString &) {
        ++chosen;
        return QString();
    };
    // The same failure is tried for each of the three exports. The edit is still unsaved after one
    // round, so the next asks again.
    for (const char *name : {"mnuExportcsv", "mnuVorn", "mnuBWExport"}) {
        app.prompter.clear();
        app.prompter.answer(Answer::Yes);  // save first
        app.prompter.answer(Answer::Yes);  // overwrite the file
        {
            // The limit is smaller than the table, so writing it fails as on a full disk. The
            // inner block lifts it again before the file is read back.
            FileSizeLimit limit(16);
            action(name)->trigger();
        }
        const QStringList texts = app.prompter.texts();
        // The question, the request to overwrite, and the failure. A fourth message would mean
        // that the export had gone on.
        ASSERT_EQ(texts.size(), 3) << name << " " << texts.join(" | ").toStdString();
        EXPECT_EQ(texts[0],
                  "You have made changes.\r\nDo you want to save them now?\r\nOnly saved changes will be exported");
        EXPECT_TRUE(texts[2].contains("File too large")) << texts[2].toStdString();
        // Neither the chooser nor BridgeWebs was reached, so nothing left the program after the
        // save failed.
        EXPECT_EQ(chosen, 0) << name;
        EXPECT_EQ(sent, 0) << name;
        EXPECT_TRUE(*ReadWholeFile(TheMembers().MembersPath) == saved) << name;
        EXPECT_EQ(w->grid().cell(1, GridCol::Surname), "Fox") << name;
        EXPECT_TRUE(w->MembersChanged) << name;
    }
}

TEST_F(MembersWin, BridgeWebsImportTakesTheDownloadedList)
{
    SaveAndLoad(MakeTable(3, {{"", "Ann", "Lee"}}));
    QString modeSeen;
    // The hook gives the list with "~" in place of line ends. An empty text means that nothing was
    // downloaded.
    TheMembersHooks().showBridgeWebs = [&modeSeen](QWidget *, const QString &mode) {
        modeSeen = mode;
        return mode == "Import" ? QString("CID,FIRSTNAME,SURNAME~7,Bob,Ray~") : QString();
    };
    open();
    // There are no unsaved edits at this point, so the list comes in without a question.
    action("mnuBWImport")->trigger();
    EXPECT_EQ(modeSeen, "Import");
    // The list replaces the table, which grows from 3 rows to 100 although member 7 is its highest
    // number.
    EXPECT_EQ(w->grid().rowCount(), 100);
    EXPECT_EQ(w->grid().cell(7, GridCol::Surname), "Ray");
    EXPECT_TRUE(w->grid().cell(1, GridCol::Surname).isEmpty());
    EXPECT_TRUE(w->MembersChanged);
    QFile list(app.dataFolder() + "/BridgeWebs/BWmembers.csv");
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    // A copy of the download is kept as csv, with each "~" turned into a line end and one more at
    // the close.
    EXPECT_EQ(list.readAll(), "CID,FIRSTNAME,SURNAME\r\n7,Bob,Ray\r\n\r\n");

    // Nothing downloaded: nothing changes.
    TheMembersHooks().showBridgeWebs = [](QWidget *, const QString &) { return QString(); };
    // Saved first, so that the flag is down and a change made by the empty download would show.
    app.prompter.answer(Answer::Yes);
    action("Save")->trigger();
    action("mnuBWImport")->trigger();
    EXPECT_FALSE(w->MembersChanged);

    TheMembersHooks().showBridgeWebs = [&modeSeen](QWidget *, const QString &mode) {
        modeSeen = mode;
        return QString();
    };
    action("mnuBWExport")->trigger();
    EXPECT_EQ(modeSeen, "Export");
}

TEST_F(MembersWin, AffiliatedClubLooksUpAndPicksARankOverride)
{
    // Affiliation is set before the window opens, because the lookup and the EBU columns are shown
    // or hidden for it.
    Options().Affiliated = -1;
    FakeEbuList ebu(SampleEbuList());
    // The tenth and eleventh values are the rank and its override, stored as codes.
    SaveAndLoad(MakeTable(2, {{"", "Ann", "Lee", "", "", "", "", "", "", "20", "30"}}));
    open();
    EXPECT_TRUE(child<QPushButton>("cmdLookup")->isVisible());
    // Code 20 is shown by its name from the list. Code 30 has no name there, so the code itself is
    // shown.
    EXPECT_EQ(w->grid().cell(1, GridCol::Rank), "Club Master");
    EXPECT_EQ(w->grid().cell(1, GridCol::RankOverride), "30");  // the fake has no name for 30
    // Stands for the lookup dialog by filling in the shared request as if the user had picked Ann
    // Lee.
    w->showLookup = [](QWidget *) {
        auto &q = TheLookupRequest();
        q.LookupResult = "1001";
        q.LookupResultFirst = "Ann";
        q.LookupResultSurname = "Lee";
        q.LookupResultRank = "20";
    };
    select(1, GridCol::Surname);
    child<QPushButton>("cmdLookup")->click();
    EXPECT_EQ(w->grid().cell(1, GridCol::EBU), "1001");
    EXPECT_TRUE(w->MembersChanged);

    // The list of ranks appears over the override column and goes away when another column is
    // entered.
    select(1, GridCol::RankOverride);
    QComboBox *combo = child<QComboBox>("cboRank");
    EXPECT_TRUE(combo->isVisible());
    EXPECT_EQ(combo->count(), 3);
    // The index picks the entry directly: 2 is District Master, and 0 is the empty entry that
    // clears the override.
    w->cboRank_Click(2);
    EXPECT_EQ(w->grid().cell(1, GridCol::RankOverride), "District Master");
    w->cboRank_Click(0);
    EXPECT_TRUE(w->grid().cell(1, GridCol::RankOverride).isEmpty());
    select(1, GridCol::Surname);
    EXPECT_FALSE(combo->isVisible());
    w->cboRank_Click(1);  // stores code 20 behind the name
    app.prompter.answer(Answer::Yes);
    action("Save")->trigger();
    // The table is asked for the field first and then the member, the reverse of the grid's row
    // and column. The rank is stored as its code, though the grid shows the name.
    EXPECT_EQ(TheMembers().cell(10, 1), "20");
    EXPECT_EQ(TheMembers().cell(8, 1), "1001");
}

TEST_F(MembersWin, ALookedUpNameTheFileCannotKeepIsTold)
{
    Options().Affiliated = -1;
    FakeEbuList ebu(SampleEbuList());
    SaveAndLoad(MakeTable(2, {{"", "Ann", "Lee"}}));
    open();
    w->showLookup = [](QWidget *) {
        auto &q = TheLookupRequest();
        q.LookupResult = "1001";
        // The first letter lies outside the characters of the members file, while the surname is
        // plain.
        q.LookupResultFirst = QString::fromUtf8("\u0141ucja");
        q.LookupResultSurname = "Lee";
        q.LookupResultRank = "20";
    };
    select(1, GridCol::Surname);
    child<QPushButton>("cmdLookup")->click();
    ASSERT_EQ(app.prompter.texts().size(), 1);
    EXPECT_EQ(app.prompter.texts()[0], QString::fromUtf8("The name found, \u0141ucja Lee, holds characters that the "
                                                         "members file cannot keep.\r\n"
                                                         "Each such character is shown and will be saved as ?"));
    // The question mark is in the grid already before saving, so the user sees what the file will
    // keep.
    EXPECT_EQ(w->grid().cell(1, GridCol::FirstName), "?ucja");
    app.prompter.answer(Answer::Yes);
    action("Save")->trigger();
    EXPECT_EQ(TheMembers().cell(2, 1), "?ucja");
}

TEST_F(MembersWin, NotAffiliatedSavingKeepsTheStoredRankCodes)
{
    // The row has a rank, an override, and two further values in fields 12 and 13. This club does
    // not see the EBU columns.
    SaveAndLoad(MakeTable(2, {{"", "Ann", "Lee", "", "", "", "", "", "", "20", "30", "9.5", "B"}}));
    open();
    select(1, GridCol::Surname);
    QTest::keyClicks(w->flex, "Fox");
    app.prompter.answer(Answer::Yes);
    action("Save")->trigger();
    // Saving takes the edit from the grid but must not lose the fields it hides: the codes come
    // back as they were and only the name differs.
    EXPECT_EQ(TheMembers().cell(10, 1), "20");
    EXPECT_EQ(TheMembers().cell(11, 1), "30");
    EXPECT_EQ(TheMembers().cell(13, 1), "B");
    EXPECT_EQ(TheMembers().MemberNames[1], "Ann Fox");
}

TEST_F(MembersWin, TheMainWindowAndTheTravellerOpenIt)
{
    // InstallMembersHooks writes to hooks that the fixture does not restore, so this test keeps
    // them and puts them back itself.
    const ShellHooks shell = TheShellHooks();
    const TravellerHooks traveller = TheTravellerHooks();
    InstallMembersHooks();
    EXPECT_TRUE(bool(TheTravellerHooks().openMembers));
    EXPECT_FALSE(bool(TheShellHooks().emailMembers));
    SaveAndLoad(MakeTable(3, {{"", "Ann", "Lee"}}));
    // Each opening shows the saved table afresh; Back closes it.
    QString seen;
    // openMembers does not return until its window closes, so the work inside is queued beforehand
    // and runs from the window's own event loop.
    QTimer::singleShot(0, [&seen] {
        auto *opened = qobject_cast<MembersWindow *>(QApplication::activeModalWidget());
        ASSERT_NE(opened, nullptr);
        seen = opened->grid().cell(1, GridCol::Surname);
        // Closing the window is what lets the call return. Nothing was edited, so no question gets
        // in the way.
        opened->findChild<QPushButton *>("cmdClose")->click();
    });
    ASSERT_TRUE(bool(TheShellHooks().openMembers));
    TheShellHooks().openMembers(nullptr);
    EXPECT_EQ(seen, "Lee");
    TheShellHooks() = shell;
    TheTravellerHooks() = traveller;
}

TEST_F(MembersWin, PrintOptionsStartAfreshAtEachOpening)
{
    SaveAndLoad(MakeTable(2, {{"", "Ann", "Lee"}}));
    open();
    QAction *only = action("mnuMembersOnly");
    only->trigger();
    EXPECT_TRUE(only->isChecked());
    EXPECT_TRUE(w->listOptions.PrintMembersOnly);
    // The replaced dialog changes the font and also clears the members-only option, to show that
    // the window takes over the font alone.
    w->chooseFont = [](QWidget *, MemberListOptions &o) {
        o.fontName = "Liberation Serif";
        o.PrintFontSize = 14;
        o.PrintMembersOnly = false;  // the font dialog does not touch the option
        return true;
    };
    action("mnuFont")->trigger();
    EXPECT_EQ(w->listOptions.PrintFontSize, 14);
    EXPECT_EQ(w->listOptions.fontName, "Liberation Serif");
    EXPECT_TRUE(w->listOptions.PrintMembersOnly);
    // A new window is built here and the old one is gone, so the action has to be looked up again
    // and the earlier pointer is no longer valid.
    open();
    EXPECT_FALSE(action("mnuMembersOnly")->isChecked());
    EXPECT_FALSE(w->listOptions.PrintMembersOnly);
    // The defaults are back: size 10 in Arial and everyone listed.
    EXPECT_EQ(w->listOptions.PrintFontSize, 10);
    EXPECT_EQ(w->listOptions.fontName, "Arial");
}

TEST_F(MembersWin, ScorebridgeImportAndTheCsvExportOffersToShowTheFile)
{
    SaveAndLoad(MakeTable(3, {{"", "Ann", "Lee"}}));
    open();
    const QString file = app.dataFolder() + "/players.csv";
    WriteBytes(file, "Player number,First name,Last name\r\n12,Bob,Ray\r\n");
    w->chooseOpenFile = [&file](QWidget *, const QString &) { return file; };
    // With nothing unsaved this import asks no question. The csv import elsewhere in these tests
    // takes two answers first.
    action("Import")->trigger();
    EXPECT_TRUE(app.prompter.texts().isEmpty());
    // The list replaces the table of 3 with one of 1000 rows. Bob is found at his own number, 12,
    // and Ann is gone.
    EXPECT_EQ(w->grid().rowCount(), 1000);
    EXPECT_EQ(w->grid().cell(12, GridCol::Surname), "Ray");
    EXPECT_TRUE(w->grid().cell(1, GridCol::Surname).isEmpty());
    EXPECT_TRUE(w->MembersChanged);

    const QString out = app.dataFolder() + "/members.csv";
    w->chooseSaveFile = [&out](QWidget *, const QString &) { return out; };
    // No leaves the imported rows unsaved, so the export holds the table as last saved, with Ann
    // Lee and not Bob Ray.
    app.prompter.answer(Answer::No);   // the saved table is exported
    app.prompter.answer(Answer::Yes);  // view it
    action("mnuExportcsv")->trigger();
    EXPECT_EQ(app.prompter.texts().last(),
              "The membership file has been exported to\r\n" + out + "\r\n\r\nWould you like to view the file now?");
    EXPECT_EQ(app.outside.opened, QStringList{out});
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // In this export the values are put in quotes, empty ones and numbers included, unlike the
    // shorter export tested above.
    EXPECT_TRUE(f.readAll().contains("\"1\",\"\",\"Ann\",\"Lee\""));
    EXPECT_FALSE(child<QMenu>("mnuEBU")->menuAction()->isVisible());
}

TEST_F(MembersWin, EbuDownloadShowsItsProgressAndRefillsTheGrid)
{
    Options().Affiliated = -1;
    FakeEbuList ebu(SampleEbuList());
    SaveAndLoad(MakeTable(2, {{"", "Ann", "Lee", "", "", "", "", "1001"}}));
    bool listShown = false;
    // Plays the download: it writes one line to the log, gives member 1 a new rank in the stored
    // table, and saves that table.
    TheMembersHooks().downloadEbuDatabase = [&](QWidget *, const std::function<void(const QString &)> &addLine) {
        addLine("Downloading the EBU members' database");
        // Looked at during the download, as the log is hidden again when it ends.
        listShown = w->findChild<QWidget *>("lstLog")->isVisible();
        // The download gives the members their new ranks and saves them.
        TheMembers().Members[10][1] = "20";
        SaveAndLoad(TheMembers());
    };
    open();
    EXPECT_TRUE(child<QMenu>("mnuEBU")->menuAction()->isVisible());
    select(1, GridCol::Surname);
    QTest::keyClicks(w->flex, "Fox");
    // The edit is not saved. The refill from the stored table then brings Lee back, which is the
    // loss the question warns of.
    app.prompter.answer(Answer::No);
    action("mnuEBUdb")->trigger();
    EXPECT_EQ(app.prompter.texts().last(), "You have made changes.\r\nDo you want to save them now?\r\n"
                                           "Otherwise you might lose changes to EBU numbers and rank information");
    EXPECT_TRUE(listShown);
    EXPECT_FALSE(w->findChild<QWidget *>("lstLog")->isVisible());
    EXPECT_EQ(w->grid().cell(1, GridCol::Surname), "Lee");  // unsaved typing is lost
    EXPECT_EQ(w->grid().cell(1, GridCol::Rank), "Club Master");
    // The grid shows the stored table again, so there is nothing left to save.
    EXPECT_FALSE(w->MembersChanged);
}

// The grid takes every character the members file can hold, and no other.
TEST_F(MembersWin, TheGridTakesEveryCharacterTheFileHolds)
{
    SaveAndLoad(MakeTable(3, {{"", "Ann", "Lee"}}));
    open();
    select(1, GridCol::Surname);
    // Sends accented letters, a blank inside the name, the euro sign and the German sharp s one at
    // a time. The first replaces the old name and the others follow it.
    for (QChar c : QString::fromUtf8("Zo\xC3\xAB \xC3\xB8\xC3\xBC\xE2\x82\xAC\xC3\x9F"))
        typeCharacter(c);
    EXPECT_EQ(w->grid().cell(1, GridCol::Surname), QString::fromUtf8("Zo\xC3\xAB \xC3\xB8\xC3\xBC\xE2\x82\xAC\xC3\x9F"));
    EXPECT_EQ(app.prompter.beeps, 0);
    // Refused like a comma: one beep and no change to the cell.
    typeCharacter(QChar(0x141));  // a letter the file cannot hold
    EXPECT_EQ(app.prompter.beeps, 1);
    EXPECT_EQ(w->grid().cell(1, GridCol::Surname), QString::fromUtf8("Zo\xC3\xAB \xC3\xB8\xC3\xBC\xE2\x82\xAC\xC3\x9F"));

    // F2: such a character is refused with a word, the rest as the file keeps it.
    app.prompter.type(QString::fromUtf8("\xC5\x81ucja"));
    QTest::keyClick(w->flex, Qt::Key_F2);
    EXPECT_EQ(app.prompter.texts().last(),
              QString::fromUtf8("The members file cannot hold the character \xC5\x81 (U+0141)"));
    // The whole text is turned down at the first character that cannot be held, so the earlier
    // name remains.
    EXPECT_EQ(w->grid().cell(1, GridCol::Surname), QString::fromUtf8("Zo\xC3\xAB \xC3\xB8\xC3\xBC\xE2\x82\xAC\xC3\x9F"));
    app.prompter.answer(Answer::Yes);
    action("Save")->trigger();
    // The name is compared once more after saving, to show that the accepted characters were
    // stored and not merely displayed.
    EXPECT_EQ(TheMembers().cell(3, 1), QString::fromUtf8("Zo\xC3\xAB \xC3\xB8\xC3\xBC\xE2\x82\xAC\xC3\x9F"));
}

// What is typed (through F2), imported or downloaded comes back from the file
// with every other field and member whole.
TEST_F(MembersWin, QuotesTabsAndControlsSurviveEveryWayIntoTheFile)
{
    // A second member with nine filled fields. A quote or tab that upset the first row would move
    // or swallow some of these.
    const QStringList second{"Ms", "Di", "Gee", "LM", "03", "04", "-1", "55", "di@x"};
    // What is given and what must be kept. Blanks and tabs at the start go, and a quote then
    // standing first becomes an apostrophe. Quotes inside a value stay, and a zero character is
    // dropped; its text is given with a length because the literal would otherwise end there.
    struct Case {
        QString given, kept;
    } cases[] = {{" \"Al", "'Al"},
                 {"\"Al", "'Al"},
                 {"\t\"Al", "'Al"},
                 {"Robert \"Bob\" Smith", "Robert \"Bob\" Smith"},
                 {QString::fromLatin1("Bo\0b", 4), "Bob"}};
    // Checks the changed name, its neighbours in the same row and the whole second member. The
    // message names the way in and the text that was given.
    auto checkSaved = [&](const QString &way, const QString &kept, int secondRow) {
        const auto &m = TheMembers();
        EXPECT_EQ(m.cell(2, 1), kept) << way.toStdString();
        EXPECT_EQ(m.cell(3, 1), "Lee") << way.toStdString();
        EXPECT_EQ(m.cell(9, 1), "al@x") << way.toStdString();
        for (int c = 1; c <= 9; ++c)
            EXPECT_EQ(m.cell(c, secondRow), second[c - 1]) << way.toStdString() << " field " << c;
    };
    // One hook serves the whole loop through this pointer, which must be set before the import
    // runs.
    const Case *current = nullptr;
    TheMembersHooks().showBridgeWebs = [&current](QWidget *, const QString &) {
        // Inside a quoted csv value a quote is written twice, so the reader is given exactly the
        // text of the case.
        QString quotedName = current->given;
        quotedName.replace("\"", "\"\"");
        return "CLUBID,QVTITLE,FIRSTNAME,SURNAME,EMAIL~1,Mr,\"" + quotedName + "\",Lee,al@x~"
               "7,Ms,Di,Gee,di@x~";
    };
    for (const Case &c : cases) {
        current = &c;
        // Through the grid's F2 box.
        SaveAndLoad(MakeTable(3, {{"Mr", "Al", "Lee", "Y", "01", "02", "3", "1234", "al@x"}, second}));
        // A new window for each case, on the table just written, so that one case cannot lean on
        // another.
        open();
        select(1, GridCol::FirstName);
        app.prompter.clear();
        app.prompter.type(c.given);
        QTest::keyClick(w->flex, Qt::Key_F2);
        // This answers the question about overwriting when Save runs. The F2 box has already taken
        // its text.
        app.prompter.answer(Answer::Yes);
        action("Save")->trigger();
        checkSaved("grid " + c.given, c.kept, 2);

        // Through a csv import.
        const QString file = app.dataFolder() + "/list.csv";
        // Doubled as above, because this list too is csv.
        QString quoted = c.given;
        quoted.replace("\"", "\"\"");
        WriteBytes(file, "No,Title,Firstname,Lastname,Paid,Hometel,Worktel,Handicap,EBUno,Email\r\n"
                         "1,Mr,\"" + quoted.toLatin1() + "\",Lee,Y,01,02,3,1234,al@x\r\n"
                         "2,Ms,Di,Gee,LM,03,04,-1,55,di@x\r\n");
        w->chooseOpenFile = [&file](QWidget *, const QString &) { return file; };
        app.prompter.clear();
        app.prompter.answer(Answer::OK);
        app.prompter.answer(Answer::Yes);  // replace
        action("mnuImportcsv")->trigger();
        app.prompter.answer(Answer::Yes);
        action("Save")->trigger();
        checkSaved("csv " + c.given, c.kept, 2);

        // Through the BridgeWebs list.
        action("mnuBWImport")->trigger();
        app.prompter.answer(Answer::Yes);
        action("Save")->trigger();
        // The shared check is not used here. The list has fewer fields and puts Di at number 7, so
        // that row is looked at instead of row 2.
        EXPECT_EQ(TheMembers().cell(2, 1), c.kept);
        EXPECT_EQ(TheMembers().cell(3, 1), "Lee");
        EXPECT_EQ(TheMembers().cell(9, 1), "al@x");
        EXPECT_EQ(TheMembers().cell(3, 7), "Gee");
        EXPECT_EQ(TheMembers().cell(9, 7), "di@x");
        EXPECT_EQ(TheMembers().NumMembers, 100);
    }
}

// An import naming characters the file cannot hold says so once, before
// anything is written, and the grid shows what the file will keep.
TEST_F(MembersWin, AnImportNamesEachMemberWithCharactersTheFileCannotHold)
{
    SaveAndLoad(MakeTable(3, {{"", "Ann", "Lee"}}));
    // One letter the file can hold and one it cannot, so the warning must name the surname and not
    // the first name.
    TheMembersHooks().showBridgeWebs = [](QWidget *, const QString &) {
        return QString::fromUtf8("CLUBID,FIRSTNAME,SURNAME~4,Zo\xC3\xAB,\xC5\x8Cta~");
    };
    open();
    const QString file = app.dataFolder() + "/list.csv";
    // The d is written as a hex escape of its own. As a plain letter it would be read as part of
    // the escape before it.
    WriteBytes(file, QString::fromUtf8("No,Firstname,Lastname\r\n1,\xC5\x81ucja,Nowak\r\n2,Zofia,\xC5\x81\xC3\xB3\x64\xC5\xBA\r\n").toUtf8());
    w->chooseOpenFile = [&file](QWidget *, const QString &) { return file; };
    app.prompter.answer(Answer::OK);
    // No to replacing makes this an update, and the second No leaves the report unopened.
    app.prompter.answer(Answer::No);  // update
    app.prompter.answer(Answer::No);  // do not view the report
    action("mnuImportcsv")->trigger();
    const QString warning = QString::fromUtf8("The members file cannot hold a comma, a line break, a blank or quote at "
                                              "the start of a value, or some letters (kept as ?), so these were "
                                              "changed:\r\n"
                                              "member 1, \xC5\x81ucja Nowak: \xC5\x81ucja became ?ucja\r\n"
                                              "member 2, Zofia \xC5\x81\xC3\xB3\x64\xC5\xBA: \xC5\x81\xC3\xB3\x64\xC5\xBA became "
                                              "?\xC3\xB3\x64?");
    ASSERT_GE(app.prompter.texts().size(), 3);
    EXPECT_EQ(app.prompter.texts()[2], warning);
    // The warning comes once for the whole import, not once for each member or value.
    EXPECT_EQ(app.prompter.texts().count(warning), 1);
    EXPECT_EQ(w->grid().cell(1, GridCol::FirstName), "?ucja");
    // Two letters of the surname are lost, but the accented o between them can be held and stays.
    EXPECT_EQ(w->grid().cell(2, GridCol::Surname), QString::fromUtf8("?\xC3\xB3\x64?"));

    app.prompter.clear();
    // The csv import left changes that are not saved, so the BridgeWebs import asks about them
    // first. That question is the first of the two messages counted below.
    app.prompter.answer(Answer::No);  // the imported rows are not saved first
    action("mnuBWImport")->trigger();
    ASSERT_EQ(app.prompter.texts().size(), 2);
    EXPECT_EQ(app.prompter.texts()[1],
              QString::fromUtf8("The members file cannot hold a comma, a line break, a blank or quote at the start "
                                "of a value, or some letters (kept as ?), so these were changed:\r\n"
                                "member 4, Zo\xC3\xAB \xC5\x8Cta: \xC5\x8Cta became ?ta"));
    EXPECT_EQ(w->grid().cell(4, GridCol::Surname), "?ta");
}

// The members file holds at most 32,767 members: no more can be made.
TEST_F(MembersWin, MoreMembersThanTheFileHoldsCannotBeMade)
{
    // Near enough to the limit for one insertion to pass it, as a single insertion is itself held
    // to 1000 rows.
    SaveAndLoad(MakeTable(31800, {{"", "Ann", "Lee"}}));
    open();
    app.prompter.type(QString("1000"));
    action("mnuInsert")->trigger();
    EXPECT_EQ(app.prompter.texts().last(), "The members file can hold no more than 32767 members");
    EXPECT_EQ(app.prompter.shown.back().icon, Icon::Warning);
    // 31800 and 1000 would be 32800. The request is refused as a whole and not cut down to the 967
    // that would fit.
    EXPECT_EQ(w->grid().rowCount(), 31800);
    // Exactly the room left: 31800 and 967 make 32767, which is allowed.
    app.prompter.type(QString("967"));
    action("mnuInsert")->trigger();
    EXPECT_EQ(w->grid().rowCount(), 32767);
    // The table is full, so even one row is refused.
    app.prompter.type(QString("1"));
    action("mnuInsert")->trigger();
    EXPECT_EQ(w->grid().rowCount(), 32767);
    EXPECT_EQ(app.prompter.texts().last(), "The members file can hold no more than 32767 members");
    app.prompter.answer(Answer::Yes);
    action("Save")->trigger();
    // A full table can still be saved, with no row lost and without being marked unreadable.
    EXPECT_EQ(TheMembers().NumMembers, 32767);
    EXPECT_FALSE(TheMembers().MembersUnreadable);
}

// A members file that was refused on reading is never written over: the
// window says why and does not open.
TEST_F(MembersWin, AFileThatCannotBeReadIsNeverOfferedForSaving)
{
    // The heading claims 50000 members, more than the file may hold, and a single row follows it.
    const QByteArray claims50000 = " 50000         13            d\r\nMr,Al,Lee,,,,,,,,,,\r\n";
    WriteBytes(path(), claims50000);
    // The file is loaded as it lies. SaveAndLoad would first write a proper one over it.
    LoadMembersFile();
    ASSERT_TRUE(TheMembers().MembersUnreadable);
    // Messages from the loading are dropped, so that the one compared below comes from the attempt
    // to open the window.
    app.prompter.clear();
    bool opened = false;
    // If the window did open, the call would wait for the user. This timer would run inside that
    // wait, note the window and close it, so the test fails instead of hanging.
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&opened] {
        if (auto *m = qobject_cast<MembersWindow *>(QApplication::activeModalWidget())) {
            opened = true;
            m->done(QDialog::Rejected);
        }
    });
    guard.start(0);
    OpenMembersWindow(nullptr);
    guard.stop();
    EXPECT_FALSE(opened);
    EXPECT_EQ(app.prompter.texts(), QStringList{"The members file " + path() + " cannot be read, so it cannot be "
                                                "edited.\r\nIt has been left as it was."});
    // The refused file is left byte for byte as it was.
    EXPECT_EQ(fileBytes(), claims50000);
}

// Enter on a question whose Yes empties members answers No.
TEST_F(MembersWin, TheQuestionsThatEmptyMembersDefaultToNo)
{
    SaveAndLoad(MakeTable(3, {{"", "Ann", "Lee"}, {"", "Bob", "Ray"}}));
    open();
    const QString file = app.dataFolder() + "/list.csv";
    // The list has Ann's row and not Bob's, which brings up the question about removing those
    // missing.
    WriteBytes(file, "No,Lastname\r\n1,Lee\r\n");
    w->chooseOpenFile = [&file](QWidget *, const QString &) { return file; };
    app.prompter.answer(Answer::OK);
    app.prompter.answer(Answer::No);  // update
    app.prompter.answer(Answer::No);  // the report
    app.prompter.answer(Answer::No);  // keep Bob
    action("mnuImportcsv")->trigger();
    // Four boxes in all: the start, replace or update, the report, and the removal. The second and
    // fourth are the ones whose Yes empties members.
    ASSERT_EQ(app.prompter.shown.size(), 4u);
    EXPECT_TRUE(app.prompter.shown[1].text.startsWith("Do you wish to remove existing entries?"));
    // The button set is compared because it decides what Enter does. The answer queued above would
    // hide a wrong default.
    EXPECT_EQ(app.prompter.shown[1].buttons, Buttons::YesNoCancelDefaultNo);
    EXPECT_TRUE(app.prompter.shown[3].text.endsWith("Do you want to remove them?"));
    EXPECT_EQ(app.prompter.shown[3].buttons, Buttons::YesNoDefaultNo);
    EXPECT_EQ(w->grid().cell(2, GridCol::Surname), "Ray");
}

// Members' addresses and telephone numbers are for the file owner's eyes only,
// in the members file and in everything written from it.
TEST_F(MembersWin, MembersFilesAndExportsAreReadableByTheirOwnerOnly)
{
    SaveAndLoad(MakeTable(2, {{"", "Ann", "Lee", "", "0123", "", "", "1234", "ann@x"}}));
    // The members file itself, before the window has written anything.
    EXPECT_EQ(othersCan(path()), QFile::Permissions());
    TheMembersHooks().showBridgeWebs = [](QWidget *, const QString &) { return QString("CLUBID,SURNAME~5,Lee~"); };
    open();
    const QString csv = app.dataFolder() + "/members.csv";
    const QString vorn = app.dataFolder() + "/vorn.csv";
    // The chooser reads this variable when it is called, so one function serves both exports.
    QString next = csv;
    w->chooseSaveFile = [&next](QWidget *, const QString &) { return next; };
    app.prompter.answer(Answer::No);  // do not view
    action("mnuExportcsv")->trigger();
    next = vorn;
    action("mnuVorn")->trigger();
    // An update import is run for the sake of the report it writes, and the BridgeWebs import for
    // the copy it keeps.
    const QString list = app.dataFolder() + "/list.csv";
    WriteBytes(list, "No,Lastname,Hometel\r\n1,Lee,0999\r\n");
    w->chooseOpenFile = [&list](QWidget *, const QString &) { return list; };
    app.prompter.answer(Answer::OK);
    app.prompter.answer(Answer::No);  // update: writes the report
    app.prompter.answer(Answer::No);
    action("mnuImportcsv")->trigger();
    action("mnuBWImport")->trigger();
    for (const QString &f : {csv, vorn, app.dataFolder() + "/QV4.txt", app.dataFolder() + "/BridgeWebs/BWmembers.csv"}) {
        // A missing file also has no rights for others, so its existence must be established first
        // or the next check would pass for nothing.
        ASSERT_TRUE(QFileInfo::exists(f)) << f.toStdString();
        EXPECT_EQ(othersCan(f), QFile::Permissions()) << f.toStdString();
    }
}

// Rows typed since the last save are the grid's as much as the saved ones:
// an update import starts from them, and an import that replaces the whole
// list asks to save them first, Cancel keeping them.
TEST_F(MembersWin, TypedRowsSurviveEveryImport)
{
    QList<QStringList> saved;
    for (int n = 1; n <= 12; ++n)
        saved << QStringList{"", "F" + QString::number(n), "S" + QString::number(n), "Y"};
    SaveAndLoad(MakeTable(40, saved));
    TheMembersHooks().showBridgeWebs = [](QWidget *, const QString &mode) {
        return mode == "Import" ? QString("CID,FIRSTNAME,SURNAME~7,Bob,Ray~") : QString();
    };
    open();
    EXPECT_EQ(child<QLabel>("lblNumber")->text(), "12 names : 12 members");
    // Row 13 directly follows the saved members and row 30 stands alone further down, so an import
    // that stopped at the first gap would lose it.
    select(13, GridCol::FirstName);
    UserTypes(w->flex, "Bob");
    select(13, GridCol::Surname);
    UserTypes(w->flex, "Fox");
    select(30, GridCol::Surname);
    UserTypes(w->flex, "Ray");
    // Two more names but no more members, as neither typed row has a paid mark.
    EXPECT_EQ(child<QLabel>("lblNumber")->text(), "14 names : 12 members");

    const QString file = app.dataFolder() + "/list.csv";
    WriteBytes(file, "No,Firstname,Lastname,Hometel\r\n1,F1,S1,0111\r\n2,F2,S2,0222\r\n");
    w->chooseOpenFile = [&file](QWidget *, const QString &) { return file; };
    // Go on, update, leave the report, and keep those missing. The typed rows are not in the list,
    // so a Yes at the last would empty them.
    app.prompter.answer(Answer::OK);
    app.prompter.answer(Answer::No);  // update
    app.prompter.answer(Answer::No);  // do not view the report
    app.prompter.answer(Answer::No);  // keep the members the file lacks
    action("mnuImportcsv")->trigger();
    EXPECT_EQ(w->grid().cell(13, GridCol::Surname), "Fox");
    EXPECT_EQ(w->grid().cell(30, GridCol::Surname), "Ray");
    // The update did its work as well: member 2 has the number from the list.
    EXPECT_EQ(w->grid().cell(2, GridCol::Home), "0222");
    EXPECT_EQ(child<QLabel>("lblNumber")->text(), "14 names : 12 members");

    // A second update keeps the rows of the first, unsaved.
    WriteBytes(file, "No,Firstname,Lastname,Hometel\r\n3,F3,S3,0333\r\n");
    app.prompter.clear();
    app.prompter.answer(Answer::OK);
    app.prompter.answer(Answer::No);
    app.prompter.answer(Answer::No);
    app.prompter.answer(Answer::No);
    action("mnuImportcsv")->trigger();
    // The first update was not saved either. This number survives only if the second update
    // started from the grid and not from the stored table.
    EXPECT_EQ(w->grid().cell(2, GridCol::Home), "0222");
    EXPECT_EQ(w->grid().cell(3, GridCol::Home), "0333");
    EXPECT_EQ(w->grid().cell(13, GridCol::Surname), "Fox");

    // Scorebridge and BridgeWebs replace the list: they ask first.
    const QString question = "You have made changes.\r\nDo you want to save them now?\r\n"
                             "Otherwise they will be replaced by the imported list";
    const QString players = app.dataFolder() + "/players.csv";
    WriteBytes(players, "Player number,First name,Last name\r\n12,Cy,Lee\r\n");
    w->chooseOpenFile = [&players](QWidget *, const QString &) { return players; };
    app.prompter.clear();
    // Cancel gives up the import, so the typed rows stay and the table keeps its 40 rows.
    app.prompter.answer(Answer::Cancel);
    action("Import")->trigger();
    EXPECT_EQ(app.prompter.texts(), QStringList{question});
    EXPECT_EQ(w->grid().cell(30, GridCol::Surname), "Ray");
    EXPECT_EQ(w->grid().rowCount(), 40);

    app.prompter.clear();
    app.prompter.answer(Answer::Cancel);
    action("mnuBWImport")->trigger();
    // BridgeWebs puts the same question, and again nothing is replaced after Cancel.
    EXPECT_EQ(app.prompter.texts(), QStringList{question});
    EXPECT_EQ(w->grid().cell(13, GridCol::Surname), "Fox");

    // Yes saves first: what was typed is in the file, then the list comes in.
    app.prompter.clear();
    app.prompter.answer(Answer::Yes);  // save first
    app.prompter.answer(Answer::Yes);  // overwrite the file
    action("mnuBWImport")->trigger();
    // By now the grid holds the BridgeWebs list, while the stored table has what was typed and
    // what both updates brought. The save therefore came before the replacing.
    EXPECT_EQ(TheMembers().cell(3, 30), "Ray");
    EXPECT_EQ(TheMembers().cell(2, 13), "Bob");
    EXPECT_EQ(TheMembers().cell(5, 3), "0333");
    EXPECT_EQ(w->grid().cell(7, GridCol::Surname), "Ray");
}

// Every member an import changes so that the file can hold the values is
// named, with each value before and after: in the box (the first 20) and,
// whole, in the report, that of a replace import too.
TEST_F(MembersWin, EveryMemberAnImportChangesIsNamed)
{
    SaveAndLoad(MakeTable(25, {}));
    open();
    const QString file = app.dataFolder() + "/list.csv";
    // Three members with letters the file cannot hold. Some names also have accented letters that
    // it can, and these must come through unchanged.
    QByteArray list = QString::fromUtf8("No,Firstname,Lastname\r\n20,\xC5\x81ukasz,Nowak\r\n"
                                        "21,Anton\xC3\xADn,Dvo\xC5\x99\xC3\xA1k\r\n22,Ewa,Wi\xC5\x9Bniewska\r\n")
                          .toUtf8();
    // Numbers 30 to 51 are 22 more members, each with a comma in the first name. With the three
    // above, 25 members are changed.
    for (int n = 30; n < 52; ++n)
        list += QByteArray::number(n) + ",\"Al, Jr\",Ng\r\n";
    WriteBytes(file, list);
    w->chooseOpenFile = [&file](QWidget *, const QString &) { return file; };
    const QStringList named = {
        QString::fromUtf8("member 20, \xC5\x81ukasz Nowak: \xC5\x81ukasz became ?ukasz"),
        QString::fromUtf8("member 21, Anton\xC3\xADn Dvo\xC5\x99\xC3\xA1k: Dvo\xC5\x99\xC3\xA1k became Dvo?\xC3\xA1k"),
        QString::fromUtf8("member 22, Ewa Wi\xC5\x9Bniewska: Wi\xC5\x9Bniewska became Wi?niewska")};
    const QString report = app.dataFolder() + "/QV4.txt";
    // The same list is brought in by replacing and then by updating; the warning and the report
    // must be complete both times.
    for (const Answer replace : {Answer::Yes, Answer::No}) {
        // Removed first, so a report found afterwards was written by this round and not by the one
        // before.
        QFile::remove(report);
        app.prompter.clear();
        app.prompter.answer(Answer::OK);
        app.prompter.answer(replace);
        app.prompter.answer(Answer::No);  // do not view the report
        action("mnuImportcsv")->trigger();
        const QStringList texts = app.prompter.texts();
        ASSERT_GE(texts.size(), 3);
        const QStringList box = texts[2].split("\r\n");
        // One line of heading, 20 members, and the line that counts the other 5.
        ASSERT_EQ(box.size(), 22) << texts[2].toStdString();
        EXPECT_EQ(box[0], "The members file cannot hold a comma, a line break, a blank or quote at the start of a "
                          "value, or some letters (kept as ?), so these were changed:");
        EXPECT_EQ(box.mid(1, 3), named);
        // The three members with lost letters come first by number, so number 30 is the fourth
        // named.
        EXPECT_EQ(box[4], "member 30, Al Jr Ng: Al, Jr became Al Jr");
        EXPECT_EQ(box[21], "and 5 more");
        EXPECT_EQ(w->grid().cell(21, GridCol::Surname), QString::fromUtf8("Dvo?\xC3\xA1k"));
        QFile f(report);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << int(replace);
        const QString written = QString::fromLatin1(f.readAll());
        // Member 51 is beyond the 20 named in the box, so this shows that the report carries the
        // full list.
        EXPECT_TRUE(written.contains("member 51, Al Jr Ng: Al, Jr became Al Jr\r\n")) << written.toStdString();
        // The report is kept in the file's code page, so a letter it lacks
        // is named by its code in the value as it was.
        EXPECT_TRUE(written.contains("member 22, Ewa Wi?niewska: Wi? (U+015B)niewska became Wi?niewska"))
            << written.toStdString();
        EXPECT_TRUE(written.contains("member 20, ?ukasz Nowak: ? (U+0141)ukasz became ?ukasz")) << written.toStdString();
    }
}

// A text given with F2 that the file cannot hold as it is: the change is
// told as an import tells it, and a character it cannot hold at all is
// named by its code.
TEST_F(MembersWin, AnF2EditThatChangesTheTextSaysSo)
{
    SaveAndLoad(MakeTable(3, {{"", "Ann", "Lee"}}));
    open();
    select(1, GridCol::FirstName);
    // Contains two control characters. They are dropped from the cell, and the message shows where
    // they stood, since they have no visible form.
    app.prompter.type(QString("Mo\x7Fna\x07"));
    QTest::keyClick(w->flex, Qt::Key_F2);
    EXPECT_EQ(w->grid().cell(1, GridCol::FirstName), "Mona");
    // The first message is the F2 box itself and the second tells of the change.
    ASSERT_EQ(app.prompter.texts().size(), 2);
    EXPECT_EQ(app.prompter.texts()[0], "Edit");
    EXPECT_EQ(app.prompter.texts()[1],
              "The members file cannot hold a comma, a line break, or a blank or quote at the start of a value, so "
              "these were changed:\r\nmember 1, Mona Lee: Mo[control character]na[control character] became Mona");

    app.prompter.clear();
    select(1, GridCol::Surname);
    // Two corrections in one value: the quote at the start becomes an apostrophe and the comma
    // goes. The message names the member by the corrected surname.
    app.prompter.type(QString("\"Pat, Jr"));
    QTest::keyClick(w->flex, Qt::Key_F2);
    EXPECT_EQ(w->grid().cell(1, GridCol::Surname), "'Pat Jr");
    EXPECT_EQ(app.prompter.texts(),
              (QStringList{"Edit", "The members file cannot hold a comma, a line break, or a blank or quote at the "
                                   "start of a value, so these were changed:\r\nmember 1, Mona 'Pat Jr: \"Pat, Jr "
                                   "became 'Pat Jr"}));

    app.prompter.clear();
    // The tab alone would not stop the text, but U+0085 does, and the cell keeps its earlier
    // value. The character cannot be seen, so the message gives its code alone.
    app.prompter.type(QString("Mo\tss") + QChar(0x85));
    QTest::keyClick(w->flex, Qt::Key_F2);
    EXPECT_EQ(app.prompter.texts(), (QStringList{"Edit", "The members file cannot hold the character U+0085"}));
    EXPECT_EQ(w->grid().cell(1, GridCol::Surname), "'Pat Jr");

    app.prompter.clear();
    app.prompter.type(QString::fromUtf8("\xC5\x81uk"));
    QTest::keyClick(w->flex, Qt::Key_F2);
    EXPECT_EQ(app.prompter.texts(), (QStringList{"Edit", QString::fromUtf8("The members file cannot hold the "
                                                                           "character \xC5\x81 (U+0141)")}));
}

// A 40-character address and a 30-character surname are painted whole on a
// wide window, while empty columns give up the room they need; the usual
// widths shared by proportion cut them. A club's list is longer than the
// window, so the grid's scroll bar takes its share of the width too.
TEST_F(MembersWin, LongAddressesAndSurnamesShowWholeOnAWideWindow)
{
    const QString email = "beatrice.j.baker.bridge@btinternet.co.uk";
    const QString surname = "Featherstonehaugh-Cholmondeley";
    // The name of the test promises these lengths, so a later change to the samples cannot quietly
    // make it easier.
    ASSERT_EQ(email.size(), 40);
    ASSERT_EQ(surname.size(), 30);
    // One member with long values in a list of 120 rows, which is taller than the window and
    // brings up the vertical scroll bar.
    SaveAndLoad(MakeTable(120, {{"Mrs", "Beatrice", surname, "Y", "01632 960123", "", "", "", email}}));
    open();
    w->showNormal();
    // The narrower width is the harder one, as the room must come from the empty columns. The
    // wider one shows that the surplus is shared out too.
    for (const int wide : {1100, 1600}) {
        SCOPED_TRACE(wide);
        w->resize(wide, 700);
        SettleRepaints();
        // The scroll bar must really be there, or the width it takes from the columns would not be
        // tested.
        ASSERT_TRUE(w->flex->verticalScrollBar()->isVisible());
        EXPECT_EQ(usedWidth(), w->flex->viewport()->width());
        expectWhole(1, GridCol::Email);
        expectWhole(1, GridCol::Surname);
        EXPECT_EQ(usedWidth(), w->flex->viewport()->width());
    }
    // An address typed in, wider than the room its column had, is given its
    // room as it is typed.
    w->resize(1100, 700);
    SettleRepaints();
    const QString typed = "christopher.montgomery-whitehead@bridgeclub-wm.org.uk";
    // The address has to be too wide for the column as it stands, or typing it would prove nothing
    // about the refit.
    ASSERT_GT(w->flex->fontMetrics().horizontalAdvance(typed), textRoom(2, GridCol::Email));
    select(2, GridCol::Email);
    QTest::keyClicks(w->flex, typed);
    ASSERT_EQ(w->grid().cell(2, GridCol::Email), typed);
    expectWhole(2, GridCol::Email);
    // The refit for row 2 must not cut the address that already fitted in row 1, and the columns
    // must still fill the width exactly.
    expectWhole(1, GridCol::Email);
    EXPECT_EQ(usedWidth(), w->flex->viewport()->width());
}

}  // namespace
