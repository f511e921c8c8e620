// The Itaú reply reader: registration, detail and list replies into the
// slip model's reply objects; errors into rejections; reading never raises.
#include "ItauServidorFalso.h"

#include "slips/webservice/DARoBoletoRet_Itau_API.h"

using namespace orlavo;
using namespace orlavo::test;

namespace {

// Replies are given to the reader as text, with no request sent. Results are then read from the
// title or from the component's query list, depending on the operation.
class ItauRetorno : public ItauServidorFalso {
protected:
    // The reader must see the component built by SetUp.
    TRetornoEnvio_Itau_API& Leitor()
    {
        // The reader is made on the first call and then kept, so tests that read several replies
        // also show that nothing from one reply disturbs the next.
        if (!leitorPronto) {
            leitorReal = std::make_unique<TRetornoEnvio_Itau_API>(*boleto);
            leitorPronto = true;
        }
        return *leitorReal;
    }

    // Feeds a reply to the reader for the first title and returns that title's reply object. The
    // operation and the status must be in place before RetornoEnvio, because both influence how
    // the text is read.
    TDARoBoletoRetornoWS& LerTitulo(TOperacao operacao, int status, const QByteArray& json)
    {
        boleto->Configuracoes().WebService().SetOperacao(operacao);
        Leitor().SetHTTPResultCode(status);
        Leitor().SetRetWS(QString::fromUtf8(json));
        Leitor().SetEnvWS(QStringLiteral("{}"));
        Leitor().RetornoEnvio(0);
        return boleto->ListadeBoletos()[0].RetornoWeb();
    }

    // For list queries the results go to ListaConsultaRetornoWeb and not to a title. That list is
    // not emptied here, so a test that reads several lists must clear it in between. The filter
    // decides which entries are accepted.
    void LerLista(TDARoIndicadorSituacaoBoleto filtro, int status, const QByteArray& json)
    {
        boleto->ListadeBoletos().Clear();
        boleto->Configuracoes().WebService().SetOperacao(tpConsulta);
        boleto->Configuracoes().WebService().Filtro().SetindicadorSituacao(filtro);
        Leitor().SetHTTPResultCode(status);
        Leitor().SetRetWS(QString::fromUtf8(json));
        Leitor().RetornoEnvio(0);
    }

    bool leitorPronto = false;
    std::unique_ptr<TRetornoEnvio_Itau_API> leitorReal;
};

} // namespace

