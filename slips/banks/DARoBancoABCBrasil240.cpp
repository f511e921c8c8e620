// ABC Brasil CNAB 240: headers, segments P, Q, R, S and Y-52 with the batch
// counters per portfolio characteristic, trailers and the return reader.
#include "slips/banks/DARoBancoABCBrasil.h"

#include "platform/Cp1252.h"
#include "platform/SlipText.h"
#include "slips/banks/DARoRegistrosComuns.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoHeader240.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

#include <cstdlib>

namespace orlavo {

namespace {

// Placed between the segments of a title and not after the last, so the text returned for a title
// has no line end of its own.
const QString kCRLF = QStringLiteral("\r\n");

QString DocumentoCnpjCpf(const QString& documento) { return OnlyAlphaNum(documento).toUpper().trimmed(); }

// The assignor's name as the headers write it: 30 characters, upper case,
// without accents.
QString NomeCedente240(const QString& nome)
{
    // A longer name is cut and a shorter one filled with blanks: a name of 12 letters gets 18.
    return PlainCp1252(MaiusculasAZ(PadRight(nome.left(30), 30)));
}

QString Inscricao240(const TDARoCedente& ced)
{
    // Any type other than pJuridica is written as 1.
    return ced.TipoInscricao() == pJuridica ? QStringLiteral("2") : QStringLiteral("1");
}

} // namespace

QString TDARoBancoABCBrasil::GerarRegistroHeader240(int NumeroRemessa)
{
    // The segment count and the totals belong to the object, not to one file.
    // GerarRegistroTransacao240 adds to them and the trailer reads them, so the header must run
    // first; without this reset a second file would continue the numbers of the first.
    fISequencia = 0;
    for (int i = 0; i < 4; ++i) {
        fpQtdCobranca[i] = 0;
        fpTotalCobranca[i] = Currency();
    }
    // The generic code writes the headers and obtains this bank's differences from the overrides
    // below.
    return TDARoBancoClass::GerarRegistroHeader240(NumeroRemessa);
}

QString TDARoBancoABCBrasil::InscricaoHeader240() { return Inscricao240(Cedente()); }

QString TDARoBancoABCBrasil::DocumentoHeader240(bool) { return DocumentoCnpjCpf(Cedente().CNPJCPF()); }

// The agreement twice: in place of the agency and account too.
void TDARoBancoABCBrasil::ContaHeader240(RegistroHeader240& registro, bool lote)
{
    // The batch header has these fields one column further right: 33 to 52 and 53 to 72 in the
    // file header become 34 to 53 and 54 to 73.
    const int d = lote ? 1 : 0;
    registro.alfa(33 + d, 52 + d, Cedente().Convenio()).alfa(53 + d, 72 + d, Cedente().Convenio());
}

// The two headers carry different versions: 30 in the batch header, 40 in the file header.
int TDARoBancoABCBrasil::VersaoHeader240(bool lote) { return lote ? 30 : 40; }

void TDARoBancoABCBrasil::FinalHeader240(RegistroHeader240& registro, bool lote)
{
    // Only the file header has its own ending, from column 167 to 240; the batch header keeps the
    // generic one.
    if (lote)
        TDARoBancoClass::FinalHeader240(registro, lote);
    else
        registro.zeros(167, 171).brancos(172, 240);
}

QString TDARoBancoABCBrasil::NomeCedenteHeader240(bool) { return NomeCedente240(Cedente().Nome()); }
QString TDARoBancoABCBrasil::NomeBancoHeader240() { return QStringLiteral("BANCO ABC BRASIL"); }

// The work goes in three stages: the checks on codes and instructions, the segments, and last the
// counters. An exception in the first two leaves the object's counters as they were, so a refused
// title does not disturb the numbering of the next.
QString TDARoBancoABCBrasil::GerarRegistroTransacao240(TDARoTitulo& ATitulo)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sacado = ATitulo.Sacado();
    const TDARoSacadoAvalista& avalista = sacado.SacadoAvalista();
    // Builds the exception without throwing it; each check that calls it does the throw.
    const auto semCodigo = [&](const QString& campo, const QString& valor) {
        return Exception(QString::fromUtf8("Título %1: a remessa CNAB 240 do ABC Brasil não tem código para %2 %3")
                             .arg(ATitulo.NumeroDocumento(), campo, valor));
    };

