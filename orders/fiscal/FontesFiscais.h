#pragma once
// What the tax engine reads, as plain rows, and the two sources it reads them
// from: Vesk's database (the issuing company) and the main database (customer,
// product fiscal row, fiscal rules). A source reports a database failure by
// throwing; the engine turns it into its message.
#include "orders/fiscal/TiposFiscais.h"

#include <QDate>
#include <optional>
#include <vector>

namespace orlavo::fiscal {

// CADEMPRESAS of Vesk: CODEMPRESA, REGIMETRIBUTARIO, UF, ALIQUOTACREDSN.
struct EmpresaFiscal {
    int CodEmpresa = 0;
    QString RegimeTributario;              // text; only its first character counts
    QString UF;
    std::optional<Currency> AliquotaCredSN;
};

// CADCLIENTES: CODCLIENTE, UF_NF, FINALIDADECOMPRA, INDINSCESTADUAL.
struct ClienteFiscal {
    int CodCliente = 0;
    QString UF_NF;
    QString FinalidadeCompra;
    QString IndInscEstadual;
};

// CADPRODUTOSFISCAL columns the engine reads.
struct ProdutoFiscal {
    QString CodSitTrib;
    QString NCM;
    QString CEST;
    QString OrigemOperacao;
    QString TipoPreparo;
    QString UtilizaClassificacaoST;
    QString ClassificacaoST;
    Currency AliquotaICMSVenda;
    Currency AliquotaIVAVenda;
    Currency AliquotaICMSRedVenda;
};

// One row of REGRASFISCAISST; null columns are empty optionals.
struct RegraFiscalLinha {
    int ID = 0;
    QString ClassificacaoST;
    QString UFEmitente;
    QString UFDestinatario;
    QString FinalidadeCompra;
    int RegimeTributario = 0;
    QString SituacaoST;
    QString OrigemOperacao;
    std::optional<int> IndIEDest;
    QString CST;
    QString CSOSN;
    QString CFOP;
    std::optional<Currency> AliquotaICMS;
    std::optional<Currency> AliquotaICMSST;
    std::optional<Currency> IVA_ST;
    std::optional<Currency> AliquotaDeducaoST;
    QDate DataInicio;
    QDate DataFim;                          // null date: open-ended
    std::optional<int> CalcularICMSProprio;
    std::optional<int> PermiteCreditoSN;
    int Ativo = 1;
};

// Selection of the rules in force for one operation.
struct CriteriosRegraST {
    QString ClassificacaoST;                // or "SEM_ST"
    QString OrigemOperacao;                 // "P" or "T"
    QString UFEmitente;
    QString UFDestinatario;
    QString FinalidadeCompra;
    int RegimeTributario = 0;
    int IndIEDest = 0;
    QDate Hoje;
};

// True when an active rule matches the criteria and is in force on Hoje
// (INDIEDEST equal or null). Shared by every source so the selection is one.
bool regraAtendeCriterios(const RegraFiscalLinha& regra, const CriteriosRegraST& c);

// Orders rules specific first (INDIEDEST set), general (null) last.
void ordenarEspecificasPrimeiro(std::vector<RegraFiscalLinha>& regras);

class FonteEmpresaFiscal {
public:
    virtual ~FonteEmpresaFiscal() = default;
    virtual bool conectado() const = 0;
    virtual std::optional<EmpresaFiscal> lerEmpresa(int codEmpresa) = 0;
};

class FonteDadosFiscais {
public:
    virtual ~FonteDadosFiscais() = default;
    virtual bool conectado() const = 0;
    virtual std::optional<ClienteFiscal> lerCliente(int codCliente) = 0;
    virtual std::optional<ProdutoFiscal> lerProdutoFiscal(const QString& codGrupo,
                                                          const QString& codProduto) = 0;
    // The rules in force for the criteria, specific ones first.
    virtual std::vector<RegraFiscalLinha> lerRegrasST(const CriteriosRegraST& criterios) = 0;
};

} // namespace orlavo::fiscal
