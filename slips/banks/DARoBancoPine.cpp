// Pine strategy: bank data, our-number digit, barcode and printed fields and
// the CNAB 400 remittance and return.
#include "slips/banks/DARoBancoPine.h"

#include "platform/SlipText.h"
#include "slips/banks/DARoCnab400Anexos.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBancoRegistro.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

#include <cstdlib>

namespace orlavo {

namespace {

// Writes and reads the CNAB 400 files of bank 643 and builds its barcode field and printed fields.
// GerarRegistroHeader400 starts the list afresh, GerarRegistroTransacao400 adds a detail and,
// where the title calls for them, message, guarantor and invoice records, and
// GerarRegistroTrailler400 closes it; later records are numbered from the list size, so the header
// must come first. Who issues the slip decides both the number sent and the wallet code.
// LerRetorno400 checks bank, document and company code before it replaces the titles, and leaves
// code meanings to PineTabelas.
int DiasEntre(DateDays a, DateDays b) { return std::abs(DaysBetween(a, b)); }

QString Endereco(const QString& logradouro, const QString& numero, const QString& complemento)
{
    // An empty part still leaves its space, so a street without number or complement ends in two
    // blanks.
    return logradouro + u' ' + numero + u' ' + complemento;
}

// Instruction 94 puts the first message line in the detail record.
bool ComMensagemNoDetalhe(const TDARoTitulo& t)
{
    // One of the two instructions is enough. The answer steers both columns 352-391 and the line
    // at which the message record starts.
    return t.Instrucao1() == u"94" || t.Instrucao2() == u"94";
}

} // namespace

TDARoBancoPine::TDARoBancoPine(TDARoBanco& AOwner) : TDARoBancoClass(AOwner)
{
    // The sizes add up with the barcode field: 4 for agency, 3 for wallet and 10 for number, plus
    // 7 from the operation and 1 digit, make 25.
    fpNome = QStringLiteral("Pine");
    fpNumero = 643;
    fpDigito = 2;
    fpTamanhoMaximoNossoNum = 10;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 6;
    fpTamanhoCarteira = 3;
}

QString TDARoBancoPine::GetLocalPagamento()
{
    return QString::fromUtf8("Canais eletrônicos, agências ou correspondentes bancários de todo o BRASIL");
}

// ---- Our-number, barcode and printed fields ----

QString TDARoBancoPine::CalcularDigitoVerificador(TDARoTitulo& ATitulo)
{
    // The digit covers agency, wallet and number joined as stored: 0001, 112 and 0000000123 give
    // the digit of "00011120000000123". A different padding of any part changes the text it is
    // worked out from.
    return DigitoModulo10(Cedente().Agencia() + ATitulo.Carteira() + ATitulo.NossoNumero());
}

QString TDARoBancoPine::DefineCampoLivreCodigoBarras(TDARoTitulo& ATitulo)
{
    const TDARoCedente& ced = Cedente();
    // The operation is cut to its last seven characters and padded: "12345" becomes "0012345" and
    // "123456789" becomes "3456789". Wallet and number are added as they are, so they have to
    // arrive with 3 and 10 digits for the field to reach 25.
    return PadLeft(OnlyNumber(ced.Agencia()), fpTamanhoAgencia, u'0') + ATitulo.Carteira() +
           PadLeft(ced.Operacao().right(7), 7, u'0') + ATitulo.NossoNumero() + CalcularDigitoVerificador(ATitulo);
}

QString TDARoBancoPine::MontarCampoNossoNumero(TDARoTitulo& ATitulo)
{
    return ATitulo.NossoNumero() + u'-' + CalcularDigitoVerificador(ATitulo);
}

QString TDARoBancoPine::MontarCampoCodigoCedente(TDARoTitulo&)
{
    return Cedente().Agencia() + u'/' + Cedente().CodigoCedente();
}

QString TDARoBancoPine::DefineCampoNossoNumeroRemessa(TDARoTitulo& ATitulo)
{
    // When the client issues the slip the number goes with its digit, 10 + 1 characters. Otherwise
    // eleven zeros are sent in its place.
    const QString nossoNumero = Cedente().ResponEmissao() == tbCliEmite
                                    ? ATitulo.NossoNumero() + CalcularDigitoVerificador(ATitulo)
                                    : QString(11, u'0');
    // The 16 blanks bring the text to 27 characters, the width of detail columns 63-89.
    return nossoNumero + QString(16, u' ');
}

QString TDARoBancoPine::DefineCodigoCarteira(TDARoTitulo&)
{
    // Tests the same condition as DefineCampoNossoNumeroRemessa, so "D" goes with a filled number
    // and "1" with zeros. Change the two together.
    return Cedente().ResponEmissao() == tbCliEmite ? QStringLiteral("D") : QStringLiteral("1");
}

void TDARoBancoPine::LerNossoNumeroRetorno(const QString& ALinha, TDARoTitulo& ATitulo)
{
    // mid counts from 0, so this is columns 63-72, where the remittance puts the number. The digit
    // after it isn't read.
    ATitulo.SetNossoNumero(ALinha.mid(62, 10));
}

// ---- Code tables ----

QString TDARoBancoPine::TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia)
{
    return PineTabelas::TipoOcorrenciaToDescricao(TipoOcorrencia);
}

