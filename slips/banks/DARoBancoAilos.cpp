// Ailos strategy: slip fields, code tables through the layout in use, the
// CNAB 400 remittance and return.
#include "slips/banks/DARoBancoAilos.h"

#include "platform/SlipText.h"
#include "slips/banks/DARoRegistrosComuns.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBancoRegistro.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

namespace orlavo {

namespace {

using registros::InteiroObrigatorio;

// A number zero-padded to `largura`, keeping its first digits when longer.
QString ZerosOuInicio(int64_t numero, int largura) { return registros::ZerosOuInicio(QString::number(numero), largura); }

// The digits of a text as a 32-bit integer, 0 when they are not one.
int64_t Inteiro32OuZero(const QString& texto)
{
    // Punctuation is dropped before the conversion, so "12.345-6" gives 123456. A value above
    // 2147483647 does not fit and becomes 0 instead of being cut. The eight-digit and nine-digit
    // fields that use this stay well under that limit.
    const std::optional<int> n = TryStrToInt(OnlyNumber(texto));
    return n ? *n : 0;
}

} // namespace

TDARoBancoAilos::TDARoBancoAilos(TDARoBanco& AOwner) : TDARoBancoClass(AOwner)
{
    // Written with three digits, 085, in the remittance header, and compared as a number with
    // columns 77 to 79 of a return.
    fpNumero = 85;
    fpDigito = 0;
    fpNome = QStringLiteral("AILOS");
    // Eight digits of account with its check digit plus nine of the title's own number, as
    // FormatarNossoNumero joins them. A change here must go together with that method,
    // CalcularTamMaximoNossoNumero and the reset in LerRetorno400.
    fpTamanhoMaximoNossoNum = 17;
    fpTamanhoConta = 8;
    fpTamanhoAgencia = 4;
    fpTamanhoCarteira = 2;
    fpLayoutVersaoArquivo = 87;
    fpLayoutVersaoLote = 45;
}

// ---- Slip fields ----

QString TDARoBancoAilos::FormatarNossoNumero(const TDARoTitulo& ATitulo) const
{
    // The account and its check digit come first, in eight digits, then the title's number in
    // nine. Account 12345-6 and number 789 give 00123456000000789. The length is always 17, which
    // fills columns 64 to 80 of the remittance exactly, and the check digit is calculated over
    // this same text.
    const TDARoCedente& ced = Cedente();
    return ZerosOuInicio(InteiroObrigatorio(ced.Conta() + ced.ContaDigito()), 8) +
           ZerosOuInicio(InteiroObrigatorio(ATitulo.NossoNumero()), 9);
}

// Modulo 11 over the full 17 digits, so a change of account changes the digit even for the same
// title number. For 00123456000000789 the weighted sum is 327, and 327 mod 11 leaves 8, which is
// the digit.
QString TDARoBancoAilos::CalcularDigitoVerificador(TDARoTitulo& ATitulo)
{
    const QString digitos = FormatarNossoNumero(ATitulo);
    int soma = 0;
    int peso = 9;
    // Runs from the last digit to the first. The weights go 9, 8, 7 down to 2 and start again at
    // 9, so the rightmost digit always weighs 9.
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += (digitos[i].unicode() - u'0') * peso;
        peso = peso == 2 ? 9 : peso - 1;
    }
    const int resto = soma % 11;
    // The remainder is used directly, not subtracted from 11. A remainder of 10 would take two
    // characters, so it becomes 1, while 0 stays 0; the result is always a single digit.
    return resto == 10 ? QStringLiteral("1") : QString::number(resto);
}

// The arguments are ignored because the length is fixed. The account is demanded here since it
// supplies the first eight digits of the number.
int TDARoBancoAilos::CalcularTamMaximoNossoNumero(const QString&, const QString&, const QString&)
{
    if (Cedente().Conta().isEmpty())
        throw Exception(QStringLiteral("Banco Cecred requer que a Conta seja informada."));
    return 17;
}

QString TDARoBancoAilos::DefineCampoLivreCodigoBarras(TDARoTitulo& ATitulo)
{
    const TDARoCedente& ced = Cedente();
    // The parts add up to 6 + 8 + 9 + 2 = 25 digits, the size of the free field in the bar code.
    // Agreement 1234, account 12345-6, number 789 and portfolio 01 give 0012340012345600000078901.
    // The portfolio is both padded and cut, because any other length would shift the whole bar
    // code.
    return ZerosOuInicio(InteiroObrigatorio(ced.Convenio()), 6) +
           ZerosOuInicio(Inteiro32OuZero(ced.Conta() + ced.ContaDigito()), 8) +
           ZerosOuInicio(Inteiro32OuZero(ATitulo.NossoNumero()), 9) +
           PadRight(ATitulo.Carteira(), fpTamanhoCarteira, u'0').left(fpTamanhoCarteira);
}

