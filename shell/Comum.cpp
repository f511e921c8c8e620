/*
 * Splits and pads text, answers calendar questions, deletes files, ends processes and writes audit
 * rows. The text and calendar helpers depend on their arguments alone, while the company header,
 * permission and audit routines read shared globals (DadosEmpresaPadrao, ModulosUsuario, MD) that
 * have to be filled beforehand. CabecalhoEmpresa gets its pieces by position through ExtrairCampo,
 * so the field numbers there are tied to the layout of the record. GravarOpSistema works with a
 * query of its own, whereas GravarOpSistemaProd borrows the shared MD->Query8 and has to leave it
 * clean.
 */
#include "shell/Comum.h"

#include "db/Query.h"
#include "platform/NumeroWhatsApp.h"
#include "platform/Platform.h"
#include "platform/ProtectedSettings.h"
#include "shell/ModuloDados.h"
#include "platform/Excecao.h"
#include "shell/EmpresaPadrao.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <unistd.h>

namespace orlavo::shell {

// ---- Text helpers -----------------------------------------------------------

QString ExtrairCampo(int n, const QString& separador, const QString& texto)
{
    if (n < 1 || texto.isEmpty()) return {};
    QString t = texto;
    // The separator becomes a line break so that one scan handles both: "A|B" turns into "A", CR
    // LF, "B". The match ignores case, so a letter used as separator splits at either case.
    if (!separador.isEmpty()) t.replace(separador, QStringLiteral("\r\n"), Qt::CaseInsensitive);

    // Split as a text list does: CR, LF and CR LF each end a line; a final
    // empty line after the last break is not counted.
    int linha = 0;
    qsizetype inicio = 0;
    const qsizetype tam = t.size();
    qsizetype i = 0;
    while (i < tam) {
        const QChar c = t[i];
        if (c == '\r' || c == '\n') {
            // An empty field still counts: in "A||C" with n = 2 the second break follows the first
            // directly and an empty text is returned.
            if (++linha == n) return t.mid(inicio, i - inicio);
            // CR LF is a single break; without this skip the LF would end an extra empty line and
            // shift the number of every later field.
            if (c == '\r' && i + 1 < tam && t[i + 1] == '\n') ++i;
            inicio = ++i;
        } else {
            ++i;
        }
    }
    // The last field has no break after it, so it is counted here: "A|B" with n = 2 returns "B".
    if (inicio < tam && ++linha == n) return t.mid(inicio);
    return {};
}

QString RemoverPontuacao(const QString& texto)
{
    static const QString removidos = QStringLiteral(",;^~\u00B4`_\\.-/: ");
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto)
        if (!removidos.contains(c)) r.append(c);
    return r;
}

QString FormatarNumeroWhatsApp(const QString& fone)
{
    return NumeroWhatsApp(fone);
}

QString FormatarLargura(const QString& texto, int largura)
{
    // "%N.Ns": cut to N characters first, then right-aligned in N columns.
    if (largura <= 0) return {};
    // rightJustified leaves a longer text whole by default, so left() has to do the cutting: width
    // 3 gives "ABC" for "ABCDE" and " AB" for "AB".
    return texto.left(largura).rightJustified(largura, ' ');
}

bool NaoContemLetras(const QString& texto)
{
    for (const QChar c : texto)
        if (c.isLetter()) return false;
    return true;
}

// ---- Calendar ----------------------------------------------------------------

