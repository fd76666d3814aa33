// The scripted prompter used by tests and by command-line tools.
#include "core/prompter.h"

static Answer firstButton(Buttons b)
{
    switch (b) {
    case Buttons::OK:
    case Buttons::OKCancel: return Answer::OK;
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
    case Buttons::YesNoDefaultNo:
    // The DefaultNo forms answer Yes as well, because the first button counts here and not the
    // default one; with the script used up, ExitProgram's shutdown question is answered Yes.
    case Buttons::YesNoCancelDefaultNo: return Answer::Yes;
    case Buttons::RetryCancel: return Answer::Retry;
    case Buttons::AbortRetryIgnore: return Answer::Abort;
    }
    return Answer::OK;
}

Answer ScriptedPrompter::message(const QString &text, Buttons buttons, Icon icon, const QString &title)
{
    // The box is recorded before an answer is chosen. A scripted answer is not checked against the
    // buttons, so a script can give one the box does not offer.
    shown.push_back({text, buttons, icon, title});
    if (answers.empty())
        return firstButton(buttons);
    Answer a = answers.front();
    answers.pop_front();
    return a;
}

std::optional<QString> ScriptedPrompter::input(const QString &prompt, const QString &title,
                                               const QString &defaultText)
{
    shown.push_back({prompt, Buttons::OKCancel, Icon::None, title});
    if (inputs.empty())
        return defaultText;
    // An entry without a value stands for Cancel. Its content is copied out first, since pop_front
    // destroys the entry that front() refers to.
    const bool typed = inputs.front().has_value();
    const QString text = typed ? *inputs.front() : QString();
    inputs.pop_front();
    return typed ? std::optional<QString>(text) : std::nullopt;
}

QStringList ScriptedPrompter::texts() const
{
    QStringList out;
    for (const auto &s : shown)
        out << s.text;
    return out;
}
