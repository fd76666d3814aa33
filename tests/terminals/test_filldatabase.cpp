// Filling a new terminals database from the session, the Settings row, and
// reading the options back from a database that is reused.
#include "terminals/terminalsdatabase.h"
#include "terminals/terminaloptions.h"
#include "terminalsfixture.h"

#include <QSqlRecord>

// Checks what ends up in a terminals database by filling one from a session shaped in the test and
// querying it with SQL. The session s, the options in Terminals() and the installed hooks are the
// input; fill() leaves db open on the result for rows() and value() to read. A test that fills
// twice has to close db and remove the file in between. Later tests read options back from the
// file, or damage it first to see the failure reported.
class FillTest : public TerminalsTest {
protected:
    // The base SetUp comes first because app is used right after it. ResetBridgemates -1 makes the
    // fill write 998 to UpdateFromRound, and the PIN 0417 is what the reuse test finds in the
    // file.
    void SetUp() override
    {
        TerminalsTest::SetUp();
        QDir().mkpath(app.dataFolder() + "/RES2026");
        Terminals().BMOptions.ResetBridgemates = -1;
        Terminals().BMOptions.BM2PINcode = "0417";
    }
    // Creates and fills the database of the session in memory.
    void fill(bool expectOk = true)
    {
        ASSERT_TRUE(CreateTerminalsDatabase(bwsPath()));
        EXPECT_EQ(FillTerminalsDatabase(s, Terminals(), bwsPath()), expectOk);
        ASSERT_TRUE(db.open(bwsPath()));
    }
    // A failing query is reported and the test goes on, so a caller that takes first() needs a
    // query that yields a row.
    DbRows rows(const QString &sql, const QVariantList &binds = {})
    {
        DbRows out;
        EXPECT_TRUE(db.select(sql, out, binds)) << db.lastError().description.toStdString();
        return out;
    }
    // No row gives -99999, so that an empty result cannot pass for a 0 or a -1. A NULL does come
    // out as 0, which is why NULL is tested in the SQL or with isNull().
    int value(const QString &sql, const QVariantList &binds = {})
    {
        const DbRows r = rows(sql, binds);
        return r.isEmpty() ? -99999 : r.first().value(0).toInt();
    }
    TerminalsDb db;
};

TEST_F(FillTest, OneSectionWithoutPhantom)
{
    shape(4, 4, 3);
    fill();
    EXPECT_EQ(value("SELECT MissingPair FROM Section"), 0);
    EXPECT_EQ(value("SELECT ScoringType FROM Section"), 1);
    EXPECT_EQ(rows("SELECT Letter FROM Section").first().value(0).toString(), "A");
    // 4 tables with 4 seats make 16 rows; a seat nobody has claimed holds '0' and an empty name.
    EXPECT_EQ(value("SELECT count(*) FROM PlayerNumbers WHERE Number = '0' AND Name = '' AND Processed = TRUE "
                    "AND Updated = FALSE"),
              16);
    EXPECT_EQ(value("SELECT count(*) FROM RoundData"), 16);
    for (const QSqlRecord &r : rows("SELECT * FROM RoundData")) {
        const int t = r.value("Table").toInt(), round = r.value("Round").toInt();
        // The last index of Movement picks the field: 0 the board set, 1 the North-South pair, 2
        // the East-West pair.
        EXPECT_EQ(r.value("NSPair").toInt(), s.Movement(t, round, 1));
        EXPECT_EQ(r.value("EWPair").toInt(), s.Movement(t, round, 2));
        EXPECT_TRUE(r.value("CustomBoards").isNull());
    }
    // The rows of Tables: this computer, logged off, reset for the new session.
    EXPECT_EQ(value("SELECT count(*) FROM Tables WHERE ComputerID = 1 AND Status = 0 AND LogOnOff = 2 AND "
                    "UpdateFromRound = 998 AND \"Group\" = 0 AND CurrentRound IS NULL"),
              4);
    EXPECT_EQ(rows("SELECT Computer FROM Clients").first().value(0).toString(), GetPCName());
}

