/*
 * Shows the rows behind a dashboard card in two dialogs, one for today's WhatsApp queue in a given
 * status and one for today's bank slips of a given kind. Each owns its query, and Carregar reruns
 * it and rebuilds the grid from it. In the SEM_WHATSAPP list a typed number goes from the cell
 * delegate to EditarWhatsApp, then to GravarWhatsAppFila, and returns to the screen only through a
 * reload. The queue list can also be printed, from the same query the grid uses.
 */
#include "collection/DetalheDashboard.h"

#include "db/Query.h"
#include "platform/Messages.h"
#include "platform/Regional.h"
#include "platform/ui/TextReport.h"
#include "shell/Comum.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"
#include "shell/NomesTelas.h"
#include "shell/PainelTitulo.h"
#include "shell/uVisualCRM.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace orlavo::cobranca {

namespace {

// Binds by position: the first value goes to :Par0, the second to :Par1, so the order of the list
// has to follow the numbering in the statement.
void executar(db::Connection& c, const QString& sql, const std::vector<db::Value>& v)
{
    db::Query q(&c);
    q.SQL().SetText(sql);
    for (size_t i = 0; i < v.size(); ++i) q.Params(int(i)).SetValue(v[i]);
    q.ExecSQL();
}

// The WHATSAPP cell hands what was typed to the window instead of the model.
class DelegadoWhatsApp : public QStyledItemDelegate {
public:
    // The window is also the delegate's parent, so it frees the delegate and outlives the pointer
    // kept here. The view itself does not take ownership of a column delegate.
    DelegadoWhatsApp(TDetalheDashboardWAForm1* janela) : QStyledItemDelegate(janela), janela_(janela) {}
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& i) const override
    {
        // The base version is deliberately not called, so the grid keeps its old text until the
        // list is read again.
        if (auto* e = qobject_cast<QLineEdit*>(editor)) janela_->EditarWhatsApp(i.row(), e->text());
    }

private:
    TDetalheDashboardWAForm1* janela_;
};

} // namespace

// Returns the formatted number, or an empty string when the text yields none, which the caller
// treats as a refusal. One accepted number updates the chosen row, the client's other waiting rows
// and the client register.
QString GravarWhatsAppFila(db::Connection& conn, int idFila, const QString& digitado)
{
    const QString numero = shell::FormatarNumeroWhatsApp(digitado);
    if (numero.isEmpty()) return numero;   // no number: the queue and the register stay
    db::Query q(&conn);
    q.SQL().SetText("SELECT CODCLIENTE FROM WHATSAPPFILACOB WHERE ID = :Par0");
    q.Params(0).AsInteger(idFila);
    q.Open();
    // The row may have gone since the list was loaded. Nothing is written then, but the number is
    // still returned, so the caller reloads instead of reporting an invalid number.
    if (q.IsEmpty()) return numero;
    const int cliente = q.Fields(0).AsInteger();
    q.Close();
    // Writes the chosen row whatever its status is by now, while the next statement only reaches
    // rows still marked SEM_WHATSAPP.
    executar(conn, "UPDATE WHATSAPPFILACOB SET WHATSAPP = :Par0 WHERE ID = :Par1", {numero, idFila});
    // Puts the client's rows back in the queue as new: no attempts counted and due at once. There
    // is no date filter, so a client with three such rows, one of them from last week, gets all
    // three released by a single edit.
    executar(conn,
             "UPDATE WHATSAPPFILACOB SET WHATSAPP = :Par0, STATUS = 'PENDENTE', TENTATIVAS = 0, "
             "DTHRPROXENVIO = CURRENT_TIMESTAMP, OBS = NULL WHERE CODCLIENTE = :Par1 AND TRIM(STATUS) = 'SEM_WHATSAPP'",
             {numero, cliente});
    executar(conn, "UPDATE CadClientes SET WHATSAPP = :Par0 WHERE CODCLIENTE = :Par1", {numero, cliente});
    return numero;
}

