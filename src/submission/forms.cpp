/*
 * Keeps one set of form records, created on first use and shared by all callers, and checks which
 * Ecats boxes are compulsory and whether an event date is recent enough.
 */
#include "submission/forms.h"

#include "core/textutil.h"

FormRecords &TheFormRecords()
{
    static FormRecords records;
    return records;
}

bool EcatsCompulsory(int slot) { return slot == 0 || slot == 3 || slot == 5 || slot == 8 || slot == 10; }

QString EcatsDateProblem(const QString &text, const QDate &today)
{
    const auto date = TextToDate(text.trimmed());
    if (!date || !date->isValid())
        return QStringLiteral("The date is not valid - please enter it in the form 30/11/2003");
    // Days count back from today, so yesterday is 1 and tomorrow -1; both 0 and 30 pass.
    const qint64 days = date->daysTo(today);
    if (days > 30 || days < 0)
        return "The date must be between " + FormatDate(today.addDays(-30), QStringLiteral("dd/mm/yyyy")) + " and " +
               FormatDate(today, QStringLiteral("dd/mm/yyyy"));
    return {};
}
