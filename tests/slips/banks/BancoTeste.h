#pragma once
// Helpers the bank layout tests share: the lines of an expected fixture and
// the position-by-position comparison of a written file with them. The slip
// component itself is the Itaú test component every bank's builds on.
#include "ItauComum.h"
#include "platform/Cp1252.h"
#include "slips/model/DARoExcecao.h"

#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

namespace orlavo::teste {

// The lines of a Windows-1252 fixture of the test data.
inline QStringList LinhasDoArquivo(const QString& nome) { return SplitLines(FromCp1252(LerDadosTeste(nome))); }

// Compares written lines with the expected ones, position by position, after
// the caller masked what carries the moment of writing. Every line has
// `largura` characters, or the expected line's length when `largura` is 0.
// Call it inside ASSERT_NO_FATAL_FAILURE so a difference ends the test.
inline void CompararPosicoes(const QStringList& gerado, const QStringList& esperado, int largura = 0)
{
    ASSERT_EQ(gerado.size(), esperado.size());
    for (int i = 0; i < esperado.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const int n = largura > 0 ? largura : int(esperado[i].size());
        ASSERT_EQ(gerado[i].size(), n);
        for (int p = 0; p < n; ++p)
            ASSERT_EQ(gerado[i][p], esperado[i][p]) << "posição " << p + 1 << "\n" << qPrintable(gerado[i]);
    }
}

// The message of the slip-family error `f` raises, or empty when none.
inline QString MensagemDoErro(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.message();
    }
    return {};
}

// The refusal of a CNAB 240 remittance by a bank whose layout carries no
// title segments; `banco` as the text names it ("banco HSBC", "Banco do
// Nordeste").
inline QString RecusaCnab240SemTitulos(const char* banco)
{
    return QString::fromUtf8("CNAB 240 não implementado para o %1: o leiaute não leva os dados dos títulos. "
                             "Use o CNAB 400.")
        .arg(QString::fromUtf8(banco));
}

} // namespace orlavo::teste
