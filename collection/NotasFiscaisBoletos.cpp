/*
 * Lists the invoices and slips of one user's orders in a period and prints the chosen one. Listar
 * collects the orders from the main database and rewrites a local work table, which Reabrir then
 * reads with the stored period and an optional customer filter. Imprimir takes one row, writes and
 * opens its slip PDFs, then fetches the invoice XML through GravarXml and turns it into a DANFE.
 * The dialog drives these steps, and its row colours and actions depend on the list being open.
 * Fechar empties the work table when the dialog ends.
 */
#include "collection/NotasFiscaisBoletos.h"

#include "db/DatasetModel.h"
#include "db/ExecutarSql.h"
#include "db/Query.h"
#include "db/Transacao.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/SafeFileName.h"
#include "platform/ui/DelegadoGrade.h"
#include "shell/Comum.h"
#include "shell/DialogosComuns.h"
#include "shell/GradeDados.h"
#include "shell/MD_DadosVesk.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_SQLite.h"
#include "shell/Telas.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <set>
#include <stdexcept>

namespace orlavo::cobranca {

// Companies without a code give an empty string. Listar stores that result as it is, while
// PastaArquivosEmpresa replaces it for folder names.
QString CodigoPastaEmpresa(int codEmpresa)
{
    switch (codEmpresa) {
    case 3: return QStringLiteral("TV");
    case 4: return QStringLiteral("QX");
    case 5: return QStringLiteral("ZK");
    case 6: return QStringLiteral("YR");
    case 7: return QStringLiteral("RQ");
    case 8: return QStringLiteral("KZ");
    case 9: return QStringLiteral("QY");
    case 10: return QStringLiteral("ZF");
    default: return {};
    }
}

// Falls back to the number so that a folder name is never empty: company 3 gives "TV", company 12
// gives "12".
QString PastaArquivosEmpresa(int codEmpresa)
{
    const QString c = CodigoPastaEmpresa(codEmpresa);
    return c.isEmpty() ? QString::number(codEmpresa) : c;
}

namespace {

// The text ends inside the WHERE clause on purpose: Reabrir appends the customer condition and
// then the ordering.
const QString kSelecaoLista = QStringLiteral(
    "SELECT NumeroCli, CodEmpresa, Empresa, ChaveAcesso, NumeroNFe, NumeroFat, QtdeParcelas, DTHEmissao, NFCancelada, "
    "NumeroVenda FROM ListaNotasBoletosEmitidos WHERE DTHEmissao >= :Par0 AND DTHEmissao <= :Par1");

// Replaces any earlier content. A write that takes fewer bytes than given counts as a failure, so
// callers need not compare sizes.
bool GravarArquivo(const QString& arquivo, const QByteArray& dados)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const bool ok = f.write(dados) == dados.size();
    f.close();
    return ok;
}

// The Hoje hook, when set, stands in for the system clock, which allows the date-dependent layout
// choice in Imprimir to be exercised for any day.
QDate HojeAgora() { return NotasFiscaisBoletos::Hoje ? NotasFiscaisBoletos::Hoje() : QDate::currentDate(); }

} // namespace

NotasFiscaisBoletos::NotasFiscaisBoletos(db::Connection& principal, db::Connection& vesk, db::Connection& local)
    : principal_(principal), vesk_(vesk), local_(local), lista_(std::make_unique<db::Query>(&local))
{
}

NotasFiscaisBoletos::~NotasFiscaisBoletos() = default;

