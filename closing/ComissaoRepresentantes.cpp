/*
 * Works out a representative's commissions per customer for a period, prints them and records the
 * payments. Localizar gathers the delivery rows into the in-memory tabela_, one row per customer,
 * applies the chosen formula, drops the rows that earn nothing and keeps the sum in total_.
 * Imprimir and Gravar work on what it left in that table, so DefinirTabela has to create the
 * fields before a search, and LiberarTabela takes them away at the end. Gravar writes back the
 * rows marked as paid in one transaction, then empties the table.
 */
#include "closing/ComissaoRepresentantes.h"

#include "db/Connection.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "platform/Messages.h"
#include "platform/Regional.h"
#include "platform/ui/TextReport.h"

#include <QStringList>
#include <stdexcept>
#include <vector>

namespace orlavo::closing {

namespace {

const QString kNaoPagas = QStringLiteral("NÃO PAGAS");

// Packages are counted in whole numbers, as the delivery rows hold them.
int64_t inteiro(const Currency& v)
{
    // A half goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    return v.toScaled(0, Rounding::HalfEven);
}

// An invalid date gives an empty text, so nothing is added to the date list of a row.
QString textoData(const QDate& d)
{
    return d.isValid() ? regional::formatDate(d) : QString();
}

// One delivery row copied out of the query, so that callers can walk the list while they run other
// statements.
struct Entrega {
    int idpk = 0;
    QString numRepresentante;
    int numeroVenda = 0;
    int codCliente = 0;
    QDate dataEntrega, dataPagto;
    QString pago;
    Currency qtdePacotes, totalProd;
};

// Reads the representative's deliveries with the given paid mark; BETWEEN takes in both end dates.
// Localizar and Gravar share it, so the same filter selects by the same rule when searching and
// when saving.
std::vector<Entrega> lerEntregas(db::Connection& c, int codRep, const QDate& de, const QDate& ate,
                                 const QString& pago, const QString& ordem)
{
    db::Query q(&c);
    q.SQL().Add("SELECT IDPK, NUMREPRESENTANTE, NUMEROVENDA, CODCLIENTE, DATAENTREGA, DATAPAGTO, PAGO,");
    q.SQL().Add("       QTDEPACOTES, TOTALPROD FROM CtrlRepTovaldine");
    q.SQL().Add("WHERE NUMREPRESENTANTE = :Par0 AND DATAENTREGA BETWEEN :Par1 AND :Par2 AND PAGO = :Par3");
    // ordem becomes part of the SQL text and is not a parameter, so it must remain a column list
    // written in the code, as both callers pass it.
    q.SQL().Add("ORDER BY " + ordem);
    q.Params(0).AsString(QString::number(codRep));
    q.Params(1).AsDate(de);
    q.Params(2).AsDate(ate);
    q.Params(3).AsString(pago);
    q.Open();
    std::vector<Entrega> out;
    for (q.First(); !q.Eof(); q.Next()) {
        Entrega e;
        e.idpk = q.FieldByName("IDPK").AsInteger();
        e.numRepresentante = q.FieldByName("NUMREPRESENTANTE").AsString().trimmed();
        e.numeroVenda = q.FieldByName("NUMEROVENDA").AsInteger();
        e.codCliente = q.FieldByName("CODCLIENTE").AsInteger();
        e.dataEntrega = q.FieldByName("DATAENTREGA").AsDate();
        e.dataPagto = q.FieldByName("DATAPAGTO").AsDate();
        e.pago = q.FieldByName("PAGO").AsString().trimmed();
        e.qtdePacotes = q.FieldByName("QTDEPACOTES").AsCurrency();
        e.totalProd = q.FieldByName("TOTALPROD").AsCurrency();
        out.push_back(e);
    }
    return out;
}

// Runs one statement with its values bound by position: valores[0] fills :Par0, valores[1] fills
// :Par1. The caller decides on the transaction.
void executar(db::Connection& c, const QString& sql, const std::vector<db::Value>& valores)
{
    db::Query q(&c);
    q.SQL().SetText(sql);
    for (size_t i = 0; i < valores.size(); ++i) q.Params(int(i)).SetValue(valores[i]);
    q.ExecSQL();
}

} // namespace

// The rounded average is the key into the package table. An exact half goes to the even number: 7
// packages in 2 deliveries give 4, 5 in 2 give 2. No deliveries give 0 instead of a division by
// zero.
int64_t MediaPacotesPorEntrega(int64_t pacotes, int64_t entregas)
{
    return entregas == 0 ? 0 : divRound(pacotes, entregas, Rounding::Abnt5891);
}

// An empty result means that no commission is due, which callers must keep apart from an amount.
// Fewer deliveries than the minimum, or none at all, end here, so the formulas below divide by at
// least 1.
std::optional<Currency> CalcularComissaoRepresentante(FormulaComissao formula, int64_t entregas, int64_t pacotes,
                                                      Currency totalProd, int minimoEntregas,
                                                      const std::map<int64_t, Currency>& tabelaPacotes)
{
    if (entregas < minimoEntregas || entregas < 1) return std::nullopt;
    switch (formula) {
    case FormulaComissao::Formula1: {
        // Above 100 deliveries the table is not consulted and each package is worth 10 units: 250
        // packages give 2500. From 100 down, the value is the table's row for the average, and an
        // average without a row earns nothing.
        if (entregas > 100) return Currency::fromUnits(pacotes * 10);
        auto it = tabelaPacotes.find(MediaPacotesPorEntrega(pacotes, entregas));
        if (it == tabelaPacotes.end()) return std::nullopt;
        return it->second;
    }
    case FormulaComissao::Formula2: {
        // This formula pays nothing above 100 deliveries. The average must have a row in the
        // table, but only its presence counts; the amount comes from the product total.
        if (entregas > 100) return std::nullopt;
        if (!tabelaPacotes.count(MediaPacotesPorEntrega(pacotes, entregas))) return std::nullopt;
        // total ÷ deliveries × 45 ÷ 100, to cents by ABNT NBR 5891 on the exact value.
        const __int128 num = __int128(totalProd.raw()) * 45;
        // One factor of 100 is the percentage and the other takes raw, in ten-thousandths, to
        // cents. A total of 1000.00 over 20 deliveries gives 450,000,000 over 200,000, which is
        // 2250 cents or 22.50. The 128-bit type keeps the multiplication from overflowing and
        // leaves a single rounding at the end.
        const __int128 den = __int128(entregas) * 100 * 100;
        return Currency::fromCents(divRound(num, den, Rounding::Abnt5891));
    }
    case FormulaComissao::Nenhuma: break;
    }
    return std::nullopt;
}

// Wraps an existing connection in a function for the other constructor. Only a reference is held,
// so the connection must outlive this object.
TComissaoRepresentantes::TComissaoRepresentantes(db::MemTable& tabela, db::Connection& principal,
                                                 db::Connection& produtos)
    : TComissaoRepresentantes(tabela, principal, [&produtos]() -> db::Connection& { return produtos; })
{
}

// The product connection is asked for through the function when Localizar runs, not at
// construction.
TComissaoRepresentantes::TComissaoRepresentantes(db::MemTable& tabela, db::Connection& principal,
                                                 std::function<db::Connection&()> produtos)
    : tabela_(tabela), principal_(principal), produtos_(std::move(produtos))
{
}

// Rebuilds the table from nothing, so it can be called again. NumeroVenda and DataEntrega are text
// because a customer's row collects several values in them, separated by spaces. total_ is reset
// with the rows it was summed from.
void TComissaoRepresentantes::DefinirTabela()
{
    tabela_.Close();
    tabela_.ClearFieldDefs();
    tabela_.SetIndexFieldNames({});
    tabela_.AddFieldDef("Nome", db::FieldType::Text, 54);
    tabela_.AddFieldDef("CodCliente", db::FieldType::Integer);
    tabela_.AddFieldDef("NumeroVenda", db::FieldType::Text, 54);
    tabela_.AddFieldDef("DataEntrega", db::FieldType::Text, 54);
    // In the grid's order; the product total is not shown.
    tabela_.AddFieldDef("QtdeEntregas", db::FieldType::Decimal, 0, 4);
    tabela_.AddFieldDef("QtdePacotes", db::FieldType::Decimal, 0, 4);
    tabela_.AddFieldDef("ValorComissao", db::FieldType::Decimal, 0, 4);
    tabela_.AddFieldDef("DataPagto", db::FieldType::Date);
    tabela_.AddFieldDef("Pago", db::FieldType::Text, 1);
    tabela_.AddFieldDef("TotalProd", db::FieldType::Decimal, 0, 4);
    tabela_.CreateDataSet();
    total_ = {};
}

// Only an open table is emptied; the field definitions go after it is closed.
void TComissaoRepresentantes::LiberarTabela()
{
    if (tabela_.Active()) tabela_.EmptyDataSet();
    tabela_.Close();
    tabela_.ClearFieldDefs();
}

// Returns the message for the first missing choice, or an empty text when the search may go on.
// Dates are only tested for being blank here; data() decides whether they are real dates.
QString TComissaoRepresentantes::Conferir(const FiltroComissaoRep& f)
{
    // An unfilled date mask still holds its slashes, so they are removed before testing for blank.
    const auto vazia = [](const QString& t) { return QString(t).remove('/').trimmed().isEmpty(); };
    if (f.codRepresentante <= 0) return QStringLiteral("É necessário selecionar um representante!");
    if (vazia(f.dataInicial) && vazia(f.dataFinal)) return QStringLiteral("É necessário digitar um período!");
    if (f.comissoes.trimmed().isEmpty()) return QStringLiteral("É necessário selecionar o tipo de comissão!");
    if (f.formula == FormulaComissao::Nenhuma) return QStringLiteral("É necessário selecionar uma fórmula!");
    return {};
}

// Only "NÃO PAGAS", in upper or lower case, selects the unpaid deliveries; every other text
// selects the paid ones.
QString TComissaoRepresentantes::pagoDe(const QString& comissoes)
{
    return comissoes.trimmed().toUpper() == kNaoPagas ? QStringLiteral("N") : QStringLiteral("S");
}

// Throws on a text that is not a date; campo names the screen field in the message.
QDate TComissaoRepresentantes::data(const QString& texto, const char* campo)
{
    const QDate d = regional::parseDate(texto.trimmed());
    if (!d.isValid())
        throw std::runtime_error(QStringLiteral("'%1' não é uma data válida (%2)!")
                                     .arg(texto.trimmed(), QString::fromUtf8(campo))
                                     .toStdString());
    return d;
}

// Fills tabela_ and returns the sum of the commissions. The order matters: sales and customers are
// loaded first to give the names, deliveries are then grouped by customer, and only complete
// groups can be given an average and a commission.
Currency TComissaoRepresentantes::Localizar(const FiltroComissaoRep& f, const std::function<void(const QString&)>& progresso)
{
    // The product connection first: when it cannot be had nothing is read.
    db::Connection& produtos = produtos_();
    const auto passo = [&](const char* texto) {
        if (progresso) progresso(QString::fromUtf8(texto));
    };
    // Both dates are read before the table is emptied, so an invalid one leaves the previous
    // result in place.
    const QDate de = data(f.dataInicial, "Período de");
    const QDate ate = data(f.dataFinal, "Até");
    tabela_.EmptyDataSet();
    total_ = {};

    passo("Carregando Query Representantes...");
    const std::vector<Entrega> entregas =
        lerEntregas(principal_, f.codRepresentante, de, ate, pagoDe(f.comissoes), "NUMEROVENDA, DATAENTREGA");

    passo("Carregando Query Vendas...");
    struct Venda { int numeroCli = 0; QString nome; };
    std::map<int, Venda> vendas;
    int menorCliente = 0;
    if (!entregas.empty()) {
        db::Query q(&principal_);
        q.SQL().Add("SELECT NUMEROVENDA, NUMEROCLI, NOME FROM Vendas WHERE NUMEROVENDA >= :Par0");
        // The deliveries come ordered by NUMEROVENDA, so the first one holds the lowest sale
        // number and this single query covers all of their sales. Changing that order would lose
        // sales.
        q.Params(0).AsInteger(entregas.front().numeroVenda);
        q.Open();
        bool primeiro = true;
        for (q.First(); !q.Eof(); q.Next()) {
            Venda v{q.FieldByName("NUMEROCLI").AsInteger(), q.FieldByName("NOME").AsString().trimmed()};
            // Finds the lower bound for the customer query. Without primeiro the initial 0 would
            // win over every positive number.
            if (primeiro || v.numeroCli < menorCliente) menorCliente = v.numeroCli;
            primeiro = false;
            vendas[q.FieldByName("NUMEROVENDA").AsInteger()] = v;
        }
    }

    passo("Carregando Query Clientes...");
    std::map<int, QString> fantasias;
    if (!vendas.empty()) {
        db::Query q(&principal_);
        q.SQL().Add("SELECT CODCLIENTE, FANTASIA FROM CadClientes WHERE CODCLIENTE >= :Par0");
        q.Params(0).AsInteger(menorCliente);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            fantasias[q.FieldByName("CODCLIENTE").AsInteger()] = q.FieldByName("FANTASIA").AsString().trimmed();
    }

    passo("Carregando Query Ctrl. Representantes...");
    passo("Conferindo dados de Representantes...");
    for (const Entrega& e : entregas) {
        int cliente = e.codCliente;
        const auto venda = vendas.find(e.numeroVenda);
        if (cliente == 0 && venda != vendas.end()) {
            // A delivery stored without its customer takes the sale's customer, at once.
            cliente = venda->second.numeroCli;
            // The WHERE clause touches only deliveries of this sale that still lack a customer, so
            // one already assigned is not overwritten.
            executar(principal_, "UPDATE CtrlRepTovaldine SET CODCLIENTE = :Par0 WHERE NUMEROVENDA = :Par1 AND "
                                 "(CODCLIENTE = 0 OR CODCLIENTE IS NULL)",
                     {cliente, e.numeroVenda});
        }
        const int64_t pacotes = inteiro(e.qtdePacotes);
        // One row per customer. Sales 10 and 12 of the same customer, with 3 and 5 packages, end
        // as NumeroVenda "10 12", QtdePacotes 8 and QtdeEntregas 2. Gravar later splits
        // NumeroVenda at the spaces.
        if (tabela_.Locate("CodCliente", {cliente})) {
            tabela_.Edit();
            tabela_.FieldByName("NumeroVenda").AsString(tabela_.FieldByName("NumeroVenda").AsString() + " " +
                                                       QString::number(e.numeroVenda));
            tabela_.FieldByName("QtdePacotes")
                .AsCurrency(Currency::fromUnits(inteiro(tabela_.FieldByName("QtdePacotes").AsCurrency()) + pacotes));
            tabela_.FieldByName("QtdeEntregas")
                .AsCurrency(tabela_.FieldByName("QtdeEntregas").AsCurrency() + Currency::fromUnits(1));
            tabela_.FieldByName("TotalProd").AsCurrency(tabela_.FieldByName("TotalProd").AsCurrency() + e.totalProd);
            tabela_.FieldByName("DataEntrega").AsString(tabela_.FieldByName("DataEntrega").AsString() + " " +
                                                       textoData(e.dataEntrega));
        } else {
            // The customer's FANTASIA is preferred and the name on the sale is used when it is
            // missing or blank. Without a sale the name stays empty.
            QString nome;
            if (venda != vendas.end()) {
                const auto fantasia = fantasias.find(cliente);
                nome = fantasia != fantasias.end() && !fantasia->second.isEmpty() ? fantasia->second
                                                                                  : venda->second.nome;
            }
            tabela_.Append();
            tabela_.FieldByName("Nome").AsString(nome.left(54));
            tabela_.FieldByName("CodCliente").AsInteger(cliente);
            tabela_.FieldByName("NumeroVenda").AsString(QString::number(e.numeroVenda));
            tabela_.FieldByName("DataEntrega").AsString(textoData(e.dataEntrega));
            tabela_.FieldByName("QtdePacotes").AsCurrency(Currency::fromUnits(pacotes));
            tabela_.FieldByName("QtdeEntregas").AsCurrency(Currency::fromUnits(1));
            tabela_.FieldByName("TotalProd").AsCurrency(e.totalProd);
        }
        // Runs for new and existing rows alike, so the payment date and mark are those of the
        // customer's last delivery read. The Post below ends either the Append or the Edit.
        if (e.dataPagto.isValid() && !regional::isEmptyDate(e.dataPagto))
            tabela_.FieldByName("DataPagto").AsDate(e.dataPagto);
        else
            tabela_.FieldByName("DataPagto").Clear();
        tabela_.FieldByName("Pago").AsString(e.pago.left(1));
        tabela_.Post();
    }

    passo("Carregando Query de Tabela de Pacotes...");
    std::map<int64_t, Currency> tabelaPacotes;
    {
        db::Query q(&produtos);
        q.SQL().Add("SELECT QTDEPACOTES, VALOR FROM CadTabPacotesTovaldine");
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            // When several rows share a quantity, the first one read is kept.
            const Currency qt = q.FieldByName("QTDEPACOTES").AsCurrency();
            // Only whole averages can match a row.
            if (qt.raw() % Currency::Scale == 0 && !tabelaPacotes.count(inteiro(qt)))
                tabelaPacotes[inteiro(qt)] = q.FieldByName("VALOR").AsCurrency();
        }
    }

