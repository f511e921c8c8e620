#pragma once
// The exception of the data-access layer (with a few kinds below). Its text is the driver's own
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

// A refusal in the engine's own words (a Firebird status, a SQLite
// message): shown to a user as "Erro no banco de dados: " + its text where
// no message of the program's own leads it.
class ErroDoMotor : public DbError {
public:
    using DbError::DbError;
};

// The text a user is shown for a database error with no lead of its own.
inline QString TextoParaMostrar(const DbError& e)
{
    return dynamic_cast<const ErroDoMotor*>(&e) ? QStringLiteral("Erro no banco de dados: ") + e.message()
                                                : e.message();
}

// A row that an update or delete of a dataset no longer found as it was read
// (deleted or changed by another workstation).
class RegistroAlterado : public DbError {
public:
    using DbError::DbError;
};

// "Sem conexão com o banco de dados <nome>.": a statement on a connection
// that is not connected (the name is the database's, when known).
inline DbError SemConexao(const QString& nome)
{
    return DbError(nome.isEmpty() ? QStringLiteral("Sem conexão com o banco de dados.")
                                  : QStringLiteral("Sem conexão com o banco de dados %1.").arg(nome));
}

} // namespace orlavo::db
