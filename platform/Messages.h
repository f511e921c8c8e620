#pragma once
// Every message box of the program goes through one service, so that screens
// and routines can be driven by tests with a scripted responder.
#include <QString>
#include <optional>

namespace orlavo {

class MessageService {
public:
    virtual ~MessageService() = default;
    // Plain information or validation box.
    virtual void information(const QString& text) = 0;
    // Box titled "Aviso" with the warning icon.
    virtual void warning(const QString& text) = 0;
    // Box titled "Confirmação" with OK and Cancel; true on OK.
    virtual bool confirm(const QString& text) = 0;
    // Yes/No question under the given title; true on Yes.
    virtual bool question(const QString& title, const QString& text) = 0;
    // Input box; nullopt when cancelled. Masked boxes hide what is typed.
    virtual std::optional<QString> input(const QString& caption, const QString& prompt,
                                         const QString& value, bool masked = false) = 0;
    // The application's display of an exception that reached a handler.
    virtual void error(const QString& text) = 0;
};

// The service in use. Until one is installed, a console service writes the
// texts to standard error and answers Cancel/No.
MessageService& messages();
// Installs a service (not owned); nullptr restores the console service.
void setMessages(MessageService* service);

inline void ShowMessage(const QString& text) { messages().information(text); }
inline void Aviso(const QString& text) { messages().warning(text); }
inline bool Confirmacao(const QString& text) { return messages().confirm(text); }

} // namespace orlavo
