/*
 * Shows one seller's deliveries of one day and lets the user print them, write off payments, view
 * and save photographs and open the daily totals. The constructor binds the grids once to datasets
 * held by app_ and MD; a search refills them through app_, and choosing another seller or day
 * clears them. Photographs and totals are loaded only when their tab is entered, for the order
 * that is current then. The flag trabalhando_ is shared by search, printout and write-off: while
 * it is set, these do not start again, the results are not cleared and the screen refuses to
 * close.
 */
#include "delivery_app/ListaProdEntreguesAppForm.h"

#include "db/DatasetModel.h"
#include "shell/GradeDados.h"
#include "db/Query.h"
#include "delivery_app/BaixaPagtoApp.h"
#include "delivery_app/ControlesApp.h"
#include "delivery_app/FotosEntregaApp.h"
#include "delivery_app/ListaProdEntrBaixaPagtoAppForm.h"
#include "delivery_app/RelatEntregasApp.h"
#include "delivery_app/TotalizacaoDiaria.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/ui/TextReport.h"
#include "shell/Comum.h"
#include "shell/DialogosComuns.h"
#include "shell/EsperaContagem.h"
#include "shell/GradeVerificada.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"
#include "shell/NomesTelas.h"
#include "shell/PainelTitulo.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace orlavo::entregas {

using shell::MD;

namespace {

// The same RGB value is repeated in DBGrid1's style sheet as the selection background; change both
// together.
const QColor kFundoLista(238, 248, 249);
const QString kClasseTotalizacao = telas::kTTotalizacaoEntregasApp1Form1;

// The delivery list: every cell on the list's background, a written-off
// delivery in green.
class ModeloListaEntregas : public db::DatasetModel {
public:
    using db::DatasetModel::DatasetModel;
    // Colours are answered here and every other role goes to the base model. The flag is read from
    // the row being painted, not from the current record: "S" gives green text, while another
    // value, a missing field or a closed dataset gives the default colour. The RecordCount check
    // covers a view that still asks for a row the dataset no longer has.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::BackgroundRole) return kFundoLista;
        if (role == Qt::ForegroundRole) {
            db::Dataset* ds = dataset();
            const db::Field* f = ds && ds->Active() ? ds->FindField(QStringLiteral("BaixouPagtoApp")) : nullptr;
            if (f && index.row() < ds->RecordCount()
                && ds->ValueAt(index.row(), f->Index()).toString().trimmed() == QLatin1String("S"))
                return QColor(Qt::darkGreen);
            return {};
        }
        return db::DatasetModel::data(index, role);
    }
};

// Only some fields of a dataset's model, in the dataset's order: the grids
// that show part of a dataset beside one that shows it whole (the payment
// forms of the delivery's records), or a dataset whose columns vary.
class ColunasListadas : public QSortFilterProxyModel {
public:
    // fonte_ is set before setSourceModel because the column filter reads it. The proxy does not
    // own the source: both get the form as parent.
    ColunasListadas(db::DatasetModel* fonte, QStringList campos, QObject* pai, QString titulo = {})
        : QSortFilterProxyModel(pai), fonte_(fonte), campos_(std::move(campos)), titulo_(std::move(titulo))
    {
        setSourceModel(fonte);
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        // The fixed caption would be given to every column, so it suits only a proxy that lets one
        // field through.
        if (!titulo_.isEmpty() && o == Qt::Horizontal && role == Qt::DisplayRole) return titulo_;
        return QSortFilterProxyModel::headerData(section, o, role);
    }

protected:
    // Matches by field name, ignoring case, so a field absent from the dataset simply yields no
    // column and the order of campos_ has no effect on the display.
    bool filterAcceptsColumn(int coluna, const QModelIndex&) const override
    {
        const db::Field* f = fonte_->fieldAt(coluna);
        return f && campos_.contains(f->FieldName(), Qt::CaseInsensitive);
    }

private:
    db::DatasetModel* fonte_;
    QStringList campos_;
    QString titulo_;   // the caption of a single shown column
};

