/*
 * Builds a write-off remittance for one title with the slip component and keeps its text in the
 * database as a waiting request. GerarRemessaBaixaBoleto sets up the component, fills the title
 * from the slip, sale and customer rows, has a temporary file written, reads it back and inserts
 * it. BaixaAguardando finds such a request, but GerarRemessaBaixaBoleto does not consult it, so a
 * caller that wants no duplicate has to ask first.
 */
#include "collection/RemessaBaixaBoleto.h"

#include "collection/RegistrosCobranca.h"
#include "db/Query.h"
#include "platform/Cp1252.h"
#include "shell/Comum.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoExcecao.h"
#include "slips/model/DARoTitulo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orlavo::cobranca {

namespace {

// A null or invalid date gives a default DateDays instead of passing its parts to fromYmd.
DateDays DiaDe(const QDate& d)
{
    return d.isValid() ? DateDays::fromYmd(d.year(), d.month(), d.day()) : DateDays();
}

// A payer column, only when the customer dataset has it.
void SeTiver(db::Dataset& cliente, const char* coluna, const std::function<void(const QString&)>& definir)
{
    if (cliente.FindField(QString::fromLatin1(coluna)))
        definir(Campo(cliente, QString::fromLatin1(coluna)));
}

} // namespace

QString ArquivoRemessaBaixa(const QString& numeroVenda, const QString& numeroFat, const QDateTime& momento)
{
    const QString pasta = QDir::tempPath() + QStringLiteral("/RemessaBaixaBoleto");
    // Keeping only the digits keeps a slash out of the file name: document 1234/1 gives 12341. The
    // milliseconds tell apart two requests for the same document.
    return pasta + QStringLiteral("/REM_BAIXA_%1_%2_%3.txt")
                       .arg(shell::SomenteNumeros(numeroVenda), shell::SomenteNumeros(numeroFat),
                            momento.toString(QStringLiteral("yyyyMMddHHmmsszzz")));
}

void GerarRemessaBaixaBoleto(TDARoBoleto& boleto, db::Dataset& cliente, db::Dataset& venda, db::Dataset& empresa,
                             int codEmpresa, db::Query& gravador, db::Dataset& configuracao, db::Dataset& boletoRow)
{
    const int numeroVenda = venda.FieldByName(QStringLiteral("NUMEROVENDA")).AsInteger();
    const QString numeroFat = Campo(boletoRow, QStringLiteral("NUMEROFAT"));
    const QString caminho = ArquivoRemessaBaixa(QString::number(numeroVenda), numeroFat, QDateTime::currentDateTime());
    const QFileInfo info(caminho);
    if (!QDir().mkpath(info.absolutePath()))
        throw EDARoBoleto(QStringLiteral("Não foi possível criar a pasta: ") + info.absolutePath());

    // A bank or layout that is refused raises here, before the component's title list is touched.
    ConfigurarBancoRemessa(boleto, configuracao);
    ConfigurarCedenteRemessa(boleto, configuracao, &empresa);

    // Titles left from an earlier use of the component would otherwise go into this file too.
    boleto.ListadeBoletos().Clear();
    TDARoTitulo& t = boleto.CriarTituloNaLista();
    t.SetNumeroDocumento(numeroFat);
    t.SetSeuNumero(QString::number(numeroVenda));
    // The wallet first: some banks format the our-number by it.
    t.SetCarteira(Campo(configuracao, QStringLiteral("CARTEIRA")));
    t.SetNossoNumero(Campo(boletoRow, QStringLiteral("NOSSONUMERO")));
    t.SetEspecieDoc(QStringLiteral("DM"));
    t.SetAceite(atNao);
    t.SetDataDocumento(DiaDe(venda.FieldByName(QStringLiteral("DATAEMISSAO")).AsDate()));
    t.SetVencimento(DiaDe(boletoRow.FieldByName(QStringLiteral("VENCIMENTOFAT")).AsDate()));
    t.SetValorDocumento(boletoRow.FieldByName(QStringLiteral("VALORFAT")).AsCurrency());
    TDARoSacado& s = t.Sacado();
    s.SetNomeSacado(Campo(cliente, QStringLiteral("NOME")));
    s.SetCNPJCPF(shell::SomenteNumeros(Campo(cliente, QStringLiteral("CPF_CNPJ"))));
    SeTiver(cliente, "ENDERECO_NF", [&](const QString& v) { s.SetLogradouro(v); });
    SeTiver(cliente, "NUMERO_NF", [&](const QString& v) { s.SetNumero(v); });
    SeTiver(cliente, "BAIRRO_NF", [&](const QString& v) { s.SetBairro(v); });
    SeTiver(cliente, "CIDADE_NF", [&](const QString& v) { s.SetCidade(v); });
    SeTiver(cliente, "UF_NF", [&](const QString& v) { s.SetUF(v); });
    SeTiver(cliente, "CEP_NF", [&](const QString& v) { s.SetCEP(shell::SomenteNumeros(v)); });
    // This occurrence is what makes the title a write-off request; the fields above only identify
    // and describe the slip.
    t.OcorrenciaOriginal().SetTipo(toRemessaBaixar);

    const QString gerado = GerarRemessaNaPasta(boleto, info.absolutePath(), info.fileName());

    // Opened without text mode, so the stored text keeps the line ends of the file.
    QFile arquivo(gerado);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EDARoBoleto(QStringLiteral("Não foi possível ler a remessa gerada: ") + gerado);
    // Decoding the bytes as Windows-1252 keeps accented letters in names and addresses intact in
    // the memo.
    const QString texto = FromCp1252(arquivo.readAll());
    arquivo.close();

    gravador.Close();
    gravador.SQL().Clear();
    gravador.SQL().Add(QStringLiteral("INSERT INTO VendasArqTXTBaixaBoleto"));
    gravador.SQL().Add(QStringLiteral("(CODEMPRESA, NUMEROVENDA, NUMEROFAT, ARQUIVO, BAIXADO, DATAGERACAO)"));
    gravador.SQL().Add(QStringLiteral("VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5)"));
    gravador.Params(0).AsInteger(codEmpresa);
    gravador.Params(1).AsInteger(numeroVenda);
    gravador.Params(2).AsString(numeroFat);
    gravador.Params(3).AsMemo(texto);
    // The same value that BaixaAguardando searches for, so the stored request counts as waiting.
    gravador.Params(4).AsString(QStringLiteral("N"));
    gravador.Params(5).AsDateTime(QDateTime::currentDateTime());
    gravador.ExecSQL();
    gravador.Close();

    // Done after the insert, because until then the file holds the only stored copy of the
    // remittance.
    QFile::remove(gerado);
}

bool BaixaAguardando(db::Query& consulta, int codEmpresa, const QString& numeroFat)
{
    consulta.Close();
    consulta.SQL().Clear();
    // One row is enough, since only its existence matters. The number is compared as given, while
    // GerarRemessaBaixaBoleto stores it without the blanks around it.
    consulta.SQL().Add(QStringLiteral("SELECT FIRST 1 ID FROM VendasArqTXTBaixaBoleto WHERE CODEMPRESA = :Par0 AND "
                                      "NUMEROFAT = :Par1 AND BAIXADO = 'N'"));
    consulta.Params(0).AsInteger(codEmpresa);
    consulta.Params(1).AsString(numeroFat);
    consulta.Open();
    const bool aguardando = !consulta.IsEmpty();
    consulta.Close();
    return aguardando;
}

} // namespace orlavo::cobranca
