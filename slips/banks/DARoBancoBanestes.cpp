// Banestes strategy: bank data, nosso número digits, ASBACE key, barcode and
// printed fields, the CNAB 400 remittance and both return readers.
#include "slips/banks/DARoBancoBanestes.h"

#include "platform/CalcDigito.h"
#include "platform/SlipText.h"
#include "slips/banks/DARoAsbace.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBancoRegistro.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoCodigoBarras.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

namespace orlavo {

namespace {

// Turns titles into printable Banestes slip data and CNAB 400 records, and turns return files back
// into titles. For a slip, the check digits, the ASBACE key and the barcode build on one another,
// and the key is kept in fASBACE, so the barcode must be built before the key is printed. For a
// remittance, header, titles and trailer are appended to one list in that order, because sequence
// numbers come from the list's size. The return readers compare the file with the configured bank
// and assignor, then refill the shared title list. Code meanings are delegated to BanestesTabelas.
QString NomeValor(TDARoResponEmissao v) { return QString::fromUtf8(DARoEnum<TDARoResponEmissao>::nomes[v].data()); }

// Stops with an exception for a person type that has no code, unlike TipoPessoa400, which has a
// value for the remaining types. The assignor must therefore be a natural or legal person before a
// title can be written.
QString InscricaoCedente400(TDARoPessoa pessoa)
{
    switch (pessoa) {
    case pFisica: return QStringLiteral("01");
    case pJuridica: return QStringLiteral("02");
    default:
        throw Exception(QStringLiteral("Tipo de inscrição do beneficiário sem código no leiaute: %1")
                            .arg(QString::fromUtf8(DARoEnum<TDARoPessoa>::nomes[pessoa].data())));
    }
}

// The caller supplies the codes because field widths differ: one digit for the guarantor ("1",
// "2", "9") and two for the payer ("01", "02", "99").
QString TipoPessoa400(TDARoPessoa pessoa, const char* fisica, const char* juridica, const char* outra)
{
    switch (pessoa) {
    case pFisica: return QString::fromLatin1(fisica);
    case pJuridica: return QString::fromLatin1(juridica);
    default: return QString::fromLatin1(outra);
    }
}

} // namespace

TDARoBancoBanestes::TDARoBancoBanestes(TDARoBanco& AOwner) : TDARoBancoClass(AOwner)
{
    // The number is written as 021 in the ASBACE key, and both return readers compare it with the
    // file header and refuse a file of another bank.
    fpNumero = 21;
    fpDigito = 3;
    fpNome = QStringLiteral("Banestes");
    // The 8 positions match the cut to 8 in the ASBACE key and in the CNAB 400 title record, and
    // the width read back from returns. Change them together.
    fpTamanhoMaximoNossoNum = 8;
    fpTamanhoAgencia = 3;
    fpTamanhoConta = 11;
    fpTamanhoCarteira = 2;
    fpLayoutVersaoArquivo = 40;
    fpLayoutVersaoLote = 40;
    fpCodigosMoraAceitos = QStringLiteral("01239");
}

// Read from the slip component at each call, so a layout changed after construction takes effect
// at once.
TDARoLayoutRemessa TDARoBancoBanestes::Layout() const { return DARoBoleto().LayoutRemessa(); }

// Neither the agency nor the account digit is required.
void TDARoBancoBanestes::EhObrigatorioAgenciaDV() {}
void TDARoBancoBanestes::EhObrigatorioContaDV() {}

// ---- Slip fields ----

QString TDARoBancoBanestes::CalcularDigitoVerificador(TDARoTitulo& ATitulo)
{
    // The calculator is shared with the barcode builder, so each calculation starts with
    // CalculoPadrao and then sets its own final multiplier of 13. Setting the 13 before
    // CalculoPadrao would risk losing it.
    TDARoCalcDigito& modulo = Modulo();
    const auto digito = [&](const QString& texto) {
        modulo.CalculoPadrao();
        modulo.MultiplicadorFinal = 13;
        modulo.Documento = texto;
        modulo.Calcular();
        return QString::number(modulo.DigitoFinal());
    };
    const QString numero = ATitulo.NossoNumero();
    const QString d1 = digito(numero);
    // The second digit also covers the first: if 12345678 had a first digit of 5, the second would
    // be calculated over 123456785. The two steps cannot be swapped.
    return d1 + digito(numero + d1);
}

QString TDARoBancoBanestes::CalcularCampoASBACE(TDARoTitulo& ATitulo)
{
    const TDARoCedente& ced = Cedente();
    // An assignor without a modality gets "4"; a configured one is used unchanged and should be
    // one character, or the parts after it move.
    const QString modalidade = ced.Modalidade().isEmpty() ? QStringLiteral("4") : ced.Modalidade();
    // The base is 8 + 11 + 1 + 3 = 23 characters. Taking the left part shortens long values but
    // does not fill short ones, so the nosso número and the account must already have their full
    // width.
    const QString base =
        ATitulo.NossoNumero().left(8) + ced.Conta().trimmed().left(11) + modalidade + IntToStrZero(fpNumero, 3);
    // The check digits cover the finished base, so the order of its parts and the weighting
    // direction both affect the result.
    return base + CalcularDigitosASBACE(base, TDARoPesosASBACE::DaEsquerda);
}

QString TDARoBancoBanestes::ASBACE() const
{
    QStringList grupos;
    // Six groups of four cover the first 24 characters and the rest forms the last group, so a
    // 25-character key ends in a single digit. The text is that of the last barcode built, not of
    // a particular title.
    for (int i = 0; i < 24; i += 4)
        grupos << fASBACE.mid(i, 4);
    grupos << fASBACE.mid(24);
    return grupos.join(u' ');
}

QString TDARoBancoBanestes::MontarCodigoBarras(TDARoTitulo& ATitulo)
{
    // Stored before the barcode is built, because ASBACE() later prints this same key.
    fASBACE = CalcularCampoASBACE(ATitulo);
    // The qualifier is needed: inside the class the bare name finds this method itself and not the
    // free function.
    return orlavo::MontarCodigoBarras(fpNumero, ATitulo.Vencimento(), ATitulo.ValorDocumento(), fASBACE, Modulo());
}

QString TDARoBancoBanestes::MontarCampoNossoNumero(TDARoTitulo& ATitulo)
{
    return ATitulo.NossoNumero() + u'-' + CalcularDigitoVerificador(ATitulo);
}

QString TDARoBancoBanestes::MontarCampoCodigoCedente(TDARoTitulo&)
{
    // Printed without the check digits of agency and account, which this bank does not require.
    return Cedente().Agencia() + u'/' + Cedente().Conta();
}

// ---- Code tables ----

QString TDARoBancoBanestes::TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia)
{
    return BanestesTabelas::TipoOcorrenciaToDescricao(TipoOcorrencia);
}