QString TDARoBancoAilos::MontarCampoNossoNumero(TDARoTitulo& ATitulo) { return FormatarNossoNumero(ATitulo); }

QString TDARoBancoAilos::MontarCampoCodigoCedente(TDARoTitulo&)
{
    const TDARoCedente& ced = Cedente();
    // Passing the account through a number drops its leading zeros, so 0012345 prints as 12345,
    // and an account that is not a number prints as 0. The agency keeps its text as given.
    return ced.Agencia() + u'-' + ced.AgenciaDigito() + u'/' + QString::number(StrToInt64Def(ced.Conta(), 0)) + u'-' +
           ced.ContaDigito();
}

QString TDARoBancoAilos::GetLocalPagamento()
{
    return QStringLiteral("Pagar preferencialmente nas cooperativas do Sistema Ailos.");
}

// Remittances of this bank go without an account check digit.
void TDARoBancoAilos::EhObrigatorioContaDV() {}

// Protest in calendar days and in working days share code 1, so the kind of day is not visible in
// the result. Whatever is neither protest nor negativation gives 3.
QString TDARoBancoAilos::DefineCodigoNegativacao(TDARoTitulo& ATitulo)
{
    switch (ATitulo.CodigoNegativacao()) {
    case cnProtestarCorrido:
    case cnProtestarUteis: return QStringLiteral("1");
    case cnNegativar: return QStringLiteral("2");
    default: return QStringLiteral("3");
    }
}

// Starts from the code of DefineCodigoNegativacao so that code, date and days always speak of the
// same measure. With code 3 the result is empty, and the caller must accept a null date and no
// days.
TDARoBancoAilos::ProtestoNegativacao TDARoBancoAilos::DefineDataProtestoNegativacao(TDARoTitulo& ATitulo)
{
    const QString codigo = DefineCodigoNegativacao(ATitulo);
    if (codigo == u"1")
        return {ATitulo.DataProtesto(), QString::number(ATitulo.DiasDeProtesto())};
    if (codigo == u"2")
        return {ATitulo.DataNegativacao(), QString::number(ATitulo.DiasDeNegativacao())};
    return {};
}

// ---- Code tables ----

TDARoTipoOcorrencia TDARoBancoAilos::CodOcorrenciaToTipo(int CodOcorrencia)
{
    // The layout is read at each call, not kept from the constructor, so switching it on the slip
    // component takes effect at once for all the table lookups here.
    return AilosTabelas::CodOcorrenciaToTipo(CodOcorrencia, DARoBoleto().LayoutRemessa());
}

QString TDARoBancoAilos::TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia)
{
    return AilosTabelas::TipoOcorrenciaToCod(TipoOcorrencia, DARoBoleto().LayoutRemessa());
}

QString TDARoBancoAilos::TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia)
{
    return AilosTabelas::TipoOcorrenciaToDescricao(TipoOcorrencia, DARoBoleto().LayoutRemessa());
}

QString TDARoBancoAilos::CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia TipoOcorrencia, int CodMotivo)
{
    return AilosTabelas::CodMotivoRejeicaoToDescricao(TipoOcorrencia, CodMotivo, DARoBoleto().LayoutRemessa());
}

TDARoTipoOcorrencia TDARoBancoAilos::CodOcorrenciaToTipoRemessa(int CodOcorrencia)
{
    // Remittance commands are looked up without the layout, unlike the return occurrences above.
    return AilosTabelas::CodOcorrenciaToTipoRemessa(CodOcorrencia);
}

// ---- CNAB 400 remittance ----

