/*
 * Checks a typed name and password against Permissoes and publishes the accepted user in the
 * shell's globals. ConferirLogin leaves those globals alone, so its result has to be handed to
 * AplicarUsuarioLogado before the rest of the program sees the user. An empty result covers both
 * an unknown name and a wrong password, without telling which.
 */
#include "shell/Login.h"

#include "db/Query.h"
#include "shell/Comum.h"
#include "shell/Senhas.h"

#include <QCoreApplication>

namespace orlavo::shell {

std::optional<UsuarioPermissoes> ConferirLogin(db::Connection& conexao, const QString& usuario, const QString& senha)
{
    db::Query q(&conexao);
    q.SQL().Add("SELECT * FROM Permissoes");
    q.SQL().Add("WHERE");
    q.SQL().Add("USUARIO = :Par0");
    q.ParamByName("Par0").AsString(usuario);
    q.Open();
    bool conferido = false;
    for (q.First(); !q.Eof(); q.Next()) {
        // The name must match exactly, letter case included.
        if (q.FieldByName("USUARIO").AsString() != usuario) continue;
        const QString armazenado = q.FieldByName("SENHA").AsString();
        conferido = true;
        // A mismatch goes on to the next row, so a name present twice is accepted if either
        // password matches.
        if (!ConferirSenha(senha, armazenado)) continue;
        UsuarioPermissoes u;
        u.id = q.FieldByName("ID").AsInteger();
        u.usuario = usuario;
        u.administrador = q.FieldByName("ADMINISTRADOR").AsString();
        u.altEstoque = q.FieldByName("ALTESTOQUE").AsString();
        u.idDistribuidora = q.FieldByName("IDDISTRIBUIDORA").IsNull() ? 0 : q.FieldByName("IDDISTRIBUIDORA").AsInteger();
        if (!EhDigestSenha(armazenado)) {
            // A row from before digests: store the digest in its place (left
            // for the next login when no digest can be made now).
            QString digest;
            try {
                digest = GerarDigestSenha(senha);
            } catch (const std::exception&) {
            }
            if (!digest.isEmpty()) {
                db::Query up(&conexao);
                up.SQL().Add("UPDATE Permissoes SET SENHA = :Par0 WHERE ID = :Par1");
                up.ParamByName("Par0").AsString(digest);
                up.ParamByName("Par1").AsInteger(u.id);
                up.ExecSQL();
            }
        }
        return u;
    }
    // An unknown user takes as long as a wrong password.
    if (!conferido)
        ConferirSenhaDeNinguem(senha);
    return std::nullopt;
}

void CarregarModulosUsuario(db::Connection& conexao)
{
    // Emptied before the query, so a reload does not add to the previous user's modules, and a
    // failing query leaves the list empty.
    ModulosUsuario.clear();
    db::Query q(&conexao);
    q.SQL().Add("SELECT * FROM PermissoesMod");
    q.SQL().Add("WHERE");
    q.SQL().Add("IDUsuario = :Par0");
    q.ParamByName("Par0").AsInteger(IDUsuarioLogado);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        ModulosUsuario << q.FieldByName("MODULO").AsString();
        QCoreApplication::processEvents();
    }
}

void AplicarUsuarioLogado(db::Connection& conexao, const UsuarioPermissoes& u, const QString& usuarioDigitado)
{
    // The id must be set before CarregarModulosUsuario, which takes no user and filters by this
    // global.
    IDUsuarioLogado = u.id;
    UsuarioLogado = usuarioDigitado;
    IdDistribuidoraUsuario = u.idDistribuidora;
    AdministradorUsuario = u.administrador;
    AltEstoqueUsuario = u.altEstoque;
    CarregarModulosUsuario(conexao);
}

} // namespace orlavo::shell
