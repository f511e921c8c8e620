/*
 * Builds the Portuguese instruction lines of a slip and the descriptions of occurrence types. The
 * descriptions come from a table filled once: SepararPalavras splits the enumeration names, then
 * kDescricoesProprias overwrites its exceptions, and both the lookup by type and the two pick
 * lists read that table. For the instruction lines, AdicionarMensagensPadroes goes through the
 * title's dates and amounts in a fixed order and hands those that are set to the Linha helpers,
 * which share the money and date formatters. The interest step can also change the title, because
 * it may fill in the interest code before printing.
 */
#include "slips/model/DARoBoletoMensagens.h"

#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoTitulo.h"

#include <QStringList>
#include <array>
#include <cstdlib>
#include <utility>

namespace orlavo {

using namespace Qt::StringLiterals;

namespace {

// Occurrence types whose description is not the plain words of their name
// (accents and the banks' own spellings kept as the pick lists show them).
const std::pair<TDARoTipoOcorrencia, QString> kDescricoesProprias[] = {
    {toRemessaAlterarSeuNumero, u"Remessa Alterar SeuNumero"_s},
    {toRemessaBaixaporPagtoDiretoCedente, u"Remessa Baixa Por Pagto Direto Cedente"_s},
    {toRemessaAlterarJurosMora, u"Remessa Alterar Juros e Mora"_s},
    {toRemessaAlterarMulta, u"Remessa Alterar Valor/Percentual Multa"_s},
    {toRemessaDispensarMulta, u"Remessa Dispensar Cobrança de Multa"_s},
    {toRemessaAlterarDesconto, u"Remessa Alterar Valor/Data de Desconto"_s},
    {toRemessaNaoConcederDesconto, u"Remessa Não Conceder Desconto"_s},
    {toRemessaAlterarValorAbatimento, u"Remessa Alterar Valor de Abatimento"_s},
    {toRemessaAlterarPrazoLimiteRecebimento, u"Remessa Alterar Prazo Limite de Recebimento"_s},
    {toRemessaDispensarPrazoLimiteRecebimento, u"Remessa Dispensar Prazo Limite de Recebimento"_s},
    {toRemessaAlterarNumeroTituloBeneficiario, u"Remessa Alterar número do título do Beneficiário"_s},
    {toRemessaAlterarDadosSacadorAvalista, u"Remessa Alterar dados Sacador/Avalista"_s},
    {toRemessaRecusaAlegacaoPagador, u"Remessa Recusa Alegação do Pagador"_s},
    {toRemessaAlterarDadosRateioCredito, u"Remessa Alterar Dados Rateio de Crédito"_s},
    {toRemessaPedidoCancelamentoDadosRateioCredito, u"Remessa Pedido de Cancelamento Dados do Rateio de Crédito"_s},
    {toRemessaPedidoDesagendamentoDebietoAutom, u"Remessa Pedido de Desagendamento do Débito Automático"_s},
    {toRemessaAlterarEspecieTitulo, u"Remessa Alterar Espécie de Título"_s},
    {toRemessaAlterarContratoCobran, u"Remessa Contrato de Cobrança"_s},
    {toRemessaNegativacaoSemProtesto, u"Remessa Negativação Sem Protesto"_s},
    {toRemessaBaixaTituloNegativadoSemProtesto, u"Remessa Baixa Título Negativado Sem Protesto"_s},
    {toRemessaAlterarValorMinimo, u"Remessa Alterar Valor Mínimo"_s},
    {toRemessaAlterarValorMaximo, u"Remessa Alterar Valor Máximo"_s},
    {toRemessaExcluirNegativacaoSerasaBaixar, u"Remessa Excluir Negativacao Serasa e Baixar"_s},
    {toRemessaPedidoNegativacao, u"Remessa Pedido de negativação"_s},
    {toRemessaExcluirNegativacaoBaixar, u"Remessa Excluir negativação e baixar"_s},
    {toRemessaExcluirNegativacaoManterEmCarteira, u"Remessa Excluir negativação e manter em carteira"_s},
    {toRemessaSustarProtestoBaixarTitulo, u"Remessa Sustar Protesto e baixar"_s},
    {toRemessaSustarProtestoManterCarteira, u"Remessa Sustar Protesto e manter em carteira"_s},
    {toRemessaRecusaAlegacaoSacado, u"Remessa Recusa Alegação do Sacado"_s},
    {toRemessaProtestoAutomatico, u"Remessa Protestar Automaticamente"_s},
    {toRemessaAlterarStatusDesconto, u"Remessa Alteração de Status Desconto"_s},
    {toRemessaAlterarValorMinimoMaximo, u"Remessa Alterar Valor Mínimo/Máximo"_s},
    {toRemessaAlteracaoQuantidadeParcela, u"Remessa Alteração Quantidade Parcelas"_s},
    {toRemessaAlteracaoValorNominal, u"Remessa Alteração Valor Nominal"_s},
    {toRemessaNaoBaixarAutomaticamente, u"Remessa Não Baixar Automaticamente"_s},
    {toRemessaAlteracaoPercentualParaMinimo, u"Remessa Alteração Percentual Para Mínimo"_s},
    {toRemessaAlteracaoPercentualParaMaximo, u"Remessa Alteração Percentual Para Máximo"_s},
    {toRemessaAlteracaoPercentualParaMinimoMaximo, u"Remessa Alteração Percentual Para Mínimo/Máximo"_s},
    {toRemessaHibrido, u"Remessa Boleto Hibrido"_s},
    {toRetornoAlegacaoDoSacado, u"Retorno Alegacao DoSacado"_s},
    {toRetornoBaixadoFrancoPagamento, u"Retorno Baixado FrancoPagamento"_s},
    {toRetornoBaixadoInstAgencia, u"Retorno Baixado InstAgencia"_s},
    {toRetornoConfirmaRecebimentoInstrucaoNaoNegativar, u"Retorno Confirma Recebimento Instrucao NaoNegativar"_s},
    {toRetornoDebitoDiretoNaoAutorizado, u"Retorno Debito Direto NaoAutorizado"_s},
    {toRetornoDebitoMensalTarifasSustacaoProtestos, u"Retorno Debito Mensal Tarifas SustacaoProtestos"_s},
    {toRetornoLiquidadoPorConta, u"Retorno Liquidado PorConta"_s},
    {toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, u"Retorno Recebimento Instrucao Alterar EnderecoSacado"_s},
    {toRetornoRecebimentoInstrucaoAlterarNomeSacado, u"Retorno Recebimento Instrucao Alterar NomeSacado"_s},
    {toRetornoTarifaMensalEmailCobrancaAtivaEletronica, u"Retorno Tarifa Mensal Email Cobranca AtivaEletronica"_s},
    {toRetornoTarifaMensalPorBoletoAte03EnvioCobrancaAtivaEletronica, u"Retorno Tarifa Mensal Por Boleto Ate 03 Envio Cobranca Ativa Eletronica"_s},
    {toRetornoTarifaPorBoletoAte03EnvioCobrancaAtivaEletronica, u"Retorno Tarifa Por Boleto Ate 03 Envio Cobranca Ativa Eletronica"_s},
    {toRetornoEstornoLiquidacaoOnLine, u"Retorno Estorno Liquidacao OnLine"_s},
    {toRetornoConfirmacaoAlteracaoValorpercentualMinimoMaximo, u"Retorno Confirmacao Alteracao Valor Percentual Minimo Maximo"_s},
    {toRetornoConfRecPedidoNegativacao, u"Retorno Confirmação de Recebimento de Pedido de Negativação"_s},
    {toRetornoConfRecPedidoExclusaoNegativacao, u"Retorno Confirmação de Recebimento de Pedido de Exclusão de Negativação"_s},
    {toRetornoConfEntradaNegativacao, u"Retorno Confirmação de Entrada de Negativação"_s},
    {toRetornoEntradaNegativacaoRejeitada, u"Retorno Entrada de Negativação Rejeitada"_s},
    {toRetornoConfExclusaoNegativacao, u"Retorno Confirmação de Exclusão de Negativação"_s},
    {toRetornoExclusaoNegativacaoRejeitada, u"Retorno Exlusão de Negativação Rejeitada"_s},
    {toRetornoExcusaoNegativacaoOutrosMotivos, u"Retorno Exclusão e Negativação por Outros Motivos"_s},
    {toRetornoOcorrenciaInfOutrosMotivos, u"Retorno Ocorrência Informacional por Outros Motivos"_s},
    {toRetornoInclusaoNegativacao, u"Retorno Inclusão de Negativação"_s},
    {toRetornoExclusaoNegativacao, u"Retorno Exclusão de Negativação"_s},
    {toRetornoLiquidadoEmCartorioEmCondicionalComChequeDoDevedor, u"Retorno Liquidação em Condicional em Cartório Com Cheque do Próprio Devedor"_s},
    {toRetornoProtestoSustadoDefinitivo, u"Retorno Título Protestado Sustado Judicialmente em definitivo"_s},
    {toRetornoLiquidadoTituloDescontado, u"Retorno Liquidação de Título Descontado"_s},
    {toRetornoProtestadoEmCartorio, u"Retorno Protesto Em Cartório"_s},
    {toRetornoSustacaoSolicitada, u"Retorno Sustação Solicitada"_s},
    {toRetornoTituloDescontado, u"Retorno Título Utilizado Como Garantia em Operação de Desconto"_s},
    {toRetornoTituloDescontavel, u"Retorno Título Descontável Com Desistência de Garantia em Operação de Desconto"_s},
    {toRetornoIntensaoPagamento, u"Retorno Intenção de Pagamento"_s},
    {toRetornoEntradaConfirmadaNaCip, u"Retorno Entrada Confirmada na CIP"_s},
    {toRetornoConfirmacaoAlteracaoValorMinimoOuPercentual, u"Retorno Confirmação de alteração do valor mínimo/percentual"_s},
    {toRetornoConfirmacaoAlteracaoValorMaximoOuPercentual, u"Retorno Confirmação de alteração do valor máximo/percentual"_s},
    {toRetornoConfirmacaoPedidoDispensaMulta, u"Retorno Confirmação de Pedido de Dispensa de Multa"_s},
    {toRetornoConfirmacaoPedidoCobrancaMulta, u"Retorno Confirmação do Pedido de Cobrança de Multa"_s},
    {toRetornoConfirmacaoPedidoAlteracaoBeneficiarioTitulo, u"Retorno Confirmação do Pedido de Alteração do Beneficiário do Título"_s},
    {toRetornoConfirmacaoCancelamentoBaixaAutomatica, u"Retorno Confirmação Cancelamento Baixa Automatica"_s},
    {toRetornoConfAlteracaoDiasBaixaAutomatica, u"Retorno Confirmação Alteracao Dias Baixa Automatica"_s},
    {toRetornoConfInstrucaoProtesto, u"Retorno Confirmação Instrucao Protesto"_s},
    {toRetornoConfInstrucaoSustacaoProtesto, u"Retorno Confirmação Instrucao Sustacao Protesto"_s},
    {toRetornoConfInstrucaoNaoProtestar, u"Retorno Confirmação Instrucao Nao Protestar"_s},
    {toRetornoConfInstrucaoNaoBaixarAutomaticamente, u"Retorno Confirmação Instrucao Nao Baixar Automaticamente"_s},
    {toRetornoConfInstrucaoSustarProtesto, u"Retorno Confirmação Instrucao Sustar Protesto"_s},
    {toRetornoConfInstrucaoAlteracaoDiasBaixaAutomatica, u"Retorno Confirmação Instrucao Alteracao Dias Baixa Automatica"_s},
    {toRetornoConfirmacaoInstrucaoAnuencia, u"Retorno Confirmação Instrução Anuência"_s},
};

// These three tests cover ASCII only, so an accented letter counts as neither upper nor lower
// case. That is enough for SepararPalavras, whose input here is enumeration names.
bool EhMaiuscula(QChar c) { return c >= u'A' && c <= u'Z'; }
bool EhMinuscula(QChar c) { return c >= u'a' && c <= u'z'; }
bool EhDigito(QChar c) { return c >= u'0' && c <= u'9'; }

// Every description, built once in value order.
const std::vector<QString>& TabelaDescricoes()
{
    // A function-local static is initialised on the first call, and C++ makes concurrent first
    // calls wait for it, so building the table needs no lock. Later calls return the same vector.
    static const std::vector<QString> tabela = [] {
        std::vector<QString> t;
        t.reserve(QuantidadeValores<TDARoTipoOcorrencia>());
        // The row number is the ordinal, so the table relies on the enumeration running from 0
        // without gaps up to its count. mid(2) drops the leading "to" before the name is split.
        for (std::size_t i = 0; i < QuantidadeValores<TDARoTipoOcorrencia>(); ++i)
            t.push_back(SepararPalavras(NomeValor(static_cast<TDARoTipoOcorrencia>(i)).mid(2)));
        // Runs after the loop above because it assigns to rows that must already exist.
        // toRemessaAlterarMulta, for instance, first gets "Remessa Alterar Multa" and then has it
        // replaced by "Remessa Alterar Valor/Percentual Multa". If a type were listed twice, the
        // later row would win.
        for (const auto& [tipo, texto] : kDescricoesProprias)
            t[std::size_t(tipo)] = texto;
        return t;
    }();
    return tabela;
}

// Whole days between two dates, whichever comes first.
int DiasEntre(DateDays a, DateDays b) { return std::abs(DaysBetween(a, b)); }

// Compares whole day numbers, so two values within one day are equal even if their fractions
// differ.
bool MesmoDia(DateDays a, DateDays b) { return a.wholeDays() == b.wholeDays(); }

// The protest or negativation line ("Protestar ...", "Negativar ...").
QString LinhaDiasAposVencimento(const QString& verbo, TDARoTipoDiasIntrucao tipo, int dias, DateDays data,
                                DateDays vencimento)
{
    // The business-day form prints the configured count and does not look at data. A count below
    // 2, including 0, prints as "1º"; a count of 3 gives "Protestar no 3º dia útil após o
    // vencimento".
    if (tipo == diUteis)
        return verbo + u" no "_s + QString::number(dias < 2 ? 1 : dias) + u"º dia útil após o vencimento"_s;
    // Other day types ignore dias and count from the dates: a protest date of 15/01/2025 with a
    // due date of 10/01/2025 gives "Protestar em 5 dias corridos após o vencimento".
    return verbo + u" em "_s + QString::number(DiasEntre(data, vencimento)) + u" dias corridos após o vencimento"_s;
}

// True for the types whose discount value is a rate in percent; for the rest LinhaDesconto prints
// the value as money. A new percentage type must be added here as well as to the switch there, or
// its rate would be printed as reais.
bool DescontoPercentual(TDARoTipoDesconto tipo)
{
    return tipo == tdPercentualAteDataInformada || tipo == tdPercentualSobreValorNominalDiaCorrido ||
           tipo == tdPercentualSobreValorNominalDiaUtil;
}

// The discount line of one of the title's three discounts.
QString LinhaDesconto(const TDARoTitulo& titulo, Currency valor, TDARoTipoDesconto tipo, DateDays data)
{
    Currency x = valor;
    if (DescontoPercentual(tipo)) {
        // Document value times the rate over 100, exact, then to cents by ABNT NBR 5891.
        const __int128 produto = __int128(titulo.ValorDocumento().raw()) * valor.raw();
        // Both factors carry Currency::Scale, so the product carries it squared. Dividing by that
        // square gives document value times rate, and the 100 of the percentage cancels the 100 of
        // the cents. A document of 1.000,00 at 2,5 gives 2500 cents, printed as "25,00". The
        // product is formed in 128 bits because it can outgrow 64.
        x = Currency::fromCents(int64_t(divRound(produto, __int128(Currency::Scale) * Currency::Scale,
                                                 Rounding::Abnt5891)));
    }
    const QString m = u"Conceder desconto de R$ "_s + FormatarValorMensagem(x);
    // Day 0 or earlier counts as no date in all the cases below.
    const bool comData = data.value() > 0;
    switch (tipo) {
    // This type still yields text when the title carries a discount: a date takes precedence and
    // gives the "até" form, otherwise a positive amount is worded as a discount per calendar day.
    case tdNaoConcederDesconto:
        if (comData)
            return m + u" para pagamento até "_s + FormatarDataMensagem(data);
        if (x > Currency())
            return m + u" por dia de antecipaçao corrido."_s;
        return {};
    case tdValorAntecipacaoDiaCorrido:
    case tdPercentualSobreValorNominalDiaCorrido:
        return m + u" por dia de antecipaçao corrido."_s;
    case tdValorAntecipacaoDiaUtil:
    case tdPercentualSobreValorNominalDiaUtil:
        return m + u" por dia de antecipaçao útil."_s;
    // A discount that ends on a date cannot be worded without it, so a missing date gives an empty
    // string.
    case tdValorFixoAteDataInformada:
    case tdPercentualAteDataInformada:
        return comData ? m + u" para pagamento até "_s + FormatarDataMensagem(data) : QString();
    case tdCancelamentoDesconto:
        return {};
    }
    return {};
}

// An interest code left at "isento" follows the bank's mora code.
void AjustarCodigoMoraJuros(TDARoTitulo& titulo)
{
    // All three conditions must hold before the title is touched: a bank code is present, the
    // interest code is still cjIsento and the amount is positive. An interest code already set to
    // something else is therefore kept.
    if (titulo.CodigoMora().isEmpty() || titulo.CodigoMoraJuros() != cjIsento ||
        titulo.ValorMoraJuros() <= Currency())
        return;
    // The comparison is case-sensitive, and a code outside this list leaves the title at cjIsento.
    const QString& c = titulo.CodigoMora();
    if (c == u"1"_s || c == u"A"_s)
        titulo.SetCodigoMoraJuros(cjValorDia);
    else if (c == u"B"_s)
        titulo.SetCodigoMoraJuros(cjTaxaDiaria);
    else if (c == u"2"_s || c == u"C"_s)
        titulo.SetCodigoMoraJuros(cjTaxaMensal);
}

QString LinhaJuros(TDARoTitulo& titulo)
{
    // Must come before the switch, which reads the code this call may change. With CodigoMora "2",
    // cjIsento and a value of 1, the switch then takes cjTaxaMensal and valor becomes " 1,00% ao
    // mês".
    AjustarCodigoMoraJuros(titulo);
    const QString v = FormatarValorMensagem(titulo.ValorMoraJuros());
    QString valor;
    switch (titulo.CodigoMoraJuros()) {
    case cjValorDia: valor = u"R$ "_s + v + u" por dia"_s; break;
    case cjTaxaMensal: valor = u" "_s + v + u"% ao mês"_s; break;
    case cjValorMensal: valor = u"R$ "_s + v + u" por mês"_s; break;
    case cjTaxaDiaria: valor = u" "_s + v + u"% ao dia"_s; break;
    default: break;
    }
    // A date equal to the due day is worded as "após o vencimento"; a different day, earlier or
    // later, is printed as a date.
    QString quando;
    if (!titulo.DataMoraJuros().isNull())
        quando = MesmoDia(titulo.DataMoraJuros(), titulo.Vencimento())
                     ? u"após o vencimento"_s
                     : u"a partir de "_s + FormatarDataMensagem(titulo.DataMoraJuros());
    // Both markers are filled by one arg call, so a "%" inside valor is not searched for further
    // markers.
    return u"Cobrar juros de %1 de atraso para pagamento %2."_s.arg(valor, quando);
}

QString LinhaMulta(const TDARoTitulo& titulo)
{
    // The fine's own date is printed only when it falls after the due day. With a due date of
    // 10/01/2025, a fine date of 12/01/2025 gives "a partir de 12/01/2025", while 10/01/2025, an
    // earlier day or no date gives "após o vencimento".
    const DateDays dm = titulo.DataMulta();
    const QString quando = (!dm.isNull() && dm.wholeDays() > titulo.Vencimento().wholeDays())
                               ? u"a partir de "_s + FormatarDataMensagem(dm)
                               : u"após o vencimento"_s;
    // PercentualMulta holds a rate or, when MultaValorFixo is set, an amount in reais; the number
    // is formatted alike and only the text around it differs.
    const QString valor = FormatarValorMensagem(titulo.PercentualMulta());
    if (titulo.MultaValorFixo())
        return u"Cobrar multa de R$ %1 para pagamento %2."_s.arg(valor, quando);
    // The second "%" is not followed by a digit, so arg leaves it in the text as a percent sign.
    return u"Cobrar multa de %1%  para pagamento %2."_s.arg(valor, quando);
}

// Serves both pick lists, which differ in record type and prefix. The result follows enumeration
// order, and the ordinal doubles as the row in the description table.
template <class Registro> std::vector<Registro> OcorrenciasComPrefixo(const QString& prefixo)
{
    std::vector<Registro> lista;
    for (std::size_t i = 0; i < QuantidadeValores<TDARoTipoOcorrencia>(); ++i) {
        const auto tipo = static_cast<TDARoTipoOcorrencia>(i);
        // The filter tests the enumeration name with its "to", not the description, so rewording
        // an exception cannot move a type to the other list. The braces rely on Registro taking
        // the type first and the description second.
        if (NomeValor(tipo).startsWith(prefixo))
            lista.push_back(Registro{tipo, TabelaDescricoes()[i]});
    }
    return lista;
}

} // namespace

QString SepararPalavras(const QString& nome)
{
    QString r;
    // The extra 8 is room for the inserted blanks; a name needing more just makes the string grow.
    r.reserve(nome.size() + 8);
    for (qsizetype i = 0; i < nome.size(); ++i) {
        const QChar c = nome.at(i);
        // The test on i keeps a blank from being put in front of the name and makes the read of
        // the previous character valid.
        if (i > 0 && EhMaiuscula(c)) {
            const QChar antes = nome.at(i - 1);
            // The bound is checked before the next character is read. A capital at the end of the
            // name counts as not followed by a lower-case letter, so "NaCIP" becomes "Na CIP" and
            // not "Na CI P".
            const bool depoisMinuscula = i + 1 < nome.size() && EhMinuscula(nome.at(i + 1));
            // A digit ends a word but does not begin one: "Ate03Envio" becomes "Ate03 Envio". This
            // is why texts with "Ate 03 Envio" need their own rows in kDescricoesProprias.
            if (EhMinuscula(antes) || EhDigito(antes) || (EhMaiuscula(antes) && depoisMinuscula))
                r += u' ';
        }
        r += c;
    }
    return r;
}

QString DescricaoTipoOcorrenciaPadrao(TDARoTipoOcorrencia tipo)
{
    // Converting to an unsigned index turns a negative ordinal into a huge one, so a single upper
    // bound check covers both ends.
    const auto i = std::size_t(tipo);
    return i < TabelaDescricoes().size() ? TabelaDescricoes()[i] : QString();
}

QString FormatarValorMensagem(Currency valor)
{
    // Rounding comes before formatting, so 1234,565 gives "1.234,57". A discount computed from a
    // rate is already in whole cents and is not changed by it.
    return QString::fromStdString(valor.roundHalfUp(2).format(2, true));
}

QString FormatarDataMensagem(DateDays data) { return FormatDateDays(data, u"DD/MM/YYYY"_s); }

// Appends to AStringList without clearing it, so lines already there stay in front. The title is
// not const because LinhaJuros may set its interest code. With ImprimirMensagemPadrao off, both
// are left untouched.
void TDARoBoleto::AdicionarMensagensPadroes(TDARoTitulo& Titulo, QStringList& AStringList)
{
    if (!ImprimirMensagemPadrao())
        return;
    const DateDays v = Titulo.Vencimento();

    // The date decides whether the line appears: a DiasDeProtesto without DataProtesto prints
    // nothing, even for business days. The negativation line below follows the same rule.
    if (!Titulo.DataProtesto().isNull())
        AStringList << LinhaDiasAposVencimento(u"Protestar"_s, Titulo.TipoDiasProtesto(), Titulo.DiasDeProtesto(),
                                               Titulo.DataProtesto(), v);
    if (!Titulo.DataNegativacao().isNull())
        AStringList << LinhaDiasAposVencimento(u"Negativar"_s, Titulo.TipoDiasNegativacao(),
                                               Titulo.DiasDeNegativacao(), Titulo.DataNegativacao(), v);
    // The date is optional for an abatement; without it the line ends after the amount.
    if (!Titulo.ValorAbatimento().isZero()) {
        QString linha = u"Conceder abatimento de R$ "_s + FormatarValorMensagem(Titulo.ValorAbatimento());
        if (!Titulo.DataAbatimento().isNull())
            linha += u" para pagamento ate "_s + FormatarDataMensagem(Titulo.DataAbatimento());
        AStringList << linha;
    }
    // The three discounts are tested independently, so the second can appear without the first. An
    // empty string from LinhaDesconto is still appended and becomes an empty entry in the list.
    if (!Titulo.ValorDesconto().isZero())
        AStringList << LinhaDesconto(Titulo, Titulo.ValorDesconto(), Titulo.TipoDesconto(), Titulo.DataDesconto());
    if (!Titulo.ValorDesconto2().isZero())
        AStringList << LinhaDesconto(Titulo, Titulo.ValorDesconto2(), Titulo.TipoDesconto2(), Titulo.DataDesconto2());
    if (!Titulo.ValorDesconto3().isZero())
        AStringList << LinhaDesconto(Titulo, Titulo.ValorDesconto3(), Titulo.TipoDesconto3(), Titulo.DataDesconto3());
    if (!Titulo.ValorMoraJuros().isZero())
        AStringList << LinhaJuros(Titulo);
    if (!Titulo.PercentualMulta().isZero())
        AStringList << LinhaMulta(Titulo);
    // Only a limit after the due day states a number of days: due on 10/01/2025 with a limit of
    // 09/02/2025 gives "Não Receber após 30 dias do vencimento." A limit on or before the due day
    // gives the short form.
    if (!Titulo.DataLimitePagto().isNull()) {
        if (Titulo.DataLimitePagto().wholeDays() > v.wholeDays())
            AStringList << u"Não Receber após "_s + QString::number(DiasEntre(Titulo.DataLimitePagto(), v)) +
                               u" dias do vencimento."_s;
        else
            AStringList << u"Não Receber após o Vencimento."_s;
    }
}

// Builds a new list on each call. A type whose name starts with neither "toRemessa" nor
// "toRetorno" appears in neither this list nor the one below.
TDARoOcorrenciasRemessa TDARoBoleto::GetOcorrenciasRemessa() const
{
    return OcorrenciasComPrefixo<TDARoOcorrenciaRemessa>(u"toRemessa"_s);
}

TDARoOcorrenciasRetorno TDARoBoleto::GetOcorrenciasRetorno() const
{
    return OcorrenciasComPrefixo<TDARoOcorrenciaRetorno>(u"toRetorno"_s);
}

} // namespace orlavo