void TDARoBancoAilos::GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa)
{
    const TDARoCedente& ced = Cedente();
    // The fields cover columns 1 to 400, counted from 1 with both ends included and no gap between
    // them. Widening one field means moving its neighbours. The sequence comes from the size of
    // the list, so it is 1 when the header goes into an empty list, as it should.
    Registro r(400);
    r.campo(1, 19, QStringLiteral("01REMESSA01COBRANCA"))
        .brancos(20, 26)
        .codigo(27, 30, QString::number(Inteiro32OuZero(ced.Agencia())))
        .alfa(31, 31, ced.AgenciaDigito())
        .codigo(32, 39, QString::number(Inteiro32OuZero(ced.Conta())))
        .alfa(40, 40, ced.ContaDigito())
        .zeros(41, 46)
        .alfa(47, 76, ced.Nome())
        .alfa(77, 94, IntToStrZero(fpNumero, 3) + fpNome)
        .data(95, 100, DateDays::now(), QStringLiteral("ddmmyy"))
        .num(101, 107, NumeroRemessa, QString::fromUtf8("Número da remessa"))
        .brancos(108, 129)
        .codigo(130, 136, QString::number(Inteiro32OuZero(ced.Convenio())))
        .brancos(137, 394)
        .num(395, 400, ARemessa.size() + 1, QString::fromUtf8("Sequência"));
    ARemessa.append(r.fecharMaiusculasAZ());
}

// Gives the fine in hundredths of a percent. A fine of 2% gives 200, and a fixed fine of 5.00 on a
// title of 250.00 also gives 200.
int64_t TDARoBancoAilos::Multa400(const TDARoTitulo& ATitulo)
{
    const Currency multa = ATitulo.PercentualMulta();
    if (!ATitulo.MultaValorFixo())
        return AmountToCents(multa);
    // An amount of fine written as the percentage of the title it makes.
    const Currency valor = ATitulo.ValorDocumento();
    // Checked before the division below, which a title of zero would break.
    if (valor <= Currency())
        throw EDARoBoleto(QString::fromUtf8("Valor do título: sem valor não há como escrever a multa em percentual"));
    // Both amounts have the same scale, so it cancels out and only the factor of 10000 remains.
    // The product is taken in 128 bits so that large amounts do not overflow. An exact half goes
    // to the even side: 1.00 on 800.00 is 12.5 and becomes 12.
    return int64_t(divRound(__int128(multa.raw()) * 10000, valor.raw(), Rounding::HalfEven));
}

