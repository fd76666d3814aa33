// The EBU reference files read into their tables: the members list with its
// encoded names, the county and rank codes, the ranks offered for choice and
// the failures that must leave what was held.
#include "ebufixture.h"

#include "core/fieldfile.h"

// A plus becomes a blank and %XX becomes one byte; the bytes are then read together as UTF-8, so
// %C3%A9 gives a single letter. A damaged escape takes the hex digits it starts with: %4 gives 4,
// and %GG gives 0.
TEST(EbuNames, DecodeFormEncodedUtf8)
{
    const struct {
        const char *in;
        QString out;
    } cases[] = {
        {"Jo+Ann", "Jo Ann"},
        {"O%27Brien", "O'Brien"},
        {"Ren%C3%A9e", QString::fromUtf8("Ren\xC3\xA9" "e")},
        {"Ab%4", QString("Ab") + QChar(4)},
        {"Ab%", QString("Ab") + QChar(0)},
        {"x%4Gy", QString("x") + QChar(4) + "y"},   // both characters after % are consumed
        {"x%GGy", QString("x") + QChar(0) + "y"},
        {"", ""},
        {"Caf%E9", QString("Caf") + QChar(0xFFFD)},  // not UTF-8: the replacement character
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeEBUName(QString::fromLatin1(c.in)), c.out) << c.in;
}

TEST(EbuFields, CountLineFieldsCountsEveryDelimiter)
{
    // The count is the delimiters plus one: three commas, the quoted one included, give 4.
    EXPECT_EQ(CountLineFields(QStringLiteral("a,\"b,c\",d"), ","), 4);  // quotes are not considered
    EXPECT_EQ(CountLineFields(QStringLiteral("abc"), ","), 1);
    EXPECT_EQ(CountLineFields(QStringLiteral("a\tb\tc"), "\t"), 3);
    // This overload takes the line from the reader, so the next read starts at the first field of
    // the second line.
    FieldReader reader(QStringLiteral("1,2,3\r\n4,5\r\n"));
    EXPECT_EQ(CountLineFields(reader, ","), 3);
    EXPECT_EQ(reader.nextAsRead(), "4");  // the line was consumed
}

TEST_F(EbuTest, EmptyFileCountsOneFieldAfterTheReport)
{
    FieldReader reader(QByteArray{});
    // With nothing to read the end of the file is reported to the user, and the count is still 1
    // rather than 0.
    EXPECT_EQ(CountLineFields(reader, ","), 1);
    ASSERT_FALSE(app.prompter.shown.empty());
    EXPECT_TRUE(app.prompter.lastText().contains("modMPs"));
}

TEST_F(EbuTest, MembersFileReadWithEncodedNamesAndExtraFields)
{
    // Each line has eight fields, of which the first six are kept. The two after the rank must be
    // skipped, or the next record would start in the wrong field.
    write(0, {"654,Jo+Ann,O%27Brien,ESX,Lewes,20,x,y", "00123,Ren%C3%A9e,Brown,KEN,\"Ashford, Kent\",31,,",
              "abc,A,Zed,,,1,p,q"});
    ASSERT_TRUE(ReadEBUMembersFile());
    const auto &t = TheEbuTables();
    ASSERT_EQ(t.NumEBUMembers, 3);
    const EBUMemberRecord &jo = t.EBUMembers[1];
    EXPECT_EQ(jo.EBUNumber, 654);
    EXPECT_EQ(jo.FirstName, "Jo Ann");
    EXPECT_EQ(jo.Surname, "O'Brien");
    EXPECT_EQ(jo.CountyCode, "ESX");
    EXPECT_EQ(jo.TownOrPostcode, "Lewes");
    EXPECT_EQ(jo.RankCode, "20");
    // The number is kept as an integer, so the leading zeros of 00123 are gone.
    EXPECT_EQ(t.EBUMembers[2].EBUNumber, 123);
    // The literal is split because e is a hex digit: written in one piece, it would be taken into
    // the \xA9 escape.
    EXPECT_EQ(t.EBUMembers[2].FirstName, QString::fromUtf8("Ren\xC3\xA9" "e"));
    EXPECT_EQ(t.EBUMembers[2].TownOrPostcode, "Ashford, Kent");
    EXPECT_EQ(t.EBUMembers[3].EBUNumber, 0);  // "abc" has no number
    EXPECT_TRUE(app.prompter.shown.empty());
}

