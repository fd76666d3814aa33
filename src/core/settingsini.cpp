#include "core/settingsini.h"

#include "core/codec.h"

#include <algorithm>
#include <iterator>

namespace {

// The value of a digit in base 8 or 16; -1 for anything else.
int DigitValue(char c, int base)
{
    const char lower = char(c | 0x20);
    const int v = c >= '0' && c <= '9' ? c - '0' : lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
    return v < base ? v : -1;
}

bool IsHexDigit(char16_t c) { return c < 0x80 && DigitValue(char(c), 16) >= 0; }

bool IsLineSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

const char kHex[] = "0123456789ABCDEF";

// A section or key name: letters, digits, "_", "-" and "." as they are, "/"
// as a backslash, anything else as "%" and two hex digits or "%U" and four.
// A "/" that ends the name is written as "%2F": a backslash there would take
// the "=" or "]" after it for part of the name.
void AppendEscapedName(const QString &name, QByteArray &out)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        if (c == '/' && i + 1 < name.size()) {
            out += '\\';
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                   c == '-' || c == '.') {
            out += char(c);
        } else if (c <= 0xFF) {
            out += '%';
            out += kHex[c / 16];
            out += kHex[c % 16];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += kHex[(c >> shift) & 0xF];
        }
    }
}

QString UnescapedName(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == u'\\') {
            out += u'/';
            ++i;
            continue;
        }
        if (c != u'%' || i == text.size() - 1) {
            out += c;
            ++i;
            continue;
        }
        qsizetype first = i + 1;
        int digits = 2;
        if (text.at(first) == u'U') {
            ++first;
            digits = 4;
        }
        bool ok = false;
        const ushort code = first + digits <= text.size() ? QStringView(text).sliced(first, digits).toUShort(&ok, 16)
                                                          : 0;
        if (!ok) {
            out += u'%';
            ++i;
            continue;
        }
        out += QChar(code);
        i = first + digits;
    }
    return out;
}