void NotasFiscaisBoletos::Listar(const QDate& de, const QDate& ate, const QString& usuario)
{
    try {
        db::Query logs(&principal_);
        // Only the start of the period limits this query. Orders logged after the end date also
        // enter the work table and are left out later by the date condition in Reabrir.
        logs.SQL().Add(QStringLiteral("SELECT NumeroVenda, DTHEmissao FROM VendasLogMov WHERE NomeUsuario = :Par0 "
                                      "AND DTHEmissao >= :Par1 ORDER BY NumeroVenda"));
        logs.Params(0).AsString(usuario);
        logs.Params(1).AsDateTime(QDateTime(de, QTime(0, 0)));
        logs.Open();
        struct Pedido { int venda; QDate emissao; };
        std::vector<Pedido> pedidos;
        std::set<int> vistos;
        // An order logged more than once is listed once, under its first log row.
        for (; !logs.Eof(); logs.Next()) {
            const int v = logs.FieldByName("NumeroVenda").AsInteger();
            if (vistos.insert(v).second) pedidos.push_back({v, logs.FieldByName("DTHEmissao").AsDate()});
        }
        logs.Close();

        // The list reads the table that is about to be rewritten, so it is closed first. If a
        // later step fails it stays closed, and the window's other actions then do nothing.
        lista_->Close();
        // Emptying and refilling run as one transaction, so the work table does not end up half
        // filled.
        db::EmTransacao(local_, [&] {
            db::ExecutarSql(local_, QStringLiteral("DELETE FROM ListaNotasBoletosEmitidos"));
            const QString insercao = QStringLiteral(
                "INSERT INTO ListaNotasBoletosEmitidos (NumeroCli, CodEmpresa, Empresa, ChaveAcesso, NumeroNFe, "
                "NumeroFat, DTHEmissao, NFCancelada, NumeroVenda) VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5, "
                ":Par6, :Par7, :Par8)");
            // Holds the orders that already have a row; the second pass uses it to add slips only
            // for orders without an invoice.
            std::set<int> comLinha;
            db::Query q(&principal_);
            // First pass: one row for each invoice key of the order, so an order with two keys
            // appears twice. The slip number stays null in these rows.
            for (const Pedido& p : pedidos) {
                q.Close();
                q.SQL().SetText(QStringLiteral("SELECT NumeroCli, CodEmpresa, ChaveAcesso, Cancelado FROM "
                                               "VendasChaveProtNFe WHERE NumeroVenda = :Par0 ORDER BY IDPK+0"));
                q.Params(0).AsInteger(p.venda);
                q.Open();
                for (; !q.Eof(); q.Next()) {
                    const int empresa = q.FieldByName("CodEmpresa").AsInteger();
                    const QString chave = q.FieldByName("ChaveAcesso").AsString().trimmed();
                    // The values must follow the column order of the INSERT. The invoice number is
                    // cut from the access key, where 25 characters (state, year and month, CNPJ,
                    // model and series) precede its nine digits: "000012345" there gives 12345. A
                    // key too short for that gives 0.
                    db::ExecutarSql(local_, insercao,
                                    {q.FieldByName("NumeroCli").AsInteger(), empresa, CodigoPastaEmpresa(empresa),
                                     chave, chave.mid(25, 9).toInt(), db::Value(), p.emissao,
                                     q.FieldByName("Cancelado").AsString().trimmed(), p.venda});
                    comLinha.insert(p.venda);
                }
            }
            // Second pass: orders that got no invoice row are listed through their slips, with an
            // empty key and a null invoice number.
            for (const Pedido& p : pedidos) {
                q.Close();
                q.SQL().SetText(QStringLiteral(
                    "SELECT v.NumeroCli, b.CodEmpresa, b.NumeroFat FROM Vendas v JOIN VendasArqPDFBoleto b ON "
                    "b.NumeroVenda = v.NumeroVenda WHERE v.NumeroVenda = :Par0 ORDER BY b.IDPK+0"));
                q.Params(0).AsInteger(p.venda);
                q.Open();
                for (; !q.Eof(); q.Next()) {
                    // Tested inside the loop because the insert below also marks the order. An
                    // order with two slips and no invoice thus gets one row, carrying the first
                    // slip's number; Imprimir still finds both slips by order number.
                    if (comLinha.count(p.venda)) break;
                    const int empresa = q.FieldByName("CodEmpresa").AsInteger();
                    db::ExecutarSql(local_, insercao,
                                    {q.FieldByName("NumeroCli").AsInteger(), empresa, CodigoPastaEmpresa(empresa),
                                     QString(), db::Value(), q.FieldByName("NumeroFat").AsString().trimmed(),
                                     p.emissao, db::Value(), p.venda});
                    comLinha.insert(p.venda);
                }
            }
        });
        // The period is stored and the customer filter dropped only once the table has been
        // refilled, so Reabrir sees values that belong to the new rows.
        de_ = de;
        ate_ = ate;
        filtro_ = 0;
        Reabrir();
    } catch (const std::exception& e) {
        // The prefixed text is stored as UTF-8, which is how the window reads it back from what().
        throw std::runtime_error(("Falha ao carregar os dados! " + QString::fromUtf8(e.what())).toStdString());
    }
}

