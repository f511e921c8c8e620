#pragma once
// The open-balance cases the reports that sum what customers owe share: one
// order each, its installments in row order, and what the order still owes
// worked out by hand (an installment owes max(ValorFat - ValorPagto, 0); a
// paid or cancelled one nothing; a payment above the bill never offsets
// another installment). Each report's test writes them for one customer and
// compares its total with the hand sum.
#include <vector>

namespace orlavo::test {

struct ParcelaSaldo {
    const char* numeroFat;
    const char* valorFat;
    const char* valorPagto;
    const char* pago;
};

struct CasoSaldoAberto {
    const char* nome;
    int numeroVenda;
    const char* totalGeral;
    std::vector<ParcelaSaldo> parcelas;
    const char* deve;
};

inline const std::vector<CasoSaldoAberto>& CasosSaldoAberto()
{
    static const std::vector<CasoSaldoAberto> c = {
        {"paga acima da conta", 4101, "100", {{"4101_1", "100", "150", "N"}}, "0"},
        {"paga abaixo da conta", 4102, "100", {{"4102_1", "100", "40", "N"}}, "60"},
        {"cancelada na baixa", 4103, "100", {{"4103_1", "100", "0", "C"}}, "0"},
        {"duas parcelas, a segunda paga acima", 4104, "200",
         {{"4104_1", "100", "0", "N"}, {"4104_2", "100", "150", "N"}}, "100"},
    };
    return c;
}

// The hand sum of every case.
inline constexpr const char* kTotalSaldoAberto = "160";

} // namespace orlavo::test
