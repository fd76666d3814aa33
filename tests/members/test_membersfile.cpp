// The members file: its exact bytes, the values read from its fields, old
// and wider files, damaged files and a file that cannot be written.
#include "core/safefile.h"
#include "filesizelimit.h"
#include "membersfixture.h"
#include "printqstring.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The suite name and the shared helpers come from two bases: TEST_F needs a class derived from
// ::testing::Test, and MembersFileFixture is kept apart from it so that MembersFileKeeps below can
// use the same one. A new object is made for each test, so members of the fixture do not carry
// over.
class MembersFile : public ::testing::Test, public MembersFileFixture {};

TEST_F(MembersFile, ANewFileHasExactlyTheStatedBytesAndReadsBack)
{
    MembersTable t = MakeTable(200, {});
    ASSERT_TRUE(SaveMembersFile(t, 200, 13, "15/12/2024"));
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Each of the two numbers fills a zone of 14 characters, its first place being kept for a
    // sign: " 200" and 10 blanks make 14, " 13" and 11 blanks make 14, so the date begins at the
    // 29th character.
    QByteArray expected = " 200" + QByteArray(10, ' ') + " 13" + QByteArray(11, ' ') + "15/12/2024\r\n";
    for (int r = 0; r < 200; ++r)
        expected += QByteArray(12, ',') + "\r\n";
    EXPECT_EQ(f.readAll(), expected);

    LoadMembersFile();
    const auto &m = TheMembers();
    EXPECT_EQ(m.NumMembers, 200);
    EXPECT_EQ(m.MembersDate, "15/12/2024");
    EXPECT_FALSE(m.MembersOldFormat);
    for (int r = 1; r <= 200; ++r) {
        // The name is first name, one blank and surname, joined even when both are empty, so an
        // unused row reads as a single blank and not as an empty string.
        EXPECT_EQ(m.MemberNames[r], " ");
        EXPECT_EQ(m.MemberEBU[r], "0");
        EXPECT_FALSE(m.MemberHandicap[r].isValid());
        for (int c = 1; c <= 13; ++c)
            EXPECT_TRUE(m.cell(c, r).isEmpty());
    }
    EXPECT_TRUE(app.prompter.texts().isEmpty());
}

TEST_F(MembersFile, EbuNumbersHandicapsAndNamesAsRead)
{
    // Guest in any case reads as 88888888. Other EBU texts give their leading digits as a number,
    // so "007" becomes 7, "12X" becomes 12 and "abc" becomes 0. A handicap is stricter: the whole
    // text must be a number, blanks at its ends aside, so "1.2.3" gives no handicap at all and not
    // 1.2.
    struct Case {
        QString first, surname, handicap, ebu;
        QString name, ebuRead;
        QVariant handicapRead;
    } cases[] = {
        {"Ann", "Lee", "3", "Guest", "Ann Lee", "88888888", 3.0},
        {"", "Lee", "-1.5", "GUEST", " Lee", "88888888", -1.5},
        {"Bo", "Ek", "abc", "", "Bo Ek", "0", QVariant()},
        {"Cy", "Fox", "", "abc", "Cy Fox", "0", QVariant()},
        {"Di", "Gee", " 2 ", "007", "Di Gee", "7", 2.0},
        {"Ed", "Ho", "1.2.3", "12X", "Ed Ho", "12", QVariant()},
    };
    QList<QStringList> cells;
    // The lists count from 0 and the table's columns from 1: the first name goes to column 2, the
    // surname to 3, the handicap to 7 and the EBU number to 8.
    for (const auto &c : cases)
        cells << QStringList{"", c.first, c.surname, "", "", "", c.handicap, c.ebu};
    SaveAndLoad(MakeTable(int(cells.size()), cells));
    const auto &m = TheMembers();
    for (int r = 1; r <= int(std::size(cases)); ++r) {
        const auto &c = cases[r - 1];
        EXPECT_EQ(m.MemberNames[r], c.name) << r;
        EXPECT_EQ(m.MemberEBU[r], c.ebuRead) << r;
        EXPECT_EQ(m.MemberHandicap[r].isValid(), c.handicapRead.isValid()) << r;
        if (c.handicapRead.isValid()) {
            EXPECT_DOUBLE_EQ(m.MemberHandicap[r].toDouble(), c.handicapRead.toDouble()) << r;
        }
    }
}

