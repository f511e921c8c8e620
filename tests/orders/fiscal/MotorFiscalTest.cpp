// The tax engine over in-memory sources: the worked examples and the decision
// table as one table of successful cases, then the failures with their messages.
#include "orders/fiscal/MotorFiscal.h"
#include "FonteFiscalMemoria.h"

#include <gtest/gtest.h>

#include <functional>

using namespace orlavo;
using namespace orlavo::fiscal;
using orlavo::fiscal::test::DadosFiscaisMemoria;
using orlavo::fiscal::test::EmpresaMemoria;

namespace {

// Takes the decimal comma, as in "2,5". The parsed optional is dereferenced directly, so the text
// must be a valid number.
Currency C(const char* texto) { return *Currency::parse(texto); }

// Fixed date handed to the engine, so the validity periods of the rules do not depend on the
// clock.
const QDate Hoje(2026, 11, 10);

// One operation: company 11 in SP, customer 7 in SP buying for resale as an
// ICMS taxpayer, product G1/P1 of own production with ST classification, and
// one rule matching it (normal regime, ST with CST 10).
struct Cenario {
    EmpresaMemoria vesk;
    DadosFiscaisMemoria crm;
    TParametrosItemFiscalCRM_v2 item;

    // These accessors fetch the first element on every call, so they still reach customer 7,
    // product P1 and rule 1 after a case appends more rows; a reference kept across a push_back
    // would not survive reallocation.
    ClienteFiscal& cliente() { return crm.clientes.front(); }
    ProdutoFiscal& produto() { return crm.produtos.front().second; }
    RegraFiscalLinha& regra() { return crm.regras.front(); }

    Cenario()
    {
        // UF, purpose, origin and classification are given here in lower case or with spaces,
        // while the rule holds "SP", "R", "P" and "ST01". The rule is found only because the
        // engine tidies these values before comparing.
        vesk.empresa = EmpresaFiscal{11, "3", "sp", C("2,5")};
        crm.clientes.push_back({7, " sp ", "r", "1-CONTRIBUINTE DE ICMS"});
        ProdutoFiscal f;
        f.CodSitTrib = "010";
        f.NCM = "19059090";
        f.OrigemOperacao = "p";
        f.TipoPreparo = "A";
        f.UtilizaClassificacaoST = "S";
        f.ClassificacaoST = "st01";
        // Differs from the rule's 18 on purpose of telling them apart: own ICMS on 100 comes out
        // as 18, so the rule's rate is the one used.
        f.AliquotaICMSVenda = C("7");
        crm.produtos.push_back({"G1|P1", f});
        crm.regras.push_back(regraBase(1));
        item.CodCliente = 7;
        item.CodGrupo = "G1";
        item.CodProduto = "P1";
        item.Descricao = "PAO DE QUEIJO";
        item.Quantidade = C("1");
        item.ValorUnitario = C("100");
    }

    // Static, so that cases can build competing rules. The taxpayer indicator stays unset, which
    // makes the rule general, and without an end date it is open-ended. Two rules from here with
    // different IDs match the same operation, which is ambiguous until one is given an indicator
    // or put out of force.
    static RegraFiscalLinha regraBase(int id)
    {
        RegraFiscalLinha r;
        r.ID = id;
        r.ClassificacaoST = "ST01";
        r.UFEmitente = "SP";
        r.UFDestinatario = "SP";
        r.FinalidadeCompra = "R";
        r.RegimeTributario = 3;
        r.SituacaoST = "SUBSTITUTO";
        r.OrigemOperacao = "P";
        r.CST = "10";
        r.CSOSN = "";
        r.CFOP = "5401";
        r.AliquotaICMS = C("18");
        r.AliquotaICMSST = C("18");
        r.IVA_ST = C("40");
        r.DataInicio = QDate(2026, 1, 1);
        r.CalcularICMSProprio = 1;
        r.PermiteCreditoSN = 0;
        return r;
    }

