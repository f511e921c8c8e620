/*
 * Shows the logged-in user's orders whose invoice was not issued, with the reason for the current
 * row below the grid. NFNaoEmitidas owns the query, and the dialog opens it on show, binds the
 * grid to it and closes it in done. A scroll hook on the query carries the current row's reason to
 * the text box.
 */
#include "collection/NFNaoEmitidas.h"

#include "db/DatasetModel.h"
#include "db/Query.h"
#include "platform/Messages.h"
#include "shell/Comum.h"
#include "shell/GradeDados.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"
#include "shell/Telas.h"

#include <QPlainTextEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace orlavo::cobranca {

NFNaoEmitidas::NFNaoEmitidas(db::Connection& principal) : lista_(std::make_unique<db::Query>(&principal)) {}
NFNaoEmitidas::~NFNaoEmitidas() = default;

// The query is closed first because the same object is reused, with its text and parameter set
// afresh for each opening.
void NFNaoEmitidas::Abrir(const QString& usuario)
{
    lista_->Close();
    lista_->SQL().SetText(QStringLiteral("SELECT NumeroVenda, NumeroCli, NomeUsuario, CodEmpresa, DataSaida, Vendedor, "
                                         "Motivo, IDPK FROM NFNaoEmitidas WHERE NomeUsuario = :Par0 "
                                         "ORDER BY NumeroVenda, IDPK"));
    lista_->Params(0).AsString(usuario);
    lista_->Open();
}

void NFNaoEmitidas::Fechar() { lista_->Close(); }

// A closed or empty list has no current row to read, so both cases give an empty text.
QString NFNaoEmitidas::MotivoAtual() const
{
    if (!lista_->Active() || lista_->IsEmpty()) return {};
    return lista_->FieldByName("Motivo").AsString();
}

// The data module must exist before this window is built, since its connection is dereferenced
// here.
TNFNaoEmitidasForm1::TNFNaoEmitidasForm1(QWidget* parent)
    : QDialog(parent), dados_(std::make_unique<NFNaoEmitidas>(*shell::MD->ZConnection1))
{
    setWindowTitle(QStringLiteral("Nostas Fiscais Não Emitidas"));
    auto* v = new QVBoxLayout(this);
    Grade = new QTableView(this);
    Motivo = new QPlainTextEdit(this);
    Motivo->setReadOnly(true);
    v->addWidget(Grade, 3);
    v->addWidget(Motivo, 1);
    telas::FecharComEsc(this);
    resize(820, 480);
}

// Members are destroyed before the QWidget base deletes its children, so leaving Grade to its
// parent would free dados_ first.
TNFNaoEmitidasForm1::~TNFNaoEmitidasForm1()
{
    // The grid's model watches the list: it goes before the list does.
    delete Grade;
}

void TNFNaoEmitidasForm1::AtualizarMotivo() { Motivo->setPlainText(dados_->MotivoAtual()); }

void TNFNaoEmitidasForm1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    try {
        dados_->Abrir(shell::UsuarioLogado);
    } catch (const std::exception& ex) {
        // After a failed opening the grid is left alone, as there is no open list to bind it to.
        messages().error(QString::fromUtf8(ex.what()));
        return;
    }
    if (!configurada_) {
        configurada_ = true;
        shell::ConfigurarGrade(Grade, dados_->Lista(),
                               {{"NumeroVenda", "Pedido", true},
                                {"NumeroCli", "Cliente", true},
                                {"CodEmpresa", "Empresa", true},
                                {"DataSaida", "Data Saída", true},
                                {"Vendedor", "Vendedor", true}},
                               false);
        dados_->Lista().AfterScroll = [this](db::Dataset&) { AtualizarMotivo(); };
    }
    shell::AjustarLarguras(Grade);
    // The list was opened before the scroll hook was installed, so the first row's reason has to
    // be fetched explicitly.
    AtualizarMotivo();
}

void TNFNaoEmitidasForm1::done(int r)
{
    // The hook goes before the list is closed, so that closing cannot call back into the window.
    dados_->Lista().AfterScroll = nullptr;
    dados_->Fechar();
    QDialog::done(r);
}

} // namespace orlavo::cobranca
