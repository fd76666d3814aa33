#include "members/handicapsettings.h"

#include "core/settingsstore.h"
#include "core/textutil.h"
#include "core/value.h"
#include "engine/contractscore.h"

#include <QDate>

namespace {
const QString kSection = QStringLiteral("handicap");

QString Read(const char *key) { return ReadSetting(kSection, QString::fromLatin1(key)); }
void Write(const char *key, const QString &v) { SaveSetting(AppName(), kSection, QString::fromLatin1(key), v); }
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

void SaveHandiSettings(const HandiSettings &h)
{
    Write("DateRange0", h.HandiDateRange[0]);
    Write("DateRange1", h.HandiDateRange[1]);
    Write("Round", Num(h.HandiRound));
    Write("Range0", Num(h.HandiRange[0]));
    Write("Range1", Num(h.HandiRange[1]));
    Write("MinCount", Num(h.HandiMinCount));
    Write("Factor", Num(h.HandiFactor));
    Write("By", QString::number(h.HandiBy));
    Write("MembOnly", QString::number(h.HandiMembOnly));
    Write("DNQ", QString::number(h.HandiDNQ));
}

QString CheckHandiBox(HandiBox box, const QString &text, double *value)
{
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
    if (value)
        *value = v;
    return QString();
}

QString RoundingExample(double unit)
{
    return FormatNumber(RoundToUnit(5.6789, unit), QStringLiteral("0.00"));
}

QDate HandiDate(const QString &text)
{
    const auto d = TextToDate(text.trimmed());
    return d ? *d : QDate();
}