bool AnoBissexto(int ano)
{
    // Century years count only when divisible by 400: 1900 is not a leap year, 2000 is.
    return (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
}

int DiasNoMes(int ano, int mes)
{
    static constexpr int dias[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Also guards the table index below.
    if (mes < 1 || mes > 12) return 0;
    return dias[mes - 1] + ((mes == 2 && AnoBissexto(ano)) ? 1 : 0);
}

QString NomeDiaSemana(const QDate& data)
{
    if (!data.isValid()) return {};
    // Index by weekday 1 (Sunday) .. 7 (Saturday).
    static const QString nomes[7] = {
        QStringLiteral("DOMINGO"), QStringLiteral("SEGUNDA"), QStringLiteral("TERÇA"),
        QStringLiteral("QUARTA"), QStringLiteral("QUINTA"), QStringLiteral("SEXTA"),
        QStringLiteral("SÁBADO")};
    const int diaQt = data.dayOfWeek();          // 1 = Monday .. 7 = Sunday
    // Qt's Sunday, 7, wraps to index 0, and Monday to Saturday keep 1 to 6.
    return nomes[diaQt % 7];
}

// ---- Company header ---------------------------------------------------------

QString CabecalhoEmpresa()
{
    return CabecalhoEmpresa(DadosEmpresaPadrao);
}

QString CabecalhoEmpresa(const QString& d)
{
    // CR breaks lines inside a part and "|" divides the two parts. ExtrairCampo also splits at CR,
    // so using it on the finished header gives single lines, not the two parts.
    const QString cr = QStringLiteral("\r");
    auto campo = [&d](int n) { return ExtrairCampo(n, QStringLiteral("|"), d); };

    QString primeira = campo(2) + cr + "CNPJ: " + campo(4) + " - Insc. Estadual: " + campo(5);

    QString segunda = "End.: " + campo(12) + ", " + campo(13) + cr;
    // An empty field 14 drops its whole line. For the telephones, fields 18 and 20 decide; the
    // area codes in 17 and 19 are printed only along with them.
    if (!campo(14).isEmpty()) segunda += campo(14) + cr;
    segunda += campo(15) + " - " + campo(10) + " - " + campo(8) + " - " + "CEP: " + campo(16);
    if (!campo(18).isEmpty()) segunda += cr + "FONE: (" + campo(17) + ") " + campo(18);
    if (!campo(20).isEmpty()) segunda += " / (" + campo(19) + ") " + campo(20);

    return primeira + "|" + segunda;
}

// ---- Files and processes ----------------------------------------------------

bool ExcluirArquivosPasta(const QString& pasta)
{
    QDir dir(pasta);
    if (!dir.exists()) return true;
    // The list is complete before the first deletion, so removing files cannot disturb the walk.
    // Hidden files have to be asked for explicitly.
    const QFileInfoList arquivos = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& fi : arquivos)
        if (!QFile::remove(fi.absoluteFilePath())) return false;
    return true;
}

int ExcluirArquivosExtensao(const QString& pasta, const QString& extensao)
{
    QString p = pasta.trimmed();
    QString ext = extensao.trimmed();
    // An empty path would make QDir mean the working directory, and an empty extension would
    // become "." and match names ending in a dot.
    if (p.isEmpty() || ext.isEmpty()) return 0;
    if (!ext.startsWith('.')) ext.prepend('.');
    QDir dir(p);
    if (!dir.exists()) return 0;

    int excluidos = 0;
    const QFileInfoList entradas = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& fi : entradas) {
        const QString nome = fi.fileName();
        // The extension starts at the last dot: "a.tar.gz" matches "gz" but not "tar.gz", and a
        // file named just ".log" matches "log".
        const qsizetype ponto = nome.lastIndexOf('.');
        if (ponto < 0) continue;
        if (nome.mid(ponto).compare(ext, Qt::CaseInsensitive) != 0) continue;
        // A file that cannot be removed is left out of the count and the loop goes on, unlike
        // ExcluirArquivosPasta, which stops.
        if (QFile::remove(fi.absoluteFilePath())) ++excluidos;
    }
    return excluidos;
}

namespace {
// The comparison is case-sensitive, so callers must pass upper-case text.
QString semExe(QString n)
{
    if (n.endsWith(QStringLiteral(".EXE"))) n.chop(4);
    return n;
}
} // namespace

int FinalizarProcesso(const QString& nome)
{
    // Only processes of the current user are listed, so only those can end.
    const QString alvo = semExe(nome.trimmed().toUpper());
    if (alvo.isEmpty()) return 0;
    // The calling process is skipped, so a program can end its other instances without ending
    // itself.
    const qint64 proprio = getpid();
    int resultado = 0;
    for (const auto& p : platform::runningProcesses()) {
        if (p.pid == proprio) continue;
        const QString executavel = p.name.toUpper();
        const QString arquivo = semExe(QFileInfo(executavel).fileName());
        // The kernel keeps only the first 15 characters of a program's name.
        const bool confere = arquivo == alvo || semExe(executavel) == alvo
                             || (arquivo.size() == 15 && alvo.startsWith(arquivo));
        // For the target "ATUALIZADORCENTRAL" the listed name "ATUALIZADORCENT" has exactly 15
        // characters and matches as a prefix; a shorter name has to match in full.
        if (!confere) continue;
        // Each match overwrites the result. SIGTERM only requests the end, so a process may still
        // be running when this returns.
        resultado = ::kill(pid_t(p.pid), SIGTERM) == 0 ? 1 : 0;
    }
    return resultado;
}

