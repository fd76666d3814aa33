// The calls the members subsystem makes into subsystems above it: the EBU
// reference tables and searches (EBU), the BridgeWebs window and the e-mail
// to members (publishing). Each is null until its subsystem installs it; the
// members window then behaves as for a club without the EBU files, and keeps
// the command that needs a missing service disabled.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class QWidget;
struct MembersTable;

// One record of the EBU members list.
struct EbuMemberRecord {
    qint32 EBUNumber = 0;
    QString FirstName;
    QString Surname;
    QString CountyCode;
    QString TownOrPostcode;
    QString RankCode;
};

// A two-column code table, rows 1 to n: (code, name).
using CodeNameList = QList<QPair<QString, QString>>;

struct MembersHooks {
    // EBUFiles(0).Found: the EBU members list is loaded.
    std::function<bool()> ebuMembersFound;
    // EBUFiles(2).Found: the rank codes are loaded (rank names are shown).
    std::function<bool()> rankCodesFound;
    // LookupCodeName(code, RankCodes) and LookupCodeName(code, CountyNames).
    std::function<QString(const QString &code)> rankName;
    std::function<QString(const QString &code)> countyName;
    // RankCodes rows 1 to n and RankChoices rows 1 to NumRankChoices.
    std::function<CodeNameList()> rankCodes;
    std::function<CodeNameList()> rankChoices;
    // NumEBUMembers and the record at a position 1 to NumEBUMembers.
    std::function<int()> numEbuMembers;
    std::function<EbuMemberRecord(int position)> ebuMember;
    // SearchEBUMembers: writes EBUMatches (and LookupResult "NO CHANGE") of
    // TheLookupRequest(); count -1 for an empty key, 0 for no match.
    std::function<void(const QString &firstName, const QString &key, const QString &heldNumber, int &count,
                       int &best, bool lookupAll)>
        searchEbuMembers;
    // UpdateMemberRanks(table, rows, false): column 10 from the EBU list.
    std::function<void(MembersTable &table, int rows)> updateMemberRanks;
    // The "&EBU" menu's "&Download EBU database", writing progress lines.
    std::function<void(QWidget *parent, const std::function<void(const QString &)> &addLine)> downloadEbuDatabase;

    // Publishing: shows the BridgeWebs window modally in the mode "Export" or
    // "Import"; the members list it downloaded in this showing (BWMembersData,
    // lines joined by "~"), empty when none.
    std::function<QString(QWidget *parent, const QString &mode)> showBridgeWebs;
    // Publishing: "Email All Members" from the saved members table.
    std::function<void(QWidget *parent)> emailMembers;
};

MembersHooks &TheMembersHooks();
