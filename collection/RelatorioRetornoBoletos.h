#pragma once
// The return report of the return-file write-off on the text printer: a page
// of 70 lines by 83 columns with the paid titles and their total, then the
// other occurrences, the rejected titles, the paid titles that match no slip
// and the titles whose billing row in Vesk could not be told apart.
#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace orlavo::ui { class TextReport; }

namespace orlavo::cobranca {

// An occurrence other than a payment, or a rejected title.
struct OcorrenciaRetorno {
    QString nome;
    QString documento;
    QString nossoNumero;
    QString codigo;
    QString descricao;
    QString motivos;            // reason codes joined with ","
    QString descricoesMotivos;  // reason descriptions joined with " | "
};

// A paid title that was not written off as it stands (no slip, or a billing
// row of Vesk that could not be told apart).
struct TituloPendente {
    QString nome;
    QString documento;
    QString nossoNumero;
    Currency valor;
};

class RelatorioRetornoBoletos {
public:
    explicit RelatorioRetornoBoletos(ui::TextReport& impressora);

    // Sets the printer's page (70 x 83, 10 cpi, preview, no stripes), opens
    // it and prints page 1's heading ("Empresa: " + the company's text).
    void Abrir(const QString& empresa);
    bool Aberto() const;
    // One paid title; opens the next page first when the line is past 70.
    void LinhaPaga(const QString& nome, const QString& documento, const QDate& vencimento, const QDate& credito,
                   Currency valor);
    // A note on the line after a paid title (same page rule as a paid line).
    void Observacao(const QString& texto);
    // The rule and the total after the last paid title.
    void Total(Currency total);
    // A note under the total (the trailer's count that disagrees).
    void Aviso(const QString& texto);
    void OutrasOcorrencias(const std::vector<OcorrenciaRetorno>& lista);
    void Rejeitados(const std::vector<OcorrenciaRetorno>& lista);
    void PagosSemBoleto(const std::vector<TituloPendente>& lista);
    void FaturamentoAmbiguo(const std::vector<TituloPendente>& lista);
    void SemFaturamentoDaEmpresa(const std::vector<TituloPendente>& lista);
    // Finishes (the preview) or discards the report.
    void Concluir();
    void Descartar();

    int LinhaAtual() const { return linha_; }

private:
    void TitulosPagos(int linha);
    // Past line 70 a paid line goes to a new page with the column titles.
    void QuebraPaga();
    void Separadores(int linha, std::initializer_list<int> colunas);
    // A section of paid titles left as they stand: name, document, title number, amount.
    void Pendentes(const QString& titulo, const std::vector<TituloPendente>& lista);
    // A section on a new page: its title at line 1 and the column titles at
    // line 3, a rule at 4; entries from line 5.
    void Secao(const QString& titulo, const std::vector<std::pair<int, QString>>& colunas,
               std::initializer_list<int> separadores);

    ui::TextReport& rel_;
    int linha_ = 6;
};

} // namespace orlavo::cobranca
