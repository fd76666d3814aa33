// Feeds arbitrary bytes to the movement reader and everything that works on
// the tables it fills; any crash, hang or sanitizer report is a fault.
#include "engine/sessionstate.h"
#include "movements/movementfile.h"
#include "movements/movetexts.h"
#include "core/prompter.h"
#include "core/appcontext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// Lives for the whole run, because the AppContext handed to SetApp holds a pointer to this
// prompter and paths inside this temporary folder.
struct Fixture {
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    QString path;

    Fixture()
    {
        QDir().mkpath(dir.path() + "/movement");
        path = dir.path() + "/movement/FUZZ.CTM";
        AppContext ctx;
        ctx.appFolder = dir.path();
        ctx.resFolder = dir.path() + "/RES";
        ctx.prompter = &prompter;
        SetApp(ctx);
    }
};

Fixture &TheFixture()
{
    // Built on the first input only; later inputs overwrite the same FUZZ.CTM.
    static Fixture f;
    return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fixture &f = TheFixture();
    {
        // The inner block closes the file, flushing its bytes before LoadMovement opens the path.
        QFile file(f.path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }
    f.prompter.clear();

    SessionState s;
    // The first load runs with no tables, just to learn NumSets; the second runs with the table
    // count taken from it.
    s.NumTables = 0;
    if (!LoadMovement(s, f.path))
        return 0;
    // A negative count becomes 0 and a huge one MaxMovementSets; 7 sets give 7 tables and 14
    // pairs.
    s.NumTables = std::clamp(s.NumSets, 0, MaxMovementSets);
    s.NumPairs = 2 * s.NumTables;
    if (!LoadMovement(s, f.path))
        return 0;
    s.BoardsPerRound = 1;
    s.NumBoards = s.NumSets;
    s.DimSessionArrays();
    ReloadMovementPairs(s);
    // The calls below pass round 1 and NumRounds, so at least one round must exist.
    if (MovementDamaged(s) || s.NumRounds < 1)
        return 0;
    MoveTextTable texts;
    BuildTableMoveTexts(s, texts);
    AllMoveInfo(s, texts);
    int pair = 0;
    bool switched = false;
    for (int t = 1; t <= s.NumTables; ++t) {
        GetStatPair(s, t, pair, switched);
        WhereTo(s, t, 1, 1);
        WhereTo(s, t, s.NumRounds, 0);
        BoardsTo(s, t, t, 1, s.NumRounds);
    }
    int distance = 0;
    QString text;
    GetMovementText(s, distance, text);
    return 0;
}
