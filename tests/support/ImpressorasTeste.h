#pragma once
// The printers a test sees, whatever queues the machine has, for the guard's
// lifetime (the printers before it come back when it goes):
//
//   ImpressorasTeste nenhuma;                                          // no printer
//   ImpressorasTeste fila(ImpressorasTeste::Fila("Epson LX-300"));     // one named queue, the default
//   ImpressorasTeste pdf(ImpressorasTeste::Arquivo(dir.filePath("r.pdf")));  // print to a PDF file
//
// A test binary that calls qtApp() starts with no printer at all.
#include "platform/ui/Impressoras.h"

namespace orlavo::test {

class ImpressorasTeste {
public:
    explicit ImpressorasTeste(ui::ListaImpressoras lista = {})
        : anterior_(ui::DefinirFonteImpressoras([lista] { return lista; }))
    {
    }
    ImpressorasTeste(const ImpressorasTeste&) = delete;
    ImpressorasTeste& operator=(const ImpressorasTeste&) = delete;
    ~ImpressorasTeste() { ui::DefinirFonteImpressoras(std::move(anterior_)); }

    // One print queue of that name, the default one.
    static ui::ListaImpressoras Fila(const QString& nome) { return {{{nome, {}}}, nome}; }
    // The print-to-file target, the default one: pages go to `pdf`.
    static ui::ListaImpressoras Arquivo(const QString& pdf, const QString& nome = QStringLiteral("Imprimir em arquivo"))
    {
        return {{{nome, pdf}}, nome};
    }

private:
    ui::FonteImpressoras anterior_;
};

} // namespace orlavo::test
