/*
 * Takes the number of sections, then opens the tables dialog for section 1 on top of itself and
 * finally has the further sections written. Failure or going back at any of these steps returns
 * from next() with this dialog still open, so the director can change the number and try again.
 * Progress is shared through the session: the nested dialog reports going back in s_.Cancelled,
 * and this dialog leaves the same flag set for its own caller unless done_ says the set-up was
 * completed.
 */
#include "setup/ui/sectionsdialog.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/textutil.h"
#include "engine/sessionstate.h"
#include "setup/sections.h"
#include "setup/ui/controls.h"
#include "setup/ui/numberoftablesdialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

SectionsDialog::SectionsDialog(SessionState &s, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName("frmSection");
    setWindowTitle("Sections");
    setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint);
    TakeMainIcon(this, parent);

    Label1 = Named(new QLabel("No. of sections", this), "Label1");
    txtSections = Named(new QLineEdit("1", this), "txtSections");
    cmdOK = Named(new QPushButton("Next >", this), "cmdOK");
    cmdOK->setDefault(true);
    cmdCancel = Named(new QPushButton("< Back", this), "cmdCancel");
    cmdCancel->setAutoDefault(false);
    auto *grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(txtSections, 0, 1);
    grid->addWidget(cmdCancel, 1, 0);
    grid->addWidget(cmdOK, 1, 1);
    connect(cmdOK, &QPushButton::clicked, this, &SectionsDialog::next);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        s_.Cancelled = -1;
        reject();
    });
    // The selection waits for the event loop, which first runs in exec(), so typing replaces the
    // preset 1.
    QTimer::singleShot(0, txtSections, [this] { txtSections->selectAll(); });

    done_ = false;
    SetDefaultSectionNames(s_);
}

void SectionsDialog::next()
{
    const SectionCount c = CheckSectionCount(txtSections->text(), SmallestSectionCount(s_));
    if (!c.ok) {
        if (App().prompter)
            App().prompter->message(c.message, Buttons::OK);
        txtSections->setFocus();
        return;
    }
    // These values are stored before the notice and the nested dialog, which both work from the
    // same session.
    s_.NumSections = c.value;
    s_.CurSection = 1;
    s_.DateKnown = 0;
    const QString notice = SectionOneNotice(s_);
    if (!notice.isEmpty() && App().prompter)
        App().prompter->message(notice, Buttons::OK);
    // In the second session the tables left are worked out from the first session's pairs, before
    // the nested dialog opens.
    if (s_.CurSession == 2)
        s_.TablesLeft = TablesLeft(s_.Sess1Pairs, 0);
    {
        NumberOfTablesDialog dlg(s_, this);
        dlg.exec();
    }
    if (s_.Cancelled) {
        // The flag is cleared because going back from the nested dialog only returns to this one
        // and must not look like cancelling the whole set-up.
        s_.Cancelled = 0;
        return;
    }
    // A file in the way of a further section that the director kept: the
    // dialog stays open, as after a set-up gone back from.
    if (s_.NumSections > 1 && !WriteFurtherSections(s_))
        return;
    // This must come before accept(), which calls done(); otherwise a finished set-up would be
    // marked as cancelled.
    done_ = true;
    accept();
}

void SectionsDialog::done(int r)
{
    // Accepting, rejecting and closing the window all pass through here, so the close box counts
    // as cancelling just as the button does.
    if (!done_)
        s_.Cancelled = -1;
    QDialog::done(r);
}

void ShowSections(QWidget *parent)
{
    if (!App().session)
        return;
    SectionsDialog dlg(*App().session, parent);
    dlg.exec();
}