// A value: backslash escapes for the quote, the backslash and the control
// characters, the rest in UTF-8, the whole between double quotes when it
// holds a separator or begins or ends with a blank. A leading "@" is doubled,
// since "@" begins a typed value. U+FEFF is escaped as well, since QSettings'
// reader drops it as a byte-order mark where it begins a run of text (ours
// keeps it), and so is half of a surrogate pair on its own, which UTF-8
// cannot hold.
void AppendEscapedValue(const QString &value, QByteArray &out)
{
    const QString text = value.startsWith(u'@') ? u'@' + value : value;
    const qsizetype start = out.size();
    bool quote = false;
    bool escapeHexDigit = false;  // after a numeric escape a hex digit would join it
    qsizetype run = 0;            // start of the characters not yet encoded
    auto flush = [&](qsizetype end) {
        if (end > run)
            out += QStringView(text).sliced(run, end - run).toUtf8();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == ';' || c == ',' || c == '=')
            quote = true;
        const char *simple = nullptr;
        switch (c) {
        case '\a': simple = "\\a"; break;
        case '\b': simple = "\\b"; break;
        case '\f': simple = "\\f"; break;
        case '\n': simple = "\\n"; break;
        case '\r': simple = "\\r"; break;
        case '\t': simple = "\\t"; break;
        case '\v': simple = "\\v"; break;
        case '"': simple = "\\\""; break;
        case '\\': simple = "\\\\"; break;
        default: break;
        }
        const bool loneHalf = QChar::isSurrogate(c) &&
                              !(QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) &&
                              !(QChar::isLowSurrogate(c) && i > 0 && text.at(i - 1).isHighSurrogate());
        const bool numeric = c == 0 || (c <= 0x1F && !simple) || c == 0xFEFF || loneHalf ||
                             (escapeHexDigit && IsHexDigit(c));
        if (!simple && !numeric) {
            escapeHexDigit = false;
            continue;  // stays in the run
        }
        flush(i);
        run = i + 1;
        if (simple) {
            out += simple;
            escapeHexDigit = false;
        } else if (c == 0) {
            out += "\\0";
            escapeHexDigit = true;
        } else {
            out += "\\x" + QByteArray::number(c, 16);
            escapeHexDigit = true;
        }
    }
    flush(text.size());
    if (quote || (out.size() > start && (out.at(start) == ' ' || out.back() == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

// "@@x" is the text "@x"; the few typed forms a hand-written file may hold
// read as their text.
QString UntypedValue(const QString &s)
{
    if (!s.startsWith(u'@'))
        return s;
    if (s.startsWith(QLatin1String("@@")))
        return s.mid(1);
    if (s.endsWith(u')')) {
        if (s.startsWith(QLatin1String("@String(")))
            return s.mid(8).chopped(1);
        if (s.startsWith(QLatin1String("@ByteArray(")))
            return s.mid(11).chopped(1);
        if (s == QLatin1String("@Invalid()"))
            return {};
    }
    return s;
}

// The text of a value as it stands after "=": quotes group, backslashes
// escape, blanks around unquoted text are dropped, and unquoted commas make a
// list, which reads as its items joined by commas.
QString UnescapedValue(const QByteArray &str)
{
    static const char escapes[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'},  {'n', '\n'},  {'r', '\r'}, {'t', '\t'},
                                      {'v', '\v'}, {'"', '"'},  {'?', '?'},   {'\'', '\''}, {'\\', '\\'}};
    QStringList items;
    bool isList = false;
    bool inQuotes = false;
    bool quoted = false;
    QString current;
    qsizetype chopLimit = 0;
    qsizetype i = 0;
    auto skipSpaces = [&] {
        while (i < str.size() && (str.at(i) == ' ' || str.at(i) == '\t'))
            ++i;
        chopLimit = current.size();
    };
    auto chopTrailingSpaces = [&] {
        qsizetype end = current.size();
        while (end > chopLimit && (current.at(end - 1) == u' ' || current.at(end - 1) == u'\t'))
            --end;
        current.truncate(end);
    };
    skipSpaces();
    while (i < str.size()) {
        const char c = str.at(i);
        if (c == '\\') {
            ++i;
            if (i >= str.size())
                break;
            const char e = str.at(i++);
            const auto simple = std::find_if(std::begin(escapes), std::end(escapes),
                                             [e](const char(&pair)[2]) { return pair[0] == e; });
            if (simple != std::end(escapes)) {
                current += QLatin1Char((*simple)[1]);
            } else if ((e == 'x' && i < str.size() && DigitValue(str.at(i), 16) >= 0) || DigitValue(e, 8) >= 0) {
                const int base = e == 'x' ? 16 : 8;
                char16_t code = e == 'x' ? 0 : char16_t(DigitValue(e, 8));
                while (i < str.size()) {
                    const int d = DigitValue(str.at(i), base);
                    if (d < 0)
                        break;
                    code = char16_t(code * base + d);
                    ++i;
                }
                current += QChar(code);
            } else if (e == '\n' || e == '\r') {
                // A line continued on the next.
                if (i < str.size() && (str.at(i) == '\n' || str.at(i) == '\r') && str.at(i) != e)
                    ++i;
            }
            // Anything else escaped ("\x" without a digit included) stands for nothing.
            // What an escape gave is kept, blanks included.
            chopLimit = current.size();
        } else if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes)
                skipSpaces();
        } else if (c == ',' && !inQuotes) {
            if (!quoted)
                chopTrailingSpaces();
            isList = true;
            items << current;
            current.clear();
            quoted = false;
            ++i;
            skipSpaces();
        } else {
            qsizetype j = i + 1;
            while (j < str.size() && str.at(j) != '\\' && str.at(j) != '"' && (str.at(j) != ',' || inQuotes))
                ++j;
            // A U+FEFF that begins the run (after an escape, a quote or a
            // comma) is part of the value.
            current += DecodeUtf8(QByteArrayView(str).sliced(i, j - i));
            i = j;
        }
    }
    if (!quoted)
        chopTrailingSpaces();
    if (!isList)
        return UntypedValue(current);
    items << current;
    for (QString &item : items)
        item = UntypedValue(item);
    return items.join(u',');
}

// One logical line from `pos`: blank and comment lines are passed over; a
// line goes on past a line end inside quotes or after a backslash, and ends
// at a ";" outside quotes. Returns false at the end of the data.
struct IniLine {
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype equals = -1;  // the first "=" outside quotes, from the line's start
};

bool NextIniLine(const QByteArray &data, qsizetype &pos, IniLine &line)
{
    const qsizetype size = data.size();
    bool inQuotes = false;
    line.equals = -1;
    qsizetype start = pos;
    while (start < size && IsLineSpace(data.at(start)))
        ++start;
    qsizetype i = start;
    while (i < size) {
        const char c = data.at(i++);
        if (c == '=') {
            if (!inQuotes && line.equals < 0)
                line.equals = i - 1 - start;
        } else if (c == '\n' || c == '\r') {
            if (i == start + 1) {
                ++start;
            } else if (!inQuotes) {
                --i;
                break;
            }
        } else if (c == '\\') {
            if (i < size) {
                const char e = data.at(i++);
                if (i < size) {
                    const char e2 = data.at(i);
                    if ((e == '\n' && e2 == '\r') || (e == '\r' && e2 == '\n'))
                        ++i;
                }
            }
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == ';') {
            if (i == start + 1) {
                // A comment to the line's end.
                while (i < size && data.at(i) != '\n' && data.at(i) != '\r')
                    ++i;
                while (i < size && IsLineSpace(data.at(i)))
                    ++i;
                start = i;
                line.equals = -1;
            } else if (!inQuotes) {
                --i;
                break;
            }
        }
    }
    pos = i;
    line.start = start;
    line.length = i - start;
    return line.length > 0;
}

// Whether a value's form, written after a key and followed by a line end, is
// read back as the same line: a form that ended inside quotes or with a
// backslash at the end of the file, or with an escaped carriage return,
// would take in the line end and the line after it.
bool FormStandsAlone(const QByteArray &form)
{
    const QByteArray written = "k=" + form + '\n';
    qsizetype pos = 0;
    IniLine line;
    return NextIniLine(written, pos, line) && line.start == 0 && line.length == written.size() - 1;
}

}  // namespace

