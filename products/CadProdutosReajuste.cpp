/*
 * Runs the price readjustment screen. Products chosen one by one from a group or by a code
 * interval go through the ReajustePrecos object, and listarSelecao then reads the local table
 * ReajusteProdutos again to show them. OkClick hands the typed percentages to that same object;
 * while it works, executando_ holds back closing, the F7 reset and a second start. FormShow brings
 * the screen back to an empty state when it is shown, on F7 and after a successful run. The grids
 * read the queries through models that are created at the first listing and then kept.
 */
#include "products/CadProdutosReajuste.h"

#include "db/DatasetModel.h"
#include "shell/GradeDados.h"
#include "db/Query.h"
#include "platform/Messages.h"
#include "products/ConfigProdutos.h"
#include "products/GruposUnidades.h"
#include "products/ReajustePrecos.h"
#include "shell/CaixasTexto.h"
#include "shell/DialogosComuns.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_SQLite.h"
#include "shell/NomesTelas.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace orlavo::produtos {


// Dereferences both data modules, so MD and MD_SQLite and their connections must exist before this
// constructor is used.
TCadProdutosReajusteForm1::TCadProdutosReajusteForm1(QWidget* parent)
    : TCadProdutosReajusteForm1(*shell::MD->ZConnection1, *shell::MD_SQLite->FDConnection1, parent)
{
}

