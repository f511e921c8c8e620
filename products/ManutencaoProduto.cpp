/*
 * Loads a product from its tables into screen texts and makes the smaller writes of its
 * maintenance: price items, extra write-offs, invoicing companies and bonuses. The functions that
 * add rows check their input first, and a refusal shows a message and returns false. The SQL then
 * goes to acao, which runs it in one transaction and turns an exception into an error message.
 * Adding or deleting a price item also recalculates the gross and purchase prices in that same
 * transaction. The small format helpers decide whether a NULL shows as blank or as zero.
 */
#include "products/ManutencaoProduto.h"

#include "shell/Exclusoes.h"

#include "db/ExecutarSql.h"
#include "db/Transacao.h"
#include "platform/Messages.h"
#include "products/PrecosProduto.h"
#include "shell/Comum.h"

#include <stdexcept>

namespace orlavo::produtos {

namespace {

// Trimmed because the callers compare the result exactly, for example with "S" or "D", and padding
// would make those tests fail.
QString texto(db::Query& q, const char* nome) { return q.FieldByName(nome).AsString().trimmed(); }

// A price, stock quantity or fiscal rate: NULL shows as 0 in the format.
QString formatado(db::Query& q, const char* nome, int decimais)
{
    return TextoNumero(q.FieldByName(nome).AsCurrency(), decimais);
}

// NULL gives an empty box here, where formatado gives a zero.
QString livre(db::Query& q, const char* nome) { return TextoLivre(q.FieldByName(nome).AsValue()); }

// For the stock quantity, which must show 0 and not a blank when the column is NULL.
QString livreOu0(db::Query& q, const char* nome)
{
    return q.FieldByName(nome).IsNull() ? QStringLiteral("0") : livre(q, nome);
}

// Appends to the query's SQL without clearing it, so q must be newly made. Values are bound by
// position, valores[0] to :Par0. The same query comes back open, and it belongs to the caller.
db::Query& abrir(db::Query& q, const QString& sql, const std::vector<db::Value>& valores)
{
    q.SQL().Add(sql);
    for (size_t i = 0; i < valores.size(); ++i)
        q.Params(int(i)).SetValue(valores[i]);
    q.Open();
    return q;
}

// Accepts whole numbers from 1 up: " 12 " gives 12, while "0", "-3", "2,5" and a blank fail. On
// failure *valor keeps what it held.
bool inteiroPositivo(const QString& t, int* valor)
{
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    if (!ok || v <= 0)
        return false;
    *valor = v;
    return true;
}

} // namespace

// The position of each item equals the digit it begins with, the same number that Carregar puts in
// IndProp.
const QStringList& ItensIndProp()
{
    static const QStringList l = {QStringLiteral("0- ITEM DE PROPRIEDADE DO INFORMANTE E EM SEU PODER"),
                                  QStringLiteral("1- ITEM DE PROPRIEDADE DO INFORMANTE EM POSSE DE TERCEIROS"),
                                  QStringLiteral("2- ITEM DE PROPRIEDADE DE TERCEIROS EM POSSE DO INFORMANTE")};
    return l;
}

// ItemPorLetra finds an item by how it begins, so the letter before the dash must stay equal to
// the one stored in ORIGEMOPERACAO.
const QStringList& ItensOrigem()
{
    static const QStringList l = {QStringLiteral("P-PRODUÇÃO PRÓPRIA"),
                                  QStringLiteral("T-MERCADORIA ADQUIRIDA DE TERCEIROS PARA REVENDA")};
    return l;
}

const QStringList& ItensPreparo()
{
    static const QStringList l = {QStringLiteral("I-EXIGE PREPARO POR TRANSFORMAÇÃO: ASSAR, FRITAR OU COZINHAR"),
                                  QStringLiteral("A-APENAS AQUECER OU DESCONGELAR"),
                                  QStringLiteral("N-NÃO EXIGE PREPARO")};
    return l;
}

// Compares as many leading characters as the code has: "T" finds "T-MERCADORIA...". A code that
// begins no item gives an empty text.
QString ItemPorLetra(const QStringList& itens, const QString& letra)
{
    const QString l = letra.trimmed();
    // An empty code would match the first item, because every text begins with nothing.
    if (l.isEmpty())
        return {};
    for (const QString& i : itens)
        if (i.left(l.size()) == l)
            return i;
    return {};
}

// Any other text in ordem adds no ORDER BY, which leaves the row order to the database. The
// comparison is exact, accents and capitals included.
void AbrirListaProdutos(db::Query& lista, const QString& grupo, const QString& ordem)
{
    lista.Close();
    lista.SQL().Clear();
    lista.SQL().Add("SELECT * FROM CadProdutos WHERE (CodGrupo) = :Par0");
    if (ordem == u"CÓDIGO DO PRODUTO")
        lista.SQL().Add(" Order By CodProduto");
    else if (ordem == u"DESCRIÇÃO DO PRODUTO")
        lista.SQL().Add(" Order By Descricao");
    lista.Params(0).AsString(grupo.trimmed());
    lista.Open();
}

// The code is compared as text with all three digits, so "060" passes and "60" does not.
bool CstComST(const QString& cst)
{
    const QString c = cst.trimmed();
    return c == u"060" || c == u"500" || c == u"900";
}

// Formats with four decimals and then drops what is not needed: 1.5 goes from "1,5000" to "1,5",
// and 100 from "100,0000" through "100," to "100".
QString TextoLivre(const db::Value& v)
{
    if (v.isNull())
        return {};
    QString t = TextoNumero(v.toCurrency(), 4);
    // Without a comma the zeros at the end belong to the whole number, and cutting them would turn
    // "100" into "1".
    if (t.contains(',')) {
        while (t.endsWith('0')) t.chop(1);
        if (t.endsWith(',')) t.chop(1);
    }
    return t;
}

// The main row decides whether the product exists; without it the result is nullopt. The satellite
// rows are optional: where one is missing its fields keep their defaults, and TemFiscal and
// TemComp tell the caller which of those two rows were found.
std::optional<ProdutoCarregado> ManutencaoProduto::Carregar(const QString& grupo, const QString& codigo)
{
    const std::vector<db::Value> chave = {grupo.trimmed(), codigo.trimmed()};
    db::Query p(&conn_);
    abrir(p, "SELECT * FROM CadProdutos WHERE CODGRUPO = :Par0 AND CODPRODUTO = :Par1", chave);
    if (p.IsEmpty())
        return std::nullopt;
    ProdutoCarregado r;
    TelaProduto& t = r.Tela;
    r.IdProduto = p.FieldByName("IDPRODUTO").AsInteger();
    t.GrupoAtivo = grupo.trimmed();
    // Both start equal. CodProduto is the box the user can change, while CodProdutoAtual keeps the
    // code of the row being edited.
    t.CodProduto = t.CodProdutoAtual = texto(p, "CODPRODUTO");
    t.CodBarras = texto(p, "CODBARRAS");
    t.Descricao = texto(p, "DESCRICAO");
    t.Unidade = texto(p, "UNIDADE");
    t.QtdeMinima = livre(p, "QTDEMINIMA");
    t.QtdeAtual = livreOu0(p, "QTDEATUAL");
    t.ValorBrutoUnit = formatado(p, "VALORBRUTOUNIT", 4);
    t.PrecoCompra = formatado(p, "PRECOCOMPRA", 4);
    t.PrecoAtacado = formatado(p, "PRECOATACADO", 4);
    t.PrecoVarejo = formatado(p, "PRECOVAREJO", 4);
    // NULL becomes -1, the structure's own default, so that it can be told from a stored 0.
    t.TipoProd = p.FieldByName("TIPOPROD").IsNull() ? -1 : p.FieldByName("TIPOPROD").AsInteger();
    t.PesoMassa = livre(p, "PESOMASSA");
    t.PesoRecheio = livre(p, "PESORECHEIO");
    t.QtdeItensEmb = livre(p, "QTDEITENSEMB");
    t.PesoTotal = livre(p, "PESOTOTAL");
    t.PesoKg = livre(p, "PESOKG");
    t.ComisAtend = livre(p, "COMISATEND");
    t.ComisVend = livre(p, "COMISVEND");

    db::Query f(&conn_);
    abrir(f, "SELECT * FROM CadProdutosFiscal WHERE CODGRUPO = :Par0 AND CODPRODUTO = :Par1", chave);
    r.TemFiscal = !f.IsEmpty();
    if (r.TemFiscal) {
        // Read as text first, because a blank must give -1 just as NULL does.
        const QString ind = texto(f, "IND_PROP");
        t.IndProp = ind.isEmpty() ? -1 : f.FieldByName("IND_PROP").AsInteger();
        t.AliquotaIPIVenda = formatado(f, "ALIQUOTAIPIVENDA", 2);
        t.AliquotaICMSVenda = formatado(f, "ALIQUOTAICMSVENDA", 2);
        t.AliquotaIVAVenda = formatado(f, "ALIQUOTAIVAVENDA", 2);
        t.AliquotaICMSRedVenda = formatado(f, "ALIQUOTAICMSREDVENDA", 2);
        t.ModBC = texto(f, "MODBC_NFE");
        t.ModBCST = texto(f, "MODBCST_NFE");
        t.NCM = texto(f, "NCM");
        t.CodSitTrib = texto(f, "CODSITTRIB");
        t.CEST = texto(f, "CEST");
        t.CSTIPI = texto(f, "CSTIPI");
        t.CSTPIS = texto(f, "CSTPIS");
        t.CSTCOFINS = texto(f, "CSTCOFINS");
        t.CSTIBSCBS = texto(f, "CSTIBSCBS");
        t.CClassTrib = texto(f, "CCLASSTRIB");
        t.AliquotaPISVenda = formatado(f, "ALIQUOTAPISVENDA", 2);
        t.AliquotaCOFINSVenda = formatado(f, "ALIQUOTACOFINSVENDA", 2);
        t.AliquotaIBSUF = formatado(f, "ALIQUOTAIBSUF", 2);
        t.AliquotaIBSMun = formatado(f, "ALIQUOTAIBSMUN", 2);
        t.AliquotaCBS = formatado(f, "ALIQUOTACBS", 2);
        // The table holds the short code and the screen the whole item; a code that matches no
        // item leaves the choice empty.
        t.OrigemOperacao = ItemPorLetra(ItensOrigem(), texto(f, "ORIGEMOPERACAO"));
        t.TipoPreparo = ItemPorLetra(ItensPreparo(), texto(f, "TIPOPREPARO"));
        r.PaginaST = CstComST(t.CodSitTrib);
        // These values are read only for the tax codes CstComST accepts. For the others the boxes
        // stay blank and both acquisition flags stay false, even when the row holds something.
        if (r.PaginaST) {
            t.AliquotaICMSComp = livre(f, "ALIQUOTAICMSCOMP");
            t.AliquotaIPIComp = livre(f, "ALIQUOTAIPICOMP");
            t.AliquotaIVAComp = livre(f, "ALIQUOTAIVACOMP");
            t.ValorICMSRetAntComp = formatado(f, "VALORICMSRETANTCOMP", 4);
            t.AquisicaoDentro = texto(f, "AQUISICAO") == u"D";
            t.AquisicaoFora = texto(f, "AQUISICAO") == u"F";
        }
        t.UtilizaClassificacaoST = texto(f, "UTILIZACLASSIFICACAOST") == u"S";
        // A key stored without the "S" flag is not handed over, so flag and key agree on the
        // screen.
        t.ClassificacaoST = t.UtilizaClassificacaoST ? texto(f, "CLASSIFICACAOST") : QString();
    }

    db::Query c(&conn_);
    abrir(c, "SELECT * FROM CadProdutosComp WHERE CODGRUPO = :Par0 AND CODPRODUTO = :Par1", chave);
    r.TemComp = !c.IsEmpty();
    if (r.TemComp) {
        t.AliquotaDescReaj = livre(c, "ALIQUOTADESCREAJ");
        t.AliquotaIPIReaj = livre(c, "ALIQUOTAIPIREAJ");
        t.AliquotaOAcresReaj = livre(c, "ALIQUOTAOACRESREAJ");
        t.MarkupAtacado = livre(c, "MARKUPATACADO");
        t.MarkupVarejo = livre(c, "MARKUPVAREJO");
        t.Localizacao = texto(c, "LOCALIZACAO");
        t.LimiteDesc = livre(c, "LIMITEDESC");
        // One column holds two options that exclude each other: 1 limits to reais, 2 to
        // percentage, and any other value leaves both off.
        const int permitir = c.FieldByName("LIMITEDESCPERMITIR").AsInteger();
        t.SomenteDescontoReais = permitir == 1;
        t.SomenteDescontoPorcentagem = permitir == 2;
        t.LembreteVendas = texto(c, "LEMBRETEVENDAS");
        t.BaixarEstoque = texto(c, "BAIXAR") == u"S";
        // The stock is locked only when the product is set to be written down and the user's flag
        // is not "S". With BAIXAR "S" and the user's flag "N" the result is false; with BAIXAR "N"
        // it is true whatever the user's flag.
        r.EstoqueLiberado = !(t.BaixarEstoque && shell::AltEstoqueUsuario != u"S");
    }

    db::Query s(&conn_);
    abrir(s, "SELECT NAOSOMAR, EXIBIRNOAPP FROM CadProdutosSomaEnt WHERE CODGRUPO = :Par0 AND CODPRODUTO = :Par1",
          chave);
    if (!s.IsEmpty()) {
        t.ExibirNoApp = texto(s, "EXIBIRNOAPP") == u"S";
        t.NaoSomarNaEntrega = s.FieldByName("NAOSOMAR").AsBoolean();
    }

    db::Query b(&conn_);
    // Bonus rows point to the product by its id and not by group and code, which is why IdProduto
    // was read from the main row. Inactive rows do not count.
    abrir(b, "SELECT COUNT(*) AS N FROM BONIFICACAO WHERE IDPRODUTOORIGEM = :Par0 AND ATIVO = 'S'", {r.IdProduto});
    t.BonificacaoAtiva = b.FieldByName("N").AsInteger() > 0;
    return r;
}

// Takes the digits as one number and adds 1, so leading zeros are lost: "0099" gives "100". A text
// without digits, or with more than 64 bits can hold, shows the error and gives nullopt.
std::optional<QString> ManutencaoProduto::ProximoCodigo(const QString& ultimoCodigo)
{
    const QString digitos = shell::SomenteNumeros(ultimoCodigo);
    bool ok = false;
    const qlonglong n = digitos.toLongLong(&ok);
    if (!ok) {
        messages().error(QStringLiteral("'%1' não é um valor inteiro válido").arg(digitos));
        return std::nullopt;
    }
    return QString::number(n + 1);
}

// Two kinds of bad input are kept apart: a blank field means there is nothing to calculate yet and
// gives nullopt, while a text that is no number raises. All four fields are tested for blanks
// before any is read, so one blank hides a bad number in another.
std::optional<QString> ManutencaoProduto::PrecoCompra(const PercentuaisCompra& p)
{
    for (const QString* t : {&p.Bruto, &p.Desconto, &p.IPI, &p.Outros})
        if (t->trimmed().isEmpty())
            return std::nullopt;
    Currency v[4];
    const QString* campos[4] = {&p.Bruto, &p.Desconto, &p.IPI, &p.Outros};
    for (int i = 0; i < 4; ++i) {
        const auto x = LerNumero(*campos[i]);
        if (!x)
            throw std::runtime_error(ErroConversao(*campos[i]).toStdString());
        v[i] = *x;
    }
    return TextoNumero(CalcularPrecoCompra(v[0], v[1], v[2], v[3]), 4);
}

// Common frame of the writes: f runs inside EmTransacao, and an exception that leaves it is shown
// and becomes false. Work passed here must therefore throw to report a failure, since a plain
// return counts as success.
template <class F>
bool ManutencaoProduto::acao(F&& f)
{
    try {
        db::EmTransacao(conn_, std::forward<F>(f));
        return true;
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
        return false;
    }
}

// Recalculates the product's prices from its items. It has to run inside the caller's transaction,
// after the item was written or deleted, so that the sum sees the change and a failure here undoes
// that too. An unreadable percentage raises from PrecoCompra and has that effect.
std::optional<PrecosComposicao> ManutencaoProduto::atualizarPrecos(const QString& grupo,
                                                                   const QString& codProdutoAtual,
                                                                   const PercentuaisCompra& p)
{
    db::Query q(&conn_);
    abrir(q, "SELECT COUNT(*) AS N, SUM(VALOR) AS TOTAL FROM CadProdutosItens WHERE CODGRUPO = :Par0"
             " AND CODPRODUTO = :Par1", {grupo.trimmed(), codProdutoAtual.trimmed()});
    // SUM over no rows is NULL and could not be told from a total of zero, so the count decides.
    // Nothing is updated in this case.
    if (q.FieldByName("N").AsInteger() == 0)
        return std::nullopt;
    PrecosComposicao r;
    // Rounded once, after the sum: items of 10,25 and 5,504 add up to 15,754 and give "15,75". The
    // same rounded value is shown, stored and used for the purchase price.
    const Currency bruto = q.FieldByName("TOTAL").AsCurrency().roundAbnt(2);
    r.Bruto = TextoNumero(bruto, 2);
    PercentuaisCompra com = p;
    // The sum takes the place of the gross price typed on the screen. When a percentage is blank
    // there is no result, and the purchase price the caller passed in is kept.
    com.Bruto = r.Bruto;
    r.Compra = PrecoCompra(com).value_or(p.Compra);
    const Currency compra = LerNumeroOu0(r.Compra);
    // A price that is zero or less is stored as NULL, not as 0.
    db::ExecutarSql(conn_, "UPDATE CadProdutos SET VALORBRUTOUNIT = :Par0, PRECOCOMPRA = :Par1"
                           " WHERE CODGRUPO = :Par2 AND CODPRODUTO = :Par3",
                    {bruto > Currency() ? db::Value(bruto) : db::Value(),
                     compra > Currency() ? db::Value(compra) : db::Value(), grupo.trimmed(), codProdutoAtual.trimmed()});
    return r;
}

// Files the item under codigo but recalculates for codProdutoAtual, so the two must be the same
// product for the new item to enter the sum. On success *precos receives the new prices; precos
// may be null.
bool ManutencaoProduto::LancarItem(bool registroVazio, const QString& grupo, const QString& codigo,
                                   const QString& codProdutoAtual, const QString& descricao, const QString& valor,
                                   const PercentuaisCompra& p, std::optional<PrecosComposicao>* precos)
{
    if (registroVazio) {
        ShowMessage(QStringLiteral("É necessário gravar um produto antes de lançar os itens que compõe seu preço "
                                   "bruto unitário!"));
        return false;
    }
    if (codigo.trimmed().isEmpty() || descricao.trimmed().isEmpty() || valor.trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("É necessário preencher o código do produto, descrição do item e valor do item!"));
        return false;
    }
    // Parsed before the transaction opens, so a bad value costs no write.
    const auto v = LerNumero(valor);
    if (!v) {
        messages().error(ErroConversao(valor));
        return false;
    }
    return acao([&] {
        // The description is cut to 54 characters after the change to upper case, because that
        // change can lengthen a text ("ß" becomes "SS").
        db::ExecutarSql(conn_, "INSERT INTO CadProdutosItens (CODGRUPO, CODPRODUTO, DESCRICAO, VALOR)"
                               " VALUES (:Par0, :Par1, :Par2, :Par3)",
                        {grupo.trimmed(), codigo.trimmed(), descricao.trimmed().toUpper().left(54), *v});
        // Runs between the insert and the price update; an exception thrown from it takes the same
        // path as a failed statement.
        if (AposPrimeiraEscrita) AposPrimeiraEscrita();
        const auto r = atualizarPrecos(grupo, codProdutoAtual, p);
        if (precos) *precos = r;
    });
}

