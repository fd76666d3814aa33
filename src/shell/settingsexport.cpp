// Writing and reading the settings export file.
#include "shell/settingsexport.h"

#include "core/prompter.h"
#include "core/appcontext.h"
#include "core/codec.h"
#include "core/errorreport.h"
#include "core/safefile.h"
#include "core/settingsstore.h"

#include <QFileInfo>

QStringList ExportedSections()
{
    return {"bmpro", "Boards", "BridgeWebs", "Club", "Margin", "Names", "News",
            "Orient", "P2P", "pass", "print", "prizes", "Web"};
}

QString SettingsExportPath()
{
    return App().dataPath("Settings.txt");
}

// A value the plain quoted form cannot carry unchanged (a double quote, a line
// break, a character outside the code page) is written bare as "hex:" and
// the hexadecimal of its UTF-8 bytes, so it comes back exactly.
static bool plain(const QString &v)
{
    if (v.contains('"') || v.contains('\r') || v.contains('\n'))
        return false;
    return DecodeText(EncodeText(v)) == v;
}

static QString valueField(const QString &v)
{
    if (plain(v))
        return "\"" + v + "\"";
    return "hex:" + QString::fromLatin1(v.toUtf8().toHex());
}

QString SettingsExportText()
{
    QString out;
    const QString app = AppName();
    for (const QString &section : ExportedSections()) {
        const auto pairs = GetAllSettings(app, section);
        if (pairs.isEmpty())
            continue;
        out += "\"[" + section + "]\",0\r\n";
        for (const auto &p : pairs)
            out += "\"" + p.first + "\"," + valueField(p.second) + "\r\n";
    }
    return out;
}

QString ExportOptions()
{
    QString text = SettingsExportText();
    // It holds the stored passwords, scrambled but readable by the program's
    // own unscrambling: for the owner's eyes only, from its first byte on.
    SaveResult r = SaveFileSafely(SettingsExportPath(), EncodeText(text), OwnerOnlyPermissions);
    if (!r.ok)
        return r.error + " : line 2";
    return QStringLiteral("ok");
}

namespace {

// Reads the file record by record: a quoted or bare first field, a comma and
// a second field running to the end of its line. A quoted second field ends
// at the last double quote before a line end, so a quote or a line break
// inside a value written by older versions is kept.
class RecordReader {
public:
    explicit RecordReader(const QString &t) : t_(t) {}

    bool atEnd()
    {
        while (pos_ < t_.size() && (t_[pos_] == '\r' || t_[pos_] == '\n' || t_[pos_] == ' '))
            ++pos_;
        return pos_ >= t_.size();
    }