struct Coluna {
    const char* campo;
    const char* titulo;
    const char* formato = nullptr;
};

// The captions and formats of the listed fields, kept across re-opens; returns their names.
QStringList rotularCampos(db::Dataset& ds, std::initializer_list<Coluna> colunas)
{
    QStringList nomes;
    for (const Coluna& c : colunas) {
        const QString nome = QString::fromUtf8(c.campo);
        nomes << nome;
        db::FieldLook& look = ds.FieldSetup(nome);
        look.DisplayLabel = QString::fromUtf8(c.titulo);
        // Without a format in the list, the one already set stays in place.
        if (c.formato) look.DisplayFormat = QString::fromLatin1(c.formato);
        // A dataset that is not open yet may have no such field; then only the stored setup is
        // filled in. Where the field exists it is updated too, so the caption shows at once.
        if (db::Field* f = ds.FindField(nome)) {
            f->DisplayLabel = look.DisplayLabel;
            f->DisplayFormat = look.DisplayFormat;
        }
    }
    return nomes;
}

// Every field shows; the key assigned by the database stays as it is.
void todosCampos(db::Dataset& ds)
{
    ds.FieldSetup(QStringLiteral("IDPK")).ReadOnly = true;
}

// Edit triggers stay at Qt's default here; the grids meant only for reading, DBGrid1 and DBGrid5,
// switch them off in the constructor.
QTableView* novaGrade(QWidget* pai)
{
    auto* g = new QTableView(pai);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

} // namespace