    // Simples Nacional company, rule with ST and deduction 7 %.
    void simples()
    {
        // Rules are selected by regime, so company and rule have to change together; otherwise no
        // rule is found.
        vesk.empresa->RegimeTributario = "1";
        regra().RegimeTributario = 1;
        regra().CST = "";
        regra().CSOSN = "201";
        // Replaces own ICMS as the amount deducted: 18 % of 140 is 25.20, less 7 % of 100, leaves
        // ST of 18.20.
        regra().AliquotaDeducaoST = C("7");
    }
    // Rule without ST for a product without ST classification.
    void semST()
    {
        // With "N" the engine looks for SEM_ST rules, so the product and the rule's classification
        // must change as a pair. Leaving the rule's SituacaoST at SUBSTITUTO would be refused as
        // contradicting the product.
        produto().UtilizaClassificacaoST = "N";
        regra().ClassificacaoST = "SEM_ST";
        regra().SituacaoST = "NAO_APLICAVEL";
        regra().CST = "00";
        // Clearing these shows that neither margin nor ST rate is needed when no ST is due.
        regra().IVA_ST.reset();
        regra().AliquotaICMSST.reset();
    }
    void substituido()
    {
        // Origin is part of the rule selection, and a SUBSTITUIDO rule is accepted only for goods
        // bought from third parties, so both sides become "T". The CST fits the normal regime; a
        // case that also calls simples() has to set its own CSOSN.
        produto().OrigemOperacao = "T";
        regra().OrigemOperacao = "T";
        regra().SituacaoST = "SUBSTITUIDO";
        regra().CST = "60";
    }

    struct Saida {
        bool ok = false;
        QString erro;
        Currency total, st;
        TResultadoFiscal_v2 res;
    };
    // Passes item itself, not a copy, and the engine writes company data into it. Tests read those
    // fields from the scenario afterwards.
    Saida calcular()
    {
        Saida s;
        s.ok = MotorFiscalV2(Hoje).CalcularImpostoItemPedido(&crm, &vesk, item, s.erro, s.total, s.st, s.res);
        return s;
    }
};

// One row of the success table. Expected amounts are text with a decimal comma, parsed by C() when
// compared; credito is the Simples credit, which is reported but not added to total.
struct CasoSucesso {
    const char* nome;
    // Alters a fresh scenario before the calculation; an empty lambda keeps the default operation.
    std::function<void(Cenario&)> preparar;
    const char* cst;
    const char* csosn;
    const char* icms;
    const char* baseST;
    const char* st;
    const char* credito;
    const char* total;
    bool aplicarST;
};

} // namespace

