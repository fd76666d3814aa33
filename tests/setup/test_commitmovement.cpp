// "Next >": the questions, the traveller rows, overwriting a stored session
// and saving the new session.
#include "engine/resultsfile.h"
#include "members/membersfile.h"
#include "setup/commitmovement.h"
#include "setup/oldsessions.h"
#include "setup/movementchoice.h"
#include "printqstring.h"
#include "setupfixture.h"
#include "setup/setuphooks.h"

#include <QTemporaryDir>

class CommitMovementTest : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
    }
    void TearDown() override { qunsetenv("XDG_DATA_HOME"); }
    // The files in the desktop trash, by name.
    QStringList trashed() const { return QDir(home.path() + "/Trash/files").entryList(QDir::Files, QDir::Name); }
    QByteArray trashedBytes(const QString &name) const
    {
        QFile f(home.path() + "/Trash/files/" + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir home;

    // A stored three-section session of 14 December: section 1 as this
    // session's set-up writes it, the other files (kOldFiles) each holding
    // its own name. Section 1's bytes.
    QByteArray storeOldSession();
    // Every file of that session in its place as it was, but `gone`.
    void expectOldSessionInPlace(const QByteArray &sectionOne, const QString &gone = {});

    void choose(const char *file)
    {
        addMovement(file);
        s.SessionDate = QDate(2026, 12, 14);
        ChooseMovement(s, file, Options());
    }
    QString resultsPath(int section = 1) const
    {
        return app.dataFolder() + QString("/RES2026/1214S%1.TMx").arg(section);
    }
};

TEST_F(CommitMovementTest, BoardsQuestions)
{
    struct Case {
        int rounds;
        int bpr;
        int phantom;
        int halfTable;
        QStringList asked;
    } cases[] = {
        {7, 3, 0, 0, {}},  // 21 boards... within 18 to 26 asks nothing
        {6, 4, 0, 0, {}},  // 24 boards
        {3, 9, 0, 0,
         {"You have specified 3 rounds to be played\r\nwith 9 boards per round\r\nso 27 boards will be "
          "played\r\nDo you wish to continue?"}},
        {5, 3, 7, 1,
         {"You have specified 5 rounds to be played\r\nwith 3 boards per round\r\nso only 15 boards will be "
          "played\r\n(only 12 for those sitting out)\r\nDo you wish to continue?"}},
    };
    for (const Case &c : cases) {
        choose("mitch7.ct");
        s.RoundsToPlay = c.rounds;
        s.BoardsPerRound = c.bpr;
        s.NumBoards = s.NumSets * c.bpr;
        s.Phantom = c.phantom;
        s.HalfTable = c.halfTable;
        app.prompter.clear();
        app.prompter.answer(Answer::Yes);
        app.prompter.answer(Answer::Yes);  // a stored session of this date from an earlier case
        EXPECT_EQ(CommitMovement(s, 1), CommitResult::Committed);
        QStringList boardsQuestions;
        for (const QString &t : app.prompter.texts())
            if (t.startsWith("You have specified"))
                boardsQuestions << t;
        EXPECT_EQ(boardsQuestions, c.asked) << c.rounds;
    }
}

TEST_F(CommitMovementTest, NoToABoardsQuestionStops)
{
    choose("mitch7.ct");
    s.RoundsToPlay = 3;
    s.BoardsPerRound = 9;
    app.prompter.answer(Answer::No);
    EXPECT_EQ(CommitMovement(s, 1), CommitResult::Stopped);
    EXPECT_FALSE(QFile::exists(resultsPath()));
}

TEST_F(CommitMovementTest, MasterPointRule)
{
    struct Case {
        int showMPs;
        int rounds;
        bool asked;
    } cases[] = {{-1, 4, true}, {-1, 5, false}, {0, 4, false}};  // 5 of 7 is 71%
    for (const Case &c : cases) {
        choose("mitch7.ct");
        s.ShowMPs = c.showMPs;
        s.RoundsToPlay = c.rounds;
        app.prompter.clear();
        CommitMovement(s, 1);
        EXPECT_EQ(app.prompter.texts().contains("This session is not eligible for master points\r\nas competitors "
                                                "will not play at least 70% of the boards\r\nDo you wish to "
                                                "continue?"),
                  c.asked)
            << c.rounds;
    }
}

TEST_F(CommitMovementTest, SavedSessionReloadsWithItsTravellers)
{
    choose("mitch7.ct");
    s.RoundsToPlay = 5;
    s.BoardsPerRound = 4;
    s.NumBoards = 28;
    ASSERT_EQ(CommitMovement(s, 1), CommitResult::Committed);
    ASSERT_TRUE(QFile::exists(resultsPath()));

    SessionState back;
    App().session = &back;
    back.CurSection = 1;
    back.SessionDate = QDate(2026, 12, 14);
    BuildResultsFileName(back);
    ASSERT_TRUE(LoadResultsFile(back));
    EXPECT_EQ(back.NumTables, 7);
    EXPECT_EQ(back.NumBoards, 28);
    // Board 5 is in set 2: its rows are the set's plays in North-South order.
    for (int row = 1; row <= 7; ++row) {
        EXPECT_EQ(back.TravPairs(5, row, 1), row);
        EXPECT_EQ(back.TravPairs(5, row, 0), s.MovementSets(2, row, 0));
        EXPECT_EQ(back.TravPairs(5, row, 2), s.MovementSets(2, row, 2));
        EXPECT_TRUE(back.TravScore(5, row, 1).isNull());
        EXPECT_TRUE(back.TravScore(5, row, 2).isNull());
    }
    for (int r = 1; r <= 7; ++r)
        EXPECT_EQ(back.RoundNotPlayed(r), r > 5 ? 1 : 0) << r;
    App().session = &s;
}

TEST_F(CommitMovementTest, TeamsMovementSwitchesStratificationOff)
{
    choose("teams7.ct");
    s.Stratified = -1;
    ASSERT_EQ(CommitMovement(s, 1), CommitResult::Committed);
    EXPECT_EQ(s.Stratified, 0);
    EXPECT_EQ(s.TeamsScoring, 2);
    EXPECT_TRUE(app.prompter.texts().contains("Stratification is not possible for teams and has been switched off"));
}

TEST_F(CommitMovementTest, OverwriteAsksOnceAndLeavesNothingOfTheOldSession)
{
    choose("mitch7.ct");
    ASSERT_EQ(CommitMovement(s, 1), CommitResult::Committed);
    // The old session had a second section, a handicap file and a terminals database.
    const QString folder = app.dataFolder() + "/RES2026/";
    for (const char *name : {"1214S2.TMx", "1214S0.TMx", "1214S1TMx.han", "1214S2TMx.han", "1214S1TMx.bws",
                                "1215S2.TMx"}) {
        QFile f(folder + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    const QString question = "A file already exists for results for the\nevening session on 14 December "
                             "2026\nDo you wish to overwrite it?";

    app.prompter.clear();
    app.prompter.answer(Answer::No);
    EXPECT_EQ(CommitMovement(s, 1), CommitResult::Stopped);
    EXPECT_EQ(app.prompter.texts().count(question), 1);
    // Yes destroys the old session: No is the default button.
    EXPECT_EQ(app.prompter.shown.back().buttons, Buttons::YesNoDefaultNo);
    EXPECT_TRUE(QFile::exists(folder + "1214S2.TMx"));

    app.prompter.clear();
    app.prompter.answer(Answer::Yes);
    EXPECT_EQ(CommitMovement(s, 1), CommitResult::Committed);
    EXPECT_EQ(app.prompter.texts().count(question), 1);
    for (const char *gone : {"1214S2.TMx", "1214S0.TMx", "1214S1TMx.han", "1214S2TMx.han", "1214S1TMx.bws"})
        EXPECT_FALSE(QFile::exists(folder + gone)) << gone;
    // Another date is not this session.
    EXPECT_TRUE(QFile::exists(folder + "1215S2.TMx"));
    EXPECT_TRUE(QFile::exists(resultsPath()));
}

namespace {

QByteArray Bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// The files of a stored three-section session beside section 1, each
// holding its own name.
const QStringList kOldFiles = {"1214S0.TMx",    "1214S1TMx.bws", "1214S1TMx.bws-wal", "1214S1TMx.han",
                               "1214S2.TMx",    "1214S2TMx.han", "1214S3.TMx"};

}  // namespace

QByteArray CommitMovementTest::storeOldSession()
{
    choose("mitch7.ct");
    EXPECT_EQ(CommitMovement(s, 1), CommitResult::Committed);
    for (const QString &name : kOldFiles)
        Write(app.dataFolder() + "/RES2026/" + name, name.toLatin1());
    app.prompter.clear();
    return Bytes(resultsPath());
}

void CommitMovementTest::expectOldSessionInPlace(const QByteArray &sectionOne, const QString &gone)
{
    EXPECT_EQ(Bytes(resultsPath()), sectionOne);
    for (const QString &name : kOldFiles) {
        if (name == gone)
            continue;
        EXPECT_EQ(Bytes(app.dataFolder() + "/RES2026/" + name), name.toLatin1()) << name.toStdString();
    }
    EXPECT_TRUE(trashed().isEmpty());
}

// Overwriting sends the whole stored session to the trash, as it was:
// section 1, the other sections, the combined file, the handicap files and
// the terminals database with its log. Nothing of it stays for the new
// session to read.
TEST_F(CommitMovementTest, AnOverwrittenSessionGoesToTheTrashWhole)
{
    const QByteArray oldOne = storeOldSession();
    const QString folder = app.dataFolder() + "/RES2026/";
    Write(folder + "1215S2.TMx", "another day");

    app.prompter.answer(Answer::Yes);
    ASSERT_EQ(CommitMovement(s, 1), CommitResult::Committed);
    QStringList all = kOldFiles;
    all << "1214S1.TMx";
    all.sort();
    EXPECT_EQ(trashed(), all);
    EXPECT_EQ(trashedBytes("1214S1.TMx"), oldOne);
    for (const QString &name : kOldFiles)
        EXPECT_EQ(trashedBytes(name), name.toLatin1()) << name.toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), QStringList({"1214S1.TMx", "1215S2.TMx"}));

    SessionState back;
    back.SessionDate = QDate(2026, 12, 14);
    BuildResultsFileName(back);
    ASSERT_TRUE(LoadResultsFile(back));
    EXPECT_EQ(back.NumSections, 1);
    EXPECT_EQ(back.NumTables, 7);
}

// A two-session event of the date, session 2's files beside the stored
// session's: a one-session set-up takes the event's place whole, so the
// question names the event and Yes sends both sessions' files to the trash;
// the set-up of session 2 of an event takes only session 2's place. No
// keeps every file.
TEST_F(CommitMovementTest, AOneSessionSetUpTakesTheWholeTwoSessionEvent)
{
    const QStringList session2 = {"1214S0.TW2", "1214S1.TW2", "1214S1TW2.bws", "1214S1TW2.bws-wal",
                                  "1214S1TW2.han", "1214S2.TW2"};
    const QString folder = app.dataFolder() + "/RES2026/";
    const struct {
        int sessions, session;
        const char *question;
        bool session1Goes;
    } cases[] = {
        {1, 1, "Files already exist for results for the\ntwo-session event on 14 December 2026\nDo you wish to "
               "overwrite them?", true},
        {2, 2, "A file already exists for results for the\ncompetition no. 2 session on 14 December 2026\nDo you "
               "wish to overwrite it?", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.session);
        QDir(folder).removeRecursively();
        QDir(home.path() + "/Trash").removeRecursively();
        s.NumSessions = 1;
        s.CurSession = 1;
        const QByteArray oldOne = storeOldSession();
        for (const QString &name : session2)
            Write(folder + name, name.toLatin1());
        s.NumSessions = c.sessions;
        s.CurSession = c.session;
        QStringList session1 = kOldFiles;
        session1 << "1214S1.TMx";

        app.prompter.clear();
        app.prompter.answer(Answer::No);
        EXPECT_EQ(CommitMovement(s, 1), CommitResult::Stopped);
        EXPECT_EQ(app.prompter.texts(), QStringList{c.question});
        expectOldSessionInPlace(oldOne);
        for (const QString &name : session2)
            EXPECT_EQ(Bytes(folder + name), name.toLatin1()) << name.toStdString();

        app.prompter.clear();
        app.prompter.answer(Answer::Yes);
        ASSERT_EQ(CommitMovement(s, 1), CommitResult::Committed);
        EXPECT_EQ(app.prompter.texts(), QStringList{c.question});
        QStringList gone = session2;
        if (c.session1Goes)
            gone << session1;
        gone.sort();
        EXPECT_EQ(trashed(), gone);
        for (const QString &name : gone) {
            if (name != "1214S1.TMx") {
                EXPECT_EQ(trashedBytes(name), name.toLatin1()) << name.toStdString();
            }
        }
        // What stays: the new session's file, and session 1 of an event whose session 2 was set up.
        QStringList kept = {c.session == 2 ? "1214S1.TW2" : "1214S1.TMx"};
        if (!c.session1Goes)
            kept << session1;
        kept.sort();
        kept.removeDuplicates();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), kept);
    }
}

