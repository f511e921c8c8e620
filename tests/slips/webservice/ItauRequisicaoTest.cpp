// The Itaú request builder: bodies written member by member in their fixed
// order, paths and query texts, value formats and refusals.
#include "ItauServidorFalso.h"

#include "slips/model/DARoExcecao.h"
#include "slips/webservice/DARoBoletoWS.h"

using namespace orlavo;
using namespace orlavo::test;

namespace {

// Tests either send through the component and inspect the request that the local server recorded,
// or collect the message of a refusal. boleto and srv come from the base fixture.
class ItauRequisicao : public ItauServidorFalso {
protected:
    // The reference points into the component's list, so it must not be kept across a Clear().
    // Tests that empty the list take the new title from NovoTitulo instead.
    TDARoTitulo& Titulo() { return boleto->ListadeBoletos()[0]; }

    // The values are chosen to show conversions: the CPF loses its punctuation and becomes
    // 12345678909, street and number are joined as "Rua A 10", and the accented letters must
    // survive as UTF-8.
    void Pagador(TDARoTitulo& t)
    {
        TDARoSacado& s = t.Sacado();
        s.SetNomeSacado(QStringLiteral("CLIENTE Á"));
        s.SetCNPJCPF(QStringLiteral("123.456.789-09"));
        s.SetLogradouro(QStringLiteral("Rua A"));
        s.SetNumero(QStringLiteral("10"));
        s.SetBairro(QStringLiteral("Centro"));
        s.SetCidade(QStringLiteral("São Paulo"));
        s.SetUF(QStringLiteral("SP"));
        s.SetCEP(QStringLiteral("01001000"));
    }

    // Sends the component once and returns the API request (after the token).
    RequisicaoHttp Enviar(TOperacao operacao, int status = 200, const QByteArray& resposta = "{}")
    {
        boleto->Configuracoes().WebService().SetOperacao(operacao);
        // Replies are handed out in the order they were queued. The component asks for a token
        // first, so the token reply has to go in before the API reply.
        srv->enfileirar(RespostaHttp::json(200, TokenConcedido()));
        srv->enfileirar(RespostaHttp::json(status, resposta));
        boleto->Enviar();
        return srv->requisicoes().last();
    }

    // Returns the message of the exception that stopped the operation, or an empty string when
    // nothing was refused. Exceptions of other types are not caught here and fail the test.
    QString Refusal(TOperacao operacao)
    {
        boleto->Configuracoes().WebService().SetOperacao(operacao);
        // A refusal can come before or after the token request, so a handler is used that answers
        // whatever arrives. It stays installed afterwards, and a test that goes back to queued
        // replies must remove it first.
        srv->definirManipulador([](const RequisicaoHttp&) { return RespostaHttp::json(200, TokenConcedido()); });
        try {
            boleto->Enviar();
        } catch (const EDARoBoleto& e) {
            return e.message();
        }
        return {};
    }
};

} // namespace

TEST_F(ItauRequisicao, RegistrationBodyWithDefaultsByteForByte)
{
    Pagador(Titulo());
    const RequisicaoHttp r = Enviar(tpInclui);
    EXPECT_EQ(r.metodo, "POST");
    EXPECT_EQ(r.alvo, "/cash_management/v2/boletos");
    // The body is compared as one text, so member order and value types count too. Note the mix:
    // indicador_pagamento_parcial is a JSON boolean while desconto_expresso is the text "False".
    // The amount 1234.50 is written in cents, padded to 17 digits. With no fine set, the fine
    // object is still sent with code 03, whereas interest and discount are left out.
    EXPECT_EQ(QString::fromUtf8(r.corpo),
              QStringLiteral(
                  R"({"data":{"etapa_processo_boleto":"efetivacao","codigo_canal_operacao":"API","beneficiario":{"id_beneficiario":"123400123456"},)"
                  R"("dado_boleto":{"descricao_instrumento_cobranca":"boleto","tipo_boleto":"a vista","codigo_carteira":109,)"
                  R"("valor_abatimento":"00000000000000000","valor_total_titulo":"00000000000123450","codigo_especie":"01",)"
                  R"("data_emissao":"2025-02-20","indicador_pagamento_parcial":false,"desconto_expresso":"False",)"
                  R"("pagador":{"pessoa":{"nome_pessoa":"CLIENTE Á","tipo_pessoa":{"codigo_tipo_pessoa":"F","numero_cadastro_pessoa_fisica":"12345678909"}},)"
                  R"("endereco":{"nome_logradouro":"Rua A 10","nome_bairro":"Centro","nome_cidade":"São Paulo","sigla_UF":"SP","numero_CEP":"01001000"}},)"
                  R"("dados_individuais_boleto":[{"numero_nosso_numero":"00000123","data_vencimento":"2025-03-05","valor_titulo":"00000000000123450",)"
                  R"("texto_uso_beneficiario":"0","texto_seu_numero":"00000123"}],"multa":{"codigo_tipo_multa":"03"},)"
                  R"("recebimento_divergente":{"codigo_tipo_autorizacao":"03","codigo_tipo_recebimento":"P"}}}})"));
}

