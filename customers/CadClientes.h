#pragma once
// "Cadastro de Clientes": the customer register. One customer of
// TMD.QyCadClientes at a time, browsed in code order, with its
// identification, addresses, contacts, flags, sellers, commercial figures and
// bank accounts on eight pages. "Gravar" and "Excluir" go through the
// customer store (GravacaoCliente); the pages' small lists are kept here.
// Buttons that open other screens (lookups, commercial information, bonus
// settings, the firm menu) create them through the shell's screen factories.
#include "customers/GravacaoCliente.h"
#include "platform/Currency.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QVBoxLayout;

namespace orlavo::db { class Connection; class DatasetModel; class Query; }

namespace orlavo::clientes {

// The boxes of one address page.
struct CamposEndereco {
    QLineEdit *UF, *Cep, *Endereco, *Numero, *Complemento, *Bairro, *Municipio;
    QLineEdit* CodMunicipio = nullptr;   // not on the billing page
    QLineEdit *DDD1, *Fone1, *Ramal1, *DDD2, *Fone2, *Ramal2, *DDDFax, *Fax, *RamalFax;
    QList<QLineEdit*> todos() const;
};

// The pages, in tab order.
enum PaginaCadCliente {
    PgEndNotaFiscal, PgEndCobranca, PgEndEntrega, PgComplemento, PgParametrizacoes, PgVendedores,
    PgInfComerciais, PgDadosBancarios
};

// UF + "|" + municipality for the municipality-code lookup.
inline QString UFMunicipioConsulta;
// "S" while a new customer is being entered, empty otherwise.
inline QString InclusaoCliente;

class TCadClientesForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TCadClientesForm1(QWidget* parent = nullptr);
    ~TCadClientesForm1() override;

    // Header and status band
    QPushButton* SpeedButton0;     // X
    QLabel* Label1;                // Total Clientes Ativos
    QLabel* Label2;                // Total Clientes Inativos
    QLabel* Label3;                // Total Clientes Cadastrados
    QComboBox* ComboBox1;          // Status do Cliente
    QLabel* LabelInativoDesde;
    QLineEdit* MaskEdit1;          // Data do Cadastro
    // Identification
    QLineEdit* EditNome;
    QLineEdit* EditFantasia;
    QLineEdit* MaskEdit2;          // CPF
    QLineEdit* EditInscEstadual;
    QComboBox* ComboBoxIndIE;      // Indicador da I.E.
    QLineEdit* MaskEdit3;          // CNPJ
    QLineEdit* Edit3;              // Insc. Suframa
    QLineEdit* EditInscMunicipal;
    QLineEdit* EditWhatsApp;
    QComboBox* ComboBoxFinalidade; // Finalidade de Compra
    QTabWidget* PageControl1;
    // END. NOTA FISCAL
    CamposEndereco NF;             // NF.UF is Edit4
    QLineEdit* Edit4;
    QTableView* DBGridHistorico;
    // END. COBRANÇA (disabled)
    QWidget* TabCobranca;
    CamposEndereco Cob;
    QPushButton* SpeedButton13;
    // END. ENTREGA
    QLineEdit* MaskEditEntCpf;
    QLineEdit* MaskEditEntCnpj;
    CamposEndereco Ent;
    QPushButton* SpeedButton14;
    // COMPLEMENTO CADASTRAL
    QGroupBox* GroupBoxContatos;
    QLineEdit *EditContato, *EditSetor, *EditDDDContato, *EditFoneContato, *EditRamalContato, *EditEmail;
    QPushButton* BitBtn1;          // Gravar Contato Extra
    QTableView* DBGridContatos;
    QPushButton* SpeedButton8;     // Excluir Contato Extra
    // PARAMETRIZAÇÕES
    QCheckBox* CheckBox7;          // Informar Nº Pedido Compra no xPed da NFe
    QCheckBox* CheckBox8;          // Sempre emitir NFe com CSOSN 500 ...
    QCheckBox* CheckBox9;          // Cliente em acordo de pagamento
    QCheckBox* CheckBox10;         // Cliente com preço diferenciado
    QCheckBox* CheckBox11;         // Bonificação ativa
    QCheckBox* CheckBox12;         // Processa pedido automático
    QCheckBox* CheckBoxCadastroOK;
    QPushButton* SpeedButton20;    // ASSOCIAR
    // VENDEDORES
    QComboBox* ComboBox2;          // Vendedor
    QLineEdit* EditComissao;
    QPushButton* BitBtn5;          // Lançar
    QTableView* DBGridVendedores;
    QPushButton* SpeedButton12;    // Excluir Vendedor
    // INF. COMERCIAIS
    QGroupBox* GroupBoxInfCom;
    QLineEdit *EditPrimCompra, *EditUltCompra, *EditValorUltCompra, *EditValorMaiorCompra, *EditDataMaiorCompra,
        *EditMaiorAcumulado;
    QPushButton* SpeedButton9;     // Detalhes
    // DADOS BANCÁRIOS
    QGroupBox* GroupBoxBancos;
    QLineEdit *EditBanco, *EditNumBanco, *EditAgencia, *EditConta;
    QPushButton* BitBtn2;          // Gravar
    QTableView* DBGridBancos;
    QPushButton* SpeedButton10;    // Excluir Conta Bancária
    // Bottom
    QPushButton *SpeedButton7, *SpeedButton6, *SpeedButton5, *SpeedButton4, *SpeedButton3, *SpeedButton2,
        *SpeedButton1, *SpeedButton11, *SpeedButton17, *SpeedButton18, *SpeedButton19;

