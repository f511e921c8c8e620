/*
 * Prints the customer list from a small menu of filters and sort orders. The OK button queues
 * Imprimir() on the interface thread; it loads the customers with CarregaCliente() and passes the
 * open query to MontarRelatorio(), which lays out one block per customer and looks up the billing
 * and delivery addresses with a second query. The sort column travels through the shared
 * OrdemImpressaoClientes. Since the run processes events between customers, executando_ blocks a
 * second start and keeps the window from closing until it ends.
 */
#include "customers/CadClientesMenuImp.h"

#include "db/Query.h"
#include "platform/Messages.h"
#include "platform/ui/TextReport.h"
#include "shell/DialogosComuns.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_Comum.h"
#include "shell/NomesTelas.h"
#include "shell/Telas.h"
#include "shell/TituloJanela.h"
#include "shell/uVisualCRM.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QThreadPool>
#include <QVBoxLayout>

namespace orlavo::clientes {

namespace {

// Serves both as the page length given to the printer and as the limit of the page-break test, so
// the two cannot drift apart.
constexpr int UltimaLinha = 50;

// Trimming keeps padding off the paper and lets a padded type such as "F " still match "F".
QString campo(db::Query& q, const QString& nome) { return q.FieldByName(nome).AsString().trimmed(); }

// Lines a customer's block takes: identification, invoice address, and each
// of the other two addresses with its empty line before.
int alturaBloco(const QString& tipo, bool temCobranca, bool temEntrega)
{
    // These counts must follow the printing steps in MontarRelatorio(), or blocks will break
    // across pages. A company with both extra addresses takes 3 + 4 + 4 + 4 = 15 lines; a person
    // with neither takes 2 + 4 = 6. The blank line after the identification is included, and
    // another type has no identification lines.
    int linhas = tipo == u"F" ? 2 : tipo == u"J" ? 3 : 0;
    linhas += 4;
    if (temCobranca) linhas += 4;
    if (temEntrega) linhas += 4;
    return linhas;
}

// The existe flag tells a missing row from a row whose fields are blank: the latter is still
// printed and takes its four lines.
struct Endereco {
    bool existe = false;
    QString endereco, numero, complemento, bairro, cidade, uf;
};

// The address of the current row; the columns carry `sufixo` ("_NF" in CadClientes).
Endereco enderecoDaLinha(db::Query& q, const QString& sufixo)
{
    Endereco e;
    e.existe = true;
    e.endereco = campo(q, "ENDERECO" + sufixo);
    e.numero = campo(q, "NUMERO" + sufixo);
    e.complemento = campo(q, "COMPLEMENTO" + sufixo);
    e.bairro = campo(q, "BAIRRO" + sufixo);
    e.cidade = campo(q, "CIDADE" + sufixo);
    e.uf = campo(q, "UF" + sufixo);
    return e;
}

// The table name is joined into the statement because SQL cannot bind it as a parameter, so it
// must come from the code and not from input. The customer code is bound. One query object serves
// both tables in turn, and only the first row is used; without a row, existe stays false.
Endereco lerEndereco(db::Query& q, const QString& tabela, int cod)
{
    q.Close();
    q.SQL().Clear();
    q.SQL().Add("SELECT ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, CIDADE, UF FROM " + tabela + " WHERE CODCLIENTE = :Par0");
    q.Params(0).AsInteger(cod);
    q.Open();
    Endereco e;
    if (!q.IsEmpty())
        e = enderecoDaLinha(q, QString());
    q.Close();
    return e;
}

// The title and the address's two lines; the counter ends on the line after them.
void imprimirEndereco(ui::TextReport& rd, int& linha, const QString& titulo, const Endereco& e)
{
    rd.Imp(linha, 1, titulo);
    ++linha;
    rd.Imp(linha, 1, "Endereço: " + e.endereco + ", " + e.numero);
    rd.Imp(linha, 60, "Cpl: " + e.complemento);
    ++linha;
    rd.Imp(linha, 1, "Bairro: " + e.bairro);
    rd.Imp(linha, 30, "Municipio: " + e.cidade);
    rd.Imp(linha, 60, "UF: " + e.uf);
    ++linha;
}

// Uses the shared module's printer when that module exists, otherwise the library's general
// instance.
ui::TextReport& impressora()
{
    return shell::MD_Comum ? shell::MD_Comum->RDprint2 : ui::RDprint2();
}

} // namespace

// Pairs the text the user sees with the column it sorts by. The menu adds its entries in this
// order and ComboBox1Click() uses the position as an index, so the two must stay aligned.
const QList<std::pair<QString, QString>>& OrdenacoesImpressao()
{
    static const QList<std::pair<QString, QString>> tabela = {
        {QStringLiteral("CÓD. CLIENTE"), QStringLiteral("CodCliente")},
        {QStringLiteral("RAZÃO SOCIAL"), QStringLiteral("Nome")},
        {QStringLiteral("NOME DE FANTASIA"), QStringLiteral("Fantasia")},
        {QStringLiteral("CPF_CNPJ"), QStringLiteral("CPF_CNPJ")},
        {QStringLiteral("INSC. ESTADUAL"), QStringLiteral("InscEstadual")},
        {QStringLiteral("UF"), QStringLiteral("UF_NF")},
        {QStringLiteral("CEP"), QStringLiteral("Cep_NF")},
    };
    return tabela;
}

// The match is exact, including case and accents: "UF" gives "UF_NF", while "uf" or unknown text
// gives an empty string.
QString ColunaDaOrdenacao(const QString& entrada)
{
    for (const auto& [texto, coluna] : OrdenacoesImpressao())
        if (texto == entrada)
            return coluna;
    return {};
}

// Builds and opens the customer query; with no option chosen it leaves the query as it was. An
// unknown column falls back to Nome. For individuals sorted by "UF_NF", the statement filters on
// TIPO = :Par0, orders by UF_NF and binds "F".
void CarregaCliente(db::Query& clientes, SelecaoClientes selecao, const QString& coluna, int codSelecionado)
{
    if (selecao == SelecaoClientes::Nenhuma)
        return;
    // Only a column of the fixed table reaches the statement.
    QString ordem = QStringLiteral("Nome");
    for (const auto& par : OrdenacoesImpressao())
        if (par.second == coluna)
            ordem = par.second;
    clientes.Close();
    clientes.SQL().Clear();
    clientes.SQL().Add("SELECT * FROM CadClientes");
    switch (selecao) {
    case SelecaoClientes::Selecionado: clientes.SQL().Add("WHERE CodCliente = :Par0"); break;
    case SelecaoClientes::PessoasFisicas:
    case SelecaoClientes::PessoasJuridicas: clientes.SQL().Add("WHERE TIPO = :Par0"); break;
    default: break;
    }
    clientes.SQL().Add("Order By " + ordem);
    // Parameters are set after the statement is complete, and only for selections that added a
    // WHERE line; the full list has none to fill.
    if (selecao == SelecaoClientes::Selecionado)
        clientes.Params(0).AsInteger(codSelecionado);
    else if (selecao == SelecaoClientes::PessoasFisicas)
        clientes.Params(0).AsString(QStringLiteral("F"));
    else if (selecao == SelecaoClientes::PessoasJuridicas)
        clientes.Params(0).AsString(QStringLiteral("J"));
    clientes.Open();
}

// Expects clientes to be open already and closes both queries when it ends, whether there was
// nothing to print, the report was finished or an error was caught. Standard exceptions stop here
// and become a message, so the caller can go on to remove its waiting window.
void MontarRelatorio(ui::TextReport& rd, db::Query& clientes, db::Query& enderecos,
                     const std::function<void(int, int)>& progresso)
{
    auto fechar = [&] {
        clientes.Close();
        enderecos.Close();
    };
    if (!clientes.Active() || clientes.IsEmpty()) {
        fechar();
        return;
    }
    try {
        // The page size, font and preview options are set before the report is opened.
        rd.TamanhoQteLinhas = UltimaLinha;
        rd.TamanhoQteColunas = 119;
        rd.FonteTamanhoPadrao = ui::TamanhoFonte::S10cpp;
        rd.UsaGerenciadorImpr = true;
        rd.OpcoesPreview.PaginaZebrada = false;
        rd.OpcoesPreview.Remalina = false;
        rd.OpcoesPreview.Preview = true;
        rd.Titulo = QStringLiteral("Relação de Clientes");
        rd.Abrir();
        int linha = 1;
        const int total = clientes.RecordCount();
        int feitos = 0;
        for (clientes.First(); !clientes.Eof(); clientes.Next()) {
            // Lets the waiting text repaint during a long run. User events are handled here too,
            // which is why the menu needs its executando_ lock.
            QApplication::processEvents();
            const int cod = clientes.FieldByName("CODCLIENTE").AsInteger();
            const QString tipo = campo(clientes, "TIPO");
            // Both addresses are read before anything is printed, because the block's height
            // depends on which of them exist.
            const Endereco cobranca = lerEndereco(enderecos, "CADCLIENTESCOB", cod);
            const Endereco entrega = lerEndereco(enderecos, "CADCLIENTESENT", cod);

            // A block that would run past the page's last line starts a new page.
            if (linha > 1 && linha + alturaBloco(tipo, cobranca.existe, entrega.existe) - 1 > UltimaLinha) {
                rd.Novapagina();
                linha = 1;
            }
            if (tipo == u"F") {
                rd.Imp(linha, 1, "Nome: " + campo(clientes, "NOME"));
                rd.Imp(linha, 60, "CPF: " + campo(clientes, "CPF_CNPJ"));
                // Two steps: one past the printed line and one for the blank line before the
                // address.
                linha += 2;
            } else if (tipo == u"J") {
                rd.Imp(linha, 1, "Razão Social: " + campo(clientes, "NOME"));
                rd.Imp(linha, 60, "CNPJ: " + campo(clientes, "CPF_CNPJ"));
                ++linha;
                rd.Imp(linha, 1, "Fantasia: " + campo(clientes, "FANTASIA"));
                rd.Imp(linha, 60, "Insc. Estadual: " + campo(clientes, "INSCESTADUAL"));
                linha += 2;
            }
            imprimirEndereco(rd, linha, QStringLiteral("Endereço para Nota Fiscal"),
                             enderecoDaLinha(clientes, QStringLiteral("_NF")));
            rd.Imp(linha, 1, "Fone1: " + campo(clientes, "FONE1_NF"));
            rd.Imp(linha, 30, "Ramal1: " + campo(clientes, "RAMAL1_NF"));
            rd.Imp(linha, 60, "Fone2: " + campo(clientes, "FONE2_NF"));
            rd.Imp(linha, 90, "Ramal2: " + campo(clientes, "RAMAL2_NF"));
            ++linha;
            // The other addresses, each after one empty line.
            if (cobranca.existe)
                imprimirEndereco(rd, ++linha, QStringLiteral("Endereço de Cobrança"), cobranca);
            if (entrega.existe)
                imprimirEndereco(rd, ++linha, QStringLiteral("Endereço de Entrega"), entrega);
            // A report that closed itself on a printing error is noticed here, once per customer,
            // and turned into an exception so that the loop stops.
            if (!rd.EstaAberto())
                throw std::runtime_error(rd.UltimoErro().toStdString());
            if (progresso)
                progresso(++feitos, total);
        }
        fechar();
        rd.Fechar();
    } catch (const std::exception&) {
        // The error may come from a report that is already closed, so it is aborted only if still
        // open.
        fechar();
        if (rd.EstaAberto())
            rd.Abortar();
        ShowMessage(QStringLiteral("Não foi possível gerar o relatório!"));
    }
}

TCadClientesMenuImpForm1::TCadClientesMenuImpForm1(QWidget* parent) : QDialog(parent)
{
    setObjectName(telas::kCadClientesMenuImpForm1);
    setWindowTitle(QStringLiteral("Menu Impressão"));
    auto* layout = new QVBoxLayout(this);
    GroupBox1 = new QGroupBox(QStringLiteral("SELECIONE UMA OPÇÃO"), this);
    auto* opcoes = new QVBoxLayout(GroupBox1);
    RadioButton1 = new QRadioButton(QStringLiteral("Todos os Clientes"), GroupBox1);
    RadioButton2 = new QRadioButton(QStringLiteral("Somente Selecionado"), GroupBox1);
    RadioButton3 = new QRadioButton(QStringLiteral("Somente P.F."), GroupBox1);
    RadioButton4 = new QRadioButton(QStringLiteral("Somente P.J."), GroupBox1);
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4})
        opcoes->addWidget(r);
    opcoes->addWidget(new QLabel(QStringLiteral("Ordenado por"), GroupBox1));
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setEditable(true);
    // Typed text must not become a new entry, or positions in the list would no longer match the
    // sort table.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    for (const auto& par : OrdenacoesImpressao())
        ComboBox1->addItem(par.first);
    // Typed text turns into upper case; only a picked entry sets the column.
    connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, ComboBox1, [this](const QString& t) {
        if (t != t.toUpper()) {
            // setText() puts the cursor at the end, so its position is restored to allow typing in
            // the middle. It does not emit textEdited, so this handler is not re-entered.
            const int pos = ComboBox1->lineEdit()->cursorPosition();
            ComboBox1->lineEdit()->setText(t.toUpper());
            ComboBox1->lineEdit()->setCursorPosition(pos);
        }
    });
    connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, &TCadClientesMenuImpForm1::ComboBox1Click);
    opcoes->addWidget(ComboBox1);
    layout->addWidget(GroupBox1);
    SpeedButton1 = new QPushButton(QStringLiteral("OK"), this);
    connect(SpeedButton1, &QPushButton::clicked, this, &TCadClientesMenuImpForm1::SpeedButton1Click);
    layout->addWidget(SpeedButton1);
    visual::AplicarVisualCRM(this);
    // The caption is wider than the options: the window opens wide enough for it.
    shell::AcomodarTitulo(this);
    telas::FecharComEsc(this);
}

