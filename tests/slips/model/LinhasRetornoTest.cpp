// The lines of a return file read through a bounded block: the same lines
// the whole-file reading gives (line ends, code page, byte-order mark, the
// UTF-8 re-read, the dropped end), in any order they are asked for, and the
// line a reader holds found again by its text buffer.
#include "platform/Cp1252.h"
#include "slips/model/DARoConferenciaRetorno.h"
#include "slips/model/DARoLinhasRetorno.h"
#include "slips/model/DARoReservaBlocos.h"
#include "slips/model/DARoReservaTextos.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>

using namespace orlavo;

namespace {

QStringList Ler(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const TDARoLinhasRetorno linhas = TDARoLinhasRetorno::DoArquivo(buffer);
    QStringList out;
    for (const QString& l : linhas)
        out << l;
    return out;
}

// The same bytes read from a file on disk (its bytes mapped, not read
// through a buffer), from `inicio` on.
QStringList LerDoArquivo(const QByteArray& bytes, qint64 inicio = 0)
{
    QTemporaryDir pasta;
    QFile arquivo(pasta.filePath(QStringLiteral("retorno.ret")));
    if (!arquivo.open(QIODevice::ReadWrite) || arquivo.write(bytes) != bytes.size() || !arquivo.seek(inicio))
        return {QStringLiteral("arquivo não gravado")};
    const TDARoLinhasRetorno linhas = TDARoLinhasRetorno::DoArquivo(arquivo);
    QStringList out;
    for (const QString& l : linhas)
        out << l;
    return out;
}

QByteArray L(char c, int n) { return QByteArray(n, c); }

struct Caso {
    const char* nome;
    QByteArray bytes;
    QStringList esperadas;
};

} // namespace

TEST(LinhasRetorno, LinhasComoOArquivoAsDa)
{
    const QString a400(400, u'A'), b400(400, u'B'), c400(400, u'C');
    QString cedilha = QString(399, u'X') + QChar(0x00E7);
    QString euro = QChar(0x20AC) + QString(399, u'E');
    std::vector<Caso> casos = {
        {"CR LF, LF e CR", L('A', 400) + "\r\n" + L('B', 400) + "\n" + L('C', 400) + "\r" + L('A', 400),
         {a400, b400, c400, a400}},
        {"linha vazia no meio fica", L('A', 400) + "\r\n\r\n" + L('B', 400) + "\r\n", {a400, QString(), b400}},
        {"Ctrl-Z final e linhas vazias do fim caem", L('A', 400) + "\r\n" + L('B', 400) + "\r\n\r\n\x1A", {a400, b400}},
        {"Windows-1252", QByteArray("\x80") + L('E', 399) + "\r\n", {euro}},
        {"marca UTF-8", QByteArray("\xEF\xBB\xBF") + L('X', 399) + "\xC3\xA7\r\n" + L('B', 400), {cedilha, b400}},
        {"primeira linha em UTF-8", L('X', 399) + "\xC3\xA7\r\n" + L('B', 400) + "\r\n", {cedilha, b400}},
        {"largura de 240", L('A', 240) + "\n" + L('B', 10), {QString(240, u'A'), QString(10, u'B')}},
        {"vazio", QByteArray(), {}},
        {"última linha sem fim de linha", L('A', 400) + "\r\n" + L('B', 400) + "\r\n" + L('C', 400), {a400, b400, c400}},
        {"Ctrl-Z colado na última linha", L('A', 400) + "\r\n" + L('B', 400) + "\x1A", {a400, b400}},
        {"linha vazia no fim", L('A', 400) + "\r\n" + L('B', 400) + "\r\n\r\n", {a400, b400}},
        {"última linha mais curta", L('A', 400) + "\r\n" + L('B', 400) + "\r\n" + L('C', 12) + "\r\n",
         {a400, b400, QString(12, u'C')}},
    };
    // Many lines alike, then one of another width or line end: every line
    // keeps its own start and width from there on.
    QByteArray iguais;
    QStringList esperadasIguais;
    for (int i = 0; i < 300; ++i) {
        iguais += L(char('a' + i % 26), 400) + "\r\n";
        esperadasIguais << QString(400, QChar(u'a' + i % 26));
    }
    casos.push_back({"outra largura depois de muitas iguais", iguais + L('X', 399) + "\r\n" + L('Y', 400) + "\r\n",
                     esperadasIguais + QStringList{QString(399, u'X'), QString(400, u'Y')}});
    casos.push_back({"outro fim de linha depois de muitos iguais", iguais + L('X', 400) + "\n" + L('Y', 400) + "\r\n",
                     esperadasIguais + QStringList{QString(400, u'X'), QString(400, u'Y')}});
    for (const Caso& c : casos) {
        const QStringList lidas = Ler(c.bytes);
        EXPECT_EQ(lidas, c.esperadas) << c.nome;
        // The whole-file reading gives the same lines, and so does the file on disk.
        EXPECT_EQ(lidas, SemFinalVazio(LoadReturnLines(c.bytes))) << c.nome;
        EXPECT_EQ(LerDoArquivo(c.bytes), c.esperadas) << c.nome;
    }
}