    passo("Conferindo Tabela Temporária...");
    for (tabela_.First(); !tabela_.Eof(); tabela_.Next()) {
        const auto valor = CalcularComissaoRepresentante(
            f.formula, inteiro(tabela_.FieldByName("QtdeEntregas").AsCurrency()),
            inteiro(tabela_.FieldByName("QtdePacotes").AsCurrency()), tabela_.FieldByName("TotalProd").AsCurrency(),
            f.minimoEntregas, tabelaPacotes);
        tabela_.Edit();
        // No commission is stored as null, and only real amounts enter total_.
        if (valor)
            tabela_.FieldByName("ValorComissao").AsCurrency(*valor);
        else
            tabela_.FieldByName("ValorComissao").Clear();
        tabela_.Post();
        if (valor) total_ += *valor;
    }

    passo("Removendo Valores Zerados...");
    // The loop has no step of its own: a deletion starts again from the first row, otherwise it
    // moves on. It ends because each restart has one row fewer. The removed rows added nothing to
    // total_.
    for (tabela_.First(); !tabela_.Eof();) {
        if (tabela_.FieldByName("ValorComissao").AsCurrency() == Currency()) {
            tabela_.Delete();
            tabela_.First();
        } else {
            tabela_.Next();
        }
    }
    tabela_.First();
    return total_;
}

