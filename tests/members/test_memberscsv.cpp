// The members list as comma-separated text: reading files as spreadsheets
// write them, the exports, the csv import in both modes with its report, the
// Scorebridge and BridgeWebs imports, and the limits of each.
#include "core/codec.h"
#include "core/textutil.h"
#include "members/memberscsv.h"
#include "membersfixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Opened without text translation, so the line ends arrive exactly as stored. The spreadsheet test
// relies on this when it makes its own LF copy from the CR LF bytes.
QByteArray ReadFixture(const QString &name)
{
    QFile f(TestApp::testData("members/" + name));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

TEST(CsvRecords, SpreadsheetQuotingAndLineEnds)
{
    // A line of bare commas is still a record, here with three empty fields, while a line with
    // nothing on it gives none. Blanks before a field are skipped even when a quote follows them,
    // and a line break inside quotes stays in the value.
    struct Case {
        const char *name;
        QByteArray bytes;
        QList<QStringList> records;
    } cases[] = {
        {"CR LF", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
        {"LF", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
        {"no final line end", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"quoted comma", "a,b\r\n\"x, y\",2\r\n", {{"a", "b"}, {"x, y", "2"}}},
        {"doubled quote", "a\r\n\"say \"\"hi\"\"\"\r\n", {{"a"}, {"say \"hi\""}}},
        {"line break in quotes", "a,b\r\n\"one\r\ntwo\",2\r\n", {{"a", "b"}, {"one\r\ntwo", "2"}}},
        {"empty lines passed over", "a\r\n\r\n1\r\n\r\n", {{"a"}, {"1"}}},
        {"empty fields", "a,b,c\r\n,,\r\n", {{"a", "b", "c"}, {"", "", ""}}},
        {"leading blanks skipped", "a, b\r\n 1, \"2\"\r\n", {{"a", "b"}, {"1", "2"}}},
        {"byte-order mark", "\xEF\xBB\xBFNo\r\n1\r\n", {{"No"}, {"1"}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReadCsvRecords(c.bytes), c.records) << c.name;
}

// The choice between the encodings is made line by line, and CR LF, LF and a lone CR each end a
// line. Deciding once for the whole file would garble either Zoë or José in the mixed example,
// where bytes 93 and 94 are the curly quotes of Windows-1252.
TEST(CsvRecords, TextIsUtf8WhenItReadsSoElseWindows1252)
{
    // The literal is split before the last e because a hex escape takes in every hex digit that
    // follows, and e is one.
    EXPECT_EQ(DecodeCsvText("Ren\xC3\xA9" "e"), QString::fromUtf8("Renée"));
    EXPECT_EQ(DecodeCsvText("Ren\xE9" "e"), QString::fromUtf8("Renée"));
    EXPECT_EQ(DecodeCsvText("\xEF\xBB\xBF" "Zo\xC3\xAB"), QString::fromUtf8("Zoë"));
    // A file put together from two sources: each line read by what it holds.
    EXPECT_EQ(DecodeCsvText("1,Zo\xC3\xAB\r\n2,Jos\xE9\r\n3,Ren\xC3\xA9" "e\n4,\x93" "Al\x94\r5,Zo\xC3\xAB"),
              QString::fromUtf8("1,Zoë\r\n2,José\r\n3,Renée\n4,\u201CAl\u201D\r5,Zoë"));
}

// Members chosen for their edge cases: a one-letter surname, quotes inside a surname, an EBU
// number that is not a number, rank code 0, a code without a name, and an override that is not a
// number. The lists run from column 1, the title, to column 13, the NGS band.
MembersTable ExportTable()
{
    return MakeTable(4, {{"Mr", "Al", "Ng", "Y", "01", "02", "3", "1234", "al@x", "20", "07", "12.30", "A"},
                         {"", "Bo", "X"},
                         {"", "Cy", "Say \"Q\"", "", "", "", "", "guest", "", "0", "", "", ""},
                         {"", "Di", "Do", "", "", "", "", "", "", "99", "abc"}});
}

TEST(MembersExport, CsvFileQuotesEveryFieldAndDoublesQuotes)
{
    // Knows the code as "7" while the table holds "07". Finding "Master" in the export therefore
    // shows that the leading zero is dropped for the lookup, although the code column still prints
    // "07".
    auto rankName = [](const QString &code) { return code == "20" ? QString("Club Master")
                                                 : code == "7" ? QString("Master") : code; };
    const QString text = MembersCsvText(ExportTable(), rankName);
    const QStringList lines = text.split("\r\n");
    ASSERT_EQ(lines.size(), 5);  // heading, three members, the empty end
    EXPECT_EQ(lines[0], "No,Title,Firstname,Lastname,Paid,Hometel,Worktel,Handicap,EBUno,Email,Rank#,Rank,"
                        "Rankoverride#,Rankoverride,NGSGrade,NGSBand");
    EXPECT_EQ(lines[1], "\"1\",\"Mr\",\"Al\",\"Ng\",\"Y\",\"01\",\"02\",\"3\",\"1234\",\"al@x\",\"20\",\"Club Master\","
                        "\"07\",\"Master\",\"12.30\",\"A\"");
    // Rank code 0 is exported as it stands but gets an empty name. The lookup would have returned
    // "0", so its answer must not appear here.
    EXPECT_EQ(lines[2], "\"3\",\"\",\"Cy\",\"Say \"\"Q\"\"\",\"\",\"\",\"\",\"\",\"guest\",\"\",\"0\",\"\",\"\",\"\",\"\",\"\"");
    // Member 2 has a one-letter surname and is left out, so member 4 follows member 3 and keeps
    // its own number.
    EXPECT_TRUE(lines[3].startsWith("\"4\","));
    EXPECT_TRUE(lines[3].contains("\"99\",\"99\",\"abc\",\"\""));  // unknown code as itself; no override
    // The export reads back through the import unchanged.
    const MembersImport back = ImportMembersCsv(EncodeText(text), MakeTable(4, {}), true);
    // Stops here on a refusal, since the cells checked below mean nothing without an imported
    // table.
    ASSERT_TRUE(back.ok) << back.message.toStdString();
    EXPECT_EQ(back.table.cell(3, 3), "Say \"Q\"");
    EXPECT_EQ(back.table.cell(11, 1), "07");

    // Both surnames have one letter, so the members csv is its heading alone, with a single line
    // end. The player numbers list has no such limit and writes both. Two letters are enough for
    // the members csv, as Ng and Do show above.
    const MembersTable oneLetter = MakeTable(2, {{"", "A", "B"}, {"", "C", "D"}});
    EXPECT_EQ(MembersCsvText(oneLetter, {}).count("\r\n"), 1);
    EXPECT_EQ(PlayerNumbersCsvText(oneLetter), "PID,NBO,Firstname,Surname\r\n1,,A,B\r\n2,,C,D\r\n");
}

TEST(MembersExport, PlayerNumbers)
{
    // Unlike the members csv, this list writes fields without quotes and leaves the quotes in a
    // surname undoubled. The text "guest" is no EBU number, so member 3 gets an empty NBO.
    EXPECT_EQ(PlayerNumbersCsvText(ExportTable()),
              "PID,NBO,Firstname,Surname\r\n1,1234,Al,Ng\r\n2,,Bo,X\r\n3,,Cy,Say \"Q\"\r\n4,,Di,Do\r\n");
}

TEST(MembersImportCsv, HeadingsInAnotherOrderOrCaseImportTheSame)
{
    // Carries rank names without their code columns. Names are for reading only: the rank in
    // column 10 must stay empty, just as in the file that has no rank column at all.
    const QByteArray exported = "No,Title,Firstname,Lastname,Paid,Rank,Rankoverride\r\n"
                                "\"1\",\"Mr\",\"Al\",\"Ng\",\"Y\",\"Club Master\",\"x\"\r\n";
    const QByteArray shuffled = "LASTNAME,paid,no,TITLE,firstname\r\nNg,Y,1,Mr,Al\r\n";
    const MembersImport a = ImportMembersCsv(exported, MakeTable(2, {}), true);
    const MembersImport b = ImportMembersCsv(shuffled, MakeTable(2, {}), true);
    ASSERT_TRUE(a.ok && b.ok);
    // Compares all 13 columns, so a value that landed in the wrong column would show as well as
    // one that was lost.
    for (int c = 1; c <= 13; ++c)
        EXPECT_EQ(a.table.cell(c, 1), b.table.cell(c, 1)) << c;
    EXPECT_TRUE(a.table.cell(10, 1).isEmpty());  // "Rank" is not read
}

TEST(MembersImportCsv, ASpreadsheetFileImportsCorrectly)
{
    const QByteArray crlf = ReadFixture("spreadsheet-utf8.csv");
    // Both versions must give the same table, so the checks below run once for each kind of line
    // end.
    QByteArray lf = crlf;
    lf.replace("\r\n", "\n");
    for (const QByteArray &bytes : {crlf, lf}) {
        const MembersImport r = ImportMembersCsv(bytes, MakeTable(3, {}), true);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        const MembersTable &t = r.table;
        // A table cell is addressed by column and then row, the reverse of the grid's cell, which
        // takes the row first.
        EXPECT_EQ(t.cell(3, 1), "Brown Jr");  // the comma cannot reach the members file
        EXPECT_EQ(t.cell(2, 1), "Ann");
        EXPECT_EQ(t.cell(5, 1), "01234 567 890");
        EXPECT_EQ(t.cell(8, 1), "1234");
        EXPECT_EQ(t.cell(12, 1), "12.30");
        EXPECT_EQ(t.cell(1, 2), "Ms");
        EXPECT_EQ(t.cell(7, 2), "-1.5");
        // Values stay the text they were: ".50" gains no leading zero and "12.30" keeps its last
        // one. Passing them through a number would change both.
        EXPECT_EQ(t.cell(12, 2), ".50");
        EXPECT_EQ(t.cell(3, 3), QString::fromUtf8("Zoë"));
        EXPECT_EQ(t.cell(2, 3), QString::fromUtf8("Renée \"Bunny\""));
        EXPECT_EQ(t.cell(4, 3), "LM");
    }
}

TEST(MembersImportCsv, NumbersUpTo4999Only)
{
    // The highest number accepted. The table starts with 3 members and has to grow to 4999 rows to
    // hold it.
    const MembersImport ok = ImportMembersCsv("No,Lastname\r\n4999,Lee\r\n", MakeTable(3, {}), true);
    ASSERT_TRUE(ok.ok);
    EXPECT_EQ(ok.rows, 4999);
    EXPECT_EQ(ok.table.cell(3, 4999), "Lee");
    // One number too high refuses the whole file, even though the record before it is good.
    const MembersImport refused = ImportMembersCsv("No,Lastname\r\n1,Ng\r\n5000,Lee\r\n", MakeTable(3, {}), true);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message, "Membership no. is 5000 - it must be less than 5000");
}

TEST(MembersImportCsv, AFileThatGivesNoMembersIsRefused)
{
    const MembersTable saved = MakeTable(2, {{"", "Ann", "Lee"}});
    // Nothing at all, no number column, a heading without records, and a record numbered 0, which
    // is no member's number. Replacing with any of these would wipe the saved list, so both modes
    // must refuse.
    for (const QByteArray &bytes : {QByteArray(), QByteArray("Title,Lastname\r\nMr,Lee\r\n"),
                                    QByteArray("No,Lastname\r\n"), QByteArray("No,Lastname\r\n0,Lee\r\n")}) {
        for (bool replace : {true, false}) {
            const MembersImport r = ImportMembersCsv(bytes, saved, replace);
            EXPECT_FALSE(r.ok) << bytes.toStdString();
            EXPECT_TRUE(r.message.startsWith("Cannot read this file - ")) << r.message.toStdString();
        }
    }
}

TEST(MembersImportCsv, UpdateKeepsEmptyFieldsCountsChangesAndReports)
{
    // 1 Ann Lee, 2 Bob Ray (missing from the file), 3 empty row, 4 Cy Fox.
    const MembersTable saved = MakeTable(4, {{"Mrs", "Ann", "Lee", "", "0111", "", "3", "1234"},
                                             {"", "Bob", "Ray"},
                                             {},
                                             {"", "Cy", "Fox", "N", "0222"}});
    const QByteArray file = "No,Firstname,Lastname,Paid,Hometel,Handicap,EBUno\r\n"
                            "1,Ann,Lee,Y,0999,,1234\r\n"  // new phone; empty handicap kept
                            "4,Cy,Fox,Y,0222,,\r\n"       // only Paid changes
                            "3,Di,Gee,,,,\r\n"            // an empty row filled: new
                            "6,Ed,Ho,,,2,\r\n";           // beyond the table: new, the table grows
    // False asks for an update: fields left empty in the file keep their saved value, and saved
    // members absent from it stay in the table.
    const MembersImport r = ImportMembersCsv(file, saved, false);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.rows, 6);
    EXPECT_EQ(r.table.NumMembers, 6);
    EXPECT_EQ(r.table.cell(5, 1), "0999");
    EXPECT_EQ(r.table.cell(7, 1), "3");
    EXPECT_EQ(r.table.cell(4, 4), "Y");
    EXPECT_EQ(r.table.cell(3, 2), "Ray");
    // Member 4 is not counted although Paid went from N to Y. The update count and the report
    // follow the columns the report shows (name, home phone, handicap, EBU number), and only
    // member 1 changed in those.
    EXPECT_EQ(r.updated, 1);
    EXPECT_EQ(r.added, 2);
    // Bob Ray is listed but still in the table. Row 5, which the growth to 6 rows left empty, is
    // not a missing member.
    EXPECT_EQ(r.missing, QList<int>{2});
    EXPECT_EQ(r.report, "1 updates have been made\r\n"
                        "No.,Name,Hometel,Handicap,EBUno\r\n"
                        "was:1,Ann Lee,0111,3,1234\r\n"
                        "now:1,Ann Lee,0999,3,1234\r\n"
                        "\r\n"
                        "2 new members\r\n"
                        "No.,Name,Hometel,Handicap,EBUno\r\n"
                        "3,Di Gee,,,\r\n"
                        "6,Ed Ho,,2,\r\n"
                        "\r\n"
                        "1 entries are in Talvidor but not in the imported file\r\n"
                        "No.,Name,Hometel,Handicap,EBUno\r\n"
                        "2,Bob Ray,,,\r\n");
    // Removal is a separate step that works on a finished import. It is done on a copy here and
    // empties row 2 without moving the others, so every member keeps its number.
    MembersImport removed = r;
    RemoveMissingMembers(removed);
    EXPECT_TRUE(removed.table.cell(3, 2).isEmpty());
    EXPECT_EQ(removed.table.cell(3, 1), "Lee");
}

TEST(MembersImportCsv, ReplaceEmptiesRowsNotInTheFileAndRanksAreRecomputed)
{
    const MembersTable saved = MakeTable(3, {{"", "Ann", "Lee"}, {"", "Bob", "Ray"}});
    int calls = 0;
    // Stands in for the rank calculation: members with a positive EBU number get rank 1. The file
    // gives member 2 rank 30, so finding 1 afterwards shows that the calculation runs after the
    // fields are read and has the last word.
    auto ranks = [&calls](MembersTable &t, int rows) {
        ++calls;
        for (int r = 1; r <= rows; ++r)
            t.setCell(10, r, Val(t.cell(8, r)) > 0 ? "1" : "");
    };
    const MembersImport r = ImportMembersCsv("No,Lastname,EBUno,Rank#\r\n2,Ray,55,30\r\n", saved, true, ranks);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(calls, 1);
    // Replacing starts from empty rows, so Ann Lee, who is not in the file, is gone. No report is
    // made in this mode.
    EXPECT_TRUE(r.table.cell(3, 1).isEmpty());
    EXPECT_EQ(r.table.cell(10, 2), "1");
    EXPECT_TRUE(r.report.isEmpty());
}

TEST(MembersImportScorebridge, FourColumnsAndNumbersBelow2000)
{
    // Headings match whatever their case and with blanks around them, and the unknown Club column
    // is ignored.
    const QByteArray file = " Player Number ,First Name,Last Name,Union/Federation No,Email Address,Club\r\n"
                            "7,Ann,Lee,1234,ann@x,Ours\r\n1999,Bob,Ray,,,\r\n";
    const MembersImport r = ImportScorebridgeCsv(file);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.rows, 1999);
    EXPECT_EQ(r.table.cell(2, 7), "Ann");
    EXPECT_EQ(r.table.cell(8, 7), "1234");
    EXPECT_EQ(r.table.cell(9, 7), "ann@x");
    EXPECT_EQ(r.table.cell(3, 1999), "Ray");
    // The table has at least 1000 rows even for a single member numbered 1; above that the highest
    // number decides, as with 1999.
    EXPECT_EQ(ImportScorebridgeCsv("Player number,Last name\r\n1,A\r\n").rows, 1000);
    const MembersImport refused = ImportScorebridgeCsv("player number,last name\r\n2000,Lee\r\n");
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message, "Membership no. is 2000 - it must be less than 2000");
    EXPECT_FALSE(ImportScorebridgeCsv("first name,last name\r\nAnn,Lee\r\n").ok);
}

TEST(MembersImportBridgeWebs, CidIsClubidHeadingsMatchExactly)
{
    // Number 3 appears twice to settle which record counts.
    const QByteArray list = "CID,FIRSTNAME,SURNAME,EBU,MPRANK,STATUS,COMP\r\n"
                            "3,Ann,Lee,1234,20,Member,E\r\n3,Anne,Lee,1234,20,Member,E\r\n1999,Bob,Ray,,,Visitor,\r\n";
    const MembersImport r = ImportBridgeWebsCsv(list);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.rows, 1999);
    EXPECT_EQ(r.table.cell(2, 3), "Anne");  // the later record wins
    EXPECT_EQ(r.table.cell(10, 3), "20");
    EXPECT_EQ(r.table.cell(3, 1999), "Ray");
    // The text CID stands only in the heading line, so this swaps the column name and leaves the
    // records alone.
    QByteArray clubid = list;
    clubid.replace("CID", "CLUBID");
    EXPECT_EQ(ImportBridgeWebsCsv(clubid).table.cell(2, 3), "Anne");
    // The smallest table for this import is 100 rows, not the 1000 of Scorebridge.
    EXPECT_EQ(ImportBridgeWebsCsv("CLUBID,SURNAME\r\n5,Lee\r\n").rows, 100);
    // Case matters here, unlike in the other two imports: the lower-case heading is not recognised
    // and the message names the one expected.
    const MembersImport lower = ImportBridgeWebsCsv("clubid,surname\r\n5,Lee\r\n");
    EXPECT_FALSE(lower.ok);
    EXPECT_EQ(lower.message, "Cannot read this file - it has no column headed CLUBID");
    EXPECT_EQ(ImportBridgeWebsCsv("CLUBID,SURNAME\r\n2000,Lee\r\n").message,
              "Membership no. is 2000 - it must be less than 2000");
}

