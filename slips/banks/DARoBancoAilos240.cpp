// Ailos CNAB 240: file and batch headers, segments P, Q, R (fine) and S
// (messages), the trailers with the counts and total of the file, and the
// return reader.
#include "slips/banks/DARoBancoAilos.h"

#include "platform/SlipText.h"
#include "slips/banks/DARoRegistrosComuns.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoHeader240.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

namespace orlavo {

namespace {

const QString kDDMMYYYY = QStringLiteral("ddmmyyyy");

// An empty text comes out as "0" and a longer one is cut to its first character, so "12" gives
// "1". That way the one-position digit fields are filled even when the digit was never entered.
QString PrimeiroOuZero(const QString& texto) { return PadRight(texto, 1, u'0').left(1); }

// Whatever is not pJuridica is written as "1". LerRetorno240 turns the code back the other way
// round, where "1" gives pFisica and any other character pJuridica, so both places have to change
// together.
QString TipoInscricao(const TDARoCedente& ced) { return ced.TipoInscricao() == pJuridica ? QStringLiteral("2") : QStringLiteral("1"); }

QString Carteira240(TDARoCaracTitulo c)
{
    switch (c) {
    case tcVinculada: return QStringLiteral("2");
    case tcCaucionada: return QStringLiteral("3");
    case tcDescontada: return QStringLiteral("4");
    default: return QStringLiteral("1");
    }
}

} // namespace

// With PercentualMulta at 2.00 on a title of 150.00, a fixed fine gives code "1" and 200 cents,
// cmPercentual gives code "1" and 300 cents (2% of 150.00), and any other fine code gives "2" and
// 200, read as 2.00%. The fixed amount is tested first because it is held in the same field as the
// rate.
std::pair<QString, int64_t> TDARoBancoAilos::Multa240(const TDARoTitulo& ATitulo)
{
    // A fixed amount of fine is written as an amount; a percentage under
    // cmPercentual as the amount it makes of the title; any other as the rate.
    if (ATitulo.MultaValorFixo())
        return {QStringLiteral("1"), AmountToCents(ATitulo.PercentualMulta())};
    if (ATitulo.CodigoMulta() == cmPercentual)
        return {QStringLiteral("1"), PercentualEmCentavos(ATitulo.PercentualMulta(), ATitulo.ValorDocumento())};
    return {QStringLiteral("2"), AmountToCents(ATitulo.PercentualMulta())};
}

// The fine and message counts and the total belong to one file, and the trailer adds them up. They
// are cleared here so that a second file from the same object does not inherit them, which means
// the header has to be generated before the first title. The trailer puts fpQtdRegsLote back to
// zero itself.
QString TDARoBancoAilos::GerarRegistroHeader240(int NumeroRemessa)
{
    fCountRegR = 0;
    fCountRegS = 0;
    fValorTotalDocs = Currency();
    return TDARoBancoClass::GerarRegistroHeader240(NumeroRemessa);
}

QString TDARoBancoAilos::InscricaoHeader240() { return TipoInscricao(Cedente()); }

// Letters are kept as well as digits, and LerRetorno240 filters the document in the same way
// before it is compared. Both headers get the same text, so the parameter is unused.
QString TDARoBancoAilos::DocumentoHeader240(bool) { return OnlyAlphaNum(Cedente().CNPJCPF()); }

void TDARoBancoAilos::ContaHeader240(RegistroHeader240& registro, bool lote)
{
    const TDARoCedente& ced = Cedente();
    // The batch header holds these same fields one position further right than the file header:
    // the agreement is at 33 to 52 in the file header and at 34 to 53 in the batch header. The
    // fields follow each other without a gap, so a changed width moves all those after it.
    const int d = lote ? 1 : 0;
    registro.alfa(33 + d, 52 + d, ced.Convenio())
        .codigo(53 + d, 57 + d, OnlyNumber(ced.Agencia()))
        .campo(58 + d, 58 + d, PrimeiroOuZero(ced.AgenciaDigito()))
        .codigo(59 + d, 70 + d, OnlyNumber(ced.Conta()))
        .campo(71 + d, 71 + d, PrimeiroOuZero(ced.ContaDigito()))
        .alfa(72 + d, 72 + d, ced.DigitoVerificadorAgenciaConta());
}

// Only the end of the file header differs from the generic layout; the batch header keeps the base
// version.
void TDARoBancoAilos::FinalHeader240(RegistroHeader240& registro, bool lote)
{
    if (lote)
        TDARoBancoClass::FinalHeader240(registro, lote);
    else
        registro.zeros(167, 171).brancos(172, 240);
}

QString TDARoBancoAilos::NomeCedenteHeader240(bool lote)
{
    return lote ? Cedente().Nome() : registros::NomeCedenteArquivo240(Cedente().Nome());
}

// Each title yields segments P and Q, then R if it has a fine and S if it has messages. They are
// returned as one string joined by line breaks, so a title stays a single entry of the remittance
// list, and GerarRegistroTrailler240 relies on that to count titles.
QString TDARoBancoAilos::GerarRegistroTransacao240(TDARoTitulo& ATitulo)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sacado = ATitulo.Sacado();
    const QString movimento = AilosTabelas::ComandoRemessa240(ATitulo.OcorrenciaOriginal().Tipo());
    const ProtestoNegativacao protesto = DefineDataProtestoNegativacao(ATitulo);
    QString diasProtesto = QStringLiteral("00");
    // The days are written only when the date falls after the due date; a null date, or one on or
    // before the due date, leaves "00". A count of "5" is written as "05".
    if (!protesto.data.isNull() && protesto.data > ATitulo.Vencimento())
        diasProtesto = PadLeft(protesto.dias, 2, u'0').left(2);