void TCadClientesMenuImpForm1::FormShow()
{
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4}) {
        // An auto-exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for the moment of clearing. The menu then opens with no option chosen.
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QString());
    GroupBox1->setFocus();
}

// Stores the column, not the visible text, in the shared setting; an index outside the table
// changes nothing.
void TCadClientesMenuImpForm1::ComboBox1Click(int indice)
{
    if (indice >= 0 && indice < OrdenacoesImpressao().size())
        OrdemImpressaoClientes = OrdenacoesImpressao()[indice].second;
}

// With no button checked the result is Nenhuma, for which CarregaCliente() loads nothing.
SelecaoClientes TCadClientesMenuImpForm1::Selecao() const
{
    if (RadioButton1->isChecked()) return SelecaoClientes::Todos;
    if (RadioButton2->isChecked()) return SelecaoClientes::Selecionado;
    if (RadioButton3->isChecked()) return SelecaoClientes::PessoasFisicas;
    if (RadioButton4->isChecked()) return SelecaoClientes::PessoasJuridicas;
    return SelecaoClientes::Nenhuma;
}

void TCadClientesMenuImpForm1::SpeedButton1Click()
{
    if (executando_)
        return;
    // The lock is set at the click, not when the run starts, so a second click while the task is
    // still queued does nothing.
    executando_ = true;
    SpeedButton1->setEnabled(false);
    // The pool task only queues the run back to this thread: queries and the
    // printer are used on the user-interface thread alone.
    QPointer<TCadClientesMenuImpForm1> eu(this);
    // Both pointers are guarded because the window or the application may be gone by the time the
    // task runs. The window is tested again on its own thread just before use.
    QThreadPool::globalInstance()->start([eu, alvo = QPointer<QObject>(qApp)] {
        if (!alvo) return;
        QMetaObject::invokeMethod(alvo, [eu] {
            if (eu) eu->Imprimir();
        }, Qt::QueuedConnection);
    });
}

