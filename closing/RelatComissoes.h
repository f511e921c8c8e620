#pragma once
// Commission report of attendants and sellers: for a period, the products
// of the sales that left on weekdays, per attendant and per seller, with the
// weight sold against the period's goal, into the local scratch tables, and
// the daily and detailed printouts.
#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <vector>
#include <functional>
#include <initializer_list>
#include <utility>

namespace orlavo::db { class Connection; }
namespace orlavo::ui { class TextReport; }

namespace orlavo::closing {

// The weight goal of a person over the period, and the daily weight from
// which a day's commission counts in the daily printout.
inline const Currency kMetaPeriodoKG = Currency::fromUnits(640);
inline const Currency kMetaDiariaKG = Currency::fromUnits(540);

// A number as plain decimal text: "639,9", "640", "12,5".
QString TextoDecimal(const Currency& v);

struct FiltroRelatComissoes {
    QDate dataInicial, dataFinal;
    int codAtendente = 0;      // 0: no attendant chosen
    QString nomeAtendente;
    int codVendedor = 0;       // 0: no seller chosen
    QString nomeVendedor;
};

// The labels under one side's grid.
struct ResumoComissoes {
    QString qtdeClientes = QStringLiteral("Qtde Clientes: ");
    QString qtdePacotes = QStringLiteral("Qtde Pacotes: ");
    QString totalComissoes = QStringLiteral("Total Comissões: ");
    QString totalKG = QStringLiteral("Total KG: ");
    bool negrito = false;
    bool metaAtingida = false;   // with `negrito`: green when reached, red otherwise
};

enum class LadoComissao { Atendente, Vendedor };

class TRelatComissoes {
public:
    // `principal`: sales and the registers; `produtos`: the product register;
    // `local`: the local work database with the scratch tables.
    TRelatComissoes(db::Connection& principal, db::Connection& produtos, db::Connection& local);
    // The product connection asked for when a search starts, before anything is read.
    TRelatComissoes(db::Connection& principal, std::function<db::Connection&()> produtos, db::Connection& local);

    // Empties the six scratch tables and computes them for the filter. Does
    // nothing more when no person is chosen or no sale left in the period.
    void Pesquisar(const FiltroRelatComissoes& f, const std::function<void()>& entreVendas = {});
    // Empties the totals tables of both sides (the daily tables keep their rows).
    void Limpar();

    const ResumoComissoes& Resumo(LadoComissao lado) const { return lado == LadoComissao::Atendente ? atend_ : vend_; }
    // Whether the side's daily table holds rows (what the printouts need).
    bool TemDiario(LadoComissao lado) const;

    void ImprimirDiario(LadoComissao lado, const FiltroRelatComissoes& f, ui::TextReport& rd);
    void ImprimirDetalhado(LadoComissao lado, const FiltroRelatComissoes& f, ui::TextReport& rd);

    static const char* TabelaTotal(LadoComissao lado);
    static const char* TabelaDiaria(LadoComissao lado);
    static const char* TabelaPessoa(LadoComissao lado);

private:
    void esvaziar(const char* tabela);
    void perfil(ui::TextReport& rd) const;
    QString linha1(LadoComissao lado, const FiltroRelatComissoes& f) const;
    using ColunasTitulo = std::vector<std::pair<int, const char*>>;
    // The heading of a page: the period and person, ruled, and the column
    // headings (column, text) on line 3, ruled.
    void cabecalho(LadoComissao lado, const FiltroRelatComissoes& f, ui::TextReport& rd,
                   const ColunasTitulo& colunas) const;
    // Opens the report on its first page, under the heading.
    void abrir(LadoComissao lado, const FiltroRelatComissoes& f, ui::TextReport& rd,
               const ColunasTitulo& colunas) const;
    // The line of the closing total: `linha` when it is still on the page,
    // otherwise the first detail line of a new page under the heading.
    int linhaDoTotal(LadoComissao lado, const FiltroRelatComissoes& f, ui::TextReport& rd,
                     const ColunasTitulo& colunas, int linha) const;
    void resumir(LadoComissao lado);

    db::Connection& principal_;
    std::function<db::Connection&()> produtos_;
    db::Connection& local_;
    ResumoComissoes atend_, vend_;
};

} // namespace orlavo::closing
