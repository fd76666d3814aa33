// The members window over the real EBU tables, as start-up wires them: rank
// names in the grid, the lookup window listing EBU members, and the search's
// answer reaching the members side's hand-over.
#include "shellfixture.h"

#include "core/settingsstore.h"
#include "ebu/ebufiles.h"
#include "ebu/ebureference.h"
#include "hooksnapshot.h"
#include "members/ebulookup.h"
#include "members/membersfile.h"
#include "members/membershooks.h"
#include "members/ui/ebulookupwindow.h"
#include "members/ui/memberswindow.h"
#include "localhttpserver.h"
#include "platform/http.h"
#include "publish/bridgewebs.h"
#include "publish/ui/bridgewebswindow.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {

// Fixture that swaps the program's global EBU tables, members table and options for small known
// ones. SetUp saves a three-slot members file and loads it back, so a window built by a test reads
// it as after a normal start; TearDown puts the globals back for the next test.
class MembersWiring : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        InstallAllHooks();
        Options().Affiliated = -1;
        auto &t = TheEbuTables();
        t = EbuTables();
        // The blank first record fills index 0, because members are counted from 1: Ann is 1, Anne
        // 2 and Tom 3, and the count set below leaves the blank out.
        t.EBUMembers = {EBUMemberRecord(),
                        {1001, "Ann", "Lee", "ESX", "Lewes", "20"},
                        {1002, "Anne", "Lee", "ESX", "Hove", "30"},
                        {2001, "Tom", "Grey", "KEN", "Deal", "20"}};
        t.NumEBUMembers = 3;
        // Must follow the filling of EBUMembers, since the rows were put in directly.
        t.rebuildIndexes();
        t.RankCodes.rows = {{"", ""}, {"20", "Club Master"}, {"30", "District Master"}, {"1", "Unknown"}};
        t.RankChoices.rows = {{"", ""}, {"20", "Club Master"}, {"30", "District Master"}};
        t.NumRankChoices = 2;
        t.CountyNames.rows = {{"", ""}, {"ESX", "Essex"}};
        TheEbuFiles().EBUFiles[0].Found = -1;
        TheEbuFiles().EBUFiles[2].Found = -1;
        TheMembers() = MembersTable();
        // Saving and loading below are given no path, so it is set here, after the table is
        // replaced, which would wipe it.
        TheMembers().MembersPath = app.dataFolder() + "/Membersh.dat";
        MembersTable m;
        m.NumMembers = 3;
        // Members is indexed by column, then slot. Ann Lee in slot 1 gets no EBU number or rank,
        // which leaves something for the lookup to fill in; slot 3 stays empty.
        m.clear(13, 3);
        m.Members[2][1] = "Ann";
        m.Members[3][1] = "Lee";
        m.Members[2][2] = "Tom";
        m.Members[3][2] = "Grey";
        m.Members[8][2] = "2001";
        m.Members[10][2] = "20";
        SaveMembersFile(m, 3, 13, "15/12/2024");
        LoadMembersFile();
    }
    void TearDown() override
    {
        hooks.restore();
        TheMembersHooks() = membersHooks;
        TheEbuTables() = EbuTables();
        TheEbuFiles() = EbuFiles();
        TheMembers() = MembersTable();
        Options() = ClubOptions();
        ShellTest::TearDown();
    }
    HookSnapshot hooks;
    // Copied when the fixture is constructed, before SetUp installs the real hooks, so TearDown
    // can put the earlier ones back.
    MembersHooks membersHooks = TheMembersHooks();
};

TEST_F(MembersWiring, TheSearchAnswersThroughTheMembersHandOver)
{
    auto &q = TheLookupRequest();
    q = EbuLookupRequest();
    int count = 0, best = 0;
    TheMembersHooks().searchEbuMembers("Anne", "lee", "0", count, best, false);
    // Both Lees match although "lee" is in lower case, and Grey does not. The best is 2, Anne,
    // whose first name agrees in full; the leading 0 in the match list is a filler.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(best, 2);
    EXPECT_EQ(q.EBUMatches, (QList<int>{0, 1, 2}));
    // Emptied so that the answer checked below can come from the second search alone.
    q.LookupResult.clear();
    TheMembersHooks().searchEbuMembers("Tom", "Grey", "2001", count, best, true);
    EXPECT_EQ(q.LookupResult, "NO CHANGE");
    EXPECT_EQ(TheMembersHooks().rankName("30"), "District Master");
    EXPECT_EQ(TheMembersHooks().countyName("ESX"), "Essex");
    EXPECT_EQ(TheMembersHooks().rankChoices().size(), 2);
}