    const QString movimento = ABCBrasilTabelas::ComandoRemessa240(ATitulo.OcorrenciaOriginal().Tipo());
    // Computed once and used twice in segment P, at column 57 and after the our-number from column
    // 196, so both places carry the same digit.
    const QString digito = CalcularDigitoVerificador(ATitulo);
    // The index picks the code at column 58 and also the slot in the two counter arrays of four,
    // so a negative value has to be refused before it is used.
    const int indice = registros::IndiceCaracTitulo240(ATitulo.CaracTitulo());
    if (indice < 0)
        throw semCodigo(QString::fromUtf8("a característica do título"), NomeValor(ATitulo.CaracTitulo()));

    const bool comJuros = ATitulo.ValorMoraJuros() > Currency();
    // A discount needs both an amount and a date. This flag sets the code at column 142 and
    // decides whether a date is written at 143.
    const bool comDesconto = ATitulo.ValorDesconto() > Currency() && !ATitulo.DataDesconto().isNull();

    // Protest and write-off instructions of the record; the title keeps its own.
    const DateDays vencimento = ATitulo.Vencimento();
    QString instrucao1 = ATitulo.Instrucao1().trimmed();
    int64_t diasProtesto = 0;
    // The protest date must fall after the due date. With a due date on the 10th and a protest on
    // the 15th, a blank instruction becomes 1 and the days are 5. A date equal to the due date, an
    // earlier one or none gives instruction 3 and 0 days, whatever the title's own instruction
    // says.
    if (!ATitulo.DataProtesto().isNull() && ATitulo.DataProtesto() > vencimento) {
        if (instrucao1.isEmpty())
            instrucao1 = QStringLiteral("1");
        else if (!QStringList{"0", "1", "2", "3", "9"}.contains(instrucao1))
            throw Exception(QString::fromUtf8("Código de protesto informado incorretamente!"));
        diasProtesto = DaysBetween(vencimento, ATitulo.DataProtesto());
    } else {
        instrucao1 = QStringLiteral("3");
    }
    // The write-off code is checked even when the title has no write-off date, unlike the protest
    // code, which is looked at only with a valid date.
    QString instrucao2 = ATitulo.Instrucao2().trimmed();
    if (instrucao2.isEmpty())
        instrucao2 = QStringLiteral("2");
    else if (!QStringList{"1", "2", "3"}.contains(instrucao2))
        throw Exception(QString::fromUtf8("Código de Baixa/Devolução informado incorretamente!"));
    // The order of the two dates does not matter: a due date of 10 March and a write-off on 9
    // April give 30 days.
    const int64_t diasBaixa = ATitulo.DataBaixa().isNull() ? 0 : std::abs(DaysBetween(ATitulo.DataBaixa(), vencimento));

    const QString tipoSacado = registros::TipoPessoa240(sacado.Pessoa());
    // The payer's type must have a code, and one without stops the title. The guarantor below is
    // treated more loosely: 0 when there is none, a blank when the type has no code.
    if (tipoSacado.isEmpty())
        throw semCodigo(QStringLiteral("o tipo de pessoa do sacado"), NomeValor(sacado.Pessoa()));
    QString tipoAvalista = QStringLiteral("0");
    if (!avalista.CNPJCPF().isEmpty()) {
        tipoAvalista = registros::TipoPessoa240(avalista.Pessoa());
        if (tipoAvalista.isEmpty())
            tipoAvalista = QStringLiteral(" ");
    }
    // The outer trim removes the blank left at the start when the street is empty.
    const QString endereco =
        (sacado.Logradouro().trimmed() + u' ' + sacado.Numero().trimmed() + sacado.Complemento().trimmed()).trimmed();
    const QString cep = OnlyNumber(sacado.CEP());

    // Numbering runs on a local copy, which each call of segmento raises before use. With
    // fISequencia at 4, segments P, Q, R and S get 5 to 8 and an invoice segment gets 9. The
    // segments must therefore be created in the order in which they are written.
    int sequencia = fISequencia;
    const auto segmento = [&](QChar letra) { return registros::Segmento240(fpNumero, ++sequencia, letra, movimento); };

