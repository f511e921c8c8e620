/*
 * Records each prompt before looking for its answer, so a test sees the text even when the script
 * has run out. Confirmations and questions draw on one queue, so their answers must be queued in
 * the order the prompts come.
 */
#include "ScriptedMessages.h"

namespace orlavo::test {

QStringList ScriptedMessages::texts() const
{
    QStringList out;
    for (const auto& s : shown) out << s.text;
    return out;
}

bool ScriptedMessages::confirm(const QString& text)
{
    shown.push_back({"confirm", text});
    if (confirmations.empty()) return false;
    bool a = confirmations.front();
    confirmations.pop_front();
    return a;
}

bool ScriptedMessages::question(const QString&, const QString& text)
{
    shown.push_back({"question", text});
    if (confirmations.empty()) return false;
    bool a = confirmations.front();
    confirmations.pop_front();
    return a;
}

std::optional<QString> ScriptedMessages::input(const QString&, const QString& prompt, const QString&, bool)
{
    shown.push_back({"input", prompt});
    // A queued entry may itself be nullopt, which scripts a Cancel between two typed answers.
    if (inputs.empty()) return std::nullopt;
    auto a = inputs.front();
    inputs.pop_front();
    return a;
}

} // namespace orlavo::test
