#pragma once
// The main database with the order and delivery-app tables and a local work
// database, bound to the data modules TMD and TMD_SQLite as the program has
// them, with the billing, slip, customer-detail, loan and value-adjustment
// tables the delivery screens read.
#include "platform/ui/TextReportCapture.h"
#include "support/ModulosDadosFixture.h"
#include "support/ScriptedMessages.h"

namespace orlavo::test {

class EntregasFixture : public ModulosDadosFixture {
protected:
    QStringList esquemas() const override
    {
        return {"main.sql", "main_records.sql", "main_collection.sql", "main_customer_details.sql", "main_loans.sql",
                "main_delivery_app.sql", "main_zz_delivery_app.sql", "main_billing_creation.sql",
                "main_delivery_writeoffs.sql"};
    }

    // An order of a customer for the seller, with one item per (product, quantity, value).
    void venda(int numero, int cli, const QDate& emissao, const QDate& saida, const char* vendedor,
               const QList<std::tuple<const char*, const char*, const char*>>& itens = {}, const char* situacao = "PD",
               const char* total = "100")
    {
        executar(principal(),
                 "INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, DATAEMISSAO, DATASAIDA, SITUACAO, TOTALGERAL) "
                 "VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5)",
                 {numero, cli, emissao, saida, situacao, *Currency::parse(total)});
        int lanc = 0;
        for (const auto& [produto, qtde, valor] : itens)
            executar(principal(),
                     "INSERT INTO VendasItens (NUMEROVENDA, NUMEROLANC, CODGRUPO, CODPRODUTO, QUANTIDADE, "
                     "VALORTOTALITEM) VALUES (:Par0, :Par1, 'G', :Par2, :Par3, :Par4)",
                     {numero, ++lanc, produto, *Currency::parse(qtde), *Currency::parse(valor)});
        executar(principal(), "INSERT INTO VendasVendedor (NUMEROVENDA, VENDEDOR, CODEMPRESA) VALUES (:Par0, :Par1, 3)",
                 {numero, vendedor});
    }
    void cliente(int cod, const char* nome, const char* fantasia = "")
    {
        executar(principal(), "INSERT INTO CadClientes (CODCLIENTE, NOME, FANTASIA) VALUES (:Par0, :Par1, :Par2)",
                 {cod, nome, fantasia});
    }

    ScriptedMessages msgs;
    ui::CapturaRelatorios relatorios;
};

} // namespace orlavo::test
