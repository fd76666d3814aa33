// Feeds arbitrary bytes to the opening message reader (rich text or plain).
#include "fuzzcommon.h"
#include "shell/ui/openingmessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzFixture &f = Fuzz();
    const QString path = f.write("message.rtf", data, size);
    QString html, error;
    ReadOpeningMessage(path, html, error);
    return 0;
}
