#pragma once
// The databases and return files of the collection tests: a main database
// and a small Vesk with the collection tables, company 1 configured for Itaú
// (agency 0057, account 12345-7) and Banco do Brasil, a local work database
// with its Pagamentos list, and Itaú CNAB 400 return files built field by
// field from the layout's positions.
#include "support/DbFixture.h"
#include "db/Query.h"
#include "platform/Cp1252.h"
#include "platform/ui/TextReport.h"
#include "platform/ui/TextReportCapture.h"
#include "slips/banks/DARoBancoItau.h"
#include "slips/model/DARoBoleto.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace orlavo::teste_cobranca {

inline Currency Reais(const char* texto) { return Currency::parseOr0(texto); }

inline QByteArray DadosTeste(const QString& nome)
{
    QString pasta = qEnvironmentVariable("ORLAVO_TEST_DATA");
    if (pasta.isEmpty())
        pasta = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../data");
    QFile f(pasta + u'/' + nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One title of an Itaú CNAB 400 return.
struct TituloItau {
    QString documento;       // 117-126 (also the company's own number, 38-62)
    QString nossoNumero;     // 8 digits at 63-70 and 86-93
    QString ocorrencia = QStringLiteral("06");
    QString valor = QStringLiteral("120,00");      // nominal value (153-165)
    QString recebido = QStringLiteral("120,00");   // 254-266
    QDate vencimento = QDate(2025, 3, 10);
    QDate ocorrenciaEm = QDate(2025, 3, 17);
    QDate credito = QDate(2025, 3, 18);
    QString nome = QStringLiteral("MERCADO BOA VISTA LTDA");
    QString motivos = QStringLiteral("00000000");   // 378-385
};

inline QString Centavos(const QString& reais, int largura)
{
    return QString::number(Currency::parseOr0(reais.toUtf8().constData()).raw() / (Currency::Scale / 100))
        .rightJustified(largura, u'0');
}

// The lines of an Itaú CNAB 400 return: the header, one detail per title
// and the trailer, each with its sequence at 395-400.
inline QStringList RetornoItau400(const std::vector<TituloItau>& titulos)
{
    const QStringList fixture = SplitLines(FromCp1252(DadosTeste(QStringLiteral("itau/retorno400.ret"))));
    QStringList linhas{fixture.at(0)};
    const auto em = [](QString& l, int de, int ate, const QString& v) {
        l.replace(de - 1, ate - de + 1, v.leftJustified(ate - de + 1, u' ', true));
    };
    const auto data = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("ddMMyy")) : QStringLiteral("000000"); };
    for (const TituloItau& t : titulos) {
        QString l = fixture.at(1);
        em(l, 38, 62, t.documento);
        em(l, 63, 70, t.nossoNumero);
        em(l, 86, 93, t.nossoNumero);
        em(l, 109, 110, t.ocorrencia);
        em(l, 111, 116, data(t.ocorrenciaEm));
        em(l, 117, 126, t.documento);
        em(l, 147, 152, data(t.vencimento));
        em(l, 153, 165, Centavos(t.valor, 13));
        em(l, 254, 266, Centavos(t.recebido, 13));
        em(l, 296, 301, data(t.credito));
        em(l, 325, 354, t.nome);
        em(l, 378, 385, t.motivos);
        linhas << l;
    }
    linhas << fixture.at(5);
    for (int i = 0; i < linhas.size(); ++i)
        linhas[i].replace(394, 6, QString::number(i + 1).rightJustified(6, u'0'));
    return linhas;
}

// A stored CNAB 400 remittance text of one title as the merge reads it: a
// header, one detail record naming the document number at 111-120, a trailer.
inline QByteArray TextoRemessa400(const QString& documento)
{
    const QString header = QStringLiteral("01REMESSA01COBRANCA").leftJustified(394, u' ') + QStringLiteral("000001");
    QString detalhe = QString(400, u' ');
    detalhe[0] = u'1';
    detalhe.replace(110, 10, documento.leftJustified(10, u' '));
    detalhe.replace(394, 6, QStringLiteral("000002"));
    const QString trailer = QStringLiteral("9").leftJustified(394, u' ') + QStringLiteral("000003");
    return WriteCp1252Lines({header, detalhe, trailer});
}

// The whole state of a database: for every table of its own, the rows as
// texts (every column, "|" between them), sorted; for comparing a database
// before and after a run.
using EstadoBanco = std::map<QString, QStringList>;

