// Sisprime strategy: bank data, the CNAB 400 detail and message records with
// the protest and negativation instruction, and what its readers differ in.
#include "slips/banks/DARoBancoSisprime.h"

#include "platform/SlipText.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBancoRegistro.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

#include <QDate>

#include <cstdlib>

namespace orlavo {

namespace {

// Rows are found by occurrence type and reason number together, so the same number can carry
// another text under another type. MotivosProprios hands out a view of this array, which is why it
// must have static storage.
constexpr MotivoRejeicaoProprio kMotivosSisprime[] = {
    {toRetornoDebitoTarifas, 13, "13-Tarifa titulo pago no banco cedente"},
    {toRetornoRegistroConfirmado, 27, "27-Valor/taxa de juros mora inválido"},
    {toRetornoRegistroRecusado, 45, "Nome do pagador nao informado"},
};

// Mondays to Fridays after `de` up to and including `ate`.
int DiasUteis(DateDays de, DateDays ate)
{
    // A title without a due date counts zero days, which InstrucaoRemessa then refuses for code 2.
    if (de.isNull())
        return 0;
    int dias = 0;
    // The count starts the day after `de`, and Qt numbers Monday 1 to Sunday 7. From a Friday to
    // the next Wednesday, Saturday and Sunday add nothing and the result is 3. Holidays are not
    // considered, and an `ate` before `de` gives 0.
    for (DateDays d = de.addDays(1); !(ate < d); d = d.addDays(1))
        dias += d.toDate().dayOfWeek() <= 5;
    return dias;
}

} // namespace

TDARoBancoSisprime::TDARoBancoSisprime(TDARoBanco& AOwner) : TDARoBancoUniprime(AOwner)
{
    // The Uniprime constructor has already run, so these assignments replace its values. fpNumero
    // also goes into columns 63-65 of the detail, and the eleven digits of fpTamanhoMaximoNossoNum
    // match columns 71-81.
    fpNumero = 84;
    fpDigito = 1;
    fpNome = QStringLiteral("SISPRIME");
    fpTamanhoMaximoNossoNum = 11;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 7;
    fpTamanhoCarteira = 2;
}

std::span<const MotivoRejeicaoProprio> TDARoBancoSisprime::MotivosProprios() const { return kMotivosSisprime; }

QString TDARoBancoSisprime::NomeCedenteRetorno400(const LinhaRetorno&, const LinhaRetorno& primeira) const
{
    // The name is taken from the `primeira` line; the header argument is left unnamed because it
    // isn't used.
    return primeira.aparado(30, 66);
}

QString TDARoBancoSisprime::CodigoEmpresaEsperado() const { return PadLeft(Cedente().Convenio(), 20, u'0'); }

// The qualified call bypasses Uniprime's version. Virtual calls made by the generic reader still
// arrive at the overrides of this class.
void TDARoBancoSisprime::LerRetorno240(const TDARoLinhasRetorno& ARetorno) { TDARoBancoClass::LerRetorno240(ARetorno); }

// The generic CNAB 240 reader reads the other amounts of segment U; the
// amount the payer paid is at 78-92.
void TDARoBancoSisprime::DefineCanalLiquidacaoRetorno240(const QString& ALinha, TDARoTitulo& ATitulo)
{
    ATitulo.SetValorPago(LinhaRetorno(ALinha).valor(78, 92));
}

// Returns four characters, two for the code and two for the days. With no instruction on the
// title, ten protest days of type diCorridos and a protest date ten days after the due date, the
// result is "0110"; without protest or negativation it is "0300".
QString TDARoBancoSisprime::InstrucaoRemessa(const TDARoTitulo& ATitulo) const
{
    // A numeric instruction on the title takes precedence. Blank, non-numeric or zero text leads
    // to the derivation below, where protest comes before negativation.
    int codigo = StrToIntDef(ATitulo.Instrucao1().trimmed(), 0);
    if (codigo == 0) {
        if (ATitulo.DiasDeProtesto() < 1)
            codigo = ATitulo.DiasDeNegativacao() >= 1 ? 7 : 3;
        else
            codigo = ATitulo.TipoDiasProtesto() == diCorridos ? 1 : 2;
    }
    const DateDays vencimento = ATitulo.Vencimento();
    int dias = 0;
    // The days come from the dates, not from the day counts used above, so the matching date must
    // be filled in. Codes 3 and 99 carry no days, and any other code becomes 0.
    switch (codigo) {
    case 1: dias = std::abs(DaysBetween(vencimento, ATitulo.DataProtesto())); break;
    case 2: dias = DiasUteis(vencimento, ATitulo.DataProtesto()); break;
    case 7: dias = std::abs(DaysBetween(vencimento, ATitulo.DataNegativacao())); break;
    case 3:
    case 99: break;
    default: codigo = 0; break;
    }
    // Only codes that carry days are checked. For code 2, a Friday due date with protest on the
    // next Thursday gives 4 and is refused; the next Friday gives 5 and passes. The exception
    // leaves before the detail is appended.
    if ((codigo == 1 || codigo == 2 || codigo == 7) && (dias < 5 || dias > 55))
        throw Exception(QString::fromUtf8("O número de dias a protestar / negativar deve ser mínimo 05 a máximo 55 dias"));
    return IntToStrZero(codigo, 2) + IntToStrZero(dias, 2);
}

void TDARoBancoSisprime::GerarRegistroTransacao400(TDARoTitulo& ATitulo, QStringList& aRemessa)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sacado = ATitulo.Sacado();
    const DadosDetalhe d = Detalhe(ATitulo);