// Rebuilds the query from de_, ate_ and filtro_, so callers change those first. A filtro_ of 0
// means no customer filter; the condition and the binding of Par2 depend on the same test and must
// stay together.
void NotasFiscaisBoletos::Reabrir()
{
    lista_->Close();
    lista_->SQL().SetText(kSelecaoLista + (filtro_ ? QStringLiteral(" AND NumeroCli = :Par2") : QString()) +
                          QStringLiteral(" ORDER BY CodEmpresa, NumeroNFe"));
    lista_->Params(0).AsDate(de_);
    lista_->Params(1).AsDate(ate_);
    if (filtro_) lista_->Params(2).AsInteger(filtro_);
    lista_->Open();
}

bool NotasFiscaisBoletos::Aberta() const { return lista_->Active(); }
int NotasFiscaisBoletos::Linhas() const { return lista_->Active() ? lista_->RecordCount() : 0; }

// Reads by zero-based row index instead of through the current record. The caller must pass an
// index below Linhas() while the list is open.
LinhaNotaBoleto NotasFiscaisBoletos::Linha(int indice) const
{
    LinhaNotaBoleto l;
    const auto campo = [&](const char* nome) { return lista_->ValueAt(indice, lista_->FieldByName(nome).Index()); };
    l.numeroCli = int(campo("NumeroCli").toInt64());
    l.codEmpresa = int(campo("CodEmpresa").toInt64());
    l.empresa = campo("Empresa").toString().trimmed();
    l.chaveAcesso = campo("ChaveAcesso").toString().trimmed();
    l.numeroNFe = int(campo("NumeroNFe").toInt64());
    l.numeroFat = campo("NumeroFat").toString().trimmed();
    l.emissao = campo("DTHEmissao").toDate();
    l.cancelada = campo("NFCancelada").toString().trimmed() == QStringLiteral("S");
    l.numeroVenda = int(campo("NumeroVenda").toInt64());
    return l;
}

// Searches the rows now listed, not the whole table, and applies the filter only after a match. An
// unknown customer therefore leaves the list as it was.
bool NotasFiscaisBoletos::Localizar(int numeroCli)
{
    if (!lista_->Active()) return false;
    bool achou = false;
    for (int i = 0; i < lista_->RecordCount() && !achou; ++i) achou = Linha(i).numeroCli == numeroCli;
    if (!achou) return false;
    filtro_ = numeroCli;
    Reabrir();
    return true;
}

void NotasFiscaisBoletos::ListaCompleta()
{
    filtro_ = 0;
    if (lista_->Active()) Reabrir();
}

// Returns the path of the invoice's XML, or an empty string when there is no key or no file
// results. The file is named by the key's digits, so each invoice has its own.
QString NotasFiscaisBoletos::GravarXml(const LinhaNotaBoleto& linha, const QString& pasta)
{
    const QString digitos = shell::SomenteNumeros(linha.chaveAcesso);
    if (digitos.isEmpty()) return {};
    paths::ensureFolder(pasta);
    const QString arquivo = paths::fileInFolder(pasta, digitos + QStringLiteral("-nfe.XML"));
    // The first XML the query finds, written to the file.
    const auto gravar = [&](db::Connection& conexao, const QString& sql, const std::vector<db::Value>& valores) {
        db::Query q(&conexao);
        q.SQL().Add(sql);
        for (size_t i = 0; i < valores.size(); ++i) q.Params(int(i)).SetValue(valores[i]);
        q.Open();
        if (!q.Eof()) GravarArquivo(arquivo, q.FieldByName("XML").AsString().toUtf8());
    };
    // A valid invoice's file is reused when it already exists, and one without a number is not
    // looked up. A cancelled invoice is queried each time, so a row found there replaces the file
    // stored under the same key.
    if (!linha.cancelada) {
        if (!QFile::exists(arquivo) && linha.numeroNFe > 0)
            gravar(principal_,
                   QStringLiteral("SELECT XML FROM VendasXMLNFe WHERE CodEmpresa = :Par0 AND NumeroNFe = :Par1 "
                                  "ORDER BY IDPK+0"),
                   {linha.codEmpresa, linha.numeroNFe});
    } else {
        // A cancelled invoice's XML is Vesk's, found through its order number there.
        gravar(vesk_,
               QStringLiteral("SELECT x.XML FROM VendasChaveProtNFe c JOIN VendasXMLNFeCan x ON x.NumeroVenda = "
                              "c.NumeroVenda WHERE c.ChaveAcesso = :Par0 ORDER BY c.IDPK+0, x.IDPK"),
               {linha.chaveAcesso});
    }
    // The result depends on the file being on disk, not on the query having found a row, so a file
    // kept from an earlier call counts too.
    return QFile::exists(arquivo) ? arquivo : QString();
}

