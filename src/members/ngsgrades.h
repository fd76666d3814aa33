// NGS grades from the EBU members web service: the two requests (one
// member's grade by EBU number, the club's whole list with its password),
// the reading of their XML answers, and the club run that fills the grid's
// Grade and Band cells, checks the members the club list missed one by one
// and writes the comparison report "QV3.txt". Nothing here writes the
// members file; the window's Save does.
#pragma once

#include "core/safefile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class MembersGrid;

// One element of an answer: its name, its text and its child elements.
struct NgsNode {
    QString name;
    QString text;
    QList<NgsNode> children;
};

// The children of the first "response" element of an answer.
struct NgsAnswer {
    enum Status { Ok, LoadFailed, Unexpected };
    Status status = LoadFailed;
    QList<NgsNode> items;
    QString why;  // a failed load's reason, shown after "Load failed" when known
};

// A number as eight digits with leading zeros.
QString EightDigits(double number);
// "/members/api/api-2.0.php?ngr=00000123".
QString NgsMemberPath(double ebuNumber);
// "/members/api/api.php?uid=<club>&pw=<password, percent-encoded>&cm=all".
QString NgsClubPath(const QString &club, const QString &password);
// The EBU site with its scheme (setting P2P/EBUHost, https by default).
QString NgsSiteAddress();

// The most an answer may hold: far more than the list of the largest club.
inline constexpr qsizetype NgsAnswerLimit = 8 * 1024 * 1024;

NgsAnswer ParseNgsAnswer(const QByteArray &xml);
// Asks the service. A request that carries the club's password goes only
// over https (or to this computer itself); it is never logged.
NgsAnswer RequestNgs(const QString &pathAndQuery, bool carriesPassword);

// cmdNGS1: the answer for one member into the list and into the row's Grade
// and Band cells. False when the answer failed ("Load failed" or
// "Unexpected XML format" added).
bool ApplyMemberGrade(MembersGrid &grid, int row, const NgsAnswer &answer, QStringList &list);

// What the club run needs of its window.
struct NgsClubIo {
    std::function<NgsAnswer(const QString &pathAndQuery, bool carriesPassword)> request = RequestNgs;
    std::function<void(const QString &line)> addLine = [](const QString &) {};
    // The one-by-one check: shown with its length, then after each member
    // (the window handles pending events there); true to stop.
    std::function<void(int total)> checkStarts = [](int) {};
    std::function<bool(int done)> checked = [](int) { return false; };
    std::function<void()> checkEnds = [] {};
};

struct NgsClubResult {
    enum End { Done, Failed, NoMembers };
    End end = Failed;
    bool changed = false;      // some Grade or Band cell was written
    bool reportWritten = false;
    SaveResult reportSave;     // how writing QV3.txt went
    QString report;            // the text of QV3.txt (also when a check failed)
};

// cmdNGSall from its third step: empties the grades, sorts the grid by
// number, asks the club list, checks the others one by one, writes
// `reportPath` and sorts the grid back by (sortColumn, sortOrder).
NgsClubResult RunNgsClubQuery(MembersGrid &grid, const QString &club, const QString &password,
                              const QString &reportPath, int sortColumn, int sortOrder, NgsClubIo &io);