TEST(MembersImportBridgeWebs, TheDownloadedListIsWrittenWithItsLinesRestored)
{
    TestApp app;
    QString data = "CLUBID,SURNAME~5,Lee~";
    const QString path = app.dataFolder() + "/BridgeWebs/BWmembers.csv";
    // The download has "~" where lines end. The call turns each into CR LF in the caller's own
    // string, which is why data is not const, and the file gets one more line end after that.
    ASSERT_TRUE(WriteBridgeWebsList(data, path));
    EXPECT_EQ(data, "CLUBID,SURNAME\r\n5,Lee\r\n");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes, "CLUBID,SURNAME\r\n5,Lee\r\n\r\n");
    const MembersImport r = ImportBridgeWebsCsv(bytes);  // the empty last line is ignored
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.table.cell(3, 5), "Lee");
}

// Each import, with the heading line its files carry.
struct Importer {
    const char *name;
    QByteArray headings;  // number, first name, surname, e-mail
    std::function<MembersImport(const QByteArray &)> run;
};
// The two csv entries capture the saved table by value, so the list can be used after the argument
// is gone. The other two imports take no saved table. Each run expects a complete file, heading
// line included.
QList<Importer> Importers(const MembersTable &saved)
{
    return {
        {"csv replace", "No,Firstname,Lastname,Email", [saved](const QByteArray &b) { return ImportMembersCsv(b, saved, true); }},
        {"csv update", "No,Firstname,Lastname,Email", [saved](const QByteArray &b) { return ImportMembersCsv(b, saved, false); }},
        {"Scorebridge", "Player number,First name,Last name,Email address",
         [](const QByteArray &b) { return ImportScorebridgeCsv(b); }},
        {"BridgeWebs", "CLUBID,FIRSTNAME,SURNAME,EMAIL", [](const QByteArray &b) { return ImportBridgeWebsCsv(b); }},
    };
}