inline EstadoBanco Estado(db::Connection& c)
{
    db::Query tabelas(&c);
    tabelas.SQL().Add("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                      "AND RDB$VIEW_BLR IS NULL ORDER BY 1");
    tabelas.Open();
    QStringList nomes;
    for (tabelas.First(); !tabelas.Eof(); tabelas.Next())
        nomes << tabelas.Fields(0).AsString().trimmed();
    EstadoBanco e;
    for (const QString& t : nomes) {
        db::Query q(&c);
        q.SQL().Add(QStringLiteral("SELECT * FROM %1").arg(t));
        q.Open();
        QStringList linhas;
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList campos;
            for (int i = 0; i < q.FieldCount(); ++i)
                campos << (q.Fields(i).IsNull() ? QStringLiteral("<null>") : q.Fields(i).AsValue().toString());
            linhas << campos.join(u'|');
        }
        linhas.sort();
        e[t.toUpper()] = linhas;
    }
    return e;
}

// What changed from `antes` to `depois`: "TABLE +added -removed" for every
// table whose rows differ (a changed row counts as one removed and one added).
inline QStringList Mudancas(const EstadoBanco& antes, const EstadoBanco& depois)
{
    QStringList r;
    for (const auto& [tabela, linhas] : depois) {
        QStringList sobra = antes.count(tabela) ? antes.at(tabela) : QStringList();
        int novas = 0;
        for (const QString& l : linhas) {
            const qsizetype i = sobra.indexOf(l);
            if (i < 0)
                ++novas;
            else
                sobra.removeAt(i);
        }
        if (novas > 0 || !sobra.isEmpty())
            r << QStringLiteral("%1 +%2 -%3").arg(tabela).arg(novas).arg(sobra.size());
    }
    return r;
}

