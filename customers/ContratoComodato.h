#pragma once
// The customer's equipment-loan contract: the text generated from the
// customer's data and the firm's fixed clauses (lines of at most 84
// characters; a line beginning with "<" is a heading), and its printout in
// two copies on the text printer (70 lines by 84 columns, 12 characters per
// inch) with the logo, the date line, the loan table and the signature block.
#include "platform/Currency.h"

#include <QDate>
#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

namespace orlavo::ui { class TextReport; }

namespace orlavo::clientes {

inline constexpr int LarguraContrato = 84;
inline constexpr int LinhasContrato = 70;

// Appends `texto` to `linhas` as lines of at most `largura` characters: the
// cut is at the last blank between positions `largura` and 2 (1-based), or at
// `largura` when there is none; each part and the rest are trimmed.
void QuebrarTextoMemo(QStringList& linhas, QString texto, int largura);

// The firm's own texts of the contract (settings of the installation).
struct DadosFirmaContrato {
    QString razaoSocialCompleta;   // "COMODANTE: ..."
    QString paragrafoSede;         // seat, CNPJ, state registration, legal representative
    QString razaoSocialAbreviada;  // signature block
    QString cnpj;
    QString inscEstadual;
    QString localidade;            // place name of the date line
    QString arquivoLogo;           // picture printed at the top (may be empty)
};
// Section [Comodato] of the program's configuration file; what is missing
// comes from the default issuing company.
DadosFirmaContrato LerDadosFirmaContrato();

// What the contract takes from the customer's records.
struct ClienteContrato {
    int codCliente = 0;
    QString nome, tipo, cpfCnpj;
    QString enderecoNF, numeroNF, cepNF, bairroNF, cidadeNF, ufNF;    // invoice address
    QString endereco, numero, cep, bairro, cidade, uf, ddd1, fone1;   // delivery address
};

// The contract text, line by line.
QStringList GerarContratoComodato(const ClienteContrato& cliente, const DadosFirmaContrato& firma);

struct ItemContrato {
    QString quantidade, produto, marca, voltagem;
    Currency valor;
};

struct ImpressaoContrato {
    QStringList texto;             // the memo's lines
    QString qtdePcts;              // the observation row's minimum weekly packages
    QDate dataPrimeiraVia;         // delivery date of the loan under the cursor, or today
    QDate hoje;
    std::vector<ItemContrato> itens;
    QString nomeCliente, tipoCliente, cpfCnpj;
    QImage logo;
};

// Prints the two copies and closes the report (the preview shows). Raises on
// a failure of the report (the report is aborted first).
void ImprimirContratoComodato(ui::TextReport& rd, const ImpressaoContrato& dados, const DadosFirmaContrato& firma);

} // namespace orlavo::clientes
