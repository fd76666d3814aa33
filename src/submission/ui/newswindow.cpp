/*
 * Sets up and produces the weekly results summary, as a printout or an email. NewsWindow gathers
 * the choices in options_, and cmdPrint_Click adds the name parts before handing them to
 * BuildNewsSummary. The number of pairs is also saved as a setting, while the chosen days live in
 * the shared TheNewsDays() table, which NewsDayWindow shows and changes. The date and count boxes
 * are checked as they lose focus, through an event filter that ignores focus moves made during a
 * check.
 */
#include "submission/ui/submissionwindows.h"

#include "core/appcontext.h"
#include "core/clock.h"
#include "core/prompter.h"
#include "core/settingsstore.h"
#include "core/textutil.h"
#include "core/value.h"
#include "engine/sessionstate.h"
#include "platform/printlayout.h"
#include "submission/newsdays.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Sunday comes first, so a name's index plus one is the day's column in NewsDays.
const char *const Days[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// The number typed in the box: its leading number, halves to even, held
// within 16 bits (the box takes any text).
int TypedCount(const QString &text) { return Clamped16(RoundHalfEven(Val(text))); }

}  // namespace

// Shows the table as it stands and doesn't load it, so LoadNewsDays() has to run first; NewsWindow
// calls it in its constructor.
NewsDayWindow::NewsDayWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmNewsDay"));
    setWindowTitle(QStringLiteral("Sessions to be printed"));
    auto *layout = new QVBoxLayout(this);
    auto *Label1 = new QLabel(QStringLiteral("Select the sessions to be printed out"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFrameShape(QFrame::Box);
    QFont f = Label1->font();
    f.setPointSize(12);
    Label1->setFont(f);
    layout->addWidget(Label1);
    auto *frames = new QHBoxLayout;
    const char *titles[2] = {"Afternoon Sessions", "Evening Sessions"};
    for (int t = 0; t < 2; ++t) {
        auto *fra = new QGroupBox(QString::fromLatin1(titles[t]), this);
        fra->setObjectName(QStringLiteral("fraAft(%1)").arg(t));
        auto *v = new QVBoxLayout(fra);
        for (int d = 0; d < 7; ++d) {
            // Boxes run through the afternoons and then the evenings, while NewsDays counts from 1
            // in both directions. Tuesday evening has t = 1 and d = 2, so it is box 9 and entry
            // [2][3].
            const int k = 7 * t + d;
            chkAft[k] = new QCheckBox(QString::fromLatin1(Days[d]), fra);
            chkAft[k]->setObjectName(QStringLiteral("chkAft(%1)").arg(k));
            chkAft[k]->setChecked(TheNewsDays().NewsDays[t + 1][d + 1] == 1);
            v->addWidget(chkAft[k]);
        }
        frames->addWidget(fra);
    }
    layout->addLayout(frames);
    auto *row = new QHBoxLayout;
    auto *cmdOK = new QPushButton(QStringLiteral("&Back"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    auto *cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    row->addWidget(cmdOK);
    row->addWidget(cmdCancel);
    layout->addLayout(row);
    connect(cmdOK, &QPushButton::clicked, this, &NewsDayWindow::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void NewsDayWindow::cmdOK_Click()
{
    // Reverses the constructor's numbering: box 9 gives 9 / 7 + 1 = 2 and 9 % 7 + 1 = 3. Cleared
    // boxes are written as 0, so a day can be taken out again.
    for (int k = 0; k < 14; ++k)
        TheNewsDays().NewsDays[k / 7 + 1][k % 7 + 1] = chkAft[k]->isChecked() ? 1 : 0;
    WriteNewsIni();
    accept();
}

NewsWindow::NewsWindow(SessionState &s, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmNews"));
    setWindowTitle(QStringLiteral("Results summary"));
    auto *layout = new QVBoxLayout(this);
    auto *menu = new QMenuBar(this);
    auto *mnuOPt = menu->addMenu(QStringLiteral("&Options"));
    mnuOPt->setObjectName(QStringLiteral("mnuOPt"));
    auto *mnuOptions = mnuOPt->addAction(QStringLiteral("&Select days"));
    mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    connect(mnuOptions, &QAction::triggered, this, &NewsWindow::mnuOptions_Click);
    layout->setMenuBar(menu);

    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(new QLabel(QStringLiteral("Results for week ending"), this));
    txtDate = new QLineEdit(this);
    txtDate->setObjectName(QStringLiteral("txtDate"));
    dateRow->addWidget(txtDate);
    layout->addLayout(dateRow);

    auto *countFrame = new QGroupBox(QStringLiteral("No. of pairs to print"), this);
    auto *cf = new QGridLayout(countFrame);
    optPairs[0] = new QRadioButton(QStringLiteral("Top"), countFrame);
    txtnPairs = new QLineEdit(QStringLiteral("4"), countFrame);
    txtnPairs->setObjectName(QStringLiteral("txtnPairs"));
    optPairs[1] = new QRadioButton(QStringLiteral("Top third"), countFrame);
    cf->addWidget(optPairs[0], 0, 0);
    cf->addWidget(txtnPairs, 0, 1);
    cf->addWidget(new QLabel(QStringLiteral("pairs"), countFrame), 0, 2);
    cf->addWidget(optPairs[1], 1, 0);
    layout->addWidget(countFrame);

    auto *nameFrame = new QGroupBox(QStringLiteral("Format for names:"), this);
    auto *nf = new QVBoxLayout(nameFrame);
    optNames[0] = new QRadioButton(QStringLiteral("Standard"), nameFrame);
    optNames[1] = new QRadioButton(QStringLiteral("Custom"), nameFrame);
    nf->addWidget(optNames[0]);
    nf->addWidget(optNames[1]);
    fraName = new QGroupBox(QStringLiteral("Items to print:"), nameFrame);
    fraName->setObjectName(QStringLiteral("fraName"));
    auto *nl = new QVBoxLayout(fraName);
    const char *parts[4] = {"Title", "Initial", "First name", "Surname"};
    for (int i = 0; i < 4; ++i) {
        chkName[i] = new QCheckBox(QString::fromLatin1(parts[i]), fraName);
        chkName[i]->setObjectName(QStringLiteral("chkName(%1)").arg(i));
        // First name starts unticked because it and Initial exclude each other.
        chkName[i]->setChecked(i != 2);
        nl->addWidget(chkName[i]);
    }
    nf->addWidget(fraName);
    fraName->hide();
    layout->addWidget(nameFrame);
    for (int i = 0; i < 2; ++i) {
        optPairs[i]->setObjectName(QStringLiteral("optPairs(%1)").arg(i));
        optNames[i]->setObjectName(QStringLiteral("optNames(%1)").arg(i));
    }
    optNames[0]->setChecked(true);

    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setFrameShape(QFrame::Box);
    layout->addWidget(lblMessage);
    auto *row = new QHBoxLayout;
    const char *captions[2] = {"&Print", "&Email"};
    for (int i = 0; i < 2; ++i) {
        auto *b = new QPushButton(QString::fromLatin1(captions[i]), this);
        b->setObjectName(QStringLiteral("cmdPrint(%1)").arg(i));
        // Keeps Enter in a text box from pressing this button.
        b->setAutoDefault(false);
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdPrint_Click(i); });
    }
    auto *cmdCancel = new QPushButton(QStringLiteral("&Back"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    row->addWidget(cmdCancel);
    layout->addLayout(row);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Opening: the count, the week's end and the days.
    options_.PairsToList = TypedCount(GetSetting(AppName(), "News", "nPairs", "4"));
    // A count of 0 stands for the top third, in options_ and in the saved setting alike; the box
    // then keeps its initial 4.
    if (options_.PairsToList == 0) {
        optPairs[1]->setChecked(true);
    } else {
        txtnPairs->setText(QString::number(options_.PairsToList));
        optPairs[0]->setChecked(true);
    }
    options_.WeekEnding = DefaultWeekEnding(App().clock->today());
    txtDate->setText(FormatDate(options_.WeekEnding, QStringLiteral("d mmmm yyyy")));
    LoadNewsDays();

    // The clicked signal comes from the user's clicks and not from setChecked(), so setting the
    // buttons above saves nothing, and the event filter has to store the count itself when it
    // picks "Top".
    connect(optPairs[0], &QRadioButton::clicked, this, [this] {
        options_.PairsToList = TypedCount(txtnPairs->text());
        savePairs();
    });
    connect(optPairs[1], &QRadioButton::clicked, this, [this] {
        options_.PairsToList = 0;
        savePairs();
    });
    connect(optNames[1], &QRadioButton::toggled, fraName, &QWidget::setVisible);
    connect(optNames[1], &QRadioButton::toggled, this, [this](bool on) { options_.custom = on; });
    // Boxes 1 and 2 are Initial and First name, and 3 - i is the other one. Ticking one clears the
    // other; that clearing arrives here with on false and goes no further. Both may be left off.
    for (int i = 1; i <= 2; ++i)
        connect(chkName[i], &QCheckBox::toggled, this, [this, i](bool on) {
            if (on)
                chkName[3 - i]->setChecked(false);
        });
    txtDate->installEventFilter(this);
    txtnPairs->installEventFilter(this);
}

void NewsWindow::savePairs()
{
    SaveSetting(AppName(), "News", "nPairs", QString::number(options_.PairsToList));
}

// Refuses counts below 1, since 0 would mean the top third; the previous count then stays in
// options_ and in the settings.
bool NewsWindow::checkPairs()
{
    const int n = TypedCount(txtnPairs->text());
    if (n < 1) {
        App().prompter->message(QStringLiteral("No. of pairs must be greater than 0"));
        txtnPairs->setFocus();
        return false;
    }
    options_.PairsToList = n;
    savePairs();
    return true;
}

void NewsWindow::checkDate()
{
    // A date that TextToDate can read is written back in full, so the user sees how the text was
    // understood.
    if (const auto d = TextToDate(txtDate->text().trimmed()); d && d->isValid()) {
        options_.WeekEnding = *d;
        txtDate->setText(FormatDate(*d, QStringLiteral("d mmmm yyyy")));
        return;
    }
    // The second try takes a full month name, as in 5 March 2024. Qt needs capital M for months,
    // where FormatDate is given small ones.
    if (const QDate d = QDate::fromString(txtDate->text().trimmed(), QStringLiteral("d MMMM yyyy")); d.isValid()) {
        options_.WeekEnding = d;
        return;
    }
    // Neither reading worked, so WeekEnding keeps its earlier date, which also serves as the
    // example in the message.
    App().prompter->message("Enter date in the form " + FormatDate(options_.WeekEnding, QStringLiteral("dd/mm/yyyy")));
    txtDate->setFocus();
}

bool NewsWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The message box and setFocus() in the checks move the focus too; without this test those
    // events could start a second check inside the first.
    if (checking_)
        return QDialog::eventFilter(watched, event);
    if (watched == txtDate && event->type() == QEvent::FocusIn) {
        // Queued, because the mouse press that brings the focus is handled after this event and
        // would clear a selection made now.
        QMetaObject::invokeMethod(txtDate, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (watched == txtDate && event->type() == QEvent::FocusOut) {
        checking_ = true;
        checkDate();
        checking_ = false;
    } else if (watched == txtnPairs && event->type() == QEvent::MouseButtonPress) {
        // Clicking in the count box also selects "Top", so the button and the stored count agree.
        optPairs[0]->setChecked(true);
        options_.PairsToList = TypedCount(txtnPairs->text());
        savePairs();
    } else if (watched == txtnPairs && event->type() == QEvent::FocusOut) {
        checking_ = true;
        checkPairs();
        checking_ = false;
    }
    return QDialog::eventFilter(watched, event);
}

void NewsWindow::mnuOptions_Click()
{
    NewsDayWindow days(this);
    days.exec();
}

void NewsWindow::cmdPrint_Click(int index)
{
    // The name parts have no handler that stores them in options_, so they are read here just
    // before use.
    for (int i = 0; i < 4; ++i)
        options_.parts[i] = chkName[i]->isChecked();
    options_.custom = optNames[1]->isChecked();
    // Stays null for an email, so BuildNewsSummary gets a page layout only when printing.
    PrintLayout *layout = nullptr;
    if (index == 0) {
        // Giving up the printer choice leaves the summary_ of an earlier run in place.
        if (!ModPrint().ChoosePrinter(this))
            return;
        layout = &ModPrint();
    }
    summary_ = BuildNewsSummary(s_, options_, layout, [this](const QString &text) {
        lblMessage->setText(text);
        // Shows the progress text at once instead of waiting for the event loop.
        lblMessage->repaint();
    });
    if (index == 1)
        EmailSummary(summary_, QStringLiteral("news"));
}
