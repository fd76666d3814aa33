// The session-2 pairs window.
#include "names/ui/sess2pairswindow.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/settingsstore.h"
#include "engine/sectiontitle.h"
#include "engine/sessionstate.h"
#include "names/sess2pairs.h"
#include "names/ui/fittotext.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Builds and runs a dialog that links session 2's pairs to their session-1 pairs, one row for a
// pair, above a read-only grid of session 1's pairs. Keys, clicks and focus changes reach the rows
// through eventFilter: leaving a box runs commitBox, and releasing the mouse on a pair number runs
// lblNameClick. Both hand the change to session functions and then repaint the row from s_, so the
// session and not the widgets holds the truth. The lists txtSess1, lblName and lblNames run in
// parallel by row index i, while the session's arrays count pairs from i + 1.
constexpr int kTwip = 10;  // twips of the design to pixels
const QColor kRed(255, 0, 0);
const QColor kPink(255, 200, 200);

// Integer division drops the remainder, so px(195) is 19 and px(4125) is 412; a sum of px values
// can fall a pixel short of px of the sum.
int px(int twips) { return twips / kTwip; }

// Room left under the grid.
constexpr int kGridMargin = 12;

}  // namespace

Sess2PairsWindow::Sess2PairsWindow(SessionState &s, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmTwoName"));
    if (parent)
        setWindowIcon(parent->windowIcon());
    QString caption = QStringLiteral("Names");
    if (s_.NumSections > 1 && s_.CurSection >= 0 && s_.CurSection <= 26)
        caption += QStringLiteral(" - ") + SectionTitle(s_.SectionName[s_.CurSection]);
    if (s_.NumSessions > 1)
        caption += QStringLiteral(" - session ") + QString::number(s_.CurSession);
    setWindowTitle(caption);
    build();
}

