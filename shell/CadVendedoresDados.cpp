// The seller register's work on the databases: delete, the copy of the app
// logins into the delivery-list database, and the customers printout.
#include "shell/CadVendedores.h"

#include "platform/Messages.h"
#include "platform/ui/TextReport.h"
#include "shell/DialogosComuns.h"
#include "shell/MD_DadosVesk.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_LEntr.h"

#include <QApplication>

namespace orlavo::shell {

namespace {

// Makes a shared query ready for a new statement: it is closed before its text is replaced.
// Callers set Params afterwards, since the parameters come from the new text, and then call Open
// or ExecSQL themselves.
void prepararSql(db::Query& q, std::initializer_list<const char*> linhas)
{
    q.Close();
    q.SQL().Clear();
    for (const char* l : linhas) q.SQL().Add(QString::fromUtf8(l));
}

void fecharLimpo(db::Query& q)
{
    q.Close();
    q.SQL().Clear();
}

} // namespace

// Works from the outside in: remote login, customer links, then the seller. There is no try block,
// so a failure stops the remaining steps and reaches the caller; if the remote server cannot be
// reached, the local seller and its links stay.
void ExcluirVendedorAtual()
{
    db::Query& vendedores = *MD->QyCadVendedores;
    if (!vendedores.Active() || vendedores.IsEmpty()) return;
    const int codigo = vendedores.FieldByName("CODVENDEDOR").AsInteger();

    // The delivery app loses the login at once, whatever the server is.
    MD_LEntr->Conectar();
    db::Query& remota = *MD_LEntr->QyGeral;
    prepararSql(remota, {"DELETE FROM CadVendedoresTovaldine", "WHERE", "CODVENDEDOR = :Par0"});
    remota.Params(0).AsInteger(codigo);
    remota.ExecSQL();

    db::Query& q = *MD->Query1;
    prepararSql(q, {"DELETE FROM CadClientesVendedores WHERE (CodVendedor) = :Par0"});
    q.Params(0).AsInteger(codigo);
    q.ExecSQL();
    fecharLimpo(q);

    // Last, so the seller is still listed when an earlier step fails. Going through the dataset
    // also removes the row from the query the grid shows.
    vendedores.Delete();
}

void CopiarLoginsVendedoresApp()
{
    // Shared by both exits. MD_LEntr and MD_Vesk are tested because this also runs when the copy
    // was skipped or failed, and the query clean-up must not depend on them.
    auto finalizar = [] {
        if (MD_LEntr) fecharLimpo(*MD_LEntr->QyGeral);
        if (MD_LEntr) fecharLimpo(*MD_LEntr->QyGeral1);
        fecharLimpo(*MD->Query1);
        fecharLimpo(*MD->Query2);
        if (MD_Vesk && MD_Vesk->TbCadEmpresas) MD_Vesk->TbCadEmpresas->Close();
        MD->QyCadClientesVendedores->Close();
    };
    // A local installation has no delivery-list server to feed.
    if (HostNameBanco == QLatin1String("localhost")) {
        finalizar();
        return;
    }
    MostrarMensagemEspera();
    try {
        MD_LEntr->Conectar();
        // This query holds the list being walked, so the loop body must not reuse it; the lookups
        // and inserts run on the queries of MD_LEntr.
        db::Query& vendedores = *MD->Query1;
        prepararSql(vendedores, {"SELECT * FROM CadVendedoresTovaldine", "ORDER BY CodVendedor"});
        vendedores.Open();
        for (vendedores.First(); !vendedores.Eof(); vendedores.Next()) {
            // Lets the waiting message repaint while the loop holds the main thread.
            QApplication::processEvents();
            const QString usuario = vendedores.FieldByName("Usuario").AsString().trimmed();
            const QString senha = vendedores.FieldByName("Senha").AsString().trimmed();
            // Both parts must be present after trimming; a password of blanks counts as missing. A
            // remote row that such a seller already has is left as it is.
            if (usuario.isEmpty() || senha.isEmpty()) continue;
            const int codigo = vendedores.FieldByName("CodVendedor").AsInteger();
            const QString nome = vendedores.FieldByName("Vendedor").AsString().trimmed();

            db::Query& remota = *MD_LEntr->QyGeral;
            prepararSql(remota, {"SELECT * FROM CadVendedoresTovaldine", "WHERE", "CODVENDEDOR = :Par0"});
            remota.Params(0).AsInteger(codigo);
            remota.Open();
            // The seller code decides between update and insert, so repeating the copy does not
            // duplicate a seller: if code 7 is found its three fields are overwritten, otherwise a
            // row with code 7 is inserted.
            if (!remota.IsEmpty()) {
                remota.Edit();
                remota.FieldByName("VENDEDOR").AsString(nome);
                remota.FieldByName("USUARIO").AsString(usuario);
                remota.FieldByName("SENHA").AsString(senha);
                remota.Post();
            } else {
                db::Query& inclusao = *MD_LEntr->QyGeral1;
                prepararSql(inclusao, {"INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR, USUARIO, SENHA)",
                                       "VALUES", "(:Par0, :Par1, :Par2, :Par3)"});
                inclusao.Params(0).AsInteger(codigo);
                inclusao.Params(1).AsString(nome);
                inclusao.Params(2).AsString(usuario);
                inclusao.Params(3).AsString(senha);
                inclusao.ExecSQL();
            }
            remota.Close();
        }
    } catch (const std::exception&) {
        // An unreachable server or a refused row ends the copy at that seller;
        // the register closes as usual.
    }
    // Reached after success and after a swallowed failure alike, so the waiting message does not
    // stay on screen.
    FecharMensagemEspera();
    finalizar();
}

void ImprimirClientesVendedores(ui::TextReport& rd, bool todos)
{
    db::Query& vendedores = *MD->QyCadVendedores;
    if (!vendedores.Active() || vendedores.IsEmpty()) return;
    // As wide as the 83 columns set for the report below.
    const QString tracos(83, QLatin1Char('-'));
    const QString cabecalho =
        QStringLiteral("                Cliente               |          Contato          | DDD | Telefone ");
    // Next row to print on, shared by the lambdas below: bloco sets it, linhasClientes advances
    // it.
    int linha = 1;

    db::Query& detalhes = *MD->Query1;
    db::Query& cliente = *MD->Query2;
    // Customers are matched by the seller's name, not by the seller code.
    auto abrirClientes = [&](const QString& vendedor) {
        prepararSql(detalhes, {"SELECT CodCliente,Vendedor,Contato", "FROM CadClientesDetTovaldine", "WHERE",
                               "(Vendedor) = :Par0"});
        detalhes.Params(0).AsString(vendedor);
        detalhes.Open();
    };
    // Writes at fixed rows 1 to 4 and therefore needs a fresh page. Customers start at row 5.
    auto bloco = [&](const QString& vendedor) {
        rd.Imp(1, 1, QStringLiteral("Vendedor: ") + vendedor);
        rd.Imp(2, 1, tracos);
        rd.Imp(3, 1, cabecalho);
        rd.Imp(4, 1, tracos);
        linha = 5;
    };
    auto linhasClientes = [&] {
        for (detalhes.First(); !detalhes.Eof(); detalhes.Next()) {
            prepararSql(cliente, {"SELECT *", "FROM CadClientes", "WHERE", "(CodCliente) = :Par0", "order by nome"});
            cliente.Params(0).AsInteger(detalhes.FieldByName("CodCliente").AsInteger());
            cliente.Open();
            // Tested before printing, so row 70 is still used and a page is turned only when
            // another customer follows. A seller's first page holds rows 5 to 70, that is 66
            // customers; a continuation page has just two heading rows and holds 68.
            if (linha > 70) {
                rd.Novapagina();
                rd.Imp(1, 1, cabecalho);
                rd.Imp(2, 1, tracos);
                linha = 3;
            }
            rd.Imp(linha, 1, cliente.FieldByName("Nome").AsString().left(39));
            rd.Imp(linha, 39, "|");
            // 27 characters from column 40 end at column 66, just before the bar at 67.
            rd.Imp(linha, 40, detalhes.FieldByName("Contato").AsString().left(27));
            rd.Imp(linha, 67, "|");
            rd.Imp(linha, 68, cliente.FieldByName("DDD1_NF").AsString());
            rd.Imp(linha, 73, "|");
            rd.Imp(linha, 74, cliente.FieldByName("Fone1_NF").AsString());
            ++linha;
            cliente.Close();
        }
    };

    // Printing every seller walks the same dataset the grid uses, so the position is remembered
    // and restored on success and on failure.
    const int atual = vendedores.RecNo();
    try {
        rd.TamanhoQteLinhas = 70;
        rd.TamanhoQteColunas = 83;
        rd.FonteTamanhoPadrao = ui::TamanhoFonte::S10cpp;
        rd.OpcoesPreview.Preview = true;
        rd.OpcoesPreview.PaginaZebrada = false;
        rd.OpcoesPreview.Remalina = false;
        rd.Titulo = QStringLiteral("Clientes por Vendedor");
        rd.Abrir();
        if (!todos) {
            const QString nome = vendedores.FieldByName("Vendedor").AsString().trimmed();
            abrirClientes(nome);
            // A single seller gets the heading even without customers; in the loop below it is
            // printed only when there are some.
            bloco(nome);
            linhasClientes();
        } else {
            for (vendedores.First(); !vendedores.Eof(); vendedores.Next()) {
                const QString nome = vendedores.FieldByName("Vendedor").AsString().trimmed();
                abrirClientes(nome);
                if (!detalhes.IsEmpty()) bloco(nome);
                linhasClientes();
                // The next seller's heading goes to rows 1 to 4 again, so the page is turned
                // first.
                rd.Novapagina();
            }
            vendedores.SetRecNo(atual);
        }
        fecharLimpo(detalhes);
        fecharLimpo(cliente);
        rd.Fechar();
    } catch (const std::exception& e) {
        // The failure may come from Abrir itself, so the report is aborted only if it is open.
        if (rd.EstaAberto()) rd.Abortar();
        fecharLimpo(detalhes);
        fecharLimpo(cliente);
        // Restores the row only if the query is still open and a record position had been taken.
        if (vendedores.Active() && atual > 0) vendedores.SetRecNo(atual);
        messages().error(QString::fromUtf8(e.what()));
    }
}

} // namespace orlavo::shell
