// End to end: a two-session pairs event run from the two-session window,
// each session set up the way a scorer does it (sections, number of tables,
// movement and the arrow-switch question), typed in the traveller, session
// 2's pairs seated through the session-2 pairs window, and "Combined"
// showing the ranking worked out by hand below.
#include "activewindow.h"
#include "core/settingsstore.h"
#include "core/ui/ticklistdialog.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "hooksnapshot.h"
#include "movements/ui/movementhelpwindow.h"
#include "names/ui/sess2pairswindow.h"
#include "names/ui/twosessionwindow.h"
#include "results/ui/resultswindow.h"
#include "setup/ui/choosemovementdialog.h"
#include "setup/ui/numberoftablesdialog.h"
#include "setup/ui/multiplesectionsdialog.h"
#include "setup/ui/oldsessiondialog.h"
#include "setup/ui/sectionsdialog.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/startup.h"
#include "testapp.h"
#include "traveller/ui/travellerwindow.h"
#include "twosessionsteps.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// On every board the North-South pair at table t makes a part score that is
// worth more at a higher table, whatever the vulnerability: in a section of
// its own the North-South pair of table t scores 2 x (t - 1) match points,
// the East-West pair the rest of the top.
const QStringList kContracts = {"1c=n", "1s=n", "1n=n", "2s=n", "2n=n", "2d+2n", "2s+1n"};
const QStringList kScores = {"70", "80", "90", "110", "120", "130", "140"};

struct TwoSessionRoad : TwoSessionTest {
    // The road of a session not yet set up, up to its traveller: one
    // section, `tables` tables and the movement `file`.
    void SetUpSession(int tables, const QString &file)
    {
        script.on<SectionsDialog>([this](SectionsDialog *d) {
            seen << d->windowTitle() << d->txtSections->text();
            ClickLater(d->cmdOK);
        });
        Tables(tables);
        Movement(file);
        NoArrowSwitch();
    }

    // frmNew: `tables` tables (how many numbers of tables were offered is
    // seen: session 2 is offered no more tables than session 1 had).
    void Tables(int tables)
    {
        script.on<NumberOfTablesDialog>([this, tables](NumberOfTablesDialog *d) {
            int offered = 0;
            for (QRadioButton *o : d->optTables)
                offered += o->isEnabled() ? 1 : 0;
            seen << QStringLiteral("%1 options").arg(offered);
            const int option = 2 * (tables - 2);
            ASSERT_EQ(d->optTables[option]->text(), QString::number(tables));
            d->optTables[option]->click();
            ClickLater(d->cmdOK);
        });
    }

    // frmMvmt: the movement file chosen and committed.
    void Movement(const QString &file)
    {
        script.on<ChooseMovementDialog>([this, file](ChooseMovementDialog *d) {
            seen << d->windowTitle();
            for (int i = 0; i < d->lstMvmt->count(); ++i)
                if (d->lstMvmt->item(i)->text().mid(80).compare(file, Qt::CaseInsensitive) == 0)
                    d->lstMvmt->setCurrentRow(i);
            // A two-session event plays one winner.
            seen << (d->optArrow[1]->isChecked() && !d->optArrow[0]->isEnabled() ? "one winner" : "two winners");
            ClickLater(d->cmdOK);
        });
    }

    // The arrow switch of the last round, which the traveller of a new
    // one-winner session offers, declined: the pairs change direction for
    // session 2 instead.
    void NoArrowSwitch()
    {
        script.on<TickListDialog>([this](TickListDialog *d) {
            QString rounds;
            for (int i = 0; i < d->lstSett->count(); ++i)
                rounds += d->lstSett->item(i)->text() + (d->lstSett->item(i)->checkState() == Qt::Checked ? "+" : "");
            seen << d->windowTitle() << rounds;
            d->cmdAll1->click();  // "Clear All"
            d->cmdOK->click();
        });
    }