// The window keeps references to the connections and does not own them, so both must outlive it.
// No data is read here; that waits for FormShow.
TCadProdutosReajusteForm1::TCadProdutosReajusteForm1(db::Connection& principal, db::Connection& local, QWidget* parent)
    : QDialog(parent), principal_(principal), local_(local), reajuste_(std::make_unique<ReajustePrecos>(principal, local))
{
    setObjectName(telas::kCadProdutosReajusteForm1);
    setWindowTitle(QStringLiteral("Reajuste de Preços"));
    // Groups and products come from the main database, while the selection is read from the local
    // one, where ReajusteProdutos lives.
    grupos_ = std::make_unique<db::Query>(&principal_);
    produtos_ = std::make_unique<db::Query>(&principal_);
    selecao_ = std::make_unique<db::Query>(&local_);
    auto* raiz = new QVBoxLayout(this);

    auto* intervalos = new QGroupBox(QStringLiteral("POR INTERVALOS"), this);
    auto* li = new QGridLayout(intervalos);
    LabelGrupo = new QLabel(intervalos);
    GradeGrupo = new QTableView(intervalos);
    BtnAnterior = new QPushButton(QStringLiteral("<"), intervalos);
    BtnProximo = new QPushButton(QStringLiteral(">"), intervalos);
    BtnSelecionar = new QPushButton(QStringLiteral("Selecionar"), intervalos);
    li->addWidget(LabelGrupo, 0, 0, 1, 3);
    li->addWidget(GradeGrupo, 1, 0, 1, 3);
    li->addWidget(BtnAnterior, 2, 0);
    li->addWidget(BtnProximo, 2, 1);
    li->addWidget(BtnSelecionar, 2, 2);
    auto* sequencial = new QGroupBox(QStringLiteral("SEQUENCIAL"), this);
    auto* ls = new QGridLayout(sequencial);
    EditDe = new QLineEdit(sequencial);
    EditAte = new QLineEdit(sequencial);
    BtnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), sequencial);
    ls->addWidget(new QLabel(QStringLiteral("Código do Produto de"), sequencial), 0, 0);
    ls->addWidget(EditDe, 1, 0);
    ls->addWidget(new QLabel(QStringLiteral("até"), sequencial), 0, 1);
    ls->addWidget(EditAte, 1, 1);
    ls->addWidget(BtnPesquisar, 1, 2);
    auto* cima = new QHBoxLayout;
    cima->addWidget(intervalos);
    cima->addWidget(sequencial);
    raiz->addLayout(cima);

    // Puts a label in row 0 and its box in row 1 of the same column, then moves col on through the
    // reference. Four calls starting at 0 fill columns 0 to 3 and leave col at 4, which is why col
    // goes back to 0 before each new group box.
    auto caixa = [&](QGroupBox* box, QGridLayout* l, int& col, const QString& rotulo) {
        auto* e = new QLineEdit(box);
        shell::VirgulaDecimalAoDigitar(e);
        l->addWidget(new QLabel(rotulo, box), 0, col);
        l->addWidget(e, 1, col++);
        return e;
    };
    auto* reaj = new QGroupBox(QStringLiteral("PERCENTUAIS PARA REAJUSTE"), this);
    auto* lr = new QGridLayout(reaj);
    int col = 0;
    EditDesconto = caixa(reaj, lr, col, QStringLiteral("Descontos %"));
    EditIPI = caixa(reaj, lr, col, QStringLiteral("IPI %"));
    EditOutros = caixa(reaj, lr, col, QStringLiteral("Outros Acréscimos %"));
    EditIVA = caixa(reaj, lr, col, QStringLiteral("IVA %"));
    auto* mk = new QGroupBox(QStringLiteral("PERCENTUAIS PARA MARKUP"), this);
    auto* lm = new QGridLayout(mk);
    col = 0;
    EditMarkupAtacado = caixa(mk, lm, col, QStringLiteral("Atacado %"));
    EditMarkupVarejo = caixa(mk, lm, col, QStringLiteral("Varejo %"));
    auto* st = new QGroupBox(QStringLiteral("VALORES PARA SUBSTITUTO TRIBUTÁRIO - Válido somente para CST = 060 e "
                                            "CSOSN = 500 e 900"), this);
    auto* lst = new QGridLayout(st);
    col = 0;
    EditICMSCompra = caixa(st, lst, col, QStringLiteral("% ICMS Compra"));
    EditIPICompra = caixa(st, lst, col, QStringLiteral("% IPI Compra"));
    EditIVACompra = caixa(st, lst, col, QStringLiteral("% IVA Compra"));
    RadioDentro = new QRadioButton(QStringLiteral("Produtos adquiridos DENTRO do estado"), st);
    RadioFora = new QRadioButton(QStringLiteral("Produtos adquiridos FORA do estado"), st);
    // The three boxes above take columns 0 to 2. Each radio button spans two columns, 0-1 and 2-3,
    // so the second one reaches into a column of its own.
    lst->addWidget(RadioDentro, 2, 0, 1, 2);
    lst->addWidget(RadioFora, 2, 2, 1, 2);
    // The substitution box, with its long title, has a row of its own so the
    // window fits a small screen.
    auto* meio = new QHBoxLayout;
    meio->addWidget(reaj);
    meio->addWidget(mk);
    raiz->addLayout(meio);
    raiz->addWidget(st);
    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    raiz->addWidget(BtnOk);
    GradeSelecao = new QTableView(this);
    raiz->addWidget(GradeSelecao);

    connect(BtnAnterior, &QPushButton::clicked, this, [this] { AnteriorClick(); });
    connect(BtnProximo, &QPushButton::clicked, this, [this] { ProximoClick(); });
    connect(BtnSelecionar, &QPushButton::clicked, this, [this] { SelecionarClick(); });
    connect(BtnPesquisar, &QPushButton::clicked, this, [this] { PesquisarClick(); });
    connect(BtnOk, &QPushButton::clicked, this, [this] { OkClick(); });
    visual::AplicarVisualCRM(this);
    telas::FecharComEsc(this);
}

// Detaches the models while the queries are still alive. The grids are child widgets and are
// deleted later, by the base class, after these members are gone. A model is still null when
// nothing was ever listed, hence the tests.
TCadProdutosReajusteForm1::~TCadProdutosReajusteForm1()
{
    if (mProdutos_) mProdutos_->setDataset(nullptr);
    if (mSelecao_) mSelecao_->setDataset(nullptr);
}

// Runs at each show event, so a window that is hidden and shown again starts empty.
void TCadProdutosReajusteForm1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (const QScreen* s = screen()) {
        const QRect r = s->availableGeometry();
        // Centres the window in the free screen area, 14 pixels higher than the exact middle. A
        // free area of 1366 x 728 at the origin has its centre at 682, 363, so an 800 x 600 window
        // goes to 282, 49.
        move(r.center().x() - width() / 2, r.center().y() - height() / 2 - 14);
    }
    FormShow();
}

// A close event during a run is ignored, because the run still uses reajuste_ and the widgets of
// this window. Otherwise the selection is cleared before the base class handles the close.
void TCadProdutosReajusteForm1::closeEvent(QCloseEvent* e)
{
    if (executando_) {
        e->ignore();
        return;
    }
    reajuste_->Limpar();
    QDialog::closeEvent(e);
}

