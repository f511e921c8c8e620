// Banco do Brasil return readers: CNAB 240 (segments T and U) and the two
// CNAB 400 forms (convenio of up to 6 digits, and of 7 digits), the latter
// through the positions-driven reader LerRetorno400Convenio that other banks of
// the same frame reuse.
#include "slips/banks/DARoBancoBrasil.h"

#include "platform/SlipText.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoExcecao.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

namespace orlavo {

namespace {

const QString kDDMMYY = QStringLiteral("DDMMYY");
const QString kDDMMYYYY = QStringLiteral("DDMMYYYY");

// Being noreturn, it works as a guard: both readers call it before they clear the title list, so a
// file of another bank leaves the earlier titles in place.
[[noreturn]] void NaoEhDoBanco(TDARoBancoClass& banco)
{
    throw Exception(banco.DARoBoleto().NomeArqRetorno() + QStringLiteral("não é um arquivo de retorno do ") +
                    banco.Nome());
}

// A reason of a CNAB 240 segment T as its integer code: "A1" to "A9" are 101
// to 109, anything else that is not a number is 0.
int CodigoMotivo240(const QString& motivo)
{
    // For example "A5" gives 100 + 5 = 105 and "07" gives 7, while "A0" misses the range test and
    // ends as 0 in the conversion below.
    if (motivo.size() == 2 && motivo.at(0) == u'A' && motivo.at(1) >= u'1' && motivo.at(1) <= u'9')
        return 100 + (motivo.at(1).unicode() - u'0');
    return StrToIntDef(motivo, 0);
}

} // namespace

// ---- CNAB 400, shared frame ----

void LerRetorno400Convenio(TDARoBancoClass& banco, const TDARoLinhasRetorno& ARetorno,
                           const TDARoPosicoesRetorno400& pos)
{
    // Must be created before SetTamanhoMaximoNossoNum changes the size below; as a local object it
    // lives until the reader is left, by return or by exception.
    const TDARoRestauraTamanhosRetorno restaura(banco);
    TDARoBoleto& boleto = banco.DARoBoleto();
    TDARoCedente& ced = banco.Cedente();
    const LinhaRetorno header(ARetorno.value(0));

    // The default of -1 cannot equal a bank number, so a header whose field 77-79 is unreadable is
    // refused like one of another bank.
    if (header.inteiro(77, 79, -1) != banco.Numero())
        NaoEhDoBanco(banco);

    const QString nome = header.aparado(47, 76);
    const QString agencia = header.aparado(27, 30);
    const QString digitoAgencia = header.texto(31, 31);
    const QString conta = header.aparado(32, 39);
    const QString digitoConta = header.texto(40, 40);
    const QString convenio = header.aparado(pos.convenioDe, pos.convenioAte);
    boleto.SetNumeroArquivo(int(header.inteiro(101, 107, 0)));
    boleto.SetDataArquivo(header.data(95, 100, kDDMMYY));

    // Called while the cedente still holds its own agency and account; moving it below the next
    // block would compare the header with itself.
    banco.ValidarDadosRetorno(agencia, conta, false, QString());

    if (boleto.LeCedenteRetorno()) {
        ced.SetNome(nome);
        ced.SetAgencia(agencia);
        ced.SetAgenciaDigito(digitoAgencia);
        ced.SetConta(conta);
        ced.SetContaDigito(digitoConta);
        ced.SetCodigoCedente(convenio);
        ced.SetConvenio(convenio);
    }

    // Titles of an earlier read are dropped only once the header has passed the checks above.
    boleto.ListadeBoletos().Clear();
    banco.SetTamanhoMaximoNossoNum(pos.tamanhoNossoNumero);

    // The first line is the header and the last the trailer, so neither becomes a title: a file of
    // 5 lines reads indexes 1 to 3, and one of 2 lines or fewer gives no titles.
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const QString& texto = ARetorno.at(i);
        // The empty test has to come first, because at(0) needs at least one character.
        // tiposRegistro is a set of characters, so "71" accepts lines that begin with 7 or with 1.
        if (texto.isEmpty() || !pos.tiposRegistro.contains(texto.at(0)))
            continue;
        const LinhaRetorno linha(texto);
        TDARoTitulo& t = boleto.CriarTituloNaLista();

        t.SetSeuNumero(linha.texto(pos.seuNumeroDe, pos.seuNumeroAte));
        t.SetNumeroDocumento(linha.texto(117, 126));
        const int codigo = int(linha.inteiro(109, 110, 0));
        // The bank passed in does the mapping, so a bank that reuses this frame gets its own
        // table; the settlement text and the reasons below depend on this type.
        const TDARoTipoOcorrencia tipo = banco.CodOcorrenciaToTipo(codigo);
        t.OcorrenciaOriginal().SetTipo(tipo);

        if ((codigo >= 5 && codigo <= 8) || codigo == 15 || codigo == 46) {
            // Code 6 is stored as "6" when the number form is asked for and as "06" when the field
            // text is taken.
            t.SetCodigoLiquidacao(pos.liquidacaoComoNumero ? QString::number(codigo) : linha.texto(109, 110));
            t.SetCodigoLiquidacaoDescricao(banco.TipoOcorrenciaToDescricao(tipo));
        }

        // One reason per line; the two lists stay aligned.
        if ((codigo >= 2 && codigo <= 10) || (codigo >= pos.motivoExtraDe && codigo <= pos.motivoExtraAte)) {
            const QString motivo = linha.texto(pos.motivoDe, pos.motivoDe + 1);
            // The strict form raises an error on a reason that is not a number, which ends the
            // read; the other form turns it into 0 and goes on. The raw text is what enters the
            // list in both cases.
            const int codMotivo = pos.motivoEstrito ? int(StrToInt64OuErro(motivo)) : StrToIntDef(motivo, 0);
            t.MotivoRejeicaoComando().append(motivo);
            t.DescricaoMotivoRejeicaoComando().append(banco.CodMotivoRejeicaoToDescricao(tipo, codMotivo));
        }

        t.SetDataOcorrencia(linha.data(111, 116, kDDMMYY));
        t.SetVencimento(linha.data(147, 152, kDDMMYY));
        t.SetValorDocumento(linha.valor(153, 165));
        t.SetValorIOF(linha.valor(215, 227));
        t.SetValorAbatimento(linha.valor(228, 240));
        t.SetValorDesconto(linha.valor(241, 253));
        t.SetValorRecebido(linha.valor(254, 266));
        t.SetValorMoraJuros(linha.valor(267, 279));
        t.SetValorOutrosCreditos(linha.valor(280, 292));
        t.SetCarteira(linha.texto(107, 108));

        // The carteira must already be set, since the maximum size is asked for by it. A layout
        // with nossoNumeroCurtoDe at 0 keeps its one start position; otherwise a size other than
        // 11 moves the start and leaves the end alone.
        int nossoNumeroDe = pos.nossoNumeroDe;
        if (pos.nossoNumeroCurtoDe > 0 && banco.CalcularTamMaximoNossoNumero(t.Carteira(), QString()) != 11)
            nossoNumeroDe = pos.nossoNumeroCurtoDe;
        t.SetNossoNumero(linha.texto(nossoNumeroDe, pos.nossoNumeroAte));

        t.SetValorDespesaCobranca(linha.valor(182, 188));
        t.SetValorOutrasDespesas(linha.valor(189, 201));
        // A field of zeros means no credit date, and the title then keeps the value it was created
        // with.
        if (linha.inteiro(176, 181, 0) != 0)
            t.SetDataCredito(linha.data(176, 181, kDDMMYY));

        // Only lines of the configured record type carry this field. In the 7-digit form that is
        // type 7 at position 81, so a type 1 line leaves the title's value as created.
        if (pos.caracTituloPos > 0 && texto.at(0) == pos.caracTituloTipo) {
            const QString carac = linha.texto(pos.caracTituloPos, pos.caracTituloPos);
            t.SetCaracTitulo(carac == u"2"   ? tcVinculada
                             : carac == u"4" ? tcDescontada
                             : carac == u"7" ? tcDiretaEspecial
                             : carac == u"8" ? tcVendor
                                             : tcSimples);
        }
    }
}

