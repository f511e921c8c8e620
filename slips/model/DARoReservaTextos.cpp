#include "slips/model/DARoReservaTextos.h"

#include <cstring>
#include <utility>

namespace orlavo {

namespace {

using Dados = QTypedArrayData<char16_t>;

} // namespace

constinit thread_local TDARoReservaTextos* TDARoReservaTextos::tlsAtual = nullptr;

TDARoReservaTextos::TDARoReservaTextos() : anterior_(tlsAtual) { tlsAtual = this; }

TDARoReservaTextos::~TDARoReservaTextos()
{
    Fechar();
    tlsAtual = anterior_;
}

void TDARoReservaTextos::Abrir()
{
    auto [d, dados] = Dados::allocate(kCaracteres);
    if (!d)
        throw std::bad_alloc();
    // The block's own reference (d starts with one), plus one for every
    // text it can still take.
    referenciasAdiantadas_ = int(kCaracteres / 2);
    d->ref_.fetchAndAddRelaxed(referenciasAdiantadas_);
    bloco_ = d;
    livre_ = dados;
    restantes_ = kCaracteres;
}

void TDARoReservaTextos::Fechar()
{
    if (!bloco_)
        return;
    // The references no text took, then the block's own: the block goes
    // now if none of its texts is left.
    bloco_->ref_.fetchAndAddOrdered(-referenciasAdiantadas_);
    if (!bloco_->deref())
        Dados::deallocate(bloco_);
    bloco_ = nullptr;
    livre_ = nullptr;
    restantes_ = 0;
    referenciasAdiantadas_ = 0;
}

QString TDARoReservaTextos::Texto(QStringView v)
{
    const qsizetype n = v.size();
    if (n == 0 || n > kMaior)
        return v.toString();
    if (n + 1 > restantes_) {
        Fechar();
        Abrir();
    }
    char16_t* const p = livre_;
    std::memcpy(p, v.utf16(), size_t(n) * sizeof(char16_t));
    p[n] = u'\0';   // QString's texts end with a zero, as utf16() hands them
    livre_ += n + 1;
    restantes_ -= n + 1;
    --referenciasAdiantadas_;
    return QString(QString::DataPointer(static_cast<Dados*>(bloco_), p, n));
}

} // namespace orlavo
