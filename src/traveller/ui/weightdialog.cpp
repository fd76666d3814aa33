/*
 * Lets the user enter one side's weighted score on a board as up to five parts, each a percentage
 * and a score. The event filter on the ten boxes drives the work: it limits the keys, moves on
 * with Enter, and on leaving a box either adds up the percentages or checks the score. Close
 * judges all the parts together before accepting, while every way of cancelling sets cancelled_.
 * enterWeightedScore fetches the starting parts, runs the dialog, and reads the boxes afterwards
 * to store them.
 */
#include "traveller/ui/weightdialog.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/textutil.h"
#include "core/value.h"
#include "engine/sessionstate.h"
#include "traveller/ui/travellerwindow.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Takes ASCII digits only; QChar::isDigit would also let through the digits of other scripts.
bool IsDigit(QChar c)
{
    return c >= '0' && c <= '9';
}

} // namespace

WeightDialog::WeightDialog(const SessionState &s, int board, int side, const WeightedParts &start,
                           QWidget *parent)
    : QDialog(parent), s_(s), board_(board)
{
    setObjectName("frmWeight");
    setWindowTitle("Weighted score");
    auto *main = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel("Enter the weighted score for", this));
    lblNSEW = new QLabel(side == 1 ? "North/South" : "East/West", this);
    lblNSEW->setObjectName("lblNSEW");
    QFont big = lblNSEW->font();
    big.setPointSize(12);
    big.setBold(true);
    lblNSEW->setFont(big);
    top->addWidget(lblNSEW);
    top->addStretch();
    main->addLayout(top);
    lblInfo = new QLabel("NB a + score means + for East/West", this);
    lblInfo->setObjectName("lblInfo");
    lblInfo->setVisible(side == 2);
    main->addWidget(lblInfo);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel("Percentage", this), 0, 0);
    lblScore = new QLabel(side == 1 ? "NS+" : "EW+", this);
    lblScore->setObjectName("lblScore");
    grid->addWidget(lblScore, 0, 1);
    grid->addWidget(new QLabel("Check", this), 0, 2);
    int total = 0;
    for (int i = 0; i < 5; ++i) {
        // Takes the member pointer by reference, so each call fills its own slot in txtPC or
        // txtScore. The "row" property is how eventFilter gets the index back.
        auto box = [&](QLineEdit *&e, const char *name, int col) {
            e = new QLineEdit(this);
            e->setObjectName(QString("%1_%2").arg(name).arg(i));
            e->setAlignment(Qt::AlignRight);
            e->setMaxLength(9);
            e->setProperty("row", i);
            e->installEventFilter(this);
            grid->addWidget(e, i + 1, col);
        };
        box(txtPC[i], "txtPC", 0);
        box(txtScore[i], "txtScore", 1);
        lblCheck[i] = new QLabel(this);
        lblCheck[i]->setObjectName(QString("lblCheck_%1").arg(i));
        lblCheck[i]->setMinimumWidth(60);
        grid->addWidget(lblCheck[i], i + 1, 2);
        // A part without a percentage leaves its row blank. Starting percentages of 60, 40, 0, 0,
        // 0 fill two rows and show a total of 100.
        if (start.percent[static_cast<std::size_t>(i)] > 0) {
            txtPC[i]->setText(QString::number(start.percent[static_cast<std::size_t>(i)]));
            txtScore[i]->setText(FormatGeneral(start.score[static_cast<std::size_t>(i)]));
            total += start.percent[static_cast<std::size_t>(i)];
        }
    }
    lblPC = new QLabel(total > 0 ? QString::number(total) : QString(), this);
    lblPC->setObjectName("lblPC");
    lblPC->setAlignment(Qt::AlignRight);
    grid->addWidget(lblPC, 6, 0);
    main->addLayout(grid);

    auto *buttons = new QHBoxLayout;
    cmdok = new QPushButton("&Close", this);
    cmdok->setObjectName("cmdok");
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter is needed in the
    // boxes to move on.
    cmdok->setAutoDefault(false);
    cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(cmdok);
    buttons->addWidget(cmdCancel);
    main->addLayout(buttons);
    connect(cmdok, &QPushButton::clicked, this, [this] { closeChecked(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(); });

    // The side is known from the side label, as the dialog is activated.
    eastWest_ = lblNSEW->text() != QLatin1String("North/South");
    // The dialog is not shown yet, so this only picks the box that has the focus when it opens.
    txtPC[0]->setFocus();
}

// Reads the boxes afresh, so Close and the caller both see the current text. Scores keep the sign
// as typed, also for East/West. typed tells an entered "0" from a box that is empty or holds only
// a sign.
WeightedParts WeightDialog::parts() const
{
    WeightedParts p;
    for (int i = 0; i < 5; ++i) {
        const auto k = static_cast<std::size_t>(i);
        p.percent[k] = static_cast<int>(Val(txtPC[i]->text()));
        const QString score = txtScore[i]->text().trimmed();
        p.typed[k] = !score.isEmpty() && score != QLatin1String("+") && score != QLatin1String("-");
        p.score[k] = Val(score);
    }
    return p;
}

