#include "orders/stored/CancelamentoPedido.h"

#include "collection/RemessaBaixaBoleto.h"
#include "collection/gateway/BaixaBoletoAPIWS.h"
#include "db/Query.h"
#include "db/Transacao.h"
#include "orders/LancamentoPedidos.h"
#include "orders/ListasPedidos.h"
#include "orders/VendasRegistros.h"
#include "platform/Messages.h"
#include "shell/DialogosComuns.h"
#include "shell/EsperaContagem.h"
#include "shell/MD_DadosVesk.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_Comum.h"
#include "shell/ModuloDados_SQLite.h"

#include <stdexcept>
#include <vector>

namespace orlavo::pedidos {

namespace {

using Valores = std::vector<db::Value>;

void abrir(db::Query& q, const QString& sql, const Valores& valores = {})
{
    q.Close();
    q.SQL().SetText(sql);
    for (size_t i = 0; i < valores.size(); ++i) q.Params(int(i)).SetValue(valores[i]);
    q.Open();
}

int64_t executar(db::Connection& c, const QString& sql, const Valores& valores = {})
{
    db::Query q(&c);
    q.SQL().SetText(sql);
    for (size_t i = 0; i < valores.size(); ++i) q.Params(int(i)).SetValue(valores[i]);
    q.ExecSQL();
    return q.RowsAffected();
}

QString texto(db::Dataset& ds, const char* campo)
{
    const db::Field& f = ds.FieldByName(QString::fromLatin1(campo));
    return f.IsNull() ? QString() : f.AsString().trimmed();
}

[[noreturn]] void falhar(const QString& m) { throw std::runtime_error(m.toStdString()); }

struct Boleto {
    int idpk = 0;
    int codEmpresa = 0;
    QString numeroFat;
    QString tipo;   // trimmed, upper case
    bool juntado = false;   // JUNTADO "S": its text went into a merged remittance
    bool online() const { return tipo == QStringLiteral("APIWS"); }
    bool remessa() const { return tipo.isEmpty() || tipo == QStringLiteral("CNAB"); }
};

// Vesk's company and the company's first slip configuration.
struct EmpresaBoleto {
    db::Query empresa, configuracao;
    EmpresaBoleto(db::Connection& vesk, int codEmpresa) : empresa(&vesk), configuracao(&vesk)
    {
        abrir(empresa, "SELECT * FROM CadEmpresas WHERE CODEMPRESA = :Par0", {codEmpresa});
        abrir(configuracao, "SELECT * FROM ConfigBoletos WHERE CODEMPRESA = :Par0 ORDER BY IDPK+0", {codEmpresa});
    }
};

// Only the slip's own row: after a re-issue the replaced slip shares the
// NUMEROFAT and keeps its row for its write-off request.
void excluirBoleto(db::Connection& c, const Boleto& b)
{
    executar(c, "DELETE FROM CtrlBoleto WHERE IDPK = :Par0", {b.idpk});
}

// Runs `corpo` in a transaction of `c` that is always rolled back: the
// stored part tried before any bank is called.
template <class F>
void ensaiar(db::Connection& c, F&& corpo)
{
    c.StartTransaction();
    try {
        corpo();
    } catch (...) {
        if (c.InTransaction()) c.Rollback();
        throw;
    }
    if (c.InTransaction()) c.Rollback();
}

} // namespace

const TextosDesfazer& Textos(OperacaoDesfazer op)
{
    static const TextosDesfazer cancelar{
        QStringLiteral("Confirma o Cancelamento do Pedido?"),
        QStringLiteral("Motivo Cancelamento"),
        QStringLiteral("É necessário digitar o motivo do cancelamento!"),
        QStringLiteral("O motivo do cancelamento precisa ter mais que 15 caracteres!"),
        QStringLiteral("O motivo do cancelamento pode ter no máximo 120 caracteres!"),
        QStringLiteral("Erro ao cancelar o pedido!\r\r\r"),
        QStringLiteral("Pedido cancelado com sucesso!"),
        vendas::VendedorPedidoCancelado};
    static const TextosDesfazer devolver{
        QStringLiteral("Confirma o Devolução do Pedido?"),
        QStringLiteral("Motivo Devolução"),
        QStringLiteral("É necessário digitar o motivo do Devolução!"),
        QStringLiteral("O motivo da devolução do pedido precisa ter mais que 15 caracteres!"),
        QStringLiteral("O motivo da devolução do pedido pode ter no máximo 120 caracteres!"),
        QStringLiteral("Erro ao devolver o pedido!\r\r\r"),
        QStringLiteral("Pedido devolvido com sucesso!"),
        vendas::VendedorPedidoDevolvido};
    return op == OperacaoDesfazer::Cancelar ? cancelar : devolver;
}

QString RecusaPorSituacao(const QString& situacao)
{
    const QString base = vendas::situacaoBase(situacao);
    if (base == vendas::SituacaoCancelado) return QStringLiteral("Este pedido já está cancelado!");
    if (base == vendas::SituacaoDevolvido || base == vendas::SituacaoDevolvidoNF)
        return QStringLiteral("Este pedido já está devolvido!");
    return {};
}

QString TextoFalhaBaixaOnline(const QString& numeroFat, const QString& retorno)
{
    return QStringLiteral("Não foi possível concluir a baixa do boleto via API/WS.\r\rFatura: ") + numeroFat
           + QStringLiteral("\rRetorno: ") + retorno;
}

TCancelamentoPedido::TCancelamentoPedido(db::Connection& principal, db::Connection& vesk, TDARoBoleto& boleto,
                                         QDate hoje)
    : principal_(principal), vesk_(vesk), boleto_(boleto), hoje_(hoje)
{
}

namespace {

// One cancel or return: the connections, the order as read at the start and
// its slips.
struct Desfazimento {
    Desfazimento(db::Connection& principal, db::Connection& vesk, TDARoBoleto& boleto, OperacaoDesfazer op,
                 const PedidoDesfazer& pedido, QDate hoje)
        : principal(principal), vesk(vesk), boleto(boleto), pedido(pedido), tx(Textos(op)),
          cancelar(op == OperacaoDesfazer::Cancelar), hoje(hoje), venda(&principal), cliente(&principal)
    {
    }
    db::Connection& principal;
    db::Connection& vesk;
    TDARoBoleto& boleto;
    const PedidoDesfazer& pedido;
    const TextosDesfazer& tx;
    const bool cancelar;
    const QDate hoje;
    // The header and the customer, kept open for the slip services.
    db::Query venda, cliente;
    int numeroVenda = 0;
    QString situacao;
    QDate emissao;
    Currency totalGeral;
    std::vector<Boleto> boletos;
};

// 3. The order header and the customer; false with the refusal in
// `mensagem` when the order is not stored or already cancelled or returned.
bool LerPedido(Desfazimento& o, QString& mensagem)
{
    abrir(o.venda, "SELECT * FROM Vendas WHERE NUMEROCLI = :Par0 AND NUMEROVENDA = :Par1",
          {o.pedido.numeroCli, o.pedido.numeroVenda});
    if (o.venda.IsEmpty()) {
        mensagem = QStringLiteral("Pedido não existente na base de dados!");
        return false;
    }
    o.numeroVenda = o.venda.FieldByName("NUMEROVENDA").AsInteger();
    o.situacao = o.venda.FieldByName("SITUACAO").AsString();
    if (const QString recusa = RecusaPorSituacao(o.situacao); !recusa.isEmpty()) {
        mensagem = recusa;
        return false;
    }
    o.emissao = o.venda.FieldByName("DATAEMISSAO").AsDate();
    o.totalGeral = o.venda.FieldByName("TOTALGERAL").AsCurrency();
    abrir(o.cliente, "SELECT * FROM CadClientes WHERE CODCLIENTE = :Par0", {o.pedido.numeroCli});
    return true;
}

// The order's slips, in the order they were issued.
void LerBoletos(Desfazimento& o)
{
    db::Query q(&o.principal);
    abrir(q, "SELECT IDPK, CODEMPRESA, NUMEROFAT, TIPOEMISSAO, JUNTADO FROM CtrlBoleto WHERE NUMEROVENDA = :Par0 "
             "ORDER BY IDPK+0",
          {o.numeroVenda});
    for (q.First(); !q.Eof(); q.Next())
        o.boletos.push_back({q.FieldByName("IDPK").AsInteger(), q.FieldByName("CODEMPRESA").AsInteger(),
                             texto(q, "NUMEROFAT"), texto(q, "TIPOEMISSAO").toUpper(),
                             texto(q, "JUNTADO") == QStringLiteral("S")});
}

// Remittance slips: one never merged into a remittance is simply
// dropped; a merged one gets a write-off remittance and stays, or only stays
// when its write-off request already waits.
void BaixarBoletosRemessa(Desfazimento& o)
{
    db::Query q(&o.principal);
    abrir(q, "SELECT COUNT(*) FROM VendasArqTXTBoleto WHERE NUMEROVENDA = :Par0 AND BAIXADO = 'S'",
          {o.numeroVenda});
    const bool remessaEnviada = q.Fields(0).AsInteger() > 0;
    for (const Boleto& b : o.boletos) {
        if (!b.remessa()) continue;
        if (!remessaEnviada && !b.juntado) {
            excluirBoleto(o.principal, b);
            continue;
        }
        db::Query espera(&o.principal);
        if (cobranca::BaixaAguardando(espera, b.codEmpresa, b.numeroFat)) continue;
        EmpresaBoleto emp(o.vesk, b.codEmpresa);
        if (emp.configuracao.IsEmpty())
            falhar(QStringLiteral("Configuração de boletos não encontrada para a empresa %1.").arg(b.codEmpresa));
        db::Query fatura(&o.principal), gravador(&o.principal);
        abrir(fatura, "SELECT * FROM CtrlBoleto WHERE IDPK = :Par0", {b.idpk});
        cobranca::GerarRemessaBaixaBoleto(o.boleto, o.cliente, o.venda, emp.empresa, b.codEmpresa, gravador,
                                          emp.configuracao, fatura);
    }
}

// 6. Daily reversal: the accumulation carries no order number, so one row of
// the customer, day and amount stands for this order.
void EstornarFaturamentoDiario(Desfazimento& o)
{
    db::Query q(&o.principal);
    abrir(q, "SELECT FIRST 1 IDPK FROM TabFaturamentoAcum WHERE NUMEROCLI = :Par0 AND DATAFAT = :Par1 "
             "AND VALOR = :Par2 ORDER BY IDPK DESC",
          {o.pedido.numeroCli, o.emissao, o.totalGeral});
    if (!q.IsEmpty())
        executar(o.principal, "DELETE FROM TabFaturamentoAcum WHERE IDPK = :Par0", {q.Fields(0).AsInteger()});
}

// 7. One annual entry taken back from its company's limits.
void EstornarLancamentoAnual(Desfazimento& o, db::Query& anual)
{
    const int empresa = anual.FieldByName("CODEMPRESA").AsInteger();
    const QDate dataFat = anual.FieldByName("DATAFAT").AsDate();
    const Currency v = anual.FieldByName("VALOR").AsCurrency().roundHalfUp(2);
    if (anual.FieldByName("NUMEROCLI").IsNull()
        || anual.FieldByName("NUMEROCLI").AsInteger() != o.pedido.numeroCli || empresa <= 0
        || !dataFat.isValid() || v <= Currency())
        falhar(QStringLiteral("Lancamento anual inconsistente para o cancelamento."));
    db::Query lim(&o.principal);
    abrir(lim, "SELECT IDPK, DATAATUAL, VALORATUAL, VALORATUALDIA FROM TABLIMITEFATANUAL "
               "WHERE CODEMPRESA = :Par0",
          {empresa});
    int64_t alterados = 0;
    if (lim.RecordCount() == 1) {
        const QDate atual = lim.FieldByName("DATAATUAL").AsDate();
        const Currency mes = lim.FieldByName("VALORATUAL").AsCurrency();
        const Currency dia = lim.FieldByName("VALORATUALDIA").AsCurrency();
        const bool mesmoMes = atual.isValid() && atual.year() == dataFat.year()
                              && atual.month() == dataFat.month();
        const Currency novoMes = mesmoMes ? mes - v : mes;
        const Currency novoDia = atual == dataFat ? dia - v : dia;
        if (atual.isValid() && atual >= dataFat && atual <= o.hoje && novoMes >= Currency()
            && novoDia >= Currency())
            // Changed only as read: another workstation's change
            // in between leaves no row changed.
            alterados = executar(
                o.principal,
                "UPDATE TABLIMITEFATANUAL SET VALORATUAL = :Par0, VALORATUALDIA = :Par1 "
                "WHERE IDPK = :Par2 AND DATAATUAL = :Par3 AND VALORATUAL IS NOT DISTINCT FROM :Par4 "
                "AND VALORATUALDIA IS NOT DISTINCT FROM :Par5",
                {novoMes, novoDia, lim.FieldByName("IDPK").AsInteger(), atual,
                 lim.FieldByName("VALORATUAL").AsValue(), lim.FieldByName("VALORATUALDIA").AsValue()});
    }
    if (alterados != 1)
        falhar(QStringLiteral("Acumulados invalidos ou saldo insuficiente para o estorno da empresa ")
               + QString::number(empresa) + QStringLiteral("."));
}

// 7 and 8. Annual reversal of the entries counted against a company's
// limits, then the order's annual rows go.
void EstornarFaturamentoAnual(Desfazimento& o)
{
    db::Query anual(&o.principal);
    abrir(anual, "SELECT IDPK, NUMEROCLI, CODEMPRESA, DATAFAT, VALOR FROM TABFATURAMENTOACUMANUAL "
                 "WHERE NUMEROVENDA = :Par0 AND COMNF IN ('S', 'N') ORDER BY IDPK+0",
          {o.numeroVenda});
    int estornados = 0;
    for (anual.First(); !anual.Eof(); anual.Next()) {
        EstornarLancamentoAnual(o, anual);
        ++estornados;
    }
    if (estornados > 0) {
        const int64_t excluidos =
            executar(o.principal, "DELETE FROM TABFATURAMENTOACUMANUAL WHERE NUMEROVENDA = :Par0 "
                                  "AND NUMEROCLI = :Par1 AND COMNF IN ('S', 'N')",
                     {o.numeroVenda, o.pedido.numeroCli});
        if (excluidos != estornados)
            falhar(QStringLiteral("Os lancamentos anuais do pedido foram alterados durante o cancelamento."));
    }
    executar(o.principal, "DELETE FROM TABFATURAMENTOACUMANUAL WHERE NUMEROVENDA = :Par0 "
                          "AND (COMNF IS NULL OR COMNF NOT IN ('S', 'N'))",
             {o.numeroVenda});
}

// 9. The invoice: a request to the outside emitter, when Vesk knows the key.
// Whether the order has an invoice.
bool PedirDesfazerNota(Desfazimento& o)
{
    db::Query q(&o.principal);
    abrir(q, "SELECT FIRST 1 CHAVEACESSO FROM VendasChaveProtNFe WHERE NUMEROVENDA = :Par0 ORDER BY IDPK+0",
          {o.numeroVenda});
    const bool temNota = !q.IsEmpty();
    if (temNota) {
        db::Query v(&o.vesk);
        abrir(v, "SELECT COUNT(*) FROM VendasChaveProtNFe WHERE CHAVEACESSO = :Par0", {q.Fields(0).AsValue()});
        if (v.Fields(0).AsInteger() > 0)
            executar(o.principal,
                     o.cancelar ? "UPDATE VendasChaveProtNFe SET CANCELARNF = 'S', CANCELADO = 'N' "
                                  "WHERE NUMEROVENDA = :Par0"
                                : "UPDATE VendasChaveProtNFe SET NFDEVOLUCAO = 'S', DEVOLVIDO = 'N' "
                                  "WHERE NUMEROVENDA = :Par0",
                     {o.numeroVenda});
    }
    return temNota;
}

// 10. The order's stored slip texts and PDFs.
void ApagarArquivosBoletos(Desfazimento& o)
{
    executar(o.principal, "DELETE FROM VendasArqTXTBoleto WHERE NUMEROVENDA = :Par0", {o.numeroVenda});
    executar(o.principal, "DELETE FROM VendasArqPDFBoleto WHERE NUMEROVENDA = :Par0", {o.numeroVenda});
}

// 11. The status, only from the one read at the start: another workstation's
// cancel or return in between is not done twice.
void GravarSituacao(Desfazimento& o, bool temNota)
{
    const QString nova = o.cancelar ? vendas::SituacaoCancelado
                         : temNota  ? vendas::SituacaoDevolvidoNF
                                    : vendas::SituacaoDevolvido;
    if (executar(o.principal, "UPDATE Vendas SET SITUACAO = :Par0 WHERE NUMEROVENDA = :Par1 AND SITUACAO = :Par2",
                 {nova, o.numeroVenda, o.situacao})
        != 1)
        falhar(QStringLiteral("A situação do pedido foi alterada durante a operação."));
}

// 12. The order's billing, installment, transport, detail and seller rows.
void ApagarCobrancaDoPedido(Desfazimento& o)
{
    for (const char* tabela : {"CtrlFaturamento", "VendasFatura", "VendasFaturaFormaPagto", "VendasTransp",
                               "VendasDet", "VendasVendedor"})
        executar(o.principal, QStringLiteral("DELETE FROM %1 WHERE NUMEROVENDA = :Par0").arg(QLatin1String(tabela)),
                 {o.numeroVenda});
}

// 13. The seller row that marks the order cancelled or returned.
void GravarVendedorDesfeito(Desfazimento& o)
{
    executar(o.principal, "INSERT INTO VendasVendedor (NUMEROVENDA, VENDEDOR, CODEMPRESA) "
                          "VALUES (:Par0, :Par1, :Par2)",
             {o.numeroVenda, o.tx.vendedor,
              o.pedido.codEmpresaVendedor ? db::Value(*o.pedido.codEmpresaVendedor) : db::Value()});
}

// 14. The reason, in the order's notes.
void GravarMotivo(Desfazimento& o)
{
    if (executar(o.principal, "UPDATE VendasObs SET OBSERVACAO = :Par0, OBSERVACAO1 = '', OBSERVACAO2 = '' "
                              "WHERE NUMEROVENDA = :Par1",
                 {o.pedido.motivo, o.numeroVenda})
        == 0)
        executar(o.principal, "INSERT INTO VendasObs (NUMEROVENDA, OBSERVACAO, OBSERVACAO1, OBSERVACAO2) "
                              "VALUES (:Par0, :Par1, '', '')",
                 {o.numeroVenda, o.pedido.motivo});
}

// 15. A cancelled order's representative-control and attendant rows.
void ApagarRepresentanteEAtendente(Desfazimento& o)
{
    executar(o.principal, "DELETE FROM CtrlRepTovaldine WHERE NUMEROVENDA = :Par0", {o.numeroVenda});
    executar(o.principal, "DELETE FROM VendasAtendente WHERE NUMEROVENDA = :Par0", {o.numeroVenda});
}

// The stored part: the remittance slips, the reversal and its checks, the
// invoice flags, the status and the billing rows.
void GravarParteArmazenada(Desfazimento& o)
{
    BaixarBoletosRemessa(o);
    if (o.cancelar) {
        EstornarFaturamentoDiario(o);
        EstornarFaturamentoAnual(o);
    }
    const bool temNota = PedirDesfazerNota(o);
    ApagarArquivosBoletos(o);
    GravarSituacao(o, temNota);
    ApagarCobrancaDoPedido(o);
    GravarVendedorDesfeito(o);
    GravarMotivo(o);
    if (o.cancelar) ApagarRepresentanteEAtendente(o);
}

// Online slips, each on its own and outside any transaction: a write-off
// the bank accepted stands whatever follows, so its registration and the
// slip's own row are written at once. False with the bank's answer in
// `mensagem` at the first refusal.
bool BaixarBoletosOnline(Desfazimento& o, QString& mensagem)
{
    int baixados = 0;
    for (const Boleto& b : o.boletos) {
        if (!b.online()) continue;
        EmpresaBoleto emp(o.vesk, b.codEmpresa);
        db::Query fatura(&o.principal), consultaVesk(&o.vesk), consultaPrincipal(&o.principal);
        abrir(fatura, "SELECT * FROM CtrlBoleto WHERE IDPK = :Par0", {b.idpk});
        QString retorno;
        if (!gateway::TBaixaBoletoAPIWS::BaixarBoleto(&o.boleto, &o.cliente, &o.venda, fatura, emp.configuracao,
                                                      consultaVesk, consultaPrincipal, b.codEmpresa, retorno)) {
            mensagem = TextoFalhaBaixaOnline(b.numeroFat, retorno);
            return false;
        }
        excluirBoleto(o.principal, b);
        shell::ContarNaMensagemEspera(++baixados);
    }
    return true;
}

} // namespace

bool TCancelamentoPedido::Executar(OperacaoDesfazer op, const PedidoDesfazer& pedido, QString& mensagem)
{
    const TextosDesfazer& tx = Textos(op);
    const QDate hoje = hoje_.isValid() ? hoje_ : QDate::currentDate();
    try {
        Desfazimento o(principal_, vesk_, boleto_, op, pedido, hoje);
        if (!LerPedido(o, mensagem)) return false;
        LerBoletos(o);
        const auto armazenada = [&o] { GravarParteArmazenada(o); };
        // Before any bank is called, the stored part is tried and rolled
        // back: a refusal of the stored data changes nothing anywhere.
        ensaiar(principal_, armazenada);
        // Then the online slips.
        if (!BaixarBoletosOnline(o, mensagem)) return false;
        // Last, the stored part for good.
        db::EmTransacao(principal_, armazenada);
    } catch (const std::exception& e) {
        mensagem = tx.erro + QString::fromUtf8(e.what());
        return false;
    }
    mensagem = tx.sucesso;
    return true;
}

namespace {

bool emAndamento = false;

void desfazer(TLancamentoPedidos& p, OperacaoDesfazer op)
{
    db::Query* itens = shell::MD_SQLite ? shell::MD_SQLite->QyListaItensPD.get() : nullptr;
    db::Query* lista = shell::MD_SQLite ? shell::MD_SQLite->QyListaLancamentosPD.get() : nullptr;
    if (emAndamento || !shell::MD || !shell::MD_Vesk || !shell::MD_Comum) return;
    if (!itens || !itens->Active() || itens->IsEmpty() || !lista || !lista->Active() || lista->IsEmpty()) return;
    const TextosDesfazer& tx = Textos(op);
    const int numeroCli = p.NumeroCliSelecionado();
    const int numeroVenda = p.NumeroVendaSelecionado();

    // An order not stored, or already cancelled or returned, is refused before anything is asked.
    {
        db::Query q(shell::MD->ZConnection1.get());
        abrir(q, "SELECT SITUACAO FROM Vendas WHERE NUMEROCLI = :Par0 AND NUMEROVENDA = :Par1", {numeroCli, numeroVenda});
        if (q.IsEmpty()) {
            ShowMessage(QStringLiteral("Pedido não existente na base de dados!"));
            return;
        }
        if (const QString recusa = RecusaPorSituacao(q.Fields(0).AsString()); !recusa.isEmpty()) {
            ShowMessage(recusa);
            return;
        }
    }

    if (!messages().confirm(tx.confirmacao)) return;
    const std::optional<QString> digitado = messages().input(tx.tituloMotivo, QStringLiteral("Motivo: "), QString());
    const QString motivo = digitado.value_or(QString()).trimmed();
    if (motivo.isEmpty()) {
        ShowMessage(tx.motivoVazio);
        return;
    }
    if (motivo.size() < kMinimoMotivo) {
        ShowMessage(tx.motivoCurto);
        return;
    }
    if (motivo.size() > kMaximoMotivo) {
        ShowMessage(tx.motivoLongo);
        return;
    }

    emAndamento = true;
    p.estado.emExecucao = true;
    emit p.estadoMudou();
    const bool espera = op == OperacaoDesfazer::Cancelar;
    if (espera) shell::MostrarMensagemEspera();
    PedidoDesfazer pedido{numeroCli, numeroVenda, LinhaListaVendedores.codEmpresa, motivo};
    TCancelamentoPedido operacao(*shell::MD->ZConnection1, *shell::MD_Vesk->FDConnection1,
                                 *shell::MD_Comum->DARoBoleto1);
    QString mensagem;
    const bool ok = operacao.Executar(op, pedido, mensagem);
    if (ok) {
        executar(*shell::MD_SQLite->FDConnection1,
                 "DELETE FROM ListaLancamentosPD WHERE NumeroCli = :Par0 AND NumeroVenda = :Par1",
                 {numeroCli, numeroVenda});
        shell::MD->QyCtrlBoleto->Close();
        lista->Refresh();
    }
    if (espera) shell::FecharMensagemEspera();
    emAndamento = false;
    p.estado.emExecucao = false;
    ShowMessage(mensagem);
    emit p.estadoMudou();
}

} // namespace

void CancelarPedido(TLancamentoPedidos& p) { desfazer(p, OperacaoDesfazer::Cancelar); }
void DevolverPedido(TLancamentoPedidos& p) { desfazer(p, OperacaoDesfazer::Devolver); }

} // namespace orlavo::pedidos