// No control character of the file, written raw or encoded, reaches the
// tables and so any file the program writes from them.
TEST_F(EbuTest, ControlCharactersNeverReachTheTables)
{
    // The NUL is joined on as a QChar, since a NUL inside a plain C string would end the string
    // there.
    const QChar nul(0);
    write(0, {QString("1001,Jo%00e,Sm%01ith") + nul + ",ES" + nul + "X,Le\x01wes,2" + nul + "0",
              "1002,%0D%0AAnn%1F,Lee%7F,KEN,Ashford,31"});
    write(1, {QString("ES") + nul + "X,Es\x02sex"});
    write(2, {QString("Club\x03 Master,2") + nul + "0"});
    ASSERT_TRUE(ReadEBUFiles());
    const auto &t = TheEbuTables();
    ASSERT_EQ(t.NumEBUMembers, 2);
    const EBUMemberRecord &jo = t.EBUMembers[1];
    EXPECT_EQ(jo.FirstName, "Joe");
    EXPECT_EQ(jo.Surname, "Smith");
    EXPECT_EQ(jo.CountyCode, "ESX");
    EXPECT_EQ(jo.TownOrPostcode, "Lewes");
    EXPECT_EQ(jo.RankCode, "20");
    EXPECT_EQ(t.EBUMembers[2].FirstName, "Ann");
    EXPECT_EQ(t.EBUMembers[2].Surname, "Lee");
    // The lookup by the plain code succeeds only if the NUL was also removed from the stored code,
    // not just from the name.
    EXPECT_EQ(LookupCodeName("ESX", t.CountyNames), "Essex");
    EXPECT_EQ(LookupCodeName("20", t.RankCodes), "Club Master");
    // The choices are a table of their own beside RankCodes, so they are checked too, row 0
    // included.
    for (const auto &row : t.RankChoices.rows)
        EXPECT_FALSE(row.first.contains(nul) || row.second.contains(QChar(3)));
}

// With exactly six fields there is nothing to skip. Skipping even one would eat the number of the
// second line and shift every later field, so the second record's rank is the one checked.
TEST_F(EbuTest, SixFieldFileSkipsNothing)
{
    write(0, {"1,A,One,C,T,10", "2,B,Two,C,T,11"});
    ASSERT_TRUE(ReadEBUMembersFile());
    EXPECT_EQ(TheEbuTables().NumEBUMembers, 2);
    EXPECT_EQ(TheEbuTables().EBUMembers[2].RankCode, "11");
}

TEST_F(EbuTest, DamagedMembersFileKeepsTheListHeldBefore)
{
    // A good list is read first, so that there is something for the failed reads to keep.
    write(0, {"1,A,One,C,T,10", "2,B,Two,C,T,11"});
    ASSERT_TRUE(ReadEBUMembersFile());
    const struct {
        QStringList lines;
        const char *error;
    } cases[] = {
        {{"1,A,One,C,T,10", "2,B,Two"}, "Input past end of file"},
        {{"99999999999,A,One,C,T,10"}, "Overflow"},
    };
    for (const auto &c : cases) {
        app.prompter.clear();
        write(0, c.lines);
        // The first case ends after three of the second record's six fields; the second has a
        // number beyond a 32-bit integer. Neither may leave a partly read list in the shared
        // tables.
        EXPECT_FALSE(ReadEBUMembersFile());
        EXPECT_EQ(TheEbuTables().NumEBUMembers, 2);
        EXPECT_EQ(TheEbuTables().EBUMembers[2].Surname, "Two");
        ASSERT_EQ(app.prompter.shown.size(), 1u);
        // Only the start is compared: the message goes on with a line number after these words.
        EXPECT_TRUE(app.prompter.lastText().startsWith("Error in reading the EBU members database " +
                                                       TheEbuFiles().EBUFiles[0].LocalPath + "\r\n" + c.error +
                                                       " line "))
            << app.prompter.lastText().toStdString();
    }
}

TEST_F(EbuTest, MissingMembersFileSaysWhereItLooked)
{
    // The test writes none of the files, yet only one message is expected: the read ends at the
    // members file and does not go on to report the others.
    EXPECT_FALSE(ReadEBUFiles());
    ASSERT_EQ(app.prompter.shown.size(), 1u);
    EXPECT_EQ(app.prompter.lastText(), "Cannot find the EBU database\r\n" + TheEbuFiles().EBUFiles[0].LocalPath);
}

