// A movement change made in the traveller window while a session is scored
// with terminals: the terminals' control software is offered a start, the
// director is asked about updating the terminals, and the round data of the
// real database is rewritten for the control software to pick up.
#include "activewindow.h"
#include "core/ui/ticklistdialog.h"
#include "modalscript.h"
#include "receivefixture.h"
#include "terminals/controlsoftware.h"
#include "terminals/controlstart.h"
#include "terminals/ui/terminaloptionsdialog.h"
#include "traveller/travellerhooks.h"
#include "traveller/ui/travellerwindow.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Ticks exactly the listed rounds of the tick list and presses OK.
std::function<void(TickListDialog *)> Tick(QStringList items)
{
    return [items](TickListDialog *d) {
        for (int i = 0; i < d->lstSett->count(); ++i) {
            QListWidgetItem *it = d->lstSett->item(i);
            it->setCheckState(items.contains(it->text()) ? Qt::Checked : Qt::Unchecked);
        }
        d->cmdOK->click();
    };
}

struct Seat {
    int ns, ew, low, high;
    bool operator==(const Seat &) const = default;
};

const QString kStartQuestion = "You have previously run this session with Bridgemates\n\nDo you wish to start the "
                               "Bridgemate Control Software so that the Bridgemates can be updated?";

QString UpdateQuestion(int round)
{
    return "Do you wish to update the Bridgemates with these changes?\n\nIf so, the Bridgemates will be updated "
           "from round " + QString::number(round) + " upwards\n";
}

} // namespace

class MovementUpdate : public ReceiveTest {
protected:
    void SetUp() override
    {
        ReceiveTest::SetUp();
        savedTraveller = TheTravellerHooks();
        // A program name of this test's own, so that no other test's copy runs under it.
        Options().BMProExe = OwnStandIn(app.dataFolder(), "bmpro-move");
        InstallTerminalsHooks();
        TheTravellerHooks().openTerminals = [this](QWidget *, const std::function<void()> &) { ++terminalWindows; };
    }
    void TearDown() override
    {
        w.reset();
        app.prompter.clear();
        app.prompter.answer(Answer::Yes);
        CloseBMPro(QStringLiteral("close"));
        App().outside = &app.outside;
        TheTravellerHooks() = savedTraveller;
        ReceiveTest::TearDown();
    }