TEST_F(MembersFile, TenColumnsReadAsTheOldFormatFifteenKeptUntilTheNextSave)
{
    // Nine commas make ten fields, so "x" is the last field of the row. Columns 11 to 13 are not
    // in such a file but must still be there to read, as empty cells.
    WriteBytes(path(), " 1             10            d\r\nMr,Al,Bo,,,,,,,x\r\n");
    LoadMembersFile();
    EXPECT_TRUE(TheMembers().MembersOldFormat);
    EXPECT_EQ(TheMembers().cell(10, 1), "x");
    EXPECT_TRUE(TheMembers().cell(11, 1).isEmpty());
    EXPECT_TRUE(TheMembers().cell(13, 1).isEmpty());

    WriteBytes(path(), " 1             15            d\r\nMr,Al,Bo,,,,,,,,,,,y,z\r\n");
    LoadMembersFile();
    EXPECT_FALSE(TheMembers().MembersOldFormat);
    EXPECT_EQ(TheMembers().cell(14, 1), "y");
    EXPECT_EQ(TheMembers().cell(15, 1), "z");
    // The column count passed here, not the width of the table in memory, decides what is written:
    // columns 14 and 15 were loaded, but asking for 13 drops "y" and "z".
    SaveMembersFile(TheMembers(), 1, 13, TheMembers().MembersDate);
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    EXPECT_TRUE(lines[0].startsWith(" 1" + QByteArray(12, ' ') + " 13 "));
    // Splitting at the line feed leaves the carriage return on the line. The two commas in the
    // text and the ten after it make 12, which is 13 fields.
    EXPECT_EQ(lines[1], "Mr,Al,Bo" + QByteArray(10, ',') + "\r");
}

TEST_F(MembersFile, AShortFileGivesOneReportAndEmptyRowsAtItsEnd)
{
    // The header promises five members but only one row follows, so rows 2 to 5 have nothing to
    // read.
    WriteBytes(path(), " 5             13            d\r\nMr,Al,Bo,,,,,,,,,,\r\n");
    // The answer has to be queued before the load, since the question comes up while the file is
    // being read.
    app.prompter.answer(Answer::Yes);  // go on
    LoadMembersFile();
    // One report stands for all four missing rows. After it the table keeps the promised size of
    // five, with the row that was read in its place and the rest empty.
    ASSERT_EQ(app.prompter.texts().size(), 1) << app.prompter.texts().join("|").toStdString();
    EXPECT_TRUE(app.prompter.texts()[0].contains("Input past end of file"));
    EXPECT_EQ(TheMembers().NumMembers, 5);
    EXPECT_EQ(TheMembers().MemberNames[1], "Al Bo");
    EXPECT_EQ(TheMembers().MemberNames[5], " ");
}

TEST_F(MembersFile, NoFieldCanShiftTheFieldsAfterIt)
{
    // Commas and line breaks would end a field or a row early, so each becomes a blank. A comma
    // already followed by a blank leaves only one ("Smith, Jr" gives "Smith Jr"), and the pair
    // \r\n also counts as one break.
    MembersTable t = MakeTable(2, {{"Mr", "Al", "Smith, Jr", "", "01 2,3", "line\r\nbreak", "", "", "\"q\" x"},
                                   {"Ms", "Di", "Gee"}});
    SaveAndLoad(t);
    const auto &m = TheMembers();
    EXPECT_EQ(m.cell(3, 1), "Smith Jr");
    EXPECT_EQ(m.cell(5, 1), "01 2 3");
    EXPECT_EQ(m.cell(6, 1), "line break");
    EXPECT_EQ(m.cell(9, 1), "'q' x");  // every quote of a field that began with one
    // The second member is the proof for the whole row above: one stray comma or line break in the
    // first member's fields would put something else in these columns.
    EXPECT_EQ(m.MemberNames[2], "Di Gee");
    EXPECT_EQ(CleanMemberField("plain text"), "plain text");
}

