#pragma once
// A group of fields few objects use, kept on the heap once written. Until
// then it takes one pointer and its readers see a shared empty group. A copy
// copies the group itself, so an object holding one copies as before.
#include <QString>

#include <memory>

namespace orlavo {

template <class T> class TDARoGrupoRaro {
public:
    TDARoGrupoRaro() = default;
    TDARoGrupoRaro(const TDARoGrupoRaro& outro) : p_(outro.p_ ? std::make_unique<T>(*outro.p_) : nullptr) {}
    TDARoGrupoRaro& operator=(const TDARoGrupoRaro& outro)
    {
        if (&outro != this)
            p_ = outro.p_ ? std::make_unique<T>(*outro.p_) : nullptr;
        return *this;
    }
    TDARoGrupoRaro(TDARoGrupoRaro&&) noexcept = default;
    TDARoGrupoRaro& operator=(TDARoGrupoRaro&&) noexcept = default;

    bool existe() const { return bool(p_); }
    // The group once written, else null.
    const T* existente() const { return p_.get(); }
    // The group for reading: the shared empty one while none was written.
    const T& ler() const { return p_ ? *p_ : Vazio(); }
    // The group for writing, allocated now when missing.
    T& gravar()
    {
        if (!p_)
            p_ = std::make_unique<T>();
        return *p_;
    }
    // Writes one field of the group. A value the empty group already reads
    // needs no group, so writing a default allocates nothing.
    template <class V> void gravar(V T::*campo, const V& valor)
    {
        if (p_ || !Mesmo(valor, Vazio().*campo))
            gravar().*campo = valor;
    }

private:
    static const T& Vazio()
    {
        static const T vazio{};
        return vazio;
    }
    template <class V> static bool Mesmo(const V& a, const V& b) { return a == b; }
    // An empty text set is kept apart from the null one it would otherwise
    // read as.
    static bool Mesmo(const QString& a, const QString& b) { return a.isNull() == b.isNull() && a == b; }
    std::unique_ptr<T> p_;
};

} // namespace orlavo

// A stored property held in a rarely used group: the getter reads the group's
// field of the same name (the empty group's while none was written) and the
// setter writes it through the group.
#define DARO_PROPRIEDADE_RARA(grupo, Grupo, Tipo, Nome)                                \
public:                                                                              \
    const Tipo& Nome() const { return grupo.ler().Nome; }                            \
    void Set##Nome(const Tipo& valor) { grupo.gravar(&Grupo::Nome, valor); }
