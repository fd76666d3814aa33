// The hand-record page layout on the recording surface: the grid, the pages,
// the cells' contents and the closing statistics.
#include "hands/ui/handsprintout.h"

#include "hands/handrecords.h"
#include "handstestutil.h"
#include "platform/printlayout.h"

#include <gtest/gtest.h>

namespace {

using Op = RecordingPrintSurface::Op;

// A session of `boards` boards whose hand records all carry the same deal
// (North all spades .. West all clubs) and, optionally, figures where North
// and South take 9 tricks in notrump and 10 in hearts.
SessionState PrintSession(int boards, bool figures, bool optimum, int held = -1)
{
    SessionState s = SessionOf(boards, 4);
    const int records = held < 0 ? boards : held;
    s.Hands.assign(static_cast<std::size_t>(records) + 1, DealRecord{});
    for (int b = 1; b <= records; ++b) {
        DealRecord &r = s.Hands[static_cast<std::size_t>(b)];
        r.Deal = "aaaaaabffffffkkkkkklpppppp";
        const short ns[5] = {7, 6, 10, 8, 9};
        const short ew[5] = {6, 7, 3, 5, 4};
        for (int st = 0; st < 5; ++st) {
            r.DDTricks[0][static_cast<std::size_t>(st)] = ns[st];
            r.DDTricks[1][static_cast<std::size_t>(st)] = ns[st];
            r.DDTricks[2][static_cast<std::size_t>(st)] = ew[st];
            r.DDTricks[3][static_cast<std::size_t>(st)] = ew[st];
        }
        if (optimum)
            r.OptimumScore = "ns 620";
    }
    s.HandFile = "/hands/0507.pbn";
    s.HandsLoaded = -1;
    s.DDLoaded = figures ? -1 : 0;
    s.OptimumLoaded = optimum ? -1 : 0;
    s.HandSource = GeneralHandSource;
    return s;
}

struct Printed {
    RecordingPrintSurface surface;
    bool printed = false;
};

std::unique_ptr<Printed> Print(SessionState &s, HandsPrintChoice c, double width = 11000, double height = 15500)
{
    auto out = std::make_unique<Printed>();
    out->surface = RecordingPrintSurface(width, height);
    PrintLayout layout;
    layout.usePrinter(&out->surface);
    if (c.LastBoard == 0)
        c.LastBoard = HandsUpperBound(s);
    out->printed = PrintHands(layout, s, c, "NORTHFIELD Tuesday 7 May 2024");
    return out;
}

const Op *Find(const RecordingPrintSurface &p, const QString &text, int nth = 0)
{
    for (const Op &op : p.ops)
        if (op.kind == Op::Text && op.text == text && nth-- == 0)
            return &op;
    return nullptr;
}

int Count(const RecordingPrintSurface &p, const QString &text)
{
    return static_cast<int>(p.texts().count(text));
}

HandsPrintChoice Choice(int pages, bool stats = false)
{
    HandsPrintChoice c;
    c.PageCount = pages;
    c.IncludeStats = stats;
    return c;
}

}  // namespace

TEST(HandsPrintout, FittingTheGrid)
{
    struct Case {
        int boards, pages;
        double width, height;
        int C, R, P;
    };
    // The recording surface: "AKQJT98765432" is 156 x S twips wide and a line
    // 24 x S high, so a cell is 312 x S square.
    const Case cases[] = {
        {24, 1, 15000, 46000, 3, 9, 27},  // P0 25: three columns of nine rows
        {32, 2, 11000, 15500, 4, 4, 16},  // P0 16 (16.5 to even)
        {26, 2, 11000, 15500, 3, 5, 15},  // P0 14 (13.5 to even)
        {4, 2, 11000, 15500, 2, 1, 2},    // one row per page
        {4, 3, 11000, 15500, 2, 1, 2},    // P0 2
    };
    for (const Case &c : cases) {
        RecordingPrintSurface p(c.width, c.height);
        const HandsGrid g = FitHandsGrid(p, c.boards, c.pages, false, false);
        EXPECT_EQ(g.C, c.C) << c.boards << "/" << c.pages;
        EXPECT_EQ(g.R, c.R) << c.boards << "/" << c.pages;
        EXPECT_EQ(g.P, c.P) << c.boards << "/" << c.pages;
        EXPECT_GE((c.height - g.A) / g.cellHeight * c.C, c.R * c.C - 1e-9);
        EXPECT_NEAR(g.mx * 2 + 2 * g.W * g.C, c.width, 1e-6);
        EXPECT_NEAR(g.my * 2 + g.A + g.R * g.cellHeight, c.height, 1e-6);
    }
    // Nothing fits even at 4 points: 4 points it is.
    RecordingPrintSurface tiny(3000, 3000);
    EXPECT_EQ(FitHandsGrid(tiny, 200, 1, false, false).S, 4);
    // Optimum scores make cells half a line taller; statistics another line of room.
    RecordingPrintSurface p;
    const HandsGrid plain = FitHandsGrid(p, 8, 1, false, false);
    const HandsGrid tall = FitHandsGrid(p, 8, 1, true, true);
    EXPECT_NEAR(tall.A - plain.A, 240, 1e-9);
    EXPECT_NEAR(tall.cellHeight / tall.H, 13.5, 1e-9);
}

