// Daycoval strategy: bank data, our-number digit, barcode and printed fields,
// the remittance file name and the CNAB 400 remittance and return.
#include "slips/banks/DARoBancoDaycoval.h"

#include "platform/SlipText.h"
#include "slips/banks/DARoCnab400Anexos.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBancoRegistro.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

#include <QFileInfo>

#include <array>
#include <utility>

namespace orlavo {

namespace {

// Wallets whose check digit leaves the agency out.
constexpr std::array<std::u16string_view, 17> kCarteirasSemAgencia = {
    u"116", u"117", u"119", u"134", u"135", u"136", u"104", u"147", u"105",
    u"212", u"166", u"113", u"126", u"131", u"145", u"150", u"168"};

// The ten-digit form on which the check digit, the barcode, the printed field and the remittance
// all build: \"123\" becomes \"0000000123\". Using it everywhere keeps the digit consistent with
// the number shown.
QString NossoNumero10(const TDARoTitulo& t) { return PadLeft(t.NossoNumero(), 10, u'0'); }

// Puts the largest our-number back after a return line that widened it.
class LarguraNossoNumero {
public:
    // The old width is saved in the initialiser list, before the body overwrites it.
    LarguraNossoNumero(TDARoBancoClass& banco, int largura)
        : fBanco(banco), fAntes(banco.TamanhoMaximoNossoNum())
    {
        fBanco.SetTamanhoMaximoNossoNum(largura);
    }
    // Runs on every way out of the scope, an exception included, so a widened limit cannot leak
    // into the next title.
    ~LarguraNossoNumero() { fBanco.SetTamanhoMaximoNossoNum(fAntes); }
    // A copy would restore the width a second time, possibly after someone else had changed it.
    LarguraNossoNumero(const LarguraNossoNumero&) = delete;
    LarguraNossoNumero& operator=(const LarguraNossoNumero&) = delete;

private:
    // Held by reference, so the bank has to outlive this object.
    TDARoBancoClass& fBanco;
    int fAntes;
};

} // namespace

// Sets the bank's identity and field widths. The our-number width of 10 must agree with
// NossoNumero10, and the document width also decides which columns LerRetorno400 reads: 117 to
// 126.
TDARoBancoDaycoval::TDARoBancoDaycoval(TDARoBanco& AOwner) : TDARoBancoClass(AOwner)
{
    fpNumero = 707;
    fpDigito = 2;
    fpNome = QStringLiteral("Banco Daycoval");
    fpTamanhoMaximoNossoNum = 10;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 7;
    fpTamanhoCarteira = 3;
    fpTamanhoNumeroDocumento = 10;
}

QString TDARoBancoDaycoval::GetLocalPagamento() { return QStringLiteral("Pagavel em toda rede bancaria"); }

// ---- Our-number, barcode and printed fields ----

QString TDARoBancoDaycoval::DefineCarteiraNossoNumero(TDARoTitulo& ATitulo)
{
    const QString carteira = ATitulo.Carteira();
    // Compares the text exactly, so the wallet must be stored with its three digits. The view
    // borrows the buffer of carteira, which is why that local copy has to stay alive during the
    // search.
    const bool semAgencia = std::find(kCarteirasSemAgencia.begin(), kCarteirasSemAgencia.end(),
                                      std::u16string_view(reinterpret_cast<const char16_t*>(carteira.utf16()),
                                                          std::size_t(carteira.size()))) != kCarteirasSemAgencia.end();
    // With agency 0001 and number 123, wallet 121 gives \"00011210000000123\", while wallet 116
    // gives \"1160000000123\".
    return (semAgencia ? QString() : Cedente().Agencia()) + carteira + NossoNumero10(ATitulo);
}

// Both the barcode and the printed our-number take their digit from here, so they cannot disagree.
QString TDARoBancoDaycoval::CalcularDigitoVerificador(TDARoTitulo& ATitulo)
{
    return DigitoModulo10(DefineCarteiraNossoNumero(ATitulo));
}

// The padded parts and the digit fill 4 + 3 + 10 + 1 = 18 of the 25 positions of a barcode's free
// field. The operation code is inserted unpadded, so it has to bring the other 7 itself.
QString TDARoBancoDaycoval::DefineCampoLivreCodigoBarras(TDARoTitulo& ATitulo)
{
    const TDARoCedente& ced = Cedente();
    return PadLeft(ced.Agencia(), 4, u'0') + PadLeft(ATitulo.Carteira(), 3, u'0') + ced.Operacao() +
           NossoNumero10(ATitulo) + CalcularDigitoVerificador(ATitulo);
}

QString TDARoBancoDaycoval::MontarCampoNossoNumero(TDARoTitulo& ATitulo)
{
    QString texto = ATitulo.Carteira() + NossoNumero10(ATitulo);
    // The positions assume a three-digit wallet, and the slash must go in first because 14 already
    // counts it: \"1210000000123\" becomes \"121/0000000123\" and then \"121/0000000123-\".
    texto.insert(3, u'/');
    texto.insert(14, u'-');
    return texto + CalcularDigitoVerificador(ATitulo);
}

QString TDARoBancoDaycoval::MontarCampoCodigoCedente(TDARoTitulo&)
{
    const TDARoCedente& ced = Cedente();
    return ced.Agencia() + u'-' + ced.AgenciaDigito() + u'/' + ced.Conta() + u'-' + ced.ContaDigito();
}

// ---- Code tables ----

QString TDARoBancoDaycoval::TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia)
{
    return DaycovalTabelas::TipoOcorrenciaToDescricao(TipoOcorrencia);
}

