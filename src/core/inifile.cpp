#include "core/inifile.h"

#include "core/appcontext.h"
#include "core/errorreport.h"
#include "core/fieldfile.h"
#include "core/safefile.h"
#include "core/scoretables.h"
#include "core/settingsstore.h"

#include <QFileInfo>
#include <cmath>

namespace {

QString IniPath() { return App().appFolder + "/talvidor.ini"; }

// Reported as the results and members files report a failed save: by what
// went wrong (a full disk is not a file in use), with the file's name.
void ReportSaveFailure(const SaveResult &r, const QString &path, int line)
{
    ReportError(QStringLiteral("ModTalvidor"), SaveErrorNumber(r), r.error + QStringLiteral(" for file ") + path,
                line);
}

// Reads the ini file item by item; every read that fails is reported on its
// own and leaves the value it would have set as it was.
class IniReader {
public:
    explicit IniReader(const QByteArray &bytes) : r_(bytes) {}

    bool more() const { return !r_.atEnd(); }

    bool text(QString &out, int line)
    {
        if (!present(line))
            return false;
        out = r_.next().toText();
        return true;
    }

    bool number(int &out, int line)
    {
        if (!present(line))
            return false;
        Value v = r_.next();
        if (!v.isEmpty() && !v.isNull() && !v.isNumeric()) {
            ReportError(QStringLiteral("modStartUp"), 13, QStringLiteral("Type mismatch"), line);
            return false;
        }
        double d = std::nearbyint(v.toDouble());
        if (d < -32768 || d > 32767) {
            ReportError(QStringLiteral("modStartUp"), 6, QStringLiteral("Overflow"), line);
            return false;
        }
        out = static_cast<int>(d);
        return true;
    }

private:
    bool present(int line)
    {
        if (r_.atEnd()) {
            ReportError(QStringLiteral("modStartUp"), 62, QStringLiteral("Input past end of file"), line);
            return false;
        }
        return true;
    }
    FieldReader r_;
};

}  // namespace

void SaveIniSettings()
{
    ClubOptions &o = Options();
    QStringList &movements = DefaultMovement();
    // Slots the club listed beyond 52 pairs are written too, so that making a
    // default never drops them.
    const int last = std::max<int>(52, static_cast<int>(movements.size()) - 1);
    FieldWriter w;
    w.line({Value(o.UserName)});
    w.line({Value(4), Value(last)});
    for (int pairs = 4; pairs <= last; ++pairs)
        w.line({Value(pairs < movements.size() ? movements[pairs] : QString())});
    w.line({Value(o.OmitTrailingZero), Value(0), Value(o.TravOption), Value(0), Value(0), Value(0)});
    SaveResult r = SaveFileSafely(IniPath(), w.bytes());
    if (!r.ok)
        ReportSaveFailure(r, IniPath(), __LINE__);
}

void ReadIniFile()
{
    ClubOptions &o = Options();
    if (!QFileInfo::exists(IniPath())) {
        o.UserName.clear();
        o.OmitTrailingZero = 0;
        SaveIniSettings();
        return;
    }
    QString error;
    auto bytes = ReadWholeFile(IniPath(), &error);
    if (!bytes) {
        ReportError(QStringLiteral("modStartUp"), 75, QStringLiteral("Path/File access error"), __LINE__);
        return;
    }
    IniReader in(*bytes);
    QString name;
    in.text(name, __LINE__);
    if (in.more()) {
        int first = 0;
        int last = 0;
        in.number(first, __LINE__);
        in.number(last, __LINE__);
        QStringList &movements = DefaultMovement();
        if (last > 52)
            movements = QStringList(last + 1, QString());
        for (int pairs = first; pairs <= last; ++pairs) {
            QString file;
            if (!in.text(file, __LINE__))
                continue;
            if (pairs < 0 || pairs >= movements.size()) {
                ReportError(QStringLiteral("modStartUp"), 9, QStringLiteral("Subscript out of range"), __LINE__);
                continue;
            }
            movements[pairs] = file;
        }
    }
    int iniZero = 0;
    int unused = 0;
    int iniTrav = 0;
    if (in.more()) {
        in.number(iniZero, __LINE__);
        in.number(unused, __LINE__);
        in.number(iniTrav, __LINE__);
    }
    // The name and the two options come from the ini file only until the
    // settings store has held them once.
    if (o.OmitTrailingZero != -2)
        return;
    o.UserName = name;
    o.OmitTrailingZero = iniZero == -1 || iniZero == 0 ? iniZero : 0;
    o.TravOption = iniTrav >= 0 && iniTrav <= 2 ? iniTrav : 2;
    SaveSettings({{"Club", "UserName", o.UserName},
                  {"Club", "Trav", QString::number(o.TravOption)},
                  {"Club", "Zero", QString::number(o.OmitTrailingZero)}},
                 QStringLiteral("modStartUp"), __LINE__);
}

NewsDaysTable &TheNewsDays()
{
    static NewsDaysTable table;
    return table;
}

QString NewsIniPath() { return App().dataPath(QStringLiteral("news.ini")); }

void WriteNewsIni()
{
    FieldWriter w;
    for (int session = 1; session <= 2; ++session)
        for (int day = 1; day <= 7; ++day)
            w.line({Value(NewsDays()[session][day])});
    SaveResult r = SaveFileSafely(NewsIniPath(), w.bytes());
    if (!r.ok)
        ReportSaveFailure(r, NewsIniPath(), __LINE__);
}
