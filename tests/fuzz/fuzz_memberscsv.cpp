// Feeds arbitrary bytes to the members list imports (the csv import in both
// modes, the Scorebridge players list and the BridgeWebs list; the first byte
// chooses), then saves what an import gave as the members file and reads it
// back. Any crash or sanitizer report is a fault; so is a field that does not
// come back as the import gave it, or one the file could not keep unchanged.
#include "fuzzcommon.h"
#include "core/codec.h"
#include "members/memberscsv.h"
#include "members/membersfile.h"

#include <cstdlib>

namespace {

// What an import may hand on: no control character, no comma, no leading
// blank or quote, and only characters of the file's code page.
bool Keepable(const QString &field)
{
    if (!field.isEmpty() && (field[0] == ' ' || field[0] == '"'))
        return false;
    for (QChar c : field)
        if (c.unicode() < 32 || c == ',')
            return false;
    return FirstCharacterNotHeld(field) < 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    FuzzFixture &f = Fuzz();
    f.prompter.clear();
    const QByteArray bytes = FuzzFixture::bytes(data + 1, size - 1);
    MembersTable saved;
    saved.NumMembers = 3;
    saved.clear(13, 3);
    saved.setCell(2, 1, QStringLiteral("Ann"));
    saved.setCell(3, 1, QStringLiteral("Lee"));
    saved.setCell(3, 3, QStringLiteral("Ray"));
    MembersImport import;
    switch (data[0] % 4) {
    case 0: import = ImportMembersCsv(bytes, saved, true); break;
    case 1: import = ImportMembersCsv(bytes, saved, false); break;
    case 2: import = ImportScorebridgeCsv(bytes); break;
    default: import = ImportBridgeWebsCsv(bytes); break;
    }
    if (!import.ok)
        return 0;
    if (import.rows < 1 || import.rows >= 5000 || import.table.NumMembers < import.rows)
        std::abort();
    for (int r = 1; r <= import.rows; ++r)
        for (int c = 1; c <= 13; ++c)
            if (!Keepable(import.table.cell(c, r)))
                std::abort();

    MembersTable &m = TheMembers();
    m = MembersTable();
    m.MembersPath = f.dir.path() + "/Membersh.dat";
    try {
        if (!SaveMembersFile(import.table, import.rows, 13, QStringLiteral("15/12/2024")))
            std::abort();
        LoadMembersFile();
    } catch (const ProgramEnded &) {
        std::abort();
    }
    if (m.MembersUnreadable || m.NumMembers != import.rows || !f.prompter.texts().isEmpty())
        std::abort();
    for (int r = 1; r <= import.rows; ++r)
        for (int c = 1; c <= 13; ++c)
            if (m.cell(c, r) != import.table.cell(c, r))
                std::abort();
    return 0;
}
