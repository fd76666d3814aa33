// The club's members as autofill offers them while a name is typed, and which
// members are still free (not yet any player's name).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

struct MembersTable;
class SessionState;

class MemberIndex {
public:
    MemberIndex() = default;
    explicit MemberIndex(const MembersTable &members) { build(members); }
    // Keeps each member's first name and surname in lower case and its
    // display name.
    void build(const MembersTable &members);
    int size() const { return count_; }
    const QString &displayName(int member) const { return names_[member]; }

    // The members (in member order) that autofill offers for the box's text:
    // the text in lower case is split at its first blank into a first-name
    // part and a surname part; a member matches when its first name begins
    // with the first part and its surname with the second (an empty part is
    // not compared). Only members marked free are offered. A text shorter
    // than two characters, or one that begins with a number, offers nobody.
    QList<int> matches(const QString &text, const std::vector<char> &memberFree) const;

    // Where the caret goes when `text` is completed to the member's display
    // name: where it was when the text begins the name; otherwise after the
    // parts typed, matched to the member's first name and surname, so that
    // typing the whole name ("pete lloyd") still reads "Peter Lloyd".
    int completionCaret(int member, const QString &text, int caret) const;

private:
    int count_ = 0;
    QStringList first_;    // 1..count_, lower case
    QStringList surname_;  // 1..count_, lower case
    QStringList names_;    // 1..count_, as MemberNames
};

// MemberFree(m) for members 1..NumMembers (entry 0 unused): set when the
// member's display name is not a single blank and no player of the section
// has exactly that name.
std::vector<char> UpdateIndex(const SessionState &s, const MembersTable &members);