TEST_F(FillTest, OneWinnerPhantomSevenSitsOutEverywhere)
{
    // With one winner the East-West numbers follow on from the 4 North-South pairs, so phantom 7
    // is the number in the movement and goes unchanged into MissingPair.
    shape(4, 4, 3, 1, 7);
    fill();
    EXPECT_EQ(value("SELECT MissingPair FROM Section"), 7);
    // Wherever pair 7 sits, its place is 0.
    for (const QSqlRecord &r : rows("SELECT * FROM RoundData")) {
        const int t = r.value("Table").toInt(), round = r.value("Round").toInt();
        const int ew = s.Movement(t, round, 2);
        EXPECT_EQ(r.value("EWPair").toInt(), ew == 7 ? 0 : ew);
    }
    // Round 1: pair 7 sits East-West at table 3 (4 + ((3 - 1 + 16) % 4) + 1 = 7).
    const DbRows seats = rows("SELECT \"Table\", Direction FROM PlayerNumbers WHERE Number = '-1' ORDER BY rowid");
    ASSERT_EQ(seats.size(), 2);
    EXPECT_EQ(seats[0].value(0).toInt(), 3);
    EXPECT_EQ(seats[0].value(1).toString(), "E");
    EXPECT_EQ(seats[1].value(1).toString(), "W");
}

TEST_F(FillTest, TwoWinnerPhantomElevenIsEastWestPairThree)
{
    // With two winners the phantom's number still counts on from the 8 North-South pairs, so 11
    // means East-West pair 11 - 8 = 3. MissingPair stays 0 in this case.
    shape(8, 8, 2, 2, 11);
    fill();
    EXPECT_EQ(value("SELECT MissingPair FROM Section"), 0);
    for (const QSqlRecord &r : rows("SELECT * FROM RoundData")) {
        const int t = r.value("Table").toInt(), round = r.value("Round").toInt();
        const int ew = s.Movement(t, round, 2);
        ASSERT_LE(ew, 8);
        EXPECT_EQ(r.value("EWPair").toInt(), ew == 3 ? 0 : ew);  // own numbers 1 to 8, not 9 to 16
    }
    EXPECT_EQ(value("SELECT max(EWPair) FROM RoundData"), 8);
    // Round 1: East-West pair 3 starts at table 3.
    EXPECT_EQ(value("SELECT count(*) FROM PlayerNumbers WHERE Number = '-1' AND \"Table\" = 3 AND Direction IN "
                    "('E', 'W')"),
              2);
}

TEST_F(FillTest, StruckOffRoundWithdrawnPairsAndBoardSets)
{
    shape(4, 4, 4);
    s.RoundNotPlayed(3) = 1;
    fill();
    // A struck-off round keeps its 4 rows, one a table, with both pairs 0 and the board numbers
    // still filled in.
    EXPECT_EQ(value("SELECT count(*) FROM RoundData WHERE Round = 3 AND NSPair = 0 AND EWPair = 0"), 4);
    EXPECT_EQ(value("SELECT count(*) FROM RoundData WHERE Round = 3 AND LowBoard > 0"), 4);
    // Board set 3 with 4 boards a round: boards 9 to 12.
    const int t = 2, round = 2;
    // Pins down the set the movement gives here, so that a different movement fails at this line.
    // The boards follow as (3 - 1) * 4 + 1 = 9 and 3 * 4 = 12.
    ASSERT_EQ(s.Movement(t, round, 0), 3);
    const DbRows r = rows("SELECT LowBoard, HighBoard FROM RoundData WHERE \"Table\" = ? AND Round = ?", {t, round});
    EXPECT_EQ(r.first().value(0).toInt(), 9);
    EXPECT_EQ(r.first().value(1).toInt(), 12);
}

