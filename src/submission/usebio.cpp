/*
 * Names, formats and saves the XML results file. A writer builds a UsebioDocument piece by piece
 * in memory: prologue, club, event header, sessions with their sections, and end; SaveUsebioFile
 * then writes its bytes in one go. Each open() needs its close(), because UsebioIndent carries the
 * nesting between calls, though prologue, club, eventHeader and end set it to a fixed level. The
 * header, charge and master point pieces read the flags in TheUsebio(), so those must be set
 * beforehand.
 */
#include "submission/usebio.h"

#include "core/appcontext.h"
#include "core/errorreport.h"
#include "core/prompter.h"
#include "core/safefile.h"
#include "core/scoretables.h"
#include "core/settingsstore.h"
#include "core/textutil.h"
#include "core/value.h"
#include "engine/sessionstate.h"
#include "results/figures.h"

#include <QFileInfo>
#include <cmath>

// One object for the whole program, created on the first call. Its values stay from one submission
// to the next until somebody overwrites them.
UsebioSettings &TheUsebio()
{
    static UsebioSettings settings;
    return settings;
}

// Date, session part and section part are joined in that order. In a two-session event with
// CurSession 3, three sections and CurSection 0, the date is followed by "SessAll-3sections.xml".
// With a single section the section part is left out.
QString UMSFileNameFor(const SessionState &s)
{
    QString name = FormatDate(s.SessionDate, QStringLiteral("yyyymmmdd"));
    if (s.NumSessions < 2)
        name += "-" + s.SessFileExt;
    else if (s.CurSession == 3)
        name += QStringLiteral("SessAll");
    else
        name += QStringLiteral("Sess") + QString::number(s.CurSession);
    if (s.NumSections > 1) {
        if (s.CurSection == 0) {
            name += "-" + QString::number(s.NumSections) + QStringLiteral("sections");
        } else {
            // SectionName is read only for indexes 0 to 26. An index outside that, or a section
            // without a name, falls back to the number, so the part after the dash is not left
            // blank.
            QString section = s.CurSection >= 0 && s.CurSection < 27 ? s.SectionName[s.CurSection] : QString();
            if (section.isEmpty())
                section = QString::number(s.CurSection);
            // The section name is typed by the user: it may not step out of the folder.
            section.replace('/', '_').replace('\\', '_');
            name += "-" + section;
        }
    }
    return name + QStringLiteral(".xml");
}

// An empty folder setting means "UMS" under the program's folder. Either kind of slash at the end
// is accepted, so a separator is added only where there is none.
QString UMSFilePathFor(const QString &fileName)
{
    QString folder = Options().P2PFolder;
    if (folder.isEmpty())
        folder = App().appFolder + "/UMS/";
    if (!folder.endsWith('/') && !folder.endsWith('\\'))
        folder += '/';
    return folder + fileName;
}

// Any version other than "1.1" gets the 1.0 address. The slash is added because the setting may be
// stored without one.
QString UsebioDtd(const QString &version)
{
    QString base = GetSetting(AppName(), "P2P", "UsebioDTD", "http://www.usebio.org/").trimmed();
    if (!base.endsWith('/'))
        base += '/';
    return base + (version == QLatin1String("1.1") ? QStringLiteral("usebio/usebio_v1_1.dtd")
                                                   : QStringLiteral("usebio/usebio_v1_0.dtd"));
}

QString XmlEscape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // One code point at a time: a character stored as a surrogate pair is
        // one reference, never its two halves.
        char32_t u = text[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            // The pair D83D DE00 becomes U+1F600 and is written as the decimal reference 128512.
            // The extra step of i passes over the low half, which would otherwise come round again
            // as a lone surrogate.
            u = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        } else if (QChar::isSurrogate(u) || u == 0xFFFE || u == 0xFFFF) {
            // U+FFFD lies above 0xFF, so the switch below writes it as a reference too.
            u = QChar::ReplacementCharacter;  // XML holds no such character
        }
        switch (u) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        case '\'': out += QStringLiteral("&apos;"); break;
        default:
            // Tab, line feed and carriage return pass through. A euro sign, 8364, becomes a
            // reference, while an e with an acute accent, 233, stays one character because Latin-1
            // holds it. The cast makes arg() write the code point as a number.
            if (u < 0x20 && u != '\t' && u != '\n' && u != '\r')
                out += ' ';  // XML 1.0 cannot hold the other control characters
            else if (u > 0xFF)
                out += QStringLiteral("&#%1;").arg(quint32(u));
            else
                out += QChar(char16_t(u));
        }
    }
    return out;
}

