// The old-session dialog over a folder of stored sessions: the list, the
// summary, the search commands, reopening and deleting.
#include "../databaselogs.h"
#include "../sessionfiles.h"
#include "hooksnapshot.h"
#include "modalsteps.h"
#include "printqstring.h"
#include "setupfixture.h"
#include "setup/setuphooks.h"
#include "setup/ui/multiplesectionsdialog.h"
#include "setup/ui/oldsessiondialog.h"
#include "setup/ui/sessiondatadialog.h"
#include "setup/ui/setuproad.h"
#include "members/sessionhandicaps.h"
#include "core/safefile.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

class OldSessionWindow : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        app.clock.set(QDateTime(QDate(2026, 12, 14), QTime(19, 30)));
    }
    void TearDown() override
    {
        saved.restore();
        qunsetenv("XDG_DATA_HOME");
        Options() = ClubOptions();
    }
    // Twelve weekly sessions back from 14 December 2026: the newest of 8
    // tables with a phantom pair, the next of three sections.
    void storeTwelve()
    {
        for (int i = 11; i >= 0; --i) {
            const QDate d = QDate(2026, 12, 14).addDays(-7 * i);
            if (i == 1) {
                StoreSession(s, d, 3);
                continue;
            }
            StoreSection(s, d, 1, 1, 8, "Monday pairs");
            if (i == 0) {
                s.Phantom = 16;
                SaveResultsFile(s);
            }
        }
    }
    QString day(OldSessionDialog &w) { return w.lblDay->text(); }

    QTemporaryDir home;
    HookSnapshot saved;
};

TEST_F(OldSessionWindow, TheTenNewestAndTheirSummaries)
{
    storeTwelve();
    OldSessionDialog w(s);
    EXPECT_EQ(w.windowTitle(), "Old Session");
    EXPECT_EQ(w.lblSession->text(), "Evening sessions:");
    EXPECT_EQ(w.txtFind->text(), "14/12/26");
    ASSERT_EQ(w.lstFiles->count(), 10);
    EXPECT_EQ(w.lstFiles->item(0)->text(), "Monday 14 December 2026");
    EXPECT_TRUE(day(w).contains(QString("\n7") + QChar(0xBD) + " tables\n")) << day(w).toStdString();
    EXPECT_TRUE(w.cmdOK->isEnabled());
    w.lstFiles->setCurrentRow(1);
    EXPECT_EQ(day(w), "Club pairs\nMonday 07 December 2026\n3 sections\nVersion " + s.FileVersion);

    const QString tenth = w.lstFiles->item(9)->text();
    w.cmdEarlier->click();
    ASSERT_EQ(w.lstFiles->count(), 3);
    EXPECT_EQ(w.lstFiles->item(0)->text(), tenth);
    EXPECT_EQ(w.txtFind->text(), "12/10/26");

    // The next showing in the run starts where "Earlier" left off.
    OldSessionDialog again(s);
    EXPECT_EQ(again.lstFiles->count(), 3);
    again.cmdLatest->click();
    EXPECT_EQ(again.lstFiles->count(), 10);
}

TEST_F(OldSessionWindow, NothingStoredAndAnInvalidDate)
{
    Options().AftEve = 1;
    OldSessionDialog w(s);
    EXPECT_EQ(w.lblSession->text(), "Afternoon sessions:");
    EXPECT_EQ(w.lstFiles->count(), 0);
    EXPECT_EQ(day(w), "No previous scores found");
    EXPECT_FALSE(w.cmdOK->isEnabled());
    EXPECT_FALSE(w.cmdDelete->isEnabled());
    w.cmdEarlier->click();
    w.txtFind->setText("31/02/26");
    w.cmdFind->click();
    EXPECT_EQ(app.prompter.lastText(), "31/02/26 is not a valid date");
    EXPECT_EQ(s.OldSearchDate, QDate(2026, 12, 14));
}

