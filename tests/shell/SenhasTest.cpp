#include "shell/Senhas.h"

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
