/*
 * Searches one seller's branch orders of a day, imports them as sales and opens the datasets that
 * describe the current order. The datasets are borrowed from the shared data module MD, so
 * anything else that reopens the same queries replaces what is listed here. Localizar comes first:
 * it stores the seller and day that CarregarDetalhes uses again whenever another order becomes
 * current. While importando_ is set, both methods return without touching a query.
 */
#include "delivery_app/ListaPedidosAppPilo.h"

#include "db/Query.h"
#include "delivery_app/ConsultasApp.h"
#include "shell/ModuloDados.h"

namespace orlavo::entregas {

using shell::MD;

db::Query& TListaPedidosAppPilo::Pedidos() { return *MD->Query1; }
db::Query& TListaPedidosAppPilo::Itens() { return *MD->Query2; }
db::Query& TListaPedidosAppPilo::Rota() { return *MD->Query3; }
db::Query& TListaPedidosAppPilo::Observacoes() { return *MD->QyResumoPDObsPilo; }
db::Query& TListaPedidosAppPilo::Avulsos() { return *MD->Query4; }
db::Query& TListaPedidosAppPilo::NaoVendidos() { return *MD->Query5; }
bool TListaPedidosAppPilo::ListaAberta() const { return MD->Query1->Active(); }

int TListaPedidosAppPilo::Localizar(const VendedorPilo& v, const QDate& dia, const std::function<void()>& porLinha)
{
    // The callback may let window messages through during the import, so a second search can
    // arrive from inside the first.
    if (importando_) return -1;
    importando_ = true;
    vendedor_ = v;
    dia_ = dia;
    fecharDetalhes();
    int importados = 0;
    try {
        Abrir(Pedidos(),
              QStringLiteral("SELECT NUMEROCLI, NOME, TELEFONE, MOTIVOSEMPAGTO, QUANTIDADE, VALORPRODUTO, VLPAGOCLI, "
                             "FORMAPAGTO, IDVENDEDOR, DATASAIDA, HORAENVIO, NUMEROVENDA_APP, NUMEROVENDA_CRM, "
                             "IDRESUMO_PILO, FINALIZASEMPAGTO, IDPK FROM RESUMOPD_PILO WHERE IDVENDEDOR = :Par0 "
                             "AND DATASAIDA = :Par1 ORDER BY DATASAIDA, IDPK"),
              {v.codVendedor, dia});
        // Emptied first, so that an import that throws does not leave the previous search's counts
        // in UltimaImportacao.
        ultima_ = {};
        ultima_ = ImportarPedidosPilo(*MD->ZConnection1, v, dia, porLinha);
        importados = ultima_.importados;
    } catch (...) {
        // Without this reset a single failure would make every later search return -1.
        importando_ = false;
        fecharDetalhes();
        throw;
    }
    importando_ = false;
    Pedidos().First();
    // Has to come after the flag is cleared, since CarregarDetalhes does nothing while it is set.
    CarregarDetalhes();
    // Depends on the day alone, so it is opened once per search and not again for each order.
    Abrir(NaoVendidos(), QStringLiteral("SELECT * FROM PRODUTOSNAOVENDIDOS_PILO WHERE DATADEVOL = :Par0 ORDER BY IDPK+0"),
          {dia});
    return importados;
}

void TListaPedidosAppPilo::fecharDetalhes()
{
    for (db::Query* q : {&Itens(), &Rota(), &Observacoes(), &Avulsos(), &NaoVendidos()}) q->Close();
}

void TListaPedidosAppPilo::CarregarDetalhes()
{
    db::Query& p = Pedidos();
    if (!p.Active() || importando_) return;
    if (p.IsEmpty()) {
        // NaoVendidos stays open here, because it belongs to the day and not to an order.
        for (db::Query* q : {&Itens(), &Rota(), &Observacoes(), &Avulsos()}) q->Close();
        return;
    }
    const db::Value app = p.FieldByName(QStringLiteral("NUMEROVENDA_APP")).AsValue();
    const db::Value crm = p.FieldByName(QStringLiteral("NUMEROVENDA_CRM")).AsValue();
    Abrir(Itens(), QStringLiteral("SELECT CODGRUPO, CODPRODUTO, DESCRICAO, QUANTIDADE, VALORUNITITEM, VALORTOTALITEM "
                                  "FROM RESUMOPD_ITENS_PILO WHERE NUMEROVENDA_APP = :Par0 "
                                  "AND NUMEROVENDA_CRM = :Par1 ORDER BY NUMEROLANC, IDPK"),
          {app, crm});
    Abrir(Rota(), QStringLiteral("SELECT * FROM RESUMO_PILO WHERE ID = :Par0"),
          {p.FieldByName(QStringLiteral("IDRESUMO_PILO")).AsValue()});
    Abrir(Observacoes(), QStringLiteral("SELECT * FROM RESUMOPD_OBS_PILO WHERE NUMEROVENDA_APP = :Par0 "
                                        "AND NUMEROVENDA_CRM = :Par1 ORDER BY ID"),
          {app, crm});
    // Uses the seller and day of the last search, which may differ from what the screen's filter
    // shows by now.
    Abrir(Avulsos(), QStringLiteral("SELECT IDCLIENTE, VALORRECEBIDO, OBSERVACAO FROM RecebimentoAvulso_Pilo "
                                    "WHERE IDVENDEDOR = :Par0 AND IDCLIENTE = :Par1 "
                                    "AND DATARECEBIMENTO = :Par2 ORDER BY IDPK+0"),
          {vendedor_.codVendedor, p.FieldByName(QStringLiteral("NUMEROCLI")).AsValue(), dia_});
}

void TListaPedidosAppPilo::Fechar()
{
    // The statements are cleared too, so the next user of these shared queries does not inherit
    // this screen's SQL.
    for (db::Query* q : {MD->Query1.get(), MD->Query2.get(), MD->Query3.get(), MD->Query4.get(), MD->Query5.get(),
                         MD->Query6.get(), MD->Query7.get()}) {
        q->Close();
        q->SQL().Clear();
    }
    Observacoes().Close();
    MD->QyCadVendedores->Close();
}

} // namespace orlavo::entregas
