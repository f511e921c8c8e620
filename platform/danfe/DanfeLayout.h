#pragma once
// Where things go on the DANFE's pages: the page geometry, the item table's
// columns, and the plan of the pages (which items and which part of the
// complementary information each page holds). Texts are wrapped measuring
// them on a fixed 300-dpi reference, so the pages are the same on the PDF,
// the preview and the printer.
#include "platform/danfe/Danfe.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace orlavo::danfe::layout {

// Page geometry in millimetres.
constexpr double kMargem = 5.0;
constexpr double kLargura = 200.0;
constexpr double kAlturaPagina = 297.0;
constexpr double kLinha = 8.0;               // height of a labelled box
constexpr double kTitulo = 3.5;              // height of a section title
constexpr double kLinhaItem = 4.0;           // height of a one-line item row
constexpr double kLinhaDescricao = 2.4;      // each line of a wrapped description
constexpr double kMargemDescricao = 0.8;     // above the first description line
constexpr double kFonteItem = 5.5;
constexpr double kCabecalhoItens = 7.0;
constexpr double kAdicionais = 30.0;         // the first page's additional data box
constexpr double kRotuloAdicionais = 3.5;    // its label, above the lines
constexpr double kFonteAdicionais = 6.0;
constexpr double kLinhaAdicionais = 2.6;     // each line of the complementary information
constexpr double kLarguraComplementar = 128.0;            // first page
constexpr double kLarguraComplementarSeguinte = kLargura - 2;   // continuation pages

struct Coluna {
    QString titulo;
    double largura;
    Qt::Alignment alinhamento;
    bool valor;   // an amount or a quantity: printed whole
};
std::vector<Coluna> ColunasItens(const OpcoesDanfe& o);
// The description's column among them.
int ColunaDescricao(const OpcoesDanfe& o);

int LinhasDuplicatas(const NFe& n);
// Where the item rows start and end on the first page and on the others.
double InicioItensPrimeira(const NFe& n, const OpcoesDanfe& o);
double FimItensPrimeira();
double InicioCabecalhoSeguinte();   // below the repeated header of a continuation page
double InicioItensSeguinte();
double FimItensSeguinte();

// The lines a text takes in a width, at a font size (words kept whole where
// they fit; line breaks of the text kept).
QStringList QuebrarTexto(const QString& texto, double larguraMm, double pt);

struct FolhaDanfe {
    size_t primeiroItem = 0, fimItens = 0;   // the items [primeiroItem, fimItens) of this page
    double fimTabela = 0;                    // the item table's rules end here
    // Continuation pages: the complementary information that goes on here,
    // in a box starting at inicioComplementar.
    QStringList complementar;
    double inicioComplementar = 0;
};

struct PlanoDanfe {
    std::vector<QStringList> descricoes;   // each item's description lines
    std::vector<double> alturas;           // each item's row height
    QStringList complementarPrimeira;      // the complementary information on the first page
    std::vector<FolhaDanfe> folhas;
};

PlanoDanfe PlanejarDanfe(const NFe& n, const OpcoesDanfe& o);

} // namespace orlavo::danfe::layout