TEST_F(MembersWiring, LookupFromTheMembersWindowThroughTheLookupWindow)
{
    MembersWindow w;
    EXPECT_TRUE(w.findChild<QPushButton *>("cmdLookup")->isVisibleTo(&w));
    EXPECT_EQ(w.grid().cell(2, GridCol::Rank), "Club Master");
    QStringList listed;
    // The click on cmdLookup does not return while the lookup window is open, so the work inside
    // that window is queued beforehand.
    QTimer::singleShot(0, [&listed] {
        auto *lookup = qobject_cast<EbuLookupWindow *>(QApplication::activeModalWidget());
        ASSERT_NE(lookup, nullptr);
        for (int r = 0; r < lookup->flex->rowCount(); ++r)
            listed << lookup->flex->item(r, 0)->text() + " " + lookup->flex->item(r, 3)->text();
        // Rows are counted from 1 here, though flex counts from 0: row 1 is Ann, hence number 1001
        // below and not 1002.
        lookup->highlightRow(1);
        lookup->cmdSave->click();
    });
    w.setCurrentCell(1, GridCol::Surname);
    w.findChild<QPushButton *>("cmdLookup")->click();
    EXPECT_EQ(listed, (QStringList{"Ann Essex", "Anne Essex"}));
    EXPECT_EQ(w.grid().cell(1, GridCol::EBU), "1001");
    EXPECT_EQ(w.grid().cell(1, GridCol::Rank), "Club Master");
    EXPECT_TRUE(w.MembersChanged);
    // Queued before Save_Click, which asks its question while it runs.
    app.prompter.answer(Answer::Yes);
    w.Save_Click();
    // The table keeps the rank's code; the grid above showed its name.
    EXPECT_EQ(TheMembers().cell(10, 1), "20");
    EXPECT_EQ(TheMembers().MemberEBU[1], "1001");
}

// The real network (to the test's own server), reported as connected.
struct OnlineHttp : Http {
    bool connected() override { return true; }
};

TEST_F(MembersWiring, BridgeWebsImportFromTheSiteIntoTheGrid)
{
    LocalHttpServer server;
    server.serve("/cgi-bin/upload/exchange.cgi",
                 {LocalHttpServer::Mode::Whole, "message = Done\ndata = CID,FIRSTNAME,SURNAME~12,Bob,Ray~\n"});
    OnlineHttp online;
    App().http = &online;
    set("BridgeWebs", "Host", server.base());
    TheBridgeWebs() = BridgeWebsState();
    TheBridgeWebs().BWMembersData = "CID,SURNAME~1,Old";  // left from an earlier download
    MembersWindow w;
    QString mode;
    QTimer::singleShot(0, [&mode] {
        auto *bw = qobject_cast<BridgeWebsWindow *>(QApplication::activeModalWidget());
        ASSERT_NE(bw, nullptr);
        mode = TheBridgeWebs().BWMode;
        bw->findChild<QLineEdit *>("txtCode(0)")->setText("north");
        bw->findChild<QPushButton *>("cmdMembersImport")->click();
        bw->findChild<QPushButton *>("cmdCancel")->click();
    });
    w.findChild<QAction *>("mnuBWImport")->trigger();
    // Put back before online goes out of scope, or App() would hold a dangling pointer.
    App().http = &http;
    EXPECT_EQ(mode, "Import");
    EXPECT_EQ(w.grid().rowCount(), 100);
    EXPECT_EQ(w.grid().cell(12, GridCol::Surname), "Ray");
    // Slot 1 held Ann Lee from the members file and the leftover download has Old for it, so an
    // empty cell shows that the import replaced the grid and used the new answer.
    EXPECT_TRUE(w.grid().cell(1, GridCol::Surname).isEmpty());
    EXPECT_TRUE(w.MembersChanged);

    // Closed without a download: nothing is imported, not even the list left from before.
    app.prompter.answer(Answer::Yes);
    // Saving clears MembersChanged, so the check after the second visit can tell whether that
    // visit changed anything.
    w.Save_Click();
    QTimer::singleShot(0, [] {
        auto *bw = qobject_cast<BridgeWebsWindow *>(QApplication::activeModalWidget());
        ASSERT_NE(bw, nullptr);
        bw->findChild<QPushButton *>("cmdCancel")->click();
    });
    w.findChild<QAction *>("mnuBWImport")->trigger();
    EXPECT_FALSE(w.MembersChanged);
    TheBridgeWebs() = BridgeWebsState();
}

}  // namespace