void Sess2PairsWindow::build()
{
    // The window's font reaches every control, so it is set before any of
    // them is sized: each is measured at the font it is painted with.
    setFont(QFont(QStringLiteral("Times New Roman"), 12));

    auto *outer = new QVBoxLayout(this);
    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("menuBar"));
    mnuWithdrawn = bar->addAction(QStringLiteral("Withdrawn pairs"));
    mnuWithdrawn->setObjectName(QStringLiteral("mnuWithdrawn"));
    connect(mnuWithdrawn, &QAction::triggered, this, &Sess2PairsWindow::mnuWithdrawnClick);
    outer->setMenuBar(bar);

    auto *scroll = new QScrollArea(this);
    // Made without a parent because setWidget hands it to the scroll area, which then owns and
    // deletes it together with the controls placed on it.
    area_ = new QWidget;
    area_->setObjectName(QStringLiteral("fraPairs"));
    scroll->setWidget(area_);
    // The area takes the window's room, so the grid can reach its bottom.
    scroll->setWidgetResizable(true);
    outer->addWidget(scroll);

    Label1 = new QLabel(QStringLiteral("Enter the pair numbers from session 1"), area_);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(px(120), 0);
    Label1->adjustSize();
    lblWD = new QLabel(QStringLiteral("Red = withdrawn pair"), area_);
    lblWD->setObjectName(QStringLiteral("lblWD"));
    lblWD->setStyleSheet(QStringLiteral("color: rgb(255,0,0)"));
    lblWD->setGeometry(px(3840), 0, px(1815), px(195));
    lblWD->setVisible(false);
    cmdDone = new QPushButton(QStringLiteral("Close"), area_);
    cmdDone->setObjectName(QStringLiteral("cmdDone"));
    cmdDone->setGeometry(px(6000), 0, px(1215), px(375));
    connect(cmdDone, &QPushButton::clicked, this, &Sess2PairsWindow::cmdDoneClick);
    lblNS = new QLabel(QStringLiteral("North-South"), area_);
    lblNS->setObjectName(QStringLiteral("lblNS"));
    lblNS->setGeometry(px(120), px(240), px(1095), px(255));
    lblEW = new QLabel(QStringLiteral("East-West"), area_);
    lblEW->setObjectName(QStringLiteral("lblEW"));
    lblEW->setGeometry(px(4125), px(240), px(1095), px(255));
    // These labels and the button must have their final size before the rows are laid out: the
    // bottom of lblNS decides where the first row starts, and the right edge of cmdDone counts in
    // the area's least width.
    for (QWidget *w : std::initializer_list<QWidget *>{lblWD, cmdDone, lblNS, lblEW})
        namesui::GrowToText(w);
    // With one winner the pairs form a single field, so the direction headings are hidden. A
    // hidden label keeps its geometry, so the first row starts at the same height either way.
    if (s_.Winners == 1) {
        lblNS->setVisible(false);
        lblEW->setVisible(false);
    }

    // Filled before the rows are made, since showPair looks up each stored key in it.
    listing_ = ListingNumbers(s_);
    int offset = 0;
    // Rows stand one under the other, each as tall as its box's text needs
    // and none over the row before it.
    int rowHeight = px(285);
    const int firstTop = std::max(px(495), lblNS->geometry().bottom() + 1);
    int bottom = firstTop;
    for (int i = 0; i < s_.NumPairs; ++i) {
        // Rows from NumTables on go into the right-hand block. With 7 tables, i = 9 lands in row 2
        // of that block, 400 pixels to the right; with no tables everything stays in the left
        // block.
        const bool second = s_.NumTables > 0 && i >= s_.NumTables;
        // With two winners the second field is numbered from 1 again: with 7 tables, i = 7 shows 7
        // + 1 - 7 = 1. With one winner it shows 8. The offset changes the shown number alone; the
        // pair is still i + 1 in the session.
        if (i == s_.NumTables && s_.Winners == 2)
            offset = s_.NumTables;
        auto *number = new QLabel(QString::number(i + 1 - offset), area_);
        number->setObjectName(QStringLiteral("lblName(%1)").arg(i));
        number->setFrameShape(QFrame::Box);
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        number->setAutoFillBackground(true);
        number->installEventFilter(this);
        auto *box = new QLineEdit(area_);
        box->setObjectName(QStringLiteral("txtSess1(%1)").arg(i));
        box->setAlignment(Qt::AlignRight);
        box->setMaxLength(30);
        box->installEventFilter(this);
        auto *names = new QLabel(area_);
        names->setObjectName(QStringLiteral("lblNames(%1)").arg(i));
        names->setFrameShape(QFrame::Box);
        names->setTextFormat(Qt::PlainText);
        // The first row's controls settle the height for the rest, so the two blocks stay level
        // and row tops are plain multiples of rowHeight.
        if (i == 0)
            rowHeight = std::max({rowHeight, box->minimumSizeHint().height(), number->sizeHint().height()});
        const int row = second ? i - s_.NumTables : i;
        const int top = firstTop + rowHeight * row;
        const int shift = second ? px(4000) : 0;
        number->setGeometry(px(120) + shift, top, px(375), rowHeight);
        box->setGeometry(px(480) + shift, top, px(495), rowHeight);
        names->setGeometry(px(960) + shift, top, px(2895), rowHeight);
        // The three lists must have their entry i before showPair(i) runs, because it indexes all
        // of them.
        txtSess1 << box;
        lblName << number;
        lblNames << names;
        showPair(i);
        if (!second)
            bottom = std::max(bottom, top + rowHeight);
    }
    // An upper bound below 1 means no marks are held. Otherwise one withdrawn pair is enough to
    // show the legend that explains the red.
    if (s_.Sess2Withdrawn.upper() >= 1)
        for (int i = 0; i < s_.NumPairs; ++i)
            if (s_.Sess2Withdrawn.inRange(i + 1) && s_.Sess2Withdrawn(i + 1) == 1)
                lblWD->setVisible(true);

    grdSess1 = new QTableWidget(area_);
    grdSess1->setObjectName(QStringLiteral("grdSess1"));
    grdSess1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSess1->verticalHeader()->setVisible(false);
    const auto rows = Session1Grid(s_);
    grdSess1->setColumnCount(3);
    grdSess1->setRowCount(int(rows.size()));
    grdSess1->setHorizontalHeaderLabels({QStringLiteral("Pair"), QStringLiteral("Session 1"), QStringLiteral("Names")});
    for (int r = 0; r < int(rows.size()); ++r) {
        grdSess1->setItem(r, 0, new QTableWidgetItem(QString::number(rows[r].listing)));
        auto *label = new QTableWidgetItem(rows[r].label);
        label->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grdSess1->setItem(r, 1, label);
        auto *names = new QTableWidgetItem(rows[r].names);
        if (rows[r].qualified)
            names->setBackground(kPink);
        grdSess1->setItem(r, 2, names);
    }
    grdSess1->setColumnWidth(1, px(2000));
    grdSess1->setColumnWidth(2, px(6000));
    // The grid stands under the first column and takes the window's height
    // below it; however small the window, a few pairs stay in view and the
    // window scrolls for the rest.
    gridTop_ = bottom + 4;
    // 24 + 496 + 289 gives 809 pixels. The height stays 0 here, as the area's resize event sets it
    // in eventFilter.
    const int gridWidth = px(240) + px(4000 + 960) + px(2895);
    grdSess1->setGeometry(px(240), gridTop_, gridWidth, 0);
    const int fewRows = std::min(int(rows.size()), 4);
    const int frame = 2 * grdSess1->frameWidth();
    const int least = grdSess1->horizontalHeader()->sizeHint().height() +
                      fewRows * grdSess1->verticalHeader()->defaultSectionSize() + frame +
                      grdSess1->horizontalScrollBar()->sizeHint().height();
    // This minimum makes the scroll area scroll instead of squeezing the grid. At the minimum
    // height the filter's subtraction leaves the grid exactly `least` pixels: header, up to four
    // rows, frame and scroll bar.
    area_->setMinimumSize(std::max(gridWidth + px(480), cmdDone->geometry().right() + px(120)),
                          gridTop_ + least + kGridMargin);
    // Installed last, since the filter's resize branch uses both grdSess1 and gridTop_.
    area_->installEventFilter(this);
    resize(900, 700);
}