TEST_F(OldSessionWindow, AnUnreadableFileShowsItsErrorAndMayStillBeDeleted)
{
    WriteFile(StoredPath(QDate(2026, 12, 1), 1), "1.4\r\nTitle\r\nnot a number\r\n");
    OldSessionDialog w(s);
    ASSERT_EQ(w.lstFiles->count(), 1);
    EXPECT_EQ(day(w), "Error - cannot read the file for this session");
    EXPECT_FALSE(w.cmdOK->isEnabled());
    EXPECT_TRUE(w.cmdDelete->isEnabled());
    EXPECT_FALSE(app.prompter.texts().isEmpty());  // the read error was reported
}

TEST_F(OldSessionWindow, DeletingSendsTheSessionToTheTrash)
{
    const QDate d(2026, 12, 7);
    StoreSession(s, d, 3);
    WriteFile(StoredPath(d, 0));
    const QString folder = App().resFolder + "2026/";
    WriteFile(folder + "1207S1TMx.bws");
    WriteFile(folder + "1207S1TMx.han");
    OldSessionDialog w(s);
    ASSERT_EQ(w.lstFiles->count(), 1);

    w.cmdDelete->click();
    EXPECT_TRUE(w.fraDelete->isVisibleTo(&w));
    EXPECT_EQ(w.lblFolder->text(), folder);
    ASSERT_EQ(w.lstDelete->count(), 5);
    w.cmdDelCancel->click();
    EXPECT_FALSE(w.fraDelete->isVisibleTo(&w));
    EXPECT_TRUE(QFile::exists(StoredPath(d, 1)));

    // An OK that would delete nothing says so and deletes nothing.
    w.cmdDelete->click();
    w.lstDelete->clear();
    w.cmdDelOK->click();
    EXPECT_EQ(app.prompter.lastText(), "There are no files of this session to delete");
    EXPECT_FALSE(w.fraDelete->isVisibleTo(&w));

    w.cmdDelete->click();
    w.cmdDelOK->click();
    EXPECT_EQ(QDir(home.path() + "/Trash/files").entryList(QDir::Files).size(), 5);
    EXPECT_TRUE(QFile::exists(folder + "1207S1TMx.han"));
    EXPECT_EQ(w.lstFiles->count(), 0);
    EXPECT_EQ(day(w), "No previous scores found");
    EXPECT_FALSE(w.cmdDelete->isEnabled());
}

// The terminals database goes with its log files: a log left behind would be
// read into a later database of the same name, and the database restored
// from the trash without it would lack the rows the log holds.
TEST_F(OldSessionWindow, DeletingTakesTheDatabaseLogsAlong)
{
    const QDate d(2026, 12, 7);
    StoreSession(s, d, 1);
    const QString folder = App().resFolder + "2026/";
    const QString bws = folder + "1207S1TMx.bws";
    ASSERT_TRUE(StoreDatabaseWithLogs(bws, "ReceivedData"));
    // Another date's database and its logs are not this session's.
    ASSERT_TRUE(StoreDatabaseWithLogs(folder + "1130S1TMx.bws", "PlayerNumbers"));
    OldSessionDialog w(s);
    ASSERT_EQ(w.lstFiles->count(), 1);
    w.cmdDelete->click();
    ASSERT_EQ(w.lstDelete->count(), 2);
    EXPECT_EQ(w.lstDelete->item(1)->text(), "1207S1TMx.bws");
    w.cmdDelOK->click();
    EXPECT_TRUE(app.prompter.texts().isEmpty()) << app.prompter.texts().join(" | ").toStdString();

    EXPECT_EQ(QDir(folder).entryList({"1207*"}, QDir::Files), QStringList());
    ExpectGoneWithItsLogs(bws, home.path() + "/Trash/files/", "ReceivedData");
    EXPECT_TRUE(QFile::exists(folder + "1130S1TMx.bws-wal"));
    EXPECT_EQ(TablesOf(folder + "1130S1TMx.bws"), QStringList({"PlayerNumbers"}));
}

