/*
 * Builds the NGS panel over the members grid and runs its two queries: the grade of one member,
 * and a club's whole list. Opening the panel fixes the grid row and fills the fields from the
 * grid, the options and the settings; both queries then write into the window's grid, set its
 * MembersChanged flag when something changed and redraw it. The queries run inside the click
 * handlers, so the wait label is painted by hand, and the club query reports its progress through
 * callbacks that also carry the Stop button's flag back.
 */
#include "members/ui/ngspanel.h"

#include "core/appcontext.h"
#include "core/errorreport.h"
#include "core/outside.h"
#include "core/prompter.h"
#include "core/scrambler.h"
#include "core/settingsstore.h"
#include "core/textutil.h"
#include "members/membersgrid.h"
#include "members/ngsgrades.h"
#include "members/ui/memberswindow.h"
#include "platform/http.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

NgsPanel::NgsPanel(MembersWindow *window) : QGroupBox(QStringLiteral("NGS"), window), w_(window)
{
    setObjectName("fraNGS");
    setAutoFillBackground(true);
    // Returns the pointer it was given with its own type kept, so a widget can be created, named
    // and assigned or added to a layout in one expression.
    auto named = [](auto *w, const char *name) {
        w->setObjectName(name);
        return w;
    };
    auto *outer = new QVBoxLayout(this);
    fraNGS1 = named(new QGroupBox(QStringLiteral("NGS info for an individual"), this), "fraNGS1");
    auto *l1 = new QGridLayout(fraNGS1);
    l1->addWidget(named(new QLabel(QStringLiteral("EBU number"), fraNGS1), "lblEBUno(0)"), 0, 0);
    lblEBU = named(new QLabel(fraNGS1), "lblEBU");
    l1->addWidget(lblEBU, 0, 1);
    cmdNGS1 = named(new QPushButton(QStringLiteral("NGS info"), fraNGS1), "cmdNGS1");
    l1->addWidget(cmdNGS1, 0, 2);
    outer->addWidget(fraNGS1);

    Frame2 = named(new QGroupBox(QStringLiteral("NGS info for a club"), this), "Frame2");
    auto *l2 = new QGridLayout(Frame2);
    l2->addWidget(named(new QLabel(QStringLiteral("Club number"), Frame2), "lblEBUno(1)"), 0, 0);
    txtEBUno = named(new QLineEdit(Frame2), "txtEBUno");
    txtEBUno->setMaxLength(8);
    l2->addWidget(txtEBUno, 0, 1);
    l2->addWidget(named(new QLabel(QStringLiteral("Password"), Frame2), "Label3"), 1, 0);
    txtPassword = named(new QLineEdit(Frame2), "txtPassword");
    txtPassword->setEchoMode(QLineEdit::Password);
    l2->addWidget(txtPassword, 1, 1);
    chkRemember = named(new QCheckBox(QStringLiteral("Remember Password"), Frame2), "chkRemember");
    l2->addWidget(chkRemember, 2, 1);
    cmdNGSall = named(new QPushButton(QStringLiteral("NGS info"), Frame2), "cmdNGSall");
    cmdNGSall->setEnabled(false);
    l2->addWidget(cmdNGSall, 0, 2);
    outer->addWidget(Frame2);

    lstNGSinfo = named(new QListWidget(this), "lstNGSinfo");
    outer->addWidget(lstNGSinfo, 1);
    lblWait = named(new QLabel(QStringLiteral("Please wait"), this), "lblWait");
    lblWait->hide();
    outer->addWidget(lblWait);
    fraNGSCheck = named(new QGroupBox(QStringLiteral("Checking EBU nos. not in EBU's info for this club "), this),
                        "fraNGSCheck");
    auto *l3 = new QVBoxLayout(fraNGSCheck);
    ProgressBar1 = named(new QProgressBar(fraNGSCheck), "ProgressBar1");
    cmdStop = named(new QPushButton(QStringLiteral("Stop checking"), fraNGSCheck), "cmdStop");
    l3->addWidget(ProgressBar1);
    l3->addWidget(cmdStop);
    fraNGSCheck->hide();
    outer->addWidget(fraNGSCheck);
    cmdDone = named(new QPushButton(QStringLiteral("Close"), this), "cmdDone");
    outer->addWidget(cmdDone);
    // Push buttons inside a QDialog are auto-default, so Enter typed in the club or password field
    // could press one of them.
    for (auto *b : {cmdNGS1, cmdNGSall, cmdDone, cmdStop})
        b->setAutoDefault(false);

    // textChanged also fires when setText alters a field, so the values open() fills in update the
    // button just as typing does.
    connect(txtEBUno, &QLineEdit::textChanged, this, &NgsPanel::enableClubButton);
    connect(txtPassword, &QLineEdit::textChanged, this, &NgsPanel::enableClubButton);
    connect(cmdNGS1, &QPushButton::clicked, this, &NgsPanel::cmdNGS1_Click);
    connect(cmdNGSall, &QPushButton::clicked, this, &NgsPanel::cmdNGSall_Click);
    // The click only raises the flag; the running check sees it when io.checked next returns.
    connect(cmdStop, &QPushButton::clicked, this, [this] { StopChecking = true; });
    connect(cmdDone, &QPushButton::clicked, this, &QWidget::hide);
    hide();
}

void NgsPanel::enableClubButton()
{
    // Needs at least five characters and a password: "1234" leaves the button off, "12345" turns
    // it on.
    cmdNGSall->setEnabled(txtEBUno->text().size() > 4 && !txtPassword->text().isEmpty());
}

void NgsPanel::addLine(const QString &text)
{
    lstNGSinfo->addItem(text);
}

