/*
 * Builds Itaú test data that depends only on the layout and the number of titles, so repeated runs
 * work on equal input. For remittances, NovoBoleto sets up the component and PreencherTitulos then
 * adds titles to it. For returns, Retorno240 and Retorno400 lay fields over blank fixed-width
 * lines through Campo and give back the whole file as bytes, with no component involved. Both
 * paths derive a title's number, document and amount from its index i.
 */
#pragma once
// Itaú bank files for the benchmarks: a slip component set up with the
// firm's assignor, a list of remittance titles, and CNAB 400 and 240 return
// files of any number of titles.
#include "platform/Cp1252.h"
#include "platform/SlipText.h"
#include "slips/banks/DARoBancoItau.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoTitulo.h"

#include <QStringList>

#include <memory>

namespace orlavo::bench {

// The caller owns the component, which has no titles yet. The branch, account and CNPJ set here
// are repeated as bare digits in the return headers below, so the two places change together. The
// remittance gets a file name but no folder, which callers of GerarRemessa set themselves.
inline std::unique_ptr<TDARoBoleto> NovoBoleto(TDARoLayoutRemessa layout)
{
    auto boleto = std::make_unique<TDARoBoleto>();
    boleto->Banco().SetTipoCobranca(cobItau);
    boleto->SetLayoutRemessa(layout);
    TDARoCedente& c = boleto->Cedente();
    c.SetNome(QStringLiteral("TOVALDINE ALIMENTOS LTDA"));
    c.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
    c.SetAgencia(QStringLiteral("0057"));
    c.SetConta(QStringLiteral("12345"));
    c.SetContaDigito(QStringLiteral("7"));
    boleto->SetNomeArqRemessa(QStringLiteral("bench.rem"));
    return boleto;
}

// Numbering starts at i = 0 on each call, so a second call on the same component would repeat the
// numbers of the first.
inline void PreencherTitulos(TDARoBoleto& boleto, int quantos)
{
    const DateDays vencimento = DateDays::fromYmd(2025, 3, 10);
    for (int i = 0; i < quantos; ++i) {
        TDARoTitulo& t = boleto.CriarTituloNaLista();
        t.SetCarteira(QStringLiteral("109"));
        // Stays at eight digits up to i = 89,999,999. For i = 5 the title gets 10000005 here, then
        // PED0000005 and an amount of 100.05.
        t.SetNossoNumero(QString::number(10000000 + i));
        t.SetNumeroDocumento(QStringLiteral("PED%1").arg(i, 7, 10, QLatin1Char('0')));
        t.SetSeuNumero(t.NumeroDocumento());
        t.SetVencimento(vencimento);
        t.SetDataDocumento(DateDays::fromYmd(2025, 2, 28));
        t.SetValorDocumento(Currency::fromCents(10000 + i));
        t.SetValorMoraJuros(Currency::fromCents(15));
        t.SetDataMoraJuros(vencimento.addDays(1));
        // Titles 0, 4, 8 and so on get a fine and an e-mail, so one remittance mixes titles with
        // and without them.
        if (i % 4 == 0) {
            t.SetPercentualMulta(Currency(2));
            t.Sacado().SetEmail(QStringLiteral("financeiro@cliente.com.br"));
        }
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
    }
}

// `de` counts from 1. Replacing exactly as many characters as `valor` has keeps the line's length,
// provided the field ends inside the line: 12 characters at position 38 fill indexes 37 to 48.
inline void Campo(QString& linha, int de, const QString& valor) { linha.replace(de - 1, valor.size(), valor); }

// Each title is a T line followed by its U line. The U line carries no title number, so only its
// place right after the T line ties the two together.
inline QByteArray Retorno240(int quantos)
{
    QStringList linhas;
    QString header(240, u' ');
    Campo(header, 1, QStringLiteral("34100000"));
    Campo(header, 18, QStringLiteral("211222333000181"));
    Campo(header, 53, QStringLiteral("00057 000000012345 7"));
    Campo(header, 143, QStringLiteral("215032025101500000043"));
    linhas << header;
    QString lote(240, u' ');
    Campo(lote, 1, QStringLiteral("34100011T01  030 2"));
    linhas << lote;
    int seq = 0;
    for (int i = 0; i < quantos; ++i) {
        QString t(240, u' ');
        // The eighth character, 3, marks a detail line and the fourteenth names its segment. `seq`
        // advances for both segments: title 0 takes 00001 and 00002.
        Campo(t, 1, QStringLiteral("34100013") + IntToStrZero(++seq, 5) + QStringLiteral("T 06"));
        Campo(t, 38, QStringLiteral("109") + QString::number(10000000 + i) + QStringLiteral("0"));
        Campo(t, 59, QStringLiteral("PED%1").arg(i, 7, 10, QLatin1Char('0')));
        Campo(t, 74, QStringLiteral("10032025") + IntToStrZero(10000 + i, 15));
        Campo(t, 199, IntToStrZero(250, 15) + QStringLiteral("0000000000"));
        linhas << t;
        QString u(240, u' ');
        Campo(u, 1, QStringLiteral("34100013") + IntToStrZero(++seq, 5) + QStringLiteral("U 06"));
        // The interest ends at position 32 and the 45 zeros at 77, so the paid amount starts at
        // 78. It equals the amount on the T line.
        Campo(u, 18, IntToStrZero(15, 15) + QString(45, u'0') + IntToStrZero(10000 + i, 15));
        Campo(u, 138, QStringLiteral("1703202518032025"));
        linhas << u;
    }
    QString trailerLote(240, u' ');
    Campo(trailerLote, 1, QStringLiteral("34100015"));
    linhas << trailerLote;
    QString trailer(240, u' ');
    Campo(trailer, 1, QStringLiteral("34199999"));
    // Counts this trailer too, though it is not in the list yet: 3 titles give 9 lines before it,
    // so 000010 is written.
    Campo(trailer, 24, IntToStrZero(linhas.size() + 1, 6));
    linhas << trailer;
    return WriteCp1252Lines(linhas);
}

// A paid title per detail line, each with its own numbers and amount.
inline QByteArray Retorno400(int quantos)
{
    QStringList linhas;
    QString header(400, u' ');
    // The padding inside the text holds the columns: the assignor's name fills positions 47 to 76,
    // so 341 starts at 77.
    Campo(header, 1, QStringLiteral("02RETORNO01COBRANCA       005700123457        TOVALDINE ALIMENTOS LTDA      "
                                    "341BANCO ITAU SA  150325        00042170325"));
    Campo(header, 395, QStringLiteral("000001"));
    linhas << header;
    for (int i = 0; i < quantos; ++i) {
        QString d(400, u' ');
        const QString nosso = QString::number(10000000 + i);
        const QString doc = QStringLiteral("PED%1").arg(i, 7, 10, QLatin1Char('0'));
        Campo(d, 1, QStringLiteral("10211222333000181005700123457"));
        Campo(d, 38, doc);
        Campo(d, 63, nosso);
        Campo(d, 83, QStringLiteral("109") + nosso + QStringLiteral("0"));
        Campo(d, 108, QStringLiteral("I06170325") + doc + QStringLiteral("   ") + nosso);
        Campo(d, 147, QStringLiteral("100325") + IntToStrZero(10000 + i, 13) + QStringLiteral("34100571010000000000250"));
        // The 39 zeros cover three amounts of 13 digits, which puts the paid amount at 254 and the
        // interest at 267.
        Campo(d, 215, QString(39, u'0') + IntToStrZero(10000 + i, 13) + IntToStrZero(150, 13)
                          + QString(13, u'0'));
        Campo(d, 296, QStringLiteral("1803250000      0000000000000MERCADO BOA VISTA LTDA"));
        Campo(d, 378, QStringLiteral("00000000       BL"));
        // The header is record 1, so title 0 is record 2. With 3 titles the trailer becomes record
        // 5.
        Campo(d, 395, IntToStrZero(i + 2, 6));
        linhas << d;
    }
    QString trailer(400, u' ');
    Campo(trailer, 1, QStringLiteral("9201341"));
    Campo(trailer, 395, IntToStrZero(linhas.size() + 1, 6));
    linhas << trailer;
    return WriteCp1252Lines(linhas);
}

} // namespace orlavo::bench