TEST_F(ItauRequisicao, RegistrationWithPixFineInterestDiscountInstructionsAndProtest)
{
    TDARoTitulo& t = Titulo();
    Pagador(t);
    // The PIX indicator changes the path, the instrument name to boleto_pix and the set of
    // members. The channel code and the partial payment members of the plain body are not written.
    boleto->Cedente().CedenteWS().SetIndicadorPix(true);
    // The blanks around the key are deliberate: the QR code object must carry it trimmed.
    boleto->Cedente().PIX().SetChave(QStringLiteral(" chave@pix.com "));
    // In this environment the process step is "simulacao" instead of the "efetivacao" seen in the
    // default registration.
    boleto->Configuracoes().WebService().SetAmbiente(tawsHomologacao);
    t.Sacado().SacadoAvalista().SetNomeAvalista(QStringLiteral("AVALISTA SA"));
    t.Sacado().SacadoAvalista().SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
    // Raw Currency units are ten-thousandths, so 25000 is 2.5. It is sent as 000000250000, twelve
    // digits of which the last five are decimals.
    t.SetPercentualMulta(Currency::fromRaw(25000)); // 2,5 %
    t.SetDataMulta(DateDays::fromYmd(2025, 3, 6));
    t.SetValorMoraJuros(Currency::fromCents(150));
    t.SetCodigoMoraJuros(cjValorDia);
    t.SetDataMoraJuros(DateDays::fromYmd(2025, 3, 7));
    t.SetDataDesconto(DateDays::fromYmd(2025, 3, 1));
    t.SetTipoDesconto(tdValorFixoAteDataInformada);
    t.SetValorDesconto(Currency::fromCents(1000));
    // The first two digits are the instruction code and the other two a number of days, so "0105"
    // becomes code 01 with 5 days after the due date.
    t.SetInstrucao1(QStringLiteral("0105"));
    // This instruction has no days of its own and is sent with 30, the distance from the due date
    // of 5 March to 4 April, the date set below for both the write-off and the payment limit.
    t.SetInstrucao2(QStringLiteral("08"));
    t.SetDataBaixa(DateDays::fromYmd(2025, 4, 4));
    t.SetDataLimitePagto(DateDays::fromYmd(2025, 4, 4));
    const RequisicaoHttp r = Enviar(tpInclui);
    EXPECT_EQ(r.alvo, "/recebimentos-pix/v1/boletos-pix");
    const QString corpo = QString::fromUtf8(r.corpo);
    const QStringList pedacos = {
        R"({"etapa_processo_boleto":"simulacao","beneficiario":{"id_beneficiario":"123400123456"},"dado_boleto":{"descricao_instrumento_cobranca":"boleto_pix",)",
        R"("data_emissao":"2025-02-20","pagador":)",
        R"("sacador_avalista":{"pessoa":{"nome_pessoa":"AVALISTA SA","tipo_pessoa":{"codigo_tipo_pessoa":"J","numero_cadastro_nacional_pessoa_juridica":"11222333000181"}})",
        R"("texto_seu_numero":"00000123","data_limite_pagamento":"2025-04-04"}],)",
        R"("multa":{"codigo_tipo_multa":"02","percentual_multa":"000000250000","data_multa":"2025-03-06"},)",
        R"("juros":{"codigo_tipo_juros":"93","data_juros":"2025-03-07","valor_juros":"00000000000000150"},)",
        R"("desconto":{"codigo_tipo_desconto":"01","descontos":[{"data_desconto":"2025-03-01","valor_desconto":"00000000000001000"}]},)",
        R"("recebimento_divergente":{"codigo_tipo_autorizacao":"03","codigo_tipo_recebimento":"P"},)",
        R"("instrucao_cobranca":[{"codigo_instrucao_cobranca":"01","quantidade_dias_apos_vencimento":5,"dia_util":false},{"codigo_instrucao_cobranca":"08","quantidade_dias_apos_vencimento":30}]},)",
        R"("dados_qrcode":{"chave":"chave@pix.com"}})"};
    // Each fragment is searched for from the end of the one before it. This checks the order of
    // the members without spelling out the whole body.
    qsizetype pos = 0;
    for (const QString& p : pedacos) {
        const qsizetype achado = corpo.indexOf(p, pos);
        EXPECT_GE(achado, 0) << p.toStdString() << "\n in " << corpo.toStdString();
        // When a fragment is not found the position stays where it was, so the remaining ones are
        // still searched for and reported in the same run.
        if (achado >= 0)
            pos = achado + p.size();
    }
    EXPECT_FALSE(corpo.contains("indicador_pagamento_parcial"));
    EXPECT_FALSE(corpo.contains("protesto")); // instruction 01 takes the place of the protest object
    // Building the request also writes to the title: cjValorDia leaves code 93 in CodigoMora, the
    // same code that is sent in the interest object.
    EXPECT_EQ(t.CodigoMora(), "93");
}

