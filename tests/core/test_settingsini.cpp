// The settings file's own reader and writer: every tree comes back whole, and
// the files agree with Qt's QSettings INI form both ways, so files written by
// earlier versions read the same and files written now still read in QSettings.
#include "core/settingsini.h"

#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iterator>

namespace {

// Characters that each need care somewhere: escapes, quoting, separators,
// comment and section marks, "%" and "@", hex digits after an escape, blanks,
// Latin-1, beyond Latin-1, stored as surrogate pairs, U+FEFF (which a UTF-8
// decoder takes for a byte-order mark where a run of text begins: QSettings
// writes it in a value as it is, also right after an escape, a quote or a
// backslash) and "/" (a backslash in a name). Outside the trees QSettings can
// write: a "/" in a key, which it takes for a subkey, and halves of surrogate
// pairs on their own.
QString RandomText(QRandomGenerator &rng, int maxLength, bool forName, bool forQSettings)
{
    // What may stand right before a U+FEFF in a value: an escape, a quote,
    // a backslash, a separator, a blank.
    static const QString beforeMark[] = {"\t", "\"", "\\", "\x01", "\n", ",", ";", " ", "="};
    static const QString pool = QString::fromUtf8(" \t\r\n\x01\x07\x1f\"\\,;=[]%@#/.-_0123456789aAfFxXuUzZ"
                                                  "é£–“ÿ€\u0100\u4e2d\U0001F0A1\uFEFF");
    static const QString namePool = QString::fromUtf8(" ,;=[]%@#/.-_09aAfFuUzZé€\u4e2d\uFEFF");
    const QString &chars = forName ? namePool : pool;
    const int length = int(rng.bounded(maxLength + 1));
    QString out;
    while (out.size() < length) {
        const qsizetype i = rng.bounded(chars.size());
        // Keep surrogate pairs whole.
        if (chars.at(i).isLowSurrogate())
            continue;
        if (forQSettings && forName && chars.at(i) == u'/')
            continue;
        out += chars.at(i);
        if (chars.at(i).isHighSurrogate())
            out += chars.at(i + 1);
    }
    if (rng.bounded(8) == 0)
        out.prepend(rng.bounded(2) ? u'@' : u' ');
    if (!forName && rng.bounded(8) == 0)
        out.prepend(QChar(0xFEFF));
    if (!forName && rng.bounded(4) == 0) {
        qsizetype at = rng.bounded(out.size() + 1);
        if (at > 0 && at < out.size() && out.at(at).isLowSurrogate())
            --at;  // keep a surrogate pair whole
        out.insert(at, beforeMark[rng.bounded(int(std::size(beforeMark)))] + QChar(0xFEFF));
    }
    if (!forName && rng.bounded(12) == 0)
        out += QChar(0);
    if (!forQSettings && rng.bounded(16) == 0)
        out.insert(rng.bounded(out.size() + 1), QChar(char16_t(0xD800 + rng.bounded(0x800))));
    return out;
}

SettingsTree RandomTree(QRandomGenerator &rng, bool forQSettings)
{
    SettingsTree t;
    const int sections = int(rng.bounded(1, 5));
    for (int s = 0; s < sections; ++s) {
        QString section = RandomText(rng, 8, true, forQSettings);
        // QSettings takes a slash for a subsection and a name of no letters for none.
        if (section.trimmed().isEmpty() || (forQSettings && section.contains(u'/')))
            section = QStringLiteral("S") + QString::number(s);
        if (rng.bounded(10) == 0)
            section = QStringLiteral("General");
        const int keys = int(rng.bounded(1, 6));
        for (int k = 0; k < keys; ++k) {
            QString key = RandomText(rng, 8, true, forQSettings).trimmed();
            if (key.isEmpty())
                key = QStringLiteral("k") + QString::number(k);
            QString value = RandomText(rng, 24, false, forQSettings);
            if (forQSettings)
                value.remove(QChar(0));  // QSettings wraps such a text in a form of its own
            if (!t.find(section, key))
                t.set(section, key, value);
        }
    }
    return t;
}

QString Dump(const SettingsTree &t)
{
    QString out;
    for (const QString &s : t.sections())
        for (const auto &k : t.keys(s))
            out += "[" + s + "] " + k.first + "=" + k.second.toHtmlEscaped() + "\n";
    return out;
}

}  // namespace

