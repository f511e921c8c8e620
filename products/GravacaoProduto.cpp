/*
 * Stores one product screen across several tables in a single transaction. Gravar turns away
 * incomplete or overlong input first, then lets gravarNaTransacao settle the product code, compare
 * the stock and write the tables. The main row goes first because later steps read from it: the
 * log takes its stock and the bonus rules its product id. Helpers signal bad input by throwing,
 * and Gravar answers an exception with a rollback and a message, so a store is kept whole or not
 * at all. Tables keyed by group and code mostly go through gravarPorProduto, which updates or
 * inserts.
 */
#include "products/GravacaoProduto.h"

#include "shell/CaixasTexto.h"
#include "platform/Regional.h"

#include "db/Query.h"
#include "platform/Messages.h"
#include "shell/Comum.h"

#include <QDateTime>
#include <algorithm>
#include <stdexcept>

namespace orlavo::produtos {

namespace {

using Colunas = std::vector<std::pair<QString, db::Value>>;

// Ends the store from any depth: the exception climbs to Gravar, which rolls back and shows its
// general failure message instead of this text.
[[noreturn]] void falhar(const QString& motivo) { throw std::runtime_error(motivo.toStdString()); }

// A number box: empty gives NULL, text that is no number fails the store.
db::Value numeroOuNulo(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    const auto v = regional::parseNumber(t);
    // falhar never returns, so the value is dereferenced below only when the text was a number.
    if (!v)
        falhar(regional::invalidNumberText(t));
    return *v;
}

// Empty gives 0; text that is no number fails the store.
db::Value numeroOuZero(const QString& texto)
{
    const db::Value v = numeroOuNulo(texto);
    // A null db::Value stands for NULL, whereas a default Currency is a real 0. Only the null case
    // is replaced, so a typed number passes through unchanged.
    return v.isNull() ? db::Value(Currency()) : v;
}

// Prices and weights: the value when it reads (leniently) above 0, else NULL.
db::Value positivoOuNulo(const QString& texto)
{
    // Unreadable text is treated like 0, so "abc", "0" and "-5" all end as NULL and none of them
    // stops the store. With numeroOuNulo, "abc" would.
    const Currency v = regional::parseNumber(texto).value_or(Currency());
    return v > Currency() ? db::Value(v) : db::Value();
}

// Reduces a list item to its leading character in upper case, so "t - texto" gives "T"; a blank
// item gives NULL.
db::Value primeiraLetraOuNulo(const QString& item)
{
    const QString t = item.trimmed();
    return t.isEmpty() ? db::Value() : db::Value(t.left(1).toUpper());
}

// Binds by position: valores[0] goes to parameter 0 and so on. Each SQL text must therefore number
// its marks from :Par0 in the same order as its list of values.
void executar(db::Connection& c, const QString& sql, const std::vector<db::Value>& valores)
{
    db::Query q(&c);
    q.SQL().Add(sql);
    for (size_t i = 0; i < valores.size(); ++i)
        q.Params(int(i)).SetValue(valores[i]);
    q.ExecSQL();
}

bool existeProduto(db::Connection& c, const QString& tabela, const QString& grupo, const QString& codigo)
{
    db::Query q(&c);
    // A table name cannot be a bound parameter, so it is joined into the text; the callers here
    // pass fixed names. COUNT gives a row even when nothing matches, so N can be read without
    // testing for an empty result.
    q.SQL().Add("SELECT COUNT(*) AS N FROM " + tabela + " WHERE CODGRUPO = :Par0 AND CODPRODUTO = :Par1");
    q.Params(0).AsString(grupo);
    q.Params(1).AsString(codigo);
    q.Open();
    return q.FieldByName("N").AsInteger() > 0;
}

// Updates the row of (grupo, codigo) in `tabela`, or inserts it with its key.
void gravarPorProduto(db::Connection& c, const QString& tabela, const QString& grupo, const QString& codigo,
                      const Colunas& colunas)
{
    // Builds the pieces of both statements in one pass. For columns A and B the marks are :Par0
    // and :Par1, and the key takes :Par2 and :Par3. Since the key comes last in the UPDATE and in
    // the INSERT alike, one list of values serves both.
    std::vector<db::Value> valores;
    QStringList nomes, marcas, sets;
    for (const auto& [nome, valor] : colunas) {
        const QString marca = ":Par" + QString::number(valores.size());
        nomes << nome;
        marcas << marca;
        sets << nome + " = " + marca;
        valores.push_back(valor);
    }
    const QString pg = ":Par" + QString::number(valores.size());
    const QString pp = ":Par" + QString::number(valores.size() + 1);
    valores.push_back(grupo);
    valores.push_back(codigo);
    // An update touches only the columns handed over. Callers rely on this: leaving a column out
    // of the list keeps its stored value.
    if (existeProduto(c, tabela, grupo, codigo))
        executar(c, "UPDATE " + tabela + " SET " + sets.join(", ") + " WHERE CODGRUPO = " + pg
                        + " AND CODPRODUTO = " + pp, valores);
    else
        executar(c, "INSERT INTO " + tabela + " (" + nomes.join(", ") + ", CODGRUPO, CODPRODUTO) VALUES ("
                        + marcas.join(", ") + ", " + pg + ", " + pp + ")", valores);
}

// The stock the screen read is no longer the stored one.
struct EstoqueAlterado : std::runtime_error {
    // A type of its own lets Gravar tell this case from other failures and show the specific
    // message.
    EstoqueAlterado() : std::runtime_error(TextoEstoqueAlteradoOutroComputador.toStdString()) {}
};

} // namespace

// Returns the message for the first text that is too long, in the order of the table below, or an
// empty string when all fit. The table holds pointers into t, so no text is copied.
QString TextoAlemDaColuna(db::Connection& conn, const TelaProduto& t)
{
    const struct {
        const char* campo;
        const QString* valor;
        const char* tabela;
        const char* coluna;
    } textos[] = {
        {"Código do Produto", &t.CodProduto, "CadProdutos", "CODPRODUTO"},
        {"Cód Barras EAN", &t.CodBarras, "CadProdutos", "CODBARRAS"},
        {"Descrição do Produto", &t.Descricao, "CadProdutos", "DESCRICAO"},
        {"Unidade", &t.Unidade, "CadProdutos", "UNIDADE"},
        {"Localização", &t.Localizacao, "CadProdutosComp", "LOCALIZACAO"},
        {"Lembrete para Vendas", &t.LembreteVendas, "CadProdutosComp", "LEMBRETEVENDAS"},
        {"CST/CSOSN ICMS", &t.CodSitTrib, "CadProdutosFiscal", "CODSITTRIB"},
        {"NCM/SH", &t.NCM, "CadProdutosFiscal", "NCM"},
        {"Mod. BC ICMS", &t.ModBC, "CadProdutosFiscal", "MODBC_NFE"},
        {"Mod. BC ICMS ST", &t.ModBCST, "CadProdutosFiscal", "MODBCST_NFE"},
        {"CEST", &t.CEST, "CadProdutosFiscal", "CEST"},
        {"CST IPI", &t.CSTIPI, "CadProdutosFiscal", "CSTIPI"},
        {"CST PIS", &t.CSTPIS, "CadProdutosFiscal", "CSTPIS"},
        {"CST COFINS", &t.CSTCOFINS, "CadProdutosFiscal", "CSTCOFINS"},
        {"CST IBS/CBS", &t.CSTIBSCBS, "CadProdutosFiscal", "CSTIBSCBS"},
        {"cClassTrib", &t.CClassTrib, "CadProdutosFiscal", "CCLASSTRIB"},
    };
    for (const auto& k : textos) {
        // The limit comes from the database instead of being fixed here; a result of 0 or less
        // means no check for that field.
        const int largura = shell::LarguraColuna(conn, QLatin1String(k.tabela), QLatin1String(k.coluna));
        // Composed form makes an accented letter count once: "a" followed by a combining tilde is
        // 1 character, not 2. Blanks at the ends are not counted. With a column of 60, a
        // description of 61 characters gives "Descrição do Produto: no máximo 60 caracteres".
        if (largura > 0 && k.valor->normalized(QString::NormalizationForm_C).trimmed().size() > largura)
            return QStringLiteral("%1: no máximo %2 caracteres").arg(QString::fromUtf8(k.campo)).arg(largura);
    }
    return {};
}

// Returns the trimmed code on success and nullopt otherwise. A message has been shown by then in
// either case, so the caller needs none of its own.
std::optional<QString> GravacaoProduto::Gravar(const TelaProduto& t)
{
    if (t.Modo == ModoManutencao::Nenhum) {
        ShowMessage(QStringLiteral("É necessário selecionar o tipo de manutenção!"));
        return std::nullopt;
    }
    if (t.CodProduto.trimmed().isEmpty() || t.Descricao.trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("É necessário preencher todos os campos!"));
        return std::nullopt;
    }
    // A text longer than its column is refused before anything is written,
    // naming the field and its limit.
    if (const QString excesso = TextoAlemDaColuna(conn_, t); !excesso.isEmpty()) {
        ShowMessage(QStringLiteral("Falha na gravação do produto!\n") + excesso);
        return std::nullopt;
    }
    try {
        // Starting and committing are both inside the try, so their failures are reported like
        // those of the writes. EstoqueAlterado must be caught first: it derives from
        // std::runtime_error and would otherwise end in the general handler.
        conn_.StartTransaction();
        gravarNaTransacao(t);
        conn_.Commit();
    } catch (const EstoqueAlterado&) {
        // The failure may have come before a transaction was open, hence the test. Rolling back
        // before the message matters, because a message box can wait a long time for the user and
        // would keep locked rows held meanwhile.
        if (conn_.InTransaction())
            conn_.Rollback();
        ShowMessage(TextoEstoqueAlteradoOutroComputador);
        return std::nullopt;
    } catch (const std::exception&) {
        if (conn_.InTransaction())
            conn_.Rollback();
        ShowMessage(QStringLiteral("Falha na gravação do produto!"));
        return std::nullopt;
    }
    ShowMessage(QStringLiteral("Gravação realizada com sucesso!"));
    return t.CodProduto.trimmed();
}