// The user's answer comes before the transaction, so none stays open while the question is on
// screen. A refusal returns false without a message. After the last item is deleted *precos is set
// to nullopt, which tells the caller to leave its price boxes alone.
bool ManutencaoProduto::ExcluirItem(int idpk, const QString& grupo, const QString& codProdutoAtual,
                                    const PercentuaisCompra& p, std::optional<PrecosComposicao>* precos,
                                    const QString& oQue)
{
    if (!shell::ConfirmarExclusao(QStringLiteral("Confirma a Exclusão do Item?"), oQue))
        return false;
    return acao([&] {
        db::ExecutarSql(conn_, "DELETE FROM CadProdutosItens WHERE IDPK = :Par0", {idpk});
        if (AposPrimeiraEscrita) AposPrimeiraEscrita();
        // With no item left the gross price and the stored prices stay.
        const auto r = atualizarPrecos(grupo, codProdutoAtual, p);
        if (precos) *precos = r;
    });
}

// Links a second product whose stock goes down along with the main one. The tests run from cheap
// to costly: blanks, the product linked to itself, a pair already stored, and last the number. The
// description may be blank, since no test looks at it.
bool ManutencaoProduto::LancarBaixaExtra(const QString& grupo, const QString& codigo, const QString& grupoExtra,
                                         const QString& codigoExtra, const QString& descricaoExtra,
                                         const QString& qtde)
{
    const QString falta = QStringLiteral("É necessário preencher todos os campos para integrar os produtos!");
    if (grupoExtra.trimmed().isEmpty() || codigoExtra.trimmed().isEmpty() || qtde.trimmed().isEmpty()) {
        ShowMessage(falta);
        return false;
    }
    // Both parts must agree to be the same product; an equal code in another group is accepted.
    if (grupoExtra.trimmed() == grupo.trimmed() && codigoExtra.trimmed() == codigo.trimmed()) {
        ShowMessage(QStringLiteral("O produto que será dado baixa não poderá ser o mesmo que o produto principal!"));
        return false;
    }
    db::Query q(&conn_);
    // The whole pair is the key here, so one product can have several extras but not the same one
    // twice.
    abrir(q, "SELECT COUNT(*) AS N FROM CadProdutosBaixaExtra WHERE CODGRUPO = :Par0 AND CODPRODUTO = :Par1"
             " AND CODGRUPOEXTRA = :Par2 AND CODPRODUTOEXTRA = :Par3",
          {grupo.trimmed(), codigo.trimmed(), grupoExtra.trimmed(), codigoExtra.trimmed()});
    if (q.FieldByName("N").AsInteger() > 0) {
        ShowMessage(QStringLiteral("Já existe um produto lançado com este código!"));
        return false;
    }
    const auto v = LerNumero(qtde);
    if (!v) {
        messages().error(ErroConversao(qtde));
        return false;
    }
    return acao([&] {
        db::ExecutarSql(conn_, "INSERT INTO CadProdutosBaixaExtra (CODGRUPO, CODPRODUTO, CODGRUPOEXTRA,"
                               " CODPRODUTOEXTRA, DESCRICAOEXTRA, QTDEBAIXAR) VALUES (:Par0, :Par1, :Par2, :Par3,"
                               " :Par4, :Par5)",
                        {grupo.trimmed(), codigo.trimmed(), grupoExtra.trimmed(), codigoExtra.trimmed(),
                         descricaoExtra.trimmed().left(120), *v});
        if (AposPrimeiraEscrita) AposPrimeiraEscrita();
    });
}

