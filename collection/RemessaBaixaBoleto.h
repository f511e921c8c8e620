#pragma once
// The write-off remittance of one slip: a complete CNAB file written through
// the slip component with the one title's write-off, stored as a pending
// request in VendasArqTXTBaixaBoleto for the write-off merge. Nothing is sent
// to the bank here.
#include <QDateTime>
#include <QString>

namespace orlavo {
class TDARoBoleto;
namespace db { class Dataset; class Query; }
} // namespace orlavo

namespace orlavo::cobranca {

// The temporary file of a request: folder "RemessaBaixaBoleto" of the user's
// temporary folder, "REM_BAIXA_" + the sale's digits + "_" + NUMEROFAT's
// digits + "_" + the moment as yyyymmddhhnnsszzz + ".txt".
QString ArquivoRemessaBaixa(const QString& numeroVenda, const QString& numeroFat, const QDateTime& momento);

// Writes the write-off remittance of the slip `boletoRow` (a CtrlBoleto row)
// and stores it. `cliente` is positioned on the sale's customer, `venda` on
// the sale, `empresa` on the issuing company (Vesk's CadEmpresas), and
// `configuracao` on the ConfigBoletos row to use; `gravador` is a query on the
// main database whose statement is replaced. Failures are raised: the file
// then stays in the temporary folder when it was written, and no request is
// stored unless its insert succeeded.
void GerarRemessaBaixaBoleto(TDARoBoleto& boleto, db::Dataset& cliente, db::Dataset& venda, db::Dataset& empresa,
                             int codEmpresa, db::Query& gravador, db::Dataset& configuracao, db::Dataset& boletoRow);

// True when a write-off request of the document number `numeroFat` of the
// company still waits for the write-off merge (Baixado "N"): its slip then
// gets no second request. `consulta` is a query on the main database whose
// statement is replaced.
bool BaixaAguardando(db::Query& consulta, int codEmpresa, const QString& numeroFat);

} // namespace orlavo::cobranca
