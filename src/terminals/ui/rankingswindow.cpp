/*
 * Shows a match standing in a maximised dialog without a layout manager. fill copies a
 * LiveRankings into the heading, summary and grid, then calls Form_Resize, which picks the
 * summary's font and puts the grid beneath it. Resize events run the same placement again, so it
 * always follows the current window size. The button, a key press on the window and Escape in the
 * grid all end in accept.
 */
#include "terminals/ui/rankingswindow.h"

#include "core/errorreport.h"
#include "terminals/liverankings.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

RankingsWindow::RankingsWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRankings"));
    WriteLog(QStringLiteral("frmRankings Form_Load"));
    setWindowTitle(QStringLiteral("Rankings"));
    lblHeading = new QLabel(this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    QFont hf = lblHeading->font();
    hf.setPointSize(18);
    lblHeading->setFont(hf);
    lblRank = new QLabel(QStringLiteral("Label1"), this);
    lblRank->setObjectName(QStringLiteral("lblRank"));
    lblRank->setFrameShape(QFrame::Box);
    // Form_Resize never moves this label, so the 40 pixels above it stay free for the heading and
    // count in the height test.
    lblRank->move(0, 40);
    cmdOK = new QPushButton(QStringLiteral("Back"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    Grid = new QTableWidget(2, 2, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->installEventFilter(this);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    resize(503, 342);
    setWindowState(windowState() | Qt::WindowMaximized);
}

RankingsWindow::~RankingsWindow()
{
    WriteLog(QStringLiteral("Unload frmRankings"));
}

// May be called again with new figures: clear() deletes the old items, which the table owns.
void RankingsWindow::fill(const LiveRankings &r)
{
    setWindowTitle(r.caption);
    lblHeading->setText(r.heading);
    lblHeading->adjustSize();
    lblRank->setText(r.summary);
    Grid->setUpdatesEnabled(false);
    Grid->clear();
    Grid->setRowCount(r.grid.rows);
    Grid->setColumnCount(r.grid.cols);
    // Both bounds are checked because cells may hold fewer rows or columns than the grid
    // announces; such places get no item, hence the null test when colouring below.
    for (int row = 0; row < r.grid.rows && row < int(r.grid.cells.size()); ++row)
        for (int c = 0; c < r.grid.cols && c < int(r.grid.cells[size_t(row)].size()); ++c) {
            auto *item = new QTableWidgetItem(r.grid.cells[size_t(row)][size_t(c)]);
            item->setTextAlignment(c == 0 ? Qt::AlignHCenter | Qt::AlignBottom : Qt::AlignRight | Qt::AlignBottom);
            Grid->setItem(row, c, item);
        }
    for (int row : r.grid.clubRows)
        for (int c = 0; c < r.grid.cols; ++c)
            if (QTableWidgetItem *item = Grid->item(row, c))
                item->setBackground(QColor(255, 255, 162));
    Grid->setUpdatesEnabled(true);
    Form_Resize();
}

// Raises the size until the summary no longer fits, then steps back one: if 24 fits and 25 does
// not, 24 is used. When even 11 is too large the result is 10, and the loop stops at 200.
void RankingsWindow::Form_Resize()
{
    // The largest size from 11 up at which the summary still fits the window.
    int size = 10;
    QFont f = lblRank->font();
    lblRank->hide();
    for (;;) {
        ++size;
        f.setPointSize(size);
        lblRank->setFont(f);
        lblRank->adjustSize();
        if (lblRank->y() + lblRank->height() > height() || lblRank->width() > width() || size > 200)
            break;
    }
    f.setPointSize(size - 1);
    lblRank->setFont(f);
    lblRank->adjustSize();
    lblRank->show();
    // Has to follow the final font, since the grid starts where the summary ends.
    Grid->move(Grid->x() < 8 ? 8 : Grid->x(), lblRank->y() + lblRank->height());
    Grid->resize(std::max(50, width() - 33), std::max(60, height() - Grid->y()));
    cmdOK->move(width() - cmdOK->width(), 0);
}

void RankingsWindow::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    Form_Resize();
}

// The event is not passed on to QDialog, so Escape accepts here instead of rejecting.
void RankingsWindow::keyPressEvent(QKeyEvent *e)
{
    // Any key on the window itself closes it.
    Q_UNUSED(e);
    accept();
}

// A focused grid gets the keys first, so Escape is caught here; other keys go on to the grid,
// where the arrows still move about.
bool RankingsWindow::eventFilter(QObject *o, QEvent *e)
{
    if (o == Grid && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
        accept();
        return true;
    }
    return QDialog::eventFilter(o, e);
}
