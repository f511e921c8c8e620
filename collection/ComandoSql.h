#pragma once
// A statement text a flow runs per row, named, with the database it runs on
// ('m' the main database, 'v' Vesk's): the lists the plan test reads.

namespace orlavo::cobranca::sql {

struct ComandoPorTitulo {
    const char* nome;
    char base;
    const char* sql;
};

} // namespace orlavo::cobranca::sql
