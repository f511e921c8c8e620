#pragma once
// The invoice of an equipment loan: items typed by hand into a list of the
// window's own (the order entry's local item list is never touched), stored
// as an order of the customer with status "PNFC" from which the outside
// emitter issues the NF-e. The whole order is written in one transaction and
// its status is set by the last write, so the emitter never sees it half done.
#include "db/MemTable.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

namespace orlavo::db { class Connection; }

namespace orlavo::pedidos {

// The ten boxes of "LANÇAMENTO DE ITENS" as typed.
struct ItemDigitadoNFe {
    QString codProduto, descricao, unidade, sitTributaria, ncm, cest, cfop, quantidade, valorUnitario;
};

// "Valor Total" for the typed quantity and unit value: their product as
// "0,0000", or empty unless both hold text (an unreadable one counts as 0).
QString ValorTotalDigitado(const QString& quantidade, const QString& valorUnitario);

// Key filter of "Quantidade" and "Valor Unitário": "," and "." become the
// decimal comma; any other key than backspace and the digits shows
// "Não digite LETRAS e/ou ESPAÇOS nesse campo!" and still goes in.
QChar FiltrarTeclaNumeroNFe(QChar tecla);

class NotaFiscalComodato {
public:
    NotaFiscalComodato(db::Connection& principal, int codCliente, int numLancamento);

    int CodCliente() const { return cod_; }
    int NumLancamento() const { return numLancamento_; }

    // The window's list of typed items (empty when the window opens).
    db::MemTable& Itens() { return itens_; }
    void Abrir();

    // "Lançar": appends the item; false (conversion error shown) when the
    // quantity or the unit value is not a number.
    bool Lancar(const ItemDigitadoNFe& item);
    // "Excluir": the current item after "Confirma a Exclusão do Produto?".
    bool ExcluirAtual();

    // "Finalizar": stores the order and empties the list; returns its number.
    // Nothing happens with an empty list; an empty or impossible date is
    // refused with its message; a database failure writes nothing, shows the
    // error and keeps the items.
    std::optional<int> Finalizar(const QString& dataEmissao, const QString& dataSaida,
                                 const QTime& agora = QTime::currentTime(), const QDate& hoje = QDate::currentDate());

private:
    int gravar(const QDate& emissao, const std::optional<QDate>& saida, const QTime& agora, const QDate& hoje);

    db::Connection& conn_;
    int cod_;
    int numLancamento_;
    db::MemTable itens_;
};

} // namespace orlavo::pedidos