TListaProdEntreguesAppForm1::TListaProdEntreguesAppForm1(QWidget* parent) : QWidget(parent)
{
    setObjectName(telas::kListaProdEntreguesAppForm1);
    setWindowTitle(QStringLiteral("Lista de Produtos Entregues App"));
    resize(1100, 650);
    auto* titulo = shell::CriarPainelTitulo(this, QStringLiteral(" Lista de Produtos Entregues App"), &SpeedButton0);

    Panel2 = new QWidget(this);
    QHBoxLayout* filtros = CriarFiltroVendedorDia(Panel2, DBLookupComboBox1, DateTimePicker1, SpeedButton1);
    Panel2->setLayout(filtros);
    SpeedButton3 = new QPushButton(QStringLiteral("Imprimir"), Panel2);
    SpeedButton4 = new QPushButton(QStringLiteral("Baixar Pagtos"), Panel2);
    // After "Localizar", before the stretch that ends the bar.
    filtros->insertWidget(filtros->count() - 1, SpeedButton3);
    // The first insertion has moved the stretch one place on, so count() is read again. If the
    // stretch was at index 6, "Imprimir" took 6 and pushed it to 7, and "Baixar Pagtos" now takes
    // 7.
    filtros->insertWidget(filtros->count() - 1, SpeedButton4);

    PageControl1 = new QTabWidget(this);
    // Entregas Ponto a Ponto
    auto* abaEntregas = new QWidget(PageControl1);
    DBGrid1 = novaGrade(abaEntregas);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The selected row keeps the list's background and is told apart by its text colour alone.
    DBGrid1->setStyleSheet(QStringLiteral(
        "QTableView { selection-background-color: rgb(238, 248, 249); selection-color: palette(link); }"));
    DBGrid2 = novaGrade(abaEntregas);
    DBGrid3 = novaGrade(abaEntregas);
    DBGrid4 = novaGrade(abaEntregas);
    DBGrid5 = novaGrade(abaEntregas);
    DBGrid5->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* le = new QVBoxLayout(abaEntregas);
    le->addWidget(DBGrid1, 3);
    auto* detalhes = new QHBoxLayout;
    detalhes->addWidget(CriarGrupo(QStringLiteral("Listagem de Produtos"), DBGrid2, abaEntregas), 2);
    detalhes->addWidget(CriarGrupo(QStringLiteral("Formas de Pagamento"), DBGrid3, abaEntregas), 1);
    detalhes->addWidget(CriarGrupo(QStringLiteral("Observações do Vendedor"), DBGrid4, abaEntregas), 1);
    detalhes->addWidget(CriarGrupo(QStringLiteral("Recebimento Avulso"), DBGrid5, abaEntregas), 1);
    le->addLayout(detalhes, 2);
    // The tabs must be added in the order of the Aba values, since PageControl1Change compares the
    // tab index with them.
    PageControl1->addTab(abaEntregas, QStringLiteral("Entregas Ponto a Ponto"));
    // Totalização Entregas App
    PanelTotalizacao = new QWidget(PageControl1);
    // This tab stays an empty panel until abrirTotalizacao embeds the totals form in it.
    PageControl1->addTab(PanelTotalizacao, QStringLiteral("Totalização Entregas App"));
    // Resumo das Entregas
    auto* abaResumo = new QWidget(PageControl1);
    LabelCodCliente = new QLabel(QStringLiteral("Cód. Cliente: "), abaResumo);
    DBGrid6 = novaGrade(abaResumo);
    DBGrid7 = novaGrade(abaResumo);
    auto* lr = new QHBoxLayout(abaResumo);
    lr->addWidget(LabelCodCliente);
    auto* lrg = new QVBoxLayout;
    lrg->addWidget(DBGrid6, 1);
    lrg->addWidget(DBGrid7, 1);
    lr->addLayout(lrg, 1);
    PageControl1->addTab(abaResumo, QStringLiteral("Resumo das Entregas"));
    // The two photographs
    const auto abaFoto = [this](const QString& titulo, QScrollArea*& caixa, QLabel*& imagem, QPushButton*& salvar,
                                bool ajustada) {
        auto* aba = new QWidget(PageControl1);
        caixa = new QScrollArea(aba);
        imagem = new QLabel;
        imagem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        imagem->setStyleSheet(QStringLiteral("background: white;"));
        caixa->setWidget(imagem);
        // The signed order fills the box; the defect photograph keeps its size and scrolls.
        caixa->setWidgetResizable(ajustada);
        salvar = new QPushButton(QStringLiteral("Salvar imagem"), aba);
        auto* l = new QVBoxLayout(aba);
        l->addWidget(salvar, 0, Qt::AlignLeft);
        l->addWidget(caixa, 1);
        PageControl1->addTab(aba, titulo);
    };
    // The lambda takes its pointers by reference and so fills the form's members; SpeedButton5 and
    // SpeedButton6 must exist before the connections below.
    abaFoto(QStringLiteral("Foto Pedido Assinado"), ScrollBox1, Image1, SpeedButton5, true);
    abaFoto(QStringLiteral("Foto Produto com Defeito"), ScrollBox2, Image2, SpeedButton6, false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(titulo);
    layout->addWidget(Panel2);
    layout->addWidget(PageControl1, 1);

    connect(SpeedButton1, &QPushButton::clicked, this, &TListaProdEntreguesAppForm1::SpeedButton1Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TListaProdEntreguesAppForm1::SpeedButton3Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &TListaProdEntreguesAppForm1::SpeedButton4Click);
    connect(SpeedButton5, &QPushButton::clicked, this, &TListaProdEntreguesAppForm1::SpeedButton5Click);
    connect(SpeedButton6, &QPushButton::clicked, this, &TListaProdEntreguesAppForm1::SpeedButton6Click);
    // activated comes only from a choice by the user, so filling the seller list from code does
    // not clear the screen.
    connect(DBLookupComboBox1, &QComboBox::activated, this, [this](int) { LimparTela(); });
    connect(DateTimePicker1, &QDateEdit::userDateChanged, this, [this](const QDate&) { LimparTela(); });
    // Connected after the tabs exist: adding the first tab already emits currentChanged, and
    // PageControl1Change uses app_, which is created only further down.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TListaProdEntreguesAppForm1::PageControl1Change);
    setAttribute(Qt::WA_DeleteOnClose);
    telas::FecharComEsc(this);

    // grades() binds models to app_'s datasets, so app_ has to exist first; FormShow follows once
    // everything is wired.
    app_ = std::make_unique<TListaProdEntreguesApp>();
    grades();
    FormShow();
    visual::AplicarVisualCRM(this);
}

TListaProdEntreguesAppForm1::~TListaProdEntreguesAppForm1()
{
    // The grids' models watch datasets the screen's search owns: they go first.
    for (QTableView* g : {DBGrid1, DBGrid2, DBGrid3, DBGrid4, DBGrid5, DBGrid6, DBGrid7}) g->setModel(nullptr);
    // The search also finds the subclasses of DatasetModel used here. The ColunasListadas proxies
    // are left without a source until the base destructor deletes them with the other children.
    // app_ is a member, so its datasets are still alive at this point.
    for (QObject* m : findChildren<db::DatasetModel*>()) delete m;
}

// Runs once, from the constructor. Each grid gets either a model of its own or a proxy showing
// some columns of one.
void TListaProdEntreguesAppForm1::grades()
{
    db::Query& lista = app_->Lista();
    const QStringList camposLista = rotularCampos(lista, {{"NumeroCli", "Cód. Cliente"},
                          {"Nome", "Nome"},
                          {"Observacoes1", "Observações"},
                          {"Consignado", "Consignado"},
                          {"Quantidade", "Qtde"},
                          {"ValorProduto", "R$ Produto", "#,##0.00"},
                          {"ValorAtrasado", "R$ Atrasado", "#,##0.00"},
                          {"ValorRecebido", "R$ Recebido", "#,##0.00"},
                          {"ValorProxSem", "R$ Próx. Semana", "#,##0.00"}});
    // Kept in a member because the current-row signal comes from this model and not from the proxy
    // that the grid shows.
    modeloLista_ = new ModeloListaEntregas(&lista, this);
    shell::LigarGrade(DBGrid1, new ColunasListadas(modeloLista_, camposLista, this));
    // Keeps the customer code on the summary tab in step with the list: customer 123 reads "Cód.
    // Cliente: 123", and an empty list leaves the caption without a number.
    connect(modeloLista_, &db::DatasetModel::currentRowChanged, this, [this](int) {
        LabelCodCliente->setText(QStringLiteral("Cód. Cliente: ") +
                                 (app_->ListaVazia() ? QString() : QString::number(app_->NumeroCliAtual())));
    });

    // Builds an editable model over a dataset. With a null grid it only returns the model, for the
    // caller to put a proxy on top.
    const auto editavel = [this](QTableView* grade, db::Dataset& ds) {
        auto* m = new shell::ModeloGradeVerificada(&ds, this);
        m->setReadOnly(false);
        if (grade) shell::LigarGrade(grade, m);
        return m;
    };
    editavel(DBGrid2, app_->Itens());
    todosCampos(*MD->QyResumoPD);
    // One model serves DBGrid6 directly and DBGrid3 through a proxy, so both grids show the same
    // records.
    auto* resumo = editavel(DBGrid6, *MD->QyResumoPD);
    // The payment forms under their own caption beside the grid of every column.
    shell::LigarGrade(DBGrid3, new ColunasListadas(resumo, {QStringLiteral("FORMAPAGTO")}, this, QStringLiteral("Forma de Pagto")));
    // The grid sees only the notes column, but an edit made in it passes through the proxy to this
    // editable model.
    auto* obs = editavel(nullptr, *MD->QyListaObs);
    shell::LigarGrade(DBGrid4, new ColunasListadas(obs, rotularCampos(*MD->QyListaObs, {{"OBSERVACOES1", "Observações do Vendedor"}}), this));
    todosCampos(app_->Localizacao());
    editavel(DBGrid7, app_->Localizacao());
    const QStringList camposAvulsos = rotularCampos(app_->RecebimentosAvulsos(),
                                                    {{"IDCLIENTE", "Cód. Cliente"},
                                                     {"VALORRECEBIDO", "Valor Recebido", "#,##0.00"},
                                                     {"OBSERVACAO", "Observação"}});
    // A plain model is enough here, as DBGrid5 does not open cells for editing.
    shell::LigarGrade(DBGrid5, new ColunasListadas(new db::DatasetModel(&app_->RecebimentosAvulsos(), this), camposAvulsos, this));
}

void TListaProdEntreguesAppForm1::FormShow()
{
    // Signals are blocked because the handlers are already connected by now: setting the day or
    // the tab would otherwise run LimparTela or PageControl1Change during set-up.
    DateTimePicker1->blockSignals(true);
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker1->blockSignals(false);
    PageControl1->blockSignals(true);
    PageControl1->setCurrentIndex(AbaEntregas);
    PageControl1->blockSignals(false);
    CarregarVendedoresAtivos(DBLookupComboBox1);
}

// Reads the controls as they stand. With no seller chosen, codVendedor keeps the default that
// FiltroEntregas gives it.
FiltroEntregas TListaProdEntreguesAppForm1::Filtro() const
{
    FiltroEntregas f;
    f.data = DateTimePicker1->date();
    f.nomeVendedor = DBLookupComboBox1->currentText();
    if (DBLookupComboBox1->currentIndex() >= 0) f.codVendedor = DBLookupComboBox1->currentData().toInt();
    return f;
}

// Runs when the seller or the day is changed, so that results of the previous choice do not stay
// under the new one. While an operation runs it does nothing, since that operation is using the
// same data.
void TListaProdEntreguesAppForm1::LimparTela()
{
    if (trabalhando_) return;
    // The chosen seller becomes the seller list's current row.
    if (DBLookupComboBox1->currentIndex() >= 0 && MD->QyCadVendedores->Active())
        MD->QyCadVendedores->Locate(QStringLiteral("CODVENDEDOR"), {DBLookupComboBox1->currentData().toInt()});
    // The totals form was filled from the old filter, so it is closed before app_ drops that
    // search.
    fecharTotalizacao();
    app_->Limpar();
    // The images go together with the labels; a null image is also what makes the save buttons do
    // nothing.
    fotoAssinado_ = fotoDefeito_ = QImage();
    Image1->clear();
    Image2->clear();
}

void TListaProdEntreguesAppForm1::habilitarBusca(bool sim)
{
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton1, SpeedButton3, SpeedButton4, DBLookupComboBox1,
                                                      DateTimePicker1})
        w->setEnabled(sim);
}

