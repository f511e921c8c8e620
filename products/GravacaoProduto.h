#pragma once
// Storing a product ("Gravar" of product maintenance): the main row, the
// stock-movement log row and the one-row satellites (composition, fiscal,
// delivery count), the invoicing companies when given, plus the product's bonus flag, all in one transaction on
// the main connection; any failure rolls everything back.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace orlavo::db { class Connection; }

namespace orlavo::produtos {

enum class ModoManutencao { Nenhum, Alteracao, Inclusao };

// A company that invoices the product (CadProdutosFat).
struct EmpresaFaturamento {
    int CodEmpresa = 0;
    QString RazaoSocial;
};

// The maintenance screen's fields as typed (number boxes use "," as decimal comma).
struct TelaProduto {
    ModoManutencao Modo = ModoManutencao::Nenhum;
    QString CodProdutoAtual;   // the product being edited
    QString GrupoAtivo;        // the register's "Código do Grupo"

    QString CodProduto, CodBarras, Descricao, Unidade;
    QString QtdeMinima, QtdeAtual;
    // Edit mode: the "Qtde. Ent." the screen read when it opened the product.
    // The stock is written only when the box differs from it (as numbers),
    // and then only while the database still holds it. Absent: always written.
    std::optional<QString> QtdeAtualLida;
    QString ValorBrutoUnit, PrecoAtacado, PrecoVarejo, PrecoCompra;
    int TipoProd = -1;
    QString PesoMassa, PesoRecheio, QtdeItensEmb, PesoTotal, PesoKg, ComisAtend, ComisVend;

    QString AliquotaDescReaj, AliquotaIPIReaj, AliquotaOAcresReaj, MarkupAtacado, MarkupVarejo;
    QString LimiteDesc;
    bool SomenteDescontoReais = false;
    bool SomenteDescontoPorcentagem = false;
    QString Localizacao, LembreteVendas;
    bool BaixarEstoque = false;

    QString OrigemOperacao;    // the chosen item ("P - ..."), empty for none
    QString CodSitTrib, NCM, ModBC, ModBCST, CEST, CSTIPI, CSTPIS, CSTCOFINS, CSTIBSCBS, CClassTrib;
    QString AliquotaPISVenda, AliquotaCOFINSVenda, AliquotaIBSUF, AliquotaIBSMun, AliquotaCBS;
    QString TipoPreparo;       // the chosen item ("I - ..."), empty for none
    QString AliquotaIPIVenda, AliquotaICMSVenda, AliquotaIVAVenda, AliquotaICMSRedVenda;
    QString AliquotaICMSComp, AliquotaIPIComp, AliquotaIVAComp, ValorICMSRetAntComp;
    int IndProp = -1;
    bool AquisicaoDentro = false;
    bool AquisicaoFora = false;
    bool UtilizaClassificacaoST = false;   // "Sim" of the ST classification
    QString ClassificacaoST;               // key of the chosen classification

    bool ExibirNoApp = false;
    bool NaoSomarNaEntrega = false;
    bool BonificacaoAtiva = false;

    // When given, the product's invoicing companies are replaced by these,
    // inside the same transaction; when absent they stay as stored.
    std::optional<std::vector<EmpresaFaturamento>> EmpresasFaturamento;
};

// "<field>: no máximo N caracteres" for the first text of the screen longer
// than its column, empty when every text fits.
QString TextoAlemDaColuna(db::Connection& conn, const TelaProduto& t);

inline const QString TextoEstoqueAlteradoOutroComputador =
    QStringLiteral("O estoque deste produto foi alterado em outro computador. Abra o produto novamente.");

class GravacaoProduto {
public:
    explicit GravacaoProduto(db::Connection& principal) : conn_(principal) {}

    // Called after each write with its table name; a test may throw from it
    // to fail the store at that point.
    std::function<void(const QString& etapa)> AposEtapa;

    // Stores the product; returns the stored code (the new CodProdutoAtual),
    // or nullopt when a check or the store failed (its message shown).
    std::optional<QString> Gravar(const TelaProduto& tela);

private:
    void gravarNaTransacao(const TelaProduto& t);
    void etapa(const QString& nome) { if (AposEtapa) AposEtapa(nome); }

    db::Connection& conn_;
};

} // namespace orlavo::produtos