void NgsPanel::open()
{
    // Over the grid, as large as it.
    const QRect g = w_->flex->geometry();
    // Half the grid's width with a floor of 420: a grid 1000 wide gives 500, one 700 wide gives
    // 420 rather than 350.
    setGeometry(g.left(), g.top(), std::max(g.width() / 2, 420), std::max(g.height(), 420));
    show();
    raise();
    MembersGrid &grid = w_->grid();
    // The row is taken once, here; cmdNGS1_Click writes the grade to this row even if the current
    // cell has moved since.
    row_ = w_->currentRow();
    // Grid rows count from 1. Below that there is no member, so number and name stay blank or
    // zero, and the zero EBU number switches cmdNGS1 off.
    const int number = row_ >= 1 ? grid.membershipNumber(row_) : 0;
    const QString name = row_ >= 1 ? grid.cell(row_, GridCol::FirstName) + QLatin1Char(' ') +
                                         grid.cell(row_, GridCol::Surname)
                                   : QString();
    const double ebu = row_ >= 1 ? Val(grid.cell(row_, GridCol::EBU)) : 0;
    fraNGS1->setTitle(QStringLiteral("NGS info for #") + QString::number(number) + QLatin1Char(' ') + name);
    if (ebu > 0) {
        // The cast to an integer keeps every digit: as a double, 1234567 would be shown as
        // 1.23457e+06, and cmdNGS1_Click reads the number back from this label.
        lblEBU->setText(QString::number(qint64(ebu)));
        cmdNGS1->setEnabled(true);
    } else {
        lblEBU->setText(QStringLiteral("no number"));
        cmdNGS1->setEnabled(false);
    }
    txtEBUno->setText(Options().P2PClub);
    const QString stored = UnscrambleSetting(ReadSetting(QStringLiteral("P2P"), QStringLiteral("PW")));
    txtPassword->setText(stored);
    // A password found in the settings ticks the box, so the next club query stores it again
    // unless the user clears the tick.
    chkRemember->setChecked(!stored.isEmpty());
    lstNGSinfo->clear();
}

void NgsPanel::cmdNGS1_Click()
{
    if (!TheHttp().connected()) {
        App().prompter->message(QStringLiteral("You must connect to the internet first"));
        return;
    }
    const double n = Val(lblEBU->text());
    lstNGSinfo->clear();
    lblWait->show();
    // Paints at once, since the request below runs before control returns to the event loop.
    repaint();
    QStringList list;
    const NgsAnswer answer = RequestNgs(NgsMemberPath(n), false);
    const bool ok = ApplyMemberGrade(w_->grid(), row_, answer, list);
    // The lines are shown whether or not a grade was applied; only success marks the window as
    // changed.
    lstNGSinfo->addItems(list);
    lblWait->hide();
    if (ok) {
        w_->MembersChanged = true;
        w_->refreshGrid();
    }
}

// Saves or blanks the stored password before asking, so that choice holds however the query ends.
void NgsPanel::cmdNGSall_Click()
{
    if (!TheHttp().connected()) {
        App().prompter->message(QStringLiteral("You must connect to the internet first"));
        return;
    }
    const QString club = txtEBUno->text();
    const QString password = txtPassword->text();
    // Kept only when asked for, and then scrambled.
    SaveSetting(AppName(), QStringLiteral("P2P"), QStringLiteral("PW"),
                chkRemember->isChecked() ? StoredPassword(password) : QString());
    lstNGSinfo->clear();
    lblWait->show();
    repaint();

    NgsClubIo io;
    io.addLine = [this](const QString &l) { addLine(l); };
    io.checkStarts = [this](int total) {
        fraNGSCheck->show();
        // A maximum of 0 would turn the bar into an endless busy indicator, so an empty check
        // keeps the previous range.
        if (total > 0)
            ProgressBar1->setMaximum(total);
        ProgressBar1->setValue(0);
        // Clears a stop left from an earlier run, which would otherwise end this one at its first
        // step.
        StopChecking = false;
    };
    io.checked = [this](int done) {
        // Selecting the newest line scrolls the list down to it.
        lstNGSinfo->setCurrentRow(lstNGSinfo->count() - 1);
        ProgressBar1->setValue(done);
        // The check occupies the interface thread, so without this a click on cmdStop would not
        // arrive until the check was over.
        QApplication::processEvents();
        return StopChecking;
    };
    io.checkEnds = [this] { fraNGSCheck->hide(); };
    const QString report = App().dataPath(QStringLiteral("QV3.txt"));
    const NgsClubResult r =
        RunNgsClubQuery(w_->grid(), club, password, report, w_->SortColumn, w_->SortOrder, io);
    // Tested before the ways the query can end, so changed grades are marked even when no report
    // follows.
    if (r.changed)
        w_->MembersChanged = true;
    w_->refreshGrid();
    lblWait->hide();
    fraNGSCheck->hide();
    if (r.end == NgsClubResult::NoMembers) {
        App().prompter->message(QStringLiteral("No members found"));
        return;
    }
    // Only a completed query goes on to the report.
    if (r.end != NgsClubResult::Done)
        return;
    if (!r.reportWritten) {
        ReportError(QStringLiteral("frmMembers"), SaveErrorNumber(r.reportSave),
                    r.reportSave.error + QStringLiteral(" for file ") + report, __LINE__);
        return;
    }
    // The file is opened only after a Yes, and only when App().outside is set.
    if (App().prompter->message(QStringLiteral("Details have been written to the file\n") + report +
                                    QStringLiteral("\n\nWould you like to view it now?"),
                                Buttons::YesNo, Icon::Question) == Answer::Yes &&
        App().outside)
        App().outside->openFile(report);
}
