#include "orders/GravacaoPedido.h"

#include "db/Dataset.h"
#include "db/ExecutarSql.h"
#include "db/Query.h"
#include "db/Transacao.h"
#include "orders/EstoqueItensPedido.h"
#include "orders/FaturasPedido.h"
#include "orders/GravacaoPedidoSql.h"
#include "orders/VendasRegistros.h"
#include "platform/Regional.h"
#include "shell/Comum.h"
#include "shell/ModuloDados.h"

#include <optional>
#include <stdexcept>

namespace orlavo::pedidos {

namespace {

QString texto(db::Dataset& ds, const char* campo)
{
    db::Field* f = ds.FindField(campo);
    return f ? f->AsString().trimmed() : QString();
}

Currency valor(db::Dataset& ds, const char* campo)
{
    db::Field* f = ds.FindField(campo);
    return f && !f->IsNull() ? f->AsCurrency().roundHalfEven(4) : Currency();
}

// The first value of a one-row query, or nullopt without a row.
std::optional<db::Value> ler(db::Connection& c, const QString& sql, const std::vector<db::Value>& valores)
{
    db::Query q(&c);
    q.SQL().Add(sql);
    for (size_t i = 0; i < valores.size(); ++i) q.Params(int(i)).SetValue(valores[i]);
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    return q.Fields(0).AsValue();
}

bool vazio(const QString& s) { return s.trimmed().isEmpty(); }

struct Campo {
    const char* nome;
    const QString* valor;
    int largura;
};

} // namespace

std::vector<ItemGravacao> LerItensGravacao(db::Dataset& it)
{
    std::vector<ItemGravacao> r;
    if (!it.Active()) return r;
    const int atual = it.RecNo();
    for (it.First(); !it.Eof(); it.Next()) {
        ItemGravacao i;
        i.codGrupo = texto(it, "CodGrupo");
        i.codProduto = texto(it, "CodProduto");
        i.descricao = texto(it, "Descricao");
        i.unidade = texto(it, "Unidade");
        i.sitTributaria = texto(it, "SitTributaria");
        i.ncm = texto(it, "NCM");
        i.clasFiscal = texto(it, "ClasFiscal");
        i.cest = texto(it, "CEST");
        i.cfop = texto(it, "CFOP");
        i.emitiuNFe = texto(it, "EmitiuNFe");
        i.xPed = texto(it, "xPed");
        i.nItemPed = texto(it, "nItemPed");
        i.infAdProd = texto(it, "infAdProd");
        i.quantidade = valor(it, "Quantidade");
        i.valorUnit = valor(it, "ValorUnitItem");
        i.valorTotal = valor(it, "ValorTotalItem");
        i.desconto = valor(it, "Desconto");
        i.aliquotaIPI = valor(it, "AliquotaIPIVenda");
        i.aliquotaICMS = valor(it, "AliquotaICMSVenda");
        r.push_back(std::move(i));
    }
    if (atual > 0) it.SetRecNo(atual);
    return r;
}

Currency ParteTotalGeral(const ItemGravacao& i, int versao)
{
    return versao == 2 ? i.valorUnit * i.quantidade - i.desconto : i.valorTotal;
}

Currency TotalGeralPedido(const std::vector<ItemGravacao>& itens, int versao)
{
    Currency geral;
    for (const ItemGravacao& i : itens)
        if (i.quantidade > Currency()) geral += ParteTotalGeral(i, versao);
    if (geral.roundAbnt(2) == Currency()) geral = Currency();
    return geral;
}

bool SituacaoCanceladaOuDevolvida(const QString& situacao)
{
    const QString base = vendas::situacaoBase(situacao);
    return base == vendas::SituacaoCancelado || base == vendas::SituacaoDevolvido ||
           base == vendas::SituacaoDevolvidoNF;
}

bool TravarPedidoVivo(db::Connection& c, int numeroVenda)
{
    // Firebird holds the row read until the transaction ends: a cancel on
    // another workstation waits for this write, or this one for the cancel.
    QString sql = QStringLiteral("SELECT SITUACAO FROM VENDAS WHERE NUMEROVENDA = :Par0");
    if (c.Kind() == db::DriverKind::Firebird) sql += QStringLiteral(" WITH LOCK");
    db::Query q(&c);
    q.SQL().Add(sql);
    q.Params(0).AsInteger(numeroVenda);
    q.Open();
    if (q.IsEmpty()) return false;
    if (SituacaoCanceladaOuDevolvida(q.Fields(0).AsString())) throw PedidoCanceladoOuDevolvido(numeroVenda);
    return true;
}

QString LinhaRecusada(const std::vector<ItemGravacao>& itens)
{
    for (const ItemGravacao& i : itens) {
        if (i.quantidade < Currency()) return TextoQuantidadeNegativa;
        if (i.valorUnit < Currency()) return TextoValorUnitarioNegativo;
        if (i.desconto < Currency()) return TextoDescontoNegativo;
    }
    return {};
}

QString VendedorDoPedido(const DadosGravacao& d)
{
    if (!vazio(d.vendedorTroca)) return d.vendedorTroca.trimmed();
    return d.nomeLista.left(std::max<qsizetype>(0, d.nomeLista.size() - 2)).trimmed();
}

QString TextoCampoLongo(const DadosGravacao& d)
{
    namespace l = vendas::larguras;
    const QString obs1 = QString::number(d.numAtendente) + (d.observacoes.isEmpty() ? QString() : "|" + d.observacoes);
    const QString vendedor = VendedorDoPedido(d);
    const Campo campos[] = {
        {"Contato", &d.contato, l::VendedorContato},
        {"Ponto de Referência", &d.pontoReferencia, l::Observacao},
        {"Dia Entrega", &d.diaEntrega, l::Observacao},
        {"Observações", &obs1, l::Observacao},
        {"Troca de Consignados", &d.trocaConsignados, l::Troca},
        {"Vendedor", &vendedor, l::VendedorNome},
    };
    // Composed characters are counted, as the database stores them.
    for (const Campo& c : campos)
        if (const qsizetype n = c.valor->normalized(QString::NormalizationForm_C).size(); n > c.largura)
            return QStringLiteral("O campo \"%1\" aceita no máximo %2 caracteres (digitados: %3).")
                .arg(QString::fromUtf8(c.nome))
                .arg(c.largura)
                .arg(n);
    return {};
}

ResultadoGravacao GravarPedido(db::Connection& c, const DadosGravacao& d, const std::vector<ItemGravacao>& itens,
                               const std::function<void(const QString&)>& antesDeEscrever)
{
    const QString longo = TextoCampoLongo(d);
    if (!longo.isEmpty()) throw std::runtime_error(longo.toStdString());
    if (const QString recusa = LinhaRecusada(itens); !recusa.isEmpty()) throw std::runtime_error(recusa.toStdString());
    QDate dataSaida = d.hoje;
    const QString digitada = QString(d.dataSaida).remove('/').remove('_').trimmed();
    if (!digitada.isEmpty()) {
        dataSaida = regional::parseDate(d.dataSaida.trimmed());
        if (!dataSaida.isValid()) throw std::runtime_error(regional::invalidDateText(d.dataSaida).toStdString());
    }

    const auto escrever = [&](const QString& tabela) {
        if (antesDeEscrever) antesDeEscrever(tabela);
    };
    const auto exec = [&](const QString& tabela, const QString& sql, const std::vector<db::Value>& v) {
        escrever(tabela);
        db::ExecutarSql(c, sql, v);
    };

    return db::EmTransacao(c, [&] {
        ResultadoGravacao r;
        // 1. Header: the stored order of the local row is edited; a new one
        // takes the number the database gives the inserted row. A stored order
        // is found by its number even when it had no items.
        int numero = 0;
        if (d.numeroVenda > 0) {
            if (auto v = ler(c, sql::kVendaDoCliente, {d.numeroCli, d.numeroVenda}))
                numero = int(v->toInt64());
            // A cancelled or returned order is never written again.
            if (numero > 0) TravarPedidoVivo(c, numero);
        }
        const QTime hora = d.agora;
        if (numero == 0) {
            escrever("Vendas");
            db::Query q(&c);
            q.SQL().Add(sql::kInserirVenda);
            q.Params(0).AsInteger(d.numeroCli);
            q.Params(1).AsString(d.nome.normalized(QString::NormalizationForm_C).trimmed().left(vendas::larguras::VendasNome));
            q.Params(2).SetValue(d.hoje);
            q.Params(3).SetValue(dataSaida);
            q.Params(4).SetValue(hora);
            q.Open();
            numero = q.FieldByName("NUMEROVENDA").AsInteger();
            q.Close();
            if (d.emitirNotaFiscal)
                db::ExecutarSql(c, sql::kZerarFreteOdaDaVenda, {numero});
        } else {
            exec("Vendas",
                 QString::fromUtf8(sql::kAtualizarVenda) +
                     (d.emitirNotaFiscal ? QString::fromUtf8(sql::kAtualizarVendaZerarFreteOda) : QString()) +
                     QString::fromUtf8(sql::kAtualizarVendaOnde),
                 {d.hoje, dataSaida, hora, numero});
        }
        shell::ProximoNumeroVenda = numero;
        r.numeroVenda = numero;
        r.horaSaida = hora;
        r.dataSaida = dataSaida;

        // 2. Movement log, one row per order and user.
        const QDateTime agora(d.hoje, d.agora);
        if (ler(c, sql::kLogMovExiste, {numero, d.usuario}))
            exec("VendasLogMov", sql::kLogMovAtualizar,
                 {agora, numero, d.usuario});
        else
            exec("VendasLogMov", sql::kLogMovInserir,
                 {numero, d.usuario.left(vendas::larguras::LogNomeUsuario), agora});

        // 3. Billing rows.
        exec("CtrlFaturamento", sql::kApagarFaturamentos, {numero});

        // 4. Seller.
        const QString vendedor = VendedorDoPedido(d);
        if (!vazio(d.vendedorTroca)) {
            exec("VendasVendedor", sql::kApagarVendedor, {numero});
            db::ExecutarSql(c, sql::kInserirVendedor,
                            {numero, vendedor, d.contato, d.codEmpresa});
        } else if (ler(c, sql::kVendedorExiste, {numero})) {
            exec("VendasVendedor", sql::kAtualizarVendedor,
                 {vendedor, d.contato, d.codEmpresa, numero});
        } else {
            exec("VendasVendedor", sql::kInserirVendedor,
                 {numero, vendedor, d.contato, d.codEmpresa});
        }

        // 5. Notes.
        const QString obs1 = QString::number(d.numAtendente) + (d.observacoes.isEmpty() ? QString() : "|" + d.observacoes);
        if (ler(c, sql::kObsExiste, {numero}))
            exec("VendasObs", sql::kObsAtualizar,
                 {d.pontoReferencia, obs1, d.diaEntrega, numero});
        else
            exec("VendasObs", sql::kObsInserir,
                 {numero, d.pontoReferencia, obs1, d.diaEntrega});

        // 6. Attendant rows only grow.
        if (d.numAtendente > 0 && d.codEmpresa > 0 &&
            !ler(c, sql::kAtendenteExiste, {numero, d.numAtendente}))
            exec("VendasAtendente", sql::kAtendenteInserir,
                 {numero, d.numAtendente, d.codEmpresa});

        // 7. Items.
        exec("VendasItens", sql::kApagarItens, {numero});
        db::Query insItem(&c);
        insItem.SQL().Add(sql::kInserirItem);
        db::Query cest(&c);
        cest.SQL().Add(sql::kCestDoNcm);
        TotaisGravacao& t = r.totais;
        const Currency cem = Currency::fromUnits(100);
        int lanc = 1;
        for (const ItemGravacao& i : itens) {
            if (i.quantidade <= Currency()) continue;
            // The fiscal codes come from the item's NCM; a code the item does
            // not give keeps what the item was loaded with, never a blank.
            QString cestItem = i.cest;
            if (!i.ncm.isEmpty()) {
                cest.Close();
                cest.Params(0).AsString(i.ncm);
                cest.Open();
                if (!cest.IsEmpty() && !cest.Fields(0).AsString().trimmed().isEmpty()) cestItem = cest.Fields(0).AsString().trimmed();
            }
            const QString clasFiscal = i.ncm.isEmpty() ? i.clasFiscal : i.ncm;
            const Currency total = d.versaoFaturamento == 2 ? i.valorUnit * i.quantidade : i.valorTotal;
            escrever("VendasItens");
            const std::vector<db::Value> v = {numero, lanc, d.hoje, i.codGrupo, i.codProduto, i.descricao, i.unidade,
                                              shell::RemoverPontuacao(i.sitTributaria), clasFiscal, i.cfop,
                                              cestItem.isEmpty() ? db::Value() : db::Value(cestItem), i.quantidade,
                                              i.valorUnit, i.desconto, i.aliquotaIPI, i.aliquotaICMS, total,
                                              (i.aliquotaIPI * total) / cem, (i.aliquotaICMS * total) / cem,
                                              d.idDistribuidora, i.emitiuNFe};
            for (size_t k = 0; k < v.size(); ++k) insItem.Params(int(k)).SetValue(v[k]);
            insItem.ExecSQL();
            if (!i.xPed.isEmpty() || !i.nItemPed.isEmpty() || !i.infAdProd.isEmpty()) {
                if (ler(c, sql::kInfAdProdExiste, {numero, lanc}))
                    exec("VendasItensInfAdProd",
                         sql::kInfAdProdAtualizar,
                         {i.xPed, i.nItemPed, i.infAdProd, numero, lanc});
                else
                    exec("VendasItensInfAdProd",
                         sql::kInfAdProdInserir,
                         {numero, lanc, i.xPed, i.nItemPed, i.infAdProd});
            }
            if (!vendas::ProdutosForaPacotes.contains(i.codProduto)) t.pacotes += i.quantidade;
            t.desconto += i.desconto;
            t.produtos += total;
            t.geral += ParteTotalGeral(i, d.versaoFaturamento);
            ++lanc;
        }

        // 8. Transport of an invoiced order.
        if (d.emitirNotaFiscal) {
            const QString qtde = regional::formatNumber(t.pacotes, 0).remove('.');
            if (ler(c, sql::kTranspExiste, {numero, d.codEmpresa}))
                exec("VendasTransp",
                     sql::kTranspAtualizar,
                     {vendas::TransportePedido, qtde, vendas::EspeciePedido, numero, d.codEmpresa});
            else
                exec("VendasTransp",
                     sql::kTranspInserir,
                     {numero, d.codEmpresa, vendas::TransportePedido, qtde, vendas::EspeciePedido});
        }

        // A grand total under half a cent is a total of zero: "PD", no
        // installment, and 0 stored as the total.
        if (t.geral.roundAbnt(2) == Currency()) t.geral = Currency();

        // 9. Installments and status.
        if (t.geral > Currency()) {
            int parcelas = 0;
            if (auto v = ler(c, sql::kParcelasDoCliente, {d.numeroCli}))
                parcelas = int(v->toInt64());
            ParametrosFaturas f;
            f.numeroVenda = numero;
            f.numeroCli = d.numeroCli;
            f.codEmpresa = d.codEmpresa;
            f.emitirNotaFiscal = d.emitirNotaFiscal;
            f.parcelas = parcelas;
            f.entrega = dataSaida;
            f.total = t.geral;
            f.hoje = d.hoje;
            f.antesDeEscrever = escrever;
            r.situacao = GerarFaturasPedido(c, f);
        } else {
            r.situacao = vendas::SituacaoPedido;
            // Installments of an earlier store of the order do not survive a total of zero.
            exec("VendasFatura", sql::kApagarFaturas, {numero});
            db::ExecutarSql(c, sql::kApagarFormasPagto, {numero});
            exec("Vendas.Situacao", sql::kSituacaoDaVenda, {r.situacao, numero});
        }

        // 10. Totals.
        exec("Vendas.Totais", sql::kTotaisDaVenda,
             {t.desconto, t.produtos, t.geral, numero});

        // 11. Representative control: at most five orders per representative and customer.
        const auto rep = ler(c, sql::kRepresentanteDoCliente, {d.numeroCli});
        if (rep) {
            const QString codRep = QString::number(rep->toInt64());
            db::Query q(&c);
            q.SQL().Add(sql::kControleDoRepresentante);
            q.Params(0).AsString(codRep);
            q.Params(1).AsInteger(d.numeroCli);
            q.Open();
            int linhas = 0;
            bool presente = false, pago = false;
            for (q.First(); !q.Eof(); q.Next()) {
                ++linhas;
                if (q.Fields(0).AsInteger() == numero) {
                    presente = true;
                    pago = q.Fields(1).AsString().trimmed() != QStringLiteral("N");
                }
            }
            const QDate entrega = regional::parseDate(d.dataSaida.trimmed());
            const db::Value dataEntrega = entrega.isValid() ? db::Value(entrega) : db::Value();
            if (linhas <= 4) {
                if (presente) {
                    if (!pago)
                        exec("CtrlRepTovaldine",
                             sql::kControleAtualizar,
                             {t.produtos, t.pacotes, dataEntrega, codRep, d.numeroCli, numero});
                } else {
                    exec("CtrlRepTovaldine",
                         sql::kControleInserir,
                         {codRep, numero, d.numeroCli, t.produtos, t.pacotes, dataEntrega});
                }
            }
        }

        // 12. Consigned exchange.
        if (!vazio(d.trocaConsignados)) {
            if (ler(c, sql::kTrocaExiste, {numero}))
                exec("VendasTrocaConsig", sql::kTrocaAtualizar,
                     {d.trocaConsignados, numero});
            else
                exec("VendasTrocaConsig", sql::kTrocaInserir,
                     {numero, d.trocaConsignados});
        }
        return r;
    });
}

} // namespace orlavo::pedidos
