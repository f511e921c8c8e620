/*
 * Builds and fills two tab pages, one for a single day's closing figures and one for a month's
 * totals. The daily tab copies a ready-made set of texts into its widgets and gives back the
 * chosen closing type and the note; clearing it is the same copy with an empty set. The monthly
 * tab turns its month, year and seller fields into a filter, hands it to TotalizarMes and writes
 * each of three grids as its pass finishes. Its route grid reads a dataset owned elsewhere, which
 * must outlive the tab.
 */
#include "delivery_app/FechamentoRotaAbas.h"

#include "db/DatasetModel.h"
#include "db/Query.h"
#include "shell/DialogosComuns.h"
#include "shell/EsperaContagem.h"
#include "shell/GradeDados.h"
#include "shell/ModuloDados.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orlavo::entregas {

using shell::MD;

// ---- Fechamento Diário

TFechamentoDiarioAba::TFechamentoDiarioAba(bool comAvulsosEPedidos, QWidget* parent) : QWidget(parent)
{
    // The order is that of Edit and of the campos array given to Mostrar; moving a caption alone
    // would put it over another field's value.
    static const char* const legendas[20] = {
        "Veículo utilizado", "Almoço", "Estacionamento", "Combustível", "KM", "Outros 1", "Descrição Outros 1",
        "Outros 2", "Descrição Outros 2", "Outros 3", "Descrição Outros 3", "Notas de 2", "Notas de 5",
        "Notas de 10", "Notas de 20", "Notas de 50", "Notas de 100", "Notas de 200", "Vl Total Notas",
        "Vl Total Moedas"};
    auto* campos = new QGridLayout;
    for (int i = 0; i < 20; ++i) {
        Edit[size_t(i)] = new QLineEdit(this);
        Edit[size_t(i)]->setReadOnly(true);
        Edit[size_t(i)]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        // Fills two columns of ten, each caption directly above its field. For i = 13, "Notas de
        // 10" goes to row 6 of column 1 and its field, Edit14, to row 7.
        campos->addWidget(new QLabel(QString::fromUtf8(legendas[i]), this), (i % 10) * 2, i / 10);
        campos->addWidget(Edit[size_t(i)], (i % 10) * 2 + 1, i / 10);
    }
    auto* linhas = new QGridLayout;
    int linha = 0;
    // Takes the member pointers by reference, so the call both creates the two labels and stores
    // them. The row counter moves on after the value label, keeping the pair on one row.
    const auto par = [&](QLabel*& rotulo, QLabel*& valor) {
        rotulo = new QLabel(this);
        valor = new QLabel(this);
        valor->setFrameShape(QFrame::Panel);
        linhas->addWidget(rotulo, linha, 0);
        linhas->addWidget(valor, linha++, 1);
    };
    par(LabelDinheiro, PanelDinheiro);
    par(LabelCheque, PanelCheque);
    par(LabelPix, PanelPix);
    par(LabelBoleto, PanelBoleto);
    par(LabelDesconto, PanelDesconto);
    par(LabelNaoPagos, PanelNaoPagos);
    par(LabelAvulso, PanelAvulso);
    // Set once here, because Mostrar fills the value of this pair but not its caption.
    LabelAvulso->setText(QStringLiteral("Valor Total Avulso: "));
    LabelQtdePedidos = new QLabel(this);
    linhas->addWidget(LabelQtdePedidos, linha++, 1);
    LabelAvulso->setVisible(comAvulsosEPedidos);
    // The label is created even when hidden, since Mostrar writes to it without checking.
    LabelQtdePedidos->setVisible(comAvulsosEPedidos);
    par(LabelDevolvidos, PanelDevolvidos);
    par(LabelRecebido, PanelRecebido);
    for (QLabel** l : {&LabelTotalPedidos, &LabelQtdeProdutos, &LabelTotalGastos, &LabelTotalLiquido}) {
        *l = new QLabel(this);
        // These lines hold caption and amount in one text, so they span both columns.
        linhas->addWidget(*l, linha++, 0, 1, 2);
    }
    Memo1 = new QPlainTextEdit(this);
    RadioGroup1 = new QGroupBox(QStringLiteral("Selecione uma Opção"), this);
    // Sharing the group box as parent makes the two buttons exclusive of each other.
    RadioOK = new QRadioButton(QStringLiteral("Finalização OK"), RadioGroup1);
    RadioProblemas = new QRadioButton(QStringLiteral("Finalização com Problemas"), RadioGroup1);
    auto* lr = new QVBoxLayout(RadioGroup1);
    lr->addWidget(RadioOK);
    lr->addWidget(RadioProblemas);
    SpeedButton2 = new QPushButton(QStringLiteral("Gravar"), this);

    auto* direita = new QVBoxLayout;
    direita->addLayout(linhas);
    direita->addWidget(new QLabel(QStringLiteral("Observações"), this));
    direita->addWidget(Memo1, 1);
    direita->addWidget(RadioGroup1);
    direita->addWidget(SpeedButton2, 0, Qt::AlignRight);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(direita, 1);
    // Has to come last: it goes through Mostrar, which uses the widgets created above.
    Limpar();
}

