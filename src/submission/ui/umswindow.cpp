/*
 * Lets the user pick the charge rate, master point scale and original table count for a session,
 * then create its UMS file. The lists write a choice into the session as soon as it changes, so
 * Return merely closes the window. The master point choice is kept outside the session, in
 * UmsMPChoice(), and lasts as long as the program runs. The constructor connects the handlers
 * before it fills the lists, so they already run while the window is being built.
 */
#include "submission/ui/submissionwindows.h"

#include "core/appcontext.h"
#include "core/outside.h"
#include "core/scoretables.h"
#include "ebu/chargerates.h"
#include "engine/sessionstate.h"
#include "submission/submissionhooks.h"
#include "submission/ums.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

int &UmsMPChoice()
{
    // Handed out by reference, so the radio buttons write to it directly and the next UMS window
    // starts from it.
    static int choice = 0;
    return choice;
}

UmsWindow::UmsWindow(SessionState &s, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmP2P"));
    setWindowTitle(QStringLiteral("Universal Membership Subscription "));
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);

    auto *Frame1 = new QGroupBox(QStringLiteral("UMS charge rate"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *f1 = new QVBoxLayout(Frame1);
    cmbP2PChargeRates = new QComboBox(Frame1);
    cmbP2PChargeRates->setObjectName(QStringLiteral("cmbP2PChargeRates"));
    lblP2PChargeRates = new QLabel(Frame1);
    lblP2PChargeRates->setObjectName(QStringLiteral("lblP2PChargeRates"));
    lblP2PChargeRates->setFrameShape(QFrame::Box);
    lblP2PChargeRates->setWordWrap(true);
    lblP2PChargeRates->setMinimumHeight(60);
    f1->addWidget(cmbP2PChargeRates);
    f1->addWidget(lblP2PChargeRates);
    layout->addWidget(Frame1);

    auto *Frame2 = new QGroupBox(QStringLiteral("Master Points awarded?"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *f2 = new QVBoxLayout(Frame2);
    const char *captions[2] = {"Award master points", "No master points"};
    for (int i = 0; i < 2; ++i) {
        optMPButt[i] = new QRadioButton(QString::fromLatin1(captions[i]), Frame2);
        optMPButt[i]->setObjectName(QStringLiteral("optMPButt(%1)").arg(i));
        f2->addWidget(optMPButt[i]);
        // Captures i by value, as the loop variable is gone by the time a user toggles a button.
        connect(optMPButt[i], &QRadioButton::toggled, this, [i](bool on) {
            if (on)
                UmsMPChoice() = i;
        });
    }
    cmbScale = new QComboBox(Frame2);
    cmbScale->setObjectName(QStringLiteral("cmbScale"));
    f2->addWidget(cmbScale);
    fraQF = new QGroupBox(QStringLiteral("Original no. of tables (if qualifinal)"), Frame2);
    fraQF->setObjectName(QStringLiteral("fraQF"));
    auto *fq = new QVBoxLayout(fraQF);
    cmbQF = new QComboBox(fraQF);
    cmbQF->setObjectName(QStringLiteral("cmbQF"));
    fq->addWidget(cmbQF);
    fraQF->hide();
    f2->addWidget(fraQF);
    layout->addWidget(Frame2);

    auto *buttons = new QGridLayout;
    // Capturing by reference holds because the lambda is called only inside this constructor.
    auto button = [&](const char *name, const char *caption, int r, int c) {
        auto *b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        buttons->addWidget(b, r, c);
        return b;
    };
    auto *cmdCreate = button("cmdCreate", "Create UMS File", 0, 0);
    auto *cmdOK = button("cmdOK", "Return", 0, 1);
    auto *cmdSettings = button("cmdSettings", "UMS Settings", 1, 0);
    auto *cmdP2PWeb = button("cmdP2PWeb", "EBU website", 1, 1);
    layout->addLayout(buttons);
    connect(cmdCreate, &QPushButton::clicked, this, &UmsWindow::cmdCreate_Click);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSettings, &QPushButton::clicked, this, &UmsWindow::cmdSettings_Click);
    connect(cmdP2PWeb, &QPushButton::clicked, this, &UmsWindow::cmdP2PWeb_Click);
    // Esc answers "UMS Settings", as the window has no cancel button.
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &UmsWindow::cmdSettings_Click);

    connect(cmbP2PChargeRates, &QComboBox::currentIndexChanged, this, &UmsWindow::cmbP2PChargeRates_Click);
    connect(cmbScale, &QComboBox::currentIndexChanged, this, &UmsWindow::cmbScale_Click);
    connect(cmbQF, &QComboBox::currentIndexChanged, this, &UmsWindow::cmbQF_Click);

    // Loading: the lists filled and set from the session; setting them runs
    // their handlers, so the session and the window agree afterwards.
    for (int i = 1; i <= 10; ++i)
        cmbScale->addItem(ScaleNames(i));
    if (s_.ChargeCode.isEmpty())
        s_.ChargeCode = QStringLiteral("10");
    const ChargeRatesTable &rates = TheChargeRates();
    int chosen = 0;
    // Rates count from 1 and list rows from 0, so rate i lands in row i - 1. The second test stops
    // at the end of the array should ChargeRateCount go beyond it.
    for (int i = 1; i <= rates.ChargeRateCount && i < rates.ChargeRates.size(); ++i) {
        cmbP2PChargeRates->addItem(rates.ChargeRates[i].code + " : " + rates.ChargeRates[i].shortName);
        if (rates.ChargeRates[i].code == s_.ChargeCode)
            chosen = i - 1;
    }
    // With this entry in row 0, each later row number equals its number of tables, and cmbQF_Click
    // can store it unchanged.
    cmbQF->addItem(QStringLiteral("unused"));
    for (int i = 1; i <= 100; ++i)
        cmbQF->addItem(QString::number(i));
    const int scale = s_.MPScale >= 1 && s_.MPScale <= 10 ? s_.MPScale : 1;
    // Going through -1 makes the next call a change of index even when that row was already
    // current; otherwise the handler would not run. The handlers ignore -1.
    cmbScale->setCurrentIndex(-1);
    cmbScale->setCurrentIndex(scale - 1);
    cmbP2PChargeRates->setCurrentIndex(-1);
    cmbP2PChargeRates->setCurrentIndex(chosen);
    cmbQF->setCurrentIndex(-1);
    cmbQF->setCurrentIndex(qBound(0, s_.QFTables, 100));
    // Any stored value but 1 picks "Award master points".
    optMPButt[UmsMPChoice() == 1 ? 1 : 0]->setChecked(true);
}

void UmsWindow::cmbP2PChargeRates_Click()
{
    const int i = cmbP2PChargeRates->currentIndex();
    if (i < 0)
        return;
    const ChargeRatesTable &rates = TheChargeRates();
    // Row 2 shows the description of rate 3; a row with no matching rate clears the label.
    lblP2PChargeRates->setText(i + 1 < rates.ChargeRates.size() ? rates.ChargeRates[i + 1].description : QString());
    // The entry holds the code, a colon and the short name, so "12 : Club" gives "12". This relies
    // on codes of exactly two characters.
    s_.ChargeCode = cmbP2PChargeRates->currentText().left(2);
}

void UmsWindow::cmbQF_Click()
{
    if (cmbQF->currentIndex() >= 0)
        s_.QFTables = cmbQF->currentIndex();
}

void UmsWindow::cmbScale_Click()
{
    const int i = cmbScale->currentIndex();
    if (i < 0)
        return;
    s_.MPScale = i + 1;
    // The original table count is offered for scales 6 to 10: row 4 is scale 5 and hides the
    // frame, row 5 is scale 6 and shows it. Hiding it leaves QFTables as it was.
    fraQF->setVisible(i > 4);
}

void UmsWindow::cmdCreate_Click()
{
    UmsChoices c;
    // The charge goes as the whole list entry, code and name together, while the scale and the
    // table count travel in the session.
    c.chargeEntry = cmbP2PChargeRates->currentText();
    c.MPChoice = UmsMPChoice();
    CreateUMSFile(s_, c);
}

// Does nothing until a provider has installed the hook, as its default is empty.
void UmsWindow::cmdSettings_Click() { TheSubmissionHooks().showUmsSettings(this); }

void UmsWindow::cmdP2PWeb_Click() { App().outside->openFile(EbuMembersPage()); }