TEST_F(ItauRetorno, RegistrationReplyFillsTheSlip)
{
    // Several fields are empty on purpose to exercise the fallbacks: the payer's name comes from
    // nome_razao_social_pagador, the guarantor's from nome_fantasia, and the nosso número from the
    // title itself. The individual amounts use a decimal comma, "1,5" and "1234,5".
    const TDARoBoletoRetornoWS& r = LerTitulo(tpInclui, 200, R"({"data":{
        "dado_boleto":{"codigo_carteira":"109","valor_total_titulo":"00000000000123450","codigo_especie":"01",
          "data_emissao":"2025-02-20","descricao_instrumento_cobranca":"boleto_pix",
          "pagador":{"pessoa":{"nome_pessoa":"","nome_razao_social_pagador":"EMPRESA X",
             "tipo_pessoa":{"codigo_tipo_pessoa":"J","numero_cadastro_nacional_pessoa_juridica":"11222333000181"}},
             "endereco":{"nome_logradouro":"Rua A 10","nome_bairro":"Centro","nome_cidade":"Recife","sigla_UF":"PE","numero_CEP":"50000000"}},
          "sacador_avalista":{"numero_cadastro_pessoa_fisica":"12345678909","nome_pessoa":"","nome_fantasia":"AVAL"},
          "dados_individuais_boleto":[{"id_boleto_individual":"id-1","codigo_barras":"3419","numero_linha_digitavel":"34191.1",
             "numero_nosso_numero":"","data_vencimento":"2025-03-05","texto_seu_numero":"SN1","data_processamento":"2025-02-21",
             "uso_banco":"UB","valor_desconto":"1,5","valor_titulo":"1234,5","local_pagamento":"Pagável em qualquer banco",
             "texto_informacao_cliente_beneficiario":"Obrigado"}]},
        "dados_qrcode":{"emv":"000201EMV","txid":"TX1","location":"pix.itau/loc"}}})");
    const TDARoBoletoTituloRet& t = r.DadosRet().TituloRet();
    const TDARoBoletoIDBoleto& id = r.DadosRet().IDBoleto();
    EXPECT_EQ(r.HTTPResultCode(), 200);
    EXPECT_EQ(r.ListaRejeicao().Count(), 0);
    // The reply is kept in compact form: the line breaks and indentation of the text passed in are
    // gone, while the order of the members is the same.
    EXPECT_TRUE(r.JSON().startsWith(R"({"data":{"dado_boleto":{"codigo_carteira":"109",)"));
    EXPECT_EQ(t.Carteira(), "109");
    EXPECT_EQ(t.ValorDocumento(), Currency::fromCents(123450));
    EXPECT_EQ(t.DataDocumento(), DateDays::fromYmd(2025, 2, 20));
    // This field receives the instrument description of the reply, not a numeric channel code.
    EXPECT_EQ(t.CodigoCanalTituloCobranca(), "boleto_pix");
    EXPECT_EQ(t.Sacado().NomeSacado(), "EMPRESA X");
    EXPECT_EQ(t.Sacado().CNPJCPF(), "11222333000181");
    EXPECT_EQ(t.Sacado().Cidade(), "Recife");
    EXPECT_EQ(t.SacadoAvalista().NomeAvalista(), "AVAL");
    EXPECT_EQ(id.IDBoleto(), "id-1");
    EXPECT_EQ(id.NossoNum(), "00000123"); // the title's when the reply has none
    EXPECT_EQ(t.NossoNumero(), "00000123");
    EXPECT_EQ(t.Vencimento(), DateDays::fromYmd(2025, 3, 5));
    EXPECT_EQ(t.ValorDesconto(), Currency::fromCents(150));
    EXPECT_EQ(t.Mensagem(), QStringList{"Pagável em qualquer banco"});
    EXPECT_EQ(t.Informativo(), QStringList{"Obrigado"});
    EXPECT_EQ(t.EMV(), "000201EMV");
    EXPECT_EQ(t.TxId(), "TX1");
    EXPECT_EQ(t.URL(), "pix.itau/loc");
    // The title's PIX data is refreshed from the reply.
    EXPECT_EQ(boleto->ListadeBoletos()[0].QrCode().emv(), "000201EMV");
}

