// Finding stored sessions by their files, the summary of the one chosen, and
// readying it for scoring.
#include "core/errorreport.h"
#include "core/safefile.h"
#include "filesizelimit.h"
#include "members/membersfile.h"
#include "members/sessionhandicaps.h"
#include "sessionfiles.h"
#include "setup/handicapfile.h"
#include "setup/oldsessions.h"
#include "setupfixture.h"

#include <QFile>

namespace {

class OldSessions : public SetupTest {};

TEST_F(OldSessions, TheTenNewestDatesAreListedAndEarlierRepeatsTheTenth)
{
    // Twelve Mondays.
    QList<QDate> dates;
    for (int i = 0; i < 12; ++i)
        dates << QDate(2026, 12, 14).addDays(-7 * i);
    for (const QDate &d : dates)
        WriteFile(StoredPath(d, 1));
    const QList<QDate> first = FindOldSessions(QDate(2026, 12, 14));
    ASSERT_EQ(first.size(), 10);
    EXPECT_EQ(first.front(), dates[0]);
    EXPECT_EQ(first.back(), dates[9]);
    // "Earlier" walks again from the tenth: it comes first again.
    const QList<QDate> earlier = FindOldSessions(first.back());
    ASSERT_EQ(earlier.size(), 3);
    EXPECT_EQ(earlier[0], dates[9]);
    EXPECT_EQ(earlier[2], dates[11]);
}

TEST_F(OldSessions, OnlyASectionOneFileListsTheDate)
{
    WriteFile(StoredPath(QDate(2026, 12, 10), 2));
    WriteFile(StoredPath(QDate(2026, 12, 10), 3));
    WriteFile(StoredPath(QDate(2026, 12, 9), 2, "TW2"));
    WriteFile(StoredPath(QDate(2026, 12, 8), 1));
    EXPECT_EQ(FindOldSessions(QDate(2026, 12, 14)), QList<QDate>{QDate(2026, 12, 8)});
}

TEST_F(OldSessions, TheWalkStopsAtTheFirstOfJanuaryTwoYearsBack)
{
    WriteFile(StoredPath(QDate(2024, 1, 1), 1));
    WriteFile(StoredPath(QDate(2023, 12, 31), 1));
    EXPECT_EQ(FindOldSessions(QDate(2026, 1, 3)), QList<QDate>{QDate(2024, 1, 1)});
    EXPECT_TRUE(FindOldSessions(QDate(2027, 1, 3)).isEmpty());
}

TEST_F(OldSessions, TheFirstOptionFollowsTheClockUnlessTheClubSaysOtherwise)
{
    struct Case {
        QTime now;
        int aftEve;
        int option;
    };
    const Case cases[] = {{QTime(17, 59), 0, 1}, {QTime(18, 0), 0, 0}, {QTime(20, 0), 1, 1},
                          {QTime(10, 0), 2, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(FirstOldSessOption(c.now, c.aftEve), c.option) << c.now.toString().toStdString();
    EXPECT_EQ(OldSessOptionLabel(1), "Afternoon sessions:");
    EXPECT_EQ(OldSessOptionLabel(2), "2-session sessions:");
}

TEST_F(OldSessions, SummaryOfASectionWithAPhantomPair)
{
    ShapeSection(s, 8, "Mitchell 8 tables");
    s.Phantom = 16;
    s.SessionTitle = "Monday pairs";
    s.SessionDate = QDate(2026, 12, 14);
    s.Winners = 2;
    s.FileVersion = "1.4";
    EXPECT_EQ(OldSessionSummary(s), QString("Monday pairs\nMonday 14 December 2026\n\n7") + QChar(0xBD) +
                                        " tables\nMitchell 8 tables\n2 winner movement\nPairs scoring\nVersion 1.4");
    s.NumSections = 3;
    s.Stratified = -1;
    EXPECT_EQ(OldSessionSummary(s), "Monday pairs\nMonday 14 December 2026\n3 sections\nStratified\nVersion 1.4");
    s.NumSections = 1;
    s.Stratified = 0;
    s.NumSets = 0;
    s.Handicapped = -1;
    EXPECT_EQ(OldSessionSummary(s), "Monday pairs\nMonday 14 December 2026\n\nMovement not yet entered\nVersion 1.4");
}

TEST_F(OldSessions, OlderVersionsReloadTheMovementPairsComparedAsText)
{
    const std::pair<const char *, bool> cases[] = {
        {"1.4", true}, {"10.2", true}, {"", true}, {"9.3", false}, {"8.7", false}, {"8.65", true}};
    for (const auto &[version, reloads] : cases)
        EXPECT_EQ(ReloadsMovementPairs(version), reloads) << version;
}

TEST_F(OldSessions, TheVPQuestionOnlyForAVPMatchBeforeSeptember2013)
{
    app.clock.set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    s.TeamsScoring = 3;
    s.SessionDate = QDate(2013, 8, 31);
    app.prompter.answer(Answer::No);
    ReadyStoredSession(s, MembersTable());
    EXPECT_EQ(s.OldVPScales, -1);
    ASSERT_EQ(app.prompter.texts().size(), 1);
    EXPECT_EQ(app.prompter.texts()[0], OldVPScalesQuestion());
    EXPECT_TRUE(app.prompter.texts()[0].startsWith("VP scales changed on 1 Sep 2013\r\n"));

    app.prompter.clear();
    app.prompter.answer(Answer::Yes);
    ReadyStoredSession(s, MembersTable());
    EXPECT_EQ(s.OldVPScales, 0);

    app.prompter.clear();
    s.SessionDate = QDate(2013, 9, 1);
    ReadyStoredSession(s, MembersTable());
    s.TeamsScoring = 0;
    s.SessionDate = QDate(2012, 5, 1);
    ReadyStoredSession(s, MembersTable());
    EXPECT_TRUE(app.prompter.texts().isEmpty());
    EXPECT_EQ(s.OldVPScales, 0);
}

TEST_F(OldSessions, ReopeningTakesTerminalsFromTheSessionAndClearsItsFlags)
{
    Options().AssumeWireless = -1;
    StoreSession(s, QDate(2026, 12, 14), 1);
    s.UseEBU = -1;
    s.SectionHandiDone[1] = -1;
    ReadyStoredSession(s, MembersTable());
    EXPECT_EQ(s.UseBridgemates, 0);  // no terminals database beside it
    EXPECT_EQ(s.UseEBU, 0);
    EXPECT_EQ(s.SectionHandiDone[1], 0);
    WriteFile(s.SessFileStem + s.SessFileExt + ".bws");
    Options().AssumeWireless = 0;
    ReadyStoredSession(s, MembersTable());
    EXPECT_EQ(s.UseBridgemates, -1);
}

// A reopened session is an EBU session by the same rule as one set up:
// an affiliated club's, except the second session of a two-session event,
// so its names grid and leave box check EBU numbers before any names window
// has been opened.
TEST_F(OldSessions, AReopenedSessionOfAnAffiliatedClubUsesEBUNumbers)
{
    const int affiliated = Options().Affiliated;
    StoreSession(s, QDate(2026, 12, 14), 1);
    const struct {
        int affiliated, session, useEbu;
    } cases[] = {{-1, 1, -1}, {-1, 2, 0}, {-1, 3, -1}, {0, 1, 0}, {0, 2, 0}};
    for (const auto &c : cases) {
        Options().Affiliated = c.affiliated;
        s.CurSession = c.session;
        s.UseEBU = c.useEbu != 0 ? 0 : -1;  // the opposite left from before
        ReadyStoredSession(s, MembersTable());
        EXPECT_EQ(s.UseEBU, c.useEbu) << "affiliated " << c.affiliated << ", session " << c.session;
    }
    Options().Affiliated = affiliated;
}

// A session is a handicap event by its own session handicap file, never by
// what the run left in memory or by the club's option for new sessions, and
// reopening it writes nothing beside it. A handicap event's file is read
// back as it stands, and its players take the handicaps it was scored with.
TEST_F(OldSessions, AHandicapEventIsOneByItsHandicapFileAndReopeningWritesNothing)
{
    MembersTable m;
    m.NumMembers = 3;
    m.MemberNames = {"", "Ann Lee", "Bob Ray", "Cy Dow"};
    m.MemberHandicap = {QVariant(), QVariant(2.5), QVariant(), QVariant(-1)};
    Options().AssumeHandicap = -1;
    StoreSession(s, QDate(2026, 12, 14), 1);
    const QString han = s.SessFileStem + s.SessFileExt + ".han";
    EXPECT_TRUE(han.endsWith("RES2026/1214S1TMx.han")) << han.toStdString();
    s.Handicapped = -1;  // left by a handicap event earlier in the run
    ReadyStoredSession(s, m);
    EXPECT_EQ(s.Handicapped, 0);
    EXPECT_FALSE(QFile::exists(han));
    EXPECT_TRUE(s.HanMembers.isEmpty());

    // Scored with handicaps: Ann Lee (player 1 of pair 1) on 4, a visitor on
    // 1.5 (player 1 of pair 2); members past the table are not loaded.
    s.PlayerNames(1, 1) = Value(QString("Ann Lee"));
    s.PlayerNames(2, 1) = Value(QString("Vi Sitor"));
    const QByteArray scored = "1,\"Ann Lee\",4\r\n0,\"Vi Sitor\",1.5\r\n3,\"Cy Dow\",-1\r\n";
    WriteFile(han, scored);
    m.NumMembers = 2;
    s.Handicapped = 0;
    ReadyStoredSession(s, m);
    EXPECT_EQ(s.Handicapped, -1);
    EXPECT_EQ(*ReadWholeFile(han), scored);
    ASSERT_EQ(s.HanMembers.size(), 3);
    EXPECT_EQ(s.HanMembers[1].Name, "Ann Lee");
    EXPECT_DOUBLE_EQ(s.HanMembers[1].Handicap.toDouble(), 4);
    EXPECT_TRUE(s.HanMembers[2].Handicap.isEmpty());
    EXPECT_DOUBLE_EQ(s.PlayerHandicap(1).toDouble(), 4);
    EXPECT_DOUBLE_EQ(s.PlayerHandicap(2).toDouble(), 1.5);

    // The same file beside a teams match: no match takes handicaps.
    s.ScoreMethod = "Cross-Imp";
    ReadyStoredSession(s, m);
    EXPECT_EQ(s.Handicapped, 0);
    Options().AssumeHandicap = 0;
}

// A members' handicap file that cannot be written whole (a full disk) is
// not left cut short, where it would be taken for the session's handicaps;
// the failure is reported and the next write makes it whole.
TEST_F(OldSessions, AHandicapFileThatCannotBeWrittenWholeIsNotKept)
{
    if (RunInLimitedChild())
        return;
    MembersTable m;
    m.NumMembers = 200;
    m.MemberNames = QStringList(201, QString());
    m.MemberHandicap = QList<QVariant>(201);
    for (int n = 1; n <= 200; ++n) {
        m.MemberNames[n] = QStringLiteral("Member number %1").arg(n);
        m.MemberHandicap[n] = QVariant(n % 7 - 3);
    }
    StoreSession(s, QDate(2026, 12, 14), 1);
    s.HanFile = s.SessFileStem + s.SessFileExt + ".han";
    {
        FileSizeLimit limit(1024);
        HandiMembersCreate(s, m);
    }
    EXPECT_FALSE(QFile::exists(s.HanFile));
    ASSERT_EQ(app.prompter.texts().size(), 1);
    EXPECT_TRUE(app.prompter.texts()[0].startsWith("frmOld\r\nFile too large for file " + s.HanFile + "\r\n"))
        << app.prompter.texts()[0].toStdString();
    // The session still has the members' handicaps for this run.
    EXPECT_DOUBLE_EQ(s.HanMembers[200].Handicap.toDouble(), 200 % 7 - 3);

    HandiMembersCreate(s, m);
    EXPECT_EQ(ReadWholeFile(s.HanFile).value_or("").count("\r\n"), 200);
}

// The handicap file's first field is the membership number, the member's
// row in the members file, to every routine that writes or reads it: what
// set-up writes on reopening is read by talvidor-score's reader with the
// members' rows, and what the handicaps window writes is read by set-up's
// reader into the same members' rows (a visitor's 0 into none).
TEST_F(OldSessions, TheHandicapFileMeansOneThingToEveryRoutine)
{
    MembersTable m;
    m.NumMembers = 3;
    m.MemberNames = {"", "Ann Lee", "Bob Ray", "Cy Dow"};
    m.MemberHandicap = {QVariant(), QVariant(2.5), QVariant(), QVariant(-1)};
    s.HanFile = app.dataFolder() + "/1214S1TMx.han";
    ASSERT_TRUE(HandiMembersCreate(s, m));
    QString why;
    const auto lines = ReadSessionHandicaps(s.HanFile, &why);
    ASSERT_TRUE(lines) << why.toStdString();
    ASSERT_EQ(lines->size(), 2);
    EXPECT_EQ((*lines)[0].number, 1);
    EXPECT_EQ((*lines)[0].name, "Ann Lee");
    EXPECT_EQ((*lines)[1].number, 3);
    EXPECT_EQ((*lines)[1].handicap.toDouble(), -1);

    SessionState played;
    played.NumTables = 1;
    played.NumPairs = 2;
    played.NumBoards = 1;
    played.NumSets = 1;
    played.TravRows = 1;
    played.NumRounds = 1;
    played.BoardsPerRound = 1;
    played.DimSessionArrays();
    const struct {
        int member;
        const char *name;
        double handicap;
    } seated[] = {{0, "", 0}, {3, "Cy Dow", 1.5}, {0, "Vera Visitor", -2}, {2, "Bob Ray", 0.5}, {1, "Ann Lee", 3}};
    for (int row = 1; row <= 4; ++row) {
        played.PlayerNames(row, 0) = Value(seated[row].member);
        played.PlayerNames(row, 1) = Value(QString(seated[row].name));
        played.PlayerHandicap(row) = Value(seated[row].handicap);
    }
    played.SessFileStem = app.dataFolder() + "/1214S1";
    played.SessFileExt = "TMx";
    ASSERT_TRUE(SaveSessionHandicaps(played));
    s.HanMembers = QList<HanMember>(4);
    ASSERT_TRUE(LoadHandicapFile(s, 3));
    EXPECT_TRUE(app.prompter.texts().isEmpty()) << app.prompter.texts().join(" | ").toStdString();
    for (int row = 1; row <= 4; ++row) {
        const int member = seated[row].member;
        if (member == 0)
            continue;
        EXPECT_EQ(s.HanMembers[member].Name, seated[row].name);
        EXPECT_DOUBLE_EQ(s.HanMembers[member].Handicap.toDouble(), seated[row].handicap);
    }
    EXPECT_TRUE(s.HanMembers[0].Name.isEmpty());
}

// Lines of the handicap file with a number no member can have are passed
// over and reading goes on: the file gets one box, each line its own line in
// the day's log.
TEST_F(OldSessions, AHandicapFileLineWithANegativeOrUnreadableNumberIsReported)
{
    Options().AutoLogFile = -1;
    OpenDailyLog("start");
    s.HanFile = app.dataFolder() + "/1214S1TMx.han";
    QFile f(s.HanFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("-1,\"Neg Ative\",2\r\n1,\"Ann Lee\",3\r\nx,\"Bad Number\",1\r\n-1e30,\"Far Below\",5\r\n"
            "1e30,\"Far Above\",4\r\n2,\"Bob Ray\",-1\r\n0,\"Not Amember\",1\r\n");
    f.close();
    s.HanMembers = QList<HanMember>(3);
    EXPECT_TRUE(LoadHandicapFile(s, 2));
    const QStringList shown = app.prompter.texts();
    ASSERT_EQ(shown.size(), 1) << shown.join(" | ").toStdString();
    EXPECT_TRUE(shown[0].startsWith("ModTalvidor\r\n3 lines of file " + s.HanFile +
                                    " cannot be read (lines 1, 3, 4); each is in the log\r\nError no. 9\r\n"))
        << shown[0].toStdString();
    const QString log = QString::fromLatin1(ReadWholeFile(LogPath()).value_or(""));
    CloseDailyLog();
    for (const QString line : {"Subscript out of range in line 1 of file ", "Type mismatch in line 3 of file ",
                                "Subscript out of range in line 4 of file "})
        EXPECT_TRUE(log.contains("ModTalvidor - " + line + s.HanFile + " - Error no. ")) << line.toStdString() << "\n"
                                                                                       << log.toStdString();
    EXPECT_EQ(s.HanMembers[1].Name, "Ann Lee");
    EXPECT_DOUBLE_EQ(s.HanMembers[1].Handicap.toDouble(), 3);
    EXPECT_EQ(s.HanMembers[2].Name, "Bob Ray");
    EXPECT_TRUE(s.HanMembers[0].Name.isEmpty());

    // One line alone is told by itself.
    app.prompter.clear();
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("1,\"Ann Lee\",3\r\nx,\"Bad Number\",1\r\n");
    f.close();
    EXPECT_TRUE(LoadHandicapFile(s, 2));
    ASSERT_EQ(app.prompter.texts().size(), 1);
    EXPECT_TRUE(app.prompter.texts()[0].startsWith("ModTalvidor\r\nType mismatch in line 2 of file " + s.HanFile +
                                                   "\r\nError no. 13\r\n"))
        << app.prompter.texts()[0].toStdString();
}

TEST_F(OldSessions, NoHandicapFileForAnEventWithoutHandicaps)
{
    StoreSession(s, QDate(2026, 12, 14), 1);
    s.Handicapped = 0;
    s.HanFile.clear();
    ReadyStoredSession(s, MembersTable());
    EXPECT_FALSE(QFile::exists(s.SessFileStem + s.SessFileExt + ".han"));
}

}  // namespace