class BasesCobranca : public test::DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // The real Itaú reads the returns here: a fake bank another fixture
        // registered for its web service stays registered after it.
        RegistrarItau();
        principal = NewFirebird({"main.sql", "main_records.sql", "main_collection.sql", "main_slip_reissue.sql",
                                 "main_remessas_juntadas.sql"},
                                "main.fdb");
        vesk = NewFirebird({"vesk.sql", "vesk_records.sql", "vesk_collection.sql", "vesk_merges.sql"}, "vesk.fdb");
        local = NewSqlite();
        local->ExecuteDirect("CREATE TABLE Pagamentos (CodEmpresa INTEGER, NumeroVenda INTEGER, Nome CHAR(54))");
        local->ExecuteDirect("INSERT INTO Pagamentos (CodEmpresa, NumeroVenda, Nome) VALUES (1, 1, 'X')");
        Exec(*vesk, "INSERT INTO CADEMPRESAS (CODEMPRESA, RAZAOSOCIAL, CNPJ, ENDERECO, NUMERO, BAIRRO, MUNICIPIO, UF, "
                    "CEP, DDD, FONE) VALUES (1, 'TOVALDINE ALIMENTOS LTDA', '11.222.333/0001-81', 'RUA DAS PADARIAS', "
                    "'100', 'CENTRO', 'SAO PAULO', 'SP', '01001000', '11', '30001000')");
        Exec(*vesk, "INSERT INTO CADEMPRESAS (CODEMPRESA, RAZAOSOCIAL, CNPJ) VALUES (2, 'PANIFICADORA IRMA LTDA', "
                    "'98.765.432/0001-10')");
        idItau = ConfigurarConta("341-7", "400", "109", "");
        idBrasil = ConfigurarConta("001", "240", "17", "1234567");
    }

    // A ConfigBoletos row of company 1 for the firm's account; its IDPK.
    int ConfigurarConta(const QString& banco, const QString& layout, const QString& carteira, const QString& convenio)
    {
        Exec(*vesk,
             "INSERT INTO ConfigBoletos (CODEMPRESA, NUMBANCO, CONTACORRENTE, DIGITOCC, AGENCIA, DIGITOAG, CONVENIO, "
             "CEDENTE, CPF_CNPJ, LAYOUT, CARTEIRA) VALUES (1, :Par0, '12345', '7', '0057', '1', :Par1, "
             "'TOVALDINE ALIMENTOS LTDA', '11.222.333/0001-81', :Par2, :Par3)",
             {banco, convenio, layout, carteira});
        return Inteiro(*vesk, "SELECT MAX(IDPK) FROM ConfigBoletos");
    }

    // A sale with its customer and its installments, each with a slip, a
    // billing row, a PDF and a remittance text; in Vesk the receivable and
    // the billing row of each installment.
    void Venda(int numeroVenda, const std::vector<std::pair<QString, QString>>& parcelas,
               const QString& tipoEmissao = QString())
    {
        Exec(*principal, "INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, NOME, DATAEMISSAO) VALUES (:Par0, :Par1, "
                         "'MERCADO BOA VISTA LTDA', :Par2)",
             {numeroVenda, 500 + numeroVenda, QDate(2025, 2, 28)});
        Exec(*vesk, "INSERT INTO Vendas (NUMEROVENDA, CODEMPRESA) VALUES (:Par0, 1)", {numeroVenda});
        for (const auto& [fat, nosso] : parcelas) {
            Exec(*principal,
                 "INSERT INTO CtrlBoleto (NUMEROVENDA, CODEMPRESA, NUMEROFAT, VENCIMENTOFAT, VALORFAT, NOSSONUMERO, "
                 "PAGO, TIPOEMISSAO) VALUES (:Par0, 1, :Par1, :Par2, :Par3, :Par4, 'N', :Par5)",
                 {numeroVenda, fat, QDate(2025, 3, 10), Reais("123,45"), nosso,
                  tipoEmissao.isNull() ? db::Value() : db::Value(tipoEmissao)});
            Exec(*principal,
                 "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, CODEMPRESA, COBRANCA, NUMEROFAT, VENCIMENTOFAT, "
                 "VALORFAT, PAGO) VALUES (:Par0, :Par1, 1, 'BE', :Par2, :Par3, :Par4, 'N')",
                 {numeroVenda, 500 + numeroVenda, fat, QDate(2025, 3, 10), Reais("123,45")});
            Exec(*principal, "INSERT INTO VendasArqPDFBoleto (CODEMPRESA, NUMEROVENDA, NUMEROFAT, ARQUIVO) "
                             "VALUES (1, :Par0, :Par1, :Par2)",
                 {numeroVenda, fat, QByteArray("%PDF")});
            Exec(*principal, "INSERT INTO VendasArqTXTBoleto (CODEMPRESA, NUMEROVENDA, NUMEROFAT, ARQUIVO, BAIXADO) "
                             "VALUES (1, :Par0, :Par1, :Par2, 'S')",
                 {numeroVenda, fat, QByteArray("REMESSA")});
            Exec(*vesk, "INSERT INTO ContaCorrente (CODEMPRESA, NUMDOCUMENTO, PAGO, DATAVENCTO) "
                        "VALUES (1, :Par0, 'N', :Par1)",
                 {QString::number(nosso.toLongLong()), QDate(2025, 3, 10)});
            Exec(*vesk, "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROFAT, COBRANCA, PAGO) "
                        "VALUES (:Par0, :Par1, 'BE', 'N')",
                 {numeroVenda, QString(fat).remove(u'/').remove(u'-')});
        }
    }

    QString ArquivoRetorno(const QStringList& linhas, const QString& nome = QStringLiteral("CN170325.RET"))
    {
        const QString caminho = TempPath(nome);
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(WriteCp1252Lines(linhas));
        return caminho;
    }
    QString ArquivoRetorno(const QByteArray& bytes, const QString& nome)
    {
        const QString caminho = TempPath(nome);
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return caminho;
    }

    static void Exec(db::Connection& c, const QString& sql, const std::vector<db::Value>& valores = {})
    {
        db::Query q(&c);
        q.SQL().Add(sql);
        for (size_t i = 0; i < valores.size(); ++i)
            q.Params(int(i)).SetValue(valores[i]);
        q.ExecSQL();
    }
    static db::Value Valor(db::Connection& c, const QString& sql, const std::vector<db::Value>& valores = {})
    {
        db::Query q(&c);
        q.SQL().Add(sql);
        for (size_t i = 0; i < valores.size(); ++i)
            q.Params(int(i)).SetValue(valores[i]);
        q.Open();
        return q.IsEmpty() ? db::Value() : q.Fields(0).AsValue();
    }
    static int Inteiro(db::Connection& c, const QString& sql, const std::vector<db::Value>& valores = {})
    {
        return int(Valor(c, sql, valores).toInt64());
    }
    static QString Texto(db::Connection& c, const QString& sql, const std::vector<db::Value>& valores = {})
    {
        return Valor(c, sql, valores).toString().trimmed();
    }
    int Pagamentos()
    {
        db::Query q(local.get());
        q.SQL().Add("SELECT COUNT(*) FROM Pagamentos");
        q.Open();
        return q.Fields(0).AsInteger();
    }

    std::unique_ptr<db::Connection> principal, vesk, local;
    int idItau = 0, idBrasil = 0;
    TDARoBoleto boleto;
    ui::TextReport impressora;
    ui::CapturaRelatorios capturados;
};

} // namespace orlavo::teste_cobranca
