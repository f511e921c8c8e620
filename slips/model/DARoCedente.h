#pragma once
// The assignor (beneficiary) of the slip component: identity, address, bank
// agency and account, agreement codes, PIX key and web-service credentials.
// Bank layouts read it to fill header and transaction records.
#include "slips/model/DARoEnumeracoes.h"
#include "slips/model/DARoPropriedade.h"

#include <QString>

namespace orlavo {

class TDARoBoleto;

// Credentials and option flags the bank web services send. ClientSecret and
// KeyUser are secrets: stored here, never logged or shown.
class TDARoCedenteWS {
    DARO_PROPRIEDADE(QString, ClientID)
    DARO_PROPRIEDADE(QString, ClientSecret)
    DARO_PROPRIEDADE(QString, KeyUser)
    DARO_PROPRIEDADE(QString, Scope)
    DARO_PROPRIEDADE(bool, IndicadorPix, false)
    DARO_PROPRIEDADE(bool, IndicadorEmail, false)
    DARO_PROPRIEDADE(bool, IndicadorSMS, false)
};

// The assignor's PIX key.
class TDARoBoletoChavePIX {
    DARO_PROPRIEDADE(TDARoPIXTipoChave, TipoChavePIX, tchNenhuma)
    DARO_PROPRIEDADE(QString, Chave)
};

class TDARoCedente {
    DARO_PROPRIEDADE(QString, Nome)
    DARO_PROPRIEDADE(QString, FantasiaCedente)
    DARO_PROPRIEDADE(QString, CodigoCedente)
    DARO_PROPRIEDADE(QString, CodigoTransmissao)
    DARO_PROPRIEDADE(QString, AgenciaDigito)
    DARO_PROPRIEDADE(QString, ContaDigito)
    DARO_PROPRIEDADE(QString, Modalidade)
    DARO_PROPRIEDADE(QString, Convenio)
    DARO_PROPRIEDADE(TDARoTipoCarteira, TipoCarteira, tctSimples)
    DARO_PROPRIEDADE(TDARoResponEmissao, ResponEmissao, tbCliEmite)
    DARO_PROPRIEDADE(TDARoCaracTitulo, CaracTitulo, tcSimples)
    DARO_PROPRIEDADE(TDARoPessoaCedente, TipoInscricao, pJuridica)
    DARO_PROPRIEDADE(QString, Logradouro)
    DARO_PROPRIEDADE(QString, NumeroRes)
    DARO_PROPRIEDADE(QString, Complemento)
    DARO_PROPRIEDADE(QString, Bairro)
    DARO_PROPRIEDADE(QString, Cidade)
    DARO_PROPRIEDADE(QString, UF)
    DARO_PROPRIEDADE(QString, CEP)
    DARO_PROPRIEDADE(QString, Telefone)
    DARO_PROPRIEDADE(QString, CodigoFlash)
    DARO_PROPRIEDADE(QString, DigitoVerificadorAgenciaConta)
    DARO_PROPRIEDADE(TDARoIdentDistribuicao, IdentDistribuicao, tbClienteDistribui)
    DARO_PROPRIEDADE(QString, Operacao)
    DARO_PROPRIEDADE(TDARoIntegradoraBoleto, IntegradoraBoleto, tibNenhum)
    // Document-type code written by the layouts (1 or 2); not published.
    DARO_PROPRIEDADE(int, TipoDocumento, 1)
public:
    explicit TDARoCedente(TDARoBoleto& AOwner) : fDARoBoleto(AOwner) {}
    TDARoCedente(const TDARoCedente&) = delete;
    TDARoCedente& operator=(const TDARoCedente&) = delete;

    TDARoBoleto& DARoBoleto() const { return fDARoBoleto; }

    // Agency and account: a numeric value is zero-padded to the selected
    // bank's width when written (so the bank is selected first); any other
    // value is kept exactly as written.
    const QString& Agencia() const { return fAgencia; }
    void SetAgencia(const QString& valor);
    const QString& Conta() const { return fConta; }
    void SetConta(const QString& valor);

    // Tax number: validated as a CPF or CNPJ and stored formatted
    // (999.999.999-99 or 99.999.999/9999-99). An invalid number raises
    // EDARoBoleto and keeps the previous value; an empty one clears it.
    const QString& CNPJCPF() const { return fCNPJCPF; }
    void SetCNPJCPF(const QString& valor);

    TDARoCedenteWS& CedenteWS() { return fCedenteWS; }
    const TDARoCedenteWS& CedenteWS() const { return fCedenteWS; }
    TDARoBoletoChavePIX& PIX() { return fPIX; }
    const TDARoBoletoChavePIX& PIX() const { return fPIX; }

private:
    TDARoBoleto& fDARoBoleto;
    QString fAgencia;
    QString fConta;
    QString fCNPJCPF;
    TDARoCedenteWS fCedenteWS;
    TDARoBoletoChavePIX fPIX;
};

} // namespace orlavo
