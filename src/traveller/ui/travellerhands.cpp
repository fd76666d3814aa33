// The traveller's hand panel: the board shown as a bridge diagram with its
// dealer, vulnerability and makeable contracts, the "Show Hand Records" box
// and the "Dealt hands" menu.
#include "core/appcontext.h"
#include "core/prompter.h"
#include "engine/enginehooks.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "traveller/handdiagram.h"
#include "traveller/travellerhooks.h"
#include "traveller/ui/travellerwindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

#include <algorithm>

namespace {

// Converts at 15 twips to the pixel, which is 96 dots to the inch. The division drops any
// remainder: 2800 twips give 186 pixels.
int Px(int twips)
{
    return twips / 15;
}

// The hand of a board, or nothing when no hook is installed or no board has been accepted yet.
std::optional<BoardHand> HandOf(const SessionState &s, int board)
{
    const auto &hook = TheTravellerHooks().boardHand;
    if (!hook || board < 1)
        return std::nullopt;
    return hook(s, board);
}

// False also when no hook is installed, so the table of makeable contracts then stays hidden.
bool DoubleDummy(const SessionState &s)
{
    const auto &hook = TheTravellerHooks().doubleDummyLoaded;
    return hook && hook(s);
}

} // namespace

// Creates the labels and the table once; the texts come later from Showhand, and the positions
// from layOutHandFrame, which can be run again when another hand file is chosen.
void TravellerWindow::buildHandFrame()
{
    lblHandVul = new QLabel(fraHand);
    lblHandVul->setObjectName("lblHandVul");
    for (int i = 0; i < 16; ++i) {
        lblHand[i] = new QLabel(fraHand);
        lblHand[i]->setObjectName(QString("lblHand_%1").arg(i));
    }
    lvwMake = new QTableWidget(4, 6, fraHand);
    lvwMake->setObjectName("lvwMake");
    lvwMake->verticalHeader()->hide();
    lvwMake->setHorizontalHeaderLabels({"", "C", "D", "H", "S", "N"});
    lvwMake->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The rows run N, S, E, W, not clockwise like the hand labels. Showhand fills row p from
    // makeable[p], so that array must keep this order.
    const char *players[] = {"N", "S", "E", "W"};
    for (int r = 0; r < 4; ++r) {
        lvwMake->setItem(r, 0, new QTableWidgetItem(players[r]));
        // Every cell gets its item now, because Showhand calls setText on the items without
        // testing for a missing one.
        for (int c = 1; c <= 5; ++c) {
            auto *item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            lvwMake->setItem(r, c, item);
        }
    }
    // The whole table shows at once, without scrolling: every column wide
    // enough for a figure or its heading, every row for a line of text.
    lvwMake->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lvwMake->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lvwMake->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lvwMake->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Measured as the style will draw it.
    lvwMake->ensurePolished();
    lvwMake->horizontalHeader()->ensurePolished();
    const QFontMetrics fm(lvwMake->font());
    // The widest of three needs wins: three digits in the table's font, 300 twips (20 pixels), and
    // the smallest section the header allows.
    const int column = std::max({fm.horizontalAdvance(QStringLiteral("000")), Px(300),
                                 lvwMake->horizontalHeader()->minimumSectionSize()});
    for (int c = 0; c <= 5; ++c)
        lvwMake->setColumnWidth(c, column);
    const int row = std::max(lvwMake->verticalHeader()->minimumSectionSize(), fm.height() + 4);
    for (int r = 0; r < 4; ++r)
        lvwMake->setRowHeight(r, row);
    const int frame = 2 * lvwMake->frameWidth();
    // The size is taken from the header lengths, so it must follow the setting of columns and
    // rows. The frame is counted on both sides.
    lvwMake->setFixedSize(lvwMake->horizontalHeader()->length() + frame,
                          lvwMake->horizontalHeader()->sizeHint().height() + lvwMake->verticalHeader()->length() + frame);
    lvwMake->hide();
    layOutHandFrame();
}

