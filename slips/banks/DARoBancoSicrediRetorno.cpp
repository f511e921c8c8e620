// Sicredi return readers: CNAB 400 (header, title lines "1" and PIX lines
// "8") and CNAB 240 (headers, segments T, U and Y). While they read, the
// nosso número holds nine digits (year, byte, sequence and check digit); the
// bank's width of five is put back when they end, also on an error.
#include "slips/banks/DARoBancoSicredi.h"

#include "platform/SlipText.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoExcecao.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

namespace orlavo {

namespace {

// Both readers put this width in fpTamanhoMaximoNossoNum, from which they work out how many
// characters of the number to cut.
constexpr int kTamanhoNossoNumeroRetorno = 9;

// The two lists run in parallel: entry n of one describes entry n of the other. Adding codes
// through this function alone keeps them in step.
void AnexarMotivo(TDARoTitulo& t, const QString& codigo, const QString& descricao)
{
    t.MotivoRejeicaoComando().append(codigo);
    t.DescricaoMotivoRejeicaoComando().append(descricao);
}

} // namespace

// A column counted from 1, as in the layout; the caller subtracts 1 for the string index.
int TDARoBancoSicredi::DefinePosicaoNossoNumeroRetorno() { return 48; }

QString TDARoBancoSicredi::DefineNossoNumeroRetorno(const QString& Retorno)
{
    // Depends on the width the reader has set: 9 characters (columns 48 to 56) with the option on,
    // else 8 (48 to 55), which leaves out the check digit.
    const int tamanho = DARoBoleto().LerNossoNumeroCompleto() ? fpTamanhoMaximoNossoNum : fpTamanhoMaximoNossoNum - 1;
    // The lower limit of 0 matters because mid() takes a negative length as "up to the end of the
    // line".
    return Retorno.mid(DefinePosicaoNossoNumeroRetorno() - 1, std::max(tamanho, 0));
}

void TDARoBancoSicredi::LerRetorno400(const TDARoLinhasRetorno& ARetorno)
{
    // Has to be created before the width is changed, so that it holds the old value.
    const TDARoRestauraTamanhosRetorno restaura(*this);
    fpTamanhoMaximoNossoNum = kTamanhoNossoNumeroRetorno;
    TDARoBoleto& boleto = DARoBoleto();
    TDARoCedente& ced = Cedente();
    const LinhaRetorno header(ARetorno.value(0));

    // Both checks that can refuse the file come before the list is cleared, so a refused file
    // leaves the titles loaded earlier in place.
    if (header.inteiro(77, 79, -1) != fpNumero)
        throw Exception(boleto.NomeArqRetorno() + QStringLiteral("não é um arquivo de retorno do ") + fpNome);

    const QString codigoCedente = header.aparado(27, 31);
    QString numero = header.aparado(32, 45);
    boleto.SetNumeroArquivo(int(header.inteiro(111, 117, 0)));
    boleto.SetDataArquivo(header.data(95, 102, QStringLiteral("YYYYMMDD")));

    if (!boleto.LeCedenteRetorno() && codigoCedente != OnlyNumber(ced.CodigoCedente()))
        throw Exception(QStringLiteral("Agencia\\Conta do arquivo inválido"));

    // The header carries the beneficiary code and number only; the
    // assignor's name, agency and account stay as configured, so that the
    // same component can go on writing remittances.
    TDARoPessoaCedente tipoInscricao = pJuridica;
    // Ten leading zeros count as "no number", and the configured one is kept. Otherwise, a number
    // that fails as a CNPJ is taken as a CPF: the last 11 of the 14 digits, from index 3 on.
    if (numero.left(10) != u"0000000000") {
        if (!CNPJValido(numero)) {
            numero = numero.mid(3, 11);
            tipoInscricao = pFisica;
        }
        ced.SetCNPJCPF(numero);
    }
    ced.SetTipoInscricao(tipoInscricao);
    ced.SetCodigoCedente(codigoCedente);

    TListadeBoletos& lista = boleto.ListadeBoletos();
    lista.Clear();

    TDARoTitulo* ultimo = nullptr;
    // Leaves out the first and the last line, the header and the trailer. A file of two lines or
    // fewer gives no titles.
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const QString& texto = ARetorno.at(i);
        const LinhaRetorno linha(texto);
        if (texto.startsWith(u'8')) {
            // A PIX line belongs to the title read last; one that comes before any title is
            // ignored.
            if (ultimo) {
                TDARoBoletoPIXQRCode& pix = ultimo->QrCode();
                pix.SettxId(linha.texto(21, 55));
                pix.Seturl(linha.texto(57, 133));
                pix.Setemv(linha.texto(135, 390));
            }
            continue;
        }
        if (!texto.startsWith(u'1'))
            continue;

        TDARoTitulo& t = boleto.CriarTituloNaLista();
        ultimo = &t;
        switch (texto.size() > 1 ? texto.at(1).unicode() : u' ') {
        case u'A': t.SetCaracTitulo(tcSimples); break;
        case u'B': t.SetCaracTitulo(tcCaucionada); break;
        case u'C': t.SetCaracTitulo(tcDescontada); break;
        case u'D': t.SetCaracTitulo(tcVinculada); break;
        default: break;
        }
        t.SetCarteira(linha.texto(14, 14));
        const bool carteiraSimples = t.Carteira() == u"1" || t.Carteira() == u"A";
        // Other carteiras take all nine characters, whatever LerNossoNumeroCompleto says.
        t.SetNossoNumero(carteiraSimples ? DefineNossoNumeroRetorno(texto) : linha.texto(48, 56));

        const int codigo = int(linha.inteiro(109, 110, 0));
        const TDARoTipoOcorrencia tipo = CodOcorrenciaToTipo(codigo);
        t.OcorrenciaOriginal().SetTipo(tipo);
        t.SetDataOcorrencia(linha.data(111, 116, QStringLiteral("DDMMYY")));
        t.SetSeuNumero(linha.texto(117, 126));
        t.SetNumeroDocumento(linha.texto(117, 126));
        if (carteiraSimples)
            t.SetVencimento(linha.data(147, 152, QStringLiteral("DDMMYY")));
        t.SetValorDocumento(linha.valor(153, 165));
        if (carteiraSimples) {
            // An empty result means the letter is not known, and the title keeps the species it
            // has.
            const QString especie = SicrediTabelas::LetraEspecieToEspecieDoc(linha.aparado(175, 175));
            if (!especie.isEmpty())
                t.SetEspecieDoc(especie);
            t.SetValorDespesaCobranca(linha.valor(176, 188));
            t.SetValorOutrasDespesas(linha.valor(189, 201));
        }
        t.SetValorAbatimento(linha.valor(228, 240));
        t.SetValorDesconto(linha.valor(241, 253));
        t.SetValorRecebido(linha.valor(254, 266));
        t.SetValorMoraJuros(linha.valor(267, 279));
        t.SetValorOutrosCreditos(linha.valor(280, 292));

        if (codigo == 19) {
            // The answer to a protest instruction: accepted or discarded.
            const QString resposta = linha.texto(295, 295);
            AnexarMotivo(t, resposta, resposta == u"A" ? QStringLiteral("A - Aceito") : QStringLiteral("D - Desprezado"));
        } else {
            // The first code is always taken (a blank one carries nothing);
            // the others when neither "00" nor blank. Other carteiras carry
            // one code only.
            const int ultimoCampo = carteiraSimples ? 327 : 319;
            // Up to five codes of two characters, at 319, 321, 323, 325 and 327. With "00A8000000"
            // the first "00" and "A8" are kept and the last three are dropped.
            for (int de = 319; de <= ultimoCampo; de += 2) {
                const QString motivo = linha.aparado(de, de + 1);
                if (motivo.isEmpty() || (de > 319 && motivo == u"00"))
                    continue;
                AnexarMotivo(t, motivo, CodMotivoRejeicaoToDescricaoTexto(tipo, motivo));
            }
        }

        // Zeros or blanks mean no credit yet, so the date stays unset.
        if (linha.inteiro(329, 336, 0) != 0)
            t.SetDataCredito(linha.data(329, 336, QStringLiteral("YYYYMMDD")));
    }
}

