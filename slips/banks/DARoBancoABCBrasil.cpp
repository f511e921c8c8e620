// ABC Brasil strategy: bank data, our-number digit, barcode and printed
// fields, the code tables by layout and the CNAB 400 remittance and return.
#include "slips/banks/DARoBancoABCBrasil.h"

#include "platform/Cp1252.h"
#include "platform/SlipText.h"
#include "slips/banks/DARoCnab400Anexos.h"
#include "slips/banks/DARoRegistrosComuns.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBancoRegistro.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

#include <cstdlib>

namespace orlavo {

namespace {

using registros::ZerosOuInicio;

// The check digit, the barcode and the printed field all take the our-number through here, so the
// digit is computed over the same ten characters that are shown.
QString NossoNumero10(const TDARoTitulo& t) { return ZerosOuInicio(t.NossoNumero(), 10); }

// Letters are kept as well as digits, so a document number that contains letters keeps them, in
// upper case.
QString DocumentoCnpjCpf(const QString& documento) { return OnlyAlphaNum(documento).toUpper(); }

// Street without accents, then number and complement as given.
QString Endereco400(const QString& logradouro, const QString& numero, const QString& complemento)
{
    // Both separating blanks are written even when the number or the complement is empty.
    return PlainCp1252(logradouro) + u' ' + numero + u' ' + complemento;
}

// Protest days of the detail: the title's, or those from the due date to the
// protest date.
int64_t DiasProtesto400(const TDARoTitulo& t)
{
    // An explicit number of days wins over the date. With a due date on the 10th and a protest
    // date on the 15th the result is 5; the absolute value keeps the count positive if the two
    // dates are reversed.
    if (t.DiasDeProtesto() == 0 && !t.DataProtesto().isNull())
        return std::abs(DaysBetween(t.Vencimento(), t.DataProtesto()));
    return t.DiasDeProtesto();
}

QString CodigoCarteira400(const QString& carteira)
{
    // Comparing as a number makes "004" and "4" the same portfolio. Text that is not a number
    // becomes 0 and so falls through to code "0".
    const int64_t n = StrToInt64Def(carteira.trimmed(), 0);
    if (n == 4 || n == 110)
        return QStringLiteral("4");
    if (n == 6 || n == 121)
        return QStringLiteral("6");
    return QStringLiteral("0");
}

} // namespace

TDARoBancoABCBrasil::TDARoBancoABCBrasil(TDARoBanco& AOwner) : TDARoBancoClass(AOwner)
{
    // The our-number length also sets where the return readers stop cutting: columns 63 to 72 in
    // CNAB 400 and 47 to 56 in CNAB 240. The bank number is written in the remittances and is what
    // a return header must match.
    fpNumero = 246;
    fpDigito = 2;
    fpNome = QStringLiteral("ABC Brasil");
    fpTamanhoMaximoNossoNum = 10;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 8;
    fpTamanhoCarteira = 3;
}

QString TDARoBancoABCBrasil::GetLocalPagamento() { return QStringLiteral("Pagavel em toda rede bancaria"); }

// ---- Our-number, barcode and printed fields ----

QString TDARoBancoABCBrasil::CalcularDigitoVerificador(TDARoTitulo& ATitulo)
{
    // The digit covers agency, portfolio and our-number, joined in that order. It has to be
    // computed again after a change to any of them, since it goes into the barcode, the printed
    // field and both remittances.
    return DigitoModulo10(Cedente().Agencia() + ATitulo.Carteira() + NossoNumero10(ATitulo));
}

QString TDARoBancoABCBrasil::DefineCampoLivreCodigoBarras(TDARoTitulo& ATitulo)
{
    const TDARoCedente& ced = Cedente();
    // The widths add up to the 25 positions of the free field: 4 for the agency, 3 for the
    // portfolio, 7 for the operation, 10 for the our-number and 1 for the digit.
    return ZerosOuInicio(ced.Agencia(), 4) + ZerosOuInicio(ATitulo.Carteira(), 3) + ZerosOuInicio(ced.Operacao(), 7) +
           NossoNumero10(ATitulo) + CalcularDigitoVerificador(ATitulo);
}

QString TDARoBancoABCBrasil::MontarCampoNossoNumero(TDARoTitulo& ATitulo)
{
    const TDARoCedente& ced = Cedente();
    // Agency 1234 with digit 5, portfolio 110 and our-number 1234567890 print as
    // "12345/110/1234567890-" followed by the check digit. The agency digit has no separator of
    // its own.
    return ced.Agencia() + ced.AgenciaDigito() + u'/' + ATitulo.Carteira() + u'/' + NossoNumero10(ATitulo) + u'-' +
           CalcularDigitoVerificador(ATitulo);
}

QString TDARoBancoABCBrasil::MontarCampoCodigoCedente(TDARoTitulo&)
{
    const TDARoCedente& ced = Cedente();
    // The printed field takes CodigoCedente, while the CNAB 400 records carry CodigoTransmissao;
    // the two settings are not interchangeable here.
    return ced.Agencia() + ced.AgenciaDigito() + u'/' + ced.CodigoCedente();
}

// ---- Code tables ----

TDARoTipoOcorrencia TDARoBancoABCBrasil::CodOcorrenciaToTipo(int CodOcorrencia)
{
    // The layout set in the boleto component picks the table. The return readers bypass this
    // method and pass c400 or c240 themselves, so a file is decoded by its own layout whatever the
    // setting.
    return ABCBrasilTabelas::CodOcorrenciaToTipo(CodOcorrencia, DARoBoleto().LayoutRemessa());
}

QString TDARoBancoABCBrasil::TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia)
{
    const QString codigo = ABCBrasilTabelas::TipoOcorrenciaToCod(TipoOcorrencia, DARoBoleto().LayoutRemessa());
    // The table answers with an empty code for a type it lacks under the layout, and this method
    // turns that into an exception. The return readers take reason texts from MotivoDoRetorno
    // instead, so such a type does not stop them here.
    if (codigo.isEmpty())
        throw Exception(QString::fromUtf8("Tipo de Ocorrência de Retorno não suportada!"));
    return codigo;
}

