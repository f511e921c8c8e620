/*
 * Gives the tests a ready slip component and moves files through it in memory. Titles made by the
 * fixture join the component's list, are written as a remittance into a buffer and come back as
 * decoded lines, which tests cut by record position. Returns go the other way: bytes from the data
 * folder are wrapped in a buffer and parsed into the same component. The bank is chosen first in
 * the constructor, and the typed access to its strategy depends on that choice.
 */
#pragma once
// A slip component set up for Itaú with the firm's assignor, and small helpers
// to write remittances and read returns through it.
#include "platform/Cp1252.h"
#include "slips/banks/DARoBancoItau.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoTitulo.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, so it must live in the namespace of
// QString, which these macros open when Qt is built inside one.
QT_BEGIN_NAMESPACE
// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace orlavo::teste {

inline DateDays Dia(int ano, int mes, int dia) { return DateDays::fromYmd(ano, mes, dia); }
// Text that cannot be parsed becomes zero, so a typing error in a test amount shows up as a wrong
// value and not as an exception.
inline Currency Reais(const char* texto) { return Currency::parseOr0(texto); }

struct BoletoItau {
    TDARoBoleto boleto;

    explicit BoletoItau(TDARoLayoutRemessa layout = c400)
    {
        boleto.Banco().SetTipoCobranca(cobItau);
        boleto.SetLayoutRemessa(layout);
        TDARoCedente& c = boleto.Cedente();
        c.SetNome(QStringLiteral("TOVALDINE ALIMENTOS LTDA"));
        c.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
        c.SetTipoInscricao(pJuridica);
        c.SetAgencia(QStringLiteral("0057"));
        c.SetConta(QStringLiteral("12345"));
        c.SetContaDigito(QStringLiteral("7"));
        boleto.SetNomeArqRemessa(QStringLiteral("remessa.rem"));
    }

    // Throws std::bad_cast if a test has changed the bank of the component.
    TDARoBancoItau& itau() { return dynamic_cast<TDARoBancoItau&>(boleto.Banco().BancoClass()); }

    TDARoTitulo& titulo(const QString& nossoNumero, const QString& documento, DateDays vencimento,
                        const char* valor)
    {
        TDARoTitulo& t = boleto.CriarTituloNaLista();
        // The wallet goes in before the our-number; tests that need another wallet build the title
        // themselves.
        t.SetCarteira(QStringLiteral("109"));
        t.SetNossoNumero(nossoNumero);
        t.SetNumeroDocumento(documento);
        t.SetSeuNumero(documento);
        t.SetVencimento(vencimento);
        t.SetDataDocumento(Dia(2025, 2, 28));
        t.SetValorDocumento(Reais(valor));
        return t;
    }

    // The remittance as the file's lines (Windows-1252 decoded).
    QStringList remessa(int numero = 1)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        boleto.GerarRemessaStream(numero, buffer);
        // The records are decoded before they are split, so an accented letter counts as one
        // character and positions match the layout.
        return SplitLines(FromCp1252(buffer.data()));
    }

    void lerRetorno(const QByteArray& bytes)
    {
        QBuffer buffer;
        // QBuffer ignores setData once it is open, so the bytes must be set before the open call.
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        boleto.LerRetorno(&buffer);
    }
};

inline QByteArray LerDadosTeste(const QString& nome)
{
    // The environment variable lets the tests run away from the source tree; otherwise the path is
    // worked out from this header, two folders up and into data.
    QString pasta = qEnvironmentVariable("ORLAVO_TEST_DATA");
    if (pasta.isEmpty())
        pasta = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../../data");
    QFile f(pasta + u'/' + nome);
    // A missing file gives empty bytes without a message, so a wrong folder appears as a failure
    // in the test that parses them.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Positions of a record, 1-based and inclusive.
inline QString Pos(const QString& linha, int de, int ate) { return linha.mid(de - 1, ate - de + 1); }

} // namespace orlavo::teste
