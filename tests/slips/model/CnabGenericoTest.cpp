// Shared CNAB 240 pieces: segment U reading in both of its forms, segment T
// fields and reasons, segment Q payer and guarantor, and the common
// rejection reasons under a bank's own rows.
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoMotivosRejeicao240.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

#include <gtest/gtest.h>

using namespace orlavo;

namespace {

// A 240-position line with `valor` written from position `de`.
QString Linha240(std::initializer_list<std::pair<int, const char*>> campos)
{
    QString texto(240, u' ');
    for (const auto& [de, valor] : campos) {
        // Converted before measuring, so that an accented letter takes one position and not the
        // two bytes it has in UTF-8.
        const QString v = QString::fromUtf8(valor);
        // The positions given are one-based. The line stays at 240 characters as long as no value
        // runs past its end.
        texto.replace(de - 1, v.size(), v);
    }
    return texto;
}

Currency Reais(const char* texto) { return Currency::parseOr0(texto); }

// A segment U shared by the tests below. Each amount is different, so two swapped fields would
// show up. They are in cents: 78 holds 100,00 and 93 holds 99,00. The credit date at 146 is all
// zeros on purpose.
const QString kSegmentoU = Linha240({{18, "000000000000150"}, {33, "000000000000200"}, {48, "000000000000300"},
                                     {63, "000000000000010"}, {78, "000000000010000"}, {93, "000000000009900"},
                                     {108, "000000000000050"}, {123, "000000000000060"}, {138, "05032025"},
                                     {146, "00000000"}});

} // namespace

TEST(CnabGenerico, SegmentoUValoresPorForma)
{
    TDARoBoleto boleto;
    // Both references are used after the second title is added, so the list must keep its titles
    // at fixed addresses.
    TDARoTitulo& padrao = boleto.CriarTituloNaLista();
    TDARoTitulo& soRecebido = boleto.CriarTituloNaLista();
    const LinhaRetorno u(kSegmentoU);
    LerValoresSegmentoU(u, padrao, TDARoValorPagoSegmentoU::PagoERecebido);
    LerValoresSegmentoU(u, soRecebido, TDARoValorPagoSegmentoU::SoRecebido);

    // The form affects only the amounts paid and received; the other fields must come out the same
    // in both titles.
    for (const TDARoTitulo* t : {&padrao, &soRecebido}) {
        EXPECT_EQ(t->ValorMoraJuros(), Reais("1,50"));
        EXPECT_EQ(t->ValorDesconto(), Reais("2,00"));
        EXPECT_EQ(t->ValorAbatimento(), Reais("3,00"));
        EXPECT_EQ(t->ValorIOF(), Reais("0,10"));
        EXPECT_EQ(t->ValorOutrasDespesas(), Reais("0,50"));
        EXPECT_EQ(t->ValorOutrosCreditos(), Reais("0,60"));
    }
    EXPECT_EQ(padrao.ValorPago(), Reais("100,00"));
    // This form reads the received amount from its own field at 93, while SoRecebido uses the one
    // at 78 for both, hence 100,00 below.
    EXPECT_EQ(padrao.ValorRecebido(), Reais("99,00"));
    // 78-92 is the amount paid under either form.
    EXPECT_EQ(soRecebido.ValorPago(), Reais("100,00"));
    EXPECT_EQ(soRecebido.ValorRecebido(), Reais("100,00"));
}

