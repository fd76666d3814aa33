// Feeds arbitrary bytes to the reader of the update information file.
#include "fuzzcommon.h"
#include "shell/updateinfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz();
    ReadUpdateInformation(FuzzFixture::bytes(data, size));
    return 0;
}