TEST(LinhasRetorno, ArquivoEmDiscoLidoDaPosicaoDoDispositivo)
{
    const QByteArray antes = "cabecalho de outro sistema\r\n";
    const QByteArray linhas = L('A', 400) + "\r\n" + L('B', 400) + "\r\n";
    EXPECT_EQ(LerDoArquivo(antes + linhas, antes.size()), QStringList({QString(400, u'A'), QString(400, u'B')}));
    EXPECT_EQ(LerDoArquivo(linhas, linhas.size()), QStringList());
}

TEST(LinhasRetorno, DispositivoEmModoTextoLidoComoVem)
{
    QBuffer buffer;
    buffer.setData(QByteArray(400, 'A') + "\r\n" + QByteArray(400, 'B') + "\r\n");
    buffer.open(QIODevice::ReadOnly | QIODevice::Text);
    const TDARoLinhasRetorno linhas = TDARoLinhasRetorno::DoArquivo(buffer);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas.at(1), QString(400, u'B'));
}

TEST(LinhasRetorno, ArquivoGrandeEmQualquerOrdemEComFimDeLinhaCortadoPeloBloco)
{
    // The CR of one line is the last byte of the first 1 MB (a whole number
    // of the blocks the file is read by) and its LF the first byte after it:
    // 402 + (159 + 2) + 2606 * 402 + 400 = 1,048,575.
    QStringList esperadas;
    QByteArray bytes;
    const auto linha = [&](int n, int largura) {
        QByteArray l = QByteArray::number(n).rightJustified(8, '0') + QByteArray(largura - 8, char('a' + n % 26));
        bytes += l + "\r\n";
        esperadas << QString::fromLatin1(l);
    };
    linha(0, 400);
    linha(1, 159);
    for (int i = 2; i < 6000; ++i)
        linha(i, 400);
    ASSERT_EQ(bytes.at(1048575), '\r');
    ASSERT_EQ(bytes.at(1048576), '\n');

    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const TDARoLinhasRetorno linhas = TDARoLinhasRetorno::DoArquivo(buffer);
    ASSERT_EQ(linhas.size(), esperadas.size());
    for (qsizetype i = 0; i < linhas.size(); ++i)
        ASSERT_EQ(linhas.at(i), esperadas.at(i)) << i;
    std::mt19937 gerador(7);
    std::uniform_int_distribution<qsizetype> qualquer(0, linhas.size() - 1);
    for (int k = 0; k < 300; ++k) {
        const qsizetype i = qualquer(gerador);
        ASSERT_EQ(linhas.at(i), esperadas.at(i)) << i;
        ASSERT_EQ(linhas.tamanho(i), esperadas.at(i).size()) << i;
    }
    EXPECT_EQ(linhas.value(-1), QString());
    EXPECT_EQ(linhas.value(linhas.size()), QString());
    EXPECT_EQ(linhas.last(), esperadas.last());
    // The same file on disk.
    EXPECT_EQ(LerDoArquivo(bytes), esperadas);
}

TEST(LinhasRetorno, LinhaGuardadaPeloLeitorEAchadaPeloSeuTexto)
{
    QByteArray bytes;
    for (int i = 0; i < 5000; ++i)
        bytes += QByteArray::number(i).rightJustified(400, '0') + "\r\n";
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const TDARoLinhasRetorno linhas = TDARoLinhasRetorno::DoArquivo(buffer);

    // In reading order, each line is the next after the current one.
    QString guardada;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QString l = linhas.at(i);
        ASSERT_EQ(linhas.IndiceDoBuffer(l.constData(), i - 1), i);
        if (i == 2047)
            guardada = l;
        // A line held while the window moves on keeps its place.
        if (i == 2048)
            EXPECT_EQ(linhas.IndiceDoBuffer(guardada.constData(), i), 2047);
    }
    // A copy that was changed is found by its text alone; a text of a width
    // no line has is no line.
    EXPECT_EQ(linhas.IndiceDoTexto(QByteArray::number(3).rightJustified(400, '0'), 4000), 3);
    EXPECT_EQ(linhas.IndiceDoTexto(QStringLiteral("123"), 0), -1);
    // A line's buffer not found among the lines decoded now is no line, never another one.
    EXPECT_EQ(linhas.IndiceDoBuffer(guardada.constData(), 4990), -1);
}

TEST(ReservaBlocos, BlocosDistintosAlinhadosEDevolvidosEmQualquerOrdem)
{
    TDARoReservaBlocos reserva(40);
    std::vector<unsigned char*> blocos;
    for (int i = 0; i < 1000; ++i) {
        auto* p = static_cast<unsigned char*>(reserva.Obter());
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u);
        std::fill(p, p + 40, static_cast<unsigned char>(i));
        blocos.push_back(p);
    }
    EXPECT_EQ(std::set<unsigned char*>(blocos.begin(), blocos.end()).size(), blocos.size());
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(std::all_of(blocos[i], blocos[i] + 40, [&](unsigned char c) { return c == static_cast<unsigned char>(i); }));

    std::mt19937 gerador(3);
    std::shuffle(blocos.begin(), blocos.end(), gerador);
    for (int i = 0; i < 500; ++i)
        reserva.Devolver(blocos[size_t(i)]);
    blocos.erase(blocos.begin(), blocos.begin() + 500);
    for (int i = 0; i < 700; ++i)
        blocos.push_back(static_cast<unsigned char*>(reserva.Obter()));
    EXPECT_EQ(std::set<unsigned char*>(blocos.begin(), blocos.end()).size(), blocos.size());
    for (unsigned char* p : blocos)
        reserva.Devolver(p);
}

