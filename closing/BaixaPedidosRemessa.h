#pragma once
// The return-file write-offs of one sale: the lines the bank return-file
// write-off logged for it, and the stored text of the first line's return
// file written back to disk.
#include <QDateTime>
#include <QString>
#include <memory>

namespace orlavo::db { class Connection; class Query; }

namespace orlavo::closing {

class TBaixaPedidosRemessa {
public:
    explicit TBaixaPedidosRemessa(db::Connection& principal);
    ~TBaixaPedidosRemessa();

    // Lists the sale's log rows and looks up the stored file of the first one.
    void Carregar(int numeroVenda);
    db::Query& Log() { return *log_; }
    bool TemArquivo() const { return temArquivo_; }

    // The file's name: the stored name reduced to its file-name part, or
    // "Retorno_" + the moment + ".txt" when it is blank.
    static QString NomeArquivo(const QString& armazenado, const QDateTime& agora);
    // Writes the stored file under the install root's TMP folder, lines ended
    // by CR LF in Windows-1252; returns the full path, empty when there is no
    // stored file. Raises when the file cannot be written.
    QString BaixarArquivo(const QDateTime& agora = QDateTime::currentDateTime());

private:
    db::Connection& principal_;
    std::unique_ptr<db::Query> log_;
    bool temArquivo_ = false;
    QString nome_, conteudo_;
};

} // namespace orlavo::closing
