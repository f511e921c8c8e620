// The register's postal-code button: fills the open address page from the
// postal-code service. Nothing is stored; "Gravar" stores the customer.
#include "customers/CadClientes.h"

#include "customers/consultas/ServicoCEP.h"
#include "customers/consultas/Soap.h"
#include "platform/Messages.h"
#include "shell/DialogosComuns.h"

#include <QLineEdit>
#include <QTabWidget>

#include <algorithm>

namespace orlavo::clientes {

namespace {
constexpr int kTempoEsgotado = 28;   // the transfer's time-out (CURLE_OPERATION_TIMEDOUT)
}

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
    QString motivo;
    try {
        const consultas::ConfiguracaoCEP config = consultas::ConfiguracoesCEP();
        const auto servico = consultas::GetCEPServicePort(config);
        campos = consultas::CamposLogradouro(servico->obterLogradouroAuth(cep, config.Usuario, config.Senha));
        // A reply without an address is a postal code the service does not know.
        if (std::all_of(campos.begin(), campos.end(), [](const QString& c) { return c.trimmed().isEmpty(); }))
            motivo = QStringLiteral("CEP não encontrado.");
    } catch (const consultas::FalhaTransporteSoap& e) {
        motivo = e.codigoCurl == kTempoEsgotado ? QStringLiteral("O serviço de CEP não respondeu a tempo.")
                                                : QStringLiteral("Sem conexão com o serviço de CEP.");
    } catch (const std::exception&) {
        // The service answered, but without an address (a fault, an error page).
        motivo = QStringLiteral("CEP não encontrado.");
    }
    if (!motivo.isNull()) {
        shell::FecharMensagemEspera();
        ShowMessage(QStringLiteral("Não foi possível buscar o CEP!\n") + motivo);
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