TDARoTipoOcorrencia TDARoBancoDaycoval::CodOcorrenciaToTipo(int CodOcorrencia)
{
    return DaycovalTabelas::CodOcorrenciaToTipo(CodOcorrencia);
}

QString TDARoBancoDaycoval::TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia)
{
    return DaycovalTabelas::TipoOcorrenciaToCod(TipoOcorrencia);
}

QString TDARoBancoDaycoval::CodMotivoRejeicaoToDescricaoTexto(TDARoTipoOcorrencia TipoOcorrencia, const QString& CodMotivo)
{
    return DaycovalTabelas::MotivoRejeicao(TipoOcorrencia, CodMotivo);
}

TDARoTipoOcorrencia TDARoBancoDaycoval::CodOcorrenciaToTipoRemessa(int CodOcorrencia)
{
    return DaycovalTabelas::CodOcorrenciaToTipoRemessa(CodOcorrencia);
}

// ---- Remittance file name ----

QString TDARoBancoDaycoval::CalcularNomeArquivoRemessa()
{
    const TDARoBoleto& boleto = DARoBoleto();
    const QString pasta = boleto.DirArqRemessa();
    // Accepts a folder ending in either kind of slash and adds one only if it is missing. Without
    // a folder the name stays relative to the working directory.
    const auto caminho = [&](const QString& nome) {
        if (pasta.isEmpty())
            return nome;
        return pasta.endsWith(u'/') || pasta.endsWith(u'\\') ? pasta + nome : pasta + u'/' + nome;
    };
    // A configured name is used as it is, even if that file already exists.
    if (!boleto.NomeArqRemessa().isEmpty())
        return caminho(boleto.NomeArqRemessa());
    const QString prefixo = boleto.PrefixArqRemessa().isEmpty() ? QStringLiteral("2HQ") : boleto.PrefixArqRemessa();
    const QString raiz = caminho(prefixo + FormatDateDays(DateDays::today(), QStringLiteral("ddmm")));
    // Takes the first free number for the day. With the default prefix on 5 March,
    // \"2HQ05031.txt\" is tried first, then \"2HQ05032.txt\". The file is not created here, so two
    // calls before anything is written return the same name.
    for (int n = 1;; ++n) {
        const QString nome = raiz + QString::number(n) + QStringLiteral(".txt");
        if (!QFileInfo::exists(nome))
            return nome;
    }
}

// ---- CNAB 400 remittance ----

void TDARoBancoDaycoval::GerarRegistroHeader400(int, QStringList& ARemessa)
{
    // Columns count from 1 and include both ends. The sequence is fixed at 000001, so this record
    // has to be the first one in the list.
    Registro r(400);
    r.campo(1, 11, QStringLiteral("01REMESSA01"))
        .alfa(12, 26, QStringLiteral("COBRANCA"))
        .alfa(27, 46, Cedente().CodigoCedente())
        .alfa(47, 76, Cedente().Nome())
        .campo(77, 79, QStringLiteral("707"))
        .alfa(80, 94, QStringLiteral("BANCO DAYCOVAL"))
        .data(95, 100, DateDays::now(), QStringLiteral("ddmmyy"))
        .brancos(101, 394)
        .campo(395, 400, QStringLiteral("000001"));
    ARemessa.append(r.fecharMaiusculasAZ());
}