TEST_F(ItauRetorno, DetailReplyReadsOnlyTheLastVersionWithPayments)
{
    // The data array holds successive versions of the same slip. Only v3, the last, may leave
    // traces; the issue dates of v1 and v2 differ so that a mix-up would show.
    const TDARoBoletoRetornoWS& r = LerTitulo(tpConsultaDetalhe, 200, R"({"data":[
        {"id_boleto":"v1","dado_boleto":{"data_emissao":"2025-01-01"}},
        {"id_boleto":"v2","dado_boleto":{"data_emissao":"2025-01-02"}},
        {"id_boleto":"v3","dado_boleto":{"data_emissao":"2025-02-20","valor_abatimento":"2.5",
          "dados_individuais_boleto":[{"situacao_geral_boleto":"Paga","numero_nosso_numero":"00000123","valor_titulo":100}],
          "pagamentos_cobranca":[{"data_inclusao_pagamento":"2025-03-04 09:08:07","valor_pago_total_cobranca":"102.50",
             "valor_pago_multa_cobranca":"2.00","valor_pago_juro_cobranca":"0.50"}],
          "historico":[{"operacao":"Titulo Liquidado","data":"2025-03-05"}]}}]})");
    const TDARoBoletoTituloRet& t = r.DadosRet().TituloRet();
    EXPECT_EQ(r.DadosRet().IDBoleto().IDBoleto(), "v3");
    EXPECT_EQ(t.DataRegistro(), DateDays::fromYmd(2025, 2, 20));
    EXPECT_EQ(t.ValorAbatimento(), Currency{}); // read again from the payment (none there)
    EXPECT_EQ(t.EstadoTituloCobranca(), "Paga");
    // The code is derived from the status text: "Paga" is looked up and gives 06.
    EXPECT_EQ(t.CodigoEstadoTituloCobranca(), "06");
    EXPECT_EQ(t.ValorPago(), Currency::fromCents(10250));
    EXPECT_EQ(t.ValorMulta(), Currency::fromCents(200));
    EXPECT_EQ(t.ValorMoraJuros(), Currency::fromCents(50));
    // Other expenses are the sum of the fine and the interest, 2.00 + 0.50 = 2.50.
    EXPECT_EQ(t.ValorOutrasDespesas(), Currency::fromCents(250));
    // Date and time are separated here by a blank. The same moment fills both the processing and
    // the movement date.
    EXPECT_EQ(t.DataProcessamento().toDateTime(), QDateTime(QDate(2025, 3, 4), QTime(9, 8, 7)));
    EXPECT_EQ(t.DataMovimento().toDateTime(), QDateTime(QDate(2025, 3, 4), QTime(9, 8, 7)));
    // The credit date is taken from the "Titulo Liquidado" entry of the history, 5 March, and not
    // from the payment made a day earlier.
    EXPECT_EQ(t.DataCredito(), DateDays::fromYmd(2025, 3, 5));
}

TEST_F(ItauRetorno, UnreadablePaymentDateEndsTheReadingKeepingWhatWasRead)
{
    Leitor();
    boleto->Configuracoes().WebService().SetOperacao(tpConsultaDetalhe);
    Leitor().SetHTTPResultCode(200);
    // The empty payment date stops the reading, although LerData on its own takes an empty text as
    // no date. What comes before it, the identifier and the amount, is kept; the paid value and
    // the write-off reason are not reached.
    Leitor().SetRetWS(R"({"data":[{"id_boleto":"v1","dado_boleto":{"data_emissao":"2025-02-20",
        "dados_individuais_boleto":[{"situacao_geral_boleto":"Paga","valor_titulo":100}],
        "pagamentos_cobranca":[{"data_inclusao_pagamento":"","valor_pago_total_cobranca":"100.00"}],
        "baixa":{"motivo_baixa":"x"}}}]})");
    TDARoBoletoRetornoWS& r = boleto->ListadeBoletos()[0].RetornoWeb();
    // LerRetorno is called directly because its result shows that the reading was cut short. The
    // failure is reported as false and not as an exception.
    EXPECT_FALSE(Leitor().LerRetorno(r));
    EXPECT_EQ(r.DadosRet().IDBoleto().IDBoleto(), "v1");
    EXPECT_EQ(r.DadosRet().TituloRet().ValorDocumento(), Currency::fromCents(10000));
    EXPECT_TRUE(r.DadosRet().TituloRet().ValorPago() == Currency{});
    EXPECT_TRUE(r.DadosRet().TituloRet().Mensagem().isEmpty());
}

TEST_F(ItauRetorno, DetailReplyWithoutEntriesIsAnEmptyList)
{
    const TDARoBoletoRetornoWS& r = LerTitulo(tpConsultaDetalhe, 200, R"({"data":[]})");
    // A successful status with an empty array still has to tell the caller something, so a
    // rejection with code 00 is added.
    ASSERT_EQ(r.ListaRejeicao().Count(), 1);
    EXPECT_EQ(r.ListaRejeicao()[0].Codigo(), "00");
    EXPECT_EQ(r.ListaRejeicao()[0].Mensagem(), "Lista de retorno vazia!");
}