void TDARoBancoAilos::GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sacado = ATitulo.Sacado();

    QString tipoInscricao;
    // The issuer must be a person or a company, otherwise the title is refused. The payer is
    // treated more loosely below, where another kind is written as 00.
    if (ced.TipoInscricao() == pFisica)
        tipoInscricao = QStringLiteral("01");
    else if (ced.TipoInscricao() == pJuridica)
        tipoInscricao = QStringLiteral("02");
    else
        throw EDARoBoleto(QString::fromUtf8("Tipo de inscrição do cedente: só pessoa física ou jurídica"));

    const int carteira = int(InteiroObrigatorio(ATitulo.Carteira()));
    QString caracteristica = QStringLiteral("     ");
    // Only portfolios 11 and 17 carry this mark. The others keep five spaces, the full width of
    // columns 102 to 106.
    if (carteira == 11 || carteira == 17) {
        if (ATitulo.CaracTitulo() == tcVinculada)
            caracteristica = QStringLiteral("02VIN");
        else if (ATitulo.CaracTitulo() == tcDescontada)
            caracteristica = QStringLiteral("04DSC");
        else if (ATitulo.CaracTitulo() == tcVendor)
            caracteristica = QStringLiteral("08VDR");
    }

    const QString comando = AilosTabelas::ComandoRemessa400(ATitulo.OcorrenciaOriginal().Tipo());
    QString instrucao = QStringLiteral("00");
    QString diasProtesto = QStringLiteral("  ");
    const DateDays protesto = ATitulo.DataProtesto();
    // Protest goes out only with commands 01 and 09 and a date strictly after the due date; a
    // title due on the 10th with protest on the 15th gives instruction 06 and 05 days. A protest
    // date equal to the due date leaves 00 and two blanks.
    if ((comando == u"01" || comando == u"09") && !protesto.isNull() && protesto > ATitulo.Vencimento()) {
        instrucao = QStringLiteral("06");
        diasProtesto = ZerosOuInicio(DaysBetween(ATitulo.Vencimento(), protesto), 2);
    } else if (comando == u"02") {
        instrucao = QStringLiteral("44");
    }

    static constexpr CodigoDescricao kEspecies[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"},
                                                    {"LC", "08"}, {"DS", "12"}, {"ND", "13"}};
    QString pessoa = QStringLiteral("00");
    if (sacado.Pessoa() == pFisica)
        pessoa = QStringLiteral("01");
    else if (sacado.Pessoa() == pJuridica)
        pessoa = QStringLiteral("02");

    const QString agencia = QString::number(Inteiro32OuZero(ced.Agencia()));
    const QString conta = QString::number(Inteiro32OuZero(ced.Conta()));
    // Taken before anything is appended. With only the header in the list the title gets 2, and
    // its fine record, if there is one, gets 3.
    const int sequencia = int(aRemessa.size()) + 1;

    Registro r(400);
    r.campo(1, 1, QStringLiteral("7"))
        .campo(2, 3, tipoInscricao)
        .codigo(4, 17, OnlyAlphaNum(ced.CNPJCPF()))
        .codigo(18, 21, agencia)
        .alfa(22, 22, ced.AgenciaDigito())
        .codigo(23, 30, conta)
        .alfa(31, 31, ced.ContaDigito())
        .codigo(32, 38, OnlyNumber(ced.Convenio()))
        .alfa(39, 63, ATitulo.SeuNumero())
        .codigo(64, 80, FormatarNossoNumero(ATitulo))
        .zeros(81, 84)
        .brancos(85, 91)
        .codigo(92, 94, QString::number(StrToIntDef(ced.Modalidade().trimmed(), 0)))
        .zeros(95, 101)
        .campo(102, 106, caracteristica)
        .campo(107, 108, ATitulo.Carteira(), QStringLiteral("Carteira"))
        .campo(109, 110, comando)
        .alfa(111, 120, ATitulo.NumeroDocumento())
        .data(121, 126, ATitulo.Vencimento(), QStringLiteral("ddmmyy"))
        .valor(127, 139, ATitulo.ValorDocumento(), QString::fromUtf8("Valor do título"))
        .campo(140, 142, QStringLiteral("085"))
        .zeros(143, 146)
        .brancos(147, 147)
        .campo(148, 149, DescricaoDoCodigo(kEspecies, QStringView(ATitulo.EspecieDoc()), QStringLiteral("00")))
        .campo(150, 150, ATitulo.Aceite() == atSim ? QStringLiteral("A") : QStringLiteral("N"))
        .data(151, 156, ATitulo.DataDocumento(), QStringLiteral("ddmmyy"))
        .campo(157, 158, instrucao)
        .zeros(159, 160)
        .valor(161, 173, ATitulo.ValorMoraJuros(), QStringLiteral("Valor de mora/juros"))
        .zeros(174, 179)
        .valor(180, 192, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"))
        .zeros(193, 205)
        .valor(206, 218, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"))
        .campo(219, 220, pessoa)
        .codigo(221, 234, OnlyAlphaNum(sacado.CNPJCPF()))
        .alfa(235, 271, sacado.NomeSacado())
        .brancos(272, 274)
        .alfa(275, 314, sacado.Logradouro().trimmed() + QStringLiteral(", ") + sacado.Numero().trimmed())
        .alfa(315, 326, sacado.Bairro().trimmed())
        .alfaEsq(327, 334, OnlyNumber(sacado.CEP()))
        .alfa(335, 349, sacado.Cidade().trimmed())
        .alfa(350, 351, sacado.UF())
        .alfa(352, 391, ATitulo.Mensagem().value(0))
        .campo(392, 393, diasProtesto)
        .brancos(394, 394)
        .num(395, 400, sequencia, QString::fromUtf8("Sequência"));
    QStringList registros{r.fecharMaiusculasAZ()};

    // The fine has no column in the main record, so it travels in a second one, right after its
    // title. A fine of zero writes nothing.
    if (ATitulo.PercentualMulta() > Currency()) {
        Registro m(400);
        m.campo(1, 4, QStringLiteral("5992"))
            .data(5, 10, ATitulo.DataMoraJuros(), QStringLiteral("ddmmyy"))
            .num(11, 22, Multa400(ATitulo), QStringLiteral("Percentual de multa"))
            .brancos(23, 394)
            .num(395, 400, sequencia + 1, QString::fromUtf8("Sequência"));
        registros.append(m.fecharMaiusculasAZ());
    }
    // Both records enter the list together at the end, so an exception while building either one
    // leaves the remittance without half a title.
    aRemessa.append(registros);
}

void TDARoBancoAilos::GerarRegistroTrailler400(QStringList& ARemessa)
{ registros::Trailler400(ARemessa); }

// ---- CNAB 400 return ----

void TDARoBancoAilos::LerRetorno400(const TDARoLinhasRetorno& ARetorno)
{
    // Must come before the size is changed on the next line, and needs a name so that it lives
    // until the method ends, including by exception.
    const TDARoRestauraTamanhosRetorno restaura(*this);
    fpTamanhoMaximoNossoNum = 17;
    TDARoBoleto& boleto = DARoBoleto();
    TDARoCedente& ced = Cedente();
    const LinhaRetorno header(ARetorno.value(0));
    // The default of -1 makes an empty file or a header with no number there fail like one from
    // another bank. Nothing on the slip component has been changed at this point.
    if (header.inteiro(77, 79, -1) != fpNumero)
        throw Exception(MensagemRetornoOutroBanco(boleto.NomeArqRetorno(), fpNome, TDARoRedacaoOutroBanco::Junto));

    const QString ddmmyy = QStringLiteral("DDMMYY");
    const QString agencia = header.aparado(27, 30);
    const QString conta = header.aparado(32, 39);
    const QString codigoCedente = header.texto(41, 46);
    boleto.SetNumeroArquivo(int(StrToInt64Def(codigoCedente, 0)));
    boleto.SetDataArquivo(header.data(95, 100, ddmmyy));

    // Placed before the issuer is overwritten and the list is cleared, so the check still sees the
    // issuer as configured.
    ValidarDadosRetorno(agencia, conta);
    if (boleto.LeCedenteRetorno()) {
        TDARoCedenteDoRetorno dados;
        dados.nome = header.aparado(47, 76);
        dados.agencia = agencia;
        dados.agenciaDigito = header.texto(31, 31);
        dados.conta = conta;
        dados.contaDigito = header.texto(40, 40);
        dados.codigoCedente = codigoCedente;
        TomarCedenteDoRetorno(ced, dados);
    }

    boleto.ListadeBoletos().Clear();
    // Skips the header and the last line, which is taken as the trailer whatever it contains. A
    // file of two lines gives no titles.
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const QString& texto = ARetorno.at(i);
        if (!texto.startsWith(u'7'))
            continue;
        const LinhaRetorno linha(texto);
        TDARoTitulo& t = boleto.CriarTituloNaLista();
        t.SetSeuNumero(linha.texto(39, 63));
        t.SetNumeroDocumento(linha.texto(117, 126));
        const int codigo = int(linha.inteiro(109, 110, 0));
        const TDARoTipoOcorrencia tipo = CodOcorrenciaToTipo(codigo);
        t.OcorrenciaOriginal().SetTipo(tipo);
        if (codigo == 5 || codigo == 6 || codigo == 7 || codigo == 8 || codigo == 15 || codigo == 46) {
            t.SetCodigoLiquidacao(linha.texto(109, 110));
            t.SetCodigoLiquidacaoDescricao(TipoOcorrenciaToDescricao(tipo));
        }
        // Codes 5 to 8 pass through both this block and the one above. The reason must be a number
        // here; the strict read receives the line counted from 1 and a label to identify the
        // field. Code and text are appended in pairs, so equal positions in the two lists belong
        // together.
        if (codigo >= 2 && codigo <= 10) {
            const int motivo = int(InteiroEstrito(linha, int(i) + 1, 87, 88, QString::fromUtf8("Motivo da rejeição")));
            t.MotivoRejeicaoComando().append(linha.texto(87, 88));
            t.DescricaoMotivoRejeicaoComando().append(CodMotivoRejeicaoToDescricao(tipo, motivo));
        }
        t.SetDataOcorrencia(linha.data(111, 116, ddmmyy));
        t.SetVencimento(linha.data(147, 152, ddmmyy));
        t.SetValorDocumento(linha.valor(153, 165));
        t.SetValorIOF(linha.valor(215, 227));
        t.SetValorAbatimento(linha.valor(228, 240));
        t.SetValorDesconto(linha.valor(241, 253));
        t.SetValorRecebido(linha.valor(306, 318));
        t.SetValorMoraJuros(linha.valor(267, 279));
        t.SetValorOutrosCreditos(linha.valor(280, 292));
        t.SetNossoNumero(linha.texto(64, 80));
        t.SetCarteira(linha.texto(107, 108));
        t.SetValorDespesaCobranca(linha.valor(182, 188));
        t.SetValorOutrasDespesas(linha.valor(189, 201));
        // Zeros or blanks mean that no credit date was given, and the title's date is then left
        // untouched.
        if (linha.inteiro(176, 181, 0) != 0)
            t.SetDataCredito(linha.data(176, 181, ddmmyy));
    }
}

// Both bank identifiers use the same factory, and each call creates a new strategy tied to the
// bank it receives. Either choice therefore behaves the same, with number 85 and the name AILOS.
void RegistrarAilos()
{
    const auto fabrica = [](TDARoBanco& banco) { return std::make_unique<TDARoBancoAilos>(banco); };
    RegistrarBanco(cobBancoCECRED, fabrica);
    RegistrarBanco(cobBancoAilos, fabrica);
}

} // namespace orlavo
