// NGS grades from the EBU members service, asked of a server on 127.0.0.1:
// the request paths, the answers read into the grid, the club run with its
// one-by-one check and its report, and the club's password kept safe.
#include "core/codec.h"
#include "core/safefile.h"
#include "core/settingsstore.h"
#include "localhttpserver.h"
#include "members/membersgrid.h"
#include "members/ngsgrades.h"
#include "membersfixture.h"
#include "platform/http.h"

#include <gtest/gtest.h>

namespace {

// Asks a local server for NGS grades and checks what reaches the grid, the listed lines and the
// club report. The fixture stores the server's address as the EBUHost setting, so the requests
// under test go there. A test fills the grid, serves a body under the path the request will use,
// runs the request and compares the outcome. A club run reads the club's list first and then asks
// for the numbers left over one by one. This helper wraps a body in the response element, without
// which an answer counts as an unexpected format.
QByteArray Xml(const QByteArray &inner)
{
    return "<?xml version=\"1.0\"?><root><response>" + inner + "</response></root>";
}

struct NgsService : ::testing::Test {
    TestApp app;
    SettingsStore store{app.settingsFolder()};
    LocalHttpServer server;
    MembersGrid grid;

    // The settings must be in place before the first request, because NgsSiteAddress takes the
    // server's address from them.
    void SetUp() override
    {
        store.setAppName(SettingsStore::AppNameFor(app.dataFolder()));
        App().settings = &store;
        store.write("P2P", "EBUHost", server.base());
    }
    void TearDown() override { App().settings = nullptr; }

