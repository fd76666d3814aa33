// The traveller's hand panel and "Dealt hands" menu, and its
// "Stratification" menu.
#include "core/safefile.h"
#include "ebu/ui/stratwindows.h"
#include "engine/enginehooks.h"
#include "engine/sessionstate.h"
#include "traveller/stratalist.h"
#include "traveller/travellerhooks.h"
#include "modalscript.h"
#include "travellerwindowtest.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QTableWidget>

namespace {

class HandPanel : public TravellerWindowTest {
protected:
    void SetUp() override
    {
        TravellerWindowTest::SetUp();
        // Hand records for boards 1 to 16: North holds every spade, East every
        // heart, South every diamond, West every club.
        auto &h = TheTravellerHooks();
        h.boardHand = [](const SessionState &, int board) -> std::optional<BoardHand> {
            if (board > 16)
                return std::nullopt;
            BoardHand hand;
            for (int i = 0; i < 26; ++i)
                hand.deal += QChar('a' + 4 * ((2 * i) / 13) + (2 * i + 1) / 13);
            hand.tricks[0] = {6, 7, 8, 13, 9};
            return hand;
        };
        h.doubleDummyLoaded = [this](const SessionState &) { return dd; };
        s.HandsLoaded = -1;
        s.ShowHandRecords = 1;
    }
    void TearDown() override
    {
        TheTravellerHooks() = saved;
        TravellerWindowTest::TearDown();
    }
    QAction *action(const char *name) { return w->findChild<QAction *>(name); }

