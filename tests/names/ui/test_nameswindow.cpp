// The names window driven through its named controls with real key events.
#include "names/ui/nameswindow.h"

#include "activewindow.h"
#include "core/settingsstore.h"
#include "ebu/ebufiles.h"
#include "ebu/ebunumbers.h"
#include "ebu/ebureference.h"
#include "engine/resultsfile.h"
#include "hooksnapshot.h"
#include "localhttpserver.h"
#include "members/membersfile.h"
#include "namesfixture.h"
#include "printqstring.h"
#include "readablelayout.h"
#include "testapp.h"
#include "traveller/travellerhooks.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Fixture for the tests below. SetUp gives the session, the options and the member list known
// contents but opens nothing, so a test can still alter the session before it calls open(), which
// builds the window over that same session. Keys then go to whichever widget has the focus, and
// results are read back both from the controls and from the session.
struct NamesWindowTest : ::testing::Test {
    TestApp app;
    // Declared after app because its initialiser calls app.settingsFolder(), and members are
    // constructed in the order they are declared.
    SettingsStore store{app.settingsFolder()};
    SessionState s;
    HookSnapshot saved;
    // Declared last so that it would be destroyed before the session it works on. TearDown lets it
    // go earlier still.
    std::unique_ptr<NamesWindow> w;

    void SetUp() override
    {
        store.setAppName(SettingsStore::AppNameFor(app.dataFolder()));
        App().settings = &store;
        App().session = &s;
        Options() = ClubOptions();
        // -1 is the "on" value of these flags. Here it means that Enter visits by column, the
        // state in which mnuColRow(0) is ticked.
        Options().RowCol = -1;
        Options().TerminalName = "Bridgemate";
        // The autofill tests depend on these names: "pe" fits both Peter and Petra, "pete" fits
        // Peter alone. The third field is the EBU number, and Petra has none.
        std::vector<MemberRow> rows = {{"Peter", "Lloyd", "1001"}, {"Petra", "Long", ""}, {"Paul", "Green", "1003"}};
        LoadMembers(app.dataFolder(), rows);
        MakeSection(s, 3);
        s.TeamNames[1] = "Away";
        s.TeamNames[2] = "Home";
    }
    void TearDown() override
    {
        // The window goes first, while the session and the global tables it was opened on still
        // hold the test's data. Resetting the globals afterwards keeps one test's members and EBU
        // lists out of the next.
        w.reset();
        saved.restore();
        Options() = ClubOptions();
        TheMembers() = MembersTable();
        TheEbuFiles() = EbuFiles();
        TheEbuTables() = EbuTables();
    }
    void open()
    {
        // A failed ASSERT here returns from open() and not from the test that called it. A test
        // that opens a second window calls w.reset() first, otherwise the new window would be
        // built while the old one still existed.
        w = std::make_unique<NamesWindow>(s);
        ASSERT_TRUE(ShowActive(w.get()));
    }
    // Boxes count from 0 and session rows from 1, so in pair order box i holds PlayerNames(i + 1,
    // 1). With 3 tables there are 6 pairs: boxes 0 to 5 are the first players and 6 to 11 their
    // partners, so pair 4 has boxes 3 and 9.
    QLineEdit *box(int i) { return w->findChild<QLineEdit *>(QStringLiteral("txtName(%1)").arg(i)); }
    QLabel *label(int i) { return w->findChild<QLabel *>(QStringLiteral("lblName(%1)").arg(i)); }
    QAction *action(const QString &name) { return w->findChild<QAction *>(name); }
    // Gives the number of the name box that has the focus, or -1 when the focus is elsewhere, such
    // as in a team name.
    int focused()
    {
        QWidget *f = QApplication::focusWidget();
        for (int i = 0; i < 2 * s.NumPairs; ++i)
            if (f == box(i))
                return i;
        return -1;
    }
    void focus(int i)
    {
        box(i)->setFocus(Qt::MouseFocusReason);
        // Lets events queued by the change of focus run before the test types.
        QApplication::processEvents();
    }
    // The target is looked up at the moment of the key press. After an Enter that moves the focus,
    // the next key or type call therefore lands in the next box without a call to focus().
    void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
    void type(const QString &text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    // QTest::keyClicks sends Latin-1 characters, so a letter such as U+0141 has to be sent as a
    // key event that carries it as text. The press is enough, since a line edit inserts text on
    // the press.
    void typeChar(QChar c)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(QApplication::focusWidget(), &press);
    }
    // Chooses an entry of a row number's pop-up menu.
    void fromMenu(int row, const QString &entry)
    {
        // Sets the menu up for this row, counted from 0, without popping it up. The entry can then
        // be triggered directly, and it applies to the row prepared last.
        w->preparePairMenu(row);
        action(entry)->trigger();
    }
    // Returns steps + 1 box numbers, the starting box first. A step that leaves the name boxes is
    // recorded as -1.
    std::vector<int> visits(int from, int steps, Qt::Key k = Qt::Key_Return)
    {
        focus(from);
        std::vector<int> seen{focused()};
        for (int i = 0; i < steps; ++i) {
            key(k);
            seen.push_back(focused());
        }
        return seen;
    }
};