// Deletes by row id without asking; a caller that wants a confirmation has to ask first.
bool ManutencaoProduto::ExcluirBaixaExtra(int idpk)
{
    return acao([&] { db::ExecutarSql(conn_, "DELETE FROM CadProdutosBaixaExtra WHERE IDPK = :Par0", {idpk}); });
}

// Fills the second pair of product columns in an existing row. The codes are only trimmed, so
// blank ones are written as they come, replacing the earlier pair.
bool ManutencaoProduto::EntrarPerdaPor(int idpk, const QString& grupoPerda, const QString& codigoPerda)
{
    return acao([&] {
        db::ExecutarSql(conn_, "UPDATE CadProdutosBaixaExtra SET CODGRUPOEXTRA2 = :Par0, CODPRODUTOEXTRA2 = :Par1"
                               " WHERE IDPK = :Par2", {grupoPerda.trimmed(), codigoPerda.trimmed(), idpk});
    });
}

// A company id of zero or less means none was chosen. The company name is copied into the row, cut
// to 54 characters, next to its id.
bool ManutencaoProduto::LancarEmpresa(const QString& grupo, const QString& codigo, int codEmpresa,
                                      const QString& razaoSocial)
{
    if (codEmpresa <= 0) {
        ShowMessage(QStringLiteral("É necessário selecionar uma empresa!"));
        return false;
    }
    db::Query q(&conn_);
    // The name takes no part in the comparison: the same company id under another name is still a
    // duplicate for this product.
    abrir(q, "SELECT COUNT(*) AS N FROM CadProdutosFat WHERE CODEMPRESA = :Par0 AND CODGRUPO = :Par1"
             " AND CODPRODUTO = :Par2", {codEmpresa, grupo.trimmed(), codigo.trimmed()});
    if (q.FieldByName("N").AsInteger() > 0) {
        ShowMessage(QStringLiteral("Produto já lançado para essa empresa!"));
        return false;
    }
    return acao([&] {
        db::ExecutarSql(conn_, "INSERT INTO CadProdutosFat (CODEMPRESA, CODGRUPO, CODPRODUTO, RAZAOSOCIAL)"
                               " VALUES (:Par0, :Par1, :Par2, :Par3)",
                        {codEmpresa, grupo.trimmed(), codigo.trimmed(), razaoSocial.trimmed().left(54)});
        if (AposPrimeiraEscrita) AposPrimeiraEscrita();
    });
}

