#pragma once
// TMD, the main data module: the connection to the main database, the
// product connection (a distributor's own product database), the named
// datasets of every screen, the work queries and the in-memory tables.
//
// Datasets are named after their table (Qy + table for queries, Tb + table
// for tables) and reachable as members (MD->QyCadClientes) or by name
// (MD->Dataset("QyCadClientes")). They are created closed with their
// connection and base SQL; callers open and close them around each use.
#include "db/Connection.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "db/Table.h"

#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace orlavo::shell {

// Globals owned by the main data module.
inline QString PastaBancoDados;      // folder of the main database file, with the trailing delimiter
inline QString HostNameBanco;        // main database server from the configuration file
inline int CodClienteAtual = 0;      // CodCliente of QyCadClientes' current row (0 when empty)
inline int ProximoNumeroVenda = 0;   // number of the order being stored

// Queries of TMD: member name, base SQL (empty for work queries).
#define ORLAVO_TMD_QUERIES(X)                                                              \
    X(Query1, "") X(Query2, "") X(Query3, "") X(Query4, "")                                \
    X(Query5, "") X(Query6, "") X(Query7, "") X(Query8, "")                                \
    X(QyGen, "") X(QyDashboard, "")                                                        \
    /* customers */                                                                        \
    X(QyCadClientes, "select * from cadclientes")                                          \
    X(QyCadClientesCB, "select * from cadclientescb")                                      \
    X(QyCadClientesCob, "select * from cadclientescob")                                    \
    X(QyCadClientesDtCad, "select * from cadclientesdtcad")                                \
    X(QyCadClientesEnt, "select * from cadclientesent")                                    \
    X(QyCadClientesExt, "select * from cadclientescontatosext")                            \
    X(QyCadClientesHist, "select * from cadclienteshistorico")                             \
    X(QyCadClientesInfCom, "select * from cadclientesinfcom")                              \
    X(QyCadClientesLemb, "select * from cadclienteslemb")                                  \
    X(QyCadClientesPC, "select * from cadclientespc")                                      \
    X(QyCadClientesStatus, "select * from cadclientesstatus")                              \
    X(QyCadClientesStatusDT, "select * from cadclientesstatusdt")                          \
    X(QyCadClientesVale, "select * from cadclientesvale")                                  \
    X(QyCadClientesVendedores, "select * from cadclientesvendedores")                      \
    X(QyCadClientesOK, "select * from cadclientesok")                                      \
    X(QyCadClientesComodTovaldine, "select * from cadclientescomodtovaldine")              \
    X(QyCadClientesComodObsTovaldine, "select * from cadclientescomodobstovaldine")        \
    X(QyCadClientesComodTexto, "select * from cadclientescomodtexto")                      \
    X(QyCadProdComodTovaldine, "select * from cadprodcomodtovaldine")                      \
    /* products */                                                                         \
    X(QyCadGrupos, "select * from cadgrupos")                                              \
    X(QyCadProdutos, "select * from cadprodutos")                                          \
    X(QyCadProdutosBaixaExtra, "select * from cadprodutosbaixaextra")                      \
    X(QyCadProdutosComp, "select * from cadprodutoscomp")                                  \
    X(QyCadProdutosFiscal, "select * from cadprodutosfiscal")                              \
    X(QyCadProdutosItens, "select * from cadprodutositens")                                \
    X(QyCadProdutosFat, "select * from cadprodutosfat")                                    \
    X(QyCadProdutosLancTV, "select * from cadprodutoslanctv")                              \
    X(QyCadProdutosSomaEnt, "select * from cadprodutossomaent")                            \
    X(QyProdutosLanc, "select * from produtoslanc")                                         \
    X(QyFotoProdDefeito, "select * from fotoproddefeito")                                  \
    X(QyClassificacoesST, "select * from classificacoesst")                                \
    /* registers */                                                                        \
    X(QyCadVendedores, "select * from cadvendedorestovaldine")                             \
    X(QyCadAtendentes, "select * from cadatendentes")                                      \
    X(QyCadRepresentantesTovaldine, "select * from cadrepresentantestovaldine")            \
    X(QyCadTabPacotesTovaldine, "select * from cadtabpacotestovaldine")                    \
    X(QyCadTransportadoras, "select * from cadtransportadora")                             \
    X(QyCadEmpresas, "select * from cadempresas")                                          \
    X(QyCadMaquinas, "select * from cadmaquinas")                                          \
    /* orders */                                                                           \
    X(QyVendas, "select * from vendas")                                                    \
    X(QyVendasComp, "select * from vendascomp")                                            \
    X(QyVendasItens, "select * from vendasitens")                                          \
    X(QyVendasObs, "select * from vendasobs")                                              \
    X(QyVendasFatura, "select * from vendasfatura")                                        \
    X(QyVendasDet, "select * from vendasdet")                                              \
    X(QyVendasTrocaConsig, "select * from vendastrocaconsig")                              \
    X(QyVendasLogMov, "select * from vendaslogmov")                                        \
    X(QyVendasTransp, "select * from vendastransp")                                        \
    X(QyVendasVendedor, "select * from vendasvendedor")                                    \
    X(ZQyVendasItensInfAdProd, "select * from vendasitensinfadprod")                       \
    X(QyCtrlFaturamento, "select * from ctrlfaturamento")                                  \
    X(QyCtrlRepTovaldine, "select * from ctrlreptovaldine")                                \
    X(QyCtrlComisRepTovaldine, "select * from ctrlcomisreptovaldine")                      \
    /* billing and collection */                                                           \
    X(QyCtrlBoleto, "select * from ctrlboleto")                                            \
    X(QyVendasArqTXTBoleto, "select * from vendasarqtxtboleto")                            \
    X(QyVendasArqTXTBaixaBoleto, "select * from vendasarqtxtbaixaboleto")                  \
    X(QyVendasChaveProtNFe, "select * from vendaschaveprotnfe")                            \
    X(QyBoletosAPIWS, "select * from boletosapiws")                                        \
    X(QyNFNaoEmitidas, "select * from nfnaoemitidas")                                      \
    X(QyLogEnvioDocumentos, "select * from logenviodocumentos")                            \
    X(QyTabLimiteFat, "select * from tablimitefat")                                        \
    X(QyTabLimiteFatAnual, "select * from tablimitefatanual")                              \
    X(QyFatAcumulado, "select * from tabfaturamentoacum")                                  \
    X(QyControleFat, "select * from tabcontrolefat")                                       \
    /* settings and security */                                                            \
    X(QyPermissoes, "select * from permissoes")                                            \
    X(QyPermissoesMod, "select * from permissoesmod")                                      \
    X(QyTabOpSistema, "select * from tabopsistema")                                        \
    X(QyCustomizacao, "select * from customizacao")                                        \
    X(QySelecionaTpImp, "select * from selecionatpimp")                                    \
    X(QyConfigCabecalhoPPI, "select * from configcabecalhoppi")                            \
    X(QyConfigCorpoPPI, "select * from configcorpoppi")                                    \
    X(QyConfigPaginaPPI, "select * from configpaginappi")                                  \
    /* delivery-app records */                                                             \
    X(QyResumoPD, "select * from resumopd")                                                \
    X(QyListaObs, "select * from listaobs")                                                \
    X(QyRecebimentoAvulso, "select * from recebimentoavulso")                              \
    X(QyRecebimentoAvulso_1, "select * from recebimentoavulso")                            \
    X(QyResumoPDObsPilo, "select * from resumopd_obs_pilo")                                \
    X(QyComprovantePDAssin, "select * from comprovantepdassin")

