/*
 * Wraps Qt's event delivery so that a std::exception leaving a handler becomes an error message
 * and the event is reported as not handled.
 */
#include "shell/AplicacaoOrlavo.h"

#include "db/DbError.h"
#include "platform/Excecao.h"
#include "platform/Messages.h"

namespace orlavo::shell {

AplicacaoOrlavo::AplicacaoOrlavo(int& argc, char** argv) : QApplication(argc, argv) {}

QString TextoDoErro(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const db::DbError*>(&e)) return db::TextoParaMostrar(*d);
    return MensagemDaExcecao(e);
}

bool AplicacaoOrlavo::notify(QObject* receptor, QEvent* evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (const std::exception& e) {
        // Shown from inside the catch; exceptions of other types pass through.
        messages().error(TextoDoErro(e));
    }
    return false;
}

} // namespace orlavo::shell
