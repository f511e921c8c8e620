#pragma once
// The order printed on the text printer in a layout kept in tables: the page
// (ConfigPaginaPPI: lines, columns, pitch and whether the frame texts are
// printed), the header fields (ConfigCabecalhoPPI) and the item columns
// (ConfigCorpoPPI), each with its line, column, width and style name, and the
// workstation's printer kind (SelecionaTpImp). Two copies are printed, with a
// blank separator between them on a dot-matrix printer.
#include "platform/ui/TextReportDocument.h"

#include <QString>
#include <optional>
#include <vector>

namespace orlavo::db { class Connection; }
namespace orlavo::ui { class TextReport; }

namespace orlavo::closing {

// One row of ConfigCabecalhoPPI or ConfigCorpoPPI.
struct CampoLayoutPPI {
    QString campo;
    int linha = 0, coluna = 0;
    std::optional<int> tamanho;   // characters kept; none: the whole text
    QString detalhe;
};

struct PaginaPPI {
    int linhas = 66, colunas = 80;
    int cpp = 0;
    QString impBordas;   // "S" frame texts and labelled totals, "N" bare totals
};

// The style set of a Detalhe name; nothing for a name outside the ten, whose
// field is then not printed.
std::optional<ui::Estilos> EstiloDetalhePPI(const QString& detalhe);
// The default pitch of a CPP value; nothing for a value outside 5, 10, 12, 15, 17, 20.
std::optional<ui::TamanhoFonte> PitchPPI(int cpp);

// The firm's heading line of the printout: the installation's setting
// "[PedidoTexto] Cabecalho", else the default company's name in capitals
// followed by "FONE: " and its two telephones.
QString LinhaFirmaPedidoPPI();

class TImpressaoPedidoPPI {
public:
    explicit TImpressaoPedidoPPI(db::Connection& principal);

    QString linhaFirma;   // printed on line 1 when the frame texts are on

    // Prints the order twice on `rd` as the workstation `nomePC` is set up;
    // `vendedor` is the seller of the debt row. False, printing nothing, when
    // the order does not exist.
    bool Imprimir(int numeroVenda, const QString& vendedor, const QString& nomePC, ui::TextReport& rd);

private:
    struct Dados;
    bool ler(int numeroVenda, Dados& d);
    void imprimirPedido(const Dados& d, const QString& vendedor, bool matricial, bool preview, ui::TextReport& rd);
    void separador(ui::TextReport& rd);

    db::Connection& principal_;
    PaginaPPI pagina_;
    std::vector<CampoLayoutPPI> cabecalho_, corpo_;
};

} // namespace orlavo::closing
