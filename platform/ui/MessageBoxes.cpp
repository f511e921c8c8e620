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

void MessageBoxes::information(const QString& text)
{
    QMessageBox::information(parent_, appTitle(), text);
}

void MessageBoxes::warning(const QString& text)
{
    QMessageBox::warning(parent_, QStringLiteral("Aviso"), text);
}

bool MessageBoxes::confirm(const QString& text)
{
    return QMessageBox::question(parent_, QStringLiteral("Confirmação"), text,
                                 QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
        == QMessageBox::Ok;
}

bool MessageBoxes::question(const QString& title, const QString& text)
{
    return QMessageBox::question(parent_, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

std::optional<QString> MessageBoxes::input(const QString& caption, const QString& prompt,
                                           const QString& value, bool masked)
{
    bool ok = false;
    QString v = QInputDialog::getText(parent_, caption, prompt,
                                      masked ? QLineEdit::Password : QLineEdit::Normal, value, &ok);
    if (!ok) return std::nullopt;
    return v;
}

void MessageBoxes::error(const QString& text)
{
    QMessageBox::critical(parent_, appTitle(), text);
}

} // namespace orlavo::ui