QString TDARoBancoABCBrasil::TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia)
{
    // The type goes through its code under the current layout, so a type without a code raises the
    // exception of TipoOcorrenciaToCod instead of giving an empty text. Code "02" is looked up as
    // 2.
    return ABCBrasilTabelas::DescricaoOcorrencia(TipoOcorrenciaToCod(TipoOcorrencia).toInt());
}

QString TDARoBancoABCBrasil::CodMotivoRejeicaoToDescricaoTexto(TDARoTipoOcorrencia TipoOcorrencia,
                                                               const QString& CodMotivo)
{
    return ABCBrasilTabelas::MotivoRejeicao(TipoOcorrenciaToCod(TipoOcorrencia), CodMotivo);
}

// ---- CNAB 400 remittance ----

void TDARoBancoABCBrasil::GerarRegistroHeader400(int, QStringList& ARemessa)
{
    const TDARoCedente& ced = Cedente();
    Registro r(400);
    // Column numbers are 1-based and inclusive, and the fields cover 1 to 400 without gaps. The
    // sequence is fixed at 000001, so the header has to be the first line of the list; later
    // records number themselves from the list's size. The remittance number passed in is not
    // written.
    r.campo(1, 11, QStringLiteral("01REMESSA01"))
        .alfa(12, 26, QStringLiteral("COBRANCA"))
        .alfa(27, 46, ced.CodigoTransmissao())
        .alfa(47, 76, ced.Nome())
        .num(77, 79, fpNumero)
        .alfa(80, 94, fpNome)
        .data(95, 100, DateDays::now(), QStringLiteral("ddmmyy"))
        .brancos(101, 394)
        .campo(395, 400, QStringLiteral("000001"));
    ARemessa.append(r.fecharMaiusculasAZ());
}