bool ManutencaoProduto::ExcluirEmpresa(int idpk)
{
    return acao([&] { db::ExecutarSql(conn_, "DELETE FROM CadProdutosFat WHERE IDPK = :Par0", {idpk}); });
}

// Stores the bonus rule as active, the state Carregar counts for BonificacaoAtiva. Quantities are
// whole numbers from 1 up, so "1,5" is refused like a blank.
bool ManutencaoProduto::LancarBonificacao(int idOrigem, int idBonus, const QString& qtdeMinima,
                                          const QString& qtdeBonificada, QString* foco)
{
    int minima = 0, bonificada = 0;
    // Shows the message and names the field that should get the focus. The name is empty when the
    // source product is missing, since no box can mend that. On success *foco is left as it was.
    auto recusar = [&](const QString& msg, const char* campo) {
        ShowMessage(msg);
        if (foco) *foco = QString::fromLatin1(campo);
        return false;
    };
    if (idOrigem <= 0)
        return recusar(QStringLiteral("Nenhum produto de origem selecionado!"), "");
    if (idBonus <= 0)
        return recusar(QStringLiteral("Selecione o produto bônus!"), "bonus");
    if (!inteiroPositivo(qtdeMinima, &minima))
        return recusar(QStringLiteral("Informe a quantidade mínima para a bonificação!"), "minima");
    if (!inteiroPositivo(qtdeBonificada, &bonificada))
        return recusar(QStringLiteral("Informe a quantidade bonificada!"), "bonificada");
    return acao([&] {
        db::ExecutarSql(conn_, "INSERT INTO BONIFICACAO (IDPRODUTOORIGEM, QTDEMINIMA, IDPRODUTOBONUS, QTDEBONIFICADA,"
                               " ATIVO) VALUES (:Par0, :Par1, :Par2, :Par3, 'S')",
                        {idOrigem, minima, idBonus, bonificada});
        if (AposPrimeiraEscrita) AposPrimeiraEscrita();
    });
}

// oQue goes to the confirmation together with the question. False means either that the user
// refused or that the delete failed, and only the failure shows an error.
bool ManutencaoProduto::ExcluirBonificacao(int idpk, const QString& oQue)
{
    if (!shell::ConfirmarExclusao(QStringLiteral("Confirma a Exclusão do Registro?"), oQue))
        return false;
    return acao([&] { db::ExecutarSql(conn_, "DELETE FROM BONIFICACAO WHERE IDPK = :Par0", {idpk}); });
}

} // namespace orlavo::produtos