// The session stores a key for the session-1 pair, while the box shows that pair's listing number,
// found through listing_. A missing, non-numeric or non-positive key blanks the box and the names.
// A key without a listing number blanks the box but still has its names looked up.
void Sess2PairsWindow::showPair(int i)
{
    const int p = i + 1;
    const int key = s_.Sess2Pair.inRange(p) && s_.Sess2Pair(p).isNumeric() ? s_.Sess2Pair(p).toInt() : 0;
    if (key > 0) {
        const int k = key < int(listing_.size()) ? listing_[key] : 0;
        txtSess1[i]->setText(k > 0 ? QString::number(k) : QString());
        lblNames[i]->setText(Session1PairText(s_, key));
    } else {
        txtSess1[i]->clear();
        lblNames[i]->clear();
    }
    paintMark(i);
}

// The colour goes into the palette's Window role, which shows because the label was told to fill
// its background.
void Sess2PairsWindow::paintMark(int i)
{
    const int p = i + 1;
    const bool withdrawn = s_.Sess2Withdrawn.inRange(p) && s_.Sess2Withdrawn(p) == 1;
    QPalette pal = lblName[i]->palette();
    pal.setColor(QPalette::Window, withdrawn ? kRed : palette().color(QPalette::Base));
    lblName[i]->setPalette(pal);
}

// Returns false when the session refuses the text; the box then gets the focus back with its text
// untouched. A call for an index outside the rows, or one made during another commit, returns true
// without storing anything.
bool Sess2PairsWindow::commitBox(int i)
{
    if (committing_ || i < 0 || i >= txtSess1.size())
        return true;
    // Taking the focus back makes the box the user had moved to lose it, which calls commitBox
    // again for that box. The flag ends that inner call at once, so one refusal does not set off a
    // second.
    committing_ = true;
    const bool ok = CommitSession2Pair(s_, i + 1, txtSess1[i]->text());
    if (!ok) {
        if (App().prompter)
            App().prompter->beep();
        txtSess1[i]->setFocus();
    } else {
        // The typed listing number need not equal the stored key, so the names are looked up from
        // what the session now holds.
        const int key = s_.Sess2Pair(i + 1).isNumeric() ? s_.Sess2Pair(i + 1).toInt() : 0;
        lblNames[i]->setText(Session1PairText(s_, key));
        paintMark(i);
    }
    committing_ = false;
    return ok;
}