TEST_F(FillTest, SecondSessionPairsThatDoNotPlayLeaveTheirOpponentsOut)
{
    // The same withdrawal is set in both sessions, but it counts in the second one only. Pair 2
    // meets one opponent in each of 4 rounds, and both places of such a row become 0, hence 4
    // empty rows.
    for (int session : {1, 2}) {
        QFile::remove(bwsPath());
        shape(4, 4, 3);
        s.CurSession = session;
        s.Sess2Withdrawn.redim(s.NumPairs);
        s.Sess2Withdrawn(2) = 1;
        Terminals().BMOptions.MemberNumbers = -1;
        fill();
        const int empty = value("SELECT count(*) FROM RoundData WHERE NSPair = 0 AND EWPair = 0");
        EXPECT_EQ(empty, session == 2 ? 4 : 0) << session;
        // Numbers entered in the first session: the second asks for none.
        EXPECT_EQ(value("SELECT MemberNumbers FROM Settings"), session == 2 ? 0 : -1);
        db.close();
    }
}

TEST_F(FillTest, ThreeSectionsInOrderWithSectionOneCurrentAfterwards)
{
    // Three sections of 3, 4 and 5 tables with 3 rounds each, which gives the 12 rows of Tables
    // and the 5 x 3 = 15 rounds of section 3 expected below.
    saveSections(3, 3, 3, 2);
    s.ScoreMethod = "Pairs";
    fill();
    QStringList letters;
    for (const QSqlRecord &r : rows("SELECT Letter, \"Tables\" FROM Section ORDER BY rowid"))
        letters << r.value(0).toString() + r.value(1).toString();
    EXPECT_EQ(letters, QStringList({"A3", "B4", "C5"}));
    QList<int> order;
    for (const QSqlRecord &r : rows("SELECT DISTINCT Section FROM PlayerNumbers ORDER BY rowid"))
        order << r.value(0).toInt();
    EXPECT_EQ(order, QList<int>({1, 2, 3}));
    EXPECT_EQ(value("SELECT count(*) FROM Tables"), 3 + 4 + 5);
    EXPECT_EQ(value("SELECT count(*) FROM RoundData WHERE Section = 3"), 5 * 3);
    // The fill moves s from section to section. It has to end on section 1 with that section's
    // data loaded, which the 3 tables show, or the caller would go on with another section.
    EXPECT_EQ(s.CurSection, 1);
    EXPECT_EQ(s.NumTables, 3);
}

TEST_F(FillTest, ScoringTypeResetMarkTitleAndStartTime)
{
    // The start time is the next quarter of an hour after the clock: 19:44:59 gives 19:45, but
    // 19:45 itself moves on to 20:00, and 23:50 passes midnight to 00:00. A reset option of -1
    // puts 998 in UpdateFromRound, 0 puts 0.
    struct Case {
        const char *method;
        int type;
        int reset;
        int update;
        QTime now;
        const char *time;
    } cases[] = {
        {"Pairs", 1, -1, 998, QTime(19, 0), "19:15"},
        {"Aggregate", 1, 0, 0, QTime(19, 44, 59), "19:45"},
        {"Butler", 2, -1, 998, QTime(19, 45), "20:00"},
        {"Cross-Imp", 3, 0, 0, QTime(23, 50), "00:00"},
    };
    for (const Case &c : cases) {
        QFile::remove(bwsPath());
        shape(3, 3, 2);
        s.ScoreMethod = c.method;
        // An empty title makes the fill use the name Session, in the row and in s.SessionTitle
        // itself.
        s.SessionTitle.clear();
        Terminals().BMOptions.ResetBridgemates = c.reset;
        app.clock.set(QDateTime(QDate(2026, 12, 14), c.now));
        fill();
        EXPECT_EQ(value("SELECT ScoringType FROM Section"), c.type) << c.method;
        EXPECT_EQ(value("SELECT count(*) FROM Tables WHERE UpdateFromRound = ?", {c.update}), 3) << c.method;
        const QSqlRecord session = rows("SELECT * FROM Session").first();
        EXPECT_EQ(session.value("Time").toString(), c.time) << c.method;
        EXPECT_EQ(session.value("Name").toString(), "Session");
        EXPECT_EQ(session.value("ID").toInt(), 1);
        EXPECT_TRUE(session.value("Date").isNull());
        EXPECT_EQ(s.SessionTitle, "Session");
        db.close();
    }
    // A title too long for its column is cut, not lost with the row.
    QFile::remove(bwsPath());
    s.SessionTitle = QString(50, 'T');
    fill();
    EXPECT_EQ(rows("SELECT Name FROM Session").first().value(0).toString(), QString(40, 'T'));
}

