#pragma once
// Around the printing of an order: the printer kind of each workstation
// (SelecionaTpImp, keyed by the computer name), the customer's previous open
// debts gathered after an order is stored, and their text-printer list
// "Débitos Anteriores".
#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <vector>

namespace orlavo::db { class Connection; }
namespace orlavo::ui { class TextReport; }

namespace orlavo::pedidos {

// ---- printer kind per workstation ------------------------------------------
inline const QString ImpressoraMatricial = QStringLiteral("MATRICIAL");
inline const QString ImpressoraGrafico = QStringLiteral("GRAFICO");

struct TipoImpressoraPC {
    bool existe = false;     // the workstation has a row
    QString impressora;      // "MATRICIAL" / "GRAFICO" as stored (trimmed)
    bool preview = false;
    // Text mode on a dot-matrix printer: a row saying anything but "GRAFICO".
    bool matricial() const { return existe && impressora != ImpressoraGrafico; }
    // Preview: "GRAFICO" with PREVIEW, or no row at all.
    bool comPreview() const { return !existe || (!matricial() && preview); }
};
TipoImpressoraPC LerTipoImpressora(db::Connection& conexao, const QString& nomePC);
// The message refusing a kind, or empty when `impressora` is accepted.
QString ValidarTipoImpressora(const QString& impressora);
// Edits this workstation's row or appends one; PREVIEW only with "GRAFICO".
void GravarTipoImpressora(db::Connection& conexao, const QString& nomePC, const QString& impressora, bool preview);

// ---- previous debts -----------------------------------------------------------
struct DebitoAnterior {
    int numeroVenda = 0, numeroCli = 0, codEmpresa = 0;
    QDate emissao, dataPagto;
    Currency valorFat, valorPagto, saldo;
    QString pago, vendedor;
};
// The billing rows of the customer's other orders with status "PD", by
// order number; saldo = paid - billed.
std::vector<DebitoAnterior> LerDebitosAnteriores(db::Connection& conexao, int numeroCli, int numeroVendaAtual,
                                                 int codEmpresaPadrao);
// True when a row is not paid ("N" or empty).
bool TemDebitoEmAberto(const std::vector<DebitoAnterior>& debitos);

struct PaginaTexto {
    int linhas = 66, colunas = 80, cpp = 10;
};
PaginaTexto LerConfigPagina(db::Connection& conexao);

// Lays the list out on the report (opened here, left open for the caller
// to close, which prints or previews it).
void ImprimirDebitosAnteriores(ui::TextReport& r, const std::vector<DebitoAnterior>& debitos, const PaginaTexto& pagina,
                               const TipoImpressoraPC& tipo, const QString& firma, int codCliente, const QString& fantasia,
                               const QString& nome);

} // namespace orlavo::pedidos
