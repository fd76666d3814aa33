// The comma-field line format shared by the results file, the ini files and
// the settings export: items separated by commas, texts between double quotes
// (a quote inside is not escaped), numbers with a point, dates as #yyyy-mm-dd#,
// Null as #NULL#, Empty as nothing; every line ends in CR LF. Raw lines are
// written unquoted and read whole. Files are Windows-1252.
#pragma once

#include "core/value.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class FieldWriter {
public:
    // One field line from the given items.
    FieldWriter &line(std::initializer_list<Value> items);
    FieldWriter &line(const QList<Value> &items);
    // A 32-bit float item keeps 7 significant digits, as the files store them.
    static Value single(double n);
    FieldWriter &raw(const QString &text);

    QString text() const { return text_; }
    QByteArray bytes() const;  // Windows-1252

    static QString item(const Value &v);

private:
    QString text_;
};

// Reads items one at a time, across line ends: a line end closes an item as a
// comma does, so a reader takes the items it needs whatever lines hold them.
// The first failure (past the end, a text where a number belongs, a number too
// large) is kept; later reads then give Empty/0/"".
class FieldReader {
public:
    explicit FieldReader(const QByteArray &bytes);
    explicit FieldReader(const QString &text);

    Value next();
    QString nextText();
    // The next item's text exactly as the file holds it (no number or date
    // reading), without its quotes.
    QString nextAsRead();
    double nextNumber();
    // A 16-bit whole number; anything outside -32768..32767 is an overflow.
    int nextInt16();
    qint32 nextInt32();
    QString rawLine();

    bool atEnd() const { return pos_ >= text_.size(); }
    bool ok() const { return errorNumber_ == 0; }
    int errorNumber() const { return errorNumber_; }
    QString errorString() const { return error_; }
    int lineNumber() const { return line_; }  // 1-based line of the next read
    int errorLine() const { return errorLine_; }  // line of the item that failed

    void fail(int number, const QString &description);

private:
    Value parseBare(const QString &s) const;
    QString readItem(bool *quoted);
    void skipLineEnd();

    const QString text_;  // never written: reading never copies a shared text
    qsizetype pos_ = 0;
    int line_ = 1;
    int itemLine_ = 1;
    int errorLine_ = 0;
    int errorNumber_ = 0;
    QString error_;
};

// Error numbers the readers report, with the descriptions the error reporter
// shows and logs beside them.
namespace FieldErrors {
constexpr int Overflow = 6;           // "Overflow"
constexpr int TypeMismatch = 13;      // "Type mismatch"
constexpr int InputPastEnd = 62;      // "Input past end of file"
}
