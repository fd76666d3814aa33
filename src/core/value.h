// The value of one item of the program's state or files: Empty (nothing
// entered), Null, a number, a text or a date. Empty and Null are different:
// an empty traveller score is no entry, a Null one is a result not scored.
#pragma once

#include <QDate>
#include <QString>

#include <optional>

class Value {
public:
    enum class Kind { Empty, Null, Number, Text, Date };

    Value() = default;
    Value(double n) : kind_(Kind::Number), num_(n) {}
    Value(int n) : kind_(Kind::Number), num_(n) {}
    Value(const QString &t) : kind_(Kind::Text), text_(t) {}
    Value(const char *t) : kind_(Kind::Text), text_(QString::fromUtf8(t)) {}
    Value(const QDate &d) : kind_(Kind::Date), date_(d) {}
    static Value null()
    {
        Value v;
        v.kind_ = Kind::Null;
        return v;
    }

    Kind kind() const { return kind_; }
    bool isEmpty() const { return kind_ == Kind::Empty; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isNumber() const { return kind_ == Kind::Number; }
    bool isText() const { return kind_ == Kind::Text; }
    bool isDate() const { return kind_ == Kind::Date; }
    // A number, or a text that reads wholly as a number.
    bool isNumeric() const;

    // Empty and Null give 0; a text gives its numeric value (0 when it has none).
    double toDouble() const;
    // Rounded as every whole-number conversion rounds: halves to even. A
    // number that rounds to beyond the range of an int gives 0, as a text
    // without a number does: use toWhole() where that must be told apart.
    int toInt() const;
    // The number (or numeric text) rounded as toInt() rounds; nullopt for
    // Empty, Null, a text without a number, or a number beyond an int.
    std::optional<int> toWhole() const;
    // Empty and Null give ""; numbers in general format; dates as yyyy-mm-dd.
    QString toText() const;
    QDate toDate() const { return date_; }

    bool operator==(const Value &o) const;
    bool operator!=(const Value &o) const { return !(*this == o); }

private:
    Kind kind_ = Kind::Empty;
    double num_ = 0;
    QString text_;
    QDate date_;
};

// A number made whole, halves to even, when the result lies within the range
// of an int; nullopt for anything else (infinities and NaN too). Every number
// read from a file or typed goes through this, or a bound of its own, before
// it becomes a whole number: a bare cast of such a number is undefined.
std::optional<int> RoundedWhole(double n);
// The same for a number cut toward zero, as a cast cuts it.
std::optional<int> TruncatedWhole(double n);
// `n` cut toward zero and held within the 16-bit range (-32768 to 32767) of
// the program's places, levels and flags, where a number beyond that range
// says no more than one at its edge; NaN gives 0.
int Clamped16(double n);

// A number in plain decimal notation with a point and no needless zeros:
// 3 gives "3", 0.5 gives "0.5", -1.25 gives "-1.25". `digits` significant
// digits are kept (15 for doubles, 7 for the 32-bit floats of the files).
QString FormatGeneral(double n, int digits = 15);
