// A one-winner Mitchell with round 2 arrow-switched, reopened from "Old" on
// the whole program: the movement table, the traveller rows and the
// terminals' round data agree that round 2 is switched, each time the
// session is reopened, and switching the round back gives the movement as
// its file has it.
#include "core/ui/ticklistdialog.h"
#include "engine/sessionstate.h"
#include "modalscript.h"
#include "printqstring.h"
#include "movements/ui/movementhelpwindow.h"
#include "roadtest.h"
#include "setup/ui/choosemovementdialog.h"
#include "setup/ui/oldsessiondialog.h"
#include "shell/ui/mainwindow.h"
#include "terminals/terminalsdatabase.h"
#include "terminals/terminalsdb.h"
#include "terminals/terminalstate.h"
#include "traveller/ui/travellerwindow.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace {

// The movement table as text, one "table/round NS-EW" a seat, for comparing
// two tables whole.
QStringList Seating(const SessionState &s)
{
    QStringList out;
    for (int t = 1; t <= s.NumTables; ++t)
        for (int r = 1; r <= s.NumRounds; ++r)
            out << QStringLiteral("%1/%2 %3-%4").arg(t).arg(r).arg(s.Movement(t, r, 1)).arg(s.Movement(t, r, 2));
    return out;
}

struct ReopenArrowSwitch : RoadTest {
    ModalScript script;
    QStringList pristine;  // the movement as its file has it
    QTemporaryDir terminals;

    void SetUp() override
    {
        RoadTest::SetUp();
        Terminals() = TerminalState{};
    }
    void TearDown() override
    {
        Terminals() = TerminalState{};
        RoadTest::TearDown();
    }

    // The terminals' round data of round `round` filled from the session in
    // memory, as "table NS-EW".
    QStringList RoundData(int round)
    {
        const QString path = terminals.path() + QStringLiteral("/check%1.bws").arg(++databases);
        EXPECT_TRUE(CreateTerminalsDatabase(path));
        EXPECT_TRUE(FillTerminalsDatabase(s, Terminals(), path));
        Terminals() = TerminalState{};
        TerminalsDb db;
        DbRows rows;
        EXPECT_TRUE(db.open(path));
        EXPECT_TRUE(db.select(QStringLiteral("SELECT \"Table\", NSPair, EWPair FROM RoundData WHERE Section = 1 AND "
                                             "Round = ? ORDER BY \"Table\""),
                              rows, {round}));
        QStringList out;
        for (const QSqlRecord &r : rows)
            out << QStringLiteral("%1 %2-%3").arg(r.value(0).toInt()).arg(r.value(1).toInt()).arg(r.value(2).toInt());
        return out;
    }

    // What the session in memory says of round 2, checked three ways; the
    // other rounds seated as the file has them.
    void ExpectRoundTwoSwitched(bool switched)
    {
        SCOPED_TRACE(switched ? "round 2 switched" : "nothing switched");
        ASSERT_EQ(s.NumTables, 7);
        EXPECT_EQ(s.RoundArrow(2), switched ? 1 : 0);
        QStringList expected = pristine;
        QStringList seats;
        for (int t = 1; t <= 7; ++t) {
            // North-South pair t stays; East-West pairs are 8 to 14.
            const int ns = s.Movement(t, 2, switched ? 2 : 1), ew = s.Movement(t, 2, switched ? 1 : 2);
            EXPECT_EQ(ns, t) << "table " << t;
            EXPECT_GT(ew, 7) << "table " << t;
            const QString seat = QStringLiteral("%1/2 %2-%3").arg(t).arg(ns).arg(ew);
            const qsizetype at = expected.indexOf(seat);
            EXPECT_GE(at, 0) << "table " << t << " round 2 is seated " << seat.toStdString();
            if (switched && at >= 0)
                expected.replace(at, QStringLiteral("%1/2 %2-%3").arg(t).arg(ew).arg(ns));
            seats << QStringLiteral("%1 %2-%3").arg(t).arg(s.Movement(t, 2, 1)).arg(s.Movement(t, 2, 2));
        }
        EXPECT_EQ(Seating(s), expected);
        EXPECT_EQ(s.Movement(1, 2, 1), switched ? 14 : 1);
        EXPECT_EQ(s.Movement(1, 2, 2), switched ? 1 : 14);
        // The traveller rows of round 2 on every board: the East-West line
        // of the movement holds North-South when switched.
        int rows = 0;
        for (int b = 1; b <= s.NumBoards; ++b)
            for (int r = 1; r <= s.TravRows; ++r) {
                if (s.TravPairs(b, r, 0) != 2)
                    continue;
                ++rows;
                EXPECT_EQ(s.TravPairs(b, r, 1) > 7, switched) << "board " << b << " row " << r;
                EXPECT_EQ(s.TravPairs(b, r, 2) > 7, !switched) << "board " << b << " row " << r;
            }
        EXPECT_EQ(rows, 7 * s.BoardsPerRound);
        // The tables are sent what the movement table holds.
        EXPECT_EQ(RoundData(2), seats);
    }

