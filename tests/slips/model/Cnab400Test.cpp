// Generic CNAB 400 records and return reader of the strategy base, exercised
// through the plain base strategy (bank 000).
#include "platform/Cp1252.h"
#include "platform/SlipText.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoExcecao.h"
#include "slips/model/DARoTitulo.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace orlavo;

namespace {

// Both positions are one-based and inclusive, as in CNAB layouts: 77 to 79 becomes mid(76, 3).
QString Pos(const QString& linha, int de, int ate) { return linha.mid(de - 1, ate - de + 1); }

// A line of blanks filled at given positions.
struct Linha {
    QString texto;
    explicit Linha(int largura) : texto(largura, u' ') {}
    // Overwrites from a one-based position and returns the line so that calls chain. The value is
    // not padded, and the line keeps its length only while the value ends inside it; a later call
    // wins where two overlap.
    Linha& em(int de, const QString& valor)
    {
        texto.replace(de - 1, valor.size(), valor);
        return *this;
    }
};

// A component on the base strategy whose assignor agrees with header() and detalhe(). Changing the
// code, agency, account or CNPJ in one place only would make the return reader refuse the file.
struct Boleto400 {
    TDARoBoleto boleto;
    Boleto400()
    {
        TDARoCedente& c = boleto.Cedente();
        c.SetNome("Tovaldine Alimentos");
        c.SetCNPJCPF("11222333000181");
        c.SetCodigoCedente("123");
        c.SetAgencia("0057");
        c.SetAgenciaDigito("1");
        c.SetConta("12345");
        c.SetContaDigito("7");
        boleto.SetNomeArqRemessa("r.rem");
    }
    TDARoBancoClass& banco() { return boleto.Banco().BancoClass(); }
    // Generates into memory and decodes the bytes as CP1252 before splitting them, so the
    // positions count characters. An exception from the component passes through to the test.
    QStringList remessa(int numero)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        boleto.GerarRemessaStream(numero, buffer);
        return SplitLines(FromCp1252(buffer.data()));
    }
    // A header the reader accepts: company code 123 filled with zeros to twenty digits, and bank
    // 000. Dates are ddmmyy; 150325 is read as the file date, 00012 as the file number and 170325
    // as the credit date.
    QString header() const
    {
        return Linha(400)
            .em(1, "02RETORNO01COBRANCA")
            .em(27, PadLeft("123", 20, u'0'))
            .em(47, "TOVALDINE ALIMENTOS")
            .em(77, "000")
            .em(95, "150325")
            .em(109, "00012")
            .em(380, "170325")
            .texto;
    }
    // Builds a detail line in which only the occurrence varies. Amounts are in cents, so
    // 0000000012345 is 123,45. The letter at 295 and the reasons from 319 stay blank for the
    // caller to fill in on the returned copy.
    Linha detalhe(const QString& ocorrencia) const
    {
        Linha l(400);
        l.em(1, "102" + QString("11222333000181")).em(26, "0057").em(30, "0000012345").em(40, "7");
        l.em(109, ocorrencia).em(111, "160325").em(117, "DOC0000001").em(147, "100325");
        l.em(153, "0000000012345").em(254, "0000000012000").em(71, "0000000123");
        return l;
    }
    void ler(const QStringList& linhas)
    {
        QBuffer buffer;
        // The data must be set before opening, because QBuffer ignores setData while it is open.
        buffer.setData(WriteCp1252Lines(linhas));
        buffer.open(QIODevice::ReadOnly);
        boleto.LerRetorno(&buffer);
    }
};

const QString kTrailer = Linha(400).em(1, "9").texto;

