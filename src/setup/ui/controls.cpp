/*
 * Checks a typed date as its box is left, refusing what cannot be parsed.
 */
#include "setup/ui/controls.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "setup/sessionoptions.h"

#include <QLineEdit>

std::optional<QDate> CheckDateBox(QLineEdit *box, const QDate &current, bool &checking)
{
    if (checking)
        return std::nullopt;
    const auto d = ParseSessionDate(box->text());
    if (!d) {
        checking = true;
        if (App().prompter)
            App().prompter->message(InvalidDateMessage(current), Buttons::OK);
        // The focus goes back while the flag is still up, so focus events it causes are ignored.
        box->setFocus();
        checking = false;
        return std::nullopt;
    }
    box->setText(DateLongPadded(*d));
    return d;
}