// A session's section 1 set up with further sections: those sections' files
// are the session's own when the session already stands (set up, or its
// date settled, as when the multiple-sections window sets up section 1
// again); set up afresh from the sections window (session 1 or 2 of an
// event, not yet set up, its date still to be settled) they can only be an
// older session's of the date, and go to the trash with the overwrite.
TEST_F(CommitMovementTest, FurtherSectionsGoWithTheOverwriteOnlyOfASessionSetUpAfresh)
{
    const QString folder = app.dataFolder() + "/RES2026/";
    const QStringList further = {"1214S2.TMx", "1214S2TMx.han", "1214S3.TMx"};
    const struct {
        int sessions, dateKnown, setUp;
        bool afresh;
    } cases[] = {{2, 0, 0, true}, {2, 0, -1, false}, {2, -1, 0, false}, {1, 0, 0, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.sessions << " sessions, date known " << c.dateKnown << ", set up "
                                        << c.setUp);
        QDir(folder).removeRecursively();
        QDir(home.path() + "/Trash").removeRecursively();
        s.NumSessions = 1;
        s.CurSession = 1;
        s.NumSections = 1;
        s.DateKnown = 0;
        s.SessionSetUp = {};
        const QByteArray oldOne = storeOldSession();
        s.NumSessions = c.sessions;
        s.NumSections = 3;
        s.DateKnown = c.dateKnown;
        s.SessionSetUp[1] = c.setUp;

        app.prompter.answer(Answer::No);
        EXPECT_EQ(CommitMovement(s, 1), CommitResult::Stopped);
        expectOldSessionInPlace(oldOne);

        app.prompter.clear();
        app.prompter.answer(Answer::Yes);
        ASSERT_EQ(CommitMovement(s, 1), CommitResult::Committed);
        QStringList gone = kOldFiles;
        gone << "1214S1.TMx";
        QStringList kept = {"1214S1.TMx"};
        if (!c.afresh) {
            for (const QString &name : further)
                gone.removeAll(name);
            kept << further;
        }
        gone.sort();
        kept.sort();
        EXPECT_EQ(trashed(), gone);
        EXPECT_EQ(trashedBytes("1214S1.TMx"), oldOne);
        for (const QString &name : gone) {
            if (name != "1214S1.TMx") {
                EXPECT_EQ(trashedBytes(name), name.toLatin1()) << name.toStdString();
            }
        }
        EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), kept);
        for (const QString &name : kept) {
            if (name != "1214S1.TMx") {
                EXPECT_EQ(Bytes(folder + name), name.toLatin1()) << name.toStdString();
            }
        }
    }
}

