// The print hand records window.
#include "hands/ui/printhandswindow.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/settingsstore.h"
#include "core/textutil.h"
#include "engine/sessionstate.h"
#include "hands/handrecords.h"
#include "hands/handsheet.h"
#include "platform/printlayout.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cmath>

namespace {

template <typename T>
T *Place(T *w, const char *name, int left, int top, int width = 0, int height = 0)
{
    // Twips at 96 dots an inch.
    w->setObjectName(QString::fromLatin1(name));
    if (width > 0)
        w->setGeometry(left / 15, top / 15, width / 15, height / 15);
    else
        w->move(left / 15, top / 15);
    return w;
}

}  // namespace

int BoxNumber(const QString &text)
{
    const double v = RoundHalfEven(Val(text));
    if (!std::isfinite(v))
        return 0;
    return static_cast<int>(std::clamp(v, -32768.0, 32767.0));
}

PrintHandsWindow::PrintHandsWindow(SessionState &s, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName("frmPrintHands");
    setWindowTitle("Print Hand Records");
    if (parent)
        setWindowIcon(parent->window()->windowIcon());
    setFixedSize(10365 / 15, 5730 / 15);

    lblMess = Place(new QLabel(this), "lblMess", 120, 120, 10095, 975);
    QFont f(QStringLiteral("Arial Narrow"));
    f.setPointSizeF(14.25);
    lblMess->setFont(f);
    lblMess->setWordWrap(true);
    Place(new QLabel("Heading", this), "Label1", 240, 1680);
    txtHeading = Place(new QLineEdit(this), "txtHeading", 960, 1560, 8895, 495);
    Place(new QLabel("Boards", this), "Label2", 240, 2400);
    txtBoard[0] = Place(new QLineEdit(this), "txtBoard0", 840, 2320, 495, 375);
    Place(new QLabel("to", this), "Label3", 1440, 2400);
    txtBoard[1] = Place(new QLineEdit(this), "txtBoard1", 1680, 2320, 495, 375);
    Place(new QLabel("Number of copies", this), "Label4", 3240, 2475);
    txtCopies = Place(new QLineEdit(this), "txtCopies", 4560, 2400, 495, 375);
    txtCopies->setMaxLength(3);
    cmdOK = Place(new QPushButton("Print", this), "cmdOK", 5640, 2400, 1215, 375);
    cmdCancel = Place(new QPushButton("Close", this), "cmdCancel", 5640, 2880, 1215, 375);
    Command1 = Place(new QPushButton("Printer setup", this), "Command1", 5640, 3720, 1215, 375);

    auto *frame2 = Place(new QGroupBox("Number of pages to print the hands on:", this), "Frame2", 240, 2880, 3255, 855);
    txtPages = Place(new QLineEdit(frame2), "txtPages", 120, 240, 495, 375);
    Place(new QLabel("page(s)", frame2), "Label5", 720, 315);
    chkDuplex = Place(new QCheckBox("Double-sided", frame2), "chkDuplex", 1560, 240, 1335, 375);

    auto *frame1 = Place(new QGroupBox("Options for when play is over", this), "Frame1", 240, 3840, 5295, 1215);
    chkPlayed = Place(new QCheckBox("Omit hands not played in this session", frame1), "chkPlayed", 120, 360, 3375, 255);
    chkStats = Place(new QCheckBox("Include statistics on best results achieved as played in this session", frame1),
                     "chkStats", 120, 720, 5055, 255);
    chkStats->adjustSize();
    chkPlayed->adjustSize();

    for (QLineEdit *box : {txtBoard[0], txtBoard[1], txtCopies, txtPages})
        box->installEventFilter(this);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    load();
}

bool PrintHandsWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Entering a number box selects its text, so typing replaces it.
    if (event->type() == QEvent::FocusIn) {
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }
    return QDialog::eventFilter(watched, event);
}

void PrintHandsWindow::load()
{
    if (s_.HandFile.isEmpty()) {
        cmdOK->setEnabled(false);
        lblMess->setText(QStringLiteral("There are no hand records for this session"));
        return;
    }
    const int held = HandsUpperBound(s_);
    const int last = std::min(s_.NumBoards, held);
    lblMess->setText("There are " + QString::number(held) + " hands in the hand records file\r\nThere are " +
                     QString::number(s_.NumBoards) + " boards in play in this session");
    if (s_.HandsHeading.isEmpty())
        s_.HandsHeading = DefaultHandsHeading(s_, Options().ClubName);
    txtHeading->setText(s_.HandsHeading);
    txtBoard[0]->setText(QStringLiteral("1"));
    txtBoard[1]->setText(QString::number(last));
    choice.PrintAllBoards = true;
    txtCopies->setText(QStringLiteral("1"));
    txtPages->setText(GetSetting(AppName(), "print", "HSpages", "1"));
    chkDuplex->setChecked(BoxNumber(GetSetting(AppName(), "print", "HSduplex", "1")) != 0);
}

void PrintHandsWindow::cmdOK_Click()
{
    const int pages = BoxNumber(txtPages->text());
    if (chkDuplex->isChecked() && pages == 1) {
        App().prompter->message(QStringLiteral("To print double sided the number of pages must be more than 1"));
        return;
    }
    CopyCount = BoxNumber(txtCopies->text());
    if (CopyCount == 0)
        CopyCount = 1;
    choice.FirstBoard = BoxNumber(txtBoard[0]->text());
    if (choice.FirstBoard == 0)
        choice.FirstBoard = 1;
    choice.LastBoard = std::min(BoxNumber(txtBoard[1]->text()), HandsUpperBound(s_));
    choice.PrintAllBoards = !chkPlayed->isChecked();
    choice.IncludeStats = chkStats->isChecked();
    s_.HandsHeading = txtHeading->text();
    // No fewer than one page: a count below one would leave no grid at all.
    choice.PageCount = std::max(1, pages);

    PrintLayout &layout = ModPrint();
    if (!layout.printer() && !layout.ChoosePrinter(this))
        return;  // no printer chosen: the window stays open
    PrintSurface &printer = *layout.printer();
    printer.setCopies(CopyCount);
    // Double-sided: bound on the long edge in portrait, the short edge in landscape.
    if (chkDuplex->isChecked() && choice.PageCount > 1)
        printer.setDuplex(true);

    SaveSetting(AppName(), "print", "HSpages", QString::number(choice.PageCount));
    SaveSetting(AppName(), "print", "HSduplex", chkDuplex->isChecked() ? "1" : "0");
    if (!PrintHands(layout, s_, choice, s_.HandsHeading))
        layout.AbortDoc();
    accept();
}

void PrintHandsWindow::Command1_Click()
{
    // The printer chosen here prints this and later printouts.
    ModPrint().ChoosePrinter(this);
}
