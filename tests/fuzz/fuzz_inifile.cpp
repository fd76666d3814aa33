// Feeds arbitrary bytes to the program's ini file reader ("talvidor.ini")
// and writes it back.
#include "fuzzcommon.h"
#include "core/inifile.h"
#include "core/settingsstore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzFixture &f = Fuzz();
    f.write("talvidor.ini", data, size);
    try {
        ReadIniFile();
        SaveIniSettings();
        ReadIniFile();
    } catch (const ProgramEnded &) {
    }
    return 0;
}
