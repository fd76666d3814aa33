/*
 * Gathers the choices for a handicap calculation in h_ and passes them to a second window that
 * does the calculating. The constructor builds the widgets, loads h_ from the stored settings and
 * fills the boxes from it. After that the number boxes write to h_ through checkBox() when the
 * focus leaves them or Enter is pressed, and the Individuals/Pairs choice writes to it at once.
 * Dates, sessions and the two tick boxes are read only on OK. cmdOK_Click() then checks, saves and
 * calls showChooser, and run_ is filled only after that returns true.
 */
#include "members/ui/handicapcalcdialog.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/textutil.h"
#include "members/ui/handicapchooser.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QString Num(double v) { return FormatGeneralNumber(v); }
}  // namespace

HandicapCalcDialog::HandicapCalcDialog(const QList<Value> &oldHandicaps, const MembersTable &members, QWidget *parent)
    : QDialog(parent)
{
    setObjectName("frmHandiCalc");
    setWindowTitle(QStringLiteral("Handicaps"));
    if (parent)
        setWindowIcon(parent->windowIcon());
    // oldHandicaps is copied into the function, but members is held by reference, so the table
    // must outlive this dialog. run is written only when the chooser was accepted; otherwise the
    // caller's run stays as it was.
    showChooser = [this, oldHandicaps, &members](const HandiSettings &h, HandicapRun &run) {
        HandicapChooser c(h, oldHandicaps, members, this);
        c.exec();
        if (!c.accepted())
            return false;
        run = c.run();
        return true;
    };
    // Hands back the same pointer with its own type, so a widget can be made, named and stored in
    // one expression.
    auto named = [](auto *w, const QString &name) {
        w->setObjectName(name);
        return w;
    };
    auto *outer = new QVBoxLayout(this);

    auto *period = new QGroupBox(QStringLiteral("Period to be used for calculating handicaps"), this);
    auto *pl = new QGridLayout(period);
    const char *dateLabels[2] = {"Start date", "End date"};
    for (int i = 0; i < 2; ++i) {
        pl->addWidget(new QLabel(QString::fromLatin1(dateLabels[i]), period), 0, 2 * i);
        txtDate[i] = named(new QLineEdit(period), QStringLiteral("txtDate(%1)").arg(i));
        pl->addWidget(txtDate[i], 0, 2 * i + 1);
    }
    outer->addWidget(period);

    auto *sessions = new QGroupBox(QStringLiteral("Sessions to be included"), this);
    auto *sl = new QHBoxLayout(sessions);
    const char *days[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    for (int t = 0; t < 2; ++t) {
        auto *inner = new QGroupBox(t == 0 ? QStringLiteral("Afternoons") : QStringLiteral("Evenings"), sessions);
        auto *il = new QVBoxLayout(inner);
        for (int d = 0; d < 7; ++d) {
            // Afternoons take 0 to 6 and evenings 7 to 13, each from Sunday: Wednesday evening is
            // 7 * 1 + 3 = 10. cmdSelect_Click() and cmdOK_Click() count on this order.
            const int k = 7 * t + d;
            chkSessions[k] = named(new QCheckBox(QString::fromLatin1(days[d]), inner), QStringLiteral("chkSessions(%1)").arg(k));
            il->addWidget(chkSessions[k]);
        }
        cmdSelect[t] = named(new QPushButton(QStringLiteral("Select All"), inner), QStringLiteral("cmdSelect(%1)").arg(t));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // press one of them.
        cmdSelect[t]->setAutoDefault(false);
        il->addWidget(cmdSelect[t]);
        connect(cmdSelect[t], &QPushButton::clicked, this, [this, t] { cmdSelect_Click(t); });
        sl->addWidget(inner);
    }
    outer->addWidget(sessions);

    auto *range = new QGroupBox(QStringLiteral("Handicap range"), this);
    auto *rl = new QGridLayout(range);
    rl->addWidget(new QLabel(QStringLiteral("Handicaps must be between:"), range), 0, 0);
    txtRange[0] = named(new QLineEdit(range), QStringLiteral("txtRange(0)"));
    rl->addWidget(txtRange[0], 0, 1);
    rl->addWidget(new QLabel(QStringLiteral("and"), range), 0, 2);
    txtRange[1] = named(new QLineEdit(range), QStringLiteral("txtRange(1)"));
    rl->addWidget(txtRange[1], 0, 3);
    rl->addWidget(new QLabel(QStringLiteral("rounded to"), range), 1, 0);
    txtRound = named(new QLineEdit(range), QStringLiteral("txtRound"));
    rl->addWidget(txtRound, 1, 1);
    rl->addWidget(new QLabel(QStringLiteral("E.g. 5.6789 is rounded to"), range), 1, 2);
    lblEgRound = named(new QLabel(range), QStringLiteral("lblEgRound"));
    lblEgRound->setFrameShape(QFrame::Box);
    rl->addWidget(lblEgRound, 1, 3);
    rl->addWidget(new QLabel(QStringLiteral("Factored by "), range), 2, 0);
    txtFactor = named(new QLineEdit(range), QStringLiteral("txtFactor"));
    rl->addWidget(txtFactor, 2, 1);
    outer->addWidget(range);

    auto *by = new QGroupBox(QStringLiteral("Handicaps calculated for:"), this);
    auto *bl = new QHBoxLayout(by);
    optBy[0] = named(new QRadioButton(QStringLiteral("Individuals"), by), QStringLiteral("optBy(0)"));
    optBy[1] = named(new QRadioButton(QStringLiteral("Pairs"), by), QStringLiteral("optBy(1)"));
    chkMembers = named(new QCheckBox(QStringLiteral("Paid-up members only"), by), QStringLiteral("chkMembers"));
    bl->addWidget(optBy[0]);
    bl->addWidget(optBy[1]);
    bl->addWidget(chkMembers);
    outer->addWidget(by);

    auto *least = new QGroupBox(QStringLiteral("Adjust handicap only if at least"), this);
    auto *ll = new QHBoxLayout(least);
    txtCount = named(new QLineEdit(least), QStringLiteral("txtCount"));
    ll->addWidget(txtCount);
    ll->addWidget(new QLabel(QStringLiteral("results"), least));
    chkDNQ = named(new QCheckBox(QStringLiteral("Mark others as non-qualifiers (-50)"), least), QStringLiteral("chkDNQ"));
    ll->addWidget(chkDNQ);
    outer->addWidget(least);

    auto *buttons = new QHBoxLayout;
    cmdCancel = named(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("cmdCancel"));
    cmdOK = named(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"));
    cmdCancel->setAutoDefault(false);
    cmdOK->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    outer->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, &HandicapCalcDialog::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &HandicapCalcDialog::cmdCancel_Click);
    // The two radio buttons share a parent and so exclude each other; choosing Pairs switches
    // Individuals off, and this one connection records both cases.
    connect(optBy[0], &QRadioButton::toggled, this, [this](bool on) { h_.HandiBy = on ? 0 : 1; });

    // Form load.
    h_ = GetHandiSettings();
    txtDate[0]->setText(h_.HandiDateRange[0]);
    txtDate[1]->setText(h_.HandiDateRange[1]);
    txtRange[0]->setText(Num(h_.HandiRange[0]));
    txtRange[1]->setText(Num(h_.HandiRange[1]));
    txtRound->setText(Num(h_.HandiRound));
    txtCount->setText(Num(h_.HandiMinCount));
    txtFactor->setText(Num(h_.HandiFactor));
    // Any stored value other than 1 selects Individuals, and the toggled signal then sets HandiBy
    // to 0, so h_ agrees with what is shown.
    optBy[h_.HandiBy == 1 ? 1 : 0]->setChecked(true);
    // A stored yes is -1; other values leave the box clear. cmdOK_Click() writes the same -1 and
    // 0.
    chkMembers->setChecked(h_.HandiMembOnly == -1);
    chkDNQ->setChecked(h_.HandiDNQ == -1);
    EGUpdate();
    for (QLineEdit *box : {txtDate[0], txtDate[1], txtRange[0], txtRange[1], txtRound, txtFactor, txtCount})
        box->installEventFilter(this);
}

void HandicapCalcDialog::EGUpdate()
{
    lblEgRound->setText(RoundingExample(h_.HandiRound));
}

// Finds the field of h_ that belongs to the box and has CheckHandiBox() test the text and fill the
// field through target. An empty message means accepted. A refusal shows the message, puts the
// focus back and returns false. Boxes with no number rule, such as the dates, pass as true.
bool HandicapCalcDialog::checkBox(QLineEdit *box)
{
    HandiBox kind;
    double *target;
    if (box == txtCount) {
        kind = HandiBox::Count;
        target = &h_.HandiMinCount;
    } else if (box == txtFactor) {
        kind = HandiBox::Factor;
        target = &h_.HandiFactor;
    } else if (box == txtRange[0]) {
        kind = HandiBox::Range0;
        target = &h_.HandiRange[0];
    } else if (box == txtRange[1]) {
        kind = HandiBox::Range1;
        target = &h_.HandiRange[1];
    } else if (box == txtRound) {
        kind = HandiBox::Round;
        target = &h_.HandiRound;
    } else {
        return true;
    }
    const QString message = CheckHandiBox(kind, box->text(), target);
    if (!message.isEmpty()) {
        // The message takes the focus from the box, which sends it a FocusOut; without checking_
        // the filter would check the same text again and show a second message.
        checking_ = true;
        App().prompter->message(message);
        checking_ = false;
        box->setFocus();
        return false;
    }
    if (kind == HandiBox::Range0 || kind == HandiBox::Range1 || kind == HandiBox::Round)
        EGUpdate();
    return true;
}

// Sees the events of the boxes before they do: returning true swallows the event, false lets the
// box handle it.
bool HandicapCalcDialog::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!box)
        return QDialog::eventFilter(watched, event);
    // checkBox() sets the focus while it is still on its way to another widget, so the zero timer
    // asks again once this event is finished. With box as its context, the call is dropped if the
    // box is gone.
    if (event->type() == QEvent::FocusOut && !checking_) {
        // A refused value keeps the focus in its box.
        if (!checkBox(box))
            QTimer::singleShot(0, box, [box] { box->setFocus(); });
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Date boxes take any character, since dates are tested only on OK. Enter goes from the start
    // date to the end date, and from there to the Sunday afternoon box.
    if (box == txtDate[0] || box == txtDate[1]) {
        if (enter) {
            (box == txtDate[0] ? static_cast<QWidget *>(txtDate[1]) : chkSessions[0])->setFocus();
            return true;
        }
        return false;
    }
    // Enter is swallowed whether the value passes or not, so it does not reach the dialog. After a
    // good lower limit the focus goes to the upper one, and from there to the rounding; the other
    // boxes keep it.
    if (enter) {
        if (checkBox(box)) {
            if (box == txtRange[0])
                txtRange[1]->setFocus();
            else if (box == txtRange[1])
                txtRound->setFocus();
        }
        return true;
    }
    const QString t = key->text();
    // Editing keys (Backspace, Delete) give a control character, not a typed one.
    if (t.isEmpty() || key->key() == Qt::Key_Backspace || IsControlCharacter(t[0]))
        return false;
    // Judges one character only: a digit or a point, a minus just in the lower limit and a plus
    // just in the upper one. Whether the whole text makes a usable number is left to checkBox().
    bool ok = t.size() == 1 && (t[0].isDigit() || t == QLatin1String("."));
    if (box == txtRange[0] && t == QLatin1String("-"))
        ok = true;
    if (box == txtRange[1] && t == QLatin1String("+"))
        ok = true;
    if (!ok) {
        App().prompter->beep();
        return true;
    }
    return false;
}

