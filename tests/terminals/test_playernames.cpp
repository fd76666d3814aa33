// Player numbers entered at the tables become names; the session's names go
// back to the tables; the count of names still missing; the terminals' own
// names database; the control software's command line; round data rewrites.
#include "core/safefile.h"
#include "ebu/ebureference.h"
#include "filesizelimit.h"
#include "settingsfaults.h"
#include "members/membersfile.h"
#include "receivefixture.h"
#include "terminals/controlstart.h"
#include "terminals/playernames.h"

class PlayerNamesTest : public ReceiveTest {
protected:
    void SetUp() override
    {
        ReceiveTest::SetUp();
        MembersTable &m = TheMembers();
        m.NumMembers = 3;
        m.MemberNames = QStringList{QString(), "Ann Able", "Bo", "Cyril Catherington-Smythe"};
        m.Members.clear();
        EbuTables &e = TheEbuTables();
        e = EbuTables{};
        EBUMemberRecord r;
        r.EBUNumber = 12345;
        r.FirstName = "Eve";
        r.Surname = "Ebuer";
        e.EBUMembers.push_back(r);
        r.EBUNumber = 5003;
        r.FirstName = "Low";
        r.Surname = "Number";
        e.EBUMembers.push_back(r);
        e.NumEBUMembers = 2;
        e.rebuildIndexes();
        Terminals().VisitorNames = QStringList{QString(), "Vera Visitor"};
        Terminals().NumVisitors = 1;
    }
    void TearDown() override
    {
        TheMembers() = MembersTable{};
        TheEbuTables() = EbuTables{};
        ReceiveTest::TearDown();
    }
    void seat(int table, const char *dir, const QString &number, const QString &name = {})
    {
        ASSERT_TRUE(db.exec("UPDATE PlayerNumbers SET Number = ?, Name = ?, Processed = FALSE, TimeLog = ? "
                            "WHERE Section = 1 AND \"Table\" = ? AND Direction = ?",
                            {number, name, QDateTime(QDate(2026, 12, 14), QTime(19, 2)), table, QString(dir)}));
    }
    QString nameAt(int table, const char *dir)
    {
        const int pair = PairForSeat(s, table, dir, 1);
        return s.PlayerNames(PlayerRowForPair(s, pair, dir), 1).toText();
    }
    QStringList log;
};

TEST_F(PlayerNamesTest, NumbersBecomeNames)
{
    setUpSession();
    s.UseEBU = -1;
    seat(1, "N", "1");
    seat(1, "S", "0", "Typed Name");
    seat(1, "E", "5001", "Ignored");
    seat(1, "W", "12345");
    seat(2, "N", "5002", "Keep Me");
    seat(2, "S", "abc", "Non Num");
    seat(2, "E", "10000", "Ten Thousand");
    seat(2, "W", "99999", "Not Listed");
    const NamesResult r = ReadPlayerNumbers(s, t(), false, [this](const QString &l) { log << l; });
    ASSERT_TRUE(r.ok) << r.invalidSeat.toStdString();
    EXPECT_EQ(log, QStringList{"Reading Player Numbers"});
    EXPECT_EQ(nameAt(1, "N"), "Ann Able");
    EXPECT_EQ(nameAt(1, "S"), "Typed Name");
    EXPECT_EQ(nameAt(1, "E"), "Vera Visitor");
    EXPECT_EQ(nameAt(1, "W"), "Eve Ebuer");
    EXPECT_EQ(nameAt(2, "N"), "Keep Me");
    EXPECT_EQ(nameAt(2, "S"), "Non Num");
    EXPECT_EQ(nameAt(2, "E"), "Ten Thousand");
    EXPECT_EQ(nameAt(2, "W"), "Not Listed");
    EXPECT_EQ(t().PlayerNumbersRead, -1);
    EXPECT_EQ(unmarked(), 0);
    DbRows rows;
    ASSERT_TRUE(db.select("SELECT count(*) FROM PlayerNumbers WHERE Processed = FALSE", rows));
    EXPECT_EQ(rows.first().value(0).toInt(), 0);

    // EBU numbers are kept, and survive the section being read again.
    const int w1 = PlayerRowForPair(s, PairForSeat(s, 1, "W", 1), "W");
    const int e2 = PlayerRowForPair(s, PairForSeat(s, 2, "E", 1), "E");
    const int w2 = PlayerRowForPair(s, PairForSeat(s, 2, "W", 1), "W");
    EXPECT_EQ(s.PlayerEBU(w1), "12345");
    EXPECT_EQ(s.PlayerEBU(e2), "10000");
    EXPECT_EQ(s.PlayerEBU(w2), "99999");
    ASSERT_TRUE(LoadResultsFile(s));
    EXPECT_EQ(s.PlayerNames(w1, 1).toText(), "Eve Ebuer");  // saved with the section
    RestoreTableEBU(s, t());
    EXPECT_EQ(s.PlayerEBU(w1), "12345");

    // Ignoring membership numbers: the typed name; an empty one changes nothing.
    seat(1, "N", "1", "Typed Instead");
    seat(1, "S", "2", "");
    ASSERT_TRUE(ReadPlayerNumbers(s, t(), true, {}).ok);
    EXPECT_EQ(nameAt(1, "N"), "Typed Instead");
    EXPECT_EQ(nameAt(1, "S"), "Typed Name");
}