    Registro p = segmento(u'P');
    // The our-number goes in columns 47 to 56, the same columns where segment T of the return has
    // it. The protest and write-off fields from 221 on take the values worked out above, not the
    // title's raw ones.
    p.alfa(18, 37, ced.Convenio())
        .campo(38, 38, QStringLiteral("5"))
        .zeros(39, 43)
        .codigo(44, 46, ced.Modalidade())
        .codigo(47, 56, ATitulo.NossoNumero())
        .campo(57, 57, digito, QString::fromUtf8("Dígito do nosso número"))
        .campo(58, 58, registros::CodigoCaracTitulo240(indice))
        .campo(59, 59, QStringLiteral("1"))
        .campo(60, 60, QStringLiteral("2"))
        .campo(61, 61, QStringLiteral("2"))
        .campo(62, 62, ced.IdentDistribuicao() == tbBancoDistribui ? QStringLiteral("1") : QStringLiteral("2"))
        .alfa(63, 77, ATitulo.SeuNumero())
        .data(78, 85, vencimento, QStringLiteral("ddmmyyyy"))
        .valor(86, 100, ATitulo.ValorDocumento(), QString::fromUtf8("Valor do título"))
        .zeros(101, 105)
        .campo(106, 106, QStringLiteral("0"))
        .campo(107, 108, QStringLiteral("02"))
        .campo(109, 109, ATitulo.Aceite() == atSim ? QStringLiteral("S") : QStringLiteral("N"))
        .data(110, 117, ATitulo.DataDocumento(), QStringLiteral("ddmmyyyy"))
        .campo(118, 118, comJuros ? QStringLiteral("1") : QStringLiteral("3"));
    // Interest without a start date is written with zeros in the date columns.
    if (comJuros)
        p.dataOuZeros(119, 126, ATitulo.DataMoraJuros(), QStringLiteral("ddmmyyyy"));
    else
        p.zeros(119, 126);
    p.valor(127, 141, ATitulo.ValorMoraJuros(), QStringLiteral("Valor de mora/juros"))
        .campo(142, 142, comDesconto ? QStringLiteral("1") : QStringLiteral("0"));
    // A plain date is enough here, because comDesconto is true only when the discount date is set.
    if (comDesconto)
        p.data(143, 150, ATitulo.DataDesconto(), QStringLiteral("ddmmyyyy"));
    else
        p.zeros(143, 150);
    p.valor(151, 165, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"))
        .valor(166, 180, ATitulo.ValorIOF(), QStringLiteral("Valor do IOF"))
        .valor(181, 195, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"))
        .alfa(196, 220, ATitulo.NossoNumero() + digito)
        .campo(221, 221, instrucao1)
        .num(222, 223, diasProtesto, QStringLiteral("Dias de protesto"))
        .campo(224, 224, instrucao2)
        .num(225, 227, diasBaixa, QStringLiteral("Dias para baixa"))
        .campo(228, 229, QStringLiteral("09"))
        .zeros(230, 239)
        .brancos(240, 240);

    Registro q = segmento(u'Q');
    // The postal code is split in two fields: 12345678 becomes 12345 and 678. A code of five
    // digits or fewer leaves the second part empty.
    q.campo(18, 18, tipoSacado)
        .codigo(19, 33, DocumentoCnpjCpf(sacado.CNPJCPF()))
        .alfa(34, 73, sacado.NomeSacado().trimmed())
        .alfa(74, 113, endereco)
        .alfa(114, 128, sacado.Bairro().trimmed())
        .codigo(129, 133, cep.left(5))
        .codigo(134, 136, cep.mid(5, 3))
        .alfa(137, 151, sacado.Cidade().trimmed())
        .alfa(152, 153, sacado.UF())
        .campo(154, 154, tipoAvalista)
        .codigo(155, 169, DocumentoCnpjCpf(avalista.CNPJCPF()))
        .alfa(170, 209, avalista.NomeAvalista())
        .zeros(210, 212)
        .brancos(213, 240);

    // A fixed fine is written as its amount, a percentage with four decimals.
    Registro r = segmento(u'R');
    // Columns 18 to 41 and 42 to 65 are two groups of equal width, both sent with code 0 and
    // zeros.
    r.campo(18, 18, QStringLiteral("0")).zeros(19, 41).campo(42, 42, QStringLiteral("0")).zeros(43, 65);
    // Without a fine, the type, the date and the amount are all zeros up to column 89, so the
    // title's fine date is not written.
    if (ATitulo.PercentualMulta() > Currency()) {
        r.campo(66, 66, ATitulo.MultaValorFixo() ? QStringLiteral("1") : QStringLiteral("2"))
            .data(67, 74, ATitulo.DataMulta(), QStringLiteral("ddmmyyyy"));
        // A fine of 2 percent fills the 15 columns as 000000000020000.
        if (ATitulo.MultaValorFixo())
            r.valor(75, 89, ATitulo.PercentualMulta(), QStringLiteral("Valor da multa"));
        else
            r.decimal(75, 89, ATitulo.PercentualMulta(), 4, QStringLiteral("Percentual da multa"));
    } else {
        r.campo(66, 66, QStringLiteral("0")).zeros(67, 89);
    }
    r.brancos(90, 240);

    const QStringList& mensagem = ATitulo.Mensagem();
    Registro s = segmento(u'S');
    // The segment is written for every title, even one without messages: value() gives an empty
    // text for an index the list lacks. Lines after the second do not go into it.
    s.campo(18, 18, QStringLiteral("1"))
        .campo(19, 20, QStringLiteral("01"))
        .alfa(21, 90, mensagem.value(0))
        .alfa(91, 160, mensagem.value(1))
        .campo(161, 162, QStringLiteral("01"))
        .brancos(163, 240);

    QString linhas = p.fechar() + kCRLF + q.fechar() + kCRLF + r.fechar() + kCRLF + s.fechar();

    const TDARoListadeNFes& notas = ATitulo.ListaDadosNFe();
    // Each invoice takes 82 columns, 20 to 101 for the first and 102 to 183 for the second, so the
    // second one's fields are the first one's moved by 82. Invoices after the second are not
    // written, and a title without invoices gets no segment Y.
    if (notas.Count() > 0) {
        const TDARoDadosNFe& nf1 = notas.GetObject(0);
        Registro y = segmento(u'Y');
        y.campo(18, 19, QStringLiteral("52"))
            .alfa(20, 34, nf1.NumNFe())
            .valor(35, 49, nf1.ValorNFe(), QStringLiteral("Valor da nota fiscal"))
            .data(50, 57, nf1.EmissaoNFe(), QStringLiteral("ddmmyyyy"))
            .alfa(58, 101, nf1.ChaveNFe());
        if (notas.Count() > 1) {
            const TDARoDadosNFe& nf2 = notas.GetObject(1);
            y.alfa(102, 116, nf2.NumNFe())
                .valor(117, 131, nf2.ValorNFe(), QStringLiteral("Valor da nota fiscal"))
                .data(132, 139, nf2.EmissaoNFe(), QStringLiteral("ddmmyyyy"))
                .alfa(140, 183, nf2.ChaveNFe());
        } else {
            // An empty second place still needs its filling: blanks for the invoice number, zeros
            // for the value, date and key.
            y.brancos(102, 116).zeros(117, 183);
        }
        y.brancos(184, 240);
        linhas += kCRLF + y.fechar();
    }

    // Counted once the title's segments are all built.
    fISequencia = sequencia;
    ++fpQtdCobranca[indice];
    fpTotalCobranca[indice] += ATitulo.ValorDocumento();
    return linhas;
}

QString TDARoBancoABCBrasil::GerarRegistroTrailler240(QStringList&)
{
    // The trailers rely on the counters and not on the list passed in, so this must run after the
    // last title and before another header resets them.
    return registros::Trailers240PorCarteira(fpNumero, fISequencia, fpQtdCobranca, fpTotalCobranca);
}

// ---- CNAB 240 return ----

void TDARoBancoABCBrasil::LerRetorno240(const TDARoLinhasRetorno& ARetorno)
{
    const TDARoRestauraTamanhosRetorno restaura(*this);
    TDARoBoleto& boleto = DARoBoleto();
    TDARoCedente& ced = Cedente();
    const LinhaRetorno header(ARetorno.value(0));

    // The bank is compared as three characters of text, so blanks or letters in those columns
    // reject the file.
    if (header.trecho(1, 3) != IntToStrZero(fpNumero, 3))
        throw Exception(MensagemRetornoOutroBanco(boleto.NomeArqRetorno(), QStringLiteral("Banco ABC Brasil"),
                                                  TDARoRedacaoOutroBanco::BancoNaLinhaSeguinte));
    const QString cnpjCpf = DocumentoCnpjCpf(header.texto(19, 32)).right(14);
    // Both numbers pass through the same function, so punctuation in the configured one does not
    // cause a mismatch. The check is skipped when the file itself supplies the assignor.
    if (!boleto.LeCedenteRetorno() && cnpjCpf != DocumentoCnpjCpf(ced.CNPJCPF()))
        throw Exception(QString::fromUtf8("CNPJ\\CPF do arquivo inválido"));
    if (boleto.LeCedenteRetorno()) {
        ced.SetNome(header.texto(73, 102));
        ced.SetCodigoCedente(header.texto(33, 52));
        ced.SetCNPJCPF(cnpjCpf);
    }
    ced.SetTipoInscricao(header.inteiro(18, 18, 0) == 1 ? pFisica : pJuridica);

    boleto.ListadeBoletos().Clear();
    boleto.SetDataArquivo(header.data(144, 151, QStringLiteral("DDMMYYYY")));
    boleto.SetNumeroArquivo(int(header.inteiro(158, 163, 0)));

    // Links each segment U to the segment T before it. It is null until the first T, so a U that
    // comes earlier is ignored.
    TDARoTitulo* titulo = nullptr;
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const LinhaRetorno linha(ARetorno.at(i));
        // Lines with a letter other than T or U in column 14 are passed over.
        const QString letra = linha.texto(14, 14);
        if (letra == u"T") {
            TDARoTitulo& t = boleto.CriarTituloNaLista();
            titulo = &t;
            t.SetNossoNumero(linha.texto(47, 46 + fpTamanhoMaximoNossoNum));
            // The return has one field for both numbers, so SeuNumero and NumeroDocumento receive
            // the same text.
            t.SetSeuNumero(linha.texto(59, 73));
            t.SetNumeroDocumento(linha.texto(59, 73));
            t.SetCarteira(linha.texto(58, 58));
            t.SetValorDocumento(linha.valor(82, 96));
            t.SetValorDespesaCobranca(linha.valor(199, 213));
            t.SetVencimento(linha.data(74, 81, QStringLiteral("DDMMYYYY")));
            TDARoSacado& sacado = t.Sacado();
            sacado.SetPessoa(linha.trecho(133, 133) == u"1" ? pFisica : pJuridica);
            sacado.SetCNPJCPF(linha.aparado(134, 148));
            sacado.SetNomeSacado(linha.aparado(149, 188));

            const QString codigoOcorrencia = linha.texto(16, 17);
            const TDARoTipoOcorrencia tipo =
                ABCBrasilTabelas::CodOcorrenciaToTipo(int(linha.inteiro(16, 17, 0)), c240);
            t.OcorrenciaOriginal().SetTipo(tipo);
            t.MotivoRejeicaoComando().clear();
            t.DescricaoMotivoRejeicaoComando().clear();
            // For this type the eight columns 214 to 221 form one reason, not pairs, and the text
            // serves as its own description. The continue keeps the loop below from cutting it
            // into twos.
            if (tipo == toRetornoTituloDDARecusadoCIP) {
                const QString motivo = linha.texto(214, 221);
                t.MotivoRejeicaoComando().append(motivo);
                t.DescricaoMotivoRejeicaoComando().append(motivo);
                continue;
            }
            // Five pairs start at 214, 216, 218, 220 and 222. Columns holding "0300000000" add one
            // reason, 03; blank pairs are skipped like 00.
            for (int de = 214; de <= 222; de += 2) {
                const QString motivo = linha.texto(de, de + 1);
                if (motivo.trimmed().isEmpty() || motivo.trimmed() == u"00")
                    continue;
                t.MotivoRejeicaoComando().append(motivo);
                t.DescricaoMotivoRejeicaoComando().append(
                    ABCBrasilTabelas::MotivoDoRetorno(tipo, c240, codigoOcorrencia, motivo));
            }
        } else if (letra == u"U" && titulo) {
            // The payment data goes into the title created by the latest T, so the order of the
            // lines in the file decides which title receives it.
            LerSegmentoU(linha, *titulo, TDARoValorPagoSegmentoU::SoRecebido, TDARoDatasSegmentoU::Sempre);
        }
    }
}

} // namespace orlavo