// Both the message and the flag are handled outside the normal path too: a failed search closes
// the wait message, reports the error and still reaches the lines that enable the bar again.
void TListaProdEntreguesAppForm1::SpeedButton1Click()
{
    if (trabalhando_) return;
    trabalhando_ = true;
    habilitarBusca(false);
    // Totals of the earlier search must not stay open beside the new list.
    fecharTotalizacao();
    shell::MostrarMensagemEspera();
    try {
        int feitos = 0;
        // The callback takes no argument, so the count is kept here: successive calls show 1, 2, 3
        // in the wait message.
        app_->Localizar(Filtro(), [&feitos] { shell::ContarNaMensagemEspera(++feitos); });
        shell::FecharMensagemEspera();
    } catch (const std::exception& e) {
        shell::FecharMensagemEspera();
        messages().error(QString::fromUtf8(e.what()));
    }
    // Also done after an error, if rows were listed before it.
    if (!app_->ListaVazia()) DBGrid1->selectRow(0);
    habilitarBusca(true);
    trabalhando_ = false;
}

// Prints from the data app_ already holds instead of searching again; the flag and the disabled
// bar keep that data from being replaced during the printout.
void TListaProdEntreguesAppForm1::SpeedButton3Click()
{
    if (trabalhando_) return;
    trabalhando_ = true;
    habilitarBusca(false);
    int feitos = 0;
    ImprimirEntregas(*app_, ui::RDprint2(), [&feitos] { shell::ContarNaMensagemEspera(++feitos); });
    habilitarBusca(true);
    trabalhando_ = false;
}

