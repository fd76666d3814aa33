// A small EBU members list installed through the members hooks, searched the
// way the EBU tables search it (surname pattern without regard to case, the
// held number first, then the first name), for the lookup tests.
#pragma once

#include "core/textutil.h"
#include "members/ebulookup.h"
#include "members/membersfile.h"
#include "members/membershooks.h"

#include <vector>

// Constructing one overwrites entries in the global hooks table with lambdas that read its own
// records, and destroying it puts the earlier table back. A search leaves its matches in
// TheLookupRequest(), while the count and the best row go back through the reference arguments.
// The lambdas capture this object's address, so it must stay in place and outlive every lookup
// made through the hooks.
struct FakeEbuList {
    std::vector<EbuMemberRecord> records;  // positions 1 upwards
    // Filled before the constructor body runs, so it holds the hooks as they were before the fake
    // ones go in.
    MembersHooks saved = TheMembersHooks();

    explicit FakeEbuList(std::vector<EbuMemberRecord> list) : records(std::move(list))
    {
        auto &h = TheMembersHooks();
        h.ebuMembersFound = [] { return true; };
        h.rankCodesFound = [] { return true; };
        h.rankName = [](const QString &code) {
            return code == "20" ? QString("Club Master") : code == "1" ? QString("Unknown") : code;
        };
        h.countyName = [](const QString &code) { return code == "ESX" ? QString("Essex") : code; };
        h.rankCodes = [] { return CodeNameList{{"20", "Club Master"}, {"30", "District Master"}, {"1", "Unknown"}}; };
        h.rankChoices = [] { return CodeNameList{{"20", "Club Master"}, {"30", "District Master"}}; };
        h.numEbuMembers = [this] { return int(records.size()); };
        h.ebuMember = [this](int pos) {
            return pos >= 1 && pos <= int(records.size()) ? records[pos - 1] : EbuMemberRecord();
        };
        h.searchEbuMembers = [this](const QString &first, const QString &key, const QString &held, int &count,
                                    int &best, bool lookupAll) {
            // An empty key leaves -1, which differs from the 0 of a search without matches.
            // Neither case touches best or the request.
            count = -1;
            if (key.isEmpty())
                return;
            // The 0 in front makes the matches count from 1: "Lee" in the sample list gives {0, 1,
            // 2} and a count of 2.
            QList<int> matches{0};
            for (int i = 0; i < int(records.size()); ++i)
                if (MatchesLike(records[i].Surname.toUpper(), key.toUpper()))
                    matches << i + 1;
            count = int(matches.size()) - 1;
            if (count == 0)
                return;
            auto &q = TheLookupRequest();
            q.EBUMatches = matches;
            const double h = Val(held);
            // A held number wins over the first name, but only among the surname matches. In a
            // whole-list run it also answers the request with "NO CHANGE".
            if (h > 0)
                for (int e = 1; e <= count; ++e)
                    if (records[matches[e] - 1].EBUNumber == h) {
                        best = e;
                        if (lookupAll)
                            q.LookupResult = "NO CHANGE";
                        return;
                    }
            // Row 1 stands unless some first name contains the one sought; "Ann" would also fit
            // "Anne", so list order decides.
            best = 1;
            for (int e = 1; e <= count; ++e)
                if (records[matches[e] - 1].FirstName.toUpper().contains(first.toUpper())) {
                    best = e;
                    break;
                }
        };
        h.updateMemberRanks = [this](MembersTable &t, int rows) {
            for (int r = 1; r <= rows; ++r) {
                // Column 8 holds the number and column 10 takes the code. Without a number above 0
                // the code is blanked; a number not in the list gets "1".
                const double e = Val(t.cell(8, r));
                QString code;
                if (e > 0) {
                    code = "1";
                    for (const auto &rec : records)
                        if (rec.EBUNumber == e) {
                            code = rec.RankCode;
                            break;
                        }
                }
                t.setCell(10, r, code);
            }
        };
    }
    ~FakeEbuList() { TheMembersHooks() = saved; }
};

inline std::vector<EbuMemberRecord> SampleEbuList()
{
    // Two Lees test the choice between equal surnames, and Grey and Green share an initial but no
    // surname.
    return {{1001, "Ann", "Lee", "ESX", "Lewes", "20"},   {1002, "Anne", "Lee", "ESX", "Hove", "30"},
            {2001, "Tom", "Grey", "KEN", "Deal", "20"},   {2002, "Sue", "Green", "KEN", "Deal", "0"},
            {7, "Bob", "Gale", "SRY", "Epsom", "20"}};
}
