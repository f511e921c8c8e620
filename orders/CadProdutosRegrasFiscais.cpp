/*
 * Moves one fiscal rule at a time between the dialog's controls and CadastroRegrasFiscais, which
 * does the reading, checking and writing. ids_ and posicao_ hold the browsing state: CarregarRegra
 * shows the rule at that position, and the next and previous handlers move it first. FNovo marks a
 * form filled for a rule not yet stored and decides whether saving passes an ID. Saving runs
 * lerTela, validar and gravar in that order, then re-reads the IDs so that the stored rule is the
 * one shown.
 */
#include "orders/CadProdutosRegrasFiscais.h"

#include "orders/RegrasFiscaisST.h"

#include "platform/Messages.h"
#include "platform/Regional.h"
#include "shell/uVisualCRM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orlavo::fiscal {

namespace {

QComboBox* lista(const QStringList& itens, QWidget* pai)
{
    auto* c = new QComboBox(pai);
    c->addItems(itens);
    // Filling an empty combo box makes Qt select its first item; without this reset an untouched
    // list would be read back as that item's code.
    c->setCurrentIndex(-1);
    return c;
}

QLineEdit* caixa(QWidget* pai, int maximo = 0, bool maiusculas = true)
{
    auto* e = new QLineEdit(pai);
    if (maximo > 0)
        e->setMaxLength(maximo);
    // textEdited fires for typing but not for setText, so the handler does not call itself, and
    // values loaded by mostrar are shown in the case they came in.
    if (maiusculas)
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            if (t != t.toUpper()) {
                // setText sends the cursor to the end. With "AC" and the cursor after A, typing b
                // gives "AbC" at position 2, and restoring 2 lets typing go on in the middle.
                const int pos = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(pos);
            }
        });
    return e;
}

QLineEdit* caixaData(QWidget* pai)
{
    auto* e = new QLineEdit(pai);
    // With a mask, text() keeps the separators, so a date left blank is read as "//" and not as an
    // empty string.
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    return e;
}

// No selection becomes an empty code, so codigoDoItem is asked only about the text of a chosen
// item.
QString codigo(const QComboBox* c) { return c->currentIndex() < 0 ? QString() : codigoDoItem(c->currentText()); }

void selecionar(QComboBox* c, const QString& cod)
{
    QStringList itens;
    for (int i = 0; i < c->count(); ++i)
        itens << c->itemText(i);
    c->setCurrentIndex(indiceDoCodigo(itens, cod));
}

} // namespace

