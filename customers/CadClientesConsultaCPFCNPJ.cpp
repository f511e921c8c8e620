/*
 * Looks up a taxpayer in the tax authority's register from the boxes of the open customer
 * register, and writes the result into CadClientes. SpeedButton1Click checks the boxes, settles
 * which certificate to use, sends the query and prints the reply; a named taxpayer is kept in
 * contribuinte_ and enables SpeedButton2. SpeedButton2Click hands that taxpayer to
 * GravarContribuinteComoCliente, then reopens the customer dataset and places it on the stored
 * row. A query must therefore succeed before anything can be stored, and both steps need the
 * register form to be open.
 */
#include "customers/CadClientesConsultaCPFCNPJ.h"

#include "customers/CadClientes.h"
#include "db/Query.h"
#include "db/Transacao.h"
#include "platform/Excecao.h"
#include "platform/Messages.h"
#include "platform/ProtectedSettings.h"
#include "platform/Regional.h"
#include "shell/Comum.h"
#include "shell/EmpresaPadrao.h"
#include "shell/ModuloDados.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orlavo::clientes {

namespace {

const QString Modulo = QStringLiteral("Cadastro de Clientes");

// A date that reads 30/12/1899 (the empty date) counts as not set.
bool definida(const QDate& d) { return d.isValid() && d != QDate(1899, 12, 30); }

// Two prompts, and giving up either one yields nullopt. An empty password that was confirmed is
// not a cancellation: it is returned with the file, since only a missing optional stops here.
std::optional<CertificadoEscolhido> escolherPorDialogo(QWidget* pai)
{
    const QString arquivo = QFileDialog::getOpenFileName(pai, QStringLiteral("Certificado Digital"), QString(),
                                                         QStringLiteral("Certificado A1 (*.pfx *.p12)"));
    if (arquivo.isEmpty()) return std::nullopt;
    const std::optional<QString> senha =
        messages().input(QStringLiteral("Certificado Digital"), QStringLiteral("Senha do certificado:"), QString(), true);
    if (!senha) return std::nullopt;
    return CertificadoEscolhido{arquivo, *senha};
}

// Throws instead of returning null, so the caller gets a usable reference. Call it inside a try,
// as SpeedButton2Click does; SpeedButton1Click tests the pointer itself because that test comes
// before its try block.
TCadClientesForm1& registro()
{
    auto* r = qobject_cast<TCadClientesForm1*>(CadClientesForm1.data());
    if (!r) throw Exception(QStringLiteral("O cadastro de clientes não está aberto."));
    return *r;
}

bool preenchida(const QLineEdit* e) { return !caixaVazia(e->text()); }

} // namespace

QStringList LinhasConsultaCadastro(const consultas::RetornoConsultaCadastro& r, bool& encontrado)
{
    // Cleared first so that both early returns below report "not found", whatever the caller
    // passed in.
    encontrado = false;
    if (r.infCad.isEmpty()) return {};
    const consultas::CadastroContribuinte& c = r.infCad.first();
    // An entry without a name is not a taxpayer to store: the memo gets just the reply's reason
    // text, and encontrado stays false.
    if (c.xNome.trimmed().isEmpty()) return {r.xMotivo};
    QStringList l;
    l << QStringLiteral("Nome/Razão Social: ") + c.xNome;
    if (!c.xFant.isEmpty()) l << QStringLiteral("Nome de Fantasia: ") + c.xFant;
    l << QStringLiteral("Endereço: ") + c.xLgr + QStringLiteral(", ") + c.nro.trimmed();
    if (!c.xCpl.trimmed().isEmpty()) l << QStringLiteral("Complemento: ") + c.xCpl.trimmed();
    l << QStringLiteral("Bairro: ") + c.xBairro << QStringLiteral("Município: ") + c.xMun
      << QStringLiteral("Código do Município: ") + c.cMun << QStringLiteral("Cep: ") + c.CEP
      << QStringLiteral("Insc. Estadual: ") + c.IE << QStringLiteral("Insc. Estadual Atual: ") + c.IEAtual
      << QStringLiteral("Insc. Estadual Única: ") + c.IEUnica << QStringLiteral("UF: ") + c.UF
      << QStringLiteral("CNAE: ") + c.CNAE << QStringLiteral("Regime Tributário: ") + c.xRegApur;
    // The three dates are optional lines. A dBaixa of 30/12/1899 or an invalid date prints
    // nothing, so the memo shows no closing date for a company that has none.
    if (definida(c.dBaixa)) l << QStringLiteral("Data da Baixa: ") + regional::formatDate(c.dBaixa);
    if (definida(c.dUltSit)) l << QStringLiteral("Data da Última Atualização: ") + regional::formatDate(c.dUltSit);
    if (definida(c.dIniAtiv)) l << QStringLiteral("Data do Início das Atividades: ") + regional::formatDate(c.dIniAtiv);
    l << QString();
    // Zero prints "não habilitada" and a positive value "habilitada"; a negative one prints
    // neither, leaving the blank line above as the last. The status does not affect encontrado, so
    // a company that is not enabled can still be stored.
    if (c.cSit == 0) l << QStringLiteral("** EMPRESA NÃO HABILITADA **");
    else if (c.cSit > 0) l << QStringLiteral("** EMPRESA HABILITADA **");
    encontrado = true;
    return l;
}