    QString codigoJuros = QStringLiteral("3");
    if (ATitulo.CodigoMoraJuros() == cjValorDia)
        codigoJuros = QStringLiteral("1");
    else if (ATitulo.CodigoMoraJuros() == cjTaxaMensal)
        codigoJuros = QStringLiteral("2");
    // Interest needs both a positive amount and a start date. If either is missing the code falls
    // back to "3" and the date is written as zeros, whatever CodigoMoraJuros says.
    const bool comJuros = ATitulo.ValorMoraJuros() > Currency() && !ATitulo.DataMoraJuros().isNull();
    if (!comJuros)
        codigoJuros = QStringLiteral("3");
    const bool comDesconto = ATitulo.ValorDesconto() > Currency();

    // Numbering goes on from the previous title: if that one ended at 3, this P is 4 and this Q is
    // 5. The count is kept in a local variable and stored only at the end, so an exception while a
    // field is written does not use up numbers.
    int sequencia = fpQtdRegsLote;
    Registro p = registros::Segmento240(fpNumero, ++sequencia, u'P', movimento);
    p.codigo(18, 22, ced.Agencia())
        .campo(23, 23, PrimeiroOuZero(ced.AgenciaDigito()))
        .codigo(24, 35, ced.Conta())
        .campo(36, 36, PrimeiroOuZero(ced.ContaDigito()))
        .brancos(37, 37)
        .alfa(38, 57, FormatarNossoNumero(ATitulo))
        .campo(58, 58, Carteira240(ATitulo.CaracTitulo()))
        .campo(59, 60, QStringLiteral("11"))
        .campo(61, 62, registros::EmissaoDistribuicao240(ced.ResponEmissao()))
        .alfa(63, 77, ATitulo.NumeroDocumento())
        .data(78, 85, ATitulo.Vencimento(), kDDMMYYYY)
        .valor(86, 100, ATitulo.ValorDocumento(), QString::fromUtf8("Valor do título"))
        .campo(101, 106, QStringLiteral("00000 "))
        .campo(107, 108, ATitulo.EspecieDoc() == u"DM" ? QStringLiteral("02") : QStringLiteral("04"))
        .campo(109, 109, ATitulo.Aceite() == atSim ? QStringLiteral("A") : QStringLiteral("N"))
        .data(110, 117, ATitulo.DataDocumento(), kDDMMYYYY)
        .campo(118, 118, codigoJuros);
    if (comJuros)
        p.data(119, 126, ATitulo.DataMoraJuros(), kDDMMYYYY);
    else
        p.zeros(119, 126);
    p.valor(127, 141, ATitulo.ValorMoraJuros() > Currency() ? ATitulo.ValorMoraJuros() : Currency(),
            QStringLiteral("Valor de mora/juros"))
        .campo(142, 142, ATitulo.CodigoDesconto() == cdSemDesconto ? QStringLiteral("0") : QStringLiteral("1"));
    // The date goes out only along with a positive discount; otherwise the eight positions are
    // filled with zeros, so that the record has no gap.
    if (comDesconto && !ATitulo.DataDesconto().isNull())
        p.data(143, 150, ATitulo.DataDesconto(), kDDMMYYYY);
    else
        p.zeros(143, 150);
    p.valor(151, 165, comDesconto ? ATitulo.ValorDesconto() : Currency(), QStringLiteral("Valor do desconto"))
        .valor(166, 180, ATitulo.ValorIOF(), QStringLiteral("Valor do IOF"))
        .valor(181, 195, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"))
        .alfa(196, 220, ATitulo.SeuNumero())
        .campo(221, 221, DefineCodigoNegativacao(ATitulo))
        .campo(222, 223, diasProtesto)
        .campo(224, 224, QStringLiteral("2"))
        .brancos(225, 227)
        .campo(228, 229, QStringLiteral("09"))
        .zeros(230, 239)
        .brancos(240, 240);
    QStringList segmentos{p.fechar()};

    Registro q = registros::Segmento240(fpNumero, ++sequencia, u'Q', movimento);
    EscreverPagadorSegmentoQ(q, sacado, EnderecoSegmentoQ(sacado));
    q.zeros(154, 169).brancos(170, 209).zeros(210, 212).brancos(213, 240);
    segmentos.append(q.fechar());

    int registrosR = 0;
    // This test serves fixed fines too, since PercentualMulta then holds the amount. Without a
    // fine no segment R is written and no sequence number is used.
    if (ATitulo.PercentualMulta() > Currency()) {
        const auto [codigoMulta, valorMulta] = Multa240(ATitulo);
        Registro r = registros::Segmento240(fpNumero, ++sequencia, u'R', movimento);
        r.zeros(18, 65)
            .campo(66, 66, codigoMulta)
            .data(67, 74, ATitulo.DataMoraJuros(), kDDMMYYYY)
            .num(75, 89, valorMulta, QStringLiteral("Valor da multa"))
            .brancos(90, 199)
            .zeros(200, 215)
            .brancos(216, 216)
            .zeros(217, 228)
            .brancos(229, 230)
            .zeros(231, 231)
            .brancos(232, 240);
        segmentos.append(r.fechar());
        registrosR = 1;
    }

    int registrosS = 0;
    if (!ATitulo.Mensagem().isEmpty()) {
        QStringList linhas;
        for (const QString& l : ATitulo.Mensagem())
            linhas.append(l.trimmed());
        // The trimmed messages become one running text, which the loop cuts into five blocks of 40
        // characters, regardless of where a message ended. Block n = 2 takes characters 80 to 119
        // and fills positions 99 to 138. Text past 200 characters is not written, and for a short
        // text mid() returns an empty string for the blocks left over.
        const QString texto = linhas.join(u' ').trimmed();
        Registro s = registros::Segmento240(fpNumero, ++sequencia, u'S', movimento);
        s.campo(18, 18, QStringLiteral("3"));
        for (int n = 0; n < 5; ++n)
            s.alfa(19 + 40 * n, 58 + 40 * n, texto.mid(40 * n, 40));
        s.brancos(219, 240);
        segmentos.append(s.fechar());
        registrosS = 1;
    }

    // The shared totals change only once all segments are closed, so a title that fails halfway
    // leaves the trailer figures as they were.
    fValorTotalDocs += ATitulo.ValorDocumento();
    fpQtdRegsLote = sequencia;
    fCountRegR += registrosR;
    fCountRegS += registrosS;
    return segmentos.join(QStringLiteral("\r\n"));
}

// Must run while the list holds just the header entry and one entry per title, because the title
// count is its size less one. With 4 entries, one fine and two titles with messages, there are 3
// titles and 2 * 3 + 1 + 2 = 9 segments. The batch then counts 11 records, adding its header and
// trailer, and the file 13, adding its own two.
QString TDARoBancoAilos::GerarRegistroTrailler240(QStringList& ARemessa)
{
    const int titulos = int(ARemessa.size()) - 1;
    const int segmentos = 2 * titulos + fCountRegR + fCountRegS;
    Registro l(240);
    l.campo(1, 3, IntToStrZero(fpNumero, 3))
        .campo(4, 8, QStringLiteral("00015"))
        .brancos(9, 17)
        .num(18, 23, segmentos + 2, QStringLiteral("Registros do lote"))
        .num(24, 29, titulos, QString::fromUtf8("Quantidade de títulos"))
        .valor(30, 46, fValorTotalDocs, QStringLiteral("Valor total dos títulos"))
        .zeros(47, 115)
        .brancos(116, 240);
    Registro a(240);
    a.campo(1, 3, IntToStrZero(fpNumero, 3))
        .campo(4, 8, QStringLiteral("99999"))
        .brancos(9, 17)
        .campo(18, 23, QStringLiteral("000001"))
        .num(24, 29, segmentos + 4, QStringLiteral("Registros do arquivo"))
        .zeros(30, 35)
        .brancos(36, 240);
    // Lets the first segment of the next file start again at 1.
    fpQtdRegsLote = 0;
    return l.fechar() + QStringLiteral("\r\n") + a.fechar();
}

void TDARoBancoAilos::LerRetorno240(const TDARoLinhasRetorno& ARetorno)
{
    // Built before fpTamanhoMaximoNossoNum is changed below and alive until the method ends, also
    // when it ends by an exception. It needs its variable name: an unnamed temporary would be
    // destroyed at once.
    const TDARoRestauraTamanhosRetorno restaura(*this);
    TDARoBoleto& boleto = DARoBoleto();
    TDARoCedente& ced = Cedente();
    const LinhaRetorno header(ARetorno.value(0));
    // The default of -1 matches no bank number, so a first line without a readable number is
    // refused just like the file of another bank.
    if (header.inteiro(1, 3, -1) != fpNumero)
        throw Exception(MensagemRetornoOutroBanco(boleto.NomeArqRetorno(), fpNome));

    boleto.SetDataArquivo(header.data(144, 151, QStringLiteral("DDMMYYYY")));
    boleto.SetNumeroArquivo(int(header.inteiro(158, 163, 0)));
    const QString nome = header.aparado(73, 102);
    const QString cnpjCpf = OnlyAlphaNum(header.texto(19, 32)).toUpper();
    const QString conta = OnlyNumber(header.texto(60, 70));

    ValidarDadosRetorno(QString(), QString(), false, cnpjCpf);
    if (boleto.LeCedenteRetorno()) {
        TDARoCedenteDoRetorno dados;
        dados.nome = nome;
        dados.cnpjCpf = cnpjCpf;
        dados.conta = conta;
        dados.agencia = OnlyNumber(header.texto(53, 57));
        TomarCedenteDoRetorno(ced, dados);
        ced.SetConvenio(OnlyNumber(header.aparado(33, 52)));
        ced.SetTipoInscricao(header.trecho(18, 18) == u"1" ? pFisica : pJuridica);
    }

    // The list is emptied only after the bank check and the validation, so a file refused there
    // leaves the titles already loaded in place.
    boleto.ListadeBoletos().Clear();
    // Matches the 20 positions, 38 to 57, from which our-number is taken below, and so has to be
    // set before SetNossoNumero.
    fpTamanhoMaximoNossoNum = 20;
    // Remembers the title of the latest segment T, which the U after it completes. It is null
    // until the first T, so a U that comes earlier is skipped.
    TDARoTitulo* atual = nullptr;
    // The first and the last line are left out as the file's header and trailer; with 6 lines, i
    // runs from 1 to 4. Batch headers and trailers fall to the test for record type 3.
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const LinhaRetorno linha(ARetorno.at(i));
        if (linha.trecho(8, 8) != u"3")
            continue;
        if (linha.trecho(14, 14) == u"T") {
            TDARoTitulo& t = boleto.CriarTituloNaLista();
            atual = &t;
            LerCamposSegmentoT(linha, t);
            t.SetNossoNumero(linha.texto(38, 57));
            // The type has to be known before the reasons are read, because the same reason number
            // has another text in each group of occurrences.
            const TDARoTipoOcorrencia tipo = CodOcorrenciaToTipo(int(linha.inteiro(16, 17, 0)));
            t.OcorrenciaOriginal().SetTipo(tipo);
            LerMotivosSegmentoT(linha, t, [&](const QString& motivo) {
                return CodMotivoRejeicaoToDescricao(tipo, StrToIntDef(motivo, 0));
            });
        } else if (atual && linha.trecho(14, 14) == u"U") {
            // Only a segment U completes the title: another segment (Y, the
            // payer's extra data) carries none of its amounts or dates.
            LerSegmentoU(linha, *atual, TDARoValorPagoSegmentoU::SoRecebido, TDARoDatasSegmentoU::SeInformadas);
        }
    }
}

} // namespace orlavo
