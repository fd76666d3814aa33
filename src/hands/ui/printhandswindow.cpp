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
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include <cmath>

namespace {

// Returns the widget it was given, so a widget can be created, named and added to a layout in one
// expression.
template <typename T>
T *Named(T *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The box takes whatever is typed, since it has no validator; BoxNumber decides later what the
// text means.
QLineEdit *NumberBox(QWidget *parent, const char *name)
{
    auto *box = Named(new QLineEdit(parent), name);
    box->setFixedWidth(48);
    return box;
}

}  // namespace

// The rounded number is held to the range of a signed 16-bit integer, so the cast to int stays
// within range: "2.5" gives 2, "3.5" gives 4 and "99999" gives 32767.
int BoxNumber(const QString &text)
{
    // An infinite value or NaN is turned into 0 first, because clamping leaves NaN as it is and
    // casting that to int is undefined.
    const double v = RoundHalfEven(Val(text));
    if (!std::isfinite(v))
        return 0;
    return static_cast<int>(std::clamp(v, -32768.0, 32767.0));
}

// Builds the widgets, then connects the signals, and calls load() last. load() fills boxes whose
// signals must already be connected and needs every widget to exist.
PrintHandsWindow::PrintHandsWindow(SessionState &s, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName("frmPrintHands");
    setWindowTitle("Print Hand Records");
    if (parent)
        setWindowIcon(parent->window()->windowIcon());
    auto *outer = new QVBoxLayout(this);
    lblMess = Named(new QLabel(this), "lblMess");
    QFont f(QStringLiteral("Arial Narrow"));
    f.setPointSizeF(14.25);
    lblMess->setFont(f);
    lblMess->setWordWrap(true);
    lblMess->setMinimumHeight(64);
    outer->addWidget(lblMess);

    auto *headingRow = new QHBoxLayout;
    headingRow->addWidget(Named(new QLabel("Heading", this), "Label1"));
    txtHeading = Named(new QLineEdit(this), "txtHeading");
    txtHeading->setMinimumWidth(480);
    headingRow->addWidget(txtHeading, 1);
    outer->addLayout(headingRow);

    auto *body = new QGridLayout;
    outer->addLayout(body);
    auto *boardsRow = new QHBoxLayout;
    boardsRow->addWidget(Named(new QLabel("Boards", this), "Label2"));
    txtBoard[0] = NumberBox(this, "txtBoard0");
    boardsRow->addWidget(txtBoard[0]);
    boardsRow->addWidget(Named(new QLabel("to", this), "Label3"));
    txtBoard[1] = NumberBox(this, "txtBoard1");
    boardsRow->addWidget(txtBoard[1]);
    boardsRow->addSpacing(24);
    boardsRow->addWidget(Named(new QLabel("Number of copies", this), "Label4"));
    txtCopies = NumberBox(this, "txtCopies");
    txtCopies->setMaxLength(3);
    boardsRow->addWidget(txtCopies);
    boardsRow->addStretch();
    body->addLayout(boardsRow, 0, 0);

    auto *frame2 = Named(new QGroupBox("Number of pages to print the hands on:", this), "Frame2");
    auto *pagesRow = new QHBoxLayout(frame2);
    txtPages = NumberBox(frame2, "txtPages");
    pagesRow->addWidget(txtPages);
    pagesRow->addWidget(Named(new QLabel("page(s)", frame2), "Label5"));
    pagesRow->addSpacing(16);
    chkDuplex = Named(new QCheckBox("Double-sided", frame2), "chkDuplex");
    pagesRow->addWidget(chkDuplex);
    pagesRow->addStretch();
    body->addWidget(frame2, 1, 0);

    auto *frame1 = Named(new QGroupBox("Options for when play is over", this), "Frame1");
    auto *optionsColumn = new QVBoxLayout(frame1);
    chkPlayed = Named(new QCheckBox("Omit hands not played in this session", frame1), "chkPlayed");
    chkStats = Named(new QCheckBox("Include statistics on best results achieved as played in this session", frame1),
                     "chkStats");
    optionsColumn->addWidget(chkPlayed);
    optionsColumn->addWidget(chkStats);
    body->addWidget(frame1, 2, 0);

    cmdOK = Named(new QPushButton("Print", this), "cmdOK");
    cmdCancel = Named(new QPushButton("Close", this), "cmdCancel");
    Command1 = Named(new QPushButton("Printer setup", this), "Command1");
    body->addWidget(cmdOK, 0, 1);
    body->addWidget(cmdCancel, 1, 1, Qt::AlignTop);
    body->addWidget(Command1, 2, 1, Qt::AlignTop);
    body->setColumnStretch(0, 1);

    // The heading box is left out, so entering it does not select its text for replacement.
    for (QLineEdit *box : {txtBoard[0], txtBoard[1], txtCopies, txtPages})
        box->installEventFilter(this);
    cmdOK->setDefault(true);
    connect(txtPages, &QLineEdit::textChanged, this, [this] { showDuplexForPages(); });
    // This records ticks made by the user only: showDuplexForPages blocks the signal while it
    // changes the box itself.
    connect(chkDuplex, &QCheckBox::toggled, this, [this](bool on) { duplexWanted_ = on; });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    load();
}

bool PrintHandsWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Entering a number box selects its text, so typing replaces it.
    if (event->type() == QEvent::FocusIn) {
        // The selection waits for the event loop, because a mouse click that gives the focus goes
        // on to place the cursor and would undo a selection made here. With the box as context,
        // the call is dropped if the box is destroyed first.
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }
    // The event is passed on, so the box still handles its own focus change.
    return QDialog::eventFilter(watched, event);
}

