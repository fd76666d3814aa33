// Feeds arbitrary bytes to the favourite movements reader ("favours.dat").
#include "fuzzcommon.h"
#include "setup/movementlist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzFixture &f = Fuzz();
    const QString path = f.write("favours.dat", data, size);
    try {
        ReadFavouritesFile(path);
        LoadFavourites();
    } catch (const ProgramEnded &) {
    }
    return 0;
}
