#pragma once
// EnderecoEnt_TMP: the delivery addresses of a sales sheet's customers, in
// memory, in the order they are added; the address listing and the map are
// made from it.
namespace orlavo::db { class Connection; class MemTable; }

namespace orlavo::closing {

// Defines the table's fields (CodCliente, Nome 54, UF 2, CEP 8, Endereco 54,
// Numero 8, Complemento 24, Bairro 24, Cidade 24, DDD1 5, Fone1 10, DDD2 5,
// Fone2 10) and opens it empty.
void DefinirEnderecoEntTMP(db::MemTable& tabela);

// Adds the customer's CadClientesEnt row, named by its trade name when it has
// one, else by its name; a customer without a delivery address adds nothing.
void AdicionarEnderecoEntrega(db::Connection& principal, db::MemTable& tabela, int codCliente);

} // namespace orlavo::closing
