#pragma once
// A slip component set up for Caixa (SIGCB) with the firm's assignor. The
// bank-neutral helpers (dates, amounts, test data, record positions, readable
// QString failures, remittance and return through the component) are those of
// the Itaú tests.
#include "BancoTeste.h"
#include "ItauComum.h"
#include "platform/Cp1252.h"
#include "slips/banks/DARoBancoCaixa.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoExcecao.h"
#include "slips/model/DARoTitulo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <tuple>

namespace orlavo::teste_caixa {

using teste::Dia;
using teste::CompararPosicoes;
using teste::LerDadosTeste;
using teste::LinhasDoArquivo;
using teste::Pos;
using teste::Reais;

struct BoletoCaixa : teste::BoletoItau {
    explicit BoletoCaixa(TDARoLayoutRemessa layout = c400) : BoletoItau(layout)
    {
        boleto.Banco().SetTipoCobranca(cobCaixaEconomica);
        TDARoCedente& c = boleto.Cedente();
        c.SetAgencia(QStringLiteral("01234"));
        c.SetConta(QStringLiteral("12345"));
        c.SetContaDigito(QStringLiteral("7"));
        c.SetCodigoCedente(QStringLiteral("654321"));
        c.SetResponEmissao(tbCliEmite);
    }

    TDARoCaixaEconomica& caixa()
    {
        return dynamic_cast<TDARoCaixaEconomica&>(boleto.Banco().BancoClass());
    }

    // The seven-digit beneficiary variant (file layout 107, batch layout 67).
    void SeteDigitos(const QString& codigo)
    {
        boleto.Cedente().SetCodigoCedente(codigo);
        boleto.Banco().BancoClass().SetLayoutVersaoArquivo(107);
        boleto.Banco().BancoClass().SetLayoutVersaoLote(67);
    }

    // A registered title issued by the beneficiary (modality 14).
    TDARoTitulo& titulo(const QString& nossoNumero, const QString& documento, DateDays vencimento,
                        const char* valor)
    {
        TDARoTitulo& t = BoletoItau::titulo(nossoNumero, documento, vencimento, valor);
        t.SetCarteira(QStringLiteral("RG"));
        t.SetCarteiraEnvio(tceCedente);
        return t;
    }
};

// A payer with a full address.
inline void Pagador(TDARoTitulo& t, TDARoPessoa pessoa, const char* documento, const char* nome)
{
    TDARoSacado& s = t.Sacado();
    s.SetPessoa(pessoa);
    s.SetCNPJCPF(QString::fromUtf8(documento));
    s.SetNomeSacado(QString::fromUtf8(nome));
    s.SetLogradouro(QStringLiteral("RUA DAS FLORES"));
    s.SetNumero(QStringLiteral("120"));
    s.SetComplemento(QStringLiteral("SALA 2"));
    s.SetBairro(QStringLiteral("CENTRO"));
    s.SetCidade(QStringLiteral("SAO PAULO"));
    s.SetUF(QStringLiteral("SP"));
    s.SetCEP(QStringLiteral("01001-000"));
}

// The message of the error `operacao` raises: the general exception's text,
// "EDARoBoleto: " and the text for the slip exception, "sem erro" for none.
template <class F> QString ErroGeral(F&& operacao)
{
    try {
        operacao();
    } catch (const EDARoBoleto& e) {
        return QStringLiteral("EDARoBoleto: ") + e.message();
    } catch (const Exception& e) {
        return e.message();
    }
    return QStringLiteral("sem erro");
}

// Compares a written remittance, line by line and position by position, with
// an expected fixture; `datas` masks the positions (from, text) that carry
// the moment of writing.
inline void CompararComEsperado(QStringList gerado, const char* fixture, int largura,
                                std::initializer_list<std::tuple<int, int, const char*>> datas)
{
    const QStringList esperado = LinhasDoArquivo(QString::fromUtf8(fixture));
    ASSERT_FALSE(esperado.isEmpty()) << fixture;
    ASSERT_EQ(gerado.size(), esperado.size());
    for (const auto& [linha, de, mascara] : datas)
        gerado[linha].replace(de - 1, int(strlen(mascara)), QString::fromUtf8(mascara));
    ASSERT_NO_FATAL_FAILURE(CompararPosicoes(gerado, esperado, largura));
}

} // namespace orlavo::teste_caixa
