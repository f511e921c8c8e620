#include "slips/model/DARoReservaBlocos.h"

#include <cstdlib>
#include <new>

namespace orlavo {

namespace {

constexpr std::size_t kAlinhamento = alignof(std::max_align_t);

constexpr std::size_t Arredondado(std::size_t n) { return (n + kAlinhamento - 1) / kAlinhamento * kAlinhamento; }

// A free block's first bytes link it to the next free block of its plate.
struct Livre {
    Livre* proximo;
};

} // namespace

// A plate: its bookkeeping, then its blocks, each preceded by the plate's
// address so a block given back finds its plate.
struct TDARoReservaBlocos::Placa {
    Placa* anterior = nullptr;
    Placa* proximo = nullptr;
    Livre* livres = nullptr;
    int quantosLivres = 0;
    bool naLista = false;
};

TDARoReservaBlocos::TDARoReservaBlocos(std::size_t tamanho)
    : tamanho_(tamanho), passo_(Arredondado(sizeof(Placa*)) + Arredondado(tamanho < sizeof(Livre) ? sizeof(Livre) : tamanho))
{
}

TDARoReservaBlocos::~TDARoReservaBlocos()
{
    // A plate goes back to the heap as soon as all its blocks are free, so
    // only the kept empty one is left; a plate with a block still held by an
    // object that outlives the reserve stays with that object.
    std::free(vazia_);
}

void* TDARoReservaBlocos::Obter()
{
    const std::lock_guard<std::mutex> trava(trava_);
    Placa* p = comLivres_;
    if (!p) {
        p = vazia_;
        vazia_ = nullptr;
        if (!p) {
            void* memoria = std::aligned_alloc(kAlinhamento, Arredondado(sizeof(Placa)) + passo_ * kBlocosPorPlaca);
            if (!memoria)
                throw std::bad_alloc();
            p = new (memoria) Placa;
            char* base = static_cast<char*>(memoria) + Arredondado(sizeof(Placa));
            // The blocks linked in address order, so they are used in order.
            for (int i = kBlocosPorPlaca - 1; i >= 0; --i) {
                char* marca = base + passo_ * std::size_t(i);
                *reinterpret_cast<Placa**>(marca) = p;
                auto* l = reinterpret_cast<Livre*>(marca + Arredondado(sizeof(Placa*)));
                l->proximo = p->livres;
                p->livres = l;
            }
            p->quantosLivres = kBlocosPorPlaca;
        }
        PorNaLista(p);
    }
    Livre* l = p->livres;
    p->livres = l->proximo;
    if (--p->quantosLivres == 0) {
        // Full: out of the list until a block comes back.
        comLivres_ = p->proximo;
        if (comLivres_)
            comLivres_->anterior = nullptr;
        p->naLista = false;
        p->proximo = nullptr;
    }
    return l;
}

void TDARoReservaBlocos::Devolver(void* bloco) noexcept
{
    if (!bloco)
        return;
    const std::lock_guard<std::mutex> trava(trava_);
    Placa* p = *reinterpret_cast<Placa**>(static_cast<char*>(bloco) - Arredondado(sizeof(Placa*)));
    auto* l = static_cast<Livre*>(bloco);
    l->proximo = p->livres;
    p->livres = l;
    ++p->quantosLivres;
    if (!p->naLista)
        PorNaLista(p);
    if (p->quantosLivres == kBlocosPorPlaca)
        Soltar(p);
}

void TDARoReservaBlocos::PorNaLista(Placa* p) noexcept
{
    p->naLista = true;
    p->anterior = nullptr;
    p->proximo = comLivres_;
    if (comLivres_)
        comLivres_->anterior = p;
    comLivres_ = p;
}

void TDARoReservaBlocos::Soltar(Placa* p) noexcept
{
    // Out of the list; kept as the empty plate, or given back to the heap.
    if (p->anterior)
        p->anterior->proximo = p->proximo;
    else
        comLivres_ = p->proximo;
    if (p->proximo)
        p->proximo->anterior = p->anterior;
    p->naLista = false;
    p->anterior = p->proximo = nullptr;
    if (!vazia_)
        vazia_ = p;
    else
        std::free(p);
}

} // namespace orlavo