class MembersImportKeeps : public ::testing::Test, public MembersFileFixture {};

// Whatever a list holds, the members it gives save and read back field for
// field: no leading quote, control character or comma reaches the file.
TEST_F(MembersImportKeeps, ImportedFieldsSaveAndReadBackWhole)
{
    const MembersTable saved = MakeTable(3, {{"", "Ann", "Lee"}});
    // Member 1's first name is a blank and then a quote, and member 2's surname a tab and then a
    // quote. What precedes the quote has to go first, or the quote would become the leading
    // character only after the check for one. The piece with the zero byte is given its length
    // because a plain literal would end there.
    const QByteArray body = QByteArray("1,\" \"\"Al\",Lee,al@x\r\n"
                                       "2,\"\"\"Al\",\"\t\"\"Gee\",\"x, y\"\r\n"
                                       "3,\"Robert \"\"Bob\"\" Smith\",O'Neil,\" lead\"\r\n"
                                       "4,Bo") + QByteArray("\0b", 2) + "\x01,\x1fRay\x7f,\"a\r\nb\"\r\n";
    for (const Importer &im : Importers(saved)) {
        const MembersImport r = im.run(im.headings + "\r\n" + body);
        ASSERT_TRUE(r.ok) << im.name << ": " << r.message.toStdString();
        const MembersTable &t = r.table;
        EXPECT_EQ(t.cell(2, 1), "'Al") << im.name;
        EXPECT_EQ(t.cell(2, 2), "'Al") << im.name;
        EXPECT_EQ(t.cell(3, 2), "'Gee") << im.name;
        EXPECT_EQ(t.cell(9, 2), "x y") << im.name;
        // Only a quote at the start of a value is changed to an apostrophe; those further in are
        // kept.
        EXPECT_EQ(t.cell(2, 3), "Robert \"Bob\" Smith") << im.name;
        EXPECT_EQ(t.cell(3, 3), "O'Neil") << im.name;
        EXPECT_EQ(t.cell(9, 3), "lead") << im.name;
        EXPECT_EQ(t.cell(2, 4), "Bob") << im.name;
        EXPECT_EQ(t.cell(3, 4), "Ray") << im.name;
        EXPECT_EQ(t.cell(9, 4), "a b") << im.name;

        // From here the same table goes through the members file, so a character that shifts a
        // field or is lost on the way shows as a difference.
        SaveAndLoad(MembersTable(t));
        const auto &m = TheMembers();
        // The rows beyond the last named member count too. Scorebridge gives 1000 rows for these
        // four members, and all must come back.
        ASSERT_EQ(m.NumMembers, r.rows) << im.name;
        for (int row = 1; row <= r.rows; ++row)
            for (int c = 1; c <= 13; ++c)
                ASSERT_EQ(m.cell(c, row), t.cell(c, row)) << im.name << " member " << row << " column " << c;
    }
}

