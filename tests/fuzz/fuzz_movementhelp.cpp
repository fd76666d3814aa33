// Feeds arbitrary bytes to the movement help text reader: the file found for
// a movement, read and split into lines as the help window does, and its
// mark-up lines.
#include "fuzzcommon.h"
#include "core/codec.h"
#include "movements/ui/movementhelpwindow.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzFixture &f = Fuzz();
    // The help text is looked for only beside a movement that exists.
    static const bool movement = [&f] {
        f.write("movement/FUZZ.CTM", nullptr, 0);
        return true;
    }();
    (void)movement;
    f.write("movement/help/FUZZ.CTM", data, size);
    const QString found = FindMovementHelpFile(f.dir.path() + "/movement/FUZZ.CTM");
    QFile file(found);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    QStringList lines = DecodeText(file.read(256 * 1024)).split(QStringLiteral("\n"));
    for (QString &l : lines)
        if (l.endsWith('\r'))
            l.chop(1);
    ParseMovementHelp(lines, QColor(0, 0, 0));
    return 0;
}
