// A section named in captions, headings and legends: "red section", while a
// name that already says it is a section ("Section 4", as sections 4 and up
// are named) stands alone, never "Section 4 section".
#include "engine/sectiontitle.h"
#include "names/namesgrid.h"
#include "results/printedtexts.h"
#include "setup/ui/choosemovementdialog.h"
#include "setup/ui/numberoftablesdialog.h"
#include "shellfixture.h"
#include "traveller/stratalist.h"
#include "traveller/ui/adjustdialog.h"

#include <QLabel>

namespace {

TEST(SectionTitle, ANameThatSaysSectionStandsAlone)
{
    // The word is left out only where the name has "section" as a whole word, in any case and at
    // either end: "SECTION 12" and "North section" stand alone, while "Intersection" merely
    // contains the letters and still gets it. An empty name keeps the joining space, giving "
    // section".
    const struct {
        const char *name, *word, *title;
    } cases[] = {
        {"red", "section", "red section"},          {"Section 4", "section", "Section 4"},
        {"SECTION 12", "section", "SECTION 12"},    {"North section", "section", "North section"},
        {"Intersection", "section", "Intersection section"},
        {"blue", "Section", "blue Section"},        {"Section 26", "Section", "Section 26"},
        {"", "section", " section"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SectionTitle(c.name, c.word), c.title) << c.name;
}

// The parameter is the number of the current section, so each test body runs once for each value
// in the instantiation at the end.
class SectionTitles : public ShellTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        session.NumSections = 4;
        // Sections are numbered from 1; the empty first entry makes names[k] the name of section
        // k.
        const char *names[] = {"", "red", "blue", "green", "Section 4"};
        for (int k = 1; k <= 4; ++k)
            session.SectionName[static_cast<std::size_t>(k)] = names[k];
        session.SectionColour[1] = QColor(255, 0, 0);
        session.CurSection = GetParam();
        session.SessionTitle = "Club pairs";
        session.SessionDate = QDate(2026, 12, 14);
    }
};

// Every caption and heading that names the section the scorer works on.
TEST_P(SectionTitles, EveryCaptionReadsNaturally)
{
    // Two forms are expected: captions on screen use a small "section", printed headings a capital
    // one. For section 4 both are the same, because its name already holds the word.
    const QString title = GetParam() == 1 ? "red section" : "Section 4";
    const QString printed = GetParam() == 1 ? "red Section" : "Section 4";
    EXPECT_EQ(SessionTitleLine(session), "Club pairs - " + printed + " - December 14, 2026");
    EXPECT_EQ(NamesCaption(session, false, false), "Names - " + title);
    EXPECT_EQ(StrataListLines(session, {"A", "B"}).value(0), "Club pairs - " + printed + " - December 14, 2026");
    {
        // Each dialog has its own block, so it is destroyed before the next one is built on the
        // same session.
        AdjustDialog adjust(session);
        EXPECT_EQ(adjust.windowTitle(), "Adjustments - " + title + ".");
    }
    {
        NumberOfTablesDialog tables(session);
        tables.show();
        EXPECT_EQ(tables.windowTitle(), "Number of Tables - " + title + ".");
        auto *label = tables.findChild<QLabel *>("lblSection");
        // Stops here if no label has that object name, since the next line would dereference a
        // null pointer.
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), title);
    }
    {
        ChooseMovementDialog movement(session);
        movement.show();
        EXPECT_EQ(movement.windowTitle(), "Choose Movement - " + title + ".");
        auto *label = movement.findChild<QLabel *>("lblSection");
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), title);
    }
}

// Section 1, "red", needs the word added; section 4, "Section 4", must not get it twice.
INSTANTIATE_TEST_SUITE_P(RedAndFourth, SectionTitles, ::testing::Values(1, 4));

} // namespace
