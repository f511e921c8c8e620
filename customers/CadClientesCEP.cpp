// The register's postal-code button: fills the open address page from the
// postal-code service. Nothing is stored; "Gravar" stores the customer.
#include "customers/CadClientes.h"

#include "customers/consultas/ServicoCEP.h"
#include "platform/Messages.h"
#include "shell/DialogosComuns.h"

#include <QLineEdit>
#include <QTabWidget>

namespace orlavo::clientes {

void TCadClientesForm1::SpeedButton11Click()
{
    const CamposEndereco* pagina = nullptr;
    QString falta;
    switch (PageControl1->currentIndex()) {
    case PgEndNotaFiscal:
        pagina = &NF;
        falta = QStringLiteral("da nota fiscal");
        break;
    case PgEndCobranca:
        pagina = &Cob;
        falta = QStringLiteral("de cobrança");
        break;
    case PgEndEntrega:
        pagina = &Ent;
        falta = QStringLiteral("de entrega");
        break;
    default:
        return;
    }
    const QString cep = pagina->Cep->text();
    if (cep.trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("Para fazer a busca do endereço, é necessário digitar o CEP do endereço %1!").arg(falta));
        return;
    }
    shell::MostrarMensagemEspera();
    QStringList campos;
    try {
        const consultas::ConfiguracaoCEP config = consultas::ConfiguracoesCEP();
        const auto servico = consultas::GetCEPServicePort(config);
        campos = consultas::CamposLogradouro(servico->obterLogradouroAuth(cep, config.Usuario, config.Senha));
    } catch (const std::exception&) {
        shell::FecharMensagemEspera();
        ShowMessage(QStringLiteral("Não foi possível buscar o CEP!"));
        return;
    }
    pagina->Endereco->setText(campos[0]);
    pagina->Bairro->setText(campos[1]);
    pagina->Municipio->setText(campos[2]);
    pagina->UF->setText(campos[3]);
    if (pagina->CodMunicipio)
        pagina->CodMunicipio->setText(campos[4]);
    shell::FecharMensagemEspera();
}

} // namespace orlavo::clientes