TEST_F(NamesWindowTest, OpensInPairOrderWithTheGridFilled)
{
    s.PlayerNames(1, 1) = "Peter Lloyd";
    s.PlayerNames(10, 1) = "Ann Other";
    open();
    EXPECT_EQ(w->windowTitle(), "Names - in pair order");
    EXPECT_EQ(w->findChild<QLabel *>("lblCol(0)")->text(), "Pair");
    QStringList labels;
    for (int i = 0; i < 6; ++i)
        labels << label(i)->text();
    EXPECT_EQ(labels, (QStringList{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(box(0)->text(), "Peter Lloyd");
    EXPECT_EQ(box(9)->text(), "Ann Other");
    // With 3 tables, pairs 4 to 6 are above the tables. Box 9 is the second player of pair 4 and
    // so is red, while box 0 belongs to pair 1 and is not.
    EXPECT_EQ(box(9)->palette().color(QPalette::Text), QColor(255, 0, 0));  // pairs above the tables
    EXPECT_NE(box(0)->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(w->findChild<QLineEdit *>("txtTeam(0)")->text(), "Away");
    EXPECT_TRUE(w->findChild<QCheckBox *>("chkFill")->isChecked());
    EXPECT_TRUE(action("mnuColRow(0)")->isChecked());
    EXPECT_FALSE(action("mnuColRow(1)")->isChecked());
    EXPECT_FALSE(w->findChild<QPushButton *>("cmdLookup")->isVisible());
    EXPECT_FALSE(w->findChild<QPushButton *>("cmdDownload")->isVisible());
    // Filling the boxes on opening must not count as a change made by the user.
    EXPECT_FALSE(w->namesChanged());
}

TEST_F(NamesWindowTest, EnterVisitsByColumnOrByRowAndPassesOverThePhantom)
{
    open();
    // By column, both players of a pair come together and then the next pair down: 0 and 6 are
    // pair 1, 1 and 7 are pair 2. After box 11 the round starts again at 0.
    EXPECT_EQ(visits(0, 12), (std::vector<int>{0, 6, 1, 7, 2, 8, 3, 9, 4, 10, 5, 11, 0}));
    action("mnuColRow(1)")->trigger();
    EXPECT_EQ(store.read("Names", "RowCol"), "0");
    EXPECT_TRUE(action("mnuColRow(1)")->isChecked());
    EXPECT_FALSE(action("mnuColRow(0)")->isChecked());
    // By row, the visit goes across the two blocks of three pairs before it goes down: pair 1 (0,
    // 6), pair 4 (3, 9), pair 2 (1, 7), and so on.
    EXPECT_EQ(visits(0, 12), (std::vector<int>{0, 6, 3, 9, 1, 7, 4, 10, 2, 8, 5, 11, 0}));
    EXPECT_EQ(visits(0, 1, Qt::Key_Up), (std::vector<int>{0, 11}));
    action("mnuColRow(0)")->trigger();
    EXPECT_EQ(store.read("Names", "RowCol"), "-1");

    // The old window is let go before the phantom is set, so that the new one finds pair 4 as the
    // phantom when it opens.
    w.reset();
    s.Phantom = 4;
    open();
    EXPECT_EQ(box(3)->text(), "Phantom pair");
    EXPECT_FALSE(box(3)->isEnabled());
    EXPECT_FALSE(box(9)->isEnabled());
    EXPECT_EQ(label(3)->palette().color(QPalette::Window), QColor(255, 0, 0));
    // Pair 4 owns boxes 3 and 9, both disabled, so Enter goes from the second player of pair 3
    // (box 8) straight to pair 5 (box 4).
    EXPECT_EQ(visits(2, 2), (std::vector<int>{2, 8, 4}));
    EXPECT_EQ(visits(4, 1, Qt::Key_Home), (std::vector<int>{4, 0}));
    EXPECT_EQ(visits(4, 1, Qt::Key_End), (std::vector<int>{4, 11}));
}

TEST_F(NamesWindowTest, TableOrderShowsRoundOneTables)
{
    // The indexes are table, round and side. With these two values row 3 stands for pair 5 and row
    // 4 for pair 4, so a row's number no longer gives its pair and a mix-up of the two would show.
    s.Movement(1, 1, 2) = 5;  // East-West 5 starts at table 1
    s.Movement(2, 1, 2) = 4;
    s.PlayerNames(5, 1) = "Ann Five";
    open();
    action("mnuTableOrder")->trigger();
    EXPECT_EQ(w->windowTitle(), "Names - in round 1 table order");
    EXPECT_EQ(w->findChild<QLabel *>("lblCol(1)")->text(), "Table");
    EXPECT_EQ(label(3)->text(), "1");
    EXPECT_EQ(box(3)->text(), "Ann Five");
    // Typing in table order stores the pair the row shows.
    focus(4);
    type("Bob Four");
    key(Qt::Key_Return);
    // Box 4 would be pair 5 in pair order. Here it shows table 2's East-West pair, so the name
    // must go to row 4 of the session.
    EXPECT_EQ(s.PlayerNames(4, 1).toText(), "Bob Four");
    w->close();
    // Table order lasts for this window: closing it puts the option back to the club's default.
    EXPECT_EQ(Options().TableOrder, Options().TableOrderDefault);
}

TEST_F(NamesWindowTest, AMovementThatCannotBeReadKeepsPairOrder)
{
    // A pair number of -1 makes round 1 unusable for table order. Although the option asks for
    // that order, the window falls back to pair order, disables the command and shows no message.
    s.Movement(1, 1, 1) = -1;
    Options().TableOrder = -1;
    open();
    EXPECT_FALSE(action("mnuTableOrder")->isEnabled());
    EXPECT_EQ(w->windowTitle(), "Names - in pair order");
    EXPECT_TRUE(app.prompter.shown.empty());
}

TEST_F(NamesWindowTest, TableOrderAgainstTheClubsDefaultIsNoted)
{
    Options().TableOrder = -1;
    open();
    EXPECT_EQ(app.prompter.lastText(),
              "Note that names are shown in round 1 table order\nTo change to pair order click on options");
    w.reset();
    app.prompter.clear();
    // A section with two winners gets no note, even though the option again asks for table order.
    MakeSection(s, 3, 2);
    Options().TableOrder = -1;
    open();
    EXPECT_TRUE(app.prompter.shown.empty());
    // Two winners in pair order: the right block is numbered within its line.
    action("mnuTableOrder")->trigger();
    // The sixth row is the third of the right block, so it reads 3 and not 6.
    EXPECT_EQ(label(5)->text(), "3");
}

TEST_F(NamesWindowTest, TypingCapitalisesAndAutofillCompletes)
{
    open();
    focus(0);
    // A letter after a hyphen gets a capital, a letter after an apostrophe does not.
    type("jean-luc o'brien");
    EXPECT_EQ(box(0)->text(), "Jean-Luc O'brien");
    key(Qt::Key_Return);
    EXPECT_EQ(s.PlayerNames(1, 1).toText(), "Jean-Luc O'brien");
    // A member's whole name typed out reads as the member's name.
    type("paul green");
    EXPECT_EQ(box(6)->text(), "Paul Green");
    key(Qt::Key_Return);
    EXPECT_EQ(s.PlayerNames(7, 1).toText(), "Paul Green");
    // Counting starts afresh here, so that the one beep expected below can be put down to the
    // completion.
    app.prompter.beeps = 0;

    auto *list = w->findChild<QListWidget *>("lstNames");
    focus(1);
    type("pe");
    EXPECT_TRUE(list->isVisible());
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "Peter Lloyd");
    EXPECT_EQ(list->item(1)->text(), "Petra Long");
    type("te");
    EXPECT_EQ(box(1)->text(), "Peter Lloyd");
    // "Pete" leaves one candidate, so the rest of the name is filled in and selected. Typing on
    // replaces the selected part, and Enter accepts the whole name.
    EXPECT_EQ(box(1)->selectedText(), "r Lloyd");
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(app.prompter.beeps, 1);
    key(Qt::Key_Return);
    EXPECT_EQ(s.PlayerNames(2, 1).toText(), "Peter Lloyd");

    // Peter plays now: "pe" goes straight to Petra.
    focus(2);
    type("pe");
    EXPECT_EQ(box(2)->text(), "Petra Long");
    // Backspace takes the completion away and does not complete again.
    key(Qt::Key_Backspace);
    // The completion left "tra Long" selected, and Backspace deletes that selection. Completing
    // "Pe" again at once would make it impossible to shorten the name.
    EXPECT_EQ(box(2)->text(), "Pe");
    // "#" turns autofill off and is not written.
    type("#t");
    EXPECT_FALSE(w->findChild<QCheckBox *>("chkFill")->isChecked());
    // Petra is still the one candidate for "Pet", so the text staying at three letters shows that
    // autofill is off.
    EXPECT_EQ(box(2)->text(), "Pet");
    EXPECT_FALSE(list->isVisible());
    // A double quote beeps and is refused.
    const int beeps = app.prompter.beeps;
    type("\"");
    EXPECT_EQ(box(2)->text(), "Pet");
    EXPECT_EQ(app.prompter.beeps, beeps + 1);
}

TEST_F(NamesWindowTest, PickingFromTheList)
{
    open();
    focus(0);
    type("pe");
    auto *list = w->findChild<QListWidget *>("lstNames");
    ASSERT_EQ(list->count(), 2);
    const QRect second = list->visualItemRect(list->item(1));
    // An item view receives its mouse events on the viewport, and visualItemRect gives its
    // rectangle in viewport coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(box(0)->text(), "Petra Long");
    // The focus has to be back in the box, because the Enter that follows is sent to the focused
    // widget and stores the name.
    EXPECT_EQ(focused(), 0);
    key(Qt::Key_Return);
    EXPECT_EQ(s.PlayerNames(1, 1).toText(), "Petra Long");
}

TEST_F(NamesWindowTest, NumbersTypedForMembers)
{
    std::vector<MemberRow> rows;
    for (int i = 1; i <= 200; ++i)
        rows.push_back({"First" + QString::number(i), "Last" + QString::number(i), ""});
    // Members are numbered from 1, so rows[2] is member 3, the number typed below.
    rows[2] = {"Paul", "Green", ""};
    LoadMembers(app.dataFolder(), rows);
    open();
    focus(0);
    type("3");
    key(Qt::Key_Return);
    EXPECT_EQ(box(0)->text(), "Paul Green");
    // Column 0 of PlayerNames keeps the member's number and column 1 the name.
    EXPECT_EQ(s.PlayerNames(1, 0).toInt(), 3);
    EXPECT_EQ(s.PlayerNames(1, 1).toText(), "Paul Green");
    type("5000");
    key(Qt::Key_Return);
    // There are 200 members, so 5000 finds nobody. It stays as typed and is stored as the name,
    // with a beep. The total of one beep also shows that member 3 was accepted without one.
    EXPECT_EQ(box(6)->text(), "5000");
    EXPECT_EQ(s.PlayerNames(7, 1).toText(), "5000");
    EXPECT_EQ(app.prompter.beeps, 1);
}

TEST_F(NamesWindowTest, ANameTypedTwiceIsReported)
{
    open();
    focus(0);
    type("ann other");
    key(Qt::Key_Return);
    type("ann other");
    key(Qt::Key_Return);
    EXPECT_EQ(app.prompter.lastText(), "The name Ann Other appears more than once!");
    EXPECT_EQ(app.prompter.shown.back().icon, Icon::Warning);
    // The warning does not refuse the name: the second "Ann Other" is stored as well. The first
    // Enter moved the focus to box 6, so it lands in row 7.
    EXPECT_EQ(s.PlayerNames(7, 1).toText(), "Ann Other");
}

TEST_F(NamesWindowTest, CharactersOutsideTheCodePageAreRefusedWithAMessage)
{
    open();
    focus(0);
    type("lech ");
    typeChar(QChar(0x0141));  // Ł
    EXPECT_EQ(box(0)->text(), "Lech ");
    EXPECT_TRUE(app.prompter.lastText().startsWith(QString::fromUtf16(u"The character Ł cannot be saved")));
    typeChar(QChar(0x00F8));  // ø is in the code page
    // The typed ø follows a space and so starts a word, which turns it into a capital.
    EXPECT_EQ(box(0)->text(), QString::fromUtf16(u"Lech Ø"));
    // A pasted text loses what cannot be saved.
    box(1)->setFocus();
    // insert() stands in for a paste: it changes the text without key events, so a filter on key
    // presses alone would miss it. The double quotes go too, and the "am" left after the lost
    // first letter is not given a capital.
    box(1)->insert(QString::fromUtf16(u"Ŝam \"Sam\" Smith"));
    EXPECT_EQ(box(1)->text(), "am Sam Smith");
    // The teams' names too.
    auto *home = w->findChild<QLineEdit *>("txtTeam(1)");
    home->setFocus();
    home->selectAll();
    home->insert(QString::fromUtf16(u"Łódź"));
    // Two letters are lost, the first and the last. The expected text is built by removing U+017A
    // from the remaining three, which leaves "ód".
    EXPECT_EQ(home->text(), QString::fromUtf16(u"ódź").remove(QChar(0x017A)));
    typeChar(QChar(0x0141));
    EXPECT_EQ(home->text(), QString::fromUtf16(u"ód"));
}

TEST_F(NamesWindowTest, EbuColoursAndLegends)
{
    s.UseEBU = -1;
    open();
    EXPECT_FALSE(w->findChild<QLabel *>("lblEBU")->isVisible());
    focus(0);
    type("ann other");
    key(Qt::Key_Return);
    // Yellow marks a player without an EBU number while the session uses them. The legend
    // explaining the colour appears with the first such box.
    EXPECT_EQ(box(0)->palette().color(QPalette::Base), QColor(255, 255, 0));
    EXPECT_TRUE(w->findChild<QLabel *>("lblEBU")->isVisible());
    type("peter lloyd");
    key(Qt::Key_Return);
    EXPECT_EQ(s.PlayerEBU(7), "1001");
    EXPECT_EQ(box(6)->toolTip(), "ebuno: 1001");
    EXPECT_NE(box(6)->palette().color(QPalette::Base), QColor(255, 255, 0));
    // Editing the name takes the number away until it is matched again.
    focus(6);
    // One more character means the text is no longer the matched member's name. Keeping 1001 would
    // credit the wrong person.
    type("x");
    EXPECT_EQ(s.PlayerEBU(7), "");
    EXPECT_EQ(box(6)->toolTip(), "");
}

TEST_F(NamesWindowTest, EraseAllNames)
{
    s.Phantom = 2;
    s.PlayerNames(1, 1) = "Peter Lloyd";
    s.PlayerEBU(1) = "1001";
    s.PlayerHandicap(1) = 10;
    open();
    // Answers are queued before the command is triggered, because the question is asked and
    // answered within trigger().
    app.prompter.answer(Answer::No);
    action("mnuErase")->trigger();
    EXPECT_EQ(app.prompter.lastText(), "Please confirm that you wish to delete all names?");
    EXPECT_EQ(box(0)->text(), "Peter Lloyd");
    app.prompter.answer(Answer::Yes);
    action("mnuErase")->trigger();
    EXPECT_EQ(box(0)->text(), "");
    // The phantom's text is not a player's name, so erasing leaves it in place.
    EXPECT_EQ(box(1)->text(), "Phantom pair");
    EXPECT_EQ(s.PlayerNames(1, 1).toText(), "");
    // The numbers and handicaps of the erased names go with them.
    EXPECT_EQ(s.PlayerEBU(1), "");
    EXPECT_TRUE(s.PlayerHandicap(1).isEmpty());
}

TEST_F(NamesWindowTest, PhantomFromThePairNumbersMenu)
{
    s.Phantom = 2;
    open();
    // phantomRow() counts from 0 while s.Phantom is a pair number, so pair 2 is row 1.
    EXPECT_EQ(w->phantomRow(), 1);
    // The phantom's own menu has no withdrawal.
    w->preparePairMenu(1);
    EXPECT_FALSE(action("mnuClickWithdraw")->isVisible());
    w->preparePairMenu(4);
    EXPECT_TRUE(action("mnuClickWithdraw")->isVisible());
    fromMenu(4, "mnuClickPhantom");
    // Row 4 is pair 5. There is one phantom at a time, so the same command must give pair 2 its
    // boxes back, empty and enabled, and take the red off its number.
    EXPECT_EQ(s.Phantom, 5);
    EXPECT_TRUE(box(1)->isEnabled());
    EXPECT_EQ(box(1)->text(), "");
    EXPECT_NE(label(1)->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(label(4)->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(box(4)->text(), "Phantom Pair");
    EXPECT_FALSE(box(4)->isEnabled());
    EXPECT_FALSE(box(10)->isEnabled());
    // Again on the phantom: no phantom pair.
    fromMenu(4, "mnuClickPhantom");
    // 0 means that there is no phantom pair.
    EXPECT_EQ(s.Phantom, 0);
    EXPECT_TRUE(box(4)->isEnabled());
    EXPECT_EQ(box(4)->text(), "");
    // A pair with a name cannot be the phantom.
    focus(0);
    type("ann other");
    key(Qt::Key_Return);
    fromMenu(0, "mnuClickPhantom");
    EXPECT_EQ(app.prompter.lastText(),
              "There are already names entered for this pair so you cannot make this a phantom pair");
    EXPECT_EQ(s.Phantom, 0);
    // A click on the number opens the menu.
    QTest::mouseClick(label(4), Qt::LeftButton);
    EXPECT_TRUE(w->popupMenu()->isVisible());
    // The menu is closed here so that an open pop-up does not go on taking the input.
    w->popupMenu()->close();
}

TEST_F(NamesWindowTest, WithdrawFromThePairNumbersMenu)
{
    PlayRounds(s, 2);
    s.PlayerNames(2, 1) = "Ann Two";
    s.PlayerNames(8, 1) = "Bob Two";
    open();
    app.prompter.answer(Answer::Yes);
    fromMenu(1, "mnuClickWithdraw");
    EXPECT_EQ(app.prompter.lastText(),
              "Please confirm that you wish to remove the scores for pair 2\r\n - Ann Two & Bob Two");
    // Withdrawing must leave the pair's scores null and not 0, since 0 is a real score for a board
    // passed out. Column 1 of TravPairs and of TravScore belong to the same side of the row.
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r)
            if (s.TravPairs(b, r, 1) == 2)
                EXPECT_TRUE(s.TravScore(b, r, 1).isNull());
    // The names stay.
    EXPECT_EQ(box(1)->text(), "Ann Two");
}

TEST_F(NamesWindowTest, MenuBarCommandsOnlyExplain)
{
    open();
    action("mnuPhantom(0)")->trigger();
    EXPECT_EQ(app.prompter.lastText(), "Click on pair number to change phantom pair");
    action("mnuWithdraw")->trigger();
    EXPECT_EQ(app.prompter.lastText(), "Click on pair number to withdraw a pair");
}

TEST_F(NamesWindowTest, TeamNamesAndClosing)
{
    s.Handicapped = -1;
    s.SectionHandiDone[1] = -1;
    open();
    auto *away = w->findChild<QLineEdit *>("txtTeam(0)");
    // An empty team name is accepted for the moment. Enter goes on to the second team and from
    // there to the first name box, and the complaint waits until Close is pressed.
    away->setFocus();
    away->clear();
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->findChild<QLineEdit *>("txtTeam(1)"));
    EXPECT_EQ(s.TeamNames[1], "");
    QTest::keyClicks(QApplication::focusWidget(), "s");
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), 0);
    EXPECT_EQ(s.TeamNames[2], "s");
    type("peter lloyd");  // still in the box when Close is pressed
    // No Enter follows the name, so the button has to take over what is still in the box before it
    // saves. The message about the teams does not keep the window open.
    w->findChild<QPushButton *>("cmdDone")->click();
    EXPECT_EQ(app.prompter.lastText(), "You haven't provided the names of the teams");
    EXPECT_FALSE(w->isVisible());
    // The handicaps were worked out for the earlier names, so changing a name takes the section's
    // "done" flag back.
    EXPECT_EQ(s.SectionHandiDone[1], 0);
    // Saved: the file has the names typed.
    SessionState t;
    // The stem and the extension are enough to find the saved file. Reading it into a fresh
    // session shows what was written and not what is still in memory.
    t.SessFileStem = s.SessFileStem;
    t.SessFileExt = s.SessFileExt;
    ASSERT_TRUE(LoadResultsFile(t));
    EXPECT_EQ(t.PlayerNames(1, 1).toText(), "Peter Lloyd");
    EXPECT_EQ(t.TeamNames[2], "s");
}

TEST_F(NamesWindowTest, TheCloseBoxSavesWithoutTheChecks)
{
    s.TeamNames[1].clear();
    s.Stratified = -1;
    s.SectionStratified[1] = -1;
    open();
    focus(0);
    type("ann other");
    // Unlike cmdDone, this does not complain about the missing team name and leaves the
    // stratification flag as it was. The name still in the box is saved all the same.
    w->close();
    EXPECT_TRUE(app.prompter.shown.empty());
    EXPECT_EQ(s.SectionStratified[1], -1);
    SessionState t;
    t.SessFileStem = s.SessFileStem;
    t.SessFileExt = s.SessFileExt;
    ASSERT_TRUE(LoadResultsFile(t));
    EXPECT_EQ(t.PlayerNames(1, 1).toText(), "Ann Other");
}

TEST_F(NamesWindowTest, DownloadBringsTheLookupCommandsAndALookupTakesTheChoice)
{
    // The EBU site, on this machine.
    LocalHttpServer server;
    // The host and the file name are stored before SetEbuFilePaths is called, so that the paths
    // lead to the local server.
    store.save(store.appName(), "P2P", "EBUHost", server.base());
    store.save(store.appName(), "P2P", "EBUMembersFile", "cn_club.csv");
    SetEbuFilePaths();
    // Two people share one name and differ in number, county, club and rank. The name alone cannot
    // settle which is meant, so the lookup needs the chooser.
    server.serve("/mpsysfiles/cn_club.csv",
                 {LocalHttpServer::Mode::Whole, "10001,Peter,Lloyd,ESX,Lewes,20\r\n54321,Peter,Lloyd,KEN,Dover,50\r\n"});
    server.serve("/mpsysfiles/ebucountynames.csv", {LocalHttpServer::Mode::Whole, "ESX,Sussex\r\nKEN,Kent\r\n"});
    server.serve("/mpsysfiles/rankcodes.csv", {LocalHttpServer::Mode::Whole, "Club Master,20\r\nRegional Master,50\r\n"});
    server.serve("/pay2play/p2pchargerates.xml",
                 {LocalHttpServer::Mode::Whole,
                  "<rates><rate code=\"10\" short=\"Normal UMS Session\" allowed=\"all\">x</rate></rates>"});
    // The chooser takes the second person offered.
    TheNamesHooks().chooseEbuNumber = [](QWidget *, EBULookupRequest &q) {
        const auto &list = TheEbuTables().EBUMembers;
        // Matches are numbered from 1, and the value held is a position in EBUMembers. Entry 2 is
        // therefore the second Peter Lloyd, 54321.
        const int position = TheEbuLookup().EBUMatches.value(2);
        q.LookupResult = QString::number(list[position].EBUNumber);
        q.LookupResultFirst = list[position].FirstName;
        q.LookupResultSurname = list[position].Surname;
    };
    Options().Affiliated = -1;
    open();
    auto *lookup = w->findChild<QPushButton *>("cmdLookup");
    EXPECT_FALSE(lookup->isVisible());
    ASSERT_TRUE(w->findChild<QPushButton *>("cmdDownload")->isVisible());
    w->findChild<QPushButton *>("cmdDownload")->click();
    EXPECT_TRUE(app.prompter.lastText().contains("downloaded successfully")) << app.prompter.lastText().toStdString();
    EXPECT_TRUE(lookup->isVisible());
    EXPECT_TRUE(w->findChild<QPushButton *>("cmdLookupAll")->isVisible());
    auto *log = w->findChild<QListWidget *>("lstLog");
    // The log is hidden again once the download ends, but its entries remain and can still be
    // read.
    EXPECT_FALSE(log->isVisible());
    ASSERT_GT(log->count(), 0);
    EXPECT_EQ(log->item(0)->text(), "Downloading the EBU members' database");

    focus(7);
    type("pete lloyd");
    // click() does not move the focus as a real mouse click could, so box 7 is still the current
    // player when the lookup runs.
    lookup->click();
    EXPECT_EQ(box(7)->text(), "Peter Lloyd");
    EXPECT_EQ(s.PlayerNames(8, 1).toText(), "Peter Lloyd");
    EXPECT_EQ(s.PlayerEBU(8), "54321");
    EXPECT_EQ(box(7)->toolTip(), "ebuno: 54321");

    // A number typed that only the EBU list holds gives its person.
    s.UseEBU = -1;
    focus(2);
    type("54321");
    key(Qt::Key_Return);
    EXPECT_EQ(box(2)->text(), "Peter Lloyd");
    EXPECT_EQ(s.PlayerEBU(3), "54321");
}

// A name found by EBU number (typed, looked up for one player or for all)
// whose characters the results file cannot all keep is shown and stored as
// the file keeps it, "?" for each such character, and the director is told
// once for each command. A name the file keeps says nothing. The saved file
// holds what the window showed.
TEST_F(NamesWindowTest, ANameFoundThatTheResultsFileCannotKeepIsShownAsKeptAndTold)
{
    // The names are percent-encoded UTF-8: %C5%81 stands for U+0141, which the results file cannot
    // keep, and %C3%AB for U+00EB, which it can.
    LoadEbuList("54321,%C5%81ucja,Lee,ESX,Lewes,20\r\n"
                "54322,Zo%C3%AB,Br%C3%B6nte,KEN,Dover,20\r\n"
                "54323,Ann,Dvo%C5%99%C3%A1k,KEN,Dover,20\r\n"
                "54324,Ji%C5%99%C3%AD,Nov%C3%A1k,KEN,Dover,20\r\n"
                "54325,%C5%81ukasz,Nowak,KEN,Dover,20\r\n");
    // Marks the list as present, so that lookups work without a download.
    TheEbuFiles().EBUFiles[0].Found = -1;
    // The chooser takes the first person offered.
    TheNamesHooks().chooseEbuNumber = [](QWidget *, EBULookupRequest &q) {
        const auto &person = TheEbuTables().EBUMembers[TheEbuLookup().EBUMatches.value(1)];
        q.LookupResult = QString::number(person.EBUNumber);
        q.LookupResultFirst = person.FirstName;
        q.LookupResultSurname = person.Surname;
    };
    s.UseEBU = -1;
    open();
    const QString notKept = QStringLiteral(" holds characters that the results file cannot keep");
    const QString shownAsKept = QStringLiteral(".\r\nEach such character is shown and will be saved as ?");

    struct Typed {
        int box;
        const char *typed;
        const char16_t *told;  // the name in the message, null for none
    } typedCases[] = {
        {0, "54321", u"\u0141ucja Lee"},
        {1, "54322", nullptr},  // both names in the code page
    };
    for (const auto &c : typedCases) {
        // Cleared for each case, so that the texts compared are those of this one entry.
        app.prompter.clear();
        focus(c.box);
        type(c.typed);
        key(Qt::Key_Return);
        EXPECT_EQ(app.prompter.texts(),
                  c.told ? QStringList{"The name found, " + QString::fromUtf16(c.told) + "," + notKept + shownAsKept}
                         : QStringList{})
            << c.typed;
    }

    app.prompter.clear();
    focus(2);
    type("ann nov");
    typeChar(QChar(0x00E1));  // á, in the code page
    type("k");
    w->findChild<QPushButton *>("cmdLookup")->click();
    // The chosen person replaces the whole typed name. U+0159 is the one character lost, yet the
    // message quotes the full name as it was found.
    EXPECT_EQ(app.prompter.texts(),
              QStringList{"The name found, " + QString::fromUtf16(u"Ji\u0159\u00ed Nov\u00e1k") + "," + notKept +
                          shownAsKept});

    app.prompter.clear();
    focus(3);
    type("ann dvorak");
    focus(4);
    type("wit nowak");
    w->findChild<QPushButton *>("cmdLookupAll")->click();
    // Boxes 3 and 4 both receive a name that cannot be kept, but one command gives one message,
    // which names the first of them. The wording is changed on a copy because QString::replace
    // alters its own string.
    EXPECT_EQ(app.prompter.texts(),
              QStringList{"Some names found" + QString(notKept).replace("holds", "hold") + ", the first being " +
                          QString::fromUtf16(u"Ann Dvo\u0159\u00e1k") + shownAsKept});

    // This table is checked twice, against the open window and session and then against the file
    // read back. Box 1 is the control: its accented letters come through unchanged.
    struct Shown {
        int box;
        const char16_t *name;
        const char *ebu;
    } shown[] = {
        {0, u"?ucja Lee", "54321"},   {1, u"Zo\u00eb Br\u00f6nte", "54322"}, {2, u"Ji?\u00ed Nov\u00e1k", "54324"},
        {3, u"Ann Dvo?\u00e1k", "54323"}, {4, u"?ukasz Nowak", "54325"},
    };
    for (const auto &c : shown) {
        EXPECT_EQ(box(c.box)->text(), QString::fromUtf16(c.name)) << c.box;
        EXPECT_EQ(s.PlayerNames(c.box + 1, 1).toText(), QString::fromUtf16(c.name)) << c.box;
        EXPECT_EQ(s.PlayerEBU(c.box + 1), c.ebu) << c.box;
    }
    w->findChild<QPushButton *>("cmdDone")->click();
    // This local session hides the fixture's member of the same name. The hooks are still restored
    // from the member in TearDown.
    SessionState saved;
    saved.SessFileStem = s.SessFileStem;
    saved.SessFileExt = s.SessFileExt;
    ASSERT_TRUE(LoadResultsFile(saved));
    for (const auto &c : shown)
        EXPECT_EQ(saved.PlayerNames(c.box + 1, 1).toText(), QString::fromUtf16(c.name)) << c.box;
}

TEST_F(NamesWindowTest, TheTravellersNamesCommandOpensTheWindow)
{
    InstallNamesHooks();
    ASSERT_TRUE(static_cast<bool>(TheTravellerHooks().openNames));
    bool opened = false;
    // openNames does not return until the modal window closes. The timer is therefore set
    // beforehand and fires inside the window's own event loop; without it the test would wait for
    // ever.
    QTimer::singleShot(0, [&] {
        auto *names = qobject_cast<NamesWindow *>(QApplication::activeModalWidget());
        opened = names != nullptr;
        if (names)
            names->findChild<QPushButton *>("cmdDone")->click();
    });
    TheTravellerHooks().openNames(nullptr);
    EXPECT_TRUE(opened);

    // While the control software runs the scorer is pointed at the terminal window.
    TheNamesHooks().isControlSoftwareRunning = [] { return true; };
    // The first timer fired once and is spent, so the second window needs one of its own to close
    // it.
    QTimer::singleShot(0, [] {
        if (auto *names = qobject_cast<NamesWindow *>(QApplication::activeModalWidget()))
            names->close();
    });
    TheTravellerHooks().openNames(nullptr);
    EXPECT_TRUE(app.prompter.texts().contains("If you wish to make changes during a Bridgemate session\n"
                                              "you should do it by clicking CHECK NAMES from\n"
                                              "Talvidor's Bridgemate screen"));
}

// Every text of the window is shown whole, the teams' row clear of the menu
// bar, at the size the window opens at and on a 1600x1000 screen.
TEST_F(NamesWindowTest, EveryTextIsShownWholeClearOfTheMenuBar)
{
    Options().Affiliated = -1;
    // A small section with one winner and a large one with two give the layout few and many rows
    // to fit.
    for (int tables : {3, 15}) {
        MakeSection(s, tables, tables == 15 ? 2 : 1);
        s.TeamNames[1] = "Away";
        s.TeamNames[2] = "Home";
        for (int row = 1; row <= 2 * s.NumPairs; ++row)
            s.PlayerNames(row, 1) = QStringLiteral("Player %1").arg(row);
        for (const readable::Size &at : readable::kSizes) {
            SCOPED_TRACE(std::string(at.name) + ", tables " + std::to_string(tables));
            // A new window for each size, so that no layout is carried over from the size before.
            NamesWindow names(s);
            // What the window shows in some state: the legends and every command.
            for (const char *shown : {"lblEBU", "lblEBUguest"})
                names.findChild<QLabel *>(shown)->show();
            // Legends and commands depend on the state of the session. They are shown by force
            // before measuring, so that their texts are laid out and checked together.
            for (const char *shown : {"cmdLookup", "cmdLookupAll", "cmdDownload"})
                names.findChild<QPushButton *>(shown)->show();
            readable::ShowAt(names, at);
            // The faulty texts are joined and compared with an empty string, so a failure prints
            // which ones they are; the trace above adds the size and the number of tables.
            EXPECT_EQ(readable::UnreadableTexts(&names, at.extent).join("\n").toStdString(), "");
        }
    }
}

}  // namespace