// Fault mended: the base writes no detail record, so its remittance is
// refused; its header and trailer are checked through their own operations.
TEST(Cnab400, BaseEscreveSoCabecalhoETrailer_CorrigidoRemessaRecusada)
{
    Boleto400 b;
    // Fixes the date so that position 95 is predictable: 050325.
    b.boleto.SetDataArquivo(DateDays::fromYmd(2025, 3, 5));
    b.boleto.CriarTituloNaLista();
    b.boleto.CriarTituloNaLista();
    EXPECT_THROW(b.remessa(5), EDARoBoleto);
    TDARoBancoClass& banco = b.boleto.Banco().BancoClass();
    // Both operations append to this one list, and the trailer numbers itself from it: it finds
    // one record and writes 000002.
    QStringList l;
    banco.GerarRegistroHeader400(5, l);
    banco.GerarRegistroTrailler400(l);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].size(), 400);
    EXPECT_EQ(Pos(l[0], 1, 26), "01REMESSA01COBRANCA       ");
    EXPECT_EQ(Pos(l[0], 27, 46), "00000000000000000123");
    EXPECT_EQ(Pos(l[0], 47, 76), PadRight("TOVALDINE ALIMENTOS", 30));
    EXPECT_EQ(Pos(l[0], 77, 79), "000");
    EXPECT_EQ(Pos(l[0], 95, 100), "050325");
    EXPECT_EQ(Pos(l[0], 101, 117), QString(10, u' ') + "0000005");
    EXPECT_EQ(Pos(l[0], 395, 400), "000001");
    // 1 + 393 + 6 characters make up the 400.
    EXPECT_EQ(l[1], "9" + QString(393, u' ') + "000002");
}

TEST(Cnab400, RegistroDeMensagens)
{
    Boleto400 b;
    TDARoTitulo& t = b.boleto.CriarTituloNaLista();
    t.Mensagem() << "primeira";
    // The first message has no place in this record, so a title with only that one yields an empty
    // text.
    EXPECT_EQ(b.banco().MontaInstrucoesCNAB400(t, 3), "");

    t.SetCarteira("9");
    t.SetNossoNumero("123");
    t.Mensagem() << QString::fromUtf8("Atenção") << "linha 3";
    // The argument is the number of the record before this one: 3 leads to 000004 at the end.
    const QString r = b.banco().MontaInstrucoesCNAB400(t, 3);
    // 10 digits of nosso número give one character less than 400.
    ASSERT_EQ(r.size(), 399);
    // The accents are removed and the second message is filled up to 80 characters after the
    // record type 2.
    EXPECT_EQ(Pos(r, 1, 81), "2" + PadRight("Atencao", 80));
    EXPECT_EQ(Pos(r, 82, 161), PadRight("linha 3", 80));
    // Room for two further messages, left blank because the title has three in all.
    EXPECT_EQ(Pos(r, 162, 321), QString(160, u' '));
    EXPECT_EQ(Pos(r, 322, 366), QString(38, u'0') + QString(7, u' '));
    // Carteira in three digits, agency in five, account in seven and then its check digit: 3 + 5 +
    // 7 + 1 = 16 characters.
    EXPECT_EQ(Pos(r, 367, 382), "009" + QString("00057") + "0012345" + "7");
    EXPECT_EQ(Pos(r, 383, 392), "0000000123");
    EXPECT_EQ(r.right(6), "000004");
}

TEST(Cnab400, EspecieDoDocumento)
{
    Boleto400 b;
    TDARoTitulo& t = b.boleto.CriarTituloNaLista();
    // Each row has the kind as set and the code expected in either layout. An unknown kind comes
    // back as written in the 400 layout but becomes 99 in the 240 one; "dm" giving 01 shows that
    // case is ignored.
    struct { const char* especie; const char* c400; const char* c240; } casos[] = {
        {"dm", "01", "02"}, {"REC", "05", "99"}, {"BDP", "32", "99"}, {"XYZ", "XYZ", "99"},
        {"dmi", "dmi", "03"}, {"CPR", "CPR", "25"}, {"NS", "03", "16"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.especie);
        t.SetEspecieDoc(c.especie);
        // The bare c400 is the layout value, while c.c400 is the expected code of the row.
        b.boleto.SetLayoutRemessa(c400);
        EXPECT_EQ(b.banco().DefineEspecieDoc(t), c.c400);
        b.boleto.SetLayoutRemessa(c240);
        EXPECT_EQ(b.banco().DefineEspecieDoc(t), c.c240);
    }
}

// Changes nothing but the remittance code, to reach the branch of DefineInstrucoesRemessa that
// depends on 31.
struct Banco31 : TDARoBancoClass {
    using TDARoBancoClass::TDARoBancoClass;
    QString TipoOcorrenciaToCodRemessa(TDARoTipoOcorrencia) override { return QStringLiteral("31"); }
};