// Cuts each percentage to a whole number just as parts() does, so the total shown matches the
// parts that are judged. No limit is applied here; that is left to closeChecked.
void WeightDialog::sumPercentages()
{
    int sum = 0;
    for (QLineEdit *e : txtPC)
        sum += static_cast<int>(Val(e->text()));
    lblPC->setText(QString::number(sum));
}

// Checks one score when its box is left. Verdict -1 clears the note beside it; 0 shows "invalid",
// beeps and brings the focus back; another value beeps and shows the returned text but lets the
// user go on. For East/West only the local copy changes sign: 420 stays positive in the box and is
// checked as -420.
void WeightDialog::checkScore(int i)
{
    QLineEdit *box = txtScore[i];
    if (box->text().isEmpty())
        return;
    // Single precision, as the part is kept.
    float x = static_cast<float>(Val(box->text()));
    box->setText(FormatGeneral(x, 7));
    if (eastWest_)
        x = -x;
    int verdict = 0;
    QString text;
    CheckWeightedScore(s_, board_, x, verdict, text);
    if (verdict == -1) {
        lblCheck[i]->clear();
        return;
    }
    lblCheck[i]->setText(verdict == 0 ? QStringLiteral("invalid") : text);
    App().prompter->beep();
    if (verdict == 0) {
        // Taking the focus back makes the box just entered lose it; the flag stops the filter from
        // checking that box as well.
        checking_ = true;
        box->setFocus();
        box->selectAll();
        checking_ = false;
    }
}

// Clears cancelled_ only after the parts pass; a problem is reported and the dialog stays open
// with its entries.
void WeightDialog::closeChecked()
{
    const QString problem = CheckWeightedParts(parts());
    if (!problem.isEmpty()) {
        App().prompter->message(problem);
        return;
    }
    cancelled_ = false;
    accept();
}

void WeightDialog::cancel()
{
    cancelled_ = true;
    reject();
}

void WeightDialog::closeEvent(QCloseEvent *event)
{
    // The window's own close box is a cancel: nothing is stored.
    cancelled_ = true;
    QDialog::closeEvent(event);
}

// Handles keys the boxes did not consume, for instance when a button has the focus. Escape goes
// through cancel() so that cancelled_ is set, and Enter is swallowed before QDialog can press a
// default button.
void WeightDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        cancel();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}

// Returning false lets the box handle the event as usual; true swallows it.
bool WeightDialog::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!box)
        return QDialog::eventFilter(watched, event);
    const int i = box->property("row").toInt();
    const bool percent = box == txtPC[i];
    switch (event->type()) {
    case QEvent::FocusIn:
        box->selectAll();
        return false;
    case QEvent::FocusOut:
        // Switching to another window is not leaving the box, so nothing is checked then.
        if (checking_ || static_cast<QFocusEvent *>(event)->reason() == Qt::ActiveWindowFocusReason)
            return false;
        // Leaving for Cancel drops what was typed without a check.
        if (cmdCancel->hasFocus())
            return false;
        if (percent)
            sumPercentages();
        else
            checkScore(i);
        return false;
    case QEvent::KeyPress: {
        auto *ke = static_cast<QKeyEvent *>(event);
        const int key = ke->key();
        if (key == Qt::Key_Escape) {
            cancel();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter goes from percentage to score, then to the next row's percentage; from the
            // last score (4 + 1) % 5 leads back to row 0. Moving the focus triggers the usual
            // check of the box being left.
            QLineEdit *next = percent ? txtScore[i] : txtPC[(i + 1) % 5];
            next->setFocus(Qt::TabFocusReason);
            return true;
        }
        // These pass before the text is looked at: Tab, for one, carries a character that the test
        // below would refuse.
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Left || key == Qt::Key_Right ||
            key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_Delete || key == Qt::Key_Up ||
            key == Qt::Key_Down)
            return false;
        const QString text = ke->text();
        if (text.isEmpty())
            return false;
        const QChar c = text[0];
        // Signs are allowed in the score column only, and a decimal point in neither.
        if (c == '\b' || IsDigit(c) || (!percent && (c == '+' || c == '-')))
            return false;
        App().prompter->beep();
        return true;
    }
    default:
        return false;
    }
}

// Returns nullopt both for a cancel and for a dialog closed with no parts, and marks the session
// as cancelled in either case. The decision rests on cancelled(), not on the result of exec. The
// boxes can still be read after exec because the dialog lives until this method returns. record is
// handed to StartingParts first and then to StoreWeightedParts.
std::optional<int> TravellerWindow::enterWeightedScore(int board, int i, int side)
{
    int record = 0;
    const WeightedParts start = StartingParts(s_, board, i, side, record);
    WeightDialog dialog(s_, board, side, start, this);
    dialog.exec();
    const WeightedParts parts = dialog.parts();
    if (dialog.cancelled() || parts.none()) {
        s_.Cancelled = -1;
        return std::nullopt;
    }
    return StoreWeightedParts(s_, board, i, side, record, parts);
}