// Slips come first and do not depend on the invoice: whatever stops the DANFE later, the PDFs
// already written stay in the result. Each early return hands back what was done so far, with
// danfe still false.
ResultadoImpressao NotasFiscaisBoletos::Imprimir(const LinhaNotaBoleto& linha)
{
    ResultadoImpressao r;
    const QString codigo = PastaArquivosEmpresa(linha.codEmpresa);

    // The slip PDFs, each written as "<order>_<n>.pdf" and opened.
    const QString pastaBoletos = paths::under(QStringLiteral("Boleto\\") + codigo);
    paths::ensureFolder(pastaBoletos);
    db::Query pdfs(&principal_);
    pdfs.SQL().Add(QStringLiteral("SELECT Arquivo FROM VendasArqPDFBoleto WHERE CodEmpresa = :Par0 AND NumeroVenda = "
                                  ":Par1 ORDER BY IDPK+0"));
    pdfs.Params(0).AsInteger(linha.codEmpresa);
    pdfs.Params(1).AsInteger(linha.numeroVenda);
    pdfs.Open();
    int n = 0;
    for (; !pdfs.Eof(); pdfs.Next()) {
        // Counted before any check, so a number follows the slip's position in the query. If the
        // second of three slips of order 1234 is empty, the files are 1234_1.pdf and 1234_3.pdf.
        ++n;
        try {
            const QByteArray dados = pdfs.FieldByName("Arquivo").AsBytes();
            if (dados.isEmpty()) continue;
            const QString arquivo = paths::fileInFolder(
                pastaBoletos, QString::number(linha.numeroVenda) + u'_' + QString::number(n) + QStringLiteral(".pdf"));
            if (!GravarArquivo(arquivo, dados) || !QFile::exists(arquivo)) continue;
            r.pdfs << arquivo;
            // The hook, when set, takes the place of the system's associated program; MostrarDanfe
            // works the same way for the viewer below.
            if (AbrirArquivo) AbrirArquivo(arquivo);
            else platform::openWithAssociatedProgram(arquivo);
        } catch (const std::exception&) {
            // One slip that cannot be written does not keep the others back.
        }
    }
    pdfs.Close();

    // The invoice's XML and its DANFE.
    r.xml = GravarXml(linha, paths::under(QStringLiteral("XMLNFe\\") + codigo));
    // A row listed only for its slip has no access key, so it ends here without a message.
    if (r.xml.isEmpty()) return r;
    QFile f(r.xml);
    QByteArray conteudo;
    if (f.open(QIODevice::ReadOnly)) conteudo = f.readAll();
    QString erro;
    // Parse errors come back through erro. An unreadable file leaves conteudo empty and goes
    // through the same checks.
    const std::vector<danfe::NFe> notas = danfe::LerNFe(conteudo, &erro);
    if (!erro.isEmpty()) {
        ShowMessage(QStringLiteral("O arquivo ") + QDir::toNativeSeparators(r.xml) +
                    QStringLiteral(" não é um XML de NF-e válido: ") + erro);
        return r;
    }
    if (notas.size() != 1) {
        ShowMessage(QStringLiteral("Não foi possível carregar uma única NF-e para a visualização do DANFE."));
        return r;
    }
    const danfe::NFe& nota = notas.front();
    // The file is found by name, so its content is compared with the selected key before it is
    // shown. Both sides must be bare digits, hence the stripping of the row's key.
    if (nota.chave != shell::SomenteNumeros(linha.chaveAcesso.trimmed())) {
        ShowMessage(QStringLiteral("A chave do XML não corresponde à NF-e selecionada."));
        return r;
    }
    r.opcoes.cancelada = false;
    r.opcoes.layout = danfe::TLayoutDanfe::ldPadrao;
    // Both conditions are needed: before this date, or with another crt value, the standard layout
    // stays and the product code option is not touched.
    if (HojeAgora() >= QDate(2026, 12, 1) && nota.crt == QStringLiteral("3")) {
        r.opcoes.layout = danfe::TLayoutDanfe::ldReformaTributaria;
        r.opcoes.imprimirCodigoProduto = true;
    }
    // The PDF is placed beside the XML and also named by the key, so printing the same invoice
    // again targets the same file.
    r.pdfDanfe = paths::fileInFolder(QFileInfo(r.xml).absolutePath(), nota.chave + QStringLiteral("-danfe.pdf"));
    if (!danfe::GravarPdfDanfe(nota, r.opcoes, r.pdfDanfe, &erro)) {
        ShowMessage(erro);
        return r;
    }
    // Set only after the PDF was written, so danfe being true means pdfDanfe names a file that was
    // produced.
    r.danfe = true;
    if (MostrarDanfe) MostrarDanfe(nota, r.opcoes, r.pdfDanfe);
    else danfe::VisualizarDanfe(nota, r.opcoes, QApplication::activeWindow());
    return r;
}

