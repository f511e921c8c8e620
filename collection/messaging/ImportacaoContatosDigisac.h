#pragma once
// The messaging service's contacts export (CSV) read into the import tables
// as one batch, and the batch processed: each contact whose customer exists
// gets its WhatsApp number in the customer register, and the customer's
// collection-queue rows that waited for a number are queued again, or
// removed when their title is paid.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace orlavo::db { class Connection; }

namespace orlavo::mensagens {

// One CSV line into its fields: comma separated, a field may be quoted (a
// comma inside belongs to it, two quotes stand for one); each field trimmed.
QStringList SepararCamposCsv(const QString& linha);

struct CodigoNome {
    int codigo = 0;     // the digits at the start of the name (0: none, or too large)
    QString nome;       // what follows, without blanks, "-", "." and ":" in front
};
CodigoNome ExtrairCodigoNome(const QString& nomeContato);

// The 17-digit batch identifier of a moment: yyyymmddhhnnsszzz.
QString IdentificadorLote(const QDateTime& momento);

class TImportarContatosDigisac {
public:
    explicit TImportarContatosDigisac(db::Connection& conn) : conn_(conn) {}
    // Stores the file's lines as one batch; raises on a bad argument, an empty
    // file or a failure (the batch row then says ERRO with the counts reached).
    bool ImportarArquivo(const QString& arquivo, int numeroLinha, QString& loteGerado);

private:
    db::Connection& conn_;
};

struct ResultadoProcessamento {
    int importados = 0;
    int reativados = 0;          // queue rows put back to PENDENTE
    int removidos = 0;           // queue rows of paid titles deleted
    QStringList naoEncontrados;  // queue titles found in neither table (kept): "sale/title"
};

class TProcessarImportacaoContatosDigisac {
public:
    explicit TProcessarImportacaoContatosDigisac(db::Connection& conn) : conn_(conn) {}
    // Processes the batch in one transaction; raises "Erro ao processar lote: ..."
    // after rolling back (the batch row then says ERRO).
    ResultadoProcessamento ProcessarLote(const QString& lote);

private:
    void repararFila(int codCliente, const QString& telefone, ResultadoProcessamento& r);
    db::Connection& conn_;
};

} // namespace orlavo::mensagens