void TDARoBancoBrasil::LerRetorno400(const TDARoLinhasRetorno& ARetorno)
{
    TDARoCedente& ced = Cedente();
    // Positions 41-46 hold the short convenio; when they are zero or not a number, 150-156 is
    // used. "000000" therefore leads to the 7-digit field. Without LeCedenteRetorno the convenio
    // already configured picks the form.
    if (DARoBoleto().LeCedenteRetorno()) {
        const LinhaRetorno header(ARetorno.value(0));
        const QString curto = header.aparado(41, 46);
        ced.SetConvenio(StrToInt64Def(curto, 0) != 0 ? curto : header.aparado(150, 156));
    }
    // The length alone decides, so an empty convenio is read in the 6-digit form.
    if (ced.Convenio().trimmed().size() > 6)
        LerRetorno400Convenio7(ARetorno);
    else
        LerRetorno400Convenio6(ARetorno);
}

void TDARoBancoBrasil::LerRetorno400Convenio6(const TDARoLinhasRetorno& ARetorno)
{
    // The default member values of the positions struct describe this form, so changing them
    // changes this reader.
    LerRetorno400Convenio(*this, ARetorno, TDARoPosicoesRetorno400{});
}

void TDARoBancoBrasil::LerRetorno400Convenio7(const TDARoLinhasRetorno& ARetorno)
{
    // Designated initializers must follow the declaration order of the struct's members.
    const TDARoPosicoesRetorno400 posicoes{
        .tamanhoNossoNumero = 20,
        .convenioDe = 150,
        .convenioAte = 156,
        .tiposRegistro = QStringLiteral("71"),
        .seuNumeroDe = 39,
        .seuNumeroAte = 63,
        .nossoNumeroDe = 71,
        .nossoNumeroAte = 80,
        .nossoNumeroCurtoDe = 0,
        .liquidacaoComoNumero = false,
        .motivoDe = 87,
        .motivoExtraDe = 85,
        .motivoExtraAte = 86,
        .motivoEstrito = false,
        .caracTituloPos = 81,
        .caracTituloTipo = u'7',
    };
    LerRetorno400Convenio(*this, ARetorno, posicoes);
}

