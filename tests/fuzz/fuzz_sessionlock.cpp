// Feeds arbitrary bytes to the session lock file reader: the scrambled
// password and date fields, and the question they lead to.
#include "fuzzcommon.h"
#include "engine/enginehooks.h"
#include "engine/resultsfile.h"
#include "engine/sessionlock.h"
#include "engine/sessionstate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzFixture &f = Fuzz();
    SessionState s;
    s.SessionDate = QDate(2026, 12, 14);
    s.CurSection = 1;
    BuildResultsFileName(s);
    f.write(SessionLockFilePath(s).mid(f.dir.path().size() + 1), data, size);
    TheEngineHooks().askSessionPassword = [](const QString &) { return QStringLiteral("Tiger"); };
    try {
        UnlockSession(s);
    } catch (const ProgramEnded &) {
    }
    return 0;
}
