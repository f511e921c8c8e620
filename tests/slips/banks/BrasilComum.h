#pragma once
// A slip component set up for Banco do Brasil with the firm's assignor, and
// helpers to write remittances and read returns through it.
#include "platform/Cp1252.h"
#include "slips/banks/DARoBancoBrasil.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoTitulo.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace orlavo::teste_bb {

inline DateDays Dia(int ano, int mes, int dia) { return DateDays::fromYmd(ano, mes, dia); }
inline Currency Reais(const char* texto) { return Currency::parseOr0(texto); }

struct BoletoBrasil {
    TDARoBoleto boleto;

    explicit BoletoBrasil(const QString& convenio, TDARoLayoutRemessa layout = c400,
                          TDARoTipoCobranca tipo = cobBancoDoBrasil)
    {
        boleto.Banco().SetTipoCobranca(tipo);
        boleto.SetLayoutRemessa(layout);
        TDARoCedente& c = boleto.Cedente();
        c.SetNome(QStringLiteral("TOVALDINE ALIMENTOS LTDA"));
        c.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
        c.SetTipoInscricao(pJuridica);
        c.SetAgencia(QStringLiteral("1234"));
        c.SetAgenciaDigito(QStringLiteral("5"));
        c.SetConta(QStringLiteral("98765"));
        c.SetContaDigito(QStringLiteral("4"));
        c.SetConvenio(convenio);
        c.SetModalidade(QStringLiteral("19"));
        boleto.SetNomeArqRemessa(QStringLiteral("remessa.rem"));
    }

    TDARoBancoBrasil& bb() { return dynamic_cast<TDARoBancoBrasil&>(boleto.Banco().BancoClass()); }

    TDARoTitulo& titulo(const QString& carteira, const QString& nossoNumero, const QString& documento,
                        DateDays vencimento, const char* valor)
    {
        TDARoTitulo& t = boleto.CriarTituloNaLista();
        t.SetCarteira(carteira);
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
        return SplitLines(FromCp1252(buffer.data()));
    }

    void lerRetorno(const QByteArray& bytes)
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        boleto.LerRetorno(&buffer);
    }
};

inline QByteArray LerDadosTeste(const QString& nome)
{
    QString pasta = qEnvironmentVariable("ORLAVO_TEST_DATA");
    if (pasta.isEmpty())
        pasta = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../../data");
    QFile f(pasta + u'/' + nome);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Positions of a record, 1-based and inclusive.
inline QString Pos(const QString& linha, int de, int ate) { return linha.mid(de - 1, ate - de + 1); }

} // namespace orlavo::teste_bb