TCadProdutosRegrasFiscaisForm1::TCadProdutosRegrasFiscaisForm1(db::Connection* conn, QWidget* parent, QDate hoje)
    : QDialog(parent), cadastro_(std::make_unique<CadastroRegrasFiscais>(conn)), hoje_(hoje)
{
    setWindowTitle(QStringLiteral("Regras Fiscais"));
    auto* layout = new QVBoxLayout(this);

    auto* ident = new QGroupBox(QStringLiteral("Identificação da Regra"), this);
    auto* fi = new QFormLayout(ident);
    // The items come from the database, so this list stays empty until the read at the end of the
    // constructor.
    ClassificacaoST = lista({}, ident);
    SituacaoST = lista(itensSituacaoST(), ident);
    UFDestinatario = caixa(ident, 2);
    RegimeTributario = lista(itensRegimeTributario(), ident);
    FinalidadeCompra = lista(itensFinalidadeCompra(), ident);
    OrigemOperacao = lista(itensOrigemOperacao(), ident);
    IndIEDest = lista(itensIndIEDest(), ident);
    fi->addRow(QStringLiteral("Classificação da ST"), ClassificacaoST);
    fi->addRow(QStringLiteral("Situação da ST"), SituacaoST);
    fi->addRow(QStringLiteral("UF Destnatário"), UFDestinatario);
    fi->addRow(QStringLiteral("Regime Tributário do Emitente (CRT)"), RegimeTributario);
    fi->addRow(QStringLiteral("Finalidade de Compra"), FinalidadeCompra);
    fi->addRow(QStringLiteral("Origem Operação"), OrigemOperacao);
    fi->addRow(QStringLiteral("Quando a IE do Destinatário for"), IndIEDest);
    layout->addWidget(ident);

    auto* trib = new QGroupBox(QStringLiteral("Tributação da Operação"), this);
    auto* ft = new QFormLayout(trib);
    CST = caixa(trib, 2);
    CSOSN = caixa(trib, 3);
    CFOP = caixa(trib, 5);
    // The four percentages travel as typed text in both directions; this form neither limits their
    // length nor turns them into numbers.
    AliquotaICMS = caixa(trib, 0, false);
    AliquotaICMSST = caixa(trib, 0, false);
    IVA_ST = caixa(trib, 0, false);
    AliquotaDeducaoST = caixa(trib, 0, false);
    ft->addRow(QStringLiteral("CST"), CST);
    ft->addRow(QStringLiteral("CSOSN"), CSOSN);
    ft->addRow(QStringLiteral("CFOP"), CFOP);
    ft->addRow(QStringLiteral("ICMS (%)"), AliquotaICMS);
    ft->addRow(QStringLiteral("ICMS-ST (%)"), AliquotaICMSST);
    ft->addRow(QStringLiteral("IVA-ST (%)"), IVA_ST);
    ft->addRow(QStringLiteral("Dedução-ST (%)"), AliquotaDeducaoST);
    layout->addWidget(trib);

    CalcularICMSProprio = new QCheckBox(QStringLiteral("Calcular ICMS Próprio"), this);
    PermiteCreditoSN = new QCheckBox(QStringLiteral("Permitir Crédito do Simples Nacional"), this);
    Ativo = new QCheckBox(QStringLiteral("Regra Ativa"), this);
    layout->addWidget(CalcularICMSProprio);
    layout->addWidget(PermiteCreditoSN);
    layout->addWidget(Ativo);
    auto* datas = new QFormLayout;
    DataInicio = caixaData(this);
    DataFim = caixaData(this);
    datas->addRow(QStringLiteral("Início da Vigência"), DataInicio);
    datas->addRow(QStringLiteral("Fim da Vigência"), DataFim);
    layout->addLayout(datas);

    auto* botoes = new QHBoxLayout;
    const std::pair<const char*, void (TCadProdutosRegrasFiscaisForm1::*)()> acoes[] = {
        {"Voltar", &TCadProdutosRegrasFiscaisForm1::SpeedButton5Click},
        {"Avançar", &TCadProdutosRegrasFiscaisForm1::SpeedButton4Click},
        {"Excluir", &TCadProdutosRegrasFiscaisForm1::SpeedButton3Click},
        {"Gravar", &TCadProdutosRegrasFiscaisForm1::SpeedButton2Click},
        {"Novo", &TCadProdutosRegrasFiscaisForm1::SpeedButton1Click}};
    for (const auto& [texto, acao] : acoes) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        // In a QDialog, Enter pressed in a field clicks an auto-default button; switching that off
        // keeps Enter from running one of these actions.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, acao);
        botoes->addWidget(b);
    }
    layout->addLayout(botoes);

    visual::AplicarVisualCRM(this);
    CadProdutosRegrasFiscaisForm1 = this;

    // Opening: the lists, the ID list and the first rule.
    try {
        // Reading comes after the controls are built and inside the try, so a database failure
        // ends in a message over a complete window. abrirIds must precede CarregarRegra, which
        // looks up the ID at posicao_.
        ClassificacaoST->addItems(cadastro_->itensClassificacao());
        ClassificacaoST->setCurrentIndex(-1);
        abrirIds();
        CarregarRegra();
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
}

TCadProdutosRegrasFiscaisForm1::~TCadProdutosRegrasFiscaisForm1()
{
    // A form created later may have taken the global pointer over, so it is cleared only while it
    // still points here.
    if (CadProdutosRegrasFiscaisForm1 == this)
        CadProdutosRegrasFiscaisForm1 = nullptr;
}

int TCadProdutosRegrasFiscaisForm1::IdAtual() const
{
    // During a new rule this still gives the ID of the rule shown before it, so code that saves or
    // deactivates must test FNovo first.
    return ids_.isEmpty() ? 0 : ids_.value(posicao_);
}