TEST_F(OldSessionWindow, NextReadiesTheSessionAndOpensItsWindow)
{
    InstallSetupHooks();
    int travellers = 0;
    TheSetupHooks().openTraveller = [&](QWidget *) { ++travellers; };
    StoreSession(s, QDate(2026, 12, 7), 1);
    StoreSession(s, QDate(2026, 12, 14), 3);

    // Three sections: the multiple-sections dialog.
    bool multiple = false;
    When([] { return Modal<OldSessionDialog>() != nullptr; }, [&] {
        When([] { return Modal<MultipleSectionsDialog>() != nullptr; }, [&] {
            auto *m = Modal<MultipleSectionsDialog>();
            multiple = m->lstSection->count() == 3;
            m->cmdCancel->click();
        });
        Modal<OldSessionDialog>()->cmdOK->click();
    });
    OpenOldSession(nullptr);
    EXPECT_TRUE(multiple);
    EXPECT_EQ(s.DateKnown, -1);
    EXPECT_EQ(travellers, 0);

    // One section: the traveller.
    When([] { return Modal<OldSessionDialog>() != nullptr; }, [&] {
        auto *w = Modal<OldSessionDialog>();
        w->lstFiles->setCurrentRow(1);
        w->cmdOK->click();
    });
    OpenOldSession(nullptr);
    EXPECT_EQ(travellers, 1);
    EXPECT_EQ(s.SessionDate, QDate(2026, 12, 7));

    // "< Back": nothing opens.
    When([] { return Modal<OldSessionDialog>() != nullptr; }, [&] { Modal<OldSessionDialog>()->cmdCancel->click(); });
    OpenOldSession(nullptr);
    EXPECT_EQ(travellers, 1);
    EXPECT_EQ(s.Cancelled, 0);
}

TEST_F(OldSessionWindow, ATwoSessionEventGoesToTheTwoSessionWindow)
{
    InstallSetupHooks();
    int twoSessions = 0;
    TheSetupHooks().openTwoSessions = [&](QWidget *) { ++twoSessions; };
    const QDate d(2026, 12, 7);
    StoreSession(s, d, 1);
    StoreSection(s, d, 1, 1, 4, "Club pairs", 2);
    s.OldSessOption = 2;  // the traveller of a two-session event left this
    s.OldSearchDate = QDate(2026, 12, 14);
    When([] { return Modal<OldSessionDialog>() != nullptr; }, [] {
        auto *w = Modal<OldSessionDialog>();
        EXPECT_EQ(w->lblSession->text(), "2-session sessions:");
        // Today, with nothing stored, is offered first as a new event.
        EXPECT_EQ(w->lstFiles->item(1)->text(), "Monday 07 December 2026");
        w->lstFiles->setCurrentRow(1);
        w->cmdOK->click();
    });
    OpenOldSession(nullptr);
    EXPECT_EQ(twoSessions, 1);
    EXPECT_EQ(s.SessionSetUp[1], -1);
    EXPECT_EQ(s.SessionSetUp[2], -1);
    EXPECT_EQ(s.CurSession, 3);
}