    Registro r(400);
    // Column 66 is "2" only for a fine above zero, and columns 67-70 hold the percentage in
    // hundredths, so 2.5 becomes 250.
    r.campo(1, 1, QStringLiteral("1"))
        .brancos(2, 20)
        .zeros(21, 21)
        .codigo(22, 24, d.carteira)
        .codigo(25, 29, d.agencia)
        .codigo(30, 36, d.conta)
        .alfa(37, 37, ced.ContaDigito())
        .alfa(38, 62, ATitulo.SeuNumero())
        .num(63, 65, fpNumero)
        .campo(66, 66, ATitulo.PercentualMulta() > Currency() ? QStringLiteral("2") : QStringLiteral("0"))
        .codigo(67, 70, QString::number(AmountToCents(ATitulo.PercentualMulta())))
        .num(71, 81, d.nossoNumero, QString::fromUtf8("Nosso número"))
        .campo(82, 82, d.digito)
        .brancos(83, 92)
        .campo(93, 93, DefineCarteiraEnvio(ATitulo))
        .brancos(94, 108)
        .campo(109, 110, d.comando)
        .alfa(111, 120, ATitulo.NumeroDocumento())
        .data(121, 126, ATitulo.Vencimento(), QStringLiteral("ddmmyy"))
        .valor(127, 139, ATitulo.ValorDocumento(), QString::fromUtf8("Valor do título"))
        .brancos(140, 147)
        .alfa(148, 149, UniprimeTabelas::EspecieRemessa(ATitulo.EspecieDoc()))
        .campo(150, 150, QStringLiteral("N"))
        .data(151, 156, ATitulo.DataDocumento(), QStringLiteral("ddmmyy"))
        .codigo(157, 160, InstrucaoRemessa(ATitulo))
        .valor(161, 173, ATitulo.ValorMoraJuros(), QStringLiteral("Valor de mora/juros"));
    // Dates before 2000 are taken as no discount date and written as zeros.
    if (ATitulo.DataDesconto() < DateDays::fromYmd(2000, 1, 1))
        r.zeros(174, 179);
    else
        r.data(174, 179, ATitulo.DataDesconto(), QStringLiteral("ddmmyy"));
    r.valor(180, 192, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"))
        .brancos(193, 205)
        .valor(206, 218, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"))
        .campo(219, 220, TipoSacado(ATitulo))
        .codigo(221, 234, OnlyAlphaNum(sacado.CNPJCPF()))
        .alfa(235, 274, sacado.NomeSacado())
        .alfa(275, 314, sacado.Logradouro() + u' ' + sacado.Numero() + u' ' + sacado.Complemento())
        .brancos(315, 326)
        .alfa(327, 334, sacado.CEP())
        .alfa(335, 354, sacado.Bairro())
        .alfa(355, 392, sacado.Cidade())
        .alfa(393, 394, sacado.UF())
        .num(395, 400, int64_t(aRemessa.size()) + 1, QStringLiteral("Sequência do registro"));
    // The detail must be appended before the message record is built, because sequence numbers are
    // the list size plus one: after a lone header the detail is 2 and the message 3.
    Anexar(r, aRemessa);

    const QStringList& mensagem = ATitulo.Mensagem();
    if (mensagem.isEmpty())
        return;
    Registro m(400);
    m.campo(1, 1, QStringLiteral("2"));
    // Four blocks of 80 columns: 2-81, 82-161, 162-241 and 242-321. value(i) gives an empty string
    // past the end of the list, so fewer lines are fine, and lines after the fourth are not
    // written.
    for (int i = 0; i < 4; ++i)
        m.alfa(2 + 80 * i, 81 + 80 * i, mensagem.value(i));
    m.brancos(322, 394).num(395, 400, int64_t(aRemessa.size()) + 1, QStringLiteral("Sequência do registro"));
    Anexar(m, aRemessa);
}

void RegistrarSisprime()
{
    // Both bank identifiers share one factory, which creates a new strategy for the owner on each
    // call.
    const FabricaBanco fabrica = [](TDARoBanco& banco) { return std::make_unique<TDARoBancoSisprime>(banco); };
    RegistrarBanco(cobUniprimeNortePR, fabrica);
    RegistrarBanco(cobBancoSisprime, fabrica);
}

} // namespace orlavo