TEST(MotorFiscal, TabelaDeDecisaoEExemplos)
{
    // Default operation: ICMS 18 % of 100 = 18, ST base 140, ST 25.20 - 18 = 7.20, total 107.20.
    // With a discount of 20 the base is 80: ICMS 14.40, ST base 112, ST 20.16 - 14.40 = 5.76,
    // total 85.76. For 2.5 x 1.2345 the gross 3.08625 becomes 3.0862, and its 18 %, 0.555516,
    // becomes 0.56.
    const std::vector<CasoSucesso> casos = {
        {"regime normal com ST (CST 10)", [](Cenario&) {}, "10", "", "18", "140", "7,20", "0", "107,20", true},
        {"regime 3 lido do primeiro caractere", [](Cenario& c) { c.vesk.empresa->RegimeTributario = " 3 - Regime normal"; },
         "10", "", "18", "140", "7,20", "0", "107,20", true},
        {"regime 2 com ST", [](Cenario& c) { c.vesk.empresa->RegimeTributario = "2"; c.regra().RegimeTributario = 2; },
         "10", "", "18", "140", "7,20", "0", "107,20", true},
        {"regime normal sem ST (CST 00), 12 % sobre 33,33",
         [](Cenario& c) { c.semST(); c.regra().AliquotaICMS = C("12"); c.item.ValorUnitario = C("33,33"); },
         "00", "", "4", "0", "0", "0", "33,33", false},
        {"quantidade 2,5 x 1,2345 arredonda o bruto a quatro casas, metade para o par",
         [](Cenario& c) { c.semST(); c.item.Quantidade = C("2,5"); c.item.ValorUnitario = C("1,2345"); },
         "00", "", "0,56", "0", "0", "0", "3,0862", false},
        {"desconto reduz a base", [](Cenario& c) { c.item.DescontoTotal = C("20"); },
         "10", "", "14,40", "112", "5,76", "0", "85,76", true},
        {"regime normal, substituido (CST 60)", [](Cenario& c) { c.substituido(); },
         "60", "", "0", "0", "0", "0", "100", false},
        {"simples com ST e deducao de 7 %", [](Cenario& c) { c.simples(); },
         "", "201", "0", "140", "18,20", "0", "118,20", true},
        {"simples sem ST, revenda por contribuinte, credito concedido (meio centavo para cima)",
         [](Cenario& c) {
             // semST() writes CST 00 into the rule after simples() cleared it, yet the expected
             // CST is empty: a Simples company reports its CSOSN. The later assignment replaces
             // the 201 left by simples(). The credit is 2.5 % of 5 = 0.125, rounded to 0.13, and
             // the total stays 5.
             c.simples(); c.semST(); c.regra().CSOSN = "101"; c.regra().PermiteCreditoSN = 1;
             c.item.ValorUnitario = C("5");
         },
         "", "101", "0", "0", "0", "0,13", "5", false},
        {"simples sem ST, revenda por contribuinte, regra sem credito",
         [](Cenario& c) { c.simples(); c.semST(); c.regra().CSOSN = "102"; },
         "", "102", "0", "0", "0", "0", "100", false},
        {"simples com ST e credito concedido",
         [](Cenario& c) { c.simples(); c.regra().PermiteCreditoSN = 1; },
         "", "201", "0", "140", "18,20", "2,50", "118,20", true},
        {"simples, consumidor final, regra sem credito",
         [](Cenario& c) { c.simples(); c.semST(); c.regra().CSOSN = "102"; c.cliente().FinalidadeCompra = "C";
                          // The rule has to follow the customer's new purpose, or the selection
                          // would find nothing.
                          c.regra().FinalidadeCompra = "C"; },
         "", "102", "0", "0", "0", "0", "100", false},
        {"simples, substituido (CSOSN 500)",
         [](Cenario& c) { c.simples(); c.substituido(); c.regra().CSOSN = "500"; c.regra().PermiteCreditoSN.reset(); },
         "", "500", "0", "0", "0", "0", "100", false},
        {"finalidade M com preparo I vira industrializacao",
         [](Cenario& c) { c.cliente().FinalidadeCompra = "M"; c.produto().TipoPreparo = "I"; c.regra().FinalidadeCompra = "I"; },
         "10", "", "18", "140", "7,20", "0", "107,20", true},
        {"finalidade M com preparo N vira revenda",
         [](Cenario& c) { c.cliente().FinalidadeCompra = "M"; c.produto().TipoPreparo = "N"; },
         "10", "", "18", "140", "7,20", "0", "107,20", true},
        {"a regra especifica vence a geral",
         [](Cenario& c) {
             // If this general rule were chosen, ICMS would be 12 instead of 18.
             auto geral = Cenario::regraBase(2); geral.AliquotaICMS = C("12");
             c.crm.regras.push_back(geral);
             // Naming the customer's indicator turns rule 1 into the specific one, so the two
             // rules no longer conflict.
             c.regra().IndIEDest = 1;
         },
         "10", "", "18", "140", "7,20", "0", "107,20", true},
        {"regra vencida, futura ou inativa nao conta",
         [](Cenario& c) {
             // Rules 2, 3 and 4 are general, like rule 1. Were one of them counted, there would be
             // two general rules in force and the calculation would fail, so success alone proves
             // that they are left out.
             auto vencida = Cenario::regraBase(2); vencida.DataFim = Hoje.addDays(-1);
             auto futura = Cenario::regraBase(3); futura.DataInicio = Hoje.addDays(1);
             auto inativa = Cenario::regraBase(4); inativa.Ativo = 0;
             // Valid up to and including today. Being specific, it may stand beside the general
             // rule 1 without making the choice ambiguous.
             auto ultimoDia = Cenario::regraBase(5); ultimoDia.IndIEDest = 1; ultimoDia.DataFim = Hoje;
             c.crm.regras.insert(c.crm.regras.end(), {vencida, futura, inativa, ultimoDia});
         },
         "10", "", "18", "140", "7,20", "0", "107,20", true},
    };

    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Built anew for each case, because both preparar and the calculation change it.
        Cenario c;
        caso.preparar(c);
        const auto s = c.calcular();
        // Stops the whole test at the first failed calculation, since the amounts below would mean
        // nothing without a result.
        ASSERT_TRUE(s.ok) << s.erro.toStdString();
        EXPECT_TRUE(s.erro.isEmpty());
        EXPECT_EQ(s.res.CSTICMS, QString::fromUtf8(caso.cst));
        EXPECT_EQ(s.res.CSOSN, QString::fromUtf8(caso.csosn));
        EXPECT_EQ(s.res.ValorICMS, C(caso.icms));
        EXPECT_EQ(s.res.BaseICMSST, C(caso.baseST));
        EXPECT_EQ(s.res.ValorICMSST, C(caso.st));
        // The ST amount leaves the engine twice, as an output argument and inside the result, and
        // the two must agree.
        EXPECT_EQ(s.st, C(caso.st));
        EXPECT_EQ(s.res.ValorCreditoSN, C(caso.credito));
        EXPECT_EQ(s.total, C(caso.total));
        EXPECT_EQ(s.res.AplicarST, caso.aplicarST);
        // The CFOP is copied from the rule, and no case in the table changes it, so one value
        // serves all rows.
        EXPECT_EQ(s.res.CFOP, QStringLiteral("5401"));
        // The scenario never sets these two fields; the engine fills them from the company row,
        // turning "sp" into "SP".
        EXPECT_EQ(c.item.CodEmpresa, 11);
        EXPECT_EQ(c.item.UFEmitente, QStringLiteral("SP"));
    }
}