// The filter is cleared and the work table emptied, so no rows stay behind after the window ends.
// The DELETE may throw; by then the list is already closed.
void NotasFiscaisBoletos::Fechar()
{
    lista_->Close();
    filtro_ = 0;
    db::ExecutarSql(local_, QStringLiteral("DELETE FROM ListaNotasBoletosEmitidos"));
}

// ---- The window -------------------------------------------------------------

namespace {

// Cancelled invoices' rows in red, the others in light cyan; the current
// cell in bold size 8, white on red and black otherwise.
class DelegadoNotas final : public ui::DelegadoGrade {
public:
    DelegadoNotas(const TNotasFiscaisBoletosForm1* tela, QObject* pai) : ui::DelegadoGrade(pai), tela_(tela) {}
    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& i) const override
    {
        // Works on a copy because the option arrives const; initStyleOption fills in the cell's
        // text and alignment, which are drawn by hand below.
        QStyleOptionViewItem o(opcao);
        initStyleOption(&o, i);
        const QColor fundo = tela_->CorLinha(i.row());
        // The row colour doubles as the cancelled flag, so this test must use the same red that
        // CorLinha returns.
        const bool vermelha = fundo == QColor(Qt::red);
        p->fillRect(o.rect, fundo);
        QColor texto = Qt::black;
        if (o.state & QStyle::State_HasFocus) {
            o.font.setBold(true);
            o.font.setPointSize(8);
            texto = vermelha ? Qt::white : Qt::black;
        }
        p->save();
        p->setFont(o.font);
        p->setPen(texto);
        p->drawText(o.rect.adjusted(2, 0, -2, 0), int(o.displayAlignment) | Qt::AlignVCenter, o.text);
        p->restore();
    }

private:
    const TNotasFiscaisBoletosForm1* tela_;
};

