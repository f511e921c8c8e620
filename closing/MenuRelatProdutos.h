#pragma once
// The products and sellers report run: for one seller (or every seller of
// the register) and one delivery date, the seller's sales sheet for a visit
// weekday or the seller's products report. Loads the local scratch tables
// both outputs read (RelatCliTovaldine, ListaLancamentos, ListaItens) and
// the in-memory EnderecoEnt_TMP. The screen TMenuRelatProdutosTovaldineForm1
// is a thin window over it.
#include "closing/RelatProdutosVendedor.h"
#include "db/MemTable.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace orlavo::db { class Connection; class Query; }
namespace orlavo::ui { class TextReport; }

namespace orlavo::closing {

class TRelatVendedorCli;

inline const QString kSelecioneVendedor = QStringLiteral("É necessário selecionar o vendedor!");
inline const QString kSelecioneDiaVisita = QStringLiteral("É necessário selecionar o dia da visita!");

struct OpcoesRelatProdutos {
    QString entrada;                     // the chosen list entry as shown ("ANA-V"); empty: none
    QString diaVisita;                   // visit weekday text
    QDate data;                          // delivery date of the orders
    bool imprimirVendedores = false;     // "Imprimir Relatório de Vendedores"
    bool imprimirProdutos = false;       // "Imprimir Relat. Vend. por Produtos"
    bool desconsiderarClientes = false;  // "Desconsiderar Clientes"
    bool imprimirTodos = false;          // "Imprimir Todos"
};

class TMenuRelatProdutos {
public:
    TMenuRelatProdutos(db::Connection& principal, db::Connection& local, ui::TextReport& rd);
    ~TMenuRelatProdutos();

    // The sellers and attendants of the list (CHAVE, CODIGO, NOME, ...), by NOME.
    std::unique_ptr<db::Query> QyGeral;
    void AbrirQyGeral();
    // The visit weekdays of the combo.
    static QStringList DiasVisita();
    // The chosen seller's name: the entry less its "-V" or "-A", trimmed.
    static QString NomeVendedor(const QString& entrada);

    // "OK". False when a check refused the run or a run is already going on.
    bool SpeedButton1Click(const OpcoesRelatProdutos& opcoes);
    // One run for one seller.
    void GerarRelatVendedor(const QString& vendedor, const QString& chaveLista);
    // The orders of the chosen date into ListaLancamentos and ListaItens.
    void CargaArquivosTMP();
    // Empties the four scratch tables.
    void EsvaziarTabelas();
    // What closing the screen does to the data.
    void FormClose();

    bool Executando() const { return executando_; }

    db::MemTable EnderecoEnt_TMP;

    // Runs between rows with the count of rows done.
    std::function<void(int feitos)> EntreLinhas;
    // Enables or disables "OK", and the title bar and panels.
    std::function<void(bool)> HabilitarOK;
    std::function<void(bool)> HabilitarPaineis;
    // The products report (the seller products report by default).
    std::function<bool(const PedidoRelatProdutosVendedor&)> RelatProdutos;
    // The sales sheet of the last seller (its files, its pages).
    TRelatVendedorCli& Ficha() { return *ficha_; }

private:
    void iniciarLista();
    void listaVisita();
    void listaDoDia();
    void gerarFicha(bool listaDoDia);
    void passo();

    db::Connection& principal_;
    db::Connection& local_;
    std::unique_ptr<TRelatVendedorCli> ficha_;
    OpcoesRelatProdutos opcoes_;
    QString vendedor_;
    bool executando_ = false;
    int feitos_ = 0;
};

} // namespace orlavo::closing
