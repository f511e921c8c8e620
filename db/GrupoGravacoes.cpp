#include "db/GrupoGravacoes.h"

#include "db/EsperaBloqueio.h"

namespace orlavo::db {

namespace {
const QString kPonto = QStringLiteral("UNIDADE_GRUPO");
} // namespace

GrupoGravacoes::GrupoGravacoes(std::initializer_list<Connection*> conexoes, int esperaSegundos)
    : conexoes_(conexoes), esperaSegundos_(esperaSegundos)
{
}

GrupoGravacoes::~GrupoGravacoes()
{
    if (aberto_) Desfazer();
}

void GrupoGravacoes::Iniciar()
{
    if (!aberto_) {
        try {
            for (Connection* c : conexoes_) {
                if (esperaSegundos_ > 0)
                    IniciarTransacaoComEspera(*c, esperaSegundos_);
                else
                    c->StartTransaction();
            }
        } catch (...) {
            Desfazer();
            throw;
        }
        aberto_ = true;
        unidades_ = 0;
        desde_.start();
    }
    try {
        for (Connection* c : conexoes_) c->Savepoint(kPonto);
    } catch (...) {
        // Nothing of this unit was written yet: the units before it are kept.
        try {
            Confirmar();
        } catch (...) {
        }
        throw;
    }
}

void GrupoGravacoes::Terminar()
{
    for (Connection* c : conexoes_) c->ReleaseSavepoint(kPonto);
    ++unidades_;
    if (unidades_ >= kUnidadesPorGrupo || desde_.elapsed() >= kMilissegundosPorGrupo) Confirmar();
}

void GrupoGravacoes::Falhou()
{
    if (!aberto_) return;
    try {
        // Only the failing unit is undone; the units before it are kept.
        for (Connection* c : conexoes_) {
            if (!c->InTransaction()) throw DbError(QStringLiteral("transaction lost"));
            c->RollbackToSavepoint(kPonto);
        }
        Confirmar();
    } catch (...) {
        // The unit could not be undone on its own: nothing of the group is kept.
        Desfazer();
    }
}

void GrupoGravacoes::Confirmar()
{
    if (!aberto_) return;
    try {
        for (Connection* c : conexoes_) c->Commit();
    } catch (...) {
        Desfazer();
        throw;
    }
    aberto_ = false;
    confirmadas_ += unidades_;
    unidades_ = 0;
}

void GrupoGravacoes::Desfazer()
{
    for (Connection* c : conexoes_) {
        try {
            if (c->InTransaction()) c->Rollback();
        } catch (...) {
        }
    }
    aberto_ = false;
    unidades_ = 0;
}

} // namespace orlavo::db