    TravellerHooks saved = TheTravellerHooks();
    bool dd = true;
};

TEST_F(HandPanel, ShowsTheBoardShown)
{
    open();
    EXPECT_TRUE(w->chkShowHands->isChecked());
    board(2);
    EXPECT_TRUE(w->chkShowHands->isVisible());
    EXPECT_TRUE(w->fraHand->isVisible());
    EXPECT_EQ(w->lblHandVul->text(), "Dealer East, NS vul");
    EXPECT_EQ(w->lblHand[0]->text(), "S AKQJT98765432");
    EXPECT_EQ(w->lblHand[1]->text(), "H --");
    EXPECT_EQ(w->lblHand[7]->text(), "C --");
    EXPECT_TRUE(w->lvwMake->isVisible());
    EXPECT_EQ(w->lvwMake->item(0, 1)->text(), "-");
    EXPECT_EQ(w->lvwMake->item(0, 4)->text(), "7");
    EXPECT_EQ(w->lvwMake->item(0, 5)->text(), "3");
    // Double-dummy figures widen the frame by 1000 twips.
    EXPECT_EQ(w->fraHand->width(), 4000 / 15);

    // Board 17 has no hand record: no diagram.
    w->txtBoard->setFocus();
    w->txtBoard->selectAll();
    TypeKeys("17");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(s.CurBoard, 17);
    EXPECT_FALSE(w->fraHand->isVisible());

    // Unticking hides the panel and is remembered for the next opening.
    w->txtBoard->setFocus();
    w->txtBoard->selectAll();
    TypeKeys("3");
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(w->fraHand->isVisible());
    w->chkShowHands->setChecked(false);
    EXPECT_FALSE(w->fraHand->isVisible());
    EXPECT_EQ(s.ShowHandRecords, 0);
}

TEST_F(HandPanel, NothingShownBeforeABoardIsAccepted)
{
    s.CurBoard = 2;  // kept from an earlier opening
    open();
    EXPECT_FALSE(w->fraHand->isVisible());
    EXPECT_FALSE(w->chkShowHands->isVisible());
    board(2);
    EXPECT_TRUE(w->fraHand->isVisible());
}

TEST_F(HandPanel, WithoutDoubleDummyTheListStaysHidden)
{
    dd = false;
    open();
    board(1);
    EXPECT_FALSE(w->lvwMake->isVisible());
    EXPECT_EQ(w->fraHand->width(), 3000 / 15);
}

TEST_F(HandPanel, PrintBeforeAnyHandRecords)
{
    s.HandsLoaded = 0;
    int printed = 0;
    TheTravellerHooks().printHandRecords = [&](QWidget *) { ++printed; };
    open();
    action("mnuPrintHands")->trigger();
    EXPECT_EQ(app.prompter.lastText(), "Please select the hand records first");
    s.HandsLoaded = -1;
    action("mnuPrintHands")->trigger();
    EXPECT_EQ(printed, 1);
}

TEST_F(HandPanel, ChoosingAHandRecordFile)
{
    QString chosen;
    TheTravellerHooks().chooseHandRecordFile = [&](QWidget *, SessionState &st) {
        if (chosen.isEmpty()) {
            st.HandFile.clear();
            st.HandsLoaded = 0;
            st.Cancelled = -1;
        } else {
            st.HandFile = chosen;
            st.HandsLoaded = -1;
        }
    };
    s.HandFile.clear();
    s.HandsLoaded = 0;
    open();
    board(1);
    // Cancelled with no file in use: nothing asked, no hand display.
    action("mnuDuplimate")->trigger();
    EXPECT_TRUE(app.prompter.texts().isEmpty());
    EXPECT_EQ(s.HandsLoaded, 0);
    EXPECT_FALSE(w->chkShowHands->isVisible());

    chosen = "/hands/club.pbn";
    action("mnuDuplimate")->trigger();
    EXPECT_EQ(s.HandFile, chosen);
    EXPECT_TRUE(w->chkShowHands->isVisible());
    EXPECT_TRUE(w->fraHand->isVisible());
    SessionState t = s;
    ASSERT_TRUE(LoadResultsFile(t));
    EXPECT_EQ(t.HandFile, chosen);

    // Cancelled with a file in use: Yes keeps it.
    chosen.clear();
    app.prompter.answer(Answer::Yes);
    action("mnuDuplimate")->trigger();
    EXPECT_EQ(app.prompter.lastText(), "Do you with to continue using\n the current hand record file? :-\n"
                                       "/hands/club.pbn\n\nYes - keep the current hand record file\n"
                                       "No - don't use a hand record file for this session");
    EXPECT_EQ(s.HandFile, "/hands/club.pbn");
    EXPECT_EQ(s.HandsLoaded, -1);
    app.prompter.answer(Answer::No);
    action("mnuDuplimate")->trigger();
    EXPECT_EQ(s.HandFile, "");
    EXPECT_EQ(s.HandsLoaded, 0);
    EXPECT_FALSE(w->fraHand->isVisible());
}

class StrataMenu : public HandPanel {
protected:
    void SetUp() override
    {
        HandPanel::SetUp();
        s.Stratified = -1;
        s.Phantom = 3;
        s.NumStrata = 2;
        s.StratCodes = {QString(), "12", QString(), QString()};
        for (int p = 1; p <= s.NumPairs; ++p) {
            s.PlayerNames(p, 1) = Value(QString("Player %1a").arg(p));
            s.PlayerNames(p + s.NumPairs, 1) = Value(QString("Player %1b").arg(p));
        }
    }
    ModalScript script;
};

TEST_F(StrataMenu, ListAndModify)
{
    open();
    action("mnuStratList")->trigger();
    EXPECT_EQ(s.SectionStratified[1], -1);
    const QString path = app.dataFolder() + "/QV1.txt";
    EXPECT_EQ(app.outside.opened, QStringList{path});
    const auto bytes = ReadWholeFile(path);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->contains("2 levels\r\n"));
    EXPECT_TRUE(bytes->contains("B. Below the rank of 12\r\n"));  // a code without a name
    EXPECT_FALSE(bytes->contains("Player 3a"));                      // the phantom

    // Player 1 of a pair before player 2, pairs in order; the phantom's
    // players and a nameless player left out.
    s.PlayerNames(5 + s.NumPairs, 1) = Value();
    QList<int> listed;
    script.on<StratCategoriesWindow>([&](StratCategoriesWindow *d) {
        listed = s.PlayerListIndex.mid(1, s.PlayerListCount);
        d->reject();
    });
    action("mnuStratModify")->trigger();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(listed.mid(0, 4), (QList<int>{1, 15, 2, 16}));
    EXPECT_FALSE(listed.contains(3));
    EXPECT_FALSE(listed.contains(17));
    EXPECT_TRUE(listed.contains(5));
    EXPECT_FALSE(listed.contains(19));

    script.on<StratLevelsWindow>([](StratLevelsWindow *d) { d->reject(); });
    action("mnuStratLevels")->trigger();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(s.Cancelled, 0);
}

TEST_F(StrataMenu, NoNamesNoList)
{
    s.PlayerNames(2, 1) = Value();
    s.PlayerNames(2 + s.NumPairs, 1) = Value();
    open();
    action("mnuStratList")->trigger();
    EXPECT_EQ(app.prompter.lastText(), "You must enter names before stratification can be used");
    EXPECT_TRUE(app.outside.opened.isEmpty());
    EXPECT_EQ(s.Cancelled, 0);
}

} // namespace