    void TypeBoards(TravellerWindow *w)
    {
        ASSERT_TRUE(ShowActive(w));
        for (int b = 1; b <= s.NumBoards; ++b) {
            auto *board = w->findChild<QLineEdit *>("txtBoard");
            board->setFocus();
            board->selectAll();
            Type(QString::number(b));
            Enter();
            for (int r = 0; r < s.TravRows; ++r) {
                QWidget *box = QApplication::focusWidget();
                ASSERT_TRUE(box);
                const int row = box->property("row").toInt();
                const int table = w->findChild<QLabel *>(QStringLiteral("lblNS_%1").arg(row))->text().toInt();
                ASSERT_TRUE(table >= 1 && table <= kScores.size()) << "board " << b << " row " << row;
                if (box->objectName().startsWith("txtScore")) {
                    Type(kScores[table - 1]);
                    Enter();
                } else {
                    Type(kContracts[table - 1]);
                    Enter();
                    Type("s9");
                    Enter();
                }
            }
        }
    }

    // Session 1 set up with `tables` tables of the movement `file` and typed.
    void PlaySessionOne(TwoSessionWindow &w, int tables, const QString &file)
    {
        SetUpSession(tables, file);
        script.on<TravellerWindow>([this](TravellerWindow *tw) {
            TypeBoards(tw);
            tw->findChild<QPushButton *>("cmdCancel")->click();
        });
        Run(w.cmdSession[0]);
        ASSERT_EQ(s.SessionSetUp[1], -1);
    }

    // The sections dialog of a session not yet set up: `sections` sections.
    void Sections(int sections)
    {
        script.on<SectionsDialog>([sections](SectionsDialog *d) {
            d->txtSections->setText(QString::number(sections));
            ClickLater(d->cmdOK);
        });
    }

    // A session-2 traveller typed, then "Names": its pairs seated as session
    // 1's pairs `allocation` (what the boxes show kept in `names`).
    void TypeAndSeat(const QStringList &allocation, QStringList *names = nullptr)
    {
        script.on<TravellerWindow>([this](TravellerWindow *tw) {
            TypeBoards(tw);
            ClickLater(tw->findChild<QPushButton *>("cmdNames"));
        });
        script.on<Sess2PairsWindow>([allocation, names](Sess2PairsWindow *window) {
            window->txtSess1[0]->setFocus();
            for (const QString &n : allocation) {
                Type(n);
                Enter();
            }
            for (int i = 0; names && i < allocation.size(); ++i)
                *names << window->txtSess1[i]->text();
            window->findChild<QPushButton *>("cmdDone")->click();
        });
    }

    // The results window: its ranking row by row, then "Close".
    void ReadRanking(QStringList &shown)
    {
        script.on<ResultsWindow>([&shown](ResultsWindow *rw) {
            auto *flex = rw->findChild<QTableWidget *>("Flex");
            for (int r = 0; r < flex->rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < flex->columnCount(); ++c)
                    cells << (flex->item(r, c) ? flex->item(r, c)->text().trimmed() : QString());
                shown << cells.join('|');
            }
            rw->findChild<QPushButton *>("cmdCancel")->click();
        });
    }

    // Session 2's primary final in two sections of three tables: North-South
    // pairs 1-3 are session 1's pairs 7, 4 and 1, East-West pairs 4-6 session
    // 1's 8-10; its results window's ranking read into `shown`.
    void RankPrimaryFinal(QStringList &shown)
    {
        Sections(2);
        Tables(3);
        Movement("MITCH03.CTM");
        script.on<MultipleSectionsDialog>([](MultipleSectionsDialog *d) { ClickLater(d->cmdSection); });
        NoArrowSwitch();
        TypeAndSeat({"7", "4", "1", "8", "9", "10"});
        script.on<TravellerWindow>([](TravellerWindow *tw) { ClickLater(tw->findChild<QPushButton *>("cmdPrint")); });
        ReadRanking(shown);
    }

    // Runs the road `click` starts until it comes back, or fails it in time.
    void Run(QPushButton *click, int ms = 30000)
    {
        Deadline deadline(script, ms);
        click->click();
        EXPECT_TRUE(script.done()) << Line(seen) << "\n" << "windows still expected; the scorer was told: "
                                   << Line(app.prompter.texts());
    }
};

