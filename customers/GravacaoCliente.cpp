/*
 * Stores a customer screen in the main database and deletes a customer with its dependent rows.
 * Gravar checks the boxes and asks for the history text first, then opens a transaction in which
 * gravarNaTransacao does the writing, and calls the Vesk copies after the commit. The customer
 * code links the tables: it comes from the screen for an existing customer and from the INSERT for
 * a new one. Excluir takes a separate path: it confirms, refuses a customer that Vendas refers to,
 * and deletes the dependents before the customer row.
 */
#include "customers/GravacaoCliente.h"

#include "db/Query.h"
#include "platform/Messages.h"
#include "platform/Regional.h"
#include "platform/Confirmacoes.h"
#include "shell/Comum.h"
#include "shell/Exclusoes.h"

#include <stdexcept>

namespace orlavo::clientes {

namespace {

const QString Inativo = QStringLiteral("INATIVO");
const QString Barra = QStringLiteral("   |   ");

// Lets an empty text be stored as no value instead of as an empty string.
db::Value textoOuNulo(const QString& t) { return t.isEmpty() ? db::Value() : db::Value(t); }

// A blank box gives an empty value, while text that is no integer once its punctuation is removed,
// such as "12A", throws. Both calls happen inside the transaction of Gravar, so the throw undoes
// the whole save.
db::Value codigoMunicipio(const QString& texto)
{
    const QString t = shell::RemoverPontuacao(texto);
    if (t.isEmpty())
        return {};
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok)
        throw std::runtime_error(("'" + t + "' não é um código de município válido").toStdString());
    return n;
}

// COUNT yields a row even when nothing matches, so the field can be read without testing for an
// empty result. The table name is joined into the SQL text, so pass only names fixed in the code.
bool existe(db::Connection& c, const QString& tabela, int cod)
{
    db::Query q(&c);
    q.SQL().Add("SELECT COUNT(*) AS N FROM " + tabela + " WHERE CODCLIENTE = :Par0");
    q.Params(0).AsInteger(cod);
    q.Open();
    return q.FieldByName("N").AsInteger() > 0;
}

// Binds by position: valores[0] goes to :Par0, valores[1] to :Par1. The list must follow the
// numbering of the markers, not the order in which the columns are usually named.
void executar(db::Connection& c, const QString& sql, const std::vector<db::Value>& valores)
{
    db::Query q(&c);
    q.SQL().Add(sql);
    for (size_t i = 0; i < valores.size(); ++i)
        q.Params(int(i)).SetValue(valores[i]);
    q.ExecSQL();
}

// Having no row for the code is not an error, so callers need not check first.
void apagar(db::Connection& c, const QString& tabela, int cod)
{
    executar(c, "DELETE FROM " + tabela + " WHERE CODCLIENTE = :Par0", {cod});
}

} // namespace

// Decides whether a masked box was filled in. A bare mask such as "  /  /    " has only spaces and
// punctuation and counts as empty, while a single typed digit makes it filled. It says nothing
// about whether the content is valid.
bool caixaVazia(const QString& texto)
{
    for (QChar ch : texto)
        if (ch.isLetterOrNumber())
            return false;
    return true;
}

GravacaoCliente::GravacaoCliente(db::Connection& principal, ExportadorVesk* vesk, PedirHistorico pedir, QDate hoje)
    : conn_(principal), vesk_(vesk), pedirHistorico_(std::move(pedir)), hoje_(hoje)
{
}

// Supplies the module, user and computer name, so that the steps of Excluir only have to word the
// operation.
void GravacaoCliente::auditar(const QString& operacao)
{
    shell::GravarOpSistema(conn_, ModuloCadastroClientes, operacao, shell::UsuarioLogado,
                           shell::ObterNomeComputador().toUpper());
}

