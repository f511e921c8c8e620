// The document validator, one table per kind of document. Every valid number
// below was worked out by hand from the published rule (the sums are in the
// comments); each invalid one changes a check digit, the length or the prefix.
#include "platform/ValidadorDocumentos.h"

#include <gtest/gtest.h>

using namespace orlavo::validador;

namespace {

struct Caso {
    const char* documento;
    bool valido;
};

} // namespace

TEST(ValidadorDocumentos, CPF)
{
    // 529.982.247-25: first digit sum 295 (mod 11 = 9, digit 2), second 347 (mod 11 = 6, digit 5).
    const Caso casos[] = {
        {"529.982.247-25", true},  {"52998224725", true},     {"529.982.247-24", false},
        {"529.982.247-52", false}, {"529.982.247-2_", false}, {"111.111.111-11", false},
        {"000.000.000-00", false}, {"5299822472A", false},     {"", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CPFValido(c.documento), c.valido) << c.documento;
}

TEST(ValidadorDocumentos, CNPJ)
{
    // 11.222.333/0001-81: sums 102 (digit 8) and 120 (digit 1).
    // 12.ABC.345/01DE-35: letters count as code - 48; sums 459 (digit 3) and 424 (digit 5).
    const Caso casos[] = {
        {"11.222.333/0001-81", true}, {"11222333000181", true},      {"12.ABC.345/01DE-35", true},
        {"11.222.333/0001-80", false}, {"11.222.333/0001-18", false}, {"11.222.333/0001-8_", false},
        {"00.000.000/0000-00", false}, {"12.ABC.345/01DE-36", false}, {"11.222.333/0001-8#", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CNPJValido(c.documento), c.valido) << c.documento;
}

TEST(ValidadorDocumentos, Suframa)
{
    // 10123456-2: weights 9..2 give 86, mod 11 = 9, digit 2.
    // 020003005: sum 28, mod 11 = 6, digit 5; also typed without the leading zero.
    const Caso casos[] = {
        {"101234562", true},  {"10.1234.562", true}, {"020003005", true}, {"20003005", true},
        {"101234563", false}, {"10123456", false},   {"1012345620", false}, {"000000000", false},
        {"10123456X", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(SuframaValida(c.documento), c.valido) << c.documento;
}

TEST(ValidadorDocumentos, InscricaoEstadualPorEstado)
{
    struct CasoIE {
        const char* uf;
        const char* inscricao;
        bool valida;
    };
    const CasoIE casos[] = {
        // SP: first digit weights 1 3 4 5 6 7 8 10, second 3 2 10..2, each the
        // last digit of the remainder. 110042490114: 164 (rem 10 -> 0), 125 (rem 4).
        // 123456785120: 247 (rem 5), 264 (rem 0). Rural P0110042430002... : 91 (rem 3).
        {"SP", "110.042.490.114", true},
        {"SP", "123.456.785.120", true},
        {"SP", "P-01100424.3/002", true},
        {"sp", "110042490114", true},
        {"SP", "110.042.491.114", false},
        {"SP", "110.042.490.115", false},
        {"SP", "P-01100424.4/002", false},
        {"SP", "11004249011", false},
        // MG: 062.307.904/0081: 0 after the municipality, weights 1 2 with digit
        // sums give 32 (digit 8); weights 3 2 11..2 give 219 (rem 10, digit 1).
        // 433.241.756/0031: 37 (digit 3), 230 (rem 10, digit 1).
        {"MG", "062.307.904/0081", true},
        {"MG", "433.241.756/0031", true},
        {"MG", "062.307.904/0091", false},
        {"MG", "062.307.904/0082", false},
        {"MG", "06230790400", false},
        // RJ: weights 2 7 6 5 4 3 2. 78.045.30-2: 119 (rem 9, digit 2); 12.345.67-4: 106 (rem 7).
        {"RJ", "78.045.30-2", true},
        {"RJ", "12.345.67-4", true},
        {"RJ", "78.045.30-3", false},
        {"RJ", "780453020", false},
        // PR: 123.45678-50: 138 (rem 6, digit 5), 166 (rem 1, digit 0).
        // 901.02345-03: 78 (rem 1, digit 0), 96 (rem 8, digit 3).
        {"PR", "123.45678-50", true},
        {"PR", "901.02345-03", true},
        {"PR", "123.45678-51", false},
        {"PR", "123.45678-40", false},
        // RS: weights 2 9 8..2. 224/3658792: 207 (rem 9, digit 2); 096/0123458: 179 (rem 3, digit 8).
        {"RS", "224/3658792", true},
        {"RS", "096/0123458", true},
        {"RS", "224/3658793", false},
        {"RS", "22436587920", false},
        // BA: second check digit first. 123456-63 (modulo 10): 77 -> 3, then 104 -> 6.
        // 1000003-06 (9 digits, modulo 10): 14 -> 6, 30 -> 0.
        // 612345-57 (starts with 6: modulo 11): 92 (rem 4) -> 7, 127 (rem 6) -> 5.
        // 1700000-59 (second digit 7: modulo 11): 57 (rem 2) -> 9, 83 (rem 6) -> 5.
        {"BA", "123456-63", true},
        {"BA", "1000003-06", true},
        {"BA", "612345-57", true},
        {"BA", "1700000-59", true},
        {"BA", "123456-36", false},
        {"BA", "1000003-07", false},
        {"BA", "612345-67", false},
        {"BA", "1234566", false},
        // GO: weights 9..2. 10.987.654-7: 202 (rem 4, digit 7).
        // 10.110.006-1: 34 (rem 1) inside 10103105..10119997 takes 1;
        // 11.000.003-0: 23 (rem 1) outside that range takes 0.
        {"GO", "10.987.654-7", true},
        {"GO", "10.110.006-1", true},
        {"GO", "11.000.003-0", true},
        {"GO", "11.000.003-1", false},
        {"GO", "10.110.006-0", false},
        {"GO", "10.987.654-8", false},
        {"GO", "30.987.654-7", false},
        // The other states, one valid and one invalid each.
        // AC 01.004.823/001-12: 120 (rem 10 -> 1), 141 (rem 9 -> 2).
        {"AC", "01.004.823/001-12", true},
        {"AC", "01.004.823/001-13", false},
        // AL 24000004-8: 58 x 10 = 580, rem 8.
        {"AL", "24000004-8", true},
        {"AL", "25000004-8", false},
        // AP 03.012.345-9: p 5 + 74 = 79, rem 2, digit 9.
        {"AP", "03.012.345-9", true},
        {"AP", "03.012.345-0", false},
        // AM 04.155.872-3: 151, rem 8, digit 3.
        {"AM", "04.155.872-3", true},
        {"AM", "04.155.872-4", false},
        // CE 06000001-5: 50, rem 6, digit 5.
        {"CE", "06000001-5", true},
        {"CE", "06000001-6", false},
        // DF 07.300001.001-09: 34 (rem 1 -> 0), 46 (rem 2 -> 9).
        {"DF", "07.300001.001-09", true},
        {"DF", "07.300001.001-08", false},
        // ES 08.215.647-6: 159, rem 5, digit 6.
        {"ES", "08.215.647-6", true},
        {"ES", "08.215.647-7", false},
        // MA 12000038-5: 50, rem 6, digit 5.
        {"MA", "12000038-5", true},
        {"MA", "13000038-5", false},
        // MT 0013000001-9: 35, rem 2, digit 9 (fewer digits count with leading zeros).
        {"MT", "0013000001-9", true},
        {"MT", "13000001-9", true},
        {"MT", "0013000001-8", false},
        // MS 28.312.461-0: 155, rem 1, 10 becomes 0.
        {"MS", "28.312.461-0", true},
        {"MS", "28.312.461-1", false},
        // PA 15-999999-5: 292, rem 6, digit 5.
        {"PA", "15-999999-5", true},
        {"PA", "15-999999-4", false},
        // PB 06000001-5 as CE.
        {"PB", "06000001-5", true},
        {"PB", "06000001-4", false},
        // PE e-Fisco 0321418-40: 73 (rem 7 -> 4), 100 (rem 1 -> 0); former 18.1.001.0000004-9: 57, rem 2.
        {"PE", "0321418-40", true},
        {"PE", "18.1.001.0000004-9", true},
        {"PE", "0321418-41", false},
        {"PE", "18.1.001.0000004-8", false},
        // PI 01234567-9: 112, rem 2, digit 9.
        {"PI", "01234567-9", true},
        {"PI", "01234567-8", false},
        // RN 20.040.040-1: 540 rem 1; 20.0.040.040-0: 560 rem 10 -> 0.
        {"RN", "20.040.040-1", true},
        {"RN", "20.0.040.040-0", true},
        {"RN", "20.040.040-2", false},
        // RO 0000000062521-3: 74, rem 8, digit 3; former 101.62521-3.
        {"RO", "0000000062521-3", true},
        {"RO", "101.62521-3", true},
        {"RO", "0000000062521-4", false},
        // RR 24006628-1: weights 1..8 give 154, mod 9 = 1.
        {"RR", "24006628-1", true},
        {"RR", "24006628-2", false},
        // SC 251.040.852: 119, rem 9, digit 2.
        {"SC", "251.040.852", true},
        {"SC", "251.040.853", false},
        // SE 27123456-3: 151, rem 8, digit 3.
        {"SE", "27123456-3", true},
        {"SE", "27123456-4", false},
        // TO 29.01.022783-6: the kind digits 01 stay out; 170, rem 5, digit 6.
        {"TO", "29.01.022783-6", true},
        {"TO", "29.022.783-6", true},
        {"TO", "29.05.022783-6", false},
        {"TO", "29.022.783-7", false},
        // Unknown state, empty and letters.
        {"EX", "110.042.490.114", false},
        {"", "110.042.490.114", false},
        {"SP", "", false},
        {"SP", "ISENTO", false},
        {"RJ", "78.045.30-X", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(InscricaoEstadualValida(c.inscricao, c.uf), c.valida) << c.uf << " " << c.inscricao;
}

TEST(ValidadorDocumentos, TodosOsVinteESeteEstadosTemRegra)
{
    EXPECT_EQ(UFs().size(), 27);
    EXPECT_EQ(UFs().first(), "AC");
    EXPECT_EQ(UFs().last(), "TO");
}