void ImprimirDetalheFila(db::Query& lista, ui::TextReport& rd)
{
    // Nothing is opened for a list that was never loaded or has no rows, so no blank report
    // appears.
    if (!lista.Active() || lista.IsEmpty()) return;
    try {
        rd.TamanhoQteLinhas = 45;
        rd.TamanhoQteColunas = 132;
        rd.FonteTamanhoPadrao = ui::TamanhoFonte::S10cpp;
        rd.Acentuacao = ui::TipoAcentuacao::SemAcento;
        rd.Impressora = ui::ModeloImpressora::Grafico;
        rd.UsaGerenciadorImpr = true;
        rd.MostrarProgresso = false;
        rd.OpcoesPreview.Preview = false;
        rd.Titulo = QStringLiteral("Detalhe de Envios WhatsApp - Cobranca");
        rd.Abrir();
        // Column 66 is half of the 132 columns set above.
        rd.ImpC(1, 66, QStringLiteral("Detalhe de Envios WhatsApp - Cobranca"), ui::Estilo::negrito);
        const std::pair<int, const char*> titulos[] = {{1, "Cliente"},   {10, "Titulo"},   {30, "Valor"},
                                                       {45, "Vencimento"}, {58, "WhatsApp"}, {76, "Erro"}};
        for (const auto& [coluna, texto] : titulos) rd.ImpF(3, coluna, QString::fromLatin1(texto), ui::Estilo::negrito);
        rd.LinhaH(4, 1, 132);
        int linha = 5;
        for (lista.First(); !lista.Eof(); lista.Next()) {
            if (linha > 44) {
                rd.Novapagina();
                linha = 1;
            }
            // Each text is cut to fit before the next column: 8 characters from column 1 end
            // before 10, and 18 from column 10 end at 27. The error takes 55 from column 76 and
            // ends at 130, inside the 132.
            rd.Imp(linha, 1, lista.FieldByName("CODCLIENTE").AsString().trimmed().left(8));
            rd.Imp(linha, 10, lista.FieldByName("NUMEROTITULO").AsString().trimmed().left(18));
            rd.ImpD(linha, 42, QString::fromStdString(lista.FieldByName("VALORTITULO").AsCurrency().format(2, true)));
            const QDate venc = lista.FieldByName("VENCIMENTO").AsDate();
            // A row without a due date leaves its column blank.
            if (!regional::isEmptyDate(venc)) rd.Imp(linha, 45, regional::formatDate(venc));
            rd.Imp(linha, 58, lista.FieldByName("WHATSAPP").AsString().trimmed().left(16));
            rd.Imp(linha, 76, lista.FieldByName("ERRO").AsString().trimmed().left(55));
            ++linha;
        }
        // A report dropped along the way must not be closed as if finished; the throw leads to the
        // handler that aborts it.
        if (!rd.EstaAberto()) throw std::runtime_error("relatório descartado");
        rd.Fechar();
    } catch (const std::exception&) {
        rd.Abortar();   // discarded without a message
    }
}

