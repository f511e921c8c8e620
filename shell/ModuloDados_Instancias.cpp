/*
 * Creates the five data modules, publishes each through its global pointer and frees them again.
 * The unique_ptr variables own the modules; the globals only point at them. Exceptions from
 * DataModuleCreate are gathered as texts, so one failing module does not stop the next.
 */
#include "shell/ModuloDados_Instancias.h"

#include "platform/Excecao.h"
#include "shell/MD_DadosVesk.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_Comum.h"
#include "shell/ModuloDados_LEntr.h"
#include "shell/ModuloDados_SQLite.h"

#include <memory>

namespace orlavo::shell {

namespace {

std::unique_ptr<TMD> gMD;
std::unique_ptr<TMD_Comum> gComum;
std::unique_ptr<TMD_Vesk> gVesk;
std::unique_ptr<TMD_SQLite> gSQLite;
std::unique_ptr<TMD_LEntr> gLEntr;

template <typename T>
void criar(std::unique_ptr<T>& dono, T*& global, QStringList& falhas)
{
    if (global) return;
    dono = std::make_unique<T>();
    // Published before DataModuleCreate runs, so the module stays reachable even when that call
    // throws.
    global = dono.get();
    try {
        dono->DataModuleCreate();
    } catch (const orlavo::Exception& e) {
        falhas << e.message();
    } catch (const db::DbError& e) {
        falhas << e.message();
    } catch (const std::exception& e) {
        falhas << QString::fromUtf8(e.what());
    }
}

template <typename T>
void liberar(std::unique_ptr<T>& dono, T*& global)
{
    // Cleared before the object is destroyed, and only if it points at the one owned here.
    if (global == dono.get()) global = nullptr;
    dono.reset();
}

} // namespace

QStringList CriarModulosDados()
{
    QStringList falhas;
    criar(gMD, MD, falhas);
    criar(gComum, MD_Comum, falhas);
    criar(gVesk, MD_Vesk, falhas);
    criar(gSQLite, MD_SQLite, falhas);
    criar(gLEntr, MD_LEntr, falhas);
    return falhas;
}

void LiberarModulosDados()
{
    liberar(gLEntr, MD_LEntr);
    liberar(gSQLite, MD_SQLite);
    liberar(gVesk, MD_Vesk);
    liberar(gComum, MD_Comum);
    liberar(gMD, MD);
}

} // namespace orlavo::shell
