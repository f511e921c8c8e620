#pragma once
// "Consultar CPF/CNPJ": queries the state tax authority's taxpayer register
// for the open register's CPF or CNPJ and invoice UF, shows what it found and,
// with "Atualizar Cadastro", stores the taxpayer as a customer (a new one, or
// the one with that document) and shows it on the register.
#include "customers/consultas/ConsultaCadastro.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace orlavo::db { class Connection; }

namespace orlavo::clientes {

// The memo's lines for a reply, and whether a named taxpayer was found.
QStringList LinhasConsultaCadastro(const consultas::RetornoConsultaCadastro& r, bool& encontrado);

// Stores the taxpayer as the customer whose CPF_CNPJ is `documento` (as
// formatted on the register), creating it with TIPO "F" (`cpf`) or "J"
// when there is none; audits it in the same transaction. Returns its code.
int GravarContribuinteComoCliente(db::Connection& c, const QString& documento, bool cpf,
                                  const consultas::CadastroContribuinte& t);

// A client certificate chosen by the user: a PKCS#12 file and its password.
struct CertificadoEscolhido {
    QString arquivo;
    QString senha;
};

class TCadClientesConsultaCPFCNPJForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TCadClientesConsultaCPFCNPJForm1(QWidget* parent = nullptr);

    QLabel* Label1;
    QPlainTextEdit* Memo1;
    QPushButton* SpeedButton1;   // Consultar
    QPushButton* SpeedButton2;   // Atualizar Cadastro

    void FormShow();
    void SpeedButton1Click();
    void SpeedButton2Click();

    // Asks for the certificate when the company has none installed: a file
    // dialog and the password box; nullopt when cancelled. Tests replace it.
    static inline std::function<std::optional<CertificadoEscolhido>(QWidget*)> EscolherCertificado;

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::optional<consultas::CadastroContribuinte> contribuinte_;
};

} // namespace orlavo::clientes