// The members file of a new data folder: 200 rows, every one empty.
static void NewDataFolderMembers(const QString &dataFolder)
{
    MembersTable &m = TheMembers();
    m = MembersTable{};
    m.MembersPath = dataFolder + "/Membersh.dat";
    m.NumMembers = 200;
    m.clear(13, 200);
    ASSERT_TRUE(SaveMembersFile(m, 200, 13, "14/12/2026"));
    LoadMembersFile();
    ASSERT_EQ(TheMembers().NumMembers, 200);
}

// An empty row of the members file is no member: the name keyed at the
// table, a visitor's or an EBU member's name stands for its number.
// A reading replaces only the EBU numbers of the players the tables give: a
// number typed in the names window stays for a seat the tables gave nobody
// or the same player, and goes with a player the tables replaced.
TEST_F(PlayerNamesTest, EBUNumbersTypedInTheNamesWindowSurviveAReading)
{
    setUpSession();
    s.UseEBU = -1;
    auto row = [this](int table, const char *dir) { return PlayerRowForPair(s, PairForSeat(s, table, dir, 1), dir); };
    const struct {
        int table;
        const char *dir;
        QString typedName, typedEbu;  // in the names window
        QString keyedNumber, keyedName;  // at the table
        QString ebu;  // after the reading
    } cases[] = {
        {2, "N", "Gus Guest", "88888888", "", "", "88888888"},        // the table gave nobody
        {2, "S", "Nell Nonmember", "654321", "", "Nell Nonmember", "654321"},  // the same player
        {1, "S", "Old Player", "222222", "", "New Player", ""},      // another player
        {1, "N", "Old Player", "222222", "12345", "", "12345"},      // a number keyed
    };
    for (const auto &c : cases) {
        s.PlayerNames(row(c.table, c.dir), 1) = Value(c.typedName);
        s.PlayerEBU(row(c.table, c.dir)) = c.typedEbu;
        seat(c.table, c.dir, c.keyedNumber, c.keyedName);
    }
    ASSERT_TRUE(ReadPlayerNumbers(s, t(), false, {}).ok);
    for (const auto &c : cases)
        EXPECT_EQ(s.PlayerEBU(row(c.table, c.dir)), c.ebu) << c.table << c.dir;
    // Read again, nothing new at the tables: still the same.
    ASSERT_TRUE(ReadPlayerNumbers(s, t(), false, {}).ok);
    for (const auto &c : cases)
        EXPECT_EQ(s.PlayerEBU(row(c.table, c.dir)), c.ebu) << c.table << c.dir;
}

TEST_F(PlayerNamesTest, AnEmptyMemberRowIsNoMember)
{
    NewDataFolderMembers(app.dataFolder());
    const struct {
        double number;
        const char *typed;
        const char *name;
    } fresh[] = {
        {101, "Ann Table", "Ann Table"}, {107, "Gus Table", "Gus Table"}, {150, "", ""},
        {200, "Last Row", "Last Row"},   {201, "Above", "Above"},         {5001, "", "Vera Visitor"},
    };
    for (const auto &c : fresh)
        EXPECT_EQ(NameFromNumber(t(), c.typed, c.number, false), c.name) << c.number;

    // Members files long enough to reach the visitors' and the EBU numbers.
    MembersTable &m = TheMembers();
    m.NumMembers = 12400;
    m.MemberNames = QStringList(12401, QStringLiteral(" "));
    m.MemberNames[2] = "Bo Named";
    const struct {
        double number;
        const char *typed;
        const char *name;
    } long_[] = {
        {2, "Typed", "Bo Named"},           // a member with a name still wins
        {3, "Typed", "Typed"},              {5001, "Typed", "Vera Visitor"},
        {5002, "Typed", "Typed"},           {12345, "Typed", "Eve Ebuer"},
        {12346, "Typed", "Typed"},
    };
    for (const auto &c : long_)
        EXPECT_EQ(NameFromNumber(t(), c.typed, c.number, false), c.name) << c.number;
}

