// The session lock: lock files, the password question and its expiry.
#include "engine/sessionlock.h"

#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "core/codec.h"
#include "engine/enginehooks.h"
#include "core/scrambler.h"
#include "testapp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The date settles the names the tests look for: the year gives the folder RES2024, and 14 May
// gives the stem 0514.
const QDate kDate(2024, 5, 14);

// Saves one small section of the session, its movement text naming it.
void SaveSection(int section, int sections, int session = 1)
{
    SessionState s;
    s.SessionDate = kDate;
    s.CurSection = section;
    s.NumSections = sections;
    s.CurSession = session;
    s.NumSessions = session;
    // One board at one table in one round. The counts must be set before DimSessionArrays, which
    // sizes the arrays written to below.
    s.NumSets = s.BoardsPerRound = s.NumBoards = s.TravRows = s.NumTables = s.NumRounds = 1;
    s.NumPairs = 2;
    s.Winners = 1;
    s.ScoreMethod = QStringLiteral("Pairs");
    s.TeamsScoring = 2;
    s.MovementDesc = QStringLiteral("section %1 session %2").arg(section).arg(session);
    s.DimSessionArrays();
    s.TravPairs(1, 1, 0) = 1;
    s.TravPairs(1, 1, 1) = 1;
    s.TravPairs(1, 1, 2) = 2;
    s.TravScore(1, 1, 1) = 110;
    s.TravScore(1, 1, 2) = -110;
    // The name comes from the date, section and session set above, so it must be built before the
    // save: section 2 of session 1 gives 0514S2.TMx.
    BuildResultsFileName(s);
    SaveResultsFile(s);
    // A failed ASSERT in a helper returns from the helper only; the calling test is marked failed
    // but runs on.
    ASSERT_EQ(s.SaveOK, -1);
}

// A state that asks for a lock but has no arrays and no movement. CurSection is the last section,
// so that a return to section 1 can be seen.
SessionState Locking(int sections, int sessions = 1)
{
    SessionState s;
    s.SessionDate = kDate;
    s.NumSections = sections;
    s.NumSessions = sessions;
    s.CurSection = sections;
    s.LockPending = 1;
    s.PasswordLock = 1;
    // Padded to ten characters; with the ten of the date this makes the 20 bytes of a lock file.
    s.LockPassword = QStringLiteral("Tiger     ");
    s.LockUntil = QStringLiteral("21/05/2024");
    return s;
}

QString Res(const QString &name) { return App().appFolder + "/RES2024/" + name; }

QByteArray ReadBytes(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Scrambles one field the way a lock file holds it. Scrambling is its own inverse, so the same
// call with the same key reads it back.
QString Field(const QString &text) { return ScrambleText(text, KeyWord1()); }

}  // namespace

TEST(Scrambler, KnownVectorsAndRoundTrip)
{
    // Widely used RC4 test vectors, so a change to the cipher or its key set-up shows here.
    EXPECT_EQ(Scramble("Plaintext", "Key").toHex(' '), "bb f3 16 e8 d9 40 af 0a d3");
    EXPECT_EQ(Scramble("pedia", "Wiki").toHex(' '), "10 21 bf 04 20");
    // Each byte value once, 0 included: decoding to text and scrambling twice must lose none of
    // them.
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(static_cast<char>(i));
    EXPECT_EQ(ScrambleText(ScrambleText(DecodeText(all), "VarKol"), "VarKol"), DecodeText(all));
    EXPECT_EQ(ScrambleText("abc", "").size(), 0);
}

TEST(SessionLock, OneSectionGetsOneTwentyByteLockFile)
{
    TestApp app;
    SaveSection(1, 1);
    const QByteArray before = ReadBytes(Res("0514S1.TMx"));
    SessionState s = Locking(1);
    EXPECT_TRUE(LockSession(s));

    const QByteArray lock = ReadBytes(Res("0514S1enc.TMx"));
    ASSERT_EQ(lock.size(), 20);
    // Scrambling the two fields joined together would give other bytes from the eleventh on,
    // because the key stream would run on instead of starting again.
    EXPECT_EQ(lock, EncodeText(Field("Tiger     ") + Field("21/05/2024")))
        << "each field scrambled on its own";
    EXPECT_EQ(ReadBytes(Res("0514S1.TMx")), before) << "the results file is written again unchanged";
    EXPECT_EQ(app.prompter.texts(),
              QStringList{"The session has been password protected until Tuesday 21 May 2024"});
    EXPECT_EQ(s.LockPending, 0);
    EXPECT_EQ(s.PasswordLock, 0);
}

