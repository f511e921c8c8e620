/*
 * Runs the sellers' reports for one seller or for the whole register. SpeedButton1Click checks the
 * options, clears the scratch tables and calls GerarRelatVendedor, which hands over to the
 * products report or builds a sales sheet. The sheet has two paths: listaVisita starts from the
 * seller's customers and then loads orders, while listaDoDia loads orders first and takes the
 * customers from them. Both end in gerarFicha, after the local tables are filled. The loading
 * steps only insert, so the tables must be emptied between sellers. The options, the current
 * seller and the row counter are shared state.
 */
#include "closing/MenuRelatProdutos.h"

#include "closing/EnderecoEntTMP.h"
#include "closing/RelatVendedorCli.h"
#include "db/ExecutarSql.h"
#include "db/Query.h"
#include "db/Transacao.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/ui/TextReport.h"
#include "platform/ui/TextReportFrame.h"
#include "shell/Comum.h"
#include "shell/DialogosComuns.h"

#include <QMap>
#include <vector>

namespace orlavo::closing {

namespace {

using db::ExecutarSql;

bool preenchido(const QString& t) { return !t.trimmed().isEmpty(); }

// The loan-contract column of a customer row: empty without a contract row,
// else "S" when it is signed and "N" otherwise.
QString assinadoDe(db::Dataset& det, int colContagem)
{
    // The count column must be directly followed by the signed flag; a count of 0 separates a
    // customer without a contract from one whose contract is unsigned.
    if (det.Fields(colContagem).AsInteger() == 0) return {};
    return det.Fields(colContagem + 1).AsBoolean() ? QStringLiteral("S") : QStringLiteral("N");
}

// One RelatCliTovaldine row from a CadClientesDetTovaldine row read as
// CODCLIENTE, NUMITINERARIO, FORMAPAGTO, OBSERVACOES, CONTATO, ....
void inserirCliente(db::Connection& local, db::Dataset& det, const QString& observacoes1, const QString& assinado)
{
    ExecutarSql(local,
                QStringLiteral("INSERT INTO RelatCliTovaldine (CodCliente, NumItinerario, Observacoes1, Assinado, "
                               "Contato) VALUES (:Par0, :Par1, :Par2, :Par3, :Par4)"),
                {det.Fields(0).AsInteger(), det.Fields(1).AsValue(), observacoes1, assinado,
                 det.Fields(4).AsString().trimmed()});
}

// Dates and status stay as db::Value so that a null reaches the local table as a null and can be
// tested before the items are loaded.
struct Pedido {
    int numeroCli = 0, numeroVenda = 0;
    db::Value emissao, saida, situacao;
};

} // namespace

TMenuRelatProdutos::TMenuRelatProdutos(db::Connection& principal, db::Connection& local, ui::TextReport& rd)
    : QyGeral(std::make_unique<db::Query>(&principal)),
      RelatProdutos([](const PedidoRelatProdutosVendedor& p) { return GerarRelatProdutosVendedor(p); }),
      principal_(principal), local_(local),
      ficha_(std::make_unique<TRelatVendedorCli>(rd, principal, local, EnderecoEnt_TMP))
{
    // The prefixes in CHAVE keep an attendant and a seller with the same number apart, as in A-3
    // and V-3. The null casts give the attendants' half the same column types as the sellers'
    // half, and ORDER BY 3 sorts the whole union by NOME.
    QyGeral->SQL().SetText(
        "SELECT CAST('A-' || NUMATENDENTE AS VARCHAR(20)) AS CHAVE, NUMATENDENTE AS CODIGO, "
        "CAST(SUBSTRING(TRIM(ATENDENTE) || '-A' FROM 1 FOR 54) AS VARCHAR(54)) AS NOME, CODEMPRESA, "
        "CAST(NULL AS INTEGER) AS CODVENDEDOR, CAST(NULL AS VARCHAR(54)) AS VENDEDOR, CAST(NULL AS VARCHAR(1)) AS INATIVO "
        "FROM CadAtendentes WHERE CODEMPRESA IS NOT NULL AND CODEMPRESA > 0 "
        "UNION ALL "
        "SELECT CAST('V-' || CODVENDEDOR AS VARCHAR(20)), CODVENDEDOR, "
        "CAST(SUBSTRING(TRIM(VENDEDOR) || '-V' FROM 1 FOR 54) AS VARCHAR(54)), CODEMPRESA, CODVENDEDOR, "
        "CAST(VENDEDOR AS VARCHAR(54)), CAST(INATIVO AS VARCHAR(1)) "
        "FROM CadVendedoresTovaldine WHERE CODEMPRESA IS NOT NULL AND CODEMPRESA > 0 "
        "AND (INATIVO IS NULL OR INATIVO <> 'S') "
        "ORDER BY 3");
    DefinirEnderecoEntTMP(EnderecoEnt_TMP);
    // The sheet's own line number is dropped, so its lines continue the count begun while loading
    // rows.
    ficha_->EntreLinhas = [this](int) { passo(); };
}

// Defined here because the header only forward declares TRelatVendedorCli and db::Query, and
// unique_ptr needs the complete types to delete them.
TMenuRelatProdutos::~TMenuRelatProdutos() = default;

void TMenuRelatProdutos::AbrirQyGeral()
{
    // Closing first makes the next opening read the registers again.
    QyGeral->Close();
    QyGeral->Open();
}

QStringList TMenuRelatProdutos::DiasVisita()
{
    return {QStringLiteral("SEGUNDA-FEIRA"), QStringLiteral("TERÇA-FEIRA"), QStringLiteral("QUARTA-FEIRA"),
            QStringLiteral("QUINTA-FEIRA"), QStringLiteral("SEXTA-FEIRA"), QStringLiteral("SÁBADO"),
            QStringLiteral("DOMINGO")};
}

QString TMenuRelatProdutos::NomeVendedor(const QString& entrada)
{
    // Cuts the last two characters whatever they are: "ANA-V" gives "ANA". The lower bound of 0
    // turns an entry shorter than two characters into an empty name.
    return entrada.left(std::max<qsizetype>(0, entrada.size() - 2)).trimmed();
}

void TMenuRelatProdutos::passo()
{
    // The counter moves only while a callback is set, and it runs on across all sellers of one
    // run.
    if (EntreLinhas) EntreLinhas(++feitos_);
}

void TMenuRelatProdutos::EsvaziarTabelas()
{
    db::EmTransacao(local_, [&] {
        for (const char* t : {"ListaLancamentos", "ListaItens", "RelatCliTovaldine", "ListaProdVendedores"})
            ExecutarSql(local_, QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    });
}

bool TMenuRelatProdutos::SpeedButton1Click(const OpcoesRelatProdutos& opcoes)
{
    // Callbacks run in the middle of a report, so a second call can arrive before the first ends;
    // it is refused before it can empty the tables in use.
    if (executando_) return false;
    if (!opcoes.imprimirTodos && opcoes.entrada.trimmed().isEmpty()) {
        ShowMessage(kSelecioneVendedor);
        return false;
    }
    if (opcoes.diaVisita.trimmed().isEmpty()) {
        ShowMessage(kSelecioneDiaVisita);
        return false;
    }
    executando_ = true;
    opcoes_ = opcoes;
    // The weekday is compared with DIAVISITA in SQL, so it is brought to the capitals used by
    // DiasVisita: " segunda-feira " becomes "SEGUNDA-FEIRA".
    opcoes_.diaVisita = opcoes.diaVisita.trimmed().toUpper();
    feitos_ = 0;
    if (HabilitarOK) HabilitarOK(false);
    try {
        EsvaziarTabelas();
        shell::FlagImpressao = false;
        if (opcoes_.imprimirTodos) {
            const QString pasta = paths::under(QStringLiteral("TXT\\MapaTodos"));
            paths::ensureFolder(pasta);
            // The folder is emptied once, before the loop, so that files of an earlier run do not
            // mix with this one's and each seller's output survives the next seller.
            shell::ExcluirArquivosPasta(pasta);
            QStringList vendedores;
            {
                // The names are copied out and the query goes out of scope before the first report
                // starts. Unlike QyGeral, this list has no filter on INATIVO or CODEMPRESA.
                db::Query q(&principal_);
                q.SQL().SetText("SELECT VENDEDOR FROM CadVendedoresTovaldine ORDER BY IDPK");
                q.Open();
                for (q.First(); !q.Eof(); q.Next()) vendedores << q.Fields(0).AsString().trimmed();
            }
            for (const QString& v : vendedores) {
                // The register holds the bare name, so "-V" is added to form the same key that a
                // list entry carries.
                GerarRelatVendedor(v, v + QStringLiteral("-V"));
                // Without this the next seller's sheet would also find this seller's customers and
                // orders.
                EsvaziarTabelas();
                shell::FlagImpressao = false;
                passo();
            }
        } else {
            GerarRelatVendedor(NomeVendedor(opcoes_.entrada), opcoes_.entrada);
        }
    } catch (const std::exception&) {
        // The handler stands outside the seller loop, so one failure ends the whole run and the
        // remaining sellers are not processed.
        shell::FecharMensagemEspera();
        if (HabilitarPaineis) HabilitarPaineis(true);
        ShowMessage(ui::kFalhaGerarRelatorio);
    }
    if (HabilitarOK) HabilitarOK(true);
    executando_ = false;
    // True means the run was started, even if it ended in the failure message.
    return true;
}

void TMenuRelatProdutos::GerarRelatVendedor(const QString& vendedor, const QString& chaveLista)
{
    vendedor_ = vendedor;
    // The products report takes precedence when both outputs are ticked, and it returns before any
    // loading is done here.
    if (opcoes_.imprimirProdutos) {
        PedidoRelatProdutosVendedor p;
        p.chaveLista = chaveLista;
        p.vendedor = vendedor;
        p.diaVisita = opcoes_.diaVisita;
        p.dataSaida = opcoes_.data;
        if (!RelatProdutos || !RelatProdutos(p)) ShowMessage(ui::kFalhaGerarRelatorio);
        return;
    }
    if (!opcoes_.imprimirVendedores) return;
    if (HabilitarPaineis) HabilitarPaineis(false);
    try {
        if (opcoes_.desconsiderarClientes) listaDoDia();
        else listaVisita();
    } catch (...) {
        // The panels are enabled again before the exception moves on, so this holds for exceptions
        // of any type, including those the caller does not catch.
        if (HabilitarPaineis) HabilitarPaineis(true);
        throw;
    }
    if (HabilitarPaineis) HabilitarPaineis(true);
}

void TMenuRelatProdutos::iniciarLista()
{
    shell::MostrarMensagemEspera();
    // The table is defined only if it is not active; its rows are always dropped, because
    // EsvaziarTabelas covers only the database tables.
    if (!EnderecoEnt_TMP.Active()) DefinirEnderecoEntTMP(EnderecoEnt_TMP);
    EnderecoEnt_TMP.EmptyDataSet();
}

void TMenuRelatProdutos::listaVisita()
{
    iniciarLista();

    db::Query det(&principal_);
    // Columns 5 to 7 are the visits on the chosen weekday, the number of contract rows and the
    // signed flag of the contract with the lowest IDPK. Sorting by IDPK+0 gives IDPK order while
    // keeping Firebird from using an index for it.
    det.SQL().SetText(
        "SELECT d.CODCLIENTE, d.NUMITINERARIO, d.FORMAPAGTO, d.OBSERVACOES, d.CONTATO, "
        "(SELECT COUNT(*) FROM CadClientesDetDiaVisitaTV v WHERE v.CODCLIENTE = d.CODCLIENTE AND v.DIAVISITA = :dia), "
        "(SELECT COUNT(*) FROM CadClientesComodObsTovaldine o WHERE o.CODCLIENTE = d.CODCLIENTE), "
        "(SELECT FIRST 1 o.ASSINADO FROM CadClientesComodObsTovaldine o WHERE o.CODCLIENTE = d.CODCLIENTE "
        "ORDER BY o.IDPK+0) "
        "FROM CadClientesDetTovaldine d WHERE d.VENDEDOR = :vend ORDER BY d.CODCLIENTE");
    det.ParamByName("dia").AsString(opcoes_.diaVisita);
    det.ParamByName("vend").AsString(vendedor_);
    det.Open();
    // A seller without customers gets no sheet. One whose customers are all skipped for the
    // weekday still does.
    if (det.IsEmpty()) {
        shell::FecharMensagemEspera();
        return;
    }
    db::EmTransacao(local_, [&] {
        for (det.First(); !det.Eof(); det.Next()) {
            // Counted before the weekday test, so skipped customers also advance the progress.
            passo();
            if (det.Fields(5).AsInteger() == 0) continue;
            const QString forma = det.Fields(2).AsString().trimmed();
            const QString obs = det.Fields(3).AsString().trimmed();
            QString observacoes1;
            // The hyphen appears only when both parts exist: notes "Portão azul" and payment
            // "BOLETO" give "Portão azul-BOLETO", while either one alone is stored as it is.
            if (!forma.isEmpty() && !obs.isEmpty()) observacoes1 = obs + QLatin1Char('-') + forma;
            else if (!forma.isEmpty()) observacoes1 = forma;
            else observacoes1 = obs;
            inserirCliente(local_, det, observacoes1, assinadoDe(det, 6));
        }
    });
    CargaArquivosTMP();
    gerarFicha(false);
}

void TMenuRelatProdutos::gerarFicha(bool listaDoDia)
{
    FichaVendedor f;
    f.vendedor = vendedor_;
    f.diaVisita = opcoes_.diaVisita;
    f.data = opcoes_.data;
    f.listaDoDia = listaDoDia;
    f.imprimirTodos = opcoes_.imprimirTodos;
    ficha_->Gerar(f);
}

void TMenuRelatProdutos::listaDoDia()
{
    iniciarLista();
    // The orders must be loaded first, since the customer loop below reads its customer numbers
    // from ListaLancamentos.
    CargaArquivosTMP();

    db::Query lanc(&local_);
    lanc.SQL().SetText("SELECT NumeroCli FROM ListaLancamentos ORDER BY NumeroVenda");
    lanc.Open();
    db::Query det(&principal_);
    det.SQL().SetText(
        "SELECT d.CODCLIENTE, d.NUMITINERARIO, d.FORMAPAGTO, d.OBSERVACOES, d.CONTATO, "
        "(SELECT COUNT(*) FROM CadClientesComodObsTovaldine o WHERE o.CODCLIENTE = d.CODCLIENTE), "
        "(SELECT FIRST 1 o.ASSINADO FROM CadClientesComodObsTovaldine o WHERE o.CODCLIENTE = d.CODCLIENTE "
        "ORDER BY o.IDPK+0) "
        "FROM CadClientesDetTovaldine d WHERE d.CODCLIENTE = :cli ORDER BY d.IDPK+0");
    db::EmTransacao(local_, [&] {
        for (lanc.First(); !lanc.Eof(); lanc.Next()) {
            passo();
            const int cli = lanc.Fields(0).AsInteger();
            // The one prepared query is reused for each customer, and is closed before its
            // parameter changes.
            det.Close();
            det.ParamByName("cli").AsInteger(cli);
            det.Open();
            for (det.First(); !det.Eof(); det.Next()) {
                const QString forma = det.Fields(2).AsString();
                const QString obs = det.Fields(3).AsString();
                // The payment is appended after a label: notes "Portão azul" and payment "BOLETO"
                // give "Portão azul - FP: BOLETO". A blank payment leaves the notes alone.
                inserirCliente(local_, det, preenchido(forma) ? obs + QStringLiteral(" - FP: ") + forma : obs,
                               assinadoDe(det, 5));
            }
            // CargaArquivosTMP leaves one order per customer, so this is called once for each,
            // even when the customer has no detail row.
            AdicionarEnderecoEntrega(principal_, EnderecoEnt_TMP, cli);
        }
    });
    gerarFicha(true);
}

void TMenuRelatProdutos::CargaArquivosTMP()
{
    const bool doDia = opcoes_.desconsiderarClientes;
    db::Query v(&principal_);
    QString sql = QStringLiteral("SELECT v.NUMEROCLI, v.NUMEROVENDA, v.NOME, v.DATAEMISSAO, v.DATASAIDA, v.SITUACAO "
                                 "FROM Vendas v WHERE v.DATASAIDA = :data");
    // Only the orders-of-the-date list is limited to the seller; the visit list loads all orders
    // leaving on that date. EXISTS keeps an order to one row even if several seller rows match it.
    if (doDia)
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM VendasVendedor vv WHERE vv.NUMEROVENDA = v.NUMEROVENDA "
                              "AND vv.VENDEDOR = :vend)");
    // DATASAIDA is the same in all rows, so NUMEROVENDA decides which order counts as first or
    // last.
    sql += QStringLiteral(" ORDER BY v.DATASAIDA, v.NUMEROVENDA");
    v.SQL().SetText(sql);
    v.ParamByName("data").AsDate(opcoes_.data);
    if (doDia) v.ParamByName("vend").AsString(vendedor_);
    v.Open();

    // One order per customer: the visit-day list keeps the last one read,
    // the orders-of-the-date list the first.
    std::vector<Pedido> pedidos;
    // Maps a customer to a position in pedidos; positions stay valid while the vector grows.
    QMap<int, size_t> porCliente;
    for (v.First(); !v.Eof(); v.Next()) {
        passo();
        Pedido p{v.Fields(0).AsInteger(), v.Fields(1).AsInteger(), v.Fields(3).AsValue(), v.Fields(4).AsValue(),
                 v.Fields(5).AsValue()};
        const auto it = porCliente.constFind(p.numeroCli);
        if (it == porCliente.cend()) {
            porCliente.insert(p.numeroCli, pedidos.size());
            pedidos.push_back(p);
        } else if (!doDia) {
            // Replaces the order in its old place. With orders 101 for customer 7, 103 for
            // customer 8 and 105 for customer 7, the visit list ends as 105, 103 and the other
            // list as 101, 103.
            pedidos[*it] = p;
        }
    }

    db::Query itens(&principal_);
    // Items whose group and product are both registered together in CadProdutosSomaEnt are left
    // out.
    itens.SQL().SetText(
        "SELECT i.NUMEROVENDA, i.NUMEROLANC, i.EMISSAO, i.CODGRUPO, i.CODPRODUTO, i.QUANTIDADE, i.VALORUNITITEM, "
        "i.VALORTOTALITEM FROM VendasItens i WHERE i.NUMEROVENDA = :venda AND NOT EXISTS (SELECT 1 FROM "
        "CadProdutosSomaEnt s WHERE s.CODGRUPO = i.CODGRUPO AND s.CODPRODUTO = i.CODPRODUTO) ORDER BY i.NUMEROLANC");
    db::EmTransacao(local_, [&] {
        for (const Pedido& p : pedidos) {
            passo();
            ExecutarSql(local_,
                     QStringLiteral("INSERT INTO ListaLancamentos (NumeroCli, NumeroVenda, DataEmissao, DataSaida, "
                                    "Situacao, Vendedor) VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5)"),
                     {p.numeroCli, p.numeroVenda, p.emissao, p.saida, p.situacao, vendedor_});
            // An order without an issue date keeps its row in ListaLancamentos but gets no items.
            if (p.emissao.isNull()) continue;
            itens.Close();
            itens.ParamByName("venda").AsInteger(p.numeroVenda);
            itens.Open();
            for (itens.First(); !itens.Eof(); itens.Next())
                ExecutarSql(local_,
                         QStringLiteral("INSERT INTO ListaItens (NumeroVenda, NumeroLanc, Emissao, CodGrupo, CodProduto, "
                                        "Quantidade, ValorUnitItem, ValorTotalItem) VALUES (:Par0, :Par1, :Par2, :Par3, "
                                        ":Par4, :Par5, :Par6, :Par7)"),
                         {itens.Fields(0).AsValue(), itens.Fields(1).AsValue(), itens.Fields(2).AsValue(),
                          itens.Fields(3).AsString().trimmed(), itens.Fields(4).AsString().trimmed(),
                          itens.Fields(5).AsCurrency(), itens.Fields(6).AsCurrency(), itens.Fields(7).AsCurrency()});
        }
    });
}

void TMenuRelatProdutos::FormClose()
{
    QyGeral->Close();
    EsvaziarTabelas();
    // Only the rows go; the table stays defined, so a later run can fill it again.
    if (EnderecoEnt_TMP.Active()) EnderecoEnt_TMP.EmptyDataSet();
}

} // namespace orlavo::closing
