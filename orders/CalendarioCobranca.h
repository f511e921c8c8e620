#pragma once
// The business-day calendar of collection: Monday to Friday, less the active
// holidays of FERIADOS (ATIVO "S" or null). A title becomes chargeable on its
// release date: the first business day on or after its due date plus two
// further business days. Only the date part of every argument counts.
#include <QDate>
#include <QSet>
#include <optional>

namespace orlavo::db { class Connection; }

namespace orlavo::pedidos {

class TCalendarioCobranca {
public:
    // `hoje` invalid: the current date.
    explicit TCalendarioCobranca(db::Connection* conn, QDate hoje = QDate());

    QDate UltimoDiaUtilAnterior(const QDate& data);
    bool EhFeriado(const QDate& data);
    static bool EhFimDeSemana(const QDate& data);
    bool EhDiaUtil(const QDate& data);
    QDate ProximoDiaUtil(const QDate& data);
    QDate AdicionarDiasUteis(int qtdeDias, const QDate& data);
    QDate DataLiberadaParaCobranca(const QDate& vencimento);
    bool PodeCobrarHoje(const QDate& vencimento);

    QDate Hoje() const { return hoje_.isValid() ? hoje_ : QDate::currentDate(); }

    // Reads the active holidays between two dates once; until the next call
    // (or Esquecer) a date in that span is answered from them.
    void CarregarFeriados(const QDate& inicio, const QDate& fim);
    void EsquecerFeriados();

private:
    db::Connection* conn_;
    QDate hoje_;
    QDate inicio_, fim_;
    QSet<QDate> feriados_;
    bool carregados_ = false;
};

} // namespace orlavo::pedidos
