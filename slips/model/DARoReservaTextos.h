#pragma once
// The text buffers of the titles a new return reading replaces, handed to
// the texts that reading makes. A return file replaces its titles by the
// hundred thousand, each with a few texts of its own (numbers, names): the
// old buffers are written over instead of being given back to the heap and
// taken from it again. Active on its thread while it lives (one reading);
// what is left in it is freed with it.
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <vector>

namespace orlavo {

class TDARoReservaTextos {
public:
    TDARoReservaTextos();
    ~TDARoReservaTextos();
    TDARoReservaTextos(const TDARoReservaTextos&) = delete;
    TDARoReservaTextos& operator=(const TDARoReservaTextos&) = delete;

    // The reserve active on this thread, or none.
    static TDARoReservaTextos* Atual() { return tlsAtual; }

    // Takes the buffer of `texto` (left null) when nobody else shares it
    // and it is of a size kept here; otherwise `texto` is left as it is.
    void Guardar(QString& texto);
    // A text equal to `v`, in a kept buffer when one is large enough.
    QString Texto(QStringView v);

private:
    static constinit thread_local TDARoReservaTextos* tlsAtual;

    // Buffers are kept by the size of their text, up to the widest return
    // field: a text of the same size is written over one as it is (return
    // fields have fixed widths); otherwise one up to kFolga characters
    // larger is taken and resized.
    static constexpr qsizetype kMaior = 64;
    static constexpr qsizetype kFolga = 16;
    std::array<std::vector<QString>, kMaior + 1> porTamanho_;
    // Bit n - 1 set while buffers of size n are kept.
    uint64_t comGuardados_ = 0;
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
