#pragma once
// Owning list of the slip family: holds its items by std::unique_ptr, frees
// them when removed, replaced or cleared. An index outside 0..Count()-1 raises
// std::out_of_range.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace orlavo {

template <class T> class TDARoListaDona {
public:
    TDARoListaDona() = default;
    TDARoListaDona(const TDARoListaDona&) = delete;
    TDARoListaDona& operator=(const TDARoListaDona&) = delete;

    // Appends and returns the index of the new item.
    int Add(std::unique_ptr<T> item)
    {
        itens_.push_back(std::move(item));
        return int(itens_.size()) - 1;
    }
    T& GetObject(int index) const { return *itens_.at(Checked(index)); }
    // Replaces (and frees) the item at index.
    void SetObject(int index, std::unique_ptr<T> item) { itens_.at(Checked(index)) = std::move(item); }
    void Delete(int index) { itens_.erase(itens_.begin() + std::ptrdiff_t(Checked(index))); }
    void Clear() { itens_.clear(); }
    // Every item taken out of the list, in order (the list is left empty).
    std::vector<std::unique_ptr<T>> Retirar() { return std::exchange(itens_, {}); }
    int Count() const { return int(itens_.size()); }
    bool IsEmpty() const { return itens_.empty(); }

    T& operator[](int index) const { return GetObject(index); }

    // The index of `item`, or -1 when it is not in the list. The index found
    // last (`dica`) and the one after it are tried first, so walking the list
    // in order finds each item at once.
    int IndiceDe(const T& item, int& dica) const
    {
        const int n = Count();
        for (int i : {dica + 1, dica})
            if (i >= 0 && i < n && itens_[std::size_t(i)].get() == &item)
                return dica = i;
        for (int i = 0; i < n; ++i)
            if (itens_[std::size_t(i)].get() == &item)
                return dica = i;
        return -1;
    }
    T& Last() const { return GetObject(Count() - 1); }

    // Iteration over the items themselves.
    struct Iter {
        typename std::vector<std::unique_ptr<T>>::const_iterator it;
        T& operator*() const { return **it; }
        Iter& operator++() { ++it; return *this; }
        bool operator!=(const Iter& o) const { return it != o.it; }
    };
    Iter begin() const { return {itens_.begin()}; }
    Iter end() const { return {itens_.end()}; }

private:
    std::size_t Checked(int index) const
    {
        if (index < 0 || std::size_t(index) >= itens_.size())
            throw std::out_of_range("Índice fora dos limites da lista (" + std::to_string(index) + ")");
        return std::size_t(index);
    }

    std::vector<std::unique_ptr<T>> itens_;
};

} // namespace orlavo
