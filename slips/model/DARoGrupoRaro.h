#pragma once
// A group of fields few objects use, kept on the heap once written. Until
// then it takes one pointer and its readers see a shared empty group. A copy
// copies the group itself, so an object holding one copies as before.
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
    // The group for reading: the shared empty one while none was written.
    const T& ler() const { return p_ ? *p_ : Vazio(); }
    // The group for writing, allocated now when missing.
    T& gravar()
    {
        if (!p_)
            p_ = std::make_unique<T>();
        return *p_;
    }

private:
    static const T& Vazio()
    {
        static const T vazio{};
        return vazio;
    }
    std::unique_ptr<T> p_;
};

} // namespace orlavo