void TDARoBancoSicredi::LerRetorno240(const TDARoLinhasRetorno& ARetorno)
{
    const TDARoRestauraTamanhosRetorno restaura(*this);
    fpTamanhoMaximoNossoNum = kTamanhoNossoNumeroRetorno;
    TDARoBoleto& boleto = DARoBoleto();
    TDARoCedente& ced = Cedente();
    const LinhaRetorno header(ARetorno.value(0));

    if (header.inteiro(1, 3, -1) != fpNumero)
        throw Exception(u'"' + boleto.NomeArqRetorno() + QStringLiteral("\" não é um arquivo de retorno do(a) ") +
                        fpNome.toUpper());

    const QString nome = header.aparado(73, 102);
    if (boleto.LeCedenteRetorno())
        ced.SetTipoInscricao(header.inteiro(18, 18, 0) == 1 ? pFisica : pJuridica);
    // Uses the type set just above, or the configured one when the option is off. A CPF fills only
    // the last 11 of the 14 columns.
    const QString numero = ced.TipoInscricao() == pJuridica ? header.texto(19, 32) : header.texto(22, 32);
    const QString codigoCedente = header.texto(33, 37);
    const QString agencia = header.texto(54, 57);
    const QString digitoAgencia = header.texto(58, 58);
    const QString conta = header.texto(59, 70);
    const QString digitoConta = header.texto(71, 71);
    boleto.SetNumeroArquivo(int(header.inteiro(158, 163, 0)));
    boleto.SetDataArquivo(header.data(144, 151, QStringLiteral("DDMMYYYY")));

    const LinhaRetorno lote(ARetorno.value(1));
    const QString creditoDia = lote.texto(200, 201);
    if (creditoDia != u"00" && !creditoDia.trimmed().isEmpty())
        boleto.SetDataCreditoLanc(lote.data(200, 207, QStringLiteral("DDMMYYYY")));

    // Runs while the assignor still has the configured code and agency; the setters below replace
    // them with those of the file. As in the CNAB 400 reader, the list has not been cleared yet.
    ValidarDadosRetorno(agencia, codigoCedente, true);

    ced.SetNome(nome);
    if (numero.left(10) != u"0000000000")
        ced.SetCNPJCPF(numero);
    ced.SetCodigoCedente(codigoCedente);
    ced.SetAgencia(agencia);
    ced.SetAgenciaDigito(OnlyNumber(digitoAgencia));
    ced.SetConta(conta);
    ced.SetContaDigito(digitoConta);

    TListadeBoletos& lista = boleto.ListadeBoletos();
    lista.Clear();

    const int tamanhoNossoNumero = boleto.LerNossoNumeroCompleto() ? fpTamanhoMaximoNossoNum : fpTamanhoMaximoNossoNum - 1;
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const QString& texto = ARetorno.at(i);
        // Index 13 is column 14, the segment letter; the length test keeps the access valid. Only
        // T opens a title: U and Y are read from the T before them.
        if (texto.size() < 14 || texto.at(13) != u'T')
            continue;

        const LinhaRetorno seg(texto);
        TDARoTitulo& t = boleto.CriarTituloNaLista();
        const TDARoTipoOcorrencia tipo = CodOcorrenciaToTipo(int(seg.inteiro(16, 17, 0)));
        t.OcorrenciaOriginal().SetTipo(tipo);
        t.SetNossoNumero(seg.aparado(38, 38 + tamanhoNossoNumero - 1));
        t.SetCarteira(seg.texto(58, 58));
        t.SetNumeroDocumento(seg.aparado(59, 73));
        t.SetVencimento(seg.data(74, 81, QStringLiteral("DDMMYYYY")));
        t.SetValorDocumento(seg.valor(82, 96));
        t.SetSeuNumero(seg.aparado(106, 130));
        TDARoSacado& sac = t.Sacado();
        // A line too short for column 133 takes the default branch. The number is right-aligned up
        // to column 148: 11 digits for a CPF, 14 for a CNPJ, and all 15 for other types.
        switch (seg.texto(133, 133).isEmpty() ? u' ' : seg.texto(133, 133).at(0).unicode()) {
        case u'1': sac.SetPessoa(pFisica); sac.SetCNPJCPF(seg.texto(138, 148)); break;
        case u'2': sac.SetPessoa(pJuridica); sac.SetCNPJCPF(seg.texto(135, 148)); break;
        default: sac.SetPessoa(pOutras); sac.SetCNPJCPF(seg.texto(134, 148)); break;
        }
        sac.SetNomeSacado(seg.aparado(149, 188));
        t.SetValorDespesaCobranca(seg.valor(199, 213));
        // Five codes again, but "00" is kept in any place here, unlike in CNAB 400.
        for (int de = 214; de <= 222; de += 2) {
            const QString motivo = seg.aparado(de, de + 1);
            if (!motivo.isEmpty())
                AnexarMotivo(t, motivo, CodMotivoRejeicaoToDescricaoTexto(tipo, motivo));
        }

        // The next line is the title's segment U, whatever its letter.
        const LinhaRetorno u(ARetorno.value(i + 1));
        // If the T is followed by no line, value() gives an empty one and the fields are read as
        // blank.
        LerValoresSegmentoU(u, t, TDARoValorPagoSegmentoU::PagoERecebido);
        t.SetDataOcorrencia(u.data(138, 145, QStringLiteral("DDMMYYYY")));
        // A blank credit day falls back to the occurrence date set just before, so that call must
        // stay first.
        if (!u.aparado(146, 147).isEmpty())
            t.SetDataCredito(u.data(146, 153, QStringLiteral("DDMMYYYY")));
        else
            t.SetDataCredito(t.DataOcorrencia());

        // A segment Y after it carries the PIX location and transaction id.
        const QString textoY = ARetorno.value(i + 2);
        // Looked for exactly two lines after the T, so a U must stand between them. The QR code is
        // set only when both location and id are present.
        if (textoY.size() >= 14 && textoY.at(13) == u'Y') {
            const LinhaRetorno y(textoY);
            const QString url = y.aparado(82, 158);
            const QString txId = y.aparado(159, 193);
            if (!url.isEmpty() && !txId.isEmpty())
                t.QrCode().PIXQRCodeDinamico(url, txId, t);
        }
    }
}

} // namespace orlavo