TEST(SettingsIni, EveryTreeComesBackWhole)
{
    QRandomGenerator rng(20260309);
    for (int round = 0; round < 2000; ++round) {
        const SettingsTree tree = RandomTree(rng, false);
        const QByteArray bytes = SettingsIniBytes(tree);
        const SettingsTree back = ParseSettingsIni(bytes);
        ASSERT_TRUE(back == tree) << "round " << round << "\n" << bytes.toStdString() << "\nwas\n"
                                  << Dump(tree).toStdString() << "read\n" << Dump(back).toStdString();
        // Written again, the same bytes.
        ASSERT_EQ(SettingsIniBytes(back), bytes) << round;
    }
}

// Whatever QSettings wrote reads the same here, and what is written here
// reads the same in QSettings.
TEST(SettingsIni, FilesAgreeWithQSettingsBothWays)
{
    QTemporaryDir dir;
    QRandomGenerator rng(1214);
    for (int round = 0; round < 100; ++round) {
        const SettingsTree tree = RandomTree(rng, true);
        // Each file once: QSettings keeps what it read of a file for a while.
        const QString theirs = dir.filePath(QStringLiteral("theirs%1.ini").arg(round));
        {
            QSettings q(theirs, QSettings::IniFormat);
            for (const QString &s : tree.sections())
                for (const auto &k : tree.keys(s))
                    q.setValue(s + "/" + k.first, k.second);
            q.sync();
            ASSERT_EQ(q.status(), QSettings::NoError);
        }
        QFile f(theirs);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const SettingsTree read = ParseSettingsIni(bytes);
        ASSERT_TRUE(read == tree) << "round " << round << "\n" << bytes.toStdString() << "\nwas\n"
                                  << Dump(tree).toStdString() << "read\n" << Dump(read).toStdString();

        const QString ours = dir.filePath(QStringLiteral("ours%1.ini").arg(round));
        QFile out(ours);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(SettingsIniBytes(tree));
        out.close();
        QSettings q(ours, QSettings::IniFormat);
        ASSERT_EQ(q.status(), QSettings::NoError) << round;
        QStringList expected;
        for (const QString &s : tree.sections())
            for (const auto &k : tree.keys(s))
                expected << s + "/" + k.first;
        expected.sort();
        QStringList keys = q.allKeys();
        keys.sort();
        ASSERT_EQ(keys, expected) << round << "\n" << SettingsIniBytes(tree).toStdString();
        for (const QString &s : tree.sections())
            for (const auto &k : tree.keys(s))
                ASSERT_EQ(q.value(s + "/" + k.first).toString(), k.second) << round << " " << k.first.toStdString();
    }
}

// Files typed or mended by hand.
TEST(SettingsIni, HandWrittenFilesReadAsQSettingsReadsThem)
{
    const struct {
        const char *file;
        const char *section;
        const char *key;
        const char *value;  // nullptr: absent
    } cases[] = {
        {"[Club]\r\nName=Bridge Club\r\n", "Club", "Name", "Bridge Club"},
        {"\xEF\xBB\xBF[Club]\nName = padded  \n", "Club", "Name", "padded"},
        {"[Club]\nName=\"  kept  \"\n", "Club", "Name", "  kept  "},
        {"[Club]\nName=a, b ,c\n", "Club", "Name", "a,b,c"},
        {"[Club]\nName=x ; a comment\n", "Club", "Name", "x"},
        {"; first\n[Club]\n; Name=no\nName=yes\n", "Club", "Name", "yes"},
        {"[Club]\nName=one\nName=two\n", "Club", "Name", "two"},
        {"[Club]\nName=one\n[Boards]\nMin=20\n[Club]\nMax=30\n", "Club", "Name", "one"},
        {"[Club]\nName=one\n[Boards]\nMin=20\n[Club]\nMax=30\n", "Club", "Max", "30"},
        {"[Club]\nName=split \\\nline\n", "Club", "Name", "split line"},
        {"[Club]\nName=\"two\nlines\"\n", "Club", "Name", "two\nlines"},
        {"[Club]\nName=@@at\n", "Club", "Name", "@at"},
        {"[Club]\nName=@String(text)\n", "Club", "Name", "text"},
        {"[Club]\nName=@Invalid()\n", "Club", "Name", ""},
        {"[Club]\nName=tab\\there \\x41\\102\n", "Club", "Name", "tab\there AB"},
        {"[Club]\nnot a setting\nName=still read\n", "Club", "Name", "still read"},
        {"[Club\nName=unclosed\n", "Club", "Name", "unclosed"},
        {"[My%20Club]\nThe%20Name=x\n", "My Club", "The Name", "x"},
        {"[General]\nName=outside\n", "General", "Name", nullptr},
        {"[%General]\nName=inside\n", "General", "Name", "inside"},
        {"Name=before any section\n[Club]\n", "Club", "Name", nullptr},
        {"[Club]\nName=caf\xC3\xA9\n", "Club", "Name", "caf\xC3\xA9"},
        {"[Club]\n=no key\n", "Club", "", nullptr},
        {"", "Club", "Name", nullptr},
    };
    QTemporaryDir dir;
    int n = 0;
    for (const auto &c : cases) {
        const QByteArray bytes(c.file);
        const SettingsTree tree = ParseSettingsIni(bytes);
        const QString *got = tree.find(QString::fromUtf8(c.section), QString::fromUtf8(c.key));
        if (!c.value) {
            EXPECT_EQ(got, nullptr) << c.file;
            continue;
        }
        ASSERT_NE(got, nullptr) << c.file;
        EXPECT_EQ(*got, QString::fromUtf8(c.value)) << c.file;
        // QSettings agrees.
        const QString path = dir.filePath(QStringLiteral("hand%1.ini").arg(++n));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        const QVariant v = QSettings(path, QSettings::IniFormat)
                               .value(QString::fromUtf8(c.section) + "/" + QString::fromUtf8(c.key));
        const QString theirs = v.typeId() == QMetaType::QStringList ? v.toStringList().join(',') : v.toString();
        EXPECT_EQ(theirs, QString::fromUtf8(c.value)) << c.file;
    }
}