void TCadClientesMenuImpForm1::Imprimir()
{
    // Set here as well, so the lock also holds when this method is called without the button.
    executando_ = true;
    SpeedButton1->setEnabled(false);
    // An empty box returns to sorting by name, even if an earlier run left another column in the
    // shared setting.
    if (ComboBox1->currentText().trimmed().isEmpty())
        OrdemImpressaoClientes = QStringLiteral("Nome");
    // The customer on the register's current row takes precedence; the shared code is used when
    // that query is closed or empty. The value matters only for the selected-customer option.
    int atual = shell::CodClienteAtual;
    if (shell::MD->QyCadClientes->Active() && !shell::MD->QyCadClientes->IsEmpty())
        atual = shell::MD->QyCadClientes->FieldByName("CODCLIENTE").AsInteger();
    try {
        CarregaCliente(*shell::MD->Query1, Selecao(), OrdemImpressaoClientes, atual);
    } catch (const std::exception&) {
        // Closing the query makes the test below fail, so no report is attempted after a failed
        // load.
        shell::MD->Query1->Close();
        ShowMessage(QStringLiteral("Não foi possível gerar o relatório!"));
    }
    if (shell::MD->Query1->Active() && !shell::MD->Query1->IsEmpty()) {
        auto* espera = shell::MostrarMensagemEspera();
        // The label is held by a guarded pointer because events processed during the run could
        // destroy the waiting window while progress is still being reported.
        QPointer<QLabel> rotulo = espera->Label1;
        MontarRelatorio(impressora(), *shell::MD->Query1, *shell::MD->Query2, [rotulo](int feitos, int total) {
            if (rotulo)
                rotulo->setText(QStringLiteral("Aguarde, imprimindo os clientes... %1 de %2").arg(feitos).arg(total));
        });
        shell::FecharMensagemEspera();
    } else {
        shell::MD->Query1->Close();
    }
    // The lock is released only after the report and the waiting window are finished, so the
    // window can be closed again from here on.
    executando_ = false;
    SpeedButton1->setEnabled(true);
}

void TCadClientesMenuImpForm1::FormClose() { shell::MD->Query1->Close(); }

void TCadClientesMenuImpForm1::showEvent(QShowEvent* e)
{
    FormShow();
    QDialog::showEvent(e);
}

void TCadClientesMenuImpForm1::closeEvent(QCloseEvent* e)
{
    // A run in progress keeps the window open until it ends.
    if (executando_) {
        // The close request can arrive from the event processing inside the print loop; accepting
        // it would close the customer query while its rows are still being read.
        e->ignore();
        return;
    }
    FormClose();
    QDialog::closeEvent(e);
}

} // namespace orlavo::clientes