// Writes off the amount of the current delivery in stages: it rules out an amount already used,
// lists the customer's pending payments, opens the window over them and empties the list again.
// The checks return before trabalhando_ is set, so they have nothing to restore.
void TListaProdEntreguesAppForm1::SpeedButton4Click()
{
    if (trabalhando_ || app_->ListaVazia()) return;
    // What app_ already knows is asked first, which spares the database queries below.
    if (app_->ValorJaBaixado()) {
        ShowMessage(kEntregaJaBaixada);
        return;
    }
    // The delivery's amount is written off once, whatever search or
    // workstation did it.
    try {
        // Without the support that this call tests for, the operation stops before any payment is
        // listed.
        if (!TemBaixaPorEntrega()) {
            ShowMessage(TextoSemTabelaDeBaixa());
            return;
        }
        if (EntregaJaBaixada(app_->NumeroVendaAtual())) {
            ShowMessage(kEntregaJaBaixada);
            return;
        }
    } catch (const std::exception&) {
        ShowMessage(QStringLiteral("Não foi possível concluir a operação!"));
        return;
    }
    trabalhando_ = true;
    habilitarBusca(false);
    const int cliente = app_->NumeroCliAtual();
    shell::MostrarMensagemEspera();
    int pendentes = 0;
    // The failure is only noted in the catch, so the wait message is closed on both paths before a
    // dialog appears.
    bool falhou = false;
    try {
        pendentes = ListarPagamentosPendentes(cliente);
    } catch (const std::exception&) {
        falhou = true;
    }
    shell::FecharMensagemEspera();
    if (falhou) {
        ShowMessage(QStringLiteral("Não foi possível concluir a operação!"));
    } else if (pendentes == 0) {
        ShowMessage(QStringLiteral("Não existe nenhum pagamento pendente para este cliente!"));
    } else {
        // Amount and order number are taken from the current row before the window opens; the
        // window keeps its own copies and does not look at the list again.
        const Currency recebido = app_->Lista().FieldByName(QStringLiteral("ValorRecebido")).AsCurrency();
        auto* janela = new TListaProdEntrBaixaPagtoAppForm1(recebido, app_->NumeroVendaAtual(), window());
        ListaProdEntrBaixaPagtoAppForm1 = janela;
        // A paid order triggers both connections, this one first, and its line turns green. An
        // amount stored without paying the order, or stored earlier, triggers only the next one.
        connect(janela, &TListaProdEntrBaixaPagtoAppForm1::Baixado, this, [this] { app_->MarcarBaixado(); });
        connect(janela, &TListaProdEntrBaixaPagtoAppForm1::ValorBaixado, this, [this] { app_->MarcarValorBaixado(); });
        // When this callback is set, it receives the window instead of the modal display, and the
        // window is deleted here after it returns.
        if (ResponderBaixa) {
            ResponderBaixa(*janela);
            ListaProdEntrBaixaPagtoAppForm1 = nullptr;
            delete janela;
        } else {
            telas::ExibirModal(janela, &ListaProdEntrBaixaPagtoAppForm1);
        }
    }
    // Reached after a failure, an empty list and a closed window alike, so no pending payments are
    // left over for the next use.
    LimparPagamentosPendentes();
    habilitarBusca(true);
    trabalhando_ = false;
}

