/*
 * Drives one dialog through three jobs: uploading the results, sending the member list, or
 * fetching it. The constructor builds every control, then hides those that the mode in
 * TheBridgeWebs().BWMode does not need. Each job's button checks the login code and the host, logs
 * a waiting line, disables the buttons for the length of the call and logs the reply or the
 * failure. The upload flag and the downloaded member data are left in TheBridgeWebs(); the login
 * goes to the settings when Close is pressed.
 */
#include "publish/ui/bridgewebswindow.h"

#include "core/appcontext.h"
#include "core/codec.h"
#include "core/prompter.h"
#include "core/safefile.h"
#include "core/scrambler.h"
#include "core/settingsstore.h"
#include "core/textutil.h"
#include "ebu/ebureference.h"
#include "engine/sessionstate.h"
#include "members/membersfile.h"
#include "platform/http.h"
#include "publish/bridgewebs.h"
#include "publish/bwmembers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

static const QString kSection = QStringLiteral("BridgeWebs");

// buildControls must run before a control is touched, as the pointers are null until then. The
// stored login is filled in for every mode, and the mode then decides what stays visible.
BridgeWebsWindow::BridgeWebsWindow(SessionState &s, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName("frmBridgeWebs");
    setWindowTitle(QStringLiteral("BridgeWebs"));
    buildControls();

    txtCode[0]->setText(GetSetting(AppName(), kSection, "Code", QString()));
    txtCode[1]->setText(UnscrambleSetting(GetSetting(AppName(), kSection, "Pass", QString())));
    fraFile->hide();
    lstLog->clear();
    const QString mode = TheBridgeWebs().BWMode;
    if (mode == QLatin1String("Results")) {
        log(QStringLiteral("The following BridgeWebs file has been created:"));
        log(TheBridgeWebs().BWResultsPath);
        log(QString());
        log(QStringLiteral("Click on \"Upload\" to upload the file:"));
        log(QStringLiteral("to the BridgeWebs website"));
        // Close stores an empty password when the box is unticked, so finding none here carries
        // that choice over to this window.
        if (txtCode[1]->text().isEmpty())
            chkSavePW->setChecked(false);
        chkEmail->setChecked(GetSetting(AppName(), kSection, "Email", "0") == QLatin1String("1"));
        // Hiding the box does not untick it, and cmdGo_Click looks only at the tick.
        // HandRecordFilesToSend is therefore still called for a hidden box, and the list it
        // returns decides what is sent.
        chkHandRecord->setVisible(s_.HandsLoaded != 0 || s_.NumSessions == 2);
        cmdMembersExport->hide();
        cmdMembersImport->hide();
        fraExport->hide();
    } else if (mode == QLatin1String("Export")) {
        log(QStringLiteral("The membership database will be exported to BridgeWebs"));
        log(QStringLiteral("The BridgeWebs database will then be updated"));
        log(QString());
        log(QStringLiteral("Click on \"Export\" to export the database"));
        chkHandRecord->hide();
        chkEmail->hide();
        cmdGo->hide();
        cmdMembersImport->hide();
        // chkComp starts unticked, and its toggled signal, which shows and hides this frame, fires
        // only on a change, so the first state has to be set by hand.
        fraComp->hide();
        chkComp->setVisible(Options().Affiliated != 0);
        if (Options().Affiliated) {
            const auto &t = TheEbuTables();
            for (int i = 1; i <= t.NumRankChoices; ++i)
                cboRank->addItem(t.RankChoices.rows[i].second);
            // Preselects the first row whose code is not above the stored one, or simply the first
            // row when nothing is stored. If the codes ran 30, 20, 10 and 20 were stored, row 1
            // would fail, row 2 would match and chosen would be 1, since the table counts from 1
            // and the combo box from 0. With no match chosen stays -1, which leaves the box
            // without a selection.
            const double held = Val(GetSetting(AppName(), kSection, "CompCodes", "0"));
            int chosen = -1;
            for (int i = 1; i <= t.NumRankChoices && chosen < 0; ++i)
                if (held == 0 || Val(t.RankChoices.rows[i].first) <= held)
                    chosen = i - 1;
            cboRank->setCurrentIndex(chosen);
        }
    } else if (mode == QLatin1String("Import")) {
        for (const char *line : {"The membership database will be imported from BridgeWebs",
                                 "The Talvidor database will then be updated", "", "The Talvidor database will not be saved yet,",
                                 "so changes can be undone", "", "Click on \"Import\" to import the database"})
            log(QString::fromLatin1(line));
        chkHandRecord->hide();
        chkEmail->hide();
        cmdGo->hide();
        cmdMembersExport->hide();
        fraExport->hide();
    } else {
        // The window still opens after this message, with Close as its only visible button.
        App().prompter->message(QStringLiteral("Unexpected request for BridgeWebs"));
        cmdGo->hide();
        cmdMembersExport->hide();
        cmdMembersImport->hide();
        fraExport->hide();
    }
}