// The terminals' control software may hold the database: the overwrite
// stops before any file of the old session has moved.
TEST_F(CommitMovementTest, ATerminalsDatabaseInUseStopsTheOverwriteBeforeAnythingMoves)
{
    const QByteArray oldOne = storeOldSession();
    const auto saved = TheSetupHooks().terminalsInUse;
    QStringList asked;
    TheSetupHooks().terminalsInUse = [&asked](const QString &path) {
        asked << QFileInfo(path).fileName();
        return true;
    };
    app.prompter.answer(Answer::Yes);
    EXPECT_EQ(CommitMovement(s, 1), CommitResult::Stopped);
    TheSetupHooks().terminalsInUse = saved;
    EXPECT_EQ(asked, QStringList{"1214S1TMx.bws"});
    EXPECT_EQ(app.prompter.lastText(), "The Bridgemate file " + app.dataFolder() +
                                           "/RES2026/1214S1TMx.bws cannot be deleted\r\n"
                                           "Please make sure that the Bridgemate Control is not running and try again");
    expectOldSessionInPlace(oldOne);
}

// A file of the old session vanishes before it is sent to the trash
// (another program took it): it will not go, the director gives up trying,
// and everything already in the trash comes back where it was.
TEST_F(CommitMovementTest, AFileThatWillNotGoToTheTrashLeavesTheOldSessionAsItWas)
{
    const QByteArray oldOne = storeOldSession();
    const QString folder = app.dataFolder() + "/RES2026/";
    const auto saved = TheSetupHooks().terminalsInUse;
    TheSetupHooks().terminalsInUse = [folder](const QString &) {
        QFile::remove(folder + "1214S3.TMx");  // the last of the files, once the others are listed
        return false;
    };
    app.prompter.answer(Answer::Yes);  // overwrite
    app.prompter.answer(Answer::No);   // do not try again
    EXPECT_EQ(CommitMovement(s, 1), CommitResult::Stopped);
    TheSetupHooks().terminalsInUse = saved;
    const QStringList texts = app.prompter.texts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[1], "Unable to delete the file " + folder + "1214S3.TMx\nDo you wish to try again?");
    expectOldSessionInPlace(oldOne, "1214S3.TMx");
    EXPECT_TRUE(QDir(home.path() + "/Trash/info").entryList(QDir::Files).isEmpty());
}