TEST_F(MembersFile, AReadOnlyFileGivesTheThreeLineMessageAndStaysWhole)
{
    WriteBytes(path(), "old");
    if (!MakeReadOnly(path(), true))
        GTEST_SKIP() << "cannot make a file read-only here";
    const bool saved = SaveMembersFile(MakeTable(2, {}), 2, 13, "d");
    // The file is made writable again before any check, because a failing ASSERT leaves the test
    // at once and would leave a read-only file behind.
    MakeReadOnly(path(), false);
    EXPECT_FALSE(saved);
    ASSERT_EQ(app.prompter.texts().size(), 1);
    EXPECT_EQ(app.prompter.texts()[0], "Membership file cannot be saved\r\nthe file " + path() +
                                           "\r\nis in use by another program or is read-only");
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "old");
}

// A save that fails part-way (a full disk) keeps the members file saved
// before, byte for byte, and says so.
TEST_F(MembersFile, AFullDiskKeepsTheFileWholeAndIsReported)
{
    // A true result ends the test in this process. The steps below run only where the call returns
    // false.
    if (RunInLimitedChild())
        return;
    MembersTable t = MakeTable(200, {{"1", "Lee", "Ann"}, {"2", "Khan", "Omar"}});
    ASSERT_TRUE(SaveMembersFile(t, 200, 13, "15/12/2024"));
    const QByteArray before = ReadWholeFile(path()).value_or("");
    // Even an empty row takes 14 bytes, 12 commas and the line end, so 200 rows are at least 2800
    // bytes. The file is thus well over the limit of 1024 set below, and the second save has to
    // fail part-way. The check also stops the test if the file could not be read, as its content
    // would then be empty.
    ASSERT_GT(before.size(), 2048);
    // Members is indexed by column and then by row, so this is column 3 of member 1. With the new
    // date it makes the second save differ from the first, so that a replaced file could not pass
    // for the old one.
    t.Members[3][1] = "Anne";
    bool saved = true;
    {
        // The limit lasts only for this block, so it covers the save and nothing of the checks
        // that follow.
        FileSizeLimit limit(1024);
        saved = SaveMembersFile(t, 200, 13, "16/12/2024");
    }
    EXPECT_FALSE(saved);
    EXPECT_TRUE(ReadWholeFile(path()).value_or("") == before) << "the members file was changed";
    EXPECT_EQ(app.prompter.texts(),
              QStringList{"Membership file cannot be saved\r\nFile too large for file " + path()});
}

TEST_F(MembersFile, DuplicatedEbuNumbers)
{
    // Two members share 1234; guests, members without a number and short
    // names never count.
    SaveAndLoad(MakeTable(7, {{"", "Ann", "Lee", "", "", "", "", "1234"},
                              {"", "Bob", "Ray", "", "", "", "", "guest"},
                              {"", "Cy", "Fox", "", "", "", "", "1234"},
                              {"", "Di", "Gee", "", "", "", "", "guest"},
                              {"", "", "X", "", "", "", "", "55"},
                              {"", "Ed", "Ho", "", "", "", "", "55"},
                              {"", "Flo", "Ive", "", "", "", "", ""}}));
    // Each member holding a shared number is listed, not each number: Ann Lee and Cy Fox for 1234,
    // and Ed Ho for 55, which makes 3. The row with surname X is not listed itself, yet its 55 is
    // what makes Ed Ho's number a duplicate.
    EXPECT_EQ(DuplicateEbuNumbersMessage(TheMembers()),
              "There are 3 duplicated EBU numbers in the database\r\nAnn Lee - 1234\r\nCy Fox - 1234\r\nEd Ho - 55");

    QList<QStringList> many;
    for (int r = 0; r < 50; ++r)
        many << QStringList{"", "Name", "Same" + QString::number(r), "", "", "", "", "99"};
    SaveAndLoad(MakeTable(50, many));
    // With 50 members to name, the message is the count alone, without the list of names.
    EXPECT_EQ(DuplicateEbuNumbersMessage(TheMembers()), "There are 50 duplicated EBU numbers in the database");
    // Members 2 and 3 are empty and both read as number 0, which must not make them duplicates of
    // each other.
    SaveAndLoad(MakeTable(3, {{"", "Ann", "Lee", "", "", "", "", "1"}}));
    EXPECT_TRUE(DuplicateEbuNumbersMessage(TheMembers()).isEmpty());
}