TEST_F(TwoSessionRoad, CombinedRankingEqualsTheTableWorkedByHand)
{
    TwoSessionWindow w(s);
    w.show();
    ASSERT_FALSE(w.cmdSession[1]->isEnabled());

    // Session 1: a 5-table Mitchell, typed.
    SetUpSession(5, "MITCH05.CTM");
    script.on<TravellerWindow>([this](TravellerWindow *tw) {
        TypeBoards(tw);
        tw->findChild<QPushButton *>("cmdCancel")->click();
    });
    Run(w.cmdSession[0]);
    EXPECT_EQ(Line(seen), Line({"Sections", "1", "49 options", "Choose Movement - First Session", "one winner",
                                 "Arrow Switch", "12345+"}));
    ASSERT_EQ(s.SessionSetUp[1], -1);
    ASSERT_EQ(s.NumBoards, 20);  // 5 rounds of 4 boards
    EXPECT_EQ(s.Winners, 1);
    EXPECT_TRUE(QFile::exists(App().resFolder + "2026/1214S1.TMx"));
    EXPECT_FALSE(QFile::exists(App().resFolder + "2026/1214S1.TW2"));
    EXPECT_TRUE(w.cmdSession[1]->isEnabled());
    EXPECT_FALSE(w.cmdCombine->isEnabled());

    // Session 2: North-South pair p is session 1's pair 11 - p (its
    // East-West pairs, turned round); East-West pair 5 + q is session 1's
    // pair q.
    seen.clear();
    const QStringList allocation = {"10", "9", "8", "7", "6", "1", "2", "3", "4", "5"};
    QStringList names;
    SetUpSession(5, "MITCH05.CTM");
    TypeAndSeat(allocation, &names);
    script.on<TravellerWindow>([](TravellerWindow *tw) { tw->findChild<QPushButton *>("cmdCancel")->click(); });
    Run(w.cmdSession[1]);
    // Session 2 may have no more than session 1's 5 tables: 2, 2½ ... 5.
    EXPECT_EQ(Line(seen), Line({"Sections", "1", "7 options", "Choose Movement - Second Session", "one winner",
                                 "Arrow Switch", "12345+"}));
    EXPECT_EQ(Line(names), Line(allocation));
    EXPECT_EQ(s.SessionSetUp[2], -1);
    EXPECT_TRUE(QFile::exists(App().resFolder + "2026/1214S1.TW2"));
    EXPECT_TRUE(QFile::exists(App().resFolder + "2026/1214S1.TMx"));
    EXPECT_TRUE(w.cmdCombine->isEnabled());

    QStringList shown;
    ReadRanking(shown);
    auto bytes = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QString one = App().resFolder + "2026/1214S1.TMx", two = App().resFolder + "2026/1214S1.TW2";
    const QByteArray oneBefore = bytes(one), twoBefore = bytes(two);
    app.prompter.clear();
    Run(w.cmdCombine);
    ASSERT_EQ(s.CurSession, 3) << Line(app.prompter.texts());

    // Worked by hand. Each session: North-South pairs 1-5 score 0, 40, 80,
    // 120, 160 match points over 20 boards (2 x (t - 1) a board); every
    // East-West pair meets each table for 4 boards: 4 x (8 + 6 + 4 + 2 + 0)
    // = 80. Session 1's pair q (North-South) was East-West in session 2, and
    // its East-West pair 11 - p North-South at table p:
    //   pair 1: 0 + 80 = 80     pair 6: 80 + 160 = 240
    //   pair 2: 40 + 80 = 120   pair 7: 80 + 120 = 200
    //   pair 3: 80 + 80 = 160   pair 8: 80 + 80 = 160
    //   pair 4: 120 + 80 = 200  pair 9: 80 + 40 = 120
    //   pair 5: 160 + 80 = 240  pair 10: 80 + 0 = 80
    // Both tops are 8, so the total is scaled to the 40 boards every pair
    // played (unchanged) and taken against 40 x 8 = 320.
    const struct {
        int pair;
        float score;
        float percent;
        const char *place;
    } expected[] = {
        {1, 80, 25, "9th="},   {2, 120, 37.5f, "7th="}, {3, 160, 50, "5th="},  {4, 200, 62.5f, "3rd="},
        {5, 240, 75, "1st="},  {6, 240, 75, "1st="},    {7, 200, 62.5f, "3rd="}, {8, 160, 50, "5th="},
        {9, 120, 37.5f, "7th="}, {10, 80, 25, "9th="},
    };
    ASSERT_EQ(s.NumPairs, 10);
    for (const auto &e : expected) {
        EXPECT_FLOAT_EQ(s.PairScore(e.pair), e.score) << e.pair;
        EXPECT_FLOAT_EQ(s.PairPercent(e.pair), e.percent) << e.pair;
        EXPECT_EQ(s.PairPosition(e.pair).trimmed(), e.place) << e.pair;
        EXPECT_EQ(s.PairBoardsPlayed(e.pair), 40) << e.pair;
    }
    // The results window's ranking; no names were typed, so the names column is empty.
    EXPECT_EQ(Line(shown), Line({"1st=|5||240.00|75.00", "1st=|6||240.00|75.00", "3rd=|4||200.00|62.50",
                                  "3rd=|7||200.00|62.50", "5th=|3||160.00|50.00", "5th=|8||160.00|50.00",
                                  "7th=|2||120.00|37.50", "7th=|9||120.00|37.50", "9th=|1||80.00|25.00",
                                  "9th=|10||80.00|25.00"}));
    // The results window did not recalculate the combined figures, and
    // nothing of the combined view was saved.
    EXPECT_FLOAT_EQ(s.PairScore(6), 240);
    EXPECT_EQ(s.CurSession, 3);
    EXPECT_EQ(bytes(one), oneBefore);
    EXPECT_EQ(bytes(two), twoBefore);

    // "Session 2" again: session 2 from its file, with its pairs as seated,
    // not the combined view; then "Combined" again ranks as before.
    QStringList seated;
    int boards = 0;
    script.on<TravellerWindow>([&](TravellerWindow *tw) {
        boards = s.NumBoards;
        ClickLater(tw->findChild<QPushButton *>("cmdNames"));
    });
    script.on<Sess2PairsWindow>([&](Sess2PairsWindow *names2) {
        for (int i = 0; i < allocation.size(); ++i)
            seated << names2->txtSess1[i]->text();
        names2->findChild<QPushButton *>("cmdDone")->click();
    });
    script.on<TravellerWindow>([](TravellerWindow *tw) { tw->findChild<QPushButton *>("cmdCancel")->click(); });
    Run(w.cmdSession[1]);
    EXPECT_EQ(boards, 20);
    EXPECT_EQ(Line(seated), Line(allocation));
    EXPECT_EQ(s.CurSession, 2);
    const QStringList first = shown;
    shown.clear();
    ReadRanking(shown);
    Run(w.cmdCombine);
    EXPECT_EQ(Line(shown), Line(first));
}

