// Banco do Nordeste code tables by their keys and defaults.
#include "NordesteComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

// Checks the code tables in both directions, without a file.
TEST(NordesteTabelas, OcorrenciasComandosEMotivos)
{
    BoletoNordeste b;
    TDARoBanco& banco = b.boleto.Banco();
    const std::pair<int, TDARoTipoOcorrencia> casos[] = {
        {2, toRetornoRegistroConfirmado}, {4, toRetornoAlteracaoUsoCedente}, {10, toRetornoBaixaPorProtesto},
        {15, toRetornoBaixaAutomatica}, {22, toRetornoAlteracaoSeuNumero}, {51, toRetornoRegistroRecusado},
        {3, toRetornoOutrasOcorrencias}, {77, toRetornoOutrasOcorrencias},
    };
    for (const auto& [codigo, tipo] : casos) {
        EXPECT_EQ(banco.CodOcorrenciaToTipo(codigo), tipo) << codigo;
        // The way back is tested for mapped codes only: 3 and 77 both become
        // toRetornoOutrasOcorrencias, so neither can be recovered from the type.
        if (tipo != toRetornoOutrasOcorrencias) {
            EXPECT_EQ(banco.TipoOcorrenciaToCod(tipo), IntToStrZero(codigo, 2));
        }
    }
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(toRetornoAlteracaoUsoCedente), QString::fromUtf8("04-Alteraçao"));
    // The catch-all type is described with the text of code 02, so this description does not prove
    // that an entry was confirmed.
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), QStringLiteral("02-Entrada Confirmada"));
    // Remittance commands have a table apart from the return codes.
    EXPECT_EQ(banco.CodOcorrenciaToTipoRemessa(18), toRemessaCancelarInstrucaoProtestoBaixa);
    EXPECT_EQ(banco.CodOcorrenciaToTipoRemessa(1), toRemessaRegistrar);
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 0), QStringLiteral("00-Titulo pago com dinheiro"));

    EXPECT_EQ(TDARoBancoNordeste::MotivoRejeicaoColuna(279), QString());
    EXPECT_EQ(TDARoBancoNordeste::MotivoRejeicaoColuna(357), QString());
    EXPECT_EQ(TDARoBancoNordeste::MotivoRejeicaoColuna(296), QString::fromUtf8("17-Falta Valor do Título."));
    // The 77 flag columns run from 280 to 356 and give reasons 01 to 77: 296 - 279 = 17. The
    // columns just outside, 279 and 357, give an empty string.
    for (int c = 280; c <= 356; ++c)
        EXPECT_TRUE(TDARoBancoNordeste::MotivoRejeicaoColuna(c).startsWith(IntToStrZero(c - 279, 2) + u'-')) << c;
}
