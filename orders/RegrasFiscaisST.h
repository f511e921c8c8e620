#pragma once
// The register of fiscal rules (REGRASFISCAISST) that the tax engine selects
// from: the fixed lists of the screen, the checks of "Gravar" in their order,
// the overlap of active rules, storing, deactivating and browsing by ID.
// Rules are never deleted, only deactivated.
#include "platform/Currency.h"

#include "db/Value.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace orlavo::db { class Connection; }

namespace orlavo::fiscal {

// The register writes every rule for the issuer's state.
inline const QString UFEmitenteRegras = QStringLiteral("SP");
inline const QString SemClassificacaoST = QStringLiteral("SEM_ST");

// Items of the fixed lists; the code is the text before " - ".
QStringList itensSituacaoST();
QStringList itensRegimeTributario();
QStringList itensFinalidadeCompra();
QStringList itensOrigemOperacao();
QStringList itensIndIEDest();
// The code an item stands for: text before " - ", or the whole item.
QString codigoDoItem(const QString& item);
// Index of the first item equal to the code or beginning with code + " - "; -1 for none.
int indiceDoCodigo(const QStringList& itens, const QString& codigo);

// What the screen holds: list codes and box texts as typed.
struct EntradaRegraFiscal {
    QString ClassificacaoST;
    QString SituacaoST;
    QString UFDestinatario;
    QString RegimeTributario;
    QString FinalidadeCompra;
    QString OrigemOperacao;
    QString IndIEDest = QStringLiteral("0");   // "0" stores NULL (general rule)
    QString CST;
    QString CSOSN;
    QString CFOP;
    QString AliquotaICMS;
    QString AliquotaICMSST;
    QString IVA_ST;
    QString AliquotaDeducaoST;
    bool CalcularICMSProprio = false;
    bool PermiteCreditoSN = false;
    bool Ativo = true;
    QString DataInicio;   // "DD/MM/YYYY"
    QString DataFim;      // empty or the mask's placeholders for open-ended
};

// "Novo": empty rule, general, active, for SP, valid from today.
EntradaRegraFiscal novaRegraFiscal(QDate hoje);

// Strict number with "," as decimal separator ("18", "18,5"); nullopt otherwise.
std::optional<Currency> lerTaxa(const QString& texto);

class CadastroRegrasFiscais {
public:
    explicit CadastroRegrasFiscais(db::Connection* conn) : conn_(conn) {}

    // Every rule ID, inactive ones included, in ID order.
    QList<int> ids();
    // "SEM_ST - Sem classificacao de ST" and the active classifications by description.
    QStringList itensClassificacao();
    // The stored rule; raises "Registro fiscal nao encontrado." when missing.
    EntradaRegraFiscal carregar(int id);

    // The checks of "Gravar" in order; empty text when they pass. `idAtual` is
    // the shown rule (nullopt for a new one). On an overlap `idConflito` gets
    // the existing rule's ID.
    QString validar(const EntradaRegraFiscal& e, std::optional<int> idAtual, int* idConflito = nullptr);

    // Stores a new rule (idAtual nullopt) or the shown one; returns its ID.
    // Raises with the failure's message ("Valor invalido no campo ICMS." ...,
    // an overlap found again while writing, "Registro fiscal nao encontrado."
    // when the shown rule is gone); a failure writes nothing. The overlap is
    // checked again under a lock on the rules of the classification; a new
    // ID taken meanwhile by another workstation is replaced by a fresh one
    // (a few tries, then a message saying to store again).
    int gravar(const EntradaRegraFiscal& e, std::optional<int> idAtual);

    void desativar(int id);

private:
    static QString mensagemSobreposicao(int id);
    std::optional<int> regraSobreposta(const EntradaRegraFiscal& e, std::optional<int> idAtual, const QDate& inicio,
                                       const QDate& fim);
    void travarClassificacao(const QString& classificacao, std::optional<int> idAtual);
    int gravarNaTransacao(const EntradaRegraFiscal& e, std::optional<int> idAtual,
                          const std::array<db::Value, 4>& taxas, const QDate& inicio, const QDate& fim);

    db::Connection* conn_;
};

} // namespace orlavo::fiscal
