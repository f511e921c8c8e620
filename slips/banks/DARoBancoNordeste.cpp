// Banco do Nordeste strategy: bank data, slip fields, code tables, the CNAB
// 400 remittance and the CNAB 400 return.
#include "slips/banks/DARoBancoNordeste.h"

#include "platform/CalcDigito.h"
#include "platform/SlipText.h"
#include "slips/banks/DARoMotivosRejeicaoComuns.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBancoRegistro.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

#include <iterator>

namespace orlavo {

namespace {

// Converts titles to slip fields and CNAB 400 remittance records for bank 4, and CNAB 400 return
// lines back to titles. A remittance grows in one string list: GerarRegistroHeader400 first, one
// GerarRegistroTransacao400 per title, then GerarRegistroTrailler400. Details and trailer number
// themselves from the list size, so that order matters. The digit from CalcularDigitoVerificador
// feeds the printed number, the barcode and the detail alike. LerRetorno400 checks the file's bank
// and assignor data before it rebuilds the title list, then takes occurrence types from the table
// here and rejection texts from the flag columns.
constexpr CodigoOcorrencia kOcorrencias[] = {
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {4, toRetornoAlteracaoUsoCedente, "04-Alteraçao"},
    {6, toRetornoLiquidado, "06-Liquidação normal"},
    {7, toRetornoLiquidadoPorConta, "07-Pagamento por Conta"},
    {8, toRetornoLiquidadoEmCartorio, "08-Liquidação em Cartório"},
    {9, toRetornoBaixaSimples, "09-Baixa Simples"},
    {10, toRetornoBaixaPorProtesto, "10-Devolvido/Protestado"},
    {11, toRetornoTituloEmSer, "11-Titulo em Ser"},
    {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {15, toRetornoBaixaAutomatica, "15-Baixa Automática"},
    {18, toRetornoAcertoDepositaria, "18-Acerto de Depositária"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirmação de Sustar Protesto"},
    {21, toRetornoAcertoControleParticipante, "21-Acerto do Controle do Participante"},
    {22, toRetornoAlteracaoSeuNumero, "22-Alteração de Seu Número"},
    {51, toRetornoRegistroRecusado, "51-Entrada Rejeitada"},
};

// Wallet to operation type, read through CarteiraToTipoOperacao for both the printed wallet and
// the barcode. Two wallets can share a type ("01" and "04" both give "21"), so the wallet can't be
// recovered from the type.
constexpr CodigoDescricao kOperacoes[] = {
    {"01", "21"}, {"02", "41"}, {"04", "21"}, {"05", "41"}, {"06", "31"}, {"I", "51"},
};

// Document kind to the two-digit code of detail columns 148-149. A kind outside the table is
// written as the title holds it.
constexpr CodigoDescricao kEspecies[] = {
    {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"}, {"ND", "11"}, {"DS", "12"},
};

// Texts of the rejection flag columns 280 to 356.
constexpr const char* kMotivosColuna[] = {
    "01-Falta valor do IOC.",
    "02-Não permite desconto/ abatimento.",
    "03-Código do serviço inválido",
    "04-Novo vencimento igual/ menor que o da entrada.",
    "05-Novo vencimento igual ao do Título.",
    "06-Espécie Documento Inválida.",
    "07-Espécie Documento Inexistente.",
    "08-Tipo Operação Inválida.",
    "09-Tipo Operação Inexistente.",
    "10-Contrato Proibido para esta Carteira.",
    "11-Falta Número do Contrato.",
    "12-Proibido Informar Tipo de Conta.",
    "13-Tipo de Conta do Contrato Inexistente.",
    "14-Dígito de Contrato não confere.",
    "15-Contrato Inexistente.",
    "16-Data de Emissão Inválida.",
    "17-Falta Valor do Título.",
    "18-Vencimento Inválido.",
    "19-Data Vencimento Anterior a Emissão.",
    "20-Falta Vencimento Desconto.",
    "21-Data Desconto Inválida.",
    "22-Data Desconto Posterior ao Vencimento.",
    "23-Falta Valor Desconto.",
    "24-Falta Mora-1-Dia.",
    "25-Banco/Agência Cobrador Inexistente.",
    "26-BCO/AGE Cobrador não Cadastrado.",
    "27-Código Pessoa Inválido.",
    "28-Falta CEP, Banco e Agência Cobrador.",
    "29-Falta Nome Sacado.",
    "30-Falta Endereço.",
    "31-Falta Cidade.",
    "32-Falta Estado.",
    "33-Estado Inválido.",
    "34-Falta CPF/ CGC do Sacado.",
    "35-Falta numeração - Bloquete emitido.",
    "36-Título Pré-Numerado já Existente.",
    "37-Dígito do Título Não Confere.",
    "38-Proibido Protestar.",
    "39-Proibido título pré-numerado p/ Correspondente.",
    "40-Dígito Cliente/ Contrato com Erro.",
    "41-Dígito Nosso Número com Erro.",
    "42-Título Inexistente.",
    "43-Título Liquidado.",
    "44-Título Não Pode Ser Baixado.",
    "45-Valor Nominal Incorreto.",
    "46-Proibido Taxa – Multa p/ Correspondente.",
    "47-Falta Tipo de Conta do Contrato.",
    "48-Tipo de Conta Inexistente.",
    "49-Dígito Contrato Não Confere.",
    "50-Dígito do Título Não Confere.",
    "51-Título Inexistente ou Liquidado.",
    "52-Valor Abatimento Inválido.",
    "53-Data Vencimento Inválida.",
    "54-Estado Inválido.",
    "55-Falta Tipo de Pessoa P/ Alteração de CGC/ CPF.",
    "56-CPF/ CGC com Erro.",
    "57-Data Emissão Inválida.",
    "58-Data Vencimento Desconto Inválida.",
    "59-Aceite Inválido para Espécie Documento.",
    "60-Não Aceite Inválido para Espécie Documento.",
    "61-Banco/ Agência Cobrador Inválido.",
    "62-Limite Operacional Não Cadastrado.",
    "63-Título já em situação de protesto.",
    "64-Proibido alterar vencimento título descontado.",
    "65-Proibido informar nosso número p/ cod. carteira.",
    "66-Falta vencimento desconto-2.",
    "67-Data desconto-2 inválida.",
    "68-Data desconto-2 posterior ao vencimento.",
    "69-Falta valor desconto-2.",
    "70-Data vencimento desconto-2 inválida.",
    "71-IOC maior que valor do título.",
    "72-CEP não pertence ao Estado.",
    "73-Seu número já existente.",
    "74-Moeda Inválida para o tipo de Operação.",
    "75-Moeda inexistente.",
    "76-Nosso número/ dígito com erro.",
    "77-Dias vencidos superior ao prazo de devolução.",
};

// Column of the first text in kMotivosColuna. The texts follow the columns one by one, 77 of them
// from 280 to 356, so inserting or removing one shifts the meaning of the columns after it.
constexpr int kPrimeiraColuna = 280;

// One character, "0" when empty.
QString PrimeiroOuZero(const QString& texto) { return texto.isEmpty() ? QStringLiteral("0") : texto.left(1); }

// The fine as a whole percentage: a fixed amount becomes its percentage of
// the slip value; the fraction is dropped.
int64_t PercentualMultaInteiro(const TDARoTitulo& t)
{
    // Integer division by the scale cuts the fraction: 2.50% becomes 2.
    if (!t.MultaValorFixo())
        return t.PercentualMulta().raw() / Currency::Scale;
    // A slip value of zero or less gives no percentage, and this test also keeps the division
    // below from dividing by zero.
    if (!(t.ValorDocumento() > Currency()))
        return 0;
    // Both amounts carry the same scale, so it cancels out. A fine of 5.00 on 150.00 gives 500 /
    // 150 = 3. The product is formed in 128 bits so that a large amount times 100 can't overflow
    // before the division.
    return int64_t(__int128(t.PercentualMulta().raw()) * 100 / t.ValorDocumento().raw());
}

// Gives the character of detail column 108 from two facts about the assignor: the kind of title
// and who issues the slip.
QString IndicadorCarteira(const TDARoCedente& ced)
{
    const bool bancoEmite = ced.ResponEmissao() == tbBancoEmite;
    switch (ced.CaracTitulo()) {
    case tcSimples: return bancoEmite ? QStringLiteral("1") : QStringLiteral("4");
    case tcVinculada: return bancoEmite ? QStringLiteral("2") : QStringLiteral("5");
    // Other kinds of title give "I" whoever issues the slip.
    default: return QStringLiteral("I");
    }
}

// Fills detail columns 157-160 with two instructions of two digits each. Instructions "5" and
// empty give "0500": the empty one still takes its two zeros, so the second can't slide into the
// place of the first.
QString Instrucoes(const TDARoTitulo& t)
{
    const QString um = t.Instrucao1().trimmed();
    const QString dois = t.Instrucao2().trimmed();
    if (um.isEmpty() && dois.isEmpty())
        return QStringLiteral("0000");
    return PadLeft(um, 2, u'0') + PadLeft(dois, 2, u'0');
}

} // namespace

TDARoBancoNordeste::TDARoBancoNordeste(TDARoBanco& AOwner) : TDARoBancoClass(AOwner)
{
    // These sizes have to agree with the fixed layouts below. The barcode field adds the
    // our-number without padding and counts on 7 digits, and LerRetorno400 works out where agency
    // and account end from fpTamanhoAgencia and fpTamanhoConta.
    fpDigito = 3;
    fpNome = QStringLiteral("Banco do Nordeste");
    fpNumero = 4;
    fpTamanhoMaximoNossoNum = 7;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 7;
    fpTamanhoCarteira = 2;
}

// ---- Slip fields ----

QString TDARoBancoNordeste::CalcularDigitoVerificador(TDARoTitulo& ATitulo)
{
    // The calculator comes by reference and is set up again on each call: standard settings first,
    // then 8 as the final multiplier, then the number. The digit may be read only after Calcular.
    TDARoCalcDigito& modulo = Modulo();
    modulo.CalculoPadrao();
    modulo.MultiplicadorFinal = 8;
    modulo.Documento = ATitulo.NossoNumero();
    modulo.Calcular();
    return QString::number(modulo.DigitoFinal());
}

QString TDARoBancoNordeste::MontarCampoNossoNumero(TDARoTitulo& ATitulo)
{
    // The number is printed as stored, without padding, and the digit is worked out again rather
    // than taken from the title.
    return ATitulo.NossoNumero() + u'-' + CalcularDigitoVerificador(ATitulo);
}

QString TDARoBancoNordeste::MontarCampoCodigoCedente(TDARoTitulo&)
{
    const TDARoCedente& ced = Cedente();
    return ced.Agencia() + QStringLiteral(" / ") + ced.Conta() + u'-' + ced.ContaDigito();
}

// The slip shows the operation type in place of the wallet: wallet "01" prints as "21".
QString TDARoBancoNordeste::MontarCampoCarteira(TDARoTitulo& ATitulo) { return CarteiraToTipoOperacao(ATitulo.Carteira()); }

QString TDARoBancoNordeste::CarteiraToTipoOperacao(const QString& carteira)
{
    // The last argument is the fallback, so an unlisted wallet comes back unchanged.
    return DescricaoDoCodigo(kOperacoes, QStringView(carteira), carteira);
}

QString TDARoBancoNordeste::DefineCampoLivreCodigoBarras(TDARoTitulo& ATitulo)
{
    const TDARoCedente& ced = Cedente();
    // The parts add up to the 25 positions of the free field: 4 + 7 + 1 + 7 + 1 + 2 + 3. Agency
    // 16, account 1193 with digit 2, number 0000053 and wallet "01" give "0016", "0001193", "2",
    // "0000053", its digit, "21" and "000". The our-number has to arrive with its seven digits,
    // because nothing pads it here.
    return PadLeft(OnlyNumber(ced.Agencia()), 4, u'0') + PadLeft(OnlyNumber(ced.Conta()), 7, u'0') +
           PrimeiroOuZero(ced.ContaDigito()) + ATitulo.NossoNumero() + CalcularDigitoVerificador(ATitulo) +
           PadLeft(CarteiraToTipoOperacao(ATitulo.Carteira()), 2, u'0') + QStringLiteral("000");
}

// Without an account digit the slip would print "-" while the barcode
// carries "0": such a slip is refused.
QString TDARoBancoNordeste::MontarCodigoBarras(TDARoTitulo& ATitulo)
{
    // The test stands before the base class builds the code, since PrimeiroOuZero in
    // DefineCampoLivreCodigoBarras would quietly turn the empty digit into "0".
    if (Cedente().ContaDigito().isEmpty())
        throw EDARoBoleto(QString::fromUtf8("Dígito da conta (ContaDigito) não informado para o código de barras"));
    return TDARoBancoClass::MontarCodigoBarras(ATitulo);
}

// ---- Code tables ----

TDARoTipoOcorrencia TDARoBancoNordeste::CodOcorrenciaToTipo(int CodOcorrencia)
{
    // A code missing from the table, such as 3, becomes the type for other occurrences, so an
    // unknown code doesn't stop the reading of a return.
    return TipoDoCodigo(kOcorrencias, CodOcorrencia, toRetornoOutrasOcorrencias);
}

QString TDARoBancoNordeste::TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia)
{
    // A type outside the table gives "02", so going from code to type and back doesn't return the
    // same code for unlisted ones.
    return CodigoDoTipo(kOcorrencias, TipoOcorrencia, QStringLiteral("02"));
}

QString TDARoBancoNordeste::TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia)
{
    // The description is found through the code, which means it shares the "02" fallback: an
    // unlisted type gets the text of code 2.
    return DescricaoDaOcorrencia(kOcorrencias, TipoOcorrenciaToCod(TipoOcorrencia).toInt());
}

QString TDARoBancoNordeste::CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia TipoOcorrencia, int CodMotivo)
{
    // Serves callers that hold a numeric reason. LerRetorno400 doesn't come through here, because
    // its reasons are flags found by column in MotivoRejeicaoColuna.
    return MotivoRejeicaoComum(TipoOcorrencia, CodMotivo);
}

TDARoTipoOcorrencia TDARoBancoNordeste::CodOcorrenciaToTipoRemessa(int CodOcorrencia)
{
    // A command outside the common table is taken as a registration.
    return TipoDoCodigo(ComandosRemessa400Comuns(), CodOcorrencia, toRemessaRegistrar);
}

QString TDARoBancoNordeste::MotivoRejeicaoColuna(int coluna)
{
    // Column 280 gives index 0 and text "01", column 356 gives index 76 and text "77". A column on
    // either side of that range gives an empty string.
    const int indice = coluna - kPrimeiraColuna;
    if (indice < 0 || indice >= int(std::size(kMotivosColuna)))
        return {};
    return QString::fromUtf8(kMotivosColuna[indice]);
}

// The generic CNAB 240 reader reads the other amounts of segment U; the
// amount the payer paid is at 78-92.
void TDARoBancoNordeste::DefineCanalLiquidacaoRetorno240(const QString& ALinha, TDARoTitulo& ATitulo)
{
    // Positions count from 1 and include both ends, so this reads 15 characters.
    ATitulo.SetValorPago(LinhaRetorno(ALinha).valor(78, 92));
}

// ---- CNAB 400 remittance ----

void TDARoBancoNordeste::Anexar(Registro& registro, QStringList& remessa)
{
    // The header, detail and trailer writers all end here, so a change to how a record is closed
    // reaches the three of them.
    remessa.append(registro.fecharMaiusculasAZ());
}

void TDARoBancoNordeste::GerarRegistroHeader400(int, QStringList& ARemessa)
{
    const TDARoCedente& ced = Cedente();
    // The header is number 1 and is appended, not put in place of what the list holds. The list
    // should be empty at this point, or the records after it, numbered from the list size, won't
    // follow on from 1.
    fSequenciaRegistro = 1;
    Registro r(400);
    // The fields cover columns 1 to 400 without a gap, so widening one means moving its
    // neighbours. Bank number, agency, account, digit, name and date stand in the same columns
    // that LerRetorno400 reads from a return header.
    r.campo(1, 11, QStringLiteral("01REMESSA01"))
        .alfa(12, 26, QStringLiteral("COBRANCA"))
        .codigo(27, 30, OnlyNumber(ced.Agencia()))
        .zeros(31, 32)
        .codigo(33, 39, OnlyNumber(ced.Conta()))
        .campo(40, 40, PrimeiroOuZero(ced.ContaDigito()))
        .brancos(41, 46)
        .alfa(47, 76, ced.Nome())
        .num(77, 79, fpNumero)
        .alfa(80, 94, QStringLiteral("B. DO NORDESTE"))
        .data(95, 100, DateDays::now(), QStringLiteral("ddmmyy"))
        .brancos(101, 394)
        .num(395, 400, fSequenciaRegistro, QStringLiteral("Sequência do registro"));
    Anexar(r, ARemessa);
}

void TDARoBancoNordeste::GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sacado = ATitulo.Sacado();
    // Taken before the record is appended: with just the header in the list the first detail gets
    // 2. One detail is one line here, so the number matches the line's place in the file.
    fSequenciaRegistro = int(aRemessa.size()) + 1;