TDARoTipoOcorrencia TDARoBancoBanestes::CodOcorrenciaToTipo(int CodOcorrencia)
{
    return BanestesTabelas::CodOcorrenciaToTipo(CodOcorrencia);
}

QString TDARoBancoBanestes::TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia)
{
    return BanestesTabelas::TipoOcorrenciaToCod(TipoOcorrencia);
}

QString TDARoBancoBanestes::CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia TipoOcorrencia, int CodMotivo)
{
    return BanestesTabelas::CodMotivoRejeicaoToDescricao(TipoOcorrencia, CodMotivo);
}

QString TDARoBancoBanestes::TipoOcorrenciaToCodRemessa(TDARoTipoOcorrencia TipoOcorrencia)
{
    // Remittance codes depend on the layout, so it is passed along here; the return mappings above
    // do not take it.
    return BanestesTabelas::TipoOcorrenciaToCodRemessa(TipoOcorrencia, Layout());
}

// ---- CNAB 400 remittance ----

QString TDARoBancoBanestes::Conta400() const
{
    const TDARoCedente& ced = Cedente();
    // Drops the first character of the trimmed account and appends the digit: account 00012345678
    // with digit 9 becomes 00123456789, which fills the 11 positions of the field. Trimming comes
    // first so that a leading blank is not the character dropped. Header and title records both
    // use this form.
    return OnlyNumber(ced.Conta().trimmed().mid(1) + ced.ContaDigito().trimmed());
}

