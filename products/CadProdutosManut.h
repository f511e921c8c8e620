#pragma once
// "Manutenção de Produtos": a product of the register's active group corrected
// (edit mode) or a new product entered in that group (new mode), its prices
// recomputed while the user types, its side pages (composition items, extra
// stock write-offs, invoicing companies, bonus rules) stored at once, and the
// product stored with "Gravar". Opened modally by the product register, whose
// group, order and product list it reads whenever it needs them.
#include "products/ConfigProdutos.h"
#include "products/ManutencaoProduto.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QVBoxLayout;

namespace orlavo::db { class Connection; class Dataset; class DatasetModel; class Query; }

namespace orlavo::produtos {

class TCadProdutosManutForm1 : public QDialog {
    Q_OBJECT
public:
    // Over the main data module's connection, product list and group list.
    explicit TCadProdutosManutForm1(QWidget* parent = nullptr);
    ~TCadProdutosManutForm1() override;

    // The register's context, read when needed.
    std::function<QString()> GrupoAtivo;     // "Código do Grupo"
    std::function<QString()> OrdemRegistro;  // the order box
    db::Query* Lista = nullptr;              // QyCadProdutos, on the register's current product
    db::Dataset* Grupos = nullptr;           // QyCadGrupos
    // The product being maintained.
    QString CodProdutoAtual;
    // The "Qtde. Ent." read when the product was opened.
    QString QtdeAtualLida;
    // Called on close (the register shows its button panel again).
    std::function<void()> AoFechar;

    // Top area and mode.
    QRadioButton *RadioEdicao, *RadioNovo;
    QLineEdit *EditCodigo, *EditCodBarras, *EditDescricao, *EditQtdeMinima, *EditQtdeAtual;
    QLabel* LabelQtdeAtual;
    QComboBox *ComboUnidade, *ComboIndProp;
    QLineEdit *EditPesoKg, *EditComisAtend, *EditComisVend;
    QCheckBox* CheckBonificacaoAtiva;
    QTabWidget* Paginas;
    // "FISCAL TRIBUTÁRIO".
    QLineEdit *EditAliqIPI, *EditAliqICMS, *EditIVA, *EditRedICMS, *EditModBC, *EditModBCST, *EditNCM, *EditCST,
        *EditCEST, *EditCSTIPI, *EditCSTPIS, *EditCSTCOFINS, *EditCSTIBSCBS, *EditAliqPIS, *EditAliqCOFINS,
        *EditCClassTrib, *EditIBSUF, *EditIBSMun, *EditCBS;
    QComboBox *ComboOrigem, *ComboPreparo, *ComboClassificacao;
    QRadioButton *RadioClassSim, *RadioClassNao;
    // "VALORES P/ REAJUSTE".
    QLineEdit *EditBruto, *EditDesconto, *EditIPIReaj, *EditOutros, *EditCompra, *EditItemDescricao, *EditItemValor;
    QTableView* GradeItens;
    // "VALORES P/ VENDA".
    QLineEdit *EditAtacado, *EditVarejo, *EditMarkupAtacado, *EditMarkupVarejo, *EditLocalizacao, *EditLembrete,
        *EditLimiteDesc;
    QRadioButton *RadioDescReais, *RadioDescPorc;
    // "VALORES P/ ST".
    QLineEdit *EditICMSCompra, *EditIPICompra, *EditIVACompra, *EditValorST;
    QRadioButton *RadioDentro, *RadioFora;
    // "BAIXA EXTRA NO ESTOQUE".
    QComboBox *ComboGrupoExtra, *ComboProdutoExtra, *ComboPerda;
    QLabel *LabelGrupoExtra, *LabelProdutoExtra;
    QLineEdit* EditQtdeBaixar;
    QTableView* GradeBaixa;
    // "FATURAR POR".
    QComboBox* ComboEmpresa;
    QTableView* GradeFat;
    // "BONIFICAÇÃO".
    QComboBox* ComboBonus;
    QLineEdit *EditQtdeMinBonus, *EditQtdeBonificada;
    QTableView* GradeBonus;
    // Bottom area.
    QPushButton *BtnVoltar, *BtnAvancar, *BtnGravar;
    QCheckBox *CheckBaixar, *CheckNaoSomar, *CheckExibirApp;
    QRadioButton *RadioAcabado, *RadioMateriaPrima, *RadioFormula;
    QGroupBox* BoxPesos;
    QLineEdit *EditPesoMassa, *EditPesoRecheio, *EditQtdeItensEmb, *EditPesoTotal;

    // The page indexes.
    enum Pagina { PgFiscal, PgReajuste, PgVenda, PgST, PgBaixa, PgFaturar, PgBonificacao };

    // Operations, by event.
    void FormShow();
    void ModoEdicaoClick();
    void ModoNovoClick();
    void VoltarClick();
    void AvancarClick();
    bool CodigoExit();          // false when the focus stays on the code
    void UnidadeExit();
    void OutrosExit();          // purchase price
    void AtacadoExit();         // markup from price
    void VarejoExit();
    void MarkupAtacadoExit();   // price from markup
    void MarkupVarejoExit();
    void CalcularST();
    void PesosChange();
    void TipoProdClick();
    void ClassificacaoClick();
    void LimparLimiteClick();
    void PaginaChange(int pagina);
    void ItemOkClick();
    void ItemExcluirClick();
    void GrupoExtraChange();
    void ProdutoExtraChange();
    void BaixaOkClick();
    void BaixaExcluirClick();
    void PerdaOkClick();
    void FatOkClick();
    void FatExcluirClick();
    void BonusOkClick();
    void BonusExcluirClick();
    void GravarClick();

    // The fields as storing reads them.
    TelaProduto LerTela() const;
    db::Query& Itens() const { return *itens_; }
    db::Query& Baixas() const { return *baixas_; }
    db::Query& Empresas() const { return *fat_; }
    db::Query& Bonificacoes() const { return *bonus_; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void montar();
    void montarModo(QVBoxLayout* raiz);
    void montarDados(QVBoxLayout* raiz);
    void montarPaginaFiscal();
    void montarPaginaReajuste();
    void montarPaginaVenda();
    void montarPaginaST();
    void montarPaginaBaixaExtra();
    void montarPaginaFaturarPor();
    void montarPaginaBonificacao();
    void montarRodape(QVBoxLayout* raiz);
    void ligarSaidas();
    void resetarCampos();
    void zerarValores();
    void navegar();
    void mostrar(const ProdutoCarregado& p);
    void aplicarMascara();
    void limitarCaixas();
    void abrirItens();
    void abrirBaixas();
    void abrirFat();
    void abrirBonus();
    void recarregarUnidades();
    void precoDeMarkup(bool atacado);
    void markupDePreco(bool atacado);
    void aplicarPrecos(const std::optional<PrecosComposicao>& p);
    PercentuaisCompra percentuais() const;
    QString grupo() const;
    QString ordem() const;
    bool listaVazia() const;

    db::Connection& conn_;
    ManutencaoProduto manut_;
    ConfigProdutos config_;
    std::unique_ptr<db::Query> itens_, baixas_, fat_, bonus_, unidades_, gruposExtra_, produtosExtra_, perda_,
        empresasLista_, produtosBonus_, classificacoes_;
    std::unique_ptr<db::DatasetModel> mItens_, mBaixas_, mFat_, mBonus_;
    bool abrindo_ = false;
    bool fechado_ = false;
};

inline TCadProdutosManutForm1* CadProdutosManutForm1 = nullptr;

} // namespace orlavo::produtos
