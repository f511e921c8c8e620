/*
 * Shows the imported WhatsApp contacts in a grid and brings in new ones from a CSV file. The
 * button takes a file and a Digisac line number, imports the file into a batch, processes that
 * batch and reloads the grid. The grid's model reads from the query the form owns, so the model is
 * dropped before the query is closed or destroyed.
 */
#include "collection/CadClientesImpContatoWhatsApp.h"

#include "collection/messaging/ImportacaoContatosDigisac.h"
#include "db/Query.h"
#include "platform/Messages.h"
#include "shell/DialogosComuns.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"
#include "shell/NomesTelas.h"
#include "shell/PainelTitulo.h"
#include "shell/uVisualCRM.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace orlavo::cobranca {

TCadClientesImpContatoWhatsAppForm1::TCadClientesImpContatoWhatsAppForm1(QWidget* parent) : QWidget(parent)
{
    setObjectName(telas::kCadClientesImpContatoWhatsAppForm1);
    setWindowTitle(QStringLiteral("Importar Contatos"));
    resize(820, 480);
    auto* titulo = shell::CriarPainelTitulo(this, QStringLiteral(" Importar Contatos"), &SpeedButton0);
    DBGrid1 = new QTableView(this);
    Edit1 = new QLineEdit(this);
    Edit1->setMaximumWidth(80);
    SpeedButton1 = new QPushButton(QStringLiteral("Arquivo"), this);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("Linha Digisac"), this));
    rodape->addWidget(Edit1);
    rodape->addWidget(SpeedButton1);
    rodape->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(rodape);
    connect(SpeedButton1, &QPushButton::clicked, this, &TCadClientesImpContatoWhatsAppForm1::SpeedButton1Click);
    // Needs the main data module to exist already. The query and the grid must both be in place
    // before FormShow, which uses them at once.
    lista_ = std::make_unique<db::Query>(shell::MD->ZConnection1.get());
    lista_->SQL().SetText("SELECT * FROM CADCLIENTESIMPWHASTAPP ORDER BY NOMEORIGINAL");
    FormShow();
    visual::AplicarVisualCRM(this);
}

TCadClientesImpContatoWhatsAppForm1::~TCadClientesImpContatoWhatsAppForm1()
{
    // The grid's model watches the list: it goes first.
    delete DBGrid1->model();
}

void TCadClientesImpContatoWhatsAppForm1::FormShow()
{
    using shell::ColunaGrade;
    // Deleting the old model first keeps it from watching a list that is being closed; on the
    // first call there is no model, and deleting null does nothing. Closing and opening again then
    // rereads the table, so rows just imported appear.
    delete DBGrid1->model();
    lista_->Close();
    lista_->Open();
    shell::ConfigurarGrade(DBGrid1, *lista_,
                           {ColunaGrade("CODCLIENTEEXTRAIDO", "Cod. Cliente", true),
                            ColunaGrade("NOMEORIGINAL", "Nome Original", true),
                            ColunaGrade("NOMETRATADO", "Nome Tratado", true),
                            ColunaGrade("TELEFONEFORMATADO", "Telefone Formatado", true),
                            ColunaGrade("DEPARTAMENTOPADRAO", "Departamento", true)},
                           false);
}

void TCadClientesImpContatoWhatsAppForm1::SpeedButton1Click()
{
    if (trabalhando_) return;
    const QString arquivo = EscolherArquivo ? EscolherArquivo(this)
                                            : QFileDialog::getOpenFileName(this, QStringLiteral("Importar Contatos"), {},
                                                                           QStringLiteral("Contatos (*.csv)"));
    if (arquivo.isEmpty()) return;
    bool ok = false;
    // Surrounding spaces are accepted: " 12 " gives 12. An empty box, "12a" and "0" are refused
    // before anything is imported.
    const int linha = Edit1->text().trimmed().toInt(&ok);
    if (!ok || linha <= 0) {
        ShowMessage(QStringLiteral("Informe o número da linha Digisac."));
        return;
    }
    trabalhando_ = true;
    SpeedButton1->setEnabled(false);
    shell::MostrarMensagemEspera();
    // Declared outside the try block because the batch code, the failure text and the result are
    // needed for the message after it.
    QString lote, falha;
    mensagens::ResultadoProcessamento resultado;
    bool processado = false;
    try {
        mensagens::TImportarContatosDigisac importar(*shell::MD->ZConnection1);
        // Processing depends on the batch code that the import fills in. When the import returns
        // false, processado stays false and falha stays empty, so neither message below is shown.
        if (importar.ImportarArquivo(arquivo, linha, lote)) {
            mensagens::TProcessarImportacaoContatosDigisac processar(*shell::MD->ZConnection1);
            resultado = processar.ProcessarLote(lote);
            processado = true;
        }
    } catch (const std::exception& e) {
        falha = QString::fromUtf8(e.what());
    }
    // Runs after success and failure alike, so the grid shows what the table holds even when the
    // import stopped midway.
    FormShow();
    Edit1->clear();
    shell::FecharMensagemEspera();
    SpeedButton1->setEnabled(true);
    // Cleared before the messages, once the wait window is gone and the button works again, so a
    // new import can start afterwards.
    trabalhando_ = false;
    if (!falha.isEmpty()) {
        messages().error(falha);
    } else if (processado) {
        QString texto = QStringLiteral("Importação e processamento concluídos. Lote: ") + lote;
        // Titles that were not found do not make the import a failure; they are added to the
        // success text, separated by commas.
        if (!resultado.naoEncontrados.isEmpty())
            texto += QStringLiteral("\n\nTítulos da fila não encontrados (mantidos): ") +
                     resultado.naoEncontrados.join(QStringLiteral(", "));
        ShowMessage(texto);
    }
}

} // namespace orlavo::cobranca
