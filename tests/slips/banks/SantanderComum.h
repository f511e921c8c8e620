#pragma once
// A slip component set up for Santander with the firm's assignor, and the
// payer most titles use. The bank-neutral helpers (dates, amounts, test data,
// record positions, readable QString failures) are those of the Itaú tests.
#include "BancoTeste.h"
#include "ItauComum.h"
#include "slips/banks/DARoBancoSantander.h"

namespace orlavo::teste {

// The Itaú test component (the firm's assignor, remittance and return
// helpers) switched to Santander, with its agency, account, assignor and
// transmission codes.
struct BoletoSantander : BoletoItau {
    explicit BoletoSantander(TDARoLayoutRemessa layout = c400) : BoletoItau(layout)
    {
        boleto.Banco().SetTipoCobranca(cobSantander);
        TDARoCedente& c = boleto.Cedente();
        c.SetAgencia(QStringLiteral("3456"));
        c.SetAgenciaDigito(QStringLiteral("7"));
        c.SetConta(QStringLiteral("13000123"));
        c.SetContaDigito(QStringLiteral("4"));
        c.SetCodigoCedente(QStringLiteral("1234567"));
        c.SetCodigoTransmissao(QStringLiteral("3456012345678"));
        c.SetModalidade(QStringLiteral("101"));
    }

    TDARoBancoSantander& santander()
    {
        return dynamic_cast<TDARoBancoSantander&>(boleto.Banco().BancoClass());
    }

    TDARoTitulo& titulo(const QString& nossoNumero, const QString& documento, DateDays vencimento,
                        const char* valor, const char* carteira = "101")
    {
        TDARoTitulo& t = BoletoItau::titulo(nossoNumero, documento, vencimento, valor);
        t.SetCarteira(QString::fromLatin1(carteira));
        return t;
    }
};

// The payer of most test titles: a company in São Paulo.
inline void PagadorEmpresa(TDARoSacado& s)
{
    s.SetPessoa(pJuridica);
    s.SetCNPJCPF(QStringLiteral("11.444.777/0001-61"));
    s.SetNomeSacado(QStringLiteral("MERCADO BOA VISTA LTDA"));
    s.SetLogradouro(QStringLiteral("RUA DAS FLORES"));
    s.SetNumero(QStringLiteral("120"));
    s.SetComplemento(QStringLiteral("SALA 2"));
    s.SetBairro(QStringLiteral("CENTRO"));
    s.SetCidade(QStringLiteral("SAO PAULO"));
    s.SetUF(QStringLiteral("SP"));
    s.SetCEP(QStringLiteral("01001-000"));
}

} // namespace orlavo::teste
