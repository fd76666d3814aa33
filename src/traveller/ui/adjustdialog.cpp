/*
 * Builds one text box per pair for its adjustment and writes what is typed straight into the
 * session's PairAdjust. The event filter on the boxes drives it: a key is checked before the box
 * takes it, movement keys go through NewAdjustFocus, and the focus change this causes commits the
 * box being left. Each way of closing meets in closeDialog, which commits the box still in use,
 * saves the results file and accepts. There is no cancel, since earlier boxes are already stored
 * by then. Boxes are indexed from 0 and pairs from 1, so box i belongs to pair i + 1.
 */
#include "traveller/ui/adjustdialog.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "engine/resultsfile.h"
#include "engine/sectiontitle.h"
#include "engine/sessionstate.h"
#include "traveller/adjustments.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

AdjustDialog::AdjustDialog(SessionState &s, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName("frmAdjust");
    QString caption = QStringLiteral("Adjustments");
    // The section is named only when there are several, and CurSection is checked first because it
    // indexes SectionName.
    if (s_.NumSections > 1 && s_.CurSection >= 0 && s_.CurSection <= 26)
        caption += " - " + SectionTitle(s_.SectionName[static_cast<std::size_t>(s_.CurSection)]) + ".";
    setWindowTitle(caption);
    setWindowState(windowState() | Qt::WindowMaximized);

    auto *main = new QVBoxLayout(this);
    auto *area = new QScrollArea(this);
    area->setWidgetResizable(true);
    auto *inner = new QWidget(area);
    auto *grid = new QGridLayout(inner);
    grid->setVerticalSpacing(1);
    area->setWidget(inner);
    main->addWidget(area, 1);

    lblNS = new QLabel("North-South", inner);
    lblNS->setObjectName("lblNS");
    lblEW = new QLabel("East-West", inner);
    lblEW->setObjectName("lblEW");
    grid->addWidget(lblNS, 0, 0);
    grid->addWidget(lblEW, 0, 3);
    // With a single winner the pairs form one field, so the direction headings are hidden while
    // the two columns stay.
    lblNS->setVisible(s_.Winners != 1);
    lblEW->setVisible(s_.Winners != 1);

    const int pairs = std::max(0, s_.NumPairs);
    // At least 1, so the column split below still works when no tables are set.
    const int perColumn = std::max(1, s_.NumTables);
    for (int i = 0; i < pairs; ++i) {
        const int p = i + 1;
        auto *name = new QLabel(inner);
        name->setObjectName(QString("lblName_%1").arg(i));
        name->setFrameShape(QFrame::Box);
        name->setTextFormat(Qt::PlainText);
        name->setMinimumWidth(220);
        name->setText(AdjustmentLabel(s_, p));
        auto *box = new QLineEdit(inner);
        box->setObjectName(QString("txtAdjust_%1").arg(i));
        box->setFixedWidth(70);
        // The event filter serves all the boxes and reads this number back to know which one an
        // event belongs to.
        box->setProperty("row", i);
        box->installEventFilter(this);
        // The box is the validator's parent and deletes it along with itself.
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(AdjustmentTextPattern()), box));
        // The phantom pair keeps its line, so box numbers still match pair numbers, but its box is
        // disabled and NewAdjustFocus steps over it.
        const bool enabled = p != s_.Phantom;
        name->setEnabled(enabled);
        box->setEnabled(enabled);
        const int column = i < perColumn ? 0 : 3;
        const int line = (i < perColumn ? i : i - perColumn) + 1;
        grid->addWidget(name, line, column);
        grid->addWidget(box, line, column + 1);
        box->setText(AdjustmentText(s_.PairAdjust.inRange(p) ? s_.PairAdjust(p) : Value()));
        lblName.push_back(name);
        txtAdjust.push_back(box);
    }
    grid->setColumnMinimumWidth(2, 40);
    grid->setColumnStretch(6, 1);
    grid->setRowStretch(perColumn + 1, 1);

    cmdDone = new QPushButton("Close", this);
    cmdDone->setObjectName("cmdDone");
    cmdDone->setAutoDefault(false);
    main->addWidget(cmdDone, 0, Qt::AlignLeft);
    connect(cmdDone, &QPushButton::clicked, this, [this] { closeDialog(); });
    // Starting past the end and stepping forward wraps to box 0, so the first enabled box gets the
    // focus.
    NewAdjustFocus(pairs, 1);
}