TEST_F(ItauRetorno, ErrorObjectAndErrorCodeBecomeRejections)
{
    const TDARoBoletoRetornoWS& r = LerTitulo(tpBaixa, 400, R"({"error":{"codigo":"E1","mensagem":"erro um"},
        "codigo":"0","codigo_erro":"33","mensagem_erro":"erro trinta e tres"})");
    // Two separate sources give one rejection each, the error object first and the codigo_erro
    // pair second. The top-level codigo "0" makes no rejection and goes to CodRetorno.
    ASSERT_EQ(r.ListaRejeicao().Count(), 2);
    EXPECT_EQ(r.ListaRejeicao()[0].Codigo(), "E1");
    EXPECT_EQ(r.ListaRejeicao()[1].Codigo(), "33");
    EXPECT_EQ(r.ListaRejeicao()[1].Mensagem(), "erro trinta e tres");
    EXPECT_EQ(r.CodRetorno(), "0");
}

TEST_F(ItauRetorno, EmptyListRepliesGetTheStatusRejection)
{
    struct Caso {
        int status;
        int rejeicoes;
        const char* mensagem;
    };
    // With an empty body the status alone decides. 503 and 401 have a text of their own, while 418
    // has none and yields no rejection.
    for (const Caso& c : {Caso{503, 1, "SERVIÇO INDISPONÍVEL. O servidor está impossibilitado de lidar com a requisição no momento. Tente mais tarde."},
                          Caso{401, 1, "Usuário não autenticado."}, Caso{418, 0, ""}}) {
        LerLista(isbNenhum, c.status, {});
        // One entry is added even when there is nothing to read, so the caller can still find the
        // status.
        ASSERT_EQ(boleto->ListaConsultaRetornoWeb().Count(), 1);
        const TDARoBoletoRetornoWS& r = boleto->ListaConsultaRetornoWeb().Last();
        EXPECT_EQ(r.HTTPResultCode(), c.status);
        // This must stop the test on a mismatch, since the lines below index the first rejection.
        ASSERT_EQ(r.ListaRejeicao().Count(), c.rejeicoes) << c.status;
        if (c.rejeicoes) {
            EXPECT_EQ(r.ListaRejeicao()[0].Codigo(), QString::number(c.status));
            EXPECT_EQ(r.ListaRejeicao()[0].Mensagem(), QString::fromUtf8(c.mensagem));
        }
        if (c.status == 503) {
            EXPECT_EQ(r.ListaRejeicao()[0].Versao(), "ERRO INTERNO ITAU");
            EXPECT_EQ(r.ListaRejeicao()[0].Ocorrencia(), "ERRO INTERNO nos servidores do Banco do Itaú.");
        }
        // The next round expects a count of one, and LerLista does not empty this list.
        boleto->ListaConsultaRetornoWeb().Clear();
    }
}