// Players keying 101 to 107 with their names at the tables on a new data
// folder: every name is read, none counts as still to enter.
TEST_F(PlayerNamesTest, NamesKeyedForEmptyMemberRowsAreRead)
{
    setUpSession();
    NewDataFolderMembers(app.dataFolder());
    QStringList keyed;
    for (int table = 1; table <= 7; ++table) {
        keyed << QString("North %1").arg(table);
        seat(table, "N", QString::number(100 + table), keyed.last());
        seat(table, "S", QString::number(200 + table), QString("South %1").arg(table));
        seat(table, "E", QString::number(210 + table), QString("East %1").arg(table));
        seat(table, "W", QString::number(220 + table), QString("West %1").arg(table));
    }
    ASSERT_TRUE(ReadPlayerNumbers(s, t(), false, {}).ok);
    for (int table = 1; table <= 7; ++table)
        EXPECT_EQ(nameAt(table, "N"), keyed[table - 1]);
    bool warning = true;
    EXPECT_EQ(HowManyVisitors(s, &warning), "Names entry complete.");
    EXPECT_FALSE(warning);
    SessionState saved;
    saved.SessionDate = s.SessionDate;
    BuildResultsFileName(saved);
    ASSERT_TRUE(LoadResultsFile(saved));
    EXPECT_EQ(saved.PlayerNames(PairForSeat(s, 1, "N", 1), 1).toText(), "North 1");
}

// A program that starts again knows no visitors until it reads them: the
// reading of the tables' numbers reads them first, from the names database.
TEST_F(PlayerNamesTest, VisitorsAreKnownBeforeANumberIsRead)
{
    setUpSession();
    t().TerminalDbPath = app.dataFolder() + "/Bridgemate/BMPlayerDB.mdb";
    ASSERT_TRUE(CreatePlayerDatabase(t().TerminalDbPath));
    {
        TerminalsDb names;
        ASSERT_TRUE(names.open(t().TerminalDbPath));
        ASSERT_TRUE(names.exec("INSERT INTO PlayerNameDatabase (ID, Name) VALUES (1, 'Ann Able'), "
                               "(5001, 'First Visitor'), (5002, 'Second Visitor')"));
    }
    // As a fresh run has it.
    t().VisitorNames = QStringList{QString()};
    t().NumVisitors = 0;
    seat(1, "E", "5001");
    seat(1, "W", "5002");
    ASSERT_TRUE(ReadPlayerNumbers(s, t(), false, {}).ok);
    EXPECT_EQ(nameAt(1, "E"), "First Visitor");
    EXPECT_EQ(nameAt(1, "W"), "Second Visitor");
    EXPECT_EQ(t().NumVisitors, 2);

    // Visitors added in this run (the visitors' window) are not read over.
    t().VisitorNames << "Third Visitor";
    t().NumVisitors = 3;
    seat(2, "E", "5003");
    ASSERT_TRUE(ReadPlayerNumbers(s, t(), false, {}).ok);
    EXPECT_EQ(nameAt(2, "E"), "Third Visitor");
}