// Places everything in twips and converts at the end. It can be called again, and must be when the
// availability of double-dummy figures changes, since the frame's size depends on it.
void TravellerWindow::layOutHandFrame()
{
    const int handWidth = 1400, line = 200, margin = 100;
    lblHandVul->setGeometry(Px(margin), Px(100), Px(3 * handWidth), Px(line));
    const int top = 100 + line;
    // The left edges of the four hands in label order: top, right, bottom, left.
    const int lefts[] = {700, 1500, 700, 100};
    for (int i = 0; i < 16; ++i) {
        const int holder = i / 4;
        int y = 0;
        if (holder == 0)
            y = top + line * (i % 4);
        else if (holder == 2)
            y = top + 1600 + line * (i % 4);
        else
            y = top + 800 + line * (i % 4);
        lblHand[i]->setGeometry(Px(lefts[holder]), Px(y), Px(handWidth), Px(line));
    }
    // The right-hand hand sets the width: 1500 + 1400 + 100 = 3000 twips, 200 pixels.
    const int width = Px(1500 + handWidth + margin);
    // The last line of the bottom hand begins at top + 1600 + 3 * 200, which is the top + 2200
    // used here; one line and the margin follow.
    const int height = Px(top + 2200 + line + margin);
    const bool dd = DoubleDummy(s_);
    if (dd) {
        // The makeable contracts stand right of the diagram, under the
        // dealer line, the frame grown to hold them whole.
        const int x = width, y = Px(top + line);
        // The height is that of the diagram or the table, whichever reaches lower, so neither is
        // cut off.
        fraHand->setFixedSize(x + lvwMake->width() + Px(margin),
                              std::max(height, y + lvwMake->height() + Px(margin)));
        lvwMake->move(x, y);
    } else {
        fraHand->setFixedSize(width, height);
    }
    // The table is a child of the frame, so even when set visible here it shows only while the
    // frame does.
    lvwMake->setVisible(chkShowHands->isChecked() && dd);
}

// Shows the current board's hand. The frame needs a hand, a ticked box and a board number above 0.
void TravellerWindow::Showhand()
{
    const int b = s_.CurBoard;
    const std::optional<BoardHand> hand = HandOf(s_, b);
    fraHand->setVisible(hand.has_value() && chkShowHands->isChecked() && b > 0);
    // Without a hand the old texts stay in the labels, but the frame above has just been hidden.
    if (!hand)
        return;
    const HandDiagram d = DescribeHand(*hand, b);
    // The texts are filled in even while the box is unticked, so ticking it later only has to make
    // the frame visible.
    lblHandVul->setText(d.dealerLine);
    for (int i = 0; i < 16; ++i)
        lblHand[i]->setText(d.hands[static_cast<std::size_t>(i)]);
    // Column 0 holds the player's letter, so denomination t goes into column t + 1.
    for (int p = 0; p < 4; ++p)
        for (int t = 0; t < 5; ++t)
            lvwMake->item(p, t + 1)->setText(d.makeable[static_cast<std::size_t>(p)][static_cast<std::size_t>(t)]);
}

void TravellerWindow::chkShowHandsClick()
{
    const bool ticked = chkShowHands->isChecked();
    s_.ShowHandRecords = ticked ? 1 : 0;
    // While the box itself is hidden (no board accepted yet) there is no
    // diagram to show, only the choice to remember.
    fraHand->setVisible(ticked && !chkShowHands->isHidden() && s_.CurBoard > 0 &&
                        HandOf(s_, s_.CurBoard).has_value());
    lvwMake->setVisible(ticked && DoubleDummy(s_));
}

// Lets the user choose a hand record file. A cancel with a file already in use asks whether to
// keep it; a cancel without one, or the answer No, leaves the session without hands.
void TravellerWindow::mnuDuplimateClick()
{
    auto &hooks = TheTravellerHooks();
    if (!hooks.chooseHandRecordFile)
        return;
    // Remembered before the chooser runs, as it is given the session and could change HandFile.
    const QString previous = s_.HandFile;
    s_.Cancelled = 0;
    hooks.chooseHandRecordFile(this, s_);
    bool none = false;
    if (s_.Cancelled != 0) {
        // The cancel has been dealt with, so the flag is lowered before other code that uses it
        // can take it for its own.
        s_.Cancelled = 0;
        if (previous.isEmpty()) {
            none = true;
        } else {
            const QString question = "Do you with to continue using\n the current hand record file? :-\n" + previous +
                                     "\n\nYes - keep the current hand record file\n"
                                     "No - don't use a hand record file for this session";
            if (App().prompter->message(question, Buttons::YesNo) == Answer::Yes) {
                s_.HandFile = previous;
                // Marks the hands as loaded again, together with the restored file name; the panel
                // is left as it stands.
                s_.HandsLoaded = -1;
                return;
            }
            s_.HandFile.clear();
            none = true;
        }
    }
    if (none) {
        // The box is hidden along with the frame, and chkShowHandsClick then treats the diagram as
        // unavailable.
        s_.HandsLoaded = 0;
        chkShowHands->setVisible(false);
        fraHand->setVisible(false);
        return;
    }
    TheEngineHooks().openHandRecords(s_);
    SaveResultsFile(s_);
    // The records must be opened first: whether double-dummy figures exist decides if the frame
    // needs room for the table.
    layOutHandFrame();
    // The file is already opened and saved; before a board is accepted there is simply no hand to
    // draw.
    if (s_.CurBoard < 1)
        return;
    chkShowHands->setVisible(true);
    Showhand();
}

void TravellerWindow::mnuPrintHandsClick()
{
    // Any value other than 0 counts as loaded, including the -1 set when the previous file is
    // kept.
    if (s_.HandsLoaded == 0) {
        App().prompter->message("Please select the hand records first");
        return;
    }
    if (TheTravellerHooks().printHandRecords)
        TheTravellerHooks().printHandRecords(this);
}