TEST(MotorFiscal, ValoresIntermediariosDoExemploComST)
{
    // The untouched default operation, checked here for the inputs that the result carries along:
    // the base before the margin and the rates taken from the rule.
    Cenario c;
    const auto s = c.calcular();
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.res.BaseICMS, C("100"));
    EXPECT_EQ(s.res.AliquotaICMS, C("18"));
    EXPECT_EQ(s.res.AliquotaIVA, C("40"));
    EXPECT_EQ(s.res.AliquotaICMSST, C("18"));
    // Purpose R is resale, so the customer is not a final consumer.
    EXPECT_FALSE(s.res.ConsumidorFinal);
    EXPECT_FALSE(s.res.SubstituidoTributario);
}

TEST(MotorFiscal, MeioCentavoExatoArredondaParaLongeDoZero)
{
    // A tie moves away from zero on both sides: 0.125 gives 0.13 and -0.125 gives -0.13.
    EXPECT_EQ(percentualEmCentavos(C("5"), C("2,5")), C("0,13"));      // 0,125
    EXPECT_EQ(percentualEmCentavos(C("-5"), C("2,5")), C("-0,13"));
    EXPECT_EQ(percentualEmCentavos(C("33,33"), C("12")), C("4"));      // 3,9996
    EXPECT_EQ(percentualEmCentavos(C("0,0417"), C("12")), C("0,01"));  // 0,005004
    // Guards against rounding twice: 0.004992 cut first to four places would be 0.0050 and then
    // 0.01, whereas rounding the exact product once gives 0.
    EXPECT_EQ(percentualEmCentavos(C("0,0416"), C("12")), C("0"));     // 0,004992
    // Currency multiplication follows another rule than the percentage helper: it keeps four
    // places and sends a tie to the even digit, so 3.08625 becomes 3.0862 and not 3.0863.
    EXPECT_EQ(C("2,5") * C("1,2345"), C("3,0862"));                    // 3,08625 to even
}