TEST_F(PlayerNamesTest, NamesGoBackToTheTables)
{
    setUpSession();
    const int n1 = PairForSeat(s, 1, "N", 1);
    s.PlayerNames(n1, 1) = Value("Ann Able");
    s.PlayerNames(n1 + s.NumPairs, 1) = Value("A very long name indeed here");
    const int e1 = PairForSeat(s, 1, "E", 1);
    s.PlayerNames(e1, 1) = Value("X");
    SaveResultsFile(s);
    ASSERT_TRUE(CheckUpdatedNames(s, t()).ok);
    DbRows rows;
    ASSERT_TRUE(db.select("SELECT Direction, Name, Number, Updated FROM PlayerNumbers WHERE Section = 1 AND "
                          "\"Table\" = 1 ORDER BY Direction",
                          rows));
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].value(1).toString(), "");  // E: one character is never sent
    EXPECT_EQ(rows[1].value(1).toString(), "Ann Able");
    EXPECT_EQ(rows[1].value(2).toString(), "1");  // the member's number
    EXPECT_NE(rows[1].value(3).toInt(), 0);
    EXPECT_EQ(rows[2].value(1).toString(), "A very long name i");
    EXPECT_EQ(rows[2].value(1).toString().size(), 18);
}

TEST_F(PlayerNamesTest, NamesStillToEnter)
{
    setUpSession();
    bool warning = false;
    for (int row = 1; row <= 2 * s.NumPairs; ++row)
        s.PlayerNames(row, 1) = Value(QString("Player %1").arg(row));
    EXPECT_EQ(HowManyVisitors(s, &warning), "Names entry complete.");
    EXPECT_FALSE(warning);
    s.PlayerNames(2, 1) = Value(" Player 1 ");
    s.PlayerNames(3, 1) = Value("player 1");
    s.PlayerNames(5, 1) = Value("");
    EXPECT_EQ(HowManyVisitors(s, &warning),
              "Player 1 appears more than once\r\n1 name needs entering.\r\nClick on 'Check Names' to enter them");
    EXPECT_TRUE(warning);
    s.PlayerNames(6, 1) = Value("");
    EXPECT_TRUE(HowManyVisitors(s, &warning).endsWith("2 names need entering.\r\nClick on 'Check Names' to enter them"));
}

TEST_F(PlayerNamesTest, TheTerminalsNamesDatabase)
{
    setUpSession();
    Options().Affiliated = -1;
    t().TerminalDbPath = app.dataFolder() + "/BMPlayerDB.mdb";
    ASSERT_TRUE(TerminalsDb::createFile(t().TerminalDbPath));
    {
        TerminalsDb names;
        ASSERT_TRUE(names.open(t().TerminalDbPath));
        ASSERT_TRUE(names.exec("CREATE TABLE PlayerNameDatabase (ID INTEGER, Name TEXT)"));
        ASSERT_TRUE(names.exec("INSERT INTO PlayerNameDatabase (ID, Name) VALUES (5002, 'Second Visitor'), "
                               "(5004, 'Fourth Visitor'), (77, 'Old Row')"));
    }
    Options().BridgemateType = 1;
    QDir().mkpath(app.dataFolder() + "/bp/data");
    Options().BMProExe = app.dataFolder() + "/bp/bpc.exe";
    int shown = 0;
    ASSERT_TRUE(BuildNamesDatabase(s, t(), [&] { ++shown; }));
    EXPECT_EQ(shown, 0);  // not a new database
    EXPECT_EQ(t().NumVisitors, 4);
    EXPECT_EQ(t().VisitorNames.value(2), "Second Visitor");
    ASSERT_TRUE(BuildNamesDatabase(s, t(), {}));  // a second rebuild adds nothing twice

    TerminalsDb names;
    ASSERT_TRUE(names.open(t().TerminalDbPath));
    DbRows rows;
    ASSERT_TRUE(names.select("SELECT ID, Name FROM PlayerNameDatabase ORDER BY rowid", rows));
    QStringList got;
    for (const QSqlRecord &r : rows)
        got << r.value(0).toString() + "=" + r.value(1).toString();
    // The EBU member numbered 5003 came back as a visitor at the second rebuild.
    EXPECT_EQ(got.join('|').toStdString(), "1=Ann Able|3=Cyril Catherington|5002=Second Visitor|5003=Low Number|"
                                           "5004=Fourth Visitor|12345=Eve Ebuer|5003=Low Number");
    ASSERT_TRUE(db.select("SELECT count(*) FROM PlayerNames", rows));
    EXPECT_EQ(rows.first().value(0).toInt(), 6);
    QFile csv(app.dataFolder() + "/bp/data/dbase.csv");
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readAll().toStdString(), "1,,Ann Able\r\n3,,Cyril Catherington\r\n5002,,Second Visitor\r\n"
                                           "5003,,Low Number\r\n5004,,Fourth Visitor\r\n12345,,Eve Ebuer\r\n"
                                           "5003,,Low Number\r\n");
    Options().BridgemateType = 0;
    Options().Affiliated = 0;
}

