/*
 * Turns each list of value names into an enum plus a parallel table of its names, then offers one
 * set of templates that work on any of those enums. A definition macro expands a list twice, once
 * into enumerators and once into strings, and the specialization of DARoEnum it writes is what the
 * templates below read. NomeValor goes from value to text, while ValorDeNome and ValorDeOrdinal
 * turn outside text or numbers into values and report failure through an empty optional. Position
 * in the list is the shared key throughout, so inserting, removing or reordering a name changes
 * what already stored ordinals mean.
 */
#pragma once
// Enumerations of the bank-slip family. Each one is generated from a single
// list of value names, so the value order (the ordinal the INI file stores)
// and the published names can never drift apart.
#include <QString>
#include <QStringView>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

namespace orlavo {

// Names and count of every value of a family enumeration, in ordinal order.
template <class E> struct DARoEnum;

// Makes one enumerator from a list entry. No entry has an initializer, so numbering starts at 0
// and grows by one, which is what lets a value serve directly as an index into the name table. The
// trailing comma after the last entry is legal in an enum body: the two entries of
// TDARoAceiteTitulo become "atSim, atNao," with the values 0 and 1.
#define DARO_ENUM_VALOR(nome) nome,
// Makes one name-table entry from the same list entry. The # operator takes the spelling as
// written, so the text equals the identifier, prefix and letter case included, and renaming an
// enumerator also renames its published text. The view points at a string literal, which lives as
// long as the program, so the tables own nothing and views taken from them never dangle.
#define DARO_ENUM_NOME(nome) std::string_view(#nome),
// LISTA is the name of a list macro, called once with each helper above. The enum is unscoped, so
// its enumerators land directly in the namespace and must be unique across all the lists, not just
// within one: tbBancoEmite and tbBancoDistribui belong to different enums but share that scope.
// The fixed base type means a variable can hold any number the base can, listed or not, which is
// why the lookups check the range. The macros are undefined after the last enum, so a new one has
// to be defined before that point.
#define DARO_DEFINE_ENUM(Tipo, Base, LISTA)                                   \
    enum Tipo : Base { LISTA(DARO_ENUM_VALOR) };                              \
    template <> struct DARoEnum<Tipo> {                                       \
        static constexpr std::string_view nomes[] = {LISTA(DARO_ENUM_NOME)};  \
        static constexpr std::size_t quantidade = std::size(nomes);           \
    };

// ---- Conversion group: assignor, title, payer and web-service codes ----

#define DARO_LISTA_TDARoResponEmissao(X) \
    X(tbCliEmite) \
    X(tbBancoEmite) \
    X(tbBancoReemite) \
    X(tbBancoNaoReemite) \
    X(tbBancoPreEmite)
// Here the expansion gives tbCliEmite = 0 up to tbBancoPreEmite = 4, with quantidade = 5 taken
// from the table, so no count is kept by hand. The base type must be able to hold the last
// ordinal: std::uint8_t allows 256 names, and a longer list fails to compile. TDARoTipoOcorrencia
// passes that size and therefore uses std::uint16_t. No semicolon is needed after the macro call,
// because the expansion already ends with one.
DARO_DEFINE_ENUM(TDARoResponEmissao, std::uint8_t, DARO_LISTA_TDARoResponEmissao)

#define DARO_LISTA_TDARoCaracTitulo(X) \
    X(tcSimples) \
    X(tcVinculada) \
    X(tcCaucionada) \
    X(tcDescontada) \
    X(tcVendor) \
    X(tcDireta) \
    X(tcSimplesRapComReg) \
    X(tcCaucionadaRapComReg) \
    X(tcDiretaEspecial)
DARO_DEFINE_ENUM(TDARoCaracTitulo, std::uint8_t, DARO_LISTA_TDARoCaracTitulo)

#define DARO_LISTA_TDARoPessoa(X) \
    X(pFisica) \
    X(pJuridica) \
    X(pOutras) \
    X(pNenhum)
DARO_DEFINE_ENUM(TDARoPessoa, std::uint8_t, DARO_LISTA_TDARoPessoa)

#define DARO_LISTA_TDARoBolLayOut(X) \
    X(lPadrao) \
    X(lCarne) \
    X(lFatura) \
    X(lPadraoEntrega) \
    X(lReciboTopo) \
    X(lPadraoEntrega2) \
    X(lFaturaDetal) \
    X(lTermica80mm) \
    X(lPadraoPIX) \
    X(lPrestaServicos) \
    X(lCarneA5)
DARO_DEFINE_ENUM(TDARoBolLayOut, std::uint8_t, DARO_LISTA_TDARoBolLayOut)

#define DARO_LISTA_TDARoAceiteTitulo(X) \
    X(atSim) \
    X(atNao)
DARO_DEFINE_ENUM(TDARoAceiteTitulo, std::uint8_t, DARO_LISTA_TDARoAceiteTitulo)

#define DARO_LISTA_TDARoTipoDiasIntrucao(X) \
    X(diCorridos) \
    X(diUteis)
DARO_DEFINE_ENUM(TDARoTipoDiasIntrucao, std::uint8_t, DARO_LISTA_TDARoTipoDiasIntrucao)

#define DARO_LISTA_TDARoTipoImpressao(X) \
    X(tipCarne) \
    X(tipNormal)
DARO_DEFINE_ENUM(TDARoTipoImpressao, std::uint8_t, DARO_LISTA_TDARoTipoImpressao)

#define DARO_LISTA_TDARoTipoCarteira(X) \
    X(tctSimples) \
    X(tctRegistrada) \
    X(tctEletronica)
DARO_DEFINE_ENUM(TDARoTipoCarteira, std::uint8_t, DARO_LISTA_TDARoTipoCarteira)

#define DARO_LISTA_TDARoCarteiraEnvio(X) \
    X(tceCedente) \
    X(tceBanco) \
    X(tceBancoEmail)
DARO_DEFINE_ENUM(TDARoCarteiraEnvio, std::uint8_t, DARO_LISTA_TDARoCarteiraEnvio)

#define DARO_LISTA_TDARoCodigoDesconto(X) \
    X(cdSemDesconto) \
    X(cdValorFixo) \
    X(cdPercentual)
DARO_DEFINE_ENUM(TDARoCodigoDesconto, std::uint8_t, DARO_LISTA_TDARoCodigoDesconto)

#define DARO_LISTA_TDARoCodigoJuros(X) \
    X(cjValorDia) \
    X(cjTaxaMensal) \
    X(cjIsento) \
    X(cjValorMensal) \
    X(cjTaxaDiaria)
DARO_DEFINE_ENUM(TDARoCodigoJuros, std::uint8_t, DARO_LISTA_TDARoCodigoJuros)

#define DARO_LISTA_TDARoCodigoMulta(X) \
    X(cmValorFixo) \
    X(cmPercentual) \
    X(cmIsento)
DARO_DEFINE_ENUM(TDARoCodigoMulta, std::uint8_t, DARO_LISTA_TDARoCodigoMulta)

#define DARO_LISTA_TDARoCodigoNegativacao(X) \
    X(cnNenhum) \
    X(cnProtestarCorrido) \
    X(cnProtestarUteis) \
    X(cnNaoProtestar) \
    X(cnNegativar) \
    X(cnNaoNegativar) \
    X(cnCancelamento) \
    X(cnNegativarUteis)
DARO_DEFINE_ENUM(TDARoCodigoNegativacao, std::uint8_t, DARO_LISTA_TDARoCodigoNegativacao)

#define DARO_LISTA_TOperacao(X) \
    X(tpInclui) \
    X(tpAltera) \
    X(tpBaixa) \
    X(tpConsulta) \
    X(tpConsultaDetalhe) \
    X(tpPIXCriar) \
    X(tpPIXCancelar) \
    X(tpPIXConsultar) \
    X(tpCancelar) \
    X(tpTicket)
DARO_DEFINE_ENUM(TOperacao, std::uint8_t, DARO_LISTA_TOperacao)

#define DARO_LISTA_TTipo_Pagamento(X) \
    X(tpAceita_Qualquer_Valor) \
    X(tpAceita_Valores_entre_Minimo_Maximo) \
    X(tpNao_Aceita_Valor_Divergente) \
    X(tpSomente_Valor_Minimo)
DARO_DEFINE_ENUM(TTipo_Pagamento, std::uint8_t, DARO_LISTA_TTipo_Pagamento)

#define DARO_LISTA_TDARoIndicadorSituacaoBoleto(X) \
    X(isbNenhum) \
    X(isbAberto) \
    X(isbBaixado) \
    X(isbCancelado)
DARO_DEFINE_ENUM(TDARoIndicadorSituacaoBoleto, std::uint8_t, DARO_LISTA_TDARoIndicadorSituacaoBoleto)

#define DARO_LISTA_TDARoIndicadorBoletoVencido(X) \
    X(ibvNenhum) \
    X(ibvNao) \
    X(ibvSim)
DARO_DEFINE_ENUM(TDARoIndicadorBoletoVencido, std::uint8_t, DARO_LISTA_TDARoIndicadorBoletoVencido)

#define DARO_LISTA_TMetodoHTTP(X) \
    X(htPOST) \
    X(htGET) \
    X(htPATCH) \
    X(htPUT) \
    X(htDELETE)
DARO_DEFINE_ENUM(TMetodoHTTP, std::uint8_t, DARO_LISTA_TMetodoHTTP)

#define DARO_LISTA_TTipoAmbienteWS(X) \
    X(tawsProducao) \
    X(tawsHomologacao) \
    X(tawsSandBox)
DARO_DEFINE_ENUM(TTipoAmbienteWS, std::uint8_t, DARO_LISTA_TTipoAmbienteWS)

// The assignors person kind is the first two values of TDARoPessoa.
using TDARoPessoaCedente = TDARoPessoa;

// ---- Slip group: discounts, layouts, collection types, occurrences ----

#define DARO_LISTA_TDARoTipoDesconto(X) \
    X(tdNaoConcederDesconto) \
    X(tdValorFixoAteDataInformada) \
    X(tdPercentualAteDataInformada) \
    X(tdValorAntecipacaoDiaCorrido) \
    X(tdValorAntecipacaoDiaUtil) \
    X(tdPercentualSobreValorNominalDiaCorrido) \
    X(tdPercentualSobreValorNominalDiaUtil) \
    X(tdCancelamentoDesconto)
// This enum is separate from TDARoCodigoDesconto, and the two should not be cast into each other.
// Ordinals 0 to 2 look parallel, for example cdPercentual and tdPercentualAteDataInformada are
// both 2, but this list runs on to tdCancelamentoDesconto = 7. A stored 3 reads here as
// tdValorAntecipacaoDiaCorrido, while the three-value enum rejects it, so the type used to read an
// ordinal must be the one that wrote it.
DARO_DEFINE_ENUM(TDARoTipoDesconto, std::uint8_t, DARO_LISTA_TDARoTipoDesconto)

#define DARO_LISTA_TDARoLayoutRemessa(X) \
    X(c400) \
    X(c240)
DARO_DEFINE_ENUM(TDARoLayoutRemessa, std::uint8_t, DARO_LISTA_TDARoLayoutRemessa)

#define DARO_LISTA_TDARoIdentDistribuicao(X) \
    X(tbBancoDistribui) \
    X(tbClienteDistribui)
DARO_DEFINE_ENUM(TDARoIdentDistribuicao, std::uint8_t, DARO_LISTA_TDARoIdentDistribuicao)

#define DARO_LISTA_TDARoComplementoOcorrenciaOutrosDados(X) \
    X(TCompDesconto) \
    X(TCompJurosDia) \
    X(TCompDescontoDiasAntecipacao) \
    X(TCompDataLimiteDesconto) \
    X(TCompCancelaProtestoAutomatico) \
    X(TCompCarteiraCobranca) \
    X(TCompCancelaNegativacaoAutomatica)
DARO_DEFINE_ENUM(TDARoComplementoOcorrenciaOutrosDados, std::uint8_t, DARO_LISTA_TDARoComplementoOcorrenciaOutrosDados)

#define DARO_LISTA_TDARoIntegradoraBoleto(X) \
    X(tibNenhum) \
    X(tibKobana)
DARO_DEFINE_ENUM(TDARoIntegradoraBoleto, std::uint8_t, DARO_LISTA_TDARoIntegradoraBoleto)

#define DARO_LISTA_TDARoBoletoFCFiltro(X) \
    X(fiNenhum) \
    X(fiPDF) \
    X(fiHTML) \
    X(fiJPG)
DARO_DEFINE_ENUM(TDARoBoletoFCFiltro, std::uint8_t, DARO_LISTA_TDARoBoletoFCFiltro)

#define DARO_LISTA_TDARoTipoCobranca(X) \
    X(cobNenhum) \
    X(cobBancoDoBrasil) \
    X(cobSantander) \
    X(cobCaixaEconomica) \
    X(cobCaixaSicob) \
    X(cobBradesco) \
    X(cobItau) \
    X(cobBancoMercantil) \
    X(cobSicred) \
    X(cobBancoob) \
    X(cobBanrisul) \
    X(cobBanestes) \
    X(cobHSBC) \
    X(cobBancoDoNordeste) \
    X(cobBRB) \
    X(cobBicBanco) \
    X(cobBradescoSICOOB) \
    X(cobBancoSafra) \
    X(cobSafraBradesco) \
    X(cobBancoCECRED) \
    X(cobBancoDaAmazonia) \
    X(cobBancoDoBrasilSICOOB) \
    X(cobUniprime) \
    X(cobUnicredRS) \
    X(cobBanese) \
    X(cobCrediSIS) \
    X(cobUnicredES) \
    X(cobBancoCresolSCRS) \
    X(cobCitiBank) \
    X(cobBancoABCBrasil) \
    X(cobDaycoval) \
    X(cobUniprimeNortePR) \
    X(cobBancoPine) \
    X(cobBancoPineBradesco) \
    X(cobUnicredSC) \
    X(cobBancoAlfa) \
    X(cobBancoDoBrasilAPI) \
    X(cobBancoDoBrasilWS) \
    X(cobBancoCresol) \
    X(cobMoneyPlus) \
    X(cobBancoC6) \
    X(cobBancoRendimento) \
    X(cobBancoInter) \
    X(cobBancoSofisaSantander) \
    X(cobBS2) \
    X(cobPenseBankAPI) \
    X(cobBTGPactual) \
    X(cobBancoOriginal) \
    X(cobBancoVotorantim) \
    X(cobBancoPefisa) \
    X(cobBancoFibra) \
    X(cobBancoSofisaItau) \
    X(cobBancoIndustrialBrasil) \
    X(cobBancoAthenaBradesco) \
    X(cobBancoQITechSCD) \
    X(cobBancoUY3) \
    X(cobBancoBocomBBM) \
    X(cobBancoSicoob) \
    X(cobBancoSisprime) \
    X(cobBancoAilos) \
    X(cobBancoCora) \
    X(cobBancoSulcredi) \
    X(cobBancoCredisan) \
    X(cobBancoSofisa) \
    X(cobBancoVortx) \
    X(cobBancoAsaas) \
    X(cobBancoMultiplicaBradesco) \
    X(cobBancoPetraBradesco) \
    X(cobBancoSisprimeAPI)
DARO_DEFINE_ENUM(TDARoTipoCobranca, std::uint8_t, DARO_LISTA_TDARoTipoCobranca)

#define DARO_LISTA_TDARoTipoOcorrencia(X) \
    X(toRemessaRegistrar) \
    X(toRemessaBaixar) \
    X(toRemessaDebitarEmConta) \
    X(toRemessaConcederAbatimento) \
    X(toRemessaCancelarAbatimento) \
    X(toRemessaConcederDesconto) \
    X(toRemessaCancelarDesconto) \
    X(toRemessaAlterarVencimento) \
    X(toRemessaAlterarVencimentoSustarProtesto) \
    X(toRemessaProtestar) \
    X(toRemessaSustarProtesto) \
    X(toRemessaCancelarInstrucaoProtestoBaixa) \
    X(toRemessaCancelarInstrucaoProtesto) \
    X(toRemessaDispensarJuros) \
    X(toRemessaAlterarNomeEnderecoSacado) \
    X(toRemessaAlterarNumeroControle) \
    X(toRemessaOutrasOcorrencias) \
    X(toRemessaAlterarControleParticipante) \
    X(toRemessaAlterarSeuNumero) \
    X(toRemessaTransfCessaoCreditoIDProd10) \
    X(toRemessaTransferenciaCarteira) \
    X(toRemessaDevTransferenciaCarteira) \
    X(toRemessaDesagendarDebitoAutomatico) \
    X(toRemessaAcertarRateioCredito) \
    X(toRemessaCancelarRateioCredito) \
    X(toRemessaAlterarUsoEmpresa) \
    X(toRemessaNaoProtestar) \
    X(toRemessaProtestoFinsFalimentares) \
    X(toRemessaBaixaporPagtoDiretoCedente) \
    X(toRemessaCancelarInstrucao) \
    X(toRemessaAlterarVencSustarProtesto) \
    X(toRemessaCedenteDiscordaSacado) \
    X(toRemessaCedenteSolicitaDispensaJuros) \
    X(toRemessaOutrasAlteracoes) \
    X(toRemessaAlterarModalidade) \
    X(toRemessaAlterarExclusivoCliente) \
    X(toRemessaNaoCobrarJurosMora) \
    X(toRemessaCobrarJurosMora) \
    X(toRemessaAlterarValorTitulo) \
    X(toRemessaExcluirSacadorAvalista) \
    X(toRemessaAlterarNumeroDiasProtesto) \
    X(toRemessaAlterarPrazoProtesto) \
    X(toRemessaAlterarPrazoDevolucao) \
    X(toRemessaAlterarOutrosDados) \
    X(toRemessaAlterarDadosEmissaoBloqueto) \
    X(toRemessaAlterarProtestoDevolucao) \
    X(toRemessaAlterarDevolucaoProtesto) \
    X(toRemessaNegativacaoSerasa) \
    X(toRemessaExcluirNegativacaoSerasa) \
    X(toRemessaAlterarJurosMora) \
    X(toRemessaAlterarMulta) \
    X(toRemessaDispensarMulta) \
    X(toRemessaAlterarDesconto) \
    X(toRemessaNaoConcederDesconto) \
    X(toRemessaAlterarValorAbatimento) \
    X(toRemessaAlterarPrazoLimiteRecebimento) \
    X(toRemessaDispensarPrazoLimiteRecebimento) \
    X(toRemessaAlterarNumeroTituloBeneficiario) \
    X(toRemessaAlterarDadosPagador) \
    X(toRemessaAlterarDadosSacadorAvalista) \
    X(toRemessaRecusaAlegacaoPagador) \
    X(toRemessaAlterarDadosRateioCredito) \
    X(toRemessaPedidoCancelamentoDadosRateioCredito) \
    X(toRemessaPedidoDesagendamentoDebietoAutom) \
    X(toRemessaAlterarEspecieTitulo) \
    X(toRemessaAlterarContratoCobran) \
    X(toRemessaNegativacaoSemProtesto) \
    X(toRemessaBaixaTituloNegativadoSemProtesto) \
    X(toRemessaAlterarValorMinimo) \
    X(toRemessaAlterarValorMaximo) \
    X(toRemessaExcluirNegativacaoSerasaBaixar) \
    X(toRemessaPedidoNegativacao) \
    X(toRemessaExcluirNegativacaoBaixar) \
    X(toRemessaExcluirNegativacaoManterEmCarteira) \
    X(toRemessaSustarProtestoBaixarTitulo) \
    X(toRemessaSustarProtestoManterCarteira) \
    X(toRemessaRecusaAlegacaoSacado) \
    X(toRemessaProtestoAutomatico) \
    X(toRemessaAlterarStatusDesconto) \
    X(toRemessaProtestarUrgente) \
    X(toRemessaRegistrarDireta) \
    X(toRemessaAlterarNumeroDiasBaixa) \
    X(toRemessaAlterarValorMinimoMaximo) \
    X(toRemessaAlteracaoQuantidadeParcela) \
    X(toRemessaAlteracaoValorNominal) \
    X(toRemessaNaoBaixarAutomaticamente) \
    X(toRemessaAlteracaoPercentualParaMinimo) \
    X(toRemessaAlteracaoPercentualParaMaximo) \
    X(toRemessaAlteracaoPercentualParaMinimoMaximo) \
    X(toRemessaProrrogarVencimento) \
    X(toRemessaHibrido) \
    X(toRetornoAbatimentoCancelado) \
    X(toRetornoAbatimentoConcedido) \
    X(toRetornoAcertoControleParticipante) \
    X(toRetornoAcertoDadosRateioCredito) \
    X(toRetornoAcertoDepositaria) \
    X(toRetornoAguardandoAutorizacaoProtestoEdital) \
    X(toRetornoAlegacaoDoSacado) \
    X(toRetornoAlteracaoDadosBaixa) \
    X(toRetornoAlteracaoDadosNovaEntrada) \
    X(toRetornoAlteracaoDadosRejeitados) \
    X(toRetornoAlteracaoDataEmissao) \
    X(toRetornoAlteracaoEspecie) \
    X(toRetornoAlteracaoInstrucao) \
    X(toRetornoAlteracaoOpcaoDevolucaoParaProtestoConfirmada) \
    X(toRetornoAlteracaoOpcaoProtestoParaDevolucaoConfirmada) \
    X(toRetornoAlteracaoOutrosDadosRejeitada) \
    X(toRetornoAlteracaoReemissaoBloquetoConfirmada) \
    X(toRetornoAlteracaoSeuNumero) \
    X(toRetornoAlteracaoUsoCedente) \
    X(toRetornoAlterarDataDesconto) \
    X(toRetornoAlterarPrazoLimiteRecebimento) \
    X(toRetornoAlterarSacadorAvalista) \
    X(toRetornoBaixaAutomatica) \
    X(toRetornoBaixaCreditoCCAtravesSispag) \
    X(toRetornoBaixaCreditoCCAtravesSispagSemTituloCorresp) \
    X(toRetornoBaixado) \
    X(toRetornoBaixadoFrancoPagamento) \
    X(toRetornoBaixadoInstAgencia) \
    X(toRetornoBaixadoPorDevolucao) \
    X(toRetornoBaixadoViaArquivo) \
    X(toRetornoBaixaLiquidadoEdital) \
    X(toRetornoBaixaManualConfirmada) \
    X(toRetornoBaixaOuLiquidacaoEstornada) \
    X(toRetornoBaixaPorProtesto) \
    X(toRetornoBaixaPorTerSidoLiquidado) \
    X(toRetornoBaixaRejeitada) \
    X(toRetornoBaixaSimples) \
    X(toRetornoBaixaSolicitada) \
    X(toRetornoBaixaTituloNegativadoSemProtesto) \
    X(toRetornoBaixaTransferenciaParaDesconto) \
    X(toRetornoCancelamentoDadosRateio) \
    X(toRetornoChequeCompensado) \
    X(toRetornoChequeDevolvido) \
    X(toRetornoChequePendenteCompensacao) \
    X(toRetornoCobrancaContratual) \
    X(toRetornoCobrancaCreditar) \
    X(toRetornoComandoRecusado) \
    X(toRetornoConfCancelamentoNegativacaoExpressaTarifa) \
    X(toRetornoConfEntradaNegativacaoExpressaTarifa) \
    X(toRetornoConfExclusaoEntradaNegativacaoExpressaPorLiquidacaoTarifa) \
    X(toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca) \
    X(toRetornoConfirmacaoAlteracaoBancoSacado) \
    X(toRetornoConfirmacaoAlteracaoJurosMora) \
    X(toRetornoConfirmacaoEmailSMS) \
    X(toRetornoConfirmacaoEntradaCobrancaSimples) \
    X(toRetornoConfirmacaoExclusaoBancoSacado) \
    X(toRetornoConfirmacaoInclusaoBancoSacado) \
    X(toRetornoConfirmacaoPedidoExclNegativacao) \
    X(toRetornoConfirmacaoRecebPedidoNegativacao) \
    X(toRetornoConfirmaRecebimentoInstrucaoNaoNegativar) \
    X(toRetornoConfRecebimentoInstCancelamentoNegativacaoExpressa) \
    X(toRetornoConfRecebimentoInstEntradaNegativacaoExpressa) \
    X(toRetornoConfRecebimentoInstExclusaoEntradaNegativacaoExpressa) \
    X(toRetornoCustasCartorio) \
    X(toRetornoCustasCartorioDistribuidor) \
    X(toRetornoCustasEdital) \
    X(toRetornoCustasIrregularidade) \
    X(toRetornoCustasProtesto) \
    X(toRetornoCustasSustacao) \
    X(toRetornoCustasSustacaoJudicial) \
    X(toRetornoDadosAlterados) \
    X(toRetornoDebitoCustasAntecipadas) \
    X(toRetornoDebitoDiretoAutorizado) \
    X(toRetornoDebitoDiretoNaoAutorizado) \
    X(toRetornoDebitoEmConta) \
    X(toRetornoDebitoMensalTarifaAvisoMovimentacaoTitulos) \
    X(toRetornoDebitoMensalTarifasExtradoPosicao) \
    X(toRetornoDebitoMensalTarifasManutencaoTitulosVencidos) \
    X(toRetornoDebitoMensalTarifasOutrasInstrucoes) \
    X(toRetornoDebitoMensalTarifasOutrasOcorrencias) \
    X(toRetornoDebitoMensalTarifasProtestos) \
    X(toRetornoDebitoMensalTarifasSustacaoProtestos) \
    X(toRetornoDebitoTarifas) \
    X(toRetornoDesagendamentoDebitoAutomatico) \
    X(toRetornoDescontoCancelado) \
    X(toRetornoDescontoConcedido) \
    X(toRetornoDescontoRetificado) \
    X(toRetornoDespesaCartorio) \
    X(toRetornoDespesasProtesto) \
    X(toRetornoDespesasSustacaoProtesto) \
    X(toRetornoDevolvidoPeloCartorio) \
    X(toRetornoDispensarIndexador) \
    X(toRetornoDispensarPrazoLimiteRecebimento) \
    X(toRetornoEmailSMSRejeitado) \
    X(toRetornoEmissaoBloquetoBancoSacado) \
    X(toRetornoEncaminhadoACartorio) \
    X(toRetornoEnderecoSacadoAlterado) \
    X(toRetornoEntradaBorderoManual) \
    X(toRetornoEntradaConfirmadaRateioCredito) \
    X(toRetornoEntradaEmCartorio) \
    X(toRetornoEntradaRegistradaAguardandoAvaliacao) \
    X(toRetornoEntradaRejeitaCEPIrregular) \
    X(toRetornoEntradaRejeitadaCarne) \
    X(toRetornoEntradaTituloBancoSacadoRejeitada) \
    X(toRetornoEqualizacaoVendor) \
    X(toRetornoEstornoBaixaLiquidacao) \
    X(toRetornoEstornoPagamento) \
    X(toRetornoEstornoProtesto) \
    X(toRetornoInstrucaoCancelada) \
    X(toRetornoInstrucaoNegativacaoExpressaRejeitada) \
    X(toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente) \
    X(toRetornoInstrucaoRejeitada) \
    X(toRetornoIOFInvalido) \
    X(toRetornoJurosDispensados) \
    X(toRetornoLiquidado) \
    X(toRetornoLiquidadoAposBaixaOuNaoRegistro) \
    X(toRetornoLiquidadoEmCartorio) \
    X(toRetornoLiquidadoParcialmente) \
    X(toRetornoLiquidadoPorConta) \
    X(toRetornoLiquidadoSaldoRestante) \
    X(toRetornoLiquidadoSemRegistro) \
    X(toRetornoManutencaoBancoSacadoRejeitada) \
    X(toRetornoManutencaoSacadoRejeitada) \
    X(toRetornoManutencaoTituloVencido) \
    X(toRetornoNegativacaoExpressaInformacional) \
    X(toRetornoNomeSacadoAlterado) \
    X(toRetornoOcorrenciasDoSacado) \
    X(toRetornoOutrasOcorrencias) \
    X(toRetornoOutrasTarifasAlteracao) \
    X(toRetornoPagadorDDA) \
    X(toRetornoPrazoDevolucaoAlterado) \
    X(toRetornoPrazoProtestoAlterado) \
    X(toRetornoProtestado) \
    X(toRetornoProtestoImediatoFalencia) \
    X(toRetornoProtestoOuSustacaoEstornado) \
    X(toRetornoProtestoSustado) \
    X(toRetornoRecebimentoInstrucaoAlterarDados) \
    X(toRetornoRecebimentoInstrucaoAlterarEnderecoSacado) \
    X(toRetornoRecebimentoInstrucaoAlterarJuros) \
    X(toRetornoRecebimentoInstrucaoAlterarNomeSacado) \
    X(toRetornoRecebimentoInstrucaoAlterarTipoCobranca) \
    X(toRetornoRecebimentoInstrucaoAlterarValorTitulo) \
    X(toRetornoRecebimentoInstrucaoAlterarVencimento) \
    X(toRetornoRecebimentoInstrucaoBaixar) \
    X(toRetornoRecebimentoInstrucaoCancelarAbatimento) \
    X(toRetornoRecebimentoInstrucaoCancelarDesconto) \
    X(toRetornoRecebimentoInstrucaoConcederAbatimento) \
    X(toRetornoRecebimentoInstrucaoConcederDesconto) \
    X(toRetornoRecebimentoInstrucaoDispensarJuros) \
    X(toRetornoRecebimentoInstrucaoNaoProtestar) \
    X(toRetornoRecebimentoInstrucaoProtestar) \
    X(toRetornoRecebimentoInstrucaoSustarProtesto) \
    X(toRetornoReembolsoDevolucaoDescontoVendor) \
    X(toRetornoReembolsoNaoEfetuado) \
    X(toRetornoReembolsoTransferenciaDescontoVendor) \
    X(toRetornoRegistroConfirmado) \
    X(toRetornoRegistroRecusado) \
    X(toRetornoRelacaoDeTitulos) \
    X(toRetornoRemessaRejeitada) \
    X(toRetornoReservado) \
    X(toRetornoRetiradoDeCartorio) \
    X(toRetornoSegundaViaInstrumentoProtesto) \
    X(toRetornoSegundaViaInstrumentoProtestoCartorio) \
    X(toRetornoSolicitacaoImpressaoTituloConfirmada) \
    X(toRetornoSustacaoEnvioCartorio) \
    X(toRetornoSustadoJudicial) \
    X(toRetornoTarifaAvisoCobranca) \
    X(toRetornoTarifaDeManutencaoDeTitulosVencidos) \
    X(toRetornoTarifaDeRelacaoDasLiquidacoes) \
    X(toRetornoTarifaEmailCobrancaAtivaEletronica) \
    X(toRetornoTarifaEmissaoAvisoMovimentacaoTitulos) \
    X(toRetornoTarifaEmissaoBoletoEnvioDuplicata) \
    X(toRetornoTarifaExtratoPosicao) \
    X(toRetornoTarifaInstrucao) \
    X(toRetornoTarifaMensalBaixasBancosCorrespCarteira) \
    X(toRetornoTarifaMensalBaixasCarteira) \
    X(toRetornoTarifaMensalCancelamentoNegativacaoExpressa) \
    X(toRetornoTarifaMensalEmailCobrancaAtivaEletronica) \
    X(toRetornoTarifaMensalEmissaoBoletoEnvioDuplicata) \
    X(toRetornoTarifaMensalExclusaoEntradaNegativacaoExpressa) \
    X(toRetornoTarifaMensalExclusaoNegativacaoExpressaPorLiquidacao) \
    X(toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira) \
    X(toRetornoTarifaMensalLiquidacoesCarteira) \
    X(toRetornoTarifaMensalPorBoletoAte03EnvioCobrancaAtivaEletronica) \
    X(toRetornoTarifaMensalRefEntradasBancosCorrespCarteira) \
    X(toRetornoTarifaMensalSMSCobrancaAtivaEletronica) \
    X(toRetornoTarifaOcorrencias) \
    X(toRetornoTarifaPorBoletoAte03EnvioCobrancaAtivaEletronica) \
    X(toRetornoTarifaSMSCobrancaAtivaEletronica) \
    X(toRetornoTipoCobrancaAlterado) \
    X(toRetornoTituloDDANaoReconhecidoPagador) \
    X(toRetornoTituloDDAReconhecidoPagador) \
    X(toRetornoTituloDDARecusadoCIP) \
    X(toRetornoTituloEmSer) \
    X(toRetornoTituloJaBaixado) \
    X(toRetornoTituloNaoExiste) \
    X(toRetornoTituloPagamentoCancelado) \
    X(toRetornoTituloPagoEmCheque) \
    X(toRetornoTituloSustadoJudicialmente) \
    X(toRetornoTransferenciaCarteira) \
    X(toRetornoTransferenciaCarteiraBaixa) \
    X(toRetornoTransferenciaCarteiraEntrada) \
    X(toRetornoTransferenciaCedente) \
    X(toRetornoTransitoPagoCartorio) \
    X(toRetornoVencimentoAlterado) \
    X(toRetornoRejeicaoSacado) \
    X(toRetornoAceiteSacado) \
    X(toRetornoLiquidadoOnLine) \
    X(toRetornoEstornoLiquidacaoOnLine) \
    X(toRetornoConfirmacaoAlteracaoValorNominal) \
    X(toRetornoConfirmacaoAlteracaoValorpercentualMinimoMaximo) \
    X(toTipoOcorrenciaNenhum) \
    X(toRetornoConfRecPedidoNegativacao) \
    X(toRetornoConfRecPedidoExclusaoNegativacao) \
    X(toRetornoConfEntradaNegativacao) \
    X(toRetornoEntradaNegativacaoRejeitada) \
    X(toRetornoConfExclusaoNegativacao) \
    X(toRetornoExclusaoNegativacaoRejeitada) \
    X(toRetornoExcusaoNegativacaoOutrosMotivos) \
    X(toRetornoOcorrenciaInfOutrosMotivos) \
    X(toRetornoInclusaoNegativacao) \
    X(toRetornoExclusaoNegativacao) \
    X(toRetornoEmTransito) \
    X(toRetornoLiquidadoEmCartorioEmCondicionalComChequeDoDevedor) \
    X(toRetornoProtestoSustadoDefinitivo) \
    X(toRetornoLiquidadoTituloDescontado) \
    X(toRetornoProtestadoEmCartorio) \
    X(toRetornoSustacaoSolicitada) \
    X(toRetornoTituloDescontado) \
    X(toRetornoTituloDescontavel) \
    X(toRetornoIntensaoPagamento) \
    X(toRetornoEntradaConfirmadaNaCip) \
    X(toRetornoConfirmacaoAlteracaoValorMinimoOuPercentual) \
    X(toRetornoConfirmacaoAlteracaoValorMaximoOuPercentual) \
    X(toRetornoConfirmacaoPedidoDispensaMulta) \
    X(toRetornoConfirmacaoPedidoCobrancaMulta) \
    X(toRetornoConfirmacaoPedidoAlteracaoBeneficiarioTitulo) \
    X(toRetornoExcluirProtestoCartaAnuencia) \
    X(toRetornoConfirmacaoCancelamentoBaixaAutomatica) \
    X(toRetornoConfAlteracaoDiasBaixaAutomatica) \
    X(toRetornoConfInstrucaoProtesto) \
    X(toRetornoConfInstrucaoSustacaoProtesto) \
    X(toRetornoConfInstrucaoNaoProtestar) \
    X(toRetornoConfInstrucaoNaoBaixarAutomaticamente) \
    X(toRetornoAlteracaoPercentualMinimo) \
    X(toRetornoAlteracaoPercentualMaximo) \
    X(toRetornoAlteracaoPercentualMinimoMaximo) \
    X(toRetornoRecebimentoInstrucaoNaoBaixar) \
    X(toRetornoConfirmacaoProtesto) \
    X(toRetornoConfirmacaoSustacao) \
    X(toRetornoProtestoSustadoJudicialmente) \
    X(toRetornoConfInstrucaoSustarProtesto) \
    X(toRetornoConfInstrucaoAlteracaoDiasBaixaAutomatica) \
    X(toRetornoAlteracaoQuantidadeParcela) \
    X(toRetornoConfirmacaoInstrucaoAnuencia)
DARO_DEFINE_ENUM(TDARoTipoOcorrencia, std::uint16_t, DARO_LISTA_TDARoTipoOcorrencia)

// ---- Settings: web-service log level and PIX key kind ----

#define DARO_LISTA_TNivelLog(X) \
    X(logNenhum) \
    X(logSimples) \
    X(logNormal) \
    X(logCompleto) \
    X(logParanoico)
DARO_DEFINE_ENUM(TNivelLog, std::uint8_t, DARO_LISTA_TNivelLog)

#define DARO_LISTA_TDARoPIXTipoChave(X) \
    X(tchNenhuma) \
    X(tchEmail) \
    X(tchCPF) \
    X(tchCNPJ) \
    X(tchCelular) \
    X(tchAleatoria)
DARO_DEFINE_ENUM(TDARoPIXTipoChave, std::uint8_t, DARO_LISTA_TDARoPIXTipoChave)

#undef DARO_DEFINE_ENUM
#undef DARO_ENUM_NOME
#undef DARO_ENUM_VALOR

// Number of values of a family enumeration.
template <class E> constexpr std::size_t QuantidadeValores() { return DARoEnum<E>::quantidade; }

// Published name of a value ("cobItau"); empty for an ordinal outside the list.
template <class E> QString NomeValor(E valor)
{
    // The value's number is its index in the name table, because both came from the same list in
    // the same order. The enums here have unsigned base types, so the conversion only widens and
    // cannot produce a negative number. The index is still unproven at this point: a cast
    // elsewhere can put any number of the base type into the enum, up to 255 for the one-byte
    // ones.
    const auto i = static_cast<std::size_t>(valor);
    // This test has to come before the table is read, since indexing past the end of the array is
    // undefined behaviour. With TDARoAceiteTitulo, quantidade is 2, so ordinals 0 and 1 pass and a
    // value cast from 2 leaves here with a null QString. No list entry has an empty name, so an
    // empty result can only mean an unlisted ordinal, and a caller can test for it with isEmpty().
    if (i >= DARoEnum<E>::quantidade)
        return {};
    // Copying the view copies a pointer and a length, not the characters. The length was fixed at
    // compile time, so nothing has to search for a terminator. For cobItau the ordinal is 6, so
    // this picks nomes[6], a view of 7 characters.
    const std::string_view n = DARoEnum<E>::nomes[i];
    // Builds a QString with its own copy of the text, so the caller may keep or change it without
    // touching the table. The names are plain ASCII identifiers, so each byte becomes exactly one
    // UTF-16 unit and Latin-1 conversion loses nothing. The size is passed explicitly because a
    // string_view makes no promise of a terminator, and the cast matches Qt's signed size type.
    return QString::fromLatin1(n.data(), qsizetype(n.size()));
}

// Value of a published name, compared exactly; nullopt when no value has it.
template <class E> std::optional<E> ValorDeNome(QStringView nome)
{
    // A plain scan in ordinal order, with the loop index doubling as the candidate value. Two
    // enumerators in one scope cannot share a name, so at most one entry can match and stopping at
    // the first is enough. A failed lookup compares against the whole list, which is trivial for
    // the short enums but runs to several hundred comparisons for TDARoTipoOcorrencia, worth
    // knowing before calling it inside a tight loop.
    for (std::size_t i = 0; i < DARoEnum<E>::quantidade; ++i) {
        // Reads the same table NomeValor uses, so the text that function returns for a listed
        // value is found again here and gives back that value. Keep both on this one table if
        // either changes, otherwise text saved through one could stop being readable through the
        // other.
        const std::string_view n = DARoEnum<E>::nomes[i];
        // Wrapping the bytes as a Latin-1 view lets Qt compare them with the UTF-16 input without
        // building a temporary string for each candidate. The match is case-sensitive and covers
        // the full length: "tcVendor" gives ordinal 4 of TDARoCaracTitulo, while "tcvendor" or a
        // name with a trailing space matches nothing. Trimming or case folding is left to the
        // caller. A null or empty input equals no entry, since none is empty, and ends as nullopt.
        if (nome == QLatin1StringView(n.data(), qsizetype(n.size())))
            return static_cast<E>(i);
    }
    // An unknown name is reported instead of being replaced by a default, because ordinal 0 is
    // often a real choice, such as tcSimples or tbCliEmite, and there is no common "none"
    // position: pNenhum is 3 in TDARoPessoa and toTipoOcorrenciaNenhum sits deep inside its list.
    // A name from another enum also ends here, for example "tcSimples" looked up in
    // TDARoTipoCarteira, whose entry is tctSimples. The caller decides on any fallback.
    return std::nullopt;
}

// Value of an ordinal (as the INI file stores it); nullopt when out of range.
template <class E> std::optional<E> ValorDeOrdinal(long long ordinal)
{
    // The check runs on the full long long, before any narrowing to the enum's base type.
    // Otherwise 256 would wrap to 0 in a one-byte enum and pass as its first value. The sign is
    // tested first, so the unsigned cast only sees numbers it leaves unchanged, and the comparison
    // with the unsigned count does not mix signedness. The upper bound is exclusive: with
    // TDARoLayoutRemessa, 0 and 1 pass while 2 and -1 give nullopt.
    if (ordinal < 0 || static_cast<unsigned long long>(ordinal) >= DARoEnum<E>::quantidade)
        return std::nullopt;
    // The number is now known to be below quantidade, so it fits the base type and names a listed
    // value; for TDARoLayoutRemessa, 1 becomes c240. The meaning comes purely from list position.
    // A number saved before a name was inserted ahead of it would still pass the check but yield a
    // different value, so new names belong at the end of a list whose ordinals are stored.
    return static_cast<E>(ordinal);
}

// A remittance command a title can carry (0 to 90).
constexpr bool EhOcorrenciaRemessa(TDARoTipoOcorrencia t) { return t <= toRemessaHibrido; }

// An event a bank reports in a return file: every value after the commands
// except toTipoOcorrenciaNenhum, which sits between two runs of return events.
constexpr bool EhOcorrenciaRetorno(TDARoTipoOcorrencia t)
{
    // toRemessaHibrido is 90, so return events start at 91 with toRetornoAbatimentoCancelado. The
    // last test rejects numbers cast into the enum from beyond the list, which its 16-bit base can
    // hold. This is not the negation of EhOcorrenciaRemessa: both are false for
    // toTipoOcorrenciaNenhum and for unlisted numbers. A return event appended to the list is
    // accepted without touching this function, but a command appended there would also be classed
    // as a return event, because the split relies on every command coming no later than
    // toRemessaHibrido.
    return t > toRemessaHibrido && t != toTipoOcorrenciaNenhum &&
           static_cast<std::size_t>(t) < DARoEnum<TDARoTipoOcorrencia>::quantidade;
}

} // namespace orlavo