// On a new data folder the event is started from the main window's "Old":
// "2-session", today's date offered as a new event, "Next >". Both sessions
// are set up, typed and seated in the two-session window it opens, and
// "Combined" ranks them as in the test above.
TEST_F(TwoSessionRoad, ANewEventIsStartedFromOld)
{
    ASSERT_FALSE(QDir(App().resFolder + "2026").exists());
    MainWindow main;
    main.load();
    script.on<OldSessionDialog>([this](OldSessionDialog *d) {
        d->optSession[2]->click();
        seen << d->lblSession->text() << d->lblDay->text();
        ClickLater(d->cmdOK);
    });
    auto buttons = [this](TwoSessionWindow *w) {
        seen << QStringLiteral("%1 %2 %3").arg(w->cmdSession[1]->isEnabled()).arg(w->cmdCombine->isEnabled())
                    .arg(w->cmdPrintStart[0]->isEnabled());
    };
    script.on<TwoSessionWindow>([buttons](TwoSessionWindow *w) {
        buttons(w);
        ClickLater(w->cmdSession[0]);
    });
    SetUpSession(5, "MITCH05.CTM");
    script.on<TravellerWindow>([this](TravellerWindow *tw) {
        TypeBoards(tw);
        tw->findChild<QPushButton *>("cmdCancel")->click();
    });
    script.on<TwoSessionWindow>([buttons](TwoSessionWindow *w) {
        buttons(w);
        ClickLater(w->cmdSession[1]);
    });
    SetUpSession(5, "MITCH05.CTM");
    TypeAndSeat({"10", "9", "8", "7", "6", "1", "2", "3", "4", "5"});
    script.on<TravellerWindow>([](TravellerWindow *tw) { tw->findChild<QPushButton *>("cmdCancel")->click(); });
    script.on<TwoSessionWindow>([buttons](TwoSessionWindow *w) {
        buttons(w);
        ClickLater(w->cmdCombine);
    });
    QStringList shown;
    ReadRanking(shown);
    script.on<TwoSessionWindow>([](TwoSessionWindow *w) { w->cmdCancel->click(); });
    Run(main.cmdOld, 180000);

    EXPECT_EQ(Line(seen), Line({"2-session sessions:", "Monday 14 December 2026\n\nNew two-session event", "0 0 0",
                                 "Sections", "1", "49 options", "Choose Movement - First Session", "one winner",
                                 "Arrow Switch", "12345+", "1 0 1", "Sections", "1", "7 options",
                                 "Choose Movement - Second Session", "one winner", "Arrow Switch", "12345+",
                                 "1 1 1"}));
    EXPECT_TRUE(QFile::exists(App().resFolder + "2026/1214S1.TMx"));
    EXPECT_TRUE(QFile::exists(App().resFolder + "2026/1214S1.TW2"));
    EXPECT_EQ(Line(shown), Line({"1st=|5||240.00|75.00", "1st=|6||240.00|75.00", "3rd=|4||200.00|62.50",
                                  "3rd=|7||200.00|62.50", "5th=|3||160.00|50.00", "5th=|8||160.00|50.00",
                                  "7th=|2||120.00|37.50", "7th=|9||120.00|37.50", "9th=|1||80.00|25.00",
                                  "9th=|10||80.00|25.00"}));
}

