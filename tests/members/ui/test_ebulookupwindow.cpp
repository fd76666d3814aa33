// The window "Lookup EBU number": the list, the row it highlights, its
// searches and the answer it hands back.
#include "../fakeebu.h"
#include "members/ui/ebulookupwindow.h"
#include "testapp.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// Opens the EBU lookup window on a made-up list of members and checks the rows it shows, the row
// it highlights and the answer it leaves in the shared lookup request. A test sets its list first,
// because open searches at once, fills the request and then builds the window on it. After Save,
// Stop or Cancel the outcome is read back from the same request. The window is declared last and
// so is destroyed before the list and the application.
class LookupWindow : public ::testing::Test {
protected:
    TestApp app;
    std::unique_ptr<FakeEbuList> ebu;
    std::unique_ptr<EbuLookupWindow> w;

    void list(std::vector<EbuMemberRecord> records) { ebu = std::make_unique<FakeEbuList>(std::move(records)); }
    // Searches the way the members window does and opens the window.
    void open(const QString &first, const QString &surname, const QString &ebuNumber = "0", bool all = false)
    {
        auto &q = TheLookupRequest();
        // Starts from a fresh request, so that no result of an earlier window is taken for this
        // one's.
        q = EbuLookupRequest();
        int count = -1;
        TheMembersHooks().searchEbuMembers(first, surname, ebuNumber, count, q.LookupCount, false);
        q.LookupFirst = first;
        q.LookupSurname = surname;
        q.LookupName = first + " " + surname;
        q.LookupKey = surname;
        q.LookupEBU = ebuNumber;
        q.LookupAll = all;
        w = std::make_unique<EbuLookupWindow>();
        w->show();
    }
    // Rows count from 1, as highlightedRow does, and columns from 0.
    QString cell(int row, int column) { return w->flex->item(row - 1, column)->text(); }
};

TEST_F(LookupWindow, ListsInNameOrderAndHighlightsTheFirstName)
{
    list({{1002, "Anne", "Lee", "ESX", "Hove", "30"}, {1001, "Ann", "Lee", "ESX", "Lewes", "20"}});
    open("Ann", "Lee");
    EXPECT_EQ(w->windowTitle(), "Lookup EBU number");
    EXPECT_EQ(w->lblName->text(), "Ann Lee");
    EXPECT_EQ(w->flex->rowCount(), 2);
    EXPECT_EQ(cell(1, 0), "Ann");
    EXPECT_EQ(cell(2, 0), "Anne");
    EXPECT_EQ(cell(1, 3), "Essex");
    EXPECT_EQ(cell(1, 4), "Club Master");
    EXPECT_EQ(cell(1, 5), "1001");
    EXPECT_EQ(w->highlightedRow(), 1);
    EXPECT_FALSE(w->cmdStop->isVisible());
    w->cmdSave->click();
    const auto &q = TheLookupRequest();
    EXPECT_EQ(q.LookupResult, "1001");
    EXPECT_EQ(q.LookupResultRank, "20");
    EXPECT_FALSE(w->isVisible());
}

TEST_F(LookupWindow, NoMatchingFirstNameHighlightsByInitial)
{
    list({{1, "Alan", "Ng", "", "", ""}, {2, "Carol", "Ng", "", "", ""}, {3, "David", "Ng", "", "", ""}});
    open("Bob", "Ng");
    // No Ng begins with B, so the highlight goes to the next initial in the list, the C of Carol.
    // For Zoe nothing follows, and it falls back to row 1.
    EXPECT_EQ(cell(w->highlightedRow(), 0), "Carol");
    open("Zoe", "Ng");
    EXPECT_EQ(w->highlightedRow(), 1);
}

TEST_F(LookupWindow, AMatchBelowRow22ScrollsToTheTop)
{
    std::vector<EbuMemberRecord> many;
    // The zero in A01 to A09 keeps name order and number order the same; a plain A2 would sort
    // after A10.
    for (int i = 1; i <= 60; ++i)
        many.push_back({i, "A" + QString::number(i).rightJustified(2, '0'), "Ng", "", "", ""});
    list(many);
    open("A23", "Ng");
    EXPECT_EQ(w->highlightedRow(), 23);
    EXPECT_EQ(w->topRow(), 23);
    open("A22", "Ng");
    EXPECT_EQ(w->highlightedRow(), 22);
    EXPECT_EQ(w->topRow(), 1);
}