void HandicapCalcDialog::cmdSelect_Click(int index)
{
    // For index 1 this runs from 7 to 13, the evenings.
    for (int k = 7 * index; k <= 7 * index + 6; ++k)
        chkSessions[k]->setChecked(true);
}

// Each failed test returns with the dialog still open. The number boxes are not read here; their
// values are those checkBox() last put into h_.
void HandicapCalcDialog::cmdOK_Click()
{
    const QDate start = HandiDate(txtDate[0]->text());
    if (!start.isValid()) {
        App().prompter->message(QStringLiteral("Please enter a valid start date"));
        return;
    }
    const QDate end = HandiDate(txtDate[1]->text());
    if (!end.isValid()) {
        App().prompter->message(QStringLiteral("Please enter a valid end date"));
        return;
    }
    h_.HandiDateRange = {txtDate[0]->text(), txtDate[1]->text()};
    // The same day twice gives 0 and is accepted; only an end before the start is refused.
    if (start.daysTo(end) < 0) {
        App().prompter->message(QStringLiteral("The end date must be after the start date"));
        return;
    }
    bool any = false;
    // HandiSessions counts from 1: first index 1 for afternoons and 2 for evenings, then the day
    // with Sunday as 1. Monday is d = 2 and so reads boxes 1 and 8.
    for (int d = 1; d <= 7; ++d) {
        h_.HandiSessions[1][d] = chkSessions[d - 1]->isChecked();
        h_.HandiSessions[2][d] = chkSessions[d + 6]->isChecked();
        any = any || h_.HandiSessions[1][d] || h_.HandiSessions[2][d];
    }
    if (!any) {
        App().prompter->message(QStringLiteral("You must select at least 1 session"));
        return;
    }
    h_.HandiMembOnly = chkMembers->isChecked() ? -1 : 0;
    h_.HandiDNQ = chkDNQ->isChecked() ? -1 : 0;
    // Settings the settings file could not take: told, and the dialog stays
    // open so that OK can be tried again.
    if (!SaveHandiSettings(h_))
        return;
    // A local run keeps run_ untouched until the chooser has been accepted.
    HandicapRun run;
    // A cancelled chooser leaves this dialog open for another try.
    if (!showChooser(h_, run))
        return;
    run_ = run;
    accept();
}

// Drops the edits in h_ but does not undo a save: if OK was pressed earlier and the chooser
// cancelled, those settings are already stored.
void HandicapCalcDialog::cmdCancel_Click()
{
    reject();
}