TEST_F(FillTest, DealToSuitsSpellsEachHand)
{
    // A deal is 26 letters, each placing two cards, from the ace down through spades, hearts,
    // diamonds and clubs. Counting a as 0, the letter's number divided by 4 is the hand of the
    // first card and the remainder that of the second, in the order North, East, South, West. So a
    // gives both to North and b (1) splits them between North and East: six a's and a b give North
    // 6 x 2 + 1 = 13 spades.
    const auto suits = DealToSuits("aaaaaabffffffkkkkkklpppppp");
    for (int i = 0; i < 16; ++i) {
        // The 16 texts run by hand and then by suit, 4 x hand + suit: 0 is North's spades, 5
        // East's hearts, 10 South's diamonds, 15 West's clubs.
        if (i == 0 || i == 5 || i == 10 || i == 15) {
            EXPECT_EQ(suits[size_t(i)], "AKQJT98765432") << i;
        } else {
            EXPECT_EQ(suits[size_t(i)], "") << i;
        }
    }
    // b puts the ace North and the king East. g is 6, so 6 / 4 = 1 puts the queen East and the
    // remainder 2 puts the jack South.
    const auto bg = DealToSuits(QString("bg") + QString(24, 'a'));
    EXPECT_TRUE(bg[0].startsWith("A"));   // North
    EXPECT_TRUE(bg[4].startsWith("KQ"));  // East
    EXPECT_TRUE(bg[8].startsWith("J"));   // South
}

TEST_F(FillTest, HandRecordsOfTheSectionsThatHaveThem)
{
    saveSections(3, 3, 3, 2);  // 6, 8 and 10 boards
    // Sections 1 and 3 have hand records, section 3 for only 7 of its boards.
    TheTerminalsHooks().sectionDeals = [](const SessionState &st) {
        // The deals are indexed by board number, with slot 0 unused; an empty list means that the
        // section has no hand records.
        std::vector<QString> deals;
        if (st.CurSection == 2)
            return deals;
        // Section 3 has 10 boards but its list ends at 7, so its rows have to stop there as well.
        const int last = st.CurSection == 3 ? 7 : st.NumBoards;
        deals.resize(size_t(last + 1));
        for (int b = 1; b <= last; ++b)
            deals[size_t(b)] = "aaaaaabffffffkkkkkklpppppp";
        deals[2].clear();  // an empty deal gives a row of empty suits
        return deals;
    };
    TheEngineHooks().reloadMovementPairs = [](SessionState &st) {
        FillMovement(st);
        st.HandsLoaded = st.CurSection == 2 ? 0 : -1;
    };
    s.HandsLoaded = -1;
    fill();
    // The fill lists the sections whose records it wrote; the control software's command line
    // takes this list for its /h: switch.
    EXPECT_EQ(Terminals().BMOptions.HandRecordSections, "1,3");
    EXPECT_EQ(value("SELECT count(*) FROM HandRecord WHERE Section = 1"), 6);
    EXPECT_EQ(value("SELECT count(*) FROM HandRecord WHERE Section = 2"), 0);
    EXPECT_EQ(value("SELECT max(Board) FROM HandRecord WHERE Section = 3"), 7);
    const QSqlRecord b1 = rows("SELECT * FROM HandRecord WHERE Section = 1 AND Board = 1").first();
    EXPECT_EQ(b1.value("NorthSpades").toString(), "AKQJT98765432");
    EXPECT_EQ(b1.value("WestClubs").toString(), "AKQJT98765432");
    EXPECT_EQ(b1.value("NorthHearts").toString(), "");
    EXPECT_FALSE(b1.value("NorthHearts").isNull());
    EXPECT_EQ(value("SELECT count(*) FROM HandRecord WHERE Board = 2 AND NorthSpades = ''"), 2);

    // Without hand records the list is emptied at the next fill (of a
    // database made afresh, its files gone as the traveller's recreating
    // removes them).
    db.close();
    // The two suffixes are SQLite's write-ahead log and shared memory files, which belong to the
    // old database and must go with it.
    for (const char *suffix : {"", "-wal", "-shm"})
        QFile::remove(bwsPath() + suffix);
    TheEngineHooks().reloadMovementPairs = [](SessionState &st) { FillMovement(st); st.HandsLoaded = 0; };
    // Leaving section 1 and coming back runs the new hook for it; otherwise its HandsLoaded would
    // still be -1.
    SelectSection(s, 2);
    SelectSection(s, 1);
    fill();
    EXPECT_EQ(Terminals().BMOptions.HandRecordSections, "");
    EXPECT_EQ(value("SELECT count(*) FROM HandRecord"), 0);
}

