#pragma once
// Storing and deleting a customer of the customer register: the fixed order of
// checks and writes over CadClientes and its satellites, the history line, the
// inactivity date, the registration date, and the copy into Vesk's database.
// Storing writes the customer and its rows in one transaction; the copies into
// Vesk's database run after the commit.
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace orlavo::db { class Connection; }

namespace orlavo::clientes {

inline const QString ModuloCadastroClientes = QStringLiteral("Cadastro de Clientes");

// A flag check box of the "PARAMETRIZAÇÕES" page; a disabled box leaves the
// stored value as it is.
struct FlagCliente {
    bool marcado = false;
    bool habilitado = true;
};

enum class PaginaCliente { Outra, EndEntrega, Parametrizacoes };

// The delivery-address page as typed.
struct EnderecoEntregaTela {
    QString Cpf, Cnpj;
    QString UF, CEP, Endereco, Numero, Complemento, Bairro, Cidade, CodMunicipio;
    QString DDD1, Fone1, Ramal1, DDD2, Fone2, Ramal2, DDDFax, Fax, RamalFax;
};

// The register's fields, as typed (masked boxes hold their placeholders when blank).
struct TelaCliente {
    bool InclusaoCliente = false;      // "S" of the register: a new customer
    int CodClienteAtual = 0;           // the shown customer (existing)
    QString Nome, Fantasia, InscSuframa, InscMunicipal, InscEstadual;
    QString IndInscEstadual;           // the chosen item's whole text
    QString Cpf, Cnpj;
    QString UF_NF, CEP_NF, Endereco_NF, Numero_NF, Complemento_NF, Bairro_NF, Cidade_NF, CodMunicipio_NF;
    QString DDD1_NF, Fone1_NF, Ramal1_NF, DDD2_NF, Fone2_NF, Ramal2_NF, DDDFax_NF, Fax_NF, RamalFax_NF;
    QString WhatsApp;
    QString FinalidadeCompra;          // the chosen item, empty for none
    QString Status;
    QString DataCadastro;              // "DD/MM/YYYY" or blank
    PaginaCliente PaginaAberta = PaginaCliente::Outra;
    EnderecoEntregaTela Entrega;
    FlagCliente InformarNumPDCompXPed, EmitirNFeCSOSN500, CliAcordoFinanceiro, CliPrecoDiferenciado,
        CliBonificacaoAtiva, CliProcPedAutomatico;
    bool CadastroOK = false;

    // What storing leaves on the screen.
    QString InativoDesde;              // "Inativo desde: ..." label, empty when cleared
};

// Copies into Vesk's database; each copy shows its own failure and returns.
class ExportadorVesk {
public:
    virtual ~ExportadorVesk() = default;
    virtual void EnviarClienteVesk(int codCliente) = 0;
    virtual void EnviarEnderecoEntregaVesk(int codCliente) = 0;
};

// Asks for the history line's informant (inativacao false) or the reason of
// the inactivation (true); the prompt refuses an empty answer.
using PedirHistorico = std::function<std::optional<QString>(bool inativacao)>;

// True when a masked box holds nothing but its placeholders.
bool caixaVazia(const QString& texto);

class GravacaoCliente {
public:
    GravacaoCliente(db::Connection& principal, ExportadorVesk* vesk, PedirHistorico pedirHistorico,
                    QDate hoje = QDate());

    // "Gravar": returns the stored customer's code, or nullopt when a check
    // stopped it (its message shown). Database failures roll the whole
    // storing back and raise.
    std::optional<int> Gravar(TelaCliente& tela);

    // "Excluir": after confirmation, deletes the customer and its satellites
    // unless it has rows in Vendas. True when deleted.
    bool Excluir(int codCliente);

private:
    QDate hoje() const { return hoje_.isValid() ? hoje_ : QDate::currentDate(); }
    void auditar(const QString& operacao);
    int gravarNaTransacao(const TelaCliente& t, const QString& linhaHistorico, const QDate& dataCadastro,
                          std::optional<QString>& inativoDesde);

    db::Connection& conn_;
    ExportadorVesk* vesk_;
    PedirHistorico pedirHistorico_;
    QDate hoje_;
};

} // namespace orlavo::clientes