// Returns the stored code, or nullopt when a check refuses the data or the history question gets
// no answer; a failure in the transaction is thrown instead. `t` is also an output: its
// registration date and inactivity text are set only after the commit, so a failed save leaves
// them as they were.
std::optional<int> GravacaoCliente::Gravar(TelaCliente& t)
{
    // 1-3: required fields.
    if (t.Nome.trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("É necessário preencher os dados do cliente!"));
        return std::nullopt;
    }
    if (t.DDD1_NF.trimmed().isEmpty() || t.Fone1_NF.trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("É necessário preencher o telefone do cliente!"));
        return std::nullopt;
    }
    // One document is enough; with both filled the CNPJ takes precedence in the search below and
    // in the stored row.
    const bool temCpf = !caixaVazia(t.Cpf), temCnpj = !caixaVazia(t.Cnpj);
    if (!temCpf && !temCnpj) {
        ShowMessage(QStringLiteral("É necessário preencher o CPF ou o CNPJ!"));
        return std::nullopt;
    }

    // 4: a new customer must not repeat a registered CPF/CNPJ.
    if (t.InclusaoCliente) {
        try {
            db::Query q(&conn_);
            q.SQL().Add("SELECT NOME FROM CadClientes WHERE CPF_CNPJ = :Par0");
            // The document is compared as typed, punctuation included, and gravarNaTransacao
            // stores it in that same form. Existing customers skip this search, since they would
            // find their own row.
            q.Params(0).AsString(temCnpj ? t.Cnpj : t.Cpf);
            q.Open();
            if (!q.IsEmpty()) {
                const QString nome = q.FieldByName("NOME").AsString().trimmed();
                if (temCpf)
                    ShowMessage("O cliente " + nome + " já está cadastrado com este CPF!");
                if (temCnpj)
                    ShowMessage("O cliente " + nome + " já está cadastrado com este CNPJ!");
                return std::nullopt;
            }
        } catch (const std::exception&) {
            ShowMessage(QStringLiteral("Não foi possível validar o CPF/CNPJ!"));
        }
    }

    // The registration date: blank takes today; anything else must be a real
    // date, so that an impossible one ("31/02") is never stored as NULL.
    const QString hojeTexto = regional::formatDate(hoje());
    const QString dataCadastroTexto = caixaVazia(t.DataCadastro) ? hojeTexto : t.DataCadastro;
    const QDate dataCadastro = regional::parseDate(dataCadastroTexto);
    if (!dataCadastro.isValid()) {
        ShowMessage("'" + dataCadastroTexto.trimmed() + QStringLiteral("' não é uma data válida!"));
        return std::nullopt;
    }

    // A WhatsApp box with digits the number rule refuses is not saved: the
    // stored number stays as it was.
    if (!shell::SomenteNumeros(t.WhatsApp).isEmpty() && shell::FormatarNumeroWhatsApp(t.WhatsApp).isEmpty()) {
        ShowMessage(QStringLiteral("Número do WhatsApp inválido."));
        return std::nullopt;
    }

    // The status is compared and stored in upper case, however it was typed.
    const QString status = t.Status.trimmed().toUpper();

    // 5: the history line of an existing customer, asked before anything is written.
    QString linhaHistorico;
    if (!t.InclusaoCliente) {
        const bool inativacao = status.isEmpty() || status == Inativo;
        // Without a callback, or with a missing or blank answer, the save ends here with nothing
        // written and no message. An existing customer is therefore never updated without a
        // history line.
        const auto resposta = pedirHistorico_ ? pedirHistorico_(inativacao) : std::nullopt;
        if (!resposta || resposta->trimmed().isEmpty())
            return std::nullopt;
        // A blank status also takes the first wording. With user U1, answer X and status ATIVO the
        // line is "ALTERAÇÃO CADASTRAL POR: U1   |   INFORMADO POR X   |   EM " followed by
        // today's date.
        linhaHistorico = inativacao
            ? "INATIVADO POR: " + shell::UsuarioLogado + Barra + *resposta + Barra + "EM " + hojeTexto
            : "ALTERAÇÃO CADASTRAL POR: " + shell::UsuarioLogado + "   |   INFORMADO POR " + *resposta + Barra
                  + "EM " + hojeTexto;
    }

    // Every write of the customer runs in one transaction: a failure leaves
    // neither the customer nor any of its rows. Vesk's copies read the
    // committed rows afterwards.
    std::optional<QString> inativoDesde;
    int cod = 0;
    try {
        conn_.StartTransaction();
        cod = gravarNaTransacao(t, linhaHistorico, dataCadastro, inativoDesde);
        conn_.Commit();
    } catch (...) {
        // StartTransaction itself may be what failed, so the rollback runs only when a transaction
        // is open. The exception then goes on to the caller.
        if (conn_.InTransaction())
            conn_.Rollback();
        throw;
    }
    // A box left blank now shows the date that was actually stored.
    t.DataCadastro = dataCadastroTexto;
    // An unset optional means the text on the screen still holds, as for a customer that was
    // already inactive. A set but empty string clears it.
    if (inativoDesde)
        t.InativoDesde = *inativoDesde;

    // 9: Vesk's copies; each failure is shown by the copy and storing stands.
    if (vesk_) {
        vesk_->EnviarClienteVesk(cod);
        // This is the same condition under which step 12 wrote the delivery address, so the
        // address is copied only when this save stored it.
        if (!t.InclusaoCliente && t.PaginaAberta == PaginaCliente::EndEntrega)
            vesk_->EnviarEnderecoEntregaVesk(cod);
    }

    ShowMessage(QStringLiteral("Gravação realizada com sucesso!"));
    return cod;
}

