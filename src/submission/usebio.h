// The USEBIO results file that a club submits to the EBU's membership scheme
// (UMS): its name, the writer's flags, the line writers and the pieces that
// the pairs and teams files share (prologue, club, event header, contact,
// master points, players, traveller texts, end and failure report).
//
// Every value is escaped, so the file is always well-formed XML, and it is
// written in the ISO-8859-1 encoding its prologue declares: a character
// beyond it is written as a character reference. Figures are written as the
// results window shows them.
#pragma once

#include "core/value.h"

#include <QByteArray>
#include <QString>

class SessionState;

// The writer flags the UMS window sets before a writer runs.
struct UsebioSettings {
    QString UMSFileName;
    QString UMSFilePath;
    int GreenPoints = 0;          // charge code "60": black and green points
    int BluePoints = 0;           // charge code "50" or "12"
    QString MPsAwardedFlag = QStringLiteral("N");
    int ShowUMSMessage = 0;
    // Non-empty while a 1.1 file is written under a changed scoring method.
    QString UsebioRescoreMethod;
};
UsebioSettings &TheUsebio();

// The file's name by the session: "yyyyMMMdd", the session part and the
// section part, ".xml"; and the full path in the UMS folder.
QString UMSFileNameFor(const SessionState &s);
QString UMSFilePathFor(const QString &fileName);

// The DTD's address for version "1.0" or "1.1" (base from the settings).
QString UsebioDtd(const QString &version);

// Text with the five XML special characters escaped, every character beyond
// ISO-8859-1 as one character reference, control characters as blanks, and
// what XML cannot hold at all (a lone half of a pair, U+FFFE, U+FFFF) as the
// replacement character.
QString XmlEscape(const QString &text);
// The event title: "&" becomes "and", "<" a blank.
QString CleanUsebioTitle(const QString &title);
// The SCORE text of a traveller row from its two scores.
QString UsebioScoreText(const Value &ns, const Value &ew);
// Level + 6 + the over/under figure; the level itself (0) for no contract.
int UsebioTricks(const QString &contract, const QString &result);
// A single-precision figure as a number of its own precision (25.9, not
// 25.8999996185303).
Value FloatValue(float f);
// The place number and tie marker of a place text ("  3rd=" -> "3=").
QString UsebioPlace(const QString &placeText);

// One USEBIO document being written: lines indented two blanks a level.
class UsebioDocument {
public:
    int UsebioIndent = 0;

    void WriteXmlLine(const QString &text);
    // Nothing for an Empty value or an empty text; an empty element for Null.
    void WriteXmlElement(const QString &tag, const Value &value);
    void blank() { text_ += QStringLiteral("\r\n"); }
    void open(const QString &startTag) { WriteXmlLine(startTag); ++UsebioIndent; }
    void close(const QString &endTag) { --UsebioIndent; WriteXmlLine(endTag); }

    // The shared pieces.
    void prologue(const QString &version);
    void club();
    // The event start tag and the header up to MASTER_POINT_TYPE.
    void eventHeader(SessionState &s, const QString &eventType, bool winnerType, bool masterPointType);
    void chargeAndFlag(const SessionState &s);
    void contact(const QString &fullName);
    void sessionStart(int session);
    void sectionStart(const SessionState &s, int section);
    void sectionEnd();
    // The master points of one participant: the 1.0 rule (a bare element
    // without green points), or with `typed` the 1.1 rule (always typed
    // blocks, black not rounded).
    void masterPoints(const Value &award, const Value &green, bool typed);
    void player(const SessionState &s, int row, bool forceRateable = false);
    void travellerTexts(const SessionState &s, int board, int row, bool tricksForPass);
    void end();

    QByteArray bytes() const;

private:
    void typedBlock(double points, const char *type);
    QString text_;
};

// Saves the document at UMSFilePath. On failure shows "Submission file
// cannot be created" with the reason and returns false.
bool SaveUsebioFile(const UsebioDocument &doc, const QString &path);