// Must run inside an open transaction: it never commits, and it reports failure by throwing. Rows
// already written when it throws are undone by the rollback in Gravar.
void GravacaoProduto::gravarNaTransacao(const TelaProduto& t)
{
    const QString grupo = t.GrupoAtivo.trimmed();
    const QString codigo = t.CodProduto.trimmed();
    // The code under which the product was loaded, as opposed to codigo, the one to be stored.
    // They differ when an edit changes the code.
    const QString atual = t.CodProdutoAtual.trimmed();
    const bool alteracao = t.Modo == ModoManutencao::Alteracao;

    // 3. Main row.
    // Edit mode edits the row of the current code (inserting it when gone);
    // new mode refuses a code already used in the group. When the current
    // row is gone, a code that another product of the group holds is refused
    // too: storing must never overwrite that other product.
    const bool atualExiste = alteracao && existeProduto(conn_, "CadProdutos", grupo, atual);
    if (alteracao && atualExiste) {
        if (codigo != atual) {
            // A changed code must be free in the group; the product's rows follow it.
            if (existeProduto(conn_, "CadProdutos", grupo, codigo))
                falhar("código já cadastrado no grupo");
            // Changing "10" to "12" first moves the existing rows to "12", and the writes further
            // down then find and update them there. Without this step gravarPorProduto would find
            // nothing under "12" and insert a second product, leaving "10" behind.
            executar(conn_, "UPDATE CadProdutos SET CODPRODUTO = :Par0 WHERE CODGRUPO = :Par1 AND CODPRODUTO = :Par2",
                     {codigo, grupo, atual});
            // A product without a row in one of these tables is no problem, as an UPDATE that
            // matches nothing changes nothing. BONIFICACAO is not in the list because it refers to
            // the product by id, which a new code does not alter.
            for (const char* tabela : {"CadProdutosComp", "CadProdutosFiscal", "CadProdutosSomaEnt",
                                       "CadProdutosItens", "CadProdutosFat", "CadProdutosBaixaExtra"})
                executar(conn_, QString("UPDATE ") + tabela
                                    + " SET CODPRODUTO = :Par0 WHERE CODGRUPO = :Par1 AND CODPRODUTO = :Par2",
                         {codigo, grupo, atual});
            // This table also names products in two further pairs of columns, so rows belonging to
            // other products can point to this one and must follow the new code as well.
            executar(conn_, "UPDATE CadProdutosBaixaExtra SET CODPRODUTOEXTRA = :Par0"
                            " WHERE CODGRUPOEXTRA = :Par1 AND CODPRODUTOEXTRA = :Par2", {codigo, grupo, atual});
            executar(conn_, "UPDATE CadProdutosBaixaExtra SET CODPRODUTOEXTRA2 = :Par0"
                            " WHERE CODGRUPOEXTRA2 = :Par1 AND CODPRODUTOEXTRA2 = :Par2", {codigo, grupo, atual});
            // Customers' product lists name the product by group and code too.
            if (conn_.TableExists("CadProdutosLancTV"))
                executar(conn_, "UPDATE CadProdutosLancTV SET CODPRODUTO = :Par0"
                                " WHERE CODGRUPO = :Par1 AND CODPRODUTO = :Par2", {codigo, grupo, atual});
        }
    } else if (existeProduto(conn_, "CadProdutos", grupo, codigo)) {
        falhar("código já cadastrado no grupo");
    }
    db::Value qtdeAtual = numeroOuNulo(t.QtdeAtual);
    // The stock is the order entry's too: an unchanged box leaves it as the
    // database holds it; a changed one is written only over the stock the
    // screen read, checked with the row held until the commit.
    bool gravarEstoque = true;
    if (alteracao && atualExiste && t.QtdeAtualLida) {
        // An empty quantity compares as 0, so going from NULL to 0 or back does not count as a
        // change of stock.
        const auto comoNumero = [](const db::Value& v) { return v.isNull() ? Currency() : v.toCurrency(); };
        const Currency lida = comoNumero(numeroOuNulo(*t.QtdeAtualLida));
        // If the screen read 10 and the box still says 10, this is false, and a sale that
        // meanwhile brought the stock to 8 is not overwritten. If the box says 12, the stored
        // stock is read and anything other than 10 stops the whole store.
        gravarEstoque = comoNumero(qtdeAtual) != lida;
        if (gravarEstoque) {
            QString sql = QStringLiteral("SELECT QTDEATUAL FROM CadProdutos WHERE CODGRUPO = :Par0 AND CODPRODUTO = :Par1");
            // WITH LOCK is Firebird syntax, so it is added only for that driver. It keeps others
            // from changing the row between this comparison and the commit.
            if (conn_.Kind() == db::DriverKind::Firebird) sql += QStringLiteral(" WITH LOCK");
            db::Query q(&conn_);
            q.SQL().Add(sql);
            q.Params(0).AsString(grupo);
            q.Params(1).AsString(atual);
            q.Open();
            if (q.IsEmpty() || comoNumero(q.Fields(0).AsValue()) != lida) throw EstoqueAlterado();
        }
    }
    // The two quantities keep a typed 0 and fail on text that is no number. Prices, weights and
    // commissions go through positivoOuNulo, where neither a 0 nor bad text survives.
    Colunas principal = {
        {"CODBARRAS", t.CodBarras}, {"DESCRICAO", t.Descricao}, {"UNIDADE", t.Unidade},
        {"QTDEMINIMA", numeroOuNulo(t.QtdeMinima)}, {"QTDEATUAL", qtdeAtual},
        {"VALORBRUTOUNIT", positivoOuNulo(t.ValorBrutoUnit)}, {"PRECOATACADO", positivoOuNulo(t.PrecoAtacado)},
        {"PRECOVAREJO", positivoOuNulo(t.PrecoVarejo)}, {"PRECOCOMPRA", positivoOuNulo(t.PrecoCompra)},
        {"TIPOPROD", t.TipoProd},
        {"PESOMASSA", positivoOuNulo(t.PesoMassa)}, {"PESORECHEIO", positivoOuNulo(t.PesoRecheio)},
        {"QTDEITENSEMB", positivoOuNulo(t.QtdeItensEmb)}, {"PESOTOTAL", positivoOuNulo(t.PesoTotal)},
        {"PESOKG", positivoOuNulo(t.PesoKg)}, {"COMISATEND", positivoOuNulo(t.ComisAtend)},
        {"COMISVEND", positivoOuNulo(t.ComisVend)}};
    // Taking the column out makes the UPDATE leave the stock alone. The flag is false only when
    // the product's row already exists, so an INSERT never lacks its stock.
    if (!gravarEstoque)
        principal.erase(std::remove_if(principal.begin(), principal.end(),
                                       [](const auto& c) { return QString(c.first) == QLatin1String("QTDEATUAL"); }),
                        principal.end());
    gravarPorProduto(conn_, "CadProdutos", grupo, codigo, principal);
    etapa("CadProdutos");
    // The log names the stock as it is stored after this write.
    {
        db::Query q(&conn_);
        q.SQL().Add("SELECT QTDEATUAL FROM CadProdutos WHERE CODGRUPO = :Par0 AND CODPRODUTO = :Par1");
        q.Params(0).AsString(grupo);
        q.Params(1).AsString(codigo);
        q.Open();
        // When the stock was left out above, the box may be out of date: with 10 in the box and 8
        // in the table, the log gets 8.
        if (!q.IsEmpty()) qtdeAtual = q.Fields(0).AsValue();
    }

    // 4. Stock-movement log: the stock as stored, nothing moved.
    {
        // The clock is read once, so the date, the time and the operation text of the log row
        // agree with each other.
        const QDateTime agora = QDateTime::currentDateTime();
        const QString operacao = (alteracao ? QStringLiteral("BitBtn1Click - Alteração do registro - Operação em: ")
                                            : QStringLiteral("BitBtn1Click - Inclusão do registro - Operação em: "))
            + agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        // The log row belongs to the same transaction, so a store that fails later leaves no trace
        // of it. A NULL stock is logged as 0, and the texts are cut to 120 and 54 characters.
        executar(conn_,
                 "INSERT INTO TabOpSistemaProd (Data, Hora, CodGrupo, CodProduto, QtdeAnt, QtdeMov, QtdeAtual,"
                 " Modulo, Operacao, Usuario, NomePC) VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5, :Par6,"
                 " :Par7, :Par8, :Par9, :Par10)",
                 {agora.date(), agora.time(), grupo, codigo, Currency(), Currency(),
                  qtdeAtual.isNull() ? db::Value(Currency()) : qtdeAtual, QStringLiteral("CadProdutosManut"),
                  operacao.left(120), shell::UsuarioLogado.left(54), shell::ObterNomeComputador().toUpper().left(54)});
        etapa("TabOpSistemaProd");
    }

    // 6. Composition row.
    const int permitir = t.SomenteDescontoReais ? 1 : t.SomenteDescontoPorcentagem ? 2 : 0;
    // permitir is 1 for a discount in reais, 2 for a percentage and 0 for neither; with both flags
    // set, reais wins. An empty discount limit stays NULL and so remains distinct from a limit of
    // 0, while empty rates and markups become 0.
    gravarPorProduto(conn_, "CadProdutosComp", grupo, codigo,
                     {{"ALIQUOTADESCREAJ", numeroOuZero(t.AliquotaDescReaj)},
                      {"ALIQUOTAIPIREAJ", numeroOuZero(t.AliquotaIPIReaj)},
                      {"ALIQUOTAOACRESREAJ", numeroOuZero(t.AliquotaOAcresReaj)},
                      {"MARKUPATACADO", numeroOuZero(t.MarkupAtacado)},
                      {"MARKUPVAREJO", numeroOuZero(t.MarkupVarejo)},
                      {"LIMITEDESC", numeroOuNulo(t.LimiteDesc)}, {"LIMITEDESCPERMITIR", permitir},
                      {"LOCALIZACAO", t.Localizacao}, {"LEMBRETEVENDAS", t.LembreteVendas},
                      {"BAIXAR", t.BaixarEstoque ? QStringLiteral("S") : QStringLiteral("N")}});
    etapa("CadProdutosComp");

    // 7. Fiscal row.
    Colunas fiscal = {
        {"ORIGEMOPERACAO", primeiraLetraOuNulo(t.OrigemOperacao)},
        {"CODSITTRIB", t.CodSitTrib}, {"NCM", t.NCM}, {"MODBC_NFE", t.ModBC}, {"MODBCST_NFE", t.ModBCST},
        {"CEST", t.CEST}, {"CSTIPI", t.CSTIPI}, {"CSTPIS", t.CSTPIS}, {"CSTCOFINS", t.CSTCOFINS},
        {"CSTIBSCBS", t.CSTIBSCBS}, {"CCLASSTRIB", t.CClassTrib},
        {"ALIQUOTAPISVENDA", numeroOuNulo(t.AliquotaPISVenda)},
        {"ALIQUOTACOFINSVENDA", numeroOuNulo(t.AliquotaCOFINSVenda)},
        {"ALIQUOTAIBSUF", numeroOuNulo(t.AliquotaIBSUF)}, {"ALIQUOTAIBSMUN", numeroOuNulo(t.AliquotaIBSMun)},
        {"ALIQUOTACBS", numeroOuNulo(t.AliquotaCBS)},
        {"TIPOPREPARO", primeiraLetraOuNulo(t.TipoPreparo)},
        {"ALIQUOTAIPIVENDA", numeroOuZero(t.AliquotaIPIVenda)},
        {"ALIQUOTAICMSVENDA", numeroOuZero(t.AliquotaICMSVenda)},
        {"ALIQUOTAIVAVENDA", numeroOuZero(t.AliquotaIVAVenda)},
        {"ALIQUOTAICMSREDVENDA", numeroOuZero(t.AliquotaICMSRedVenda)},
        {"ALIQUOTAICMSCOMP", numeroOuNulo(t.AliquotaICMSComp)},
        {"ALIQUOTAIPICOMP", numeroOuNulo(t.AliquotaIPIComp)},
        {"ALIQUOTAIVACOMP", numeroOuNulo(t.AliquotaIVAComp)},
        {"VALORICMSRETANTCOMP", numeroOuNulo(t.ValorICMSRetAntComp)},
        {"IND_PROP", t.IndProp},
        {"UTILIZACLASSIFICACAOST", t.UtilizaClassificacaoST ? QStringLiteral("S") : QStringLiteral("N")},
        {"CLASSIFICACAOST", t.UtilizaClassificacaoST ? db::Value(t.ClassificacaoST.trimmed()) : db::Value()},
    };
    // With neither option chosen the column is left out, so an update keeps the stored origin
    // instead of clearing it. If both were set, "D" would win.
    if (t.AquisicaoDentro || t.AquisicaoFora)
        fiscal.push_back({"AQUISICAO", t.AquisicaoDentro ? QStringLiteral("D") : QStringLiteral("F")});
    // With UtilizaClassificacaoST off, CLASSIFICACAOST is written as NULL, which erases a
    // classification stored earlier.
    gravarPorProduto(conn_, "CadProdutosFiscal", grupo, codigo, fiscal);
    etapa("CadProdutosFiscal");

    // 9. Delivery-count row: kept only while one of its flags is set.
    if (t.ExibirNoApp || t.NaoSomarNaEntrega)
        gravarPorProduto(conn_, "CadProdutosSomaEnt", grupo, codigo,
                         {{"NAOSOMAR", t.NaoSomarNaEntrega},
                          {"EXIBIRNOAPP", t.ExibirNoApp ? QStringLiteral("S") : QStringLiteral("N")}});
    else
        executar(conn_, "DELETE FROM CadProdutosSomaEnt WHERE CODGRUPO = :Par0 AND CODPRODUTO = :Par1", {grupo, codigo});
    etapa("CadProdutosSomaEnt");

    // Invoicing companies, when the screen hands them over.
    if (t.EmpresasFaturamento) {
        // The list is replaced as a whole: the old rows go and the given ones come in. A list that
        // is handed over empty therefore removes all companies, while one that is not handed over
        // leaves the rows untouched.
        executar(conn_, "DELETE FROM CadProdutosFat WHERE CODGRUPO = :Par0 AND CODPRODUTO = :Par1", {grupo, codigo});
        for (const EmpresaFaturamento& e : *t.EmpresasFaturamento)
            executar(conn_, "INSERT INTO CadProdutosFat (CODEMPRESA, CODGRUPO, CODPRODUTO, RAZAOSOCIAL)"
                            " VALUES (:Par0, :Par1, :Par2, :Par3)", {e.CodEmpresa, grupo, codigo, e.RazaoSocial});
        etapa("CadProdutosFat");
    }

    // 11. The product's bonus rules follow "Bonificação Ativa".
    if (conn_.TableExists("BONIFICACAO")) {
        // The subquery turns group and code into the product id, so it needs the main row under
        // its final code. All rules that start from this product are switched together, and
        // without any the statement changes nothing.
        executar(conn_, "UPDATE BONIFICACAO SET ATIVO = :Par0 WHERE IDPRODUTOORIGEM ="
                        " (SELECT IDPRODUTO FROM CadProdutos WHERE CODGRUPO = :Par1 AND CODPRODUTO = :Par2)",
                 {t.BonificacaoAtiva ? QStringLiteral("S") : QStringLiteral("N"), grupo, codigo});
        etapa("BONIFICACAO");
    }
}

} // namespace orlavo::produtos
