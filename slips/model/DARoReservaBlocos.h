#pragma once
// Memory for many objects of one size, taken in plates of a few dozen
// blocks: a return file creates and frees its titles by the hundred
// thousand, and the general heap, asked for each one, spends more time
// merging its free lists than the reading takes. A plate goes back to the
// heap once all its blocks are free again (one empty plate is kept).
// Once thousands of blocks are in use, plates of 2 MB are mapped on their
// own, aligned, offered to the kernel's large pages and taken from it at
// once: a first return reading of a hundred thousand titles would otherwise
// take its memory a 4 KB page fault at a time.
#include <cstddef>
#include <mutex>

namespace orlavo {

class TDARoReservaBlocos {
public:
    explicit TDARoReservaBlocos(std::size_t tamanho);
    ~TDARoReservaBlocos();
    TDARoReservaBlocos(const TDARoReservaBlocos&) = delete;
    TDARoReservaBlocos& operator=(const TDARoReservaBlocos&) = delete;

    std::size_t Tamanho() const { return tamanho_; }
    // A block of Tamanho() bytes, aligned for any object; throws
    // std::bad_alloc when the heap refuses a plate.
    void* Obter();
    // Gives back a block obtained here.
    void Devolver(void* bloco) noexcept;

private:
    struct Placa;
    static constexpr int kBlocosPorPlaca = 64;
    Placa* NovaPlaca();
    void PorNaLista(Placa* p) noexcept;
    void Soltar(Placa* p) noexcept;
    static void Liberar(Placa* p) noexcept;

    const std::size_t tamanho_;   // a block's bytes
    const std::size_t passo_;     // a block's bytes with the plate's mark before it
    std::mutex trava_;
    Placa* comLivres_ = nullptr;  // the plates with free blocks, most recent first
    Placa* vazia_ = nullptr;      // an empty plate kept for the next block
    std::size_t emUso_ = 0;       // blocks handed out and not given back
};

} // namespace orlavo