TEST_F(EbuTest, RankCodesEndWithUnknownAndChoicesFollowTheStars)
{
    write(2, {"Club Master,20", "Local Master,30", "2* Premier Master,81", "3* Premier Master,82", "Grand Master,90"});
    for (int stars : {0, 2, 3}) {
        Options().StratStar = stars;
        // Found is put back to -1 so that each pass reads the file from the same starting state.
        TheEbuFiles().EBUFiles[2].Found = -1;
        ReadRankCodesFile();
        const auto &t = TheEbuTables();
        // Five lines from the file and the added Unknown make six rows, whatever the star setting.
        ASSERT_EQ(t.RankCodes.lastRow(), 6) << stars;
        // The file gives the name first and the code second; the table holds them the other way
        // round, code first.
        EXPECT_EQ(t.RankCodes.rows[1], std::make_pair(QString("20"), QString("Club Master")));
        EXPECT_EQ(t.RankCodes.rows[6], std::make_pair(QString("1"), QString("Unknown")));
        EXPECT_EQ(LookupCodeName("1", t.RankCodes), "Unknown");
        QStringList offered;
        for (int i = 1; i <= t.NumRankChoices; ++i)
            offered << t.RankChoices.rows[i].first;
        // StratStar limits only what is offered: 0 leaves out both starred Premier ranks, 2 lets
        // in 81, and 3 lets in 82 as well.
        const QStringList expected = stars == 0   ? QStringList{"20", "30", "90"}
                                     : stars == 2 ? QStringList{"20", "30", "81", "90"}
                                                  : QStringList{"20", "30", "81", "82", "90"};
        EXPECT_EQ(offered, expected) << stars;
    }
}

// The third field of each line is dropped. A code that is not in the table comes back unchanged,
// so the caller has something to show even when the table is empty.
TEST_F(EbuTest, CountyNamesAndLookup)
{
    write(1, {"ESX,Sussex,extra", "KEN,Kent,extra"});
    ReadCountyNamesFile();
    const auto &t = TheEbuTables();
    EXPECT_EQ(t.CountyNames.lastRow(), 2);
    EXPECT_EQ(LookupCodeName("KEN", t.CountyNames), "Kent");
    EXPECT_EQ(LookupCodeName("XX", t.CountyNames), "XX");
    EXPECT_EQ(LookupCodeName("ken", t.CountyNames), "ken");  // case counts
    EXPECT_EQ(LookupCodeName("KEN", CodeTable()), "KEN");
}

// A file with no lines ends up like one that was not found: Found is 0 and the table has no rows.
TEST_F(EbuTest, EmptyCountyFileIsNotFound)
{
    write(1, {});
    ReadCountyNamesFile();
    EXPECT_EQ(TheEbuFiles().EBUFiles[1].Found, 0);
    EXPECT_EQ(TheEbuTables().CountyNames.lastRow(), 0);
}

TEST_F(EbuTest, RankFileShortInTheDiscardedFieldsIsReportedAndNotFound)
{
    // The first line has a third field to discard, and the second line ends before its own. The
    // read fails although every name and code is there, and no choices are left.
    write(2, {"Club Master,20,a", "Local Master,30"});
    ReadRankCodesFile();
    EXPECT_EQ(TheEbuFiles().EBUFiles[2].Found, 0);
    EXPECT_EQ(TheEbuTables().NumRankChoices, 0);
    EXPECT_TRUE(app.prompter.lastText().startsWith("Error in reading the EBU rankcodes database "));
}

TEST_F(EbuTest, AgeWarningAfterThirtyDaysOnce)
{
    auto &rec = TheEbuFiles().EBUFiles[0];
    rec.FileDate = QDateTime(QDate(2026, 11, 1), QTime(9, 0));
    // AgeDays decides the warning and supplies the days in the text, while FileDate supplies only
    // the date shown. Exactly 30 days still passes.
    rec.AgeDays = 30;
    QString note;
    EXPECT_TRUE(CheckEBUDatabaseAge(note));
    EXPECT_TRUE(note.isEmpty());
    rec.AgeDays = 31;
    EXPECT_FALSE(CheckEBUDatabaseAge(note));
    EXPECT_EQ(note, "The EBU database is dated 01 Nov 2026 (i.e. 31 days old)\r\n"
                    "You are recommended to install the latest database");
    note.clear();
    // The age is still 31 days, so the true result here comes from the warning having been given
    // already.
    EXPECT_TRUE(CheckEBUDatabaseAge(note));
    EXPECT_TRUE(note.isEmpty());
}
