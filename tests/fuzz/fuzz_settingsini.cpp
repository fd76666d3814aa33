// The settings file's reader and writer give back what they were given.
// An input whose first byte is even is a settings file: what is read of it,
// written and read again, is the same tree, written again the same bytes, and
// an unrelated key added changes nothing else. An odd first byte makes the
// rest a list of sections, keys and values of any UTF-16 text: the tree they
// make, written and read, is the same tree.
#include "core/settingsini.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>

namespace {

void Require(bool holds, const char *what, const QByteArray &bytes)
{
    if (holds)
        return;
    std::fprintf(stderr, "%s\n--- written ---\n%s\n", what, bytes.constData());
    std::abort();
}

QString Text(FuzzedDataProvider &in)
{
    const std::string raw = in.ConsumeRandomLengthString(40);
    switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0:
        return QString::fromUtf8(raw.data(), qsizetype(raw.size()));
    case 1:
        return QString::fromLatin1(raw.data(), qsizetype(raw.size()));
    default:
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(raw.data()), qsizetype(raw.size() / 2));
    }
}

void ReadWriteRead(const QByteArray &file)
{
    const SettingsTree tree = ParseSettingsIni(file);
    const QByteArray written = SettingsIniBytes(tree);
    const SettingsTree back = ParseSettingsIni(written);
    Require(back == tree, "read, written and read again: another tree", written);
    Require(SettingsIniBytes(back) == written, "written twice: other bytes", written);
    for (const QString &section : tree.sections())
        for (const auto &k : tree.keys(section))
            Require(back.find(section, k.first) && *back.find(section, k.first) == k.second,
                    "a key read no more", written);

    SettingsTree changed = tree;
    changed.set(QStringLiteral("Fuzz"), QStringLiteral("Unrelated"), QStringLiteral("written"));
    const QByteArray again = SettingsIniBytes(changed);
    const SettingsTree backAgain = ParseSettingsIni(again);
    Require(backAgain == changed, "an unrelated key added changed another", again);
}

void BuildWriteRead(FuzzedDataProvider &in)
{
    SettingsTree tree;
    while (in.remaining_bytes() > 0) {
        const QString section = Text(in);
        const QString key = Text(in);
        const QString value = Text(in);
        if (key.isEmpty())
            continue;  // the store refuses a key without a name
        tree.set(section, key, value);
    }
    const QByteArray written = SettingsIniBytes(tree);
    Require(ParseSettingsIni(written) == tree, "a tree written and read: another tree", written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    if (data[0] % 2 == 0) {
        ReadWriteRead(QByteArray(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1)));
    } else {
        FuzzedDataProvider in(data + 1, size - 1);
        BuildWriteRead(in);
    }
    return 0;
}
