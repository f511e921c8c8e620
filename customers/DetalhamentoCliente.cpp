/*
 * Keeps one customer's commercial detail row, visit days and name lists in step with the database,
 * and sends the customer to a seller's delivery list or takes it out. Abrir comes first: it reads
 * the customer's name, opens the visit-day query and fills the cached detail row and lists that
 * the accessors hand out. Gravar, Excluir and the two visit-day methods write inside
 * GravarEmTransacao along with their audit entries, then refresh the state they touched. The
 * cached detail row is also a gate: without it, neither Excluir nor IncluirDiaVisita goes ahead.
 */
#include "customers/DetalhamentoCliente.h"

#include "customers/ListaEntregaVendedor.h"
#include "db/Query.h"
#include "customers/GravacaoUnidade.h"
#include "db/Transacao.h"
#include "platform/Messages.h"
#include "shell/Comum.h"
#include "shell/Conversoes.h"
#include "shell/DialogosComuns.h"

#include <QApplication>

namespace orlavo::clientes {

namespace {

// Closes the query before replacing its text, so one object can run several statements in turn, as
// Excluir does for its second DELETE. Each string becomes one SQL line, and the caller sets the
// parameters afterwards.
void preparar(db::Query& q, std::initializer_list<QString> linhas)
{
    q.Close();
    q.SQL().Clear();
    for (const QString& l : linhas) q.SQL().Add(l);
}

// The statement must select the column named in campo. Values come back trimmed and in the query's
// order, and a query without rows gives an empty list. Pending events are handled at each row so
// that the window keeps responding.
QStringList nomes(db::Connection& c, const QString& sql, const QString& campo)
{
    db::Query q(&c);
    q.SQL().Add(sql);
    q.Open();
    QStringList out;
    for (q.First(); !q.Eof(); q.Next()) {
        QApplication::processEvents();
        out << q.FieldByName(campo).AsString().trimmed();
    }
    return out;
}

// Trimming comes before cutting, so leading blanks do not use up the width: at 54, a text of two
// blanks and 54 letters keeps all its letters.
db::Value cortado(const QString& t, int largura)
{
    return db::Value(t.trimmed().left(largura));
}

// The please-wait window for the length of a delivery-list operation.
struct Espera {
    // The window is tied to a scope, so an exception closes it too. The callers create it inside
    // their try block, which means it is gone before the success or error message appears.
    Espera() { shell::MostrarMensagemEspera(); }
    ~Espera() { shell::FecharMensagemEspera(); }
};

} // namespace

// IncluirDiaVisita accepts a day only when it equals one of these texts exactly, accents and
// capitals included. The list is built on the first call and then shared, so the returned
// reference stays valid.
const QStringList& DetalhamentoCliente::DiasSemana()
{
    static const QStringList d = {QStringLiteral("SEGUNDA-FEIRA"), QStringLiteral("TERÇA-FEIRA"),
                                  QStringLiteral("QUARTA-FEIRA"),  QStringLiteral("QUINTA-FEIRA"),
                                  QStringLiteral("SEXTA-FEIRA"),   QStringLiteral("SÁBADO"),
                                  QStringLiteral("DOMINGO")};
    return d;
}

// The object keeps a reference to the connection and so does its query, so the connection must
// outlive it. No data is read until Abrir.
DetalhamentoCliente::DetalhamentoCliente(db::Connection& principal, int codCliente)
    : conn_(principal), cod_(codCliente), dias_(std::make_unique<db::Query>(&principal))
{
    dias_->Name = QStringLiteral("QyDiaVisita");
}

// The header only forward-declares db::Query, and unique_ptr needs the complete type to delete it,
// so the destructor has to be defined here.
DetalhamentoCliente::~DetalhamentoCliente() = default;

void DetalhamentoCliente::lerCliente()
{
    db::Query q(&conn_);
    AbrirDoCliente(q, QStringLiteral("Nome"), QStringLiteral("CadClientes"), cod_);
    nome_ = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("Nome")).AsString().trimmed();
}

