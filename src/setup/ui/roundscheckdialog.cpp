/*
 * Shows a table of rounds with their entry counts and turns the director's answer into s_.CalcOK,
 * -1 for Yes and 0 for No. The constructor builds the table once from the session, so later
 * changes to the session do not show in it. CheckRounds() runs the dialog and reads CalcOK
 * afterwards, not the result of exec(). For that reason each way of closing has to pass through
 * one of the two buttons' handlers, and the close and key events are overridden to ensure it.
 */
#include "setup/ui/roundscheckdialog.h"

#include "engine/sessionstate.h"
#include "setup/roundscheck.h"
#include "setup/ui/controls.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
QLabel *Cell(QWidget *parent, const QString &name, const QString &text, const QColor &back, Qt::Alignment align)
{
    auto *l = Named(new QLabel(text, parent), name);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    // A label does not paint its own background by default, so without this the Window colour set
    // below would not show.
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(pal);
    l->setAlignment(align | Qt::AlignVCenter);
    l->setMinimumWidth(70);
    return l;
}
}  // namespace

RoundsCheckDialog::RoundsCheckDialog(SessionState &s, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName("frmRounds");
    setWindowTitle("Number of entries on travellers for each round");
    // Yes and No are the only ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    TakeMainIcon(this, parent);

    Label1 = Named(new QLabel(RoundsCheckQuestion(s_), this), "Label1");
    const QColor grey(192, 192, 192);
    const QColor green(0, 255, 0);
    fraBlank = Named(new QFrame(this), "fraBlank");
    auto *table = new QGridLayout(fraBlank);
    table->setSpacing(0);
    lblHead1 = Cell(fraBlank, "lblHead1", "Round", grey, Qt::AlignHCenter);
    lblHead2 = Cell(fraBlank, "lblHead2", "Entries", green, Qt::AlignHCenter);
    table->addWidget(lblHead1, 0, 0);
    table->addWidget(lblHead2, 0, 1);
    // Rounds count from 1 but widget names and list positions from 0, while grid row 0 holds the
    // headings. Round 1 is thus lblRound 0 in row 1, and with 13 rounds the last is lblRound 12 in
    // row 13. With NumRounds at 0 only the headings appear.
    for (int r = 1; r <= s_.NumRounds; ++r) {
        lblRound << Cell(fraBlank, Indexed("lblRound", r - 1), QString::number(r), grey, Qt::AlignHCenter);
        lblEntries << Cell(fraBlank, Indexed("lblEntries", r - 1), QString::number(RoundEntriesOf(s_, r)), green,
                           Qt::AlignRight);
        table->addWidget(lblRound.last(), r, 0);
        table->addWidget(lblEntries.last(), r, 1);
    }
    // A long movement scrolls rather than running off the dialog.
    auto *scroll = new QScrollArea(this);
    // The scroll area takes over ownership of fraBlank here; the cells remain children of fraBlank
    // and go with it.
    scroll->setWidget(fraBlank);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMaximumHeight(420);

    cmdYes = Named(new QPushButton("&Yes", this), "cmdYes");
    cmdYes->setDefault(true);
    cmdNo = Named(new QPushButton("&No", this), "cmdNo");
    cmdNo->setAutoDefault(false);
    connect(cmdYes, &QPushButton::clicked, this, [this] {
        // CalcOK is set before the dialog closes, as it is the only answer CheckRounds() looks at.
        s_.CalcOK = -1;
        accept();
    });
    connect(cmdNo, &QPushButton::clicked, this, [this] {
        s_.CalcOK = 0;
        reject();
    });

    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    left->addWidget(Label1);
    left->addWidget(scroll, 1);
    layout->addLayout(left, 1);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdYes);
    buttons->addWidget(cmdNo);
    buttons->addStretch(1);
    layout->addLayout(buttons);
}

void RoundsCheckDialog::closeEvent(QCloseEvent *event)
{
    event->ignore();  // no close box: Yes or No
}

void RoundsCheckDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // The base class would reject the dialog directly on Escape and leave CalcOK at whatever
        // value it had before. Clicking No sets it to 0 first.
        cmdNo->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CheckRounds(SessionState &s)
{
    RoundsCheckDialog dlg(s, QApplication::activeWindow());
    dlg.exec();
    return s.CalcOK != 0;
}
