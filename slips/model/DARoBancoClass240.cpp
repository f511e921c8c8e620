// Generic CNAB 240 records and return reader of the bank strategy base: the
// file header with one collection batch header, the batch and file trailers
// with their counters, and a reader of segments T and U.
#include "slips/model/DARoBancoClass.h"

#include "platform/SlipText.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBoleto.h"
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoHeader240.h"
#include "slips/model/DARoExcecao.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoSaidaRemessa.h"
#include "slips/model/DARoTitulo.h"

#include <algorithm>

namespace orlavo {

namespace {

const QString kCRLF = QStringLiteral("\r\n");

// A return date "DDMMYYYY", left unset for "00000000" or an invalid date.
DateDays Data240(const LinhaRetorno& linha, int de)
{
    return linha.data(de, de + 7, QStringLiteral("DDMMYYYY"));
}

} // namespace

// 39: up to five reason codes at 214-223 of a segment T.
void TDARoBancoClass::DefineRejeicaoComplementoRetorno(const QString& ALinha, TDARoTitulo& ATitulo)
{
    // The caller reads the line as a LinhaRetorno already (the check has
    // it): the positions are cut from the text itself.
    const QStringView linha(ALinha);
    // Five "00" (no reason, the common case) leave nothing to read.
    const QStringView todos = linha.mid(213, 10);
    if (todos.size() == 10 && std::all_of(todos.begin(), todos.end(), [](QChar c) { return c == u'0'; }))
        return;
    for (int de = 214; de <= 222; de += 2) {
        const QStringView trecho = linha.mid(de - 1, 2);
        // Two letters or digits need no trimming (the common case).
        const auto alfanumerico = [](QChar c) {
            const char16_t u = c.unicode();
            return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
        };
        const QStringView aparado =
            trecho.size() == 2 && alfanumerico(trecho[0]) && alfanumerico(trecho[1]) ? trecho : trecho.trimmed();
        if (aparado.isEmpty() || Igual(aparado, u"00"))
            continue;
        const QString motivo = trecho.toString();
        ATitulo.MotivoRejeicaoComando().append(motivo);
        ATitulo.DescricaoMotivoRejeicaoComando().append(fpAOwner.CodMotivoRejeicaoToDescricao(
            ATitulo.OcorrenciaOriginal().Tipo(), StrToIntDef(motivo, 0)));
    }
}

// 75: file header and the collection batch header, joined by CR LF. A new
// file starts its counters again, also after a remittance that an error
// stopped before its trailer.
QString TDARoBancoClass::GerarRegistroHeader240(int NumeroRemessa)
{
    fpQtdRegsLote = 0;
    fpQtdRegsCobranca = 0;
    fpVlrRegsCobranca = Currency();
    const DateDays agora = DateDays::now();

    RegistroHeader240 arquivo(240);
    arquivo.num(1, 3, fpNumero)
        .campo(4, 7, QStringLiteral("0000"))
        .campo(8, 8, QStringLiteral("0"))
        .brancos(9, 17)
        .alfa(18, 18, InscricaoHeader240())
        .codigo(19, 32, DocumentoHeader240(false));
    ContaHeader240(arquivo, false);
    arquivo.alfa(73, 102, NomeCedenteHeader240(false))
        .alfa(103, 132, NomeBancoHeader240())
        .brancos(133, 142)
        .campo(143, 143, QStringLiteral("1"))
        .data(144, 151, agora, QStringLiteral("ddmmyyyy"))
        .data(152, 157, agora, QStringLiteral("hhnnss"))
        .num(158, 163, NumeroRemessa, QStringLiteral("Número da remessa"))
        .num(164, 166, VersaoHeader240(false), QStringLiteral("Versão do leiaute do arquivo"));
    FinalHeader240(arquivo, false);

    RegistroHeader240 lote(240);
    lote.num(1, 3, fpNumero)
        .campo(4, 7, QStringLiteral("0001"))
        .campo(8, 8, QStringLiteral("1"))
        .campo(9, 9, QStringLiteral("R"))
        .campo(10, 11, QStringLiteral("01"))
        .alfa(12, 13, ReservadoHeaderLote240())
        .num(14, 16, VersaoHeader240(true), QStringLiteral("Versão do leiaute do lote"))
        .brancos(17, 17)
        .alfa(18, 18, InscricaoHeader240())
        .codigo(19, 33, DocumentoHeader240(true));
    ContaHeader240(lote, true);
    lote.alfa(74, 103, NomeCedenteHeader240(true))
        .brancos(104, 183)
        .num(184, 191, NumeroRemessa, QStringLiteral("Número da remessa"))
        .data(192, 199, agora, QStringLiteral("ddmmyyyy"));
    FinalHeader240(lote, true);

    return arquivo.fechar() + kCRLF + lote.fechar();
}

QString TDARoBancoClass::InscricaoHeader240() { return DefineTipoInscricao(); }

// The batch header leaves the document blank when it is not a valid CPF or
// CNPJ.
QString TDARoBancoClass::DocumentoHeader240(bool lote)
{
    const QString documento = OnlyAlphaNum(Cedente().CNPJCPF());
    if (!lote)
        return documento;
    const bool valido = documento.size() > 11 ? CNPJValido(documento) : CPFValido(documento);
    return valido ? documento : QString();
}

// Agency and account of the generic headers: the beneficiary code when the
// bank has one, else the account, its digit and the agency/account digit. A
// two-character account digit gives its last character to the agency/account
// digit the assignor left blank (the file header, written first, does it).
void TDARoBancoClass::ContaHeader240(RegistroHeader240& registro, bool lote)
{
    TDARoCedente& ced = Cedente();
    if (!lote && ced.ContaDigito().size() > 1 && ced.DigitoVerificadorAgenciaConta().trimmed().isEmpty())
        ced.SetDigitoVerificadorAgenciaConta(ced.ContaDigito().right(1));
    const QString beneficiario = DefineCodigoBeneficiario().trimmed();
    const QString conta = beneficiario.isEmpty()
                              ? PadLeft(ced.Conta(), 12, u'0') + DefineDigitoConta() + DefineDigitoAgenciaConta()
                              : PadLeft(beneficiario, 14, u'0');
    const int d = lote ? 1 : 0;
    registro.alfa(33 + d, 52 + d, DefineConvenio(20))
        .codigo(53 + d, 57 + d, lote ? ced.Agencia() : OnlyNumber(ced.Agencia()))
        .alfa(58 + d, 58 + d, DefineDigitoAgencia())
        .alfa(59 + d, 72 + d, conta);
}

QString TDARoBancoClass::NomeCedenteHeader240(bool) { return Cedente().Nome(); }
QString TDARoBancoClass::NomeBancoHeader240() { return fpNome; }
int TDARoBancoClass::VersaoHeader240(bool lote) { return lote ? fpLayoutVersaoLote : fpLayoutVersaoArquivo; }
QString TDARoBancoClass::ReservadoHeaderLote240() { return {}; }

void TDARoBancoClass::FinalHeader240(RegistroHeader240& registro, bool lote)
{
    if (lote)
        registro.zeros(200, 207).brancos(208, 240);
    else
        registro.codigo(167, 171, fpDensidadeGravacao).alfa(172, 240, DefineComplementoHeader240());
}

// 77: the base writes no detail segment.
QString TDARoBancoClass::GerarRegistroTransacao240(TDARoTitulo&) { return {}; }

// 79: batch trailer and file trailer; the three counters start again from 0
// afterwards, also when forming the trailers fails.
QString TDARoBancoClass::GerarRegistroTrailler240(QStringList& ARemessa) { return Trailler240(ARemessa.size()); }

QString TDARoBancoClass::Trailler240(qsizetype textos)
{
    struct Zerar {
        TDARoBancoClass& b;
        ~Zerar()
        {
            b.fpQtdRegsLote = 0;
            b.fpQtdRegsCobranca = 0;
            b.fpVlrRegsCobranca = Currency();
        }
    } zerar{*this};

    // Without a count of its own, three segments per title: the list holds
    // the header text and one text per title.
    if (fpQtdRegsLote == 0)
        fpQtdRegsLote = std::max<int>(0, int(textos) * 3 - 3);

    Registro lote(240);
    lote.num(1, 3, fpNumero)
        .campo(4, 7, QStringLiteral("0001"))
        .campo(8, 8, QStringLiteral("5"))
        .brancos(9, 17)
        .num(18, 23, fpQtdRegsLote + 2, QStringLiteral("Registros do lote"))
        .num(24, 29, fpQtdRegsCobranca, QStringLiteral("Títulos em cobrança"))
        .valor(30, 46, fpVlrRegsCobranca, QStringLiteral("Valor dos títulos em cobrança"))
        .zeros(47, 115)
        .brancos(116, 240);

    Registro arquivo(240);
    arquivo.num(1, 3, fpNumero)
        .campo(4, 7, QStringLiteral("9999"))
        .campo(8, 8, QStringLiteral("9"))
        .brancos(9, 17)
        .campo(18, 23, QStringLiteral("000001"))
        .num(24, 29, fpQtdRegsLote + 4, QStringLiteral("Registros do arquivo"))
        .zeros(30, 35)
        .brancos(36, 240);

    return lote.fechar() + kCRLF + arquivo.fechar();
}

// Each text may hold several records separated by CR LF. A title whose
// text is empty refuses the whole remittance.
void TDARoBancoClass::GerarRemessa240(int NumeroRemessa, TDARoSaidaRemessa& saida)
{
    QStringList remessa;
    TListadeBoletos& titulos = DARoBoleto().ListadeBoletos();
    remessa.reserve(titulos.Count() + 2);
    remessa << GerarRegistroHeader240(NumeroRemessa);
    for (TDARoTitulo& titulo : titulos) {
        QString detalhe = GerarRegistroTransacao240(titulo);
        // A title without its records would leave an empty line and trailers
        // counting records the file lacks: nothing is written.
        if (detalhe.isEmpty())
            throw EDARoBoleto(MensagemLeiauteSemTitulos(fpNome, c240));
        remessa << std::move(detalhe);
    }
    const QString trailer = GerarRegistroTrailler240(remessa);
    remessa << trailer;
    saida.Anexar(remessa);
}

// 81: generic CNAB 240 return of segments T and U. Line 1 is the file header;
// the last line (file trailer) is not read.
void TDARoBancoClass::LerRetorno240(const TDARoLinhasRetorno& ARetorno)
{
    const TDARoRestauraTamanhosRetorno restaura(*this);
    TDARoBoleto& boleto = DARoBoleto();
    TDARoCedente& ced = Cedente();
    const QString primeira = ARetorno.value(0);
    const LinhaRetorno header(primeira);

    if (header.inteiro(1, 3, -1) != fpNumero)
        throw EDARoBoleto(boleto.NomeArqRetorno() + QStringLiteral("não é um arquivo de retorno do ") + fpNome);

    boleto.SetDataArquivo(Data240(header, 144));
    boleto.SetNumeroArquivo(int(header.inteiro(158, 163, 0)));
    const QString nome = header.aparado(73, 102);
    const QString cnpjCpf = DefinerCnpjCPFRetorno240(primeira);
    const QString convenio = header.aparado(33, 52);

    ValidarDadosRetorno(QString(), QString(), false, cnpjCpf);

    if (boleto.LeCedenteRetorno()) {
        ced.SetNome(nome);
        ced.SetCNPJCPF(cnpjCpf);
        ced.SetConvenio(convenio);
        ced.SetAgencia(primeira.mid(DefinePosicaoAgenciaRetorno() - 1, 5).trimmed());
        ced.SetAgenciaDigito(primeira.mid(DefinePosicaoAgenciaDigiretorno() - 1, 1).trimmed());
        if (!DefineCodigoBeneficiario().trimmed().isEmpty()) {
            ced.SetCodigoCedente(header.aparado(59, 72));
        } else {
            ced.SetConta(primeira.mid(DefinePosicaoContaRetorno() - 1, 12).trimmed());
            ced.SetContaDigito(primeira.mid(DefinePosicaoContaDigitoRetorno() - 1, 1).trimmed());
        }
        ced.SetTipoInscricao(header.trecho(18, 18) == u"1" ? pFisica : pJuridica);
    }

    boleto.ListadeBoletos().Clear();

    TDARoTitulo* ultimo = nullptr;
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        // The line moved into the reader's view, not copied (one shared
        // text less to count per line).
        const LinhaRetorno linha(ARetorno.at(i));
        const QString& texto = linha.linha();
        if (!Igual(linha.trecho(8, 8), u"3"))
            continue;
        const QStringView segmento = linha.trecho(14, 14);

        if (Igual(segmento, u"T")) {
            TDARoTitulo& t = boleto.CriarTituloNaLista();
            ultimo = &t;
            t.SetSeuNumero(DefineSeuNumeroRetorno(texto));
            t.SetNumeroDocumento(DefineNumeroDocumentoRetorno(texto));
            t.SetCarteira(TextoDeRetorno(QStringView(texto).mid(DefinePosicaoCarteiraRetorno() - 1, fpTamanhoCarteira)));
            // Title characteristic: a blank leaves it as it is; any other
            // character that is not a digit makes the file unreadable.
            const QStringView carac = linha.trecho(58, 58);
            if (!carac.trimmed().isEmpty()) {
                switch (StrToInt64OuErro(carac.toString())) {
                case 1: t.SetCaracTitulo(tcSimples); break;
                case 2: t.SetCaracTitulo(tcVinculada); break;
                case 3: t.SetCaracTitulo(tcCaucionada); break;
                case 4: t.SetCaracTitulo(tcDescontada); break;
                case 5: t.SetCaracTitulo(tcVendor); break;
                default: break;
                }
            }
            if (!Igual(linha.trecho(74, 81), u"00000000"))
                t.SetVencimento(Data240(linha, 74));
            t.SetValorDocumento(linha.valor(82, 96));
            t.SetNossoNumero(DefineNossoNumeroRetorno(texto));
            t.SetValorDespesaCobranca(linha.valor(199, 213));
            t.OcorrenciaOriginal().SetTipo(CodOcorrenciaToTipo(int(linha.inteiro(16, 17, 0))));
            DefineRejeicaoComplementoRetorno(texto, t);
        } else if (Igual(segmento, u"U")) {
            // A U segment belongs to the title of the T before it; one
            // without a title is ignored.
            if (!ultimo)
                continue;
            TDARoTitulo& t = *ultimo;
            LerSegmentoU(linha, t, TDARoValorPagoSegmentoU::SoRecebido, TDARoDatasSegmentoU::SeInformadas);
            DefineCanalLiquidacaoRetorno240(texto, t);
        }
        // Segments without a rule here (Y and the like) are skipped.
    }
}

} // namespace orlavo
