#pragma once
// The small windows of groups and units: the new-group dialog, the group
// rename, the group finder, the transfer dialog and the unit register. Each is
// modal, closes on Esc and is freed by its opener.
#include <QDialog>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace orlavo::db { class Connection; class DatasetModel; class Query; class Table; }

namespace orlavo::produtos {

// True only when the new-group dialog closed through "OK" with both fields
// filled and a code not yet used; the register sets it false before showing it.
inline bool GrupoConfirmado = false;

// "Cadastro de Grupos".
class TCadGruposForm1 : public QDialog {
public:
    explicit TCadGruposForm1(db::Connection* conn, QWidget* parent = nullptr);
    QLineEdit* EditCodigo() const { return codigo_; }
    QLineEdit* EditDescricao() const { return descricao_; }
    void EditCodigoExit();
    void BitBtn1Click();   // OK

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void done(int r) override;

private:
    bool codigoEmUso();
    db::Connection* conn_;
    QLineEdit* codigo_;
    QLineEdit* descricao_;
};

// "Manutenção de Grupos": the group rename.
class TCadGruposManutForm1 : public QDialog {
public:
    explicit TCadGruposManutForm1(db::Connection* conn, QWidget* parent = nullptr);
    ~TCadGruposManutForm1() override;
    QComboBox* CodGrupo() const { return lookup_; }
    QLabel* Grupo() const { return grupo_; }
    QLineEdit* NovoCodigo() const { return novoCodigo_; }
    QLineEdit* NovoNome() const { return novoNome_; }
    db::Query& Produtos() const { return *produtos_; }
    void EscolherGrupo(int indice);
    void NovoCodigoExit();
    void LimparFormulario();
    void BitBtn1Click();   // OK
    // The register's group fields follow the chosen group.
    std::function<void(const QString& codigo, const QString& nome)> AoEscolherGrupo;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    db::Connection* conn_;
    QComboBox* lookup_;
    QLabel* grupo_;
    QLineEdit* novoCodigo_;
    QLineEdit* novoNome_;
    QTableView* grade_;
    std::unique_ptr<db::Query> produtos_;
    std::unique_ptr<db::DatasetModel> modelo_;
};

// "Localiza um Grupo".
class TLocalizarGruposForm1 : public QDialog {
public:
    explicit TLocalizarGruposForm1(db::Connection* conn, QWidget* parent = nullptr);
    QLineEdit* EditCodigo() const { return codigo_; }
    void EditCodigoKeyUp();
    // Receives the first group found (both empty when none).
    std::function<void(const QString& codigo, const QString& nome)> AoEncontrar;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    db::Connection* conn_;
    QLineEdit* codigo_;
};

// "Transferir Produtos": the target group of a transfer, empty for none.
class TCadProdutosTransfForm1 : public QDialog {
public:
    explicit TCadProdutosTransfForm1(db::Connection* conn, QWidget* parent = nullptr);
    QLineEdit* EditCodigo() const { return codigo_; }
    QString CodigoGrupo() const;
    void EditCodigoExit();

protected:
    void showEvent(QShowEvent* e) override;

private:
    db::Connection* conn_;
    QLineEdit* codigo_;
};

// "Cadastro de Unidades".
class TCadUnidadesForm1 : public QDialog {
public:
    explicit TCadUnidadesForm1(db::Connection* conn, QWidget* parent = nullptr);
    ~TCadUnidadesForm1() override;
    QLineEdit* EditUnidade() const { return unidade_; }
    QLineEdit* EditConversao() const { return conversao_; }
    db::Table& Unidades() const { return *tabela_; }
    QTableView* Grade() const { return grade_; }
    void SpeedButton1Click();   // Gravar
    void SpeedButton2Click();   // Excluir the selected unit

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    db::Connection* conn_;
    QLineEdit* unidade_;
    QLineEdit* conversao_;
    QTableView* grade_;
    std::unique_ptr<db::Table> tabela_;
    std::unique_ptr<db::DatasetModel> modelo_;
};

} // namespace orlavo::produtos
