// The terminal options record's number fields, keys and club defaults.
#include "terminals/bmoptions.h"

// Holds the terminal options as one table, in which a row ties a field of BMOptionsRec to its
// texts, its kind and its default number. Code can thus walk or look up the options without naming
// each field. FindOptionField searches this same table, and because the table is built once and
// lives until the program ends, references and pointers into it stay valid.
const QList<OptionField> &OptionFields()
{
    using K = OptionKind;
    using R = BMOptionsRec;
    // Built on the first call and shared by later ones. The member pointers name a field without a
    // record, so one table serves any BMOptionsRec. Flag rows carry -1 or 0 as their default,
    // never 1, while Byte and Integer rows carry plain numbers such as 20 for AutopowerOffTime. An
    // empty second text occurs in several rows, so code using it must allow for that.
    static const QList<OptionField> fields = {
        {"AutopowerOffTime", "AutopowerOffTime", K::Byte, &R::AutopowerOffTime, 20},
        {"AutoShutDownBPC", "AutoShutDownBPC", K::Flag, &R::AutoShutDownBPC, -1},
        {"BoardOrderVerification", "BoardOrderVerification", K::Flag, &R::BoardOrderVerification, -1},
        {"EnterResultsMethod", "EnterResultsMethod", K::Byte, &R::EnterResultsMethod, 0},
        {"GroupSections", "GroupSections", K::Flag, &R::GroupSections, -1},
        {"IntermediateResults", "", K::Flag, &R::IntermediateResults, 0},
        {"LeadCard", "LeadCard", K::Flag, &R::LeadCard, -1},
        {"MaximumResults", "MaximumResults", K::Integer, &R::MaximumResults, 0},
        {"MemberNumbers", "MemberNumbers", K::Flag, &R::MemberNumbers, -1},
        {"MemberNumbersNoBlankEntry", "MemberNumbersNoBlankEntry", K::Flag, &R::MemberNumbersNoBlankEntry, -1},
        {"TreatNotPlayedAsAverage", "NotPlayedAsAverage", K::Flag, &R::TreatNotPlayedAsAverage, 0},
        {"RepeatResults", "RepeatResults", K::Flag, &R::RepeatResults, -1},
        {"ResetBridgemates", "ResetBridgemates", K::Flag, &R::ResetBridgemates, -1},
        {"ScorePoints", "ScorePoints", K::Byte, &R::ScorePoints, 0},
        {"ShowContract", "ShowContract", K::Byte, &R::ShowContract, 1},
        {"ShowOwnResult", "ShowOwnResult", K::Flag, &R::ShowOwnResult, -1},
        {"ShowPairNumbers", "ShowPairNumbers", K::Flag, &R::ShowPairNumbers, -1},
        {"ShowPercentage", "ShowPercentage", K::Flag, &R::ShowPercentage, -1},
        {"ShowResults", "ShowResults", K::Flag, &R::ShowResults, -1},
        {"StartMinimized", "StartMinimized", K::Flag, &R::StartMinimized, 0},
        {"VerificationTime", "VerificationTime", K::Byte, &R::VerificationTime, 2},
        {"BM2AutoBoardNumber", "BM2AutoBoardNumber", K::Flag, &R::BM2AutoBoardNumber, -1},
        {"BM2AutoShowScoreRecap", "BM2AutoShowScoreRecap", K::Flag, &R::BM2AutoShowScoreRecap, -1},
        {"BM2ValidateLeadCard", "BM2ValidateLeadCard", K::Flag, &R::BM2ValidateLeadCard, -1},
        {"BM2NumberEntryEachRound", "", K::Flag, &R::BM2NumberEntryEachRound, 0},
        {"BM2NumberEntryPreloadValues", "", K::Flag, &R::BM2NumberEntryPreloadValues, 0},
        {"BM2ConfirmNP", "BM2ConfirmNP", K::Flag, &R::BM2ConfirmNP, -1},
        {"BM2EnterHandrecord", "BM2EnterHandrecord", K::Flag, &R::BM2EnterHandrecord, 0},
        {"BM2FirstBoardManually", "BM2FirstBoardManually", K::Flag, &R::BM2FirstBoardManually, 0},
        {"BM2NameSource", "", K::Byte, &R::BM2NameSource, 1},  // written to the store, never read back
        {"BM2NewPin", "BM2NewPin", K::Flag, &R::BM2NewPin, -1},
        {"BM2TDCall", "BM2TDCall", K::Flag, &R::BM2TDCall, -1},
        {"BM2NextSeatings", "BM2NextSeatings", K::Flag, &R::BM2NextSeatings, -1},
        {"BM2PairNumberEntry", "BM2PairNumberEntry", K::Integer, &R::BM2PairNumberEntry, 0},
        {"BM2Ranking", "BM2Ranking", K::Byte, &R::BM2Ranking, 1},
        {"BM2GameSummary", "BM2GameSummary", K::Flag, &R::BM2GameSummary, -1},
        {"BM2SummaryPoints", "BM2SummaryPoints", K::Byte, &R::BM2SummaryPoints, 0},
        {"BM2RemainingBoards", "BM2RemainingBoards", K::Flag, &R::BM2RemainingBoards, -1},
        {"BM2ResetFunctionKey", "BM2ResetFunctionKey", K::Flag, &R::BM2ResetFunctionKey, -1},
        {"BM2ResultsOverview", "BM2ResultsOverview", K::Byte, &R::BM2ResultsOverview, 0},
        {"BM2ScoreCorrection", "BM2ScoreCorrection", K::Flag, &R::BM2ScoreCorrection, -1},
        {"BM2ScoreRecap", "BM2ScoreRecap", K::Flag, &R::BM2ScoreRecap, -1},
        {"BM2ShowPlayerNames", "BM2ShowPlayerNames", K::Byte, &R::BM2ShowPlayerNames, 1},
        {"BM2ViewHandrecord", "BM2ViewHandrecord", K::Flag, &R::BM2ViewHandrecord, 0},
    };
    return fields;
}

// Goes through the rows in order and returns the first match, ignoring case, so "leadcard" finds
// LeadCard. The caller gets a pointer into the shared table and must not delete it.
const OptionField *FindOptionField(const QString &name)
{
    // The loop variable must stay a reference: the address of a copy would be left dangling once
    // the function returned.
    for (const OptionField &f : OptionFields())
        if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return &f;
    // An unknown name is answered with a null pointer, so the result has to be tested before use.
    return nullptr;
}
