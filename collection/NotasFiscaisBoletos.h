#pragma once
// The invoices (NF-e) and bank slips of the orders a user issued in a period:
// the list built in the local table ListaNotasBoletosEmitidos, narrowing it
// to one customer, and for a row its slip PDFs written out and opened and its
// DANFE printed from the stored NF-e XML.
#include "platform/danfe/Danfe.h"

#include <QDate>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QDateEdit;
class QPushButton;
class QTableView;

namespace orlavo::db {
class Connection;
class DatasetModel;
class Query;
} // namespace orlavo::db

namespace orlavo::cobranca {

// The two-letter folder code of a company ("TV" for 3 ... "ZF" for 10); empty for the others.
QString CodigoPastaEmpresa(int codEmpresa);
// The folder under "Boleto" and "XMLNFe" for a company: its folder code, or its number without one.
QString PastaArquivosEmpresa(int codEmpresa);

// One row of the list.
struct LinhaNotaBoleto {
    int numeroCli = 0;
    int codEmpresa = 0;
    QString empresa;
    QString chaveAcesso;
    int numeroNFe = 0;
    QString numeroFat;
    QDate emissao;
    bool cancelada = false;
    int numeroVenda = 0;
};

// What a print of a row did.
struct ResultadoImpressao {
    QStringList pdfs;          // slip PDFs written, in order
    QString xml;               // the NF-e XML file, empty when there is none
    bool danfe = false;        // the DANFE was shown
    danfe::OpcoesDanfe opcoes; // with these options
    QString pdfDanfe;          // the DANFE's PDF file
};

class NotasFiscaisBoletos {
public:
    NotasFiscaisBoletos(db::Connection& principal, db::Connection& vesk, db::Connection& local);
    ~NotasFiscaisBoletos();

    // Builds the list of `usuario`'s orders issued from `de` on, then shows
    // the rows issued from `de` to `ate`. A failure raises "Falha ao carregar
    // os dados! " followed by its message, leaving the local table as it was.
    void Listar(const QDate& de, const QDate& ate, const QString& usuario);
    bool Aberta() const;
    int Linhas() const;
    LinhaNotaBoleto Linha(int indice) const;
    db::Query& Lista() { return *lista_; }

    // Narrows the list to a customer; false (the list unchanged) when no row has it.
    bool Localizar(int numeroCli);
    void ListaCompleta();
    bool Filtrada() const { return filtro_ != 0; }

    // Writes the row's slip PDFs and opens them, writes its NF-e XML and
    // prints its DANFE; the DANFE checks show their messages.
    ResultadoImpressao Imprimir(const LinhaNotaBoleto& linha);

    // Closes the list and empties the local table.
    void Fechar();

    // Replaceable for tests: opening a file with its program, showing the
    // DANFE, and today's date (the tax-reform layout's start).
    static inline std::function<bool(const QString&)> AbrirArquivo;
    static inline std::function<void(const danfe::NFe&, const danfe::OpcoesDanfe&, const QString& pdf)> MostrarDanfe;
    static inline std::function<QDate()> Hoje;

private:
    void Reabrir();
    QString GravarXml(const LinhaNotaBoleto& linha, const QString& pasta);

    db::Connection& principal_;
    db::Connection& vesk_;
    db::Connection& local_;
    std::unique_ptr<db::Query> lista_;
    QDate de_, ate_;
    int filtro_ = 0;
};

// The window "Notas Fiscais e Boletos".
class TNotasFiscaisBoletosForm1 : public QDialog {
public:
    explicit TNotasFiscaisBoletosForm1(QWidget* parent = nullptr);
    ~TNotasFiscaisBoletosForm1() override;

    NotasFiscaisBoletos& Dados() { return *dados_; }
    void ListarClick();
    void LocalizarClick();
    void ListaCompletaClick();
    void ImprimirClick();
    // The background of a grid row: red for a cancelled invoice.
    QColor CorLinha(int linha) const;

    QDateEdit* PeriodoDe;
    QDateEdit* PeriodoAte;
    QPushButton* btListar;
    QPushButton* btLocalizar;
    QPushButton* btListaCompleta;
    QPushButton* btImprimir;
    QTableView* Grade;

protected:
    void done(int r) override;

private:
    std::unique_ptr<NotasFiscaisBoletos> dados_;
    db::DatasetModel* modelo_ = nullptr;
};

inline QPointer<QWidget> NotasFiscaisBoletosForm1;

} // namespace orlavo::cobranca
