/*
 * Installs Qt's own pt_BR texts on the application, with a function-local static that remembers
 * only a success, so a failed call can be repeated.
 */
#include "platform/ui/Traducoes.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace orlavo::ui {

QString PastaTraducoesQt() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool CarregarTraducoesQt()
{
    static QTranslator* qtbase = nullptr;
    if (qtbase) return true;
    // The translator is owned by the application object, so nothing can be installed before that
    // exists.
    if (!QCoreApplication::instance()) return false;
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QStringLiteral("qtbase_pt_BR"), PastaTraducoesQt())) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    qtbase = t;
    return true;
}

} // namespace orlavo::ui
