// The return check over every bank and layout, its fields taken from the
// same field-kind list the check uses (amounts, dates and the occurrence
// code of each layout's detail records): a letter put in place of a digit is
// damage named by its line and field; all blanks and all zeros read as
// empty; record types that are not digits and segment codes that are not
// letters are damage; and the records and values a layout lets through still
// read.
#include "AsbaceComum.h"
#include "BancoTeste.h"
#include "slips/model/DARoCamposRetorno.h"
#include "slips/model/DARoPropriedades.h"

#include <gtest/gtest.h>

#include <cstring>

namespace orlavo::teste {
namespace {

struct CasoBanco {
    const char* arquivo;
    TDARoTipoCobranca banco;
    TDARoLayoutRemessa layout;
    const char* convenio = "";
};

const CasoBanco kCasos[] = {
    {"abcbrasil/retorno240.ret", cobBancoABCBrasil, c240},
    {"abcbrasil/retorno400.ret", cobBancoABCBrasil, c400},
    {"ailos/retorno240.ret", cobBancoAilos, c240},
    {"ailos/retorno400.ret", cobBancoAilos, c400},
    {"amazonia/retorno240.ret", cobBancoDaAmazonia, c240},
    {"amazonia/retorno400_convenio6.ret", cobBancoDaAmazonia, c400, "1234"},
    {"amazonia/retorno400_convenio7.ret", cobBancoDaAmazonia, c400, "1234567"},
    {"banese/retorno240.ret", cobBanese, c240},
    {"banese/retorno400.ret", cobBanese, c400},
    {"banestes/retorno240.ret", cobBanestes, c240},
    {"banestes/retorno400.ret", cobBanestes, c400},
    {"banrisul/retorno240.ret", cobBanrisul, c240},
    {"banrisul/retorno400.ret", cobBanrisul, c400},
    {"bradesco/retorno240.ret", cobBradesco, c240},
    {"bradesco/retorno400.ret", cobBradesco, c400},
    {"brasil/retorno240.ret", cobBancoDoBrasil, c240, "1234567"},
    {"brasil/retorno400_convenio6.ret", cobBancoDoBrasil, c400, "123456"},
    {"brasil/retorno400_convenio7.ret", cobBancoDoBrasil, c400, "1234567"},
    {"brb/retorno400.ret", cobBRB, c400},
    {"caixa/retorno240.ret", cobCaixaEconomica, c240},
    {"caixa/retorno400.ret", cobCaixaEconomica, c400},
    {"caixasicob/retorno240.ret", cobCaixaSicob, c240},
    {"caixasicob/retorno400.ret", cobCaixaSicob, c400},
    {"citibank/retorno400.ret", cobCitiBank, c400},
    {"credisis/retorno240.ret", cobCrediSIS, c240},
    {"credisis/retorno400_convenio6.ret", cobCrediSIS, c400, "123456"},
    {"credisis/retorno400_convenio7.ret", cobCrediSIS, c400, "1234567"},
    {"daycoval/retorno400.ret", cobDaycoval, c400},
    {"hsbc/retorno240.ret", cobHSBC, c240},
    {"hsbc/retorno400.ret", cobHSBC, c400},
    {"hsbc/retorno400cnr.ret", cobHSBC, c400},
    {"itau/retorno240.ret", cobItau, c240},
    {"itau/retorno400.ret", cobItau, c400},
    {"mercantil/retorno400.ret", cobBancoMercantil, c400},
    {"nordeste/retorno240.ret", cobBancoDoNordeste, c240},
    {"nordeste/retorno400.ret", cobBancoDoNordeste, c400},
    {"pine/retorno400.ret", cobBancoPine, c400},
    {"safra/retorno240.ret", cobBancoSafra, c240},
    {"safra/retorno400.ret", cobBancoSafra, c400},
    {"santander/retorno240.ret", cobSantander, c240},
    {"santander/retorno400.ret", cobSantander, c400},
    {"sicoob/retorno240.ret", cobBancoob, c240},
    {"sicoob/retorno400.ret", cobBancoob, c400},
    {"sicredi/retorno240.ret", cobSicred, c240},
    {"sicredi/retorno400.ret", cobSicred, c400},
    {"sisprime/retorno240.ret", cobBancoSisprime, c240},
    {"sisprime/retorno400.ret", cobBancoSisprime, c400},
    {"unicredes/retorno240.ret", cobUnicredES, c240},
    {"unicredes/retorno400.ret", cobUnicredES, c400},
    {"unicredrs/retorno240.ret", cobUnicredRS, c240},
    {"unicredrs/retorno400.ret", cobUnicredRS, c400},
    {"uniprime/retorno240.ret", cobUniprime, c240},
    {"uniprime/retorno400.ret", cobUniprime, c400},
};

// One reading of `linhas` as `caso`'s bank: the assignor is taken from the
// file, so that only the file's own content decides.
struct Leitura {
    std::vector<TDARoDanoRetorno> danos;
    QString erro;   // the reader's refusal, if any
    int titulos = 0;
};

struct Leitor : BoletoAsbace {
    explicit Leitor(const CasoBanco& c) : BoletoAsbace(c.banco, c.layout)
    {
        boleto.SetLeCedenteRetorno(true);
        if (*c.convenio)
            boleto.Cedente().SetConvenio(QString::fromLatin1(c.convenio));
    }
};

Leitura Ler(const CasoBanco& c, const QStringList& linhas, Leitor* leitor = nullptr)
{
    Leitor proprio(c);
    Leitor& b = leitor ? *leitor : proprio;
    Leitura l;
    try {
        b.lerRetorno(WriteCp1252Lines(linhas));
    } catch (const Exception& e) {
        l.erro = e.message();
    } catch (const std::exception& e) {
        l.erro = QString::fromUtf8(e.what());
    }
    l.danos = b.boleto.DanosRetorno();
    l.titulos = int(b.boleto.ListadeBoletos().Count());
    return l;
}

std::span<const TDARoCampoRetorno> CamposDe(const CasoBanco& c)
{
    Leitor b(c);
    return CamposConferidosRetorno(b.boleto.Banco().Numero(), c.banco, c.layout);
}

// The record a field list names for a line: its type (400) or segment (240).
QChar RegistroDe(const CasoBanco& c, const QString& linha)
{
    if (c.layout == c400)
        return linha.isEmpty() ? QChar() : linha.at(0);
    return linha.size() >= 14 && linha.at(7) == u'3' ? linha.at(13) : QChar();
}

bool Aplica(const TDARoCampoRetorno& campo, QChar registro)
{
    return !registro.isNull() && registro.unicode() < 128 && std::strchr(campo.registros, char(registro.unicode()));
}

QString NomeCampo(const TDARoCampoRetorno& campo)
{
    return QStringLiteral("posições %1 a %2").arg(campo.de).arg(campo.ate);
}

const TDARoDanoRetorno* DanoEm(const Leitura& l, int linha, const QString& campo)
{
    for (const TDARoDanoRetorno& d : l.danos)
        if (d.Linha == linha && d.Campo == campo)
            return &d;
    return nullptr;
}

std::string Descrever(const Leitura& l)
{
    std::string s = l.erro.toStdString();
    for (const TDARoDanoRetorno& d : l.danos)
        s += " | linha " + std::to_string(d.Linha) + " " + d.Campo.toStdString() + ": " + d.Motivo.toStdString();
    return s;
}

TEST(ConferenciaCamposBancos, ArquivosIntegrosDeCadaBancoNaoRegistramDanos)
{
    for (const CasoBanco& c : kCasos) {
        SCOPED_TRACE(c.arquivo);
        const Leitura l = Ler(c, LinhasDoArquivo(QString::fromLatin1(c.arquivo)));
        EXPECT_TRUE(l.erro.isEmpty()) << l.erro.toStdString();
        EXPECT_TRUE(l.danos.empty()) << Descrever(l);
        EXPECT_GT(l.titulos, 0);
        // Every layout lists its occurrence code.
        bool ocorrencia = false;
        for (const TDARoCampoRetorno& campo : CamposDe(c))
            ocorrencia = ocorrencia || campo.tipo == TDARoTipoCampoRetorno::Ocorrencia;
        EXPECT_TRUE(ocorrencia);
    }
}

// Fault mended: letters in dates and occurrence codes went through, and a
// reader that skips a date of zeros skipped a damaged one with it.
TEST(ConferenciaCamposBancos, CorrigidoLetraNoLugarDeUmDigitoRecusadaNomeandoLinhaECampo)
{
    for (const CasoBanco& c : kCasos) {
        SCOPED_TRACE(c.arquivo);
        const QStringList original = LinhasDoArquivo(QString::fromLatin1(c.arquivo));
        const std::span<const TDARoCampoRetorno> campos = CamposDe(c);
        int trocas = 0;
        for (int i = 1; i + 1 < original.size(); ++i) {
            const QChar registro = RegistroDe(c, original[i]);
            for (const TDARoCampoRetorno& campo : campos) {
                if (!Aplica(campo, registro) || campo.ate > original[i].size())
                    continue;
                // The first, a middle and the last digit of the field.
                std::vector<int> posicoes;
                for (int p = campo.de; p <= campo.ate; ++p)
                    if (original[i].at(p - 1).isDigit())
                        posicoes.push_back(p);
                if (posicoes.empty())
                    continue;
                for (int p : {posicoes.front(), posicoes[posicoes.size() / 2], posicoes.back()}) {
                    QStringList linhas = original;
                    linhas[i][p - 1] = u'X';
                    const Leitura l = Ler(c, linhas);
                    ++trocas;
                    const TDARoDanoRetorno* d = DanoEm(l, i + 1, NomeCampo(campo));
                    // A strict reader may stop at the field itself, naming the line.
                    const bool recusadoPeloLeitor = l.erro.startsWith(QStringLiteral("Linha %1,").arg(i + 1));
                    EXPECT_TRUE(d || recusadoPeloLeitor)
                        << "linha " << i + 1 << " posição " << p << " (" << campo.nome << "): " << Descrever(l);
                    if (d)
                        EXPECT_TRUE(d->Motivo.startsWith(QString::fromUtf8(campo.nome))) << d->Motivo.toStdString();
                }
            }
        }
        EXPECT_GT(trocas, 0);
    }
}

TEST(ConferenciaCamposBancos, BrancosEZerosSaoCamposVazios)
{
    for (const CasoBanco& c : kCasos) {
        SCOPED_TRACE(c.arquivo);
        const QStringList original = LinhasDoArquivo(QString::fromLatin1(c.arquivo));
        for (const TDARoCampoRetorno& campo : CamposDe(c)) {
            // An occurrence of zeros is a code of the table, not an empty
            // field; a code that decides the occurrence is never empty.
            if (campo.tipo == TDARoTipoCampoRetorno::Ocorrencia || campo.tipo == TDARoTipoCampoRetorno::Codigo)
                continue;
            for (const QChar enchimento : {QChar(u' '), QChar(u'0')}) {
                QStringList linhas = original;
                for (int i = 1; i + 1 < linhas.size(); ++i)
                    if (Aplica(campo, RegistroDe(c, linhas[i])) && campo.ate <= linhas[i].size())
                        linhas[i].replace(campo.de - 1, campo.ate - campo.de + 1,
                                          QString(campo.ate - campo.de + 1, enchimento));
                const Leitura l = Ler(c, linhas);
                EXPECT_TRUE(l.danos.empty()) << campo.nome << " '" << enchimento.toLatin1() << "': " << Descrever(l);
            }
        }
    }
}

// Fault mended: a record type that is not a digit made the line disappear;
// a segment code that is not a letter was skipped as an unknown segment.
TEST(ConferenciaCamposBancos, CorrigidoTipoDeRegistroESegmentoForaDoTipoSaoDanos)
{
    for (const CasoBanco& c : kCasos) {
        SCOPED_TRACE(c.arquivo);
        const QStringList original = LinhasDoArquivo(QString::fromLatin1(c.arquivo));
        const int i = 1;   // the first record after the header
        QStringList linhas = original;
        const int pos = c.layout == c400 ? 1 : 8;
        linhas[i][pos - 1] = u'A';
        const Leitura l = Ler(c, linhas);
        const TDARoDanoRetorno* d = DanoEm(l, i + 1, QStringLiteral("posição %1").arg(pos));
        ASSERT_TRUE(d) << Descrever(l);
        EXPECT_TRUE(d->Motivo.startsWith(QStringLiteral("Tipo de registro"))) << d->Motivo.toStdString();
        if (c.layout != c240)
            continue;
        for (int k = 1; k + 1 < original.size(); ++k) {
            if (RegistroDe(c, original[k]) != u'T')
                continue;
            for (const QChar segmento : {QChar(u't'), QChar(u'1'), QChar(u' ')}) {
                QStringList s = original;
                s[k][13] = segmento;
                const Leitura ls = Ler(c, s);
                EXPECT_TRUE(DanoEm(ls, k + 1, QStringLiteral("posição 14"))) << Descrever(ls);
            }
            break;
        }
    }
}

// What a layout lets through still reads: a wallet letter and a reason with
// a letter (Sicredi), a due date whose day is "00" (Uniprime), a type 4
// record (PIX data), a segment Y, a date that exists only in a leap year.
TEST(ConferenciaCamposBancos, LinhasQueOLeiauteAceitaContinuamLidas)
{
    const auto semDanos = [](const CasoBanco& c, const QStringList& linhas) {
        const Leitura l = Ler(c, linhas);
        EXPECT_TRUE(l.erro.isEmpty()) << l.erro.toStdString();
        EXPECT_TRUE(l.danos.empty()) << Descrever(l);
        return l;
    };
    const CasoBanco sicredi400{"sicredi/retorno400.ret", cobSicred, c400};
    {
        QStringList linhas = LinhasDoArquivo(QString::fromLatin1(sicredi400.arquivo));
        linhas[1][13] = u'A';                                   // carteira
        linhas[1].replace(318, 2, QStringLiteral("X6"));        // first reason
        semDanos(sicredi400, linhas);
    }
    {
        const CasoBanco sicredi240{"sicredi/retorno240.ret", cobSicred, c240};
        QStringList linhas = LinhasDoArquivo(QString::fromLatin1(sicredi240.arquivo));
        ASSERT_EQ(Pos(linhas[4], 14, 14), u"Y");
        linhas[2].replace(213, 2, QStringLiteral("X6"));        // a reason of segment T
        semDanos(sicredi240, linhas);
    }
    {
        const CasoBanco uniprime{"uniprime/retorno400.ret", cobUniprime, c400};
        QStringList linhas = LinhasDoArquivo(QString::fromLatin1(uniprime.arquivo));
        Leitor b(uniprime);
        linhas[1].replace(146, 2, QStringLiteral("00"));
        const Leitura l = Ler(uniprime, linhas, &b);
        EXPECT_TRUE(l.danos.empty()) << Descrever(l);
        ASSERT_GT(l.titulos, 0);
        EXPECT_EQ(b.boleto.ListadeBoletos()[0].Vencimento(), DateDays());
    }
    {
        // A type 4 record after a title, in a bank that reads it and in one
        // that skips it.
        for (const CasoBanco& c : {CasoBanco{"bradesco/retorno400.ret", cobBradesco, c400},
                                   CasoBanco{"itau/retorno400.ret", cobItau, c400}}) {
            SCOPED_TRACE(c.arquivo);
            QStringList linhas = LinhasDoArquivo(QString::fromLatin1(c.arquivo));
            QString quatro = QStringLiteral("4") + QString(399, u' ');
            quatro.replace(28, 22, QStringLiteral("pix.exemplo.com/qr/abc"));
            quatro.replace(105, 4, QStringLiteral("TX01"));
            linhas.insert(2, quatro);
            semDanos(c, linhas);
        }
    }
    {
        // 29/02 of a leap year reads; 29/02 of another year and 31/04 do not.
        const CasoBanco itau{"itau/retorno400.ret", cobItau, c400};
        QStringList linhas = LinhasDoArquivo(QString::fromLatin1(itau.arquivo));
        linhas[1].replace(146, 6, QStringLiteral("290224"));
        semDanos(itau, linhas);
        for (const char* data : {"290225", "310425", "001325"}) {
            linhas[1].replace(146, 6, QString::fromLatin1(data));
            const Leitura l = Ler(itau, linhas);
            const TDARoDanoRetorno* d = DanoEm(l, 2, QStringLiteral("posições 147 a 152"));
            ASSERT_TRUE(d) << data << ": " << Descrever(l);
            EXPECT_TRUE(d->Motivo.contains(QStringLiteral("não é uma data válida"))) << d->Motivo.toStdString();
        }
    }
}

// Fault mended: a field of digits with blanks around them read (" 6" was a
// payment, "000000100123 " read as 1.001,23). Now a blank next to a digit
// is damage in an amount and a code as in a date; blanks alone are an
// unused field. Each is named alone on a line whose other fields mix
// digits, blanks alone and zeros.
TEST(ConferenciaCamposBancos, CorrigidoBrancoAoLadoDeDigitosEDano)
{
    struct Caso {
        const char* arquivo;
        TDARoLayoutRemessa layout;
        int linha;         // 0-based, in the file
        int de, ate;       // the field changed
        const char* valor;
        bool dano;
    };
    const Caso casos[] = {
        {"itau/retorno400.ret", c400, 1, 153, 165, "      1234567", true},
        {"itau/retorno400.ret", c400, 1, 153, 165, "1234567      ", true},
        {"itau/retorno400.ret", c400, 1, 153, 165, "   12345     ", true},
        {"itau/retorno400.ret", c400, 1, 254, 266, "000000100123 ", true},
        {"itau/retorno400.ret", c400, 1, 153, 165, "             ", false},
        {"itau/retorno400.ret", c400, 1, 153, 165, "123456 789012", true},
        {"itau/retorno400.ret", c400, 1, 153, 165, "12345678901X2", true},
        {"itau/retorno400.ret", c400, 1, 111, 116, "17 325", true},
        {"itau/retorno400.ret", c400, 1, 111, 116, " 70325", true},
        {"itau/retorno400.ret", c400, 1, 111, 116, "      ", false},
        {"itau/retorno400.ret", c400, 1, 109, 110, " 6", true},
        {"itau/retorno400.ret", c400, 1, 109, 110, "6 ", true},
        {"itau/retorno400.ret", c400, 1, 109, 110, " 0", true},
        {"itau/retorno400.ret", c400, 1, 109, 110, "0 ", true},
        {"itau/retorno240.ret", c240, 3, 18, 32, "            150", true},
        {"itau/retorno240.ret", c240, 3, 18, 32, "               ", false},
        {"itau/retorno240.ret", c240, 3, 18, 32, "1 5            ", true},
        {"itau/retorno240.ret", c240, 3, 138, 145, "1703 025", true},
        {"itau/retorno240.ret", c240, 3, 138, 145, "        ", false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.arquivo) + " " + std::to_string(k.de) + " '" + k.valor + "'");
        const CasoBanco c{k.arquivo, cobItau, k.layout};
        QStringList linhas = LinhasDoArquivo(QString::fromLatin1(c.arquivo));
        ASSERT_LT(k.linha, linhas.size());
        QString& l = linhas[k.linha];
        ASSERT_EQ(RegistroDe(c, l), k.layout == c400 ? QChar(u'1') : QChar(u'U'));
        // Another listed amount of the line left blank, one of zeros.
        const int branco = k.layout == c400 ? 280 : 123;
        const int zeros = k.layout == c400 ? 228 : 48;
        const int largura = k.layout == c400 ? 13 : 15;
        if (k.de != branco)
            l.replace(branco - 1, largura, QString(largura, u' '));
        if (k.de != zeros)
            l.replace(zeros - 1, largura, QString(largura, u'0'));
        l.replace(k.de - 1, k.ate - k.de + 1, QString::fromLatin1(k.valor));
        const Leitura r = Ler(c, linhas);
        const TDARoDanoRetorno* d = DanoEm(r, k.linha + 1, QStringLiteral("posições %1 a %2").arg(k.de).arg(k.ate));
        EXPECT_EQ(d != nullptr, k.dano) << Descrever(r);
        EXPECT_EQ(r.danos.size(), k.dano ? 1u : 0u) << Descrever(r);
    }
}

// ---- Every digit a reader takes into a title ----

// A sample return with the record types and segments its bank reads that the
// file lacks: a segment Y-03 after Uniprime 240's first segment U, its
// positions after the code filled with digits that, read as a segment U,
// would change the title's amounts and dates.
QStringList Amostra(const CasoBanco& c)
{
    QStringList linhas = LinhasDoArquivo(QString::fromLatin1(c.arquivo));
    if (QLatin1StringView(c.arquivo) == QLatin1StringView("uniprime/retorno240.ret")) {
        for (int i = 1; i < linhas.size(); ++i)
            if (RegistroDe(c, linhas[i]) == u'U') {
                QString y = linhas[i];
                y[13] = u'Y';
                y.replace(17, 2, QStringLiteral("03"));
                y.replace(19, 140, QString(140, u'1'));
                linhas.insert(i + 1, y);
                break;
            }
    }
    return linhas;
}

// What a title holds of the fields the check covers: every amount and date,
// the occurrence and the title number; and the count of titles.
QStringList Valores(const TListadeBoletos& lista)
{
    static const QStringList kNomes = PropriedadesTitulo();
    QStringList r{QString::number(lista.Count())};
    for (const TDARoTitulo& t : lista) {
        QStringList campos{QString::number(int(t.OcorrenciaOriginal().Tipo()))};
        for (const QString& nome : kNomes) {
            QVariant v;
            try {
                v = LerPropriedade(t, nome);
            } catch (const Exception&) {
                continue;   // a property the bank computes from others it lacks
            }
            if (v.metaType() == QMetaType::fromType<Currency>())
                campos << QString::number(v.value<Currency>().raw());
            else if (v.metaType() == QMetaType::fromType<DateDays>())
                campos << QString::number(v.value<DateDays>().value());
        }
        r << campos.join(u'|');
    }
    return r;
}

struct LeituraValores {
    bool recusada = false;   // damage recorded or the reader refused the file
    QStringList valores;
    QStringList nossosNumeros;
};

LeituraValores LerValores(const CasoBanco& c, const QStringList& linhas)
{
    Leitor b(c);
    LeituraValores l;
    try {
        b.lerRetorno(WriteCp1252Lines(linhas));
    } catch (const Exception&) {
        l.recusada = true;
    } catch (const std::exception&) {
        l.recusada = true;
    }
    l.recusada = l.recusada || !b.boleto.DanosRetorno().empty();
    if (!l.recusada) {
        l.valores = Valores(b.boleto.ListadeBoletos());
        for (const TDARoTitulo& t : b.boleto.ListadeBoletos()) {
            try {
                l.nossosNumeros << t.NossoNumero();
            } catch (const Exception& e) {
                l.nossosNumeros << e.message();   // HSBC: no carteira, no title number
            }
        }
    }
    return l;
}

// The fields a bank lets hold letters that change a title's values as read
// (the carteira decides the title number's width): a letter or a blank there
// is no damage.
struct CampoDeLetras {
    const char* arquivo;
    QChar registro;
    int de, ate;
    const char* nome;
};
const CampoDeLetras kLetras[] = {
    {"brasil/retorno400_convenio6.ret", u'1', 107, 108, "carteira"},
    {"brasil/retorno400_convenio7.ret", u'7', 107, 108, "carteira"},
    {"sicoob/retorno400.ret", u'1', 107, 108, "carteira"},
    {"sicredi/retorno400.ret", u'1', 14, 14, "carteira"},
    {"amazonia/retorno240.ret", u'T', 58, 58, "carteira"},
};

bool DeLetras(const CasoBanco& c, QChar registro, int p)
{
    for (const CampoDeLetras& l : kLetras)
        if (QLatin1StringView(l.arquivo) == QLatin1StringView(c.arquivo) && l.registro == registro && p >= l.de
            && p <= l.ate)
            return true;
    return false;
}

// Date fields a reader takes on some lines only, beside the listed ones:
// each is held as a date where the reader takes it.
struct DataLida {
    const char* arquivo;
    int de, ate;
    const char* ocorrencias;   // the lines' occurrence codes (109-110), "" for all
};
const DataLida kDatasLidas[] = {
    {"nordeste/retorno400.ret", 296, 301, "06"},
    {"pine/retorno400.ret", 386, 391, "06"},
    {"hsbc/retorno400cnr.ret", 83, 88, ""},
};

// The damage table: each digit of every detail record and segment replaced
// with a letter and with a blank, and each date's day and month made
// impossible; every change that alters a title's amounts, dates, occurrence
// or title number is refused, but in the fields a bank lets hold letters.
TEST(ConferenciaCamposBancos, CorrigidoCadaMudancaQueAlteraUmTituloERecusada)
{
    int refusadas = 0;
    for (const CasoBanco& c : kCasos) {
        SCOPED_TRACE(c.arquivo);
        const QStringList original = Amostra(c);
        const LeituraValores base = LerValores(c, original);
        ASSERT_FALSE(base.recusada);
        const auto conferir = [&](const QStringList& linhas, int i, int p, const QString& como) {
            const LeituraValores l = LerValores(c, linhas);
            if (l.recusada) {
                ++refusadas;
                return;
            }
            if (DeLetras(c, RegistroDe(c, original[i]), p))
                return;
            if (l.valores != base.valores)
                ADD_FAILURE() << "linha " << i + 1 << " posição " << p << " " << como.toStdString()
                              << ": lida sem dano";
            // The banks pad the title number's field with blanks: a blank in
            // place of its first or last digit is no damage that can be seen
            // (a blank between its digits is).
            if (l.nossosNumeros != base.nossosNumeros && !como.startsWith(QStringLiteral("' '")))
                ADD_FAILURE() << "linha " << i + 1 << " posição " << p << " " << como.toStdString()
                              << ": nosso número lido sem dano";
        };
        for (int i = 1; i + 1 < original.size(); ++i) {
            for (int p = 1; p <= original[i].size(); ++p) {
                if (!original[i].at(p - 1).isDigit())
                    continue;
                for (const QChar troca : {QChar(u'X'), QChar(u' ')}) {
                    QStringList linhas = original;
                    linhas[i][p - 1] = troca;
                    conferir(linhas, i, p, QStringLiteral("'%1'").arg(troca));
                }
            }
            // Each date's day, then its month, made impossible.
            const auto datas = [&](int de, int ate, TDARoTipoCampoRetorno tipo) {
                const QString v = original[i].mid(de - 1, ate - de + 1);
                if (v.trimmed().isEmpty() || v.count(u'0') == v.size())
                    return;
                const int dia = tipo == TDARoTipoCampoRetorno::DataAAAAMMDD ? 6 : 0;
                const int mes = tipo == TDARoTipoCampoRetorno::DataAAAAMMDD ? 4 : 2;
                for (const auto& [onde, valor] : {std::pair{dia, "32"}, std::pair{mes, "13"}}) {
                    QStringList linhas = original;
                    linhas[i].replace(de - 1 + onde, 2, QString::fromLatin1(valor));
                    conferir(linhas, i, de + onde, QStringLiteral("data %1").arg(QString::fromLatin1(valor)));
                }
            };
            for (const TDARoCampoRetorno& campo : CamposDe(c))
                if (Aplica(campo, RegistroDe(c, original[i])) && campo.tipo != TDARoTipoCampoRetorno::Valor
                    && campo.tipo != TDARoTipoCampoRetorno::Ocorrencia && campo.tipo != TDARoTipoCampoRetorno::Codigo)
                    datas(campo.de, campo.ate, campo.tipo);
            for (const DataLida& d : kDatasLidas)
                if (QLatin1StringView(d.arquivo) == QLatin1StringView(c.arquivo) && RegistroDe(c, original[i]) == u'1'
                    && (!*d.ocorrencias || original[i].mid(108, 2) == QLatin1StringView(d.ocorrencias)))
                    datas(d.de, d.ate, TDARoTipoCampoRetorno::DataDDMMAA);
        }
    }
    EXPECT_GT(refusadas, 0);
}

// What the layouts let through still reads, with the values it gives.
TEST(ConferenciaCamposBancos, LinhasQueAsRegrasAceitamContinuamLidas)
{
    const auto semDanos = [](const CasoBanco& c, const QStringList& linhas, Leitor& b) {
        const Leitura l = Ler(c, linhas, &b);
        EXPECT_TRUE(l.erro.isEmpty()) << l.erro.toStdString();
        EXPECT_TRUE(l.danos.empty()) << Descrever(l);
        EXPECT_GT(l.titulos, 0);
    };
    {
        // Banrisul 240: "AB" in segment T's occurrence is a code of its table.
        const CasoBanco c{"banrisul/retorno240.ret", cobBanrisul, c240};
        QStringList linhas = LinhasDoArquivo(QString::fromLatin1(c.arquivo));
        for (QString& l : linhas)
            if (RegistroDe(c, l) == u'T') {
                l.replace(15, 2, QStringLiteral("AB"));
                break;
            }
        Leitor b(c);
        semDanos(c, linhas, b);
    }
    {
        // A Sicredi carteira "A".
        const CasoBanco c{"sicredi/retorno400.ret", cobSicred, c400};
        QStringList linhas = LinhasDoArquivo(QString::fromLatin1(c.arquivo));
        linhas[1][13] = u'A';
        Leitor b(c);
        semDanos(c, linhas, b);
    }
    {
        // An amount left unused, all blanks, reads as none.
        const CasoBanco c{"itau/retorno400.ret", cobItau, c400};
        QStringList linhas = LinhasDoArquivo(QString::fromLatin1(c.arquivo));
        linhas[1].replace(240, 13, QString(13, u' '));   // desconto
        Leitor b(c);
        semDanos(c, linhas, b);
        EXPECT_TRUE(b.boleto.ListadeBoletos()[0].ValorDesconto().isZero());
    }
    for (const CasoBanco& c : {CasoBanco{"ailos/retorno240.ret", cobBancoAilos, c240},
                               CasoBanco{"uniprime/retorno240.ret", cobUniprime, c240}}) {
        // Fault mended: a segment Y-03 was read as a segment U, its
        // positions taken for the title's amounts and dates.
        SCOPED_TRACE(c.arquivo);
        QStringList semY = LinhasDoArquivo(QString::fromLatin1(c.arquivo));
        semY.erase(std::remove_if(semY.begin() + 1, semY.end(), [&](const QString& l) { return RegistroDe(c, l) == u'Y'; }),
                   semY.end());
        QStringList comY = semY;
        for (int i = 1; i < comY.size(); ++i)
            if (RegistroDe(c, comY[i]) == u'U') {
                QString y = comY[i];
                y[13] = u'Y';
                y.replace(17, 2, QStringLiteral("03"));
                y.replace(19, 140, QString(140, u'1'));
                comY.insert(i + 1, y);
                break;
            }
        Leitor b(c);
        semDanos(c, comY, b);
        EXPECT_EQ(Valores(b.boleto.ListadeBoletos()), LerValores(c, semY).valores);
    }
    {
        // Unicred ES: origin "02" with occurrence "06" reads, as the order to
        // write the title off (the origin decides, not the occurrence).
        const CasoBanco c{"unicredes/retorno400.ret", cobUnicredES, c400};
        const QStringList linhas = LinhasDoArquivo(QString::fromLatin1(c.arquivo));
        ASSERT_EQ(Pos(linhas[2], 327, 328), u"02");
        ASSERT_EQ(Pos(linhas[2], 109, 110), u"06");
        Leitor b(c);
        semDanos(c, linhas, b);
        EXPECT_EQ(b.boleto.ListadeBoletos()[1].OcorrenciaOriginal().Tipo(), toRemessaBaixar);
        // Fault mended: a letter there read as origin 0 made it a payment; a
        // blank or a letter decides nothing: damage.
        for (const char* origem : {"2 ", " 2", "  ", "0A"}) {
            QStringList l = linhas;
            l[2].replace(326, 2, QString::fromLatin1(origem));
            const Leitura r = Ler(c, l);
            EXPECT_TRUE(DanoEm(r, 3, QStringLiteral("posições 327 a 328"))) << origem << ": " << Descrever(r);
        }
    }
    {
        // Fault mended: Caixa's type 7 details were not checked; a 31/06
        // there read as another day.
        for (const CasoBanco& c : {CasoBanco{"caixa/retorno400.ret", cobCaixaEconomica, c400},
                                   CasoBanco{"caixasicob/retorno400.ret", cobCaixaSicob, c400}}) {
            SCOPED_TRACE(c.arquivo);
            QStringList linhas = LinhasDoArquivo(QString::fromLatin1(c.arquivo));
            ASSERT_EQ(Pos(linhas[2], 1, 1), u"7");
            linhas[2].replace(146, 4, QStringLiteral("3106"));
            const Leitura r = Ler(c, linhas);
            EXPECT_TRUE(DanoEm(r, 3, QStringLiteral("posições 147 a 152"))) << Descrever(r);
        }
    }
}

} // namespace
} // namespace orlavo::teste
