/*
 * Builds the commission screen in code and turns its widgets into one filter value, which it hands
 * to the calculation object for searching, printing and paying. The result rows do not pass
 * through the form: calculation and grid share the data module's TableTemp, so the table has to be
 * defined before the grid is set up and released when the screen goes away. A search checks the
 * filter first, locks the panels while it runs, and shows its steps and then the total in the
 * label under the grid.
 */
#include "closing/ComissaoRepresentantesForm.h"

#include "db/MemTable.h"
#include "db/Query.h"
#include "platform/Excecao.h"
#include "platform/Messages.h"
#include "platform/ui/TextReport.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"
#include "shell/NomesTelas.h"
#include "shell/PainelTitulo.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace orlavo::closing {

using shell::MD;

TComissaoRepresentantesTovaldineForm1::TComissaoRepresentantesTovaldineForm1(QWidget* parent) : QWidget(parent)
{
    setObjectName(telas::kComissaoRepresentantesTovaldineForm1);
    setWindowTitle(QStringLiteral("Comissão de Representantes"));
    resize(900, 560);
    auto* titulo = shell::CriarPainelTitulo(this, QStringLiteral(" Comissão de Representantes"), &SpeedButton0);

    Panel1 = new QWidget(this);
    auto* g = new QGridLayout(Panel1);
    DBLookupComboBox1 = new QComboBox(Panel1);
    DBLookupComboBox1->setMinimumWidth(260);
    MaskEdit1 = new QLineEdit(Panel1);
    MaskEdit2 = new QLineEdit(Panel1);
    // The mask takes digits around fixed slashes but does not know the calendar: 31/02/2024 can be
    // typed here, and it is the search that raises on it.
    for (QLineEdit* e : {MaskEdit1, MaskEdit2}) e->setInputMask(QStringLiteral("99/99/9999;_"));
    ComboBox1 = new QComboBox(Panel1);
    // Must come before CaixaAlta below, because lineEdit() is null while the combo is not
    // editable. Since free text is possible, Filtro reads the text and not the index.
    ComboBox1->setEditable(true);
    ComboBox1->addItems({QStringLiteral("PAGAS"), QStringLiteral("NÃO PAGAS")});
    shell::CaixaAlta(ComboBox1->lineEdit());
    SpinEdit1 = new QSpinBox(Panel1);
    SpinEdit1->setRange(1, 4);
    SpinEdit1->setValue(1);
    // Both buttons share Panel1 as parent, so checking one unchecks the other. Neither is checked
    // at the start, which Filtro turns into Nenhuma.
    RadioButton1 = new QRadioButton(QStringLiteral("Fórmula 1"), Panel1);
    RadioButton2 = new QRadioButton(QStringLiteral("Fórmula 2"), Panel1);
    g->addWidget(new QLabel(QStringLiteral("Representante"), Panel1), 0, 0);
    g->addWidget(DBLookupComboBox1, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Período de "), Panel1), 0, 1);
    g->addWidget(MaskEdit1, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Até"), Panel1), 0, 2);
    g->addWidget(MaskEdit2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Comissões"), Panel1), 0, 3);
    g->addWidget(ComboBox1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Qtde Entr"), Panel1), 0, 4);
    g->addWidget(SpinEdit1, 1, 4);
    g->addWidget(RadioButton1, 0, 5);
    g->addWidget(RadioButton2, 1, 5);

    Panel2 = new QWidget(this);
    auto* lb = new QHBoxLayout(Panel2);
    BitBtn1 = new QPushButton(QStringLiteral("Localizar"), Panel2);
    SpeedButton1 = new QPushButton(QStringLiteral("Imprimir"), Panel2);
    BitBtn2 = new QPushButton(QStringLiteral("Gravar"), Panel2);
    lb->addWidget(BitBtn1);
    lb->addWidget(SpeedButton1);
    lb->addWidget(BitBtn2);
    lb->addStretch(1);

    Panel3 = new QWidget(this);
    auto* lg = new QVBoxLayout(Panel3);
    lg->setContentsMargins(0, 0, 0, 0);
    DBGrid1 = new QTableView(Panel3);
    lg->addWidget(DBGrid1);
    Label5 = new QLabel(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(Panel1);
    layout->addWidget(Panel2);
    layout->addWidget(Panel3, 1);
    layout->addWidget(Label5);

    connect(BitBtn1, &QPushButton::clicked, this, &TComissaoRepresentantesTovaldineForm1::BitBtn1Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TComissaoRepresentantesTovaldineForm1::SpeedButton1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TComissaoRepresentantesTovaldineForm1::BitBtn2Click);
    // Closing also deletes the form, so closeEvent runs first and the destructor follows; fechado_
    // carries the state between them.
    setAttribute(Qt::WA_DeleteOnClose);
    telas::FecharComEsc(this);

    // The lambda puts off asking for the product connection until the package table is read, so
    // the screen can open without it. The object must exist before FormShow, which defines the
    // table through it.
    comissao_ = std::make_unique<TComissaoRepresentantes>(*MD->TableTemp, *MD->ZConnection1,
                                                          []() -> db::Connection& { return MD->ConexaoProdutos(); });
    FormShow();
    visual::AplicarVisualCRM(this);
}

TComissaoRepresentantesTovaldineForm1::~TComissaoRepresentantesTovaldineForm1()
{
    // Covers a form destroyed without being closed, for example along with its parent. When
    // closeEvent has already released the table, fechado_ prevents a second release; MD is tested
    // because the data module may be gone by then.
    if (!fechado_ && MD) comissao_->LiberarTabela();
}

// Puts the screen in its starting state. The constructor calls it directly, so it runs once per
// form unless someone calls it again, and then it also redefines the working table.
void TComissaoRepresentantesTovaldineForm1::FormShow()
{
    DBLookupComboBox1->clear();
    db::Query q(MD->ZConnection1.get());
    q.SQL().SetText("SELECT CODREPRESENTANTE, REPRESENTANTE FROM CadRepresentantesTovaldine ORDER BY REPRESENTANTE");
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        DBLookupComboBox1->addItem(q.Fields(1).AsString().trimmed(), q.Fields(0).AsInteger());
    // A combo selects its first item when it is filled, so the selection is removed here. Without
    // this, the first representative would count as chosen although the user picked none.
    DBLookupComboBox1->setCurrentIndex(-1);
    comissao_->DefinirTabela();
    grade();
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText({});
    MaskEdit1->clear();
    MaskEdit2->clear();
    Label5->clear();
    DBLookupComboBox1->setFocus();
}

// Ties the grid to TableTemp by field name; a column renamed in DefinirTabela has to be renamed
// here too.
void TComissaoRepresentantesTovaldineForm1::grade()
{
    using shell::ColunaGrade;
    shell::ConfigurarGrade(DBGrid1, *MD->TableTemp,
                           {ColunaGrade("Nome", "Nome", false, {}, false, true),
                            ColunaGrade("CodCliente", "Cód. Cliente"),
                            ColunaGrade("NumeroVenda", "Nº Venda", true),
                            ColunaGrade("DataEntrega", "Data Abertura", false, {}, false, true),
                            ColunaGrade("QtdeEntregas", "Qtde Entr.", true),
                            ColunaGrade("QtdePacotes", "Qtde Pcts"),
                            ColunaGrade("ValorComissao", "Vl Comissão", true),
                            ColunaGrade("DataPagto", "Dt Pagto"),
                            ColunaGrade("Pago", "PG", false, {}, false, true)},
                           true);
}

// Copies the widgets without judging them. Choices not made keep the struct's defaults (code 0,
// Nenhuma), which lets Conferir recognise them.
FiltroComissaoRep TComissaoRepresentantesTovaldineForm1::Filtro() const
{
    FiltroComissaoRep f;
    if (DBLookupComboBox1->currentIndex() >= 0) {
        f.codRepresentante = DBLookupComboBox1->currentData().toInt();
        f.nomeRepresentante = DBLookupComboBox1->currentText();
    }
    f.dataInicial = MaskEdit1->text();
    f.dataFinal = MaskEdit2->text();
    // Typed text is brought to the form of the list entries: " não pagas " becomes "NÃO PAGAS".
    f.comissoes = ComboBox1->currentText().trimmed().toUpper();
    f.formula = RadioButton1->isChecked()   ? FormulaComissao::Formula1
                : RadioButton2->isChecked() ? FormulaComissao::Formula2
                                            : FormulaComissao::Nenhuma;
    f.minimoEntregas = SpinEdit1->value();
    return f;
}

void TComissaoRepresentantesTovaldineForm1::BitBtn1Click()
{
    // The progress callback processes events in the middle of a search, so this handler could be
    // entered again before the first call has returned.
    if (trabalhando_) return;
    const FiltroComissaoRep f = Filtro();
    const QString falta = TComissaoRepresentantes::Conferir(f);
    if (!falta.isEmpty()) {
        ShowMessage(falta);
        return;
    }
    trabalhando_ = true;
    for (QWidget* p : {Panel1, Panel2, Panel3}) p->setEnabled(false);
    try {
        const Currency total = comissao_->Localizar(f, [this](const QString& texto) {
            Label5->setText(texto);
            Label5->repaint();
            // The search runs on the interface thread; without handling events here the window
            // would not react until it ended.
            QCoreApplication::processEvents();
        });
        Label5->setText(QStringLiteral("Total de comissões à pagar: R$ ") + QString::fromStdString(total.format(2, true)));
    } catch (const std::exception& e) {
        // The search ends at its last progress text and says why.
        messages().error(MensagemDaExcecao(e));
    }
    // Reached after success and after a caught exception alike, so a failed search does not leave
    // the panels locked.
    for (QWidget* p : {Panel1, Panel2, Panel3}) p->setEnabled(true);
    trabalhando_ = false;
}

void TComissaoRepresentantesTovaldineForm1::SpeedButton1Click()
{
    comissao_->Imprimir(Filtro(), ui::RDprint1());
}

void TComissaoRepresentantesTovaldineForm1::BitBtn2Click()
{
    // A successful Gravar empties the table, so a second click without a new search ends here.
    if (!MD->TableTemp->Active() || MD->TableTemp->IsEmpty()) return;
    try {
        comissao_->Gravar(Filtro());
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
}

void TComissaoRepresentantesTovaldineForm1::closeEvent(QCloseEvent* e)
{
    if (!fechado_ && MD) {
        comissao_->LiberarTabela();
        fechado_ = true;
    }
    QWidget::closeEvent(e);
}

} // namespace orlavo::closing
