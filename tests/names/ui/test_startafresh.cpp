// Every road to a new session, section or event starts afresh: after "Old"
// has shown a stored session that holds split scores, club and player names,
// an adjustment and a sit-out pair, a single session, a new two-session event
// of four sections, session 2 of an event, a section inserted, a section set
// up while another was selected and a section reached by a function key each
// reach the traveller of every new section, and no file they write holds
// anything of the session shown before.
#include "activewindow.h"
#include "core/ui/ticklistdialog.h"
#include "engine/contractscore.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "movements/movementfile.h"
#include "movements/ui/movementhelpwindow.h"
#include "names/ui/twosessionwindow.h"
#include "setup/ui/choosemovementdialog.h"
#include "setup/ui/multiplesectionsdialog.h"
#include "setup/ui/numberoftablesdialog.h"
#include "setup/ui/oldsessiondialog.h"
#include "setup/ui/sectionsdialog.h"
#include "shell/ui/mainwindow.h"
#include "traveller/ui/travellerwindow.h"
#include "traveller/weightedscore.h"
#include "twosessionsteps.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct StartAfresh : TwoSessionTest {
    const QDate stored{2026, 12, 18};
    const QDate today{2026, 12, 19};

    void SetUp() override
    {
        TwoSessionTest::SetUp();
        // As start-up leaves the session: one session, no date yet.
        s.NumSessions = 1;
        s.SessionDate = QDate();
        app.clock.set(QDateTime(today, QTime(20, 0)));
    }

    QString file(const QDate &day, int section, const QString &ext = "TMx") const
    {
        return App().resFolder + day.toString("yyyy") + "/" + day.toString("MMdd") + "S" + QString::number(section) +
               "." + ext;
    }

    // Section `section` of `sections` of the session on `day`, stored through
    // the program's own writer and holding everything a section has of its
    // own: a result on every row of board 1, four split scores (on the first
    // and the last row of boards 2 and 3, both sides), the clubs' and the
    // players' names, an adjustment and a sit-out pair.
    void StoreScored(const QDate &day, const QString &movement, int tables, int section = 1, int sections = 1)
    {
        SessionState t;
        t.SessionDate = day;
        t.SessionTitle = "Home v Away";
        t.CurSection = section;
        t.NumSections = sections;
        t.SectionName[1] = "red";
        t.SectionName[2] = "blue";
        t.NumTables = tables;
        t.NumPairs = 2 * tables;
        t.NumTeams = tables / 2;
        ASSERT_TRUE(LoadMovement(t, MovementFolder() + "/" + movement));
        t.BoardsPerRound = 3;
        t.NumBoards = 3 * t.NumSets;
        t.RoundsToPlay = t.NumRounds;
        SetMethodPrecision(t);
        t.DimSessionArrays();
        for (int b = 1; b <= t.NumBoards; ++b)
            for (int r = 1; r <= t.TravRows; ++r) {
                const int set = (b - 1) / t.BoardsPerRound + 1;
                for (int f = 0; f <= 2; ++f)
                    t.TravPairs(b, r, f) = t.MovementSets(set, r, f);
                t.TravScore(b, r, 1) = b == 1 ? Value(110) : Value::null();
                t.TravScore(b, r, 2) = b == 1 ? Value(-110) : Value::null();
                if (b == 1)
                    for (int f = 0; f <= 3; ++f)
                        t.TravText(1, r, f) = QStringList{"2S", "N", "=", "HA"}[f];
            }
        for (int b : {2, 3})
            for (int side : {1, 2}) {
                const int position = b == 2 ? 0 : t.TravRows - 1;
                WeightedParts parts;
                parts.percent = {50, 50, 0, 0, 0};
                parts.score = {side == 1 ? 110.0 : -110.0, side == 1 ? -50.0 : 50.0, 0, 0, 0};
                parts.typed = {true, true, false, false, false};
                const int record = StoreWeightedParts(t, b, position, side, 0, parts);
                t.TravScore(b, position + 1, side) = 9100 + record;
            }
        t.TeamNames = {QString(), "Riverside BC", "Kingsmead BC"};
        for (int p = 1; p <= t.NumPairs; ++p) {
            t.PlayerNames(p, 1) = QString("Ann Player%1").arg(p);
            t.PlayerNames(p + t.NumPairs, 1) = QString("Bob Player%1").arg(p);
        }
        t.PairAdjust(2) = 3;
        t.PairAdjValue(2) = 3;
        t.Phantom = t.NumPairs;
        BuildResultsFileName(t);
        SaveResultsFile(t);
        ASSERT_EQ(t.SaveOK, -1);
        ASSERT_EQ(t.WeightedCount, 4);
    }
    // A further section of that session, its movement not yet entered.
    void StoreNotSetUp(const QDate &day, int section, int sections)
    {
        SessionState t;
        t.SessionDate = day;
        t.SessionTitle = "Home v Away";
        t.CurSection = section;
        t.NumSections = sections;
        BuildResultsFileName(t);
        SaveResultsFile(t);
        ASSERT_EQ(t.SaveOK, -1);
    }

    // A file a road wrote: readable, with a movement, and holding no split
    // score, club or player name, adjustment or sit-out of another session.
    void ExpectFresh(const QString &path, int session = 1, int phantom = 0)
    {
        SCOPED_TRACE(path.toStdString());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        for (const char *other : {"Weighted", "Riverside", "Kingsmead", "Player"})
            EXPECT_FALSE(bytes.contains(other)) << other;
        SessionState back;
        back.CurSession = session;
        QString error;
        ASSERT_TRUE(ReadResultsFileBytes(back, bytes, &error)) << error.toStdString();
        EXPECT_GT(back.NumSets, 0);
        EXPECT_EQ(back.WeightedCount, 0);
        EXPECT_EQ(back.TeamNames[1], "");
        EXPECT_EQ(back.TeamNames[2], "");
        EXPECT_EQ(back.Phantom, phantom);
        for (int p = 1; p <= back.NumPairs; ++p)
            EXPECT_TRUE(back.PairAdjust(p).isEmpty()) << "pair " << p;
    }

    // The traveller a road reaches: which section it shows, and that the
    // section has its movement; then it is closed. The arrow switch a
    // one-winner section offers, and the movement guidance of a new one,
    // come first.
    void traveller(bool arrowSwitch, bool guidance, std::function<void(TravellerWindow *)> then = {})
    {
        if (arrowSwitch)
            script.on<TickListDialog>([](TickListDialog *d) { d->cmdOK->click(); });
        if (guidance)
            script.on<MovementHelpWindow>([](MovementHelpWindow *d) {
                d->findChild<QPushButton *>("cmdOK")->click();
            });
        script.on<TravellerWindow>([this, then](TravellerWindow *w) {
            const QString section = s.NumSections > 1 ? s.SectionName[s.CurSection] : QStringLiteral("of one section");
            seen << QStringLiteral("traveller %1 %2").arg(section, s.NumSets > 0 ? "set up" : "no movement");
            if (then)
                then(w);
            else
                w->findChild<QPushButton *>("cmdCancel")->click();
        });
    }
    void tables(int tables)
    {
        script.on<NumberOfTablesDialog>([this, tables](NumberOfTablesDialog *d) {
            seen << d->windowTitle();
            d->optTables[2 * (tables - 2)]->click();
            ClickLater(d->cmdOK);
        });
    }
    void movement(const QString &file)
    {
        script.on<ChooseMovementDialog>([file](ChooseMovementDialog *d) {
            for (int i = 0; i < d->lstMvmt->count(); ++i)
                if (d->lstMvmt->item(i)->text().mid(80).compare(file, Qt::CaseInsensitive) == 0)
                    d->lstMvmt->setCurrentRow(i);
            ClickLater(d->cmdOK);
        });
    }
    // "Old" lists the stored session first and shows it.
    void oldShowsTheStoredSession(std::function<void(OldSessionDialog *)> then)
    {
        script.on<OldSessionDialog>([this, then](OldSessionDialog *d) {
            seen << d->lstFiles->item(0)->text() << d->lblDay->text().section('\n', 0, 0);
            then(d);
        });
    }
    void run(QPushButton *click)
    {
        Deadline deadline(script, 20000);
        click->click();
        EXPECT_TRUE(script.done()) << Line(seen) << "\nthe scorer was told: " << Line(app.prompter.texts());
        EXPECT_TRUE(app.prompter.texts().filter("Error").isEmpty()) << Line(app.prompter.texts());
    }
};

