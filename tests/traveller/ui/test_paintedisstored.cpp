// What the traveller paints is what is stored: a result stored in a row,
// another typed over it and hidden with Esc, then the rows brought back by
// the ways a scorer does it. Each row's score and points cells as the screen
// holds them are compared, pixel for pixel, with the window drawn afresh and
// with the cell drawn showing the stored score.
#include "traveller/travelupdate.h"
#include "travellerwindowtest.h"
#include "windowpixels.h"

#include <QTest>

namespace {

// Board 6 (East-West vulnerable), row 2: the first entry is stored, the
// second typed over it and hidden with Esc.
struct TypedOver {
    const char *box;  // the row box typed into
    const char *stored;
    const char *typed;
    const char *nsPlus;  // what the row's cells then show
    const char *ewPlus;
    int ns;  // and what the row stores for North-South
};

// How the rows come back after Esc.
enum class RowsBack { BoardBox, BoardBoxAfterEsc, AnotherRow };

void PrintTo(const TypedOver &e, std::ostream *os)
{
    *os << e.box << " " << e.stored << " then " << e.typed;
}

void PrintTo(RowsBack b, std::ostream *os)
{
    const char *names[] = {"a click in the Board box", "Esc in the Board box", "a click in another row"};
    *os << names[static_cast<int>(b)];
}

class PaintedIsStored : public TravellerWindowTest,
                        public ::testing::WithParamInterface<std::tuple<TypedOver, RowsBack>> {
protected:
    // A click in the box, all its text selected and the keys typed over it.
    void clickAndType(QWidget *box, const QString &keys)
    {
        UserClicks(box);
        ASSERT_EQ(FocusName(), box->objectName());
        UserPresses(box, Qt::Key_A, Qt::ControlModifier);
        UserTypes(box, keys);
    }
    // Every row's NS+, EW+ and points cells on screen against the session.
    void expectRowsPaintedAsStored(const char *when)
    {
        ASSERT_TRUE(w->rowsShown()) << when;
        SettleRepaints();
        const BoardView view = DescribeBoard(s, s.CurBoard);
        for (int i = 0; i < s.TravRows; ++i) {
            const TravRowView &v = view.rows[static_cast<std::size_t>(i)];
            const QString n = QString::number(i);
            const std::pair<const char *, QString> cells[] = {
                {"lblNSplus_", v.nsPlus}, {"lblEWplus_", v.ewPlus}, {"lblNSmp_", v.nsPoints}, {"lblEWmp_", v.ewPoints}};
            for (const auto &[name, stored] : cells)
                EXPECT_TRUE(PaintedAs(Child<QLabel>(w.get(), name + n), stored)) << when << ", row " << i + 1;
        }
    }
};

TEST_P(PaintedIsStored, AfterEscTheRowsPaintTheStoredScore)
{
    const auto &[e, back] = GetParam();
    open();
    board(6);
    QLineEdit *box = edit(QString(e.box) + "_1");
    clickAndType(box, e.stored);
    UserPresses(box, Qt::Key_Return);
    expectRowsPaintedAsStored("the first entry stored");

    clickAndType(box, e.typed);
    UserPresses(box, Qt::Key_Escape);
    SettleRepaints();
    ASSERT_FALSE(w->rowsShown());
    ASSERT_EQ(FocusName(), box->objectName());
    EXPECT_TRUE(PaintedHidden(w->fraBlank)) << "after Esc";

    switch (back) {
    case RowsBack::BoardBox:
        clickAndType(w->txtBoard, "6");
        UserPresses(w->txtBoard, Qt::Key_Return);
        break;
    case RowsBack::BoardBoxAfterEsc:
        // Esc in the Board box hides the frame as well, over the veil.
        UserClicks(w->txtBoard);
        UserPresses(w->txtBoard, Qt::Key_Escape);
        EXPECT_TRUE(PaintedHidden(w->fraBlank)) << "after Esc in the Board box";
        clickAndType(w->txtBoard, "6");
        UserPresses(w->txtBoard, Qt::Key_Return);
        break;
    case RowsBack::AnotherRow: {
        // The click applies the typed entry while the rows are still hidden.
        QLineEdit *other = edit("txtContract_3");
        clickAndType(other, "4s=n");
        UserPresses(other, Qt::Key_Return);
        break;
    }
    }
    EXPECT_EQ(s.CurBoard, 6);
    EXPECT_EQ(s.TravScore(6, 2, 1), Value(e.ns));
    EXPECT_EQ(label("lblNSplus_1"), e.nsPlus);
    EXPECT_EQ(label("lblEWplus_1"), e.ewPlus);
    expectRowsPaintedAsStored("the rows back");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PaintedIsStored,
    ::testing::Combine(::testing::Values(TypedOver{"txtContract", "3n-2w", "6n=s", "990", "", 990},
                                         TypedOver{"txtContract", "6n=s", "3n-2w", "200", "", 200},
                                         TypedOver{"txtScore", "420", "-100", "", "100", -100}),
                       ::testing::Values(RowsBack::BoardBox, RowsBack::BoardBoxAfterEsc, RowsBack::AnotherRow)));

// A section's coloured frame is hidden whole by Esc, and stays hidden while
// the window lays the frame out again, until the rows are shown.
TEST_F(TravellerWindowTest, EscHidesAColouredFrameWholeThroughALayout)
{
    s.NumSections = 2;
    s.CurSection = 1;
    s.SectionName[1] = "red";
    s.SectionName[2] = "blue";
    s.SectionColour[1] = QColor(255, 0, 0);
    open();
    board(6);
    QLineEdit *box = edit("txtContract_1");
    UserClicks(box);
    UserTypes(box, "3n-2w");
    UserPresses(box, Qt::Key_Escape);
    EXPECT_TRUE(PaintedHidden(w->fraBlank)) << "after Esc";

    // The frame given more room, as wider cells would.
    const QRect before = w->fraBlank->geometry();
    w->fraBlank->setMinimumSize(before.width() + 60, before.height() + 30);
    SettleRepaints();
    ASSERT_NE(w->fraBlank->geometry(), before);
    EXPECT_TRUE(PaintedHidden(w->fraBlank)) << "after the frame grew";
    EXPECT_FALSE(w->rowsShown());

    UserClicks(w->txtBoard);
    UserTypes(w->txtBoard, "6");
    UserPresses(w->txtBoard, Qt::Key_Return);
    ASSERT_TRUE(w->rowsShown());
    EXPECT_EQ(s.TravScore(6, 2, 1), Value(200));
    EXPECT_TRUE(PaintedAs(Child<QLabel>(w.get(), "lblNSplus_1"), "200"));
}

} // namespace
