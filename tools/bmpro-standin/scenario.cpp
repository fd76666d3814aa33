// Reading the stand-in control program's scenario files.
#include "scenario.h"

#include <QFile>
#include <QTextStream>

// Scans the line once from left to right. A double quote counts only where a field starts, so "4
// S" in quotes is one field and "" is an empty one, while a"b c splits into a"b and c.
QStringList ScenarioFields(const QString &line)
{
    QStringList out;
    int i = 0;
    const int n = line.size();
    while (i < n) {
        while (i < n && line.at(i).isSpace())
            ++i;
        if (i >= n)
            break;
        QString field;
        if (line.at(i) == '"') {
            const int close = line.indexOf('"', i + 1);
            // Without a closing quote the field takes the rest of the line, and i becomes n + 1,
            // which ends the loop.
            const int end = close < 0 ? n : close;
            field = line.mid(i + 1, end - i - 1);
            i = end + 1;
        } else {
            const int start = i;
            while (i < n && !line.at(i).isSpace())
                ++i;
            field = line.mid(start, i - start);
        }
        out << field;
    }
    return out;
}

namespace {

// Text that is not a whole number fails, as does a value below low. Callers pass 1 for tables, so
// a typed 0 cannot pass for the 0 that "*" stands for.
bool number(const QString &text, int &into, int low = 0)
{
    bool ok = false;
    into = text.toInt(&ok);
    return ok && into >= low;
}

bool section(const QString &text, int &into)
{
    // A letter is counted from A in either case: "c" gives 67 - 65 + 1 = 3. The range test refuses
    // letters outside A to Z, such as an accented one.
    if (text.size() == 1 && text.at(0).isLetter()) {
        into = text.at(0).toUpper().unicode() - 'A' + 1;
        return into >= 1 && into <= 26;
    }
    return number(text, into, 1) && into <= 26;
}

// Both "-" and an empty quoted field succeed with no seat, so a caller that needs a player must
// test for an empty result itself.
bool seat(const QString &text, QString &into)
{
    into = text == QLatin1String("-") ? QString() : text.toUpper();
    return into.isEmpty() || (into.size() == 1 && QStringLiteral("NESW").contains(into));
}

} // namespace

bool ReadScenario(const QString &path, QList<ScenarioEvent> &events, QString *error)
{
    // Events read before a bad line stay in the list when false is returned.
    events.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (error)
            *error = "cannot read the scenario " + path + ": " + f.errorString();
        return false;
    }
    QTextStream in(&f);
    int lineNo = 0;
    while (!in.atEnd()) {
        const QString raw = in.readLine();
        ++lineNo;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QStringList f = ScenarioFields(line);
        const QString word = f.value(0).toLower();
        ScenarioEvent e;
        e.line = lineNo;
        // Stays false for an unknown first word, which therefore ends in the same error as wrong
        // fields.
        bool ok = false;
        if (word == QLatin1String("wait")) {
            e.kind = ScenarioEvent::Wait;
            // The size test comes first so that f[1] is read only when it exists.
            ok = f.size() == 2 && number(f[1], e.ms);
        } else if (word == QLatin1String("logon") || word == QLatin1String("logoff")) {
            e.kind = word == QLatin1String("logon") ? ScenarioEvent::LogOn : ScenarioEvent::LogOff;
            ok = f.size() == 3 && section(f[1], e.section) && (f[2] == QLatin1String("*") || number(f[2], e.table, 1));
        } else if (word == QLatin1String("round")) {
            e.kind = ScenarioEvent::Round;
            ok = f.size() == 4 && section(f[1], e.section) && number(f[2], e.table, 1) && number(f[3], e.round, 1);
        } else if (word == QLatin1String("number")) {
            e.kind = ScenarioEvent::Number;
            ok = (f.size() == 5 || f.size() == 6) && section(f[1], e.section) && number(f[2], e.table, 1) &&
                 seat(f[3], e.seat) && !e.seat.isEmpty();
            e.number = f.value(4);
            e.name = f.value(5);
        } else if (word == QLatin1String("result")) {
            e.kind = ScenarioEvent::Result;
            ok = f.size() >= 8 && f.size() <= 10 && section(f[1], e.section) && number(f[2], e.table, 1) &&
                 number(f[3], e.round, 1) && number(f[4], e.board, 1) && seat(f[5], e.seat);
            // The value calls give empty text for fields left out; contract, result and lead are
            // kept as typed, unchecked.
            e.contract = f.value(6);
            e.result = f.value(7);
            e.lead = f.value(8);
            e.remarks = f.value(9);
        } else if (word == QLatin1String("erase")) {
            e.kind = ScenarioEvent::Erase;
            ok = f.size() == 5 && section(f[1], e.section) && number(f[2], e.table, 1) && number(f[3], e.round, 1) &&
                 number(f[4], e.board, 1);
        } else if (word == QLatin1String("end")) {
            e.kind = ScenarioEvent::End;
            ok = f.size() == 1;
        }
        if (!ok) {
            if (error)
                *error = QStringLiteral("scenario line %1 is not understood: %2").arg(lineNo).arg(raw);
            return false;
        }
        events << e;
    }
    return true;
}
