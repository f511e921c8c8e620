/*
 * Implements the settings operations that do more than store a value, such as resetting the query
 * filter or emptying a file name when the matching contents are set.
 */
#include "slips/model/DARoConfiguracoes.h"

#include "slips/model/DARoExcecao.h"

namespace orlavo {

void TDARoBoletoWSFiltroConsulta::Clear()
{
    // Released first, because the assignment would otherwise destroy them and leave references
    // obtained from dataVencimento() and its siblings dangling.
    auto* venc = fdataVencimento.release();
    auto* reg = fdataRegistro.release();
    auto* mov = fdataMovimento.release();
    *this = TDARoBoletoWSFiltroConsulta();
    // The same three period objects stay, with both dates 0.
    for (TDARoDataPeriodo* p : {venc, reg, mov})
        *p = TDARoDataPeriodo();
    fdataVencimento.reset(venc);
    fdataRegistro.reset(reg);
    fdataMovimento.reset(mov);
}

void TDARoArquivos::Assign(const TDARoArquivos& origem)
{
    SetLogNivel(origem.LogNivel());
    SetPathGravarRegistro(origem.PathGravarRegistro());
    SetNomeArquivoLog(origem.NomeArquivoLog());
}

TDARoWebService::TDARoWebService() : fFiltro(std::make_unique<TDARoBoletoWSFiltroConsulta>())
{
    // Replaces the httpNone that TDFeSSL starts with.
    SetSSLHttpLib(httpOpenSSL);
}

void TDARoWebService::SetCertificado(const QByteArray& valor)
{
    fCertificado = valor;
    SetArquivoCRT(QString());
}

void TDARoWebService::SetChavePrivada(const QByteArray& valor)
{
    fChavePrivada = valor;
    SetArquivoKEY(QString());
}

// Ends only by the exception, so a derived class has to override it to send anything.
bool TDARoWebService::Enviar()
{
    throw EDARoBoleto(QStringLiteral("Método Enviar não implementado no DARoBoleto!"));
}

TConfiguracoes::TConfiguracoes(TDARoBoleto& AOwner)
    : fDARoBoleto(AOwner),
      fArquivos(std::make_unique<TDARoArquivos>()),
      fWebService(std::make_unique<TDARoWebService>())
{
}

} // namespace orlavo
