/*
 * Collects the items of a loan invoice in a local list and then stores them as an order with its
 * log, transport and item rows. Abrir empties the list, Lancar and ExcluirAtual change it, and
 * Finalizar validates the dates and hands over to gravar. All rows go in within one transaction,
 * tied together by the order number that the database returns. The list is emptied only after that
 * has succeeded, so a failed attempt can be repeated without typing the items again.
 */
#include "orders/NotaFiscalComodato.h"

#include "db/ExecutarSql.h"
#include "db/Query.h"
#include "db/Transacao.h"
#include "orders/VendasRegistros.h"
#include "platform/Messages.h"
#include "platform/Regional.h"
#include "shell/Comum.h"
#include "shell/Conversoes.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"

#include <QCoreApplication>

namespace orlavo::pedidos {

namespace {

namespace l = vendas::larguras;

// Lancar gives this group to each item, so it is not something the user types.
const QString GrupoComodato = QStringLiteral("COMODATO");

QString texto(db::Dataset& ds, const char* campo) { return ds.FieldByName(QLatin1String(campo)).AsString().trimmed(); }

// Null counts as zero. Lancar does not fill the two tax rates, and this is how they still reach
// the insert as numbers.
Currency valor(db::Dataset& ds, const char* campo)
{
    const db::Field& f = ds.FieldByName(QLatin1String(campo));
    return f.IsNull() ? Currency() : f.AsCurrency();
}

} // namespace

// Gives the total as text while the user types: "2,5" and "4" make 10. Either field empty gives
// empty text, and text that is not a number counts as zero rather than as an error. Lancar works
// out the stored total itself, so this text is not what gets saved.
QString ValorTotalDigitado(const QString& quantidade, const QString& valorUnitario)
{
    if (quantidade.isEmpty() || valorUnitario.isEmpty()) return {};
    const Currency q = regional::parseNumber(quantidade.trimmed()).value_or(Currency());
    const Currency v = regional::parseNumber(valorUnitario.trimmed()).value_or(Currency());
    return QString::fromStdString((q * v).format(4, false));
}

// Turns the dot into a comma, so either key gives the decimal separator. Digits and backspace pass
// without a message. The message does not alter the key that is returned.
QChar FiltrarTeclaNumeroNFe(QChar tecla)
{
    if (tecla == u',' || tecla == u'.') return u',';
    if (!tecla.isDigit() && tecla != u'\b') ShowMessage(QStringLiteral("Não digite LETRAS e/ou ESPAÇOS nesse campo!"));
    return tecla;
}

// Defines the list that stands in for the item table until the note is stored. The text widths are
// the same constants by which Lancar cuts its input. The connection is kept by reference and must
// outlive this object.
NotaFiscalComodato::NotaFiscalComodato(db::Connection& principal, int codCliente, int numLancamento)
    : conn_(principal), cod_(codCliente), numLancamento_(numLancamento)
{
    using db::FieldType;
    itens_.AddFieldDef(QStringLiteral("NumeroVenda"), FieldType::Integer);
    itens_.AddFieldDef(QStringLiteral("NumeroLanc"), FieldType::Integer);
    itens_.AddFieldDef(QStringLiteral("CodGrupo"), FieldType::Text, l::ItensCodGrupo);
    itens_.AddFieldDef(QStringLiteral("CodProduto"), FieldType::Text, l::ItensCodProduto);
    itens_.AddFieldDef(QStringLiteral("Descricao"), FieldType::Text, l::ItensDescricao);
    itens_.AddFieldDef(QStringLiteral("Unidade"), FieldType::Text, l::ItensUnidade);
    itens_.AddFieldDef(QStringLiteral("SitTributaria"), FieldType::Text, l::ItensSitTributaria);
    itens_.AddFieldDef(QStringLiteral("ClasFiscal"), FieldType::Text, l::ItensClasFiscal);
    itens_.AddFieldDef(QStringLiteral("CEST"), FieldType::Text, l::ItensCEST);
    itens_.AddFieldDef(QStringLiteral("CFOP"), FieldType::Text, l::ItensCFOP);
    itens_.AddFieldDef(QStringLiteral("Quantidade"), FieldType::Decimal, 0, 4);
    itens_.AddFieldDef(QStringLiteral("ValorUnitItem"), FieldType::Decimal, 0, 4);
    itens_.AddFieldDef(QStringLiteral("ValorTotalItem"), FieldType::Decimal, 0, 4);
    itens_.AddFieldDef(QStringLiteral("AliquotaIPIVenda"), FieldType::Decimal, 0, 4);
    itens_.AddFieldDef(QStringLiteral("AliquotaICMSVenda"), FieldType::Decimal, 0, 4);
    // Creates the list from the definitions above, so new fields have to be added before this
    // call.
    itens_.CreateDataSet();
}

// Starts a new note: the rows go, the field definitions stay.
void NotaFiscalComodato::Abrir()
{
    itens_.EmptyDataSet();
}

// Adds one typed item. Both numbers are converted before Append, so bad input returns false
// without leaving a half-filled row in the list.
bool NotaFiscalComodato::Lancar(const ItemDigitadoNFe& e)
{
    const auto quantidade = shell::ConverterNumero(e.quantidade);
    if (!quantidade) return false;
    const auto unitario = shell::ConverterNumero(e.valorUnitario);
    if (!unitario) return false;
    // Two rows give 3 to the next one. After a deletion a number still in the list may come up
    // again; that does not reach the database, because gravar counts the lines afresh.
    const int proximo = itens_.RecordCount() + 1;
    itens_.Append();
    // Only fills the field: the real order number does not exist yet, and gravar does not read
    // this one.
    itens_.FieldByName(QStringLiteral("NumeroVenda")).AsInteger(1);
    itens_.FieldByName(QStringLiteral("NumeroLanc")).AsInteger(proximo);
    itens_.FieldByName(QStringLiteral("CodGrupo")).AsString(GrupoComodato);
    // Trimmed before being cut, so that leading blanks do not use up the width. The text fields
    // below follow the same rule.
    itens_.FieldByName(QStringLiteral("CodProduto")).AsString(e.codProduto.trimmed().left(l::ItensCodProduto));
    itens_.FieldByName(QStringLiteral("Descricao")).AsString(e.descricao.trimmed().left(l::ItensDescricao));
    itens_.FieldByName(QStringLiteral("Unidade")).AsString(e.unidade.trimmed().left(l::ItensUnidade));
    itens_.FieldByName(QStringLiteral("SitTributaria")).AsString(e.sitTributaria.trimmed().left(l::ItensSitTributaria));
    itens_.FieldByName(QStringLiteral("ClasFiscal")).AsString(e.ncm.trimmed().left(l::ItensClasFiscal));
    itens_.FieldByName(QStringLiteral("CEST")).AsString(e.cest.trimmed().left(l::ItensCEST));
    itens_.FieldByName(QStringLiteral("CFOP")).AsString(e.cfop.trimmed().left(l::ItensCFOP));
    itens_.FieldByName(QStringLiteral("Quantidade")).AsCurrency(*quantidade);
    itens_.FieldByName(QStringLiteral("ValorUnitItem")).AsCurrency(*unitario);
    // Computed from the converted numbers, not from the total shown on screen.
    itens_.FieldByName(QStringLiteral("ValorTotalItem")).AsCurrency(*quantidade * *unitario);
    itens_.Post();
    return true;
}

// An empty list returns false before the question is asked; a "no" gives the same result.
bool NotaFiscalComodato::ExcluirAtual()
{
    if (itens_.IsEmpty() || !Confirmacao(QStringLiteral("Confirma a Exclusão do Produto?"))) return false;
    itens_.Delete();
    return true;
}

// Returns the new order number, or nothing if no note was stored. The caller passes in time and
// date, so all rows of the note carry the same moment.
std::optional<int> NotaFiscalComodato::Finalizar(const QString& dataEmissao, const QString& dataSaida, const QTime& agora,
                                                 const QDate& hoje)
{
    if (itens_.IsEmpty()) return std::nullopt;
    if (shell::TextoVazioMascara(dataEmissao)) {
        ShowMessage(QStringLiteral("É necessário digitar a data de emissão!"));
        return std::nullopt;
    }
    // The result has two levels: the outer one is empty if the text is not a date, the inner one
    // if it was left blank. The blank case was ruled out above, which is what permits the double
    // dereference further down. The exit date may be blank and is passed on as it is.
    const auto emissao = shell::ConverterDataOpcional(dataEmissao);
    if (!emissao) return std::nullopt;
    const auto saida = shell::ConverterDataOpcional(dataSaida);
    if (!saida) return std::nullopt;
    try {
        const int numero = gravar(**emissao, *saida, agora, hoje);
        // Reached only if gravar did not throw. After an error the items stay in the list for
        // another attempt.
        itens_.EmptyDataSet();
        return numero;
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
        return std::nullopt;
    }
}

// Writes the whole note and returns its number. Errors are not handled here but travel up to
// Finalizar.
int NotaFiscalComodato::gravar(const QDate& emissao, const std::optional<QDate>& saida, const QTime& agora,
                               const QDate& hoje)
{
    db::Query cliente(&conn_);
    cliente.SQL().Add(QStringLiteral("SELECT NOME FROM CADCLIENTES WHERE CODCLIENTE = :Par0"));
    cliente.Params(0).AsInteger(cod_);
    cliente.Open();
    // An unknown customer gives an empty name and does not stop the note.
    const QString nome = cliente.IsEmpty() ? QString() : cliente.Fields(0).AsString().trimmed();
    cliente.Close();
    // Launch number 57 gives "|57", which is added to each item description to tie it to that
    // launch.
    const QString sufixo = QStringLiteral("|") + QString::number(numLancamento_);

    return db::EmTransacao(conn_, [&] {
        // The header goes in without its status: the outside emitter picks up
        // "PNFC" orders, and the status is the last write of the unit.
        db::Query cab(&conn_);
        // NUMEROVENDA is not among the inserted columns: the database assigns it and RETURNING
        // hands it back. This is why the insert is opened and read like a query instead of being
        // executed.
        cab.SQL().Add(QStringLiteral("INSERT INTO VENDAS (NUMEROCLI, NOME, DATAEMISSAO, DATASAIDA, HORASAIDA, STATUS) "
                                     "VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, 0) RETURNING NUMEROVENDA"));
        cab.Params(0).AsInteger(cod_);
        cab.Params(1).AsString(nome.left(l::VendasNome));
        cab.Params(2).AsDate(emissao);
        // A blank exit date is stored as null, while the exit time is written in either case.
        if (saida)
            cab.Params(3).AsDate(*saida);
        else
            cab.Params(3).Clear();
        cab.Params(4).AsTime(agora);
        cab.Open();
        const int numero = cab.FieldByName(QStringLiteral("NUMEROVENDA")).AsInteger();
        cab.Close();
        shell::ProximoNumeroVenda = numero;

        // Cut to the column width once, so that the lookup and the write below compare and store
        // the same name.
        const QString usuario = shell::UsuarioLogado.left(l::LogNomeUsuario);
        const QDateTime momento(hoje, agora);
        // Keeps one log row per order and user: an existing one gets the new time, otherwise a row
        // is inserted.
        db::Query log(&conn_);
        log.SQL().Add(QStringLiteral("SELECT IDPK FROM VENDASLOGMOV WHERE NUMEROVENDA = :Par0 AND NOMEUSUARIO = :Par1"));
        log.Params(0).AsInteger(numero);
        log.Params(1).AsString(usuario);
        log.Open();
        if (!log.IsEmpty())
            db::ExecutarSql(conn_, QStringLiteral("UPDATE VENDASLOGMOV SET DTHEMISSAO = :Par0 WHERE NUMEROVENDA = :Par1 "
                                                  "AND NOMEUSUARIO = :Par2"),
                            {momento, numero, usuario});
        else
            db::ExecutarSql(conn_, QStringLiteral("INSERT INTO VENDASLOGMOV (NUMEROVENDA, NOMEUSUARIO, DTHEMISSAO) "
                                                  "VALUES (:Par0, :Par1, :Par2)"),
                            {numero, usuario, momento});
        log.Close();

        // The transported quantity is the number of item lines, not the sum of their quantities:
        // lines of 5 and 3 units are stored as "2".
        db::ExecutarSql(conn_, QStringLiteral("INSERT INTO VENDASTRANSP (NUMEROVENDA, CODEMPRESA, TRANSPORTE, "
                                              "QUANTIDADETRANSP, ESPECIETRANSP) VALUES (:Par0, :Par1, :Par2, :Par3, :Par4)"),
                        {numero, vendas::EmpresaTransporteComodato, vendas::TransporteComodato,
                         QString::number(itens_.RecordCount()), vendas::EspecieComodato});

        // One statement serves all items, with only its parameters changing. Discount and both tax
        // amounts are fixed at zero in the text, so they have no parameter.
        db::Query ins(&conn_);
        ins.SQL().Add(QStringLiteral(
            "INSERT INTO VENDASITENS (NUMEROVENDA, NUMEROLANC, EMISSAO, CODGRUPO, CODPRODUTO, DESCRICAO, UNIDADE, "
            "SITTRIBUTARIA, CLASFISCAL, CEST, CFOP, QUANTIDADE, ALIQUOTAIPI, ALIQUOTAICMS, VALORUNITITEM, DESCONTO, "
            "VALORTOTALITEM, VALORIPI, VALORICMS, IDDISTRIBUIDORA) VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5, "
            ":Par6, :Par7, :Par8, :Par9, :Par10, :Par11, :Par12, :Par13, :Par14, 0, :Par15, 0, 0, :Par16)"));
        Currency soma;
        // Lines are numbered from 1 in list order, which closes the gaps left by deleted items.
        int lanc = 1;
        for (itens_.First(); !itens_.Eof(); itens_.Next(), ++lanc) {
            // Keeps the window responsive, but lets event handlers run while the transaction is
            // open and the list stands on a row. Such handlers must not move, change or empty this
            // list.
            QCoreApplication::processEvents();
            const Currency total = valor(itens_, "ValorTotalItem");
            // The description gives way, not the suffix: with a width of 60, "|57" leaves 57
            // characters for the text, so the launch number is kept whole.
            const QString descricao = texto(itens_, "Descricao").left(l::ItensDescricao - int(sufixo.size())) + sufixo;
            // The position in this list is the parameter number, from Par0 to Par16. A new column
            // must be added at the same place in both.
            const std::vector<db::Value> v = {numero, lanc, hoje, texto(itens_, "CodGrupo"), texto(itens_, "CodProduto"),
                                              descricao, texto(itens_, "Unidade"),
                                              shell::RemoverPontuacao(texto(itens_, "SitTributaria")),
                                              texto(itens_, "ClasFiscal"), texto(itens_, "CEST"), texto(itens_, "CFOP"),
                                              valor(itens_, "Quantidade"), valor(itens_, "AliquotaIPIVenda"),
                                              valor(itens_, "AliquotaICMSVenda"), valor(itens_, "ValorUnitItem"), total,
                                              shell::IdDistribuidoraUsuario};
            for (size_t k = 0; k < v.size(); ++k) ins.Params(int(k)).SetValue(v[k]);
            ins.ExecSQL();
            // Adds up the same totals that are stored in the lines, so 10.00 and 5.50 make a
            // header total of 15.50.
            soma += total;
        }

        // With no tax and no discount, product total and grand total are the same sum. This stays
        // the last write, after all the items are in.
        db::ExecutarSql(conn_, QStringLiteral("UPDATE VENDAS SET TOTALICMS = 0, TOTALIPI = 0, TOTALDESC = 0, "
                                              "TOTALPROD = :Par0, TOTALGERAL = :Par1, SITUACAO = :Par2 "
                                              "WHERE NUMEROVENDA = :Par3"),
                        {soma, soma, vendas::SituacaoComodatoNF, numero});
        return numero;
    });
}

} // namespace orlavo::pedidos
