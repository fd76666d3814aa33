/*
 * Lets the user settle the title, date and time of day of an import while showing where it would
 * go. The window edits the caller's session directly: a change of date or time runs
 * ShowImportTarget, which rebuilds the results file name and, if that file exists, loads it over
 * the session. OK then either keeps the loaded session and reports its section count, or puts back
 * the numbering saved at the start and reports 0. Cancel leaves the count at -1, but the session
 * keeps whatever was edited or loaded meanwhile.
 */
#include "ebu/ui/ecatsconfirmwindow.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/textutil.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"

#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

// The order matters: the widgets get neutral settings first, the numbering is saved, the handlers
// are connected, and then the session's values are put in. Filling in the date can already load an
// existing file through its handler, so the numbering must be saved before that.
EcatsConfirmWindow::EcatsConfirmWindow(SessionState &s, const QStringList &details, QWidget *parent)
    : QDialog(parent), s_(s)
{
    setObjectName("frmImport");
    setWindowTitle(QStringLiteral("Import"));
    auto *outer = new QVBoxLayout(this);
    auto *lstDetails = new QListWidget(this);
    lstDetails->setObjectName("lstDetails");
    lstDetails->addItems(details);
    outer->addWidget(lstDetails);
    auto *grid = new QGridLayout;
    outer->addLayout(grid);
    auto *lblHeader = new QLabel(QStringLiteral("Title"), this);
    lblHeader->setObjectName("lblHeader");
    txtHeader = new QLineEdit(this);
    txtHeader->setObjectName("txtHeader");
    auto *lblDate = new QLabel(QStringLiteral("Date"), this);
    lblDate->setObjectName("lblDate");
    txtDate = new QLineEdit(this);
    txtDate->setObjectName("txtDate");
    grid->addWidget(lblHeader, 0, 0);
    grid->addWidget(txtHeader, 0, 1);
    grid->addWidget(lblDate, 1, 0);
    grid->addWidget(txtDate, 1, 1);
    auto *options = new QHBoxLayout;
    outer->addLayout(options);
    auto *fraSession = new QGroupBox(QStringLiteral("Session"), this);
    fraSession->setObjectName("fraSession");
    auto *fs = new QVBoxLayout(fraSession);
    fraScoring = new QGroupBox(QStringLiteral("Scoring"), this);
    fraScoring->setObjectName("fraScoring");
    auto *fc = new QVBoxLayout(fraScoring);
    const char *sessions[2] = {"Evening", "Afternoon"};
    const char *scorings[2] = {"Pairs", "Teams"};
    for (int i = 0; i < 2; ++i) {
        optSession[i] = new QRadioButton(QString::fromLatin1(sessions[i]), fraSession);
        optSession[i]->setObjectName(QStringLiteral("optSession(%1)").arg(i));
        fs->addWidget(optSession[i]);
        optScoring[i] = new QRadioButton(QString::fromLatin1(scorings[i]), fraScoring);
        optScoring[i]->setObjectName(QStringLiteral("optScoring(%1)").arg(i));
        fc->addWidget(optScoring[i]);
    }
    // Checked before the handlers are connected, so these starting choices are not written to the
    // session.
    optSession[0]->setChecked(true);
    optScoring[0]->setChecked(true);
    options->addWidget(fraSession);
    options->addWidget(fraScoring);
    lstAdd = new QListWidget(this);
    lstAdd->setObjectName("lstAdd");
    outer->addWidget(lstAdd);
    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName("cmdCancel");
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    outer->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    s_.Cancelled = 0;
    saved_[0] = s_.NumSessions;
    saved_[1] = s_.CurSession;
    saved_[2] = s_.CurSection;
    saved_[3] = s_.NumSections;
    for (int i = 0; i < 2; ++i) {
        // Both buttons of a group raise toggled on a change, so the one going off is ignored.
        // Index 0 is evening (2 - 0 = 2) and index 1 is afternoon (2 - 1 = 1).
        connect(optSession[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on)
                return;
            s_.SessionTime = 2 - i;
            ShowImportTarget();
        });
        connect(optScoring[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on)
                return;
            s_.TeamsScoring = i;
            // ShowImportTarget itself checks a scoring button; without this flag that would call
            // it again from within.
            if (!settingOption_)
                ShowImportTarget();
        });
    }
    txtHeader->setText(s_.SessionTitle);
    txtHeader->installEventFilter(this);
    txtDate->installEventFilter(this);
    connect(txtDate, &QLineEdit::textChanged, this, [this](const QString &text) {
        const auto date = TextToDate(text);
        if (date) {
            s_.SessionDate = *date;
            ShowImportTarget();
        } else {
            // Half-typed text names no session, so the last target is hidden rather than left on
            // show. The session keeps its last valid date.
            lstAdd->hide();
        }
    });
    txtDate->setText(FormatDate(s_.SessionDate, "dd mmmm yyyy"));
    optSession[s_.SessionTime == 1 ? 1 : 0]->setChecked(true);
    settingOption_ = true;
    optScoring[s_.TeamsScoring == 0 ? 0 : 1]->setChecked(true);
    settingOption_ = false;
    // Checking a button that is already checked raises no signal, and the scoring choice above is
    // guarded, so the target is worked out once more from the final values.
    ShowImportTarget();
}

