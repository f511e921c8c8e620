#pragma once
// The customer register's reads and small list operations on the main
// database: the totals of the header, the status and registration date of the
// shown customer, the commercial figures, and the pages' lists (extra
// contacts, bank accounts, sellers) and the delivery address. Each list
// operation writes its row and its audit rows in one transaction.
#include "platform/Currency.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace orlavo::db { class Connection; }

namespace orlavo::clientes {

struct TotaisClientes {
    int ativos = 0;
    int inativos = 0;
    int cadastrados = 0;
};
TotaisClientes ContarTotais(db::Connection& c);

// The shown customer's status. A status other than "INATIVO" removes any
// inactivity date the customer still has.
struct StatusCliente {
    bool existe = false;
    QString status;
    QString inativoDesde;   // "Inativo desde: dd/mm/yyyy", or empty
};
StatusCliente LerStatusCliente(db::Connection& c, int cod);

// DTCADASTRO as "dd/mm/yyyy", or empty without a row.
QString LerDataCadastro(db::Connection& c, int cod);

// The "INF. COMERCIAIS" figures as the page shows them.
struct InfComerciais {
    QString primeiraCompra;
    QString ultimaCompra = QStringLiteral("00/00/0000");
    QString valorUltimaCompra = QStringLiteral("R$ 0,00");
    QString valorMaiorCompra = QStringLiteral("R$ 0,00");
    QString dataMaiorCompra = QStringLiteral("00/00/000");
    QString maiorAcumulado = QStringLiteral("R$ 0,00");
};
InfComerciais LerInfComerciais(db::Connection& c, int cod);

// The audit row of the register (module "Cadastro de Clientes").
void AuditarCliente(db::Connection& c, const QString& operacao);

struct ContatoExtra {
    QString contato, setor, ddd, fone, ramal, email;
};
void GravarContatoExtra(db::Connection& c, int cod, const ContatoExtra& contato, const QString& legendaBotao);
void ExcluirContatoExtra(db::Connection& c, int idpk, const QString& contato);

struct ContaBancaria {
    QString banco, numBanco, agencia, conta;
};
bool ContaBancariaExiste(db::Connection& c, int cod, const ContaBancaria& conta);
void GravarContaBancaria(db::Connection& c, int cod, const ContaBancaria& conta);
void ExcluirContaBancaria(db::Connection& c, int idpk, const QString& banco);

// Active sellers as "code|name", ordered by name.
QStringList VendedoresAtivos(db::Connection& c);
// The commission of the seller of that name in the seller register.
std::optional<Currency> ComissaoVendedor(db::Connection& c, const QString& nome);
void LancarVendedor(db::Connection& c, int cod, int codVendedor, const QString& vendedor, Currency comissao);
void ExcluirVendedorCliente(db::Connection& c, int idpk, const QString& vendedor);

// Deletes the customer's delivery address (Vesk's copy stays).
void ExcluirEnderecoEntrega(db::Connection& c, int cod, const QString& nomeCliente);

} // namespace orlavo::clientes