TEST_F(ItauRequisicao, PartialPaymentRulesAndProtestAndNegativation)
{
    TDARoTitulo& t = Titulo();
    // Accepting values between a minimum and a maximum selects authorization code 02 and sends
    // both limits, here 100.00 and 200.00. The default registration sends code 03 with a receipt
    // type instead.
    t.SetTipoPagamento(tpAceita_Valores_entre_Minimo_Maximo);
    // Partial payment needs a quantity above zero; the next test shows the refusal when it is left
    // out.
    t.SetQtdePagamentoParcial(3);
    t.SetValorMinPagamento(Currency::fromCents(10000));
    t.SetValorMaxPagamento(Currency::fromCents(20000));
    // No instructions are set here, so the protest object is written. In the PIX registration
    // above, instruction 01 took its place.
    t.SetDiasDeProtesto(5);
    t.SetDiasDeNegativacao(10);
    const QString corpo = QString::fromUtf8(Enviar(tpInclui).corpo);
    EXPECT_TRUE(corpo.contains(R"("indicador_pagamento_parcial":true,"quantidade_maximo_parcial":3,"desconto_expresso":"False")"));
    EXPECT_TRUE(corpo.contains(R"("recebimento_divergente":{"codigo_tipo_autorizacao":"02","valor_minimo":"00000000000010000","valor_maximo":"00000000000020000"})"));
    EXPECT_TRUE(corpo.contains(R"("protesto":{"codigo_tipo_protesto":1,"protesto":"True","quantidade_dias_protesto":5},"negativacao":{"negativacao":"True","quantidade_dias_negativacao":10}})"));
}

TEST_F(ItauRequisicao, PartialPaymentWithoutQuantityIsRefused)
{
    // The payment type alone is set and the quantity keeps its default, which is what triggers the
    // refusal.
    Titulo().SetTipoPagamento(tpAceita_Qualquer_Valor);
    EXPECT_EQ(Refusal(tpInclui), QStringLiteral("Erro: TBoletoW_Itau_API\r\nQuando TipoPagamento aceitar pagamento parcial,\r\n"
                                                "informar QtdePagamentoParcial maior que zero !"));
}

