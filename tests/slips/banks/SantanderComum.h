#pragma once
// A slip component set up for Santander with the firm's assignor, and small
// helpers to write remittances and read returns through it.
#include "ItauComum.h"
#include "slips/banks/DARoBancoSantander.h"

namespace orlavo::teste {

struct BoletoSantander {
    TDARoBoleto boleto;

    explicit BoletoSantander(TDARoLayoutRemessa layout = c400)
    {
        boleto.Banco().SetTipoCobranca(cobSantander);
        boleto.SetLayoutRemessa(layout);
        TDARoCedente& c = boleto.Cedente();
        c.SetNome(QStringLiteral("TOVALDINE ALIMENTOS LTDA"));
        c.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
        c.SetTipoInscricao(pJuridica);
        c.SetAgencia(QStringLiteral("3456"));
        c.SetAgenciaDigito(QStringLiteral("7"));
        c.SetConta(QStringLiteral("13000123"));
        c.SetContaDigito(QStringLiteral("4"));
        c.SetCodigoCedente(QStringLiteral("1234567"));
        c.SetCodigoTransmissao(QStringLiteral("3456012345678"));
        c.SetModalidade(QStringLiteral("101"));
        boleto.SetNomeArqRemessa(QStringLiteral("remessa.rem"));
    }

    TDARoBancoSantander& santander()
    {
        return dynamic_cast<TDARoBancoSantander&>(boleto.Banco().BancoClass());
    }

    TDARoTitulo& titulo(const QString& nossoNumero, const QString& documento, DateDays vencimento,
                        const char* valor, const char* carteira = "101")
    {
        TDARoTitulo& t = boleto.CriarTituloNaLista();
        t.SetCarteira(QString::fromLatin1(carteira));
        t.SetNossoNumero(nossoNumero);
        t.SetNumeroDocumento(documento);
        t.SetSeuNumero(documento);
        t.SetVencimento(vencimento);
        t.SetDataDocumento(Dia(2025, 2, 28));
        t.SetValorDocumento(Reais(valor));
        return t;
    }

    QStringList remessa(int numero = 1)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        boleto.GerarRemessaStream(numero, buffer);
        return SplitLines(FromCp1252(buffer.data()));
    }

    void lerRetorno(const QByteArray& bytes)
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        boleto.LerRetorno(&buffer);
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
