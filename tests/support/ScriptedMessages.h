#pragma once
// A message service for tests: records every text shown, in order, and gives
// scripted answers to confirmations, questions and input boxes. Installed for
// the lifetime of the object.
#include "platform/Messages.h"

#include <QStringList>
#include <deque>
#include <variant>

namespace orlavo::test {

class ScriptedMessages final : public MessageService {
public:
    struct Shown { QString kind; QString text; };   // kind: info, warning, confirm, question, input, error

    ScriptedMessages() { setMessages(this); }
    ~ScriptedMessages() override { setMessages(nullptr); }

    // Answers, consumed in order; a missing answer is Cancel / No / nullopt.
    std::deque<bool> confirmations;
    std::deque<std::optional<QString>> inputs;

    std::vector<Shown> shown;

    QStringList texts() const;
    QString last() const { return shown.empty() ? QString() : shown.back().text; }
    bool contains(const QString& text) const { return texts().contains(text); }
    void clear() { shown.clear(); }

    void information(const QString& text) override { shown.push_back({"info", text}); }
    void warning(const QString& text) override { shown.push_back({"warning", text}); }
    bool confirm(const QString& text) override;
    bool question(const QString& title, const QString& text) override;
    std::optional<QString> input(const QString& caption, const QString& prompt,
                                 const QString& value, bool masked) override;
    void error(const QString& text) override { shown.push_back({"error", text}); }
};

} // namespace orlavo::test
