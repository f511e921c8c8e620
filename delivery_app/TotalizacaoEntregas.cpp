/*
 * Works out the closing totals of a seller's delivery route for one day and stores the closing
 * verdict and note. Localizar loads the route into MD->Query1 and its note into MD->Query2, adds
 * loose receipts, returned items and the order count from queries of its own, and writes finished
 * display texts into LinhasTotalizacao. It also keeps the seller, the day and the route id, which
 * Finalizar uses later, so Localizar has to run first. GravarFinalizacao holds the checks and the
 * transaction, while its caller supplies the note's SQL and the update of the route.
 */
#include "delivery_app/TotalizacaoEntregas.h"

#include "db/Query.h"
#include "db/Transacao.h"
#include "delivery_app/ConsultasApp.h"
#include "platform/Messages.h"
#include "shell/ModuloDados.h"

namespace orlavo::entregas {

using shell::MD;

QString FormatoMilhar(const Currency& v) { return QString::fromStdString(v.format(2, true)); }
QString FormatoSimples(const Currency& v) { return QString::fromStdString(v.format(2, false)); }
QString FormatoGeral(const Currency& v) { return db::Value(v).toString(); }

// Reads the current record of a dataset it does not own. Whether a route exists is settled here
// once, so a new object is needed after the query is reopened. For a closed or empty dataset the
// readers give zero and empty text, which spares callers a test of their own.
RotaLida::RotaLida(db::Dataset& rota) : rota_(rota), existe_(rota.Active() && !rota.IsEmpty()) {}

Currency RotaLida::Valor(const char* campo) const
{
    return existe_ ? rota_.FieldByName(QString::fromLatin1(campo)).AsCurrency() : Currency();
}

QString RotaLida::Texto(const char* campo) const
{
    return existe_ ? rota_.FieldByName(QString::fromLatin1(campo)).AsString() : QString();
}

// Sum of the six expense fields; without a route it is zero.
Currency RotaLida::Gastos() const
{
    return Valor("vlalmoco") + Valor("vlestacionamento") + Valor("vlcombustivel") + Valor("vloutros1") +
           Valor("vloutros2") + Valor("vloutros3");
}

void PreencherCamposRota(const RotaLida& r, LinhasTotalizacao& l)
{
    // Amounts as "0.00"; texts and counts as stored.
    struct Campo { const char* nome; bool valor; };
    // The position is the link to the output: entry i fills l.campos[i]. Reordering the table
    // changes which field a consumer of the array gets.
    static const Campo campos[20] = {
        {"placaveiculo", false}, {"vlalmoco", true},   {"vlestacionamento", true}, {"vlcombustivel", true},
        {"kmcombustivel", false}, {"vloutros1", true}, {"detoutros1", false},      {"vloutros2", true},
        {"detoutros2", false},   {"vloutros3", true},  {"detoutros3", false},      {"qtde2", false},
        {"qtde5", false},        {"qtde10", false},    {"qtde20", false},          {"qtde50", false},
        {"qtde100", false},      {"qtde200", false},   {"vltotalnotas", true},     {"vltotalmoedas", true}};
    for (int i = 0; i < 20; ++i)
        l.campos[size_t(i)] = campos[i].valor ? FormatoSimples(r.Valor(campos[i].nome)) : r.Texto(campos[i].nome);

    const Currency gastos = r.Gastos();
    const Currency dinheiro = r.Valor("vldinheiro");
    const auto rotulo = [&](const char* legenda, const char* qtde) {
        return QString::fromUtf8(legenda) + r.Texto(qtde) + QLatin1Char(' ');
    };
    const auto total = [](const Currency& v) { return QStringLiteral(" Total: ") + FormatoMilhar(v); };
    l.dinheiroRotulo = rotulo("Qtde em Dinheiro: ", "qtdedinheiro");
    // Spells out the subtraction: with cash 500 and expenses 80 the line shows 500, 80 and 420,
    // each with two decimals. The result is negative when expenses exceed the cash.
    l.dinheiroValor = total(dinheiro) + QStringLiteral(" - ") + FormatoMilhar(gastos) + QStringLiteral(" = ") +
                      FormatoMilhar(dinheiro - gastos);
    l.chequeRotulo = rotulo("Qtde em Cheque: ", "qtdecheques");
    l.chequeValor = total(r.Valor("vlcheque"));
    l.pixRotulo = rotulo("Qtde em Pix: ", "qtdepix");
    l.pixValor = total(r.Valor("vlpix"));
    l.boletoRotulo = rotulo("Qtde em Boleto: ", "qtdeboletos");
    l.boletoValor = total(r.Valor("vlboleto"));
    l.descontoRotulo = rotulo("Qtde em Descontos: ", "qtdedescontos");
    l.descontoValor = total(r.Valor("vldesconto"));
    l.naoPagosRotulo = rotulo("Qtde Não Pagos: ", "qtdenaopagos");
    l.naoPagosValor = total(r.Valor("vlnaopagos"));
}

// Gives 0 or 1 for those exact texts and -1 for anything else, including a missing route. Reading
// text instead of a number keeps a blank field from passing as verdict 0.
int TipoFinalizacaoDe(const RotaLida& r)
{
    const QString t = r.Texto("TipoFinalizacao").trimmed();
    if (t == QLatin1String("0")) return 0;
    if (t == QLatin1String("1")) return 1;
    return -1;
}

namespace {

db::Connection& principal() { return *MD->ZConnection1; }

void abrirFechamento(int idRota, int codVendedor)
{
    // Lowest key first, because Localizar shows the note of the first record. The +0 makes the
    // sort key an expression, so the database does not use a plain index on IDPK for the order.
    Abrir(*MD->Query2, QStringLiteral("SELECT * FROM resumofinaliza WHERE IDRESUMO = :Par0 AND IDVENDEDOR = :Par1 "
                                      "ORDER BY IDPK+0"),
          {idRota, codVendedor});
}

// A seller may have several routes on one day; the current record after opening is the one with
// the lowest ID, and the totals read that one.
void abrirRota(int codVendedor, const QDate& dia)
{
    Abrir(*MD->Query1, QStringLiteral("SELECT * FROM resumo WHERE IDVENDEDOR = :Par0 AND DATASAIDA = :Par1 "
                                      "ORDER BY DATASAIDA, ID"),
          {codVendedor, dia});
}

} // namespace

// Fills l even when no route is found: route amounts are then zero and texts empty, while loose
// receipts and the order count are still read by seller and day.
void TTotalizacaoEntregas::Localizar(int codVendedor, const QDate& dia, LinhasTotalizacao& l,
                                     std::optional<Currency> qtdeTela, const std::function<void()>& porLinha)
{
    codVendedor_ = codVendedor;
    dia_ = dia;
    // Cleared together with the note query, so that nothing of the previously located route
    // remains if a later step raises.
    idRota_ = 0;
    MD->Query2->Close();
    db::Connection& c = principal();

    abrirRota(codVendedor, dia);
    // Reads straight from Query1 until the end of this method, so Query1 must not be moved or
    // reopened in between.
    const RotaLida r(*MD->Query1);
    if (r.Existe()) idRota_ = MD->Query1->FieldByName(QStringLiteral("ID")).AsInteger();
    PreencherCamposRota(r, l);
    const Currency gastos = r.Gastos();

    // The seller's loose receipts of the day, by the seller's code.
    db::Query avulsos(&c);
    avulsos.SQL().SetText(QStringLiteral("SELECT VALORRECEBIDO FROM RecebimentoAvulso WHERE IDVENDEDOR = :Par0 "
                                         "AND DATARECEBIMENTO = :Par1"));
    avulsos.Params(0).AsInteger(codVendedor);
    avulsos.Params(1).AsDate(dia);
    avulsos.Open();
    Currency avulso;
    for (avulsos.First(); !avulsos.Eof(); avulsos.Next()) {
        // The optional callback runs once per record read, here and in the loop over returned
        // items.
        if (porLinha) porLinha();
        avulso += avulsos.Fields(0).AsCurrency();
    }

    // The route's returned orders: the value and quantity of their items.
    db::Query devolvidos(&c);
    // The join gives one record per item of a returned order, so the loop below sums items, not
    // orders.
    devolvidos.SQL().SetText(QStringLiteral(
        "SELECT i.QUANTIDADE, i.VALORTOTALITEM FROM resumopd p JOIN vendasitens i ON i.NUMEROVENDA = p.NUMEROVENDA "
        "WHERE p.IDRESUMO = :Par0 AND p.IDVENDEDOR = :Par1 AND p.DATASAIDA = :Par2 AND p.DEVOLVIDO = 'S'"));
    devolvidos.Params(0).AsInteger(idRota_);
    devolvidos.Params(1).AsInteger(codVendedor);
    devolvidos.Params(2).AsDate(dia);
    devolvidos.Open();
    Currency valorDevolvido, qtdeDevolvida;
    for (devolvidos.First(); !devolvidos.Eof(); devolvidos.Next()) {
        if (porLinha) porLinha();
        qtdeDevolvida += devolvidos.Fields(0).AsCurrency();
        valorDevolvido += devolvidos.Fields(1).AsCurrency();
    }

    db::Query pedidos(&c);
    pedidos.SQL().SetText(QStringLiteral("SELECT COUNT(*) FROM resumopd WHERE IDVENDEDOR = :Par0 AND DATASAIDA = :Par1"));
    pedidos.Params(0).AsInteger(codVendedor);
    pedidos.Params(1).AsDate(dia);
    pedidos.Open();
    // COUNT returns one record even when nothing matches, so the field is read without an
    // emptiness test.
    const int qtdePedidos = pedidos.Fields(0).AsInteger();

    // Money taken in, less returns and discounts. Cash 500, cheque 200, pix 100, loose receipts 50
    // and boleto 150 make 1000; with 80 returned and 20 of discount the result is 900. Expenses
    // and unpaid amounts are left for the net total.
    const Currency recebido = r.Valor("vldinheiro") + r.Valor("vlcheque") + r.Valor("vlpix") + avulso +
                              r.Valor("vlboleto") - valorDevolvido - r.Valor("vldesconto");
    l.avulsoValor = QStringLiteral(" Total: ") + FormatoMilhar(avulso);
    l.qtdePedidos = QStringLiteral(" Qtde Pedidos: ") + QString::number(qtdePedidos);
    // The quantity is the count stored on the route, while the value beside it comes from the
    // items just summed.
    l.devolvidosRotulo = QStringLiteral("Qtde Devolvidos: ") + FormatoGeral(r.Valor("qtdedevolvidos")) + QLatin1Char(' ');
    l.devolvidosValor = QStringLiteral(" Total: ") + FormatoMilhar(valorDevolvido);
    l.recebidoRotulo = QStringLiteral("Valor Total Recebido: ");
    l.recebidoValor = QStringLiteral(" Total: ") + FormatoMilhar(recebido);
    l.totalPedidos = QStringLiteral("Valor Total Pedidos: ") + FormatoMilhar(r.Valor("vltotalpedidos"));
    // A quantity passed by the screen replaces the stored one, even when it is zero; only a
    // missing one falls back to the route. Returned items are taken off in both cases: 120 less 5
    // returned shows 115.
    l.qtdeProdutos = QStringLiteral("Qtde Total Produtos: ") +
                     FormatoGeral(qtdeTela.value_or(r.Valor("qtdeprodutos")) - qtdeDevolvida);
    l.totalGastos = QStringLiteral("Total Gastos: ") + FormatoMilhar(gastos);
    // Continuing the example of 900 received, expenses of 60 and unpaid amounts of 40 leave 800.
    l.totalLiquido = QStringLiteral("Total Líquido: ") +
                     FormatoMilhar(recebido - (gastos + r.Valor("vlnaopagos")));
    l.tipoFinalizacao = TipoFinalizacaoDe(r);

    abrirFechamento(idRota_, codVendedor);
    l.observacao = MD->Query2->IsEmpty() ? QString()
                                         : MD->Query2->FieldByName(QStringLiteral("OBSERVACAO")).AsString();
}

// Returns false, with a message shown and nothing written, when there is no route or the verdict
// is neither 0 nor 1. Both checks come before the transaction starts.
bool GravarFinalizacao(db::Dataset& rota, int tipo, const QString& observacao, const GravacaoNota& nota,
                       const std::function<void(db::Connection&)>& tipoNaRota)
{
    if (!rota.Active() || rota.IsEmpty()) {
        ShowMessage(QStringLiteral("Não existem dados suficiente para fazer a finalização!"));
        return false;
    }
    if (tipo != 0 && tipo != 1) {
        ShowMessage(QStringLiteral("É necessário selecionar o tipo de finalização!"));
        return false;
    }
    db::Connection& c = principal();
    // The verdict and the note go together or not at all; a note already
    // stored for the route is rewritten, never doubled.
    db::EmTransacao(c, [&] {
        // Gets the connection the transaction runs on; writing through another one would put the
        // verdict outside it.
        tipoNaRota(c);
        db::Query atualiza(&c);
        atualiza.SQL().SetText(nota.atualizar);
        // The caller's UPDATE must take its parameters in this order: text, route, seller. The
        // INSERT takes them as route, seller, text.
        atualiza.Params(0).AsString(observacao);
        atualiza.Params(1).AsInteger(nota.idRota);
        atualiza.Params(2).AsInteger(nota.idVendedorBusca);
        atualiza.ExecSQL();
        // No record changed means the route has no note yet. The update searches by
        // idVendedorBusca, the insert stores idVendedorRota.
        if (atualiza.RowsAffected() == 0)
            Executar(c, nota.inserir, {nota.idRota, nota.idVendedorRota, observacao});
    });
    return true;
}

bool TTotalizacaoEntregas::Finalizar(int tipo, const QString& observacao)
{
    db::Query& rota = *MD->Query1;
    // The last value, the route's own seller, is a placeholder until the route record has been
    // read below.
    GravacaoNota nota{QStringLiteral("UPDATE resumofinaliza SET OBSERVACAO = :Par0 WHERE IDRESUMO = :Par1 "
                                     "AND IDVENDEDOR = :Par2"),
                      QStringLiteral("INSERT INTO resumofinaliza (IDRESUMO, IDVENDEDOR, OBSERVACAO) "
                                     "VALUES (:Par0, :Par1, :Par2)"),
                      idRota_, codVendedor_, 0};
    QDate diaRota;
    // Fields are read only from an open, filled query. Otherwise the placeholder and the invalid
    // date stay, and GravarFinalizacao refuses before using them.
    if (rota.Active() && !rota.IsEmpty()) {
        nota.idVendedorRota = rota.FieldByName(QStringLiteral("IDVENDEDOR")).AsInteger();
        diaRota = rota.FieldByName(QStringLiteral("DATASAIDA")).AsDate();
    }
    const bool gravou = GravarFinalizacao(rota, tipo, observacao, nota, [&](db::Connection& c) {
        // Every route of the seller on that day takes the verdict.
        Executar(c, QStringLiteral("UPDATE resumo SET TIPOFINALIZACAO = :Par0 WHERE IDVENDEDOR = :Par1 "
                                   "AND DATASAIDA = :Par2"),
                 {tipo, codVendedor_, diaRota});
    });
    if (!gravou) return false;
    // Reopened after the write so that both shared queries hold the stored verdict and note.
    abrirRota(codVendedor_, dia_);
    abrirFechamento(idRota_, codVendedor_);
    ShowMessage(QStringLiteral("Gravação realizada com sucesso!"));
    return true;
}

} // namespace orlavo::entregas