// Characters the members file cannot hold are named for every member who
// has one, each value as it was and as the file keeps it, in the list of
// changed values.
TEST(MembersImportCharacters, EveryMemberWithACharacterTheFileCannotHoldIsNamed)
{
    const MembersTable saved = MakeTable(3, {});
    // The records are out of number order on purpose: the warning follows the file, so member 5
    // comes before member 2. Renée and Zoë are made of letters the members file can hold and must
    // not be listed.
    const QByteArray body = QString::fromUtf8("5,\xC5\x81ucja,Nowak,\r\n"
                                              "2,Zo\xC3\xAB,\xC5\x8Cta,\r\n"
                                              "3,Ren\xC3\xA9" "e,Brown,\r\n").toUtf8();
    for (const Importer &im : Importers(saved)) {
        const MembersImport r = im.run(im.headings + "\r\n" + body);
        ASSERT_TRUE(r.ok) << im.name;
        // The words about letters kept as ? appear only when a letter was lost; the next test
        // expects a shorter opening. The member's name is still shown with its real letters, so
        // the user can recognise whom to correct.
        EXPECT_EQ(r.warning, QString::fromUtf8("The members file cannot hold a comma, a line break, a blank or quote "
                                               "at the start of a value, or some letters (kept as ?), so these were "
                                               "changed:\r\n"
                                               "member 5, \xC5\x81ucja Nowak: \xC5\x81ucja became ?ucja\r\n"
                                               "member 2, Zo\xC3\xAB \xC5\x8Cta: \xC5\x8Cta became ?ta"))
            << im.name << ": " << r.warning.toStdString();
        EXPECT_EQ(r.table.cell(2, 5), "?ucja") << im.name;
        EXPECT_EQ(r.table.cell(3, 2), "?ta") << im.name;
        EXPECT_EQ(r.table.cell(2, 2), QString::fromUtf8("Zo\xC3\xAB")) << im.name;
        EXPECT_EQ(r.table.cell(2, 3), QString::fromUtf8("Ren\xC3\xA9" "e")) << im.name;

        // A file whose letters all fit gives no warning, so the accent alone does not trigger one.
        const MembersImport held = im.run(im.headings + "\r\n" + QString::fromUtf8("3,Ren\xC3\xA9" "e,Brown,\r\n").toUtf8());
        ASSERT_TRUE(held.ok) << im.name;
        EXPECT_TRUE(held.warning.isEmpty()) << im.name;
    }
}