void DetalhamentoCliente::lerDetalhe()
{
    db::Query q(&conn_);
    AbrirDoCliente(q, QStringLiteral("*"), QStringLiteral("CadClientesDetTovaldine"), cod_);
    // Reset before the empty check, so that a customer without a detail row ends with no cached
    // row instead of the previous values.
    detalhe_.reset();
    if (q.IsEmpty()) return;
    DetalheGravado d;
    auto t = [&q](const char* c) { return q.FieldByName(QLatin1String(c)).AsString().trimmed(); };
    d.pontoRef = t("PONTOREF");
    d.vendedor = t("VENDEDOR");
    d.contato = t("CONTATO");
    d.observacoes = q.FieldByName(QStringLiteral("OBSERVACOES")).AsString();
    d.atendente = t("ATENDENTE");
    d.representante = t("REPRESENTANTE");
    d.qtdeParcelas = t("QTDEPARCELAS");
    // A NULL key leaves the optional unset, which keeps "no payment method" apart from any key
    // number.
    if (!q.FieldByName(QStringLiteral("IDFORMAPAGTO")).IsNull())
        d.idFormaPagto = q.FieldByName(QStringLiteral("IDFORMAPAGTO")).AsInteger();
    d.formaPagto = t("FORMAPAGTO");
    detalhe_ = d;
}

void DetalhamentoCliente::RecarregarFormasPagto()
{
    db::Query q(&conn_);
    q.SQL().Add(QStringLiteral("SELECT ID, FormaPagto FROM CadClientesDetFormaPagto ORDER BY FormaPagto"));
    q.Open();
    formas_.clear();
    for (q.First(); !q.Eof(); q.Next())
        formas_.push_back({q.FieldByName(QStringLiteral("ID")).AsInteger(),
                           q.FieldByName(QStringLiteral("FormaPagto")).AsString().trimmed()});
}

// Can be called again at any time to reload everything, as Excluir does. The name is read first
// because the audit texts of later operations are built from it.
void DetalhamentoCliente::Abrir()
{
    lerCliente();
    preparar(*dias_, {QStringLiteral("SELECT * FROM CadClientesDetDiaVisitaTV"), QStringLiteral("WHERE CodCliente = :Par0"),
                      QStringLiteral("ORDER BY IDPK+0")});
    dias_->Params(0).AsInteger(cod_);
    dias_->Open();
    lerDetalhe();
    RecarregarFormasPagto();
    // COALESCE makes a seller with a NULL Inativo count as active; comparing NULL directly would
    // drop the row from the list.
    vendedores_ = nomes(conn_,
                        QStringLiteral("SELECT Vendedor FROM CadVendedoresTovaldine WHERE COALESCE(Inativo, '') <> 'S' "
                                       "ORDER BY Vendedor"),
                        QStringLiteral("Vendedor"));
    representantes_ = nomes(conn_, QStringLiteral("SELECT Representante FROM CadRepresentantesTovaldine ORDER BY Representante"),
                            QStringLiteral("Representante"));
    atendentes_ = nomes(conn_,
                        QStringLiteral("SELECT Atendente FROM CadAtendentes WHERE COALESCE(Inativo, '') <> 'S' "
                                       "ORDER BY Atendente"),
                        QStringLiteral("Atendente"));
}

// With the text cleared, the visit days cannot be reopened until Abrir sets it again. The cached
// detail row and the name lists are kept.
void DetalhamentoCliente::Fechar()
{
    dias_->Close();
    dias_->SQL().Clear();
}

void DetalhamentoCliente::auditar(const QString& modulo, const QString& operacao)
{
    shell::GravarOpSistema(conn_, modulo, operacao, shell::UsuarioLogado, shell::ObterNomeComputador().toUpper());
}