TDARoTipoOcorrencia TDARoBancoPine::CodOcorrenciaToTipo(int CodOcorrencia)
{
    return PineTabelas::CodOcorrenciaToTipo(CodOcorrencia);
}

QString TDARoBancoPine::TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia)
{
    return PineTabelas::TipoOcorrenciaToCod(TipoOcorrencia);
}

QString TDARoBancoPine::CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia TipoOcorrencia, int CodMotivo)
{
    return PineTabelas::MotivoRejeicao(TipoOcorrencia, CodMotivo);
}

// ---- CNAB 400 remittance ----

void TDARoBancoPine::GerarRegistroHeader400(int, QStringList& ARemessa)
{
    Registro r(400);
    r.campo(1, 11, QStringLiteral("01REMESSA01"))
        .alfa(12, 26, QStringLiteral("COBRANCA"))
        .alfa(27, 46, Cedente().CodigoCedente())
        .alfa(47, 76, Cedente().Nome())
        .campo(77, 79, QStringLiteral("643"))
        .alfa(80, 94, QStringLiteral("BANCO PINE"))
        .data(95, 100, DateDays::now(), QStringLiteral("ddmmyy"))
        .brancos(101, 394)
        .campo(395, 400, QStringLiteral("000001"));
    // Replaces the whole list instead of appending, which is why the fixed number 000001 is right.
    // Called later, it would discard the records already written.
    ARemessa = QStringList{r.fecharMaiusculasAZ()};
}

