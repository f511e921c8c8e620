#pragma once
// A long run of small units of work (one title, one sale) written in groups:
// every unit runs inside its own savepoint, and the open transactions commit
// (in the order the connections are given) once the group holds 200 units or
// has been open 100 ms, and at the end. A failing unit is undone to its
// savepoint, the units before it are committed, and the error goes on: the
// run stops with what was done before it written. A crash loses at most the
// open group, which the run's own guards find undone the next time.
#include "db/Connection.h"

#include <QElapsedTimer>
#include <initializer_list>
#include <type_traits>
#include <vector>

namespace orlavo::db {

class GrupoGravacoes {
public:
    static constexpr int kUnidadesPorGrupo = 200;
    static constexpr qint64 kMilissegundosPorGrupo = 100;

    // `esperaSegundos` above 0 bounds the wait on rows another connection holds.
    explicit GrupoGravacoes(std::initializer_list<Connection*> conexoes, int esperaSegundos = 0);
    // A group still open (the run failed between units) is rolled back.
    ~GrupoGravacoes();
    GrupoGravacoes(const GrupoGravacoes&) = delete;
    GrupoGravacoes& operator=(const GrupoGravacoes&) = delete;

    // Runs one unit inside its savepoint, opening a group when none is open.
    template <class F>
    auto Unidade(F&& fn) -> decltype(fn())
    {
        Iniciar();
        try {
            if constexpr (std::is_void_v<decltype(fn())>) {
                fn();
                Terminar();
            } else {
                auto r = fn();
                Terminar();
                return r;
            }
        } catch (...) {
            Falhou();
            throw;
        }
    }

    // Commits the open group, when there is one.
    void Confirmar();
    // Units committed so far (for the tests and the benchmarks).
    int Confirmadas() const { return confirmadas_; }

private:
    void Iniciar();
    void Terminar();
    void Falhou();
    void Desfazer();

    std::vector<Connection*> conexoes_;
    int esperaSegundos_ = 0;
    bool aberto_ = false;
    int unidades_ = 0;
    int confirmadas_ = 0;
    QElapsedTimer desde_;
};

} // namespace orlavo::db
