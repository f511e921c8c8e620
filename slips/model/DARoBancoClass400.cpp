// Generic CNAB 400 records and return reader of the bank strategy base.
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

// 9
QString TDARoBancoClass::MontaInstrucoesCNAB400(TDARoTitulo&, int) { NaoImplementado("MontaInstrucoesCNAB400"); }

// 10
QString TDARoBancoClass::DefineEspecieDoc(TDARoTitulo&) { NaoImplementado("DefineEspecieDoc"); }

// 14
QString TDARoBancoClass::DefineInstrucoesRemessa(TDARoTitulo&) { NaoImplementado("DefineInstrucoesRemessa"); }

// 74
void TDARoBancoClass::GerarRegistroHeader400(int, QStringList&) { NaoImplementado("GerarRegistroHeader400"); }

// 76: the base writes no detail record.
void TDARoBancoClass::GerarRegistroTransacao400(TDARoTitulo&, QStringList&) {}

// 78
void TDARoBancoClass::GerarRegistroTrailler400(QStringList&) { NaoImplementado("GerarRegistroTrailler400"); }

// 80
void TDARoBancoClass::LerRetorno400(const QStringList&) { NaoImplementado("LerRetorno400"); }

// 82: hook for type-4 lines; nothing in the base.
void TDARoBancoClass::LerRetorno400Transacao4(TDARoTitulo*, const QString&) {}

// 85
QString TDARoBancoClass::CalcularNomeArquivoRemessa() { NaoImplementado("CalcularNomeArquivoRemessa"); }

// 86
bool TDARoBancoClass::ValidarDadosRetorno(const QString&, const QString&, bool, const QString&)
{
    NaoImplementado("ValidarDadosRetorno");
}

} // namespace orlavo