// A damaged hand record: each bad deal goes in the log, and the user is told
// once for the whole load, however many letters or deals are wrong.
TEST_F(FillTest, DamagedDealsAreToldOnceAndEachLogged)
{
    const struct {
        std::vector<int> damaged;  // boards whose deal holds bad letters
        QString told;              // the one box shown
    } cases[] = {
        {{3}, "the deal of board 3 in section A has the letters 'z!z', not one of a to p; its cards are left out"},
        {{1, 4, 6}, "3 deals of the hand records have letters that are not one of a to p; their cards are left out "
                    "- see matelog.log for each of them"},
    };
    for (const auto &c : cases) {
        db.close();
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(bwsPath() + suffix);
        // The log starts afresh so that the lines counted below belong to this case; kept, the
        // second case would find 1 + 3 = 4.
        QFile::remove(app.dataFolder() + "/matelog.log");
        shape(3, 3, 2);  // 6 boards
        // The hook captures this copy by value because it stays installed after the pass has
        // ended.
        const std::vector<int> damaged = c.damaged;
        TheTerminalsHooks().sectionDeals = [damaged](const SessionState &st) {
            std::vector<QString> deals(size_t(st.NumBoards + 1), QStringLiteral("aaaaaabffffffkkkkkklpppppp"));
            for (int b : damaged)
                deals[size_t(b)] = "aazaaabfff!ffkkkkkklppzppp";
            return deals;
        };
        TheEngineHooks().reloadMovementPairs = [](SessionState &st) {
            FillMovement(st);
            st.HandsLoaded = -1;
        };
        s.HandsLoaded = -1;
        app.prompter.clear();
        fill();
        ASSERT_EQ(app.prompter.texts().size(), 1) << app.prompter.texts().join("\n----\n").toStdString();
        EXPECT_TRUE(app.prompter.texts().first().contains(c.told)) << app.prompter.texts().first().toStdString();
        QFile log(app.dataFolder() + "/matelog.log");
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QString logged = QString::fromLatin1(log.readAll());
        EXPECT_EQ(logged.count("not one of a to p"), int(damaged.size())) << logged.toStdString();
        for (int b : damaged)
            EXPECT_TRUE(logged.contains(QString("the deal of board %1 in section A has the letters 'z!z'").arg(b)))
                << logged.toStdString();
        // The rest of each damaged deal is stored all the same.
        EXPECT_EQ(value("SELECT count(*) FROM HandRecord"), 6);
        // The bad third letter stands for the fifth and sixth spades, so North loses the 10 and
        // the 9 while the later cards keep their places.
        EXPECT_EQ(rows("SELECT NorthSpades FROM HandRecord WHERE Board = ?", {damaged.front()}).first().value(0).toString(),
                  "AKQJ8765432");
    }
}