// In a QDialog push buttons are auto-default, so pressing Enter in a date box could trigger one of
// them; switching that off prevents it.
QPushButton* Botao(const QString& t, QWidget* pai)
{
    auto* b = new QPushButton(t, pai);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// All three data modules must exist before this window is built, as their connections are
// dereferenced here.
TNotasFiscaisBoletosForm1::TNotasFiscaisBoletosForm1(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Notas Fiscais e Boletos"));
    dados_ = std::make_unique<NotasFiscaisBoletos>(*shell::MD->ZConnection1, *shell::MD_Vesk->FDConnection1,
                                                   *shell::MD_SQLite->FDConnection1);
    auto* v = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    const QDate hoje = QDate::currentDate();
    // The period starts as the whole current month: in a 30-day month it runs from the 1st to the
    // 30th.
    PeriodoDe = new QDateEdit(QDate(hoje.year(), hoje.month(), 1), this);
    PeriodoAte = new QDateEdit(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()), this);
    for (QDateEdit* d : {PeriodoDe, PeriodoAte}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    btListar = Botao(QStringLiteral("Listar"), this);
    btLocalizar = Botao(QStringLiteral("Localizar"), this);
    btListaCompleta = Botao(QStringLiteral("Lista Completa"), this);
    btImprimir = Botao(QStringLiteral("Imprimir"), this);
    topo->addWidget(new QLabel(QStringLiteral("Período de"), this));
    topo->addWidget(PeriodoDe);
    topo->addWidget(new QLabel(QStringLiteral("até"), this));
    topo->addWidget(PeriodoAte);
    topo->addWidget(btListar);
    topo->addStretch();
    topo->addWidget(btLocalizar);
    topo->addWidget(btListaCompleta);
    topo->addWidget(btImprimir);
    v->addLayout(topo);
    Grade = new QTableView(this);
    v->addWidget(Grade);
    btListaCompleta->hide();
    connect(btListar, &QPushButton::clicked, this, [this] { ListarClick(); });
    connect(btLocalizar, &QPushButton::clicked, this, [this] { LocalizarClick(); });
    connect(btListaCompleta, &QPushButton::clicked, this, [this] { ListaCompletaClick(); });
    connect(btImprimir, &QPushButton::clicked, this, [this] { ImprimirClick(); });
    telas::FecharComEsc(this);
    resize(900, 520);
}

// The base class would delete the grid only after dados_ had been destroyed, which is why it is
// deleted by hand.
TNotasFiscaisBoletosForm1::~TNotasFiscaisBoletosForm1()
{
    // The grid's model watches the list: it goes before the list does.
    delete Grade;
}

// The grid may ask for a row while the list is closed or has fewer rows; such rows get the normal
// colour instead of an invalid read in Linha.
QColor TNotasFiscaisBoletosForm1::CorLinha(int linha) const
{
    if (!dados_->Aberta() || linha < 0 || linha >= dados_->Linhas()) return QColor(238, 248, 249);
    return dados_->Linha(linha).cancelada ? QColor(Qt::red) : QColor(238, 248, 249);
}

void TNotasFiscaisBoletosForm1::ListarClick()
{
    // Guards direct calls too: while a listing is running the button is disabled and a second
    // request is dropped.
    if (!btListar->isEnabled()) return;
    btListar->setEnabled(false);
    // Enables the button again on every way out, including the early return after an error.
    struct Liberar {
        QPushButton* b;
        ~Liberar() { b->setEnabled(true); }
    } liberar{btListar};
    // A new list carries no customer filter, so the buttons go back to offering the search.
    btLocalizar->show();
    btListaCompleta->hide();
    shell::MostrarMensagemEspera();
    try {
        dados_->Listar(PeriodoDe->date(), PeriodoAte->date(), shell::UsuarioLogado);
    } catch (const std::exception& e) {
        shell::FecharMensagemEspera();
        messages().error(QString::fromUtf8(e.what()));
        return;
    }
    shell::FecharMensagemEspera();
    // The grid is bound once, after the first successful listing. Later listings reopen the same
    // query object, so the model and the delegate stay in place.
    if (!modelo_) {
        modelo_ = shell::ConfigurarGrade(Grade, dados_->Lista(),
                                         {{"Empresa", "Empresa", true},
                                          {"NumeroCli", "Cliente", true},
                                          {"NumeroVenda", "Pedido", true},
                                          {"NumeroNFe", "NF-e", true},
                                          {"ChaveAcesso", "Chave de Acesso", true},
                                          {"NumeroFat", "Boleto", true},
                                          {"DTHEmissao", "Emissão", true}},
                                         false);
        Grade->setItemDelegate(new DelegadoNotas(this, Grade));
    }
    shell::AjustarLarguras(Grade);
}

void TNotasFiscaisBoletosForm1::LocalizarClick()
{
    if (!dados_->Aberta() || dados_->Linhas() == 0) return;
    // Cancelling and leaving the box empty both end quietly. Text that is not a number gets the
    // same message as an unknown customer.
    const auto resposta = messages().input(QStringLiteral("Código do Cliente"), QStringLiteral("Código: "), QString());
    if (!resposta || resposta->trimmed().isEmpty()) return;
    bool ok = false;
    const int codigo = resposta->trimmed().toInt(&ok);
    if (!ok || !dados_->Localizar(codigo)) {
        ShowMessage(QStringLiteral("Cliente não encontrado!"));
        return;
    }
    btLocalizar->hide();
    btListaCompleta->show();
}

void TNotasFiscaisBoletosForm1::ListaCompletaClick()
{
    dados_->ListaCompleta();
    btListaCompleta->hide();
    btLocalizar->show();
}

void TNotasFiscaisBoletosForm1::ImprimirClick()
{
    if (!dados_->Aberta() || dados_->Linhas() == 0) return;
    // RecNo counts from 1 and Linha from 0, so record 3 is read as index 2; the lower limit turns
    // a RecNo of 0 into the first row.
    const int linha = std::max(0, dados_->Lista().RecNo() - 1);
    try {
        dados_->Imprimir(dados_->Linha(linha));
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
}

// An exception from Fechar must not stop the dialog from closing, so QDialog::done runs in either
// case.
void TNotasFiscaisBoletosForm1::done(int r)
{
    try {
        dados_->Fechar();
    } catch (const std::exception&) {
        // The work table is emptied again by the next list.
    }
    QDialog::done(r);
}

} // namespace orlavo::cobranca