TEST(SessionLock, LockFilesBesideEverySectionThatExists)
{
    struct Case {
        const char *name;
        int sections;
        bool combined;
        int sessions;
        QStringList want;
    };
    const Case cases[] = {
        {"three combined sections", 3, true, 1,
         {"0514S0enc.TMx", "0514S1enc.TMx", "0514S2enc.TMx", "0514S3enc.TMx"}},
        {"two sections not combined", 2, false, 1, {"0514S1enc.TMx", "0514S2enc.TMx"}},
        {"two sessions", 1, false, 2, {"0514S1enc.TMx", "0514S1enc.TW2"}},
    };
    for (const auto &c : cases) {
        TestApp app;
        for (int session = 1; session <= c.sessions; ++session)
            for (int section = c.combined ? 0 : 1; section <= c.sections; ++section)
                SaveSection(section, c.sections, session);
        SessionState s = Locking(c.sections, c.sessions);
        EXPECT_TRUE(LockSession(s)) << c.name;
        // Sorted by name, so each want list has to be in that order; the pattern leaves the
        // results files out.
        QStringList locks = QDir(Res("")).entryList({"*enc.*"}, QDir::Files, QDir::Name);
        EXPECT_EQ(locks, c.want) << c.name;
        for (const auto &l : locks)
            EXPECT_EQ(QFileInfo(Res(l)).size(), 20) << c.name;
        // Locking started on the last section and every section has been locked since, yet the
        // state must end on section 1 of session 1.
        EXPECT_EQ(s.CurSection, 1) << c.name;
        EXPECT_EQ(s.CurSession, 1) << c.name;
        EXPECT_EQ(s.SessFileStem, Res("0514S1")) << c.name;
        EXPECT_EQ(s.MovementDesc, "section 1 session 1") << c.name << ": section 1 is what is loaded";
    }
}

