/*
 * Asks for one mandatory text and refuses to close until it is given. The constructor creates both
 * question panels and shows one according to inativacao_, and Caixa() points the check and Texto()
 * at that same box. The button, Esc and the window's close control go through closeEvent(), while
 * accept() and reject() go through done(); both ask podeFechar() first.
 */
#include "customers/CadClientesHistorico.h"

#include "platform/Messages.h"
#include "shell/uVisualCRM.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orlavo::clientes {

namespace {
// Returns the panel and hands its line edit back through the reference parameter. Qt's parent
// chain owns both, so the caller deletes neither.
QWidget* painel(const QString& pergunta, QLineEdit*& caixa, QWidget* pai)
{
    auto* p = new QWidget(pai);
    auto* l = new QVBoxLayout(p);
    l->addWidget(new QLabel(pergunta, p));
    caixa = new QLineEdit(p);
    l->addWidget(caixa);
    return p;
}
} // namespace

TCadClientesHistoricoForm1::TCadClientesHistoricoForm1(bool inativacao, QWidget* parent)
    : QDialog(parent), inativacao_(inativacao)
{
    setWindowTitle(QStringLiteral("Histórico de Atualização"));
    auto* layout = new QVBoxLayout(this);
    painelInformante_ = painel(QStringLiteral("Nome de quem informou esses dados para você?"), informante_, this);
    painelInativacao_ = painel(QStringLiteral("Motivo da inativação"), motivo_, this);
    layout->addWidget(painelInformante_);
    layout->addWidget(painelInativacao_);
    painelInformante_->setVisible(!inativacao);
    painelInativacao_->setVisible(inativacao);
    auto* gravar = new QPushButton(QStringLiteral("Gravar"), this);
    layout->addWidget(gravar);
    connect(gravar, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    visual::AplicarVisualCRM(this);
    CadClientesHistoricoForm1 = this;
}

TCadClientesHistoricoForm1::~TCadClientesHistoricoForm1()
{
    // The shared pointer is cleared only if it still refers to this dialog, so destroying an older
    // one does not lose a newer one.
    if (CadClientesHistoricoForm1 == this)
        CadClientesHistoricoForm1 = nullptr;
}

QString TCadClientesHistoricoForm1::Texto() const { return Caixa()->text(); }

// Blanks alone count as empty: three spaces are refused, with a message that fits the visible
// panel. Texto() returns the text untrimmed, so outer spaces reach the caller.
bool TCadClientesHistoricoForm1::podeFechar()
{
    if (Caixa()->text().trimmed().isEmpty()) {
        ShowMessage(inativacao_ ? QStringLiteral("É necessário preencher o motivo da inativação")
                                : QStringLiteral("É necessário preencher o nome de quem informou esses dados para você"));
        return false;
    }
    return true;
}

void TCadClientesHistoricoForm1::SpeedButton2Click() { close(); }

void TCadClientesHistoricoForm1::closeEvent(QCloseEvent* e)
{
    // QDialog's own handler is not called, so closing here does not run reject() or done(), and no
    // new result code is set.
    if (podeFechar()) e->accept(); else e->ignore();
}

void TCadClientesHistoricoForm1::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Without this check, accept() or reject() would end the dialog with an empty box.
void TCadClientesHistoricoForm1::done(int r)
{
    if (podeFechar())
        QDialog::done(r);
}

} // namespace orlavo::clientes
