/*
 * Shows modal Qt dialogs and turns the button clicked or the text typed into the program's own
 * answer values. The message box and the input box are both parented to the active window, kept
 * above other windows, and given the shared caption when the caller passes an empty title. Each
 * dialog lives on the stack and runs its own event loop in exec, so the caller waits while other
 * events are still handled. Nothing is kept from one call to the next.
 */
#include "platform/ui/qtprompter.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

static const QString kTitle = QStringLiteral("Talvidor");

Answer QtPrompter::message(const QString &text, Buttons buttons, Icon icon, const QString &title)
{
    QMessageBox box(QApplication::activeWindow());
    // Never hidden behind the start window, which stays on top while start-up runs.
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.setWindowTitle(title.isEmpty() ? kTitle : title);
    QString shown = text;
    // Only the pair CR LF is changed, so "a\r\nb" is shown as "a\nb".
    shown.replace("\r\n", "\n");
    box.setText(shown);
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    }
    using B = QMessageBox::StandardButton;
    switch (buttons) {
    case Buttons::OK: box.setStandardButtons(B::Ok); break;
    case Buttons::OKCancel: box.setStandardButtons(B::Ok | B::Cancel); break;
    case Buttons::YesNo: box.setStandardButtons(B::Yes | B::No); break;
    case Buttons::YesNoCancel: box.setStandardButtons(B::Yes | B::No | B::Cancel); break;
    case Buttons::RetryCancel: box.setStandardButtons(B::Retry | B::Cancel); break;
    case Buttons::AbortRetryIgnore: box.setStandardButtons(B::Abort | B::Retry | B::Ignore); break;
    // Enter pressed straight away answers No here; where no default is set, Qt picks the default
    // button itself.
    case Buttons::YesNoDefaultNo:
        box.setStandardButtons(B::Yes | B::No);
        box.setDefaultButton(B::No);
        break;
    case Buttons::YesNoCancelDefaultNo:
        box.setStandardButtons(B::Yes | B::No | B::Cancel);
        box.setDefaultButton(B::No);
        break;
    }
    // Cancel has no case of its own: it leaves the switch and is answered by the last line.
    switch (box.exec()) {
    case B::Ok: return Answer::OK;
    case B::Yes: return Answer::Yes;
    case B::No: return Answer::No;
    case B::Retry: return Answer::Retry;
    case B::Abort: return Answer::Abort;
    case B::Ignore: return Answer::Ignore;
    default: break;
    }
    // The close box answers as the message box's cancel button would.
    if (buttons == Buttons::YesNo || buttons == Buttons::YesNoDefaultNo)
        return Answer::No;
    if (buttons == Buttons::OK)
        return Answer::OK;
    return Answer::Cancel;
}

std::optional<QString> QtPrompter::input(const QString &prompt, const QString &title,
                                         const QString &defaultText)
{
    QString shown = prompt;
    shown.replace("\r\n", "\n");
    QInputDialog dlg(QApplication::activeWindow());
    dlg.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    dlg.setWindowTitle(title.isEmpty() ? kTitle : title);
    dlg.setLabelText(shown);
    dlg.setTextValue(defaultText);
    // A cancelled box gives no value, while a field left empty and accepted gives an empty string,
    // so callers can tell the two apart.
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.textValue();
}

void QtPrompter::beep()
{
    QApplication::beep();
}
