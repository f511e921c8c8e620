/*
 * Ties the customer screens to the shell. Registration stores a global pointer and a factory per
 * screen class, so that the shell can build a screen by name. The opening functions run a screen
 * modally and delete it before returning: one starts from a class name, the other two from a
 * customer number that goes straight to the constructor.
 */
#include "customers/TelasClientesTovaldine.h"

#include "customers/MenuCadCliTovaldine.h"

#include "customers/CadClientesComodTovaldine.h"
#include "customers/CadClientesDetTovaldine.h"
#include "customers/CadProdComodTovaldine.h"
#include "platform/Messages.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"
#include "shell/NomesTelas.h"
#include "shell/Telas.h"

#include <QDialog>

namespace orlavo::clientes {

namespace {

// Shows a modal screen held by its global and frees it afterwards.
template <class Tela>
int exibir(Tela* tela, QPointer<QWidget>& global)
{
    // The global points at the screen while the modal loop runs. It is cleared before the delete,
    // so code reached from the destructor finds null there.
    global = tela;
    const int r = shell::Executar(*tela);
    global = nullptr;
    delete tela;
    return r;
}

} // namespace

void RegistrarTelasClientesTovaldine()
{
    telas::RegistrarGlobal(telas::kCadClientesDetTovaldineForm1, &CadClientesDetTovaldineForm1);
    telas::RegistrarGlobal(telas::kCadClientesComodTovaldineForm1, &CadClientesComodTovaldineForm1);
    telas::RegistrarGlobal(telas::kCadProdComodTovaldineForm1, &CadProdComodTovaldineForm1);
    // CodClienteAtual is read when the factory runs, not at registration, so it must be set before
    // the screen is created.
    telas::RegistrarFabrica(telas::kTCadClientesDetTovaldineForm1, [](QWidget* pai) {
        return new TCadClientesDetTovaldineForm1(shell::CodClienteAtual, pai);
    });
    telas::RegistrarFabrica(telas::kTCadClientesComodTovaldineForm1, [](QWidget* pai) {
        return new TCadClientesComodTovaldineForm1(shell::CodClienteAtual, pai);
    });
    telas::RegistrarFabrica(telas::kTCadProdComodTovaldineForm1,
                            [](QWidget* pai) { return new TCadProdComodTovaldineForm1(pai); });
    // The firm menu of the register's "Detalhamento" and the payment methods.
    RegistrarTelasMenuTovaldine();
}

int AbrirTelaModal(const QString& classe, QWidget* parent)
{
    QWidget* tela = telas::Criar(classe, parent);
    // The cast gives null both for a missing screen and for a widget that is no dialog, and
    // deleting a null pointer does nothing, so one branch serves both.
    auto* dialogo = qobject_cast<QDialog*>(tela);
    if (!dialogo) {
        delete tela;
        ShowMessage(QStringLiteral("Esta tela ainda não está disponível."));
        return 0;
    }
    const int r = shell::Executar(*dialogo);
    delete dialogo;
    return r;
}

void AbrirDetalhamentoCliente(int codCliente, QWidget* parent)
{
    exibir(new TCadClientesDetTovaldineForm1(codCliente, parent), CadClientesDetTovaldineForm1);
}

void AbrirComodatoCliente(int codCliente, QWidget* parent)
{
    exibir(new TCadClientesComodTovaldineForm1(codCliente, parent), CadClientesComodTovaldineForm1);
}

} // namespace orlavo::clientes