// Decides between a new session and extra sections by whether the results file for the session's
// date and time exists. In the second case the session's fields are replaced by the file's, which
// is why cmdOK_Click can read the section count from it.
void EcatsConfirmWindow::ShowImportTarget()
{
    BuildResultsFileName(s_);
    lstAdd->show();
    lstAdd->clear();
    const QString time = s_.SessionTime == 1 ? QStringLiteral("afternoon") : QStringLiteral("evening");
    const QString date = FormatDate(s_.SessionDate, "dd mmmm yyyy");
    if (!QFileInfo::exists(ResultsFilePath(s_))) {
        existingSession_ = false;
        lstAdd->addItem("Add as a new " + time + " session:");
        lstAdd->addItem(QString(s_.TeamsScoring == 0 ? "Pairs" : "Teams") + " scoring");
        lstAdd->addItem(date);
        fraScoring->show();
        return;
    }
    existingSession_ = true;
    LoadResultsFile(s_);
    settingOption_ = true;
    optScoring[s_.TeamsScoring == 0 ? 0 : 1]->setChecked(true);
    settingOption_ = false;
    // Read again after the load, which may have changed the session's time of day.
    const QString existingTime = s_.SessionTime == 1 ? QStringLiteral("afternoon") : QStringLiteral("evening");
    lstAdd->addItem(QStringLiteral("Add as extra sections to existing session:"));
    lstAdd->addItem(s_.SessionTitle);
    lstAdd->addItem(existingTime + " session");
    lstAdd->addItem(QString(s_.TeamsScoring == 0 ? "Pairs" : "Teams") + " scoring");
    lstAdd->addItem("No. of existing sections = " + QString::number(s_.NumSections));
    lstAdd->addItem(date);
    // The stored session's scoring applies to the added sections, so there is no choice to offer.
    fraScoring->hide();
}

bool EcatsConfirmWindow::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    // Deferred until the focus event is over, because the mouse press that gave the focus would
    // otherwise clear the selection.
    if (box && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
    if (box == txtHeader && event->type() == QEvent::FocusOut)
        s_.SessionTitle = txtHeader->text();
    // The visibility test stops a closing window from raising the date message.
    if (box == txtDate && event->type() == QEvent::FocusOut && isVisible()) {
        const auto date = TextToDate(txtDate->text());
        if (date) {
            s_.SessionDate = *date;
            txtDate->setText(FormatDate(*date, "dd mmmm yyyy"));
        } else {
            App().prompter->message("That is not a valid date\nEnter date in the form " +
                                    FormatDate(s_.SessionDate, "dd/mm/yyyy"));
            // The focus is still moving at this point, so it is sent back once the event has
            // finished.
            QTimer::singleShot(0, txtDate, [this] { txtDate->setFocus(); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

// An empty title box keeps the session's title. For a new session the four numbers go back to
// those the window opened with, since a file loaded for another date on the way may have replaced
// them.
void EcatsConfirmWindow::cmdOK_Click()
{
    s_.SessionTitle = txtHeader->text().isEmpty() ? s_.SessionTitle : txtHeader->text();
    if (existingSession_) {
        existingSections_ = s_.NumSections;
    } else {
        // A new session is a pairs section, as the import builds it.
        s_.TeamsScoring = 0;
        s_.ScoreMethod = QStringLiteral("Pairs");
        s_.NumSessions = saved_[0];
        s_.CurSession = saved_[1];
        s_.CurSection = saved_[2];
        s_.NumSections = saved_[3];
        existingSections_ = 0;
    }
    s_.Handicapped = 0;
    s_.UserName.clear();
    s_.TDName.clear();
    accept();
}

void EcatsConfirmWindow::cmdCancel_Click()
{
    reject();
}

// Escape and the title bar's close button arrive here as well as Cancel. The count is still -1
// unless OK has set it.
void EcatsConfirmWindow::reject()
{
    if (existingSections_ < 0)
        s_.Cancelled = -1;
    QDialog::reject();
}

// The window works on t itself, so after -1 the caller must not take t as unchanged.
int ConfirmEcatsImport(SessionState &t, const QStringList &details)
{
    EcatsConfirmWindow window(t, details);
    window.exec();
    return window.result() == QDialog::Accepted ? window.importExistingSections() : -1;
}