TEST_F(MembersFile, CountsOfNamesAndPaidMembers)
{
    const MembersTable t = MakeTable(6, {{"", "A", "One", "Y"},
                                         {"", "B", "Two", "N"},
                                         {"", "C", "Three", "n"},
                                         {"", "D", "Four", "LM"},
                                         {"", "E", "", "Y"},
                                         {"", "F", "Six", ""}});
    const MemberCounts n = CountMembers(t);
    // A name counts by its surname, so member E is left out although a first name is there: 6 rows
    // give 5 names. Of those five only A with "Y" and D with "LM" are paid members. E's "Y" does
    // not count without a surname.
    EXPECT_EQ(n.names, 5);
    EXPECT_EQ(n.members, 2);
}

TEST_F(MembersFile, DamagedFilesAreReportedNeverFatal)
{
    // The row count follows the header where it gives usable numbers, even if the rows are
    // damaged: the unclosed quote still gives 2 members. The binary case passes its length of 6
    // because it begins with a zero byte, which would otherwise end the text at once.
    struct Case {
        const char *name;
        QByteArray bytes;
        int rows;
    } cases[] = {
        {"no header numbers", "Membership list\r\nAnn,Lee\r\n", 0},
        {"a column count no file has", " 2             5000          d\r\n,,\r\n", 2},
        {"binary", QByteArray("\x00\xff\x01\r\n\x00", 6), 0},
        {"empty", "", 0},
        {"unclosed quote", " 2             13            d\r\n\"Ann,Lee\r\n", 2},
    };
    for (const auto &c : cases) {
        WriteBytes(path(), c.bytes);
        // Texts pile up from one case to the next, so they are cleared for the count below to
        // belong to this file alone.
        app.prompter.clear();
        LoadMembersFile();
        EXPECT_EQ(TheMembers().NumMembers, c.rows) << c.name;
        // Rows count from 1, so the list has one unused entry at index 0: two members give a size
        // of 3, and no members a size of 1.
        EXPECT_EQ(TheMembers().MemberNames.size(), c.rows + 1) << c.name;
        EXPECT_LE(app.prompter.texts().size(), 1) << c.name;
    }
}

}  // namespace