void PrintHandsWindow::load()
{
    // Without a hand file there is nothing to print, so Print is disabled and the boxes are left
    // unfilled.
    if (s_.HandFile.isEmpty()) {
        cmdOK->setEnabled(false);
        lblMess->setText(QStringLiteral("There are no hand records for this session"));
        return;
    }
    const int held = HandsUpperBound(s_);
    // The range offered ends at the smaller count: 24 boards in play and 36 hands held give 1 to
    // 24.
    const int last = std::min(s_.NumBoards, held);
    lblMess->setText("There are " + QString::number(held) + " hands in the hand records file\r\nThere are " +
                     QString::number(s_.NumBoards) + " boards in play in this session");
    // A default heading is made only when the session has none. It is stored in the session, as is
    // the edited text on Print, so a heading once used comes back the next time the window opens.
    if (s_.HandsHeading.isEmpty())
        s_.HandsHeading = DefaultHandsHeading(s_, Options().ClubName);
    txtHeading->setText(s_.HandsHeading);
    txtBoard[0]->setText(QStringLiteral("1"));
    txtBoard[1]->setText(QString::number(last));
    choice.PrintAllBoards = true;
    txtCopies->setText(QStringLiteral("1"));
    // The saved choice must be read before the pages box is filled, because filling it runs
    // showDuplexForPages, which reads duplexWanted_.
    duplexWanted_ = BoxNumber(GetSetting(AppName(), "print", "HSduplex", "1")) != 0;
    txtPages->setText(GetSetting(AppName(), "print", "HSpages", "1"));
    // Called directly as well, because setText sends no signal when the text stays the same, as
    // with an empty saved value.
    showDuplexForPages();
}

void PrintHandsWindow::showDuplexForPages()
{
    // With the choice on, 2 pages show the box ticked; changing to 1 unticks and disables it, and
    // going back to 2 ticks it again, because duplexWanted_ never changed.
    const bool offered = BoxNumber(txtPages->text()) > 1;
    // Shown as the pages allow, the choice itself kept.
    const QSignalBlocker keep(chkDuplex);
    chkDuplex->setEnabled(offered);
    chkDuplex->setChecked(offered && duplexWanted_);
}

// The range is checked first, then a printer is obtained, then the settings are saved, and only
// then is the printer set up and the job started. Each early return leaves the window open with
// nothing printed.
void PrintHandsWindow::cmdOK_Click()
{
    // One page is printed single-sided: the box cannot be ticked then.
    const int pages = BoxNumber(txtPages->text());
    // An empty box reads 0 and means one copy.
    CopyCount = BoxNumber(txtCopies->text());
    if (CopyCount == 0)
        CopyCount = 1;
    choice.FirstBoard = BoxNumber(txtBoard[0]->text());
    if (choice.FirstBoard == 0)
        choice.FirstBoard = 1;
    // The number typed is kept apart from the capped one so that the message can quote it. With 36
    // hands held, 40 to 50 becomes 40 to 36, which is refused, and the user is told about 40 to
    // 50.
    const int lastAsked = BoxNumber(txtBoard[1]->text());
    choice.LastBoard = std::min(lastAsked, HandsUpperBound(s_));
    // A range back to front or beyond the file would print a page of no
    // deal: it is refused and the window stays open to set it right.
    if (!RangeHoldsDeal(s_, choice.FirstBoard, choice.LastBoard)) {
        if (App().prompter)
            App().prompter->message(NoHandsInRangeText(choice.FirstBoard, lastAsked));
        return;
    }
    // The box says what to omit while the field says to print everything, hence the negation.
    choice.PrintAllBoards = !chkPlayed->isChecked();
    choice.IncludeStats = chkStats->isChecked();
    s_.HandsHeading = txtHeading->text();
    // No fewer than one page: a count below one would leave no grid at all.
    choice.PageCount = std::max(1, pages);

    // A printer already chosen is used without asking again; the chooser appears only when the
    // layout has none.
    PrintLayout &layout = ModPrint();
    if (!layout.printer() && !layout.ChoosePrinter(this))
        return;  // no printer chosen: the window stays open

    // Both choices in one write; one that fails is told once and the window
    // stays open, so that Print can be pressed again.
    if (!SaveSettings({{QStringLiteral("print"), QStringLiteral("HSpages"), QString::number(choice.PageCount)},
                       {QStringLiteral("print"), QStringLiteral("HSduplex"),
                        duplexWanted_ ? QStringLiteral("1") : QStringLiteral("0")}},
                      objectName(), __LINE__))
        return;

    PrintSurface &printer = *layout.printer();
    // Copies and duplex must be set before PrintHands, which does the printing on this same
    // printer.
    printer.setCopies(CopyCount);
    // Double-sided: bound on the long edge in portrait, the short edge in landscape.
    if (chkDuplex->isChecked() && choice.PageCount > 1)
        printer.setDuplex(true);
    // PrintHands returns false when there was nothing to print or the job was not written whole.
    // The job is then aborted, and the window closes in either case.
    if (!PrintHands(layout, s_, choice, s_.HandsHeading))
        layout.AbortDoc();
    accept();
}

void PrintHandsWindow::Command1_Click()
{
    // The printer chosen here prints this and later printouts.
    ModPrint().ChoosePrinter(this);
}