int GravarContribuinteComoCliente(db::Connection& c, const QString& documento, bool cpf,
                                  const consultas::CadastroContribuinte& t)
{
    // The search, the audit entry and the write share one transaction, so a failing INSERT or
    // UPDATE does not leave an audit entry for a change that never happened. The lambda's return
    // value becomes the function's result.
    return db::EmTransacao(c, [&] {
        db::Query busca(&c);
        // The ordering settles duplicates: if codes 12 and 40 both carry the document, 12 is the
        // one updated, and 40 is left as it is.
        busca.SQL().SetText(QStringLiteral("SELECT CODCLIENTE, NOME FROM CadClientes WHERE CPF_CNPJ = :Doc "
                                           "ORDER BY CODCLIENTE"));
        busca.ParamByName("Doc").AsString(documento);
        busca.Open();
        const bool existe = !busca.IsEmpty();
        int cod = existe ? busca.FieldByName("CODCLIENTE").AsInteger() : 0;
        // Read before the UPDATE replaces NOME, so the audit entry names the customer as it was
        // known until now. A new customer is audited under the taxpayer's name instead.
        const QString nomeAtual = existe ? busca.FieldByName("NOME").AsString().trimmed() : QString();
        busca.Close();
        shell::GravarOpSistema(c, Modulo,
                               existe ? QStringLiteral("ALTEROU CADASTRO - CLIENTE ") + nomeAtual
                                      : QStringLiteral("CADASTRO NOVO - CLIENTE ") + t.xNome,
                               shell::UsuarioLogado, shell::ObterNomeComputador().toUpper());

        // Texts are cut to the columns' widths, as the register's fields keep them.
        QList<std::pair<QString, db::Value>> valores = {
            {"NOME", t.xNome.left(54)},         {"INSCESTADUAL", t.IE.left(16)},
            {"UF_NF", t.UF.left(2)},            {"CEP_NF", t.CEP.left(8)},
            {"ENDERECO_NF", t.xLgr.left(50)},   {"NUMERO_NF", t.nro.trimmed().left(8)},
            {"COMPLEMENTO_NF", t.xCpl.trimmed().left(24)}, {"BAIRRO_NF", t.xBairro.left(24)},
            {"CIDADE_NF", t.xMun.left(24)}};
        bool codigoOk = false;
        // The code arrives as text but is stored as a number: "3550308" becomes 3550308. Text that
        // does not convert, including an empty one, stores an empty value rather than the 0 that
        // toInt returns on failure.
        const int codMun = t.cMun.toInt(&codigoOk);
        valores.append({"CODMUNICIPIO_NF", codigoOk ? db::Value(codMun) : db::Value()});
        // Added only when the reply has a trade name, so an update without one keeps the FANTASIA
        // already on the customer. The other columns are overwritten even when the reply's text is
        // empty.
        if (!t.xFant.isEmpty()) valores.append({"FANTASIA", t.xFant.left(40)});

        db::Query q(&c);
        // The names in valores serve as both column and parameter names, in the UPDATE and in the
        // INSERT. A column added to that list reaches both statements and is bound by the loop
        // below with no other change.
        QStringList nomes;
        for (const auto& [nome, _] : valores) nomes << nome;
        if (existe) {
            QStringList sets;
            for (const QString& n : nomes) sets << n + " = :" + n;
            q.SQL().SetText("UPDATE CadClientes SET " + sets.join(", ") + " WHERE CODCLIENTE = :Cod");
            q.ParamByName("Cod").AsInteger(cod);
        } else {
            // The literal ends in ":" to prefix the first name, and the join supplies the rest:
            // NOME and UF_NF would give ":TIPO, :NOME, :UF_NF". CPF_CNPJ and TIPO are set here and
            // not in valores, so an update never touches them.
            q.SQL().SetText("INSERT INTO CadClientes (CPF_CNPJ, TIPO, " + nomes.join(", ") + ") VALUES (:CPF_CNPJ, :TIPO, :"
                            + nomes.join(", :") + ") RETURNING CODCLIENTE");
            q.ParamByName("CPF_CNPJ").AsString(documento);
            q.ParamByName("TIPO").AsString(cpf ? QStringLiteral("F") : QStringLiteral("J"));
        }
        for (const auto& [nome, valor] : valores) q.ParamByName(nome).SetValue(valor);
        q.ExecSQL();
        // A new customer's code exists only after the INSERT, which hands it back through
        // RETURNING; it has to be read before Close.
        if (!existe) cod = q.FieldByName("CODCLIENTE").AsInteger();
        q.Close();
        return cod;
    });
}

