// The terminal options record: what the terminals show and ask at the tables
// and how the control software is run. Two copies live for the program's run
// (TerminalState): the session's options and the club defaults kept in the
// settings section "bmpro". Flags hold -1 (on) or 0 (off).
#pragma once

#include <QList>
#include <QString>

struct BMOptionsRec {
    int AutopowerOffTime = 0;           // byte, 5 to 60 seconds
    int AutoShutDownBPC = 0;
    int BoardOrderVerification = 0;
    int EnterResultsMethod = 0;         // byte: 0 "+, - or =", 1 tricks won
    int GroupSections = 0;
    int IntermediateResults = 0;
    int LeadCard = 0;
    int MaximumResults = 0;             // 0 unlimited, else 1 to 127
    int MemberNumbers = 0;
    int MemberNumbersNoBlankEntry = 0;  // the inverse of "Allow a blank entry"
    int TreatNotPlayedAsAverage = 0;    // store key "NotPlayedAsAverage"
    int RepeatResults = 0;
    int ResetBridgemates = 0;           // no Settings column: Tables.UpdateFromRound 998
    int ScorePoints = 0;                // byte: 0 North-South, 1 declarer
    int ShowContract = 0;               // byte: 0 symbols, 1 letters
    int ShowOwnResult = 0;
    int ShowPairNumbers = 0;
    int ShowPercentage = 0;
    int ShowResults = 0;
    int StartMinimized = 0;             // no Settings column
    int VerificationTime = 0;           // byte, 1 to 7 seconds
    int BM2AutoBoardNumber = 0;
    int BM2AutoShowScoreRecap = 0;
    int BM2ValidateLeadCard = 0;
    int BM2NumberEntryEachRound = 0;    // only a database's Settings row sets it
    int BM2NumberEntryPreloadValues = 0;
    int BM2ConfirmNP = 0;
    int BM2EnterHandrecord = 0;
    int BM2FirstBoardManually = 0;
    int BM2NameSource = 0;              // byte: 1, or 2 when names come from this program
    int BM2NewPin = 0;                  // no Settings column
    int BM2TDCall = 0;
    int BM2NextSeatings = 0;
    int BM2PairNumberEntry = 0;         // 0, 1, 2
    QString BM2PINcode;                 // the director's PIN, at most 4 characters
    int BM2Ranking = 0;                 // byte: 0, 1, 2
    int BM2GameSummary = 0;
    int BM2SummaryPoints = 0;           // byte: 0 match points, 1 percentage
    int BM2RemainingBoards = 0;
    int BM2ResetFunctionKey = 0;
    int BM2ResultsOverview = 0;         // byte: 0 to 5
    int BM2ScoreCorrection = 0;
    int BM2ScoreRecap = 0;
    int BM2ShowPlayerNames = 0;         // byte: 0, 1, 2
    int BM2ViewHandrecord = 0;
    QString HandRecordSections;         // "1,3": sections whose hand records are in the database

    bool operator==(const BMOptionsRec &) const = default;
};

// How a number field is read and checked.
enum class OptionKind { Flag, Integer, Byte };

// One number field of the record with its store key ("" when it has none)
// and the club default used when the key is missing.
struct OptionField {
    const char *name;
    const char *key;
    OptionKind kind;
    int BMOptionsRec::*member;
    int clubDefault;
};

// Every number field, in the record's declared order.
const QList<OptionField> &OptionFields();
const OptionField *FindOptionField(const QString &name);

// The PIN's club default, the documented default of the control software.
inline const QString DefaultPin = QStringLiteral("9417");