bool DetalhamentoCliente::Gravar(const EntradaDetalhe& e)
{
    // Two optionals are nested here. An empty outer one means the text could not be converted, and
    // nothing is written; an empty inner one means there is no number, and the column is cleared
    // further down.
    const auto parcelas = shell::ConverterInteiroOpcional(e.qtdeParcelas);
    if (!parcelas) return false;
    const bool gravou = GravarEmTransacao(conn_, [&] {
        db::Query q(&conn_);
        q.Name = QStringLiteral("QyDetalhe");
        q.SQL().Add(QStringLiteral("SELECT * FROM CadClientesDetTovaldine WHERE CodCliente = :Par0"));
        q.Params(0).AsInteger(cod_);
        q.Open();
        // Whether to insert or edit is decided by the table inside the transaction, not by the
        // cached row. The customer code is set only on insertion.
        if (q.IsEmpty()) {
            auditar(ModuloDetalhamento, QStringLiteral("CADASTROU DETALHAMENTO - CLIENTE ") + nome_);
            q.Append();
            q.FieldByName(QStringLiteral("CODCLIENTE")).AsInteger(cod_);
        } else {
            auditar(ModuloDetalhamento, QStringLiteral("ALTEROU DETALHAMENTO - CLIENTE ") + nome_);
            q.Edit();
        }
        q.FieldByName(QStringLiteral("PONTOREF")).SetValue(cortado(e.pontoRef, 120));
        q.FieldByName(QStringLiteral("VENDEDOR")).SetValue(cortado(e.vendedor, 54));
        q.FieldByName(QStringLiteral("ATENDENTE")).SetValue(cortado(e.atendente, 54));
        q.FieldByName(QStringLiteral("REPRESENTANTE")).SetValue(cortado(e.representante, 54));
        q.FieldByName(QStringLiteral("CONTATO")).SetValue(cortado(e.contato, 54));
        q.FieldByName(QStringLiteral("OBSERVACOES")).AsString(e.observacoes);
        if (*parcelas)
            q.FieldByName(QStringLiteral("QTDEPARCELAS")).AsInteger(**parcelas);
        else
            q.FieldByName(QStringLiteral("QTDEPARCELAS")).Clear();
        // Name and key are written as a pair so that they cannot name different methods. With
        // nothing chosen, an edited row keeps the pair it already had.
        if (e.formaPagto) {
            q.FieldByName(QStringLiteral("FORMAPAGTO")).AsString(e.formaPagto->nome.left(36));
            q.FieldByName(QStringLiteral("IDFORMAPAGTO")).AsInteger(e.formaPagto->id);
        }
        q.Post();
    });
    if (!gravou) return false;
    // Read back from the table, so the cached row shows the texts as trimmed and cut on storing.
    lerDetalhe();
    RecarregarFormasPagto();
    ShowMessage(QStringLiteral("Gravação realizada com sucesso!"));
    return true;
}

bool DetalhamentoCliente::Excluir()
{
    if (!detalhe_) return false;
    if (!Confirmacao(QStringLiteral("Confirma a Exclusão do Registro?"))) return false;
    // Both deletions and both audit entries share one transaction, so a failure in the detail
    // row's part also undoes the removal of the visit days.
    const bool gravou = GravarEmTransacao(conn_, [&] {
        auditar(ModuloDiaVisita, QStringLiteral("EXCLUIU DIA VISITA - CLIENTE ") + nome_);
        db::Query q(&conn_);
        q.SQL().Add(QStringLiteral("DELETE FROM CadClientesDetDiaVisitaTV WHERE CodCliente = :Par0"));
        q.Params(0).AsInteger(cod_);
        q.ExecSQL();
        auditar(ModuloDetalhamento, QStringLiteral("EXCLUIU DETALHAMENTO - CLIENTE ") + nome_);
        preparar(q, {QStringLiteral("DELETE FROM CadClientesDetTovaldine WHERE CodCliente = :Par0")});
        q.Params(0).AsInteger(cod_);
        q.ExecSQL();
    });
    // Reloads whether or not the transaction went through, so the screen state follows the table
    // in either case.
    Abrir();
    return gravou;
}

bool DetalhamentoCliente::IncluirDiaVisita(const QString& dia, const QString& ordemEntrega)
{
    if (!detalhe_ || !DiasSemana().contains(dia)) return false;
    const auto ordem = shell::ConverterInteiroOpcional(ordemEntrega);
    if (!ordem) return false;
    const bool gravou = GravarEmTransacao(conn_, [&] {
        auditar(ModuloDiaVisita, QStringLiteral("CADASTROU DIA VISITA - CLIENTE ") + nome_
                                     + QStringLiteral(" - DIA VISITA ") + dia);
        db::Query q(&conn_);
        q.SQL().Add(QStringLiteral("INSERT INTO CadClientesDetDiaVisitaTV (CodCliente, DiaVisita, OrdemEntrega)"));
        q.SQL().Add(QStringLiteral("VALUES (:Par0, :Par1, :Par2)"));
        q.Params(0).AsInteger(cod_);
        q.Params(1).AsString(dia);
        if (*ordem)
            q.Params(2).AsInteger(**ordem);
        else
            q.Params(2).Clear();
        q.ExecSQL();
    });
    if (!gravou) return false;
    // Reopening reuses the text and parameter set by Abrir. Rows are ordered by IDPK, so Last puts
    // the cursor on the one with the highest key.
    dias_->Close();
    dias_->Open();
    dias_->Last();
    return true;
}