TEST_F(ItauRequisicao, MonthlyInterestValueIsRefusedAndLeavesCode90)
{
    Titulo().SetValorMoraJuros(Currency::fromCents(100));
    Titulo().SetCodigoMoraJuros(cjValorMensal);
    EXPECT_EQ(Refusal(tpInclui), QStringLiteral("Erro: Não é permitido cjValorMensal na propriedade ValorMoraJuros para este Banco"));
    // The code is stored on the title before the refusal is raised, so a refused send still leaves
    // its mark there.
    EXPECT_EQ(Titulo().CodigoMora(), "90");
}

TEST_F(ItauRequisicao, ChangeBodiesAndSegments)
{
    // One row per kind of change: the occurrence picks the last part of the path and the shape of
    // the body, and preparar sets whatever that change needs on the title.
    struct Caso {
        TDARoTipoOcorrencia ocorrencia;
        std::function<void(TDARoTitulo&)> preparar;
        const char* segmento;
        const char* corpo;
    };
    // Changes write amounts as plain decimals, "1234.50", not as the padded cents used for
    // registration. Two rows are easy to misread: toRemessaAlterarValorTitulo goes to
    // valor_nominal but with an empty object, and the name and address change has an empty
    // segment, so its path ends in a slash. A short seu numero is filled with zeros on the left to
    // ten characters, "A12" becoming "0000000A12".
    const std::vector<Caso> casos = {
        {toRemessaAlteracaoValorNominal, [](TDARoTitulo&) {}, "valor_nominal", R"({"valor_titulo":"1234.50"})"},
        {toRemessaAlterarValorTitulo, [](TDARoTitulo&) {}, "valor_nominal", "{}"},
        {toRemessaAlterarNomeEnderecoSacado, [](TDARoTitulo&) {}, "", "{}"},
        {toRemessaCancelarAbatimento, [](TDARoTitulo&) {}, "abatimento", R"({"valor_abatimento":"0.00"})"},
        {toRemessaAlterarVencimento, [](TDARoTitulo&) {}, "data_vencimento", R"({"data_vencimento":"2025-03-05"})"},
        {toRemessaAlterarSeuNumero, [](TDARoTitulo& t) { t.SetSeuNumero(QStringLiteral("A12")); }, "seu_numero",
         R"({"texto_seu_numero":"0000000A12"})"},
        {toRemessaProtestar, [](TDARoTitulo& t) { t.SetDiasDeProtesto(7); }, "protesto",
         R"({"protesto":{"codigo_tipo_protesto":1,"quantidade_dias_protesto":7}})"},
        {toRemessaSustarProtesto, [](TDARoTitulo&) {}, "protesto", R"({"protesto":{"codigo_tipo_protesto":4}})"},
        {toRemessaCobrarJurosMora,
         [](TDARoTitulo& t) {
             // Raw 15000 is 1.5, written as a percentage with five decimals. The single day is the
             // distance from the due date, 5 March, to 6 March.
             t.SetValorMoraJuros(Currency::fromRaw(15000));
             t.SetCodigoMoraJuros(cjTaxaMensal);
             t.SetDataMoraJuros(DateDays::fromYmd(2025, 3, 6));
         },
         "juros", R"({"juros":{"codigo_tipo_juros":"90","quantidade_dias_juros":1,"percentual_juros":"1.50000"}})"},
        {toRemessaAlterarMulta,
         [](TDARoTitulo& t) {
             t.SetPercentualMulta(Currency::fromCents(250));
             // This flag turns the number from a percentage into an amount, so the code is 01 and
             // 2.50 goes out as valor_multa. The three days run from 5 to 8 March.
             t.SetMultaValorFixo(true);
             t.SetDataMulta(DateDays::fromYmd(2025, 3, 8));
         },
         "multa", R"({"multa":{"codigo_tipo_multa":"01","valor_multa":"2.50","quantidade_dias_multa":3}})"},
        {toRemessaDispensarMulta, [](TDARoTitulo&) {}, "multa", R"({"multa":{"codigo_tipo_multa":"03"}})"},
        {toRemessaNaoConcederDesconto, [](TDARoTitulo&) {}, "desconto", R"({"desconto":{"codigo_tipo_desconto":"00"}})"},
        {toRemessaAlterarDesconto,
         [](TDARoTitulo& t) {
             t.SetTipoDesconto(tdPercentualAteDataInformada);
             t.SetValorDesconto(Currency::fromRaw(20000));
             // Discount days are counted from the due date and are negative before it: 1 March is
             // 4 days before 5 March and 3 March is 2 days before. The second discount has only a
             // date, so its entry carries no percentage.
             t.SetDataDesconto(DateDays::fromYmd(2025, 3, 1));
             t.SetDataDesconto2(DateDays::fromYmd(2025, 3, 3));
         },
         "desconto",
         R"({"desconto":{"codigo_tipo_desconto":"02","descontos":[{"quantidade_dias_desconto":-4,"percentual_desconto":"2.00000"},{"quantidade_dias_desconto":-2}]}})"},
    };
    for (const Caso& c : casos) {
        // Every row starts with an emptied list and a new title. Otherwise the dates and values
        // set by one row would show up in the body of the next.
        boleto->ListadeBoletos().Clear();
        TDARoTitulo& t = NovoTitulo(QStringLiteral("00000123"));
        t.OcorrenciaOriginal().SetTipo(c.ocorrencia);
        c.preparar(t);
        const RequisicaoHttp r = Enviar(tpAltera, 204, {});
        EXPECT_EQ(r.metodo, "PATCH") << c.segmento;
        // The slip is addressed by one run of digits: beneficiary 123400123456, then carteira 109,
        // then nosso número 00000123.
        EXPECT_EQ(r.alvo, QByteArray("/cash_management/v2/boletos/12340012345610900000123/") + c.segmento);
        EXPECT_EQ(r.corpo, QByteArray(c.corpo)) << c.segmento;
    }
}

