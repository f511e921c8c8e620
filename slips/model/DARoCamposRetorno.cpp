/*
 * Tables of the columns that each bank's return layout reads as digits, with the tests that judge
 * the text found in them. CamposConferidosRetorno picks a table by bank number, kind of charge and
 * layout, and DanoDoCampo then weighs one slice of a line against one entry of it, giving a
 * message or an empty text. Dates go on to DataDeDigitosLe, which can also be called directly once
 * the text is known to be digits alone. The tables are constant and have static storage, so the
 * spans handed out stay valid and no call depends on an earlier one.
 */
#include "slips/model/DARoCamposRetorno.h"

namespace orlavo {

namespace {

using T = TDARoTipoCampoRetorno;

// The fields by record type ("1", or segment "T" and "U") and positions;
// a layout's list names the ones it has.
constexpr TDARoCampoRetorno k400_109_110 = {"1", 109, 110, T::Ocorrencia, "Código da ocorrência"};
// Positions count from 1 and include both ends, so 111-116 is 116 - 111 + 1 = 6 characters, the
// width of a DDMMAA date.
constexpr TDARoCampoRetorno k400_111_116 = {"1", 111, 116, T::DataDDMMAA, "Data da ocorrência"};
constexpr TDARoCampoRetorno k400_147_152 = {"1", 147, 152, T::DataDDMMAA, "Vencimento"};
constexpr TDARoCampoRetorno k400_153_165 = {"1", 153, 165, T::Valor, "Valor do título"};
constexpr TDARoCampoRetorno k400_176_188 = {"1", 176, 188, T::Valor, "Despesas de cobrança"};
constexpr TDARoCampoRetorno k400_189_201 = {"1", 189, 201, T::Valor, "Outras despesas"};
constexpr TDARoCampoRetorno k400_215_227 = {"1", 215, 227, T::Valor, "IOF"};
constexpr TDARoCampoRetorno k400_228_240 = {"1", 228, 240, T::Valor, "Abatimento"};
constexpr TDARoCampoRetorno k400_241_253 = {"1", 241, 253, T::Valor, "Desconto"};
constexpr TDARoCampoRetorno k400_254_266 = {"1", 254, 266, T::Valor, "Valor recebido"};
constexpr TDARoCampoRetorno k400_267_279 = {"1", 267, 279, T::Valor, "Juros de mora"};
constexpr TDARoCampoRetorno k400_280_292 = {"1", 280, 292, T::Valor, "Outros créditos"};
constexpr TDARoCampoRetorno k400_296_301 = {"1", 296, 301, T::DataDDMMAA, "Data do crédito"};
// Same columns as k400_147_152, but a zero day counts as no date: "000125" is empty here and
// damage under the plain entry.
constexpr TDARoCampoRetorno k400_147_152_DiaZero = {"1", 147, 152, T::DataDDMMAA, "Vencimento", true};
constexpr TDARoCampoRetorno k400_296_301_DiaZero = {"1", 296, 301, T::DataDDMMAA, "Data do crédito", true};
constexpr TDARoCampoRetorno k400_386_391 = {"1", 386, 391, T::DataDDMMAA, "Data do crédito"};
// From here to k400_300_307 the entries serve kBRB400. Its dates take eight digits, so later
// columns move right: the due date starts at 149 instead of 147, the title's amount at 157 instead
// of 153.
constexpr TDARoCampoRetorno k400_111_118 = {"1", 111, 118, T::DataDDMMAAAA, "Data da ocorrência"};
constexpr TDARoCampoRetorno k400_149_156 = {"1", 149, 156, T::DataDDMMAAAA, "Vencimento"};
constexpr TDARoCampoRetorno k400_157_169 = {"1", 157, 169, T::Valor, "Valor do título"};
constexpr TDARoCampoRetorno k400_180_192 = {"1", 180, 192, T::Valor, "Despesas de cobrança"};
constexpr TDARoCampoRetorno k400_206_218 = {"1", 206, 218, T::Valor, "Juros de mora"};
constexpr TDARoCampoRetorno k400_219_231 = {"1", 219, 231, T::Valor, "IOF"};
constexpr TDARoCampoRetorno k400_232_244 = {"1", 232, 244, T::Valor, "Abatimento"};
constexpr TDARoCampoRetorno k400_245_257 = {"1", 245, 257, T::Valor, "Desconto"};
constexpr TDARoCampoRetorno k400_258_270 = {"1", 258, 270, T::Valor, "Valor recebido"};
constexpr TDARoCampoRetorno k400_284_296 = {"1", 284, 296, T::Valor, "Outros créditos"};
constexpr TDARoCampoRetorno k400_300_307 = {"1", 300, 307, T::DataDDMMAAAA, "Data da baixa"};
// Ten columns where k400_153_165 has thirteen; 153-155 stay unchecked in the layouts that use this
// entry.
constexpr TDARoCampoRetorno k400_156_165 = {"1", 156, 165, T::Valor, "Valor do título"};
constexpr TDARoCampoRetorno k400_294_299 = {"1", 294, 299, T::DataDDMMAA, "Data do crédito"};
// The last seven columns of 176-188. Layouts that list it keep the credit date in the first six
// (176-181), so they must not list k400_176_188 as well: the two fields would be judged as one
// amount.
constexpr TDARoCampoRetorno k400_182_188 = {"1", 182, 188, T::Valor, "Despesas de cobrança"};
constexpr TDARoCampoRetorno k400_111_116_DiaZero = {"1", 111, 116, T::DataDDMMAA, "Data da ocorrência", true};
// Same columns and test as k400_254_266; just the name shown in the message differs.
constexpr TDARoCampoRetorno k400_254_266_Pago = {"1", 254, 266, T::Valor, "Valor pago"};
constexpr TDARoCampoRetorno k400_202_214 = {"1", 202, 214, T::Valor, "Juros de atraso"};
constexpr TDARoCampoRetorno k400_176_181 = {"1", 176, 181, T::DataDDMMAA, "Data do crédito"};
// The one entry with the year first. Its kind matters, because eight digits of another date kind
// are read as day, month, year.
constexpr TDARoCampoRetorno k400_329_336 = {"1", 329, 336, T::DataAAAAMMDD, "Data do crédito"};
constexpr TDARoCampoRetorno k400_306_318 = {"1", 306, 318, T::Valor, "Valor recebido"};
constexpr TDARoCampoRetorno kT_16_17 = {"T", 16, 17, T::Ocorrencia, "Código da ocorrência"};
constexpr TDARoCampoRetorno kT_74_81 = {"T", 74, 81, T::DataDDMMAAAA, "Vencimento"};
constexpr TDARoCampoRetorno kT_82_96 = {"T", 82, 96, T::Valor, "Valor do título"};
constexpr TDARoCampoRetorno kT_199_213 = {"T", 199, 213, T::Valor, "Despesas de cobrança"};
constexpr TDARoCampoRetorno kU_16_17 = {"U", 16, 17, T::Ocorrencia, "Código da ocorrência"};
// The segment U amounts are 15 columns wide and follow each other without a gap, from 18-32 up to
// 123-137; the two dates come right after, at 138-145 and 146-153.
constexpr TDARoCampoRetorno kU_18_32 = {"U", 18, 32, T::Valor, "Juros de mora"};
constexpr TDARoCampoRetorno kU_33_47 = {"U", 33, 47, T::Valor, "Desconto"};
constexpr TDARoCampoRetorno kU_48_62 = {"U", 48, 62, T::Valor, "Abatimento"};
constexpr TDARoCampoRetorno kU_63_77 = {"U", 63, 77, T::Valor, "IOF"};
constexpr TDARoCampoRetorno kU_78_92 = {"U", 78, 92, T::Valor, "Valor pago"};
constexpr TDARoCampoRetorno kU_93_107 = {"U", 93, 107, T::Valor, "Valor líquido"};
constexpr TDARoCampoRetorno kU_108_122 = {"U", 108, 122, T::Valor, "Outras despesas"};
constexpr TDARoCampoRetorno kU_123_137 = {"U", 123, 137, T::Valor, "Outros créditos"};
constexpr TDARoCampoRetorno kU_138_145 = {"U", 138, 145, T::DataDDMMAAAA, "Data da ocorrência"};
constexpr TDARoCampoRetorno kU_146_153 = {"U", 146, 153, T::DataDDMMAAAA, "Data do crédito"};
// The false is the default of diaZeroVazio, written out so that "AB" lands in aceito, the next
// member.
constexpr TDARoCampoRetorno kT_16_17_AB = {"T", 16, 17, T::Ocorrencia, "Código da ocorrência", false, "AB"};
// This entry and the next stand four columns left of kT_74_81 and kT_82_96, and kT_194_208 stands
// five left of kT_199_213. The widths are unchanged.
constexpr TDARoCampoRetorno kT_70_77 = {"T", 70, 77, T::DataDDMMAAAA, "Vencimento"};
constexpr TDARoCampoRetorno kT_78_92 = {"T", 78, 92, T::Valor, "Valor do título"};
constexpr TDARoCampoRetorno kT_194_208 = {"T", 194, 208, T::Valor, "Despesas de cobrança"};

// ---- CNAB 400 ----
// Occurrence code, dates and amounts of the detail record as each layout
// places them. The common layout (the generic reader's) first.

constexpr TDARoCampoRetorno kComum400[] = {
    k400_109_110, k400_111_116, k400_147_152, k400_153_165, k400_176_188, k400_189_201, k400_215_227,
    k400_228_240, k400_241_253, k400_254_266, k400_267_279, k400_280_292, k400_296_301,
};

// Safra: a day "00" is no date.
constexpr TDARoCampoRetorno kSafra400[] = {
    k400_109_110, k400_111_116, k400_147_152_DiaZero, k400_153_165, k400_176_188, k400_189_201, k400_215_227,
    k400_228_240, k400_241_253, k400_254_266, k400_267_279, k400_280_292, k400_296_301_DiaZero,
};

// Lacks the other expenses (189-201) and other credits (280-292) of the common layout, and takes
// the credit date from 386-391 instead of 296-301.
constexpr TDARoCampoRetorno kABCBrasil400[] = {
    k400_109_110, k400_111_116, k400_147_152, k400_153_165, k400_176_188, k400_215_227, k400_228_240,
    k400_241_253, k400_254_266, k400_267_279, k400_386_391,
};

// Ailos: the titles in type 7 records.
constexpr TDARoCampoRetorno kAilos400[] = {
    {"7", 109, 110, T::Ocorrencia, "Código da ocorrência"},
    {"7", 111, 116, T::DataDDMMAA, "Data da ocorrência"},
    {"7", 147, 152, T::DataDDMMAA, "Vencimento"},
    {"7", 153, 165, T::Valor, "Valor do título"},
    {"7", 176, 181, T::DataDDMMAA, "Data do crédito"},
    {"7", 182, 188, T::Valor, "Despesas de cobrança"},
    {"7", 189, 201, T::Valor, "Outras despesas"},
    {"7", 215, 227, T::Valor, "IOF"},
    {"7", 228, 240, T::Valor, "Abatimento"},
    {"7", 241, 253, T::Valor, "Desconto"},
    {"7", 267, 279, T::Valor, "Juros de mora"},
    {"7", 280, 292, T::Valor, "Outros créditos"},
    {"7", 306, 318, T::Valor, "Valor recebido"},
};

// Built from the entries for eight-digit dates; mixing in a common one past column 116 would check
// the wrong characters. Late interest is at 206-218, ahead of the IOF, and the last date is the
// write-off's, not the credit's.
constexpr TDARoCampoRetorno kBRB400[] = {
    k400_109_110, k400_111_118, k400_149_156, k400_157_169, k400_180_192, k400_206_218, k400_219_231,
    k400_232_244, k400_245_257, k400_258_270, k400_284_296, k400_300_307,
};

// Banese and Banestes: the title's amount at 156-165.
constexpr TDARoCampoRetorno kBanese400[] = {
    k400_109_110, k400_111_116, k400_147_152, k400_156_165, k400_176_188, k400_215_227, k400_228_240,
    k400_241_253, k400_254_266, k400_267_279, k400_280_292,
};

// The common layout without the IOF at 215-227.
constexpr TDARoCampoRetorno kBanrisul400[] = {
    k400_109_110, k400_111_116, k400_147_152, k400_153_165, k400_176_188, k400_189_201, k400_228_240,
    k400_241_253, k400_254_266, k400_267_279, k400_280_292, k400_296_301,
};

// Banco do Brasil's convênio layouts (records 1 and 7), shared by Amazônia
// and CrediSIS: the credit date at 176-181.
constexpr TDARoCampoRetorno kConvenio400[] = {
    {"17", 109, 110, T::Ocorrencia, "Código da ocorrência"},
    {"17", 111, 116, T::DataDDMMAA, "Data da ocorrência"},
    {"17", 147, 152, T::DataDDMMAA, "Vencimento"},
    {"17", 153, 165, T::Valor, "Valor do título"},
    {"17", 176, 181, T::DataDDMMAA, "Data do crédito"},
    {"17", 182, 188, T::Valor, "Despesas de cobrança"},
    {"17", 189, 201, T::Valor, "Outras despesas"},
    {"17", 215, 227, T::Valor, "IOF"},
    {"17", 228, 240, T::Valor, "Abatimento"},
    {"17", 241, 253, T::Valor, "Desconto"},
    {"17", 254, 266, T::Valor, "Valor recebido"},
    {"17", 267, 279, T::Valor, "Juros de mora"},
    {"17", 280, 292, T::Valor, "Outros créditos"},
};

// Caixa and Caixa SICOB: the titles in type 1 and type 7 records alike.
constexpr TDARoCampoRetorno kCaixa400[] = {
    {"17", 109, 110, T::Ocorrencia, "Código da ocorrência"},
    {"17", 111, 116, T::DataDDMMAA, "Data da ocorrência"},
    {"17", 147, 152, T::DataDDMMAA, "Vencimento"},
    {"17", 153, 165, T::Valor, "Valor do título"},
    {"17", 176, 188, T::Valor, "Despesas de cobrança"},
    {"17", 215, 227, T::Valor, "IOF"},
    {"17", 228, 240, T::Valor, "Abatimento"},
    {"17", 241, 253, T::Valor, "Desconto"},
    {"17", 254, 266, T::Valor, "Valor recebido"},
    {"17", 267, 279, T::Valor, "Juros de mora"},
    {"17", 280, 292, T::Valor, "Outros créditos"},
    {"17", 294, 299, T::DataDDMMAA, "Data do crédito"},
};

// The fields of kConvenio400 plus a second credit date at 294-299. Both dates are checked, and
// damage in either is reported under the same name.
constexpr TDARoCampoRetorno kCaixaSicob400[] = {
    {"17", 109, 110, T::Ocorrencia, "Código da ocorrência"},
    {"17", 111, 116, T::DataDDMMAA, "Data da ocorrência"},
    {"17", 147, 152, T::DataDDMMAA, "Vencimento"},
    {"17", 153, 165, T::Valor, "Valor do título"},
    {"17", 176, 181, T::DataDDMMAA, "Data do crédito"},
    {"17", 182, 188, T::Valor, "Despesas de cobrança"},
    {"17", 189, 201, T::Valor, "Outras despesas"},
    {"17", 215, 227, T::Valor, "IOF"},
    {"17", 228, 240, T::Valor, "Abatimento"},
    {"17", 241, 253, T::Valor, "Desconto"},
    {"17", 254, 266, T::Valor, "Valor recebido"},
    {"17", 267, 279, T::Valor, "Juros de mora"},
    {"17", 280, 292, T::Valor, "Outros créditos"},
    {"17", 294, 299, T::DataDDMMAA, "Data do crédito"},
};

// Stops at the late interest: other credits and the credit date are not listed, nor are the other
// expenses at 189-201. A due day "00" is no date.
constexpr TDARoCampoRetorno kDaycoval400[] = {
    k400_109_110, k400_111_116, k400_147_152_DiaZero, k400_153_165, k400_176_188, k400_215_227, k400_228_240,
    k400_241_253, k400_254_266, k400_267_279,
};

// The fields of kDaycoval400 without the IOF, and with a due date whose zero day is damage unless
// the whole date is zeros.
constexpr TDARoCampoRetorno kHSBC400[] = {
    k400_109_110, k400_111_116, k400_147_152, k400_153_165, k400_176_188, k400_228_240, k400_241_253,
    k400_254_266, k400_267_279,
};

// The common layout without the other expenses at 189-201.
constexpr TDARoCampoRetorno kItau400[] = {
    k400_109_110, k400_111_116, k400_147_152, k400_153_165, k400_176_188, k400_215_227, k400_228_240,
    k400_241_253, k400_254_266, k400_267_279, k400_280_292, k400_296_301,
};

// Banco do Nordeste: a day "00" is no date; 296-301 is the credit date of a
// settlement only, and reason flags otherwise (not listed).
constexpr TDARoCampoRetorno kNordeste400[] = {
    k400_109_110, k400_111_116_DiaZero, k400_147_152_DiaZero, k400_153_165, k400_176_188, k400_189_201,
    k400_215_227, k400_228_240, k400_241_253, k400_254_266, k400_267_279,
};

// Pine: a due day "00" is no date; 386-391 is shared with the reason codes
// at 378-387 (not listed).
constexpr TDARoCampoRetorno kPine400[] = {
    k400_109_110, k400_111_116, k400_147_152_DiaZero, k400_153_165, k400_228_240, k400_241_253,
    k400_254_266_Pago, k400_267_279,
};

// The common layout plus the interest for delay at 202-214, a field apart from the late interest
// at 267-279.
constexpr TDARoCampoRetorno kSantander400[] = {
    k400_109_110, k400_111_116, k400_147_152, k400_153_165, k400_176_188, k400_189_201, k400_202_214,
    k400_215_227, k400_228_240, k400_241_253, k400_254_266, k400_267_279, k400_280_292, k400_296_301,
};

// Sicoob: the credit date at 176-181.
constexpr TDARoCampoRetorno kSicoob400[] = {
    k400_109_110, k400_111_116, k400_147_152, k400_153_165, k400_176_181, k400_182_188, k400_189_201,
    k400_215_227, k400_228_240, k400_241_253, k400_254_266, k400_267_279, k400_280_292,
};

// Sicredi: the credit date as "YYYYMMDD" at 329-336.
constexpr TDARoCampoRetorno kSicredi400[] = {
    k400_109_110, k400_111_116, k400_147_152, k400_153_165, k400_176_188, k400_189_201, k400_228_240,
    k400_241_253, k400_254_266, k400_267_279, k400_280_292, k400_329_336,
};

// Unicred ES: the origin code at 327-328 decides the occurrence.
constexpr TDARoCampoRetorno kUnicredES400[] = {
    k400_109_110, k400_111_116, k400_147_152, k400_153_165, k400_176_181, k400_182_188, k400_228_240,
    k400_241_253, k400_254_266_Pago, k400_267_279, k400_306_318,
    {"1", 327, 328, T::Codigo, "Código de origem"},
};

// Uniprime and Sisprime: a due date whose day is "00" is none.
constexpr TDARoCampoRetorno kUniprime400[] = {
    k400_109_110, k400_111_116, k400_147_152_DiaZero, k400_153_165, k400_176_188, k400_189_201, k400_215_227,
    k400_228_240, k400_241_253, k400_254_266, k400_267_279, k400_280_292, k400_296_301,
};

// ---- CNAB 240 ----
// Segments T and U as the standard layout places them.

constexpr TDARoCampoRetorno kComum240[] = {
    kT_16_17, kT_74_81, kT_82_96, kT_199_213, kU_16_17, kU_18_32, kU_33_47, kU_48_62, kU_63_77, kU_78_92,
    kU_93_107, kU_108_122, kU_123_137, kU_138_145, kU_146_153,
};

// Banrisul: the occurrence "AB" of segment T is a code of its table.
constexpr TDARoCampoRetorno kBanrisul240[] = {
    kT_16_17_AB, kT_74_81, kT_82_96, kT_199_213, kU_16_17, kU_18_32, kU_33_47, kU_48_62, kU_63_77, kU_78_92,
    kU_93_107, kU_108_122, kU_123_137, kU_138_145, kU_146_153,
};

// Caixa SICOB: 93-107 is not read (the amount paid is the one received).
constexpr TDARoCampoRetorno kCaixaSicob240[] = {
    kT_16_17, kT_74_81, kT_82_96, kT_199_213, kU_16_17, kU_18_32, kU_33_47, kU_48_62, kU_63_77, kU_78_92,
    kU_108_122, kU_123_137, kU_138_145, kU_146_153,
};

// Santander: segment T four positions to the left from the due date on.
constexpr TDARoCampoRetorno kSantander240[] = {
    kT_16_17, kT_70_77, kT_78_92, kT_194_208, kU_16_17, kU_18_32, kU_33_47, kU_48_62, kU_63_77, kU_78_92,
    kU_93_107, kU_108_122, kU_123_137, kU_138_145, kU_146_153,
};

// ASCII digits alone. QChar::isDigit would also accept digits of other scripts, and the
// subtraction of u'0' in DataDeDigitosLe would turn those into meaningless numbers.
bool Digito(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// Checks day and month against the calendar; the year has no range of its own and just settles the
// length of February. 29/02/2024 exists, 29/02/2023 does not.
bool DataExiste(int dia, int mes, int ano)
{
    // Must come before the table lookup: month 0 or 13 would index outside kDias.
    if (mes < 1 || mes > 12 || dia < 1)
        return false;
    static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian rule: 2000 is a leap year, 1900 is not.
    const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
    return dia <= kDias[mes - 1] + (mes == 2 && bissexto ? 1 : 0);
}

} // namespace

// An unlisted bank number is no error: it gets the common table of its layout. The kind of charge
// matters for bank 104 alone. The caller receives a view of a static table and frees nothing.
std::span<const TDARoCampoRetorno> CamposConferidosRetorno(int numero, TDARoTipoCobranca tipoCobranca,
                                                           TDARoLayoutRemessa layout)
{
    // Any layout other than c240 falls through to the CNAB 400 tables below.
    if (layout == c240) {
        switch (numero) {
        case 33: return kSantander240;
        case 41: return kBanrisul240;
        case 104:
            if (tipoCobranca == cobCaixaSicob)
                return kCaixaSicob240;
            return kComum240;
        default: return kComum240;
        }
    }
    switch (numero) {
    case 1:     // Banco do Brasil
    case 3:     // Amazônia
    case 97:    // CrediSIS
        return kConvenio400;
    case 21:    // Banestes
    case 47:    // Banese
        return kBanese400;
    case 41: return kBanrisul400;
    case 70: return kBRB400;
    case 85: return kAilos400;
    case 84:    // Sisprime
    case 99:    // Uniprime
        return kUniprime400;
    // The explicit span is needed: the two arrays differ in length (14 and 12), so in a bare
    // conditional both would decay to pointers and lose their sizes.
    case 104: return tipoCobranca == cobCaixaSicob ? std::span<const TDARoCampoRetorno>(kCaixaSicob400) : kCaixa400;
    case 136: return kUnicredES400;
    case 246: return kABCBrasil400;
    case 341: return kItau400;
    case 399: return kHSBC400;
    case 643: return kPine400;
    case 707: return kDaycoval400;
    case 748: return kSicredi400;
    case 756: return kSicoob400;
    case 4: return kNordeste400;
    case 33: return kSantander400;
    case 422: return kSafra400;
    default: return kComum400;   // Bradesco, Citibank, Mercantil, Unicred RS
    }
}

// Classifies the text in one pass, then applies the rule of the field's kind. The order of the
// tests matters: the layout's own letters first, then codes, then amounts and occurrences, and
// dates last.
QString DanoDoCampo(const TDARoCampoRetorno& campo, QStringView trecho)
{
    // The common case first: digits alone.
    bool digitos = !trecho.isEmpty();
    // Starts true even for an empty text, unlike the other two flags. An empty slice therefore
    // counts as blank: fine for an amount, an occurrence or a date, but damage for a Codigo.
    bool brancos = true;
    bool zeros = !trecho.isEmpty();
    for (QChar c : trecho) {
        digitos = digitos && Digito(c);
        brancos = brancos && c == u' ';
        zeros = zeros && c == u'0';
    }
    // Comes before the digit tests, which would report "AB" as not numeric. The match is exact, so
    // "ab" or "A " is still damage. The null test covers the entries that have no such value.
    if (campo.aceito && trecho == QLatin1StringView(campo.aceito))
        return {};
    // Gives, for example, Vencimento: "310225" não é uma data válida. The three texts go in with
    // one arg call, so a "%1" inside the damaged field is shown as it is and not replaced.
    const auto dano = [&](const char* motivo) {
        return QStringLiteral("%1: \"%2\" %3").arg(QString::fromUtf8(campo.nome), trecho.toString(), QString::fromUtf8(motivo));
    };
    // Blanks are damage here, because this code decides the occurrence and a missing one cannot
    // pass as an unused field.
    if (campo.tipo == T::Codigo)
        return digitos ? QString() : dano("não são dois dígitos");
    if (campo.tipo == T::Valor || campo.tipo == T::Ocorrencia) {
        // Blanks alone are an unused field; a blank next to digits is damage
        // (a digit lost or moved would change the amount or the code).
        if (digitos || brancos)
            return {};
        return dano("não é numérico");
    }
    // Beyond this point the text is a date with something in it. A partly zero date such as
    // "000125" goes on to the calendar test.
    if (brancos || zeros)
        return {};
    // Also guards the call below, which does arithmetic on the characters without testing them:
    // "15 325" must stop here.
    if (!digitos)
        return dano("não é numérico");
    return DataDeDigitosLe(campo, trecho) ? QString() : dano("não é uma data válida");
}

// Precondition: digits alone. The characters are converted unchecked, so a blank or a letter would
// give a wrong number instead of a failure.
bool DataDeDigitosLe(const TDARoCampoRetorno& campo, QStringView digitos)
{
    const qsizetype n = digitos.size();
    const char16_t* const p = digitos.utf16();
    // Two digits starting at i as a number: "07" gives 0 * 10 + 7 = 7. It reads p[i + 1] with no
    // bounds test, so the branches below call it just for lengths of 6 or 8.
    const auto dois = [p](int i) { return (p[i] - u'0') * 10 + (p[i + 1] - u'0'); };
    int dia = 0, mes = 0, ano = 0;
    // "20250315" gives year 20 * 100 + 25 = 2025, month 3, day 15.
    if (campo.tipo == T::DataAAAAMMDD && n == 8) {
        ano = dois(0) * 100 + dois(2);
        mes = dois(4);
        dia = dois(6);
    } else if (n == 6 || n == 8) {
        dia = dois(0);
        mes = dois(2);
        // Six digits put the year in 2000-2099: "150325" is 15/03/2025 and "150399" is 15/03/2099.
        // Because of this offset, the all-zeros test below compares a six-digit year with 2000,
        // not 0.
        ano = n == 8 ? dois(4) * 100 + dois(6) : 2000 + dois(4);
    } else {
        return true;   // a field cut short: the width check names the line
    }
    // All zeros is empty.
    if (dia == 0 && mes == 0 && (n == 6 ? ano == 2000 : ano == 0))
        return true;
    // Month and year are ignored once the day is zero, so even "001325" is empty for such a field.
    // Without the flag a zero day fails in DataExiste.
    if (dia == 0 && campo.diaZeroVazio)
        return true;
    // "310225" ends here as day 31 of month 2 in 2025: 31 is more than 28, so the field is
    // damaged.
    return DataExiste(dia, mes, ano);
}

} // namespace orlavo