bool DetalhamentoCliente::ExcluirDiaVisita()
{
    if (!dias_->Active() || dias_->IsEmpty()) return false;
    if (!Confirmacao(QStringLiteral("Confirma a Exclusão do dia da visita?"))) return false;
    const QString dia = dias_->FieldByName(QStringLiteral("DIAVISITA")).AsString().trimmed();
    const int idpk = dias_->FieldByName(QStringLiteral("IDPK")).AsInteger();
    const bool gravou = GravarEmTransacao(conn_, [&] {
        auditar(ModuloDiaVisita, QStringLiteral("EXCLUIU DIA VISITA - CLIENTE ") + nome_
                                     + QStringLiteral(" - DIA VISITA ") + dia);
        db::Query q(&conn_);
        q.SQL().Add(QStringLiteral("DELETE FROM CadClientesDetDiaVisitaTV WHERE IDPK = :Par0"));
        q.Params(0).AsInteger(idpk);
        q.ExecSQL();
    });
    if (!gravou) return false;
    // The position is noted before the reload and then limited to the new count. Deleting row 2 of
    // 5 leaves the cursor on the new row 2, the former third; deleting row 5 moves it to row 4.
    const int volta = dias_->RecNo();
    dias_->Close();
    dias_->Open();
    if (!dias_->IsEmpty()) dias_->SetRecNo(std::min(volta, dias_->RecordCount()));
    return true;
}

// A blank name, an unknown or inactive seller and a code that is not positive all end in the same
// message and an empty result, so callers just return false without a message of their own.
std::optional<int> DetalhamentoCliente::vendedorAtivo(const QString& nome)
{
    const QString n = nome.trimmed();
    if (!n.isEmpty()) {
        db::Query q(&conn_);
        q.SQL().Add(QStringLiteral("SELECT CodVendedor FROM CadVendedoresTovaldine"));
        q.SQL().Add(QStringLiteral("WHERE Vendedor = :Par0 AND COALESCE(Inativo, '') <> 'S'"));
        q.Params(0).AsString(n);
        q.Open();
        if (!q.IsEmpty()) {
            const int cod = q.FieldByName(QStringLiteral("CodVendedor")).AsInteger();
            if (cod > 0) return cod;
        }
    }
    ShowMessage(QStringLiteral("É necessário selecionar 1 vendedor!"));
    return std::nullopt;
}

// The seller is checked on the main connection, while the list is written through the connection
// passed in. An exception becomes an error message and false, so it does not reach the screen.
bool DetalhamentoCliente::EnviarParaVendedor(const QString& vendedor, db::Connection& lista)
{
    const auto cod = vendedorAtivo(vendedor);
    if (!cod) return false;
    try {
        Espera espera;
        EnviarClienteListaEntrega(conn_, lista, *cod, cod_);
    } catch (const std::exception& ex) {
        messages().error(QString::fromUtf8(ex.what()));
        return false;
    }
    ShowMessage(QStringLiteral("Cliente enviado com sucesso!"));
    return true;
}

bool DetalhamentoCliente::ExcluirDoVendedor(const QString& vendedor, db::Connection& lista)
{
    const auto cod = vendedorAtivo(vendedor);
    if (!cod) return false;
    try {
        Espera espera;
        ExcluirClienteListaEntrega(lista, *cod, cod_);
    } catch (const std::exception& ex) {
        messages().error(QString::fromUtf8(ex.what()));
        return false;
    }
    ShowMessage(QStringLiteral("Cliente excluído com sucesso!"));
    return true;
}

} // namespace orlavo::clientes
