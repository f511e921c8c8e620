#pragma once
// The fields of an NF-e that its DANFE shows, read from the invoice XML
// (an "nfeProc" with the signed "NFe" and its "protNFe", or a bare "NFe").
#include "platform/Currency.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

namespace orlavo::danfe {

struct EnderecoNFe {
    QString logradouro, numero, complemento, bairro, municipio, uf, cep, fone;
};

struct ParticipanteNFe {
    QString nome, fantasia, cnpjCpf, ie, ieSt;
    EnderecoNFe endereco;
};

struct ItemNFe {
    int numero = 0;
    QString codigo, descricao, ncm, cst, cfop, unidade;
    Currency quantidade, valorUnitario, valorTotal, valorDesconto;
    Currency baseIcms, valorIcms, aliquotaIcms, valorIpi, aliquotaIpi;
    Currency baseIbsCbs, valorIbs, valorCbs;   // tax-reform group of the item
};

struct TotaisNFe {
    Currency baseIcms, valorIcms, baseIcmsSt, valorIcmsSt, valorProdutos, valorFrete, valorSeguro, valorDesconto,
        valorOutras, valorIpi, valorNota, valorTributos;
    Currency baseIbsCbs, valorIbs, valorCbs;   // tax-reform totals
};

struct TransporteNFe {
    QString modalidadeFrete;   // modFrete: 0 issuer, 1 recipient, 2 third party, 3/4 own, 9 none
    ParticipanteNFe transportadora;
    QString placa, ufVeiculo, rntc;
    QString quantidade, especie, marca, numeracao;
    Currency pesoLiquido, pesoBruto;
};

struct DuplicataNFe {
    QString numero;
    QDate vencimento;
    Currency valor;
};

struct NFe {
    QString chave;             // the 44 digits of the access key
    QString numero, serie, naturezaOperacao, tipo;   // tipo: tpNF, "0" entry, "1" exit
    QDateTime emissao, saida;
    QString protocolo;
    QDateTime recebimento;     // moment of the authorisation
    QString crt;               // issuer's tax regime: "1", "2", "3" or "4"
    ParticipanteNFe emitente, destinatario;
    std::vector<ItemNFe> itens;
    TotaisNFe totais;
    TransporteNFe transporte;
    QString fatura;            // cobr/fat/nFat
    Currency faturaOriginal, faturaDesconto, faturaLiquido;
    std::vector<DuplicataNFe> duplicatas;
    QString informacoesComplementares, informacoesFisco;
};

// The invoices of an XML text, in document order: one for an invoice file,
// none for a document that holds no NF-e. `erro` receives the parser's
// message when the text is not well-formed XML (nothing is returned then).
std::vector<NFe> LerNFe(const QByteArray& xml, QString* erro = nullptr);

// The access key in groups of four digits ("3526 1211 ...").
QString ChaveFormatada(const QString& chave);

} // namespace orlavo::danfe
