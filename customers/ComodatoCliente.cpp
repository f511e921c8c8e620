/*
 * Loads, changes and prints the equipment loans of one customer. Abrir fills the cached name,
 * observation, contract text, products and sellers and opens the loans dataset; later calls rely
 * on that state, for instance nome_ goes into the audit texts and obs_ into the printout. New
 * loans, observations and deletions are written through separate queries, with their audit row in
 * the same transaction, and the affected data is then read again. GerarContrato collects the
 * customer's data afresh for the contract builder, while Imprimir combines the text it is given
 * with the loans currently open.
 */
#include "customers/ComodatoCliente.h"

#include "db/DbError.h"
#include "db/Query.h"
#include "customers/GravacaoUnidade.h"
#include "db/Transacao.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Regional.h"
#include "platform/SafeFileName.h"
#include "platform/ui/TextReport.h"
#include "shell/Comum.h"
#include "shell/Conversoes.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"

#include <QApplication>
#include <QFileInfo>

namespace orlavo::clientes {

namespace {

const QString MensagemCampos = QStringLiteral("É necessário preencher todos os campos!");
// Counts the first attempt too: collisions one to four are retried, the fifth is shown as an
// error.
constexpr int TentativasNumeracao = 5;

// A quantity as typed back: no trailing zeros ("1", "2,5").
QString textoQuantidade(const Currency& q)
{
    QString t = QString::fromStdString(q.format(4, false));
    // Only text with a decimal comma is shortened, so "100" keeps its zeros. "2,5000" becomes
    // "2,5"; "1,0000" loses its four zeros and then the bare comma.
    if (t.contains(u',')) {
        while (t.endsWith(u'0')) t.chop(1);
        if (t.endsWith(u',')) t.chop(1);
    }
    return t;
}

// Without a date the field is set to null, so a box left empty is stored as a missing date.
void definirData(db::Field& f, const std::optional<QDate>& d)
{
    if (d)
        f.AsDate(*d);
    else
        f.Clear();
}

// Recognises a number collision by the name of the unique key in the error text. The constraint
// has to keep this name in the database, or Registrar would report the collision instead of trying
// again.
bool numeroRepetido(const std::exception& e)
{
    return QString::fromUtf8(e.what()).contains(QStringLiteral("UK_CADCLIENTESCOMOD_NUM"), Qt::CaseInsensitive);
}

} // namespace

QString PastaDadosVesk(const QString& hostBanco)
{
    // Exactly these two spellings select the local folder; another form such as "LOCALHOST" goes
    // on to the configuration file.
    if (hostBanco == QLatin1String("localhost") || hostBanco == QLatin1String("Localhost"))
        return paths::map(QStringLiteral("C:\\Temp\\Dados Tovaldine"));
    const IniFile ini(shell::ArquivoConfiguracaoOrlavo());
    const QString pasta = ini.readString(QStringLiteral("Vesk"), QStringLiteral("PastaDados")).trimmed();
    // A setting that is missing or holds only blanks falls back to the default folder; either way
    // the Windows path goes through paths::map.
    return paths::map(pasta.isEmpty() ? QStringLiteral("C:\\Vesk80\\Dados") : pasta);
}

QString ArquivoPdfNFe(const QString& pastaDados, int numeroNFe)
{
    if (numeroNFe < 1) return {};
    return paths::fileInFolder(pastaDados + QStringLiteral("/3_XML_PDF_NFe"),
                               QStringLiteral("NFe%1.pdf").arg(numeroNFe));
}

// Only stores the connection and the customer and installs the hook on the loans dataset. Nothing
// is read until Abrir.
ComodatoCliente::ComodatoCliente(db::Connection& principal, int codCliente)
    : conn_(principal), cod_(codCliente), comodatos_(std::make_unique<db::Query>(&principal))
{
    comodatos_->Name = QStringLiteral("QyCadClientesComodTovaldine");
    // A seller's name typed in the grid brings its code along.
    comodatos_->BeforePost = [this](db::Dataset& ds) {
        // Both pairs are resolved on each post of this dataset, whichever column was edited. A
        // name found in the seller list sets its code; an empty or unknown name clears it, so an
        // old code does not stay beside a changed name. Registrar posts through its own query and
        // sets the codes itself.
        for (const auto& [id, nome] : {std::pair{"IDVENDEDORLEVACONSIG", "VENDEDORLEVACONSIG"},
                                        std::pair{"IDVENDEDORDEVOLVE", "VENDEDORDEVOLVE"}}) {
            const QString n = ds.FieldByName(QLatin1String(nome)).AsString().trimmed();
            const auto cod = CodigoVendedor(n);
            if (cod)
                ds.FieldByName(QLatin1String(id)).AsInteger(*cod);
            else
                ds.FieldByName(QLatin1String(id)).Clear();
        }
    };
}

ComodatoCliente::~ComodatoCliente() = default;

// Exact, case-sensitive comparison with the list loaded by Abrir, whose names are already trimmed.
// If two sellers share a name, the first one in the list is returned.
std::optional<int> ComodatoCliente::CodigoVendedor(const QString& nome) const
{
    if (nome.trimmed().isEmpty()) return std::nullopt;
    for (const auto& v : vendedores_)
        if (v.nome == nome.trimmed()) return v.codigo;
    return std::nullopt;
}

void ComodatoCliente::auditar(const QString& operacao)
{
    shell::GravarOpSistema(conn_, ModuloComodato, operacao, shell::UsuarioLogado, shell::ObterNomeComputador().toUpper());
}

// The product under the grid's cursor, used in the audit texts; empty when the dataset is closed
// or has no loans.
QString ComodatoCliente::produtoAtual()
{
    if (!comodatos_->Active() || comodatos_->IsEmpty()) return {};
    return comodatos_->FieldByName(QStringLiteral("PRODUTO")).AsString().trimmed();
}

void ComodatoCliente::lerObservacao()
{
    db::Query q(&conn_);
    AbrirDoCliente(q, QStringLiteral("*"), QStringLiteral("CadClientesComodObsTovaldine"), cod_);
    // Cleared before the emptiness test, so a customer without a row ends with no value instead of
    // the one read earlier.
    obs_.reset();
    if (q.IsEmpty()) return;
    obs_ = ObservacaoComodato{q.FieldByName(QStringLiteral("OBSERVACAO")).AsString().trimmed(),
                              q.FieldByName(QStringLiteral("QTDEPCTS")).AsString().trimmed(),
                              q.FieldByName(QStringLiteral("ASSINADO")).AsBoolean()};
}

void ComodatoCliente::lerTexto()
{
    db::Query q(&conn_);
    AbrirDoCliente(q, QStringLiteral("Texto"), QStringLiteral("CadClientesComodTexto"), cod_);
    // Kept untrimmed, as GravarTexto also stores the text exactly as it is given.
    texto_ = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("Texto")).AsString();
}

