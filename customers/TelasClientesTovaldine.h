#pragma once
// The firm-specific customer screens with the shell: their factories and
// global instances, and the entries the customer register (and its firm
// menu) calls to open them for one customer.
#include <QString>

class QWidget;

namespace orlavo::clientes {

// The loan the equipment-loan invoice window is opened for (its
// NUMLANCAMENTO within the customer CodClienteAtual); set by the loan screen.
inline int NumLancamentoComodatoNFe = 0;

// Registers "TCadClientesDetTovaldineForm1", "TCadClientesComodTovaldineForm1"
// and "TCadProdComodTovaldineForm1" (the customer ones open for
// shell::CodClienteAtual) and their globals.
void RegistrarTelasClientesTovaldine();

// Opens a screen of the class modally over `parent` and frees it afterwards;
// a class whose screen is not built yet says so. Returns the dialog's result.
int AbrirTelaModal(const QString& classe, QWidget* parent);

// "Detalhamento de Clientes" and "Detalhamento de Comodato" for a customer.
void AbrirDetalhamentoCliente(int codCliente, QWidget* parent = nullptr);
void AbrirComodatoCliente(int codCliente, QWidget* parent = nullptr);

} // namespace orlavo::clientes