// Session 2 smaller than session 1: two sections set up, a final of 3
// tables (section 1) played by 6 of session 1's 10 pairs, and section 2
// never given a movement (no movement exists for the 2 tables left). The
// tops differ (8 and 4), so the combination scales each pair's total to the
// event's top.
TEST_F(TwoSessionRoad, SessionTwoOfFewerPairsAndAnUnplayedSection)
{
    TwoSessionWindow w(s);
    w.show();
    PlaySessionOne(w, 5, "MITCH05.CTM");

    // Session 2: pairs 1-3 North-South are session 1's pairs 1-3, pairs 4-6
    // East-West session 1's pairs 6-8; pairs 4, 5, 9 and 10 do not come back.
    Sections(2);
    Tables(3);
    Movement("MITCH03.CTM");
    script.on<MultipleSectionsDialog>([](MultipleSectionsDialog *d) { ClickLater(d->cmdSection); });
    NoArrowSwitch();
    TypeAndSeat({"1", "2", "3", "6", "7", "8"});
    script.on<TravellerWindow>([](TravellerWindow *tw) { tw->findChild<QPushButton *>("cmdCancel")->click(); });
    QString unplayed;
    script.on<MultipleSectionsDialog>([&unplayed](MultipleSectionsDialog *d) {
        d->lstSection->setCurrentRow(1);
        unplayed = d->lblSection->text();
        d->cmdCancel->click();
    });
    Run(w.cmdSession[1]);
    EXPECT_EQ(unplayed, "Movement not yet entered");
    ASSERT_EQ(s.SessionSetUp[2], -1);

    QStringList shown;
    ReadRanking(shown);
    app.prompter.clear();
    Run(w.cmdCombine);
    ASSERT_EQ(s.CurSession, 3) << Line(app.prompter.texts());

    // Worked by hand. Session 1 as in the test above: pairs 1-5 0, 40, 80,
    // 120, 160 over 20 boards, pairs 6-10 80 each, top 8. Session 2: 3 rounds
    // of 8 boards, top 4; North-South pairs 1-3 score 0, 2 and 4 a board (0,
    // 48, 96); each East-West pair meets every table for 8 boards: 8 x (4 +
    // 2 + 0) = 48. The event's top: 4 x 24 + 8 x 20 = 256, which is also
    // every returning pair's own possible total, so its score is its total:
    //   pair 1: 0 + 0 = 0       pair 6: 80 + 48 = 128
    //   pair 2: 40 + 48 = 88    pair 7: 80 + 48 = 128
    //   pair 3: 80 + 96 = 176   pair 8: 80 + 48 = 128
    // Pairs 4, 5, 9 and 10 keep nothing of session 1 and score 0.
    EXPECT_EQ(Line(shown), Line({"1st|3||176.00|68.75", "2nd=|6||128.00|50.00", "2nd=|7||128.00|50.00",
                                 "2nd=|8||128.00|50.00", "5th|2||88.00|34.38", "6th=|1||0.00|0.00",
                                 "6th=|4||0.00|0.00", "6th=|5||0.00|0.00", "6th=|9||0.00|0.00",
                                 "6th=|10||0.00|0.00"}));
    ASSERT_EQ(s.NumPairs, 10);
    for (int p : {1, 2, 3, 6, 7, 8})
        EXPECT_EQ(s.PairBoardsPlayed(p), 44) << p;
    for (int p : {4, 5, 9, 10})
        EXPECT_EQ(s.PairBoardsPlayed(p), 0) << p;
}

