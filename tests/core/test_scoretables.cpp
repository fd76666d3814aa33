// The score tables file and the built-in tables.
#include "core/scoretables.h"
#include "testapp.h"

#include <QFile>
#include <gtest/gtest.h>
#include <set>

namespace {

// Every duplicate score a declaring side can get, worked out trick by trick
// from the scoring table: made contracts and defeated ones kept apart.
struct Possible {
    // As sets, these keep a total once however many contracts give it. Penalties are held as
    // positive numbers.
    std::set<int> made;
    std::set<int> down;
};

// Goes through each level, strain and number of tricks for one vulnerability, with dbl 0 for
// undoubled, 1 for doubled and 2 for redoubled.
Possible PossibleScores(bool vul, int dbl)
{
    Possible p;
    const int mult = 1 << dbl;  // 1, 2, 4
    for (int level = 1; level <= 7; ++level) {
        for (const char *strain : {"C", "D", "H", "S", "N"}) {
            const int perTrick = (*strain == 'C' || *strain == 'D') ? 20 : 30;
            for (int tricks = 6 + level; tricks <= 13; ++tricks) {
                // The first trick in no trumps counts 40 and the others 30, so three no trumps
                // make 40 + 30 + 30 = 100. Doubling multiplies this part, which can lift a part
                // score to game: two spades doubled give 60 * 2 = 120.
                int contract = 0;
                for (int t = 1; t <= level; ++t)
                    contract += (*strain == 'N' && t == 1 ? 40 : perTrick) * mult;
                int score = contract;
                // Game is judged on the doubled contract tricks alone, without overtricks. Four
                // spades undoubled give 120 + 300 = 420, or 620 when vulnerable.
                score += contract >= 100 ? (vul ? 500 : 300) : 50;
                // The slam bonus comes on top of the game bonus: seven no trumps undoubled and not
                // vulnerable give 220 + 300 + 1000 = 1520.
                if (level == 6)
                    score += vul ? 750 : 500;
                else if (level == 7)
                    score += vul ? 1500 : 1000;
                // 50 for making a doubled contract, 100 for a redoubled one.
                score += dbl * 50;
                // Runs once for each trick above the contract. Undoubled it earns the strain's
                // trick value; doubled not vulnerable 100 * 2 / 2 = 100, and redoubled 200.
                for (int over = 7 + level; over <= tricks; ++over)
                    score += dbl == 0 ? perTrick : (vul ? 200 : 100) * mult / 2;
                p.made.insert(score);
            }
            // From one trick short down to no tricks at all, so seven-level contracts reach the
            // full 13 down.
            for (int tricks = 0; tricks < 6 + level; ++tricks) {
                int under = 6 + level - tricks;
                int penalty = 0;
                // Undertricks are priced one at a time because doubled ones grow dearer. Three
                // down doubled cost 100 + 200 + 200 = 500 not vulnerable and 200 + 300 + 300 = 800
                // vulnerable; from the fourth on it is 300 either way.
                for (int k = 1; k <= under; ++k) {
                    if (dbl == 0)
                        penalty += vul ? 100 : 50;
                    else if (k == 1)
                        penalty += (vul ? 200 : 100) * mult / 2;
                    else if (k <= 3 && !vul)
                        penalty += 200 * mult / 2;
                    else
                        penalty += 300 * mult / 2;
                }
                p.down.insert(penalty);
            }
        }
    }
    return p;
}

// Puts the separator between the numbers only; a caller that wants a closing line end adds it.
QByteArray Numbers(const QList<int> &numbers, const QString &separator)
{
    QStringList items;
    for (int n : numbers)
        items << QString::number(n);
    return items.join(separator).toLatin1();
}

// The file closes when this returns, so the bytes are on disk before the reader opens it.
void WriteScores(const TestApp &app, const QByteArray &bytes)
{
    QFile f(app.dataFolder() + "/scores.csv");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

// Rows 0 to 66 hold made scores and rows 67 to 79 the penalties for 1 to 13 down. The check goes
// both ways: a listed score must be possible, and a possible one must be listed.
TEST(ScoreTables, EveryRowIsAScoreThatCanOccur)
{
    const ScoreTables t = StandardScoreTables();
    for (int vul = 0; vul < 2; ++vul) {
        for (int dbl = 0; dbl < 3; ++dbl) {
            const Possible p = PossibleScores(vul == 1, dbl);
            const auto &rows = t.ScoreTable[vul][dbl];
            std::set<int> listed;
            for (int row = 0; row < 67; ++row) {
                EXPECT_TRUE(p.made.count(rows[row])) << vul << dbl << " row " << row << ": " << rows[row];
                // Equal neighbours are allowed, since a table with fewer than 67 different made
                // scores has to repeat some to fill its rows.
                if (row > 0) {
                    EXPECT_LE(rows[row - 1], rows[row]) << "rows ascend";
                }
                listed.insert(rows[row]);
            }
            EXPECT_EQ(listed, p.made) << "every made score is listed, vul " << vul << " dbl " << dbl;
            // One down is in row 67 and thirteen down in row 79.
            for (int down = 1; down <= 13; ++down)
                EXPECT_TRUE(p.down.count(rows[66 + down])) << rows[66 + down];
            EXPECT_EQ(std::set<int>(rows + 67, rows + 80), p.down);
        }
    }
    // The vulnerable doubled made contracts fill all 67 rows.
    EXPECT_EQ(PossibleScores(true, 1).made.size(), 67u);
}

// The made flag picks the part of the table to search, since the same number can be a made score
// in one and a penalty in the other.
struct KnownScore {
    int vul;
    int dbl;
    int score;
    bool made;
};

// These scores are written out by hand, so they also catch a mistake that PossibleScores and the
// tables might share.
TEST(ScoreTables, KnownScoresAreWhereTheyBelong)
{
    const ScoreTables t = StandardScoreTables();
    auto has = [&](const KnownScore &k) {
        const auto &rows = t.ScoreTable[k.vul][k.dbl];
        return k.made ? std::count(rows, rows + 67, k.score) > 0 : std::count(rows + 67, rows + 80, k.score) > 0;
    };
    const KnownScore present[] = {
        {0, 0, 420, true}, {0, 0, 70, true},  {0, 1, 470, true},  {0, 2, 1080, true}, {0, 1, 560, true},
        {0, 2, 560, true}, {1, 0, 620, true}, {1, 2, 2980, true}, {0, 0, 50, false}, {1, 1, 800, false},
        {0, 1, 500, false}, {1, 2, 7600, false}, {0, 0, 1520, true},
    };
    for (const auto &k : present)
        EXPECT_TRUE(has(k)) << k.vul << " " << k.dbl << " " << k.score;
    // 420 belongs to the side that isn't vulnerable and 620 to the vulnerable one, so tables under
    // the wrong vulnerability index fail here.
    const KnownScore absent[] = {
        {0, 0, 410, true}, {0, 0, 470, true}, {0, 0, 620, true}, {0, 1, 420, true}, {1, 0, 420, true},
    };
    for (const auto &k : absent)
        EXPECT_FALSE(has(k)) << k.vul << " " << k.dbl << " " << k.score;
    EXPECT_EQ(t.ImpTable[0], 10);
    EXPECT_EQ(t.ImpTable[12], 740);
    EXPECT_EQ(t.ImpTable[24], 9999);
    // Entries must rise strictly with the band in column 0, and from column to column between 1
    // and 11. Column 0 isn't compared with column 1.
    for (int band = 0; band < 8; ++band) {
        if (band > 0) {
            EXPECT_LT(t.VPTableOld[0][band - 1], t.VPTableOld[0][band]);
        }
        for (int col = 2; col <= 11; ++col)
            EXPECT_LT(t.VPTableOld[col - 1][band], t.VPTableOld[col][band]);
    }
}

TEST(ScoreTables, ShippedFileHoldsTheStandardTables)
{
    QFile f(QString(TALVIDOR_SHIPPED_DATA) + "/scores.csv");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ScoreTables read;
    auto r = ParseScoreTables(f.readAll(), read);
    ASSERT_EQ(r.stage, ScoreTablesRead::Ok) << r.errorDescription.toStdString();
    // Compared as flat lists of numbers, which covers all the tables in one check.
    EXPECT_EQ(ScoreTablesNumbers(read), ScoreTablesNumbers(StandardScoreTables()));
}

// The stage tells how far the reading got, the description why it stopped.
struct FileCase {
    const char *name;
    QByteArray bytes;
    ScoreTablesRead::Stage stage;
    const char *description;
};

// The scores take the first 2 * 3 * 80 = 480 of the 601 numbers. A failure among them gives
// CannotFind; one after them gives NeedsUpdating, hence the cases with 479 and 480 numbers.
TEST(ScoreTables, ReaderStagesAndErrors)
{
    const QList<int> all = ScoreTablesNumbers(StandardScoreTables());
    QByteArray oneLine = Numbers(all, ",");
    QByteArray perLine = Numbers(all, "\r\n") + "\r\n";
    // A comma followed by a line end must count as one separator, not as an empty item between
    // two.
    QByteArray mixed = Numbers(all.mid(0, 300), ",\r\n") + "\n" + Numbers(all.mid(300), " , ");
    QList<int> withText = all;
    // Reading stops after number 601, so the junk behind it is never parsed. "ten" stands in place
    // of number 491, past the scores. 40000 is beyond 32767 and fails at the first number.
    const FileCase cases[] = {
        {"one line", oneLine, ScoreTablesRead::Ok, ""},
        {"one per line", perLine, ScoreTablesRead::Ok, ""},
        {"mixed separators", mixed, ScoreTablesRead::Ok, ""},
        {"extra data after 601", oneLine + ",1,2,junk\r\nmore", ScoreTablesRead::Ok, ""},
        {"600 numbers", Numbers(all.mid(0, 600), ","), ScoreTablesRead::NeedsUpdating, "Input past end of file"},
        {"480 numbers", Numbers(all.mid(0, 480), ","), ScoreTablesRead::NeedsUpdating, "Input past end of file"},
        {"479 numbers", Numbers(all.mid(0, 479), ","), ScoreTablesRead::CannotFind, "Input past end of file"},
        {"empty", QByteArray(), ScoreTablesRead::CannotFind, "Input past end of file"},
        {"text among the scores", "50,abc," + oneLine, ScoreTablesRead::CannotFind, "Type mismatch"},
        {"text among the IMPs", Numbers(all.mid(0, 490), ",") + ",ten," + Numbers(all.mid(491), ","),
         ScoreTablesRead::NeedsUpdating, "Type mismatch"},
        {"too large", "40000," + oneLine, ScoreTablesRead::CannotFind, "Overflow"},
    };
    for (const auto &c : cases) {
        ScoreTables t;
        auto r = ParseScoreTables(c.bytes, t);
        EXPECT_EQ(r.stage, c.stage) << c.name;
        EXPECT_EQ(r.errorDescription, QString::fromLatin1(c.description)) << c.name;
        if (c.stage == ScoreTablesRead::Ok) {
            EXPECT_EQ(ScoreTablesNumbers(t), all) << c.name;
        }
    }
}

TEST(ScoreTables, StartUpReadsTheDataFolderFile)
{
    TestApp app;
    app.seed("scores.csv");
    // Spoils one entry first, so that 120 afterwards proves the file was read.
    TheScoreTables().ImpTable[3] = 1;
    ReadScoreTablesFile();
    EXPECT_EQ(TheScoreTables().ImpTable[3], 120);
    EXPECT_TRUE(app.prompter.texts().isEmpty());
}

TEST(ScoreTables, MissingFileEndsTheProgram)
{
    TestApp app;
    // Nothing was seeded, so the data folder has no scores.csv.
    EXPECT_THROW(ReadScoreTablesFile(), ProgramEnded);
    ASSERT_EQ(app.prompter.shown.size(), 1u);
    EXPECT_EQ(app.prompter.shown[0].text,
              "Cannot find the file " + app.dataFolder() + "/scores.csv\nFile not found");
    EXPECT_EQ(app.prompter.shown[0].icon, Icon::Critical);
}

TEST(ScoreTables, ShortFilesEndTheProgramWithTheirMessages)
{
    const QList<int> all = ScoreTablesNumbers(StandardScoreTables());
    {
        // Each block has its own application, so its list of boxes holds only its own message.
        TestApp app;
        WriteScores(app, Numbers(all.mid(0, 600), "\r\n"));
        EXPECT_THROW(ReadScoreTablesFile(), ProgramEnded);
        EXPECT_EQ(app.prompter.texts(),
                  QStringList{"File " + app.dataFolder() + "/scores.csv needs updating for this version"});
    }
    {
        TestApp app;
        WriteScores(app, Numbers(all.mid(0, 479), ","));
        EXPECT_THROW(ReadScoreTablesFile(), ProgramEnded);
        EXPECT_EQ(app.prompter.texts(),
                  QStringList{"Cannot find the file " + app.dataFolder() + "/scores.csv\nInput past end of file"});
    }
    // A failed read leaves the tables in use as they were.
    EXPECT_EQ(ScoreTablesNumbers(TheScoreTables()), all);
}

// Board 32 must come out like board 16, not like index 0: a plain remainder by 16 would give 0 for
// it instead of 2. The first number in the list only fills index 0.
TEST(FixedTables, VulnerabilityRepeatsEverySixteenBoards)
{
    const int expected[17] = {0, 0, 1, 2, 3, 1, 2, 3, 0, 2, 3, 0, 1, 3, 0, 1, 2};
    for (int b = 1; b <= 16; ++b) {
        EXPECT_EQ(Vulnerability[b], expected[b]);
        EXPECT_EQ(BoardVulnerability(b + 16), expected[b]);
        EXPECT_EQ(BoardVulnerability(b + 32), expected[b]);
    }
    EXPECT_EQ(VulName(0), "Love all");
    EXPECT_EQ(VulName(3), "All vul");
    EXPECT_EQ(VulNameShort(1), "NS");
    EXPECT_EQ(VulNameShort(2), "EW");
}

TEST(FixedTables, DefaultMovementsAndScales)
{
    // Loads the built-in movements afresh, whatever earlier tests left in the program-wide table.
    // Slots outside 6 to 34 stay empty.
    FillFixedTables();
    const QStringList &m = DefaultMovement();
    ASSERT_EQ(m.size(), 53);
    EXPECT_EQ(m[6], "HOWELLF.106");
    EXPECT_EQ(m[7], "HOWELLF.108");
    EXPECT_EQ(m[8], "HOWELLF.108");
    EXPECT_EQ(m[24], "MITCHSHR.124");
    EXPECT_EQ(m[34], "MITCH.134");
    EXPECT_EQ(m[5], "");
    EXPECT_EQ(m[35], "");
    EXPECT_EQ(ScaleNames(2), "District (1.5 x club)");
    EXPECT_EQ(EventLevels(10), "National QualiFinal");
    EXPECT_FLOAT_EQ(ScaleFactor(7), 1.5f);
    // Two scale numbers share the factor 1.5, the one that the name of scale 2 states.
    EXPECT_FLOAT_EQ(ScaleFactor(7), ScaleFactor(2));
    EXPECT_FLOAT_EQ(ScaleFactor(10), 4.0f);
    EXPECT_EQ(SessionName(2), "Second Session");
    EXPECT_EQ(LineFeed, "\n");
}
