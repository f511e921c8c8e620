#pragma once
// The product register's writes without its window: deleting a product with
// its satellite rows, deleting a group with its products (each one unit in a
// transaction of its own: a failure leaves everything as it was) and the
// readjustment spreadsheet.
#include <QString>
#include <functional>

namespace orlavo::db { class Connection; }

namespace orlavo::produtos {

// The product and its rows in CadProdutosBaixaExtra, CadProdutosItens,
// CadProdutosLancTV, CadProdutosFiscal and CadProdutosComp.
void ExcluirProduto(db::Connection& conn, const QString& grupo, const QString& codigo);

// Every product of the group with its fiscal and complementary rows, the
// group's rows of the four satellite tables, then the group. `progresso`
// receives the count of products deleted so far. Raises on failure.
void ExcluirGrupo(db::Connection& conn, const QString& grupo,
                  const std::function<void(int feitos, int total)>& progresso = {});

// The readjustment spreadsheet (.xlsx): row 1 the title with the displayed
// group, row 2 the captions, from row 4 every product of every listed group
// (never "R$") in code order with its readjustment percentages and markups.
// False (nothing written) when the file cannot be created.
bool GravarPlanilhaReajuste(db::Connection& conn, const QString& grupo, const QString& nomeGrupo,
                            const QString& arquivo);

// Where the spreadsheet goes: "ListaReajuste.xlsx" in the install's XLS folder.
QString ArquivoPlanilhaReajuste();

} // namespace orlavo::produtos