TEST(SessionLock, FailureIsNotReportedAsSuccess)
{
    TestApp app;
    SaveSection(1, 2);
    SaveSection(2, 2);
    // Section 1 stays good while section 2 no longer holds results, so the session as a whole
    // cannot be locked.
    QFile f(Res("0514S2.TMx"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("damaged\r\n");
    f.close();
    SessionState s = Locking(2);
    EXPECT_FALSE(LockSession(s));
    EXPECT_FALSE(app.prompter.texts().join("|").contains("has been password protected"));
    EXPECT_TRUE(app.prompter.lastText().startsWith("The session could not be password protected"));
    EXPECT_EQ(s.LockPending, 1) << "leaving again tries again";
    EXPECT_EQ(s.CurSection, 1);
    EXPECT_EQ(s.MovementDesc, "section 1 session 1");
    EXPECT_FALSE(s.LoadIncomplete) << "section 1 reloaded whole";
    EXPECT_EQ(ReadBytes(Res("0514S2.TMx")), "damaged\r\n");
    EXPECT_FALSE(QFileInfo::exists(Res("0514S2enc.TMx")));
}

TEST(SessionLock, PasswordQuestion)
{
    struct Case {
        const char *name;
        QDate today;
        // No value means that the question is cancelled. That is refused like a wrong password,
        // but no warning follows.
        std::optional<QString> typed;
        bool want;
        int lockPending;
        QStringList texts;
    };
    const QString ask = "This session is password protected until Tuesday 21 May. Please enter the password";
    // Protection ends when the date itself begins: 20 May still asks, 21 May does not. Trailing
    // blanks make no difference, so "Tiger   " matches the ten-character field, but letter case
    // does.
    const Case cases[] = {
        {"on the lock date it has expired", QDate(2024, 5, 21), std::nullopt, true, 0,
         {"Password protection for this session has expired and therefore removed"}},
        {"after the lock date", QDate(2025, 1, 1), std::nullopt, true, 0,
         {"Password protection for this session has expired and therefore removed"}},
        {"the right password the day before", QDate(2024, 5, 20), "Tiger", true, 1, {ask}},
        {"the right password padded", QDate(2024, 5, 20), "Tiger   ", true, 1, {ask}},
        {"another letter case", QDate(2024, 5, 20), "tiger", false, 7, {ask, "Incorrect password"}},
        {"a wrong password", QDate(2024, 5, 15), "Lion", false, 7, {ask, "Incorrect password"}},
        {"cancelled", QDate(2024, 5, 20), std::nullopt, false, 7, {ask}},
    };
    for (const auto &c : cases) {
        TestApp app;
        app.clock.set(QDateTime(c.today, QTime(9, 0)));
        app.prompter.type(c.typed);
        SessionState s;
        // A marker value: afterwards 0 means expired, 1 means opened with the password, and 7
        // means that a refusal left it alone.
        s.LockPending = 7;
        EXPECT_EQ(CheckSessionPassword(s, Field("Tiger     "), Field("21/05/2024")), c.want) << c.name;
        EXPECT_EQ(s.LockPending, c.lockPending) << c.name;
        EXPECT_EQ(app.prompter.texts(), c.texts) << c.name;
        if (c.texts.size() == 2) {
            EXPECT_EQ(app.prompter.shown.back().icon, Icon::Warning) << c.name;
        }
        // Only the right password leads here. Both fields are then held unscrambled, with the
        // padding, in the form that Locking sets up for a lock.
        if (c.want && c.lockPending == 1) {
            EXPECT_EQ(s.LockPassword, "Tiger     ");
            EXPECT_EQ(s.LockUntil, "21/05/2024");
        }
    }
}

TEST(SessionLock, PasswordPromptHookIsUsedWhenInstalled)
{
    TestApp app;
    app.clock.set(QDateTime(QDate(2024, 5, 20), QTime(9, 0)));
    QString seen;
    // The hook refers to a local variable and stays installed until replaced, so it must be taken
    // out below before seen goes out of scope.
    TheEngineHooks().askSessionPassword = [&](const QString &message) {
        seen = message;
        return QStringLiteral("*");
    };
    SessionState s;
    EXPECT_FALSE(CheckSessionPassword(s, Field("Tiger     "), Field("21/05/2024")));
    TheEngineHooks().askSessionPassword = nullptr;
    EXPECT_TRUE(seen.startsWith("This session is password protected until Tuesday 21 May"));
    // The hook stands in for the prompter altogether: neither the question nor a warning appears
    // there, although the reply is refused.
    EXPECT_TRUE(app.prompter.texts().isEmpty());
}

TEST(SessionLock, UnlockOpensSectionOneOnlyWithThePassword)
{
    struct Case {
        const char *name;
        bool locked;
        std::optional<QString> typed;
        bool want;
    };
    const Case cases[] = {
        {"not locked", false, std::nullopt, true},
        {"right password", true, "Tiger", true},
        {"wrong password", true, "TIGER", false},
    };
    for (const auto &c : cases) {
        TestApp app;
        app.clock.set(QDateTime(QDate(2024, 5, 20), QTime(9, 0)));
        SaveSection(1, 2);
        SaveSection(2, 2);
        if (c.locked) {
            // A separate state does the locking, so s below can learn of the password only from
            // the lock file.
            SessionState l = Locking(2);
            ASSERT_TRUE(LockSession(l));
        }
        app.prompter.clear();
        app.prompter.type(c.typed);
        SessionState s;
        s.SessionDate = kDate;
        s.CurSection = 2;
        // A marker: loading section 1 replaces it, and a refusal must leave it as it is.
        s.MovementDesc = "before";
        s.LockPending = 5;
        EXPECT_EQ(UnlockSession(s), c.want) << c.name;
        EXPECT_EQ(s.MovementDesc, c.want ? "section 1 session 1" : "before") << c.name;
        if (c.want) {
            EXPECT_EQ(s.PasswordLock, c.locked ? 1 : 0) << c.name;
        }
    }
}