// Does the writes of one save and returns the customer's code. It neither starts nor ends a
// transaction: the caller must have one open and must roll back when this throws. `inativoDesde`
// is set only when the text on the screen has to change.
int GravacaoCliente::gravarNaTransacao(const TelaCliente& t, const QString& linhaHistorico, const QDate& dataCadastro,
                                       std::optional<QString>& inativoDesde)
{
    // The status is compared and stored in upper case, however it was typed.
    const QString status = t.Status.trimmed().toUpper();
    // For a new customer the code stays 0 until the INSERT returns it, so the writes to the other
    // tables must come after that point.
    int cod = 0;
    if (!t.InclusaoCliente) {
        cod = t.CodClienteAtual;
        executar(conn_, "INSERT INTO CadClientesHistorico (CODCLIENTE, HISTORICO) VALUES (:Par0, :Par1)",
                 {cod, linhaHistorico});
    }

    // 6: the customer row.
    const bool temCpf = !caixaVazia(t.Cpf), temCnpj = !caixaVazia(t.Cnpj);
    // For a customer abroad the typed document is ignored and the type stays "J". CPF_CNPJ is then
    // left out of the statement, so an update keeps whatever the row already holds.
    const bool estrangeiro = t.UF_NF.trimmed().toUpper() == u"EX";
    std::optional<QString> cpfCnpj;
    QString tipo = QStringLiteral("J");
    if (!estrangeiro) {
        if (temCpf) { cpfCnpj = t.Cpf; tipo = QStringLiteral("F"); }
        // Tested after the CPF so that it overrides it: with both boxes filled, the CNPJ and type
        // "J" are stored.
        if (temCnpj) { cpfCnpj = t.Cnpj; tipo = QStringLiteral("J"); }
    }
    // An empty box, or one without digits, stores no number.
    const QString whats = shell::FormatarNumeroWhatsApp(t.WhatsApp);
    // Only the first letter is kept, so "revenda" becomes "R"; a blank box stores no value.
    const QString finalidade = t.FinalidadeCompra.trimmed().left(1).toUpper();

    // Each name stays beside its value, and this one list drives the INSERT, the UPDATE and the
    // binding. A column added here needs no other change.
    std::vector<std::pair<QString, db::Value>> colunas = {
        {"NOME", t.Nome}, {"FANTASIA", t.Fantasia}, {"INSCSUFRAMA", t.InscSuframa},
        {"INSCMUNICIPAL", t.InscMunicipal}, {"INSCESTADUAL", t.InscEstadual},
        {"INDINSCESTADUAL", t.IndInscEstadual}, {"TIPO", tipo}, {"UF_NF", t.UF_NF},
        {"CEP_NF", shell::RemoverPontuacao(t.CEP_NF)}, {"ENDERECO_NF", t.Endereco_NF}, {"NUMERO_NF", t.Numero_NF},
        {"COMPLEMENTO_NF", t.Complemento_NF}, {"BAIRRO_NF", t.Bairro_NF}, {"CIDADE_NF", t.Cidade_NF},
        {"CODMUNICIPIO_NF", codigoMunicipio(t.CodMunicipio_NF)},
        {"DDD1_NF", t.DDD1_NF}, {"FONE1_NF", t.Fone1_NF}, {"RAMAL1_NF", t.Ramal1_NF},
        {"DDD2_NF", t.DDD2_NF}, {"FONE2_NF", t.Fone2_NF}, {"RAMAL2_NF", t.Ramal2_NF},
        {"DDDFAX_NF", t.DDDFax_NF}, {"FAX_NF", t.Fax_NF}, {"RAMALFAX_NF", t.RamalFax_NF},
        {"WHATSAPP", textoOuNulo(whats)},
        {"FINALIDADECOMPRA", textoOuNulo(finalidade)},
    };
    // The count varies here, 26 columns without a document and 27 with one, so the markers below
    // are numbered from the list's size. The WHERE of the UPDATE uses :Par26 or :Par27
    // accordingly.
    if (cpfCnpj)
        colunas.push_back({"CPF_CNPJ", *cpfCnpj});

    db::Query q(&conn_);
    if (t.InclusaoCliente) {
        QStringList nomes, marcas;
        for (size_t i = 0; i < colunas.size(); ++i) {
            nomes << colunas[i].first;
            marcas << ":Par" + QString::number(i);
        }
        q.SQL().Add("INSERT INTO CadClientes (" + nomes.join(", ") + ")");
        q.SQL().Add("VALUES (" + marcas.join(", ") + ")");
        q.SQL().Add("RETURNING CODCLIENTE");
    } else {
        QStringList sets;
        for (size_t i = 0; i < colunas.size(); ++i)
            sets << colunas[i].first + " = :Par" + QString::number(i);
        q.SQL().Add("UPDATE CadClientes SET " + sets.join(", "));
        q.SQL().Add("WHERE CODCLIENTE = :Par" + QString::number(colunas.size()));
    }
    for (size_t i = 0; i < colunas.size(); ++i)
        q.Params(int(i)).SetValue(colunas[i].second);
    if (t.InclusaoCliente) {
        // RETURNING makes the INSERT deliver a row, so it is opened like a query instead of run
        // with ExecSQL.
        q.Open();
        // 7: the code the database gave this very row.
        cod = q.FieldByName("CODCLIENTE").AsInteger();
        q.Close();
    } else {
        q.Params(int(colunas.size())).AsInteger(cod);
        q.ExecSQL();
    }

    // 8: inactivity date, recorded once.
    if (status != Inativo) {
        // Removing the date lets a later inactivation record a new one. The empty string set next
        // tells Gravar to clear the text on the screen.
        apagar(conn_, "CadClientesStatusDT", cod);
        inativoDesde = QString();
    } else if (!existe(conn_, "CadClientesStatusDT", cod)) {
        // Reached only when no date is stored yet, so saving an inactive customer again keeps the
        // first date and leaves `inativoDesde` unset.
        db::Query ins(&conn_);
        ins.SQL().Add("INSERT INTO CadClientesStatusDT (CODCLIENTE, DTINATIVO) VALUES (:Par0, :Par1)");
        ins.Params(0).AsInteger(cod);
        ins.Params(1).AsDate(hoje());
        ins.ExecSQL();
        inativoDesde = "Inativo desde: " + regional::formatDate(hoje());
    }

    // 10: status.
    if (!status.isEmpty()) {
        if (existe(conn_, "CadClientesStatus", cod))
            executar(conn_, "UPDATE CadClientesStatus SET STATUS = :Par0 WHERE CODCLIENTE = :Par1", {status, cod});
        else
            executar(conn_, "INSERT INTO CadClientesStatus (CODCLIENTE, STATUS) VALUES (:Par0, :Par1)", {cod, status});
    }

    // 11: registration date (checked before the transaction).
    {
        // A missing row is inserted, a null or different date is updated, and an equal date causes
        // no write. The null test comes before the comparison so that AsDate is not read from an
        // empty field.
        db::Query dt(&conn_);
        dt.SQL().Add("SELECT DTCADASTRO FROM CadClientesDtCad WHERE CODCLIENTE = :Par0");
        dt.Params(0).AsInteger(cod);
        dt.Open();
        if (dt.IsEmpty())
            executar(conn_, "INSERT INTO CadClientesDtCad (CODCLIENTE, DTCADASTRO) VALUES (:Par0, :Par1)",
                     {cod, dataCadastro});
        else if (dt.FieldByName("DTCADASTRO").IsNull() || dt.FieldByName("DTCADASTRO").AsDate() != dataCadastro)
            executar(conn_, "UPDATE CadClientesDtCad SET DTCADASTRO = :Par0 WHERE CODCLIENTE = :Par1",
                     {dataCadastro, cod});
    }

    // 12: the open page of an existing customer.
    if (!t.InclusaoCliente && t.PaginaAberta == PaginaCliente::EndEntrega) {
        const auto& e = t.Entrega;
        std::vector<std::pair<QString, db::Value>> cols = {
            {"UF", e.UF}, {"CEP", shell::RemoverPontuacao(e.CEP)}, {"ENDERECO", e.Endereco}, {"NUMERO", e.Numero},
            {"COMPLEMENTO", e.Complemento}, {"BAIRRO", e.Bairro}, {"CIDADE", e.Cidade},
            {"CODMUNICIPIO", codigoMunicipio(e.CodMunicipio)}, {"DDD1", e.DDD1}, {"FONE1", e.Fone1},
            {"RAMAL1", e.Ramal1}, {"DDD2", e.DDD2}, {"FONE2", e.Fone2}, {"RAMAL2", e.Ramal2},
            {"DDDFAX", e.DDDFax}, {"FAX", e.Fax}, {"RAMALFAX", e.RamalFax}};
        // The receiver's CPF, then its CNPJ when typed (the CNPJ wins); with
        // neither box filled the stored document stays.
        if (!caixaVazia(e.Cnpj))
            cols.insert(cols.begin(), {"CPF_CNPJ", e.Cnpj});
        else if (!caixaVazia(e.Cpf))
            cols.insert(cols.begin(), {"CPF_CNPJ", e.Cpf});
        QStringList nomes, sets, marcas;
        std::vector<db::Value> valores;
        for (size_t i = 0; i < cols.size(); ++i) {
            nomes << cols[i].first;
            marcas << ":Par" + QString::number(i);
            sets << cols[i].first + " = :Par" + QString::number(i);
            valores.push_back(cols[i].second);
        }
        valores.push_back(cod);
        // The code is bound after the columns, as :Par17 without a document or :Par18 with one.
        // The UPDATE uses this marker in its WHERE and the INSERT as its last value, so one value
        // list serves both.
        const QString pc = ":Par" + QString::number(cols.size());
        if (existe(conn_, "CadClientesEnt", cod))
            executar(conn_, "UPDATE CadClientesEnt SET " + sets.join(", ") + " WHERE CODCLIENTE = " + pc, valores);
        else
            executar(conn_, "INSERT INTO CadClientesEnt (" + nomes.join(", ") + ", CODCLIENTE) VALUES ("
                                + marcas.join(", ") + ", " + pc + ")", valores);
    } else if (!t.InclusaoCliente && t.PaginaAberta == PaginaCliente::Parametrizacoes) {
        // Creates the row first, because the flags are stored by an UPDATE that would otherwise
        // match nothing.
        if (!existe(conn_, "CadClientesLemb", cod))
            executar(conn_, "INSERT INTO CadClientesLemb (CODCLIENTE) VALUES (:Par0)", {cod});
        // The order matters: the loop below recognises the two flags that are always written by
        // their position, so a new optional flag belongs after them.
        std::vector<std::pair<QString, const FlagCliente*>> flags = {
            {"INFORMARNUMPDCOMPXPED", &t.InformarNumPDCompXPed}, {"EMITIRNFECSOSN500", &t.EmitirNFeCSOSN500},
            {"CLIACORDOFINANCEIRO", &t.CliAcordoFinanceiro}, {"CLIPRECODIFERENCIADO", &t.CliPrecoDiferenciado},
            {"CLIBONIFICACAOATIVA", &t.CliBonificacaoAtiva}, {"CLIPROCPEDAUTOMATICO", &t.CliProcPedAutomatico}};
        QStringList sets;
        std::vector<db::Value> valores;
        for (size_t i = 0; i < flags.size(); ++i) {
            // The first two are always written; the others only from an enabled box.
            if (i >= 2 && !flags[i].second->habilitado)
                continue;
            // Numbered by the values gathered so far and not by `i`, since skipped flags would
            // leave gaps. If the third flag is disabled and the fourth enabled, the fourth gets
            // :Par2.
            sets << flags[i].first + " = :Par" + QString::number(valores.size());
            valores.push_back(flags[i].second->marcado);
        }
        valores.push_back(cod);
        // The code is the last value, hence size minus one: with only the two fixed flags there
        // are three values and the code is :Par2. Those two also guarantee that the SET list is
        // never empty.
        executar(conn_, "UPDATE CadClientesLemb SET " + sets.join(", ") + " WHERE CODCLIENTE = :Par"
                            + QString::number(valores.size() - 1), valores);
        if (existe(conn_, "CadClientesOK", cod))
            executar(conn_, "UPDATE CadClientesOK SET CADASTROOK = :Par0 WHERE CODCLIENTE = :Par1", {t.CadastroOK, cod});
        else
            executar(conn_, "INSERT INTO CadClientesOK (CODCLIENTE, CADASTROOK) VALUES (:Par0, :Par1)", {cod, t.CadastroOK});
    }
    return cod;
}

