#pragma once
// A slip component set up for Banestes with the firm's assignor.
#include "ItauComum.h"
#include "platform/SlipText.h"
#include "slips/banks/DARoBancoBanestes.h"
#include "slips/model/DARoExcecao.h"

namespace orlavo::teste {

struct BoletoBanestes {
    TDARoBoleto boleto;

    explicit BoletoBanestes(TDARoLayoutRemessa layout = c400)
    {
        boleto.Banco().SetTipoCobranca(cobBanestes);
        boleto.SetLayoutRemessa(layout);
        TDARoCedente& c = boleto.Cedente();
        c.SetNome(QStringLiteral("TOVALDINE ALIMENTOS LTDA"));
        c.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
        c.SetTipoInscricao(pJuridica);
        c.SetAgencia(QStringLiteral("123"));
        c.SetConta(QStringLiteral("123456789"));
        c.SetContaDigito(QStringLiteral("0"));
        boleto.SetNomeArqRemessa(QStringLiteral("remessa.rem"));
        boleto.SetNomeArqRetorno(QStringLiteral("retorno.ret"));
    }

    TDARoBancoBanestes& banestes() { return dynamic_cast<TDARoBancoBanestes&>(boleto.Banco().BancoClass()); }

    TDARoTitulo& titulo(const QString& nossoNumero, const QString& documento, DateDays vencimento, const char* valor)
    {
        TDARoTitulo& t = boleto.CriarTituloNaLista();
        t.SetCarteira(QStringLiteral("11"));
        t.SetNossoNumero(nossoNumero);
        t.SetNumeroDocumento(documento);
        t.SetSeuNumero(documento);
        t.SetVencimento(vencimento);
        t.SetDataDocumento(Dia(2025, 2, 28));
        t.SetValorDocumento(Reais(valor));
        TDARoSacado& s = t.Sacado();
        s.SetPessoa(pJuridica);
        s.SetCNPJCPF(QStringLiteral("11.444.777/0001-61"));
        s.SetNomeSacado(QStringLiteral("MERCADO BOA VISTA LTDA"));
        s.SetLogradouro(QStringLiteral("RUA DAS FLORES"));
        s.SetNumero(QStringLiteral("120"));
        s.SetBairro(QStringLiteral("CENTRO"));
        s.SetCidade(QStringLiteral("SAO PAULO"));
        s.SetUF(QStringLiteral("SP"));
        s.SetCEP(QStringLiteral("01001-000"));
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

} // namespace orlavo::teste