// Tables of TMD: member name, table, index fields.
#define ORLAVO_TMD_TABLES(X)                                                               \
    X(TbCadProdutos, "CadProdutos", "")                                                    \
    X(TbCadGrupos, "CadGrupos", "")                                                        \
    X(TbCadProdutosComp, "CadProdutosComp", "")                                            \
    X(TbCadProdutosFiscal, "CadProdutosFiscal", "")                                        \
    X(TbCadProdutosSomaEnt, "CadProdutosSomaEnt", "")                                      \
    X(TbUnidades, "CadUnidades", "")                                                       \
    X(TbCadSitTributaria, "CadSitTributaria", "")                                          \
    X(TbProdutosEnvDistr, "ProdutosEnvDistr", "")                                          \
    X(TbCadFornos, "CadFornos", "")                                                        \
    X(TbCadTransportadoras, "CadTransportadora", "")                                       \
    X(TbCadEmpresas, "CadEmpresas", "")                                                    \
    X(TbServicos, "Servicos", "")                                                          \
    X(TbPermissoes, "Permissoes", "")                                                      \
    X(TbCustomizacao, "Customizacao", "")

class TMD {
public:
    TMD();
    ~TMD();
    TMD(const TMD&) = delete;
    TMD& operator=(const TMD&) = delete;

