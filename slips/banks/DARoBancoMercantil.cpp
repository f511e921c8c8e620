// Banco Mercantil strategy: bank data, nosso-número field and digit, barcode
// free field, printed fields, CNAB 400 header and detail, code tables. The
// CNAB 400 trailer is the generic one; the return readers are the generic
// readers with the base positions.
//
// The bank reads its fields by position: the agency and nosso número of the
// nosso-número field, the assignor code of the free field, the instruction
// codes and the CEP are filled on the right with "0", as its layout has them.
#include "slips/banks/DARoBancoMercantil.h"

#include "platform/CalcDigito.h"
#include "platform/SlipText.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBancoRegistro.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoExcecao.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

#include <algorithm>
#include <utility>

namespace orlavo {

namespace {

// ---- Code tables ----

struct OcorrenciaRetorno {
    int codigo;
    TDARoTipoOcorrencia tipo;
    // The literals carry accents and are read back with fromUtf8, so this source has to stay
    // encoded as UTF-8.
    const char* texto;
};

// Read in both directions: by codigo when a return is parsed, by tipo when a code or description
// is wanted. Each code and each type appears once; with a repeated type, the reverse lookup would
// see only the first row.
constexpr OcorrenciaRetorno kOcorrencias[] = {
    {2, toRetornoRegistroConfirmado, "Entrada confirmada"},
    {3, toRetornoRegistroRecusado, "Entrada rejeitada"},
    {4, toRetornoBaixaTransferenciaParaDesconto, "Transferência de contrato"},
    {6, toRetornoLiquidado, "Liquidado"},
    {9, toRetornoBaixaAutomatica, "Baixa Automática"},
    {10, toRetornoBaixadoViaArquivo, "Baixa pedido do cedente"},
    {12, toRetornoAbatimentoConcedido, "Abatimento/Desconto concedido"},
    {13, toRetornoAbatimentoCancelado, "Abatimento/Desconto cancelado"},
    {14, toRetornoVencimentoAlterado, "Alteração de vencimento"},
    {15, toRetornoLiquidadoEmCartorio, "Liquidado em cartório"},
    {16, toRetornoChequePendenteCompensacao, "Liquidado com cheque a compensar"},
    {19, toRetornoProtestado, "Alteração de instrução protesto"},
    {22, toRetornoAlteracaoSeuNumero, "Alteração de seu número"},
    {23, toRetornoDebitoEmConta, "Liquidado por débito em conta"},
    {24, toRetornoLiquidadoPorConta, "Liquidado pelo Banco Correspondente"},
    {31, toRetornoBaixadoFrancoPagamento, "Baixa franco de pagamento"},
    {55, toRetornoAlteracaoInstrucao, "Instrução codificada"},
    {56, toRetornoSustacaoSolicitada, "Sustar protesto e manter em carteira"},
    {65, toRetornoSegundaViaInstrumentoProtesto, "Emissão de Segunda via de aviso"},
    {83, toRetornoTarifaInstrucao, "Cobrança automática de tarifas"},
    {85, toRetornoBaixaPorProtesto, "Baixa de título protestado"},
};

// Command codes with the type each one stands for. Code 1 has no row because
// CodOcorrenciaToTipoRemessa falls back to toRemessaRegistrar for it.
constexpr std::pair<int, TDARoTipoOcorrencia> kComandosRemessa[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarUsoEmpresa},
    {9, toRemessaProtestar},
    {10, toRemessaNaoProtestar},
    {18, toRemessaCancelarInstrucaoProtestoBaixa},
    {19, toRemessaCancelarInstrucaoProtesto},
    {31, toRemessaOutrasOcorrencias},
    {34, toRemessaBaixaporPagtoDiretoCedente},
    {90, toRemessaOutrasAlteracoes},
};

// Scans kOcorrencias for the first row of that type. The pointer refers to the static table, so
// callers never free it, but they must test for nullptr, the answer for a type with no row.
const OcorrenciaRetorno* OcorrenciaDoTipo(TDARoTipoOcorrencia tipo)
{
    const auto it = std::find_if(std::begin(kOcorrencias), std::end(kOcorrencias),
                                 [&](const OcorrenciaRetorno& o) { return o.tipo == tipo; });
    return it == std::end(kOcorrencias) ? nullptr : &*it;
}

// Pads on the left to two characters, so 6 gives "06" and 83 stays "83". A longer number would not
// be cut.
QString DoisDigitos(int codigo) { return QString::number(codigo).rightJustified(2, u'0'); }

} // namespace