// Loads the current order's photograph for the given tab. The query stays open afterwards because
// salvarFoto reads the order number from it; PageControl1Change closes it when the tab is left.
void TListaProdEntreguesAppForm1::carregarFoto(Aba aba)
{
    const bool assinado = aba == AbaFotoAssinado;
    QLabel* imagem = assinado ? Image1 : Image2;
    QImage& foto = assinado ? fotoAssinado_ : fotoDefeito_;
    // The old picture goes first, so an order without a photograph shows an empty box and not the
    // previous order's image.
    imagem->clear();
    foto = QImage();
    db::Query& q = assinado ? *MD->QyComprovantePDAssin : *MD->QyFotoProdDefeito;
    shell::MostrarMensagemEspera();
    try {
        // Closed before its SQL text is replaced, since it may still be open from an earlier load.
        q.Close();
        q.SQL().SetText(assinado ? QStringLiteral("SELECT FIRST 1 * FROM comprovantepdassin WHERE NUMEROVENDA = :Par0 "
                                                  "ORDER BY IDPK+0")
                                 : QStringLiteral("SELECT FIRST 1 * FROM fotoproddefeito WHERE NUMEROVENDA = :Par0 "
                                                  "ORDER BY ID"));
        q.Params(0).AsInteger(app_->NumeroVendaAtual());
        q.Open();
        // No record and an empty FOTO both end as empty bytes, which leaves the box blank without
        // an error.
        const QByteArray dados = q.IsEmpty() ? QByteArray() : q.FieldByName(QStringLiteral("FOTO")).AsBytes();
        if (!dados.isEmpty()) {
            if (assinado) {
                // The image kept for saving is the one fitted to the label's current size, not the
                // stored original. The defect photograph below is kept at full size.
                foto = ImagemAjustada(dados, Image1->contentsRect().size());
                CarregarImagemAjustada(&dados, Image1);
            } else {
                // Bytes that Qt cannot read as a picture give a null image; the label then stays
                // blank.
                foto = QImage::fromData(dados);
                if (!foto.isNull()) {
                    Image2->setPixmap(QPixmap::fromImage(foto));
                    // The scroll area does not size this label, so it takes the picture's own
                    // dimensions; a picture larger than the box gets scroll bars.
                    Image2->resize(foto.size());
                }
            }
        }
    } catch (const std::exception&) {
        // A failed load shows no message: the box is emptied and the null image keeps salvarFoto
        // from writing anything.
        imagem->clear();
        foto = QImage();
    }
    shell::FecharMensagemEspera();
}