// Session 1 of 7 tables; session 2 of two sections of 3 tables on the same
// boards, each set up, typed and seated from the multiple-sections dialog.
// Session 2 is ranked as one field before it is added to session 1.
TEST_F(TwoSessionRoad, SessionTwoOfTwoSectionsIsRankedAsOneField)
{
    TwoSessionWindow w(s);
    w.show();
    PlaySessionOne(w, 7, "MITCH07.CTM");
    ASSERT_EQ(s.NumBoards, 14);  // 7 rounds of 2 boards

    // Session 2: red's pairs are session 1's 1-3 (North-South) and 8-10,
    // blue's 4-6 and 11-13.
    Sections(2);
    Tables(3);
    Movement("MITCH03.CTM");
    for (int section = 0; section < 2; ++section) {
        script.on<MultipleSectionsDialog>([section](MultipleSectionsDialog *d) {
            d->lstSection->setCurrentRow(section);
            ClickLater(d->cmdSection);
        });
        if (section == 1) {
            Tables(3);
            Movement("MITCH03.CTM");
        }
        NoArrowSwitch();
        if (section == 1)
            script.on<MovementHelpWindow>([](MovementHelpWindow *d) { d->findChild<QPushButton *>("cmdOK")->click(); });
        const QStringList red = {"1", "2", "3", "8", "9", "10"}, blue = {"4", "5", "6", "11", "12", "13"};
        TypeAndSeat(section == 0 ? red : blue);
        script.on<TravellerWindow>([](TravellerWindow *tw) { tw->findChild<QPushButton *>("cmdCancel")->click(); });
    }
    script.on<MultipleSectionsDialog>([](MultipleSectionsDialog *d) { d->cmdCancel->click(); });
    Run(w.cmdSession[1]);
    ASSERT_EQ(s.SessionSetUp[2], -1);

    QStringList shown;
    ReadRanking(shown);
    Run(w.cmdCombine);
    ASSERT_EQ(s.CurSession, 3) << Line(app.prompter.texts());

    // Worked by hand. Session 1: 7 rounds of 2 boards, top 12; North-South
    // pair t scores 2 x (t - 1) a board, 28 x (t - 1) in all; every
    // East-West pair meets each table for 2 boards: 2 x (12 + 10 + ... + 0)
    // = 84. Session 2: both sections play the same 24 boards, combined into
    // one field of 6 results a board, top 10: the two North-South pairs of
    // table t (one in each section) tie with each other above the
    // 2 x (t - 1) results of the lower tables: 4t - 3 a board (24, 120, 216
    // in all); an East-West pair meets each table for 8 boards:
    // 8 x (9 + 5 + 1) = 120. Pairs 7 and 14 do not come back and keep
    // nothing. The event's top 12 x 14 + 10 x 24 = 408 is every returning
    // pair's own possible total too, so its score is its total:
    //   pair 1: 0 + 24 = 24      pair 4: 84 + 24 = 108
    //   pair 2: 28 + 120 = 148   pair 5: 112 + 120 = 232
    //   pair 3: 56 + 216 = 272   pair 6: 140 + 216 = 356
    //   pairs 8-13: 84 + 120 = 204
    EXPECT_EQ(Line(shown), Line({"1st|6||356.00|87.25", "2nd|3||272.00|66.67", "3rd|5||232.00|56.86",
                                 "4th=|8||204.00|50.00", "4th=|9||204.00|50.00", "4th=|10||204.00|50.00",
                                 "4th=|11||204.00|50.00", "4th=|12||204.00|50.00", "4th=|13||204.00|50.00",
                                 "10th|2||148.00|36.27", "11th|4||108.00|26.47", "12th|1||24.00|5.88",
                                 "13th=|7||0.00|0.00", "13th=|14||0.00|0.00"}));
    ASSERT_EQ(s.NumPairs, 14);
    EXPECT_EQ(s.PairBoardsPlayed(6), 38);
    EXPECT_EQ(s.PairBoardsPlayed(7), 0);
}