TEST_F(StartAfresh, OneSessionAfterOld)
{
    StoreScored(stored, "TEAMS2.CTT", 4);
    MainWindow main;
    main.load();
    oldShowsTheStoredSession([](OldSessionDialog *d) { ClickLater(d->cmdOK); });
    traveller(false, false);
    run(main.cmdOld);
    EXPECT_EQ(s.TeamNames[1], "Riverside BC");  // the match was open

    movement("MITCH03.CTM");
    traveller(false, true);
    run(main.cmdNew);
    EXPECT_EQ(Line(seen), Line({"Friday 18 December 2026", "Home v Away", "traveller of one section set up",
                                "traveller of one section set up"}));
    ExpectFresh(file(today, 1));
}

// A director's road: "Old" shows the match, "2-session", a date with nothing
// stored found and taken as a new event; session 1 of four sections of 3
// tables, each set up and opened in turn.
TEST_F(StartAfresh, ANewTwoSessionEventOfFourSections)
{
    StoreScored(stored, "TEAMS2.CTT", 4);
    MainWindow main;
    main.load();
    oldShowsTheStoredSession([this](OldSessionDialog *d) {
        d->optSession[2]->click();
        d->txtFind->setText("19/12/26");
        d->cmdFind->click();
        seen << d->lblDay->text();
        ClickLater(d->cmdOK);
    });
    script.on<TwoSessionWindow>([](TwoSessionWindow *w) { ClickLater(w->cmdSession[0]); });
    script.on<SectionsDialog>([](SectionsDialog *d) {
        d->txtSections->setText("4");
        ClickLater(d->cmdOK);
    });
    tables(3);
    movement("MITCH03.CTM");
    for (int section = 1; section <= 4; ++section) {
        script.on<MultipleSectionsDialog>([this, section](MultipleSectionsDialog *d) {
            d->lstSection->setCurrentRow(section - 1);
            seen << d->lblSection->text();
            ClickLater(d->cmdSection);
        });
        if (section > 1) {
            tables(3);
            movement("MITCH03.CTM");
        }
        traveller(true, section > 1);
    }
    script.on<MultipleSectionsDialog>([](MultipleSectionsDialog *d) { d->cmdCancel->click(); });
    script.on<TwoSessionWindow>([](TwoSessionWindow *w) { w->cmdCancel->click(); });
    run(main.cmdOld);

    EXPECT_EQ(Line(seen),
              Line({"Friday 18 December 2026", "Home v Away",
                    "Saturday 19 December 2026\n\nNew two-session event", "Number of Tables - red section.",
                    "3 tables\nMitchell  3 tables", "traveller red set up", "Movement not yet entered",
                    "Number of Tables - blue section.", "traveller blue set up", "Movement not yet entered",
                    "Number of Tables - green section.", "traveller green set up", "Movement not yet entered",
                    "Number of Tables - Section 4.", "traveller Section 4 set up"}));
    for (int section = 1; section <= 4; ++section)
        ExpectFresh(file(today, section));
}