// The unnamed number is not written to the record.
void TDARoBancoBanestes::GerarRegistroHeader400(int, QStringList& ARemessa)
{
    Registro r(400);
    // The sequence is fixed at 000001, so this record has to be the first entry of the list; the
    // other records count from the list's size.
    r.campo(1, 11, QStringLiteral("01REMESSA01"))
        .alfa(12, 26, QStringLiteral("COBRANCA"))
        .codigo(27, 37, Conta400())
        .brancos(38, 46)
        .alfa(47, 76, Cedente().Nome())
        .num(77, 79, fpNumero)
        .campo(80, 87, QStringLiteral("BANESTES"))
        .brancos(88, 94)
        .campo(95, 100, DataRegistro(DateDays::now(), false))
        .brancos(101, 394)
        .campo(395, 400, QStringLiteral("000001"));
    ARemessa.append(MaiusculasAZ(r.fechar()));
}

void TDARoBancoBanestes::GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sac = ATitulo.Sacado();
    const TDARoSacadoAvalista& aval = sac.SacadoAvalista();

    QString campoEmissao;
    QString codigoEmissao;
    // Who issues the slip decides two fields that belong together, positions 143-147 and 148-149.
    // An unmapped value raises an exception before the record is started, so nothing incomplete is
    // added to the list.
    switch (ced.ResponEmissao()) {
    case tbCliEmite:
    case tbBancoNaoReemite:
        campoEmissao = QStringLiteral("00501");
        codigoEmissao = QStringLiteral("01");
        break;
    case tbBancoEmite:
    case tbBancoReemite:
        campoEmissao = QStringLiteral("00000");
        codigoEmissao = QStringLiteral("21");
        break;
    default:
        throw Exception(QStringLiteral("Responsável pela emissão sem código no leiaute CNAB 400: %1")
                            .arg(NomeValor(ced.ResponEmissao())));
    }

    const QString avalista = OnlyAlphaNum(aval.CNPJCPF());
    // Without a guarantor document the type is "0", whatever person type is set; otherwise it is
    // 1, 2 or 9.
    const QString tipoAvalista = avalista.isEmpty() ? QStringLiteral("0") : TipoPessoa400(aval.Pessoa(), "1", "2", "9");
    // The field holds one digit. Going through a number removes leading zeros first, so "011"
    // gives "1" and not "0"; blank or non-numeric text gives "0".
    const QString carteira = QString::number(StrToIntDef(ATitulo.Carteira().trimmed(), 0)).left(1);
    const QString mensagem = ATitulo.Mensagem().value(0);

    Registro r(400);
    // The ranges follow one another without gaps up to 400, so widening one field means moving its
    // neighbours. The chain is interrupted below where the content of a field depends on a
    // condition.
    r.campo(1, 1, QStringLiteral("1"))
        .campo(2, 3, InscricaoCedente400(ced.TipoInscricao()))
        .campo(4, 17, PadRight(OnlyAlphaNum(ced.CNPJCPF()), 14, u'0'))
        .codigo(18, 28, Conta400())
        .brancos(29, 37)
        .alfa(38, 62, ATitulo.SeuNumero())
        .campo(63, 72, PadRight(ATitulo.NossoNumero().left(8) + CalcularDigitoVerificador(ATitulo), 10, u'0'))
        .campo(73, 73, ATitulo.PercentualMulta() > Currency() ? QStringLiteral("1") : QStringLiteral("0"))
        .decimal(74, 82, ATitulo.PercentualMulta(), 2, QStringLiteral("Percentual de multa"))
        .brancos(83, 88)
        .zeros(89, 92)
        .campo(93, 93, tipoAvalista)
        .codigo(94, 107, avalista)
        .campo(108, 108, carteira)
        .campo(109, 110, TipoOcorrenciaToCodRemessa(ATitulo.OcorrenciaOriginal().Tipo()))
        .alfa(111, 120, ATitulo.NumeroDocumento())
        .campo(121, 126, DataRegistro(ATitulo.Vencimento(), false), QStringLiteral("Vencimento"))
        .zeros(127, 129)
        .valor(130, 139, ATitulo.ValorDocumento(), QStringLiteral("Valor do título"))
        .num(140, 142, fpNumero)
        .campo(143, 147, campoEmissao)
        .campo(148, 149, codigoEmissao)
        .campo(150, 150, ATitulo.Aceite() == atSim ? QStringLiteral("A") : QStringLiteral("N"))
        .campo(151, 156, DataRegistro(ATitulo.DataDocumento(), false), QStringLiteral("Data do documento"));
    const DateDays protesto = ATitulo.DataProtesto();
    // A protest date counts when it lies after the due date: due on the 10th and protest on the
    // 15th writes P6 and 5 days. This takes the place of both free instructions, which are written
    // in the other case, including a protest date equal to the due date. The day count has two
    // positions, so 99 is the largest that fits.
    if (!protesto.isNull() && protesto > ATitulo.Vencimento())
        r.campo(157, 158, QStringLiteral("P6"))
            .num(159, 160, DaysBetween(ATitulo.Vencimento(), protesto), QStringLiteral("Dias para protesto"));
    else
        r.codigo(157, 158, ATitulo.Instrucao1().trimmed()).codigo(159, 160, ATitulo.Instrucao2().trimmed());
    // An amount per day is marked 0 and the remaining interest types 1; the value is written in
    // either case.
    r.campo(161, 161, ATitulo.CodigoMoraJuros() == cjValorDia ? QStringLiteral("0") : QStringLiteral("1"))
        .valor(162, 173, ATitulo.ValorMoraJuros(), QStringLiteral("Juros de mora"));
    // A discount date before the year 2000 is treated as not set and written as six zeros, while
    // the discount value below is still written.
    if (ATitulo.DataDesconto() < DateDays::fromYmd(2000, 1, 1))
        r.zeros(174, 179);
    else
        r.campo(174, 179, DataRegistro(ATitulo.DataDesconto(), false));
    // The sequence is the number of lines already in the list plus one: with just the header
    // present, the first title gets 2. The list must hold one record per entry.
    r.valor(180, 192, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"))
        .valor(193, 205, ATitulo.ValorIOF(), QStringLiteral("Valor do IOF"))
        .valor(206, 218, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"))
        .campo(219, 220, TipoPessoa400(sac.Pessoa(), "01", "02", "99"))
        .codigo(221, 234, OnlyAlphaNum(sac.CNPJCPF()))
        .alfa(235, 274, sac.NomeSacado())
        .alfa(275, 314, sac.Logradouro() + sac.Numero())
        .alfa(315, 326, sac.Bairro())
        .alfa(327, 334, OnlyNumber(sac.CEP()))
        .alfa(335, 349, sac.Cidade())
        .alfa(350, 351, sac.UF())
        .alfa(352, 391, mensagem.isEmpty() ? QString() : mensagem)
        .zeros(392, 394)
        .num(395, 400, aRemessa.size() + 1, QStringLiteral("Sequência do registro"));
    aRemessa.append(MaiusculasAZ(r.fechar()));
}

void TDARoBancoBanestes::GerarRegistroTrailler400(QStringList& ARemessa)
{
    Registro r(400);
    // Has to be appended last: after a header and three titles the list holds 4 lines and the
    // trailer gets 5.
    r.campo(1, 1, QStringLiteral("9")).brancos(2, 394).num(395, 400, ARemessa.size() + 1, QStringLiteral("Sequência"));
    ARemessa.append(MaiusculasAZ(r.fechar()));
}

// ---- Return readers ----

void TDARoBancoBanestes::LerRetorno400(const TDARoLinhasRetorno& ARetorno)
{
    // A named local, so that it lives until the reader is left, also through the exceptions below;
    // an unnamed temporary would end on this line.
    const TDARoRestauraTamanhosRetorno restaura(*this);
    TDARoBoleto& boleto = DARoBoleto();
    // For an empty file value(0) gives an empty line, the bank number falls back to -1 and the
    // check below refuses the file.
    const LinhaRetorno header(ARetorno.value(0));
    if (header.inteiro(77, 79, -1) != fpNumero)
        throw Exception(boleto.NomeArqRetorno() + QStringLiteral("não é um arquivo de retorno do ") + fpNome);

    // Name and account are held back here and reach the assignor after the checks; the file date
    // is stored at once.
    const QString nome = header.aparado(47, 76);
    const QString contaArquivo = header.aparado(27, 37);
    boleto.SetDataArquivo(header.data(95, 100, QStringLiteral("DDMMYY")));

    // The inscription comes from the first detail; a file without details
    // keeps the assignor's.
    TDARoCedente& ced = Cedente();
    // Header and trailer make two lines, so more than two means that at least one line lies
    // between them.
    const bool temDetalhe = ARetorno.size() > 2;
    const LinhaRetorno primeira(ARetorno.value(1));
    const bool cpf = primeira.inteiro(2, 3, 0) == 1;
    // The document field is 14 wide. An 11-digit CPF is taken from its right end, 7-17, and a CNPJ
    // uses 4-17. Without details the configured document is compared with itself below and passes.
    const QString inscricao = temDetalhe ? (cpf ? primeira.texto(7, 17) : primeira.texto(4, 17)) : OnlyAlphaNum(ced.CNPJCPF());

    // When the assignor is to be read from the file, these comparisons are skipped and the file's
    // data are taken over.
    if (!boleto.LeCedenteRetorno()) {
        if (inscricao != OnlyAlphaNum(ced.CNPJCPF()))
            throw Exception(QStringLiteral("CNPJ\\CPF do arquivo inválido"));
        // Compares from the right over the length found in the file, so leading zeros in the
        // configured account do not matter: 00012345 matches 12345.
        if (OnlyNumber(ced.Conta()).right(contaArquivo.size()) != contaArquivo)
            throw Exception(QStringLiteral("Agencia\\Conta do arquivo inválido"));
    }

    if (temDetalhe) {
        ced.SetTipoInscricao(cpf ? pFisica : pJuridica);
        ced.SetCNPJCPF(inscricao);
    }
    // Runs in both modes, so even a checked assignor ends up with the name and account as written
    // in the file.
    ced.SetNome(nome);
    ced.SetConta(contaArquivo);

    TListadeBoletos& lista = boleto.ListadeBoletos();
    // Cleared after the checks, so a refused file leaves the earlier titles in place.
    lista.Clear();
    // Leaves out the first and last line: with four lines, i takes the values 1 and 2.
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        if (!ARetorno.at(i).startsWith(u'1'))
            continue;
        const LinhaRetorno linha(ARetorno.at(i));
        TDARoTitulo& t = boleto.CriarTituloNaLista();
        t.SetSeuNumero(linha.texto(38, 62));
        t.SetNumeroDocumento(linha.texto(117, 126));
        // Determined before the reasons are read, because their texts depend on it.
        const TDARoTipoOcorrencia tipo = CodOcorrenciaToTipo(int(linha.inteiro(109, 110, 0)));
        t.OcorrenciaOriginal().SetTipo(tipo);
        // Blank reason fields carry no reason: both lists keep one entry per code.
        for (int de = 319; de <= 327; de += 2) {
            // Five two-character codes are read, starting at 319, 321, 323, 325 and 327.
            const QString motivo = linha.texto(de, de + 1);
            const int codigo = int(linha.codigoLivre(de, de + 1, 0));
            if (motivo.trimmed().isEmpty() || codigo == 0)
                continue;
            t.MotivoRejeicaoComando().append(motivo);
            t.DescricaoMotivoRejeicaoComando().append(CodMotivoRejeicaoToDescricao(tipo, codigo));
        }
        t.SetDataOcorrencia(linha.data(111, 116, QStringLiteral("DDMMYY")));
        t.SetEspecieDoc(BanestesTabelas::EspecieRetorno400(linha.texto(174, 175)));
        t.SetVencimento(linha.data(147, 152, QStringLiteral("DDMMYY")));
        t.SetValorDocumento(linha.valor(156, 165));
        t.SetValorIOF(linha.valor(215, 227));
        t.SetValorAbatimento(linha.valor(228, 240));
        t.SetValorDesconto(linha.valor(241, 253));
        t.SetValorPago(linha.valor(254, 266));
        t.SetValorMoraJuros(linha.valor(267, 279));
        t.SetValorOutrosCreditos(linha.valor(280, 292));
        // The received amount is not a field of its own here: it is the paid amount less the
        // charge, so 100.00 paid with a charge of 2.50 gives 97.50.
        t.SetValorRecebido(linha.valor(254, 266) - linha.valor(176, 188));
        t.SetNossoNumero(linha.texto(63, 70));
        t.SetCarteira(linha.texto(108, 108));
        t.SetValorDespesaCobranca(linha.valor(176, 188));
        // Credit and write-off dates are copies of the occurrence date, so that date must be set
        // first. If its field is zero or unreadable, both are left untouched.
        if (linha.inteiro(111, 116, 0) != 0) {
            t.SetDataCredito(t.DataOcorrencia());
            t.SetDataBaixa(t.DataOcorrencia());
        }
        t.SetCodigoLiquidacao(linha.texto(83, 84));
    }
}