QString ObterNomeComputador()
{
    return platform::computerName().left(256);
}

// ---- Permissions ------------------------------------------------------------

void VerificarPermissaoModulo(const QString& modulo)
{
    // Compares whole captions, not parts of them. The flag is shared, so read it before the next
    // check overwrites it.
    ModuloPermitido = ModulosUsuario.contains(modulo, Qt::CaseInsensitive);
}

// ---- Messaging and speech-to-text settings ----------------------------------

ConfiguracaoDigisac ConfiguracoesDigisac()
{
    ConfiguracaoDigisac c;
    c.UrlBase = ProtectedSettings::get("DigisacUrl").trimmed();
    c.Token = ProtectedSettings::get("DigisacToken").trimmed();
    c.ServiceId = ProtectedSettings::get("DigisacServiceId").trimmed();
    c.TemplateId = ProtectedSettings::get("DigisacTemplateId").trimmed();
    return c;
}

QString ChaveOpenAI() { return ProtectedSettings::get("OpenAIKey").trimmed(); }

// ---- Audit log ---------------------------------------------------------------

namespace {
TMD& moduloPrincipal()
{
    if (!MD) throw orlavo::Exception("Banco de dados principal não disponível.");
    return *MD;
}
} // namespace

void GravarOpSistema(const QString& modulo, const QString& operacao, const QString& usuario,
                     const QString& computador)
{
    GravarOpSistema(*moduloPrincipal().ZConnection1, modulo, operacao, usuario, computador);
}

void GravarOpSistema(db::Connection& conexao, const QString& modulo, const QString& operacao,
                     const QString& usuario, const QString& computador)
{
    // One clock reading feeds both columns, so date and time cannot fall on different sides of
    // midnight.
    const QDateTime agora = QDateTime::currentDateTime();
    db::Query q(&conexao);
    q.Name = "GravarOpSistema";
    q.SQL().Add("INSERT INTO TabOpSistema (Data, Hora, Modulo, Operacao, Usuario, NomePC)");
    q.SQL().Add("VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5)");
    q.Params(0).AsDate(agora.date());
    q.Params(1).AsTime(agora.time());
    q.Params(2).AsString(modulo.left(54));
    q.Params(3).AsString(operacao.left(120));
    q.Params(4).AsString(usuario.left(54));
    q.Params(5).AsString(computador.left(54));
    q.ExecSQL();
}

void GravarOpSistemaProd(const QString& codGrupo, const QString& codProduto, const QString& modulo,
                         double qtdeAnt, double qtdeMov, double qtdeAtual,
                         const QString& operacao, const QString& usuario, const QString& computador)
{
    db::Query& q = *moduloPrincipal().Query8;
    const QDateTime agora = QDateTime::currentDateTime();
    // Query8 may still hold another routine's result and text, so both are dropped first.
    q.Close();
    q.SQL().Clear();
    q.SQL().Add("INSERT INTO TabOpSistemaProd (Data, Hora, CodGrupo, CodProduto, QtdeAnt, QtdeMov,");
    q.SQL().Add("  QtdeAtual, Modulo, Operacao, Usuario, NomePC)");
    q.SQL().Add("VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5, :Par6, :Par7, :Par8, :Par9, :Par10)");
    try {
        // Index n belongs to marker :Parn; the column list, the markers and these calls must
        // change together. The texts go in uncut here, unlike in GravarOpSistema.
        q.Params(0).AsDate(agora.date());
        q.Params(1).AsTime(agora.time());
        q.Params(2).AsString(codGrupo);
        q.Params(3).AsString(codProduto);
        q.Params(4).AsFloat(qtdeAnt);
        q.Params(5).AsFloat(qtdeMov);
        q.Params(6).AsFloat(qtdeAtual);
        q.Params(7).AsString(modulo);
        q.Params(8).AsString(operacao);
        q.Params(9).AsString(usuario);
        q.Params(10).AsString(computador);
        q.ExecSQL();
    } catch (...) {
        // The text is cleared on the failure path too, and the caller still gets the original
        // exception.
        q.SQL().Clear();
        throw;
    }
    q.SQL().Clear();
}

} // namespace orlavo::shell