TEST_F(FillTest, SettingsRowFromTheOptions)
{
    shape(3, 3, 2);
    BMOptionsRec &o = Terminals().BMOptions;
    // Read before the single options are set, or the club's values would overwrite them.
    ReadClubOptions(o);
    // The leading zeros matter: the PIN is compared as text further down, since as a number it
    // would be 42.
    o.BM2PINcode = "0042";
    o.BM2ViewHandrecord = -1;
    o.BM2NumberEntryEachRound = -1;
    o.BM2NumberEntryPreloadValues = -1;
    o.BM2NameSource = 2;
    Terminals().ShowInApp = -1;
    fill();
    const QSqlRecord r = rows("SELECT * FROM Settings").first();
    EXPECT_EQ(r.count(), 42);
    EXPECT_EQ(r.value("MemberNumbers").toInt(), -1);  // first session, member numbers on
    // Both number entry options were set to -1 above, yet the row gets 0 for them.
    EXPECT_EQ(r.value("BM2NumberEntryEachRound").toInt(), 0);
    EXPECT_EQ(r.value("BM2NumberEntryPreloadValues").toInt(), 0);
    EXPECT_EQ(r.value("BM2ViewHandrecord").toInt(), -1);
    EXPECT_EQ(r.value("BM2PINcode").toString(), "0042");  // in clear: the control software reads it
    EXPECT_EQ(r.value("BM2NameSource").toInt(), 2);
    EXPECT_EQ(r.value("AutopowerOffTime").toInt(), 20);
    EXPECT_EQ(r.value("ShowContract").toInt(), 1);
    EXPECT_EQ(value("SELECT ShowInApp FROM Session"), -1);
    // A PIN too long for its column is refused and reported; the row is kept.
    db.close();
    QFile::remove(bwsPath());
    // Four characters fit and five do not. Where a long title is cut, a long PIN is left out as
    // NULL and the fill returns false, with the other options still stored.
    o.BM2PINcode = "12345";
    app.prompter.clear();
    fill(false);
    EXPECT_EQ(value("SELECT count(*) FROM Settings WHERE BM2PINcode IS NULL AND ShowResults = -1"), 1);
    ASSERT_FALSE(app.prompter.texts().isEmpty());
    EXPECT_TRUE(app.prompter.texts().first().contains("Settings.BM2PINcode"));
}

TEST_F(FillTest, ReusedDatabaseGivesItsOptionsBack)
{
    saveSections(2, 3, 3, 2);
    s.EWMoveBeforePlay[1] = 0;
    s.EWMoveBeforePlay[2] = 3;
    Terminals().BMOptions.MemberNumbers = 0;
    Terminals().BMOptions.GroupSections = -1;
    Terminals().BMOptions.TreatNotPlayedAsAverage = -1;
    fill();
    ASSERT_TRUE(db.exec("UPDATE Settings SET ShowResults = 0, BM2Ranking = 2"));
    db.close();

    // GetSettings: three options, the PIN from the store, the East-West moves.
    Terminals().BMOptions.MemberNumbers = -1;
    Terminals().BMOptions.TreatNotPlayedAsAverage = 0;
    s.EWMoveBeforePlay = {};
    // The database has no section 5, so this entry has to survive the reading.
    s.EWMoveBeforePlay[5] = 4;
    // The club's PIN is the fallback while the store holds none; once 2468 is stored, that one
    // wins. The 0417 in the database is passed over both times.
    Terminals().BMOptionsClub.BM2PINcode = "7777";
    EXPECT_TRUE(GetSettings(s, Terminals(), bwsPath()));
    EXPECT_EQ(Terminals().BMOptions.MemberNumbers, 0);
    EXPECT_EQ(Terminals().BMOptions.TreatNotPlayedAsAverage, -1);
    EXPECT_EQ(Terminals().BMOptions.BM2PINcode, "7777");  // no PIN in the store
    EXPECT_EQ(s.EWMoveBeforePlay[1], 0);
    EXPECT_EQ(s.EWMoveBeforePlay[2], 3);
    EXPECT_EQ(s.EWMoveBeforePlay[5], 4);
    WriteStoredPin("2468");
    GetSettings(s, Terminals(), bwsPath());
    EXPECT_EQ(Terminals().BMOptions.BM2PINcode, "2468");

    // The traveller's full reading of the Settings row.
    TerminalState t;
    t.BMOptions.ResetBridgemates = 5;  // not a Settings column: untouched
    EXPECT_TRUE(ReadTerminalSettings(t, bwsPath()));
    EXPECT_EQ(t.BMOptions.ShowResults, 0);
    EXPECT_EQ(t.BMOptions.BM2Ranking, 2);
    // This reading takes the PIN from the Settings row, where GetSettings goes by the store.
    EXPECT_EQ(t.BMOptions.BM2PINcode, "0417");
    EXPECT_EQ(t.BMOptions.ResetBridgemates, 5);
}