namespace {

// Shared by both save buttons. It returns silently unless the query is open on a record with a
// photograph and that photograph was decoded.
void salvarFoto(db::Query& q, const QImage& foto, TipoFoto tipo)
{
    if (!q.Active() || q.IsEmpty() || q.FieldByName(QStringLiteral("FOTO")).AsBytes().isEmpty() || foto.isNull()) return;
    shell::MostrarMensagemEspera();
    // The order number comes from the photograph's own record, so the file is tied to the picture
    // on show.
    const bool ok = SalvarFotoPng(foto, tipo, q.FieldByName(QStringLiteral("NUMEROVENDA")).AsInteger());
    shell::FecharMensagemEspera();
    ShowMessage(ok ? QStringLiteral("Imagem salva com sucesso!") : QStringLiteral("Falha ao salvar a imagem!"));
}

} // namespace

void TListaProdEntreguesAppForm1::SpeedButton5Click()
{
    salvarFoto(*MD->QyComprovantePDAssin, fotoAssinado_, TipoFoto::PedidoAssinado);
}

void TListaProdEntreguesAppForm1::SpeedButton6Click()
{
    salvarFoto(*MD->QyFotoProdDefeito, fotoDefeito_, TipoFoto::ProdutoDefeito);
}

void TListaProdEntreguesAppForm1::fecharTotalizacao()
{
    if (totalizacao_) {
        QWidget* t = totalizacao_;
        // The member is cleared before close(), so a nested call finds nothing left to close.
        totalizacao_ = nullptr;
        t->close();
        delete t;
    }
}

