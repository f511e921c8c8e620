/*
 * Shows messages, confirmations and text prompts as Qt boxes, blocking the caller until the person
 * answers.
 */
#pragma once
// The message service shown to a person: Qt message and input boxes.
#include "platform/Messages.h"

class QWidget;

namespace orlavo::ui {

class MessageBoxes final : public MessageService {
public:
    explicit MessageBoxes(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    void information(const QString& text) override;
    void warning(const QString& text) override;
    bool confirm(const QString& text) override;
    bool question(const QString& title, const QString& text) override;
    std::optional<QString> input(const QString& caption, const QString& prompt,
                                 const QString& value, bool masked) override;
    void error(const QString& text) override;

private:
    // Not owned. It is used only when there is no modal or active window, and must be replaced
    // through setParent before that widget is destroyed.
    QWidget* parent_;
};

} // namespace orlavo::ui
