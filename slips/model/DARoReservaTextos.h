#pragma once
// The texts a return reading cuts from its lines, packed side by side in
// shared blocks instead of each in a heap buffer of its own: a return file
// makes texts by the hundred thousand, and a buffer each costs a header, the
// allocator's own bytes and a call. Each text is an ordinary QString that
// holds a reference to its block (as a text sharing another's buffer does):
// copies share it, a change is made on a copy of the text's own, and the
// block is freed with the last text in it. Active on its thread while it
// lives (one reading).
#include <QString>
#include <QStringView>

namespace orlavo {

class TDARoReservaTextos {
public:
    TDARoReservaTextos();
    ~TDARoReservaTextos();
    TDARoReservaTextos(const TDARoReservaTextos&) = delete;
    TDARoReservaTextos& operator=(const TDARoReservaTextos&) = delete;

    // The reserve active on this thread, or none.
    static TDARoReservaTextos* Atual() { return tlsAtual; }

    // A text equal to `v`: in the current block when it fits there (a new
    // block is opened when not), of its own when empty or wider than kMaior.
    QString Texto(QStringView v);

private:
    void Fechar();
    void Abrir();

    static constinit thread_local TDARoReservaTextos* tlsAtual;

    // The characters of a block (each text and its terminating zero).
    static constexpr qsizetype kCaracteres = 4096;
    // The widest text put in a block; wider ones get a buffer of their own.
    static constexpr qsizetype kMaior = 256;
    QArrayData* bloco_ = nullptr;
    char16_t* livre_ = nullptr;
    qsizetype restantes_ = 0;
    // References taken ahead for the texts still to be put in the block,
    // one per text (each takes at least two characters): one atomic
    // operation a block instead of one a text.
    int referenciasAdiantadas_ = 0;
    TDARoReservaTextos* anterior_;
};

// A text read from a return line: from the active reserve, if any.
inline QString TextoLido(QStringView v)
{
    if (TDARoReservaTextos* r = TDARoReservaTextos::Atual())
        return r->Texto(v);
    return v.toString();
}

} // namespace orlavo
