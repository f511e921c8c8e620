#pragma once
// The one exception of the data-access layer. Its text is the driver's own
// message (UTF-8 in what()), so that callers can put their own prefix in front.
#include <QString>
#include <stdexcept>

namespace orlavo::db {

class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

} // namespace orlavo::db