TEST_F(ItauRequisicao, ChangeRefusals)
{
    // Each row leaves out or contradicts one thing that the change depends on, and the exact text
    // of the refusal is compared.
    struct Caso {
        TDARoTipoOcorrencia ocorrencia;
        std::function<void(TDARoTitulo&)> preparar;
        QString mensagem;
    };
    const std::vector<Caso> casos = {
        {toRemessaAlterarSeuNumero, [](TDARoTitulo&) {},
         "Seu número é a identificação do boleto que poderá \r\n ter letras e números e OBRIGATÓRIAMENTE 10 posições\r\n"},
        {toRemessaProtestar, [](TDARoTitulo&) {}, "DiasDeProtesto obrigatório !"},
        {toRemessaAlterarDesconto, [](TDARoTitulo&) {}, "Valor do desconto é obrigatório\r\n"},
        {toRemessaAlterarMulta, [](TDARoTitulo&) {}, "A propriedade do titulo DataMulta ou PercentualMulta não foi informada ! \r\n"},
        {toRemessaCobrarJurosMora,
         [](TDARoTitulo& t) {
             t.SetValorMoraJuros(Currency::fromCents(100));
             // An interest value is given, but as a daily rate. For a change only cjValorDia and
             // cjTaxaMensal are accepted.
             t.SetCodigoMoraJuros(cjTaxaDiaria);
         },
         "CodigoMoraJuros permitido somente \r\n cjValorDia ou cjTaxaMensal !\r\n"},
    };
    for (const Caso& c : casos) {
        boleto->ListadeBoletos().Clear();
        TDARoTitulo& t = NovoTitulo(QStringLiteral("00000123"));
        t.OcorrenciaOriginal().SetTipo(c.ocorrencia);
        c.preparar(t);
        // The component puts "Erro: " in front of the message. The dispatcher on its own does not,
        // as the test of the empty agency shows.
        EXPECT_EQ(Refusal(tpAltera), QStringLiteral("Erro: ") + c.mensagem);
    }
}

