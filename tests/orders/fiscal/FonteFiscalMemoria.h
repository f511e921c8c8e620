/*
 * Lets a test play the company, customer, product and rule data that the tax engine reads. The
 * test fills the public fields and hands the objects over as the engine's source interfaces. Reads
 * that have a failure switch throw before looking at any row; lookups that match nothing return
 * nullopt, and the rule query returns an empty vector.
 */
#pragma once
// In-memory sources for the tax engine: rows held in vectors, rules selected
// with the same criteria as the database sources, and optional failures.
#include "orders/fiscal/FontesFiscais.h"

#include <stdexcept>

namespace orlavo::fiscal::test {

class EmpresaMemoria final : public FonteEmpresaFiscal {
public:
    // Reported through conectado() alone: the reads ignore it, so checking the connection first is
    // the caller's part.
    bool ligado = true;
    bool falhar = false;
    std::optional<EmpresaFiscal> empresa;

    bool conectado() const override { return ligado; }
    std::optional<EmpresaFiscal> lerEmpresa(int cod) override
    {
        if (falhar) throw std::runtime_error("sem resposta do servidor");
        if (empresa && empresa->CodEmpresa == cod) return empresa;
        return std::nullopt;
    }
};

class DadosFiscaisMemoria final : public FonteDadosFiscais {
public:
    bool ligado = true;
    bool falharCliente = false;
    bool falharRegras = false;
    std::vector<ClienteFiscal> clientes;
    std::vector<std::pair<QString, ProdutoFiscal>> produtos;   // "grupo|produto"
    std::vector<RegraFiscalLinha> regras;

    bool conectado() const override { return ligado; }
    std::optional<ClienteFiscal> lerCliente(int cod) override
    {
        if (falharCliente) throw std::runtime_error("conexao perdida");
        for (const auto& c : clientes)
            if (c.CodCliente == cod) return c;
        return std::nullopt;
    }
    std::optional<ProdutoFiscal> lerProdutoFiscal(const QString& g, const QString& p) override
    {
        for (const auto& [chave, f] : produtos)
            if (chave == g + u'|' + p) return f;
        return std::nullopt;
    }
    std::vector<RegraFiscalLinha> lerRegrasST(const CriteriosRegraST& c) override
    {
        if (falharRegras) throw std::runtime_error("tabela bloqueada");
        std::vector<RegraFiscalLinha> r;
        for (const auto& l : regras)
            if (regraAtendeCriterios(l, c)) r.push_back(l);
        // Filtering keeps insertion order, so the sort is what puts rules tied to a taxpayer
        // indicator ahead of general ones.
        ordenarEspecificasPrimeiro(r);
        return r;
    }
};

} // namespace orlavo::fiscal::test