// Values the members file cannot hold as they are (a comma, a line break, a
// leading blank or quote, a control character) are changed the same way
// wherever they stand, and the import names each member changed, with each
// value as it was (every control character named, DEL and those of 128-159
// too) and as it became.
TEST(MembersImportChanges, EveryChangedValueIsNamedByMember)
{
    const MembersTable saved = MakeTable(3, {});
    // A line break turns into one blank, whether LF or CR LF, but a control character vanishes
    // without leaving one: Li, DEL, u becomes Liu. Member 4's surname is a single blank that ends
    // up empty, and this is not reported. Member 5 has nothing to change.
    const QByteArray body = QString::fromUtf8("1,Sean,\"O'Brien, Jr\",al@x\r\n"
                                              "2,\"\"\"Quoted\"\" \xC3\x98" "deg\xC3\xA5rd\",Lee,\"a\nb\"\r\n"
                                              "3,Cy,Fox,\"c\r\nd\"\r\n"
                                              "4,Di,\" \",\r\n"
                                              "5,Ed,Ray,ed@x\r\n"
                                              "6,Fay,Li\x7Fu,f\xC2\x85y@x\r\n").toUtf8();
    for (const Importer &im : Importers(saved)) {
        const MembersImport r = im.run(im.headings + "\r\n" + body);
        ASSERT_TRUE(r.ok) << im.name;
        const MembersTable &t = r.table;
        EXPECT_EQ(t.cell(3, 1), "O'Brien Jr") << im.name;
        EXPECT_EQ(t.cell(2, 2), QString::fromUtf8("'Quoted' \xC3\x98" "deg\xC3\xA5rd")) << im.name;
        EXPECT_EQ(t.cell(9, 2), "a b") << im.name;  // a line break is a blank, whichever kind
        EXPECT_EQ(t.cell(9, 3), "c d") << im.name;
        // A member with several changed values has one line, with the changes parted by
        // semicolons. The name at its start is the cleaned one, as in O'Brien Jr.
        EXPECT_EQ(r.warning,
                  QString::fromUtf8("The members file cannot hold a comma, a line break, or a blank or quote at the "
                                    "start of a value, so these were changed:\r\n"
                                    "member 1, Sean O'Brien Jr: O'Brien, Jr became O'Brien Jr\r\n"
                                    "member 2, 'Quoted' \xC3\x98" "deg\xC3\xA5rd Lee: \"Quoted\" \xC3\x98" "deg\xC3\xA5rd became "
                                    "'Quoted' \xC3\x98" "deg\xC3\xA5rd; a[line break]b became a b\r\n"
                                    "member 3, Cy Fox: c[line break]d became c d\r\n"
                                    "member 6, Fay Liu: Li[control character]u became Liu; "
                                    "f[control character]y@x became fy@x"))
            << im.name << ": " << r.warning.toStdString();
    }
}