    // Reads the configuration file and connects the main database. Without
    // the file nothing happens; a failure raises orlavo::Exception with
    // "Erro de conexão com o banco de dados LOCAL! " + path + CR CR CR + cause.
    void DataModuleCreate();
    // The tables of the system's own the last DataModuleCreate could not
    // create, one line each: "Não foi possível criar a tabela <nome> no
    // banco de dados principal: <causa do banco>". Shown once the main window shows.
    const QStringList& TabelasNaoCriadas() const { return tabelasNaoCriadas_; }

    // Binds the product datasets to distributor `n`'s product database (the
    // folder "Distribuidora<n>" beside the main database). A failure raises
    // "Erro de conexão com o banco de dados! " + path + " - " + cause.
    void VincularBancoDistribuidora(int n);
    // The product datasets, in their binding order.
    static const QStringList& DatasetsProdutos();
    // The connection the product tables are read through: the distributor's
    // product database for a distributor's user (IdDistribuidoraUsuario above
    // 1, connected here when it is not), else the main database. A product
    // database that cannot be connected raises VincularBancoDistribuidora's
    // message; there is no fall-back to the other connection.
    db::Connection& ConexaoProdutos();

    // Stores a new Vendas row (the columns as given, NumeroVenda assigned by
    // the database) and sets ProximoNumeroVenda to the number of that row,
    // returned by the insert itself. Column names must be plain identifiers.
    int InserirVenda(const std::vector<std::pair<QString, db::Value>>& colunas);

    // A named dataset, or nullptr.
    db::Dataset* Dataset(const QString& nome) const;
    // Every registered name, in registration order.
    QStringList NomesDatasets() const;

    std::unique_ptr<db::Connection> ZConnection1;   // main database
    std::unique_ptr<db::Connection> ZConnection2;   // distributor's product database

#define ORLAVO_DECL_QUERY(nome, sql) std::unique_ptr<db::Query> nome;
#define ORLAVO_DECL_TABLE(nome, tabela, indice) std::unique_ptr<db::Table> nome;
    ORLAVO_TMD_QUERIES(ORLAVO_DECL_QUERY)
    ORLAVO_TMD_TABLES(ORLAVO_DECL_TABLE)
#undef ORLAVO_DECL_QUERY
#undef ORLAVO_DECL_TABLE

    std::unique_ptr<db::MemTable> TableTemp;
    std::unique_ptr<db::MemTable> TableTemp1;

private:
    void Registrar(const QString& nome, db::Dataset* ds);
    void InstalarEventos();

    std::vector<std::pair<QString, db::Dataset*>> registro_;
    std::map<QString, db::Dataset*> porNome_;   // upper-cased name
    QStringList tabelasNaoCriadas_;
};

// Shows a memo field's whole text as its display text (grids show the text
// itself instead of "(MEMO)"); kept across re-opens.
void MostrarTextoMemo(db::Dataset& ds, const QString& campo);

// The database user and password of every Firebird connection (protected
// settings "DbUser", default "SYSDBA", and "DbPassword", empty when unset:
// the program has no password of its own).
QString UsuarioBanco();
QString SenhaBanco();

// "C:\Orlavo\ConnectionDefs_Orlavo.ini" on this machine.
QString ArquivoConfiguracaoOrlavo();

// Creates the system's own tables that a database made before them lacks
// (the start does it on the main database); a table it cannot create is
// tried again at the next call.
void CriarTabelasProprias(db::Connection& c);

// The instance, created at start-up (CriarModulosDados) and kept for the process.
inline TMD* MD = nullptr;

} // namespace orlavo::shell
