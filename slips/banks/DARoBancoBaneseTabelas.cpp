// Banese code tables: return occurrences (four codes of CNAB 240 only),
// reason texts, settlement channels, remittance commands and species.
#include "slips/banks/DARoBancoBanese.h"

#include "platform/SlipText.h"
#include "slips/banks/DARoMotivosRejeicaoComuns.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoRegistro.h"

#include <span>

namespace orlavo::BaneseTabelas {

namespace {

// Converts Banese codes to enumeration values and Portuguese texts, and back again for remittance.
// Return occurrences go through the table shared by several banks, with a filter that hides four
// codes when the layout is not CNAB 240. Reason texts come from local tables, and the occurrence
// type decides which one is searched, because the same number means different things in them.
// Remittance commands and species use small constant tables and shared lookup helpers with a
// default. The functions keep no state, so they can be called in any order.
struct Motivo {
    int codigo;
    std::string_view texto;
};

// Starts at 9: a write-off reason from 1 to 8 has no text here, so 8 is shown as "08 - Outros
// Motivos".
constexpr Motivo kMotivosBaixa[] = {
    {9, "COMANDADA BANCO"},
    {10, "COMANDADA CLIENTE ARQUIVO"},
    {11, "COMANDADA CLIENTE ONLINE"},
    {12, "DECURSO PRAZO CLIENTE"},
    {13, "DECURSO PRAZO BANCO"},
    {14, "PROTESTADO"},
    {15, "TITULO EXCLUIDO"},
};
// Used for two occurrence types, the refused registration and the rejected booklet entry, so a
// changed text shows up in both.
constexpr Motivo kMotivosRecusa[] = {
    {1, "CODIGO DO BANCO INVALIDO"},
    {2, "CODIGO DO REGISTRO DETALHE INVALIDO"},
    {3, "CODIGO DE SEGMENTO INVALIDO"},
    {4, "CODIGO DE MOVIMENTO NÃO PERMITIDO PARA CARTEIRA"},
    {5, "CODIGO DE MOVIMENTO INVALIDO"},
    {6, "TIPO/NUMERO DE INCRIÇÃO DO CEDENTE INVALIDO"},
    {7, "AGENCIA/CONTA/DV INVALIDO"},
    {8, "NOSSO NUMERO INVALIDO"},
    {9, "NOSSO NUMERO DUPLICADO"},
    {10, "CARTEIRA INVALIDA"},
    {11, "FORMA DE CADASTRAMENTO DE TITULO INVALIDA"},
    {12, "TIPO DE DOCUMENTO INVALIDO"},
    {13, "IDENTIFICAÇÃO DA EMISSAO DE BOLETA INVALIDA"},
    {14, "IDENTIFICAÇÃO DA DISTRIBUIÇAO DA BOLETA INVALIDA"},
    {15, "CARACTERISTICAS DA COBRANÇA INCOMPATIVEIS"},
    {16, "DATA DE VENCIMENTO INVALIDA"},
    {17, "DATA DE VENCIMENTO ANTERIOR A DATA DE EMISSAO"},
    {18, "VENCIMENTO FORA DO PRAZO DE OPERAÇÃO"},
    {19, "TITULOS A CARGO DE BANCOS CORRESPODENTES COM VENCIMENTO INFERIOR A XX DIAS"},
    {20, "VALOR DO TITULO INVALIDO"},
    {21, "ESPECIE DO TITULO INVALIDO"},
    {22, "ESPECIE DO TITULO NAO PERMITIDO PARA A CARTEIRA"},
    {23, "ACEITE INVALIDO"},
    {24, "DATA DA EMISSÃO INVALIDA"},
    {25, "DATA DA EMISSÃO POSTERIOR A DATA DE ENTRADA"},
    {26, "CODIGO DE JUROS E MORA INVALIDO"},
    {27, "VALOR/TAXA JUROS INVALIDO"},
    {28, "CODIGO DO DESCONTO INVALIDO"},
    {29, "VALOR DO DESCONTO MAIOR OU IGUAL VALOR DO TITULO"},
    {30, "DESCONTO A CONCEDER NAO CONFERE"},
    {31, "CONCESSÃO DE DESCONTO - JA EXISTE DESCONTO ANTERIOR"},
    {32, "VALOR DO IOF INVALIDO"},
    {33, "VALOR DO ABATIMENTO INVALIDO"},
    {34, "VALOR DO ABATIMENTO MAIOR OU IGUAL AO TITULO"},
    {35, "VALOR A CONCEDER NAO CONFERE"},
    {36, "CONCESSÃO DE ABATIMENTO - JA EXISTE ABATIMENTO ANTERIOR"},
    {37, "CODIGO PARA PROTESTO INVALIDO"},
    {38, "PRAZO PARA PROTESTO INVALIDO"},
    {39, "PEDIDO DE PROTESTO NAO PERMITIDO PARA O TITULO"},
    {40, "TITULO COM ORDEM DE PROTESTO EMITIDA"},
    {41, "PEDIDO CANCELAMENTO/SUSTAÇÃO PARA TITULO SEM INSTRUÇÃO DE PROTESTO"},
    {42, "CODIGO PARA BAIXA/DEVOLUÇÃO INVALIDO"},
    {43, "PRAZO PARA BAIXA/DEVOLUÇÃO INVALIDO"},
    {44, "CODIGO DA MOEDA INVALIDO"},
    {45, "NOME DO SACADO NAO INFORMADO"},
    {46, "TIPO/NUMERO DE INSCRIÇÃO DO SACADO INVALIDO"},
    {47, "ENDEREÇO DO SACADO NÃO INFORMADO"},
    {48, "CEP INVALIDO"},
    {49, "CEP SEM PRAÇA DE COBRANÇA (NAO LOCALIZADO)"},
    {50, "CEP REFERENTE A UM BANCO CORRESPODENTE"},
    {51, "CEP INCOMPATIVEL COM A UNIDADE DA FEDERAÇÃO"},
    {52, "UNIDADE DA FEDERAÇÃO INVALIDA"},
    {53, "TIPO/NUMERO INSCRIÇÃO DO SACADOR/AVALISTA INVALIDO"},
    {54, "SACADOR AVALISTA NAO INFORMADO"},
    {55, "NOSSO NUMERO NO BANCO CORRESPODENTE NAO INFORMADO"},
    {56, "CODIGO DO BANCO CORRESPODENTE NAO INFORMADO"},
    {57, "CODIGO DA MULTA INVALIDO"},
    {58, "DATA DA MULTA INVALIDA"},
    {59, "VALOR PERCENTUAL DA MULTA INVALIDA"},
    {60, "MOVIMENTO PARA TITULO NAO CADASTRADO"},
    {61, "ALTERAÇÃO DA AGÊNCIA COBRADORA DV INVALIDO"},
    {62, "TIPO IMPRESSÃO INVALIDA"},
    {63, "ENTRADA TITULO JA CADASTRADO"},
    {64, "NUMERO LINHA INVALIDO"},
    {65, "CODIGO BANCO PARA DEBITO INVALIDO"},
    {66, "AGENCIA / CC /DV PARA DEBITO INVALIDO"},
    {67, "DADOS PARA DEBITO INCOMPATIVEL COM A IDENTIFICACAO DA EMISSAO DO BOLETO"},
    {68, "DEBITO AUTOMATICO AGENDADO"},
};
// These numbers are settlement reasons, not the channels of CodigoLiquidacaoDescricao: 3 is "NO
// PROPRIO BANCO" here and "Agências CAIXA" there. Keep the two tables apart.
constexpr Motivo kMotivosLiquidacao[] = {
    {1, "POR SALDO"},
    {2, "POR CONTA"},
    {3, "NO PROPRIO BANCO"},
    {4, "COMPENSAÇÃO ELETRONICA"},
    {5, "COMPENSAÇÃO CONVENCIONAL"},
    {6, "POR MEIO ELETRÔNICO"},
    {7, "DEPOIS DE FERIADO LOCAL"},
    {8, "EM CARTÓRIO"},
};
constexpr Motivo kMotivosTarifas[] = {
    {1, "TARIFAS DE EXTRATO DE POSIÇÃO"},
    {2, "TAFIFA DE MANUTENÇÃO DE TITULO VENCIDA"},
    {3, "TARIFA DE SUSTAÇÃO"},
    {4, "TARIFA DE PROTESTO"},
    {5, "TARIFA DE OUTRAS INSTRUÇOES"},
    {6, "TARIFA DE OUTRAS OCORRENCIAS"},
    {7, "TARIFA DE ENVIO DE DUPLICATA AO SACADO"},
    {8, "CUSTAS DE PROTESTO"},
    {9, "CUSTAS DE SUSTAÇÃO DE PROTESTO"},
    {10, "CUSTAS DE CARTÓRIO DISTRIBUIDOR"},
    {11, "CUSTAS DE EDITAL"},
    {12, "TARIFA SOBRE DEVOLUCAO E TITULO VENCIDO"},
    {13, "TARIFA SOBRE REGISTRO COBRADO NA BAIXA"},
    {14, "TARIFA SOBRE REAPRESENTAÇÃO AUTOMATICA"},
    {15, "TARIFA SOBRE RATEIO DE CRÉDITO"},
    {16, "TARIFA SOBRE INFORMAÇÃO VIA FAX"},
    {17, "TARIFA SOBRE PRORROGAÇÃO DE VENCIMENTO"},
    {18, "TARIFA SOBRE ALTERAÇÃO DE ABATIMENTO/DESCONTO"},
    {19, "TARIFA SOBRE ARQUIVO MENSAL"},
    {20, "TARIFA EMISSÃO BOLETO EMITIDO PELO BANCO"},
};

// Both mapping directions ask this one test, so a code hidden when reading a return is also not
// produced when a type is turned back into a code.
bool SoCnab240(int codigo) { return codigo == 29 || codigo == 33 || codigo == 34 || codigo == 35; }

// Looks up the text of a reason and keeps the number visible when the table lacks it: 77 in
// kMotivosBaixa gives "77 - Outros Motivos". The result is therefore not empty for an unknown
// code.
QString Texto(std::span<const Motivo> tabela, int codigo)
{
    // A linear search that needs neither sorted nor gapless tables. If a code were entered twice,
    // the first entry would win.
    for (const Motivo& m : tabela)
        if (m.codigo == codigo)
            return QString::fromUtf8(m.texto.data(), qsizetype(m.texto.size()));
    return IntToStrZero(codigo, 2) + QStringLiteral(" - Outros Motivos");
}

} // namespace

TDARoTipoOcorrencia CodOcorrenciaToTipo(int codigo, TDARoLayoutRemessa layout)
{
    // Must run before the shared lookup, which knows nothing of the layout. Code 33 in a CNAB 400
    // file ends here as toRetornoOutrasOcorrencias, while in CNAB 240 it goes on to the table.
    if (layout != c240 && SoCnab240(codigo))
        return toRetornoOutrasOcorrencias;
    return TipoDoCodigo(OcorrenciasRetornoPadrao(), codigo, toRetornoOutrasOcorrencias);
}

QString TipoOcorrenciaToCod(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout)
{
    // The first table entry with the wanted type wins, so table order decides when a type has
    // several codes. Outside CNAB 240 the four restricted codes are passed over and the search
    // goes on, which may still find another code for the same type.
    for (const CodigoOcorrencia& o : OcorrenciasRetornoPadrao())
        if (o.tipo == tipo && (layout == c240 || !SoCnab240(o.codigo)))
            return IntToStrZero(o.codigo, 2);
    // A type without a usable code in this layout also becomes "02", so the result alone does not
    // tell a real 02 from the default.
    return QStringLiteral("02");
}

QString TipoOcorrenciaToDescricao(TDARoTipoOcorrencia tipo, TDARoLayoutRemessa layout)
{
    // Goes through the code instead of searching by type, so the layout filter and the "02"
    // default apply here too: a type without a code is described with the text of code 2.
    return DescricaoDaOcorrencia(OcorrenciasRetornoPadrao(), TipoOcorrenciaToCod(tipo, layout).toInt());
}

QString CodMotivoRejeicaoToDescricao(TDARoTipoOcorrencia tipo, int motivo)
{
    // The type has to be known first, since reason 3 is an invalid segment for a refusal, the bank
    // itself for a settlement and a suspension fee for a tariff.
    switch (tipo) {
    case toRetornoBaixado: return Texto(kMotivosBaixa, motivo);
    case toRetornoRegistroRecusado:
    case toRetornoEntradaRejeitadaCarne: return Texto(kMotivosRecusa, motivo);
    case toRetornoLiquidado: return Texto(kMotivosLiquidacao, motivo);
    case toRetornoTarifaOcorrencias: return Texto(kMotivosTarifas, motivo);
    // Types without a reason table give an empty string even for a nonzero reason, unlike the
    // types above, where an unknown reason still yields its number.
    default: return {};
    }
}

QString CodigoLiquidacaoDescricao(int codigo)
{
    // Channel numbers start at 2 and have their own meaning: 6 is "Internet Banking" here but "POR
    // MEIO ELETRÔNICO" among the settlement reasons.
    static constexpr Motivo kCanais[] = {{2, "Casa Lotérica"},          {3, "Agências CAIXA"},
                                         {4, "Compensação Eletrônica"}, {5, "Compensação Convencional"},
                                         {6, "Internet Banking"},       {7, "Correspondente Bancário"},
                                         {8, "Em Cartório"}};
    for (const Motivo& m : kCanais)
        if (m.codigo == codigo)
            return QString::fromUtf8(m.texto.data(), qsizetype(m.texto.size()));
    // An unknown channel, such as 1, gives an empty text rather than the numbered fallback of
    // Texto.
    return {};
}

QString ComandoRemessa400(TDARoTipoOcorrencia tipo)
{
    static constexpr CodigoOcorrencia kComandos[] = {
        {2, toRemessaBaixar},
        {4, toRemessaConcederAbatimento},
        {5, toRemessaCancelarAbatimento},
        {6, toRemessaAlterarVencimento},
        {8, toRemessaAlterarNumeroControle},
        {9, toRemessaProtestar},
        {18, toRemessaCancelarInstrucaoProtesto},
        {20, toRemessaCancelarInstrucaoProtestoBaixa},
        {31, toRemessaOutrasOcorrencias},
    };
    // Searches the table backwards, from type to command. A type not listed gets "01", so a new
    // command must be added to the table or it is sent as 01.
    return CodigoDoTipo(kComandos, tipo, QStringLiteral("01"));
}

QString EspecieRemessa240(const QString& especie)
{
    static constexpr CodigoDescricao kEspecies[] = {
        {"CH", "01"},  {"DM", "02"},  {"DMI", "03"}, {"DS", "04"},  {"DSI", "05"}, {"DR", "06"},  {"LC", "07"},
        {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"}, {"NCR", "11"}, {"NP", "12"},  {"NPR", "13"}, {"TM", "14"},
        {"TS", "15"},  {"NS", "16"},  {"RC", "17"},  {"FAT", "18"}, {"ND", "19"},  {"AP", "20"},  {"ME", "21"},
        {"PC", "22"},  {"NF", "23"},  {"DD", "24"},  {"CPR", "25"},
    };
    // The key is upper-cased first, so "dm" finds "02"; blanks around it are not removed here. The
    // view points into the temporary made by toUpper, which lives until this statement ends, so
    // the view must not be moved into a variable of its own. An unlisted species gives "99".
    return DescricaoDoCodigo(kEspecies, QStringView(especie.toUpper()), QStringLiteral("99"));
}

QString EspecieRetorno400(const QString& codigo)
{
    // Blank input is handled before the conversion, which would turn it into -1 and so into "DV".
    if (codigo.trimmed().isEmpty())
        return QStringLiteral("99");
    // Codes come in pairs 20 apart that share a species: 1 and 21 are both "DM", 10 and 30 both
    // "LC". Converting to a number makes "01" and "1" equal, and text that is not a number becomes
    // -1 and ends as "DV".
    switch (StrToIntDef(codigo, -1)) {
    case 1:
    case 21: return QStringLiteral("DM");
    case 2:
    case 22: return QStringLiteral("NP");
    case 3:
    case 23: return QStringLiteral("NS");
    case 4:
    case 24: return QStringLiteral("CS");
    case 5:
    case 25: return QStringLiteral("RC");
    case 10:
    case 30: return QStringLiteral("LC");
    case 11:
    case 31: return QStringLiteral("DS");
    default: return QStringLiteral("DV");
    }
}

} // namespace orlavo::BaneseTabelas