TEST(SettingsIni, SectionsAndKeysMatchWithoutRegardToCase)
{
    SettingsTree t;
    t.set("Club", "Name", "one");
    t.set("CLUB", "NAME", "two");
    t.set("club", "Max", "3");
    ASSERT_EQ(t.sections(), QStringList{"Club"});
    ASSERT_EQ(t.keys("cLuB").size(), 2);
    EXPECT_EQ(t.keys("club")[0], qMakePair(QString("Max"), QString("3")));
    EXPECT_EQ(t.keys("club")[1], qMakePair(QString("Name"), QString("two")));
    EXPECT_TRUE(t.remove("CLUB", "max"));
    EXPECT_FALSE(t.remove("Club", "Max"));
    EXPECT_TRUE(t.remove("club", "name"));
    EXPECT_TRUE(t.sections().isEmpty());
    EXPECT_EQ(t.find("Club", "Name"), nullptr);
}

// A value is written back in the form the file gave it, unless that form did
// not end of itself (the file ended inside quotes or after a backslash, or
// the form ends in an escaped carriage return): the line end written after
// it, and the line after that, would then be taken into it, so it is written
// as its text instead.
TEST(SettingsIni, AValueKeepsItsFormOnlyWhereTheFormEndsOfItself)
{
    const struct {
        const char *file;
        const char *value;  // as read
        bool formKept;
    } cases[] = {
        {"[Club]\nA=caf\xe9", "caf\xEF\xBF\xBD", true},
        {"[Club]\nA=\"  padded  \"  ; note\n", "  padded  ", true},
        {"[Club]\nA=@ByteArray(x)\r\n", "x", true},
        {"[Club]\nA=\"open", "open", false},
        {"[Club]\nA=\"open\nB=1", "open\nB=1", false},
        {"[Club]\nA=end\\", "end", false},
        {"[Club]\nA=end\\\n", "end", true},
        {"[Club]\nA=x\\\r\r\nB=y\n", "x", false},
    };
    for (const auto &c : cases) {
        SettingsTree tree = ParseSettingsIni(c.file);
        ASSERT_NE(tree.find("Club", "A"), nullptr) << c.file;
        EXPECT_EQ(*tree.find("Club", "A"), QString::fromUtf8(c.value)) << c.file;
        tree.set("Club", "Z", "written after it");
        const QByteArray bytes = SettingsIniBytes(tree);
        const SettingsTree back = ParseSettingsIni(bytes);
        EXPECT_TRUE(back == tree) << c.file << "\n" << bytes.toStdString();
        const QByteArray form = QByteArray(c.file).mid(QByteArray(c.file).indexOf('=') + 1).split(';')[0];
        EXPECT_EQ(bytes.contains(form.trimmed()), c.formKept) << c.file << "\n" << bytes.toStdString();
    }
}
