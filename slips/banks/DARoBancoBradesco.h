#pragma once
// Bradesco (bank 237) layout strategy: nosso número digit, free field, printed
// nosso número, CNAB 400 records 1, 2 and 7, CNAB 240 segments P, Q and R,
// both return readers and the bank's code tables. Three partner collection
// types (Athena, Multiplica, Petra) are Bradesco with Bradesco's layouts.
#include "slips/model/DARoBancoClass.h"
#include "slips/model/DARoEnumeracoes.h"

#include <QString>

namespace orlavo {

// The bank's code tables, pure functions of their arguments. The layout
// argument is the component's LayoutRemessa: a return file is converted with
// the tables of its own layout.
namespace BradescoTabelas {

// Return occurrence code to type: the layout's own table, then the table of
// both layouts; any other code gives toRetornoOutrasOcorrencias.
TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo, TDARoLayoutRemessa layout);
// Type back to its two-digit return code ("02" for a type without one).
QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout);
// Text of the code the type maps back to.
QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout);
// Rejection-reason text of an occurrence type and a two-character reason
// code as read; "<code> - Outros Motivos" when the type's group lacks it.
QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia tipo, const QString& codMotivo);
// Remittance command of a type, by layout ("01" for a type not listed).
QString TipoOcorrenciaToCodRemessa(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout);
// Remittance command code to type (one table for both layouts).
TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo);

} // namespace BradescoTabelas

// The Bradesco strategy. Operations not declared here keep the base behaviour
// and the generic CNAB records.
class TDARoBancoBradesco : public TDARoBancoClass {
public:
    explicit TDARoBancoBradesco(TDARoBanco& AOwner);

    QString DefineDigitoFinal() override;
    QString DefineCampoLivreCodigoBarras(TDARoTitulo& ATitulo) override;
    void DefineNossoNumeroRemessa(QString& ANossoNumero, QString& ADigito, TDARoTitulo& ATitulo) override;
    QString MontaInstrucoesCNAB400(TDARoTitulo& ATitulo, int nRegistro) override;
    QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia) override;
    TDARoTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    QString TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia) override;
    QString CodMotivoRejeicaoToDescricaoTexto(TDARoTipoOcorrencia TipoOcorrencia,
                                              const QString& CodMotivo) override;
    TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    QString TipoOcorrenciaToCodRemessa(TDARoTipoOcorrencia TipoOcorrencia) override;
    QString MontarCampoNossoNumero(TDARoTitulo& ATitulo) override;
    void GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa) override;
    QString GerarRegistroTransacao240(TDARoTitulo& ATitulo) override;
    void LerRetorno400(const TDARoLinhasRetorno& ARetorno) override;
    void LerRetorno400Transacao4(TDARoTitulo* ATitulo, const QString& ALinha) override;

    // The type 1 record of a title; the remittance lines give its sequence.
    QString MontarRegistroTransacao400(TDARoTitulo& ATitulo, const QStringList& aRemessa);
    // Interest per day written in the type 1 record.
    Currency CalcularMoraDiaria(const TDARoTitulo& ATitulo) const;
    // Fine percentage of the type 1 record (a fixed fine becomes a share of
    // the slip value).
    Currency CalcularPercentualMulta(const TDARoTitulo& ATitulo) const;

private:
    TDARoLayoutRemessa Layout() const;
    // The guarantor-address record (type 7).
    QString MontarRegistroAvalista400(TDARoTitulo& ATitulo, int sequencia);
};

// Partner collection types served by Bradesco's layouts and bank data.
class TDARoBancoAthenaBradesco : public TDARoBancoBradesco {
public:
    using TDARoBancoBradesco::TDARoBancoBradesco;
};

class TDARoBancoMultiplicaBradesco : public TDARoBancoBradesco {
public:
    using TDARoBancoBradesco::TDARoBancoBradesco;
};

class TDARoBancoPetraBradesco : public TDARoBancoBradesco {
public:
    using TDARoBancoBradesco::TDARoBancoBradesco;
};

// Registers cobBradesco and its three partner types with the bank selector.
void RegistrarBradesco();

} // namespace orlavo