// Returns true only after the customer row has been deleted. An invalid or unknown code, a
// declined question or existing sales give false with nothing deleted; a database failure is
// thrown.
bool GravacaoCliente::Excluir(int cod)
{
    if (cod <= 0)
        return false;
    db::Query q(&conn_);
    q.SQL().Add("SELECT NOME FROM CadClientes WHERE CODCLIENTE = :Par0");
    q.Params(0).AsInteger(cod);
    q.Open();
    if (q.IsEmpty())
        return false;
    // Read before any delete, because the question and the audit lines still need the name.
    const QString nome = q.FieldByName("NOME").AsString().trimmed();
    q.Close();
    // The question names the customer below it.
    if (!shell::ConfirmarExclusao(TextoConfirmaExclusao, QString::number(cod) + " - " + nome))
        return false;

    // Vendas holds the customer's code in NUMEROCLI, so the helper `existe`, which filters on
    // CODCLIENTE, cannot be used here.
    db::Query v(&conn_);
    v.SQL().Add("SELECT COUNT(*) AS N FROM Vendas WHERE NUMEROCLI = :Par0");
    v.Params(0).AsInteger(cod);
    v.Open();
    if (v.FieldByName("N").AsInteger() > 0) {
        ShowMessage(QStringLiteral("Não será possível excluir este cliente, pois para ele, existe(m) lançamento(s) de:")
                    + QStringLiteral("\n\nORÇAMENTO(S), PEDIDO(S), VALE(S) ou NOTA(S) FISCAL(IS)"));
        return false;
    }

    // Each audit line is written before the delete it describes. The tables in the loop below are
    // cleared without a line of their own.
    auditar("EXCLUSÃO - ENDEREÇO ENTREGA " + nome);
    apagar(conn_, "CadClientesEnt", cod);
    auditar("EXCLUSÃO - HISTÓRICO COBRANÇA " + nome);
    apagar(conn_, "CadClientesCB", cod);
    auditar("EXCLUSÃO - CLIENTE CONTATO EXTRA " + nome);
    apagar(conn_, "CadClientesContatosExt", cod);
    for (const char* tabela : {"CadClientesPC", "CadClientesOK", "CadClientesComodObsTovaldine",
                               "CadClientesDetTovaldine", "CadClientesComodIMGTovaldine", "CadClientesDetDiaVisitaTV",
                               "CadClientesHistorico", "CadClientesInfCom", "CadClientesVale", "CadClientesLemb",
                               "CadClientesStatus"}) {
        // The loan and firm-specific satellites belong to their own registers;
        // an installation without them has nothing to delete there.
        if (conn_.TableExists(tabela))
            apagar(conn_, tabela, cod);
    }
    auditar("EXCLUSÃO - CLIENTE " + nome);
    // The customer row goes last, so an exception in one of the deletes above leaves it in place.
    apagar(conn_, "CadClientes", cod);
    return true;
}

} // namespace orlavo::clientes