namespace MercantilTabelas {

TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo)
{
    for (const OcorrenciaRetorno& o : kOcorrencias)
        if (o.codigo == codigo)
            return o.tipo;
    // A code with no row, such as 5, is reported as no occurrence instead of raising an error.
    return toTipoOcorrenciaNenhum;
}

// The inverse of CodOcorrenciaToTipo: toRetornoLiquidado gives "06", and a type with no row gives
// an empty string.
QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo)
{
    const OcorrenciaRetorno* o = OcorrenciaDoTipo(tipo);
    return o ? DoisDigitos(o->codigo) : QString();
}

QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo)
{
    const OcorrenciaRetorno* o = OcorrenciaDoTipo(tipo);
    // Joins code and text, as in "06-Liquidado". A type with no row yields "00-", so the result is
    // never empty, unlike that of TipoOcorrenciaToCod.
    return o ? DoisDigitos(o->codigo) + u'-' + QString::fromUtf8(o->texto) : QStringLiteral("00-");
}

TDARoTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo)
{
    for (const auto& [c, tipo] : kComandosRemessa)
        if (c == codigo)
            return tipo;
    // Any code outside the table, such as 1 or 3, counts as a plain registration.
    return toRemessaRegistrar;
}

// Chooses the two characters written at positions 109 to 110 of the detail record. This switch is
// kept apart from kComandosRemessa, so a new command has to be considered in both places.
QString ComandoRemessa400(TDARoTipoOcorrencia tipo)
{
    switch (tipo) {
    case toRemessaBaixar: return QStringLiteral("02");
    case toRemessaConcederAbatimento: return QStringLiteral("04");
    case toRemessaCancelarAbatimento: return QStringLiteral("05");
    case toRemessaAlterarVencimento: return QStringLiteral("06");
    case toRemessaAlterarNumeroControle: return QStringLiteral("08");
    case toRemessaProtestar: return QStringLiteral("09");
    case toRemessaCancelarInstrucaoProtestoBaixa: return QStringLiteral("18");
    case toRemessaCancelarInstrucaoProtesto: return QStringLiteral("19");
    case toRemessaOutrasOcorrencias: return QStringLiteral("31");
    // Types without a case of their own go out as "01", which CodOcorrenciaToTipoRemessa reads
    // back as toRemessaRegistrar.
    default: return QStringLiteral("01");
    }
}

} // namespace MercantilTabelas

TDARoBancoMercantil::TDARoBancoMercantil(TDARoBanco& AOwner) : TDARoBancoClass(AOwner)
{
    fpDigito = 1;
    fpNome = QStringLiteral("Banco Mercantil");
    fpNumero = 389;
    // Has to agree with the width of 6 used when the nosso número is filled for the digit and for
    // the field. Together with the two-character carteira it fixes the 15 characters of the whole
    // nosso-número field.
    fpTamanhoMaximoNossoNum = 6;
    fpTamanhoCarteira = 2;
}

// ---- Nosso número ----

QString TDARoBancoMercantil::Modalidade() const
{
    const QString modalidade = Cedente().Modalidade().trimmed();
    // Only the length is tested: an empty or one-character value is replaced by "22", so this part
    // is always two characters wide and the positions after it do not shift.
    return modalidade.size() == 2 ? modalidade : QStringLiteral("22");
}

QString TDARoBancoMercantil::CalcularDigitoVerificador(TDARoTitulo& ATitulo)
{
    // The calculator is used through a reference, so the settings made here stay on it after the
    // call. CalculoPadrao comes before the formula and the document are set, and Calcular must run
    // before DigitoFinal is read.
    TDARoCalcDigito& calc = Modulo();
    calc.CalculoPadrao();
    calc.FormulaDigito = frModulo11;
    // The number is filled on the right exactly as in MontarNossoNumeroComDigito, so the digit
    // covers the same six characters that are sent: "123" enters the sum as "123000".
    calc.Documento = Cedente().Agencia() + Modalidade() + ATitulo.Carteira() +
                     PadRight(ATitulo.NossoNumero(), 6, u'0');
    calc.Calcular();
    return QString::number(calc.DigitoFinal());
}

// Builds the 15 characters shared by the barcode, the slip and the detail record: agency 4,
// modalidade 2, carteira 2, number 6, digit 1. Agency 1234, modalidade 22, carteira 06 and number
// 123456 give "12342206123456" followed by the digit.
QString TDARoBancoMercantil::MontarNossoNumeroComDigito(TDARoTitulo& ATitulo)
{
    return PadRight(Cedente().Agencia(), 4, u'0') + Modalidade() + ATitulo.Carteira() +
           PadRight(ATitulo.NossoNumero(), 6, u'0') + CalcularDigitoVerificador(ATitulo);
}

