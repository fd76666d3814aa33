/*
 * Edits the title, date and names of the current session and writes them back only when the
 * director goes on. Title and date are held in newTitle_ and newDate_ while the dialog is open,
 * updated as their boxes lose focus, so the session keeps its old values for comparison. next()
 * brings both up to date, saves the title and names, and handles a changed date last, because that
 * step can be refused.
 */
#include "setup/ui/sessiondatadialog.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/textutil.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "setup/sessiondata.h"
#include "setup/sessionoptions.h"
#include "setup/ui/controls.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

SessionDataDialog::SessionDataDialog(SessionState &s, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName("frmBasic");
    setWindowTitle("Session data");
    TakeMainIcon(this, parent);

    lblHeader = Named(new QLabel("Title", this), "lblHeader");
    txtHeader = Named(new QLineEdit(s_.SessionTitle, this), "txtHeader");
    lblDate = Named(new QLabel("Date", this), "lblDate");
    txtDate = Named(new QLineEdit(FormatDate(s_.SessionDate, "d mmmm yyyy"), this), "txtDate");
    fraUser = Named(new QGroupBox("Name of person scoring (optional)", this), "fraUser");
    txtUser = Named(new QLineEdit(s_.UserName, fraUser), "txtUser");
    (new QVBoxLayout(fraUser))->addWidget(txtUser);
    fraTD = Named(new QGroupBox("Director's name (optional)", this), "fraTD");
    txtTD = Named(new QLineEdit(s_.TDName, fraTD), "txtTD");
    (new QVBoxLayout(fraTD))->addWidget(txtTD);
    cmdOK = Named(new QPushButton("Next >", this), "cmdOK");
    cmdOK->setDefault(true);
    cmdCancel = Named(new QPushButton("Cancel", this), "cmdCancel");
    cmdCancel->setAutoDefault(false);

    auto *grid = new QGridLayout(this);
    grid->addWidget(lblHeader, 0, 0);
    grid->addWidget(txtHeader, 0, 1, 1, 2);
    grid->addWidget(lblDate, 1, 0);
    grid->addWidget(txtDate, 1, 1, 1, 2);
    grid->addWidget(fraUser, 2, 0, 1, 3);
    grid->addWidget(fraTD, 3, 0, 1, 3);
    grid->addWidget(cmdCancel, 4, 1);
    grid->addWidget(cmdOK, 4, 2);

    newTitle_ = s_.SessionTitle;
    newDate_ = s_.SessionDate;
    // The starting text counts as already checked, so a date box left alone is not checked again
    // in next().
    shownDate_ = txtDate->text();
    txtHeader->installEventFilter(this);
    txtDate->installEventFilter(this);
    connect(cmdOK, &QPushButton::clicked, this, &SessionDataDialog::next);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Checks the date box and takes over its date. On failure it returns false and leaves newDate_ and
// shownDate_ alone, so the text still differs from the last checked one and next() checks it
// again.
bool SessionDataDialog::leaveDate()
{
    const auto d = CheckDateBox(txtDate, s_.SessionDate, checking_);
    if (!d)
        return false;
    newDate_ = *d;
    shownDate_ = txtDate->text();
    return true;
}

bool SessionDataDialog::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (box && (box == txtDate || box == txtHeader)) {
        if (event->type() == QEvent::FocusOut) {
            if (box == txtDate)
                leaveDate();
            else
                newTitle_ = txtHeader->text();
        } else if (event->type() == QEvent::FocusIn) {
            // Selecting is put off until the focus event is over, since a mouse click that brings
            // the focus would otherwise place the cursor and drop the selection.
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SessionDataDialog::next()
{
    // The box with the focus is taken as if it had been left.
    newTitle_ = txtHeader->text();
    // Pressing Enter triggers the default button without moving the focus, so a freshly typed date
    // may not have been checked yet. If shownDate_ is "5 March 2024" and the box now reads "6
    // March 2024", leaveDate() runs here, and a failed check keeps the dialog open.
    if (txtDate->text() != shownDate_ && !leaveDate())
        return;
    // The files are retitled while s_.SessionTitle still holds the old title; after the assignment
    // below, the change could no longer be detected. An event of one session skips this step.
    if (newTitle_ != s_.SessionTitle && s_.NumSessions >= 2)
        RetitleSessionFiles(s_, newTitle_);
    s_.SessionTitle = newTitle_;
    s_.UserName = txtUser->text();
    s_.TDName = txtTD->text();
    // Saving comes before the date change, so the new title and names are kept even if the
    // director then refuses the move to another date.
    SaveResultsFile(s_);
    if (newDate_ == s_.SessionDate) {
        accept();
        return;
    }
    if (ChangeSessionDate(s_, newDate_, newTitle_) == DateChange::Refused)
        return;  // the director would not overwrite: the dialog stays open
    accept();
}

void ShowSessionData(QWidget *parent)
{
    if (!App().session)
        return;
    SessionDataDialog dlg(*App().session, parent);
    dlg.exec();
}