TDetalheDashboardWAForm1::TDetalheDashboardWAForm1(QWidget* parent) : QDialog(parent)
{
    setObjectName(telas::kDetalheDashboardWAForm1);
    resize(900, 460);
    Panel0 = shell::CriarPainelTitulo(this, QStringLiteral(" Detalhes Envios de Cobrança"), &SpeedButton0);
    // Takes the first label inside the title panel. The search can return null, which is why
    // Carregar tests it before setting the text.
    Titulo = Panel0->findChild<QLabel*>();
    DBGrid1 = new QTableView(this);
    SpeedButton1 = new QPushButton(QStringLiteral("Imprimir"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel0);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(SpeedButton1, 0, Qt::AlignLeft);
    // Clears what the title helper connected from the X to this dialog, so that the click ends it
    // through reject.
    disconnect(SpeedButton0, nullptr, this, nullptr);
    connect(SpeedButton0, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton1, &QPushButton::clicked, this, &TDetalheDashboardWAForm1::SpeedButton1Click);
    visual::AplicarVisualCRM(this);
}

TDetalheDashboardWAForm1::~TDetalheDashboardWAForm1()
{
    // A view does not own its model. This body runs before the members are destroyed, so the model
    // goes before the query it was configured on.
    delete DBGrid1->model();
}

// Can be called again on an open dialog, as happens after each edit.
void TDetalheDashboardWAForm1::Carregar(const QString& status)
{
    using shell::ColunaGrade;
    FStatus = status.trimmed().toUpper();
    if (!qy_) qy_ = std::make_unique<db::Query>(shell::MD->ZConnection1.get());
    // The model goes before its query is closed and refilled. On the first load there is none, and
    // deleting a null pointer does nothing.
    delete DBGrid1->model();
    qy_->Close();
    // Uses the same day range as the dashboard's count, so the list matches the card that opened
    // it. The error text is cut to 100 characters and NULL becomes an empty string.
    qy_->SQL().SetText("SELECT ID, CODCLIENTE, NUMEROTITULO, VALORTITULO, VENCIMENTO, WHATSAPP, "
                       "COALESCE(CAST(SUBSTRING(ERRO FROM 1 FOR 100) AS VARCHAR(100)), '') AS ERRO "
                       "FROM WHATSAPPFILACOB WHERE TRIM(STATUS) = :Par0 AND DTHRCRIACAO >= CAST(CURRENT_DATE AS TIMESTAMP) "
                       "AND DTHRCRIACAO < CAST(CURRENT_DATE + 1 AS TIMESTAMP) ORDER BY CODCLIENTE");
    qy_->Params(0).AsString(FStatus);
    qy_->Open();
    if (Titulo) Titulo->setText(QStringLiteral(" Detalhes Envios de Cobrança - ") + status);
    // Only this list accepts typing; in the others the WhatsApp column is read-only as well.
    const bool editavel = FStatus == "SEM_WHATSAPP";
    shell::ConfigurarGrade(DBGrid1, *qy_,
                           {ColunaGrade("CODCLIENTE", "Cliente", true), ColunaGrade("NUMEROTITULO", "Título", true),
                            ColunaGrade("VALORTITULO", "Valor", true), ColunaGrade("VENCIMENTO", "Vencimento", true),
                            ColunaGrade("WHATSAPP", "WhatsApp", !editavel), ColunaGrade("ERRO", "Erro", true)},
                           editavel);
    // The column is found by its heading, so the text compared here has to stay equal to the
    // heading given to ConfigurarGrade. If they differ, no delegate is installed and a typed
    // number no longer reaches EditarWhatsApp.
    if (editavel)
        for (int c = 0; c < DBGrid1->model()->columnCount(); ++c)
            if (DBGrid1->model()->headerData(c, Qt::Horizontal).toString().trimmed() == "WhatsApp")
                DBGrid1->setItemDelegateForColumn(c, new DelegadoWhatsApp(this));
}

// Reached from the delegate while the view is still finishing the edit. The reload at the end is
// queued for that reason: Carregar deletes the model, which must not happen under the view's feet.
void TDetalheDashboardWAForm1::EditarWhatsApp(int linha, const QString& texto)
{
    if (FStatus != "SEM_WHATSAPP" || !qy_ || linha < 0 || linha >= qy_->RecordCount()) return;
    // Reads the id by grid row and not from the query's current record, which printing moves to
    // the end.
    const int id = qy_->ValueAt(linha, qy_->FieldByName("ID").Index()).toInt64();
    try {
        if (GravarWhatsAppFila(*shell::MD->ZConnection1, id, texto).isEmpty()) {
            // A refused number changes nothing, so the list is left as it is and not reloaded.
            ShowMessage(QStringLiteral("Número do WhatsApp inválido."));
            return;
        }
    } catch (const std::exception& e) {
        // Execution goes on to the reload after the message, so the grid shows what is actually
        // stored.
        messages().error(QString::fromUtf8(e.what()));
    }
    // The re-queued rows leave the list.
    QMetaObject::invokeMethod(this, [this] { Carregar(FStatus); }, Qt::QueuedConnection);
}

void TDetalheDashboardWAForm1::SpeedButton1Click()
{
    // Before the first Carregar there is no query and the button does nothing.
    if (qy_) ImprimirDetalheFila(*qy_, ui::RDprint1());
}

void TDetalheDashboardWAForm1::keyPressEvent(QKeyEvent* e)
{
    // QDialog's own handler would reject the dialog on this key, so the event stops here.
    if (e->key() == Qt::Key_Escape) return;   // does not close on Esc
    QDialog::keyPressEvent(e);
}

TDetalheDashboardBLForm1::TDetalheDashboardBLForm1(QWidget* parent) : QDialog(parent)
{
    setObjectName(telas::kDetalheDashboardBLForm1);
    resize(1000, 460);
    auto* painel = shell::CriarPainelTitulo(this, QStringLiteral(" Detalhes Geração de Boletos"), &SpeedButton0);
    Titulo = painel->findChild<QLabel*>();
    DBGrid1 = new QTableView(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(painel);
    layout->addWidget(DBGrid1, 1);
    disconnect(SpeedButton0, nullptr, this, nullptr);
    connect(SpeedButton0, &QPushButton::clicked, this, &QDialog::reject);
    visual::AplicarVisualCRM(this);
}

TDetalheDashboardBLForm1::~TDetalheDashboardBLForm1()
{
    // As in the queue dialog, the model is freed by hand and before the query.
    delete DBGrid1->model();
}

void TDetalheDashboardBLForm1::Carregar(const QString& tipoEmissao)
{
    using shell::ColunaGrade;
    FStatus = tipoEmissao.trimmed().toUpper();
    if (!qy_) qy_ = std::make_unique<db::Query>(shell::MD->ZConnection1.get());
    delete DBGrid1->model();
    qy_->Close();
    // Anything other than APIWS selects the CNAB group, which includes slips with a missing or
    // blank kind, as in the dashboard's count. The argument only chooses between two fixed
    // conditions and never becomes part of the statement.
    const QString filtro = FStatus == "APIWS"
                               ? QStringLiteral("TRIM(B.TIPOEMISSAO) = 'APIWS'")
                               : QStringLiteral("(B.TIPOEMISSAO IS NULL OR TRIM(B.TIPOEMISSAO) = '' OR TRIM(B.TIPOEMISSAO) = 'CNAB')");
    // The left joins keep a slip in the list when its sale or client is not found; the client
    // columns are then empty.
    qy_->SQL().SetText(
        "SELECT B.IDPK, B.CODEMPRESA, B.NUMEROVENDA, V.NUMEROCLI AS CODCLIENTE, C.NOME, C.CPF_CNPJ, B.NUMEROFAT, "
        "B.VENCIMENTOFAT, B.VALORFAT, B.EMISSAO, B.NUMREMESSA, B.NOSSONUMERO, B.TIPOEMISSAO FROM CtrlBoleto B "
        "LEFT JOIN Vendas V ON V.NUMEROVENDA = B.NUMEROVENDA LEFT JOIN CadClientes C ON C.CODCLIENTE = V.NUMEROCLI "
        "WHERE B.EMISSAO = CURRENT_DATE AND " + filtro + " ORDER BY B.CODEMPRESA, B.NUMEROVENDA, B.NUMEROFAT");
    qy_->Open();
    qy_->FieldSetup("VALORFAT").DisplayFormat = QStringLiteral("#,##0.00");
    if (Titulo)
        Titulo->setText(FStatus == "APIWS" ? QStringLiteral(" Detalhes dos Boletos APIWS")
                                           : QStringLiteral(" Detalhes dos Boletos CNAB"));
    // Shows a subset of the selected columns, all read-only, and the last argument leaves the
    // whole grid closed to editing.
    shell::ConfigurarGrade(DBGrid1, *qy_,
                           {ColunaGrade("CODEMPRESA", "Cod. Empresa", true), ColunaGrade("NUMEROVENDA", "Nº Venda", true),
                            ColunaGrade("CODCLIENTE", "Cod. Cliente", true), ColunaGrade("NOME", "Cliente", true),
                            ColunaGrade("CPF_CNPJ", "CPF/CNPJ", true), ColunaGrade("NUMEROFAT", "Nº Fatura", true),
                            ColunaGrade("VENCIMENTOFAT", "Vencimento", true), ColunaGrade("VALORFAT", "Valor", true),
                            ColunaGrade("EMISSAO", "Emissão", true)},
                           false);
}

void TDetalheDashboardBLForm1::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

} // namespace orlavo::cobranca