// Prints the table as it stands and does nothing when it is closed or empty. A failure discards
// the report and is told to the user here; it does not reach the caller.
void TComissaoRepresentantes::Imprimir(const FiltroComissaoRep& f, ui::TextReport& rd)
{
    if (!tabela_.Active() || tabela_.IsEmpty()) return;
    try {
        rd.TamanhoQteLinhas = 70;
        rd.TamanhoQteColunas = 84;
        rd.FonteTamanhoPadrao = ui::TamanhoFonte::S10cpp;
        rd.UsaGerenciadorImpr = true;
        rd.OpcoesPreview.Preview = true;
        rd.OpcoesPreview.PaginaZebrada = false;
        rd.OpcoesPreview.Remalina = false;
        rd.Impressora = ui::ModeloImpressora::Grafico;
        rd.Titulo = QStringLiteral("Relatório de Comissões de Representantes");
        rd.Abrir();
        const auto cabecalho = [&] {
            rd.Imp(1, 1, QStringLiteral("Relatório de Comissões de Representantes"));
            rd.Imp(2, 1, QStringLiteral("Representante: %1 | Comissões %2 | Período: %3 à %4")
                             .arg(f.nomeRepresentante, f.comissoes, f.dataInicial, f.dataFinal));
            rd.LinhaH(3, 1, 84);
            rd.Imp(4, 1, QStringLiteral("Cód. Cli|                  Cliente                  |Entr|Pcts|Vl Comissão|Dt Pagto"));
            rd.LinhaH(5, 1, 84);
        };
        cabecalho();
        int linha = 6;
        const auto proximaLinha = [&](int precisa) {
            // A row that would pass the last line starts a new page under the heading.
            if (linha + precisa - 1 > rd.TamanhoQteLinhas) {
                rd.Novapagina();
                cabecalho();
                linha = 6;
            }
        };
        for (tabela_.First(); !tabela_.Eof(); tabela_.Next()) {
            proximaLinha(1);
            // The bars at columns 9, 53, 58, 63 and 75 stand under those of the heading, so the
            // heading text and these positions must change together. The name is cut to the 43
            // columns between the first two bars.
            rd.ImpD(linha, 9, tabela_.FieldByName("CodCliente").AsString());
            rd.Imp(linha, 9, "|");
            rd.Imp(linha, 10, tabela_.FieldByName("Nome").AsString().left(43));
            rd.Imp(linha, 53, "|");
            rd.ImpD(linha, 58, QString::number(inteiro(tabela_.FieldByName("QtdeEntregas").AsCurrency())));
            rd.Imp(linha, 58, "|");
            rd.ImpD(linha, 63, QString::number(inteiro(tabela_.FieldByName("QtdePacotes").AsCurrency())));
            rd.Imp(linha, 63, "|");
            rd.ImpD(linha, 75, QString::fromStdString(tabela_.FieldByName("ValorComissao").AsCurrency().format(2, false)));
            rd.Imp(linha, 75, "|");
            const QDate pagto = tabela_.FieldByName("DataPagto").AsDate();
            if (pagto.isValid() && !regional::isEmptyDate(pagto)) rd.Imp(linha, 76, pagto.toString("dd/MM/yy"));
            ++linha;
        }
        // The rule, the label and the total are kept on one page.
        proximaLinha(3);
        rd.LinhaH(linha, 1, 84);
        rd.ImpD(linha + 1, 75, QStringLiteral("À Pagar"));
        rd.ImpD(linha + 2, 75, QString::fromStdString(total_.format(2, true)));
        // A report that is no longer open is turned into an exception, so it takes the same path
        // as any other failure.
        if (!rd.EstaAberto()) throw std::runtime_error(rd.UltimoErro().toStdString());
        rd.Fechar();
    } catch (const std::exception&) {
        rd.Abortar();
        messages().information(QStringLiteral("Não foi possível gerar o relatório!"));
    }
    tabela_.First();
}

