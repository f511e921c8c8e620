/*
 * Shows six options and opens the screen of the ticked one. The first three run as modal windows:
 * their data is opened before and closed after, all within SpeedButton1Click. The other three go
 * through embutir, which returns at once; the menu is then disabled and comes back when the
 * embedded screen is destroyed. Permissions are applied through opcoes_, which pairs each button
 * with its module name.
 */
#include "shell/MenuCadastros.h"

#include "platform/Messages.h"
#include "shell/CadAtendentes.h"
#include "shell/CadRepresentantes.h"
#include "shell/Comum.h"
#include "shell/NomesTelas.h"
#include "shell/OpcoesModulo.h"
#include "shell/MD_DadosVesk.h"
#include "shell/MenuCadastrosApoio.h"
#include "shell/ModuloDados.h"
#include "shell/PermissoesAces.h"
#include "shell/ProdutosCliente.h"
#include "shell/TabPacotes.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orlavo::shell {

TMenuCadastrosTovaldineForm1::TMenuCadastrosTovaldineForm1(QWidget* parent) : QWidget(parent)
{
    resize(330, 300);
    auto* cabecalho = new QWidget(this);
    cabecalho->setStyleSheet("background: black; color: white;");
    SpeedButton0 = new QPushButton(QStringLiteral("X"), cabecalho);
    auto* lc = new QHBoxLayout(cabecalho);
    lc->addWidget(new QLabel(QStringLiteral(" Menu Cadastros"), cabecalho), 1);
    lc->addWidget(SpeedButton0);

    auto* grupo = new QGroupBox(QStringLiteral("SELECIONE UM OPÇÃO"), this);
    auto* lg = new QVBoxLayout(grupo);
    // botao points at the member to fill, so the loop both creates the button and stores it. texto
    // is just the caption, while modulo is the name the permission check uses. They differ for the
    // third and fourth options, so a caption can be reworded freely but a module name cannot.
    struct Opcao { QRadioButton** botao; const char* texto; const char* modulo; };
    const Opcao itens[] = {
        {&RadioButton1, "Cadastro de Atendentes", "Cadastro de Atendentes"},
        {&RadioButton2, "Cadastro de Representantes", "Cadastro de Representantes"},
        {&RadioButton3, "Cadastro Tabela de Pacotes", "Cadastro de Tabela de Pacotes"},
        {&RadioButton4, "Cadastro de Permissões de Acesso", "Permissões de Acesso"},
        {&RadioButton5, "Tabela de Produtos de Clientes", "Tabela de Produtos de Clientes"},
        {&RadioButton6, "Importar Contatos Digisac", "Importar Contatos Digisac"},
    };
    for (const auto& o : itens) {
        *o.botao = new QRadioButton(QString::fromUtf8(o.texto), grupo);
        lg->addWidget(*o.botao);
        opcoes_.append({*o.botao, QString::fromUtf8(o.modulo)});
    }
    // Needs the filled list: an option added to opcoes_ after this call would stay enabled until
    // the next update.
    AtualizarOpcoes();
    SpeedButton1 = new QPushButton(QStringLiteral("OK"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cabecalho);
    layout->addWidget(grupo);
    layout->addWidget(SpeedButton1);
    connect(SpeedButton0, &QPushButton::clicked, this, &QWidget::close);
    connect(SpeedButton1, &QPushButton::clicked, this, &TMenuCadastrosTovaldineForm1::SpeedButton1Click);
    // Closing the menu, by X or otherwise, also frees it, so pointers kept elsewhere must be
    // guarded ones.
    setAttribute(Qt::WA_DeleteOnClose);
    telas::FecharComEsc(this);
    // The look comes last, after the permission checks.
    visual::AplicarVisualCRM(this);
}

void TMenuCadastrosTovaldineForm1::AtualizarOpcoes() { HabilitarOpcoesPermitidas(opcoes_); }

void TMenuCadastrosTovaldineForm1::SpeedButton1Click()
{
    // The right is asked again: it may have been withdrawn since the menu opened.
    if (!OpcaoEscolhidaPermitida(opcoes_)) return;
    try {
        if (RadioButton1->isChecked()) {
            // The data is opened before the screen is built, so its constructor already finds the
            // rows.
            Reabrir(*MD->QyCadAtendentes, "SELECT * FROM CadAtendentes");
            MD_Vesk->TbCadEmpresas->Open();
            {
                // The inner block destroys the screen before its global is cleared and its data
                // closed, so its destructor still runs with the datasets open. The two options
                // below keep the same order.
                TCadAtendentesTovaldineForm1 tela(window());
                CadAtendentesTovaldineForm1 = &tela;
                Executar(tela);
            }
            CadAtendentesTovaldineForm1 = nullptr;
            MD->QyCadAtendentes->Close();
            MD_Vesk->TbCadEmpresas->Close();
        } else if (RadioButton2->isChecked()) {
            Reabrir(*MD->QyCadRepresentantesTovaldine, "SELECT * FROM CadRepresentantesTovaldine");
            {
                TCadRepresentantesTovaldineForm1 tela(window());
                CadRepresentantesTovaldineForm1 = &tela;
                Executar(tela);
            }
            CadRepresentantesTovaldineForm1 = nullptr;
            MD->QyCadRepresentantesTovaldine->Close();
        } else if (RadioButton3->isChecked()) {
            Reabrir(*MD->QyCadTabPacotesTovaldine, "SELECT * FROM CadTabPacotesTovaldine");
            {
                TCadTabPacotesTovaldineForm1 tela(window());
                CadTabPacotesTovaldineForm1 = &tela;
                Executar(tela);
            }
            CadTabPacotesTovaldineForm1 = nullptr;
            MD->QyCadTabPacotesTovaldine->Close();
        } else if (RadioButton4->isChecked()) {
            // Disabled before the query and the screen are set up; if either throws, the handler
            // at the end enables the menu again.
            setEnabled(false);
            Reabrir(*MD->QyPermissoes, "SELECT * FROM Permissoes");
            // A registered factory takes precedence; otherwise the screen is built here over the
            // query just reopened. A factory that returns null is dealt with by embutir.
            QWidget* tela = telas::TemFabrica(telas::kTPermissoesAcesForm1)
                ? telas::Criar(telas::kTPermissoesAcesForm1, parentWidget())
                : new TPermissoesAcesForm1(*MD->QyPermissoes, ListaDistribuidoras(PastaBancoDados), parentWidget());
            if (QPointer<QWidget>* g = telas::Global(telas::kPermissoesAcesForm1)) *g = tela;
            embutir(tela);
        } else if (RadioButton5->isChecked()) {
            setEnabled(false);
            auto* tela = new TTabProdClientesForm1(parentWidget());
            TabProdClientesForm1 = tela;
            embutir(tela);
        } else if (RadioButton6->isChecked()) {
            // Created before the menu is disabled, unlike the two options above: when no screen
            // comes back, the user gets the message and the menu is still usable.
            QWidget* tela = telas::Criar(telas::kTCadClientesImpContatoWhatsAppForm1, parentWidget());
            if (!tela) {
                telas::TelaNaoDisponivel(RadioButton6->text());
                return;
            }
            setEnabled(false);
            if (QPointer<QWidget>* g = telas::Global(telas::kCadClientesImpContatoWhatsAppForm1)) *g = tela;
            embutir(tela);
        }
    } catch (const std::exception& e) {
        // Undoes the disabling done by the embedded options; for the modal ones the menu was
        // enabled anyway.
        setEnabled(true);
        messages().error(QString::fromUtf8(e.what()));
    }
}

void TMenuCadastrosTovaldineForm1::embutir(QWidget* tela)
{
    // With no screen there is nothing whose closing would bring the menu back, so it is enabled
    // here.
    if (!tela) {
        setEnabled(true);
        return;
    }
    // Placed below the menu in the control panel's work area; the menu comes
    // back when the screen goes.
    QWidget* painel = parentWidget() ? parentWidget() : this;
    // Closing must destroy the screen, because the menu waits for the destroyed signal; a screen
    // merely hidden would leave it disabled.
    tela->setAttribute(Qt::WA_DeleteOnClose);
    // The guarded pointer turns null if the menu is destroyed first, and the handler then does
    // nothing.
    QPointer<TMenuCadastrosTovaldineForm1> menu(this);
    connect(tela, &QObject::destroyed, this, [menu] {
        if (!menu) return;
        menu->setEnabled(true);
        // The rights are read again because the screen just closed may be the one that edits
        // permissions.
        menu->AtualizarOpcoes();
    });
    embutida_ = tela;
    telas::Embutir(tela, painel, height() + 30, 15);
    // A menu 300 high in a panel of 700 leaves the screen 355; in a panel of 380 the result would
    // be 35, so the minimum of 50 applies.
    tela->resize(tela->width(), std::max(50, painel->height() - height() - 45));
}

} // namespace orlavo::shell