    void open()
    {
        // The traveller's window starts without the terminal command's own path.
        t().BwsPath.clear();
        app.prompter.answer(Answer::No);  // not "activate the Bridgemates now"
        w = std::make_unique<TravellerWindow>(s);
        ASSERT_TRUE(ShowActive(w.get()));
        EXPECT_EQ(app.prompter.texts(), QStringList{"Do you want to activate the Bridgemates now?"});
        app.prompter.clear();
    }
    // "Rounds Played" with every round ticked but `struck`.
    void roundsPlayed(QList<int> struck)
    {
        QStringList ticked;
        for (int r = 1; r <= s.NumRounds; ++r)
            if (!struck.contains(r))
                ticked << QString::number(r);
        script.on<TickListDialog>(Tick(ticked));
        w->findChild<QAction *>("mnuRoundsPlayed")->trigger();
        EXPECT_TRUE(script.done());
    }
    // The round data of section 1 as the control software reads it.
    std::map<std::pair<int, int>, Seat> roundData()
    {
        std::map<std::pair<int, int>, Seat> seats;
        DbRows rows;
        EXPECT_TRUE(db.select("SELECT Round, \"Table\", NSPair, EWPair, LowBoard, HighBoard FROM RoundData "
                              "WHERE Section = 1",
                              rows));
        for (const QSqlRecord &r : rows)
            seats[{r.value(0).toInt(), r.value(1).toInt()}] = {r.value(2).toInt(), r.value(3).toInt(),
                                                                r.value(4).toInt(), r.value(5).toInt()};
        return seats;
    }
    QString standinLog()
    {
        QFile f(QFileInfo(t().BwsPath).absolutePath() + "/bmpro-standin.log");
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    TravellerHooks savedTraveller;
    std::unique_ptr<TravellerWindow> w;
    ModalScript script;
    Outside real;
    int terminalWindows = 0;
};

TEST_F(MovementUpdate, ASessionNeverScoredWithTerminalsAsksNothing)
{
    setUpSession();
    db.close();
    ASSERT_TRUE(QFile::remove(t().BwsPath));
    open();
    roundsPlayed({7});
    EXPECT_TRUE(app.prompter.texts().isEmpty());
    EXPECT_EQ(s.RoundNotPlayed(7), 1);
    EXPECT_EQ(s.BMUpdate, 0);
    EXPECT_TRUE(app.outside.started.empty());
    EXPECT_EQ(terminalWindows, 0);
}

TEST_F(MovementUpdate, TheStartQuestionWhenTheControlSoftwareIsNotRunning)
{
    setUpSession();
    const QString bws = t().BwsPath;
    open();

    // No: nothing started, no update question, the switch made.
    app.prompter.answer(Answer::No);
    roundsPlayed({7});
    EXPECT_EQ(app.prompter.texts(), QStringList{kStartQuestion});
    EXPECT_TRUE(app.outside.started.empty());
    EXPECT_EQ(s.RoundNotPlayed(7), 1);
    EXPECT_EQ(s.BMUpdate, 0);
    EXPECT_EQ(t().BwsPath, bws);  // worked out from section 1's results file

    // Yes: started on the database in resume mode and nothing else; it is not
    // running yet (the start is only recorded here), so no update is offered.
    app.prompter.clear();
    app.prompter.answer(Answer::Yes);
    roundsPlayed({6, 7});
    EXPECT_EQ(app.prompter.texts(), QStringList{kStartQuestion});
    ASSERT_EQ(app.outside.started.size(), 1u);
    EXPECT_EQ(app.outside.started[0].program, Options().BMProExe);
    EXPECT_EQ(app.outside.started[0].args.value(0), " /f:[" + bws + "] /r");
    EXPECT_EQ(s.RoundNotPlayed(6), 1);
    EXPECT_EQ(s.BMUpdate, 0);

    // BridgePad: the path between double quotes inside the brackets.
    Options().BridgemateType = 1;
    ASSERT_TRUE(ResumeControlSoftware(bws));
    EXPECT_EQ(app.outside.started.back().args.value(0), " /f:[\"" + bws + "\"] /r");

    // No program file: told so, and the change still goes ahead without an update.
    Options().BridgemateType = 0;
    Options().BMProExe = app.dataFolder() + "/no such program";
    app.prompter.clear();
    app.prompter.answer(Answer::Yes);
    roundsPlayed({5, 6, 7});
    EXPECT_EQ(app.prompter.texts(),
              (QStringList{kStartQuestion,
                           "Cannot find the Bridgemate Control Software so Bridgemates cannot be updated"}));
    EXPECT_EQ(app.outside.started.size(), 2u);
    EXPECT_EQ(s.RoundNotPlayed(5), 1);
    EXPECT_EQ(terminalWindows, 0);
}

TEST_F(MovementUpdate, RunningTerminalsGetTheChangedRoundsFromTheDatabase)
{
    setUpSession();
    App().outside = &real;  // the stand-in really runs
    const auto before = roundData();
    ASSERT_FALSE(before.empty());
    open();

    // Started when asked, then the update agreed.
    app.prompter.answer(Answer::Yes);
    app.prompter.answer(Answer::Yes);
    roundsPlayed({5});
    EXPECT_EQ(app.prompter.texts(),
              (QStringList{kStartQuestion, UpdateQuestion(5), "The Bridgemates have been updated from round 5"}));
    EXPECT_TRUE(IsBMProRunning());
    EXPECT_EQ(s.RoundNotPlayed(5), 1);
    EXPECT_EQ(s.BMUpdate, 0);
    EXPECT_EQ(terminalWindows, 1);  // the terminal window opens again

    // Rounds before 5 as they were; round 5 empty at every table, its boards
    // still set; later rounds seated as the movement gives them.
    const auto after = roundData();
    ASSERT_EQ(after.size(), before.size());
    for (const auto &[key, seat] : after) {
        const auto [round, table] = key;
        if (round < 5) {
            EXPECT_EQ(seat, before.at(key)) << round << "/" << table;
            continue;
        }
        const int set = s.Movement(table, round, 0);
        const bool empty = round == 5;
        const Seat want{empty ? 0 : s.Movement(table, round, 1), empty ? 0 : s.Movement(table, round, 2),
                        (set - 1) * s.BoardsPerRound + 1, set * s.BoardsPerRound};
        EXPECT_EQ(seat, want) << round << "/" << table;
        EXPECT_EQ(seat == before.at(key), !empty) << round << "/" << table;
    }
    // The control software took the database up in resume mode and reloaded
    // every table of the section from round 5 (it clears each table's mark as
    // it reloads it, so its log is what shows every table was marked).
    for (int table = 1; table <= s.NumTables; ++table) {
        const QString reloaded = QString("Table A%1 UpdateFromRound 5").arg(table);
        EXPECT_TRUE(WaitFor([&] { return standinLog().contains(reloaded); })) << standinLog().toStdString();
    }
    EXPECT_TRUE(standinLog().contains(t().BwsPath + " - resume")) << standinLog().toStdString();

    // Running already: no start question. Declined: round 5 stays struck off.
    app.prompter.clear();
    app.prompter.answer(Answer::No);
    roundsPlayed({});
    EXPECT_EQ(app.prompter.texts(), QStringList{UpdateQuestion(5)});
    EXPECT_EQ(s.RoundNotPlayed(5), 1);
    EXPECT_EQ(roundData(), after);
    EXPECT_EQ(terminalWindows, 1);
}
