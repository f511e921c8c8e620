/*
 * Computes the tax of one order item as a chain of refusals, where each stage either returns false
 * with a message or passes its data on. CalcularImpostoItemPedido puts the issuing company's data
 * into the parameters, CalcularItemFiscalCRM turns customer and product rows into a context, and
 * ProcessarItemFiscal applies the rule that DeterminarRegraST picks for it. The methods keep
 * nothing between calls: everything travels through the context, the rule and the result, and only
 * the day is held by the object. Results and totals are cleared on entry and are meaningful only
 * when the call returns true.
 */
#include "orders/fiscal/MotorFiscal.h"

#include <exception>

namespace orlavo::fiscal {

namespace {

// Codes and texts are compared in this form, so padding and letter case in the stored data do not
// matter.
QString norm(const QString& s) { return s.trimmed().toUpper(); }
QString num(int n) { return QString::number(n); }
QString textoErro(const std::exception& e) { return QString::fromUtf8(e.what()); }

const QString QuebraDupla = QStringLiteral("\n\n");

} // namespace

TSituacaoST_v2 situacaoDeTexto(const QString& texto)
{
    const QString t = norm(texto);
    if (t == u"NAO_APLICAVEL") return TSituacaoST_v2::stNaoAplicavel;
    if (t == u"SUBSTITUTO") return TSituacaoST_v2::stSubstituto;
    if (t == u"SUBSTITUIDO") return TSituacaoST_v2::stSubstituido;
    // An unknown or empty text is kept apart from NAO_APLICAVEL, so DeterminarRegraST can refuse
    // the rule instead of treating a typing error as an operation without ST.
    return TSituacaoST_v2::stNaoDefinida;
}

// Builds normalized criteria, reads the candidate rows, settles on one and copies it with its
// nulls turned into flags. crm must not be null here; CalcularItemFiscalCRM checks that
// beforehand. The last check runs after the copy, so regra can be filled even on false and must be
// used only on true.
bool MotorFiscalV2::DeterminarRegraST(FonteDadosFiscais* crm, const TContextoFiscal_v2& ctx,
                                      TRegraFiscalST_v2& regra, QString& erro) const
{
    regra = {};
    erro.clear();

    CriteriosRegraST c;
    // A product that does not use the classification is searched under SEM_ST, whatever its
    // ClassificacaoST holds. The check on the situation further down relies on the same flag.
    c.ClassificacaoST = ctx.UtilizaClassificacaoST ? norm(ctx.ClassificacaoST) : QStringLiteral("SEM_ST");
    // An undefined origin goes out as a null string, leaving its treatment to the source.
    c.OrigemOperacao = ctx.OrigemOperacao == TOrigemOperacao_v2::ooProducaoPropria ? QStringLiteral("P")
                     : ctx.OrigemOperacao == TOrigemOperacao_v2::ooMercadoriaTerceiros ? QStringLiteral("T")
                     : QString();
    c.UFEmitente = norm(ctx.UFEmitente);
    c.UFDestinatario = norm(ctx.UFDestinatario);
    c.FinalidadeCompra = norm(ctx.FinalidadeCompra);
    c.RegimeTributario = ctx.RegimeTributario;
    c.IndIEDest = ctx.IndIEDest;
    // The engine's own day is used, so an instance built with a fixed date selects rules as of
    // that date.
    c.Hoje = hoje();

    std::vector<RegraFiscalLinha> linhas;
    // Caught here so that a failed query is reported as a database problem and not as a missing
    // rule.
    try {
        linhas = crm->lerRegrasST(c);
    } catch (const std::exception& e) {
        regra = {};
        erro = QStringLiteral("Não foi possível consultar as regras fiscais. Verifique a conexão com o banco "
                              "de dados. Detalhes técnicos: ") + textoErro(e);
        return false;
    }
    // Must run before the first row is taken: with one specific and one general rule in force, the
    // order is what makes the specific one win.
    ordenarEspecificasPrimeiro(linhas);

    if (linhas.empty()) {
        erro = QStringLiteral("Não foi possível determinar a tributação do produto ") + ctx.CodProduto + u'.'
            + QuebraDupla + QStringLiteral("Motivo: não existe uma regra fiscal cadastrada para ")
            + QStringLiteral("esta operação no regime tributário da empresa.")
            + QuebraDupla + QStringLiteral("Verifique o cadastro de Regras Fiscais (ICMS/ST).")
            + QuebraDupla + QStringLiteral("Regime tributário: ") + num(ctx.RegimeTributario)
            + QStringLiteral(" | Origem: ") + ctx.UFEmitente + QStringLiteral(" | Destino: ") + ctx.UFDestinatario
            + QStringLiteral(" | Finalidade: ") + ctx.FinalidadeCompra;
        return false;
    }
    // A row with IndIEDest set is specific to that kind of recipient, and one without it is
    // general. One of each is accepted, but two of the same kind are ambiguous and refused. Two
    // general rows are refused even when a single specific row would have won.
    int especificas = 0, gerais = 0;
    for (const auto& l : linhas)
        (l.IndIEDest ? especificas : gerais)++;
    if (especificas >= 2) {
        erro = QStringLiteral("Mais de uma regra fiscal especifica vigente para o produto: ") + ctx.CodProduto;
        return false;
    }
    if (gerais >= 2) {
        erro = QStringLiteral("Mais de uma regra fiscal geral vigente para o produto: ") + ctx.CodProduto;
        return false;
    }
    const RegraFiscalLinha& l = linhas.front();

    const TSituacaoST_v2 sit = situacaoDeTexto(l.SituacaoST);
    if (sit == TSituacaoST_v2::stNaoDefinida) {
        erro = QStringLiteral("Cadastro de Regras Fiscais (ICMS/ST): situação tributária inválida. Confira a "
                              "configuração da regra selecionada.");
        return false;
    }
    // A product outside the classification may only take a rule without ST; otherwise tax would be
    // withheld on goods registered as not subject to it.
    if (!ctx.UtilizaClassificacaoST && sit != TSituacaoST_v2::stNaoAplicavel) {
        erro = QStringLiteral("Produto ") + ctx.CodProduto
            + QStringLiteral(": a regra fiscal selecionada exige substituição tributária, ")
            + QStringLiteral("mas o produto está configurado como não sujeito à classificação ST. ")
            + QStringLiteral("Revise o cadastro de Regras Fiscais (ICMS/ST).");
        return false;
    }

    regra.ID = l.ID;
    regra.SituacaoST = sit;
    regra.CST = l.CST.trimmed();
    regra.CSOSN = l.CSOSN.trimmed();
    regra.CFOP = l.CFOP.trimmed();
    // Each nullable column becomes a flag and a value. A null rate gives false and 0, while a
    // stored 0 gives true and 0, so later checks must read the flag to tell a missing rate from a
    // real zero.
    regra.TemAliquotaICMS = l.AliquotaICMS.has_value();
    regra.AliquotaICMS = l.AliquotaICMS.value_or(Currency());
    regra.TemIVA_ST = l.IVA_ST.has_value();
    regra.IVA_ST = l.IVA_ST.value_or(Currency());
    regra.TemAliquotaICMSST = l.AliquotaICMSST.has_value();
    regra.AliquotaICMSST = l.AliquotaICMSST.value_or(Currency());
    regra.TemAliquotaDeducaoST = l.AliquotaDeducaoST.has_value();
    regra.AliquotaDeducaoST = l.AliquotaDeducaoST.value_or(Currency());
    regra.TemPermiteCreditoSN = l.PermiteCreditoSN.has_value();
    regra.PermiteCreditoSN = l.PermiteCreditoSN.value_or(0) == 1;
    regra.TemCalcularICMSProprio = l.CalcularICMSProprio.has_value();
    regra.CalcularICMSProprio = l.CalcularICMSProprio.value_or(0) == 1;

    // Null passes here because ProcessarItemFiscal decides whether the option is required. A
    // stored 2 is refused; without this check the comparisons with 1 above would have turned it
    // into a plain No.
    auto zeroOuUm = [](const std::optional<int>& v) { return !v || *v == 0 || *v == 1; };
    if (!zeroOuUm(l.PermiteCreditoSN) || !zeroOuUm(l.CalcularICMSProprio)) {
        erro = QStringLiteral("Cadastro de Regras Fiscais (ICMS/ST): há uma opção de cálculo ou crédito inválida "
                              "na regra ") + num(regra.ID) + QStringLiteral(". Confira as opções Sim/Não da regra.");
        return false;
    }
    return true;
}

// Validates the context, picks the rule, settles the credit right, checks the codes against regime
// and situation, and only then computes amounts. Only regime 1 takes the Simples path with CSOSN;
// 2 and 3 both take the normal path with CST. Since res is filled along the way, a false return
// can leave it half written.
bool MotorFiscalV2::ProcessarItemFiscal(FonteDadosFiscais* crm, const TContextoFiscal_v2& ctx, QString& erro,
                                        TResultadoFiscal_v2& res, Currency aliquotaCreditoSN,
                                        Currency baseCredito, Currency baseICMS, int preset) const
{
    res = {};
    erro.clear();
    if (!ValidarContextoFiscal(ctx, erro))
        return false;
    TRegraFiscalST_v2 regra;
    if (!DeterminarRegraST(crm, ctx, regra, erro))
        return false;

    const QString id = num(regra.ID);
    const int regime = ctx.RegimeTributario;
    const bool simples = regime == 1;
    const bool substituido = regra.SituacaoST == TSituacaoST_v2::stSubstituido;
    const bool substituto = regra.SituacaoST == TSituacaoST_v2::stSubstituto;

    if (regra.CFOP.isEmpty()) {
        erro = QStringLiteral("A regra fiscal ") + id + QStringLiteral(" está sem CFOP. ")
            + QStringLiteral("Informe o CFOP no cadastro de Regras Fiscais (ICMS/ST).");
        return false;
    }
    // The credit option matters only to a Simples company that is not reselling goods with tax
    // already withheld, so a null is tolerated in the other cases.
    if (simples && !substituido) {
        if (!regra.TemPermiteCreditoSN) {
            erro = QStringLiteral("A regra fiscal ") + id
                + QStringLiteral(" não informa se permite crédito do Simples Nacional. ")
                + QStringLiteral("Confira a configuração de crédito em Regras Fiscais (ICMS/ST).");
            return false;
        }
        // An undetermined preset takes the rule's own answer, while a preset already decided by
        // the caller is kept and may then clash with the rule below.
        if (preset == CreditoIndeterminado)
            preset = regra.PermiteCreditoSN ? CreditoConcedido : CreditoNegado;
    }
    // A substituted operation skips the determination and keeps this denial, so it can never carry
    // a credit.
    int direito = CreditoNegado;
    if (!substituido && !DeterminarCreditoSN(ctx, regra.SituacaoST, preset, erro, direito))
        return false;
    // The right found for the customer and the rule's option must agree in both directions: a
    // denied right with a rule that grants credit is refused, and so is the reverse.
    if (simples && !substituido && (direito == CreditoConcedido) != regra.PermiteCreditoSN) {
        erro = QStringLiteral("A regra fiscal ") + id
            + QStringLiteral(" está incompatível com o direito a crédito deste cliente. ")
            + QStringLiteral("Confira a regra fiscal e a condição do destinatário.");
        return false;
    }

    res.AplicarST = substituto;
    res.SubstituidoTributario = substituido;
    res.CFOP = regra.CFOP;
    res.ConsumidorFinal = norm(ctx.FinalidadeCompra) == u"C";

    if (simples) {
        if (regra.CSOSN.isEmpty()) {
            erro = QStringLiteral("A regra fiscal ") + id
                + QStringLiteral(" não possui CSOSN para empresa do Simples Nacional. ")
                + QStringLiteral("Preencha o CSOSN em Regras Fiscais (ICMS/ST).");
            return false;
        }
        res.CSOSN = regra.CSOSN;
        res.PermiteCreditoSN = direito == CreditoConcedido && regra.PermiteCreditoSN;
    } else {
        if (regra.CST.isEmpty()) {
            erro = QStringLiteral("A regra fiscal ") + id
                + QStringLiteral(" não possui CST de ICMS para empresa do regime normal. ")
                + QStringLiteral("Preencha o CST em Regras Fiscais (ICMS/ST).");
            return false;
        }
        res.CSTICMS = regra.CST;
    }

    // Goods whose ST was already withheld must come from third parties and carry CSOSN 500 under
    // Simples or CST 60 otherwise. This branch returns before the rate checks, so such a rule may
    // leave its rates null.
    if (substituido) {
        if (ctx.OrigemOperacao != TOrigemOperacao_v2::ooMercadoriaTerceiros) {
            erro = QStringLiteral("Regra de substituido exige mercadoria adquirida de terceiros: ") + id + u'.';
            return false;
        }
        if (simples && regra.CSOSN != u"500") {
            erro = QStringLiteral("CSOSN da regra de substituido incompativel: ") + id + u'.';
            return false;
        }
        if (!simples && regra.CST != u"60") {
            erro = QStringLiteral("CST da regra de substituido incompativel: ") + id + u'.';
            return false;
        }
        res.PermiteCreditoSN = false;
        // Every amount stays zero: the ICMS was withheld earlier in the chain.
        return true;
    }

    // The normal regime supports just two pairs: CST 10 with ST and CST 00 without. Both need own
    // ICMS, so the option must be present and set to Yes.
    if (!simples) {
        if (substituto && regra.CST != u"10") {
            erro = QStringLiteral("Regra fiscal ") + id
                + QStringLiteral(": operacao com ST exige CST 10 no Motor Fiscal V2.");
            return false;
        }
        if (!substituto && regra.CST != u"00") {
            erro = QStringLiteral("Regra fiscal ") + id
                + QStringLiteral(": operacao sem ST exige CST 00 no Motor Fiscal V2.");
            return false;
        }
        if (!regra.TemCalcularICMSProprio) {
            erro = QStringLiteral("Parametro CALCULARICMSPROPRIO nao informado na regra fiscal ") + id + u'.';
            return false;
        }
        if (!regra.CalcularICMSProprio) {
            erro = QStringLiteral("Regra fiscal ") + id
                + QStringLiteral(": CST 00 ou 10 exige calculo do ICMS proprio.");
            return false;
        }
    }

    // The context is const, so the rule's rates are laid over a copy. A rate the rule leaves null
    // keeps the context's value, which for own ICMS is accepted only under Simples.
    TContextoFiscal_v2 trabalho = ctx;
    if (regra.TemAliquotaICMS)
        trabalho.AliquotaICMS = regra.AliquotaICMS;
    else if (!simples) {
        erro = QStringLiteral("Alíquota de ICMS não informada na regra fiscal ") + id + u'.';
        return false;
    }
    if (regra.TemIVA_ST)
        trabalho.AliquotaIVA = regra.IVA_ST;

    // Only a Simples rule can still fail here, because the normal regime was checked above.
    if (!regra.TemCalcularICMSProprio) {
        erro = QStringLiteral("Parâmetro CALCULARICMSPROPRIO não informado na regra fiscal ") + id + u'.';
        return false;
    }

    // Without ST, a Simples company has no own ICMS computed for the item and goes straight to the
    // credit step.
    if (!substituto) {
        if (!simples && !CalcularICMS(trabalho, res, baseICMS, erro))
            return false;
    } else {
        if (!regra.TemIVA_ST || !regra.TemAliquotaICMSST) {
            erro = QStringLiteral("IVA ou alíquota ICMS-ST ausente na regra fiscal ") + id + u'.';
            return false;
        }
        // The amount to take off the ST. Simples uses the rule's deduction rate, and the normal
        // regime uses the own ICMS it has just computed. For example, a base of 1000.00 at 18
        // deducts 180.00.
        Currency deduzir;
        if (simples) {
            if (!regra.TemAliquotaDeducaoST) {
                erro = QStringLiteral("Alíquota de dedução ST do Simples ausente na regra fiscal ") + id + u'.';
                return false;
            }
            deduzir = percentualEmCentavos(baseICMS, regra.AliquotaDeducaoST);
        } else {
            res.BaseICMS = baseICMS;
            res.AliquotaICMS = regra.AliquotaICMS;
            res.ValorICMS = percentualEmCentavos(baseICMS, regra.AliquotaICMS);
            deduzir = res.ValorICMS;
        }
        if (!CalcularICMSST(trabalho, res, deduzir, regra.AliquotaICMSST, regra.IVA_ST, baseICMS, erro))
            return false;
    }

    if (simples) {
        // The company's credit rate is required only when credit is granted, and must be above 0
        // and at most 100. A company without a rate arrives here with 0, so it can still sell
        // where no credit is due.
        if (res.PermiteCreditoSN && (aliquotaCreditoSN <= Currency(0) || aliquotaCreditoSN > Currency(100))) {
            erro = QStringLiteral("Aliquota de credito do Simples Nacional nao configurada para a empresa ")
                + num(ctx.CodEmpresa) + u'.';
            return false;
        }
        return CalcularCreditoSN(trabalho, res, aliquotaCreditoSN, baseCredito, erro);
    }
    return true;
}

// Checks the inputs before any query, then loads customer and product row, builds the context and
// hands it to ProcessarItemFiscal. The totals are assigned only after that succeeds, so each
// earlier return leaves them at zero.
bool MotorFiscalV2::CalcularItemFiscalCRM(FonteDadosFiscais* crm, const TParametrosItemFiscalCRM_v2& p,
                                          TResultadoFiscal_v2& res, QString& erro,
                                          Currency& totalItem, Currency& valorICMSST) const
{
    res = {};
    erro.clear();
    totalItem = valorICMSST = Currency();
    if (!crm || !crm->conectado()) {
        erro = QStringLiteral("Conexao Firebird do CRM nao disponivel.");
        return false;
    }
    if (p.CodCliente < 1 || p.CodGrupo.trimmed().isEmpty() || p.CodProduto.trimmed().isEmpty()) {
        erro = QStringLiteral("Cliente ou produto nao informado para o calculo fiscal.");
        return false;
    }
    if (p.Quantidade <= Currency(0)) {
        erro = QStringLiteral("Quantidade do produto deve ser maior que zero.");
        return false;
    }
    // quantity x unit price, to four decimals with halves to even.
    const Currency bruto = p.Quantidade * p.ValorUnitario;
    // A discount equal to the gross value is accepted: 3 x 10.00 allows up to 30.00, giving a net
    // of zero, and 30.01 is refused.
    if (bruto < Currency(0) || p.DescontoTotal < Currency(0) || p.DescontoTotal > bruto) {
        erro = QStringLiteral("Valor ou desconto do produto invalido.");
        return false;
    }

    const QString codProduto = p.CodProduto.trimmed();
    // The try covers the context and the calculation as well as the reads, which keeps the promise
    // that errors come back as a message.
    try {
        const auto cliente = crm->lerCliente(p.CodCliente);
        if (!cliente) {
            erro = QStringLiteral("Cliente nao localizado no Firebird: ") + num(p.CodCliente);
            return false;
        }
        const auto fiscal = crm->lerProdutoFiscal(p.CodGrupo.trimmed(), codProduto);
        if (!fiscal) {
            erro = QStringLiteral("Cadastro fiscal nao encontrado: ") + codProduto;
            return false;
        }
        const ItemFiscal item{p.CodGrupo, p.CodProduto, p.Descricao, bruto, p.DescontoTotal};
        TContextoFiscal_v2 ctx;
        if (!CarregarContextoFiscal(*fiscal, item, *cliente, p.CodEmpresa, p.RegimeTributario, p.UFEmitente,
                                    ctx, erro))
            return false;

        const QString fin = ctx.FinalidadeCompra;
        const int preset = (fin == u"C" || ((fin == u"R" || fin == u"I") && ctx.IndIEDest != 1))
                               ? CreditoNegado : CreditoIndeterminado;
        // The net value serves as both the credit base and the ICMS base. With 30.00 gross and
        // 2.00 discount, both are 28.00, and an ST of 5.00 brings the item total to 33.00.
        const Currency liquido = ctx.ValorProduto - ctx.ValorDesconto;
        if (!ProcessarItemFiscal(crm, ctx, erro, res, p.AliquotaCreditoSN, liquido, liquido, preset))
            return false;
        valorICMSST = res.ValorICMSST;
        totalItem = liquido + valorICMSST;
        return true;
    } catch (const std::exception& e) {
        // An exception may strike after part of the result was written, so everything is cleared
        // again.
        res = {};
        totalItem = valorICMSST = Currency();
        erro = QStringLiteral("Falha ao calcular o imposto do produto ") + codProduto + QStringLiteral(": ")
            + textoErro(e);
        return false;
    }
}

// Overwrites company, regime, state and credit rate in p with what Vesk holds, so values the
// caller put there are lost. The CRM connection is checked later, which means p may already be
// changed when the call fails.
bool MotorFiscalV2::CalcularImpostoItemPedido(FonteDadosFiscais* crm, FonteEmpresaFiscal* vesk,
                                              TParametrosItemFiscalCRM_v2& p, QString& erro,
                                              Currency& totalItem, Currency& valorICMSST,
                                              TResultadoFiscal_v2& res) const
{
    erro.clear();
    totalItem = valorICMSST = Currency();
    res = {};
    if (!vesk || !vesk->conectado()) {
        erro = QStringLiteral("Conexao Firebird do VESK nao disponivel.");
        return false;
    }
    const QString emp = num(CodEmpresaFiscal);
    try {
        const auto empresa = vesk->lerEmpresa(CodEmpresaFiscal);
        if (!empresa) {
            erro = QStringLiteral("Empresa ") + emp + QStringLiteral(" nao encontrada na base VESK.");
            return false;
        }
        // Only the first character of the regime counts ("3 - Regime normal" is 3).
        const QString regime = empresa->RegimeTributario.trimmed();
        // Checked for emptiness first, since the first character is read next.
        if (regime.isEmpty() || (regime[0] != u'1' && regime[0] != u'2' && regime[0] != u'3')) {
            erro = QStringLiteral("Regime tributario invalido na empresa ") + emp + QStringLiteral(" do VESK.");
            return false;
        }
        p.CodEmpresa = CodEmpresaFiscal;
        // The digit's character code minus that of 0 gives the number, so '3' becomes 3. The check
        // above guarantees a result from 1 to 3.
        p.RegimeTributario = regime[0].unicode() - '0';
        p.UFEmitente = empresa->UF.trimmed().toUpper();
        // A null rate becomes 0 and is not refused here, because ProcessarItemFiscal demands a
        // rate only when credit is granted.
        p.AliquotaCreditoSN = empresa->AliquotaCredSN.value_or(Currency());
        if (p.UFEmitente.isEmpty()) {
            erro = QStringLiteral("UF nao informada para a empresa ") + emp + QStringLiteral(" do VESK.");
            return false;
        }
    } catch (const std::exception& e) {
        erro = QStringLiteral("Falha ao consultar empresa ") + emp + QStringLiteral(" no VESK: ") + textoErro(e);
        return false;
    }
    // Outside the try above, so that a CRM or calculation failure is not reported as a Vesk one;
    // the callee turns its own exceptions into messages.
    const bool ok = CalcularItemFiscalCRM(crm, p, res, erro, totalItem, valorICMSST);
    if (!ok)
        totalItem = valorICMSST = Currency();
    return ok;
}

} // namespace orlavo::fiscal