void ComodatoCliente::RecarregarProdutos()
{
    db::Query q(&conn_);
    q.SQL().Add(QStringLiteral("SELECT Produto FROM CadProdComodTovaldine ORDER BY IDPK"));
    q.Open();
    produtos_.clear();
    for (q.First(); !q.Eof(); q.Next()) {
        QApplication::processEvents();
        produtos_ << q.FieldByName(QStringLiteral("Produto")).AsString().trimmed();
    }
}

void ComodatoCliente::ReabrirComodatos()
{
    // The position is kept as a record number and limited to the new count. With the cursor on row
    // 5 of 5, deleting that loan leaves four, so min(5, 4) selects row 4; deleting row 3 of 5
    // stays on row 3, which is now the following loan. A dataset that was closed has no position
    // to restore.
    const int volta = comodatos_->Active() ? comodatos_->RecNo() : 0;
    comodatos_->Close();
    comodatos_->SQL().Clear();
    comodatos_->SQL().Add(QStringLiteral("SELECT * FROM CadClientesComodTovaldine"));
    comodatos_->SQL().Add(QStringLiteral("WHERE CodCliente = :Par0"));
    comodatos_->SQL().Add(QStringLiteral("ORDER BY NumLancamento"));
    comodatos_->Params(0).AsInteger(cod_);
    comodatos_->Open();
    if (volta > 0 && !comodatos_->IsEmpty()) comodatos_->SetRecNo(std::min(volta, comodatos_->RecordCount()));
}