// The session options are shown. "2-session" offers the start date as a new
// event when nothing is stored on it, above the sessions stored before it.
TEST_F(OldSessionWindow, TwoSessionsOffersANewEventOnTheStartDate)
{
    StoreSection(s, QDate(2026, 12, 7), 1, 1, 4, "Monday pairs");
    OldSessionDialog w(s);
    EXPECT_TRUE(w.fraSession->isVisibleTo(&w));
    EXPECT_EQ(w.lblSession->text(), "Evening sessions:");
    ASSERT_EQ(w.lstFiles->count(), 1);
    EXPECT_EQ(w.lstFiles->item(0)->text(), "Monday 07 December 2026");

    w.optSession[2]->click();
    EXPECT_EQ(w.lblSession->text(), "2-session sessions:");
    EXPECT_EQ(s.NumSessions, 2);
    ASSERT_EQ(w.lstFiles->count(), 2);
    EXPECT_EQ(w.lstFiles->item(0)->text(), "Monday 14 December 2026");
    EXPECT_EQ(w.lstFiles->item(1)->text(), "Monday 07 December 2026");
    EXPECT_EQ(day(w), "Monday 14 December 2026\n\nNew two-session event");
    EXPECT_TRUE(w.cmdOK->isEnabled());
    EXPECT_FALSE(w.cmdDelete->isEnabled());
    w.lstFiles->setCurrentRow(1);
    EXPECT_TRUE(day(w).startsWith("Monday pairs\nMonday 07 December 2026\n")) << day(w).toStdString();
    EXPECT_TRUE(w.cmdDelete->isEnabled());

    // A date found: the new event is offered on it.
    w.txtFind->setText("20/12/26");
    w.cmdFind->click();
    ASSERT_EQ(w.lstFiles->count(), 2);
    EXPECT_EQ(w.lstFiles->item(0)->text(), "Sunday 20 December 2026");
    EXPECT_EQ(day(w), "Sunday 20 December 2026\n\nNew two-session event");

    // A stored session on the start date is listed as itself; the other
    // options offer no new event.
    w.txtFind->setText("07/12/26");
    w.cmdFind->click();
    ASSERT_EQ(w.lstFiles->count(), 1);
    EXPECT_EQ(w.lstFiles->item(0)->text(), "Monday 07 December 2026");
    w.txtFind->setText("20/12/26");
    w.cmdFind->click();
    w.optSession[0]->click();
    EXPECT_EQ(s.NumSessions, 1);
    ASSERT_EQ(w.lstFiles->count(), 1);
    EXPECT_EQ(w.lstFiles->item(0)->text(), "Monday 07 December 2026");
}

// "Next >" on a new event opens the two-session window for its date, with
// neither session set up, and writes nothing; the session looked at before
// (a handicap event) leaves nothing behind.
TEST_F(OldSessionWindow, NextOnANewEventOpensTheTwoSessionWindowForItsDate)
{
    InstallSetupHooks();
    // A stratified handicap event, shown before the new event is chosen.
    StoreSection(s, QDate(2026, 12, 7), 1, 3, 4, "Monday pairs");
    s.Handicapped = -1;
    s.Stratified = -1;
    s.NumStrata = 2;
    s.StratCodes = {"", "50", "", ""};
    s.SectionStratified[1] = -1;
    for (int r = 1; r <= 16; ++r) {
        s.PlayerNames(r, 1) = Value(QString("Player %1").arg(r));
        s.PlayerStratum(r) = r % 2;
        s.PlayerHandicap(r) = Value(2);
    }
    SaveResultsFile(s);
    ASSERT_TRUE(SaveSessionHandicaps(s));
    int twoSessions = 0;
    QDate date;
    QString shown;
    // What the new event's two-session window starts from: nothing of the
    // event shown before.
    QList<int> handed;
    TheSetupHooks().openTwoSessions = [&](QWidget *) {
        ++twoSessions;
        date = s.SessionDate;
        handed = {s.NumSets, s.Handicapped, s.Stratified, s.NumStrata, s.SectionStratified[1]};
    };
    When([] { return Modal<OldSessionDialog>() != nullptr; }, [&] {
        auto *w = Modal<OldSessionDialog>();
        w->optSession[2]->click();
        w->lstFiles->setCurrentRow(1);  // the handicap event of 7 December
        shown = w->lblDay->text();
        w->txtFind->setText("20/12/26");
        w->cmdFind->click();
        w->cmdOK->click();
    });
    OpenOldSession(nullptr);
    EXPECT_EQ(twoSessions, 1);
    EXPECT_TRUE(shown.contains("\nStratified\n")) << shown.toStdString();
    EXPECT_EQ(handed, QList<int>({0, 0, 0, 0, 0}));
    EXPECT_EQ(date, QDate(2026, 12, 20));
    EXPECT_EQ(s.NumSessions, 2);
    EXPECT_EQ(s.NumSections, 1);
    EXPECT_EQ(s.CurSession, 3);
    EXPECT_EQ(s.SessionSetUp[1], 0);
    EXPECT_EQ(s.SessionSetUp[2], 0);
    EXPECT_EQ(QDir(App().resFolder + "2026").entryList(QDir::Files), QStringList({"1207S1.TMx", "1207S1TMx.han"}));
}