void TDARoBancoABCBrasil::GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sacado = ATitulo.Sacado();
    const TDARoSacadoAvalista& avalista = sacado.SacadoAvalista();

    // The beneficiary of the record: the guarantor when there is one.
    const bool comAvalista = !avalista.CNPJCPF().isEmpty();
    // Codes 01 and 02 mark the assignor as individual or company, 03 and 04 the guarantor. The
    // type and the document number after it must describe the same party, so both depend on
    // comAvalista.
    const QString tipoInscricao = comAvalista ? (avalista.Pessoa() == pFisica ? QStringLiteral("03") : QStringLiteral("04"))
                                              : (ced.TipoInscricao() == pFisica ? QStringLiteral("01") : QStringLiteral("02"));
    const QString inscricao = DocumentoCnpjCpf(comAvalista ? avalista.CNPJCPF() : ced.CNPJCPF());
    // Computed once because two fields depend on it and must agree: the code at 157 to 158 and the
    // day count at 392 to 393.
    const int64_t diasProtesto = DiasProtesto400(ATitulo);

    Registro r(400);
    // SeuNumero at 38 to 62 and the our-number at 63 to 72 use the same columns from which
    // LerRetorno400 reads them back.
    r.campo(1, 1, QStringLiteral("1"))
        .campo(2, 3, tipoInscricao)
        .codigo(4, 17, inscricao)
        .alfa(18, 37, ced.CodigoTransmissao())
        .alfa(38, 62, ATitulo.SeuNumero())
        .codigo(63, 72, ATitulo.NossoNumero())
        .campo(73, 73, CalcularDigitoVerificador(ATitulo), QString::fromUtf8("Dígito do nosso número"))
        .brancos(74, 89);
    // A fixed fine is the amount itself; a percentage has four decimals.
    bool comMulta = false;
    if (ATitulo.MultaValorFixo()) {
        r.campo(90, 90, QStringLiteral("1")).valor(91, 103, ATitulo.PercentualMulta(), QStringLiteral("Valor da multa"));
        // A fixed fine of zero keeps type 1 in column 90 but leaves comMulta false, so columns 104
        // to 105 receive 00.
        comMulta = ATitulo.PercentualMulta() > Currency();
    } else if (ATitulo.PercentualMulta() > Currency()) {
        // A fine of 2 percent fills the 13 columns as 0000000020000.
        r.campo(90, 90, QStringLiteral("2")).decimal(91, 103, ATitulo.PercentualMulta(), 4, QStringLiteral("Percentual da multa"));
        comMulta = true;
    } else {
        r.campo(90, 90, QStringLiteral("0")).zeros(91, 103);
    }
    // Column 108 holds the reduced portfolio code, for example 4 for portfolio 110, while the
    // digit in column 73 was computed from the full portfolio.
    r.campo(104, 105, comMulta ? QStringLiteral("01") : QStringLiteral("00"))
        .brancos(106, 107)
        .campo(108, 108, CodigoCarteira400(ATitulo.Carteira()))
        .campo(109, 110, ABCBrasilTabelas::ComandoRemessa400(ATitulo.OcorrenciaOriginal().Tipo()))
        .alfa(111, 120, ATitulo.NumeroDocumento())
        .data(121, 126, ATitulo.Vencimento(), QStringLiteral("ddmmyy"))
        .valor(127, 139, ATitulo.ValorDocumento(), QString::fromUtf8("Valor do título"))
        .num(140, 142, fpNumero)
        .zeros(143, 146)
        .campo(147, 147, QStringLiteral("0"))
        .alfa(148, 149, ABCBrasilTabelas::EspecieDocToCodigo(ATitulo.EspecieDoc()))
        .campo(150, 150, ATitulo.Aceite() == atSim ? QStringLiteral("A") : QStringLiteral("N"))
        .data(151, 156, ATitulo.DataDocumento(), QStringLiteral("ddmmyy"))
        .campo(157, 158, diasProtesto > 0 ? QStringLiteral("00") : QStringLiteral("10"))
        .zeros(159, 160)
        .valor(161, 173, ATitulo.ValorMoraJuros(), QStringLiteral("Valor de mora/juros"))
        .dataOuZeros(174, 179, ATitulo.DataDesconto(), QStringLiteral("ddmmyy"))
        .valor(180, 192, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"))
        .valor(193, 205, ATitulo.ValorIOF(), QStringLiteral("Valor do IOF"))
        .valor(206, 218, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"))
        .campo(219, 220, sacado.Pessoa() == pFisica ? QStringLiteral("01") : QStringLiteral("02"))
        .codigo(221, 234, DocumentoCnpjCpf(sacado.CNPJCPF()))
        .alfa(235, 264, PlainCp1252(sacado.NomeSacado()))
        .brancos(265, 274)
        .alfa(275, 314, Endereco400(sacado.Logradouro(), sacado.Numero(), sacado.Complemento()))
        .alfa(315, 326, PlainCp1252(sacado.Bairro()))
        .codigo(327, 334, OnlyNumber(sacado.CEP()))
        .alfa(335, 349, PlainCp1252(sacado.Cidade()))
        .alfa(350, 351, PlainCp1252(sacado.UF()))
        .alfaEsq(352, 381, avalista.NomeAvalista().left(30))
        .brancos(382, 391);
    if (diasProtesto > 0)
        r.num(392, 393, diasProtesto, QStringLiteral("Dias de protesto"));
    else
        r.zeros(392, 393);
    // The list does not hold this record yet, so its size plus one is the record's own number: the
    // first title after the header gets 000002.
    r.campo(394, 394, QStringLiteral("0")).num(395, 400, int64_t(aRemessa.size()) + 1, QString::fromUtf8("Sequência do registro"));
    aRemessa.append(r.fecharMaiusculasAZ());

    // These calls must follow the append above. Each one numbers its record from the list's size,
    // and the extra records come after the type 1 of their title, in the order 5, 2, 4.
    MontarRegistroBeneficiarioFinal400(ATitulo, aRemessa);
    MontarRegistroMensagem400(ATitulo, aRemessa);
    if (ATitulo.ListaDadosNFe().Count() > 0)
        GerarRegistrosNFe(ATitulo, aRemessa);
}

void TDARoBancoABCBrasil::MontarRegistroBeneficiarioFinal400(TDARoTitulo& ATitulo, QStringList& ARemessa)
{
    const TDARoSacadoAvalista& avalista = ATitulo.Sacado().SacadoAvalista();
    // The guarantor's document number decides, not the name. Returning before anything is appended
    // also leaves no gap in the sequence.
    if (avalista.CNPJCPF().isEmpty())
        return;
    Registro r(400);
    // This record carries the guarantor's document and address; the name goes in columns 352 to
    // 381 of the type 1 record.
    r.campo(1, 1, QStringLiteral("5"))
        .brancos(2, 121)
        .campo(122, 123, avalista.Pessoa() == pFisica ? QStringLiteral("03") : QStringLiteral("04"))
        .codigo(124, 137, DocumentoCnpjCpf(avalista.CNPJCPF()))
        .alfa(138, 177, Endereco400(avalista.Logradouro(), avalista.Numero(), avalista.Complemento()))
        .alfa(178, 189, PlainCp1252(avalista.Bairro()))
        .codigo(190, 197, OnlyNumber(avalista.CEP()))
        .alfa(198, 212, PlainCp1252(avalista.Cidade()))
        .alfa(213, 214, PlainCp1252(avalista.UF()))
        .brancos(215, 394)
        .num(395, 400, int64_t(ARemessa.size()) + 1, QString::fromUtf8("Sequência do registro"));
    ARemessa.append(r.fecharMaiusculasAZ());
}

void TDARoBancoABCBrasil::MontarRegistroMensagem400(TDARoTitulo& ATitulo, QStringList& ARemessa)
{
    // The two texts are not merged: Informativo replaces Mensagem as soon as it has a line.
    const QStringList& fonte = ATitulo.Informativo().isEmpty() ? ATitulo.Mensagem() : ATitulo.Informativo();
    QStringList linhas;
    // At most five lines are taken, so a sixth is left out; a shorter list gives what it has.
    for (const QString& linha : fonte.mid(0, 5))
        linhas.append(PlainCp1252(linha));
    // The sequence number is handed over before the append. An empty result adds no line, so the
    // next record takes that number instead.
    const QString registro = RegistroMensagens20(linhas, int(ARemessa.size()) + 1);
    if (!registro.isEmpty())
        ARemessa.append(MaiusculasAZ(registro));
}

void TDARoBancoABCBrasil::GerarRegistrosNFe(TDARoTitulo& ATitulo, QStringList& ARemessa)
{
    // The orlavo:: prefix is needed: without it the name would resolve to this member, which hides
    // the free function. With three invoices to a record, seven invoices take three records.
    orlavo::GerarRegistrosNFe(ATitulo, ARemessa, 3, QString(15, u' ') + QString(65, u'0'));
}

void TDARoBancoABCBrasil::GerarRegistroTrailler400(QStringList& ARemessa) { registros::Trailler400(ARemessa); }

// ---- CNAB 400 return ----

void TDARoBancoABCBrasil::LerRetorno400(const TDARoLinhasRetorno& ARetorno)
{
    // It has a name so that it lives until the method ends, by return or by exception; an unnamed
    // temporary would be destroyed at once.
    const TDARoRestauraTamanhosRetorno restaura(*this);
    TDARoBoleto& boleto = DARoBoleto();
    TDARoCedente& ced = Cedente();
    const LinhaRetorno header(ARetorno.value(0));
    const LinhaRetorno primeira(ARetorno.value(1));

    // The default of -1 cannot equal 246, so unreadable bank columns reject the file. The check
    // comes before anything is stored in the boleto or the assignor.
    if (header.inteiro(77, 79, -1) != fpNumero)
        throw Exception(MensagemRetornoOutroBanco(boleto.NomeArqRetorno(), fpNome));
    boleto.SetDataArquivo(header.data(95, 100, QStringLiteral("DDMMYY")));

    // The assignor's code is taken from the first detail line, in the same columns where the
    // remittance writes CodigoTransmissao.
    const QString codigo = primeira.texto(18, 37);
    // In this mode the file supplies the assignor, code included, so the comparison below then
    // works on the file's own code.
    if (boleto.LeCedenteRetorno()) {
        ced.SetNome(header.aparado(47, 76));
        ced.SetCNPJCPF(primeira.aparado(4, 17));
        ced.SetCodigoCedente(codigo.trimmed());
    }
    // Configurations hold the bank's code for the assignor in either field.
    if (codigo.trimmed() != ced.CodigoCedente().trimmed() && codigo.trimmed() != ced.CodigoTransmissao().trimmed())
        throw Exception(QString::fromUtf8("O Código de cedente do arquivo %1 não é o mesmo do componente %2.")
                            .arg(codigo, ced.CodigoCedente()));
    // Only the value 1 gives an individual; any other value, or a blank, counts as a company.
    ced.SetTipoInscricao(primeira.inteiro(2, 3, 0) == 1 ? pFisica : pJuridica);

    // Cleared only after the bank and assignor checks, so a rejected file leaves the titles of the
    // previous read in the list.
    boleto.ListadeBoletos().Clear();
    // The first line is the header and the last is taken as the trailer, so five lines give i = 1,
    // 2 and 3.
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        if (!ARetorno.at(i).startsWith(u'1'))
            continue;
        const LinhaRetorno linha(ARetorno.at(i));
        TDARoTitulo& t = boleto.CriarTituloNaLista();
        t.SetSeuNumero(linha.texto(38, 62));
        t.SetNossoNumero(linha.texto(63, 62 + fpTamanhoMaximoNossoNum));
        t.SetCarteira(linha.texto(83, 85));
        t.SetNumeroDocumento(linha.texto(117, 126));
        // The code is kept as text as well as converted, because MotivoDoRetorno falls back on the
        // file's own code for a type that has none.
        const QString codigoOcorrencia = linha.texto(109, 110);
        const TDARoTipoOcorrencia tipo = ABCBrasilTabelas::CodOcorrenciaToTipo(int(linha.inteiro(109, 110, 0)), c400);
        t.OcorrenciaOriginal().SetTipo(tipo);
        if (tipo == toRetornoBaixaRejeitada || tipo == toRetornoInstrucaoRejeitada || tipo == toRetornoRegistroRecusado) {
            // Three two-digit reasons stand at 378, 380 and 382. Columns holding "030000" add one
            // reason, 03. Other occurrence types leave the reason lists alone.
            for (int de = 378; de <= 382; de += 2) {
                const QString motivo = linha.texto(de, de + 1);
                if (motivo == u"00")
                    continue;
                t.MotivoRejeicaoComando().append(motivo);
                t.DescricaoMotivoRejeicaoComando().append(
                    ABCBrasilTabelas::MotivoDoRetorno(tipo, c400, codigoOcorrencia, motivo));
            }
        }
        t.SetDataOcorrencia(linha.data(111, 116, QStringLiteral("DDMMYY")));
        // A code without a species gives an empty text, and the title then keeps the species it
        // has.
        const QString especie = ABCBrasilTabelas::CodigoToEspecieDoc(int(linha.codigoLivre(174, 175, 0)));
        if (!especie.isEmpty())
            t.SetEspecieDoc(especie);
        // The characteristic is a digit; a blank leaves it as it is.
        if (!linha.aparado(108, 108).isEmpty()) {
            // The index counts from 0, so i + 1 passes the line number counted from 1. Digits
            // other than 1 to 4 leave the characteristic unchanged.
            switch (InteiroEstrito(linha, int(i) + 1, 108, 108, QString::fromUtf8("Característica do título"))) {
            case 1: t.SetCaracTitulo(tcSimples); break;
            case 2: t.SetCaracTitulo(tcVinculada); break;
            case 3: t.SetCaracTitulo(tcCaucionada); break;
            case 4: t.SetCaracTitulo(tcDescontada); break;
            default: break;
            }
        }
        // A date of zeros or blanks stands for no date and must not be parsed; the title's due
        // date then stays as it is. The credit date below follows the same rule.
        if (linha.inteiro(147, 152, 0) != 0)
            t.SetVencimento(linha.data(147, 152, QStringLiteral("DDMMYY")));
        t.SetValorDocumento(linha.valor(153, 165));
        t.SetValorDespesaCobranca(linha.valor(176, 188));
        t.SetValorIOF(linha.valor(215, 227));
        t.SetValorAbatimento(linha.valor(228, 240));
        t.SetValorDesconto(linha.valor(241, 253));
        t.SetValorRecebido(linha.valor(254, 266));
        t.SetValorMoraJuros(linha.valor(267, 279));
        if (linha.inteiro(386, 391, 0) != 0)
            t.SetDataCredito(linha.data(386, 391, QStringLiteral("DDMMYY")));
    }
}

void RegistrarABCBrasil()
{
    // The lambda captures nothing. It builds a strategy tied to the bank it receives and hands
    // over ownership as a unique_ptr.
    RegistrarBanco(cobBancoABCBrasil, [](TDARoBanco& banco) { return std::make_unique<TDARoBancoABCBrasil>(banco); });
}

} // namespace orlavo