// Applied before XmlEscape, so a title never produces a reference for these two characters. No
// blanks are added: "A & B" becomes "A and B", but "A&B" becomes "AandB".
QString CleanUsebioTitle(const QString &title)
{
    QString t = title;
    t.replace('&', QStringLiteral("and"));
    t.replace('<', ' ');
    return t;
}

namespace {

// Null and Empty both count as 0, so a missing score or award can be compared and subtracted like
// a number.
double Num(const Value &v) { return v.isNull() || v.isEmpty() ? 0 : v.toDouble(); }

// Codes other than these three give an empty text, so the callers then write a bare "A".
QString Percent(double code)
{
    if (code == 9001)
        return QStringLiteral("40");
    if (code == 9002)
        return QStringLiteral("50");
    if (code == 9003)
        return QStringLiteral("60");
    return {};
}

// Text for one side when the two sides are written apart. The test for 9100 must come first, as
// such values are also above 9000.
QString SidePart(double v)
{
    if (v >= 9100)
        return QStringLiteral("W");
    if (v > 9000)
        return "A" + Percent(v);
    return StoredFigureText(v);
}

}  // namespace

// The tests run from the plain case to the mixed one. Scores 420 and -420 mirror each other and
// give one figure; 9001 and 9003 give "A4060"; two values from 9100 up give "weighted". Anything
// else is written side by side: 9003 against 100 gives "A60/100". Two missing scores count as 0
// and 0 and so take the first case.
QString UsebioScoreText(const Value &nsValue, const Value &ewValue)
{
    const double ns = Num(nsValue), ew = Num(ewValue);
    if (ns == -ew)
        return StoredFigureText(ns);
    if (ns > 9000 && ns < 9100 && ew > 9000 && ew < 9100)
        return "A" + Percent(ns) + Percent(ew);
    if (ns >= 9100 && ew >= 9100)
        return QStringLiteral("weighted");
    return SidePart(ns) + "/" + SidePart(ew);
}

// Contract "4S" with result "-1" gives 4 + 6 - 1 = 9. A contract with no leading number has level
// 0, and the result text is then ignored. With both figures held within 16 bits, the sum cannot
// overflow an int.
int UsebioTricks(const QString &contract, const QString &result)
{
    const QString cleaned = QString(contract).remove('F');
    // A stored text may hold any number: held within 16 bits before it is
    // made whole.
    const int level = Clamped16(Val(cleaned));
    if (level <= 0)
        return level;
    return level + 6 + Clamped16(Val(result));
}

// The detour through text with seven significant digits drops the extra digits that appear when a
// float is widened to double.
Value FloatValue(float f)
{
    return Value(FormatGeneral(f, 7).toDouble());
}

// Leading digits are kept and the ordinal ending dropped: "12th=" gives "12=". Text without
// leading digits gives "0", or "0=" with the marker. The marker is looked for in the untrimmed
// text, so "3= " with a blank at the end gives "3".
QString UsebioPlace(const QString &placeText)
{
    if (placeText.trimmed().isEmpty())
        return QStringLiteral("0");
    const QString t = placeText.trimmed();
    QString digits;
    for (const QChar c : t) {
        if (!c.isDigit())
            break;
        digits += c;
    }
    if (digits.isEmpty())
        digits = QStringLiteral("0");
    // The marker is the text's last character: a blank (trimmed away) or "=".
    return (digits + (placeText.endsWith('=') ? QStringLiteral("=") : QString())).trimmed();
}

// An indent below zero is put back to 0 here, so one close() too many does not shift the lines
// that follow. The text is written as it stands; escaping is the caller's job.
void UsebioDocument::WriteXmlLine(const QString &text)
{
    if (UsebioIndent < 0)
        UsebioIndent = 0;
    text_ += QString(2 * UsebioIndent, ' ') + text + QStringLiteral("\r\n");
}

// The kind of value decides: a number is always written, even 0, while an empty text leaves the
// element out. Only the content is escaped, so the tag must already be a valid XML name.
void UsebioDocument::WriteXmlElement(const QString &tag, const Value &value)
{
    QString content;
    if (value.isNull()) {
        content.clear();
    } else if (value.isNumber()) {
        content = StoredFigureText(value.toDouble());
    } else {
        content = value.toText();
        if (content.isEmpty())
            return;
        content = XmlEscape(content);
    }
    const QString t = tag.toUpper();
    WriteXmlLine("<" + t + ">" + content + "</" + t + ">");
}