TEST(CnabGenerico, SegmentoUDatasZeradasSoSubstituemComSempre)
{
    TDARoBoleto boleto;
    TDARoTitulo& seInformadas = boleto.CriarTituloNaLista();
    TDARoTitulo& sempre = boleto.CriarTituloNaLista();
    const DateDays antes = DateDays::fromYmd(2025, 1, 2);
    // An earlier credit date is needed to tell the modes apart; on a new title, keeping and
    // clearing would both leave it unset.
    for (TDARoTitulo* t : {&seInformadas, &sempre})
        t->SetDataCredito(antes);
    const LinhaRetorno u(kSegmentoU);
    LerDatasSegmentoU(u, seInformadas, TDARoDatasSegmentoU::SeInformadas);
    LerDatasSegmentoU(u, sempre, TDARoDatasSegmentoU::Sempre);

    EXPECT_EQ(seInformadas.DataOcorrencia(), DateDays::fromYmd(2025, 3, 5));
    EXPECT_EQ(sempre.DataOcorrencia(), DateDays::fromYmd(2025, 3, 5));
    EXPECT_EQ(seInformadas.DataCredito(), antes); // "00000000" leaves it
    // Sempre writes the zero date as well, which erases the earlier one.
    EXPECT_EQ(sempre.DataCredito(), DateDays());
}

TEST(CnabGenerico, SegmentoTCamposEMotivosAlinhados)
{
    TDARoBoleto boleto;
    TDARoTitulo& t = boleto.CriarTituloNaLista();
    // The reasons at 214 split into A1, blank, 03 and 00.
    const LinhaRetorno linha(Linha240({{58, "7"}, {59, "DOC123"}, {74, "00000000"}, {82, "000000000012345"},
                                       {106, "SEU-1"}, {199, "000000000000250"}, {214, "A1  0300"}}));
    LerCamposSegmentoT(linha, t);
    // Putting the code into its text makes the pairing visible: skipping the blank must leave each
    // description beside its own code.
    LerMotivosSegmentoT(linha, t, [](const QString& motivo) { return QStringLiteral("texto ") + motivo; });

    EXPECT_EQ(t.Carteira(), QStringLiteral("7"));
    EXPECT_EQ(t.NumeroDocumento().trimmed(), QStringLiteral("DOC123"));
    EXPECT_EQ(t.Vencimento(), DateDays()); // zero due date left unset
    EXPECT_EQ(t.ValorDocumento(), Reais("123,45"));
    EXPECT_EQ(t.SeuNumero().trimmed(), QStringLiteral("SEU-1"));
    EXPECT_EQ(t.ValorDespesaCobranca(), Reais("2,50"));
    // Blank codes are skipped, "00" is kept.
    EXPECT_EQ(t.MotivoRejeicaoComando(), (QStringList{"A1", "03", "00"}));
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando(), (QStringList{"texto A1", "texto 03", "texto 00"}));
}

TEST(CnabGenerico, SegmentoQPagadorEAvalista)
{
    TDARoBoleto boleto;
    TDARoTitulo& t = boleto.CriarTituloNaLista();
    TDARoSacado& s = t.Sacado();
    s.SetPessoa(pJuridica);
    s.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
    s.SetNomeSacado(QStringLiteral("PAGADOR LTDA"));
    s.SetLogradouro(QStringLiteral("RUA A"));
    s.SetNumero(QStringLiteral("10"));
    s.SetComplemento(QStringLiteral("SALA 2"));
    s.SetBairro(QStringLiteral("CENTRO"));
    s.SetCEP(QStringLiteral("01001-000"));
    s.SetCidade(QStringLiteral("SAO PAULO"));
    s.SetUF(QStringLiteral("SP"));
    s.SacadoAvalista().SetCNPJCPF(QStringLiteral("123.456.789-09"));
    s.SacadoAvalista().SetNomeAvalista(QStringLiteral("AVALISTA"));

    Registro q(240);
    // The calls follow the line from left to right and together cover it: blanks to 17, payer 18
    // to 153, guarantor 154 to 209, blanks to 240.
    q.brancos(1, 17);
    EscreverPagadorSegmentoQ(q, s, EnderecoSegmentoQ(s));
    EscreverAvalistaSegmentoQ(q, QStringLiteral("1"), s.SacadoAvalista());
    q.brancos(210, 240);
    const QString linha = q.fechar();
    const auto pos = [&](int de, int ate) { return linha.mid(de - 1, ate - de + 1); };

    ASSERT_EQ(linha.size(), 240);
    // Kind 2 for a company, then the number without punctuation in fifteen digits, so the fourteen
    // of a CNPJ gain one leading zero.
    EXPECT_EQ(pos(18, 33), QStringLiteral("2011222333000181"));
    EXPECT_EQ(pos(34, 73).trimmed(), QStringLiteral("PAGADOR LTDA"));
    // Street, number and complement are joined with single spaces into one field of forty.
    EXPECT_EQ(pos(74, 113).trimmed(), QStringLiteral("RUA A 10 SALA 2"));
    EXPECT_EQ(pos(114, 128).trimmed(), QStringLiteral("CENTRO"));
    EXPECT_EQ(pos(129, 136), QStringLiteral("01001000"));
    // The city fills fifteen positions and the state the last two: 9 letters and spaces, 6 blanks,
    // then SP.
    EXPECT_EQ(pos(137, 153), QStringLiteral("SAO PAULO      SP"));
    // The kind is the text passed by the caller; the eleven digits of the CPF are filled with four
    // zeros to fifteen.
    EXPECT_EQ(pos(154, 169), QStringLiteral("1000012345678909"));
    EXPECT_EQ(pos(170, 209).trimmed(), QStringLiteral("AVALISTA"));
}