namespace {

class MembersFileKeeps : public ::testing::Test, public MembersFileFixture {};

// Every field, whatever it holds, comes back from the file as the members
// file keeps it, and never moves another field or member.
TEST_F(MembersFileKeeps, AFieldBeginningWithAQuoteOrHoldingControlsShiftsNothing)
{
    // Leading blanks and tabs go first and the quote is looked for afterwards, so a blank before a
    // quote cannot hide it. Only a field that then begins with a quote has its quotes turned into
    // apostrophes; one inside a name stays. The literal "\x01" is split from "A" because A is a
    // hexadecimal digit and would be taken into the escape. The NUL case gives its length, as the
    // text would otherwise end at the NUL.
    struct Case {
        const char *name;
        QString typed;
        QString kept;
    } cases[] = {
        {"blank then quote", " \"Al", "'Al"},
        {"quote", "\"Al", "'Al"},
        {"tab then quote", "\t\"Al", "'Al"},
        {"blanks and tabs then quotes", " \t \"\"Al\"", "''Al'"},
        {"quote inside", "Robert \"Bob\" Smith", "Robert \"Bob\" Smith"},
        {"leading blanks go", "  Al", "Al"},
        {"NUL", QString::fromLatin1("Bo\0b", 4), "Bob"},
        {"other controls", QString::fromLatin1("\x01" "A\x1f" "l\x7f"), "Al"},
        {"DEL and the controls beyond it", QString::fromUtf16(u"\u007fA\u0081l\u009f"), "Al"},
        {"tab inside", "Al\tBo", "Al Bo"},
        {"comma", "Smith, Jr", "Smith Jr"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CleanMemberField(c.typed), c.kept) << c.name;
        // Cleaning a cleaned field changes nothing, so a file that is loaded and saved again and
        // again keeps the same fields.
        EXPECT_EQ(CleanMemberField(c.kept), c.kept) << c.name;
        // Column 1 follows a line break and column 13 ends the row without a comma after it; the
        // others have a comma on both sides.
        for (int column : {1, 2, 3, 9, 13}) {
            // No field of this row is empty and the values differ from each other, so a shift by
            // even one place shows up in the comparison below.
            QStringList first{"Mr", "Al", "Lee", "Y", "01", "02", "3", "1234", "al@x", "20", "30", "50.1", "B"};
            first[column - 1] = c.typed;
            const QStringList second{"Ms", "Di", "Gee", "LM", "03", "04", "-1", "55", "di@x", "", "", "", ""};
            SaveAndLoad(MakeTable(3, {first, second}));
            first[column - 1] = c.kept;
            const auto &m = TheMembers();
            ASSERT_EQ(m.NumMembers, 3) << c.name;
            for (int k = 1; k <= 13; ++k) {
                EXPECT_EQ(m.cell(k, 1), first[k - 1]) << c.name << " column " << column << " field " << k;
                EXPECT_EQ(m.cell(k, 2), second[k - 1]) << c.name << " column " << column << " field " << k;
                // The third member was given no fields. Text pushed out of the first two rows
                // would land here.
                EXPECT_TRUE(m.cell(k, 3).isEmpty()) << c.name << " column " << column << " field " << k;
            }
        }
    }
    EXPECT_TRUE(app.prompter.texts().isEmpty());
}

// Random fields of the characters that matter to the format: whatever is
// saved reads back exactly as CleanMemberField (and the code page) keep it.
TEST_F(MembersFileKeeps, RandomFieldsReadBackAsKept)
{
    // There are 13 characters, é being one although it takes two bytes in the literal. The NUL is
    // added separately because it would end the literal.
    const QString alphabet = QString::fromUtf8(" \t\"',\r\nab\xC3\xA9\x01\x7f") + QChar(0);
    // The seed is fixed and mt19937 gives the same numbers on every platform, so a failing round
    // can be repeated. The remainder is used below instead of a distribution, whose results may
    // differ between standard libraries.
    std::mt19937 random(33);
    for (int round = 0; round < 200; ++round) {
        QList<QStringList> cells;
        for (int r = 0; r < 3; ++r) {
            QStringList row;
            for (int c = 0; c < 13; ++c) {
                QString f;
                // Lengths run from 0 to 5, so empty fields occur among the others.
                const int length = int(random() % 6);
                for (int i = 0; i < length; ++i)
                    f += alphabet[int(random() % alphabet.size())];
                row << f;
            }
            cells << row;
        }
        SaveAndLoad(MakeTable(4, cells));
        const auto &m = TheMembers();
        ASSERT_EQ(m.NumMembers, 4) << round;
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 13; ++c)
                ASSERT_EQ(m.cell(c, r), CleanMemberField(cells[r - 1][c - 1]))
                    << "round " << round << " row " << r << " column " << c;
    }
}

// A row count the format cannot hold is refused when reading, and nothing is
// then written over the file.
TEST_F(MembersFileKeeps, ACountTheFormatCannotHoldIsRefusedNeverReadAsEmpty)
{
    // Each kind of bad header has its own description: a count above 32767 overflows, a negative
    // row count or zero columns is out of range, and text in place of the numbers is a type
    // mismatch.
    struct Case {
        const char *name;
        QByteArray bytes;
        QString description;
    } cases[] = {
        {"50,000 rows", " 50000         13            d\r\nMr,Al,Lee,,,,,,,,,,\r\n", "Overflow"},
        {"negative rows", "-1             13            d\r\nMr,Al,Lee,,,,,,,,,,\r\n", "Subscript out of range"},
        {"no columns", " 1             0             d\r\nMr,Al,Lee,,,,,,,,,,\r\n", "Subscript out of range"},
        {"no header numbers", "Membership list\r\nMr,Al,Lee\r\n", "Type mismatch"},
    };
    for (const auto &c : cases) {
        WriteBytes(path(), c.bytes);
        app.prompter.clear();
        LoadMembersFile();
        ASSERT_EQ(app.prompter.texts().size(), 1) << c.name;
        EXPECT_TRUE(app.prompter.texts()[0].startsWith("ModTalvidor\r\n" + c.description + "\r\n"))
            << c.name << ": " << app.prompter.texts()[0].toStdString();
        // The table has no members, just as after an empty file. This flag is what tells the two
        // apart.
        EXPECT_TRUE(TheMembers().MembersUnreadable) << c.name;
        EXPECT_EQ(TheMembers().NumMembers, 0) << c.name;
        EXPECT_EQ(TheMembers().MemberNames.size(), 1) << c.name;

        app.prompter.clear();
        // The table passed in is a good one of 200 rows, which the first test saves without
        // trouble. The refusal comes from the failed load before it, so the order of load and save
        // matters here.
        EXPECT_FALSE(SaveMembersFile(MakeTable(200, {}), 200, 13, "d")) << c.name;
        ASSERT_EQ(app.prompter.texts().size(), 1) << c.name;
        EXPECT_TRUE(app.prompter.texts()[0].startsWith("Membership file cannot be saved\r\n")) << c.name;
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.bytes) << c.name;
    }
    // Once the file reads again, it is saved as before.
    SaveAndLoad(MakeTable(2, {{"", "Ann", "Lee"}}));
    WriteBytes(path(), " 1             13            d\r\nMr,Al,Lee,,,,,,,,,,\r\n");
    LoadMembersFile();
    // A load that succeeds leaves the flag off, and saving is then allowed again.
    EXPECT_FALSE(TheMembers().MembersUnreadable);
    EXPECT_TRUE(SaveMembersFile(TheMembers(), 1, 13, "d"));
}