// The box at i itself is not tried first; the search begins one step away. Values just outside the
// range are allowed for i and wrap to the other end.
void AdjustDialog::NewAdjustFocus(int i, int step)
{
    const int n = static_cast<int>(txtAdjust.size());
    if (n == 0)
        return;
    int j = i;
    // The count of tries ends the search when every box is disabled; the focus then stays where it
    // is.
    for (int tries = 0; tries <= n; ++tries) {
        j += step;
        if (j < 0)
            j = n - 1;
        if (j >= n)
            j = 0;
        if (txtAdjust[static_cast<std::size_t>(j)]->isEnabled()) {
            txtAdjust[static_cast<std::size_t>(j)]->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// Stores box i's text as its pair's adjustment. An index without a box or without a PairAdjust
// entry is ignored.
void AdjustDialog::commit(int i)
{
    if (i < 0 || i >= static_cast<int>(txtAdjust.size()) || !s_.PairAdjust.inRange(i + 1))
        return;
    QLineEdit *box = txtAdjust[static_cast<std::size_t>(i)];
    s_.PairAdjust(i + 1) = AdjustmentFromText(box->text());
    // The box shows what is stored ("-" alone or "3." as 0 and 3).
    box->setText(AdjustmentText(s_.PairAdjust(i + 1)));
}

void AdjustDialog::closeDialog()
{
    if (closed_)
        return;
    // Set before the work, so a second call while the dialog is closing neither saves nor accepts
    // again.
    closed_ = true;
    // A value still in the box being typed in counts as entered, whichever
    // way the dialog is closed.
    for (std::size_t k = 0; k < txtAdjust.size(); ++k)
        if (txtAdjust[k]->hasFocus())
            commit(static_cast<int>(k));
    // The save has to follow the commit above, or the last value typed would be missing from the
    // file.
    SaveResultsFile(s_);
    QDialog::accept();
}

void AdjustDialog::reject()
{
    // Qt's close box also arrives here through QDialog's close event, so it saves like the Close
    // button.
    closeDialog();
}

bool AdjustDialog::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!box)
        return QDialog::eventFilter(watched, event);
    const int i = box->property("row").toInt();
    switch (event->type()) {
    case QEvent::FocusIn:
        // Selecting everything lets the next key replace the old value; returning false leaves the
        // event to the box as well.
        box->selectAll();
        return false;
    case QEvent::FocusOut:
        // Switching to another window leaves the entry unfinished in the box. It is committed when
        // the focus moves within the dialog or the dialog closes.
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason)
            commit(i);
        return false;
    case QEvent::KeyPress: {
        auto *ke = static_cast<QKeyEvent *>(event);
        const bool ctrl = ke->modifiers() & Qt::ControlModifier;
        switch (ke->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down:
            NewAdjustFocus(i, 1);
            return true;
        case Qt::Key_Up:
            NewAdjustFocus(i, -1);
            return true;
        // Home and End move in the box as in any line edit; with Ctrl they
        // go to the first and the last pair's box.
        case Qt::Key_Home:
            if (!ctrl)
                return false;
            // Starting beyond the last box and stepping forward wraps to the first. Ctrl+End below
            // does the reverse: from 0 back to -1, which wraps to the last. Disabled boxes are
            // skipped either way.
            NewAdjustFocus(static_cast<int>(txtAdjust.size()), 1);
            return true;
        case Qt::Key_End:
            if (!ctrl)
                return false;
            NewAdjustFocus(0, -1);
            return true;
        case Qt::Key_Escape:
            closeDialog();
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            return false;
        default:
            break;
        }
        const QString text = ke->text();
        // Ctrl+A, copy, paste and the like are the line edit's own; its
        // validator keeps a pasted text to a number.
        if (text.isEmpty() || ctrl || (ke->modifiers() & Qt::AltModifier) || !text[0].isPrint())
            return false;
        // What the box would hold: a box holding only 0 takes what is typed
        // in place of the 0, wherever a click left the cursor.
        QString after;
        if (box->text() == QLatin1String("0") && text != QLatin1String(".")) {
            after = text;
        } else {
            after = box->text();
            int at = box->cursorPosition();
            // Typing replaces a selection, so the selected part is taken out and the new text goes
            // in where it began: "12.5" with "2." selected and 7 typed is tested as "175".
            if (box->hasSelectedText()) {
                at = box->selectionStart();
                after.remove(at, box->selectedText().size());
            }
            after.insert(at, text);
        }
        // A sign only first, then digits and points: anything else beeps and
        // leaves the box as it was.
        if (!AdjustmentTextAllowed(after)) {
            App().prompter->beep();
            return true;
        }
        // The box would insert the key beside the 0, so the replacement is made here and the key
        // is swallowed. A point is left to the box, so that "0." can be typed.
        if (box->text() == QLatin1String("0") && text != QLatin1String(".")) {
            box->setText(text);
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}