    void FormCreate();
    void FormShow();
    void FormClose();
    void Navegar();
    void CarregaPageControl();
    void PageControl1Change();

    void SpeedButton7Click();   // Voltar
    void SpeedButton6Click();   // Avançar
    void SpeedButton5Click();   // Localizar
    void SpeedButton4Click();   // Excluir
    void SpeedButton3Click();   // Imprimir
    void SpeedButton2Click();   // Gravar
    void SpeedButton1Click();   // Novo
    void SpeedButton11Click();  // postal-code lookup
    void SpeedButton17Click();  // Consultar CNPJ
    void SpeedButton18Click();  // Consultar Cód. Município
    void SpeedButton19Click();  // Detalhamento
    void SpeedButton20Click();  // ASSOCIAR
    void SpeedButton9Click();   // Detalhes
    void CheckBox11Click();
    void BitBtn1Click();        // Gravar Contato Extra
    void SpeedButton8Click();   // Excluir Contato Extra
    void BitBtn2Click();        // Gravar conta bancária
    void SpeedButton10Click();  // Excluir Conta Bancária
    void ComboBox2Click();
    void BitBtn5Click();        // Lançar vendedor
    void SpeedButton12Click();  // Excluir Vendedor
    void SpeedButton14Click();  // Excluir End. Entrega

    // Field checks, advisory.
    void MaskEdit2Change();
    void MaskEdit3Change();
    void MaskEdit2Exit();
    void MaskEdit3Exit();
    void Edit3Exit();
    void Edit4Exit();

    // The screen's fields as the customer store reads them.
    TelaCliente LerTela() const;

    // The history prompt of storing; tests answer it without a window.
    PedirHistorico PedirHistoricoCliente;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montarTitulo(QVBoxLayout* raiz);
    void montarIdentificacao(QVBoxLayout* raiz);
    void montarPaginaNotaFiscal();
    void montarPaginaCobranca();
    void montarPaginaEntrega();
    void montarPaginaComplemento();
    void montarPaginaParametrizacoes();
    void montarPaginaVendedores();
    void montarPaginaInfComerciais();
    void montarPaginaBancos();
    void montarBotoes(QVBoxLayout* raiz);
    void ligarGrades();
    void ligarAcoes();
    void limitarCaixas();
    void limparPaginas();
    void resetarInfComerciais();
    void abrirLista(db::Query& q, const QString& sql);
    void abrirTela(const QString& classe, const QString& global, bool comSobreposicao);
    bool executar(const std::function<void()>& acao);
    void reposicionar(int cod);
    // Deletes the selected row of a page list after the confirmation, then reloads the page.
    void excluirLinha(db::Query& lista, const char* campoNome, void (*excluir)(db::Connection&, int, const QString&));

    db::DatasetModel *modeloHist_ = nullptr, *modeloContatos_ = nullptr, *modeloVendedores_ = nullptr,
                     *modeloBancos_ = nullptr;
    std::optional<Currency> comissao_;
    bool mostrado_ = false;
    bool fechado_ = false;
};

inline QPointer<QWidget> CadClientesForm1;

// Registers the customer screens' factories and globals with the shell.
void RegistrarTelasCadastroClientes();

} // namespace orlavo::clientes