// F7 is consumed here and not passed on. During a run it goes to QDialog instead, since a reset
// would call Limpar on the object that is still working.
void TCadProdutosReajusteForm1::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F7 && !executando_) {
        FormShow();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TCadProdutosReajusteForm1::FormShow()
{
    grupos_->Close();
    grupos_->SQL().Clear();
    grupos_->SQL().Add("SELECT * FROM CadGrupos WHERE CodGrupo <> :Par0 ORDER BY CodGrupo");
    grupos_->Params(0).AsString(GrupoOculto);
    grupos_->Open();
    // Limpar has to come before the listing, or the grid would go on showing the former selection.
    reajuste_->Limpar();
    listarSelecao();
    for (QLineEdit* e : {EditDe, EditAte, EditDesconto, EditIPI, EditOutros, EditIVA, EditMarkupAtacado,
                         EditMarkupVarejo, EditICMSCompra, EditIPICompra, EditIVACompra})
        e->clear();
    // Qt does not let a plain setChecked(false) clear the checked button of an exclusive group, so
    // the pair is cleared through a helper.
    shell::Desmarcar(RadioDentro);
    shell::Desmarcar(RadioFora);
    mostrarGrupo();
    EditDe->setFocus();
}

// Shows the group on which grupos_ stands, so that query must be open. Without groups the label is
// blank and the product query still runs, with an empty code, so the grid keeps its columns and
// headings.
void TCadProdutosReajusteForm1::mostrarGrupo()
{
    const QString codigo = grupos_->IsEmpty() ? QString() : grupos_->FieldByName("CODGRUPO").AsString().trimmed();
    LabelGrupo->setText(grupos_->IsEmpty() ? QString() : grupos_->FieldByName("GRUPO").AsString().trimmed());
    produtos_->Close();
    produtos_->SQL().Clear();
    produtos_->SQL().Add("SELECT CODGRUPO, CODPRODUTO, DESCRICAO FROM CadProdutos WHERE (CodGrupo) = :Par0");
    produtos_->Params(0).AsString(codigo);
    produtos_->Open();
    // Hidden in the grid but kept in the query, because SelecionarClick reads the group of the
    // chosen product from this field.
    produtos_->FieldByName("CODGRUPO").Visible = false;
    produtos_->FieldByName("CODPRODUTO").DisplayLabel = QStringLiteral("Cód. Produto");
    produtos_->FieldByName("DESCRICAO").DisplayLabel = QStringLiteral("Descrição");
    // The model is created once; later calls hand it the same query again after it was reopened
    // with the new group's rows.
    if (!mProdutos_) {
        mProdutos_ = std::make_unique<db::DatasetModel>(produtos_.get());
    } else {
        mProdutos_->setDataset(produtos_.get());
    }
    shell::LigarGrade(GradeGrupo, mProdutos_.get());
}

void TCadProdutosReajusteForm1::listarSelecao()
{
    selecao_->Close();
    selecao_->SQL().Clear();
    // Ordering by rowid lists the products by SQLite's row number instead of by code. The column
    // order here must match the headings below.
    selecao_->SQL().Add("SELECT CodProduto, ValorBrutoUnit, AliquotaDescReaj, AliquotaIPIReaj, AliquotaOAcresReaj,"
                        " AliquotaIVAReaj, PrecoCompra, MarkupAtacado, PrecoAtacado, MarkupVarejo, PrecoVarejo"
                        " FROM ReajusteProdutos ORDER BY rowid");
    selecao_->Open();
    const char* rotulos[] = {"Código do Produto", "R$ Bruto", "Desc. %", "IPI %", "Outros Acres. %", "IVA %",
                             "R$ Compra", "Markup Atac.", "R$ Atacado", "Markup Var.", "R$ Varejo"};
    // Headings are matched by position only: field 6 is PrecoCompra and gets "R$ Compra". A column
    // added or moved in the SELECT needs the same change in rotulos; the limit of 11 keeps the
    // loop inside that array.
    for (int i = 0; i < selecao_->FieldCount() && i < 11; ++i)
        selecao_->Fields(i).DisplayLabel = QString::fromUtf8(rotulos[i]);
    if (!mSelecao_) {
        mSelecao_ = std::make_unique<db::DatasetModel>(selecao_.get());
    } else {
        mSelecao_->setDataset(selecao_.get());
    }
    shell::LigarGrade(GradeSelecao, mSelecao_.get());
}

void TCadProdutosReajusteForm1::AnteriorClick()
{
    // RecNo counts from 1. The test comes before the move, so at the first group the label and the
    // product grid stay as they are.
    if (grupos_->IsEmpty() || grupos_->RecNo() <= 1) {
        ShowMessage(QStringLiteral("Início do Arquivo..."));
        return;
    }
    grupos_->Prior();
    mostrarGrupo();
}

void TCadProdutosReajusteForm1::ProximoClick()
{
    // With 3 groups, record 2 still moves on to 3, while record 3 gives the message and stays.
    if (grupos_->IsEmpty() || grupos_->RecNo() >= grupos_->RecordCount()) {
        ShowMessage(QStringLiteral("Fim do Arquivo..."));
        return;
    }
    grupos_->Next();
    mostrarGrupo();
}

void TCadProdutosReajusteForm1::SelecionarClick()
{
    // The binding keeps the group's list on the row chosen in its grid.
    if (produtos_->IsEmpty())
        return;
    // The list is read again only when Selecionar reports true; otherwise the grid stays as it
    // was.
    if (reajuste_->Selecionar(produtos_->FieldByName("CODGRUPO").AsString(),
                             produtos_->FieldByName("CODPRODUTO").AsString()))
        listarSelecao();
}

void TCadProdutosReajusteForm1::PesquisarClick()
{
    shell::MostrarMensagemEspera();
    const int n = reajuste_->Pesquisar(EditDe->text(), EditAte->text());
    // The boxes are cleared only when both limits were filled in. With one of them blank, the text
    // already typed stays for the user to complete.
    if (!EditDe->text().trimmed().isEmpty() && !EditAte->text().trimmed().isEmpty()) {
        EditDe->clear();
        EditAte->clear();
    }
    shell::FecharMensagemEspera();
    if (n > 0)
        listarSelecao();
}

void TCadProdutosReajusteForm1::OkClick()
{
    if (executando_)
        return;
    // The percentages travel as typed text; nothing is parsed or checked in this method.
    PercentuaisReajuste p;
    p.Desconto = EditDesconto->text();
    p.IPI = EditIPI->text();
    p.Outros = EditOutros->text();
    p.IVA = EditIVA->text();
    p.MarkupAtacado = EditMarkupAtacado->text();
    p.MarkupVarejo = EditMarkupVarejo->text();
    p.ICMSCompra = EditICMSCompra->text();
    p.IPICompra = EditIPICompra->text();
    p.IVACompra = EditIVACompra->text();
    p.Dentro = RadioDentro->isChecked();
    p.Fora = RadioFora->isChecked();
    // Read again at each run, so a changed setting counts from the next OK. It comes before the
    // controls are disabled, so a failing read leaves the screen usable.
    const ConfigProdutos config = LerConfigProdutos(principal_);
    // The run keeps its controls disabled and shows its count until it ends.
    executando_ = true;
    for (QWidget* w : {static_cast<QWidget*>(BtnOk), static_cast<QWidget*>(BtnSelecionar),
                       static_cast<QWidget*>(BtnPesquisar), static_cast<QWidget*>(BtnAnterior),
                       static_cast<QWidget*>(BtnProximo)})
        w->setEnabled(false);
    shell::TMensagemEsperaForm1* espera = shell::MostrarMensagemEspera();
    // Called with the products done and the total, for example "3 de 40". Handling events here
    // lets the new text be painted during the long loop, while mouse and key input is held back so
    // that no other action starts in the middle of it.
    reajuste_->AposProduto = [espera](int feitos, int total) {
        if (espera)
            espera->Label1->setText(QStringLiteral("Aguarde, reajustando os preços... %1 de %2").arg(feitos).arg(total));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    const bool ok = reajuste_->Executar(p, config.UsarIVAAtacado, config.UsarIVAVarejo);
    shell::FecharMensagemEspera();
    for (QWidget* w : {static_cast<QWidget*>(BtnOk), static_cast<QWidget*>(BtnSelecionar),
                       static_cast<QWidget*>(BtnPesquisar), static_cast<QWidget*>(BtnAnterior),
                       static_cast<QWidget*>(BtnProximo)})
        w->setEnabled(true);
    executando_ = false;
    // After a run that returns false, the selection and the typed percentages stay on the screen
    // for another try.
    if (ok)
        FormShow();
}

} // namespace orlavo::produtos
