// The terminal options between the store, the club defaults and the session.
#include "terminals/terminaloptions.h"

#include "core/errorreport.h"
#include "core/settingsstore.h"
#include "core/appcontext.h"
#include "core/scrambler.h"
#include "terminals/terminalstate.h"

#include <QRandomGenerator>
#include <optional>
#include <cmath>

namespace {

const QString Section = QStringLiteral("bmpro");
const QString Place = QStringLiteral("frmBM");

QString storeRead(const QString &key, const QString &def)
{
    // Without a settings store the default is used, so the options still get usable values.
    return App().settings ? App().settings->read(Section, key, def) : def;
}

// A stored number as a whole number: halves to even, then the
// field's range; nullopt (reported) when it is not a number or out of range.
std::optional<int> toField(const QString &text, OptionKind kind, int line)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok) {
        ReportError(Place, 13, QStringLiteral("Type mismatch"), line);
        return std::nullopt;
    }
    // Rounding comes before the range check: for a byte field 255.4 becomes 255 and is accepted,
    // while 255.5 becomes 256 and is reported as overflow.
    const double r = std::nearbyint(d);
    const bool byte = kind == OptionKind::Byte;
    if (r < (byte ? 0 : -32768) || r > (byte ? 255 : 32767)) {
        ReportError(Place, 6, QStringLiteral("Overflow"), line);
        return std::nullopt;
    }
    return int(r);
}

} // namespace

// Walks the table of option fields, so an option with a key there needs no code of its own here.
// The PIN is text and is read apart.
void ReadClubOptions(BMOptionsRec &club)
{
    int line = 0;
    for (const OptionField &f : OptionFields()) {
        // Counts fields without a key as well, so the number in an error report is the field's
        // position in the table.
        ++line;
        if (!*f.key)
            continue;
        const QString key = QString::fromLatin1(f.key);
        if (auto v = toField(storeRead(key, QString::number(f.clubDefault)), f.kind, line))
            club.*f.member = *v;
    }
    club.BM2PINcode = ReadStoredPin(DefaultPin);
    // These two must stay after the loop, which could otherwise put stored values back over them.
    club.IntermediateResults = 0;
    club.BM2NameSource = 1;
}

QString ReadStoredPin(const QString &missing)
{
    if (!App().settings)
        return missing;
    // The default is a control character that serves as a sign for "no such key". An empty stored
    // PIN therefore comes back as empty and not as `missing`.
    const QString stored = App().settings->read(Section, QStringLiteral("BM2PINcode"), QStringLiteral("\x01"));
    if (stored == QStringLiteral("\x01"))
        return missing;
    // The marker at the start tells a scrambled value from a plain one; only the former is
    // unscrambled.
    if (stored.startsWith(StoredPasswordMarker))
        return UnscrambleSetting(stored);
    return stored;
}

void WriteStoredPin(const QString &pin)
{
    // A failed write is reported but not returned, so the caller goes on with the PIN it holds in
    // memory.
    if (App().settings && !App().settings->writePassword(Section, QStringLiteral("BM2PINcode"), pin))
        App().settings->reportFailure(Place, __LINE__);
}

QString NewPin()
{
    // The bound is exclusive, giving 0 to 9999, and padding to four places turns 7 into "0007".
    return QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(10000), 4, 10, QLatin1Char('0'));
}

void LoadBMOptions(TerminalState &t)
{
    ReadClubOptions(t.BMOptionsClub);
    // Copied apart from the rest, because the session keeps its other options when the dialog is
    // shown alone.
    t.BMOptions.BM2NewPin = t.BMOptionsClub.BM2NewPin;
    if (t.BMOptionsOnly == 0 && t.BMOptionsClub.BM2NewPin != 0) {
        // The new PIN goes into the club copy before that copy is handed to the session below; in
        // the other order the session would keep the old PIN while the store held the new one.
        t.BMOptionsClub.BM2PINcode = NewPin();
        WriteStoredPin(t.BMOptionsClub.BM2PINcode);
    }
    if (t.BMOptionsOnly == 0 || t.BMLocateOnly != 0)
        t.BMOptions = t.BMOptionsClub;
}

