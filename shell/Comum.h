#pragma once
// The common routines every screen shares: field extraction from "|"-joined
// records, text clean-up and padding, calendar helpers, the printed company
// header, file deletion in a folder, process termination, the computer name,
// the module-permission check and the audit log. None of them shows a
// message; failures reach the caller as exceptions or results.
#include "platform/Currency.h"
#include "platform/SlipText.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace orlavo::db { class Connection; }

namespace orlavo::shell {

// ---- Logged-in user (set once by the login; there is no log-out) ----------
inline int IDUsuarioLogado = 0;             // Permissoes.ID
inline QString UsuarioLogado;               // the user name as typed at login
inline int IdDistribuidoraUsuario = 0;      // raised to 1 at login when below 1
inline QString AdministradorUsuario;        // "Sim" or "Não"
inline QString AltEstoqueUsuario;           // "S" or "N"
inline QStringList ModulosUsuario;          // captions released to the user
inline bool ModuloPermitido = false;        // result of the last VerificarPermissaoModulo

// ---- Scratch state of the text reports --------------------------------------
// Every report sets these before use; nothing passes between reports.
inline int LinhaImpressao = 0;
inline int LinhaImpressao1 = 0;
inline int LinhaImpressao2 = 0;
inline int LinhaImpressao3 = 0;
inline QString CelulaImpressao;
inline Currency TotalImpressao;
inline bool FlagImpressao = false;

// ---- Text helpers -----------------------------------------------------------
// Field `n` (1-based) of `texto` whose fields are joined by `separador`;
// empty when there are fewer fields. A field holding a line break splits.
QString ExtrairCampo(int n, const QString& separador, const QString& texto);
// Removes , ; ^ ~ ´ ` _ \ . - / : and blanks.
QString RemoverPontuacao(const QString& texto);
// Only the characters '0'..'9', in order (platform/SlipText.h).
using orlavo::SomenteNumeros;
// The WhatsApp number of a telephone text by the firm's one rule
// (NumeroWhatsApp): "55", area code and number; empty when the text holds
// no such number.
QString FormatarNumeroWhatsApp(const QString& fone);
// Blanks appended up to `largura`, then cut to its first `largura` characters
// (platform/SlipText.h).
using orlavo::CompletarDireita;
// Blanks put in front up to `largura`, then cut to its first `largura` characters
// (platform/SlipText.h).
using orlavo::CompletarEsquerda;
// Right-aligned in `largura` columns and cut to its first `largura` characters.
QString FormatarLargura(const QString& texto, int largura);
// True when no character is a letter (accented letters count); true for "".
bool NaoContemLetras(const QString& texto);

// ---- Calendar ----------------------------------------------------------------
bool AnoBissexto(int ano);
// Days of month 1..12 of `ano`; 0 for a month outside 1..12.
int DiasNoMes(int ano, int mes);
// "DOMINGO" .. "SÁBADO"; empty for an invalid date.
QString NomeDiaSemana(const QDate& data);

// ---- Company header ---------------------------------------------------------
// Two parts joined by "|": legal name and documents; address and phones.
// Built from the default-company record (or the record given).
QString CabecalhoEmpresa();
QString CabecalhoEmpresa(const QString& dadosEmpresa);

// ---- Files and processes ----------------------------------------------------
// Deletes every file directly in `pasta` (sub-folders untouched); false as
// soon as one cannot be deleted, true otherwise (also for a missing folder).
bool ExcluirArquivosPasta(const QString& pasta);
// Deletes the files directly in `pasta` whose extension equals `extensao`
// (with or without the dot, any case); returns how many were deleted.
int ExcluirArquivosExtensao(const QString& pasta, const QString& extensao);
// Ends every process of the current user whose executable is named `nome`
// (any case, with or without ".exe"); non-zero when the last termination
// succeeded, 0 when none matched.
int FinalizarProcesso(const QString& nome);
// The computer's name (at most 256 characters).
QString ObterNomeComputador();

// ---- Permissions ------------------------------------------------------------
// Sets ModuloPermitido to whether `modulo` is in ModulosUsuario (any case).
void VerificarPermissaoModulo(const QString& modulo);

// ---- Messaging and speech-to-text settings ----------------------------------
// Protected settings of the installation, never logged or shown:
// "DigisacUrl" (API base address, https, path ending in /api/v1),
// "DigisacToken" (bearer token), "DigisacServiceId" (the WhatsApp channel),
// "DigisacTemplateId" (the approved template for order PDFs) and
// "OpenAIKey" (the speech-to-text service's key).
struct ConfiguracaoDigisac {
    QString UrlBase;
    QString Token;
    QString ServiceId;
    QString TemplateId;
};
ConfiguracaoDigisac ConfiguracoesDigisac();
QString ChaveOpenAI();

// ---- Audit log ---------------------------------------------------------------
// One TabOpSistema row with the current date and time; the texts are cut to
// 54, 120, 54 and 54 characters. Database errors reach the caller.
void GravarOpSistema(const QString& modulo, const QString& operacao,
                     const QString& usuario, const QString& computador);
void GravarOpSistema(db::Connection& conexao, const QString& modulo, const QString& operacao,
                     const QString& usuario, const QString& computador);

// One TabOpSistemaProd row (stock movement) with the current date and time,
// values as given; written through MD->Query8, whose text is cleared after.
void GravarOpSistemaProd(const QString& codGrupo, const QString& codProduto, const QString& modulo,
                         double qtdeAnt, double qtdeMov, double qtdeAtual,
                         const QString& operacao, const QString& usuario, const QString& computador);

} // namespace orlavo::shell