TEST_F(FillTest, OlderDatabasesWithoutTwoColumnsAndEmptyValues)
{
    shape(3, 3, 2);
    fill();
    // A Settings table of an older version: without TreatNotPlayedAsAverage
    // and BM2TDCall, and with an empty flag.
    ASSERT_TRUE(db.exec("ALTER TABLE Settings DROP COLUMN TreatNotPlayedAsAverage"));
    ASSERT_TRUE(db.exec("ALTER TABLE Settings DROP COLUMN BM2TDCall"));
    ASSERT_TRUE(db.exec("UPDATE Settings SET LeadCard = NULL"));
    db.close();
    TerminalState t;
    // The -1 values show what is left alone: neither a missing column nor an empty flag may turn
    // them into 0.
    t.BMOptions.TreatNotPlayedAsAverage = -1;
    t.BMOptions.BM2TDCall = -1;
    t.BMOptions.LeadCard = -1;
    app.prompter.clear();
    // The missing columns are passed over in silence; it is the NULL flag that makes the reading
    // return false.
    EXPECT_FALSE(ReadTerminalSettings(t, bwsPath()));
    ASSERT_EQ(app.prompter.texts().size(), 1);  // only the empty flag is reported
    EXPECT_TRUE(app.prompter.texts().first().startsWith("frmTraveller\r\nInvalid use of Null"));
    EXPECT_EQ(t.BMOptions.TreatNotPlayedAsAverage, -1);
    EXPECT_EQ(t.BMOptions.BM2TDCall, -1);
    EXPECT_EQ(t.BMOptions.LeadCard, -1);
    app.prompter.clear();
    // GetSettings reads this option too, so with the column gone the 7 has to stay and no box may
    // appear.
    t.BMOptions.TreatNotPlayedAsAverage = 7;
    GetSettings(s, t, bwsPath());
    EXPECT_EQ(t.BMOptions.TreatNotPlayedAsAverage, 7);
    EXPECT_TRUE(app.prompter.texts().isEmpty());
}

TEST_F(FillTest, RewritingTheSettingsRow)
{
    shape(3, 3, 2);
    fill();
    BMOptionsRec o = Terminals().BMOptions;
    o.ShowResults = -1;
    o.BM2PINcode = "9999";
    EXPECT_TRUE(RewriteSettingsRow(bwsPath(), o, 1));
    EXPECT_EQ(value("SELECT count(*) FROM Settings"), 1);
    EXPECT_EQ(value("SELECT ShowResults FROM Settings"), -1);
    EXPECT_EQ(value("SELECT BM2PINcode FROM Settings"), 9999);
    // The star after DELETE is Access syntax that SQLite itself rejects; TerminalsDb accepts it.
    ASSERT_TRUE(db.exec("DELETE * FROM Settings"));
    app.prompter.clear();
    EXPECT_FALSE(RewriteSettingsRow(bwsPath(), o, 1));
    EXPECT_TRUE(app.prompter.lastText().contains("No current record."));
}

TEST_F(FillTest, NothingGoesOnAsIfAFailedStepHadWorked)
{
    shape(3, 3, 2);
    // No database: the fill, the reuse and both readings say so.
    const QString none = app.dataFolder() + "/RES2026/none.bws";
    EXPECT_FALSE(FillTerminalsDatabase(s, Terminals(), none));
    EXPECT_FALSE(GetSettings(s, Terminals(), none));
    EXPECT_FALSE(ReadTerminalSettings(Terminals(), none));
    // Opening a missing file in SQLite creates it by default, so this checks that none of the
    // three calls left an empty database behind.
    EXPECT_FALSE(QFile::exists(none));
    for (const QString &text : app.prompter.texts())
        EXPECT_TRUE(text.contains("Could not find file")) << text.toStdString();

    // A reused database whose sections are gone cannot give them back.
    fill();
    ASSERT_TRUE(db.exec("DELETE * FROM Section"));
    app.prompter.clear();
    EXPECT_FALSE(GetSettings(s, Terminals(), bwsPath()));
    EXPECT_TRUE(app.prompter.lastText().contains("No current record."));
}
