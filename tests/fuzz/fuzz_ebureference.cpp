// Feeds arbitrary bytes to the readers of the EBU reference files: the same
// bytes as the members list, the county names and the rank codes. Any crash
// or sanitizer report is a fault; so is a table whose count disagrees with
// what it holds, a number the index cannot find, or a control character in
// any name or code.
#include "fuzzcommon.h"
#include "ebu/ebufiles.h"
#include "ebu/ebureference.h"

#include <cstdlib>

namespace {

bool HasControl(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() < 32)
            return true;
    return false;
}

void CheckCodes(const CodeTable &t)
{
    for (const auto &row : t.rows)
        if (HasControl(row.first) || HasControl(row.second))
            std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzFixture &f = Fuzz();
    TheEbuFiles() = EbuFiles();
    SetEbuFilePaths();
    for (int i = 0; i < 3; ++i) {
        const QString path = TheEbuFiles().EBUFiles[i].LocalPath;
        f.write(path.mid(path.lastIndexOf('/') + 1), data, size);
        TheEbuFiles().EBUFiles[i].Found = -1;
    }
    try {
        ReadEBUFiles();
    } catch (const ProgramEnded &) {
    }
    const EbuTables &t = TheEbuTables();
    if (t.NumEBUMembers < 0 || size_t(t.NumEBUMembers) + 1 != t.EBUMembers.size())
        std::abort();
    for (int i = 1; i <= t.NumEBUMembers; ++i) {
        const EBUMemberRecord &r = t.EBUMembers[size_t(i)];
        if (HasControl(r.FirstName) || HasControl(r.Surname) || HasControl(r.CountyCode) ||
            HasControl(r.TownOrPostcode) || HasControl(r.RankCode))
            std::abort();
        const int at = FindEBUMember(r.EBUNumber);
        if (at < 1 || at > i || t.EBUMembers[size_t(at)].EBUNumber != r.EBUNumber)
            std::abort();
    }
    CheckCodes(t.CountyNames);
    CheckCodes(t.RankCodes);
    CheckCodes(t.RankChoices);
    if (t.NumRankChoices != t.RankChoices.lastRow())
        std::abort();
    return 0;
}
