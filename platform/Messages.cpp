/*
 * Routes message boxes to the installed service or, while the pointer is null, to a static console
 * one that writes each text to standard error. Its questions return the negative answer at once,
 * so an unattended run does not wait for input.
 */
#include "platform/Messages.h"

#include <QTextStream>

namespace orlavo {
namespace {

class ConsoleMessages final : public MessageService {
public:
    void information(const QString& text) override { write("", text); }
    void warning(const QString& text) override { write("Aviso: ", text); }
    bool confirm(const QString& text) override { write("Confirmação: ", text); return false; }
    bool question(const QString& title, const QString& text) override { write(title + ": ", text); return false; }
    // nullopt tells a cancelled box from an empty text that was entered; the proposed value is not
    // echoed.
    std::optional<QString> input(const QString& caption, const QString& prompt, const QString&, bool) override
    {
        write(caption + ": ", prompt);
        return std::nullopt;
    }
    void error(const QString& text) override { write("Erro: ", text); }

private:
    static void write(const QString& prefix, const QString& text)
    {
        QTextStream(stderr) << prefix << text << Qt::endl;
    }
};

ConsoleMessages gConsole;
MessageService* gService = nullptr;

} // namespace

MessageService& messages() { return gService ? *gService : gConsole; }
void setMessages(MessageService* service) { gService = service; }

} // namespace orlavo
