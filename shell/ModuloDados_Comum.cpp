#include "shell/ModuloDados_Comum.h"

#include "slips/model/DARoExcecao.h"

#include <QFile>

namespace orlavo::shell {

void TXMLDocument::SaveToFile(const QString& caminho) const
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw orlavo::Exception("Não foi possível gravar o arquivo " + caminho);
    const QByteArray dados = XML.toUtf8();
    if (f.write(dados) != dados.size()) throw orlavo::Exception("Não foi possível gravar o arquivo " + caminho);
}

TMD_Comum::TMD_Comum() = default;
TMD_Comum::~TMD_Comum() = default;

void TMD_Comum::SetDARoBoleto(std::shared_ptr<TDARoBoleto> componente)
{
    boleto_ = std::move(componente);
    DARoBoleto1 = boleto_.get();
}

} // namespace orlavo::shell