void TDARoBancoPine::GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sacado = ATitulo.Sacado();
    // Decides whether a fine is sent at all; whether it is an amount or a percentage matters only
    // when this is true.
    const bool comMulta = ATitulo.PercentualMulta() > Currency();
    const bool multaValor = ATitulo.CodigoMulta() == cmValorFixo;
    const bool mensagemNoDetalhe = ComMensagemNoDetalhe(ATitulo);

    Registro r(400);
    r.campo(1, 1, QStringLiteral("1"))
        .campo(2, 3, ced.TipoInscricao() == pFisica ? QStringLiteral("01") : QStringLiteral("02"))
        .codigo(4, 17, OnlyAlphaNum(ced.CNPJCPF()).toUpper())
        .alfa(18, 37, ced.CodigoCedente())
        .alfa(38, 62, ATitulo.NumeroDocumento())
        .campo(63, 89, DefineCampoNossoNumeroRemessa(ATitulo), QString::fromUtf8("Nosso número"));
    // Column 90 says how to read the 13 digits after it: 0 for no fine, 1 for an amount with two
    // decimals, 2 for a percentage with four. A fine of 10.00 is sent as 1000, one of 2% as 20000,
    // both with zeros in front.
    if (!comMulta)
        r.campo(90, 90, QStringLiteral("0")).zeros(91, 103);
    else if (multaValor)
        r.campo(90, 90, QStringLiteral("1")).decimal(91, 103, ATitulo.PercentualMulta(), 2, QStringLiteral("Multa"));
    else
        r.campo(90, 90, QStringLiteral("2")).decimal(91, 103, ATitulo.PercentualMulta(), 4, QStringLiteral("Multa"));
    // Sends a distance, not a date: due on the 10th with a fine from the 12th gives 02. The sign
    // is dropped, so a fine date before the due date counts the same way.
    if (comMulta && !ATitulo.DataMulta().isNull())
        r.num(104, 105, int64_t(DiasEntre(ATitulo.DataMulta(), ATitulo.Vencimento())), QStringLiteral("Dias de multa"));
    else
        r.zeros(104, 105);
    // Columns 111-120 fall back to the document number when the title has no number of its own, so
    // the field isn't sent blank for want of SeuNumero.
    r.brancos(106, 107)
        .campo(108, 108, DefineCodigoCarteira(ATitulo))
        .campo(109, 110, PineTabelas::DefineCodigoOcorrenciaRemessa(ATitulo.OcorrenciaOriginal().Tipo()))
        .alfa(111, 120, ATitulo.SeuNumero().isEmpty() ? ATitulo.NumeroDocumento() : ATitulo.SeuNumero())
        .data(121, 126, ATitulo.Vencimento(), QStringLiteral("ddmmyy"))
        .valor(127, 139, ATitulo.ValorDocumento(), QString::fromUtf8("Valor do título"))
        .campo(140, 142, QStringLiteral("643"))
        .zeros(143, 147)
        .alfa(148, 149, PineTabelas::EspecieDocToCodigo(ATitulo.EspecieDoc()))
        .campo(150, 150, ATitulo.Aceite() == atSim ? QStringLiteral("A") : QStringLiteral("N"))
        .data(151, 156, ATitulo.DataDocumento(), QStringLiteral("ddmmyy"))
        .codigo(157, 158, ATitulo.Instrucao1().trimmed())
        .codigo(159, 160, ATitulo.Instrucao2().trimmed())
        .valor(161, 173, ATitulo.ValorMoraJuros(), QStringLiteral("Valor de mora/juros"));
    // The date needs a positive discount as well as a date, so a date left over on a title without
    // discount is sent as zeros.
    if (ATitulo.ValorDesconto() > Currency() && !ATitulo.DataDesconto().isNull())
        r.data(174, 179, ATitulo.DataDesconto(), QStringLiteral("ddmmyy"));
    else
        r.zeros(174, 179);
    r.valor(180, 192, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"))
        .valor(193, 205, ATitulo.ValorIOF(), QStringLiteral("Valor do IOF"))
        .valor(206, 218, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"))
        .campo(219, 220, sacado.Pessoa() == pFisica ? QStringLiteral("01") : QStringLiteral("02"))
        .codigo(221, 234, OnlyAlphaNum(sacado.CNPJCPF()).toUpper())
        .alfa(235, 264, sacado.NomeSacado())
        .brancos(265, 274)
        .alfa(275, 314, Endereco(sacado.Logradouro(), sacado.Numero(), sacado.Complemento()))
        .alfa(315, 326, sacado.Bairro())
        .alfaEsq(327, 334, OnlyNumber(sacado.CEP()))
        .alfa(335, 349, sacado.Cidade())
        .alfa(350, 351, sacado.UF());
    // The field has two uses: the first message line under instruction 94, otherwise the
    // guarantor's name.
    if (mensagemNoDetalhe)
        r.alfa(352, 391, ATitulo.Mensagem().value(0));
    else
        r.alfa(352, 391, sacado.SacadoAvalista().NomeAvalista());
    // Days between protest date and due date, again without sign; no protest date gives 00.
    if (ATitulo.DataProtesto().isNull())
        r.zeros(392, 393);
    else
        r.num(392, 393, int64_t(DiasEntre(ATitulo.DataProtesto(), ATitulo.Vencimento())), QStringLiteral("Dias de protesto"));
    // Numbered from the list size before the append, so the first detail after the header is 2.
    // The optional records below do the same, each after the one before it was added.
    r.campo(394, 394, QStringLiteral("0")).num(395, 400, int64_t(aRemessa.size()) + 1, QStringLiteral("Sequência do registro"));
    aRemessa.append(r.fecharMaiusculasAZ());

    // Message record: the lines the detail did not take, up to the fifth.
    const QStringList& mensagem = ATitulo.Mensagem();
    const int primeira = mensagemNoDetalhe ? 1 : 0;
    const QString registro2 = RegistroMensagens20(mensagem.mid(primeira, 5 - primeira), int(aRemessa.size()) + 1);
    // Without text there is no record and no number is used up, so the sequence stays unbroken.
    if (!registro2.isEmpty())
        aRemessa.append(MaiusculasAZ(registro2));

    // Guarantor record.
    const TDARoSacadoAvalista& avalista = sacado.SacadoAvalista();
    // Needs a guarantor name that isn't blank. Under instruction 94 this record still carries the
    // guarantor's data, though the detail gave the name's place to the message.
    if (!fCorrespondente && !avalista.NomeAvalista().trimmed().isEmpty()) {
        Registro g(400);
        g.campo(1, 1, QStringLiteral("5"))
            .brancos(2, 121)
            .campo(122, 123, avalista.Pessoa() == pFisica ? QStringLiteral("01") : QStringLiteral("02"))
            .codigo(124, 137, OnlyAlphaNum(avalista.CNPJCPF()).toUpper())
            .alfa(138, 177, Endereco(avalista.Logradouro(), avalista.Numero(), avalista.Complemento()))
            .alfa(178, 189, avalista.Bairro())
            .codigo(190, 197, avalista.CEP())
            .alfa(198, 212, avalista.Cidade())
            .alfa(213, 214, avalista.UF())
            .brancos(215, 394)
            .num(395, 400, int64_t(aRemessa.size()) + 1, QStringLiteral("Sequência do registro"));
        aRemessa.append(g.fecharMaiusculasAZ());
    }

    // Comes last so that the invoice records follow the title's other records. The filler is 80
    // characters, 15 blanks and 65 zeros.
    GerarRegistrosNFe(ATitulo, aRemessa, 3, QString(15, u' ') + QString(65, u'0'));
}

void TDARoBancoPine::GerarRegistroTrailler400(QStringList& ARemessa)
{
    Registro r(400);
    r.campo(1, 1, QStringLiteral("9"))
        .brancos(2, 394)
        .num(395, 400, int64_t(ARemessa.size()) + 1, QStringLiteral("Sequência do registro"));
    // Closed with plain fechar: the record holds just digits and blanks, so there are no letters
    // to convert.
    ARemessa.append(r.fechar());
}

// ---- CNAB 400 return ----

void TDARoBancoPine::LerRetorno400(const TDARoLinhasRetorno& ARetorno)
{
    TDARoBoleto& boleto = DARoBoleto();
    TDARoCedente& ced = Cedente();
    const LinhaRetorno header(ARetorno.value(0));

    // A bank field that can't be read gives -1 and is refused like another bank's file.
    if (header.inteiro(77, 79, -1) != fpNumero)
        throw Exception(MensagemRetornoOutroBanco(boleto.NomeArqRetorno(), QStringLiteral("Banco Pine")));

    const QString codigoEmpresa = header.aparado(27, 46);
    const QString nome = header.aparado(47, 76);
    boleto.SetNumeroArquivo(int(header.inteiro(109, 113, 0)));
    boleto.SetDataArquivo(header.data(95, 100, QStringLiteral("DDMMYY")));

    const LinhaRetorno primeira(ARetorno.value(1));
    const bool pessoaFisica = primeira.inteiro(2, 3, 0) == 1;
    // A natural person's document is the last 11 characters of the 14-character field, so the
    // three in front are left out.
    const QString documento = pessoaFisica ? primeira.texto(7, 17) : primeira.texto(4, 17);
    // Agency and account are passed empty because none is read from this header; the document and
    // the company code below identify the assignor.
    ValidarDadosRetorno(QString(), QString(), false, documento);

    // The company code has to match unless the assignor is to be taken from the file. It is tested
    // before anything in the assignor changes, so a refused file leaves it as it was.
    if (!boleto.LeCedenteRetorno() && codigoEmpresa != ced.CodigoCedente().trimmed())
        throw Exception(QString::fromUtf8("Código da Empresa do arquivo inválido ") + codigoEmpresa +
                        QStringLiteral(" c:") + ced.CodigoCedente());

    ced.SetTipoInscricao(pessoaFisica ? pFisica : pJuridica);
    if (boleto.LeCedenteRetorno()) {
        ced.SetCNPJCPF(documento);
        // Only code and name are handed over; the document was set just above.
        TomarCedenteDoRetorno(ced, {.codigoCedente = codigoEmpresa, .nome = nome});
    }

    boleto.ListadeBoletos().Clear();
    // Leaves out the header at 0 and the last line, the trailer. A file of two lines or fewer
    // leaves the list empty.
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const QString& texto = ARetorno.at(i);
        if (!texto.startsWith(u'1'))
            continue;
        const LinhaRetorno linha(texto);
        TDARoTitulo& t = boleto.CriarTituloNaLista();
        t.SetNumeroDocumento(linha.texto(38, 62));
        t.SetSeuNumero(linha.texto(117, 126));
        t.SetCarteira(linha.texto(83, 85));
        t.SetEspecieDoc(PineTabelas::CodigoToEspecieDoc(int(linha.codigoLivre(174, 175, 0))));
        // Gets the raw line rather than the LinhaRetorno, because the method counts positions from
        // 0.
        LerNossoNumeroRetorno(texto, t);
        // Anything but 1, 2 or 3 counts as direct, and that includes the "D" this class sends for
        // slips issued by the client.
        const QString carac = linha.texto(108, 108);
        if (carac == u"1")
            t.SetCaracTitulo(tcSimples);
        else if (carac == u"2")
            t.SetCaracTitulo(tcVinculada);
        else if (carac == u"3")
            t.SetCaracTitulo(tcCaucionada);
        else
            t.SetCaracTitulo(tcDireta);
        t.SetValorDocumento(linha.valor(153, 165));
        t.SetValorAbatimento(linha.valor(228, 240));
        t.SetValorDesconto(linha.valor(241, 253));
        t.SetValorPago(linha.valor(254, 266));
        t.SetValorMoraJuros(linha.valor(267, 279));
        // Must follow the two reads above: 100.00 paid and 1.50 of interest give 101.50 received.
        t.SetValorRecebido(t.ValorPago() + t.ValorMoraJuros());
        if (linha.trecho(147, 148) != u"00")
            t.SetVencimento(linha.data(147, 152, QStringLiteral("DDMMYY")));
        const int ocorrencia = int(linha.inteiro(109, 110, 0));
        // 386-387 is the fifth reason on the lines whose reasons are read
        // (occurrences 3, 15 and 16): a credit date everywhere else.
        const bool motivos = ocorrencia == 3 || ocorrencia == 15 || ocorrencia == 16;
        if (!motivos && linha.trecho(386, 387) != u"00")
            t.SetDataCredito(linha.data(386, 391, QStringLiteral("DDMMYY")));
        // Set before the reasons are read, because their texts are looked up by this type together
        // with the reason code.
        t.OcorrenciaOriginal().SetTipo(CodOcorrenciaToTipo(ocorrencia));
        t.SetDataOcorrencia(linha.data(111, 116, QStringLiteral("DDMMYY")));
        if (motivos) {
            // Five codes of two characters, at 378, 380, 382, 384 and 386.
            for (int de = 378; de <= 386; de += 2) {
                const int64_t motivo = linha.codigoLivre(de, de + 1, 0);
                // Zeros, and text that gives no number, mean an unused place. Skipping before both
                // appends keeps codes and descriptions in step, so the same index belongs to the
                // same reason.
                if (motivo <= 0)
                    continue;
                t.MotivoRejeicaoComando().append(linha.texto(de, de + 1));
                t.DescricaoMotivoRejeicaoComando().append(
                    CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal().Tipo(), int(motivo)));
            }
        }
    }
}

void RegistrarPine()
{
    // Registers a factory, so each bank object that asks gets a strategy of its own, bound to it
    // by reference.
    RegistrarBanco(cobBancoPine, [](TDARoBanco& banco) { return std::make_unique<TDARoBancoPine>(banco); });
}

} // namespace orlavo