TEST_F(ItauRequisicao, UnsupportedOperationIsRefusedWithItsName)
{
    EXPECT_EQ(Refusal(tpPIXCriar), QStringLiteral("Erro: TBoletoW_Itau_APIOperação PIX_CRIAR nao Implementado para este Banco"));
    // The refusal comes before the token is asked for, so the server must have seen no request.
    EXPECT_EQ(srv->totalRequisicoes(), 0);
}

TEST_F(ItauRequisicao, MissingAgencyIsRefusedAfterTheTokenRequest)
{
    // The component would refuse first; the dispatcher alone shows the builder's rule.
    boleto->Cedente().SetAgencia(QString());
    boleto->Configuracoes().WebService().SetOperacao(tpBaixa);
    srv->enfileirar(RespostaHttp::json(200, TokenConcedido()));
    // Using the dispatcher directly bypasses the component's own checks and leaves the builder to
    // find the empty agency.
    TBoletoWS ws(*boleto);
    try {
        ws.Enviar();
        FAIL();
    } catch (const EDARoBoletoWSException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("TBoletoW_Itau_API Obrigatório informar o agenciaBeneficiario. "));
    }
    // The token request has gone out by the time the builder refuses, so exactly one request is
    // recorded, and it is the one to the token path.
    EXPECT_EQ(srv->totalRequisicoes(), 1);
    EXPECT_EQ(srv->requisicoes()[0].alvo, "/api/oauth/token");
}

TEST_F(ItauRequisicao, ListQueriesByFilter)
{
    // A query by filter works without any slip in the list.
    boleto->ListadeBoletos().Clear();
    TDARoBoletoWSFiltroConsulta& f = boleto->Configuracoes().WebService().Filtro();
    // No start date has been set yet, and without a situation filter the registration date is
    // required.
    EXPECT_EQ(Refusal(tpConsulta), QStringLiteral("Erro: Para consultas isbNenhum, utilizar filtro: \r\ndataRegistro DataInicio"));
    // Refusal left its token handler installed. It has to be removed here, or the replies queued
    // by Enviar would not be used.
    srv->definirManipulador({});
    srv->limpar();

    f.dataRegistro().SetDataInicio(DateDays::fromYmd(2025, 3, 1));
    f.SetindiceContinuidade(2);
    // With no situation chosen, the query goes to the slip list by registration date. The
    // continuation index 2 becomes the page parameter.
    EXPECT_EQ(Enviar(tpConsulta).alvo, "/boletoscash/v2/boletos?id_beneficiario=123400123456&data_inclusao=2025-03-01&view=full&page=2");

    // A situation filter moves the query to the movements address, which takes its date from
    // dataMovimento, 2 March, and no longer from dataRegistro. An index of 0 adds no page
    // parameter.
    f.SetindicadorSituacao(isbBaixado);
    f.SetindiceContinuidade(0);
    f.dataMovimento().SetDataInicio(DateDays::fromYmd(2025, 3, 2));
    EXPECT_EQ(Enviar(tpConsulta).alvo, "/boletos/v3/francesas/123400123456/movimentacoes?data=2025-03-02&tipo_movimentacao=liquidacoes");
    // The same filter now asks for other movements: with PIX on, isbBaixado adds
    // tipo_cobranca=bolecode and asks for baixas instead of liquidacoes.
    boleto->Cedente().CedenteWS().SetIndicadorPix(true);
    EXPECT_EQ(Enviar(tpConsulta).alvo,
              "/boletos/v3/francesas/123400123456/movimentacoes?data=2025-03-02&tipo_cobranca=bolecode&tipo_movimentacao=baixas");
    f.SetindicadorSituacao(isbCancelado);
    // PIX is still switched on here, yet the cancelled filter sends no tipo_cobranca.
    EXPECT_EQ(Enviar(tpConsulta).alvo, "/boletos/v3/francesas/123400123456/movimentacoes?data=2025-03-02&tipo_movimentacao=baixas");
    f.SetindicadorSituacao(isbAberto);
    // Only the start of the message is compared, since more text follows it.
    EXPECT_TRUE(Refusal(tpConsulta).startsWith(QStringLiteral("Erro: Desabilitado consulta titulos Abertos \r\n")));
}