// ---- CNAB 240 ----

QString TDARoBancoBrasil::NossoNumeroDoSegmentoT(const QString& ALinha)
{
    // The field 38-57 starts with the convenio, so its length tells how much to skip: 4 digits
    // leave 42-48, 6 leave 44-48 and 7 leave 45-54. A 6-digit convenio with 17 characters in the
    // field takes all 17, and a longer convenio takes the whole field.
    const LinhaRetorno linha(ALinha);
    const auto l = Cedente().Convenio().size();
    if (l == 6 && linha.aparado(38, 57).size() == 17)
        return linha.texto(38, 54);
    if (l <= 4)
        return linha.texto(42, 48);
    if (l <= 6)
        return linha.texto(44, 48);
    if (l == 7)
        return linha.texto(45, 54);
    return linha.texto(38, 57);
}

void TDARoBancoBrasil::LerRetorno240(const TDARoLinhasRetorno& ARetorno)
{
    const TDARoRestauraTamanhosRetorno restaura(*this);
    TDARoBoleto& boleto = DARoBoleto();
    TDARoCedente& ced = Cedente();
    const LinhaRetorno header(ARetorno.value(0));

    if (header.inteiro(1, 3, -1) != fpNumero)
        NaoEhDoBanco(*this);

    boleto.SetDataArquivo(header.data(144, 151, kDDMMYYYY));
    boleto.SetNumeroArquivo(int(header.inteiro(158, 163, 0)));

    const QString nome = header.aparado(73, 102);
    const bool pessoaFisica = header.trecho(18, 18) == u"1";
    // Both numbers end at position 32: a person's has 11 digits and starts at 22, a company's has
    // 14 and starts at 19.
    const QString cnpjCpf = OnlyAlphaNum(pessoaFisica ? header.texto(22, 32) : header.texto(19, 32));
    QString convenio = header.texto(33, 41);
    // The length of the convenio later selects the nosso número slice, so padding must go:
    // "001234567" becomes "1234567", of length 7. The size test keeps one character, so all zeros
    // become "0".
    while (convenio.size() > 1 && convenio.startsWith(u'0'))
        convenio.remove(0, 1);
    convenio = convenio.trimmed();

    ValidarDadosRetorno(QString(), QString(), false, cnpjCpf);

    if (boleto.LeCedenteRetorno()) {
        ced.SetTipoInscricao(header.inteiro(18, 18, 0) == 1 ? pFisica : pJuridica);
        ced.SetNome(nome);
        ced.SetCNPJCPF(cnpjCpf);
        ced.SetConvenio(convenio);
        ced.SetAgencia(header.aparado(53, 57));
        ced.SetAgenciaDigito(header.aparado(58, 58));
        ced.SetConta(header.aparado(59, 70));
        ced.SetContaDigito(header.aparado(71, 71));
    }

    boleto.ListadeBoletos().Clear();
    fpTamanhoMaximoNossoNum = 20;

    // Title opened by the latest segment T, which the following U completes. A U before any T is
    // skipped. The pointer owns nothing; the title belongs to the boleto's list.
    TDARoTitulo* atual = nullptr;
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const QString& texto = ARetorno.at(i);
        const LinhaRetorno linha(texto);
        // Position 8 is "3" on detail records; batch headers and trailers are passed over here.
        if (linha.trecho(8, 8) != u"3")
            continue;
        const QString segmento = linha.texto(14, 14);
        if (segmento == u"T") {
            TDARoTitulo& t = boleto.CriarTituloNaLista();
            atual = &t;
            LerCamposSegmentoT(linha, t);
            t.SetNossoNumero(NossoNumeroDoSegmentoT(texto));
            const TDARoTipoOcorrencia tipo = CodOcorrenciaToTipo(int(linha.inteiro(16, 17, 0)));
            t.OcorrenciaOriginal().SetTipo(tipo);
            // The reasons are described in terms of the occurrence type, so the type has to be
            // worked out before this call.
            LerMotivosSegmentoT(linha, t, [&](const QString& motivo) {
                return CodMotivoRejeicaoToDescricao(tipo, CodigoMotivo240(motivo));
            });
        } else if (segmento == u"U" && atual) {
            TDARoTitulo& t = *atual;
            t.SetCodigoLiquidacao(linha.texto(16, 17));
            LerSegmentoU(linha, t, TDARoValorPagoSegmentoU::PagoERecebido, TDARoDatasSegmentoU::SeInformadas);
        }
    }
}

} // namespace orlavo
