/*
 * Fetches the bank return-file log of one sale and can write the stored text of a return file back
 * to disk. Carregar must run first: it opens the log query for the grid and, through the first log
 * row, keeps the file's name and text in members. BaixarArquivo then works from those members
 * alone, without going back to the database, and asks NomeArquivo for the name on disk.
 */
#include "closing/BaixaPedidosRemessa.h"

#include "db/Query.h"
#include "platform/Cp1252.h"
#include "platform/Paths.h"
#include "platform/SafeFileName.h"

#include <QFile>
#include <QRegularExpression>
#include <stdexcept>

namespace orlavo::closing {

TBaixaPedidosRemessa::TBaixaPedidosRemessa(db::Connection& principal)
    : principal_(principal), log_(std::make_unique<db::Query>(&principal))
{
}

// Defined here because the header only forward-declares db::Query, and unique_ptr needs the
// complete type to delete it.
TBaixaPedidosRemessa::~TBaixaPedidosRemessa() = default;

void TBaixaPedidosRemessa::Carregar(int numeroVenda)
{
    log_->Close();
    log_->SQL().Clear();
    log_->SQL().Add("SELECT ID, DATAIMPORTACAO, ARQUIVORETORNO, NUMEROVENDA, CODEMPRESA, NUMEROCLI, NOME, NOSSONUMERO,");
    log_->SQL().Add("       NUMERODOC, VENCIMENTOFAT, DATAPAGTO, VALORFAT, VALORPAGO, OCORRENCIA, DESCRICAO,");
    log_->SQL().Add("       STATUSBAIXA, ERRO FROM RetornoRemessaLog WHERE NUMEROVENDA = :Par0 ORDER BY ID");
    log_->Params(0).AsInteger(numeroVenda);
    log_->Open();
    log_->FieldByName("VALORFAT").DisplayFormat = "#,##0.00";
    // The file state is cleared before either early return, so a sale without log rows or without
    // a stored file never keeps the file of the sale loaded before.
    temArquivo_ = false;
    nome_.clear();
    conteudo_.clear();
    log_->First();
    if (log_->Eof()) return;
    db::Query q(&principal_);
    q.SQL().Add("SELECT ARQUIVORETORNO, CONTEUDO FROM RetornoRemessaArquivo");
    q.SQL().Add("WHERE TRIM(ARQUIVORETORNO) = :Par0 AND CODEMPRESA = :Par1 ORDER BY IDPK+0");
    q.Params(0).AsString(log_->FieldByName("ARQUIVORETORNO").AsString().trimmed());
    q.Params(1).AsInteger(log_->FieldByName("CODEMPRESA").AsInteger());
    q.Open();
    if (q.Eof()) return;
    temArquivo_ = true;
    nome_ = q.Fields(0).AsString();
    conteudo_ = q.Fields(1).AsString();
}

QString TBaixaPedidosRemessa::NomeArquivo(const QString& armazenado, const QDateTime& agora)
{
    // A stored name may carry the folder it was read from ("C:\Vesk80\RET.txt").
    QString nome = armazenado.trimmed();
    // Without a separator lastIndexOf gives -1, so mid(0) keeps the whole name; a name ending in a
    // separator becomes empty and takes the dated name below.
    nome = nome.mid(nome.lastIndexOf(QRegularExpression(R"([\\/])")) + 1).trimmed();
    nome = paths::safeFileName(nome);
    if (nome.isEmpty()) nome = QStringLiteral("Retorno_") + agora.toString("yyyyMMdd_HHmmss") + ".txt";
    return nome;
}

QString TBaixaPedidosRemessa::BaixarArquivo(const QDateTime& agora)
{
    if (!temArquivo_) return {};
    const QString pasta = paths::under("TMP");
    paths::ensureFolder(pasta);
    const QString caminho = paths::fileInFolder(pasta, NomeArquivo(nome_, agora));
    QString texto = conteudo_;
    // CR LF must be replaced first, or each pair would become two line breaks.
    texto.replace("\r\n", "\n").replace('\r', '\n');
    QStringList linhas = texto.split('\n');
    // Text ending in a line break splits into a last empty piece: "A\r\nB\r\n" gives "A", "B" and
    // "". Dropping it avoids an extra blank line at the end of the file.
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    QByteArray bytes;
    for (const QString& l : linhas) bytes += ToCp1252(l) + "\r\n";
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1!").arg(caminho).toStdString());
    return caminho;
}

} // namespace orlavo::closing
