// The printer layout routines, on a recording surface with a fixed metric
// (a character is 0.6 of the font size wide: 120 twips at 10 points).
#include "platform/printlayout.h"
#include "testapp.h"

#include <gtest/gtest.h>

namespace {

// Gives the tests a layout that draws on a recording surface, so they can check the position, size
// and text of what was drawn. The surface is declared before the layout and so is destroyed after
// it, which keeps the layout's printer pointer valid for its whole life.
struct Layout : ::testing::Test {
    RecordingPrintSurface surface;
    PrintLayout layout;
    void SetUp() override
    {
        layout.usePrinter(&surface);
        surface.setFontSize(10);
    }
    // Needs at least one text already drawn, as back() on an empty list is undefined.
    RecordingPrintSurface::Op lastText() const { return surface.textOps().back(); }
};

// The limit is inclusive: at 120 twips a letter, three letters are exactly 360 and still fit,
// while 359 leaves room for two. Zero and negative widths mean no limit, and the left edge stays
// at 100 however much is cut.
TEST_F(Layout, PrintClippedCutsFromTheEnd)
{
    struct Case {
        double max;
        QString printed;
    } cases[] = {
        {-1, "ABCDEF"},  // no limit
        {0, "ABCDEF"},
        {360, "ABC"},     // three letters fit, four do not
        {359, "AB"},
        {50, "A"},        // even one letter too wide: the first letter alone
        {720, "ABCDEF"},
    };
    for (const auto &c : cases) {
        layout.PrintClipped(100, 200, "ABCDEF", c.max);
        EXPECT_EQ(lastText().text, c.printed) << c.max;
        EXPECT_EQ(lastText().x, 100);
    }
}

TEST_F(Layout, PrintFittedShrinksThenRestoresTheSize)
{
    // Size 1 is the floor: ten letters are still 120 twips wide there, far over the limit of 1,
    // yet the text is printed.
    layout.PrintFitted(0, 0, "ABCDEFGHIJ", 1);  // too wide at every size
    EXPECT_EQ(lastText().size, 1);
    EXPECT_EQ(surface.fontSize(), 10);
    layout.PrintFitted(0, 0, "ABCDEFGHIJ", 840);  // 10 letters x 0.6 x 7pt x 20 = 840
    EXPECT_EQ(lastText().size, 7);
    surface.setFontSize(10.5);
    std::vector<double> tried;
    // Reports every text as far too wide, so no size fits and the sizes tried are recorded in
    // order. From 10.5 the search goes to the whole size 10, not to 9.5, and the fractional size
    // is put back afterwards.
    surface.widthOverride = [&](const QString &, double size) { tried.push_back(size); return 1e9; };
    layout.PrintFitted(0, 0, "X", 10);
    EXPECT_EQ(tried.at(1), 10);  // the first size tried after the measurement at 10.5
    EXPECT_EQ(surface.fontSize(), 10.5);
}

TEST_F(Layout, CentringRules)
{
    // Widths are fixed by text here, so the rounding of odd and fractional widths can be checked:
    // half of 101 counts as 50, giving 950, and half of 101.5 counts as 51, giving 949.
    surface.widthOverride = [](const QString &t, double) { return t == "w101" ? 101.0 : t == "w1000" ? 1000.0 : 101.5; };
    layout.PrintCentred(1000, 0, "w101");
    EXPECT_EQ(lastText().x, 950);
    layout.PrintCentred(1000, 0, "w101.5");
    EXPECT_EQ(lastText().x, 949);
    // The text is centred between 0 and 3000: (3000 - 1000) / 2 = 1000.
    layout.PrintCentredAcross(3000, 0, "w1000");
    EXPECT_EQ(lastText().x, 1000);
    layout.PrintRight(1000, 0, "w1000");
    EXPECT_EQ(lastText().x, 0);
}

TEST_F(Layout, LineEndMovesDownOneLine)
{
    layout.PrintAt(500, 1000, "Title");
    // One line at 10 points is 240 twips, so 1000 becomes 1240, and the next line starts at the
    // left edge. A position left out is taken from the surface, as the second call shows for y.
    EXPECT_EQ(surface.CurrentY, 1240);
    EXPECT_EQ(surface.CurrentX, 0);
    layout.PrintAt(std::nullopt, std::nullopt, "Next");
    EXPECT_EQ(lastText().y, 1240);
}

TEST_F(Layout, ColumnsFromSampleTexts)
{
    layout.ClearColumns();
    // Each column starts its gap after the right edge of the one before and is as wide as its
    // sample text. Score1 runs from 240 to 240 + 5 x 120 = 840, score2 from 960 to 1200, and third
    // from 1300 to 1420.
    layout.AddColumn("Score1", "99999", 240);
    layout.AddColumn("score2", "99", 120);
    layout.AddColumn("third", "9", 100);
    EXPECT_EQ(layout.ColumnLeft(1), 240);
    EXPECT_EQ(layout.ColumnRight(1), 840);
    EXPECT_EQ(layout.ColumnLeft(2), 960);
    EXPECT_EQ(layout.ColumnsRight(), 1420);
    // Columns are numbered from 1 and found without regard to case; 0 means no such column.
    EXPECT_EQ(layout.FindColumn("score1"), 1);
    EXPECT_EQ(layout.FindColumn("SCORE1"), 1);
    EXPECT_EQ(layout.FindColumn("="), 0);

    surface.CurrentX = 77;
    surface.CurrentY = 88;
    size_t before = surface.ops.size();
    // An unknown column draws nothing and leaves the current position alone.
    layout.PrintColLeft("=", 300, " = ");
    EXPECT_EQ(surface.ops.size(), before);
    EXPECT_EQ(surface.CurrentX, 77);
    EXPECT_EQ(surface.CurrentY, 88);

    layout.PrintColDivider("score1", 0, 100, 1);
    EXPECT_EQ(surface.ops.back().x, 240);  // the first column: its left edge
    layout.PrintColDivider("third", 0, 100, 1);
    // A later column's divider stands midway in the gap before it, here at 1250.
    EXPECT_EQ(surface.ops.back().x, (1200 + 1300) / 2.0);
    layout.PrintColRule("score2", 500, 2);
    EXPECT_EQ(surface.ops.back().x, 960);
    EXPECT_EQ(surface.ops.back().x2, 1200);

    // Clearing keeps nothing: the next column starts again at its gap.
    layout.ClearColumns();
    layout.AddColumn("a", "9", 50);
    EXPECT_EQ(layout.ColumnLeft(1), 50);
    EXPECT_EQ(layout.FindColumn("score1"), 0);
}

// Only the capital suit letters turn into symbols; a small s and the NT of no trumps stay letters.
// Each character is drawn as a text of its own, which is why the expected output is a list.
TEST_F(Layout, SuitLettersBecomeSymbols)
{
    layout.ClearColumns();
    layout.AddColumn("c", "XXXX", 0);
    struct Case {
        QString in;
        QStringList out;
    } cases[] = {
        {"4S", {"4", QString(QChar(0x2660))}},
        {"3NT", {"3", "N", "T"}},
        {"4s", {"4", "s"}},
        {"CDH", {QString(QChar(0x2663)), QString(QChar(0x2666)), QString(QChar(0x2665))}},
    };
    for (const auto &c : cases) {
        // texts() returns everything recorded so far, so the previous case has to be cleared
        // first.
        surface.ops.clear();
        double y = 1000;
        layout.PrintColSuits("c", y, c.in);
        EXPECT_EQ(surface.texts(), c.out) << c.in.toStdString();
        // The symbols must not leave another font or size behind for the text that follows.
        EXPECT_EQ(surface.fontName(), "Arial");
        EXPECT_EQ(surface.fontSize(), 10);
        EXPECT_EQ(surface.CurrentY, y + 240);  // one line end, after the last character
    }
}

TEST(ChoosePrinter, CancelledOpensNoJob)
{
    TestApp app;
    PrintLayout layout;
    app.printers.cancel = true;
    EXPECT_FALSE(layout.ChoosePrinter(nullptr));
    EXPECT_EQ(layout.printer(), nullptr);
    app.printers.cancel = false;
    ASSERT_TRUE(layout.ChoosePrinter(nullptr));
    EXPECT_NE(layout.printer(), nullptr);
    // Nothing drawn: ending sends no job.
    EXPECT_FALSE(layout.EndDoc());
}

TEST(ChoosePrinter, CurrentPrinterNeedsNoDialog)
{
    TestApp app;
    PrintLayout layout;
    app.printers.deviceName = "Acrobat Distiller";
    // Choosing through the dialog would fail with this set, so success shows that the current
    // printer was taken directly.
    app.printers.cancel = true;  // a dialog would be cancelled: none is shown
    ASSERT_TRUE(layout.UseCurrentPrinter());
    EXPECT_EQ(app.printers.shown, 0);
    EXPECT_EQ(layout.printer()->deviceName(), "Acrobat Distiller");
    layout.AbortDoc();
    // With no printer source at all, both ways of getting a printer return false.
    App().printers = nullptr;
    EXPECT_FALSE(layout.UseCurrentPrinter());
    EXPECT_FALSE(layout.ChoosePrinter(nullptr));
}

// Arial names are matched without regard to case and replaced by families with the same character
// widths, so measured layouts hold. Other families pass through unchanged.
TEST(PrintSurfaceFonts, ArialFamiliesMapToTheirMetricTwins)
{
    EXPECT_EQ(PrintSurface::mapFontFamily("Arial"), "Liberation Sans");
    EXPECT_EQ(PrintSurface::mapFontFamily("Arial narrow"), "Liberation Sans Narrow");
    EXPECT_EQ(PrintSurface::mapFontFamily("ARIAL NARROW"), "Liberation Sans Narrow");
    EXPECT_EQ(PrintSurface::mapFontFamily("Courier New"), "Courier New");
}

}  // namespace