// A quali-final: session 1 of 7 tables qualifies; the primary final
// (section 1 of session 2, 3 tables) is ranked from the traveller's
// "Results" with half of each pair's qualifying score carried in, scaled to
// the final's top.
TEST_F(TwoSessionRoad, ThePrimaryFinalCarriesHalfTheQualifyingScore)
{
    TwoSessionWindow w(s);
    w.show();
    PlaySessionOne(w, 7, "MITCH07.CTM");
    ASSERT_EQ(s.NumBoards, 14);  // 7 rounds of 2 boards
    w.chkQualiFinal->click();

    // The primary final; the secondary final is left for later.
    QStringList shown;
    RankPrimaryFinal(shown);
    script.on<TravellerWindow>([](TravellerWindow *tw) { tw->findChild<QPushButton *>("cmdCancel")->click(); });
    script.on<MultipleSectionsDialog>([](MultipleSectionsDialog *d) { d->cmdCancel->click(); });
    Run(w.cmdSession[1]);

    // Worked by hand. Session 1 (top 12, 14 boards): North-South pair t
    // 28 x (t - 1), East-West pairs 84. The final: 3 rounds of 8 boards, top
    // 4: North-South pairs 0, 48 and 96, East-West pairs 48. The carry factor
    // is half the final's top over the qualifying top, 0.5 x 4 / 12 = 1/6:
    //   pair 1 (session 1's 7): 168 / 6 + 0 = 28
    //   pair 2 (session 1's 4): 84 / 6 + 48 = 62
    //   pair 3 (session 1's 1): 0 / 6 + 96 = 96
    //   pairs 4-6 (session 1's 8-10): 84 / 6 + 48 = 62
    // The final's top, 14 x 12 / 6 + 24 x 4 = 124, is every pair's own
    // possible total too: the scores are the totals, the percentages their
    // share of 124.
    EXPECT_EQ(Line(shown), Line({"1st|3||96.00|77.42", "2nd=|2||62.00|50.00", "2nd=|4||62.00|50.00",
                                 "2nd=|5||62.00|50.00", "2nd=|6||62.00|50.00", "6th|1||28.00|22.58"}));
    EXPECT_EQ(s.CurSession, 2);
}


// A quali-final of 6 pairs in the final whose first session is a Howell of 4
// tables: its 8 pairs cannot make a final of 6 and a secondary final of 2
// tables or more, which session 2 must have. The director is told when
// session 1 is set up, before any of its results are typed, and again when
// the final's size is set.
TEST_F(TwoSessionRoad, TooFewPairsForTheFinalsAreToldBeforeSessionOneIsScored)
{
    TwoSessionWindow w(s);
    w.show();
    w.chkQualiFinal->click();
    ASSERT_EQ(s.QualiFinal, -1);
    w.txtnpairs->setText("6");
    ASSERT_TRUE(w.txtnpairsValidate());
    ASSERT_EQ(s.FinalPairs, 6);
    EXPECT_TRUE(app.prompter.texts().isEmpty()) << Line(app.prompter.texts());  // session 1 not yet known

    const QString told = "Session 1 has 8 pairs: a final of 6 pairs and a secondary final of at least 2 tables "
                         "need 9 or more";
    QStringList toldBeforeTyping;
    script.on<SectionsDialog>([](SectionsDialog *d) { ClickLater(d->cmdOK); });
    Tables(4);
    Movement("HOWELL08.CTH");
    script.on<TravellerWindow>([this, &toldBeforeTyping](TravellerWindow *tw) {
        toldBeforeTyping = app.prompter.texts();
        tw->findChild<QPushButton *>("cmdCancel")->click();
    });
    Run(w.cmdSession[0]);
    ASSERT_EQ(s.SessionSetUp[1], -1);
    EXPECT_TRUE(toldBeforeTyping.contains(told)) << Line(toldBeforeTyping);

    // Setting the final's size again tells it again; a final the pairs can
    // hold beside a secondary final would not be told.
    app.prompter.clear();
    w.txtnpairs->setText("8");
    ASSERT_TRUE(w.txtnpairsValidate());
    EXPECT_EQ(Line(app.prompter.texts()),
              Line({"Session 1 has 8 pairs: a final of 8 pairs and a secondary final of at least 2 tables "
                    "need 11 or more"}));

    // Opening the window again shows the event as it is and tells nothing:
    // the director has been told, and has not ticked the box again.
    app.prompter.clear();
    TwoSessionWindow again(s);
    again.show();
    QApplication::processEvents();
    EXPECT_TRUE(again.chkQualiFinal->isChecked());
    EXPECT_TRUE(app.prompter.texts().isEmpty()) << Line(app.prompter.texts());
}

