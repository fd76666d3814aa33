/*
 * Shows the items of one shared request as a checkable list and carries the ticks back into that
 * request. The caller shapes and fills the request first, because the constructor reads it once;
 * later changes to it do not reach the list. OK stores the check states, and Cancel and Esc zero
 * the count, so the count has to be set again before the next use.
 */
#include "core/ui/ticklistdialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

void TickListRequest::dim(int count)
{
    // Makes count + 1 slots, so dim(3) gives indexes 0 to 3 and a negative count still leaves slot
    // 0. TickCount is not touched; the caller sets it separately.
    Ticked.clear();
    TickItems.clear();
    for (int i = 0; i <= qMax(0, count); ++i) {
        Ticked << 0;
        TickItems << QString();
    }
}

TickListRequest &TheTickList()
{
    // Created on the first call and kept until the program ends, so texts and ticks from one use
    // remain until overwritten.
    static TickListRequest request;
    return request;
}

TickListDialog::TickListDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmSettings");
    // The dialog is still hidden, so Qt holds back the resize event until it is shown; by then
    // lstSett, which resizeEvent() uses, exists.
    resize(420, 420);
    const auto &req = TheTickList();
    setWindowTitle(req.TickCaption);

    lblSett = new QLabel(req.TickPrompt, this);
    lblSett->setObjectName("lblSett");
    lblSett->setWordWrap(true);
    lblSett->setGeometry(10, 10, 260, 40);
    lstSett = new QListWidget(this);
    lstSett->setObjectName("lstSett");
    lstSett->setGeometry(10, 55, 260, 300);
    cmdAll0 = new QPushButton("Select All", this);
    cmdAll0->setObjectName("cmdAll0");
    cmdAll0->setGeometry(290, 55, 110, 28);
    cmdAll1 = new QPushButton("Clear All", this);
    cmdAll1->setObjectName("cmdAll1");
    cmdAll1->setGeometry(290, 90, 110, 28);
    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setGeometry(290, 140, 110, 28);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setGeometry(290, 175, 110, 28);

    for (int i = 1; i <= req.TickCount; ++i) {
        auto *item = new QListWidgetItem(req.TickItems.value(i), lstSett);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(req.Ticked.value(i) != 0 ? Qt::Checked : Qt::Unchecked);
    }

    connect(cmdAll0, &QPushButton::clicked, this, [this] { setAll(true); });
    connect(cmdAll1, &QPushButton::clicked, this, [this] { setAll(false); });
    connect(cmdOK, &QPushButton::clicked, this, &TickListDialog::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &TickListDialog::reject);
}

void TickListDialog::setAll(bool ticked)
{
    for (int i = 0; i < lstSett->count(); ++i)
        lstSett->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    lstSett->setCurrentRow(-1);
}

void TickListDialog::ok()
{
    auto &req = TheTickList();
    // Slot TickCount must exist before the ticks are written by index.
    while (req.Ticked.size() <= req.TickCount)
        req.Ticked << 0;
    for (int i = 1; i <= req.TickCount && i - 1 < lstSett->count(); ++i)
        req.Ticked[i] = lstSett->item(i - 1)->checkState() == Qt::Checked ? 1 : 0;
    accept();
}

void TickListDialog::reject()
{
    // Cancel and Esc say "cancelled"; the close box leaves the request alone.
    if (!closeBox_)
        TheTickList().TickCount = 0;
    QDialog::reject();
}

void TickListDialog::closeEvent(QCloseEvent *e)
{
    // QDialog::closeEvent calls reject(), which reads this flag to tell the close box from Cancel.
    closeBox_ = true;
    QDialog::closeEvent(e);
    closeBox_ = false;
}

void TickListDialog::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // The list fills the window downwards, 200 twips from its foot.
    lstSett->resize(lstSett->width(), qMax(0, height() - lstSett->y() - 13));
}