void ComodatoCliente::Abrir()
{
    db::Query c(&conn_);
    AbrirDoCliente(c, QStringLiteral("Nome"), QStringLiteral("CadClientes"), cod_);
    // A customer that is not found leaves the name empty and the loading goes on.
    nome_ = c.IsEmpty() ? QString() : c.FieldByName(QStringLiteral("Nome")).AsString().trimmed();
    lerObservacao();
    lerTexto();
    RecarregarProdutos();
    db::Query v(&conn_);
    v.SQL().Add(QStringLiteral("SELECT CodVendedor, Vendedor FROM CadVendedoresTovaldine ORDER BY Vendedor"));
    v.Open();
    vendedores_.clear();
    for (v.First(); !v.Eof(); v.Next())
        vendedores_.push_back({v.FieldByName(QStringLiteral("CodVendedor")).AsInteger(),
                               v.FieldByName(QStringLiteral("Vendedor")).AsString().trimmed()});
    // Opened last, when the seller list consulted by BeforePost is already in place.
    ReabrirComodatos();
}

void ComodatoCliente::Fechar()
{
    comodatos_->Close();
}

std::optional<int> ComodatoCliente::Registrar(const EntradaComodato& e, const QDate& hoje)
{
    // All checks and conversions come before the transaction, so refused input writes neither a
    // loan nor an audit row. These five boxes are required; the dates, the sellers and the request
    // may stay empty.
    for (const QString* t : {&e.quantidade, &e.produto, &e.marca, &e.voltagem, &e.valor})
        if (t->trimmed().isEmpty()) {
            ShowMessage(MensagemCampos);
            return std::nullopt;
        }
    const auto quantidade = shell::ConverterNumero(e.quantidade);
    if (!quantidade) return std::nullopt;
    const auto valor = shell::ConverterNumero(e.valor);
    if (!valor) return std::nullopt;
    // Two optionals are nested here: an empty outer one means the text could not be read and ends
    // the registration, while an empty inner one means no date was given and is stored as null.
    const auto entrega = shell::ConverterDataOpcional(e.dtEntregaConsig);
    if (!entrega) return std::nullopt;
    const auto devolucao = shell::ConverterDataOpcional(e.dtDevolucaoConsig);
    if (!devolucao) return std::nullopt;
    const auto retorno = shell::ConverterDataOpcional(e.dtRetornoComodato);
    if (!retorno) return std::nullopt;
    const QString produto = e.produto.trimmed();

    // Each pass is a complete attempt with its own transaction. If the highest number is 7 and two
    // workstations both read 8, one insert is accepted and the other fails on the unique key; its
    // next pass finds 8 as the highest and takes 9.
    for (int tentativa = 1;; ++tentativa) {
        try {
            const int numero = db::EmTransacao(conn_, [&] {
                auditar(QStringLiteral("CADASTROU COMODATO - CLIENTE ") + nome_ + QStringLiteral(" - PRODUTO ") + produto);
                // The next number within the customer; the unique key on
                // (CODCLIENTE, NUMLANCAMENTO) refuses a number another
                // workstation took meanwhile, and the insert is tried again.
                db::Query n(&conn_);
                // A customer without loans gives 0 + 1, so numbering starts at 1. Gaps are not
                // filled: with 1, 2 and 4 stored, the next number is 5.
                n.SQL().Add(QStringLiteral("SELECT COALESCE(MAX(NumLancamento), 0) + 1 FROM CadClientesComodTovaldine"));
                n.SQL().Add(QStringLiteral("WHERE CodCliente = :Par0"));
                n.Params(0).AsInteger(cod_);
                n.Open();
                const int proximo = n.Fields(0).AsInteger();

                db::Query q(&conn_);
                q.Name = QStringLiteral("QyCadClientesComodTovaldine");
                // Asking for key -1 gives a dataset to append to without loading the existing
                // loans.
                q.SQL().Add(QStringLiteral("SELECT * FROM CadClientesComodTovaldine WHERE IDPK = -1"));
                q.Open();
                q.Append();
                q.FieldByName(QStringLiteral("CODCLIENTE")).AsInteger(cod_);
                q.FieldByName(QStringLiteral("NUMLANCAMENTO")).AsInteger(proximo);
                q.FieldByName(QStringLiteral("QUANTIDADE")).AsCurrency(*quantidade);
                // Texts are trimmed before they are cut, so surrounding blanks do not use up the
                // length: a voltage typed as "  220V  " is stored as "220V".
                q.FieldByName(QStringLiteral("PRODUTO")).AsString(produto.left(54));
                q.FieldByName(QStringLiteral("MARCA")).AsString(e.marca.trimmed().left(24));
                q.FieldByName(QStringLiteral("VOLTAGEM")).AsString(e.voltagem.trimmed().left(8));
                q.FieldByName(QStringLiteral("VALOR")).AsCurrency(*valor);
                q.FieldByName(QStringLiteral("DTCRIACAO")).AsDate(hoje);
                definirData(q.FieldByName(QStringLiteral("DTENTREGACONSIG")), *entrega);
                definirData(q.FieldByName(QStringLiteral("DTDEVOLUCAOCONSIG")), *devolucao);
                definirData(q.FieldByName(QStringLiteral("DTRETORNOCOMODATO")), *retorno);
                // Code and name are written as a pair; when no seller was chosen, both fields are
                // left alone.
                if (e.vendedorLeva) {
                    q.FieldByName(QStringLiteral("IDVENDEDORLEVACONSIG")).AsInteger(e.vendedorLeva->codigo);
                    q.FieldByName(QStringLiteral("VENDEDORLEVACONSIG")).AsString(e.vendedorLeva->nome.left(54));
                }
                if (e.vendedorDevolve) {
                    q.FieldByName(QStringLiteral("IDVENDEDORDEVOLVE")).AsInteger(e.vendedorDevolve->codigo);
                    q.FieldByName(QStringLiteral("VENDEDORDEVOLVE")).AsString(e.vendedorDevolve->nome.left(54));
                }
                q.FieldByName(QStringLiteral("SOLICITACAO")).AsString(e.solicitacao.trimmed().left(32));
                q.Post();
                return proximo;
            });
            // The insert went through another dataset, so the one behind the grid has to be
            // reopened to see it. Reopening restores the old position, and Locate then moves to
            // the new loan.
            ReabrirComodatos();
            comodatos_->Locate(QStringLiteral("NUMLANCAMENTO"), {db::Value(numero)});
            return numero;
        } catch (const std::exception& ex) {
            if (tentativa < TentativasNumeracao && numeroRepetido(ex)) continue;
            messages().error(QString::fromUtf8(ex.what()));
            return std::nullopt;
        }
    }
}

