/*
 * Writes XML text to disk as UTF-8 and gives the shared bank-slip component its starting settings
 * when the module is built.
 */
#include "shell/ModuloDados_Comum.h"

#include "platform/Excecao.h"
#include "slips/model/DARoBoleto.h"

#include <QFile>

namespace orlavo::shell {

void TXMLDocument::SaveToFile(const QString& caminho) const
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw orlavo::Exception("Não foi possível gravar o arquivo " + caminho);
    const QByteArray dados = XML.toUtf8();
    // Sizes are compared in bytes after encoding, so a partial write also raises.
    if (f.write(dados) != dados.size()) throw orlavo::Exception("Não foi possível gravar o arquivo " + caminho);
}

TMD_Comum::TMD_Comum()
    : DARoBoleto1(std::make_unique<TDARoBoleto>()), RDprint1(ui::RDprint1()), RDprint2(ui::RDprint2())
{
    TDARoBoleto& b = *DARoBoleto1;
    b.Banco().SetTipoCobranca(cobNenhum);
    b.Cedente().SetTipoInscricao(pJuridica);
    b.SetRemoveAcentosArqRemessa(true);
    b.Configuracoes().Arquivos().SetLogNivel(logNenhum);
    TDARoWebService& ws = b.Configuracoes().WebService();
    ws.SetSSLHttpLib(httpOpenSSL);
    ws.SetStoreName("My");
    ws.SetAmbiente(tawsHomologacao);
    ws.SetOperacao(tpInclui);
    ws.SetVersaoDF("1.2");
}

// Defined here because unique_ptr needs the complete TDARoBoleto to delete it, and the header only
// declares that class.
TMD_Comum::~TMD_Comum() = default;

} // namespace orlavo::shell
