#pragma once
// "Consultar Código do Municipío": shows, for the register's UF and
// municipality (UFMunicipioConsulta, "UF|name"), the matching municipalities
// of the IBGE list with their codes. The user copies the code by hand.
#include "customers/consultas/MunicipiosIBGE.h"

#include <QDialog>
#include <QStringList>

#include <memory>

class QPlainTextEdit;

namespace orlavo::clientes {

// The memo's lines for "UF|name".
QStringList TextoConsultaMunicipio(consultas::ListaMunicipiosIBGE& lista, const QString& ufMunicipio);

class TCadClientesConsultaCodMunicipioForm1 : public QDialog {
    Q_OBJECT
public:
    // Without a list given, the one in the local work database.
    explicit TCadClientesConsultaCodMunicipioForm1(QWidget* parent = nullptr,
                                                   std::unique_ptr<consultas::ListaMunicipiosIBGE> lista = {});
    ~TCadClientesConsultaCodMunicipioForm1() override;

    QPlainTextEdit* Memo1;

    void FormShow();

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<consultas::ListaMunicipiosIBGE> lista_;
};

} // namespace orlavo::clientes
