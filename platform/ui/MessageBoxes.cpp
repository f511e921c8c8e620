#include "platform/ui/MessageBoxes.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace orlavo::ui {

static QString appTitle()
{
    QString t = QApplication::applicationName();
    return t.isEmpty() ? QStringLiteral("Orlavo") : t;
}

// The window a box belongs to: the modal dialog or the active window that
// raised it (so the box opens above it, even above a window kept on top),
// else the service's own parent.
static QWidget* owner(QWidget* fallback)
{
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    if (QWidget* w = QApplication::activeWindow()) return w;
    return fallback;
}

void MessageBoxes::information(const QString& text)
{
    QMessageBox::information(owner(parent_), appTitle(), text);
}

void MessageBoxes::warning(const QString& text)
{
    QMessageBox::warning(owner(parent_), QStringLiteral("Aviso"), text);
}

bool MessageBoxes::confirm(const QString& text)
{
    return QMessageBox::question(owner(parent_), QStringLiteral("Confirmação"), text,
                                 QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
        == QMessageBox::Ok;
}

bool MessageBoxes::question(const QString& title, const QString& text)
{
    return QMessageBox::question(owner(parent_), title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

std::optional<QString> MessageBoxes::input(const QString& caption, const QString& prompt,
                                           const QString& value, bool masked)
{
    bool ok = false;
    QString v = QInputDialog::getText(owner(parent_), caption, prompt,
                                      masked ? QLineEdit::Password : QLineEdit::Normal, value, &ok);
    if (!ok) return std::nullopt;
    return v;
}

void MessageBoxes::error(const QString& text)
{
    QMessageBox::critical(owner(parent_), appTitle(), text);
}

} // namespace orlavo::ui