// Fills and embeds the daily totals form. totalizacao_ is set only once the form has been filled,
// and an exception at a later step clears it again.
void TListaProdEntreguesAppForm1::abrirTotalizacao()
{
    if (DBLookupComboBox1->currentText().isEmpty()) {
        ShowMessage(QStringLiteral("É necessário selecionar o vendedor!"));
        return;
    }
    // Declared outside the try so that the catch can delete a half-prepared form; deleting null is
    // harmless if creation itself failed.
    QWidget* tela = nullptr;
    try {
        tela = telas::Criar(kClasseTotalizacao, PanelTotalizacao);
        if (!tela) {
            ShowMessage(QStringLiteral("Tela não disponível nesta versão: ") + kClasseTotalizacao);
            return;
        }
        Panel2->setEnabled(false);   // until the next tab change
        // The form is created by name as a plain widget, so the cast checks that it can take the
        // day's data. If not, the exception goes to the catch below, which deletes the form.
        auto* diario = dynamic_cast<ITotalizacaoDiaria*>(tela);
        if (!diario) throw std::runtime_error("daily totals form without its interface");
        // The filter comes from the search held by app_ and not from the controls, so it matches
        // the quantity passed with it.
        const FiltroEntregas f = app_->Filtro();
        diario->PreencherDiario(f.codVendedor, f.nomeVendedor, f.data, app_->QtdeTotal());
        totalizacao_ = tela;
        telas::Embutir(tela, PanelTotalizacao, 5, 5);
    } catch (const std::exception&) {
        delete tela;
        totalizacao_ = nullptr;
        ShowMessage(QStringLiteral("Falha ao abrir a totalização!"));
    }
}

// Record numbers start at 1 and grid rows at 0, so record 5 selects row 4. A customer that is not
// in the list leaves the selection as it was.
void TListaProdEntreguesAppForm1::selecionarCliente(int numeroCli)
{
    db::Query& lista = app_->Lista();
    if (numeroCli > 0 && lista.Locate(QStringLiteral("NumeroCli"), {numeroCli}))
        DBGrid1->selectRow(lista.RecNo() - 1);
}

void TListaProdEntreguesAppForm1::PageControl1Change(int aba)
{
    const int anterior = abaAnterior_;
    // Updated before the empty-list return, so the next change still knows which tab was left.
    abaAnterior_ = aba;
    if (app_->ListaVazia()) return;
    // Remembered so that returning to the deliveries tab selects the customer's row again.
    clienteLembrado_ = app_->NumeroCliAtual();
    // Undoes the lock set by abrirTotalizacao. It has to come before the switch, which may open
    // the totals and lock the bar anew.
    Panel2->setEnabled(true);
    fecharTotalizacao();
    // Only the query of the tab being left is closed. Going from the signed order to the defect
    // photograph closes the first query here, and then the switch loads the second.
    if (anterior == AbaFotoAssinado && aba != AbaFotoAssinado) MD->QyComprovantePDAssin->Close();
    if (anterior == AbaFotoDefeito && aba != AbaFotoDefeito) MD->QyFotoProdDefeito->Close();
    switch (aba) {
    case AbaFotoAssinado:
    case AbaFotoDefeito: carregarFoto(Aba(aba)); break;
    case AbaTotalizacao: abrirTotalizacao(); break;
    case AbaEntregas: selecionarCliente(clienteLembrado_); break;
    default: break;
    }
}

void TListaProdEntreguesAppForm1::closeEvent(QCloseEvent* e)
{
    // A search, printout or write-off in progress finishes first.
    if (trabalhando_) {
        e->ignore();
        return;
    }
    if (!fechado_) {
        // Set before the clean-up because processEvents below can deliver another close event,
        // which must not start the same work again.
        fechado_ = true;
        fecharTotalizacao();
        // The pictures left in the work folder go with the screen.
        const QString tmp = paths::under(QStringLiteral("TMP"));
        // Takes every PNG directly inside TMP, whichever screen wrote it; subfolders are not
        // searched.
        for (const QString& nome : QDir(tmp).entryList({QStringLiteral("*.png")}, QDir::Files)) {
            QFile::remove(tmp + QLatin1Char('/') + nome);
            QCoreApplication::processEvents();
        }
        // An error while app_ closes is dropped so that the window still closes.
        try {
            app_->Fechar();
        } catch (const std::exception&) {
        }
    }
    QWidget::closeEvent(e);
}

} // namespace orlavo::entregas
