/*
 * Collects the details for an Ecats upload and keeps them in the shared EcatsDetails record. Slots
 * 0 to 12 match the thirteen text boxes, 13 and 14 hold a club name for each upload kind, and 15
 * holds the kind as "sim" or "club". The event filter writes a box back as it loses focus, and
 * Done checks the fields before storing them all. The session's Cancelled is 0 at opening and -1
 * after a cancel.
 */
#include "submission/ui/submissionwindows.h"

#include "core/appcontext.h"
#include "core/clock.h"
#include "core/prompter.h"
#include "core/textutil.h"
#include "engine/sessionstate.h"
#include "submission/forms.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

EcatsWindow::EcatsWindow(SessionState &s, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmEcats"));
    setWindowTitle(QStringLiteral("Ecats Sims Scoring System Upload"));
    setWindowState(Qt::WindowMaximized);
    auto &slot = TheFormRecords().EcatsDetails;
    auto *layout = new QVBoxLayout(this);
    auto *lblSession = new QLabel(this);
    lblSession->setObjectName(QStringLiteral("lblSession"));
    lblSession->setText(s_.SessionTitle + "\n" + FormatDate(s_.SessionDate, QStringLiteral("dddd dd mmm yyyy")));
    layout->addWidget(lblSession);
    auto *Frame1 = new QGroupBox(QStringLiteral("What are you uploading?"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *fk = new QHBoxLayout(Frame1);
    const char *kinds[2] = {"Simultaneous", "Ecats bridge club"};
    for (int i = 0; i < 2; ++i) {
        optSim[i] = new QRadioButton(QString::fromLatin1(kinds[i]), Frame1);
        optSim[i]->setObjectName(QStringLiteral("optSim(%1)").arg(i));
        fk->addWidget(optSim[i]);
    }
    layout->addWidget(Frame1);
    auto *grid = new QGridLayout;
    const char *labels[13] = {"Club Name or ID", "Town (optional)", "County (optional)", "Country",
                              "Contact Name (optional)", "Telephone number", "Fax number (optional)",
                              "email (optional)", "Session (see documentation for the event)", "Program version",
                              "Date of Event", "Event Name", "Ecats email address"};
    for (int i = 0; i < 13; ++i) {
        Label1[i] = new QLabel(QString::fromLatin1(labels[i]), this);
        Label1[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        txtClub[i] = new QLineEdit(slot[i], this);
        txtClub[i]->setObjectName(QStringLiteral("txtClub(%1)").arg(i));
        // A stored text over 50 characters is cut in the box, while the record keeps its full
        // length until the box is written back.
        txtClub[i]->setMaxLength(50);
        txtClub[i]->installEventFilter(this);
        grid->addWidget(Label1[i], i, 0);
        grid->addWidget(txtClub[i], i, 1);
    }
    layout->addLayout(grid);
    auto *row = new QHBoxLayout;
    auto *cmdDone = new QPushButton(QStringLiteral("&Done"), this);
    cmdDone->setObjectName(QStringLiteral("cmdDone"));
    cmdDone->setDefault(true);
    auto *cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    row->addWidget(cmdDone);
    row->addWidget(cmdCancel);
    layout->addLayout(row);
    connect(cmdDone, &QPushButton::clicked, this, &EcatsWindow::cmdDone_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &EcatsWindow::cmdCancel_Click);

    s_.Cancelled = 0;
    done_ = false;
    // Connected before a button is set below, so that opening the window also runs optSim_Click
    // and fills boxes 0 and 8.
    for (int i = 0; i < 2; ++i)
        connect(optSim[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optSim_Click(i);
        });
    optSim[slot[15] == QLatin1String("sim") ? 0 : 1]->setChecked(true);
    for (int i = 0; i < 12; ++i)
        compulsory_[i] = EcatsCompulsory(i);
}

// Swaps in the club name kept for this kind: index 1 copies slot 14 to slot 0 and to box 0. Box 8
// is emptied for a simultaneous and gets the session's year for a bridge club, replacing what was
// typed there.
void EcatsWindow::optSim_Click(int index)
{
    auto &slot = TheFormRecords().EcatsDetails;
    slot[0] = slot[13 + index];
    txtClub[0]->setText(slot[0]);
    slot[15] = index == 0 ? QStringLiteral("sim") : QStringLiteral("club");
    txtClub[8]->setText(index == 0 ? QString() : FormatDate(s_.SessionDate, QStringLiteral("yyyy")));
}

bool EcatsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        for (int i = 0; i < 13; ++i) {
            if (watched != txtClub[i])
                continue;
            auto &slot = TheFormRecords().EcatsDetails;
            slot[i] = txtClub[i]->text();
            // The name is also kept under the chosen kind, so switching kinds and back brings it
            // up again.
            if (i == 0)
                slot[optSim[0]->isChecked() ? 13 : 14] = slot[0];
        }
    }
    return QDialog::eventFilter(watched, event);
}

void EcatsWindow::cmdDone_Click()
{
    bool missing = false;
    for (int i = 0; i < 12; ++i) {
        // Labels are recoloured on each try, so a field filled in since the last one loses its
        // red.
        QPalette p = Label1[i]->palette();
        if (txtClub[i]->text().isEmpty() && compulsory_[i]) {
            p.setColor(QPalette::WindowText, QColor(255, 0, 0));
            missing = true;
        } else {
            p.setColor(QPalette::WindowText, palette().color(QPalette::ButtonText));
        }
        Label1[i]->setPalette(p);
    }
    Prompter &ask = *App().prompter;
    if (missing) {
        ask.message(QStringLiteral("You must complete the compulsory fields"), Buttons::OK, Icon::Warning);
        return;
    }
    const QString problem = EcatsDateProblem(txtClub[10]->text(), App().clock->today());
    if (!problem.isEmpty()) {
        ask.message(problem);
        return;
    }
    auto &slot = TheFormRecords().EcatsDetails;
    // Enter presses the default button without moving the focus, so the event filter may not have
    // stored the box being edited.
    for (int i = 0; i < 13; ++i)
        slot[i] = txtClub[i]->text();
    done_ = true;
    accept();
}

void EcatsWindow::cmdCancel_Click()
{
    s_.Cancelled = -1;
    // Named with its class, because a plain reject() would call the override below and come
    // straight back here.
    QDialog::reject();
}

// Esc and the title bar's close button arrive here, so they set Cancelled just as the Cancel
// button does.
void EcatsWindow::reject() { cmdCancel_Click(); }