// The stored match taken as session 1 of a two-session event: its session 2
// is set up from the two-session window.
TEST_F(StartAfresh, SessionTwo)
{
    StoreScored(stored, "TEAMS2.CTT", 4);
    MainWindow main;
    main.load();
    script.on<OldSessionDialog>([this](OldSessionDialog *d) {
        d->optSession[2]->click();
        d->lstFiles->setCurrentRow(1);  // below the new event offered today
        seen << d->lblDay->text().section('\n', 0, 0);
        ClickLater(d->cmdOK);
    });
    script.on<TwoSessionWindow>([](TwoSessionWindow *w) { ClickLater(w->cmdSession[1]); });
    script.on<SectionsDialog>([](SectionsDialog *d) { ClickLater(d->cmdOK); });
    tables(3);
    movement("MITCH03.CTM");
    traveller(true, false);
    script.on<TwoSessionWindow>([](TwoSessionWindow *w) { w->cmdCancel->click(); });
    run(main.cmdOld);

    EXPECT_EQ(Line(seen), Line({"Home v Away", "Number of Tables", "traveller of one section set up"}));
    ExpectFresh(file(stored, 1, "TW2"), 2);
}

// A stored session of two sections: red scored, blue not yet set up. A
// section is inserted and set up while red was selected, then blue.
TEST_F(StartAfresh, SectionsInsertedAndSetUpWhileAnotherWasSelected)
{
    StoreScored(stored, "MITCH03.CTM", 3, 1, 2);
    StoreNotSetUp(stored, 2, 2);
    MainWindow main;
    main.load();
    oldShowsTheStoredSession([](OldSessionDialog *d) { ClickLater(d->cmdOK); });
    script.on<MultipleSectionsDialog>([this](MultipleSectionsDialog *d) {
        seen << d->lstSection->currentItem()->text();
        d->cmdInsert->click();
        seen << d->lstSection->currentItem()->text() << d->lblSection->text();
        ClickLater(d->cmdSection);
    });
    tables(3);
    movement("MITCH03.CTM");
    traveller(false, true);
    script.on<MultipleSectionsDialog>([this](MultipleSectionsDialog *d) {
        d->lstSection->setCurrentRow(1);
        seen << d->lblSection->text();
        ClickLater(d->cmdSection);
    });
    tables(3);
    movement("MITCH03.CTM");
    traveller(false, true);
    script.on<MultipleSectionsDialog>([](MultipleSectionsDialog *d) { d->cmdCancel->click(); });
    run(main.cmdOld);

    EXPECT_EQ(Line(seen), Line({"Friday 18 December 2026", "Home v Away", "red", "New 1",
                                "Movement not yet entered", "Number of Tables - New 1 section.",
                                "traveller New 1 set up", "Movement not yet entered",
                                "Number of Tables - blue section.", "traveller blue set up"}));
    ExpectFresh(file(stored, 2));
    ExpectFresh(file(stored, 3));
    // Red keeps its own.
    SessionState red;
    red.CurSection = 1;
    red.SessionDate = stored;
    BuildResultsFileName(red);
    ASSERT_TRUE(LoadResultsFile(red));
    EXPECT_EQ(red.WeightedCount, 4);
    EXPECT_EQ(red.TeamNames[1], "Riverside BC");
}