TCadClientesConsultaCPFCNPJForm1::TCadClientesConsultaCPFCNPJForm1(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Consultar CPF/CNPJ"));
    resize(560, 460);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Funciona plenamente para consultas na Sefaz/SP. Para outras UFs não está "
                                       "disponível ou existem problemas."),
                        this);
    Label1->setWordWrap(true);
    layout->addWidget(Label1);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    layout->addWidget(Memo1);
    auto* botoes = new QHBoxLayout;
    SpeedButton1 = new QPushButton(QStringLiteral("Consultar"), this);
    SpeedButton2 = new QPushButton(QStringLiteral("Atualizar Cadastro"), this);
    botoes->addWidget(SpeedButton1);
    botoes->addWidget(SpeedButton2);
    layout->addLayout(botoes);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    // Nothing to store yet; a successful query is what turns this button on.
    SpeedButton2->setEnabled(false);
    telas::FecharComEsc(this);
    visual::AplicarVisualCRM(this);
}

void TCadClientesConsultaCPFCNPJForm1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TCadClientesConsultaCPFCNPJForm1::FormShow()
{
    // Runs at each showing, so a reused dialog starts with an empty memo and with storing blocked
    // until a new query finds a taxpayer.
    Memo1->clear();
    SpeedButton2->setEnabled(false);
}