TEST(Cnab400, CampoDeInstrucoes)
{
    Boleto400 b;
    TDARoTitulo& t = b.boleto.CriarTituloNaLista();
    t.SetVencimento(DateDays::fromYmd(2025, 3, 10));
    t.SetInstrucao1("1");
    t.SetInstrucao2("2");
    // Without a write-off or protest date the two instructions are simply written with two digits
    // each.
    EXPECT_EQ(b.banco().DefineInstrucoesRemessa(t), "0102");
    // The write-off date falls three days after the due date, and those days now fill the last two
    // digits: 13 - 10 = 03.
    t.SetDataBaixa(DateDays::fromYmd(2025, 3, 13));
    EXPECT_EQ(b.banco().DefineInstrucoesRemessa(t), "0203");
    Banco31 alteracoes(b.boleto.Banco());
    // Under code 31 the same title, with a write-off date but no protest date, gives 9999.
    EXPECT_EQ(alteracoes.DefineInstrucoesRemessa(t), "9999");
    // The protest date takes over from the write-off date still set: 15 - 10 = 05 days. A blank
    // first instruction becomes 06 and a given one is kept, and code 31 no longer gives 9999.
    t.SetDataProtesto(DateDays::fromYmd(2025, 3, 15));
    t.SetInstrucao1("");
    EXPECT_EQ(b.banco().DefineInstrucoesRemessa(t), "0605");
    t.SetInstrucao1("9");
    EXPECT_EQ(b.banco().DefineInstrucoesRemessa(t), "0905");
    EXPECT_EQ(alteracoes.DefineInstrucoesRemessa(t), "0905");
}