TEST_F(LookupWindow, ADifferentSurnameOrFirstNameIsQuestioned)
{
    list({{5, "Ann", "LEE", "", "", "20"}, {6, "Jo", "Lee", "", "", "20"}});
    open("Ann", "Lee");
    w->highlightRow(1);  // Ann LEE
    // The surname comparison minds capitals, so LEE is questioned. No leaves the window open, and
    // Yes saves the choice.
    app.prompter.answer(Answer::No);
    w->cmdSave->click();
    EXPECT_EQ(app.prompter.lastText(), "You have chosen a different surname.\r\n\r\nSave Ann LEE\r\ninstead of Ann Lee?");
    EXPECT_TRUE(w->isVisible());
    app.prompter.answer(Answer::Yes);
    w->cmdSave->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(app.prompter.texts().size(), 2);  // no first-name question after it

    open("Ann", "Lee");
    w->highlightRow(2);  // Jo Lee
    app.prompter.clear();
    app.prompter.answer(Answer::Cancel);
    w->cmdSave->click();
    EXPECT_TRUE(w->isVisible());
    // For a forename, No means something else than for a surname: number 6 is handed back, but
    // with the first name and surname that were asked for. Cancel is what keeps the window open.
    app.prompter.answer(Answer::No);
    w->cmdSave->click();
    EXPECT_EQ(app.prompter.lastText(), "You have chosen a different forename.\r\n\r\nSave Jo Lee\r\ninstead of Ann Lee?");
    const auto &q = TheLookupRequest();
    EXPECT_EQ(q.LookupResult, "6");
    EXPECT_EQ(q.LookupResultFirst, "Ann");
    EXPECT_EQ(q.LookupResultSurname, "Lee");
}

TEST_F(LookupWindow, SearchesByNumberAndSurname)
{
    list(SampleEbuList());
    open("Ann", "Lee");
    w->txtFindNo->setText("007");
    w->cmdFindNo->click();
    EXPECT_EQ(w->flex->rowCount(), 1);
    EXPECT_EQ(cell(1, 1), "Gale");
    // Neither text is a usable number: the list stays as it was and no message is shown.
    for (const char *text : {"0", "abc"}) {
        w->txtFindNo->setText(text);
        w->cmdFindNo->click();
        EXPECT_EQ(w->flex->rowCount(), 1);
    }
    EXPECT_TRUE(app.prompter.texts().isEmpty());
    w->txtFindNo->setText("4242");
    w->cmdFindNo->click();
    EXPECT_EQ(app.prompter.lastText(), "No match in the database for EBU no. 4242");

    w->txtSearch->setText("G*");
    w->cmdSearch->click();
    EXPECT_EQ(w->flex->rowCount(), 3);
    EXPECT_EQ(w->highlightedRow(), 1);
    EXPECT_EQ(TheLookupRequest().LookupKey, "G*");
    // A search without a match keeps the rows of the last one, here the three for G*.
    w->txtSearch->setText("Q*");
    w->cmdSearch->click();
    EXPECT_EQ(app.prompter.lastText(), "No names in the database match your search");
    EXPECT_EQ(w->flex->rowCount(), 3);
    w->txtSearch->clear();
    w->highlightRow(3);
    w->cmdSearch->click();  // an empty box redraws the list from the top
    EXPECT_EQ(w->flex->rowCount(), 3);
    EXPECT_EQ(w->highlightedRow(), 1);
}

TEST_F(LookupWindow, CancelAndStop)
{
    list(SampleEbuList());
    open("Ann", "Lee", "0", true);
    EXPECT_TRUE(w->cmdStop->isVisible());
    w->cmdStop->click();
    EXPECT_EQ(TheLookupRequest().LookupResult, "STOP");
    open("Ann", "Lee");
    // The result is already empty after open, so a mark is put in to show that Cancel clears it.
    TheLookupRequest().LookupResult = "x";
    w->cmdCancel->click();
    EXPECT_TRUE(TheLookupRequest().LookupResult.isEmpty());
}

}  // namespace
