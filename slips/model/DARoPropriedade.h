#pragma once
// A plain stored property of the slip classes: the field f<Name> with its
// initial value, a getter named like the property and a setter Set<Name>.
// Access is public after the macro. Properties with write rules are declared
// by hand next to these. A temporary given to a setter is moved in.
#include <utility>

#define DARO_PROPRIEDADE(Tipo, Nome, ...)                                       \
private:                                                                      \
    Tipo f##Nome{__VA_ARGS__};                                                \
                                                                              \
public:                                                                       \
    const Tipo& Nome() const { return f##Nome; }                              \
    void Set##Nome(const Tipo& valor) { f##Nome = valor; }                    \
    void Set##Nome(Tipo&& valor) { f##Nome = std::move(valor); }