// Past a few thousand blocks in use the plates are large ones of their own
// mapping: blocks stay distinct, aligned and whole across both kinds, and
// every one given back in any order is handed out again before new ones.
TEST(ReservaBlocos, MuitosBlocosPassamPelasPlacasGrandesSemSeMisturar)
{
    constexpr std::size_t kTamanho = 520;
    constexpr int kQuantos = 20000;
    TDARoReservaBlocos reserva(kTamanho);
    std::vector<unsigned char*> blocos;
    blocos.reserve(kQuantos);
    for (int i = 0; i < kQuantos; ++i) {
        auto* p = static_cast<unsigned char*>(reserva.Obter());
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u);
        std::fill(p, p + kTamanho, static_cast<unsigned char>(i * 7));
        blocos.push_back(p);
    }
    EXPECT_EQ(std::set<unsigned char*>(blocos.begin(), blocos.end()).size(), blocos.size());
    for (int i = 0; i < kQuantos; ++i)
        ASSERT_TRUE(std::all_of(blocos[size_t(i)], blocos[size_t(i)] + kTamanho,
                                [&](unsigned char c) { return c == static_cast<unsigned char>(i * 7); }))
            << i;

    std::mt19937 gerador(11);
    std::shuffle(blocos.begin(), blocos.end(), gerador);
    for (int i = 0; i < kQuantos / 2; ++i)
        reserva.Devolver(blocos[size_t(i)]);
    const std::set<unsigned char*> devolvidos(blocos.begin(), blocos.begin() + kQuantos / 2);
    blocos.erase(blocos.begin(), blocos.begin() + kQuantos / 2);
    int reaproveitados = 0;
    for (int i = 0; i < kQuantos / 2; ++i) {
        auto* p = static_cast<unsigned char*>(reserva.Obter());
        reaproveitados += int(devolvidos.count(p));
        std::fill(p, p + kTamanho, static_cast<unsigned char>(0xA5));
        blocos.push_back(p);
    }
    EXPECT_EQ(std::set<unsigned char*>(blocos.begin(), blocos.end()).size(), blocos.size());
    EXPECT_EQ(reaproveitados, kQuantos / 2);
    for (unsigned char* p : blocos)
        reserva.Devolver(p);
}

// The texts of a reading share blocks: each stays whole once the reading
// is over and its neighbours are gone, ends with a zero as every text does,
// and a change to one (also to the last one left in its block) leaves the
// others as they were. Empty and very wide texts are texts of their own.
TEST(ReservaTextos, TextosSobrevivemAosVizinhosEAReservaEUmaMudancaSoAlcancaOTexto)
{
    const auto numero = [](int i) { return QStringLiteral("TITULO%1").arg(i, 6, 10, QLatin1Char('0')); };
    std::vector<QString> textos;
    QString sobrevivente;
    {
        TDARoReservaTextos reserva;
        ASSERT_EQ(TDARoReservaTextos::Atual(), &reserva);
        for (int i = 0; i < 5000; ++i)   // several blocks' worth
            textos.push_back(TextoLido(numero(i)));
        sobrevivente = TextoLido(u"ÚLTIMO");
        const QString vazio = TextoLido(QStringView(u""));
        EXPECT_TRUE(vazio.isEmpty());
        EXPECT_FALSE(vazio.isNull());   // as a field cut from a line
        const QString largo(300, u'L');
        EXPECT_EQ(TextoLido(largo), largo);
    }
    EXPECT_EQ(TDARoReservaTextos::Atual(), nullptr);
    for (int i = 0; i < 5000; ++i) {
        ASSERT_EQ(textos[size_t(i)], numero(i)) << i;
        ASSERT_EQ(textos[size_t(i)].utf16()[12], u'\0') << i;
    }
    textos[1235].append(u"-ALTERADO");
    textos[1236][0] = u'X';
    EXPECT_EQ(textos[1234], numero(1234));
    EXPECT_EQ(textos[1235], numero(1235) + QStringLiteral("-ALTERADO"));
    EXPECT_EQ(textos[1236], u"XITULO001236");
    EXPECT_EQ(textos[1237], numero(1237));
    textos.clear();
    EXPECT_EQ(sobrevivente, u"ÚLTIMO");
    sobrevivente.append(u" E MAIS");
    EXPECT_EQ(sobrevivente, u"ÚLTIMO E MAIS");
    EXPECT_EQ(TextoLido(u"fora de uma leitura"), u"fora de uma leitura");
}
