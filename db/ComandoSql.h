#pragma once
// A statement text a flow runs per row, named, with the database it runs on
// ('m' the main database, 'v' Vesk's, 'l' the local work database): the lists
// the plan test reads.

namespace orlavo::db::sql {

struct ComandoPorTitulo {
    const char* nome;
    char base;
    const char* sql;
};

} // namespace orlavo::db::sql