// Overwrites everything shown, including a note or closing type the user has entered but not
// saved.
void TFechamentoDiarioAba::Mostrar(const LinhasTotalizacao& l)
{
    for (size_t i = 0; i < Edit.size(); ++i) Edit[i]->setText(l.campos[i]);
    const std::pair<QLabel*, const QString*> textos[] = {
        {LabelDinheiro, &l.dinheiroRotulo},   {PanelDinheiro, &l.dinheiroValor},   {LabelCheque, &l.chequeRotulo},
        {PanelCheque, &l.chequeValor},        {LabelPix, &l.pixRotulo},            {PanelPix, &l.pixValor},
        {LabelBoleto, &l.boletoRotulo},       {PanelBoleto, &l.boletoValor},       {LabelDesconto, &l.descontoRotulo},
        {PanelDesconto, &l.descontoValor},    {LabelNaoPagos, &l.naoPagosRotulo},  {PanelNaoPagos, &l.naoPagosValor},
        {LabelDevolvidos, &l.devolvidosRotulo}, {PanelDevolvidos, &l.devolvidosValor},
        {LabelRecebido, &l.recebidoRotulo},   {PanelRecebido, &l.recebidoValor},   {PanelAvulso, &l.avulsoValor},
        {LabelQtdePedidos, &l.qtdePedidos},   {LabelTotalPedidos, &l.totalPedidos},
        {LabelQtdeProdutos, &l.qtdeProdutos}, {LabelTotalGastos, &l.totalGastos},  {LabelTotalLiquido, &l.totalLiquido}};
    for (const auto& [label, texto] : textos) label->setText(*texto);
    // Qt does not let the checked button of an exclusive group be unchecked directly. Exclusivity
    // is lifted for the moment of clearing, so that neither option can remain selected from the
    // previous route.
    for (QRadioButton* r : {RadioOK, RadioProblemas}) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    // Any value other than 0 or 1 leaves both buttons off, which TipoSelecionado reports as -1.
    if (l.tipoFinalizacao == 0) RadioOK->setChecked(true);
    if (l.tipoFinalizacao == 1) RadioProblemas->setChecked(true);
    Memo1->setPlainText(l.observacao);
}

// Returns the same codes Mostrar accepts, so a type that was shown reads back unchanged; -1 means
// nothing was chosen.
int TFechamentoDiarioAba::TipoSelecionado() const
{
    if (RadioOK->isChecked()) return 0;
    if (RadioProblemas->isChecked()) return 1;
    return -1;
}

QString TFechamentoDiarioAba::Observacao() const { return Memo1->toPlainText(); }

// ---- Fechamento Mensal

