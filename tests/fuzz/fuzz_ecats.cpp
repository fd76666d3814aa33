// Feeds arbitrary bytes to the Ecats import as its three files (the event,
// pairs and results files, split at the first two lines that hold only
// "#####"). Any crash, hang or sanitizer report is a fault; so is a section
// imported beyond the program's own limits, or a failed import that changed
// the open session or left a file behind.
#include "fuzzcommon.h"
#include "ebu/ecatsimport.h"
#include "engine/sessionstate.h"

#include <QDirIterator>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzFixture &f = Fuzz();
    const QByteArray input = FuzzFixture::bytes(data, size);
    QList<QByteArray> parts;
    qsizetype from = 0;
    for (int k = 0; k < 2; ++k) {
        const qsizetype at = input.indexOf("\n#####\n", from);
        if (at < 0)
            break;
        parts << input.mid(from, at - from);
        from = at + 7;
    }
    parts << input.mid(from);
    while (parts.size() < 3)
        parts << QByteArray();

    // A fresh folder each time: a repaired file leaves its backup behind.
    QDir(f.dir.path() + "/export").removeRecursively();
    QDir(f.dir.path() + "/RES").removeRecursively();
    const char *names[3] = {"export/C1.txt", "export/P1.txt", "export/R1.txt"};
    for (int i = 0; i < 3; ++i)
        f.write(QString::fromLatin1(names[i]), reinterpret_cast<const uint8_t *>(parts[i].constData()),
                size_t(parts[i].size()));

    SessionState s;
    s.NumSections = 1;
    s.CurSection = 1;
    s.SessionTitle = QStringLiteral("Open session");
    s.SessionDate = QDate(2026, 11, 28);
    App().session = &s;
    const QString cPath = f.dir.path() + "/export/C1.txt";
    int result = -1;
    try {
        result = ImportEcats(s, [&cPath](const QString &proposed) {
            return proposed == QLatin1String("C.txt") ? cPath : QString();
        }, QString());
    } catch (const ProgramEnded &) {
    }
    App().session = nullptr;
    if (result == 0) {
        if (s.NumSections != 2 || s.NumBoards < 1 || s.NumBoards > 99 || s.NumPairs < 2 || s.NumPairs > 128 ||
            s.NumTables * 2 != s.NumPairs || s.TravRows > s.NumTables)
            std::abort();
    } else if (s.NumSections != 1 || s.SessionTitle != QLatin1String("Open session")) {
        std::abort();
    } else {
        // A refused or cancelled import saves nothing.
        QDirIterator saved(f.dir.path() + "/RES", QDir::Files, QDirIterator::Subdirectories);
        if (saved.hasNext())
            std::abort();
    }
    return 0;
}
