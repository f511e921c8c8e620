#include "shell/Senhas.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace orlavo::shell;

TEST(Senhas, DigestsAreSaltedAndCheckedExactly)
{
    const QString a = GerarDigestSenha("segredo"), b = GerarDigestSenha("segredo");
    EXPECT_NE(a, b);                                  // a new salt each time
    EXPECT_FALSE(a.contains("segredo"));
    EXPECT_TRUE(ConferirSenha("segredo", a));
    EXPECT_TRUE(ConferirSenha("segredo", b));
    EXPECT_FALSE(ConferirSenha("Segredo", a));
    EXPECT_FALSE(ConferirSenha("", a));
    EXPECT_FALSE(ConferirSenha("x", "pbkdf2-sha256$bad"));
    // Rows written before digests compare in clear until they are converted.
    EXPECT_TRUE(ConferirSenha("antiga", "antiga"));
    EXPECT_FALSE(EhDigestSenha("antiga"));
    EXPECT_FALSE(ConferirSenha("", ""));
}

// Stored counts above the bound used to be run as stored (a planted row could
// stall every login); unreadable digests never match.
TEST(Senhas, DigestsForaDoLimiteRecusados)
{
    const QString bom = GerarDigestSenha("segredo");
    EXPECT_TRUE(bom.startsWith("pbkdf2-sha256$120000$"));   // the count new digests keep
    const QStringList partes = bom.split('$');
    const auto com = [&](const QString& iteracoes, const QString& sal, const QString& digest) {
        return QStringList{partes[0], iteracoes, sal, digest}.join('$');
    };
    EXPECT_TRUE(ConferirSenha("segredo", com("120000", partes[2], partes[3])));
    const struct {
        QString armazenado;
        const char* motivo;
    } casos[] = {
        {com(QString::number(IteracoesSenhaMaximas + 1), partes[2], partes[3]), "acima do limite"},
        {com("99999999999", partes[2], partes[3]), "não cabe num inteiro"},
        {com("0", partes[2], partes[3]), "zero"},
        {com("-5", partes[2], partes[3]), "negativo"},
        {com("120000", "", partes[3]), "sem sal"},
        {com("120000", partes[2], "AAAA"), "digest curto"},
        {partes[0] + "$120000$" + partes[2], "faltando parte"},
    };
    for (const auto& c : casos) {
        const long long antes = IteracoesDerivadas();
        EXPECT_FALSE(ConferirSenha("segredo", c.armazenado)) << c.motivo;
        EXPECT_EQ(IteracoesDerivadas() - antes, IteracoesSenha) << c.motivo;   // refused at a normal cost
    }
}
