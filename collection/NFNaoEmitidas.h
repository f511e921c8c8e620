#pragma once
// The orders of the logged-in user whose invoice the outside emitter failed
// to issue, with the emitter's reason.
#include <QDialog>
#include <QPointer>
#include <QString>
#include <memory>

class QPlainTextEdit;
class QTableView;

namespace orlavo::db {
class Connection;
class Query;
} // namespace orlavo::db

namespace orlavo::cobranca {

class NFNaoEmitidas {
public:
    explicit NFNaoEmitidas(db::Connection& principal);
    ~NFNaoEmitidas();
    // The rows stored under `usuario`, by order number.
    void Abrir(const QString& usuario);
    void Fechar();
    db::Query& Lista() { return *lista_; }
    // The current row's reason; empty without rows.
    QString MotivoAtual() const;

private:
    std::unique_ptr<db::Query> lista_;
};

class TNFNaoEmitidasForm1 : public QDialog {
public:
    explicit TNFNaoEmitidasForm1(QWidget* parent = nullptr);
    ~TNFNaoEmitidasForm1() override;

    NFNaoEmitidas& Dados() { return *dados_; }
    void AtualizarMotivo();

    QTableView* Grade;
    QPlainTextEdit* Motivo;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    std::unique_ptr<NFNaoEmitidas> dados_;
    bool configurada_ = false;
};

inline QPointer<QWidget> NFNaoEmitidasForm1;

} // namespace orlavo::cobranca
