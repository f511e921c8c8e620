#include "slips/model/DARoReservaBlocos.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace orlavo {

namespace {

constexpr std::size_t kAlinhamento = alignof(std::max_align_t);

constexpr std::size_t Arredondado(std::size_t n) { return (n + kAlinhamento - 1) / kAlinhamento * kAlinhamento; }

// A large plate: one large page of the kernel, mapped on its own once this
// many blocks are in use.
constexpr std::size_t kPlacaGrande = std::size_t(2) << 20;
constexpr std::size_t kEmUsoParaGrandes = 4096;

// `kPlacaGrande` bytes aligned to their size, or nullptr.
void* MapearGrande()
{
    const std::size_t total = 2 * kPlacaGrande;
    void* m = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED)
        return nullptr;
    const auto base = reinterpret_cast<std::uintptr_t>(m);
    const std::uintptr_t inicio = (base + kPlacaGrande - 1) / kPlacaGrande * kPlacaGrande;
    if (inicio > base)
        munmap(m, inicio - base);
    if (base + total > inicio + kPlacaGrande)
        munmap(reinterpret_cast<void*>(inicio + kPlacaGrande), base + total - (inicio + kPlacaGrande));
    void* p = reinterpret_cast<void*>(inicio);
#if defined(MADV_HUGEPAGE)
    madvise(p, kPlacaGrande, MADV_HUGEPAGE);   // a hint: without large pages the plate still serves
#endif
    // The plate's pages taken now in one call, not a fault at a time as its
    // blocks are first written (a hint too: an older kernel refuses it).
#if defined(MADV_POPULATE_WRITE)
    madvise(p, kPlacaGrande, MADV_POPULATE_WRITE);
#endif
    return p;
}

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
    int quantos = 0;          // its blocks
    bool naLista = false;
    bool grande = false;      // mapped on its own, else from the heap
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
    if (vazia_)
        Liberar(vazia_);
}

void TDARoReservaBlocos::Liberar(Placa* p) noexcept
{
    if (p->grande)
        munmap(p, kPlacaGrande);
    else
        std::free(p);
}

TDARoReservaBlocos::Placa* TDARoReservaBlocos::NovaPlaca()
{
    const std::size_t cabecalho = Arredondado(sizeof(Placa));
    void* memoria = nullptr;
    int quantos = kBlocosPorPlaca;
    bool grande = false;
    if (emUso_ >= kEmUsoParaGrandes && (kPlacaGrande - cabecalho) / passo_ >= std::size_t(kBlocosPorPlaca)) {
        memoria = MapearGrande();
        if (memoria) {
            quantos = int((kPlacaGrande - cabecalho) / passo_);
            grande = true;
        }
    }
    if (!memoria)
        memoria = std::aligned_alloc(kAlinhamento, cabecalho + passo_ * kBlocosPorPlaca);
    if (!memoria)
        throw std::bad_alloc();
    Placa* p = new (memoria) Placa;
    p->grande = grande;
    p->quantos = quantos;
    char* base = static_cast<char*>(memoria) + cabecalho;
    // The blocks linked in address order, so they are used in order.
    for (int i = quantos - 1; i >= 0; --i) {
        char* marca = base + passo_ * std::size_t(i);
        *reinterpret_cast<Placa**>(marca) = p;
        auto* l = reinterpret_cast<Livre*>(marca + Arredondado(sizeof(Placa*)));
        l->proximo = p->livres;
        p->livres = l;
    }
    p->quantosLivres = quantos;
    return p;
}

void* TDARoReservaBlocos::Obter()
{
    const std::lock_guard<std::mutex> trava(trava_);
    Placa* p = comLivres_;
    if (!p) {
        p = vazia_;
        vazia_ = nullptr;
        if (!p)
            p = NovaPlaca();
        PorNaLista(p);
    }
    ++emUso_;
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
    --emUso_;
    if (!p->naLista)
        PorNaLista(p);
    if (p->quantosLivres == p->quantos)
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
        Liberar(p);
}

} // namespace orlavo
