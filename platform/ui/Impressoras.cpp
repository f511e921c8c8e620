/*
 * Answers which printers exist, from the system's queues or from a replaceable source held in one
 * shared variable.
 */
#include "platform/ui/Impressoras.h"

#include <QPrinterInfo>

#include <utility>

namespace orlavo::ui {

namespace {
FonteImpressoras& fonte()
{
    // Starts as an empty function, which tests false and so selects the system's queues.
    static FonteImpressoras f;
    return f;
}
} // namespace

// The pointer refers into this list, so the list must outlive it. An unknown name does not fall
// back to the default printer.
const Impressora* ListaImpressoras::Escolher(const QString& nome) const
{
    const QString procurado = nome.isEmpty() ? padrao : nome;
    if (procurado.isEmpty()) return nullptr;
    for (const Impressora& i : impressoras)
        if (i.nome == procurado) return &i;
    return nullptr;
}

ListaImpressoras ImpressorasDoSistema()
{
    ListaImpressoras lista;
    for (const QString& nome : QPrinterInfo::availablePrinterNames()) lista.impressoras.push_back({nome, {}});
    lista.padrao = QPrinterInfo::defaultPrinterName();
    return lista;
}

ListaImpressoras ImpressorasDisponiveis() { return fonte() ? fonte()() : ImpressorasDoSistema(); }

FonteImpressoras DefinirFonteImpressoras(FonteImpressoras nova) { return std::exchange(fonte(), std::move(nova)); }

} // namespace orlavo::ui