// Numbers far outside any range are refused or passed over like any other
// bad number, never converted blindly.
TEST(MembersImportNumbers, NumbersOutOfEveryRangeAreRefusedLikeAnyBadNumber)
{
    const MembersTable saved = MakeTable(3, {{"", "Ann", "Lee"}});
    for (const Importer &im : Importers(saved)) {
        // -2147483649 is one below the smallest 32-bit integer and would wrap to a large positive
        // number. Both negative records are passed over, and the good one after them is still
        // imported.
        const MembersImport low = im.run(im.headings + "\r\n-1e30,Bo,Ray,\r\n-2147483649,Cy,Fox,\r\n1,Di,Gee,\r\n");
        ASSERT_TRUE(low.ok) << im.name << ": " << low.message.toStdString();
        EXPECT_EQ(low.table.cell(3, 1), "Gee") << im.name;
        // Too high is treated differently from too low: it refuses the file instead of skipping
        // the record, as 5000 does.
        const MembersImport high = im.run(im.headings + "\r\n1,Di,Gee,\r\n1e30,Bo,Ray,\r\n");
        EXPECT_FALSE(high.ok) << im.name;
        EXPECT_TRUE(high.message.startsWith("Membership no. is 1")) << im.name << ": " << high.message.toStdString();
    }
}