TEST_F(ItauRetorno, SlipListFillsOneEntryPerSlipWithPaging)
{
    LerLista(isbNenhum, 200, R"({"page":{"page":1,"total_pages":3},"data":[
        {"id_boleto":"a","dado_boleto":{"data_emissao":"2025-02-01","dados_individuais_boleto":[{"situacao_geral_boleto":"Em Aberto",
           "numero_nosso_numero":"1","valor_titulo":"10.5"}],"pagador":{"pessoa":{"nome_pessoa":"P1","tipo_pessoa":{"codigo_tipo_pessoa":"F",
           "numero_cadastro_pessoa_fisica":"123"}}}}},
        {"id_boleto":"b","dado_boleto":{"data_emissao":"2025-02-02","pagamentos_cobranca":[{"data_inclusao_pagamento":"2025-02-10",
           "valor_pago_total_cobranca":"20.00"}],"baixa":{"motivo_baixa":"BAIXA POR TER SIDO LIQUIDADO","data_inclusao_alteracao_baixa":"2025-02-11"}}}]})");
    const auto& lista = boleto->ListaConsultaRetornoWeb();
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_TRUE(lista[0].indicadorContinuidade());
    // Page 1 of 3 leaves pages to fetch, so the next index is 1 + 1 = 2.
    EXPECT_EQ(lista[0].proximoIndice(), 2);
    EXPECT_EQ(lista[0].DadosRet().IDBoleto().IDBoleto(), "a");
    // In this reply the amount "10.5" has a decimal point and must be read as 10.50.
    EXPECT_EQ(lista[0].DadosRet().TituloRet().ValorDocumento(), Currency::fromCents(1050));
    EXPECT_EQ(lista[0].DadosRet().TituloRet().CodigoEstadoTituloCobranca(), "01");
    EXPECT_EQ(lista[0].DadosRet().TituloRet().Sacado().CNPJCPF(), "123");
    EXPECT_EQ(lista[1].DadosRet().IDBoleto().IDBoleto(), "b");
    EXPECT_EQ(lista[1].DadosRet().TituloRet().ValorPago(), Currency::fromCents(2000));
    EXPECT_EQ(lista[1].DadosRet().TituloRet().DataBaixa(), DateDays::fromYmd(2025, 2, 11));
    // Slip "b" has no status text. Its code comes from the write-off reason, which says it was
    // written off because it was settled, and gives 10.
    EXPECT_EQ(lista[1].DadosRet().TituloRet().CodigoEstadoTituloCobranca(), "10");
}

TEST_F(ItauRetorno, MovementsAreFilteredByStatus)
{
    // The first status is a lowercase "l" and must be recognised like "L". The fee is negative in
    // the reply, and the operations are told apart by their description.
    const QByteArray movimentos = R"({"pagination":{"page":0,"total_pages":2},"data":[
        {"codigo_status":"l","nosso_numero":"00000123","seu_numero":"S1","pagador":"PAGADOR UM","data_vencimento":"2025-03-05",
         "valor_titulo":"100.00","data_movimentacao":"2025-03-06","data_inclusao_titulo_cobranca":"2025-02-20",
         "operacoes_cobranca":[{"descricao":"Tarifa de cobrança","valor":"-2.50"},{"descricao":"JUROS","valor":"1.00"}],
         "valor_liquido_lancado":"98.50"},
        {"codigo_status":"BA","nosso_numero":"00000124","valor_titulo":"50.00"}]})";
    LerLista(isbBaixado, 200, movimentos);
    const auto& lista = boleto->ListaConsultaRetornoWeb();
    ASSERT_EQ(lista.Count(), 2);
    const TDARoBoletoTituloRet& t = lista[0].DadosRet().TituloRet();
    EXPECT_TRUE(lista[0].indicadorContinuidade());
    // Page 0 of 2 is the first page here, so the next index is 1.
    EXPECT_EQ(lista[0].proximoIndice(), 1);
    EXPECT_EQ(t.EstadoTituloCobranca(), "Liquidado");
    EXPECT_EQ(t.CodigoEstadoTituloCobranca(), "06");
    EXPECT_EQ(t.Sacado().NomeSacado(), "PAGADOR UM");
    // The fee is stored without its sign: "-2.50" becomes 2.50.
    EXPECT_EQ(t.ValorTarifa(), Currency::fromCents(250));
    EXPECT_EQ(t.ValorMoraJuros(), Currency::fromCents(100));
    EXPECT_EQ(t.ValorRecebido(), Currency::fromCents(9850));
    // The paid value adds up both ways: 100.00 plus 1.00 of interest, or the net 98.50 plus the
    // fee of 2.50, gives 101.00.
    EXPECT_EQ(t.ValorPago(), Currency::fromCents(10100));
    // The date of the movement, 6 March, counts as the credit date, while the registration date
    // comes from the inclusion date of the slip.
    EXPECT_EQ(t.DataCredito(), DateDays::fromYmd(2025, 3, 6));
    EXPECT_EQ(t.DataRegistro(), DateDays::fromYmd(2025, 2, 20));
    EXPECT_EQ(lista[1].DadosRet().TituloRet().EstadoTituloCobranca(), "Baixa Para Acerto");

    // Cancelled without PIX accepts only write-offs: a settled slip is no entry.
    boleto->ListaConsultaRetornoWeb().Clear();
    LerLista(isbCancelado, 200, R"({"data":[{"codigo_status":"L","nosso_numero":"1"}]})");
    // The one entry is not the settled slip but the carrier of the "empty list" rejection, which
    // is why its identifier must be empty.
    ASSERT_EQ(boleto->ListaConsultaRetornoWeb().Count(), 1);
    const auto& r = boleto->ListaConsultaRetornoWeb()[0];
    ASSERT_EQ(r.ListaRejeicao().Count(), 1);
    EXPECT_EQ(r.ListaRejeicao()[0].Mensagem(), "Lista de retorno vazia!");
    EXPECT_TRUE(r.DadosRet().IDBoleto().IDBoleto().isEmpty());
}