// Earlier in the run the director made an event a quali-final with 6 pairs
// in the final. A new event opens as no quali-final, with the usual 14 pairs
// when it is ticked, and its primary final carries half the qualifying score
// as in the test above.
TEST_F(TwoSessionRoad, AQualiFinalOfAnEarlierEventIsNotCarriedIntoANewOne)
{
    MainWindow main;
    main.load();
    script.on<OldSessionDialog>([](OldSessionDialog *d) {
        d->optSession[2]->click();
        ClickLater(d->cmdOK);
    });
    script.on<TwoSessionWindow>([](TwoSessionWindow *w) {
        w->chkQualiFinal->click();
        w->txtnpairs->setText("6");
        ASSERT_TRUE(w->txtnpairsValidate());
        w->cmdCancel->click();
    });
    Run(main.cmdOld);
    ASSERT_EQ(s.QualiFinal, -1);
    ASSERT_EQ(s.FinalPairs, 6);

    auto quali = [](TwoSessionWindow *w) {
        return QString(w->chkQualiFinal->isChecked() ? "quali-final, " + w->txtnpairs->text() + " pairs in the final"
                                                     : "no quali-final");
    };
    QStringList opened;
    script.on<OldSessionDialog>([&opened](OldSessionDialog *d) {
        d->txtFind->setText("15/12/26");
        d->cmdFind->click();
        opened << d->lblDay->text();
        ClickLater(d->cmdOK);
    });
    script.on<TwoSessionWindow>([&opened, quali](TwoSessionWindow *w) {
        opened << quali(w);
        w->chkQualiFinal->click();
        opened << quali(w);
        ClickLater(w->cmdSession[0]);
    });
    SetUpSession(7, "MITCH07.CTM");
    script.on<TravellerWindow>([this](TravellerWindow *tw) {
        TypeBoards(tw);
        tw->findChild<QPushButton *>("cmdCancel")->click();
    });
    script.on<TwoSessionWindow>([](TwoSessionWindow *w) { ClickLater(w->cmdSession[1]); });
    QStringList shown;
    RankPrimaryFinal(shown);
    script.on<TravellerWindow>([](TravellerWindow *tw) { tw->findChild<QPushButton *>("cmdCancel")->click(); });
    script.on<MultipleSectionsDialog>([](MultipleSectionsDialog *d) { d->cmdCancel->click(); });
    script.on<TwoSessionWindow>([](TwoSessionWindow *w) { w->cmdCancel->click(); });
    Run(main.cmdOld, 180000);

    EXPECT_EQ(Line(opened), Line({"Tuesday 15 December 2026\n\nNew two-session event", "no quali-final",
                                  "quali-final, 14 pairs in the final"}));
    EXPECT_EQ(Line(shown), Line({"1st|3||96.00|77.42", "2nd=|2||62.00|50.00", "2nd=|4||62.00|50.00",
                                 "2nd=|5||62.00|50.00", "2nd=|6||62.00|50.00", "6th|1||28.00|22.58"}));
}

}  // namespace
