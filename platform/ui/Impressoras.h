#pragma once
// The printers graphic printing may use. The machine's print queues are read
// in one place, ImpressorasDoSistema(); everything else asks
// ImpressorasDisponiveis(), whose source a test replaces for its duration
// (tests/support/ImpressorasTeste.h), so that no answer depends on the
// queues of the machine that runs it.
#include <QList>
#include <QString>
#include <functional>

namespace orlavo::ui {

struct Impressora {
    QString nome;
    // Not empty: a print-to-file target, whose pages go to this PDF file.
    QString arquivoPdf;
};

struct ListaImpressoras {
    QList<Impressora> impressoras;
    QString padrao;   // the default printer's name; empty when there is none

    // The printer named `nome`, or the default one when `nome` is empty;
    // nullptr when there is no such printer.
    const Impressora* Escolher(const QString& nome) const;
};

// The machine's print queues, as the print system reports them.
ListaImpressoras ImpressorasDoSistema();

// The printers to offer: the machine's, unless a source was set.
ListaImpressoras ImpressorasDisponiveis();

// Sets where ImpressorasDisponiveis() reads from (empty: the machine's
// queues again). Returns the source it replaced.
using FonteImpressoras = std::function<ListaImpressoras()>;
FonteImpressoras DefinirFonteImpressoras(FonteImpressoras fonte);

} // namespace orlavo::ui