// Marks as paid the deliveries behind each row whose Pago is "S". The filter must be the one used
// for the search, since the deliveries are read again with it to find their IDPK.
void TComissaoRepresentantes::Gravar(const FiltroComissaoRep& f)
{
    if (!tabela_.Active() || tabela_.IsEmpty()) return;
    // An edit still pending in the table is posted first, so that its mark and date are included.
    if (tabela_.State() == db::DatasetState::Edit || tabela_.State() == db::DatasetState::Insert) tabela_.Post();
    // An invalid date throws here, before the transaction is opened.
    const QDate de = data(f.dataInicial, "Período de");
    const QDate ate = data(f.dataFinal, "Até");

    principal_.StartTransaction();
    try {
        const std::vector<Entrega> entregas =
            lerEntregas(principal_, f.codRepresentante, de, ate, pagoDe(f.comissoes), "DATAENTREGA");
        for (tabela_.First(); !tabela_.Eof(); tabela_.Next()) {
            if (tabela_.FieldByName("Pago").AsString().trimmed().toUpper() != "S") continue;
            const QDate pagto = tabela_.FieldByName("DataPagto").AsDate();
            const QStringList vendas = tabela_.FieldByName("NumeroVenda").AsString().split(' ', Qt::SkipEmptyParts);
            for (const QString& texto : vendas) {
                const int numero = texto.toInt();
                const Entrega* entrega = nullptr;
                for (const Entrega& e : entregas)
                    if (e.numeroVenda == numero) {
                        entrega = &e;
                        break;
                    }
                // A sale number without a delivery in this reading is passed over.
                if (!entrega) continue;
                // Without a valid payment date the column is written as null, while PAGO still
                // becomes 'S'.
                executar(principal_, "UPDATE CtrlRepTovaldine SET DATAPAGTO = :Par0, PAGO = 'S' WHERE IDPK = :Par1",
                         {pagto.isValid() ? db::Value(pagto) : db::Value(), entrega->idpk});
                const int rep = entrega->numRepresentante.toInt();
                db::Query q(&principal_);
                q.SQL().SetText("UPDATE CtrlComisRepTovaldine SET PAGO = 'S' WHERE NUMREPRESENTANTE = :Par0 AND "
                                "CODCLIENTE = :Par1");
                q.Params(0).AsInteger(rep);
                q.Params(1).AsInteger(entrega->codCliente);
                q.ExecSQL();
                // No row changed means the pair of representative and customer has no record yet,
                // so one is inserted already marked as paid.
                if (q.RowsAffected() == 0)
                    executar(principal_,
                             "INSERT INTO CtrlComisRepTovaldine (NUMREPRESENTANTE, CODCLIENTE, PAGO) VALUES (:Par0, :Par1, 'S')",
                             {rep, entrega->codCliente});
            }
        }
        principal_.Commit();
    } catch (...) {
        // Everything written is undone and the error goes to the caller. The table is emptied only
        // after the commit, so its marks are still there after a failure.
        principal_.Rollback();
        throw;
    }
    tabela_.EmptyDataSet();
    total_ = {};
}

} // namespace orlavo::closing