TEST(HandsPrintout, BoardsSpreadOverThePages)
{
    SessionState s = PrintSession(32, false, false);
    auto out = Print(s, Choice(2));
    ASSERT_TRUE(out->printed);
    EXPECT_EQ(out->surface.pages(), 2);
    EXPECT_EQ(Find(out->surface, "16.")->page, 1);
    EXPECT_EQ(Find(out->surface, "17.")->page, 2);
    // Board 17 sits where board 1 sat; the heading only on the first page.
    EXPECT_DOUBLE_EQ(Find(out->surface, "17.")->x, Find(out->surface, "1.")->x);
    EXPECT_DOUBLE_EQ(Find(out->surface, "17.")->y, Find(out->surface, "1.")->y);
    EXPECT_EQ(Count(out->surface, "NORTHFIELD Tuesday 7 May 2024"), 1);
    EXPECT_EQ(Find(out->surface, "NORTHFIELD Tuesday 7 May 2024")->size, 14);
    EXPECT_TRUE(out->surface.ended);

    // Four boards on three pages, two a page: the statistics line stands alone
    // on the third page.
    s = PrintSession(4, false, false);
    out = Print(s, Choice(3));
    EXPECT_EQ(out->surface.pages(), 3);
    EXPECT_EQ(Find(out->surface, "3.")->page, 2);
    EXPECT_TRUE(out->surface.texts().last().startsWith("N E S W | HCP:"));
    EXPECT_EQ(out->surface.textOps().back().page, 3);
}

TEST(HandsPrintout, BoardsBeyondTheLastPagesGridGoToANewPage)
{
    // Seventeen boards on four pages of two columns: four boards a page, so
    // board 17 would fall below the grid of the fourth page.
    SessionState s = PrintSession(17, false, false);
    auto out = Print(s, Choice(4));
    EXPECT_EQ(out->surface.pages(), 5);
    EXPECT_EQ(Find(out->surface, "17.")->page, 5);
    EXPECT_DOUBLE_EQ(Find(out->surface, "17.")->y, Find(out->surface, "1.")->y);
}

TEST(HandsPrintout, CellContents)
{
    SessionState s = PrintSession(17, true, true);
    s.Hands[3] = DealRecord{};  // a board missing from the file
    auto out = Print(s, Choice(1));
    const RecordingPrintSurface &p = out->surface;
    // Suit symbols, cards in bold, voids as "-".
    EXPECT_EQ(Count(p, QString(QChar(0x2660))), 4 * 17);
    const Op *spades = Find(p, "AKQJT98765432");
    ASSERT_NE(spades, nullptr);
    EXPECT_TRUE(spades->bold);
    EXPECT_EQ(Count(p, "-"), 12 * 16 + 16);
    // Dealer and vulnerability: board 1 N/None, 5 N/NS, 16 W/EW, 17 as board 1.
    EXPECT_EQ(Count(p, "N/None"), 2);
    EXPECT_EQ(Count(p, "N/NS"), 1);
    EXPECT_EQ(Count(p, "W/EW"), 1);
    EXPECT_EQ(Count(p, "E/All"), 1);  // board 14
    // Points: 10 in every hand, 0 in every hand of the missing board.
    EXPECT_EQ(Count(p, "10"), 4 * 16 + 16 * 2);  // points, and the hearts figures of N and S
    // North-South's best: four hearts, 420 on board 1, 620 on board 2 (vulnerable).
    EXPECT_GE(Count(p, "420"), 1);
    EXPECT_GE(Count(p, "620"), 1);
    EXPECT_EQ(Count(p, "400"), 0);
    EXPECT_EQ(Count(p, "Par: ns 620"), 16);
    EXPECT_EQ(Count(p, "Par: "), 1);  // the missing board has no optimum score
    EXPECT_EQ(Count(p, "0"), 4 + 20);  // nor points nor figures
    // Without statistics no "t" and no "a" rows, and no legend; the closing line always.
    EXPECT_EQ(Count(p, "t"), 0);
    EXPECT_EQ(Count(p, "a"), 0);
    EXPECT_FALSE(p.texts().contains("t = theoretical best score: a = actual best score in this session"));
    EXPECT_EQ(p.texts().last().toStdString(),
              "N E S W | HCP: 9.4  9.4  9.4  9.4 | Bal: 0  0  0  0 | >6: 16  16  16  16 | =1: 0  0  0  0 "
              "| =0: 52  52  52  52 ");
}