bool ComodatoCliente::GravarObservacao(const ObservacaoComodato& o)
{
    // A blank observation ends here without a message, even when the package count or the signed
    // mark was filled in.
    if (o.observacao.trimmed().isEmpty()) return false;
    const bool gravou = GravarEmTransacao(conn_, [&] {
        const QString produto = produtoAtual();
        db::Query q(&conn_);
        q.Name = QStringLiteral("QyCadClientesComodObsTovaldine");
        q.SQL().Add(QStringLiteral("SELECT * FROM CadClientesComodObsTovaldine WHERE CodCliente = :Par0"));
        q.Params(0).AsInteger(cod_);
        q.Open();
        // An existing row is edited and a missing one appended, which keeps the customer to a
        // single observation row. The customer code is needed only on a new row.
        if (!q.IsEmpty()) {
            auditar(QStringLiteral("ALTEROU OBS - CLIENTE ") + nome_ + QStringLiteral(" - PRODUTO ") + produto);
            q.Edit();
        } else {
            auditar(QStringLiteral("CADASTROU OBS - CLIENTE ") + nome_ + QStringLiteral(" - PRODUTO ") + produto);
            q.Append();
            q.FieldByName(QStringLiteral("CODCLIENTE")).AsInteger(cod_);
        }
        q.FieldByName(QStringLiteral("OBSERVACAO")).AsString(o.observacao.trimmed().left(120));
        q.FieldByName(QStringLiteral("QTDEPCTS")).AsString(o.qtdePcts.trimmed().left(8));
        q.FieldByName(QStringLiteral("ASSINADO")).AsBoolean(o.assinado);
        q.Post();
    });
    if (!gravou) return false;
    // Read back from the table because the texts were trimmed and cut to 120 and 8 characters on
    // their way there.
    lerObservacao();
    return true;
}