// The new session cannot be saved (the session in memory is marked as not
// read whole, which the save refuses): the old session comes back from the
// trash as it was.
TEST_F(CommitMovementTest, AFailedSaveBringsTheOverwrittenSessionBack)
{
    const QByteArray oldOne = storeOldSession();
    const auto saved = TheSetupHooks().offerPreDealtHands;
    TheSetupHooks().offerPreDealtHands = [](SessionState &st) { st.LoadIncomplete = true; };
    s.HandsLoaded = -1;
    app.prompter.answer(Answer::Yes);
    EXPECT_EQ(CommitMovement(s, 1), CommitResult::Stopped);
    TheSetupHooks().offerPreDealtHands = saved;
    EXPECT_EQ(s.SaveOK, 0);
    EXPECT_TRUE(app.prompter.lastText().startsWith("Results cannot be saved")) << app.prompter.lastText().toStdString();
    expectOldSessionInPlace(oldOne);
}

TEST_F(CommitMovementTest, OverwriteQuestionNamesTheSession)
{
    s.SessionDate = QDate(2026, 3, 4);
    struct Case {
        int sessions, session, time;
        const char *when;
    } cases[] = {{1, 1, 1, "afternoon"}, {1, 1, 2, "evening"}, {2, 2, 1, "competition no. 2"}};
    for (const Case &c : cases) {
        s.NumSessions = c.sessions;
        s.CurSession = c.session;
        s.SessionTime = c.time;
        EXPECT_EQ(OverwriteQuestion(s), QString("A file already exists for results for the\n%1 session on 04 March "
                                                "2026\nDo you wish to overwrite it?")
                                            .arg(c.when));
    }
}

