#pragma once
// A report destination that keeps the finished reports instead of showing or
// printing them; installed for its lifetime. For tests and batch runs.
#include "platform/ui/TextReportOutput.h"

#include <vector>

namespace orlavo::ui {

class CapturaRelatorios final : public DestinoRelatorio {
public:
    CapturaRelatorios() { setDestinoRelatorios(this); }
    ~CapturaRelatorios() override { setDestinoRelatorios(nullptr); }
    CapturaRelatorios(const CapturaRelatorios&) = delete;
    CapturaRelatorios& operator=(const CapturaRelatorios&) = delete;

    std::vector<DocumentoRelatorio> visualizados;   // reports closed with the preview on
    std::vector<DocumentoRelatorio> impressos;      // reports sent to the printer

    void Visualizar(const DocumentoRelatorio& doc) override { visualizados.push_back(doc); }
    void Imprimir(const DocumentoRelatorio& doc) override { impressos.push_back(doc); }
    int total() const { return int(visualizados.size() + impressos.size()); }
};

} // namespace orlavo::ui
