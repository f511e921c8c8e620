// Santander CNAB 240: file and batch headers, segments P, Q, R, Y-03 and S,
// the trailers and the return reader (segments T, U and Y-03). The file holds
// one batch, "0001"; the detail records of the batch are counted in
// fpQtdRegsLote, which numbers them and which the trailer writes and clears.
#include "slips/banks/DARoBancoSantander.h"

#include "platform/Cp1252.h"
#include "platform/SlipText.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

#include <algorithm>
#include <cstdlib>

namespace orlavo {

namespace {

// Builds the CNAB 240 remittance as blocks of text and reads a CNAB 240 return back into titles.
// The header clears the counters, each title returns its segments as one block, and the trailer
// turns the counters into totals. Lines within a block are separated by CRLF but no block ends
// with one, so the caller has to join them. The codes come from methods that follow the
// component's current layout, which must therefore be c240 throughout. In a return, segment T
// opens a title and the U and Y-03 segments after it complete that same title.
const QString kCRLF = QStringLiteral("\r\n");
const QString kData = QStringLiteral("ddmmyyyy");

// The true argument asks for the eight-digit date of this layout, against the six digits of CNAB
// 400.
QString Data(DateDays d) { return DataRegistro(d, true); }

// Mensagem lines [de, ate) (0-based), each blank-padded to 40.
QString Mensagens(const QStringList& mensagem, int de, int ate)
{
    // Line n of the range starts at a multiple of 40, so a short line does not shift the next one.
    // Lines past the end of the message add nothing: three lines with the range 2 to 7 give 40
    // characters, and a full range gives 200.
    QString texto;
    for (int i = de; i < ate && i < mensagem.size(); ++i)
        texto += PadRight(Cp1252FieldText(mensagem.at(i)), 40);
    return texto;
}

} // namespace

QString TDARoBancoSantander::GerarRegistroHeader240(int NumeroRemessa)
{
    // Clears what an unfinished remittance may have left, so that segment numbers start again at
    // 1.
    fpQtdRegsLote = 0;
    fpQtdRegsCobranca = 0;
    fpVlrRegsCobranca = Currency();

    const TDARoCedente& ced = Cedente();
    const QString inscricao = DefineTipoInscricao();
    const QString documento = OnlyAlphaNum(ced.CNPJCPF());
    const QString hoje = Data(DateDays::now());

    // Columns 4-7 give the level of a record: "0000" for the file header, "0001" for everything in
    // the batch and "9999" for the file trailer.
    Registro arquivo(240);
    arquivo.num(1, 3, fpNumero)
        .campo(4, 7, QStringLiteral("0000"))
        .campo(8, 8, QStringLiteral("0"))
        .brancos(9, 16)
        .campo(17, 17, inscricao)
        .codigo(18, 32, documento)
        .alfaEsq(33, 47, ced.CodigoTransmissao())
        .brancos(48, 72)
        .alfa(73, 102, ced.Nome())
        .alfa(103, 132, fpNome)
        .brancos(133, 142)
        .campo(143, 143, QStringLiteral("1"))
        .campo(144, 151, hoje)
        .brancos(152, 157)
        .num(158, 163, NumeroRemessa, QStringLiteral("Número da remessa"))
        .num(164, 166, fpLayoutVersaoArquivo, QStringLiteral("Versão do leiaute do arquivo"))
        .brancos(167, 240);

    Registro lote(240);
    lote.num(1, 3, fpNumero)
        .campo(4, 7, QStringLiteral("0001"))
        .campo(8, 8, QStringLiteral("1"))
        .campo(9, 9, QStringLiteral("R"))
        .campo(10, 11, QStringLiteral("01"))
        .brancos(12, 13)
        .num(14, 16, fpLayoutVersaoLote, QStringLiteral("Versão do leiaute do lote"))
        .brancos(17, 17)
        .campo(18, 18, inscricao)
        .codigo(19, 33, documento)
        .brancos(34, 53)
        .alfaEsq(54, 68, ced.CodigoTransmissao())
        .brancos(69, 73)
        .alfa(74, 103, ced.Nome())
        .brancos(104, 183)
        .num(184, 191, NumeroRemessa, QStringLiteral("Número da remessa"))
        .campo(192, 199, hoje)
        .brancos(200, 240);

    // Two lines leave here in one string, and neither is counted in fpQtdRegsLote; the trailer
    // adds them back.
    return arquivo.fechar() + kCRLF + lote.fechar();
}

QString TDARoBancoSantander::GerarRegistroTransacao240(TDARoTitulo& ATitulo)
{
    const TDARoCedente& ced = Cedente();
    const TDARoSacado& sac = ATitulo.Sacado();
    const TDARoSacadoAvalista& aval = sac.SacadoAvalista();

    // These values are worked out before any segment is numbered. The species and instruction
    // methods can refuse the title, and the instruction method also rewrites the title's
    // Instrucao1 and Instrucao2.
    const QString comando = TipoOcorrenciaToCodRemessa(ATitulo.OcorrenciaOriginal().Tipo());
    const QString digito = CalcularDigitoVerificador(ATitulo);
    const QString caracTitulo = DefineCaracTitulo(ATitulo);
    const QString especie = DefineEspecieDoc(ATitulo);
    const QString instrucoes = DefineInstrucoesRemessa(ATitulo);

    // Interest: without an amount at the bank's places the title is exempt.
    QString codigoMora = DefineCodigoMoraJuros(ATitulo);
    QString dataMora = QString(8, u'0');
    // The amount is tested after scaling, so 0.004 at two decimal places counts as nothing: the
    // title gets code "3" and a date of zeros. The clamp keeps the number of places between 0 and
    // 4 whatever the setting says.
    if (AmountToScaled(ATitulo.ValorMoraJuros(), std::clamp(fpCasasDecimaisMoraJuros, 0, 4)) > 0)
        dataMora = DefineDataMoraJuros(ATitulo, kData);
    else
        codigoMora = QStringLiteral("3");

    // Agency "AAAAD" and account "CCCCCCCCCD"; an account of fewer than nine
    // digits is zero-filled on the left, as the numeric field requires.
    const QString agencia = AgenciaComDigito();
    // The return readers store the account with eleven digits; taking the last nine turns
    // "00123456789" back into "123456789".
    const QString conta = PadLeft(OnlyNumber(ced.Conta()).right(9), 9, u'0');
    const QString digitoConta = OnlyNumber(ced.ContaDigito());

    QString nossoNumero = ATitulo.NossoNumero() + digito;
    // "000000000123" with digit 4 becomes "1234". A text made up of zeros ends up empty, which
    // also ends the loop.
    while (nossoNumero.startsWith(u'0'))
        nossoNumero.remove(0, 1);

    // Writes the 17 columns that open each segment. The counter is raised first, so the first
    // segment of the batch is number 1. It must be called once per segment and in the order of
    // output, or the numbers will not follow the lines.
    const auto inicio = [&](Registro& r, QChar segmento) {
        fpQtdRegsLote += 1;
        r.num(1, 3, fpNumero)
            .campo(4, 7, QStringLiteral("0001"))
            .campo(8, 8, QStringLiteral("3"))
            .num(9, 13, fpQtdRegsLote, QStringLiteral("Sequência do registro no lote"))
            .campo(14, 14, QString(segmento))
            .brancos(15, 15)
            .campo(16, 17, comando);
    };
    // A refused title leaves the batch count as it was.
    const int qtdAntes = fpQtdRegsLote;
    // The destructor also runs when an exception leaves the method. With the count at 7, a title
    // that fails in its third segment has already used 8 to 10; the count returns to 7 and the
    // next title's segment P is number 8 again.
    struct Desfaz {
        int& qtd;
        int antes;
        bool ok = false;
        ~Desfaz() { if (!ok) qtd = antes; }
    } desfaz{fpQtdRegsLote, qtdAntes};

    Registro p(240);
    inicio(p, u'P');
    // The five-character agency is split into four digits and its check digit. The account is
    // written twice, at 23-31 and 33-41, each time followed by its digit. Species "31" sends zeros
    // in place of the due date.
    p.codigo(18, 21, agencia.left(4))
        .codigo(22, 22, agencia.mid(4, 1))
        .codigo(23, 31, conta)
        .codigo(32, 32, digitoConta.left(1))
        .codigo(33, 41, conta)
        .codigo(42, 42, digitoConta.left(1))
        .brancos(43, 44)
        .codigo(45, 57, nossoNumero)
        .campo(58, 58, caracTitulo)
        .campo(59, 59, ced.TipoCarteira() == tctRegistrada ? QStringLiteral("1") : QStringLiteral("2"))
        .campo(60, 60, DefineTipoDocumento())
        .brancos(61, 62)
        .alfa(63, 77, ATitulo.NumeroDocumento())
        .campo(78, 85, especie == u"31" ? QString(8, u'0') : Data(ATitulo.Vencimento()))
        .valor(86, 100, ATitulo.ValorDocumento(), QStringLiteral("Valor do título"))
        .zeros(101, 104)
        .zeros(105, 105)
        .brancos(106, 106)
        .codigo(107, 108, especie)
        .campo(109, 109, DefineAceite(ATitulo))
        .campo(110, 117, Data(ATitulo.DataDocumento()))
        .campo(118, 118, codigoMora, QStringLiteral("Código de mora"))
        .campo(119, 126, dataMora, QStringLiteral("Data de mora"));
    // For code "2" the inherited helper returns the 15 characters ready made; for the other codes
    // the title's amount is written directly.
    if (codigoMora == u"2")
        p.campo(127, 141, DefineValorMoraJuros(15, ATitulo), QStringLiteral("Juros de mora"));
    else
        p.valor(127, 141, ATitulo.ValorMoraJuros(), QStringLiteral("Juros de mora"));
    // Only the first discount is in this segment; the second and third belong to segment R.
    // Columns 221-224 take the four characters of DefineInstrucoesRemessa as they are.
    p.campo(142, 142, DefineCodigoDesconto(ATitulo))
        .campo(143, 150, DefineDataDesconto(ATitulo, kData), QStringLiteral("Data do desconto"))
        .valor(151, 165, ATitulo.ValorDesconto(), QStringLiteral("Valor do desconto"))
        .valor(166, 180, ATitulo.ValorIOF(), QStringLiteral("Valor do IOF"))
        .valor(181, 195, ATitulo.ValorAbatimento(), QStringLiteral("Valor do abatimento"))
        .alfa(196, 220, ATitulo.SeuNumero())
        .campo(221, 224, instrucoes, QStringLiteral("Protesto e baixa"))
        .zeros(225, 225);
    // The field holds a number of days, not a date: a write-off date 30 days after the due date
    // gives 30. The sign is dropped, since the columns take digits only. Without a write-off date
    // they are zeros.
    if (ATitulo.DataBaixa() > DateDays())
        p.num(226, 227, std::abs(DaysBetween(ATitulo.Vencimento(), ATitulo.DataBaixa())),
              QStringLiteral("Dias para baixa"));
    else
        p.zeros(226, 227);
    p.zeros(228, 229).brancos(230, 240);

    QStringList registros{p.fechar()};

    // Only the entry command "01" carries the payer, fine, PIX and message segments. Any other
    // command sends segment P alone and raises the batch count by one.
    if (comando == u"01") {
        // "01310-100" becomes "01310100" and is written as "01310" and "100". A missing leading
        // zero is restored by the fill, without which the split after the fifth digit would be off
        // by one.
        const QString cep = PadLeft(OnlyNumber(sac.CEP()), 8, u'0');
        Registro q(240);
        inicio(q, u'Q');
        // The field has one column, so the second digit is taken: "01" gives "1" and "99" gives
        // "9".
        q.campo(18, 18, DefineTipoSacado(ATitulo).mid(1, 1))
            .codigo(19, 33, OnlyAlphaNum(sac.CNPJCPF()))
            .alfa(34, 73, sac.NomeSacado().trimmed())
            .alfa(74, 113, sac.Logradouro() + u' ' + sac.Numero() + u' ' + sac.Complemento())
            .alfa(114, 128, sac.Bairro().trimmed())
            .codigo(129, 133, cep.left(5))
            .codigo(134, 136, cep.mid(5, 3))
            .alfa(137, 151, sac.Cidade().trimmed())
            .alfa(152, 153, sac.UF());
        // Columns 154 to 209 are left to this call; the fields written here stop at 153 and resume
        // at 210.
        EscreverAvalistaSegmentoQ(q, DefineTipoSacadoAvalista(ATitulo), aval);
        q.zeros(210, 221).brancos(222, 240);
        registros.append(q.fechar());

        // The fine percentage alone decides whether segment R is written. Besides the fine it
        // carries discounts 2 and 3 and the first two message lines.
        if (ATitulo.PercentualMulta() > Currency()) {
            // One discount takes 24 columns: the code, eight for the date and fifteen for the
            // amount. Starting at 18 it ends at 41, and starting at 42 it ends at 65, right before
            // the fine code at 66.
            const auto desconto = [&](Registro& r, int de, TDARoTipoDesconto tipo, DateDays data, Currency valor) {
                // A date or amount left on a title whose type grants no discount is not sent; both
                // fields become zeros.
                const bool concede = tipo != tdNaoConcederDesconto;
                r.campo(de, de, TipoDescontoToString(tipo), QStringLiteral("Código do desconto"))
                    .campo(de + 1, de + 8, concede && data > DateDays() ? Data(data) : QString(8, u'0'));
                if (concede && valor > Currency())
                    r.valor(de + 9, de + 23, valor, QStringLiteral("Valor do desconto"));
                else
                    r.zeros(de + 9, de + 23);
            };
            Registro r(240);
            inicio(r, u'R');
            desconto(r, 18, ATitulo.TipoDesconto2(), ATitulo.DataDesconto2(), ATitulo.ValorDesconto2());
            desconto(r, 42, ATitulo.TipoDesconto3(), ATitulo.DataDesconto3(), ATitulo.ValorDesconto3());
            r.campo(66, 66, ATitulo.MultaValorFixo() ? QStringLiteral("1") : QStringLiteral("2"))
                .dataOuZeros(67, 74, ATitulo.DataMulta(), kData)
                .decimal(75, 89, ATitulo.PercentualMulta(), 2, QStringLiteral("Multa"))
                .brancos(90, 99)
                .alfa(100, 179, Mensagens(ATitulo.Mensagem(), 0, 2))
                .brancos(180, 240);
            registros.append(r.fechar());
        }

        const TDARoBoletoChavePIX& pix = ced.PIX();
        // Without a key kind there is no Y-03 segment, and CodigoChavePix would raise if asked.
        // LerRetorno240 reads the same two column ranges, 82-158 and 159-193, as the QR code
        // address and its identifier.
        if (pix.TipoChavePIX() != tchNenhuma) {
            Registro y(240);
            inicio(y, u'Y');
            y.campo(18, 19, QStringLiteral("03"))
                .brancos(20, 80)
                .campo(81, 81, SantanderTabelas::CodigoChavePix(pix.TipoChavePIX()))
                .alfa(82, 158, pix.Chave())
                .alfa(159, 193, ATitulo.QrCode().txId())
                .brancos(194, 240);
            registros.append(y.fechar());
        }

        Registro s(240);
        inicio(s, u'S');
        s.campo(18, 18, QStringLiteral("2"))
            .alfa(19, 218, Mensagens(ATitulo.Mensagem(), 2, 7))
            .brancos(219, 240);
        registros.append(s.fechar());
    }

    // Set once all segments are closed, so the numbers they used are kept. From here the title
    // counts once in fpQtdRegsCobranca, while fpQtdRegsLote has grown by its segments.
    desfaz.ok = true;
    fpQtdRegsCobranca += 1;
    fpVlrRegsCobranca += ATitulo.ValorDocumento();
    return registros.join(kCRLF);
}

QString TDARoBancoSantander::GerarRegistroTrailler240(QStringList&)
{
    // The counters are cleared in a destructor because the records below still need them: it runs
    // after the returned text has been built, and also when an exception is raised.
    struct Zerar {
        TDARoBancoSantander& b;
        ~Zerar()
        {
            b.fpQtdRegsLote = 0;
            b.fpQtdRegsCobranca = 0;
            b.fpVlrRegsCobranca = Currency();
        }
    } zerar{*this};

    Registro lote(240);
    // The batch total adds the batch header and this trailer to the segments; the file total
    // further down also adds the file header and file trailer. One title with segments P, Q and S
    // gives 5 and 7.
    lote.num(1, 3, fpNumero)
        .campo(4, 7, QStringLiteral("0001"))
        .campo(8, 8, QStringLiteral("5"))
        .brancos(9, 17)
        .num(18, 23, fpQtdRegsLote + 2, QStringLiteral("Registros do lote"))
        .brancos(24, 240);

    Registro arquivo(240);
    arquivo.num(1, 3, fpNumero)
        .campo(4, 7, QStringLiteral("9999"))
        .campo(8, 8, QStringLiteral("9"))
        .brancos(9, 17)
        .campo(18, 23, QStringLiteral("000001"))
        .num(24, 29, fpQtdRegsLote + 4, QStringLiteral("Registros do arquivo"))
        .brancos(30, 240);

    return lote.fechar() + kCRLF + arquivo.fechar();
}

// ---- CNAB 240 return ----

QString TDARoBancoSantander::DefineNossoNumeroRetorno(const QString& Retorno)
{
    // The chosen length is stored in the strategy and not just used here, so the caller has to set
    // it back. In CNAB 240 the number is read from columns 41-53 with its digit or 41-52 without.
    // Positions count from 1 and mid() from 0, hence the minus one.
    fpTamanhoMaximoNossoNum = DARoBoleto().LerNossoNumeroCompleto() ? 13 : 12;
    return Retorno.mid(DefinePosicaoNossoNumeroRetorno() - 1, fpTamanhoMaximoNossoNum);
}

int TDARoBancoSantander::DefinePosicaoNossoNumeroRetorno() { return Layout() == c240 ? 41 : 63; }

namespace {

// Whether segment T carries reasons at 209-218 for the occurrence code.
bool LeMotivos240(int codigo)
{
    // The code is tested as it stands in the file, before it becomes a type. For codes not listed,
    // the DDA answers 51 to 53 among them, columns 209-218 are ignored.
    switch (codigo) {
    case 3: case 6: case 9: case 17: case 26: case 30: return true;
    default: return false;
    }
}

} // namespace

void TDARoBancoSantander::LerRetorno240(const TDARoLinhasRetorno& ARetorno)
{
    // Declared first, so it is destroyed last, on a normal return as well as on an exception.
    const TDARoRestauraTamanhosRetorno restaura(*this);
    TDARoBoleto& boleto = DARoBoleto();
    const LinhaRetorno header(ARetorno.value(0));

    // An empty file reads as bank -1 and is refused here. Unlike the CNAB 400 reader, only
    // fpNumero itself is accepted.
    if (header.inteiro(1, 3, -1) != fpNumero)
        throw Exception(boleto.NomeArqRetorno() + QStringLiteral("não é um arquivo de retorno do banco") + kCRLF +
                        fpNome);

    const bool pessoaFisica = header.inteiro(17, 17, 0) == 1;
    // The inscription field is 15 columns wide and filled on the left, so a CPF is in the last
    // eleven and a CNPJ in the last fourteen.
    const QString cnpjCpf = pessoaFisica ? header.texto(22, 32) : header.texto(19, 32);
    const QString agencia = header.texto(33, 36);
    // Nine digits are filled to the eleven of fpTamanhoConta: "123456789" becomes "00123456789".
    const QString conta = PadLeft(OnlyNumber(header.texto(38, 46)), fpTamanhoConta, u'0');

    // Comes before the first change to the assignor, so an exception raised here leaves the
    // earlier data and titles in place.
    ValidarDadosRetorno(agencia, conta, false, cnpjCpf);

    TDARoCedente& ced = Cedente();
    ced.SetNome(header.aparado(73, 102));
    ced.SetCodigoCedente(header.texto(53, 61));
    try {
        ced.SetCNPJCPF(cnpjCpf);
    } catch (const EDARoBoleto&) {
        // A number the assignor refuses is left out; the rest is taken.
    }
    ced.SetAgencia(agencia);
    ced.SetAgenciaDigito(header.texto(37, 37));
    ced.SetConta(conta);
    ced.SetContaDigito(header.texto(47, 47));
    ced.SetTipoInscricao(pessoaFisica ? pFisica : pJuridica);

    TListadeBoletos& lista = boleto.ListadeBoletos();
    lista.Clear();
    boleto.SetDataArquivo(header.data(144, 151, QStringLiteral("DDMMYYYY")));
    boleto.SetNumeroArquivo(int(header.inteiro(158, 163, 0)));

    TDARoTitulo* ultimo = nullptr;
    // The file header and the last line are skipped by position. Lines without T, U or Y in column
    // 14, such as the batch trailer, match no branch and are passed over.
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const QString& texto = ARetorno.at(i);
        const LinhaRetorno linha(texto);
        const QString segmento = linha.texto(14, 14);

        if (segmento == u"T") {
            TDARoTitulo& t = boleto.CriarTituloNaLista();
            ultimo = &t;
            // The whole line is handed over, since the method finds the column itself; it may also
            // change the stored number length.
            t.SetNossoNumero(DefineNossoNumeroRetorno(texto));
            t.SetNumeroDocumento(linha.texto(55, 69));
            t.SetSeuNumero(linha.texto(101, 125));
            t.SetCarteira(linha.texto(54, 54));
            t.SetVencimento(linha.data(70, 77, QStringLiteral("DDMMYYYY")));
            t.SetValorDocumento(linha.valor(78, 92));
            t.SetValorDespesaCobranca(linha.valor(194, 208));
            // Any kind other than "1" is taken as a company. A CPF is read from the last eleven
            // columns of the field, a company number from all fifteen.
            if (linha.trecho(128, 128) == u"1") {
                t.Sacado().SetPessoa(pFisica);
                t.Sacado().SetCNPJCPF(linha.aparado(133, 143));
            } else {
                t.Sacado().SetPessoa(pJuridica);
                t.Sacado().SetCNPJCPF(linha.aparado(129, 143));
            }
            t.Sacado().SetNomeSacado(linha.aparado(144, 183));

            // The DDA answers come as 51 to 53; every other code goes through
            // the layout's table, so an unknown one reads as "other
            // occurrences" and never as a remittance command.
            const int codigo = int(linha.inteiro(16, 17, 0));
            TDARoTipoOcorrencia tipo;
            switch (codigo) {
            case 51: tipo = toRetornoTituloDDAReconhecidoPagador; break;
            case 52: tipo = toRetornoTituloDDANaoReconhecidoPagador; break;
            case 53: tipo = toRetornoTituloDDARecusadoCIP; break;
            default: tipo = CodOcorrenciaToTipo(codigo); break;
            }
            t.OcorrenciaOriginal().SetTipo(tipo);
            if (LeMotivos240(codigo)) {
                // Five reasons of two columns each, from 209-210 to 217-218. Blank or zero places
                // are skipped without ending the loop, so a reason after a gap is still read. The
                // text and its description are appended together and share an index.
                for (int de = 209; de <= 217; de += 2) {
                    const int motivo = int(linha.codigoLivre(de, de + 1, 0));
                    if (motivo <= 0)
                        continue;
                    t.MotivoRejeicaoComando().append(linha.texto(de, de + 1));
                    t.DescricaoMotivoRejeicaoComando().append(CodMotivoRejeicaoToDescricao(tipo, motivo));
                }
            }
        } else if (segmento == u"U" && ultimo) {
            // Completes the title of the last segment T; a segment U before the first T has no
            // title to fill and is ignored.
            LerSegmentoU(linha, *ultimo, TDARoValorPagoSegmentoU::PagoERecebido, TDARoDatasSegmentoU::Sempre);
        } else if (segmento == u"Y" && ultimo && linha.trecho(18, 19) == u"03") {
            const QString url = linha.aparado(82, 158);
            const QString txId = linha.aparado(159, 193);
            // Both parts are needed for a QR code; when either is blank the title keeps the one it
            // has.
            if (!url.isEmpty() && !txId.isEmpty())
                ultimo->QrCode().PIXQRCodeDinamico(url, txId, *ultimo);
        }
        // Undoes the length that DefineNossoNumeroRetorno may have set to 13, so that it does not
        // last beyond the line it was read from.
        fpTamanhoMaximoNossoNum = 12;
    }
}

} // namespace orlavo
