// The members list as the BridgeWebs exchange sends it.
#include "core/codec.h"
#include "members/membersfile.h"
#include "publish/bwmembers.h"

#include <gtest/gtest.h>

TEST(BWMembers, OneLinePerMemberWithASurname)
{
    MembersTable m;
    m.clear(13, 200);
    m.NumMembers = 200;
    // Rows 6, 12 up to 198 hold "Lee", 33 in all; the "X" and empty rows must not be exported, and
    // the header is not counted.
    for (int r = 1; r <= 200; ++r)
        m.setCell(3, r, r % 6 == 0 && r <= 210 ? "Lee" : (r % 2 ? "X" : ""));
    int lines = 0;
    const QStringList text = DecodeText(BridgeWebsMembersCsv(m, {}, &lines)).split("\r\n");
    EXPECT_EQ(lines, 33);
    EXPECT_EQ(text[0], "CLUBID,QVTITLE,FIRSTNAME,SURNAME,QVPAID,PHONE,MOBILE,HCAP,EBU,EMAIL,MPRANK,QVRANKOVER,QVNGS,"
                       "QVNGSBAND,STATUS,COMP");
    EXPECT_TRUE(text[1].startsWith("\"6\",\"\",\"\",\"Lee\""));  // row numbers kept
}

TEST(BWMembers, StatusRanksAndCompetitionCodes)
{
    MembersTable m;
    m.clear(13, 4);
    m.NumMembers = 4;
    const char *rows[4][5] = {
        // surname, paid, rank, override, title
        {"Ann \"Nan\" Lee", "", "20", "45", "Mrs"},
        {"Brown", "yes", "20", "", ""},
        {"Cole", "yes", "1", "0", ""},
        {"Dee", "", "", "", ""},
    };
    // Table rows count from 1, the array from 0.
    for (int r = 1; r <= 4; ++r) {
        m.setCell(3, r, rows[r - 1][0]);
        m.setCell(4, r, rows[r - 1][1]);
        m.setCell(10, r, rows[r - 1][2]);
        m.setCell(11, r, rows[r - 1][3]);
        m.setCell(1, r, rows[r - 1][4]);
    }
    BWMembersOptions o;
    o.competitionCodes = true;
    // The override goes before the rank: 45 is over the limit and gives N despite rank 20, while
    // Brown's 20 without an override gives E.
    o.rankLimit = 30;
    const QStringList text = DecodeText(BridgeWebsMembersCsv(m, o)).split("\r\n");
    // Quotes inside a value are doubled so the line keeps its fields.
    EXPECT_EQ(text[1], "\"1\",\"Mrs\",\"\",\"Ann \"\"Nan\"\" Lee\",\"\",\"\",\"\",\"\",\"\",\"\",\"20\",\"45\",\"\",\"\","
                       "\"Visitor\",\"N\"");
    EXPECT_TRUE(text[2].endsWith(",\"20\",\"\",\"\",\"\",\"Member\",\"E\""));
    // The override of 0 comes out empty as well.
    EXPECT_TRUE(text[3].endsWith(",\"\",\"\",\"\",\"\",\"Member\",\"N\""));  // rank 1: empty MPRANK, code N
    // Dee has not paid, yet becomes a Member once this is off; without competition codes the last
    // field stays, but empty.
    o.visitorIfUnpaid = false;
    o.competitionCodes = false;
    EXPECT_TRUE(DecodeText(BridgeWebsMembersCsv(m, o)).split("\r\n")[4].endsWith(",\"Member\",\"\""));
}
