#pragma once
// "Menu Impressão" of the product register: the product lists (all groups or
// the displayed group, in one of eight field sets) and the group list on the
// shared text printer, optionally written to a TXT file too.
#include <QDialog>
#include <functional>

class QCheckBox;
class QRadioButton;

namespace orlavo::db { class Connection; }
namespace orlavo::ui { class TextReport; }

namespace orlavo::produtos {

enum class OpcaoImpressao { TodosProdutos, ProdutosDoGrupo, TodosGrupos };

struct ParametrosImpressao {
    OpcaoImpressao Opcao = OpcaoImpressao::TodosProdutos;
    int Conjunto = 1;        // field set 1..8
    QString Grupo, NomeGrupo;  // the register's displayed group
    QString Ordem;           // the register's order box
};

// Column header of a field set (1..8).
QString CabecalhoConjunto(int conjunto);
// The line(s) of a product in a field set: one line, or two for a
// description longer than 74 characters. Values come from CadProdutos joined
// with its fiscal and complementary rows (empty when they are missing).
struct ProdutoImpressao {
    QString CodProduto, Descricao, Unidade, CodSitTrib, NCM, Localizacao;
    QString QtdeAtual, ValorBrutoUnit, PrecoCompra, PrecoAtacado, PrecoVarejo;   // already as text
    QString Desconto, IPI, Outros;
};
QStringList LinhasProduto(int conjunto, const ProdutoImpressao& p);

// Lays out the report on `rd` (opened here, closed through the preview).
void MontarRelatorioProdutos(ui::TextReport& rd, db::Connection& conn, const ParametrosImpressao& p);

class TCadProdutosImpForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TCadProdutosImpForm1(QWidget* parent = nullptr);
    // The register's displayed group and order, read at printing time.
    std::function<QString()> GrupoAtivo, NomeGrupoAtivo, OrdemRegistro;

    QRadioButton *RadioTodos, *RadioGrupo, *RadioGrupos;
    QRadioButton* RadioCampos[8];
    QCheckBox* CheckTXT;

    void FormShow();
    void OpcaoClick();
    void OkClick();
    // The TXT file of the last printout (empty when none was written).
    QString UltimoTXT;

protected:
    void showEvent(QShowEvent* e) override;
};

} // namespace orlavo::produtos
