/*
 * Totals a branch route for the daily closing and stores its verdict and note. Localizar finds the
 * route, fills the display lines and remembers the route and seller; Finalizar writes to exactly
 * that pair, so a search has to come first. Both rely on shared queries: the route row stays open
 * in MD->Query1, where Finalizar needs it, and the returned items stay in MD->Query2.
 */
#include "delivery_app/TotalizacaoPedidosAppPilo.h"

#include "db/Query.h"
#include "delivery_app/ConsultasApp.h"
#include "platform/Messages.h"
#include "shell/ModuloDados.h"

namespace orlavo::entregas {

using shell::MD;

// The screen's quantity is left unnamed and ignored, so the products line comes from the route
// row.
void TTotalizacaoPedidosAppPilo::Localizar(int codVendedor, const QDate& dia, LinhasTotalizacao& l,
                                           std::optional<Currency>, const std::function<void()>& porLinha)
{
    codVendedor_ = codVendedor;
    // Reset before the search, so a failed or empty search cannot leave the previous route's
    // number behind for Finalizar.
    idRota_ = 0;
    MD->Query2->Close();
    Abrir(*MD->Query1, QStringLiteral("SELECT * FROM RESUMO_PILO WHERE IDVENDEDOR = :Par0 AND DATASAIDA = :Par1 "
                                      "ORDER BY DATASAIDA, ID"),
          {codVendedor, dia});
    const RotaLida r(*MD->Query1);
    if (r.Existe()) idRota_ = MD->Query1->FieldByName(QStringLiteral("ID")).AsInteger();
    PreencherCamposRota(r, l);
    l.avulsoValor.clear();

    // The route's returned quantity: every returned-items row of the route.
    Abrir(*MD->Query2, QStringLiteral("SELECT * FROM resumoitensdevolvidos_pilo WHERE IDRESUMO_PILO = :Par0 ORDER BY IDPK+0"),
          {idRota_});
    Currency devolvida;
    for (MD->Query2->First(); !MD->Query2->Eof(); MD->Query2->Next()) {
        if (porLinha) porLinha();
        devolvida += MD->Query2->FieldByName(QStringLiteral("QTDEDEVOL")).AsCurrency();
    }
    // The sum left the cursor past the last row; go back, since the dataset stays open after this
    // method.
    MD->Query2->First();
    const Currency gastos = r.Gastos();
    // Uses the gross cash, unlike the cash line from PreencherCamposRota, because expenses are
    // taken off later in the net total. With 1000 received, 20 of discounts, 80 of expenses and 50
    // unpaid, the net is 1000 - 20 - 130 = 850.
    const Currency recebido = r.Valor("vldinheiro") + r.Valor("vlcheque") + r.Valor("vlpix") + r.Valor("vlboleto");
    l.devolvidosRotulo = QStringLiteral("Qtde Devolvidos: ") + FormatoGeral(devolvida) + QLatin1Char(' ');
    l.devolvidosValor.clear();
    l.recebidoRotulo = QStringLiteral("Valor Total Recebido: ");
    l.recebidoValor = QStringLiteral(" Total: ") + FormatoMilhar(recebido);
    l.totalPedidos = QStringLiteral("Valor Total Pedidos: ") + FormatoMilhar(r.Valor("vltotalpedidos"));
    l.qtdeProdutos = QStringLiteral("Qtde Total Produtos: ") + FormatoGeral(r.Valor("qtdeprodutos"));
    l.totalGastos = QStringLiteral("Total Gastos: ") + FormatoMilhar(gastos);
    l.totalLiquido = QStringLiteral("Total Líquido: ") +
                     FormatoMilhar(recebido - r.Valor("vldesconto") - (gastos + r.Valor("vlnaopagos")));
    l.tipoFinalizacao = TipoFinalizacaoDe(r);

    db::Query nota(MD->ZConnection1.get());
    Abrir(nota, QStringLiteral("SELECT FIRST 1 OBSERVACAO FROM RESUMOFINALIZA_PILO WHERE IDRESUMO_PILO = :Par0 "
                               "AND IDVENDEDOR = :Par1 ORDER BY IDPK+0"),
          {idRota_, codVendedor});
    // A route without a note row gives an empty text; with several rows, the one with the lowest
    // IDPK is shown.
    l.observacao = nota.IsEmpty() ? QString() : nota.Fields(0).AsString();
}

bool TTotalizacaoPedidosAppPilo::Finalizar(int tipo, const QString& observacao)
{
    db::Query& rota = *MD->Query1;
    GravacaoNota nota{QStringLiteral("UPDATE RESUMOFINALIZA_PILO SET OBSERVACAO = :Par0 WHERE IDRESUMO_PILO = :Par1 "
                                     "AND IDVENDEDOR = :Par2"),
                      QStringLiteral("INSERT INTO RESUMOFINALIZA_PILO (IDRESUMO_PILO, IDVENDEDOR, OBSERVACAO) "
                                     "VALUES (:Par0, :Par1, :Par2)"),
                      idRota_, codVendedor_, codVendedor_};
    // The type update runs inside GravarFinalizacao's transaction, so the type and the note are
    // stored together or not at all. It filters by the route's ID alone, leaving the seller's
    // other routes of the day unchanged.
    if (!GravarFinalizacao(rota, tipo, observacao, nota, [&](db::Connection& c) {
            Executar(c, QStringLiteral("UPDATE RESUMO_PILO SET TIPOFINALIZACAO = :Par0 WHERE ID = :Par1"),
                     {tipo, idRota_});
        }))
        return false;
    // Reads the row again so that Query1 carries the type just stored.
    rota.Refresh();
    ShowMessage(QStringLiteral("Gravação realizada com sucesso!"));
    return true;
}

} // namespace orlavo::entregas