TEST_F(CommitMovementTest, LaterSectionsAreWrittenWithoutAsking)
{
    choose("mitch7.ct");
    s.NumSections = 2;
    s.SectionName[1] = "red";
    s.SectionName[2] = "blue";
    s.CurSection = 2;
    ASSERT_EQ(CommitMovement(s, 1), CommitResult::Committed);
    app.prompter.clear();
    EXPECT_EQ(CommitMovement(s, 1), CommitResult::Committed);
    EXPECT_TRUE(app.prompter.texts().isEmpty());
    EXPECT_TRUE(QFile::exists(resultsPath(2)));
}

TEST_F(CommitMovementTest, AFailedSaveKeepsTheDialogOpen)
{
    choose("mitch7.ct");
    // A file where the year folder belongs: nothing can be saved there.
    QDir().mkpath(app.dataFolder());
    QFile blocker(app.dataFolder() + "/RES2026");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(CommitMovement(s, 1), CommitResult::Stopped);
    EXPECT_EQ(s.SaveOK, 0);
    ASSERT_FALSE(app.prompter.texts().isEmpty());
    EXPECT_TRUE(app.prompter.texts().last().startsWith("Results cannot be saved"));
}

TEST_F(CommitMovementTest, CancelledHandRecordChoiceStillSaves)
{
    choose("mitch7.ct");
    s.HandsLoaded = -1;
    const auto saved = TheSetupHooks().offerPreDealtHands;
    TheSetupHooks().offerPreDealtHands = [](SessionState &st) {
        st.Cancelled = -1;
        st.HandsLoaded = 0;
    };
    EXPECT_EQ(CommitMovement(s, 1), CommitResult::Committed);
    TheSetupHooks().offerPreDealtHands = saved;
    EXPECT_EQ(s.Cancelled, 0);
    EXPECT_EQ(s.HandFile, "");
    EXPECT_TRUE(QFile::exists(resultsPath()));
}