template <typename F>
void SettingsTree::forEachSpelling(const QString &section, F &&f) const
{
    for (const auto &s : sections_)
        if (!s.first.isEmpty() && s.first.compare(section, Qt::CaseInsensitive) == 0)
            f(s.first, s.second);
}

const QString *SettingsTree::find(const QString &section, const QString &key) const
{
    const QString *first = nullptr;
    const QString *asAsked = nullptr;
    forEachSpelling(section, [&](const QString &name, const Keys &keys) {
        for (const auto &k : keys) {
            if (k.first.compare(key, Qt::CaseInsensitive) != 0)
                continue;
            if (!first)
                first = &k.second.text;
            if (name == section && k.first == key)
                asAsked = &k.second.text;
        }
    });
    return asAsked ? asAsked : first;
}

void SettingsTree::set(const QString &section, const QString &key, const QString &value)
{
    bool held = false;
    QString home;  // where a new key goes: the section as spelt, else its first spelling
    for (auto &s : sections_) {
        if (s.first.isEmpty() || s.first.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        if (home.isEmpty() || s.first == section)
            home = s.first;
        for (auto &k : s.second) {
            if (k.first.compare(key, Qt::CaseInsensitive) != 0)
                continue;
            held = true;
            if (k.second.text != value)
                k.second = Value{value, {}};
        }
    }
    if (!held)
        sections_[home.isEmpty() ? section : home][key] = Value{value, {}};
}

bool SettingsTree::remove(const QString &section, const QString &key)
{
    bool removed = false;
    for (auto s = sections_.begin(); s != sections_.end();) {
        if (!s->first.isEmpty() && s->first.compare(section, Qt::CaseInsensitive) == 0) {
            for (auto k = s->second.begin(); k != s->second.end();) {
                if (k->first.compare(key, Qt::CaseInsensitive) == 0) {
                    k = s->second.erase(k);
                    removed = true;
                } else {
                    ++k;
                }
            }
        }
        s = s->second.empty() ? sections_.erase(s) : std::next(s);
    }
    return removed;
}

QStringList SettingsTree::sections() const
{
    QStringList out;
    for (const auto &s : sections_) {
        if (s.first.isEmpty() || s.second.empty())
            continue;
        if (std::none_of(out.cbegin(), out.cend(),
                         [&](const QString &o) { return o.compare(s.first, Qt::CaseInsensitive) == 0; }))
            out << s.first;
    }
    return out;
}

QList<QPair<QString, QString>> SettingsTree::keys(const QString &section) const
{
    // Each key once, under its first spelling, with the value `find` gives.
    std::map<QString, QString> names;  // by the key's case-folded name
    forEachSpelling(section, [&](const QString &, const Keys &keys) {
        for (const auto &k : keys)
            names.try_emplace(k.first.toCaseFolded(), k.first);
    });
    QList<QPair<QString, QString>> out;
    for (const auto &n : names)
        out << qMakePair(n.second, *find(section, n.second));
    std::sort(out.begin(), out.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    return out;
}

QByteArray SettingsIniBytes(const SettingsTree &tree)
{
    QByteArray out;
    bool first = true;
    auto writeSection = [&](const QString &name, const SettingsTree::Keys &keys) {
        if (keys.empty())
            return;
        if (!first)
            out += '\n';
        first = false;
        out += '[';
        if (name.isEmpty())
            out += "General";
        else if (name.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
            out += '%' + name.toLatin1();  // a section of that name, not the keys outside any
        else
            AppendEscapedName(name, out);
        out += "]\n";
        for (const auto &k : keys) {
            AppendEscapedName(k.first, out);
            out += '=';
            if (k.second.form.isEmpty())
                AppendEscapedValue(k.second.text, out);
            else
                out += k.second.form;
            out += '\n';
        }
    };
    const auto root = tree.sections_.find(QString());
    if (root != tree.sections_.end())
        writeSection(QString(), root->second);
    for (const auto &s : tree.sections_)
        if (!s.first.isEmpty())
            writeSection(s.first, s.second);
    return out;
}

SettingsTree ParseSettingsIni(const QByteArray &bytes)
{
    SettingsTree tree;
    const QByteArray data = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    QString section;
    qsizetype pos = 0;
    IniLine line;
    while (NextIniLine(data, pos, line)) {
        const QByteArray text = data.mid(line.start, line.length);
        if (text.startsWith('[')) {
            qsizetype close = text.indexOf(']');
            if (close < 0)
                close = text.size();
            const QByteArray name = text.mid(1, close - 1).trimmed();
            if (name.compare("general", Qt::CaseInsensitive) == 0)
                section.clear();
            else if (name.compare("%general", Qt::CaseInsensitive) == 0)
                section = QString::fromLatin1(name.mid(1));
            else
                section = UnescapedName(name);
            continue;
        }
        if (line.equals < 0)
            continue;  // neither a key nor a section
        const QString key = UnescapedName(text.left(line.equals).trimmed());
        if (key.isEmpty())
            continue;
        // A key met twice keeps its last value.
        const QByteArray form = text.mid(line.equals + 1);
        tree.sections_[section][key] =
            SettingsTree::Value{UnescapedValue(form), FormStandsAlone(form) ? form : QByteArray()};
    }
    for (auto it = tree.sections_.begin(); it != tree.sections_.end();)
        it = it->second.empty() ? tree.sections_.erase(it) : std::next(it);
    return tree;
}
