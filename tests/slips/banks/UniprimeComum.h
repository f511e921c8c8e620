/*
 * Builds a ready slip component for the Uniprime tests, on top of the shared Asbace one. The
 * constructor fills in the assignor, titles are then added to the component's list, and the
 * inherited calls write the remittance or read a return from that same state. Tests may change the
 * assignor or a title at any point before writing.
 */
#pragma once
// Slip components set up for Uniprime and Sisprime with the firm's assignor.
#include "AsbaceComum.h"
#include "BancoTeste.h"
#include "slips/banks/DARoBancoSisprime.h"
#include "slips/banks/DARoBancoUniprime.h"

namespace orlavo::teste {

struct BoletoUniprime : BoletoAsbace {
    explicit BoletoUniprime(TDARoLayoutRemessa layout = c400, TDARoTipoCobranca banco = cobUniprime)
        : BoletoAsbace(banco, layout)
    {
        TDARoCedente& c = boleto.Cedente();
        c.SetAgencia(QStringLiteral("0101"));
        c.SetAgenciaDigito(QStringLiteral("0"));
        c.SetConta(QStringLiteral("1234567"));
        c.SetContaDigito(QStringLiteral("8"));
        c.SetCodigoCedente(QStringLiteral("1234567"));
    }

    // The cast is to a reference, so a component built for a bank of another class throws
    // std::bad_cast here instead of handing back a null.
    TDARoBancoUniprime& uniprime() { return dynamic_cast<TDARoBancoUniprime&>(boleto.Banco().BancoClass()); }

    TDARoTitulo& titulo(const QString& nossoNumero, const QString& documento, DateDays vencimento, const char* valor)
    {
        // The base title starts with an empty our-number; wallet and number are set here,
        // unpadded, and the bank class pads them when it writes.
        TDARoTitulo& t = tituloBase(QString(), documento, vencimento, valor);
        t.SetCarteira(QStringLiteral("9"));
        t.SetNossoNumero(nossoNumero);
        t.Sacado().SetComplemento(QStringLiteral("SALA 2"));
        return t;
    }

    // The two titles of the expected files: a fine, a protest, an advance
    // discount and three message lines; then "other occurrences" from a
    // person, sent to the assignor.
    void TitulosDoArquivo()
    {
        // Titles are written in the order they are added, and the expected file is compared with
        // that order.
        TDARoTitulo& a = titulo("1234", "PED0001", Dia(2025, 3, 10), "150,00");
        a.SetPercentualMulta(Reais("2"));
        a.SetDataProtesto(Dia(2025, 3, 15));
        a.SetValorDescontoAntDia(Reais("0,05"));
        a.SetCarteiraEnvio(tceBanco);
        a.SetValorMoraJuros(Reais("0,15"));
        a.SetDataDesconto(Dia(2025, 3, 5));
        a.SetValorDesconto(Reais("1"));
        a.SetMensagem({QStringLiteral("Primeira linha"), QStringLiteral("Segunda linha"), QStringLiteral("Terceira linha")});
        TDARoTitulo& c = titulo("1235", "PED0002", Dia(2025, 3, 20), "50,55");
        c.OcorrenciaOriginal().SetTipo(toRemessaOutrasOcorrencias);
        c.SetEspecieDoc(QStringLiteral("ME"));
        c.SetCarteiraEnvio(tceCedente);
        c.SetValorIOF(Reais("0,25"));
        c.SetValorAbatimento(Reais("0,50"));
        TDARoSacado& s = c.Sacado();
        s.SetPessoa(pFisica);
        s.SetCNPJCPF(QStringLiteral("529.982.247-25"));
        s.SetNomeSacado(QString::fromUtf8("JOÃO DA SILVA"));
        s.SetLogradouro(QStringLiteral("AV PAULISTA"));
        s.SetNumero(QStringLiteral("1000"));
        // Clears the "SALA 2" that titulo() gives to each payer.
        s.SetComplemento(QString());
        s.SetBairro(QStringLiteral("BELA VISTA"));
        s.SetCEP(QStringLiteral("01310-100"));
    }
};

} // namespace orlavo::teste