    // "Old": the session of 14 December chosen, "Next >".
    void PickTheSession()
    {
        script.on<OldSessionDialog>([](OldSessionDialog *d) {
            ASSERT_GE(d->lstFiles->count(), 1);
            EXPECT_EQ(d->lstFiles->item(0)->text(), "Monday 14 December 2026");
            d->lstFiles->setCurrentRow(0);
            QTimer::singleShot(0, d->cmdOK, [d] { d->cmdOK->click(); });
        });
    }

    // Reopened through "Old"; the traveller then gets `act`.
    void Reopen(MainWindow &w, std::function<void(TravellerWindow *)> act)
    {
        PickTheSession();
        script.on<TravellerWindow>(act);
        w.cmdOld->click();
        EXPECT_TRUE(script.done());
    }

    int databases = 0;
};

TEST_F(ReopenArrowSwitch, RoundTwoStaysSwitchedInEveryPartAndSwitchesBackExactly)
{
    MainWindow w;
    w.load();

    // "1 session": the 7-table Mitchell played with one winner; the
    // traveller's arrow switch comes up, and round 2 is ticked in place of
    // the last round.
    script.on<ChooseMovementDialog>([](ChooseMovementDialog *d) {
        for (int i = 0; i < d->lstMvmt->count(); ++i)
            if (d->lstMvmt->item(i)->text().mid(80).compare("MITCH07.CTM", Qt::CaseInsensitive) == 0)
                d->lstMvmt->setCurrentRow(i);
        d->optArrow[1]->click();
        QTimer::singleShot(0, d->cmdOK, [d] { d->cmdOK->click(); });
    });
    script.on<TickListDialog>([this](TickListDialog *d) {
        pristine = Seating(s);
        for (int i = 0; i < d->lstSett->count(); ++i)
            d->lstSett->item(i)->setCheckState(d->lstSett->item(i)->text() == "2" ? Qt::Checked : Qt::Unchecked);
        d->cmdOK->click();
    });
    script.on<MovementHelpWindow>([](MovementHelpWindow *d) { d->findChild<QPushButton *>("cmdOK")->click(); });
    script.on<TravellerWindow>([this](TravellerWindow *tw) {
        ExpectRoundTwoSwitched(true);
        tw->findChild<QPushButton *>("cmdCancel")->click();
    });
    w.cmdNew->click();
    ASSERT_TRUE(script.done());
    ASSERT_EQ(s.Winners, 1);
    ASSERT_EQ(pristine.size(), 7 * 7);
    ASSERT_TRUE(pristine.contains("1/2 1-14"));
    app.prompter.clear();  // the number of boards was asked about

    // Reopened twice: switched each time.
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        Reopen(w, [this](TravellerWindow *tw) {
            ExpectRoundTwoSwitched(true);
            tw->findChild<QPushButton *>("cmdCancel")->click();
        });
    }

    // Round 2 switched back from the reopened session: the movement is the file's again.
    PickTheSession();
    script.on<TravellerWindow>([](TravellerWindow *tw) {
        QTimer::singleShot(0, tw, [tw] { tw->mnuArrow->trigger(); });
    });
    script.on<TickListDialog>([](TickListDialog *d) {
        for (int i = 0; i < d->lstSett->count(); ++i)
            d->lstSett->item(i)->setCheckState(Qt::Unchecked);
        d->cmdOK->click();
    });
    script.on<TravellerWindow>([this](TravellerWindow *tw) {
        ExpectRoundTwoSwitched(false);
        tw->findChild<QPushButton *>("cmdCancel")->click();
    });
    w.cmdOld->click();
    EXPECT_TRUE(script.done());
    Reopen(w, [this](TravellerWindow *tw) {
        ExpectRoundTwoSwitched(false);
        tw->findChild<QPushButton *>("cmdCancel")->click();
    });
    EXPECT_TRUE(app.prompter.texts().isEmpty()) << app.prompter.texts().join(" | ").toStdString();
}

}  // namespace
