// Feeds arbitrary bytes to the reader of "news.ini", the newspaper summary's
// days, then writes the flags read and reads them again. Any crash or
// sanitizer report is a fault; so are flags that do not come back as written.
#include "fuzzcommon.h"
#include "submission/newsdays.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzFixture &f = Fuzz();
    f.write(QStringLiteral("news.ini"), data, size);
    try {
        LoadNewsDays();
        const NewsDaysTable read = TheNewsDays();
        WriteNewsIni();
        TheNewsDays() = NewsDaysTable();
        f.prompter.clear();
        LoadNewsDays();
        if (!f.prompter.texts().isEmpty())
            std::abort();
        for (int t = 1; t <= 2; ++t)
            for (int d = 1; d <= 7; ++d)
                if (TheNewsDays().NewsDays[t][d] != read.NewsDays[t][d])
                    std::abort();
        NewsDayIncluded(QDate(2026, 11, 28));
    } catch (const ProgramEnded &) {
    }
    return 0;
}