// The root tag is written without open(), so the indent stays 0; club and eventHeader set level 1
// themselves and end() writes the closing tag. The version goes into the attribute unescaped.
void UsebioDocument::prologue(const QString &version)
{
    UsebioIndent = 0;
    WriteXmlLine(QStringLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>"));
    WriteXmlLine("<!DOCTYPE USEBIO SYSTEM \"" + XmlEscape(UsebioDtd(version)) + "\">");
    WriteXmlLine("<USEBIO Version=\"" + version + "\">");
    blank();
}

void UsebioDocument::club()
{
    UsebioIndent = 1;
    open(QStringLiteral("<CLUB>"));
    WriteXmlElement("CLUB_NAME", Options().P2PClubName);
    WriteXmlElement("CLUB_ID_NUMBER", Options().P2PClub);
    close(QStringLiteral("</CLUB>"));
    blank();
}

// Leaves the event element open at indent 2, so the pieces that follow are nested in it until
// end() closes it.
void UsebioDocument::eventHeader(SessionState &s, const QString &eventType, bool winnerType, bool masterPointType)
{
    UsebioIndent = 1;
    open("<EVENT EVENT_TYPE=\"" + eventType + "\">");
    WriteXmlElement("PROGRAM_NAME", QStringLiteral("Talvidor"));
    WriteXmlElement("PROGRAM_VERSION", App().programVersion);
    const QString title = CleanUsebioTitle(s.SessionTitle);
    WriteXmlElement("EVENT_DESCRIPTION", title);
    WriteXmlElement("TITLE", title);
    WriteXmlElement("DATE", FormatDate(s.SessionDate, QStringLiteral("dd/mm/yyyy")));
    if (winnerType)
        WriteXmlElement("WINNER_TYPE", Value(s.Winners));
    // A scale outside 1 to 10 is replaced by 1 in the session itself, not just in the file, before
    // EventLevels is asked for its text.
    if (s.MPScale < 1 || s.MPScale > 10)
        s.MPScale = 1;
    WriteXmlElement("MASTER_POINT_SCALE", EventLevels(s.MPScale));
    // With green points the type is left out here, because masterPoints then puts a type on each
    // award block.
    if (masterPointType && !TheUsebio().GreenPoints)
        WriteXmlElement("MASTER_POINT_TYPE", TheUsebio().BluePoints ? QStringLiteral("Blue") : QStringLiteral("Black"));
}

void UsebioDocument::chargeAndFlag(const SessionState &s)
{
    WriteXmlElement("P2P_CHARGE_RATE", s.ChargeCode);
    WriteXmlElement("MPS_AWARDED_FLAG", TheUsebio().MPsAwardedFlag);
}

void UsebioDocument::contact(const QString &fullName)
{
    open(QStringLiteral("<CONTACT>"));
    WriteXmlElement("FULL_NAME", fullName);
    WriteXmlElement("TELEPHONE", Options().P2PPhone);
    WriteXmlElement("EMAIL", Options().P2PEmail);
    close(QStringLiteral("</CONTACT>"));
}

void UsebioDocument::sessionStart(int session)
{
    open("<SESSION SESSION_ID = \"" + QString::number(session) + "\">");
}

void UsebioDocument::sectionStart(const SessionState &s, int section)
{
    // Same fallback to the number as in the file name, but slashes are kept. The name is escaped
    // here because open() writes its text unchanged.
    QString name = section >= 0 && section < 27 ? s.SectionName[section] : QString();
    if (name.isEmpty())
        name = QString::number(section);
    blank();
    open("<SECTION SECTION_ID = \"" + XmlEscape(name) + "\">");
    blank();
}

void UsebioDocument::sectionEnd()
{
    blank();
    close(QStringLiteral("</SECTION>"));
    blank();
}

void UsebioDocument::typedBlock(double points, const char *type)
{
    open(QStringLiteral("<MASTER_POINTS>"));
    WriteXmlElement("MASTER_POINTS_AWARDED", Value(points));
    WriteXmlElement("MASTER_POINT_TYPE", QString::fromLatin1(type));
    close(QStringLiteral("</MASTER_POINTS>"));
}

// Green is held in units of 100 points: with green points on, an award of 150 and a green figure
// of 0.5 give black 150 - 50 = 100 and green 50. Without the green flag nothing is subtracted,
// even in typed form. Figures of zero or less get no block.
void UsebioDocument::masterPoints(const Value &award, const Value &green, bool typed)
{
    const bool greenPoints = TheUsebio().GreenPoints != 0;
    if (typed || greenPoints) {
        // Black is what the green leaves of the award; typed blocks keep it unrounded.
        const double greenFigure = Num(green);
        double black = Num(award);
        if (greenPoints) {
            black -= 100 * greenFigure;
            if (!typed)
                black = RoundHalfEven(black);
        }
        if (black > 0)
            typedBlock(black, "BLACK");
        if (greenFigure > 0)
            typedBlock(100 * greenFigure, "GREEN");
        return;
    }
    const double v = Val(award.toText());
    if (v > 0)
        WriteXmlElement("MASTER_POINTS_AWARDED", Value(v));
}

// A row outside the name table counts as a player without a name: rateable "N" unless forced, and
// no name element. The EBU number is tested as a number but written as text, so leading zeros
// survive.
void UsebioDocument::player(const SessionState &s, int row, bool forceRateable)
{
    const Value nameValue = s.PlayerNames.inRange(row, 1) ? s.PlayerNames(row, 1) : Value();
    const QString name = nameValue.toText();
    const bool rateable = forceRateable || !name.isEmpty();
    open(rateable ? QStringLiteral("<PLAYER RATEABLE=\"Y\">") : QStringLiteral("<PLAYER RATEABLE=\"N\">"));
    WriteXmlElement("PLAYER_NAME", name);
    const QString ebu = s.PlayerEBU.inRange(row) ? s.PlayerEBU(row).trimmed() : QString();
    if (Val(ebu) != 0)
        WriteXmlElement("NATIONAL_ID_NUMBER", ebu);
    close(QStringLiteral("</PLAYER>"));
}

void UsebioDocument::travellerTexts(const SessionState &s, int board, int row, bool tricksForPass)
{
    // Text fields used below: 0 the contract, 1 who played it, 2 the result, 3 the lead. A cell
    // outside the table reads as empty, so its element is left out.
    auto text = [&](int field) {
        return s.TravText.inRange(board, row, field) ? s.TravText(board, row, field) : QString();
    };
    auto score = [&](int side) {
        return s.TravScore.inRange(board, row, side) ? s.TravScore(board, row, side) : Value();
    };
    const QString contract = QString(text(0)).remove('F');
    WriteXmlElement("CONTRACT", contract);
    WriteXmlElement("PLAYED_BY", text(1).trimmed());
    WriteXmlElement("LEAD", text(3));
    const int tricks = UsebioTricks(contract, text(2));
    // A passed board has level 0. With tricksForPass it still gets a TRICKS element holding 0;
    // without it the element is omitted.
    if (tricksForPass || Val(contract) > 0)
        WriteXmlElement("TRICKS", Value(tricks));
    WriteXmlElement("SCORE", UsebioScoreText(score(1), score(2)));
}

// The indent is set outright rather than counted down with close(), matching how prologue and
// eventHeader wrote the start tags.
void UsebioDocument::end()
{
    UsebioIndent = 1;
    WriteXmlLine(QStringLiteral("</EVENT>"));
    UsebioIndent = 0;
    WriteXmlLine(QStringLiteral("</USEBIO>"));
}

QByteArray UsebioDocument::bytes() const
{
    // Every character beyond Latin-1 was escaped, so this loses nothing.
    return text_.toLatin1();
}

bool SaveUsebioFile(const UsebioDocument &doc, const QString &path)
{
    SaveResult r;
    const QFileInfo target(path);
    // A folder or a write-protected file is refused before the save is attempted. In that case r
    // is otherwise as constructed, so this relies on a fresh SaveResult not being ok.
    if (target.exists() && (target.isDir() || !target.isWritable()))
        r.denied = true;  // the file cannot be accessed for writing
    else
        r = SaveFileSafely(path, doc.bytes(), OwnerOnlyPermissions);  // players' names and EBU numbers
    if (r.ok)
        return true;
    const QString native = QFileInfo(path).absoluteFilePath();
    // A denied target is reported ahead of the other reasons, then a missing path, then the error
    // text from the save. Callers need only look at the return value, as the user has been told.
    QString text = QStringLiteral("Submission file cannot be created\n");
    if (r.denied)
        text += "the file " + native + "\nis in use by another program or is read-only";
    else
        text += (r.pathNotFound ? QStringLiteral("Path not found") : r.error) + " for file " + native;
    App().prompter->message(text, Buttons::OK);
    return false;
}
