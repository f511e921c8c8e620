/*
 * Collects, as text for the user, what is missing or refused when an order is checked for billing.
 * The registration pass looks up the customer and then the fiscal row of each item that counts;
 * the engine pass runs it first, keeps its text and adds one block per item the tax engine
 * refuses. Both passes walk the same item list, so each notes the current record, suspends the
 * grid through a guard and puts the record back afterwards. An empty text is what success means,
 * and the returned flag follows it.
 */
#include "orders/ValidacaoFiscalPedido.h"

#include "db/Query.h"
#include "orders/VendasRegistros.h"

namespace orlavo::pedidos {

namespace {

const QString CR = QStringLiteral("\r");
const QString QuebraLinha = QStringLiteral("\r\n");

// Calls the function with true now and with false when the scope ends, so the grid resumes on an
// early exit or an exception too. It keeps only a reference, so the function must outlive the
// guard; an empty function is skipped.
struct Suspensao {
    const std::function<void(bool)>& f;
    explicit Suspensao(const std::function<void(bool)>& s) : f(s) { if (f) f(true); }
    ~Suspensao() { if (f) f(false); }
};

QString campo(db::Dataset& ds, const char* nome)
{
    db::Field* f = ds.FindField(nome);
    return f ? f->AsString().trimmed() : QString();
}

// A missing or null field counts as zero, which makes the callers skip an item that has no total.
Currency numero(db::Dataset& ds, const char* nome)
{
    db::Field* f = ds.FindField(nome);
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

bool saquinho(const QString& codProduto, Qt::CaseSensitivity cs)
{
    for (const QString& p : vendas::ProdutosForaPacotes)
        if (codProduto.compare(p, cs) == 0) return true;
    return false;
}

// The problems of one product's fiscal row, one line each.
QString problemasProduto(db::Query& q)
{
    // Without a row the tests below would all fire on blanks, so this single line stands for them.
    if (q.IsEmpty()) return QStringLiteral("- Cadastro fiscal não encontrado") + CR;
    // Trimmed and in upper case, so a stored "p " passes as "P".
    const auto v = [&](const char* c) { return q.FieldByName(c).AsString().trimmed().toUpper(); };
    QString r;
    const auto linha = [&](bool cond, const char* texto) {
        if (cond) r += QString::fromUtf8(texto) + CR;
    };
    linha(v("NCM").isEmpty(), "- NCM não informado");
    // The ST classification is demanded only when its flag is "S"; with any other flag a blank one
    // is accepted.
    linha(v("UTILIZACLASSIFICACAOST") == "S" && v("CLASSIFICACAOST").isEmpty(), "- Classificação ST não informada");
    linha(v("ORIGEMOPERACAO") != "P" && v("ORIGEMOPERACAO") != "T", "- Origem comercial do produto não informada ou inválida");
    linha(v("TIPOPREPARO") != "I" && v("TIPOPREPARO") != "A" && v("TIPOPREPARO") != "N",
          "- Tipo de preparo não informado ou inválido");
    linha(v("CODSITTRIB").isEmpty(), "- CST ICMS não informado");
    linha(v("CSTIPI").isEmpty(), "- CST IPI não informado");
    linha(v("CSTPIS").isEmpty(), "- CST PIS não informado");
    linha(v("CSTCOFINS").isEmpty(), "- CST COFINS não informado");
    linha(v("CSTIBSCBS").isEmpty(), "- CST IBS/CBS não informado");
    linha(v("CCLASSTRIB").isEmpty(), "- cClassTrib não informado");
    return r;
}

} // namespace

bool ValidarCadastroFiscalPedido(db::Connection& principal, db::Dataset* lista, int codCliente, QString& texto,
                                 const std::function<void(bool)>& suspenderGrade)
{
    texto.clear();
    db::Query q(&principal);
    q.SQL().Add("SELECT FINALIDADECOMPRA FROM CADCLIENTES WHERE CODCLIENTE = :Par0");
    q.Params(0).AsInteger(codCliente);
    q.Open();
    if (q.IsEmpty()) {
        texto += QStringLiteral("Cliente não encontrado para validação fiscal.") + CR + CR;
    } else {
        // Only the first letter is tested, after trimming and upper-casing: "revenda" passes
        // through its "R". The empty test comes first because at(0) needs a character.
        const QString f = q.Fields(0).AsString().trimmed().toUpper();
        if (f.isEmpty() || !QStringLiteral("CIMR").contains(f.at(0)))
            texto += QStringLiteral("Finalidade de compra não informada ou inválida no cadastro do cliente.") + CR + CR;
    }
    q.Close();
    // With no open list the customer check alone decides the answer.
    if (!lista || !lista->Active()) return texto.isEmpty();
    db::Dataset& itens = *lista;

    Suspensao s(suspenderGrade);
    db::Query fiscal(&principal);
    fiscal.SQL().Add("SELECT FIRST 1 * FROM CADPRODUTOSFISCAL WHERE CODGRUPO = :Par0 AND TRIM(CODPRODUTO) = :Par1");
    // Zero or less means there was no current record, and then nothing is put back below.
    const int atual = itens.RecNo();
    for (itens.First(); !itens.Eof(); itens.Next()) {
        const QString grupo = campo(itens, "CodGrupo"), produto = campo(itens, "CodProduto");
        if (grupo == GrupoSemValor || saquinho(produto, Qt::CaseSensitive) || numero(itens, "ValorTotalItem").isZero())
            continue;
        // One query serves every item, so it is closed before it takes the next pair of
        // parameters.
        fiscal.Close();
        // The group goes in as stored, because the SQL compares it untrimmed; the product is
        // trimmed on both sides.
        fiscal.Params(0).AsString(itens.FieldByName("CodGrupo").AsString());
        fiscal.Params(1).AsString(produto);
        fiscal.Open();
        const QString problemas = problemasProduto(fiscal);
        if (!problemas.isEmpty())
            texto += produto + " - " + itens.FieldByName("Descricao").AsString() + CR + problemas + CR;
    }
    if (atual > 0) itens.SetRecNo(atual);
    return texto.isEmpty();
}

bool ValidarFiscalPedido(db::Connection& principal, db::Connection* vesk, db::Dataset* itens, int codCliente,
                         const MotorItemPedido& motor, QString& texto, const std::function<void(bool)>& suspenderGrade)
{
    QString cadastro;
    const bool cadastroOk = ValidarCadastroFiscalPedido(principal, itens, codCliente, cadastro, suspenderGrade);
    // The trim drops the trailing line ends of the registration text, so the blocks added next are
    // set apart by exactly one blank line.
    texto = cadastro.trimmed();
    const auto somar = [&](const QString& parte) {
        if (!texto.isEmpty()) texto += QuebraLinha + QuebraLinha;
        texto += parte;
    };
    // The connection is only tested here; the calculation itself goes through `motor`.
    if (!vesk) {
        somar(QStringLiteral("Conexão VESK não disponível para validação fiscal."));
        return false;
    }
    if (!itens || !itens->Active()) {
        somar(QStringLiteral("Itens do pedido não estão carregados."));
        return false;
    }
    bool falhou = false;
    const int atual = itens->RecNo();
    {
        // The inner block ends the suspension before the record is put back.
        Suspensao s(suspenderGrade);
        for (itens->First(); !itens->Eof(); itens->Next()) {
            const QString grupo = campo(*itens, "CodGrupo"), produto = campo(*itens, "CodProduto");
            // This pass also leaves out bonus items and quantities of zero or less, which the
            // registration pass still checks.
            if (grupo == GrupoSemValor || saquinho(produto, Qt::CaseInsensitive) ||
                campo(*itens, "Bonificado").compare("S", Qt::CaseInsensitive) == 0 ||
                numero(*itens, "Quantidade") <= Currency() || numero(*itens, "ValorTotalItem").isZero())
                continue;
            ItemParaMotor item;
            item.codCliente = codCliente;
            item.codGrupo = grupo;
            item.codProduto = produto;
            item.descricao = campo(*itens, "Descricao");
            item.quantidade = numero(*itens, "Quantidade").roundHalfEven(4);
            item.valorUnitario = numero(*itens, "ValorUnitItem").roundHalfEven(4);
            item.desconto = numero(*itens, "Desconto").roundHalfEven(4);
            QString erro;
            // An exception becomes the message of this item alone, and the loop goes on to the
            // next one.
            try {
                const RespostaMotor r = motor(item);
                // An empty `erro` means success further down, so a refusal without a message gets
                // a stock text.
                if (!r.ok) erro = r.erro.trimmed().isEmpty() ? QStringLiteral("Não foi possível calcular o imposto.") : r.erro;
            } catch (const std::exception& e) {
                erro = QString::fromUtf8(e.what());
            }
            if (!erro.isEmpty()) {
                falhou = true;
                somar(produto + " - " + item.descricao + QuebraLinha + "Motor Fiscal V2: " + erro.trimmed());
            }
        }
    }
    // The old position is used only if the list still has that many records.
    if (atual > 0 && atual <= itens->RecordCount()) itens->SetRecNo(atual);
    return cadastroOk && !falhou && texto.isEmpty();
}

} // namespace orlavo::pedidos