// Creates every control whatever the mode, so the other methods can use the pointers without null
// checks. The dialog is the direct or indirect parent of them all and deletes them with itself.
void BridgeWebsWindow::buildControls()
{
    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    outer->addLayout(top);
    auto *login = new QGridLayout;
    top->addLayout(login);
    auto *label1 = new QLabel(QStringLiteral("Club login code:"), this);
    label1->setObjectName("Label1");
    auto *label2 = new QLabel(QStringLiteral("Password:"), this);
    label2->setObjectName("Label2");
    for (int i = 0; i < 2; ++i) {
        txtCode[i] = new QLineEdit(this);
        txtCode[i]->setObjectName(QStringLiteral("txtCode(%1)").arg(i));
        txtCode[i]->installEventFilter(this);
    }
    txtCode[1]->setEchoMode(QLineEdit::Password);
    login->addWidget(label1, 0, 0);
    login->addWidget(txtCode[0], 0, 1);
    login->addWidget(label2, 1, 0);
    login->addWidget(txtCode[1], 1, 1);
    chkSavePW = new QCheckBox(QStringLiteral("Remember Password"), this);
    chkSavePW->setObjectName("chkSavePW");
    chkSavePW->setChecked(true);
    chkHandRecord = new QCheckBox(QStringLiteral("Upload hand record file also"), this);
    chkHandRecord->setObjectName("chkHandRecord");
    chkHandRecord->setChecked(true);
    chkEmail = new QCheckBox(QStringLiteral("Send an email to all players in this event"), this);
    chkEmail->setObjectName("chkEmail");
    login->addWidget(chkSavePW, 2, 0, 1, 2);
    login->addWidget(chkHandRecord, 3, 0, 1, 2);
    login->addWidget(chkEmail, 4, 0, 1, 2);

    auto *buttons = new QVBoxLayout;
    top->addLayout(buttons);
    cmdGo = new QPushButton(QStringLiteral("Upload"), this);
    cmdGo->setObjectName("cmdGo");
    cmdMembersExport = new QPushButton(QStringLiteral("Export"), this);
    cmdMembersExport->setObjectName("cmdMembersExport");
    cmdMembersImport = new QPushButton(QStringLiteral("Import"), this);
    cmdMembersImport->setObjectName("cmdMembersImport");
    cmdCancel = new QPushButton(QStringLiteral("Close"), this);
    cmdCancel->setObjectName("cmdCancel");
    for (auto *b : {cmdGo, cmdMembersExport, cmdMembersImport, cmdCancel}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a login
        // box would then press one of them and could start an exchange.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    connect(cmdGo, &QPushButton::clicked, this, [this] { cmdGo_Click(); });
    connect(cmdMembersExport, &QPushButton::clicked, this, [this] { cmdMembersExport_Click(); });
    connect(cmdMembersImport, &QPushButton::clicked, this, [this] { cmdMembersImport_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    fraFile = new QGroupBox(QStringLiteral("File format to upload"), this);
    fraFile->setObjectName("fraFile");
    auto *ff = new QHBoxLayout(fraFile);
    for (int i = 0; i < 2; ++i) {
        auto *o = new QRadioButton(i == 0 ? QStringLiteral("UMS") : QStringLiteral("BridgeWebs file"), fraFile);
        o->setObjectName(QStringLiteral("optUMS(%1)").arg(i));
        ff->addWidget(o);
    }
    outer->addWidget(fraFile);

    lstLog = new QListWidget(this);
    lstLog->setObjectName("lstLog");
    outer->addWidget(lstLog, 1);

    fraExport = new QGroupBox(QStringLiteral("Export options"), this);
    fraExport->setObjectName("fraExport");
    auto *fe = new QVBoxLayout(fraExport);
    chkPaid = new QCheckBox(QStringLiteral("Assume \"visitor\" if paid column empty"), fraExport);
    chkPaid->setObjectName("chkPaid");
    chkPaid->setChecked(true);
    chkComp = new QCheckBox(QStringLiteral("Set competition codes"), fraExport);
    chkComp->setObjectName("chkComp");
    fe->addWidget(chkPaid);
    fe->addWidget(chkComp);
    fraComp = new QGroupBox(QStringLiteral("Competitions"), fraExport);
    fraComp->setObjectName("fraComp");
    auto *fc = new QHBoxLayout(fraComp);
    fc->addWidget(new QLabel(QStringLiteral("Competition code"), fraComp));
    txtComp[0] = new QLineEdit(QStringLiteral("N"), fraComp);
    txtComp[0]->setObjectName("txtComp(0)");
    fc->addWidget(txtComp[0]);
    fc->addWidget(new QLabel(QStringLiteral("if below"), fraComp));
    cboRank = new QComboBox(fraComp);
    cboRank->setObjectName("cboRank");
    fc->addWidget(cboRank);
    fc->addWidget(new QLabel(QStringLiteral("otherwise code code"), fraComp));
    txtComp[1] = new QLineEdit(QStringLiteral("E"), fraComp);
    txtComp[1]->setObjectName("txtComp(1)");
    fc->addWidget(txtComp[1]);
    fe->addWidget(fraComp);
    connect(chkComp, &QCheckBox::toggled, fraComp, &QWidget::setVisible);
    outer->addWidget(fraExport);
    resize(460, 410);
}

// The selection is queued rather than made at once: when a mouse click gives the focus, the press
// that follows places the cursor and would undo a selection made here.
bool BridgeWebsWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A login box that takes the focus has its whole text selected.
    if (event->type() == QEvent::FocusIn)
        for (auto *box : txtCode)
            if (watched == box)
                QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
    // The event is passed on, not swallowed, so the box still handles its own focus change.
    return QDialog::eventFilter(watched, event);
}

// Making the new line the current row also scrolls the list down to it, so the latest message
// stays in view.
void BridgeWebsWindow::log(const QString &line)
{
    lstLog->addItem(line);
    lstLog->setCurrentRow(lstLog->count() - 1);
}

// Brackets an exchange, which runs to its end inside the click handler. Each true must be matched
// by a false on every path: a return in between would leave even Close disabled.
void BridgeWebsWindow::setBusy(bool busy)
{
    for (auto *b : {cmdGo, cmdCancel, cmdMembersExport, cmdMembersImport})
        b->setEnabled(!busy);
    // Draws at once; an ordinary update would wait for the event loop, which the handler does not
    // return to until the exchange is over.
    if (busy)
        repaint();
}

void BridgeWebsWindow::cmdGo_Click()
{
    const QString code = txtCode[0]->text();
    if (code.isEmpty()) {
        App().prompter->message(QStringLiteral("You must first enter a club login code"));
        return;
    }
    if (refusedHost())
        return;
    // Only a warning: the upload is tried all the same and a failure ends up in the log. The
    // members exchanges stop at this point instead.
    if (!TheHttp().connected())
        App().prompter->message(QStringLiteral("Warning - You appear to have no internet connection"));
    const QStringList hands = chkHandRecord->isChecked() ? HandRecordFilesToSend(s_) : QStringList();
    log(QStringLiteral("Uploading - please wait"));
    setBusy(true);
    const ExchangeResult r = UploadResults(code, txtCode[1]->text(), hands);
    // An answer is not yet a success. The reply is logged either way, but only one that
    // UploadAccepted recognises sets the flag, and that nonzero flag stops DoBridgeWebs from
    // offering the upload again.
    if (r.answered()) {
        log(r.message);
        if (UploadAccepted(r.message))
            TheBridgeWebs().Uploaded[1] = -1;
    } else {
        for (const QString &line : ExchangeFailureLines(r, ExchangeKind::ResultsUpload))
            log(line);
    }
    setBusy(false);
}

// Only this button saves the login. Escape and the title bar's close box go through QDialog's
// reject, so changes made to the login are then dropped.
void BridgeWebsWindow::cmdCancel_Click()
{
    // The login in one write: a failure is told once and the window stays
    // open, so that Close can be tried again.
    const QList<SettingValue> login{
        {kSection, "Code", txtCode[0]->text()},
        {kSection, "Pass", StoredPassword(chkSavePW->isChecked() ? txtCode[1]->text() : QString())},
        {kSection, "email", chkEmail->isChecked() ? "1" : "0"}};
    if (!SaveSettings(login, objectName(), __LINE__))
        return;
    accept();
}

bool BridgeWebsWindow::refusedHost()
{
    // An empty text means that the host is accepted.
    const QString refusal = BridgeWebsHostRefusal();
    if (refusal.isEmpty())
        return false;
    App().prompter->message(refusal);
    return true;
}

// Stops at the first check that fails, so one click brings up one message at most.
bool BridgeWebsWindow::readyForMembersExchange()
{
    if (txtCode[0]->text().isEmpty()) {
        App().prompter->message(QStringLiteral("You must first enter a club login code"));
        return false;
    }
    if (refusedHost())
        return false;
    if (!TheHttp().connected()) {
        App().prompter->message(QStringLiteral("You must connect to the internet first"));
        return false;
    }
    return true;
}

// Builds the member list once, saves it as a local file and sends the same content. A failed save
// ends the export before the service is contacted.
void BridgeWebsWindow::cmdMembersExport_Click()
{
    const QString code = txtCode[0]->text();
    if (!readyForMembersExchange())
        return;
    BWMembersOptions o;
    o.visitorIfUnpaid = chkPaid->isChecked();
    // Without affiliation the constructor hides chkComp and leaves cboRank empty, so there is no
    // rank to read.
    o.competitionCodes = Options().Affiliated != 0 && chkComp->isChecked();
    if (o.competitionCodes) {
        // Back from the combo box's count to the table's: the third entry has index 2 and is row
        // 3. No selection is -1, giving 0, which fails the range test and makes the limit 0.
        const int i = cboRank->currentIndex() + 1;
        const auto &t = TheEbuTables();
        o.rankLimit = i >= 1 && i <= t.NumRankChoices ? Val(t.RankChoices.rows[i].first) : 0;
        // Read back by the constructor to preselect the rank next time; a stored 0 selects the
        // first row there.
        SaveSetting(AppName(), kSection, "CompCodes", FormatGeneralNumber(o.rankLimit));
    }
    int lines = 0;
    const QByteArray csv = BridgeWebsMembersCsv(TheMembers(), o, &lines);
    const QString path = App().dataPath("BridgeWebs/BWmembers.csv");
    QDir().mkpath(App().dataPath("BridgeWebs"));
    // The members' addresses and telephone numbers: for the owner's eyes only.
    const SaveResult saved = SaveFileSafely(path, csv, OwnerOnlyPermissions);
    if (!saved.ok) {
        App().prompter->message("A file cannot be created\n" + saved.error + " for file " + path);
        return;
    }
    // The count comes from BridgeWebsMembersCsv. Zero stops the upload, but the file has been
    // written by then.
    if (lines == 0) {
        App().prompter->message(QStringLiteral("Player Database Empty!"));
        return;
    }
    log(QStringLiteral("Exporting - please wait"));
    setBusy(true);
    const ExchangeResult r = UploadMembers(code, txtCode[1]->text(), DecodeText(csv));
    if (r.answered()) {
        log(QString());
        // The message cut after every comma, a piece a line.
        QString rest = r.message;
        qsizetype comma;
        // "Added 3, changed 2" is logged as "Added 3," and then " changed 2", the comma staying
        // with the piece before it. A message that ends in a comma adds an empty last line, and
        // one without commas is logged whole.
        while ((comma = rest.indexOf(',')) >= 0) {
            log(rest.left(comma + 1));
            rest = rest.mid(comma + 1);
        }
        log(rest);
    } else {
        for (const QString &line : ExchangeFailureLines(r, ExchangeKind::MembersExport))
            log(line);
    }
    setBusy(false);
}

// Changes no member itself: the download is only placed in BWMembersData, and the window stays
// open.
void BridgeWebsWindow::cmdMembersImport_Click()
{
    const QString code = txtCode[0]->text();
    if (!readyForMembersExchange())
        return;
    log(QStringLiteral("Importing - please wait"));
    setBusy(true);
    const ExchangeResult r = DownloadMembers(code, txtCode[1]->text());
    auto &bw = TheBridgeWebs();
    QString message = r.message;
    if (r.answered()) {
        // The service replied but sent no member data, so its own message is replaced in the log.
        // The data is cleared so that an earlier download is not taken for this one.
        if (!r.hasData) {
            message = QStringLiteral("Unexpected format");
            bw.BWMembersData.clear();
        } else {
            bw.BWMembersData = r.data;
        }
        log("BridgeWebs File " + message);
    } else {
        for (const QString &line : ExchangeFailureLines(r, ExchangeKind::MembersImport))
            log(line);
        // A failed exchange clears the data as well, for the same reason.
        bw.BWMembersData.clear();
    }
    setBusy(false);
}
