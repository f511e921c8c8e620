// HSBC code tables and its CNAB 400 and CNAB 240 return readers.
#include "slips/banks/DARoBancoHSBC.h"

#include "platform/SlipText.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

#include <utility>

namespace orlavo {

namespace HSBCTabelas {

namespace {

// Return codes read; 33 and 99 have no text of their own (their types give
// back 22 and 03).
constexpr CodigoOcorrencia kOcorrencias[] = {
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {6, toRetornoLiquidado, "06-Liquidação normal"},
    {9, toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo"},
    {10, toRetornoBaixadoInstAgencia, "10-Baixado conforme instruções da Agência"},
    {11, toRetornoTituloEmSer, "11-Em Ser - Arquivo de Títulos pendentes"},
    {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {15, toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {16, toRetornoLiquidado, "16-Titulo Pago em Cheque - Vinculado"},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após baixa ou Título não registrado"},
    {18, toRetornoAcertoDepositaria, "18-Acerto de Depositária"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {21, toRetornoAcertoControleParticipante, "21-Acerto do Controle do Participante"},
    {22, toRetornoRecebimentoInstrucaoAlterarDados, "22-Titulo com Pagamento Cancelado"},
    {23, toRetornoEncaminhadoACartorio, "23-Entrada do Título em Cartório"},
    {24, toRetornoEntradaRejeitaCEPIrregular, "24-Entrada rejeitada por CEP Irregular"},
    {27, toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
    {28, toRetornoDebitoTarifas, "28-Débito de tarifas/custas"},
    {29, toRetornoOcorrenciasDoSacado, "29-Ocorrências do Sacado"},
    {30, toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Outros Dados Rejeitados"},
    {31, toRetornoLiquidadoPorConta, "31-Liquidação normal em Cheque/Compensação/Banco Correspondente"},
    {32, toRetornoComandoRecusado, "32-Instrução Rejeitada"},
    {33, toRetornoRecebimentoInstrucaoAlterarDados},
    {34, toRetornoRetiradoDeCartorio, "34-Retirado de Cartório e Manutenção Carteira"},
    {35, toRetornoDesagendamentoDebitoAutomatico, "35-Desagendamento do débito automático"},
    {38, toRetornoLiquidadoSemRegistro, "38-Liquidação de título não registrado - em dinheiro"},
    {99, toRetornoRegistroRecusado},
};

// Type to code: the first row of each type above, and the cheque payment.
constexpr CodigoOcorrencia kCodigosDosTipos[] = {
    {13, toRetornoAbatimentoCancelado}, {12, toRetornoAbatimentoConcedido},
    {21, toRetornoAcertoControleParticipante}, {18, toRetornoAcertoDepositaria},
    {30, toRetornoAlteracaoOutrosDadosRejeitada}, {10, toRetornoBaixadoInstAgencia},
    {9, toRetornoBaixadoViaArquivo}, {27, toRetornoBaixaRejeitada}, {32, toRetornoComandoRecusado},
    {28, toRetornoDebitoTarifas}, {35, toRetornoDesagendamentoDebitoAutomatico},
    {23, toRetornoEncaminhadoACartorio}, {24, toRetornoEntradaRejeitaCEPIrregular}, {6, toRetornoLiquidado},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro}, {15, toRetornoLiquidadoEmCartorio},
    {31, toRetornoLiquidadoPorConta}, {38, toRetornoLiquidadoSemRegistro}, {29, toRetornoOcorrenciasDoSacado},
    {22, toRetornoRecebimentoInstrucaoAlterarDados}, {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto}, {3, toRetornoRegistroRecusado},
    {34, toRetornoRetiradoDeCartorio}, {11, toRetornoTituloEmSer}, {16, toRetornoTituloPagoEmCheque},
    {14, toRetornoVencimentoAlterado},
};


// Species letters to the two-digit codes of the remittance detail. The codes are not consecutive
// (03 is followed by 05, 10 by 98), so a new species needs its own row and cannot be derived from
// its neighbours.
constexpr CodigoDescricao kEspecies[] = {
    {"DP", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"SD", "08"}, {"CE", "09"}, {"DS", "10"}, {"PD", "98"},
};

} // namespace

// Several codes share one type, so reading and writing back does not always give the same code: 16
// is read as toRetornoLiquidado, and that type turns back into "06". Code 0 has no row and gives
// the fallback type.
TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo)
{
    return TipoDoCodigo(kOcorrencias, codigo, toRetornoOutrasOcorrencias);
}

// Uses the second table because the first cannot be reversed: it has no row for
// toRetornoTituloPagoEmCheque, which must give "16", and it lists some types twice.
QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo)
{
    return CodigoDoTipo(kCodigosDosTipos, tipo, QStringLiteral("02"));
}

// Goes from type to code and from code to text, so the fallback code brings its text along: a type
// without a row becomes "02", then 2, then "02-Entrada Confirmada". A cheque payment gives 16 and
// that row's text.
QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo)
{
    return DescricaoDaOcorrencia(kOcorrencias, TipoOcorrenciaToCod(tipo).toInt());
}

// Shares its table with CodOcorrenciaToTipoRemessa, so a command added there works in both
// directions.
QString ComandoRemessa(TDARoTipoOcorrencia tipo)
{
    return CodigoDoTipo(ComandosRemessa400Comuns(), tipo, QStringLiteral("01"));
}

TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo)
{
    return TipoDoCodigo(ComandosRemessa400Comuns(), codigo, toRemessaRegistrar);
}

// The lookup ignores blanks around the species, but the fallback is the untouched text: " DP "
// gives "01", while an unknown "XX " comes back with its blank.
QString EspecieRemessa(const QString& especie)
{
    return DescricaoDoCodigo(kEspecies, QStringView(especie.trimmed()), especie);
}

} // namespace HSBCTabelas

namespace {

// Marks a return read for the strategy's our-number width, also when it fails.
class LendoRetorno {
public:
    // Raises the flag and keeps its former value in one step. Restoring that value, instead of
    // plain false, leaves an outer read still marked if two guards ever overlap.
    explicit LendoRetorno(bool& flag) : fFlag(flag), fAntes(std::exchange(flag, true)) {}
    // Runs on each way out of a reader, including the exceptions thrown for a file of another bank
    // or assignor, so the wide our-number limit does not leak into normal use of the strategy.
    ~LendoRetorno() { fFlag = fAntes; }
    // A copy would lower the flag when it dies, while the original guard's read is still going on.
    LendoRetorno(const LendoRetorno&) = delete;
    LendoRetorno& operator=(const LendoRetorno&) = delete;

private:
    // A reference to the strategy's own flag, which therefore has to outlive the guard; the
    // readers meet this by keeping the guard as a local variable.
    bool& fFlag;
    bool fAntes;
};

// Builds the three-part text of a mismatch, with carriage returns between the parts. The callers
// pass the configured assignor's value as the first value and the file's value as the second.
QString Divergencia(const char* campo, const QString& informado, const QString& esperado)
{
    return QString::fromUtf8(campo) + QStringLiteral("\r\rInformado = ") + informado + QStringLiteral("\rEsperado = ") +
           esperado;
}

} // namespace

// ---- CNAB 400 return ----

void TDARoBancoHSBC::LerRetorno400(const TDARoLinhasRetorno& ARetorno)
{
    const LendoRetorno lendo(fLendoRetorno);
    TDARoBoleto& boleto = DARoBoleto();
    TDARoCedente& ced = Cedente();
    const LinhaRetorno header(ARetorno.value(0));

    // The fallback -1 cannot equal the bank's number, so a header whose positions 77-79 hold no
    // number is refused just like one of another bank.
    if (header.inteiro(77, 79, -1) != fpNumero)
        throw Exception(MensagemRetornoOutroBanco(boleto.NomeArqRetorno(), fpNome));

    // This one header text selects the layout for the rest of the read: where the our-number
    // stands, and whether the credit date comes from the header or from each title.
    const bool cnr = header.aparado(12, 26) == u"COBRANCA CNR";
    const QString agencia = header.aparado(28, 31);
    const QString conta = header.aparado(38, 42);
    const QString digitoConta = header.texto(43, 44);
    const QString nome = header.aparado(47, 76);
    const QString codigoCedente = header.texto(109, 119);
    const LinhaRetorno primeira(ARetorno.value(1));
    // The inscription is read from the line after the header. Type 11 takes the 11 characters at
    // 7-17, type 14 the 14 characters at 4-17; with any other type the document stays empty and
    // its comparison below is skipped.
    const int64_t tipoDocumento = primeira.inteiro(2, 3, 0);
    QString documento;
    if (tipoDocumento == 11)
        documento = primeira.texto(7, 17);
    else if (tipoDocumento == 14)
        documento = primeira.texto(4, 17);

    boleto.SetNumeroArquivo(int(header.inteiro(389, 393, 0)));
    boleto.SetDataArquivo(header.data(95, 100, QStringLiteral("DDMMYY")));
    if (!cnr)
        boleto.SetDataCreditoLanc(header.data(120, 125, QStringLiteral("DDMMYY")));

    // The file is compared with the configured assignor just when that assignor is to be kept.
    // When it is to be replaced by the file's, a difference is expected and the checks would block
    // it.
    if (!boleto.LeCedenteRetorno()) {
        if (!documento.isEmpty() && documento != OnlyAlphaNum(ced.CNPJCPF()))
            throw Exception(QStringLiteral("CNPJ\\CPF do arquivo inválido"));
        // Compared as numbers, so leading zeros do not count: 00000012345 matches 12345. The
        // different fallbacks, -1 for the file and 0 for the assignor, stop an unreadable field
        // from matching an empty code.
        if (header.inteiro(109, 119, -1) != StrToInt64Def(OnlyNumber(ced.CodigoCedente()), 0))
            throw Exception(Divergencia("Cedente do arquivo inválido", OnlyNumber(ced.CodigoCedente()), codigoCedente));
        // Unlike the code and the account, the agency is compared as text, so a leading zero
        // counts: "0123" and "123" differ.
        if (agencia != OnlyNumber(ced.Agencia()))
            throw Exception(Divergencia("Agencia do arquivo inválido", OnlyNumber(ced.Agencia()), agencia));
        // An unreadable account in the file becomes -1 and an unreadable configured one 0, so the
        // two cannot match by accident. The message raises the -1 to 0 before showing it.
        const int64_t contaArquivo = StrToInt64Def(conta, -1);
        const int64_t contaCedente = StrToInt64Def(ced.Conta(), 0);
        if (contaArquivo != contaCedente)
            throw Exception(Divergencia("Conta do arquivo inválido", QString::number(contaCedente),
                                        QString::number(std::max<int64_t>(contaArquivo, 0))));
    }

    ced.SetTipoInscricao(tipoDocumento == 11 ? pFisica : pJuridica);
    // The file's identification replaces the assignor's only when asked.
    if (boleto.LeCedenteRetorno()) {
        TDARoCedenteDoRetorno dados{
            .nome = nome, .agencia = agencia, .agenciaDigito = QString(), .conta = conta, .contaDigito = digitoConta};
        // For a CNR file the document is not handed over and the field keeps its default.
        if (!cnr)
            dados.cnpjCpf = documento;
        TomarCedenteDoRetorno(ced, dados);
    }

    // Cleared after the checks, so a refused file leaves the titles loaded before in place. The
    // file number and dates are already set by then.
    boleto.ListadeBoletos().Clear();
    // Skips the header and the last line: with five lines, i runs over 1, 2 and 3. Writing the
    // limit as i + 1 < size also gives no pass for an empty list, with no subtraction to go below
    // zero.
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const QString& texto = ARetorno.at(i);
        if (!texto.startsWith(u'1'))
            continue;
        const int numeroLinha = int(i) + 1;
        const LinhaRetorno linha(texto);
        TDARoTitulo& t = boleto.CriarTituloNaLista();
        t.SetCarteira(linha.texto(108, 108));
        // The two wallets place the our-number differently: 13 characters at 63-75 for CNR, 11 at
        // 127-137 for CSB. The latter exceeds the 5 that a CSB title has outside a return, which
        // is why the flag is up during the read.
        if (cnr) {
            t.SetNossoNumero(linha.texto(63, 75));
            // A zeroed field means no credit yet, so the date is left unset instead of being read
            // from zeros.
            if (linha.inteiro(83, 88, 0) != 0)
                t.SetDataCredito(linha.data(83, 88, QStringLiteral("DDMMYY")));
            t.SetSeuNumero(linha.texto(117, 122));
        } else {
            t.SetSeuNumero(linha.texto(38, 62));
            t.SetNossoNumero(linha.texto(127, 137));
        }
        // The number is kept beside the type because the reasons below need both, and different
        // codes, such as 3 and 99, end in the same type.
        const int ocorrencia = CodigoDoisCaracteresEstrito(linha, numeroLinha, 109, QString::fromUtf8("Código da ocorrência"));
        t.OcorrenciaOriginal().SetTipo(CodOcorrenciaToTipo(ocorrencia));
        t.SetDataOcorrencia(linha.data(111, 116, QStringLiteral("DDMMYY")));
        t.SetNumeroDocumento(linha.texto(117, 126));
        t.SetVencimento(linha.data(147, 152, QStringLiteral("DDMMYY")));
        t.SetValorDocumento(linha.valor(153, 165));
        t.SetValorDespesaCobranca(linha.valor(176, 188));
        t.SetValorAbatimento(linha.valor(228, 240));
        t.SetValorDesconto(linha.valor(241, 253));
        t.SetValorRecebido(linha.valor(254, 266));
        t.SetValorMoraJuros(linha.valor(267, 279));
        // No positions are read for these three amounts, so they are set to zero explicitly.
        t.SetValorIOF(Currency());
        t.SetValorOutrasDespesas(Currency());
        t.SetValorOutrosCreditos(Currency());

        const TDARoTipoOcorrencia tipo = t.OcorrenciaOriginal().Tipo();
        LerCincoMotivos400Estrito(linha, numeroLinha, ocorrencia, kPrimeiroMotivoSempre400, t,
                                  [&](int motivo) { return CodMotivoRejeicaoToDescricao(tipo, motivo); });
    }
}

// ---- CNAB 240 return ----

void TDARoBancoHSBC::LerRetorno240(const TDARoLinhasRetorno& ARetorno)
{
    const LendoRetorno lendo(fLendoRetorno);
    TDARoBoleto& boleto = DARoBoleto();
    TDARoCedente& ced = Cedente();
    const LinhaRetorno header(ARetorno.value(0));
    // The second line is the lot header. It supplies the inscription and the credit date, which
    // the file header is not asked for.
    const LinhaRetorno lote(ARetorno.value(1));

    if (header.trecho(1, 3) != u"399")
        throw Exception(MensagemRetornoOutroBanco(boleto.NomeArqRetorno(), fpNome));

    const QString agencia = header.aparado(53, 57);
    const QString conta = header.aparado(59, 70);
    const QString digitoConta = header.texto(71, 71);
    const QString nome = header.aparado(73, 102);
    const bool pessoaFisica = lote.trecho(18, 18) == u"1";
    // The document field is 15 wide and filled on the left. A company keeps the last 14 characters
    // of 19-33, a person the 11 at 23-33.
    const QString documento = pessoaFisica ? lote.aparado(23, 33).right(11) : lote.aparado(19, 33).right(14);
    boleto.SetDataArquivo(header.data(144, 151, QStringLiteral("DDMMYYYY")));
    boleto.SetNumeroArquivo(int(header.inteiro(158, 163, 0)));
    // The test covers six of the eight date digits, day, month and the first two of the year,
    // which is enough to tell a zeroed field from a date.
    if (lote.inteiro(200, 205, 0) != 0)
        boleto.SetDataCreditoLanc(lote.data(200, 207, QStringLiteral("DDMMYYYY")));

    // Runs before the assignor is replaced and the list cleared, so it compares against the
    // configured data. The account goes in with its digit attached, the same form used below as
    // the assignor code.
    ValidarDadosRetorno(agencia, conta + digitoConta, true, documento);

    if (boleto.LeCedenteRetorno()) {
        TomarCedenteDoRetorno(ced, {.cnpjCpf = documento,
                                    .codigoCedente = conta + digitoConta,
                                    .nome = nome,
                                    .agencia = agencia,
                                    .agenciaDigito = QStringLiteral("0"),
                                    .conta = conta,
                                    .contaDigito = digitoConta});
        ced.SetTipoInscricao(pessoaFisica ? pFisica : pJuridica);
    }

    boleto.ListadeBoletos().Clear();
    // The title opened by the latest T segment. A U segment has no title identification read from
    // it and belongs to the T before it; one that arrives before any T is ignored.
    TDARoTitulo* atual = nullptr;
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const LinhaRetorno linha(ARetorno.at(i));
        const QStringView segmento = linha.trecho(14, 14);
        if (segmento == u"T") {
            TDARoTitulo& t = boleto.CriarTituloNaLista();
            atual = &t;
            // An unreadable code falls back to 0, which has no row in the table and therefore
            // becomes toRetornoOutrasOcorrencias.
            t.OcorrenciaOriginal().SetTipo(CodOcorrenciaToTipo(int(linha.inteiro(16, 17, 0))));
            t.SetCarteira(linha.texto(58, 58));
            t.SetNossoNumero(linha.texto(38, 50));
            t.SetNumeroDocumento(linha.texto(59, 73));
            t.SetSeuNumero(linha.aparado(59, 73));
            t.SetVencimento(linha.data(74, 81, QStringLiteral("DDMMYYYY")));
            t.SetValorDocumento(linha.valor(82, 96));
            const int64_t banco = linha.inteiro(97, 99, -1);
            // A bank of 000 is taken as this bank, 399. The fallback -1 is stored as it is, so an
            // unreadable field stays distinct from it.
            t.Liquidacao().SetBanco(banco == 0 ? 399 : int(banco));
            t.Liquidacao().SetAgencia(linha.texto(100, 104));
            t.Liquidacao().SetOrigem(QString());
            t.Liquidacao().SetFormaPagto(QString());
            t.SetValorDespesaCobranca(linha.valor(199, 213));
            t.SetCodigoLiquidacao(linha.texto(214, 223));
            const TDARoTipoOcorrencia tipo = t.OcorrenciaOriginal().Tipo();
            // The reasons arrive as text here and are turned into numbers for the table; one that
            // is not numeric is looked up as 0.
            LerMotivosSegmentoT(linha, t, [&](const QString& motivo) {
                return CodMotivoRejeicaoToDescricao(tipo, StrToIntDef(motivo, 0));
            });
        } else if (segmento == u"U" && atual) {
            TDARoTitulo& t = *atual;
            LerValoresSegmentoU(linha, t, TDARoValorPagoSegmentoU::PagoERecebido);
            // Both dates are set just when their field is not zeroed, so a U segment without them
            // leaves the title's dates as they were.
            if (linha.inteiro(138, 143, 0) != 0)
                t.SetDataOcorrencia(linha.data(138, 145, QStringLiteral("DDMMYYYY")));
            if (linha.inteiro(146, 151, 0) != 0)
                t.SetDataCredito(linha.data(146, 153, QStringLiteral("DDMMYYYY")));
        }
    }
}

} // namespace orlavo