// ---- Slip fields ----

// The base adds "389", "9", the general digit, the factor and the value, and
// refuses a field that does not come out with 25 characters.
QString TDARoBancoMercantil::DefineCampoLivreCodigoBarras(TDARoTitulo& ATitulo)
{
    // Adds up to the 25 characters the base demands: 15 of nosso número, 9 of assignor code and 1
    // discount flag. The flag is 0 when the title has a discount above zero and 2 when it has
    // none.
    return MontarNossoNumeroComDigito(ATitulo) + PadRight(Cedente().CodigoCedente(), 9, u'0') +
           (ATitulo.ValorDesconto() > Currency() ? u'0' : u'2');
}

QString TDARoBancoMercantil::MontarCampoNossoNumero(TDARoTitulo& ATitulo)
{
    // Drops the four agency characters, leaving modalidade, carteira, number and digit, 11
    // characters in all. This relies on the agency being filled to exactly four in
    // MontarNossoNumeroComDigito.
    return MontarNossoNumeroComDigito(ATitulo).mid(4);
}

QString TDARoBancoMercantil::MontarCampoCodigoCedente(TDARoTitulo&)
{
    const TDARoCedente& ced = Cedente();
    // Prints the registered values without filling, for example "1234-5/987654321", whereas the
    // free field pads the assignor code to nine.
    return ced.Agencia() + u'-' + ced.AgenciaDigito() + u'/' + ced.CodigoCedente();
}

// ---- Code tables ----

TDARoTipoOcorrencia TDARoBancoMercantil::CodOcorrenciaToTipo(int CodOcorrencia)
{
    return MercantilTabelas::CodOcorrenciaToTipo(CodOcorrencia);
}

QString TDARoBancoMercantil::TipoOcorrenciaToCod(TDARoTipoOcorrencia TipoOcorrencia)
{
    return MercantilTabelas::TipoOcorrenciaToCod(TipoOcorrencia);
}

QString TDARoBancoMercantil::TipoOcorrenciaToDescricao(TDARoTipoOcorrencia TipoOcorrencia)
{
    return MercantilTabelas::TipoOcorrenciaToDescricao(TipoOcorrencia);
}

TDARoTipoOcorrencia TDARoBancoMercantil::CodOcorrenciaToTipoRemessa(int CodOcorrencia)
{
    return MercantilTabelas::CodOcorrenciaToTipoRemessa(CodOcorrencia);
}

// ---- CNAB 400 ----

void TDARoBancoMercantil::GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa)
{
    const TDARoCedente& ced = Cedente();
    Registro r(400);
    // Positions start at 1, include both ends and run without gaps up to 400, so changing one
    // field's width means moving its neighbours. The last field is fixed at 000001, which makes
    // this the first record of the file.
    r.campo(1, 11, QStringLiteral("01REMESSA01"))
        .alfa(12, 26, QStringLiteral("COBRANCA"))
        .alfa(27, 30, OnlyNumber(ced.Agencia()))
        .codigo(31, 45, OnlyAlphaNum(ced.CNPJCPF()))
        .brancos(46, 46)
        .alfa(47, 76, ced.Nome())
        .campo(77, 79, QStringLiteral("389"))
        .alfa(80, 94, QStringLiteral("BANCO MERCANTIL"))
        .data(95, 100, DateDays::today(), QStringLiteral("ddmmyy"))
        .brancos(101, 381)
        .campo(382, 389, QStringLiteral("01600   "))
        .num(390, 394, NumeroRemessa, QStringLiteral("Número da remessa"))
        .campo(395, 400, QStringLiteral("000001"));
    ARemessa.append(UpperAZ(r.fechar()));
}

