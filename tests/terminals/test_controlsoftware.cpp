// The control software as running processes: recognised by the exact name
// of its executable, ended only with the user's consent, found and checked.
#include "platform/processlist.h"
#include "terminals/controlsoftware.h"
#include "terminals/terminalsdatabase.h"
#include "terminalsfixture.h"

#include <csignal>

class ControlSoftwareTest : public TerminalsTest {
protected:
    void SetUp() override
    {
        TerminalsTest::SetUp();
        QDir().mkpath(app.dataFolder() + "/RES2026");
        shape(3, 3, 2);
        ASSERT_TRUE(CreateTerminalsDatabase(bwsPath()));
        ASSERT_TRUE(FillTerminalsDatabase(s, Terminals(), bwsPath()));
        Options().BMProExe = OwnStandIn(app.dataFolder());
    }
    void TearDown() override
    {
        for (QProcess *p : procs) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
            delete p;
        }
        TerminalsTest::TearDown();
    }
    QProcess *start(const QString &program, const QStringList &args)
    {
        auto *p = new QProcess;
        procs << p;
        p->start(program, args);
        EXPECT_TRUE(p->waitForStarted(5000));
        return p;
    }
    QProcess *startStandIn() { return start(Options().BMProExe, {"/f:[" + bwsPath() + "] /r"}); }
    static bool gone(QProcess *p) { return p->state() == QProcess::NotRunning || p->waitForFinished(10); }

    QList<QProcess *> procs;
};

