/*
 * Turns Values into comma-separated lines and reads them back. FieldWriter gathers text in memory
 * until bytes() encodes it. FieldReader moves a position through the decoded text: readItem cuts
 * out one item and consumes its delimiter, next() gives it a type, and the number and text readers
 * build on next(). The first failure sticks and later reads return without moving, so a caller can
 * read a run of items and check ok() once at the end.
 */
#include "core/fieldfile.h"

#include "core/codec.h"

#include <cmath>

QString FieldWriter::item(const Value &v)
{
    // The quotes keep kinds apart on the way back: Text 12 is written as "12" and returns as text,
    // Number 12 is bare and returns as a number. An empty Text gives two quotes where Empty gives
    // nothing.
    switch (v.kind()) {
    case Value::Kind::Empty: return QString();
    case Value::Kind::Null: return QStringLiteral("#NULL#");
    case Value::Kind::Number: return FormatGeneral(v.toDouble());
    case Value::Kind::Text: return '"' + v.toText() + '"';
    case Value::Kind::Date: return '#' + v.toDate().toString("yyyy-MM-dd") + '#';
    }
    return QString();
}

Value FieldWriter::single(double n)
{
    // Passing through 7 digits removes the noise of the float: 0.1 widened back from a float is
    // about 0.10000000149, which is written as "0.1" and read as 0.1 again.
    return Value(FormatGeneral(static_cast<float>(n), 7).toDouble());
}

FieldWriter &FieldWriter::line(std::initializer_list<Value> items)
{
    return line(QList<Value>(items));
}

FieldWriter &FieldWriter::line(const QList<Value> &items)
{
    bool first = true;
    for (const auto &v : items) {
        if (!first)
            text_ += ',';
        first = false;
        text_ += item(v);
    }
    text_ += QStringLiteral("\r\n");
    return *this;
}

FieldWriter &FieldWriter::raw(const QString &text)
{
    text_ += text;
    text_ += QStringLiteral("\r\n");
    return *this;
}

QByteArray FieldWriter::bytes() const { return EncodeText(text_); }

FieldReader::FieldReader(const QByteArray &bytes) : text_(DecodeText(bytes)) {}
FieldReader::FieldReader(const QString &text) : text_(text) {}

void FieldReader::fail(int number, const QString &description)
{
    if (errorNumber_ == 0) {
        errorNumber_ = number;
        error_ = description;
        errorLine_ = itemLine_;
    }
}

void FieldReader::skipLineEnd()
{
    if (pos_ < text_.size() && text_[pos_] == '\r') {
        ++pos_;
        if (pos_ < text_.size() && text_[pos_] == '\n')
            ++pos_;
        ++line_;
    } else if (pos_ < text_.size() && text_[pos_] == '\n') {
        ++pos_;
        ++line_;
    }
}

Value FieldReader::parseBare(const QString &s) const
{
    if (s.isEmpty())
        return Value();
    if (s.size() >= 2 && s.startsWith('#') && s.endsWith('#')) {
        QString inner = s.mid(1, s.size() - 2);
        if (inner.compare("NULL", Qt::CaseInsensitive) == 0)
            return Value::null();
        if (inner.compare("TRUE", Qt::CaseInsensitive) == 0)
            return Value(-1);
        if (inner.compare("FALSE", Qt::CaseInsensitive) == 0)
            return Value(0);
        QDate d = QDate::fromString(inner, "yyyy-MM-dd");
        if (d.isValid())
            return Value(d);
        // Between # signs but neither a known word nor a real date, as in #2024-02-30#, the item
        // stays a text with its signs.
        return Value(s);
    }
    bool ok = false;
    double n = s.toDouble(&ok);
    if (ok && std::isfinite(n))
        return Value(n);
    return Value(s);
}

Value FieldReader::next()
{
    bool quoted = false;
    const QString item = readItem(&quoted);
    if (quoted)
        return Value(item);
    return parseBare(item);
}

QString FieldReader::nextAsRead()
{
    return readItem(nullptr);
}

