#pragma once
// The program's plain error: Exception carries the message as a QString;
// what() returns it as UTF-8. Every room raises it, or a kind of its own
// derived from it, for a failure the user is told about.
#include <QString>
#include <stdexcept>

namespace orlavo {

class Exception : public std::runtime_error {
public:
    explicit Exception(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const noexcept { return message_; }

private:
    QString message_;
};

// The text of any error: an Exception's own message, else what() as UTF-8.
inline QString MensagemDaExcecao(const std::exception& e)
{
    if (const auto* ex = dynamic_cast<const Exception*>(&e))
        return ex->message();
    return QString::fromUtf8(e.what());
}

} // namespace orlavo
