/*
 * Builds the dialog where invoice items are typed, listed in a grid and finally stored, and
 * connects its boxes and buttons. The form keeps the input and the display, while
 * NotaFiscalComodato holds the item table and does the entering, deleting and storing. Showing the
 * form opens that data, after which items can be entered or deleted until the storing step returns
 * a number and the dialog closes as accepted. The busy flag makes the three button handlers return
 * at once while the order is being stored.
 */
#include "orders/CadClientesComodNFe.h"

#include "customers/GravacaoUnidade.h"
#include "customers/TelaOcupada.h"
#include "db/DatasetModel.h"
#include "orders/NotaFiscalComodato.h"
#include "orders/VendasRegistros.h"
#include "platform/Regional.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"
#include "shell/uVisualCRM.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace orlavo::pedidos {

namespace {

QLineEdit* caixa(int largura, QWidget* pai)
{
    auto* e = new QLineEdit(pai);
    e->setMaxLength(largura);
    shell::CaixaAlta(e);
    return e;
}

// In this mask a 9 is a required digit and a 0 an optional one, so day and month need both digits.
// The separators are part of the text: an untouched box yields "//", not an empty string.
QLineEdit* caixaData(QWidget* pai)
{
    auto* e = new QLineEdit(pai);
    e->setInputMask(QStringLiteral("99/99/0000"));
    return e;
}

} // namespace

// A connection passed in is used for the data; without one, the main data module must already
// exist, because its connection is dereferenced here.
TCadClientesComodNFeForm1::TCadClientesComodNFeForm1(int codCliente, int numLancamento, QWidget* parent,
                                                     db::Connection* principal)
    : QDialog(parent),
      dados_(std::make_unique<NotaFiscalComodato>(principal ? *principal : *shell::MD->ZConnection1, codCliente,
                                                  numLancamento))
{
    namespace l = vendas::larguras;
    setWindowTitle(QStringLiteral("Lançar item para Nota Fiscal - Comodato"));
    resize(1000, 560);
    auto* grupo = new QGroupBox(QStringLiteral("LANÇAMENTO DE ITENS"), this);
    Edit1 = caixa(l::ItensCodProduto, grupo);
    // The description is stored with "|" and the loan's number after it.
    Edit2 = caixa(l::ItensDescricao - 12, grupo);
    Edit3 = caixa(l::ItensUnidade, grupo);
    Edit4 = caixa(l::ItensSitTributaria, grupo);
    Edit5 = caixa(l::ItensClasFiscal, grupo);
    Edit6 = caixa(l::ItensCEST, grupo);
    Edit7 = caixa(l::ItensCFOP, grupo);
    Edit8 = caixa(18, grupo);
    Edit9 = caixa(18, grupo);
    Edit10 = new QLineEdit(grupo);
    Edit10->setReadOnly(true);
    // Without focus, Tab passes over the total and goes from the unit price to the button.
    Edit10->setFocusPolicy(Qt::NoFocus);
    // The quantity and price boxes send their keys through eventFilter, which decides what a typed
    // character becomes.
    Edit8->installEventFilter(this);
    Edit9->installEventFilter(this);
    BitBtn1 = new QPushButton(QStringLiteral("Lançar"), grupo);
    auto* lg = new QGridLayout(grupo);
    int coluna = 0;
    for (const auto& [titulo, w] : std::initializer_list<std::pair<const char*, QLineEdit*>>{
             {"Código do Produto", Edit1}, {"Descrição", Edit2}, {"Unit.", Edit3}, {"Sit. Trib", Edit4},
             {"NCM/SH", Edit5}, {"CEST", Edit6}, {"CFOP", Edit7}, {"Quantidade", Edit8},
             {"Valor Unitário", Edit9}, {"Valor Total", Edit10}}) {
        lg->addWidget(new QLabel(QString::fromUtf8(titulo), grupo), 0, coluna);
        lg->addWidget(w, 1, coluna);
        ++coluna;
    }
    lg->setColumnStretch(1, 3);
    // The loop leaves coluna at 10, one past the ten boxes in columns 0 to 9, so the button stands
    // at the end of their row.
    lg->addWidget(BitBtn1, 1, coluna);

    DBGrid1 = new QTableView(this);
    SpeedButton1 = new QPushButton(QStringLiteral("Excluir"), this);
    MaskEdit1 = caixaData(this);
    MaskEdit2 = caixaData(this);
    SpeedButton2 = new QPushButton(QStringLiteral("Finalizar"), this);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(SpeedButton1);
    rodape->addStretch();
    rodape->addWidget(new QLabel(QStringLiteral("Data Emissão"), this));
    rodape->addWidget(MaskEdit1);
    rodape->addWidget(new QLabel(QStringLiteral("Data Saída"), this));
    rodape->addWidget(MaskEdit2);
    rodape->addWidget(SpeedButton2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grupo);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(rodape);

    db::MemTable& itens = dados_->Itens();
    for (const char* campo : {"Quantidade", "ValorUnitItem", "ValorTotalItem"})
        itens.FieldSetup(QLatin1String(campo)).DisplayFormat = QStringLiteral("#,##0.0000");
    modelo_ = shell::ConfigurarGrade(DBGrid1, itens,
                                     {{"CodProduto", QStringLiteral("Código do Produto"), true},
                                      {"Descricao", QStringLiteral("Descrição"), true},
                                      {"Unidade", QStringLiteral("Unit."), true},
                                      {"SitTributaria", QStringLiteral("Sit. Trib"), true},
                                      {"ClasFiscal", QStringLiteral("NCM/SH"), true},
                                      {"CEST", QStringLiteral("CEST"), true},
                                      {"CFOP", QStringLiteral("CFOP"), true},
                                      {"Quantidade", QStringLiteral("Quantidade"), true},
                                      {"ValorUnitItem", QStringLiteral("Valor Unitário"), true},
                                      {"ValorTotalItem", QStringLiteral("Valor Total"), true}},
                                     false);

    connect(BitBtn1, &QPushButton::clicked, this, &TCadClientesComodNFeForm1::BitBtn1Click);
    connect(Edit9, &QLineEdit::editingFinished, this, &TCadClientesComodNFeForm1::Edit9Exit);
    connect(SpeedButton1, &QPushButton::clicked, this, &TCadClientesComodNFeForm1::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TCadClientesComodNFeForm1::SpeedButton2Click);
    visual::AplicarVisualCRM(this);
}

