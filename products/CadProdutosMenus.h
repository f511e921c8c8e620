#pragma once
// The two option windows of the product register: "Menu de Opções" (product
// printouts or the readjustment spreadsheet) and "Menu Localizar" (group
// finder, product finder in the active group or in any group). Each only
// lets the user pick; the register acts on the checked option after it closes.
#include <QDialog>

class QRadioButton;

namespace orlavo::produtos {

class TCadProdutosMenuImpForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TCadProdutosMenuImpForm1(QWidget* parent = nullptr);
    QRadioButton *RadioImpressao, *RadioPlanilha;

protected:
    void showEvent(QShowEvent* e) override;
};

class TCadProdutosMenuLocForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TCadProdutosMenuLocForm1(QWidget* parent = nullptr);
    QRadioButton *RadioGrupo, *RadioProdutoGrupo, *RadioProdutoQualquer;

protected:
    void showEvent(QShowEvent* e) override;
};

} // namespace orlavo::produtos