bool ComodatoCliente::ExcluirSelecionado()
{
    if (!comodatos_->Active() || comodatos_->IsEmpty()) return false;
    if (!Confirmacao(QStringLiteral("Confirma a Exclusão do Registro?"))) return false;
    // Key and product are taken from the grid's current row before anything is written; the
    // deletion itself goes by key, independent of the cursor.
    const QString produto = produtoAtual();
    const int idpk = comodatos_->FieldByName(QStringLiteral("IDPK")).AsInteger();
    const bool gravou = GravarEmTransacao(conn_, [&] {
        auditar(QStringLiteral("EXCLUIU COMODATO - CLIENTE ") + nome_ + QStringLiteral(" - PRODUTO ") + produto);
        db::Query q(&conn_);
        // The customer code is a second condition, so the statement cannot remove another
        // customer's loan.
        q.SQL().Add(QStringLiteral("DELETE FROM CadClientesComodTovaldine WHERE IDPK = :Par0 AND CodCliente = :Par1"));
        q.Params(0).AsInteger(idpk);
        q.Params(1).AsInteger(cod_);
        q.ExecSQL();
    });
    if (!gravou) return false;
    ReabrirComodatos();
    return true;
}

bool ComodatoCliente::GravarTexto(const QString& texto)
{
    try {
        db::Query q(&conn_);
        q.Name = QStringLiteral("QyCadClientesComodTexto");
        q.SQL().Add(QStringLiteral("SELECT * FROM CadClientesComodTexto WHERE CodCliente = :Par0"));
        q.Params(0).AsInteger(cod_);
        q.Open();
        if (q.IsEmpty()) {
            q.Append();
            q.FieldByName(QStringLiteral("CODCLIENTE")).AsInteger(cod_);
        } else {
            q.Edit();
        }
        q.FieldByName(QStringLiteral("TEXTO")).AsString(texto);
        q.Post();
    } catch (const std::exception& ex) {
        messages().error(QString::fromUtf8(ex.what()));
        return false;
    }
    // The cached copy changes only once the post has succeeded, so after a failure TextoContrato
    // still returns the earlier text.
    texto_ = texto;
    return true;
}

QStringList ComodatoCliente::GerarContrato(const DadosFirmaContrato& firma)
{
    ClienteContrato c;
    c.codCliente = cod_;
    db::Query q(&conn_);
    AbrirDoCliente(q, QStringLiteral("*"), QStringLiteral("CadClientes"), cod_);
    // Gives an empty text when the query found no row, so a customer without a CadClientesEnt
    // record still gets a contract, with blanks in that address.
    auto t = [](db::Query& ds, const char* campo) {
        return ds.IsEmpty() ? QString() : ds.FieldByName(QLatin1String(campo)).AsString().trimmed();
    };
    c.nome = t(q, "NOME");
    c.tipo = t(q, "TIPO");
    c.cpfCnpj = t(q, "CPF_CNPJ");
    c.enderecoNF = t(q, "ENDERECO_NF");
    c.numeroNF = t(q, "NUMERO_NF");
    c.cepNF = t(q, "CEP_NF");
    c.bairroNF = t(q, "BAIRRO_NF");
    c.cidadeNF = t(q, "CIDADE_NF");
    c.ufNF = t(q, "UF_NF");
    // This second address is printed after the first clause, where the contract lists the place of
    // the equipment; the _NF fields above go into the paragraph that identifies the customer.
    db::Query ent(&conn_);
    AbrirDoCliente(ent, QStringLiteral("*"), QStringLiteral("CadClientesEnt"), cod_);
    c.endereco = t(ent, "ENDERECO");
    c.numero = t(ent, "NUMERO");
    c.cep = t(ent, "CEP");
    c.bairro = t(ent, "BAIRRO");
    c.cidade = t(ent, "CIDADE");
    c.uf = t(ent, "UF");
    c.ddd1 = t(ent, "DDD1");
    c.fone1 = t(ent, "FONE1");
    return GerarContratoComodato(c, firma);
}