QString FieldReader::readItem(bool *quoted)
{
    if (quoted)
        *quoted = false;
    if (!ok())
        return QString();
    itemLine_ = line_;
    if (atEnd()) {
        fail(FieldErrors::InputPastEnd, QStringLiteral("Input past end of file"));
        return QString();
    }
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t'))
        ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '"') {
        if (quoted)
            *quoted = true;
        // The search is not held to the line, so a quoted text may span several, and its line
        // feeds are counted below to keep line_ right. The rest-of-line case applies only where no
        // further quote follows in the whole text.
        qsizetype end = text_.indexOf('"', pos_ + 1);
        // An unclosed quote takes the rest of the line, as a text.
        qsizetype lineEnd = pos_ + 1;
        while (lineEnd < text_.size() && text_[lineEnd] != '\r' && text_[lineEnd] != '\n')
            ++lineEnd;
        if (lineEnd >= text_.size())
            lineEnd = -1;
        QString value;
        if (end < 0) {
            value = text_.mid(pos_ + 1, (lineEnd < 0 ? text_.size() : lineEnd) - pos_ - 1);
            pos_ = lineEnd < 0 ? text_.size() : lineEnd;
        } else {
            value = text_.mid(pos_ + 1, end - pos_ - 1);
            line_ += value.count('\n');
            pos_ = end + 1;
        }
        // Anything between the closing quote and the delimiter is dropped.
        while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\r' && text_[pos_] != '\n')
            ++pos_;
        if (pos_ < text_.size() && text_[pos_] == ',')
            ++pos_;
        else
            skipLineEnd();
        return value;
    }
    qsizetype start = pos_;
    while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\r' && text_[pos_] != '\n')
        ++pos_;
    QString bare = text_.mid(start, pos_ - start).trimmed();
    // A comma just before a line end leaves an Empty item still to read. A comma at the very end
    // of the text leaves nothing, and the next read fails as past the end.
    if (pos_ < text_.size() && text_[pos_] == ',')
        ++pos_;
    else
        skipLineEnd();
    return bare;
}

QString FieldReader::nextText()
{
    return next().toText();
}

double FieldReader::nextNumber()
{
    Value v = next();
    if (v.isEmpty() || v.isNull() || v.isNumber())
        return v.toDouble();
    if (v.isText() && v.isNumeric())
        return v.toDouble();
    fail(FieldErrors::TypeMismatch, QStringLiteral("Type mismatch"));
    return 0;
}

// The next number rounded to a whole one; outside lowest..highest an overflow.
static double NextWhole(FieldReader &reader, double lowest, double highest)
{
    // Halves go to the even neighbour in the default rounding mode, 2.5 to 2 and 3.5 to 4, and the
    // range is tested after that: 32767.4 passes as 32767, 32767.5 overflows. The test must come
    // before the callers' casts, which are undefined for a double out of range.
    const double r = std::nearbyint(reader.nextNumber());
    if (r < lowest || r > highest) {
        reader.fail(FieldErrors::Overflow, QStringLiteral("Overflow"));
        return 0;
    }
    return r;
}

int FieldReader::nextInt16()
{
    return static_cast<int>(NextWhole(*this, -32768, 32767));
}

qint32 FieldReader::nextInt32()
{
    return static_cast<qint32>(NextWhole(*this, -2147483648.0, 2147483647.0));
}

// Takes everything from the current position, commas and quotes included, so it gives a whole line
// only when the previous read ended one. An empty line gives an empty text with ok() still true.
QString FieldReader::rawLine()
{
    if (!ok())
        return QString();
    itemLine_ = line_;
    if (atEnd()) {
        fail(FieldErrors::InputPastEnd, QStringLiteral("Input past end of file"));
        return QString();
    }
    qsizetype start = pos_;
    while (pos_ < text_.size() && text_[pos_] != '\r' && text_[pos_] != '\n')
        ++pos_;
    QString s = text_.mid(start, pos_ - start);
    skipLineEnd();
    return s;
}