// From red's traveller, F2 goes to blue, which has no movement yet: blue is
// set up first, then its traveller opens.
TEST_F(StartAfresh, AFunctionKeyToASectionNotYetSetUp)
{
    StoreScored(stored, "MITCH03.CTM", 3, 1, 2);
    StoreNotSetUp(stored, 2, 2);
    MainWindow main;
    main.load();
    oldShowsTheStoredSession([](OldSessionDialog *d) { ClickLater(d->cmdOK); });
    script.on<MultipleSectionsDialog>([](MultipleSectionsDialog *d) { ClickLater(d->cmdSection); });
    traveller(false, false, [](TravellerWindow *w) {
        ASSERT_TRUE(ShowActive(w));
        auto *board = w->findChild<QLineEdit *>("txtBoard");
        board->setFocus();
        QTest::keyClick(board, Qt::Key_F2);
    });
    tables(3);
    movement("MITCH03.CTM");
    traveller(false, true);
    script.on<MultipleSectionsDialog>([this](MultipleSectionsDialog *d) {
        seen << d->lstSection->currentItem()->text() << d->lblSection->text();
        d->cmdCancel->click();
    });
    run(main.cmdOld);

    EXPECT_EQ(Line(seen), Line({"Friday 18 December 2026", "Home v Away", "traveller red set up",
                                "Number of Tables - blue section.", "traveller blue set up", "blue",
                                "3 tables\nMitchell  3 tables"}));
    ExpectFresh(file(stored, 2));
}

// The match's sit-out pair was pair 8. A new event's session of 3½ tables
// sits out the pair its own movement leaves out (North-South 4), which the
// choose-movement dialog shows, never the match's.
TEST_F(StartAfresh, TheSitOutIsTheNewMovementsOwn)
{
    StoreScored(stored, "TEAMS2.CTT", 4);
    MainWindow main;
    main.load();
    oldShowsTheStoredSession([](OldSessionDialog *d) {
        d->optSession[2]->click();
        ClickLater(d->cmdOK);
    });
    script.on<TwoSessionWindow>([](TwoSessionWindow *w) { ClickLater(w->cmdSession[0]); });
    script.on<SectionsDialog>([](SectionsDialog *d) { ClickLater(d->cmdOK); });
    script.on<NumberOfTablesDialog>([this](NumberOfTablesDialog *d) {
        d->optTables[3]->click();
        seen << d->optTables[3]->text();
        ClickLater(d->cmdOK);
    });
    script.on<ChooseMovementDialog>([this](ChooseMovementDialog *d) {
        for (int i = 0; i < d->lstMvmt->count(); ++i)
            if (d->lstMvmt->item(i)->text().mid(80) == "MITCH03SH.CTM")
                d->lstMvmt->setCurrentRow(i);
        seen << "sit-out " + d->txtSitout->text() + (d->optSitout[1]->isChecked() ? " East/West" : " North/South");
        ClickLater(d->cmdOK);
    });
    traveller(true, false);
    script.on<TwoSessionWindow>([](TwoSessionWindow *w) { w->cmdCancel->click(); });
    run(main.cmdOld);

    EXPECT_EQ(Line(seen), Line({"Friday 18 December 2026", "Home v Away", QString("3") + QChar(0xBD),
                                "sit-out 4 North/South", "traveller of one section set up"}));
    ExpectFresh(file(today, 1), 1, 4);
}

}  // namespace
