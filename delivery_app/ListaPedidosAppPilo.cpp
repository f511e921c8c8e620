#include "delivery_app/ListaPedidosAppPilo.h"

#include "db/Query.h"
#include "db/Transacao.h"
#include "delivery_app/ConsultasApp.h"
#include "shell/ModuloDados.h"

#include <QStringList>

namespace orlavo::entregas {

using shell::MD;

QString CodigosCobranca(const QString& formaPagto)
{
    static const std::pair<const char*, const char*> codigos[] = {
        {"Dinheiro", "DN"}, {"Cheque", "CH"}, {"Boleto", "BL"}, {"Pix", "PX"}, {"Crédito", "CR"}, {"Débito", "DB"}};
    const QStringList pecas = formaPagto.split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i < pecas.size() && i < 7; ++i) {
        if (pecas[i].trimmed().isEmpty()) continue;
        QString nome = pecas[i].section(QLatin1Char(':'), 0, 0);
        for (const auto& [forma, codigo] : codigos)
            if (nome == QString::fromUtf8(forma)) {
                nome = QString::fromLatin1(codigo);
                break;
            }
        out << nome;
    }
    return out.join(QLatin1Char('|'));
}

namespace {

const QString kObservacaoFat = QStringLiteral("Registro inserido pelo CRM - ListaPedidosAppPiloForm1");

void ligar(db::Query& q, const std::vector<db::Value>& valores)
{
    for (size_t i = 0; i < valores.size(); ++i) q.Params(int(i)).SetValue(valores[i]);
}

void executar(db::Query& q, const std::vector<db::Value>& valores)
{
    ligar(q, valores);
    q.ExecSQL();
}

// Opens a prepared query again on other values.
void reabrir(db::Query& q, const std::vector<db::Value>& valores)
{
    q.Close();
    ligar(q, valores);
    q.Open();
}

} // namespace

db::Query& TListaPedidosAppPilo::Pedidos() { return *MD->Query1; }
db::Query& TListaPedidosAppPilo::Itens() { return *MD->Query2; }
db::Query& TListaPedidosAppPilo::Rota() { return *MD->Query3; }
db::Query& TListaPedidosAppPilo::Observacoes() { return *MD->QyResumoPDObsPilo; }
db::Query& TListaPedidosAppPilo::Avulsos() { return *MD->Query4; }
db::Query& TListaPedidosAppPilo::NaoVendidos() { return *MD->Query5; }
bool TListaPedidosAppPilo::ListaAberta() const { return MD->Query1->Active(); }