TEST(ControlStart, CommandLines)
{
    TerminalState t;
    t.NewBwsFile = -1;
    EXPECT_EQ(ControlArguments("P", ControlSwitches(t, false), 0), " /f:[P] /s /r");
    t.BMOptions.HandRecordSections = "2,4";
    EXPECT_EQ(ControlArguments("P", ControlSwitches(t, false), 0), " /f:[P] /s /r /h:[2,4]");
    t.NewBwsFile = 0;
    t.BMOptions.StartMinimized = -1;
    EXPECT_EQ(ControlArguments("P", ControlSwitches(t, false), 0), " /f:[P] /m /r");
    EXPECT_EQ(ControlArguments("P", ControlSwitches(t, false), 1), " /f:[\"P\"] /m /r");
    t.BMOptions.StartMinimized = 0;
    t.NewBwsFile = -1;
    t.BMUseBoth = -1;
    EXPECT_EQ(ControlArguments("P", ControlSwitches(t, true), 0), " /f:[P] /r /pi");
    EXPECT_EQ(ControlSwitches(t, false), "/s /r /h:[2,4] /pi");
}

// The control software's settings when its settings file cannot take them
// (another program holds it, or the disk is full): the four go in one write,
// so the file stays as it was, and the failure is told once, naming the file
// and the cause.
TEST(ControlStart, TheControlSoftwaresSettingsNotWrittenAreToldOnce)
{
    if (SettingsLockHolder::HoldIfAsked())
        return;
    if (RunInLimitedChild())
        return;
    for (SettingsFault f : {SettingsFault::LockHeld, SettingsFault::DiskFull}) {
        SCOPED_TRACE(::testing::PrintToString(f));
        TestApp app;
        SettingsStore store(app.settingsFolder());
        App().settings = &store;
        ASSERT_TRUE(store.save(RfcmAppName, "Settings", "Scenario", app.dataFolder() + "/" + QString(400, 'x')));
        InjectedSettingsFault::PadBeyondTheLimit(store, RfcmAppName);
        const QString path = store.fileName(RfcmAppName);
        const QByteArray before = ReadWholeFile(path).value_or("");
        QString told;
        {
            InjectedSettingsFault fault(f, store, RfcmAppName);
            told = fault.told("frmUseBridgemate");
            WriteControlSettings();
        }
        App().settings = nullptr;
        EXPECT_TRUE(ReadWholeFile(path).value_or("") == before) << "the settings file was changed";
        ASSERT_EQ(app.prompter.texts().size(), 1) << app.prompter.texts().join("|").toStdString();
        EXPECT_TRUE(app.prompter.texts()[0].startsWith(told)) << app.prompter.texts()[0].toStdString();
    }
}

TEST_F(PlayerNamesTest, RoundDataRewrittenFromARound)
{
    setUpSession();
    ASSERT_EQ(s.Winners, 2);
    s.Phantom = s.NumTables + s.Movement(2, 3, 2);  // an East-West pair sits out
    s.BMUpdateFromRound = 3;
    s.BMUpdate = -1;
    s.RoundBoards.redim(s.NumRounds);
    for (int r = 1; r <= s.NumRounds; ++r)
        s.RoundBoards(r) = s.BoardsPerRound;
    s.RoundNotPlayed(5) = 1;
    ASSERT_TRUE(db.exec("UPDATE RoundData SET NSPair = 99 WHERE Round = 2"));
    UpdateRoundData(s, t());
    EXPECT_EQ(s.BMUpdate, 0);
    EXPECT_EQ(app.prompter.lastText(), "The Bridgemates have been updated from round 3");
    DbRows rows;
    ASSERT_TRUE(db.select("SELECT NSPair, EWPair FROM RoundData WHERE \"Table\" = 2 AND Round = 3", rows));
    EXPECT_EQ(rows.first().value(1).toInt(), 0);
    ASSERT_TRUE(db.select("SELECT count(*) FROM RoundData WHERE Round = 5 AND (NSPair <> 0 OR EWPair <> 0)", rows));
    EXPECT_EQ(rows.first().value(0).toInt(), 0);
    ASSERT_TRUE(db.select("SELECT count(*) FROM RoundData WHERE Round = 2 AND NSPair = 99", rows));
    EXPECT_EQ(rows.first().value(0).toInt(), s.NumTables);  // earlier rounds untouched
    ASSERT_TRUE(db.select("SELECT count(*) FROM Tables WHERE UpdateFromRound = 3", rows));
    EXPECT_EQ(rows.first().value(0).toInt(), s.NumTables);
}