void TCadProdutosRegrasFiscaisForm1::keyPressEvent(QKeyEvent* e)
{
    // This register stays open on Esc.
    if (e->key() == Qt::Key_Escape) {
        // QDialog's own handler would reject the dialog on Esc, so the key is consumed here.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TCadProdutosRegrasFiscaisForm1::abrirIds(int selecionar)
{
    ids_ = cadastro_->ids();
    // indexOf gives -1 for an ID that is not listed, which is raised to the first position. With
    // IDs 3, 7 and 9, asking for 7 gives position 1, while the default 0 gives position 0.
    posicao_ = std::max<qsizetype>(0, ids_.indexOf(selecionar));
}

void TCadProdutosRegrasFiscaisForm1::LimparTela()
{
    for (QComboBox* c : {ClassificacaoST, SituacaoST, RegimeTributario, FinalidadeCompra, OrigemOperacao})
        c->setCurrentIndex(-1);
    // Unlike the other lists, this one starts on its first entry, so a blank form already has a
    // choice here.
    IndIEDest->setCurrentIndex(0);
    for (QLineEdit* e : {UFDestinatario, CST, CSOSN, CFOP, AliquotaICMS, AliquotaICMSST, IVA_ST, AliquotaDeducaoST,
                         DataInicio, DataFim})
        e->clear();
    CalcularICMSProprio->setChecked(false);
    PermiteCreditoSN->setChecked(false);
    Ativo->setChecked(true);
}

// Counterpart of lerTela: a field added to the rule belongs in both, or saving a loaded rule would
// write that field's default over its stored value.
void TCadProdutosRegrasFiscaisForm1::mostrar(const EntradaRegraFiscal& r)
{
    selecionar(ClassificacaoST, r.ClassificacaoST);
    selecionar(SituacaoST, r.SituacaoST);
    selecionar(RegimeTributario, r.RegimeTributario);
    selecionar(FinalidadeCompra, r.FinalidadeCompra);
    selecionar(OrigemOperacao, r.OrigemOperacao);
    selecionar(IndIEDest, r.IndIEDest);
    UFDestinatario->setText(r.UFDestinatario);
    CST->setText(r.CST);
    CSOSN->setText(r.CSOSN);
    CFOP->setText(r.CFOP);
    AliquotaICMS->setText(r.AliquotaICMS);
    AliquotaICMSST->setText(r.AliquotaICMSST);
    IVA_ST->setText(r.IVA_ST);
    AliquotaDeducaoST->setText(r.AliquotaDeducaoST);
    DataInicio->setText(r.DataInicio);
    DataFim->setText(r.DataFim);
    CalcularICMSProprio->setChecked(r.CalcularICMSProprio);
    PermiteCreditoSN->setChecked(r.PermiteCreditoSN);
    Ativo->setChecked(r.Ativo);
}

EntradaRegraFiscal TCadProdutosRegrasFiscaisForm1::lerTela() const
{
    EntradaRegraFiscal r;
    r.ClassificacaoST = codigo(ClassificacaoST);
    r.SituacaoST = codigo(SituacaoST);
    r.RegimeTributario = codigo(RegimeTributario);
    r.FinalidadeCompra = codigo(FinalidadeCompra);
    r.OrigemOperacao = codigo(OrigemOperacao);
    r.IndIEDest = codigo(IndIEDest);
    r.UFDestinatario = UFDestinatario->text();
    r.CST = CST->text();
    r.CSOSN = CSOSN->text();
    r.CFOP = CFOP->text();
    r.AliquotaICMS = AliquotaICMS->text();
    r.AliquotaICMSST = AliquotaICMSST->text();
    r.IVA_ST = IVA_ST->text();
    r.AliquotaDeducaoST = AliquotaDeducaoST->text();
    r.DataInicio = DataInicio->text();
    r.DataFim = DataFim->text();
    r.CalcularICMSProprio = CalcularICMSProprio->isChecked();
    r.PermiteCreditoSN = PermiteCreditoSN->isChecked();
    r.Ativo = Ativo->isChecked();
    return r;
}

void TCadProdutosRegrasFiscaisForm1::CarregarRegra()
{
    if (ids_.isEmpty())
        LimparTela();
    else
        mostrar(cadastro_->carregar(ids_.value(posicao_)));
    // Reached only after a successful load; when carregar throws, the form keeps its new state and
    // the exception goes to the caller.
    FNovo = false;
}

void TCadProdutosRegrasFiscaisForm1::SpeedButton1Click()
{
    // Nothing is stored yet, and ids_ and posicao_ stay as they are, so CarregarRegra can bring
    // back the earlier rule.
    FNovo = true;
    LimparTela();
    const EntradaRegraFiscal nova = novaRegraFiscal(hoje_.isValid() ? hoje_ : QDate::currentDate());
    UFDestinatario->setText(nova.UFDestinatario);
    DataInicio->setText(nova.DataInicio);
}

void TCadProdutosRegrasFiscaisForm1::SpeedButton2Click()
{
    const EntradaRegraFiscal r = lerTela();
    // An empty list counts as new too: CarregarRegra clears FNovo there, and the flag alone would
    // hand on ID 0 as if it were a rule.
    const std::optional<int> atual = FNovo || ids_.isEmpty() ? std::nullopt : std::optional<int>(IdAtual());
    try {
        // Stays 0 for an ordinary validation error, in which case the typed values remain on
        // screen to be corrected.
        int conflito = 0;
        const QString erro = cadastro_->validar(r, atual, &conflito);
        if (!erro.isEmpty()) {
            ShowMessage(erro);
            if (conflito)
                CarregarRegra();   // what was typed is dropped; a new rule is abandoned
            return;
        }
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
        return;
    }
    try {
        const int id = cadastro_->gravar(r, atual);
        FNovo = false;
        // The saved ID is looked up in the fresh list. With IDs 3 and 7, a new rule stored as 9
        // lands at position 2, and browsing goes on from there.
        abrirIds(id);
        CarregarRegra();
        ShowMessage(QStringLiteral("Regra fiscal gravada com sucesso."));
    } catch (const std::exception& e) {
        // The screen keeps what was typed.
        ShowMessage(QStringLiteral("Erro ao gravar regra fiscal: ") + QString::fromUtf8(e.what()));
    }
}

void TCadProdutosRegrasFiscaisForm1::SpeedButton3Click()
{
    try {
        // An unsaved rule has nothing to deactivate, so the button just drops it and shows the
        // earlier one, without asking.
        if (FNovo) {
            CarregarRegra();
            return;
        }
        if (ids_.isEmpty())
            return;
        if (!messages().question(QStringLiteral("Confirmação"), QStringLiteral("Desativar esta regra fiscal?")))
            return;
        cadastro_->desativar(IdAtual());
        // The ID list is not re-read and the position is unchanged, so the same rule is loaded
        // again from the register.
        CarregarRegra();
        ShowMessage(QStringLiteral("Regra fiscal desativada."));
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
}

void TCadProdutosRegrasFiscaisForm1::SpeedButton4Click()
{
    try {
        // Leaving a new rule first reloads the rule at posicao_, then moves on from it: from
        // position 2 the next one shown is 3, if there is one.
        if (FNovo)
            CarregarRegra();
        if (ids_.isEmpty())
            return;
        if (posicao_ >= ids_.size() - 1) {
            ShowMessage(QStringLiteral("Fim do Arquivo..."));
            return;
        }
        ++posicao_;
        CarregarRegra();
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
}

void TCadProdutosRegrasFiscaisForm1::SpeedButton5Click()
{
    try {
        if (FNovo)
            CarregarRegra();
        if (ids_.isEmpty())
            return;
        // At position 0 an abandoned new rule has already been replaced by the first rule when
        // this message appears.
        if (posicao_ <= 0) {
            ShowMessage(QStringLiteral("Início do Arquivo..."));
            return;
        }
        --posicao_;
        CarregarRegra();
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
}

} // namespace orlavo::fiscal