    // A row's place gives its membership number, from 1. Index 1 is the first name, 2 the surname,
    // 7 the EBU number and 11 the grade; a row may stop early.
    void Fill(const QList<QStringList> &rows)
    {
        grid.setRowCount(int(rows.size()));
        grid.fill(MakeTable(int(rows.size()), rows));
    }
    // Serving a path again replaces its earlier answer; the failure test changes the club's list
    // twice this way.
    void Serve(const QString &path, const QByteArray &body)
    {
        LocalHttpServer::Answer a;
        a.body = body;
        server.serve(path, a);
    }
};

TEST_F(NgsService, OneMemberByEightDigitNumber)
{
    EXPECT_EQ(NgsMemberPath(123), "/members/api/api-2.0.php?ngr=00000123");
    Fill({{"", "Ann", "Lee", "", "", "", "", "123"}});
    Serve("/members/api/api-2.0.php?ngr=00000123",
          Xml("<surname>Lee</surname><grade>53.2</grade><gradeband>Jack</gradeband>"));
    QStringList list;
    EXPECT_TRUE(ApplyMemberGrade(grid, 1, RequestNgs(NgsMemberPath(123), false), list));
    EXPECT_EQ(list, QStringList({"surname : Lee", "grade : 53.2", "gradeband : Jack"}));
    EXPECT_EQ(grid.cell(1, GridCol::Grade), "53.2");
    EXPECT_EQ(grid.cell(1, GridCol::Band), "Jack");
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(server.requests[0].startsWith("GET /members/api/api-2.0.php?ngr=00000123 "));

    // Three ways to be unreadable: no XML at all, XML without a response element, and a response
    // with nothing in it. The first is told as a failed load, the others as a wrong format.
    struct Case {
        QByteArray body;
        const char *line;
    } bad[] = {{"not xml at all <", "Load failed"},
               {"<root><other/></root>", "Unexpected XML format"},
               {Xml(""), "Unexpected XML format"}};
    for (const Case &c : bad) {
        list.clear();
        EXPECT_FALSE(ApplyMemberGrade(grid, 1, ParseNgsAnswer(c.body), list));
        EXPECT_EQ(list, QStringList({c.line}));
    }
    list.clear();
    EXPECT_FALSE(ApplyMemberGrade(grid, 1, RequestNgs("/nothing/here", false), list));
    EXPECT_EQ(list, QStringList({"Load failed"}));
}

TEST_F(NgsService, ThePasswordReachesTheServerIntactAndNeverInTheClear)
{
    // An unencoded & would end the pw value and a # would cut off the rest of the address, so both
    // are percent-encoded, as are the space and the % itself.
    const QString path = NgsClubPath("1234", "a&b#c d%");
    EXPECT_EQ(path, "/members/api/api.php?uid=00001234&pw=a%26b%23c%20d%25&cm=all");
    Serve(path, Xml("<count>0</count>"));
    EXPECT_EQ(RequestNgs(path, true).status, NgsAnswer::Ok);
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(server.requests[0].startsWith("GET " + path.toLatin1() + " "));
    // The second word of the request line is the path. Cut at =, its third piece is
    // a%26b%23c%20d%25&cm, and the part before & decodes to the password typed.
    EXPECT_EQ(QUrl::fromPercentEncoding(server.requests[0].split(' ')[1].split('=')[2].split('&')[0]), "a&b#c d%");

    // A site address without https: the password is not sent at all.
    RecordingHttp recording;
    App().http = &recording;
    store.write("P2P", "EBUHost", "http://www.example.org");
    EXPECT_EQ(RequestNgs(path, true).status, NgsAnswer::LoadFailed);
    EXPECT_TRUE(recording.requested.isEmpty());
    store.write("P2P", "EBUHost", "www.example.org");
    EXPECT_EQ(NgsSiteAddress(), "https://www.example.org");
    // The recorder is a local object and the fixture's TearDown leaves this pointer alone, so it
    // is cleared here.
    App().http = nullptr;
}

TEST_F(NgsService, ClubRunFillsGradesChecksTheRestAndReports)
{
    // Rows by number: 1 Anne Lee (EBU 11), 2 Bob Ray (12), 3 Cy Fox (13, not
    // in the club list: plays elsewhere), 4 Di Orr (14, unknown to the EBU),
    // 5 Ed Poe (no number), 6 Bob Ray again holding 12.
    Fill({{"", "Anne", "Lee", "", "", "", "", "11", "", "", "", "old", "x"},
          {"", "Bob", "Ray", "", "", "", "", "12"},
          {"", "Cy", "Fox", "", "", "", "", "13"},
          {"", "Di", "Orr", "", "", "", "", "14"},
          {"", "Ed", "Poe"},
          {"", "Bob", "Ray", "", "", "", "", "12"}});
    grid.sort(GridCol::Surname, 1);
    // Numbers 11 and 12 match rows of the grid, though 11 is Ann here and Anne there; 99 matches
    // none. The report so gets one unknown entry and one difference of names.
    Serve(NgsClubPath("1234", "pw"),
          Xml("<status>ok</status>"
              "<Member><ebu>11</ebu><surname>Lee</surname><forenames>Ann</forenames><grade>48</grade>"
              "<gradeband>Ten</gradeband></Member>"
              "<Member><ebu>12</ebu><surname>Ray</surname><forenames>Bob</forenames><grade>55</grade>"
              "<gradeband>Queen</gradeband></Member>"
              "<Member><ebu>99</ebu><surname>New</surname><forenames>Nina</forenames><grade>50</grade></Member>"));
    Serve(NgsMemberPath(13), Xml("<grade>61</grade><gradeband>King</gradeband>"));
    Serve(NgsMemberPath(14), Xml("<error>Member does not exist</error>"));
    // Row 2 already takes the club's entry for 12, so the second holder, row 6, is asked for
    // separately and needs this path.
    Serve(NgsMemberPath(12), Xml("<grade>55</grade>"));

    QStringList lines;
    int total = -1;
    NgsClubIo io;
    io.addLine = [&](const QString &l) { lines << l; };
    io.checkStarts = [&](int n) { total = n; };
    const QString report = app.dataFolder() + "/QV3.txt";
    const NgsClubResult r = RunNgsClubQuery(grid, "1234", "pw", report, GridCol::Surname, 1, io);
    EXPECT_EQ(r.end, NgsClubResult::Done);
    EXPECT_TRUE(r.changed);
    // Six rows, less the one without a number and the two matched by the club's list.
    EXPECT_EQ(total, 3);  // Cy, Di and the second Bob Ray
    EXPECT_EQ(lines.mid(0, 9), QStringList({"status:ok", "", "Member 1", "  ebu:11", "  surname:Lee",
                                            "  forenames:Ann", "  grade:48", "  gradeband:Ten", ""}));
    EXPECT_TRUE(lines.contains("Not found in QV database"));
    EXPECT_TRUE(lines.contains("3 entries in EBU databse"));
    EXPECT_TRUE(lines.contains("Cy Fox : 00000013"));

    // The grid is back in its surname order; the grades sit with their members.
    EXPECT_EQ(grid.cell(1, GridCol::Surname), "Fox");
    // Looks a grade up by membership number, as the sort has moved the rows. A "?" tells a missing
    // row from a member with an empty grade.
    auto grade = [&](int number) {
        for (int row = 1; row <= grid.rowCount(); ++row)
            if (grid.membershipNumber(row) == number)
                return grid.cell(row, GridCol::Grade);
        return QString("?");
    };
    EXPECT_EQ(grade(1), "48");
    EXPECT_EQ(grade(3), "61");
    EXPECT_EQ(grade(4), "");
    EXPECT_EQ(grade(6), "55");

    // A member's line starts with the membership number in four digits, then the EBU number in
    // eight. The second Bob Ray counts among the members of other clubs because a grade came back
    // for him in the one-by-one check.
    EXPECT_EQ(r.report, "3 entries in EBU database for the club\r\n"
                        "\r\n"
                        "of these, 1 not found in Talvidor database for the club:\r\n"
                        "00000099 : Nina New\r\n"
                        "\r\n"
                        "2 in Talvidor database are EBU members in other clubs\r\n"
                        "0003 : 00000013 : Cy Fox\r\n"
                        "0006 : 00000012 : Bob Ray\r\n"
                        "1 in Talvidor database are not in EBU (or anonymous)\r\n"
                        "0004 : 00000014 : Di Orr\r\n"
                        "\r\n"
                        " 1  names are different\r\n"
                        "EBU: Ann Lee\r\n"
                        " QV: Anne Lee\r\n"
                        "\r\n");
    EXPECT_EQ(DecodeText(*ReadWholeFile(report)), r.report);
}

TEST_F(NgsService, StopAndFailuresEndTheRunKeepingWhatWasWritten)
{
    Fill({{"", "Ann", "Lee", "", "", "", "", "11"}, {"", "Bob", "Ray", "", "", "", "", "12"}});
    Serve(NgsClubPath("1234", "pw"), Xml("<Member><ebu>77</ebu><surname>X</surname></Member>"));
    Serve(NgsMemberPath(11), Xml("<grade>40</grade>"));
    NgsClubIo io;
    io.checked = [](int) { return true; };  // "Stop checking" after the first
    const QString report = app.dataFolder() + "/QV3.txt";
    // Member 12 has no answer on the server, yet the run ends as Done: the stop comes before 12 is
    // asked for.
    NgsClubResult r = RunNgsClubQuery(grid, "1234", "pw", report, 0, 1, io);
    EXPECT_EQ(r.end, NgsClubResult::Done);
    EXPECT_EQ(grid.cell(1, GridCol::Grade), "40");
    EXPECT_TRUE(r.report.contains("1 in Talvidor database are EBU members in other clubs\r\n0001 : 00000011 : Ann Lee"));
    EXPECT_FALSE(r.report.contains("Bob"));

    // Member 12 cannot be asked: the report keeps its first part.
    NgsClubIo io2;
    // No callback is set in io2, so nothing stops the run after member 11 and it reaches the
    // unanswered 12.
    r = RunNgsClubQuery(grid, "1234", "pw", report, 0, 1, io2);
    EXPECT_EQ(r.end, NgsClubResult::Failed);
    EXPECT_TRUE(r.reportWritten);
    EXPECT_TRUE(r.report.startsWith("1 entries in EBU database for the club"));

    Serve(NgsClubPath("1234", "pw"), Xml("<status>none</status>"));
    EXPECT_EQ(RunNgsClubQuery(grid, "1234", "pw", report, 0, 1, io2).end, NgsClubResult::NoMembers);
    // A list without a Member was an outcome of its own above; a Member without children fails the
    // run.
    Serve(NgsClubPath("1234", "pw"), Xml("<Member/>"));
    QStringList lines;
    io2.addLine = [&](const QString &l) { lines << l; };
    EXPECT_EQ(RunNgsClubQuery(grid, "1234", "pw", report, 0, 1, io2).end, NgsClubResult::Failed);
    EXPECT_EQ(lines.last(), "Unexpected XML format - Member has no child nodes");
}

// A server that sends more than any list of grades could be is refused, with
// a line that says why, whether or not it says how much it sends.
TEST_F(NgsService, AnAnswerLargerThanAnyGradeListIsRefused)
{
    Fill({{"", "Ann", "Lee", "", "", "", "", "123"}});
    const QByteArray padding(NgsAnswerLimit + 1024, 'x');
    // The grade stands before the padding, so a reader that used the part received would have put
    // 53.2 in the grid.
    const QByteArray huge = Xml("<grade>53.2</grade><note>" + padding + "</note>");
    const QStringList refused{"Load failed", "The answer is larger than any list of grades and was not read"};
    for (const auto mode : {LocalHttpServer::Mode::NoLength, LocalHttpServer::Mode::Whole}) {
        LocalHttpServer::Answer a;
        a.mode = mode;
        a.body = huge;
        server.serve("/members/api/api-2.0.php?ngr=00000123", a);
        QStringList list;
        EXPECT_FALSE(ApplyMemberGrade(grid, 1, RequestNgs(NgsMemberPath(123), false), list));
        EXPECT_EQ(list, refused);
        EXPECT_TRUE(grid.cell(1, GridCol::Grade).isEmpty());
    }
    // The club list too.
    LocalHttpServer::Answer a;
    a.mode = LocalHttpServer::Mode::NoLength;
    // Number 123 is in the grid, so the cell checked below would hold 40 had this list been read.
    a.body = Xml("<Member><ebu>123</ebu><grade>40</grade></Member><note>" + padding + "</note>");
    server.serve(NgsClubPath("1234", "pw"), a);
    NgsClubIo io;
    QStringList lines;
    io.addLine = [&](const QString &l) { lines << l; };
    EXPECT_EQ(RunNgsClubQuery(grid, "1234", "pw", app.dataFolder() + "/QV3.txt", 0, 1, io).end,
              NgsClubResult::Failed);
    EXPECT_EQ(lines, refused);
    EXPECT_TRUE(grid.cell(1, GridCol::Grade).isEmpty());
    // An answer of a real club's size is read.
    Serve(NgsMemberPath(123), Xml("<grade>53.2</grade><note>" + QByteArray(100000, 'x') + "</note>"));
    QStringList list;
    EXPECT_TRUE(ApplyMemberGrade(grid, 1, RequestNgs(NgsMemberPath(123), false), list));
    EXPECT_EQ(grid.cell(1, GridCol::Grade), "53.2");
}

}  // namespace