int TListaPedidosAppPilo::importar(const VendedorPilo& v, const std::function<void()>& porLinha)
{
    db::Connection& c = *MD->ZConnection1;
    db::Query& pedidos = Pedidos();
    db::Query itens(&c);
    itens.SQL().SetText(QStringLiteral(
        "SELECT CODGRUPO, CODPRODUTO, DESCRICAO, QUANTIDADE, VALORUNITITEM, VALORTOTALITEM FROM RESUMOPD_ITENS_PILO "
        "WHERE NUMEROVENDA_APP IS NOT DISTINCT FROM :Par0 AND NUMEROVENDA_CRM IS NOT DISTINCT FROM :Par1 "
        "ORDER BY NUMEROLANC, IDPK"));
    db::Query existe(&c);
    existe.SQL().SetText(QStringLiteral(
        "SELECT TOTALGERAL FROM Vendas WHERE NUMEROCLI = :Par0 AND DATAEMISSAO IS NOT DISTINCT FROM :Par1 "
        "AND HORASAIDA IS NOT DISTINCT FROM :Par2"));
    db::Query insereVenda(&c);
    insereVenda.SQL().SetText(QStringLiteral(
        "INSERT INTO Vendas (NUMEROCLI, NOME, DATAEMISSAO, DATASAIDA, HORASAIDA, TOTALPROD, TOTALGERAL, SITUACAO, "
        "STATUS) VALUES (:Par0, :Par1, :Par2, :Par2, :Par3, :Par4, :Par4, 'PD', 0) RETURNING NUMEROVENDA"));
    db::Query itensDaVenda(&c);
    itensDaVenda.SQL().SetText(QStringLiteral("SELECT FIRST 1 1 FROM VendasItens WHERE NUMEROVENDA = :Par0"));
    db::Query apagaFat(&c);
    apagaFat.SQL().SetText(QStringLiteral("DELETE FROM CtrlFaturamento WHERE NUMEROVENDA = :Par0"));
    db::Query insereFat(&c);
    insereFat.SQL().SetText(QStringLiteral(
        "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, CODEMPRESA, OBSERVACAO, COBRANCA, PAGO, EMISSAO, "
        "VALORFAT) VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, 'N', :Par5, :Par6)"));
    db::Query editaItem(&c);
    editaItem.SQL().SetText(QStringLiteral(
        "UPDATE VendasItens SET DESCRICAO = :Par0, QUANTIDADE = :Par1, VALORUNITITEM = :Par2, VALORTOTALITEM = :Par3, "
        "EMITIUNFE = 'N' WHERE NUMEROVENDA = :Par4 AND NUMEROLANC = :Par5 AND CODGRUPO = :Par6 AND CODPRODUTO = :Par7"));
    db::Query insereItem(&c);
    insereItem.SQL().SetText(QStringLiteral(
        "INSERT INTO VendasItens (NUMEROVENDA, NUMEROLANC, CODGRUPO, CODPRODUTO, EMISSAO, DESCRICAO, QUANTIDADE, "
        "VALORUNITITEM, VALORTOTALITEM, EMITIUNFE) VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5, :Par6, :Par7, "
        ":Par8, 'N')"));
    const QDate hoje = QDate::currentDate();

    int importados = 0;
    for (pedidos.First(); !pedidos.Eof(); pedidos.Next()) {
        if (porLinha) porLinha();
        const db::Value app = pedidos.FieldByName(QStringLiteral("NUMEROVENDA_APP")).AsValue();
        const db::Value crm = pedidos.FieldByName(QStringLiteral("NUMEROVENDA_CRM")).AsValue();
        reabrir(itens, {app, crm});
        Currency total;
        for (itens.First(); !itens.Eof(); itens.Next()) total += itens.Fields(5).AsCurrency();

        // No registered customer (0 or 999999): the seller stands in.
        int cliente = pedidos.FieldByName(QStringLiteral("NUMEROCLI")).AsInteger();
        QString nome = pedidos.FieldByName(QStringLiteral("NOME")).AsString().trimmed();
        if (cliente == 0 || cliente == 999999) {
            cliente = v.codVendedor;
            nome = v.vendedor;
        }
        const db::Value saida = pedidos.FieldByName(QStringLiteral("DATASAIDA")).AsValue();
        const db::Value hora = pedidos.FieldByName(QStringLiteral("HORAENVIO")).AsValue();

        // Imported before: the same customer, day, time and total in cents.
        reabrir(existe, {cliente, saida, hora});
        bool importado = false;
        for (existe.First(); !existe.Eof() && !importado; existe.Next())
            importado = existe.Fields(0).AsCurrency().toCents() == total.toCents();
        if (importado) continue;

        // The database numbers the sale; the insert hands the number back.
        reabrir(insereVenda, {cliente, nome, saida, hora, total});
        const int numero = insereVenda.Fields(0).AsInteger();
        insereVenda.Close();
        shell::ProximoNumeroVenda = numero;
        executar(apagaFat, {numero});
        if (pedidos.FieldByName(QStringLiteral("FINALIZASEMPAGTO")).AsString().trimmed() != QLatin1String("S"))
            executar(insereFat, {numero, cliente, v.codEmpresa, kObservacaoFat,
                                 CodigosCobranca(pedidos.FieldByName(QStringLiteral("FORMAPAGTO")).AsString()), saida,
                                 pedidos.FieldByName(QStringLiteral("VLPAGOCLI")).AsCurrency()});
        // A number without item rows takes the items straight; rows left under
        // it are taken line by line and rewritten.
        reabrir(itensDaVenda, {numero});
        const bool semItens = itensDaVenda.IsEmpty();
        itensDaVenda.Close();
        int linha = 0;
        for (itens.First(); !itens.Eof(); itens.Next()) {
            if (porLinha) porLinha();
            ++linha;
            const db::Value grupo = itens.Fields(0).AsValue(), produto = itens.Fields(1).AsValue();
            const db::Value descricao = itens.Fields(2).AsValue(), qtde = itens.Fields(3).AsValue();
            const db::Value unitario = itens.Fields(4).AsValue(), valor = itens.Fields(5).AsValue();
            if (!semItens) executar(editaItem, {descricao, qtde, unitario, valor, numero, linha, grupo, produto});
            if (semItens || editaItem.RowsAffected() == 0)
                executar(insereItem, {numero, linha, grupo, produto, hoje, descricao, qtde, unitario, valor});
        }
        ++importados;
    }
    return importados;
}

int TListaPedidosAppPilo::Localizar(const VendedorPilo& v, const QDate& dia, const std::function<void()>& porLinha)
{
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
        importados = db::EmTransacao(*MD->ZConnection1, [&] { return importar(v, porLinha); });
    } catch (...) {
        importando_ = false;
        fecharDetalhes();
        throw;
    }
    importando_ = false;
    Pedidos().First();
    CarregarDetalhes();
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
    Abrir(Avulsos(), QStringLiteral("SELECT IDCLIENTE, VALORRECEBIDO, OBSERVACAO FROM RecebimentoAvulso_Pilo "
                                    "WHERE IDVENDEDOR = :Par0 AND IDCLIENTE = :Par1 "
                                    "AND DATARECEBIMENTO = :Par2 ORDER BY IDPK+0"),
          {vendedor_.codVendedor, p.FieldByName(QStringLiteral("NUMEROCLI")).AsValue(), dia_});
}

void TListaPedidosAppPilo::Fechar()
{
    for (db::Query* q : {MD->Query1.get(), MD->Query2.get(), MD->Query3.get(), MD->Query4.get(), MD->Query5.get(),
                         MD->Query6.get(), MD->Query7.get()}) {
        q->Close();
        q->SQL().Clear();
    }
    Observacoes().Close();
    MD->QyCadVendedores->Close();
}

} // namespace orlavo::entregas