// "Old" reads each date clicked into a clean state. After a stratified
// handicap event in the same run, a plain session shows no strata and no
// handicaps, has nothing written beside it, and a new date from "Session
// data" changes nothing in its file but the date.
TEST_F(OldSessionWindow, APlainSessionAfterAStratifiedHandicapEventStartsClean)
{
    const QDate plainDay(2026, 12, 10), eventDay(2026, 12, 14), moved(2026, 12, 11);
    StoreSection(s, plainDay, 1, 1, 4, "Plain pairs");
    {
        // As the program keeps it once reopened and saved (a pairs
        // section's teams method 0 is read as 2).
        SessionState once;
        ASSERT_TRUE(LoadStoredSection(once, plainDay, 1));
        SaveResultsFile(once);
    }
    const QByteArray plain = *ReadWholeFile(StoredPath(plainDay, 1));
    // The event as set-up and Results leave it in the run: two levels, each
    // player's level and handicap, the handicaps kept beside its file.
    StoreSection(s, eventDay, 1, 1, 4, "Handicap pairs");
    s.Stratified = -1;
    s.NumStrata = 2;
    s.StratCodes = {"", "50", "", ""};
    s.SectionStratified[1] = -1;
    s.Handicapped = -1;
    for (int r = 1; r <= 16; ++r) {
        s.PlayerNames(r, 1) = Value(QString("Player %1").arg(r));
        s.PlayerStratum(r) = r % 2;
        s.PlayerHandicap(r) = Value(1.5);
    }
    SaveResultsFile(s);
    ASSERT_TRUE(SaveSessionHandicaps(s));
    const QString plainHan = QString(StoredPath(plainDay, 1)).remove(".TMx") + "TMx.han";

    OldSessionDialog w(s);
    ASSERT_EQ(w.lstFiles->count(), 2);
    EXPECT_TRUE(day(w).contains("\nHandicapped\nStratified\n")) << day(w).toStdString();
    w.lstFiles->setCurrentRow(1);
    EXPECT_EQ(day(w), "Plain pairs\nThursday 10 December 2026\n\n4 tables\nTest Mitchell\n2 winner movement\n"
                      "Pairs scoring\nVersion " + s.FileVersion);
    w.cmdOK->click();
    EXPECT_EQ(s.SessionDate, plainDay);
    EXPECT_EQ(s.Stratified, 0);
    EXPECT_EQ(s.NumStrata, 0);
    EXPECT_EQ(s.SectionStratified[1], 0);
    EXPECT_EQ(s.Handicapped, 0);
    EXPECT_FALSE(QFile::exists(plainHan));

    // A new date: the same file but for its date.
    SessionDataDialog d(s);
    d.txtDate->setText("11/12/2026");
    d.cmdOK->click();
    ASSERT_FALSE(QFile::exists(StoredPath(plainDay, 1)));
    const QByteArray redated = *ReadWholeFile(StoredPath(moved, 1));
    const QStringList after = QString::fromLatin1(redated).replace("2026-12-11", "2026-12-10").split("\r\n");
    const QStringList before = QString::fromLatin1(plain).split("\r\n");
    QStringList changed;  // the lines that differ but for the date
    for (qsizetype i = 0; i < std::max(after.size(), before.size()); ++i)
        if (after.value(i) != before.value(i))
            changed << before.value(i) + " -> " + after.value(i);
    EXPECT_EQ(changed.join("\n").toStdString(), "");
    EXPECT_FALSE(redated.contains("Strata"));
    EXPECT_FALSE(QFile::exists(QString(StoredPath(moved, 1)).remove(".TMx") + "TMx.han"));
    OldSessionDialog again(s);
    again.lstFiles->setCurrentRow(1);
    EXPECT_FALSE(day(again).contains("Stratified")) << day(again).toStdString();
}

}  // namespace
