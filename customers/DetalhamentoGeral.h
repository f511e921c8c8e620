#pragma once
// The customers' detail export: for the register's current customer or for
// every customer, one printed detail sheet per customer on the text printer
// (identification, address, reference point, seller, contact, payment
// method, loaned equipment, a box grid of product kinds to tick by hand and
// the visit days) and, from the same pass, the spreadsheet
// "RelatDetClientes.xlsx" with one row per customer.
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace orlavo::db { class Connection; }
namespace orlavo::ui { class TextReport; }

namespace orlavo::clientes {

// The nine product kinds of the box grid, in their order.
extern const std::array<QString, 9> TiposProdutoDetalhe;
// The 27 headings of the spreadsheet's first row.
extern const std::array<QString, 27> TitulosPlanilhaDetalhe;

// One customer as the sheet and the spreadsheet show it.
struct ClienteDetalhado {
    int codigo = 0;
    QString nome, fantasia, cpfCnpj, inscEstadual;
    // The delivery address when the customer has one, else the invoice address.
    QString endereco, numero, complemento, bairro, cidade, cep, ddd1, fone1, ddd2, fone2;
    QString pontoRef, vendedor, contato, formaPagto;   // the detail row
    QStringList comodatos;                              // PRODUTO of each loan, in order
    QStringList diasVisita;                             // in order

    // Street, number and " - " + complement when there is one.
    QString TextoEndereco() const;
    // "|" + each loaned product.
    QString TextoComodatos() const;
    // Each visit day followed by "-".
    QString TextoDias() const;
    // Kind k (0-based) is marked when the last loan's product, split at "|", has its name as field k + 1.
    std::array<bool, 9> Marcas() const;
    // The 27 cells of the customer's spreadsheet row.
    std::array<QString, 27> LinhaPlanilha() const;
};

// Reads the customer `codigo`, or every customer (in code order) when none is given.
std::vector<ClienteDetalhado> LerClientesDetalhados(db::Connection& conn, std::optional<int> codigo,
                                                    const std::function<void(int)>& progresso = {});

// The spreadsheet's path: "RelatDetClientes.xlsx" in the install's XLS folder.
QString ArquivoPlanilhaDetClientes();

// Writes the spreadsheet: headings in row 1, one customer per row from row
// 2, every column as wide as its longest text. False when it cannot be written.
bool GravarPlanilhaDetClientes(const std::vector<ClienteDetalhado>& clientes, const QString& arquivo);

// Prints the detail sheets on `rd` (preview on) with the default company's
// header on the first page; one page per customer.
void ImprimirDetalhesClientes(ui::TextReport& rd, const std::vector<ClienteDetalhado>& clientes);

// "OK": reads, prints and writes the spreadsheet. Any failure, or no
// customer at all, aborts the printout and shows "Não foi possível gerar o
// relatório!". `progresso` is told how many customers are done;
// `terminou` runs once the work is done, before the preview or the message.
bool ExportarDetalhesClientes(db::Connection& conn, ui::TextReport& rd, std::optional<int> codigo,
                              const QString& arquivo, const std::function<void(int)>& progresso = {},
                              const std::function<void()>& terminou = {});

} // namespace orlavo::clientes