TEST_F(ControlSoftwareTest, YesEndsEveryCopyNoEndsNone)
{
    EXPECT_FALSE(IsBMProRunning());
    QProcess *a = startStandIn();
    QProcess *b = startStandIn();
    // Both have read the database and logged the tables on.
    ASSERT_TRUE(WaitFor([this] {
        QFile log(app.dataFolder() + "/RES2026/bmpro-standin.log");
        return log.open(QIODevice::ReadOnly) && log.readAll().count("Tables logged on") == 2;
    }));
    EXPECT_TRUE(IsBMProRunning());

    app.prompter.answer(Answer::No);
    EXPECT_FALSE(CloseBMPro("Close it?"));
    EXPECT_EQ(app.prompter.texts(), QStringList{"Close it?"});  // asked once, at the first copy
    EXPECT_EQ(a->state(), QProcess::Running);
    EXPECT_EQ(b->state(), QProcess::Running);

    app.prompter.clear();
    app.prompter.answer(Answer::Yes);
    EXPECT_TRUE(CloseBMPro("Close it?"));
    EXPECT_EQ(app.prompter.texts(), QStringList{"Close it?"});
    EXPECT_TRUE(WaitFor([&] { return gone(a) && gone(b); }));
    // Each copy was asked to stop and logged its tables off.
    EXPECT_EQ(a->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(a->exitCode(), 0);
    EXPECT_FALSE(IsBMProRunning());

    // Nothing runs: no question, and true.
    app.prompter.clear();
    EXPECT_TRUE(CloseBMPro("Close it?"));
    EXPECT_TRUE(app.prompter.texts().isEmpty());
}

TEST_F(ControlSoftwareTest, ANameThatMerelyContainsItIsAnotherProgram)
{
    // An unrelated program whose file name contains the control software's.
    const QString name = QFileInfo(Options().BMProExe).fileName();
    const QString longer = app.dataFolder() + "/" + name + "-old";
    ASSERT_TRUE(QFile::copy("/bin/sleep", longer));
    QFile(longer).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    QProcess *other = start(longer, {"60"});
    ASSERT_TRUE(WaitFor([&] { return ProgramRunning(name + "-old"); }));
    EXPECT_FALSE(IsBMProRunning());
    app.prompter.answer(Answer::Yes);
    EXPECT_TRUE(CloseBMPro("Close it?"));
    EXPECT_TRUE(app.prompter.texts().isEmpty());
    QThread::msleep(100);
    EXPECT_EQ(other->state(), QProcess::Running);
}

TEST_F(ControlSoftwareTest, ACopyThatWillNotEndIsNeverReportedEnded)
{
    // A copy held stopped ignores SIGTERM until SIGKILL: ended in the end.
    QProcess *a = startStandIn();
    ASSERT_TRUE(WaitFor([] { return IsBMProRunning(); }));
    ::kill(pid_t(a->processId()), SIGSTOP);
    app.prompter.answer(Answer::Yes);
    EXPECT_TRUE(CloseBMPro("Close it?"));
    EXPECT_TRUE(WaitFor([&] { return gone(a); }));

    // A process list that cannot end a copy: false, and the user is told.
    struct Stubborn : RecordingProcessList {
        bool end(qint64, int) override { return false; }
    } stubborn;
    stubborn.processes = {{4242, QFileInfo(Options().BMProExe).fileName()}};
    App().processes = &stubborn;
    app.prompter.clear();
    app.prompter.answer(Answer::Yes);
    EXPECT_FALSE(CloseBMPro("Close it?"));
    ASSERT_EQ(app.prompter.texts().size(), 2);
    EXPECT_EQ(app.prompter.texts()[1],
              "The Bridgemate Control Software could not be closed.\r\nPlease close it before continuing.");
    App().processes = nullptr;
}

TEST_F(ControlSoftwareTest, MissingProgramFileRunsNothing)
{
    QProcess *a = startStandIn();
    ASSERT_TRUE(WaitFor([] { return IsBMProRunning(); }));
    const QString real = Options().BMProExe;
    Options().BMProExe = app.dataFolder() + "/not-there";
    EXPECT_FALSE(IsBMProRunning());
    EXPECT_TRUE(CloseBMPro("Close it?"));
    EXPECT_TRUE(app.prompter.texts().isEmpty());
    EXPECT_EQ(a->state(), QProcess::Running);
    // A link to the program counts by the file it leads to.
    const QString link = app.dataFolder() + "/link-to-control";
    ASSERT_TRUE(QFile::link(real, link));
    Options().BMProExe = link;
    EXPECT_TRUE(IsBMProRunning());
    EXPECT_EQ(ControlProgramName(link), QFileInfo(real).fileName());
}

TEST_F(ControlSoftwareTest, FindingTheControlSoftware)
{
    // A wrong path: the program shipped beside this one is taken, not saved.
    Options().BMProExe = "c:\\program files\\bridgemate pro\\bmpro.exe";
    EXPECT_TRUE(FindControlSoftware([] { return false; }));
    EXPECT_EQ(Options().BMProExe, QString(TALVIDOR_BIN_DIR) + "/bmpro-standin");
    EXPECT_EQ(store->read("bmpro", "exefile", "unset"), "unset");
    EXPECT_TRUE(app.prompter.texts().isEmpty());

    // Nowhere to be found: asked, No gives up.
    App().programFolder = app.dataFolder() + "/empty";
    Options().BMProExe = app.dataFolder() + "/gone";
    app.prompter.answer(Answer::No);
    EXPECT_FALSE(FindControlSoftware([] { return true; }));
    EXPECT_EQ(app.prompter.texts(),
              QStringList{"Cannot find the Bridgemate Control software\r\nDo you wish to locate it now?"});

    // Yes, and the options dialog cancelled.
    app.prompter.clear();
    app.prompter.answer(Answer::Yes);
    int shown = 0;
    EXPECT_FALSE(FindControlSoftware([&] { ++shown; return false; }));
    EXPECT_EQ(shown, 1);

    // Yes, and located: checked again and found.
    app.prompter.answer(Answer::Yes);
    EXPECT_TRUE(FindControlSoftware([&] { Options().BMProExe = StandIn(); return true; }));
}

TEST_F(ControlSoftwareTest, PlayerNamesDatabase)
{
    qunsetenv("SystemDrive");
    EXPECT_FALSE(CheckPlayerDatabase());
    const QString path = app.dataFolder() + "/Bridgemate/BMPlayerDB.mdb";
    EXPECT_EQ(Terminals().TerminalDbPath, path);
    EXPECT_EQ(app.prompter.lastText(), "The Bridgemate database of members' names is missing.\r\n"
                                       "The file should exist as:\r\n" + path);
    QDir().mkpath(app.dataFolder() + "/Bridgemate");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    app.prompter.clear();
    EXPECT_TRUE(CheckPlayerDatabase());
    EXPECT_TRUE(app.prompter.texts().isEmpty());

    qputenv("SystemDrive", "D:");
    EXPECT_FALSE(CheckPlayerDatabase());
    EXPECT_EQ(Terminals().TerminalDbPath, "D:/Bridgemate/BMPlayerDB.mdb");
    qunsetenv("SystemDrive");
}