TEST_F(ItauRetorno, MovementErrorsBecomeRejections)
{
    LerLista(isbBaixado, 400, R"({"messages":[{"codigo":"M1","mensagem":"msg","campos":[{"codigo":"C1","mensagem":"campo"}]}],
        "codigo":"400","mensagem":"Requisição inválida","campos":[{"campo":"data","mensagem":"obrigatório","valor":""}]})");
    const auto& r = boleto->ListaConsultaRetornoWeb()[0];
    // The order is fixed: the message M1, its field C1, the top-level error 400, and last the
    // field that belongs to that error.
    ASSERT_EQ(r.ListaRejeicao().Count(), 4);
    EXPECT_EQ(r.ListaRejeicao()[1].Codigo(), "C1");
    EXPECT_EQ(r.ListaRejeicao()[2].Codigo(), "400");
    // A field without a code is turned into one sentence made of its name, message and value. The
    // value is empty here, so the text ends in a blank.
    EXPECT_EQ(r.ListaRejeicao()[3].Mensagem(), "Campo: data, Mensagem obrigatório, Valor ");
    EXPECT_EQ(r.MsgRetorno(), "Requisição inválida");
}

TEST(ItauConversoes, TablesAndValueReaders)
{
    using R = TRetornoEnvio_Itau_API;
    // Full descriptions and short status codes go through the same lookup, and case does not
    // matter: "lc" and "PAGA" both give 06. Unknown text gives 99.
    for (const auto& [texto, codigo] : std::vector<std::pair<QString, QString>>{
             {"em aberto", "01"}, {"E", "01"}, {"Aguardando Pagamento", "02"}, {"PAGA", "06"}, {"lc", "06"},
             {"BL", "10"}, {"Pagamento Devolvido", "08"}, {"EA", "99"}, {"TM", "29"}, {"BC", "32"}, {"TS", "34"},
             {"Baixada", "09"}, {"outro", "99"}})
        EXPECT_EQ(R::CodigoSituacaoTitulo(texto), codigo) << texto.toStdString();
    EXPECT_EQ(R::DescricaoSituacaoTitulo("LC"), "Liquidado em Cartório");
    // Unlike the code lookup, this one is case-sensitive, so a caller must convert to uppercase
    // first or get an empty text.
    EXPECT_EQ(R::DescricaoSituacaoTitulo("l"), "");
    EXPECT_EQ(R::NumeroTexto("12,5"), Currency::fromCents(1250));
    // By default the decimal sign is the comma, and a text with a point gives zero. The second
    // argument makes the point acceptable.
    EXPECT_EQ(R::NumeroTexto("12.5"), Currency{});
    EXPECT_EQ(R::NumeroTexto("12.5", true), Currency::fromCents(1250));
    // Text that is no number gives zero and raises nothing.
    EXPECT_EQ(R::NumeroTexto("abc", true), Currency{});
    EXPECT_EQ(R::LerData("2025-03-05"), DateDays::fromYmd(2025, 3, 5));
    EXPECT_EQ(R::LerData(""), DateDays{});
    // An empty text and a date of zeros both mean "no date", whereas a date in another layout
    // raises an exception.
    EXPECT_EQ(R::LerData("0000-00-00"), DateDays{});
    EXPECT_THROW(R::LerData("05/03/2025"), std::exception);
    // The digits after the point are taken as a count of milliseconds, so ".3" is 3 ms and not 300
    // ms.
    EXPECT_EQ(R::LerDataHora("2025-03-05T10:11:12.3"), DateDays::fromDateTime(QDateTime(QDate(2025, 3, 5), QTime(10, 11, 12, 3))));
    EXPECT_EQ(R::LerDataHora("2025-03-05"), DateDays::fromYmd(2025, 3, 5));
    EXPECT_THROW(R::LerDataHora("2025-xx-05"), std::exception);
    // LerDataSimples gives no date for a day that does not exist, such as 30 February.
    EXPECT_EQ(R::LerDataSimples("2025-02-30"), DateDays{});
}

