// Generic CNAB 240 records and return reader of the bank strategy base.
#include "slips/model/DARoBancoClass.h"

#include "slips/model/DARoExcecao.h"
#include "slips/model/DARoTitulo.h"

namespace orlavo {

namespace {
[[noreturn]] void NaoImplementado(const char* metodo)
{
    throw EDARoBoleto(QStringLiteral("Método %1 não implementado").arg(QLatin1StringView(metodo)));
}
} // namespace

// 39
void TDARoBancoClass::DefineRejeicaoComplementoRetorno(const QString&, TDARoTitulo&)
{
    NaoImplementado("DefineRejeicaoComplementoRetorno");
}

// 75
QString TDARoBancoClass::GerarRegistroHeader240(int) { NaoImplementado("GerarRegistroHeader240"); }

// 77: the base writes no detail segment.
QString TDARoBancoClass::GerarRegistroTransacao240(TDARoTitulo&) { return {}; }

// 79
QString TDARoBancoClass::GerarRegistroTrailler240(QStringList&) { NaoImplementado("GerarRegistroTrailler240"); }

// 81
void TDARoBancoClass::LerRetorno240(const QStringList&) { NaoImplementado("LerRetorno240"); }

} // namespace orlavo
