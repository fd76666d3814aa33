/*
 * Builds a column of text boxes from the shared tick-list request and, on OK, writes the edited
 * texts back into it. The request must be filled before the dialog is constructed, since the boxes
 * are made and loaded only there. Cancel and Esc set the request's count to 0, while the close box
 * leaves it alone.
 */
#include "core/ui/lineeditordialog.h"

#include "core/ui/ticklistdialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

LineEditorDialog::LineEditorDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmHeadings");
    const auto &req = TheTickList();
    setWindowTitle(req.TickCaption);
    lblSett = new QLabel(req.TickPrompt, this);
    lblSett->setObjectName("lblSett");
    lblSett->setGeometry(10, 10, 480, 24);
    // One box a line, each 500 twips below the one before.
    const int lines = qMax(1, req.TickCount);
    for (int i = 0; i < lines; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName("txtSett" + QString::number(i));
        box->setGeometry(10, 40 + i * 33, 480, 26);
        txtSett << box;
    }
    // Boxes count from 0 and items from 1; an item missing from the list shows as empty.
    for (int i = 1; i <= req.TickCount; ++i)
        txtSett[i - 1]->setText(req.TickItems.value(i));
    const int foot = 40 + lines * 33 + 10;
    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    cmdOK->setGeometry(290, foot, 95, 28);
    cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setGeometry(395, foot, 95, 28);
    resize(500, foot + 40);
    connect(cmdOK, &QPushButton::clicked, this, &LineEditorDialog::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &LineEditorDialog::reject);
}

void LineEditorDialog::ok()
{
    auto &req = TheTickList();
    // Extends the list to slot TickCount so the writes below stay in range: a count of 3 needs
    // four slots.
    while (req.TickItems.size() <= req.TickCount)
        req.TickItems << QString();
    for (int i = 1; i <= req.TickCount && i - 1 < txtSett.size(); ++i)
        req.TickItems[i] = txtSett[i - 1]->text();
    accept();
}

void LineEditorDialog::reject()
{
    if (!closeBox_)
        TheTickList().TickCount = 0;
    QDialog::reject();
}

void LineEditorDialog::closeEvent(QCloseEvent *e)
{
    // QDialog::closeEvent calls reject(), so the flag must be up before it runs.
    closeBox_ = true;
    QDialog::closeEvent(e);
    closeBox_ = false;
}