// Page numbers at the ends of the 64-bit range, or beyond it as JSON numbers,
// end the listing or go on without overflowing (total_pages - page).
TEST_F(ItauRetorno, PagingWithExtremeNumbersNeverOverflows)
{
    // proximo is an int, and 0 stands for no next page. The next index is page + 1: after page
    // 2147483647 it would exceed the int range, so the listing ends although more pages are
    // announced. A number that is not a 64-bit integer counts as 0, so page 1e300 of 3 continues
    // at 1, and page 1 of 1e300 stops.
    struct Caso {
        const char* page;
        const char* total;
        bool continua;
        int proximo;
    } casos[] = {
        {"1", "3", true, 2},
        {"3", "3", false, 0},
        {"-9223372036854775808", "9223372036854775807", false, 0}, // the next index would not fit
        {"9223372036854775807", "-9223372036854775808", false, 0},
        {"1", "9223372036854775807", true, 2},
        {"2147483647", "9223372036854775807", false, 0},   // the next index would not fit
        {"1e300", "3", true, 1},                           // no 64-bit number: page 0
        {"1", "1e300", false, 0},
        {"-1e300", "3", true, 1},
    };
    for (const Caso& c : casos) {
        // The numbers are pasted in as text so that the JSON parser sees exactly these digits,
        // which a C++ number might already have rounded.
        const QByteArray json = QByteArray(R"({"page":{"page":)") + c.page + R"(,"total_pages":)" + c.total +
                                R"(},"data":[{"id_boleto":"a","dado_boleto":{"data_emissao":"2025-02-01"}}]})";
        LerLista(isbNenhum, 200, json);
        const auto& lista = boleto->ListaConsultaRetornoWeb();
        ASSERT_EQ(lista.Count(), 1) << c.page;
        EXPECT_EQ(lista[0].indicadorContinuidade(), c.continua) << c.page << " / " << c.total;
        EXPECT_EQ(lista[0].proximoIndice(), c.proximo) << c.page << " / " << c.total;
        boleto->ListaConsultaRetornoWeb().Clear();
    }
    // Movements count pages from 0.
    LerLista(isbNenhum, 200, R"({"pagination":{"page":-9223372036854775808,"total_pages":9223372036854775807},"data":[]})");
    // Only the end of the reading is checked here: with the extreme values and no data, at least
    // one entry must still be there.
    ASSERT_GE(boleto->ListaConsultaRetornoWeb().Count(), 1);
}