TEST_F(CommitMovementTest, SectionsOfTheSessionInHandAreKept)
{
    choose("mitch7.ct");
    const QString folder = app.dataFolder() + "/RES2026/";
    QDir().mkpath(folder);
    for (const char *name : {"1214S1.TMx", "1214S2.TMx", "1214S2TMx.han", "1214S3.TMx"}) {
        QFile f(folder + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    s.NumSections = 2;  // section 2 is this session's own, section 3 the old one's
    app.prompter.answer(Answer::Yes);
    ASSERT_EQ(CommitMovement(s, 1), CommitResult::Committed);
    EXPECT_TRUE(QFile::exists(folder + "1214S2.TMx"));
    EXPECT_TRUE(QFile::exists(folder + "1214S2TMx.han"));
    EXPECT_FALSE(QFile::exists(folder + "1214S3.TMx"));
}

TEST_F(CommitMovementTest, AHandicapFileLeftByADeletedSessionGoesWithoutAQuestion)
{
    choose("mitch7.ct");
    const QString folder = app.dataFolder() + "/RES2026/";
    QDir().mkpath(folder);
    QFile f(folder + "1214S1TMx.han");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ASSERT_EQ(CommitMovement(s, 1), CommitResult::Committed);
    EXPECT_TRUE(app.prompter.texts().isEmpty());
    EXPECT_FALSE(QFile::exists(folder + "1214S1TMx.han"));
}

TEST_F(CommitMovementTest, ADamagedMovementFileIsNoCrash)
{
    choose("mitch7.ct");
    choose("short.ct");  // its traveller order and pair table stop part-way
    EXPECT_EQ(CommitMovement(s, 1), CommitResult::Stopped);
    EXPECT_EQ(app.prompter.lastText(), "The movement short.ct could not be read.\nPlease choose another movement");
    EXPECT_FALSE(QFile::exists(resultsPath()));
}

// A session set up as a handicap event is one from the start: reopened
// before its handicaps were entered (the evening broken off, the program
// closed), it is still a handicap event and asks for them. A plain session
// leaves nothing beside its results file.
TEST_F(CommitMovementTest, AHandicapEventIsOneBeforeItsHandicapsAreEntered)
{
    for (const int handicapped : {-1, 0}) {
        SCOPED_TRACE(handicapped);
        choose("mitch7.ct");
        s.Handicapped = handicapped;
        app.prompter.answer(Answer::Yes);  // the session of an earlier case replaced
        ASSERT_EQ(CommitMovement(s, 1), CommitResult::Committed);
        const QString han = app.dataFolder() + "/RES2026/1214S1TMx.han";
        EXPECT_EQ(QFile::exists(han), handicapped != 0);

        s = SessionState();
        s.SessionDate = QDate(2026, 12, 14);
        s.CurSession = 1;
        s.CurSection = 1;
        BuildResultsFileName(s);
        ASSERT_TRUE(ReadStoredSession(s));
        ReadyStoredSession(s, MembersTable());
        EXPECT_EQ(s.Handicapped, handicapped);
        app.prompter.clear();
    }
}
