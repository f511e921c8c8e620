#pragma once
// Every screen the program names by text, in one place: the class name its
// factory is registered under ("TCadClientesForm1") and the name of its global
// instance and object ("CadClientesForm1"). Code that registers, creates, finds
// or names a screen uses these constants, never a literal, so that a misspelt
// name does not compile.
//
// X(CadClientes) stands for the class "TCadClientesForm1" and the instance
// "CadClientesForm1", given as telas::kTCadClientesForm1 and
// telas::kCadClientesForm1.
//
// A screen's factory is registered at start-up by its own library (the shell
// does not link the libraries above it). The registered list holds exactly
// the classes that have a factory; the direct list holds the screens that are
// built directly by the screen that opens them, or are not built yet, and are
// still named by text (their global, their object name, a menu entry that says
// the screen is not available). A test runs the program's registration against
// both lists: a new factory goes in the first, and a screen that gets one moves
// there.

// clang-format off
#define ORLAVO_TELAS_REGISTRADAS(X) \
    X(BaixaPedidos)                        \
    X(BaixaRemessas)                       \
    X(BalancoAtendentes)                   \
    X(BalancoVendedores)                   \
    X(CadClientes)                         \
    X(CadClientesBonificacoes)             \
    X(CadClientesComodNFe)                 \
    X(CadClientesComodTovaldine)           \
    X(CadClientesConsultaCPFCNPJ)          \
    X(CadClientesConsultaCodMunicipio)     \
    X(CadClientesDetTovaldine)             \
    X(CadClientesImpContatoWhatsApp)       \
    X(CadClientesInfComerciais)            \
    X(CadClientesMenuImp)                  \
    X(CadClientesProduto)                  \
    X(CadFormaPagto)                       \
    X(CadProdComodTovaldine)               \
    X(CadProdutos)                         \
    X(CadProdutosImp)                      \
    X(CadProdutosManut)                    \
    X(CadProdutosReajuste)                 \
    X(CadProdutosRegrasFiscais)            \
    X(CadVendedoresTovaldine)              \
    X(ComissaoRepresentantesTovaldine)     \
    X(FrameDashboard)                      \
    X(HistoricoCliente)                    \
    X(HistoricoVendedorInativo)            \
    X(JuntarRemessas)                      \
    X(JuntarRemessasBaixaCob)              \
    X(ListaPedidosAppPilo)                 \
    X(ListaProdEntreguesApp)               \
    X(LocalizarClientes)                   \
    X(LocalizarProdutos)                   \
    X(MenuAcessoDadosApp)                  \
    X(MenuCadCliTovaldine)                 \
    X(MenuCadastrosTovaldine)              \
    X(MenuCtrlFornos)                      \
    X(MenuDetGeralTovaldine)               \
    X(MenuFechamentoTovaldine)             \
    X(MenuJuntarRemessa)                   \
    X(MenuRelatCliAtivosInativos)          \
    X(MenuRelatProdutosTovaldine)          \
    X(MenuRelatoriosTovaldine)             \
    X(MenuTabLimiteFat)                    \
    X(NFNaoEmitidas)                       \
    X(NotasFiscaisBoletos)                 \
    X(PedidosWhatsApp)                     \
    X(RelatCliDebitos)                     \
    X(RelatComissoes)                      \
    X(RelatPosComodatos)                   \
    X(RetornoRemessa)                      \
    X(TabProdClientes)                     \
    X(TotalizacaoEntregasApp)              \
    X(TotalizacaoEntregasApp1)             \
    X(TotalizacaoPedidosAppPilo)           \
    X(VendasLancPedidosTovaldine)

#define ORLAVO_TELAS_DIRETAS(X) \
    X(AjustarQtdeFornos)                        \
    X(BaixaPedidosAjustar)                      \
    X(BaixaPedidosRemessa)                      \
    X(CadAtendentesTovaldine)                   \
    X(CadFornos)                                \
    X(CadProdutosMenuImp)                       \
    X(CadProdutosMenuLoc)                       \
    X(CadRepresentantesTovaldine)               \
    X(CadTabPacotesTovaldine)                   \
    X(ControlarFornos)                          \
    X(DetalheDashboardBL)                       \
    X(DetalheDashboardWA)                       \
    X(ListaProdEntrBaixaPagtoApp)               \
    X(LocalizarProdutosTovaldine)               \
    X(LocalizarVendedor)                        \
    X(Login)                                    \
    X(MensagemEspera)                           \
    X(MenuImpVendTovaldine)                     \
    X(MenuPrincipal)                            \
    X(PainelCtrlTovaldine)                      \
    X(PendentesFiscais)                         \
    X(Periodo)                                  \
    X(PermissoesAces)                           \
    X(PermissoesAcesLibModulos)                 \
    X(SenhaAcesso)                              \
    X(Servicos)                                 \
    X(TabLimiteFat)                             \
    X(TabLimiteFatAnual)                        \
    X(TabLimiteFatMetodoUtil)                   \
    X(TelaAbertura)                             \
    X(Transparencia)                            \
    X(ValoresAvulsos)                           \
    X(VendasInfAdProd)                          \
    X(VendasLancPedidosTovaldineExist)          \
    X(VendasLancPedidosTovaldineImpressora)     \
    X(VendasTrocarVendedor)
// clang-format on

namespace orlavo::telas {

#define ORLAVO_TELA_NOMES(Nome)                                  \
    inline constexpr char kT##Nome##Form1[] = "T" #Nome "Form1"; \
    inline constexpr char k##Nome##Form1[] = #Nome "Form1";
ORLAVO_TELAS_REGISTRADAS(ORLAVO_TELA_NOMES)
ORLAVO_TELAS_DIRETAS(ORLAVO_TELA_NOMES)
#undef ORLAVO_TELA_NOMES

#define ORLAVO_TELA_CLASSE(Nome) kT##Nome##Form1,
// The classes whose factory the program registers.
inline constexpr const char* kTelasRegistradas[] = {ORLAVO_TELAS_REGISTRADAS(ORLAVO_TELA_CLASSE)};
// The classes named by text that have no factory.
inline constexpr const char* kTelasDiretas[] = {ORLAVO_TELAS_DIRETAS(ORLAVO_TELA_CLASSE)};
#undef ORLAVO_TELA_CLASSE

} // namespace orlavo::telas