    bool next(QString &first, QString &second)
    {
        if (atEnd())
            return false;
        // First field.
        if (t_[pos_] == '"') {
            qsizetype end = t_.indexOf('"', pos_ + 1);
            if (end < 0)
                return false;
            first = t_.mid(pos_ + 1, end - pos_ - 1);
            pos_ = end + 1;
        } else {
            qsizetype start = pos_;
            while (pos_ < t_.size() && t_[pos_] != ',' && t_[pos_] != '\r' && t_[pos_] != '\n')
                ++pos_;
            first = t_.mid(start, pos_ - start).trimmed();
        }
        while (pos_ < t_.size() && t_[pos_] == ' ')
            ++pos_;
        if (pos_ >= t_.size() || t_[pos_] != ',')
            return false;
        ++pos_;
        while (pos_ < t_.size() && t_[pos_] == ' ')
            ++pos_;
        // Second field.
        if (pos_ < t_.size() && t_[pos_] == '"') {
            qsizetype close = -1;
            for (qsizetype i = pos_ + 1; i < t_.size(); ++i) {
                if (t_[i] != '"')
                    continue;
                qsizetype j = i + 1;
                while (j < t_.size() && t_[j] == ' ')
                    ++j;
                if (j >= t_.size() || t_[j] == '\r' || t_[j] == '\n') {
                    close = i;
                    break;
                }
            }
            if (close < 0)
                return false;
            second = t_.mid(pos_ + 1, close - pos_ - 1);
            pos_ = close + 1;
        } else {
            qsizetype start = pos_;
            while (pos_ < t_.size() && t_[pos_] != '\r' && t_[pos_] != '\n')
                ++pos_;
            second = t_.mid(start, pos_ - start).trimmed();
            if (second.startsWith(QLatin1String("hex:"), Qt::CaseInsensitive)) {
                QByteArray raw = QByteArray::fromHex(second.mid(4).toLatin1());
                second = DecodeUtf8(raw);
            }
        }
        while (pos_ < t_.size() && t_[pos_] != '\r' && t_[pos_] != '\n')
            ++pos_;
        return true;
    }

private:
    QString t_;
    qsizetype pos_ = 0;
};

// Keys that name a program or a folder or file: an import changes them only
// when the user agrees.
QString guardedKey(const QString &section, const QString &key)
{
    auto is = [](const QString &a, const char *b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; };
    if (is(section, "bmpro") && is(key, "exefile"))
        return QStringLiteral("the program that the terminals' command starts");
    if ((is(section, "Club") && (is(key, "OpeningFile") || is(key, "DuplimateFolder"))) ||
        (is(section, "P2P") && is(key, "Folder")) || (is(section, "Web") && is(key, "Folder")))
        return QStringLiteral("a folder or file that the program uses");
    return {};
}

// The settings an import takes, stored together in one write of the settings
// file: all of them reach it, or (a failure told once) none does.
class ImportedSettings {
public:
    // The value the import leaves for a key: the file's latest, else the store's.
    QString current(const QString &section, const QString &key) const
    {
        for (auto v = values_.crbegin(); v != values_.crend(); ++v)
            if (v->section.compare(section, Qt::CaseInsensitive) == 0 && v->key.compare(key, Qt::CaseInsensitive) == 0)
                return v->value;
        return GetSetting(AppName(), section, key, QString());
    }
    void add(const QString &section, const QString &key, const QString &value)
    {
        // A setting needs a name: a record without one is passed over.
        if (!key.isEmpty())
            values_.append({section, key, value});
    }
    // False (the failure told) when the settings file could not take them.
    bool store(bool *told) const
    {
        if (!App().settings || App().settings->writeGroup(values_))
            return true;
        App().settings->reportFailure(QStringLiteral("ModTalvidor"), __LINE__);
        if (told)
            *told = true;
        return false;
    }

private:
    QList<SettingValue> values_;
};

}  // namespace

bool ImportSettings(const QString &path, bool *failureTold)
{
    if (failureTold)
        *failureTold = false;
    auto bytes = ReadWholeFile(path);
    if (!bytes)
        return false;
    RecordReader rd(DecodeText(*bytes));
    QString section;
    bool sectionTaken = false;
    const QStringList allowed = ExportedSections();
    ImportedSettings taken;
    QString first, second;
    while (!rd.atEnd()) {
        // A record that cannot be read, or a setting before any section,
        // ends the import; what came before it is kept.
        if (!rd.next(first, second)) {
            taken.store(failureTold);
            return false;
        }
        if (first.startsWith('[')) {
            section = first.mid(1, first.size() - 2);
            sectionTaken = false;
            for (const QString &s : allowed)
                if (s.compare(section, Qt::CaseInsensitive) == 0) {
                    section = s;
                    sectionTaken = true;
                }
            continue;
        }
        if (section.isEmpty()) {
            taken.store(failureTold);
            return false;
        }
        if (!sectionTaken)
            continue;  // only the sections the export writes are taken
        const QString what = guardedKey(section, first);
        if (!what.isEmpty()) {
            const QString now = taken.current(section, first);
            if (now != second &&
                App().prompter->message("The settings file would change " + what + " (" + section + "/" +
                                            first + ")\r\nfrom: " + now + "\r\nto: " + second +
                                            "\r\n\r\nDo you want to import this setting?",
                                        Buttons::YesNo, Icon::Question) != Answer::Yes)
                continue;
        }
        taken.add(section, first, second);
    }
    return taken.store(failureTold);
}