TEST(Cnab400, NomeDoArquivoDeRemessa)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    Boleto400 b;
    b.boleto.SetDirArqRemessa(pasta.path());
    // The name must be empty for one to be worked out; a name that is set, as at the end of this
    // test, is used without a sequence.
    b.boleto.SetNomeArqRemessa("");
    const QString dia = FormatDateDays(DateDays::today(), "ddmm");
    // Empty files are enough, since only their presence counts: 01 and 02 are taken, so the next
    // name ends in 03.
    for (const char* seq : {"01", "02"}) {
        QFile f(pasta.filePath("cb" + dia + seq + ".rem"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(b.banco().CalcularNomeArquivoRemessa(), pasta.filePath("cb" + dia + "03.rem"));
    b.boleto.SetNomeArqRemessa("minha.rem");
    EXPECT_EQ(b.banco().CalcularNomeArquivoRemessa(), pasta.filePath("minha.rem"));
}

TEST(Cnab400, RetornoGenerico)
{
    Boleto400 b;
    Linha pago = b.detalhe("06");
    Linha semMotivo = b.detalhe("03");
    // Occurrence 03 with a zero first reason is reported as "Sem Motivo".
    semMotivo.em(319, "00");
    Linha doisMotivos = b.detalhe("02");
    // Reasons are two characters each, so the second starts at 321. For occurrence 02 the leading
    // 00 is kept beside 15.
    doisMotivos.em(319, "00").em(321, "15");
    Linha aceito = b.detalhe("19");
    // Occurrence 19 takes its reason from this letter instead of the codes at 319.
    aceito.em(295, "A");
    Linha desprezado = b.detalhe("19");
    Linha tipo4(400);
    // A record of another type between the details must be skipped, so six lines give five titles.
    tipo4.em(1, "4");
    b.ler({b.header(), pago.texto, tipo4.texto, semMotivo.texto, doisMotivos.texto, aceito.texto,
           desprezado.texto, kTrailer});

    EXPECT_EQ(b.boleto.NumeroArquivo(), 12);
    EXPECT_EQ(b.boleto.DataArquivo(), DateDays::fromYmd(2025, 3, 15));
    EXPECT_EQ(b.boleto.DataCreditoLanc(), DateDays::fromYmd(2025, 3, 17));
    const TListadeBoletos& lista = b.boleto.ListadeBoletos();
    ASSERT_EQ(lista.Count(), 5);
    const TDARoTitulo& t = lista[0];
    EXPECT_EQ(t.ValorDocumento(), Currency::parseOr0("123,45"));
    EXPECT_EQ(t.ValorRecebido(), Currency::parseOr0("120"));
    EXPECT_EQ(t.ValorPago(), t.ValorRecebido());
    EXPECT_EQ(t.NumeroDocumento(), "DOC0000001");
    EXPECT_EQ(t.NossoNumero(), "0000000123");
    EXPECT_EQ(t.DataOcorrencia(), DateDays::fromYmd(2025, 3, 16));
    EXPECT_EQ(t.Vencimento(), DateDays::fromYmd(2025, 3, 10));
    // detalhe() writes no settling bank, and the blank reads as -1, which cannot be confused with
    // bank 000.
    EXPECT_EQ(t.Liquidacao().Banco(), -1);
    // Occurrence 06 always takes its first reason, read as "00".
    EXPECT_EQ(t.MotivoRejeicaoComando(), QStringList{"00"});
    EXPECT_EQ(lista[1].MotivoRejeicaoComando(), QStringList{"00"});
    EXPECT_EQ(lista[1].DescricaoMotivoRejeicaoComando(), QStringList{"Sem Motivo"});
    EXPECT_EQ(lista[2].MotivoRejeicaoComando(), (QStringList{"00", "15"}));
    EXPECT_EQ(lista[3].MotivoRejeicaoComando(), QStringList{"A"});
    EXPECT_EQ(lista[3].DescricaoMotivoRejeicaoComando(), QStringList{"A - Aceito"});
    // The blank itself is kept as the code, and its text is that of a discarded instruction
    // because it is not A.
    EXPECT_EQ(lista[4].MotivoRejeicaoComando(), QStringList{" "});
    EXPECT_EQ(lista[4].DescricaoMotivoRejeicaoComando(), QStringList{"D - Desprezado"});
}

TEST(Cnab400, RetornoSemDetalhesAindaConfereOCedente)
{
    Boleto400 b;
    // A title left from before, to show that reading a return empties the list even when the file
    // has no details.
    b.boleto.CriarTituloNaLista();
    b.ler({b.header(), kTrailer});
    EXPECT_EQ(b.boleto.ListadeBoletos().Count(), 0);

    QString outraEmpresa = b.header();
    // Index 26 is position 27, the start of the twenty-digit company code.
    outraEmpresa.replace(26, 20, PadLeft("999", 20, u'0'));
    try {
        b.ler({outraEmpresa, kTrailer});
        FAIL();
    } catch (const EDARoBoleto& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Código da Empresa do arquivo inválido"));
    }
}

TEST(Cnab400, RetornoDeOutroBanco)
{
    Boleto400 b;
    b.boleto.SetNomeArqRetorno("x.ret");
    try {
        // The line stops at position 19, so it has no bank number at 77 to 79 that could match.
        b.banco().LerRetorno400({"02RETORNO01COBRANCA", kTrailer});
        FAIL();
    } catch (const EDARoBoleto& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("x.retnão é um arquivo de retorno do Não definido"));
    }
}

TEST(Cnab400, ConferenciaDosDadosDoRetorno)
{
    Boleto400 b;
    TDARoBancoClass& banco = b.banco();
    // The agency compares equal without its leading zeros: 57 against the stored 0057. Below, 345
    // is accepted as the end of the stored account 12345.
    EXPECT_TRUE(banco.ValidarDadosRetorno("57", "12345", false, "11222333000181"));
    EXPECT_TRUE(banco.ValidarDadosRetorno("0057", "345"));
    // More leading zeros in the file than in the stored account: the same account.
    EXPECT_TRUE(banco.ValidarDadosRetorno("57", "000000012345"));
    EXPECT_THROW(banco.ValidarDadosRetorno("57", "000000012346"), EDARoBoleto);
    try {
        banco.ValidarDadosRetorno("", "", false, "11444777000161");
        FAIL();
    } catch (const EDARoBoleto& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("CNPJ\\CPF: 11444777000161 do arquivo não corresponde aos dados do Cedente!"));
    }
    try {
        banco.ValidarDadosRetorno("0058", "12345");
        FAIL();
    } catch (const EDARoBoleto& e) {
        EXPECT_EQ(e.message(),
                  QString::fromUtf8("Agencia: 0058 \\ Conta: 12345 do arquivo não correspondem aos dados do Cedente!"));
    }
    // The true flag makes the second value count as the assignor's code: 123 passes, while the
    // account number 12345 is refused.
    EXPECT_TRUE(banco.ValidarDadosRetorno("57", "123", true));
    EXPECT_THROW(banco.ValidarDadosRetorno("57", "12345", true), EDARoBoleto);
    // From here the assignor is taken from the file, so values that match nothing are accepted
    // too.
    b.boleto.SetLeCedenteRetorno(true);
    EXPECT_TRUE(banco.ValidarDadosRetorno("1", "1", false, "1"));
}

} // namespace
