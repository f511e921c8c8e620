/*
 * Prints an already stored order again, after bringing its items into the state the billing
 * version calls for. With version 1, RegravarItensPedido replaces the stored items with the local
 * ones; otherwise only the local list changes, through the engine's recalculation or by taking
 * ICMS-ST out. The report is then filled from that list and from the Vendas row, and goes to a
 * PDF, to a registered presentation or to the preview. Both methods move the cursor of the shared
 * local item list.
 */
#include "orders/ReimpressaoPedido.h"

#include "db/Query.h"
#include "db/Transacao.h"
#include "orders/ConclusaoPedido.h"
#include "orders/EstoqueItensPedido.h"
#include "orders/GravacaoPedido.h"
#include "orders/ImpressoraPedido.h"
#include "orders/LancamentoPedidos.h"
#include "orders/RelatPedidos.h"
#include "platform/Messages.h"
#include "platform/Regional.h"
#include "shell/Comum.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_SQLite.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace orlavo::pedidos {

namespace {

// A column the list does not have reads like NULL, as empty text, so callers need not know which
// columns are present.
QString texto(db::Dataset& ds, const char* campo)
{
    db::Field* f = ds.FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// A missing column or NULL counts as zero.
Currency valor(db::Dataset& ds, const char* campo)
{
    db::Field* f = ds.FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? f->AsCurrency().roundHalfEven(4) : Currency();
}

// Values are bound by position, so `v` must follow the order of the :Par markers. The query is
// closed first because callers use the same object for several statements.
void executar(db::Query& q, const QString& sql, const std::vector<db::Value>& v)
{
    q.Close();
    q.SQL().SetText(sql);
    for (size_t i = 0; i < v.size(); ++i) q.Params(int(i)).SetValue(v[i]);
    q.ExecSQL();
}

} // namespace

// Leaves the cursor of `it` past the last row. A negative value, or an order that TravarPedidoVivo
// refuses, ends in an exception before the first DELETE.
void RegravarItensPedido(db::Connection& c, int numeroVenda, db::Dataset& it)
{
    // Read once, so that all lines get the same EMISSAO even if midnight passes during the loop.
    const QDate hoje = QDate::currentDate();
    const Currency cem = Currency::fromUnits(100);
    // A full pass of its own before the transaction: a negative value in the last line stops the
    // work before anything is deleted.
    for (it.First(); !it.Eof(); it.Next()) {
        static const std::pair<const char*, const QString*> regras[] = {{"Quantidade", &TextoQuantidadeNegativa},
                                                                         {"ValorUnitItem", &TextoValorUnitarioNegativo},
                                                                         {"Desconto", &TextoDescontoNegativo}};
        for (const auto& [campo, mensagem] : regras)
            if (valor(it, campo) < Currency()) throw std::runtime_error(mensagem->toStdString());
    }
    // The deletes and inserts belong together: a failure between them must not leave the order
    // with only part of its items.
    db::EmTransacao(c, [&] {
        // A cancelled or returned order keeps its stored items.
        TravarPedidoVivo(c, numeroVenda);
        db::Query q(&c), cest(&c);
        executar(q, "DELETE FROM VendasItens WHERE NUMEROVENDA = :Par0", {numeroVenda});
        // The text is set once; for each item only the NCM changes, which is why the query is
        // closed before every new parameter.
        cest.SQL().SetText("SELECT FIRST 1 CEST FROM TabelaCEST WHERE NCM = :Par0");
        struct InfAd { int lanc; QString xPed, nItemPed, infAdProd; };
        std::vector<InfAd> infAd;
        for (it.First(); !it.Eof(); it.Next()) {
            const Currency quantidade = valor(it, "Quantidade");
            // The stored lines are already deleted, so a line set to zero leaves the stored order
            // here, along with its additional texts.
            if (quantidade <= Currency()) continue;
            const int lanc = it.FieldByName("NumeroLanc").AsInteger();
            // The item's own CEST is the fallback; a non-blank one found for its NCM replaces it.
            // If both are blank, NULL is stored.
            QString cestItem = texto(it, "CEST");
            if (const QString ncm = texto(it, "NCM"); !ncm.isEmpty()) {
                cest.Close();
                cest.Params(0).AsString(ncm);
                cest.Open();
                if (!cest.IsEmpty() && !cest.Fields(0).AsString().trimmed().isEmpty())
                    cestItem = cest.Fields(0).AsString().trimmed();
            }
            // The tax values are percentages of the line total: with a total of 200 and rates of 5
            // and 18, VALORIPI is 10 and VALORICMS is 36.
            const Currency total = valor(it, "ValorTotalItem");
            const Currency ipi = valor(it, "AliquotaIPIVenda"), icms = valor(it, "AliquotaICMSVenda");
            executar(q,
                     "INSERT INTO VendasItens (NUMEROVENDA, NUMEROLANC, EMISSAO, CODGRUPO, CODPRODUTO, DESCRICAO, "
                     "UNIDADE, SITTRIBUTARIA, CLASFISCAL, CFOP, CEST, QUANTIDADE, VALORUNITITEM, DESCONTO, ALIQUOTAIPI, "
                     "ALIQUOTAICMS, VALORTOTALITEM, VALORIPI, VALORICMS, EMITIUNFE) VALUES (:Par0, :Par1, :Par2, :Par3, "
                     ":Par4, :Par5, :Par6, :Par7, :Par8, :Par9, :Par10, :Par11, :Par12, :Par13, :Par14, :Par15, :Par16, "
                     ":Par17, :Par18, :Par19)",
                     {numeroVenda, lanc, hoje, texto(it, "CodGrupo"), texto(it, "CodProduto"), texto(it, "Descricao"),
                      texto(it, "Unidade"), shell::RemoverPontuacao(texto(it, "SitTributaria")), texto(it, "ClasFiscal"),
                      texto(it, "CFOP"), cestItem.isEmpty() ? db::Value() : db::Value(cestItem), quantidade,
                      valor(it, "ValorUnitItem"), valor(it, "Desconto"), ipi, icms, total, (total * ipi) / cem,
                      (total * icms) / cem, texto(it, "EmitiuNFe")});
            // Only lines with at least one of the three texts get a row in VendasItensInfAdProd.
            InfAd a{lanc, texto(it, "xPed"), texto(it, "nItemPed"), texto(it, "infAdProd")};
            if (!a.xPed.isEmpty() || !a.nItemPed.isEmpty() || !a.infAdProd.isEmpty()) infAd.push_back(a);
        }
        // Runs even when no line has texts, so that texts cleared in the local list also disappear
        // from the store.
        executar(q, "DELETE FROM VendasItensInfAdProd WHERE NUMEROVENDA = :Par0", {numeroVenda});
        for (const InfAd& a : infAd)
            executar(q, "INSERT INTO VendasItensInfAdProd (NUMEROVENDA, NUMEROLANC, XPED, NITEMPED, INFADPROD) "
                        "VALUES (:Par0, :Par1, :Par2, :Par3, :Par4)",
                     {numeroVenda, a.lanc, a.xPed, a.nItemPed, a.infAdProd});
    });
}

// Steps that change items must come before PreencherRelatPedido, which reads them from the local
// list.
void ReimprimirPedido(TLancamentoPedidos& p)
{
    shell::TMD* md = shell::MD;
    // Without the local data module both pointers are null; the tests below cover that together
    // with a closed list.
    db::Query* l = shell::MD_SQLite ? shell::MD_SQLite->QyListaLancamentosPD.get() : nullptr;
    db::Query* it = shell::MD_SQLite ? shell::MD_SQLite->QyListaItensPD.get() : nullptr;
    if (!md || !l || !l->Active() || l->IsEmpty()) return ShowMessage(TextoListarPedidos);
    db::Connection& c = *md->ZConnection1;
    const int numeroVenda = l->FieldByName("NumeroVenda").AsInteger();
    const int numeroCli = l->FieldByName("NumeroCli").AsInteger();

    db::Query cab(&c);
    cab.SQL().SetText("SELECT NUMEROVENDA, NUMEROCLI, NOME, DATAEMISSAO, DATASAIDA, HORASAIDA, TOTALDESC, TOTALPROD, "
                      "TOTALGERAL, SITUACAO FROM Vendas WHERE NUMEROVENDA = :Par0");
    cab.Params(0).AsInteger(numeroVenda);
    cab.Open();
    if (cab.IsEmpty()) return ShowMessage(TextoPedidoInexistente);

    // Decided once, so that the item step and the report follow the same rule.
    const bool motor = p.AplicaMotorFiscalV2();
    if (p.VersaoFaturamentoAtual == 1) {
        // An empty local list means its items were not loaded: the stored ones stay.
        if (it && it->Active() && !it->IsEmpty()) {
            // Only a cancelled or returned order is handled here; other errors leave the method
            // before anything is printed.
            try {
                RegravarItensPedido(c, numeroVenda, *it);
            } catch (const PedidoCanceladoOuDevolvido& e) {
                // Nothing is written or printed; the order leaves the local lists.
                DescartarPedidoCancelado(p, numeroVenda, numeroCli);
                messages().error(QString::fromUtf8(e.what()));
                return;
            }
            // The stored items now hold the stock their lines took.
            LimparRegistroEstoque(*shell::MD_SQLite->FDConnection1, numeroVenda);
            // The rewrite left the cursor at the end; the list is reloaded before the report reads
            // it.
            it->Refresh();
        }
    } else {
        // Here a missing list ends the reprint, while version 1 goes on with what is stored.
        if (!it || !it->Active()) return ShowMessage(TextoItensNaoCarregados);
        // A line still being edited is posted first, so that the steps below work with what was
        // typed.
        if (it->State() == db::DatasetState::Edit || it->State() == db::DatasetState::Insert) it->Post();
        if (motor) {
            p.Recalcular();
        } else {
            // The local list only: an order the engine does not cover prints without ICMS-ST.
            const int atual = it->RecNo();
            for (it->First(); !it->Eof(); it->Next()) {
                it->Edit();
                // The total must be reduced before ICMS-ST is cleared, as it needs the old value.
                // 110,26 with 10,26 of ICMS-ST becomes 100,00 with 0, and a second reprint
                // subtracts 0 and leaves it at 100,00.
                it->FieldByName("ValorTotalItem").AsCurrency(
                    (valor(*it, "ValorTotalItem") - valor(*it, "ValorICMSST")).roundHalfEven(4));
                it->FieldByName("ValorICMSST").AsCurrency(Currency());
                it->Post();
            }
            // Puts the user back on the line they were on; an empty list has no such line.
            if (atual > 0) it->SetRecNo(atual);
        }
    }

    TRelatPedidosForm1 relat;
    DadosRelatPedido& rel = relat.dados;
    if (it && it->Active()) PreencherRelatPedido(c, numeroCli, *it, motor, rel, p.VersaoFaturamentoAtual);
    rel.numeroPedido = QString::number(numeroVenda);
    const QDate saida = cab.FieldByName("DATASAIDA").AsDate();
    // A null QTime formats to empty text, so an order without an exit time prints only the date.
    const QTime hora = cab.FieldByName("HORASAIDA").IsNull() ? QTime() : cab.FieldByName("HORASAIDA").AsTime();
    rel.dataSaida = saida.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" ") + hora.toString(QStringLiteral("HH:mm"));
    // Drops the last two characters of the choice. qMin covers a shorter or empty text, because
    // chopped() must not be asked for more than there is.
    rel.motorista = p.VendedorEscolhido().chopped(qMin<qsizetype>(2, p.VendedorEscolhido().size())).trimmed();
    {
        db::Query a(&c);
        // With several attendants on the order, the one with the lowest IDPK is printed.
        a.SQL().SetText("SELECT FIRST 1 A.ATENDENTE FROM VendasAtendente V JOIN CadAtendentes A "
                        "ON A.NUMATENDENTE = V.NUMATENDENTE WHERE V.NUMEROVENDA = :Par0 ORDER BY V.IDPK+0");
        a.Params(0).AsInteger(numeroVenda);
        a.Open();
        rel.atendente = a.IsEmpty() ? QString() : a.Fields(0).AsString().trimmed();
    }
    // The stored total, whatever the version: each printed line is its part of it.
    const Currency total = cab.FieldByName("TOTALGERAL").AsCurrency();
    rel.valorTotal = regional::formatNumber(total, 2);

    // The file target comes first, then a registered presentation; the preview is used when
    // neither applies.
    if (ImprimeEmArquivo(p.estado.status[0])) {
        // The print-to-file target: a PDF of its own, as the conclusion writes.
        try {
            // A failed PDF is reported here and not passed on, so the queries below are still
            // closed.
            ShowMessage(TextoArquivoGravado(GravarPedidoEmPdf(relat, numeroVenda, QDateTime::currentDateTime())));
        } catch (const std::exception& e) {
            messages().error(QString::fromUtf8(e.what()));
        }
    } else if (Apresentacao().RelatorioPedido) {
        Apresentacao().RelatorioPedido(relat);
    } else {
        relat.Preview();
    }
    // The early returns above do not get here and leave both shared queries as they were.
    md->QyVendas->Close();
    md->QyVendasItens->Close();
}

} // namespace orlavo::pedidos