bool SaveBMOptions(const TerminalState &t, const QString &exePath)
{
    const BMOptionsRec &o = t.BMOptions;
    // Every option in one write of the settings file.
    QList<SettingValue> values;
    // Only queues a value under its key; nothing reaches the settings file until SaveSettings
    // takes the whole list.
    auto num = [&](const char *key, int v) { values.append({Section, QString::fromLatin1(key), QString::number(v)}); };
    num("AutopowerOffTime", o.AutopowerOffTime);
    num("AutoShutDownBPC", o.AutoShutDownBPC);
    num("BoardOrderVerification", o.BoardOrderVerification);
    num("EnterResultsMethod", o.EnterResultsMethod);
    num("GroupSections", o.GroupSections);
    num("LeadCard", o.LeadCard);
    num("MaximumResults", o.MaximumResults);
    num("MemberNumbers", o.MemberNumbers);
    num("MemberNumbersNoBlankEntry", o.MemberNumbersNoBlankEntry);
    // The key lacks the "Treat" of the member's name, so the two cannot be matched by name.
    num("NotPlayedAsAverage", o.TreatNotPlayedAsAverage);
    num("RepeatResults", o.RepeatResults);
    num("ResetBridgemates", o.ResetBridgemates);
    num("ScorePoints", o.ScorePoints);
    num("ShowContract", o.ShowContract);
    num("ShowOwnResult", o.ShowOwnResult);
    num("ShowPairNumbers", o.ShowPairNumbers);
    num("ShowPercentage", o.ShowPercentage);
    num("ShowResults", o.ShowResults);
    num("StartMinimized", o.StartMinimized);
    num("VerificationTime", o.VerificationTime);
    num("BM2AutoBoardNumber", o.BM2AutoBoardNumber);
    num("BM2FirstBoardManually", o.BM2FirstBoardManually);
    num("BM2ValidateLeadCard", o.BM2ValidateLeadCard);
    num("BM2ConfirmNP", o.BM2ConfirmNP);
    num("BM2EnterHandrecord", o.BM2EnterHandrecord);
    num("BM2NextSeatings", o.BM2NextSeatings);
    num("BM2NameSource", o.BM2NameSource);
    num("BM2PairNumberEntry", o.BM2PairNumberEntry);
    // Goes through StoredPassword instead of `num`: the PIN is text whose leading zeros count, and
    // it is not stored in plain form.
    values.append({Section, QStringLiteral("BM2PINcode"), StoredPassword(o.BM2PINcode)});
    num("BM2Ranking", o.BM2Ranking);
    num("BM2GameSummary", o.BM2GameSummary);
    num("BM2SummaryPoints", o.BM2SummaryPoints);
    num("BM2RemainingBoards", o.BM2RemainingBoards);
    num("BM2ResetFunctionKey", o.BM2ResetFunctionKey);
    num("BM2ResultsOverview", o.BM2ResultsOverview);
    num("BM2ScoreCorrection", o.BM2ScoreCorrection);
    num("BM2ScoreRecap", o.BM2ScoreRecap);
    num("BM2AutoShowScoreRecap", o.BM2AutoShowScoreRecap);
    num("BM2ShowPlayerNames", o.BM2ShowPlayerNames);
    num("BM2NewPin", o.BM2NewPin);
    num("BM2TDCall", o.BM2TDCall);
    num("BM2ViewHandrecord", o.BM2ViewHandrecord);
    values.append({Section, QStringLiteral("exefile"), exePath});
    num("ShowInApp", t.ShowInApp);
    // On failure the function leaves before BMProExe changes, so the program location in memory
    // does not run ahead of the stored one.
    if (!SaveSettings(values, Place, __LINE__))
        return false;
    Options().BMProExe = exePath;
    return true;
}

bool OptionsPasswordOn()
{
    // Compares with -1 exactly and is not a test for non-zero: a value of 1 counts as no password.
    return Options().BMPasswordOn == -1;
}
