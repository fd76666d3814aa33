// Finding stored sessions by their files, the summary of the one chosen, and
// readying it for scoring.
#include "core/safefile.h"
#include "members/membersfile.h"
#include "members/sessionhandicaps.h"
#include "sessionfiles.h"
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

    // Scored with handicaps: Ann Lee (player 1 of pair 1) on 4, a visitor on
    // 1.5 (player 1 of pair 2).
    s.PlayerNames(1, 1) = Value(QString("Ann Lee"));
    s.PlayerNames(2, 1) = Value(QString("Vi Sitor"));
    const QByteArray scored = "1,\"Ann Lee\",4\r\n0,\"Vi Sitor\",1.5\r\n3,\"Cy Dow\",-1\r\n";
    WriteFile(han, scored);
    m.NumMembers = 2;
    s.Handicapped = 0;
    ReadyStoredSession(s, m);
    EXPECT_EQ(s.Handicapped, -1);
    EXPECT_EQ(*ReadWholeFile(han), scored);
    EXPECT_DOUBLE_EQ(s.PlayerHandicap(1).toDouble(), 4);
    EXPECT_DOUBLE_EQ(s.PlayerHandicap(2).toDouble(), 1.5);

    // The same file beside a teams match: no match takes handicaps.
    s.ScoreMethod = "Cross-Imp";
    ReadyStoredSession(s, m);
    EXPECT_EQ(s.Handicapped, 0);
    Options().AssumeHandicap = 0;
}

// A handicap event whose session handicap file is damaged (a handicap
// outside the club's range, which talvidor-score refuses too) is told once
// on reopening, and the file is left as it is.
TEST_F(OldSessions, ADamagedHandicapFileIsToldOnReopening)
{
    StoreSession(s, QDate(2026, 12, 14), 1);
    const QString han = s.SessFileStem + s.SessFileExt + ".han";
    s.PlayerNames(1, 1) = Value(QString("Ann Lee"));
    const QByteArray damaged = "1,\"Ann Lee\",4\r\n0,\"Vi Sitor\",99\r\n";
    WriteFile(han, damaged);
    ReadyStoredSession(s, MembersTable());
    EXPECT_EQ(s.Handicapped, -1);
    ASSERT_EQ(app.prompter.texts().size(), 1) << app.prompter.texts().join(" | ").toStdString();
    EXPECT_EQ(app.prompter.texts()[0], "The handicaps this session was scored with cannot be read:\r\n" + han +
                                           ": line 2: the handicap of Vi Sitor, 99, is outside the club's handicap "
                                           "range -5 to 5");
    EXPECT_EQ(*ReadWholeFile(han), damaged);
}

TEST_F(OldSessions, NoHandicapFileForAnEventWithoutHandicaps)
{
    StoreSession(s, QDate(2026, 12, 14), 1);
    s.Handicapped = 0;
    ReadyStoredSession(s, MembersTable());
    EXPECT_FALSE(QFile::exists(s.SessFileStem + s.SessFileExt + ".han"));
}

}  // namespace