namespace {

// The real headers are hidden and row 0 carries the titles instead, hence the one extra row. Code
// that fills or clears the grid must start at row 1.
QTableWidget* novaGradeTotais(QWidget* pai)
{
    auto* g = new QTableWidget(kLinhasTotaisMensais + 1, 2, pai);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(22);
    g->setColumnWidth(0, 200);
    g->setColumnWidth(1, 200);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Descrição Geral")));
    g->setItem(0, 1, new QTableWidgetItem(QStringLiteral("Total Geral")));
    return g;
}

} // namespace

// Keeps a reference to the dataset, not a copy. The seller list is created in both variants and
// merely hidden, as the search enables and disables it either way.
TFechamentoMensalAba::TFechamentoMensalAba(db::Query& rotas, bool comVendedor, QWidget* parent)
    : QWidget(parent), rotas_(rotas), comVendedor_(comVendedor)
{
    ComboBoxMes = new QComboBox(this);
    // The item text itself is passed to the filter, so months go out as "1" to "12" without a
    // leading zero.
    for (int m = 1; m <= 12; ++m) ComboBoxMes->addItem(QString::number(m));
    EditAno = new QLineEdit(this);
    EditAno->setMaxLength(4);
    // Accepts zero to four digits so that the field can be empty or half typed; whether a year is
    // present is tested when the search starts.
    EditAno->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), EditAno));
    ComboBoxVendedor = new QComboBox(this);
    ComboBoxVendedor->setMinimumWidth(200);
    SpeedButton3 = new QPushButton(QStringLiteral("Localizar"), this);
    auto* filtros = new QHBoxLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Mês de Saída"), this));
    filtros->addWidget(ComboBoxMes);
    filtros->addWidget(new QLabel(QStringLiteral("Ano de Saída"), this));
    filtros->addWidget(EditAno);
    auto* legendaVendedor = new QLabel(QStringLiteral("Vendedor"), this);
    filtros->addWidget(legendaVendedor);
    filtros->addWidget(ComboBoxVendedor);
    legendaVendedor->setVisible(comVendedor);
    ComboBoxVendedor->setVisible(comVendedor);
    filtros->addWidget(SpeedButton3);
    filtros->addStretch();

    DBGrid1 = new QTableView(this);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    modelo_ = new db::DatasetModel(&rotas_, this);
    // The model calls back into this tab for row colours, so it must not outlive the tab's
    // members.
    modelo_->CorCelula = [this](int linha, int papel) { return CorDaRota(linha, papel); };
    shell::LigarGrade(DBGrid1, modelo_);

    auto* grades = new QHBoxLayout;
    const char* const titulos[3] = {"Totalização sem Análise", "Totalização de Finalizações OK",
                                    "Totalização de Finalizações com Problemas"};
    for (int i = 0; i < 3; ++i) {
        auto* grupo = new QGroupBox(QString::fromUtf8(titulos[i]), this);
        auto* lg = new QVBoxLayout(grupo);
        StringGrid[size_t(i)] = novaGradeTotais(grupo);
        lg->addWidget(StringGrid[size_t(i)]);
        grades->addWidget(grupo);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filtros);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(grades, 2);
    connect(SpeedButton3, &QPushButton::clicked, this, &TFechamentoMensalAba::SpeedButton3Click);
    Limpar();
}

// As a child of the widget, the model would otherwise last until the base class destructor, after
// this class's members are gone. The view is detached first so it does not hold a model being
// deleted.
TFechamentoMensalAba::~TFechamentoMensalAba()
{
    DBGrid1->setModel(nullptr);
    delete modelo_;
}

void TFechamentoMensalAba::CarregarVendedores()
{
    CarregarVendedoresAtivos(ComboBoxVendedor);
    ComboBoxVendedor->insertItem(0, QStringLiteral("TODOS"), QVariant());
    ComboBoxVendedor->setCurrentIndex(0);
}