TEST(CnabGenerico, MotivoDoBancoAntesDoComum)
{
    // Code 02 shares its number with the common rows and 81 does not. The rows hold text, so the
    // number 2 must be matched to "02".
    static constexpr CodigoDescricao kProprias[] = {{"02", "Texto do banco"}, {"81", "Só do banco"}};
    struct Caso {
        int codigo;
        const char* esperado;
    };
    const Caso casos[] = {
        {2, "Texto do banco"},             // the bank's wording wins
        {81, "Só do banco"},               // a row only the bank has
        {1, "Código do Banco Inválido"},   // a common row
        {3, "Código do Segmento Inválido"},
        {150, "padrão"},                   // listed by neither
    };
    for (const auto& c : casos)
        EXPECT_EQ(MotivoRejeicaoPadrao240(kProprias, c.codigo, QStringLiteral("padrão")), QString::fromUtf8(c.esperado))
            << c.codigo;
}

namespace {

// A 400-position line with the fields written from their positions.
QString Linha400(std::initializer_list<std::pair<int, const char*>> campos)
{
    // Blanks everywhere else matter: a field that a case does not write is read as empty.
    QString texto(400, u' ');
    for (const auto& [de, valor] : campos) {
        const QString v = QString::fromUtf8(valor);
        texto.replace(de - 1, v.size(), v);
    }
    return texto;
}

} // namespace