TEST_F(PlayerNamesTest, RoundDataOfCutRoundsWithdrawnPairsAndOtherSections)
{
    setUpSession();
    ASSERT_EQ(s.Winners, 2);
    ASSERT_EQ(s.BoardsPerRound, 2);
    // Another section's rows, which the rewrite must leave alone.
    ASSERT_TRUE(db.exec("INSERT INTO RoundData (Section, \"Table\", Round, NSPair, EWPair, LowBoard, HighBoard) "
                        "VALUES (2, 1, 5, 99, 98, 1, 3)"));
    ASSERT_TRUE(db.exec("INSERT INTO Tables (Section, \"Table\", UpdateFromRound) VALUES (2, 1, 0)"));
    s.CurSession = 2;
    s.Sess2Withdrawn.redim(s.NumPairs);
    s.Sess2Withdrawn(5) = 1;
    s.Phantom = 0;
    s.RoundBoards.redim(s.NumRounds);
    for (int r = 1; r <= s.NumRounds; ++r)
        s.RoundBoards(r) = s.BoardsPerRound;
    s.RoundBoards(4) = 1;
    s.BMUpdateFromRound = 4;
    UpdateRoundData(s, t());

    DbRows rows;
    ASSERT_TRUE(db.select("SELECT Round, \"Table\", NSPair, EWPair, LowBoard, HighBoard FROM RoundData "
                          "WHERE Section = 1 AND Round >= 4",
                          rows));
    ASSERT_EQ(rows.size(), (s.NumRounds - 3) * s.NumTables);
    for (const QSqlRecord &row : rows) {
        const int r = row.value(0).toInt(), tb = row.value(1).toInt();
        const int set = s.Movement(tb, r, 0);
        const bool withdrawn = s.Movement(tb, r, 1) == 5 || s.NumTables + s.Movement(tb, r, 2) == 5;
        EXPECT_EQ(row.value(2).toInt(), withdrawn ? 0 : s.Movement(tb, r, 1)) << r << "/" << tb;
        EXPECT_EQ(row.value(3).toInt(), withdrawn ? 0 : s.Movement(tb, r, 2)) << r << "/" << tb;
        EXPECT_EQ(row.value(4).toInt(), (set - 1) * 2 + 1) << r << "/" << tb;
        EXPECT_EQ(row.value(5).toInt(), (set - 1) * 2 + (r == 4 ? 1 : 2)) << r << "/" << tb;
        if (r == 4 && set == 2) {  // one board of set 2 in the cut round
            EXPECT_EQ(row.value(4).toInt(), 3);
            EXPECT_EQ(row.value(5).toInt(), 3);
        }
    }
    ASSERT_TRUE(db.select("SELECT count(*) FROM RoundData WHERE Section = 1 AND Round >= 4 AND NSPair = 0", rows));
    EXPECT_EQ(rows.first().value(0).toInt(), s.NumRounds - 3);  // pair 5 sits North-South every round
    ASSERT_TRUE(db.select("SELECT NSPair, EWPair, LowBoard, HighBoard FROM RoundData WHERE Section = 2", rows));
    EXPECT_EQ(rows.first().value(0).toInt(), 99);
    EXPECT_EQ(rows.first().value(3).toInt(), 3);
    ASSERT_TRUE(db.select("SELECT UpdateFromRound FROM Tables WHERE Section = 2", rows));
    EXPECT_EQ(rows.first().value(0).toInt(), 0);
    ASSERT_TRUE(db.select("SELECT MissingPair FROM Section WHERE ID = 1", rows));
    EXPECT_EQ(rows.first().value(0).toInt(), 0);

    // One winner: the phantom pair is the section's missing pair.
    s.Winners = 1;
    s.Phantom = 9;
    UpdateRoundData(s, t());
    ASSERT_TRUE(db.select("SELECT MissingPair FROM Section WHERE ID = 1", rows));
    EXPECT_EQ(rows.first().value(0).toInt(), 9);
}
