/*
 * Checks that emission-failure codes are recognised and reduced to their base code, and that the
 * full code list is distinct and fits its declared width.
 */
#include "orders/VendasRegistros.h"

#include <gtest/gtest.h>

using namespace orlavo::vendas;

TEST(VendasRegistros, SituacoesDeFalhaVoltamABase)
{
    // Matching ignores case and surrounding spaces, and the ending alone is not enough: PDBREJ
    // ends in REJ yet is no failure and stays its own base.
    const struct { const char* situacao; bool falha; const char* base; } casos[] = {
        {"PNFREJ", true, "PNF"},     {"pddvnfind", true, "PDDVNF"}, {" PNFCTEC ", true, "PNFC"},
        {"PDDNFFIS", true, "PDDNF"}, {"PNF", false, "PNF"},         {"PDBREJ", false, "PDBREJ"},
        {"PDC", false, "PDC"},       {"PDDV", false, "PDDV"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.situacao);
        EXPECT_EQ(situacaoFalhaEmissao(c.situacao), c.falha);
        EXPECT_EQ(situacaoBase(c.situacao), QString(c.base));
    }
}

TEST(VendasRegistros, VinteECincoSituacoesCabemNaColuna)
{
    QStringList todas = todasSituacoes();
    EXPECT_EQ(todas.size(), 9 + 16);
    EXPECT_EQ(todas.removeDuplicates(), 0);
    for (const QString& s : todas)
        EXPECT_LE(s.size(), larguras::VendasSituacao) << s.toStdString();
}
