// End to end: a one-session evening set up from the main window's "1 session"
// on the date of a complete two-session event. The overwrite question names
// the event; Yes sends both sessions' files (results, handicap files,
// terminals databases) to the trash, so "Old" > "2-session" finds no second
// session to combine with the new evening; No keeps every file.
#include "../../names/ui/twosessionsteps.h"
#include "../sessionfiles.h"
#include "movements/ui/movementhelpwindow.h"
#include "names/ui/twosessionwindow.h"
#include "printqstring.h"
#include "setup/ui/choosemovementdialog.h"
#include "setup/ui/oldsessiondialog.h"
#include "shell/ui/mainwindow.h"
#include "traveller/ui/travellerwindow.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>

namespace {

struct OverwriteEvent : TwoSessionTest {
    QString folder;
    QString trash;  // the test's own desktop trash
    QMap<QString, QByteArray> event;  // every file of the stored event, and its bytes

    void SetUp() override
    {
        TwoSessionTest::SetUp();
        app.clock.set(QDateTime(date, QTime(19, 30)));
        // Whatever the Howell's number of boards, the club does not ask about it.
        Options().PrefBoards[0] = 1;
        Options().PrefBoards[1] = 99;
        folder = App().resFolder + "2026/";
        trash = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + "/Trash/files/";
        // Session 1 and session 2 of the event, one section each, with their
        // handicap files and terminals databases.
        SessionState e;
        StoreSection(e, date, 1, 1, 4, "Two-session pairs", 1);
        StoreSection(e, date, 1, 1, 4, "Two-session pairs", 2);
        for (const char *name : {"1214S1TMx.bws", "1214S1TMx.han", "1214S1TW2.bws", "1214S1TW2.bws-wal",
                                 "1214S1TW2.han"})
            WriteFile(folder + name, name);
        event = FilesIn(folder);
        ASSERT_EQ(event.size(), 7);
    }

    // "1 session", a Howell for two tables, "Next >" and the overwrite
    // question answered `a`: Yes goes on to the traveller (closed at once),
    // No leaves the dialog open, and "< Back" ends the road.
    void NewEvening(MainWindow &main, Answer a)
    {
        app.prompter.answer(a);
        script.on<ChooseMovementDialog>([this, a](ChooseMovementDialog *d) {
            for (int i = 0; i < d->lstMvmt->count(); ++i)
                if (d->lstMvmt->item(i)->text().mid(80) == "HOWELL04.CTH")
                    d->lstMvmt->setCurrentRow(i);
            seen << d->lstMvmt->currentItem()->text().mid(80);
            // The new evening's title, typed; it is taken as the box is left.
            auto *title = d->findChild<QLineEdit *>("txtHeader");
            title->setFocus();
            title->selectAll();
            QTest::keyClicks(title, "Monday evening pairs");
            d->cmdOK->setFocus();
            if (a == Answer::Yes) {
                ClickLater(d->cmdOK);
                return;
            }
            d->cmdOK->click();
            seen << (d->isVisible() ? "still open" : "closed");
            d->cmdCancel->click();
        });
        if (a == Answer::Yes) {
            script.on<MovementHelpWindow>([](MovementHelpWindow *h) { h->close(); });
            script.on<TravellerWindow>([](TravellerWindow *w) { w->findChild<QPushButton *>("cmdCancel")->click(); });
        }
        Deadline deadline(script);
        main.cmdNew->click();
        EXPECT_TRUE(script.done()) << Line(seen) << "\nthe scorer was told: " << Line(app.prompter.texts());
    }

    // "Old" > "2-session": the date's summary, and whether the two-session
    // window offers session 2 and "Combined".
    void OldTwoSessions(MainWindow &main)
    {
        script.on<OldSessionDialog>([this](OldSessionDialog *d) {
            d->optSession[2]->click();
            seen << d->lblDay->text().section('\n', 0, 1);
            ClickLater(d->cmdOK);
        });
        script.on<TwoSessionWindow>([this](TwoSessionWindow *w) {
            seen << QStringLiteral("session 2 %1, combined %2")
                        .arg(w->cmdDelete->isEnabled() ? "set up" : "not set up",
                             w->cmdCombine->isEnabled() ? "offered" : "not offered");
            w->cmdCancel->click();
        });
        Deadline deadline(script);
        main.cmdOld->click();
        EXPECT_TRUE(script.done()) << Line(seen) << "\nthe scorer was told: " << Line(app.prompter.texts());
    }
};

const char *const kQuestion = "Files already exist for results for the\ntwo-session event on 14 December 2026\n"
                              "Do you wish to overwrite them?";

TEST_F(OverwriteEvent, YesSendsBothSessionsToTheTrash)
{
    MainWindow main;
    main.load();
    NewEvening(main, Answer::Yes);
    EXPECT_EQ(Line(app.prompter.texts()), Line({kQuestion}));
    EXPECT_EQ(FilesIn(trash).keys(), event.keys());
    EXPECT_TRUE(FilesIn(trash) == event);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"1214S1.TMx"});
    SessionState back;
    back.SessionDate = date;
    BuildResultsFileName(back);
    ASSERT_TRUE(LoadResultsFile(back));
    EXPECT_EQ(back.MovementDesc, s.MovementDesc);
    EXPECT_EQ(back.NumTables, 2);

    OldTwoSessions(main);
    EXPECT_EQ(Line(seen), Line({"HOWELL04.CTH", "Monday evening pairs\nMonday 14 December 2026",
                                "session 2 not set up, combined not offered"}));
}

TEST_F(OverwriteEvent, NoKeepsEveryFile)
{
    MainWindow main;
    main.load();
    NewEvening(main, Answer::No);
    EXPECT_EQ(Line(app.prompter.texts()), Line({kQuestion}));
    EXPECT_EQ(FilesIn(folder).keys(), event.keys());
    EXPECT_TRUE(FilesIn(folder) == event);
    EXPECT_TRUE(FilesIn(trash).isEmpty());

    OldTwoSessions(main);
    EXPECT_EQ(Line(seen), Line({"HOWELL04.CTH", "still open", "Two-session pairs\nMonday 14 December 2026",
                                "session 2 set up, combined offered"}));
}

}  // namespace
