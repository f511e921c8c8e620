#pragma once
// The stored order: its statuses (Vendas.SITUACAO) and the column widths of
// the order tables, shared by every writer and reader of Vendas and its
// satellites (items, seller, attendants, notes, log, transport, additional
// item data, exchange note, representative control).
#include <QString>
#include <QStringList>

namespace orlavo::vendas {

// Order statuses.
inline const QString SituacaoPedido = QStringLiteral("PD");             // total 0, app order, seller change
inline const QString SituacaoDinheiro = QStringLiteral("PDD");          // cash, no invoice
inline const QString SituacaoDinheiroNF = QStringLiteral("PDDNF");      // cash with invoice
inline const QString SituacaoBoleto = QStringLiteral("PDB");            // bank slip, no invoice
inline const QString SituacaoBoletoNF = QStringLiteral("PNF");          // bank slip with invoice
inline const QString SituacaoComodatoNF = QStringLiteral("PNFC");       // equipment-loan invoice
inline const QString SituacaoCancelado = QStringLiteral("PDC");
inline const QString SituacaoDevolvido = QStringLiteral("PDDV");        // returned, never invoiced
inline const QString SituacaoDevolvidoNF = QStringLiteral("PDDVNF");    // returned, invoiced

// Suffixes the outside emitter appends to an invoiced base when an issue fails.
inline const QStringList SufixosFalhaEmissao = {QStringLiteral("FIS"), QStringLiteral("REJ"),
                                                QStringLiteral("IND"), QStringLiteral("TEC")};
// Bases that can carry a failure suffix.
inline const QStringList SituacoesComNF = {SituacaoBoletoNF, SituacaoDinheiroNF, SituacaoComodatoNF,
                                           SituacaoDevolvidoNF};

// Seller names written after a cancel or a return.
inline const QString VendedorPedidoCancelado = QStringLiteral("PEDIDO CANCELADO");
inline const QString VendedorPedidoDevolvido = QStringLiteral("PEDIDO DEVOLVIDO");

// True for one of the sixteen failed-issue statuses (trimmed, any case).
bool situacaoFalhaEmissao(const QString& situacao);
// The base of a failed-issue status ("PNFREJ" -> "PNF"); other statuses as
// given, trimmed and upper-cased.
QString situacaoBase(const QString& situacao);
// Every status a stored order can hold: the nine bases and the sixteen failures.
QStringList todasSituacoes();

// Widths of the text columns, in characters.
namespace larguras {
inline constexpr int VendasNome = 120;
inline constexpr int VendasSituacao = 12;
inline constexpr int ItensCodGrupo = 16;
inline constexpr int ItensCodProduto = 30;
inline constexpr int ItensDescricao = 240;
inline constexpr int ItensSitTributaria = 8;
inline constexpr int ItensClasFiscal = 16;
inline constexpr int ItensUnidade = 2;
inline constexpr int ItensCFOP = 8;
inline constexpr int ItensCEST = 16;
inline constexpr int InfAdProd = 500;
inline constexpr int InfAdXPed = 16;
inline constexpr int InfAdNItemPed = 8;
inline constexpr int VendedorNome = 54;
inline constexpr int VendedorContato = 54;
inline constexpr int Observacao = 120;
inline constexpr int LogNomeUsuario = 24;
inline constexpr int Transporte = 40;
inline constexpr int QuantidadeTransp = 24;
inline constexpr int EspecieTransp = 24;
inline constexpr int Troca = 120;
inline constexpr int NumRepresentante = 31;
} // namespace larguras

// Transport data written for invoiced orders and for the equipment-loan invoice.
inline const QString TransportePedido = QStringLiteral("NOSSO CARRO");
inline const QString EspeciePedido = QStringLiteral("PACOTE(S)");
inline const QString TransporteComodato = QStringLiteral("O PRÓPRIO");
inline const QString EspecieComodato = QStringLiteral("VOLUME(S)");
inline constexpr int EmpresaTransporteComodato = 3;

// Items that do not count as packages for the representative's control.
inline const QStringList ProdutosForaPacotes = {QStringLiteral("SAQUINHO"), QStringLiteral("SAQUINHO 2026")};

} // namespace orlavo::vendas