    // "99" stays for a payer who is neither a natural nor a legal person.
    QString tipoSacado = QStringLiteral("99");
    if (sacado.Pessoa() == pFisica)
        tipoSacado = QStringLiteral("01");
    else if (sacado.Pessoa() == pJuridica)
        tipoSacado = QStringLiteral("02");

    Registro r(400);
    // Agency and account pass through a number first, which drops punctuation and leading zeros
    // and turns an empty value into "0"; the field then sets the width. An occurrence type without
    // a remittance command is sent as "01".
    r.campo(1, 1, QStringLiteral("1"))
        .brancos(2, 17)
        .codigo(18, 21, QString::number(StrToInt64Def(OnlyNumber(ced.Agencia()), 0)))
        .zeros(22, 23)
        .codigo(24, 30, QString::number(StrToInt64Def(OnlyNumber(ced.Conta()), 0)))
        .campo(31, 31, PrimeiroOuZero(ced.ContaDigito()))
        .codigo(32, 33, QString::number(PercentualMultaInteiro(ATitulo)))
        .brancos(34, 37)
        .alfa(38, 62, ATitulo.SeuNumero())
        .num(63, 69, ATitulo.NossoNumero(), QString::fromUtf8("Nosso número"))
        .campo(70, 70, CalcularDigitoVerificador(ATitulo))
        .zeros(71, 86)
        .valor(87, 99, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"))
        .brancos(100, 107)
        .campo(108, 108, IndicadorCarteira(ced))
        .campo(109, 110, CodigoDoTipo(ComandosRemessa400Comuns(), ATitulo.OcorrenciaOriginal().Tipo(), QStringLiteral("01")))
        .alfa(111, 120, ATitulo.NumeroDocumento())
        .data(121, 126, ATitulo.Vencimento(), QStringLiteral("ddmmyy"))
        .valor(127, 139, ATitulo.ValorDocumento(), QString::fromUtf8("Valor do título"))
        .zeros(140, 146)
        .brancos(147, 147)
        .alfa(148, 149, DescricaoDoCodigo(kEspecies, QStringView(ATitulo.EspecieDoc().trimmed()), ATitulo.EspecieDoc()))
        .campo(150, 150, ATitulo.Aceite() == atSim ? QStringLiteral("S") : QStringLiteral("N"))
        .data(151, 156, ATitulo.DataDocumento(), QStringLiteral("ddmmyy"))
        .campo(157, 160, Instrucoes(ATitulo))
        .valor(161, 173, ATitulo.ValorMoraJuros(), QStringLiteral("Valor de mora/juros"));
    // A discount date before 1 January 2000 counts as no date and is sent as six zeros.
    if (ATitulo.DataDesconto() < DateDays::fromYmd(2000, 1, 1))
        r.zeros(174, 179);
    else
        r.data(174, 179, ATitulo.DataDesconto(), QStringLiteral("ddmmyy"));
    // Mensagem().value(0) gives an empty string when the title has no message, so the field is
    // left blank instead of the list being read past its end.
    r.valor(180, 192, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"))
        .valor(193, 205, ATitulo.ValorIOF(), QStringLiteral("Valor do IOF"))
        .valor(206, 218, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"))
        .campo(219, 220, tipoSacado)
        .codigo(221, 234, OnlyAlphaNum(sacado.CNPJCPF()))
        .alfa(235, 274, sacado.NomeSacado())
        .alfa(275, 314, sacado.Logradouro() + u' ' + sacado.Numero())
        .alfa(315, 326, sacado.Complemento())
        .alfa(327, 334, sacado.CEP())
        .alfa(335, 349, sacado.Cidade())
        .alfa(350, 351, sacado.UF())
        .alfa(352, 391, ATitulo.Mensagem().value(0));
    // Protest days on two positions; a number that does not fit is refused by name.
    if (ATitulo.DiasDeProtesto() < 1)
        r.campo(392, 393, QStringLiteral("99"));
    else
        r.num(392, 393, ATitulo.DiasDeProtesto(), QStringLiteral("Dias de protesto"));
    // The number was fixed at the top of the method, so nothing may be added to the list between
    // there and the append below.
    r.zeros(394, 394).num(395, 400, fSequenciaRegistro, QStringLiteral("Sequência do registro"));
    Anexar(r, aRemessa);
}

void TDARoBancoNordeste::GerarRegistroTrailler400(QStringList& ARemessa)
{
    // The trailer counts itself: a header and three details give 5.
    fSequenciaRegistro = int(ARemessa.size()) + 1;
    Registro r(400);
    r.campo(1, 1, QStringLiteral("9")).brancos(2, 394).num(395, 400, fSequenciaRegistro, QStringLiteral("Sequência do registro"));
    Anexar(r, ARemessa);
}

// ---- CNAB 400 return ----

void TDARoBancoNordeste::LerRetorno400(const TDARoLinhasRetorno& ARetorno)
{
    TDARoBoleto& boleto = DARoBoleto();
    TDARoCedente& ced = Cedente();
    const LinhaRetorno header(ARetorno.value(0));

    // The default -1 can't equal a bank number, so a header whose bank field can't be read is
    // refused like one from another bank.
    if (header.inteiro(77, 79, -1) != fpNumero)
        throw Exception(MensagemRetornoOutroBanco(boleto.NomeArqRetorno(), fpNome));

    // The ends follow from the sizes set in the constructor: agency 27-30 and account 33-39, with
    // the account digit right after at 40.
    const QString agencia = header.aparado(27, 27 + fpTamanhoAgencia - 1);
    const QString conta = header.aparado(33, 33 + fpTamanhoConta - 1);
    const QString digitoConta = header.texto(40, 40);
    const QString nome = header.aparado(47, 76);
    boleto.SetNumeroArquivo(int(header.inteiro(109, 113, 0)));
    // A day of "00" means that the file gives no date. The date already held is then kept, here
    // and in the similar tests below.
    if (header.trecho(95, 96) != u"00")
        boleto.SetDataArquivo(header.data(95, 100, QStringLiteral("DDMMYY")));
    if (header.trecho(120, 121) != u"00")
        boleto.SetDataCreditoLanc(header.data(120, 125, QStringLiteral("DDMMYY")));

    // The assignor's document isn't in the header, so it is taken from the first record after it.
    const LinhaRetorno primeira(ARetorno.value(1));
    const int64_t tipoInscricao = primeira.inteiro(2, 3, 0);
    // With type 11 the document is the last 11 characters of the field, columns 7-17; with other
    // types all 14 are taken.
    const QString documento = tipoInscricao == 11 ? primeira.texto(7, 17) : primeira.texto(4, 17);

    // Runs before the assignor changes and before the old titles are dropped. Moved below
    // TomarCedenteDoRetorno, it would see data already replaced by the file's own.
    ValidarDadosRetorno(agencia, conta, false, documento);

    // Any other value leaves the assignor's type as it was. This happens whether or not the
    // assignor is to be read from the file.
    if (tipoInscricao == 1 || tipoInscricao == 11)
        ced.SetTipoInscricao(pFisica);
    else if (tipoInscricao == 2 || tipoInscricao == 14)
        ced.SetTipoInscricao(pJuridica);
    // The file's identification replaces the assignor's only when asked.
    if (boleto.LeCedenteRetorno())
        TomarCedenteDoRetorno(ced, {.cnpjCpf = documento,
                                    .nome = nome,
                                    .agencia = agencia,
                                    .agenciaDigito = QStringLiteral("0"),
                                    .conta = conta,
                                    .contaDigito = digitoConta});

    // Titles from an earlier load are dropped, so the list ends up holding just this file's
    // details.
    boleto.ListadeBoletos().Clear();
    // Starts after the header and stops before the last line, the trailer: five lines give indexes
    // 1 to 3. A file of two lines or fewer gives no titles.
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const QString& texto = ARetorno.at(i);
        if (!texto.startsWith(u'1'))
            continue;
        const LinhaRetorno linha(texto);
        // The title is already in the list when it is filled, and the reference writes straight
        // into it.
        TDARoTitulo& t = boleto.CriarTituloNaLista();
        t.SetSeuNumero(linha.texto(38, 62));
        // Seven characters without the digit, the same columns the remittance writes; the digit
        // can be calculated from them again.
        t.SetNossoNumero(linha.texto(63, 69));
        t.SetCarteira(linha.texto(108, 108));
        t.OcorrenciaOriginal().SetTipo(CodOcorrenciaToTipo(int(linha.inteiro(109, 110, 0))));
        if (linha.trecho(111, 112) != u"00")
            t.SetDataOcorrencia(linha.data(111, 116, QStringLiteral("DDMMYY")));
        t.SetNumeroDocumento(linha.texto(117, 126));
        if (linha.trecho(147, 148) != u"00")
            t.SetVencimento(linha.data(147, 152, QStringLiteral("DDMMYY")));
        t.SetValorDocumento(linha.valor(153, 165));
        t.SetValorDespesaCobranca(linha.valor(176, 188));
        t.SetValorOutrasDespesas(linha.valor(189, 201));
        t.SetValorIOF(linha.valor(215, 227));
        t.SetValorAbatimento(linha.valor(228, 240));
        t.SetValorDesconto(linha.valor(241, 253));
        t.SetValorRecebido(linha.valor(254, 266));
        t.SetValorMoraJuros(linha.valor(267, 279));

        // Just code 6 counts as settled here; codes 7 and 8 have types of their own. The
        // occurrence type must be set before this line.
        const bool liquidado = t.OcorrenciaOriginal().Tipo() == toRetornoLiquidado;
        // On a settled title columns 296-301, which lie inside the flag range, hold the credit
        // date. Zeros mean no date.
        if (liquidado && linha.inteiro(296, 301, 0) != 0)
            t.SetDataCredito(linha.data(296, 301, QStringLiteral("DDMMYY")));
        for (int p = kPrimeiraColuna; p <= 356; ++p) {
            // Without this skip a "1" in the credit date would be taken for a flag: a date
            // starting with 1 would add text 17, since 296 - 280 is index 16.
            if (liquidado && p >= 296 && p <= 301)
                continue;
            // Each column set to "1" adds its text, so one title can collect several reasons, in
            // column order. Other characters count as not set.
            if (linha.trecho(p, p) == u"1")
                t.DescricaoMotivoRejeicaoComando().append(MotivoRejeicaoColuna(p));
        }
    }
}

void RegistrarNordeste()
{
    // The selector receives a factory, not an object: each call builds a new strategy tied to the
    // bank object passed in.
    RegistrarBanco(cobBancoDoNordeste, [](TDARoBanco& banco) { return std::make_unique<TDARoBancoNordeste>(banco); });
}

} // namespace orlavo