TEST_F(MembersFileKeeps, AFileThatIsThereButCannotBeReadIsNotWrittenOver)
{
    // Root is not held back by permission bits, so the load would succeed and there would be
    // nothing to test.
    if (getuid() == 0)
        GTEST_SKIP() << "root reads every file";
    SaveAndLoad(MakeTable(2, {{"", "Ann", "Lee"}}));
    // The owner may still write but not read. A refused save therefore comes from the failed load
    // and not from a lack of write permission.
    QFile::setPermissions(path(), QFile::WriteOwner);
    app.prompter.clear();
    LoadMembersFile();
    EXPECT_TRUE(TheMembers().MembersUnreadable);
    EXPECT_FALSE(SaveMembersFile(MakeTable(2, {}), 2, 13, "d"));
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
    LoadMembersFile();
    // The old member is still there once the permissions are back, so the refused save did not
    // touch the content.
    EXPECT_EQ(TheMembers().MemberNames[1], "Ann Lee");
}

TEST_F(MembersFileKeeps, TheWriterNeverMakesAFileTheReaderRefuses)
{
    // 32767 is the largest signed 16-bit number and the last row count the reader takes; 50000 was
    // refused above as an overflow.
    const MembersTable most = MakeTable(32767, {{"", "Ann", "Lee"}});
    ASSERT_TRUE(SaveMembersFile(most, 32767, 13, "d"));
    LoadMembersFile();
    EXPECT_FALSE(TheMembers().MembersUnreadable);
    EXPECT_EQ(TheMembers().NumMembers, 32767);
    EXPECT_EQ(TheMembers().MemberNames[1], "Ann Lee");

    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    // The file is closed before the next save so that no handle is held on it, and because open()
    // fails on a QFile that is already open, which would break the second reading below.
    f.close();
    app.prompter.clear();
    // One row more than the limit is refused before the good file is harmed, and the message names
    // the limit.
    EXPECT_FALSE(SaveMembersFile(MakeTable(32768, {}), 32768, 13, "d"));
    ASSERT_EQ(app.prompter.texts().size(), 1);
    EXPECT_TRUE(app.prompter.texts()[0].startsWith("Membership file cannot be saved\r\n"));
    EXPECT_TRUE(app.prompter.texts()[0].contains("32767"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

// The members' addresses and telephone numbers are for the owner's eyes only.
TEST_F(MembersFileKeeps, TheFileIsReadableByItsOwnerOnly)
{
    // The mask leaves out the owner's own bits, so the checks compare only what the group and
    // everyone else may do.
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    ASSERT_TRUE(SaveMembersFile(MakeTable(2, {{"", "Ann", "Lee", "", "0123"}}), 2, 13, "d"));
    EXPECT_EQ(QFile::permissions(path()) & others, QFile::Permissions());
    // A file left readable by an older version is made private by the next save.
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    ASSERT_TRUE(SaveMembersFile(MakeTable(2, {{"", "Ann", "Lee", "", "0123"}}), 2, 13, "d"));
    EXPECT_EQ(QFile::permissions(path()) & others, QFile::Permissions());
    // The file must not be closed to its owner as well, or the next load would be refused.
    EXPECT_TRUE(QFile::permissions(path()) & QFile::ReadOwner);
}

}  // namespace