// Passes on at most the first four messages; nRegistro becomes the sequence number of the extra
// record.
QString TDARoBancoDaycoval::MontaInstrucoesCNAB400(TDARoTitulo& ATitulo, int nRegistro)
{
    return RegistroMensagens20(ATitulo.Mensagem().mid(0, 4), nRegistro);
}

void TDARoBancoDaycoval::GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sacado = ATitulo.Sacado();
    // Only the last eight of the ten digits travel: \"0012345678\" is sent as \"12345678\".
    const QString parteNossoNumero = NossoNumero10(ATitulo).mid(2, 8);

    // The batch layout version decides column 108 and columns 71 to 83. Version 4 fills the latter
    // with five zeros and the eight digits, exactly 13 characters; the others leave 13 blanks.
    QString variante = QStringLiteral("6");
    QString extra = QString(13, u' ');
    if (fpLayoutVersaoLote == 3) {
        variante = QStringLiteral("3");
    } else if (fpLayoutVersaoLote == 4) {
        variante = QStringLiteral("4");
        extra = QStringLiteral("00000") + parteNossoNumero;
    }

    // Stays \"03\" for a payer who is neither a person nor a company.
    QString tipoSacado = QStringLiteral("03");
    if (sacado.Pessoa() == pFisica)
        tipoSacado = QStringLiteral("01");
    else if (sacado.Pessoa() == pJuridica)
        tipoSacado = QStringLiteral("02");

    // Without a document number, the title's own reference takes its place in columns 111 to 120.
    const QString documento = ATitulo.NumeroDocumento().isEmpty() ? ATitulo.SeuNumero() : ATitulo.NumeroDocumento();
    Registro r(400);
    r.campo(1, 1, QStringLiteral("1"))
        .codigo(2, 3, DefineTipoInscricao())
        .codigo(4, 17, OnlyAlphaNum(ced.CNPJCPF()).toUpper())
        .alfa(18, 37, ced.CodigoCedente())
        .alfa(38, 62, ATitulo.SeuNumero())
        .campo(63, 70, parteNossoNumero)
        .campo(71, 83, extra)
        .brancos(84, 107)
        .campo(108, 108, variante)
        .campo(109, 110, DaycovalTabelas::ComandoRemessa(ATitulo.OcorrenciaOriginal().Tipo()))
        .alfa(111, 120, documento)
        .data(121, 126, ATitulo.Vencimento(), QStringLiteral("ddmmyy"))
        .valor(127, 139, ATitulo.ValorDocumento(), QString::fromUtf8("Valor do título"))
        .campo(140, 142, QStringLiteral("707"))
        .zeros(143, 147)
        .alfa(148, 149, DaycovalTabelas::EspecieRemessa(ATitulo.EspecieDoc()))
        .campo(150, 150, QStringLiteral("N"))
        .data(151, 156, ATitulo.DataDocumento(), QStringLiteral("ddmmyy"))
        .zeros(157, 158)
        .zeros(159, 160)
        .zeros(161, 173);
    // A default DateDays stands for no date, in which case the field is filled with zeros.
    if (DateDays() < ATitulo.DataDesconto())
        r.data(174, 179, ATitulo.DataDesconto(), QStringLiteral("ddmmyy"));
    else
        r.zeros(174, 179);
    // The postal code is filled on the right, so a five-digit 01310 becomes 01310000. The sequence
    // is the list size plus one, counted before this record is appended.
    r.valor(180, 192, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"))
        .zeros(193, 205)
        .zeros(206, 218)
        .campo(219, 220, tipoSacado)
        .codigo(221, 234, OnlyAlphaNum(sacado.CNPJCPF()).toUpper())
        .alfa(235, 264, sacado.NomeSacado())
        .brancos(265, 274)
        .alfa(275, 314, sacado.Logradouro() + u' ' + sacado.Numero() + u' ' + sacado.Complemento())
        .alfa(315, 326, sacado.Bairro())
        .campo(327, 334, PadRight(OnlyNumber(sacado.CEP()), 8, u'0'))
        .alfa(335, 349, sacado.Cidade())
        .alfa(350, 351, sacado.UF())
        .alfa(352, 381, sacado.SacadoAvalista().NomeAvalista())
        .brancos(382, 391)
        .zeros(392, 393)
        .zeros(394, 394)
        .num(395, 400, int64_t(aRemessa.size()) + 1, QStringLiteral("Sequência do registro"));
    // Must precede the messages, whose number is taken from the new list size: after a header and
    // this record, they get 3.
    aRemessa.append(r.fecharMaiusculasAZ());

    const QString mensagens = MontaInstrucoesCNAB400(ATitulo, int(aRemessa.size()) + 1);
    // Without messages no record is added, and the numbering continues without a gap.
    if (!mensagens.isEmpty())
        aRemessa.append(MaiusculasAZ(mensagens));
    if (ATitulo.ListaDadosNFe().Count() > 0)
        GerarRegistrosNFe(ATitulo, aRemessa);
}

