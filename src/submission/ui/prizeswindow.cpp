/*
 * Shows the prize list for the chosen places and kinds of prize, and prints it. A change to the
 * places box, a prize box or an improver option runs BuildPrizeList, which reads the controls
 * afresh, refills the list and keeps the text for printing. Print sends that kept text, so paper
 * and list come from the same build. Leaving by Cancel or Esc sets the session's Cancelled to -1.
 */
#include "submission/ui/submissionwindows.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "engine/sessionstate.h"
#include "platform/printlayout.h"
#include "submission/prizes.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

PrizesWindow::PrizesWindow(SessionState &s, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmPrizes"));
    setWindowTitle(QStringLiteral("Prizes"));
    // CustomizeWindowHint drops the usual title bar and its buttons, so the title has to be asked
    // for again.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    auto *Label1 = new QLabel(QStringLiteral("Prizes down to position"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtPrize = new QLineEdit(this);
    txtPrize->setObjectName(QStringLiteral("txtPrize"));
    row->addWidget(Label1);
    row->addWidget(txtPrize);
    layout->addLayout(row);
    const char *captions[3] = {"Session 1 prize", "Session 2 prize", "Best improver"};
    for (int i = 0; i < 3; ++i) {
        ChkSession[i] = new QCheckBox(QString::fromLatin1(captions[i]), this);
        ChkSession[i]->setObjectName(QStringLiteral("ChkSession(%1)").arg(i));
        ChkSession[i]->setChecked(true);
        layout->addWidget(ChkSession[i]);
    }
    auto *Frame1 = new QGroupBox(QStringLiteral("Improvers prize options"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *f = new QVBoxLayout(Frame1);
    const char *types[4] = {"Largest increase in % from session 1 to session 2",
                            "Largest increase in % from session 1 to final results",
                            "Largest rank increase from session 1 to session 2",
                            "Largest rank increase from session 1 to final results"};
    for (int i = 0; i < 4; ++i) {
        optType[i] = new QRadioButton(QString::fromLatin1(types[i]), Frame1);
        optType[i]->setObjectName(QStringLiteral("optType(%1)").arg(i));
        f->addWidget(optType[i]);
    }
    optType[0]->setChecked(true);
    layout->addWidget(Frame1);
    lstWinn = new QListWidget(this);
    lstWinn->setObjectName(QStringLiteral("lstWinn"));
    layout->addWidget(lstWinn);
    auto *buttons = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("Print"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setEnabled(false);
    cmdOK->setAutoDefault(false);
    auto *cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, &PrizesWindow::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &PrizesWindow::cmdCancel_Click);

    connect(txtPrize, &QLineEdit::textChanged, this, &PrizesWindow::BuildPrizeList);
    for (auto *c : ChkSession)
        connect(c, &QCheckBox::toggled, this, &PrizesWindow::BuildPrizeList);
    // One click toggles two radio buttons, one off and one on; acting on the second alone builds
    // the list once.
    for (auto *o : optType)
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                BuildPrizeList();
        });
    txtPrize->installEventFilter(this);
    // Comes last because it starts the first build: the text change runs BuildPrizeList, which
    // needs the list and the Print button in place and an improver option set.
    txtPrize->setText(QString::number(DefaultPrizePlaces(s_.NumPairs)));
}

void PrizesWindow::BuildPrizeList()
{
    // Setting the text below raises textChanged and calls this method again before setText()
    // returns; the nested call ends here.
    if (building_)
        return;
    building_ = true;
    PrizeOptions o;
    // Empty or non-numeric text gives 0, which goes through the same limit as a typed number.
    o.places = txtPrize->text().toInt();
    const int kept = LimitPrizePlaces(o.places, s_.NumPairs);
    // If the limit turned 40 into 12, for instance, the box would be rewritten to 12 and this same
    // run would go on with 12.
    if (kept != o.places) {
        o.places = kept;
        txtPrize->setText(QString::number(kept));
    }
    for (int i = 0; i < 3; ++i)
        o.prizes[i] = ChkSession[i]->isChecked();
    for (int i = 0; i < 4; ++i)
        if (optType[i]->isChecked())
            o.improverType = i;
    // The leading :: picks the free function, which this method's own name would otherwise hide.
    const PrizeList list = ::BuildPrizeList(s_, o);
    lstWinn->clear();
    lstWinn->addItems(list.items);
    prizeText_ = list.PrizeText;
    // Print starts disabled and comes on once a list has been built.
    cmdOK->setEnabled(true);
    building_ = false;
}

void PrizesWindow::cmdOK_Click()
{
    if (!ModPrint().ChoosePrinter(this))
        return;
    PrintPrizes(s_, prizeText_, ModPrint());
}

void PrizesWindow::cmdCancel_Click()
{
    s_.Cancelled = -1;
    // The qualified call skips the override below, which would lead back here without end.
    QDialog::reject();
}

void PrizesWindow::reject() { cmdCancel_Click(); }

bool PrizesWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtPrize && event->type() == QEvent::FocusIn) {
        // Queued so that a mouse press bringing the focus can't clear the selection afterwards.
        QMetaObject::invokeMethod(txtPrize, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (watched == txtPrize && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int k = key->key();
        if (k == Qt::Key_Escape) {
            cmdCancel_Click();
            return true;
        }
        // Enter is swallowed, so it neither reaches the box nor presses a button.
        if (k == Qt::Key_Return || k == Qt::Key_Enter)
            return true;
        const QString text = key->text();
        const bool digit = text.size() == 1 && text[0].isDigit();
        // Keys that move, delete or leave the box pass, and so do Ctrl combinations such as paste.
        // Pasted text isn't tested here; BuildPrizeList reads it as 0 if it isn't a number.
        const bool editing = k == Qt::Key_Backspace || k == Qt::Key_Left || k == Qt::Key_Right ||
                             k == Qt::Key_Delete || k == Qt::Key_Home || k == Qt::Key_End || k == Qt::Key_Tab ||
                             k == Qt::Key_Backtab || key->modifiers() & Qt::ControlModifier;
        if (!digit && !editing) {
            App().prompter->beep();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