// Appends one 400-character detail to aRemessa. The header must already be in the list, because
// the record's sequence number is taken from the list's size.
void TDARoBancoMercantil::GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sac = ATitulo.Sacado();
    // Selects the code at positions 2 to 4: "092" with a fine above zero, "000" without one.
    const bool temMulta = ATitulo.PercentualMulta() > Currency();

    QString pessoa;
    // Goes to positions 219 to 220; a payer who is neither pFisica nor pJuridica is sent as "99".
    switch (sac.Pessoa()) {
    case pFisica: pessoa = QStringLiteral("01"); break;
    case pJuridica: pessoa = QStringLiteral("02"); break;
    default: pessoa = QStringLiteral("99"); break;
    }

    Registro r(400);
    // The document value appears twice with different widths, 10 positions at 98 and 13 at 127.
    // Instruction codes and the CEP are filled on the right, so "5" becomes "50" and "30140"
    // becomes "30140000". The sequence at 395 is the list size plus one: with only the header
    // present, the first title gets 2.
    r.campo(1, 1, QStringLiteral("1"))
        .campo(2, 4, temMulta ? QStringLiteral("092") : QStringLiteral("000"))
        .decimal(5, 17, ATitulo.PercentualMulta(), 2, QStringLiteral("Percentual de multa"))
        .data(18, 23, ATitulo.Vencimento().addDays(1), QStringLiteral("ddmmyy"), QStringLiteral("Data da multa"))
        .brancos(24, 28)
        .codigo(29, 37, ced.CodigoCedente())
        .codigo(38, 62, ATitulo.SeuNumero())
        .campo(63, 77, MontarNossoNumeroComDigito(ATitulo), QStringLiteral("Nosso número"))
        .brancos(78, 82)
        .codigo(83, 97, OnlyAlphaNum(ced.CNPJCPF()))
        .valor(98, 107, ATitulo.ValorDocumento(), QStringLiteral("Valor do título"))
        .campo(108, 108, QStringLiteral("1"))
        .campo(109, 110, MercantilTabelas::ComandoRemessa400(ATitulo.OcorrenciaOriginal().Tipo()))
        .alfa(111, 120, ATitulo.NumeroDocumento())
        .data(121, 126, ATitulo.Vencimento(), QStringLiteral("ddmmyy"), QStringLiteral("Vencimento"))
        .valor(127, 139, ATitulo.ValorDocumento(), QStringLiteral("Valor do título"))
        .campo(140, 142, QStringLiteral("389"))
        .zeros(143, 147)
        .campo(148, 149, QStringLiteral("01"))
        .campo(150, 150, ATitulo.Aceite() == atSim ? QStringLiteral("S") : QStringLiteral("N"))
        .data(151, 156, ATitulo.DataDocumento(), QStringLiteral("ddmmyy"), QStringLiteral("Data do documento"))
        .campo(157, 158, PadRight(ATitulo.Instrucao1(), 2, u'0'))
        .campo(159, 160, PadRight(ATitulo.Instrucao2(), 2, u'0'))
        .valor(161, 173, ATitulo.ValorMoraJuros(), QStringLiteral("Juros de mora"))
        .dataOuZeros(174, 179, ATitulo.DataDesconto(), QStringLiteral("ddmmyy"), QStringLiteral("Data do desconto"))
        .valor(180, 192, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"))
        .zeros(193, 218)
        .campo(219, 220, pessoa)
        .codigo(221, 234, OnlyAlphaNum(sac.CNPJCPF()))
        .alfa(235, 274, sac.NomeSacado())
        .alfa(275, 314, sac.Logradouro() + sac.Numero())
        .alfa(315, 326, sac.Bairro())
        .campo(327, 334, PadRight(OnlyNumber(sac.CEP()), 8, u'0'))
        .alfa(335, 349, sac.Cidade())
        .alfa(350, 351, sac.UF())
        .alfa(352, 381, sac.SacadoAvalista().NomeAvalista())
        .brancos(382, 393)
        .campo(394, 394, QStringLiteral("1"))
        .num(395, 400, aRemessa.size() + 1, QStringLiteral("Sequência do registro"));
    // The append comes after the sequence number was computed from the list, so the next title
    // sees a size one larger and the numbering stays continuous.
    aRemessa.append(UpperAZ(r.fechar()));
}

// ---- CNAB 240: not offered by the bank ----

namespace {
// Since it never returns, the three CNAB 240 methods need no return statement although they are
// declared to give a QString. If it could return, they would run off their end, which is undefined
// behaviour.
[[noreturn]] void Cnab240NaoImplementado()
{
    throw EDARoBoleto(MensagemLeiauteSemTitulos(QStringLiteral("Banco Mercantil"), c240));
}
} // namespace

QString TDARoBancoMercantil::GerarRegistroHeader240(int) { Cnab240NaoImplementado(); }
QString TDARoBancoMercantil::GerarRegistroTransacao240(TDARoTitulo&) { Cnab240NaoImplementado(); }
QString TDARoBancoMercantil::GerarRegistroTrailler240(QStringList&) { Cnab240NaoImplementado(); }

// Ties cobBancoMercantil to a factory, so it has to run before this bank is requested by that
// type. The lambda captures nothing and builds a new strategy on each call, bound to the
// TDARoBanco it is handed.
void RegistrarBancoMercantil()
{
    RegistrarBanco(cobBancoMercantil, [](TDARoBanco& banco) { return std::make_unique<TDARoBancoMercantil>(banco); });
}

} // namespace orlavo
