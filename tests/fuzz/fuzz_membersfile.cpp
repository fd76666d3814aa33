// Feeds arbitrary bytes to the members file reader ("Membersh.dat") and
// writes back what it read; any crash, hang or sanitizer report is a fault.
#include "fuzzcommon.h"
#include "members/membersfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzFixture &f = Fuzz();
    MembersTable &m = TheMembers();
    m = MembersTable();
    m.MembersPath = f.write("Membersh.dat", data, size);
    try {
        LoadMembersFile();
        // What was read must write back as a members file.
        const int columns = m.Members.isEmpty() ? 13 : int(m.Members.size()) - 1;
        m.MembersPath = f.dir.path() + "/again.dat";
        SaveMembersFile(m, m.NumMembers, columns, m.MembersDate);
    } catch (const ProgramEnded &) {
    }
    return 0;
}