bool ComodatoCliente::Imprimir(ui::TextReport& rd, const QStringList& texto, const DadosFirmaContrato& firma,
                               const QDate& hoje)
{
    try {
        ImpressaoContrato d;
        d.texto = texto;
        // The package count reaches the paper only when the contract text is blank; imprimirVia
        // then builds a reminder around it.
        d.qtdePcts = obs_ ? obs_->qtdePcts : QString();
        d.hoje = hoje;
        db::Query c(&conn_);
        AbrirDoCliente(c, QStringLiteral("Nome, Tipo, CPF_CNPJ"), QStringLiteral("CadClientes"), cod_);
        if (!c.IsEmpty()) {
            d.nomeCliente = c.FieldByName(QStringLiteral("Nome")).AsString().trimmed();
            d.tipoCliente = c.FieldByName(QStringLiteral("Tipo")).AsString().trimmed();
            d.cpfCnpj = c.FieldByName(QStringLiteral("CPF_CNPJ")).AsString().trimmed();
        }
        db::Query& l = *comodatos_;
        if (l.Active() && !l.IsEmpty()) {
            // Read before the loop moves the cursor, so the first copy takes its date from the
            // loan selected in the grid.
            d.dataPrimeiraVia = regional::emptyToNull(l.FieldByName(QStringLiteral("DTENTREGACONSIG")).AsDate());
            // The loop walks the same dataset the grid shows, so the position is noted here and
            // put back afterwards.
            const int volta = l.RecNo();
            for (l.First(); !l.Eof(); l.Next())
                d.itens.push_back({textoQuantidade(l.FieldByName(QStringLiteral("QUANTIDADE")).AsCurrency()),
                                   l.FieldByName(QStringLiteral("PRODUTO")).AsString().trimmed(),
                                   l.FieldByName(QStringLiteral("MARCA")).AsString().trimmed(),
                                   l.FieldByName(QStringLiteral("VOLTAGEM")).AsString().trimmed(),
                                   l.FieldByName(QStringLiteral("VALOR")).AsCurrency()});
            l.SetRecNo(volta);
        }
        // QImage stays null for a file it cannot load, and the contract is then printed without a
        // logo.
        if (!firma.arquivoLogo.isEmpty()) d.logo = QImage(firma.arquivoLogo);
        ImprimirContratoComodato(rd, d, firma);
    } catch (const std::exception&) {
        ShowMessage(QStringLiteral("Não foi possível executar a operação!"));
        return false;
    }
    return true;
}

bool ComodatoCliente::VisualizarNF(const QString& pastaDados, const std::function<bool(const QString&)>& abrir)
{
    if (!comodatos_->Active() || comodatos_->IsEmpty()) return false;
    const int numero = comodatos_->FieldByName(QStringLiteral("NUMERONFE")).AsInteger();
    const QString arquivo = ArquivoPdfNFe(pastaDados, numero);
    // No loan, no usable invoice number and no file on disk all end in false without a message;
    // past this point the result is that of the callback.
    if (arquivo.isEmpty() || !QFileInfo::exists(arquivo)) return false;
    return abrir(arquivo);
}

} // namespace orlavo::clientes