// The body runs while dados_ is still alive. The child widgets are destroyed later, with the base
// class and after dados_, so leaving the grid's model to them would let it outlive its table.
TCadClientesComodNFeForm1::~TCadClientesComodNFeForm1()
{
    // The model goes before the item list it shows.
    clientes::LiberarGrade(DBGrid1, modelo_);
}

void TCadClientesComodNFeForm1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TCadClientesComodNFeForm1::keyPressEvent(QKeyEvent* e)
{
    // This window stays open on Esc.
    if (e->key() == Qt::Key_Escape) {
        // QDialog's own handling of Esc would reject the dialog; accepting the event also stops it
        // from passing on to the parent.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TCadClientesComodNFeForm1::eventFilter(QObject* o, QEvent* e)
{
    if ((o == Edit8 || o == Edit9) && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Only single printable characters are filtered. Arrows, Tab and Backspace carry no
        // printable text and go on to the box as usual.
        if (k->text().size() == 1 && k->text().at(0).isPrint()) {
            static_cast<QLineEdit*>(o)->insert(FiltrarTeclaNumeroNFe(k->text().at(0)));
            // Returning true stops the box from handling the key itself, which would insert the
            // raw character as well.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TCadClientesComodNFeForm1::FormShow()
{
    // The item table is opened before anything can be typed. The issue date starts as today, while
    // the exit date is left for the user to fill in.
    dados_->Abrir();
    MaskEdit1->setText(regional::formatDate(QDate::currentDate()));
    Edit1->setFocus();
}

void TCadClientesComodNFeForm1::BitBtn1Click()
{
    if (ocupada_) return;
    // The values are matched by position and are all text, so a swapped pair would compile and put
    // a value in the wrong field. The total is not passed on.
    const ItemDigitadoNFe item{Edit1->text(), Edit2->text(), Edit3->text(), Edit4->text(), Edit5->text(),
                               Edit6->text(), Edit7->text(), Edit8->text(), Edit9->text()};
    // A refused item leaves the boxes as typed, so that it can be corrected and entered again.
    if (!dados_->Lancar(item)) return;
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10}) e->clear();
    Edit1->setFocus();
}

void TCadClientesComodNFeForm1::Edit9Exit()
{
    // Runs when the unit price box loses focus or Enter is pressed in it, and affects just the
    // displayed total.
    Edit10->setText(ValorTotalDigitado(Edit8->text(), Edit9->text()));
}

void TCadClientesComodNFeForm1::SpeedButton1Click()
{
    if (ocupada_) return;
    dados_->ExcluirAtual();
}

void TCadClientesComodNFeForm1::SpeedButton2Click()
{
    if (ocupada_) return;
    std::optional<int> numero;
    {
        // The inner block ends the busy state before the dialog is closed, also when storing
        // throws. The number is declared outside it so that it can still be tested afterwards.
        clientes::TelaOcupada ocupada(this, ocupada_);
        numero = dados_->Finalizar(MaskEdit1->text(), MaskEdit2->text());
    }
    // Without a number the dialog stays open with its items, and the user can try again.
    if (numero) accept();
}

} // namespace orlavo::pedidos