void TDARoBancoBanestes::LerRetorno240(const TDARoLinhasRetorno& ARetorno)
{
    const TDARoRestauraTamanhosRetorno restaura(*this);
    TDARoBoleto& boleto = DARoBoleto();
    if (ARetorno.isEmpty())
        throw Exception(boleto.NomeArqRetorno() + QStringLiteral(" está vazio."));

    TDARoCedente& ced = Cedente();
    // Remembers the title of the latest segment T so that the following segment U can complete it.
    TDARoTitulo* titulo = nullptr;
    for (const QString& texto : ARetorno) {
        // Lines of another length, such as a blank last line, are skipped without an error.
        if (texto.size() != 240)
            continue;
        const LinhaRetorno linha(texto);
        const QString tipoRegistro = linha.texto(8, 8);
        if (tipoRegistro == u"0") {
            if (linha.inteiro(1, 3, -1) != fpNumero)
                throw Exception(boleto.NomeArqRetorno() + QStringLiteral(" não é um arquivo do ") + fpNome);
            if (boleto.LeCedenteRetorno()) {
                // Converting through a number drops leading zeros, so the stored account may be
                // shorter than the field.
                ced.SetConta(QString::number(linha.inteiro(59, 70, 0)));
                ced.SetNome(linha.texto(73, 102));
                if (linha.trecho(18, 18) == u"1") {
                    ced.SetTipoInscricao(pFisica);
                    ced.SetCNPJCPF(linha.texto(22, 32));
                } else {
                    ced.SetTipoInscricao(pJuridica);
                    ced.SetCNPJCPF(linha.texto(19, 32));
                }
            } else {
                // Document and account are compared as numbers, so zero padding makes no
                // difference: 00012345 equals 12345.
                if (linha.inteiro(19, 32, -1) != StrToInt64Def(OnlyAlphaNum(ced.CNPJCPF()), -1))
                    throw Exception(QStringLiteral("CNPJ\\CPF do arquivo inválido."));
                if (linha.inteiro(59, 70, -1) != StrToInt64Def(OnlyNumber(ced.Conta()), -1))
                    throw Exception(QStringLiteral("Conta do arquivo inválida."));
            }
            const DateDays data = linha.data(144, 151, QStringLiteral("DDMMYYYY"));
            // A missing file date becomes today. It later stands in for missing due and occurrence
            // dates, so the header has to come before the titles.
            boleto.SetDataArquivo(data.isNull() ? DateDays::today() : data);
            boleto.ListadeBoletos().Clear();
            // Clearing the list can end the life of the title pointed to, so the pointer is reset
            // with it.
            titulo = nullptr;
        } else if (tipoRegistro == u"1") {
            // The batch header must carry T in position 9. This is tested after the file header
            // has been handled, so the title list is already empty when the exception is raised.
            if (linha.trecho(9, 9) != u"T")
                throw Exception(boleto.NomeArqRetorno() + QStringLiteral(" não é um arquivo de retorno."));
        } else if (tipoRegistro == u"3") {
            const QString segmento = linha.texto(14, 14);
            // Reads eight characters, 74 to 81 for the due date, and uses the given default when
            // no date results.
            const auto data = [&](int de, DateDays padrao) {
                const DateDays d = linha.data(de, de + 7, QStringLiteral("DDMMYYYY"));
                return d.isNull() ? padrao : d;
            };
            if (segmento == u"T") {
                TDARoTitulo& t = boleto.CriarTituloNaLista();
                titulo = &t;
                const TDARoTipoOcorrencia tipo = CodOcorrenciaToTipo(int(linha.inteiro(16, 17, 0)));
                t.OcorrenciaOriginal().SetTipo(tipo);
                t.SetNossoNumero(linha.texto(38, 45));
                t.SetCarteira(linha.texto(58, 58));
                t.SetNumeroDocumento(linha.texto(59, 73));
                t.SetVencimento(data(74, boleto.DataArquivo()));
                t.SetValorDocumento(linha.valor(82, 96));
                t.SetSeuNumero(linha.texto(106, 130));
                t.SetValorDespesaCobranca(linha.valor(199, 213));
                TDARoSacado& sac = t.Sacado();
                const QString pessoa = linha.texto(133, 133);
                sac.SetPessoa(pessoa == u"1" ? pFisica : pessoa == u"2" ? pJuridica : pOutras);
                // Relies on the person type set just before: 11 digits for a CPF, 14 for a CNPJ,
                // and the whole 15-character field trimmed for others.
                sac.SetCNPJCPF(sac.Pessoa() == pFisica    ? linha.texto(138, 148)
                               : sac.Pessoa() == pJuridica ? linha.texto(135, 148)
                                                           : linha.aparado(134, 148));
                sac.SetNomeSacado(linha.texto(149, 188));
                for (int de = 214; de <= 220; de += 2) {
                    const QString motivo = linha.aparado(de, de + 1);
                    // Blank pairs among the four are skipped, but "00" is kept here, unlike in the
                    // CNAB 400 reader. Code and description are added together so that both lists
                    // stay aligned.
                    if (motivo.isEmpty())
                        continue;
                    t.MotivoRejeicaoComando().append(motivo);
                    t.DescricaoMotivoRejeicaoComando().append(
                        CodMotivoRejeicaoToDescricao(tipo, int(linha.codigoLivre(de, de + 1, 0))));
                }
                t.SetEspecieDoc(BanestesTabelas::EspecieRetorno240(int(linha.codigoLivre(222, 223, -1))));
            } else if (segmento == u"U" && titulo) {
                // Completes the title of the preceding T. A segment U before the first T is
                // ignored, since there is no title to fill.
                titulo->SetValorMoraJuros(linha.valor(18, 32));
                titulo->SetValorDesconto(linha.valor(33, 47));
                titulo->SetValorAbatimento(linha.valor(48, 62));
                titulo->SetValorIOF(linha.valor(63, 77));
                titulo->SetValorPago(linha.valor(78, 92));
                titulo->SetValorRecebido(linha.valor(93, 107));
                titulo->SetValorOutrasDespesas(linha.valor(108, 122));
                titulo->SetValorOutrosCreditos(linha.valor(123, 137));
                titulo->SetDataOcorrencia(data(138, boleto.DataArquivo()));
                // No default here: unlike the occurrence date, a missing credit date is not
                // replaced by the file date.
                titulo->SetDataCredito(linha.data(146, 153, QStringLiteral("DDMMYYYY")));
            }
        }
    }
}

void RegistrarBanestes()
{
    // Registers a factory and creates no strategy yet; when called, it builds a new object bound
    // to the given banco and hands over its ownership.
    RegistrarBanco(cobBanestes, [](TDARoBanco& banco) { return std::make_unique<TDARoBancoBanestes>(banco); });
}

} // namespace orlavo