TEST(HandsPrintout, DoubleDummyBlockPlacement)
{
    SessionState s = PrintSession(1, true, true);
    auto out = Print(s, Choice(1));
    const RecordingPrintSurface &p = out->surface;
    const Op *box = nullptr;
    for (const Op &op : p.ops)
        if (op.kind == Op::Line && op.lineWidth == 6) {
            box = &op;
            break;
        }
    ASSERT_NE(box, nullptr);
    // The cell's corners from the frame (its first stroke runs along the bottom).
    const double right = box->x, bottom = box->y, left = box->x2;
    const Op *par = Find(p, "Par: ns 620");
    ASSERT_NE(par, nullptr);
    const double size = par->size;  // S - 2
    EXPECT_NEAR(par->x + par->text.size() * size * 12, right - size * 12, 1e-6);  // ends at c3
    EXPECT_LT(par->y, bottom);
    // Columns: N and S over the North-South figures, W and E over East-West's.
    const Op *n = Find(p, "N");
    const Op *w = Find(p, "W");
    ASSERT_NE(n, nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_DOUBLE_EQ(n->x, w->x);
    EXPECT_GT(w->y, n->y);
    EXPECT_GT(n->x, left);
    EXPECT_LT(Find(p, "S", 0)->x, right);
}

TEST(HandsPrintout, StatisticsRowsAndDealerFour)
{
    SessionState s = PrintSession(2, true, false);
    s.HandSource = "D4";
    EnterRow(s, 1, 1, "4H", "N", "=", 420);
    EnterRow(s, 1, 2, "3NT", "N", "+1", 430);
    s.TravScore(1, 3, 1) = 9003;
    s.TravScore(1, 3, 2) = 9001;
    HandsPrintChoice c = Choice(1, true);
    c.LastBoard = 3;  // board 3 lies beyond the file and the session: no "a" rows
    s.NumBoards = 1;
    auto out = Print(s, c);
    const RecordingPrintSurface &p = out->surface;
    EXPECT_EQ(Count(p, "t"), 6);
    EXPECT_EQ(Count(p, "a"), 2);  // board 1 only
    EXPECT_EQ(Count(p, "430"), 1);
    EXPECT_TRUE(p.texts().contains("t = theoretical best score: a = actual best score in this session"));
    // Dealer 4 figures are levels: North's 9 notrump tricks show 3, 6 or fewer blank.
    EXPECT_GE(Count(p, "3"), 2);
    EXPECT_EQ(Count(p, "9"), 0);
    EXPECT_EQ(Count(p, "6"), 0);
}

TEST(HandsPrintout, OnlyPlayedBoards)
{
    SessionState s = PrintSession(8, false, false);
    HandsPrintChoice c = Choice(1);
    c.PrintAllBoards = false;
    HandsTestApp app;
    auto out = Print(s, c);
    EXPECT_FALSE(out->printed);
    EXPECT_EQ(app.prompter.texts(), QStringList{"No results have been entered"});
    EXPECT_TRUE(out->surface.ops.empty());

    EnterRow(s, 6, 1, "Pass", "", "", 0);
    s.TravScore(2, 2, 1) = 9002;
    out = Print(s, c);
    ASSERT_TRUE(out->printed);
    EXPECT_TRUE(out->surface.texts().contains("2."));
    EXPECT_TRUE(out->surface.texts().contains("6."));
    EXPECT_FALSE(out->surface.texts().contains("1."));
}
