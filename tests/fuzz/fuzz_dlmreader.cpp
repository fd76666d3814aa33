// Feeds arbitrary bytes to the Duplimate hand-record reader. Any crash or
// sanitizer report is a fault; so is a stored deal that is not 26 letters
// "a" to "p", a board stored beyond the session's boards, or a limit that rose.
#include "engine/sessionstate.h"
#include "hands/dlmreader.h"
#include "hands/handrecords.h"
#include "hands/handsheet.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int limit = data[0];  // the session's boards, 0 to 255
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
    std::vector<DealRecord> hands(2);
    int played = limit;
    DlmReader reader;
    reader.read(bytes, hands, played);
    if (played > limit)
        std::abort();
    for (std::size_t b = 0; b < hands.size(); ++b) {
        const QString &deal = hands[b].Deal;
        if (deal.isEmpty())
            continue;
        CardHolders h{};
        if (b == 0 || static_cast<int>(b) > limit || !HoldersFromDeal(deal, h) || DealFromHolders(h) != deal)
            std::abort();
        DiagramOf(deal);
    }
    return 0;
}
