/*
 * Converts, compares and formats a value that carries exactly one kind at a time. Conversions to
 * whole numbers meet in two range-checked helpers, so a double is cast to int only once it is
 * known to fit. The lenient conversions turn failure into 0, while the optional ones keep it
 * visible as nullopt.
 */
#include "core/value.h"

#include <algorithm>
#include <cmath>
#include <limits>

bool Value::isNumeric() const
{
    if (kind_ == Kind::Number)
        return true;
    if (kind_ != Kind::Text)
        return false;
    // "nan" and "inf" read as numbers to Qt, but no file of ours holds them.
    bool ok = false;
    double d = text_.trimmed().toDouble(&ok);
    return ok && std::isfinite(d);
}

double Value::toDouble() const
{
    switch (kind_) {
    case Kind::Number: return std::isfinite(num_) ? num_ : 0.0;
    case Kind::Text: {
        bool ok = false;
        double d = text_.trimmed().toDouble(&ok);
        return ok && std::isfinite(d) ? d : 0.0;
    }
    default: return 0.0;
    }
}

int Value::toInt() const
{
    return RoundedWhole(toDouble()).value_or(0);
}

std::optional<int> Value::toWhole() const
{
    if (kind_ == Kind::Number)
        return RoundedWhole(num_);
    if (!isNumeric())
        return std::nullopt;
    return RoundedWhole(toDouble());
}

namespace {

// The whole numbers an int holds, tested as doubles: both bounds are exact.
bool FitsInt(double whole)
{
    return whole >= static_cast<double>(std::numeric_limits<int>::min()) &&
           whole <= static_cast<double>(std::numeric_limits<int>::max());
}

}  // namespace

std::optional<int> RoundedWhole(double n)
{
    const double r = std::nearbyint(n);  // the default rounding mode: halves to even
    // The range is tested after rounding: 2147483647.4 rounds to the largest int and passes,
    // 2147483647.5 rounds up and fails.
    if (!FitsInt(r))                     // false for NaN as well
        return std::nullopt;
    return static_cast<int>(r);
}

std::optional<int> TruncatedWhole(double n)
{
    const double t = std::trunc(n);
    if (!FitsInt(t))
        return std::nullopt;
    return static_cast<int>(t);
}

int Clamped16(double n)
{
    // clamp lets NaN through, and casting NaN to int is undefined.
    if (std::isnan(n))
        return 0;
    return static_cast<int>(std::trunc(std::clamp(n, -32768.0, 32767.0)));
}

QString Value::toText() const
{
    switch (kind_) {
    case Kind::Number: return FormatGeneral(num_);
    case Kind::Text: return text_;
    case Kind::Date: return date_.toString("yyyy-MM-dd");
    default: return QString();
    }
}

bool Value::operator==(const Value &o) const
{
    // Kinds are compared first, without conversion: the number 5 and the text "5" are unequal.
    if (kind_ != o.kind_)
        return false;
    switch (kind_) {
    case Kind::Number: return num_ == o.num_;
    case Kind::Text: return text_ == o.text_;
    case Kind::Date: return date_ == o.date_;
    // Two Empty values are equal, as are two Null ones, having no content to compare.
    default: return true;
    }
}

QString FormatGeneral(double n, int digits)
{
    if (n == 0)
        return QStringLiteral("0");
    if (!std::isfinite(n))
        return QStringLiteral("0");
    // Decimals are the digits left after the leading one's place: 1234.5 has exponent 3, so 15 - 1
    // - 3 gives 11 places, and the zeros are trimmed below. For 0.05 the exponent is -2, giving 16
    // places.
    QString s = QString::number(n, 'f', std::max(0, digits - 1 - static_cast<int>(std::floor(std::log10(std::fabs(n))))));
    if (s.contains('.')) {
        while (s.endsWith('0'))
            s.chop(1);
        if (s.endsWith('.'))
            s.chop(1);
    }
    if (s == "-0")
        s = "0";
    return s;
}