// An empty QVariant leaves the cell's normal look. It is returned for other roles, a closed
// dataset, a missing column, a row past the end and any type besides "0" and "1".
QVariant TFechamentoMensalAba::CorDaRota(int linha, int papel) const
{
    if (papel != Qt::BackgroundRole || !rotas_.Active()) return {};
    const db::Field* f = rotas_.FindField(QStringLiteral("TIPOFINALIZACAO"));
    if (!f || linha >= rotas_.RecordCount()) return {};
    const QString tipo = rotas_.ValueAt(linha, f->Index()).toString().trimmed();
    if (tipo == QLatin1String("0")) return QColor(Qt::green);
    if (tipo == QLatin1String("1")) return QColor(Qt::red);
    return {};
}

// With index -1 the month text is empty, so a search needs a new choice. The chosen seller and the
// route dataset are not touched. setItem() takes ownership of the new item and deletes the one it
// replaces.
void TFechamentoMensalAba::Limpar()
{
    ComboBoxMes->setCurrentIndex(-1);
    EditAno->clear();
    for (QTableWidget* g : StringGrid)
        for (int r = 1; r < g->rowCount(); ++r)
            for (int c = 0; c < 2; ++c) g->setItem(r, c, new QTableWidgetItem);
}

// Labels and values are matched by index and shifted one row down: v[0] lands in row 1, beneath
// the titles.
void TFechamentoMensalAba::escrever(int grade, const TotaisMensais& v)
{
    QTableWidget* g = StringGrid[size_t(grade)];
    const QStringList& rotulos = RotulosTotaisMensais();
    for (int i = 0; i < kLinhasTotaisMensais; ++i) {
        g->setItem(i + 1, 0, new QTableWidgetItem(rotulos[i]));
        g->setItem(i + 1, 1, new QTableWidgetItem(v[size_t(i)]));
    }
}

void TFechamentoMensalAba::SpeedButton3Click()
{
    // Disabling the button stops clicks, but this method is public and could be called again
    // during a search; the flag covers that.
    if (trabalhando_) return;
    FiltroMensal f;
    f.mes = ComboBoxMes->currentText();
    f.ano = EditAno->text();
    if (comVendedor_) {
        // Blanking the month makes the filter incomplete, so a missing seller is treated like a
        // missing month.
        if (ComboBoxVendedor->currentIndex() < 0) f.mes.clear();   // a seller (or "TODOS") must be chosen
        else if (ComboBoxVendedor->currentData().isValid()) f.codVendedor = ComboBoxVendedor->currentData().toInt();
    }
    trabalhando_ = true;
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton3, ComboBoxMes, EditAno, ComboBoxVendedor})
        w->setEnabled(false);
    std::array<TotaisMensais, 3> grades;
    int feitos = 0;
    bool aberta = false;
    try {
        // With month or year blank, no wait message opens and the old totals stay in the grids.
        if (!f.mes.trimmed().isEmpty() && !f.ano.trimmed().isEmpty()) {
            shell::MostrarMensagemEspera();
            aberta = true;
            for (QTableWidget* g : StringGrid)
                for (int r = 1; r < g->rowCount(); ++r)
                    for (int c = 0; c < 2; ++c) g->setItem(r, c, new QTableWidgetItem);
        }
        // Each pass's grid is written as the pass ends.
        if (TotalizarMes(f, rotas_, grades, [&feitos] { shell::ContarNaMensagemEspera(++feitos); },
                         [&](int p) { escrever(p, grades[size_t(p)]); }))
            shell::AjustarLarguras(DBGrid1);
    } catch (const std::exception&) {
        // A failed search ends without a message; the grids keep what they had.
    }
    // Reached after a caught exception too. The flag keeps it from closing a wait message that
    // this search did not open.
    if (aberta) shell::FecharMensagemEspera();
    // Undoes the earlier disabling after success and failure alike, and the busy flag is released
    // last, once the controls are usable again.
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton3, ComboBoxMes, EditAno, ComboBoxVendedor})
        w->setEnabled(true);
    trabalhando_ = false;
}

} // namespace orlavo::entregas