TEST(CnabGenerico, CincoMotivos400)
{
    // The ten characters of motivos are five codes of two; codigos and textos list, in the same
    // order, what must remain of them.
    struct Caso {
        int ocorrencia;
        const char* motivos; // 319-328
        QStringList codigos;
        QStringList textos;
    };
    // Traced for occurrence 3: 0000480000 is 00, 00, 48, 00, 00, so the first 00 stays as "Sem
    // Motivo", 48 stays and the other zeros go. In 1600000017 the first code is not zero, so only
    // 16 and 17 remain. A blank first code is recorded as 00.
    const Caso casos[] = {
        // The first reason of these occurrences is always kept with its text.
        {6, "00        ", {"00"}, {"T00"}},
        {2, "  15      ", {"00", "15"}, {"T00", "T15"}},
        // Of the others a zero first reason is "Sem Motivo"; zeros after it are left out.
        {3, "0000480000", {"00", "48"}, {"Sem Motivo", "T48"}},
        {3, "1600000017", {"16", "17"}, {"T16", "T17"}},
        {14, "          ", {"00"}, {"Sem Motivo"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.motivos);
        TDARoBoleto boleto;
        TDARoTitulo& t = boleto.CriarTituloNaLista();
        // The letter A is present in each line to show that these occurrences pay no attention to
        // it.
        const LinhaRetorno linha(Linha400({{295, "A"}, {319, c.motivos}}));
        // The constant selects the occurrences whose first reason is kept with its own text; 6 and
        // 2 behave so here, 3 and 14 do not.
        LerCincoMotivos400(linha, c.ocorrencia, kPrimeiroMotivoSempre400, t,
                           [](const QString& m) { return QStringLiteral("T") + m; });
        EXPECT_EQ(t.MotivoRejeicaoComando(), c.codigos);
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando(), c.textos);
    }
    // Occurrence 19: the acceptance letter at 295.
    TDARoBoleto boleto;
    TDARoTitulo& aceito = boleto.CriarTituloNaLista();
    // The 15 at 319 must be ignored for this occurrence. The lookup returns nothing, so the
    // expected text can only come from the letter.
    LerCincoMotivos400(LinhaRetorno(Linha400({{295, "A"}, {319, "15"}})), 19, kPrimeiroMotivoSempre400, aceito,
                       [](const QString&) { return QString(); });
    EXPECT_EQ(aceito.MotivoRejeicaoComando(), QStringList{"A"});
    EXPECT_EQ(aceito.DescricaoMotivoRejeicaoComando(), QStringList{"A - Aceito"});
    TDARoTitulo& desprezado = boleto.CriarTituloNaLista();
    // A letter other than A counts as discarded.
    LerCincoMotivos400(LinhaRetorno(Linha400({{295, "X"}})), 19, kPrimeiroMotivoSempre400, desprezado,
                       [](const QString&) { return QString(); });
    EXPECT_EQ(desprezado.DescricaoMotivoRejeicaoComando(), QStringList{"D - Desprezado"});
}

TEST(CnabGenerico, MensagemDeRetornoDeOutroBanco)
{
    const QString arquivo = QStringLiteral("ret.txt");
    // Without a wording argument the file name and the text are joined with no space. The forms
    // below add a space, quotes or a line break, and the comparison is exact.
    EXPECT_EQ(MensagemRetornoOutroBanco(arquivo, QStringLiteral("HSBC")),
              QString::fromUtf8("ret.txtnão é um arquivo de retorno do HSBC"));
    EXPECT_EQ(MensagemRetornoOutroBanco(arquivo, QStringLiteral("Banco Daycoval"), TDARoRedacaoOutroBanco::Espacado),
              QString::fromUtf8("ret.txt não é um arquivo de retorno do Banco Daycoval"));
    EXPECT_EQ(MensagemRetornoOutroBanco(arquivo, QStringLiteral("SICREDI"), TDARoRedacaoOutroBanco::EntreAspas),
              QString::fromUtf8("\"ret.txt\" não é um arquivo de retorno do(a) SICREDI"));
    EXPECT_EQ(MensagemRetornoOutroBanco(arquivo, QStringLiteral("Banco ABC Brasil"),
                                        TDARoRedacaoOutroBanco::BancoNaLinhaSeguinte),
              QString::fromUtf8("ret.txt não é um arquivo de retorno do banco\r\nBanco ABC Brasil"));
}

TEST(CnabGenerico, InteiroEstritoNomeiaLinhaECampo)
{
    // One field holds a letter between digits, which must be refused; the other has a leading
    // blank, which even the strict reading accepts as 6.
    const LinhaRetorno linha(Linha400({{77, "0X9"}, {109, " 06"}}));
    EXPECT_EQ(InteiroEstrito(linha, 2, 109, 111, QStringLiteral("Ocorrência")), 6);
    try {
        // The line number and field name serve the message: the 3 passed here is the "Linha 3"
        // expected below, not a position in the text.
        InteiroEstrito(linha, 3, 77, 79, QStringLiteral("Código do banco"));
        FAIL();
    } catch (const EDARoBoleto& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Linha 3, campo Código do banco (posições 77 a 79): "
                                                 "'0X9' não é um número inteiro válido"));
    }
    // Lenient: the line's own reading gives the default.
    EXPECT_EQ(linha.inteiro(77, 79, -1), -1);
}