TEST_F(ItauRequisicao, SandboxAndHomologationAddresses)
{
    boleto->Configuracoes().WebService().SetAmbiente(tawsSandBox);
    srv->enfileirar(RespostaHttp::json(200, TokenConcedido()));
    srv->enfileirar(RespostaHttp::vazia(204));
    // No operation is set in this test, so the one left by the fixture's setup applies; the paths
    // below show that it is the write-off.
    boleto->Enviar();
    EXPECT_EQ(srv->requisicoes()[0].alvo, "/api/jwt");
    EXPECT_EQ(srv->requisicoes()[1].alvo, "/itau-ep9-gtw-cash-management-ext-v2/v2/boletos/12340012345610900000123/baixa");
    // Forgetting the first round lets indexes 0 and 1 mean the token and API requests of the
    // second one.
    srv->limpar();
    boleto->Configuracoes().WebService().SetAmbiente(tawsHomologacao);
    srv->enfileirar(RespostaHttp::json(200, TokenConcedido()));
    srv->enfileirar(RespostaHttp::vazia(204));
    boleto->Enviar();
    // Homologation uses the same token and API paths that the other tests see in the default
    // environment; only the sandbox has its own.
    EXPECT_EQ(srv->requisicoes()[0].alvo, "/api/oauth/token");
    EXPECT_EQ(srv->requisicoes()[1].alvo, "/cash_management/v2/boletos/12340012345610900000123/baixa");
}

TEST_F(ItauRequisicao, IdentifiersAndFormats)
{
    TBoletoWS ws(*boleto);
    ws.DefinirServicoBanco(cobItau);
    // The cast is to a reference, so it throws std::bad_cast if the bank code selected some other
    // class.
    auto& itau = dynamic_cast<TBoletoW_Itau_API&>(ws.BoletoWSClass());
    // Nothing is sent here, so the title that the identifier methods work on has to be put in
    // place by hand before they are called.
    itau.FTitulo = &Titulo();
    EXPECT_EQ(itau.IdBeneficiario(), "123400123456");
    // The digit of agency and account takes the last place of the beneficiary number, so
    // 123400123456 turns into 123400123459, and the slip identifier changes with it.
    boleto->Cedente().SetDigitoVerificadorAgenciaConta(QStringLiteral("9"));
    EXPECT_EQ(itau.IdBeneficiario(), "123400123459");
    EXPECT_EQ(itau.IdBoleto(), "12340012345910900000123");
    EXPECT_EQ(itau.FormatarValor(Currency::fromCents(123450)), "00000000000123450");
    EXPECT_EQ(itau.FormatarValor(Currency::fromRaw(1234565)), "00000000000012346"); // 123,4565 -> halves to even
    EXPECT_EQ(itau.FormatarPercentual(Currency::fromRaw(25000)), "000000250000");
    // The formatting methods depend on the current operation. The same 1234.50 and 2.5 % that were
    // padded digits above become decimal text once the operation is a change.
    boleto->Configuracoes().WebService().SetOperacao(tpAltera);
    EXPECT_EQ(itau.FormatarValor(Currency::fromCents(123450)), "1234.50");
    EXPECT_EQ(itau.FormatarPercentual(Currency::fromRaw(25000)), "2.50000");
    // Lowercase "dm" is accepted, CT and LC share code 09, and an unknown kind such as XX falls
    // back to 99 instead of being refused.
    for (const auto& [especie, codigo] : std::vector<std::pair<QString, QString>>{
             {"dm", "01"}, {"CT", "09"}, {"LC", "09"}, {"PS", "17"}, {"BDP", "18"}, {"CCB", "90"}, {"TA", "98"}, {"XX", "99"}})
        EXPECT_EQ(TBoletoW_Itau_API::CodigoEspecieDoc(especie), codigo) << especie.toStdString();
    EXPECT_EQ(TBoletoW_Itau_API::CodigoTipoDesconto(tdValorAntecipacaoDiaUtil), "91");
    EXPECT_EQ(TBoletoW_Itau_API::CodigoTipoDesconto(tdCancelamentoDesconto), "07");
}