void Sess2PairsWindow::lblNameClick(int i)
{
    const int p = i + 1;
    // Empty or non-numeric text converts to 0. When the toggle is refused, nothing on the row
    // changes.
    if (ToggleSession2Withdrawn(s_, p, int(txtSess1[i]->text().toLongLong()))) {
        if (s_.Sess2Withdrawn(p) == 0) {
            const int key = s_.Sess2Pair(p).isNumeric() ? s_.Sess2Pair(p).toInt() : 0;
            lblNames[i]->setText(Session1PairText(s_, key));
        }
        paintMark(i);
        lblWD->setVisible(true);
    }
}

void Sess2PairsWindow::mnuWithdrawnClick()
{
    const QString word = Options().terminalWord();
    App().prompter->message(QStringLiteral("Click on pair number to change withdrawn status (only necessary for ") +
                                word + QStringLiteral("s users)"),
                            Buttons::OK);
}

void Sess2PairsWindow::cmdDoneClick()
{
    // Pressing "Close" leaves the box being typed in, which commits it first.
    for (int i = 0; i < txtSess1.size(); ++i)
        if (txtSess1[i]->hasFocus() && !commitBox(i))
            return;
    if (CloseSession2Pairs(s_))
        accept();
}

// Steps past either end wrap round: with 14 boxes, 13 + 1 goes to 0 and 0 - 1 goes to 13. Moving
// the focus commits the box being left, and a refusal there pulls the focus back to it.
void Sess2PairsWindow::moveToBox(int start, int step)
{
    const int n = int(txtSess1.size());
    if (n == 0)
        return;
    int target = start + step;
    if (target < 0)
        target = n - 1;
    if (target >= n)
        target = 0;
    txtSess1[target]->setFocus();
}

// Returning true swallows an event, false lets the watched control handle it. Names labels and
// other widgets fail the index lookups and go to the base class.
bool Sess2PairsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == area_ && event->type() == QEvent::Resize) {
        grdSess1->resize(grdSess1->width(), area_->height() - gridTop_ - kGridMargin);
        return false;
    }
    if (auto *label = qobject_cast<QLabel *>(watched)) {
        const int i = lblName.indexOf(label);
        if (i >= 0 && event->type() == QEvent::MouseButtonRelease) {
            lblNameClick(i);
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    auto *box = qobject_cast<QLineEdit *>(watched);
    const int i = box ? txtSess1.indexOf(box) : -1;
    if (i < 0)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        box->selectAll();
        break;
    // The event still goes on to the box after the commit, so the line edit finishes its own focus
    // handling.
    case QEvent::FocusOut:
        commitBox(i);
        break;
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(event);
        const int n = int(txtSess1.size());
        switch (k->key()) {
        // Enter is swallowed here, so it moves down a row and cannot press the dialog's default
        // button.
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down:
            moveToBox(i, 1);
            return true;
        case Qt::Key_Up:
            moveToBox(i, -1);
            return true;
        case Qt::Key_Home:
            // Home starts beyond the end so that the wrap gives box 0: with 14 boxes, 28 + 1 is
            // past the last. End uses 0 - 1 to reach the last one.
            moveToBox(2 * n, 1);
            return true;
        case Qt::Key_End:
            moveToBox(0, -1);
            return true;
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return false;
        default:
            break;
        }
        const QString t = k->text();
        // Keys that yield no text or a control character, such as Escape, fail this test too and
        // are swallowed while a box has the focus.
        if (t.size() == 1 && t[0] >= QLatin1Char('0') && t[0] <= QLatin1Char('9'))
            return false;
        return true;  // nothing else can be typed
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// The dialog lives on the stack and works directly on the session by reference, so the entries
// outlast it when exec returns. Without a session nothing opens.
void OpenSess2Pairs(QWidget *parent)
{
    SessionState *s = App().session;
    if (!s)
        return;
    Sess2PairsWindow w(*s, parent);
    w.setWindowState(w.windowState() | Qt::WindowMaximized);
    w.exec();
}