// Has to run last, as its number comes from the list size: a header and two plain titles give
// 000004.
void TDARoBancoDaycoval::GerarRegistroTrailler400(QStringList& ARemessa)
{
    Registro r(400);
    r.campo(1, 1, QStringLiteral("9"))
        .brancos(2, 394)
        .num(395, 400, int64_t(ARemessa.size()) + 1, QStringLiteral("Sequência do registro"));
    ARemessa.append(r.fecharMaiusculasAZ());
}

// ---- CNAB 400 return ----

int TDARoBancoDaycoval::DefinePosicaoNossoNumeroRetorno()
{
    switch (fpLayoutVersaoArquivo) {
    case 3:
        return 86;
    case 4:
        return 84;
    default:
        return 63; // version 6 and any version the layout does not name
    }
}

// In LerRetorno400 this sets the end of the short our-number: columns 63 to 70 for versions 3 and
// 4, and 63 to 72 for the rest.
int TDARoBancoDaycoval::DefineTamanhoNossoNumeroRetorno()
{
    const int largura = fpLayoutVersaoArquivo == 3 || fpLayoutVersaoArquivo == 4 ? 8 : 10;
    return DARoBoleto().LerNossoNumeroCompleto() ? largura + 1 : largura;
}

// Needs the occurrence type of the title to be set already, since the reason texts depend on it.
void TDARoBancoDaycoval::DefineRejeicaoComplementoRetorno(const QString& ALinha, TDARoTitulo& ATitulo)
{
    const LinhaRetorno linha(ALinha);
    // Reads four pairs, from 378-379 to 384-385. Blank and \"00\" pairs are skipped, and code and
    // text are appended together so that both lists keep the same index.
    for (int de = 378; de <= 384; de += 2) {
        const QString codigo = linha.aparado(de, de + 1);
        if (codigo.isEmpty() || codigo == u"00")
            continue;
        ATitulo.MotivoRejeicaoComando().append(codigo);
        ATitulo.DescricaoMotivoRejeicaoComando().append(
            CodMotivoRejeicaoToDescricaoTexto(ATitulo.OcorrenciaOriginal().Tipo(), codigo));
    }
}

