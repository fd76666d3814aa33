/*
 * Carries the handicap settings between the settings store and a HandiSettings, and checks what is
 * typed for them. Both directions go through text: loading parses each key's text into a number,
 * saving formats it back, so the key names in the two functions must stay the same. A typed value
 * is tested one box at a time before it is put to use.
 */
#include "members/handicapsettings.h"

#include "core/settingsstore.h"
#include "core/textutil.h"
#include "core/value.h"
#include "engine/contractscore.h"

#include <QDate>

namespace {
const QString kSection = QStringLiteral("handicap");

QString Read(const char *key) { return ReadSetting(kSection, QString::fromLatin1(key)); }
// Shared by the fractional settings; the three flags are whole numbers and are written with
// QString::number instead.
QString Num(double v) { return FormatGeneralNumber(v); }
}  // namespace

HandiSettings GetHandiSettings()
{
    HandiSettings h;
    h.HandiDateRange[0] = Read("DateRange0");
    h.HandiDateRange[1] = Read("DateRange1");
    h.HandiRound = Val(Read("Round"));
    h.HandiRange[0] = Val(Read("Range0"));
    h.HandiRange[1] = Val(Read("Range1"));
    h.HandiMinCount = Val(Read("MinCount"));
    h.HandiFactor = Val(Read("Factor"));
    // Flags of a settings file, which may hold any number.
    h.HandiBy = Clamped16(Val(Read("By")));
    h.HandiMembOnly = Clamped16(Val(Read("MembOnly")));
    h.HandiDNQ = Clamped16(Val(Read("DNQ")));
    return h;
}

bool SaveHandiSettings(const HandiSettings &h)
{
    // The values are collected first and handed over in one call, so a failure cannot leave old
    // and new settings mixed.
    QList<SettingValue> values;
    auto write = [&](const char *key, const QString &v) { values.append({kSection, QString::fromLatin1(key), v}); };
    write("DateRange0", h.HandiDateRange[0]);
    write("DateRange1", h.HandiDateRange[1]);
    write("Round", Num(h.HandiRound));
    write("Range0", Num(h.HandiRange[0]));
    write("Range1", Num(h.HandiRange[1]));
    write("MinCount", Num(h.HandiMinCount));
    write("Factor", Num(h.HandiFactor));
    write("By", QString::number(h.HandiBy));
    write("MembOnly", QString::number(h.HandiMembOnly));
    write("DNQ", QString::number(h.HandiDNQ));
    return SaveSettings(values, QStringLiteral("frmHandiCalc"), __LINE__);
}

QString CheckHandiBox(HandiBox box, const QString &text, double *value)
{
    // Text that is no number is refused first, so the range checks below work on a real value.
    if (!IsNumericText(text))
        return QStringLiteral("Please enter a valid number, e.g. 1.2");
    const double v = Val(text);
    switch (box) {
    case HandiBox::Count:
        if (v < 1)
            return QStringLiteral("There must be at least 1 session");
        break;
    case HandiBox::Factor:
        if (v < 0.1 || v > 10)
            return QStringLiteral("Factor must be between 0.1 and 10");
        break;
    case HandiBox::Range0:
        if (v >= 0)
            return QStringLiteral("Lower range must be negative");
        break;
    case HandiBox::Range1:
        if (v <= 0)
            return QStringLiteral("Upper range must be positive");
        break;
    case HandiBox::Round:
        if (v < 0.01 || v > 1)
            return QStringLiteral("Rounding must be between 0.01 and 1");
        break;
    }
    // Reached only when the check passed: after a refused entry the caller's value is as it was.
    if (value)
        *value = v;
    return QString();
}

QString RoundingExample(double unit)
{
    // Two decimals suit the smallest unit CheckHandiBox accepts, 0.01, which gives 5.68.
    return FormatNumber(RoundToUnit(5.6789, unit), QStringLiteral("0.00"));
}

QDate HandiDate(const QString &text)
{
    const auto d = TextToDate(text.trimmed());
    return d ? *d : QDate();
}
