#pragma once
// "Regras Fiscais": the fiscal rules kept one at a time, browsed in ID order,
// with "Novo", "Gravar", "Excluir" (deactivates), "Avançar" and "Voltar".
// Opened modally from the product register; it does not close on Esc.
#include <QDate>
#include <QDialog>
#include <QList>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace orlavo::db { class Connection; }

namespace orlavo::fiscal {

class CadastroRegrasFiscais;
struct EntradaRegraFiscal;

class TCadProdutosRegrasFiscaisForm1 : public QDialog {
    Q_OBJECT
public:
    // Over the given main connection; `hoje` fills "Início da Vigência" of a new rule.
    explicit TCadProdutosRegrasFiscaisForm1(db::Connection* conn, QWidget* parent = nullptr, QDate hoje = QDate());
    ~TCadProdutosRegrasFiscaisForm1() override;

    // The buttons.
    void SpeedButton1Click();   // Novo
    void SpeedButton2Click();   // Gravar
    void SpeedButton3Click();   // Excluir
    void SpeedButton4Click();   // Avançar
    void SpeedButton5Click();   // Voltar

    bool Novo() const { return FNovo; }
    // The shown rule's ID, 0 when none.
    int IdAtual() const;

    // The screen's controls, by caption.
    QComboBox *ClassificacaoST, *SituacaoST, *RegimeTributario, *FinalidadeCompra, *OrigemOperacao, *IndIEDest;
    QLineEdit *UFDestinatario, *CST, *CSOSN, *CFOP, *AliquotaICMS, *AliquotaICMSST, *IVA_ST, *AliquotaDeducaoST;
    QLineEdit *DataInicio, *DataFim;
    QCheckBox *CalcularICMSProprio, *PermiteCreditoSN, *Ativo;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void CarregarRegra();
    void LimparTela();
    void mostrar(const EntradaRegraFiscal& e);
    EntradaRegraFiscal lerTela() const;
    void abrirIds(int selecionar = 0);

    std::unique_ptr<CadastroRegrasFiscais> cadastro_;
    QDate hoje_;
    QList<int> ids_;
    int posicao_ = 0;
    bool FNovo = false;
};

inline TCadProdutosRegrasFiscaisForm1* CadProdutosRegrasFiscaisForm1 = nullptr;

} // namespace orlavo::fiscal