void TCadClientesConsultaCPFCNPJForm1::SpeedButton1Click()
{
    TCadClientesForm1* reg = qobject_cast<TCadClientesForm1*>(CadClientesForm1.data());
    if (!reg) {
        messages().error(QStringLiteral("O cadastro de clientes não está aberto."));
        return;
    }
    const bool temCpf = preenchida(reg->MaskEdit2), temCnpj = preenchida(reg->MaskEdit3);
    if (!temCpf && !temCnpj) {
        ShowMessage(QStringLiteral("É necessário preencher o CPF ou CNPJ"));
        return;
    }
    const QString uf = reg->NF.UF->text().trimmed().toUpper();
    if (uf.isEmpty()) {
        ShowMessage(QStringLiteral("É necessário preencher a UF"));
        return;
    }
    // The previous result is dropped before the new attempt. A cancelled certificate choice, an
    // error or an empty reply then leaves nothing to store, instead of the taxpayer from an
    // earlier query.
    SpeedButton2->setEnabled(false);
    contribuinte_.reset();

    consultas::ConfiguracaoConsultaCadastro config = consultas::ConfiguracoesConsultaCadastro(uf);
    const QString instalado =
        shell::ExtrairCampo(shell::campo_empresa::CertificadoDigital, QStringLiteral("|"), shell::DadosEmpresaPadrao);
    // A field that is filled and differs from "2" takes file and password from the settings; an
    // empty field or "2" asks the user. EscolherCertificado, when set, replaces the dialogs.
    if (!instalado.isEmpty() && instalado != QLatin1String("2")) {
        // The company's installed certificate: its file and password are settings.
        config.ArquivoCertificado = ProtectedSettings::get(QStringLiteral("CertificadoArquivo")).trimmed();
        config.SenhaCertificado =
            ProtectedSettings::get(QStringLiteral("CertificadoSenha"), shell::SenhaCertEmpresaPadrao);
    } else {
        const std::optional<CertificadoEscolhido> escolhido =
            EscolherCertificado ? EscolherCertificado(this) : escolherPorDialogo(this);
        if (!escolhido) return;
        config.ArquivoCertificado = escolhido->arquivo;
        config.SenhaCertificado = escolhido->senha;
    }

    consultas::PedidoConsultaCadastro pedido;
    pedido.UF = uf;
    // The query gets the document without punctuation, while SpeedButton2Click passes the box text
    // as it stands, because CPF_CNPJ is compared in its formatted form.
    if (temCpf) pedido.CPF = shell::RemoverPontuacao(reg->MaskEdit2->text());
    if (temCnpj) pedido.CNPJ = shell::RemoverPontuacao(reg->MaskEdit3->text());
    try {
        const consultas::RetornoConsultaCadastro r = consultas::CriarConsultaCadastroSefaz(config)->Consultar(pedido);
        bool encontrado = false;
        const QStringList linhas = LinhasConsultaCadastro(r, encontrado);
        // Lines are appended, so the replies of successive queries stack up in the memo until the
        // next showing clears it.
        for (const QString& l : linhas) Memo1->appendPlainText(l);
        if (encontrado) {
            contribuinte_ = r.infCad.first();
            SpeedButton2->setEnabled(true);
        }
    } catch (const std::exception& e) {
        messages().error(QStringLiteral("Não foi possível consultar o CPF/CNPJ") + QStringLiteral("\r\n")
                         + MensagemDaExcecao(e));
    }
}

void TCadClientesConsultaCPFCNPJForm1::SpeedButton2Click()
{
    if (!contribuinte_) return;
    try {
        TCadClientesForm1& reg = registro();
        // One customer per run: the CNPJ when both boxes are filled.
        const bool porCnpj = preenchida(reg.MaskEdit3);
        if (!porCnpj && !preenchida(reg.MaskEdit2)) return;
        const QString documento = porCnpj ? reg.MaskEdit3->text() : reg.MaskEdit2->text();
        const int cod = GravarContribuinteComoCliente(*shell::MD->ZConnection1, documento, !porCnpj, *contribuinte_);
        // The customer was written through a separate query, so the register's dataset must be
        // reopened before Locate can find a new code or show changed values. Navegar and
        // CarregaPageControl come last, once the dataset stands on that row.
        db::Query& cli = *shell::MD->QyCadClientes;
        cli.Close();
        cli.Open();
        cli.Locate("CODCLIENTE", {cod});
        reg.Navegar();
        reg.CarregaPageControl();
    } catch (const std::exception& e) {
        messages().error(MensagemDaExcecao(e));
        // Skips accept, so the dialog stays open after an error. If the reload is what failed, the
        // customer is already stored, and a second click finds it by document and updates it.
        return;
    }
    accept();
}

} // namespace orlavo::clientes