TEST(MembersImportCsv, DamagedFilesAreRefusedOrReadWithoutHarm)
{
    const MembersTable saved = MakeTable(2, {{"", "Ann", "Lee"}});
    // An unclosed quote, nothing but commas, binary bytes, numbers out of range and a heading that
    // is No followed by a quote. The binary case states its length of 14 because it starts with a
    // zero byte.
    const QByteArray cases[] = {
        "No,Lastname\r\n1,\"never closed\r\n2,Ray\r\n",
        QByteArray(",,,,\r\n,,,\r\n"),
        QByteArray("\x00\x01\xff\xfe,No\r\n\x00,1\r\n", 14),
        "No\r\n-5\r\n1e300\r\n",
        "\"No\"\"\",x\r\n1,2\r\n",
    };
    for (const QByteArray &bytes : cases) {
        for (bool replace : {true, false}) {
            const MembersImport r = ImportMembersCsv(bytes, saved, replace);
            // Which files are accepted is left open. What must hold is that an accepted one keeps
            // at least the two saved rows and stays under the number limit, and that a refused one
            // says why.
            if (r.ok) {
                EXPECT_GE(r.table.NumMembers, 2);
                EXPECT_LT(r.rows, 5000);
            } else {
                EXPECT_FALSE(r.message.isEmpty());
            }
        }
        EXPECT_FALSE(ImportBridgeWebsCsv(bytes).ok && ImportBridgeWebsCsv(bytes).rows >= 2000);
    }
    // An unclosed quote runs to the end of the file as one value.
    const auto records = ReadCsvRecords("a,\"b\r\nc");
    ASSERT_EQ(records.size(), 1);
    // The record reader hands the line break on unchanged; turning it into a blank is left to the
    // imports.
    EXPECT_EQ(records[0], (QStringList{"a", "b\r\nc"}));
}

}  // namespace
