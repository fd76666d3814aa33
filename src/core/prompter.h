// Every message box, question and input box of the program goes through one
// Prompter, so that the core asks its questions without knowing of windows
// and tests can answer them in order and read back the exact words.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>

// The "DefaultNo" forms make No the default button (Enter): for a question
// whose Yes destroys something or shuts the computer down.
enum class Buttons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore, YesNoDefaultNo, YesNoCancelDefaultNo };
// Fixed values, so an answer can be stored, logged and compared as a number.
enum class Answer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
enum class Icon { None, Information, Question, Warning, Critical };

class Prompter {
public:
    virtual ~Prompter() = default;
    // A message box; the title defaults to the program's title.
    virtual Answer message(const QString &text, Buttons buttons = Buttons::OK,
                           Icon icon = Icon::None, const QString &title = {}) = 0;
    // An input box; nullopt when it was cancelled.
    virtual std::optional<QString> input(const QString &prompt, const QString &title = {},
                                         const QString &defaultText = {}) = 0;
    // The warning beep of a refused key.
    virtual void beep() {}
};

// Answers questions from a script, in order, and records every text shown.
// With the script used up, it gives the first button's answer (OK, Yes, Retry,
// Abort) and, for an input box, the default text.
class ScriptedPrompter : public Prompter {
public:
    struct Shown {
        QString text;
        Buttons buttons;
        Icon icon;
        QString title;
    };

    void answer(Answer a) { answers.push_back(a); }
    void type(const std::optional<QString> &text) { inputs.push_back(text); }

    Answer message(const QString &text, Buttons buttons, Icon icon, const QString &title) override;
    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &defaultText) override;
    void beep() override { ++beeps; }

    QStringList texts() const;  // every message and input prompt shown, in order
    QString lastText() const { return shown.empty() ? QString() : shown.back().text; }
    void clear() { shown.clear(); answers.clear(); inputs.clear(); beeps = 0; }

    std::deque<Answer> answers;
    std::deque<std::optional<QString>> inputs;
    std::vector<Shown> shown;
    int beeps = 0;
};