void TDARoBancoDaycoval::LerRetorno400(const TDARoLinhasRetorno& ARetorno)
{
    fpNumero = 707;
    fpNome = QStringLiteral("Banco Daycoval");
    TDARoBoleto& boleto = DARoBoleto();
    TDARoCedente& ced = Cedente();
    const LinhaRetorno header(ARetorno.value(0));

    // The default of -1 makes a header without a readable bank number fail this test as well.
    if (header.inteiro(77, 79, -1) != fpNumero)
        throw Exception(MensagemRetornoOutroBanco(boleto.NomeArqRetorno(), fpNome, TDARoRedacaoOutroBanco::Espacado));

    const QString codigoEmpresa = header.aparado(27, 46);
    const QString nome = header.aparado(47, 76);
    boleto.SetNumeroArquivo(int(header.inteiro(109, 113, 0)));
    boleto.SetDataArquivo(header.data(95, 100, QStringLiteral("DDMMYY")));

    // The document type and number are taken from the first line after the header, not from the
    // header itself.
    const LinhaRetorno primeira(ARetorno.value(1));
    const bool pessoaFisica = primeira.inteiro(2, 3, 0) == 1;
    // A person's number has 11 digits at the right of a 14-column field, so its first three
    // columns are skipped.
    const QString documento = pessoaFisica ? primeira.texto(7, 17) : primeira.texto(4, 17);

    // Padding both sides to 20 makes \"123\" equal to \"00000000000000000123\". The check is
    // dropped when the assignor is to be taken from the file.
    if (!boleto.LeCedenteRetorno() &&
        PadLeft(codigoEmpresa, 20, u'0') != PadLeft(ced.CodigoCedente(), 20, u'0'))
        throw Exception(QString::fromUtf8("Código da Empresa do arquivo inválido."));

    ced.SetTipoInscricao(pessoaFisica ? pFisica : pJuridica);
    if (boleto.LeCedenteRetorno()) {
        ced.SetCNPJCPF(documento); // a number the assignor refuses stops the read
        TomarCedenteDoRetorno(ced, {.codigoCedente = codigoEmpresa, .nome = nome});
    }

    // Cleared only after the checks above, so a refused file leaves the existing titles in place.
    boleto.ListadeBoletos().Clear();
    // Leaves out the first and the last line, header and trailer; a file with only those two
    // creates no title.
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const QString& texto = ARetorno.at(i);
        if (!texto.startsWith(u'1'))
            continue;
        const LinhaRetorno linha(texto);
        TDARoTitulo& t = boleto.CriarTituloNaLista();
        t.SetSeuNumero(linha.texto(38, 62));
        t.SetNumeroDocumento(linha.texto(117, 116 + fpTamanhoNumeroDocumento));
        // Must come before DefineRejeicaoComplementoRetorno, which reads this type.
        t.OcorrenciaOriginal().SetTipo(CodOcorrenciaToTipo(int(linha.inteiro(109, 110, 0))));
        t.SetDataOcorrencia(linha.data(111, 116, QStringLiteral("DDMMYY")));
        // A day of \"00\" means no due date, and the title keeps the one it was created with.
        if (linha.trecho(147, 148) != u"00")
            t.SetVencimento(linha.data(147, 152, QStringLiteral("DDMMYY")));
        t.SetValorDocumento(linha.valor(153, 165));
        t.SetValorIOF(linha.valor(215, 227));
        t.SetValorAbatimento(linha.valor(228, 240));
        t.SetValorDesconto(linha.valor(241, 253));
        t.SetValorRecebido(linha.valor(254, 266));
        t.SetValorMoraJuros(linha.valor(267, 279));
        if (boleto.LerNossoNumeroCompleto()) {
            // Version 6 needs 11 characters, columns 63 to 73, one more than the usual limit. The
            // guard holds that limit while SetNossoNumero runs and restores it at the end of this
            // block; other versions keep their width.
            const LarguraNossoNumero largura(*this, fpLayoutVersaoArquivo == 6 ? 11 : fpTamanhoMaximoNossoNum);
            const int de = DefinePosicaoNossoNumeroRetorno();
            t.SetNossoNumero(linha.texto(de, de + fpTamanhoMaximoNossoNum - 1));
        } else {
            t.SetNossoNumero(linha.texto(63, 62 + DefineTamanhoNossoNumeroRetorno()));
        }
        t.SetCarteira(linha.texto(83, 85));
        t.SetValorDespesaCobranca(linha.valor(176, 188));
        t.SetNossoNumeroCorrespondente(linha.texto(95, 107));
        // Any other character leaves the characteristic as the new title had it.
        const QString carac = linha.texto(108, 108);
        if (carac == u"1")
            t.SetCaracTitulo(tcSimples);
        else if (carac == u"2")
            t.SetCaracTitulo(tcVinculada);
        else if (carac == u"3")
            t.SetCaracTitulo(tcCaucionada);
        else if (carac == u"4")
            t.SetCaracTitulo(tcDescontada);
        else if (carac == u"5")
            t.SetCaracTitulo(tcDiretaEspecial);
        t.Liquidacao().SetBanco(int(linha.inteiro(166, 168, -1)));
        t.Liquidacao().SetAgencia(linha.texto(169, 172));
        t.Liquidacao().SetOrigem(QString());
        t.Liquidacao().SetFormaPagto(QString());
        DefineRejeicaoComplementoRetorno(texto, t);
    }
}

// Ties cobDaycoval to a function that builds the strategy for a given owner; the caller receives
// ownership through the unique_ptr.
void RegistrarDaycoval()
{
    RegistrarBanco(cobDaycoval, [](TDARoBanco& banco) { return std::make_unique<TDARoBancoDaycoval>(banco); });
}

} // namespace orlavo