TEST(MotorFiscal, MensagemSemRegra)
{
    Cenario c;
    // The customer stays in SP, so the single rule no longer matches and the message lists the
    // criteria that were searched.
    c.regra().UFDestinatario = "RJ";
    const auto s = c.calcular();
    ASSERT_FALSE(s.ok);
    EXPECT_EQ(s.erro, QStringLiteral(
        "Não foi possível determinar a tributação do produto P1.\n\n"
        "Motivo: não existe uma regra fiscal cadastrada para esta operação no regime tributário da empresa.\n\n"
        "Verifique o cadastro de Regras Fiscais (ICMS/ST).\n\n"
        "Regime tributário: 3 | Origem: SP | Destino: SP | Finalidade: R"));
    // A failed calculation must leave both amounts at zero, so that a caller cannot pick up a
    // partial value.
    EXPECT_EQ(s.total, Currency());
    EXPECT_EQ(s.st, Currency());
}

namespace {
// One change to the default operation and the exact message it must produce.
struct CasoFalha {
    std::function<void(Cenario&)> preparar;
    const char* mensagem;
};
}

TEST(MotorFiscal, FalhasComSuaMensagem)
{
    // Each change leaves the earlier checks satisfied, so the message shows which check stopped
    // the calculation. A discount of 100,01 exceeds the gross of 100 and is refused at once; a
    // discount of exactly 100 passes that check but leaves a base of 0, refused later by the ST
    // step. With margin 0 and an ST rate of 10, ST would be 10 against 18 to deduct, so that is
    // refused rather than returned as a negative amount.
    const std::vector<CasoFalha> casos = {
        {[](Cenario& c) { c.vesk.ligado = false; }, "Conexao Firebird do VESK nao disponivel."},
        {[](Cenario& c) { c.vesk.empresa->CodEmpresa = 12; }, "Empresa 11 nao encontrada na base VESK."},
        {[](Cenario& c) { c.vesk.empresa->RegimeTributario = "4"; }, "Regime tributario invalido na empresa 11 do VESK."},
        {[](Cenario& c) { c.vesk.empresa->RegimeTributario = "  "; }, "Regime tributario invalido na empresa 11 do VESK."},
        {[](Cenario& c) { c.vesk.empresa->UF = " "; }, "UF nao informada para a empresa 11 do VESK."},
        {[](Cenario& c) { c.vesk.falhar = true; }, "Falha ao consultar empresa 11 no VESK: sem resposta do servidor"},
        {[](Cenario& c) { c.crm.ligado = false; }, "Conexao Firebird do CRM nao disponivel."},
        {[](Cenario& c) { c.item.CodCliente = 0; }, "Cliente ou produto nao informado para o calculo fiscal."},
        {[](Cenario& c) { c.item.CodGrupo = "  "; }, "Cliente ou produto nao informado para o calculo fiscal."},
        {[](Cenario& c) { c.item.Quantidade = Currency(); }, "Quantidade do produto deve ser maior que zero."},
        {[](Cenario& c) { c.item.DescontoTotal = C("100,01"); }, "Valor ou desconto do produto invalido."},
        {[](Cenario& c) { c.item.DescontoTotal = C("-1"); }, "Valor ou desconto do produto invalido."},
        {[](Cenario& c) { c.item.ValorUnitario = C("-1"); }, "Valor ou desconto do produto invalido."},
        {[](Cenario& c) { c.item.CodCliente = 8; }, "Cliente nao localizado no Firebird: 8"},
        {[](Cenario& c) { c.item.CodProduto = "P2"; }, "Cadastro fiscal nao encontrado: P2"},
        {[](Cenario& c) { c.crm.falharCliente = true; }, "Falha ao calcular o imposto do produto P1: conexao perdida"},
        {[](Cenario& c) { c.produto().OrigemOperacao = "X"; }, "Origem comercial do produto inválida: P1"},
        {[](Cenario& c) { c.cliente().UF_NF = ""; }, "UF do destinatário não informada."},
        {[](Cenario& c) { c.cliente().FinalidadeCompra = "M"; c.produto().TipoPreparo = "X"; },
         "Finalidade de compra inválida ou não definida."},
        {[](Cenario& c) { c.produto().NCM = " "; }, "NCM do produto não informado."},
        {[](Cenario& c) { c.produto().ClassificacaoST = ""; }, "Classificacao ST obrigatoria para o produto: P1"},
        {[](Cenario& c) { c.produto().TipoPreparo = ""; }, "Produto P1: tipo de preparo não informado ou inválido."},
        {[](Cenario& c) { c.crm.falharRegras = true; },
         "Não foi possível consultar as regras fiscais. Verifique a conexão com o banco de dados. "
         "Detalhes técnicos: tabela bloqueada"},
        {[](Cenario& c) { c.regra().IndIEDest = 1; auto r = Cenario::regraBase(2); r.IndIEDest = 1; c.crm.regras.push_back(r); },
         "Mais de uma regra fiscal especifica vigente para o produto: P1"},
        {[](Cenario& c) { c.regra().IndIEDest = 1; c.crm.regras.push_back(Cenario::regraBase(2));
                          // Two general rules are an error even though rule 1 is specific and
                          // would have won: ambiguity is checked in both groups.
                          c.crm.regras.push_back(Cenario::regraBase(3)); },
         "Mais de uma regra fiscal geral vigente para o produto: P1"},
        {[](Cenario& c) { c.regra().SituacaoST = "RETIDO"; },
         "Cadastro de Regras Fiscais (ICMS/ST): situação tributária inválida. Confira a configuração da regra selecionada."},
        {[](Cenario& c) { c.produto().UtilizaClassificacaoST = "N"; c.regra().ClassificacaoST = "SEM_ST"; },
         "Produto P1: a regra fiscal selecionada exige substituição tributária, mas o produto está configurado como "
         "não sujeito à classificação ST. Revise o cadastro de Regras Fiscais (ICMS/ST)."},
        {[](Cenario& c) { c.regra().CalcularICMSProprio = 2; },
         "Cadastro de Regras Fiscais (ICMS/ST): há uma opção de cálculo ou crédito inválida na regra 1. "
         "Confira as opções Sim/Não da regra."},
        {[](Cenario& c) { c.regra().CFOP = " "; },
         "A regra fiscal 1 está sem CFOP. Informe o CFOP no cadastro de Regras Fiscais (ICMS/ST)."},
        {[](Cenario& c) { c.simples(); c.regra().PermiteCreditoSN.reset(); },
         "A regra fiscal 1 não informa se permite crédito do Simples Nacional. "
         "Confira a configuração de crédito em Regras Fiscais (ICMS/ST)."},
        {[](Cenario& c) { c.simples(); c.regra().PermiteCreditoSN = 1; c.cliente().FinalidadeCompra = "C";
                          // The rule's purpose changes as well so that it is still selected; the
                          // refusal then comes from the rule granting credit to a final consumer,
                          // who is not entitled to it.
                          c.regra().FinalidadeCompra = "C"; },
         "A regra fiscal 1 está incompatível com o direito a crédito deste cliente. "
         "Confira a regra fiscal e a condição do destinatário."},
        {[](Cenario& c) { c.simples(); c.regra().PermiteCreditoSN = 1; c.cliente().IndInscEstadual = "9-NÃO CONTRIBUINTE";
                          // The customer's text starts with 9, which is the indicator the rule is
                          // matched on. The rule is therefore found, and what fails is the credit
                          // granted to a non-taxpayer.
                          c.regra().IndIEDest = 9; },
         "A regra fiscal 1 está incompatível com o direito a crédito deste cliente. "
         "Confira a regra fiscal e a condição do destinatário."},
        {[](Cenario& c) { c.simples(); c.regra().CSOSN = ""; },
         "A regra fiscal 1 não possui CSOSN para empresa do Simples Nacional. Preencha o CSOSN em Regras Fiscais (ICMS/ST)."},
        {[](Cenario& c) { c.regra().CST = ""; },
         "A regra fiscal 1 não possui CST de ICMS para empresa do regime normal. Preencha o CST em Regras Fiscais (ICMS/ST)."},
        {[](Cenario& c) { c.substituido(); c.produto().OrigemOperacao = "P"; c.regra().OrigemOperacao = "P"; },
         "Regra de substituido exige mercadoria adquirida de terceiros: 1."},
        {[](Cenario& c) { c.substituido(); c.regra().CST = "10"; }, "CST da regra de substituido incompativel: 1."},
        {[](Cenario& c) { c.simples(); c.substituido(); c.regra().CSOSN = "201"; },
         "CSOSN da regra de substituido incompativel: 1."},
        {[](Cenario& c) { c.regra().CST = "00"; }, "Regra fiscal 1: operacao com ST exige CST 10 no Motor Fiscal V2."},
        {[](Cenario& c) { c.semST(); c.regra().CST = "10"; }, "Regra fiscal 1: operacao sem ST exige CST 00 no Motor Fiscal V2."},
        {[](Cenario& c) { c.regra().CalcularICMSProprio.reset(); },
         "Parametro CALCULARICMSPROPRIO nao informado na regra fiscal 1."},
        {[](Cenario& c) { c.regra().CalcularICMSProprio = 0; }, "Regra fiscal 1: CST 00 ou 10 exige calculo do ICMS proprio."},
        {[](Cenario& c) { c.regra().AliquotaICMS.reset(); }, "Alíquota de ICMS não informada na regra fiscal 1."},
        {[](Cenario& c) { c.simples(); c.regra().CalcularICMSProprio.reset(); },
         "Parâmetro CALCULARICMSPROPRIO não informado na regra fiscal 1."},
        {[](Cenario& c) { c.regra().IVA_ST.reset(); }, "IVA ou alíquota ICMS-ST ausente na regra fiscal 1."},
        {[](Cenario& c) { c.simples(); c.regra().AliquotaDeducaoST.reset(); },
         "Alíquota de dedução ST do Simples ausente na regra fiscal 1."},
        {[](Cenario& c) { c.item.DescontoTotal = C("100"); }, "Base de cálculo do ICMS-ST não informada ou inválida."},
        {[](Cenario& c) { c.regra().IVA_ST = C("1000,01"); }, "IVA-ST inválido na regra fiscal."},
        {[](Cenario& c) { c.regra().AliquotaICMSST = C("0"); }, "Alíquota de ICMS-ST não informada ou inválida."},
        {[](Cenario& c) { c.regra().IVA_ST = C("0"); c.regra().AliquotaICMSST = C("10"); },
         "ICMS a deduzir superior ao ICMS-ST calculado."},
        {[](Cenario& c) { c.semST(); c.regra().AliquotaICMS = C("100,5"); }, "Alíquota de ICMS inválida."},
        {[](Cenario& c) { c.simples(); c.regra().PermiteCreditoSN = 1; c.vesk.empresa->AliquotaCredSN.reset(); },
         "Aliquota de credito do Simples Nacional nao configurada para a empresa 11."},
    };
    for (size_t i = 0; i < casos.size(); ++i) {
        // The expected message doubles as the case name in the output. Some cases share a message,
        // so this does not always single out one row.
        SCOPED_TRACE(casos[i].mensagem);
        Cenario c;
        casos[i].preparar(c);
        const auto s = c.calcular();
        // Unlike the success table, a mismatch here does not end the loop, so the remaining cases
        // still run.
        EXPECT_FALSE(s.ok);
        // Compares the whole text, including rule number, product code and accents, so rewording a
        // message in the engine means changing it here too.
        EXPECT_EQ(s.erro, QString::fromUtf8(casos[i].mensagem));
        // Holds for late failures as well, such as a deduction larger than the ST, which is
        // detected after own ICMS is known.
        EXPECT_EQ(s.total, Currency());
        EXPECT_EQ(s.st, Currency());
    }
}
