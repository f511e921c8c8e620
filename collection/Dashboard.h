#pragma once
// What the dashboard shows for today: each issuing company's billing against
// its limits, today's WhatsApp collection queue by status and today's bank
// slips by kind; and the rules its cards apply (short names, the gauge, the
// amounts still available, the colour thresholds).
#include "platform/Currency.h"

#include <QColor>
#include <QString>
#include <vector>

namespace orlavo::db { class Connection; }

namespace orlavo::cobranca {

// "ACME ALIMENTOS LTDA" → "ACME ALIMENTOS": the first two words.
QString NomeCurto(const QString& texto);

struct LinhaFaturamentoDashboard {
    QString razaoSocial;
    Currency valorAtual, limiteTotal;
    Currency percentualUso;           // percent, four decimals
    bool modalidades = false;         // billing version 2: invoice and slip shown apart
    Currency totalNF, totalBL, limiteNF, limiteBL;
    bool exigeNFeBoleto = false;
    Currency saldoMensal, disponivelNF, disponivelBL;
    bool divergente = false;
};

struct Disponibilidade {
    Currency nf, bl;
    bool divergente = false;
};
// The amounts a version-2 company may still bill today, by invoice and by slip.
Disponibilidade CalcularDisponivel(const QString& exigeNFeBoleto, Currency limiteNF, Currency totalNF, Currency limiteBL,
                                   Currency totalBL, Currency saldoMensal, Currency valorAtual, Currency valorDiario,
                                   int modalidadesInvalidas);

// One line per company with billing dated today (none for an unknown version).
std::vector<LinhaFaturamentoDashboard> CarregarDashboardFaturamento(db::Connection& conn);

struct FatiaDashboard {
    QString nome;          // queue status, or "CNAB" / "APIWS"
    Currency percentual;   // two decimals
};
// The seven queue statuses, in status order, as shares of today's queue.
std::vector<FatiaDashboard> CarregarDashboardEnvioCobrancaWA(db::Connection& conn);
// "CNAB" and "APIWS" as shares of today's slips.
std::vector<FatiaDashboard> CarregarDashboardGeracaoBoleto(db::Connection& conn);

// The company card's texts and colours.
struct CartaoEmpresa {
    QString label1, label2, label3, label4, label5, label6, label7, percentual;
    int gauge = 0;   // 0..10000
    QColor cor2, cor3, cor5, cor6, cor7;
    bool negrito2 = false, negrito3 = false;
    bool mostrarModalidades = false, mostrarLabel7 = true;
};
CartaoEmpresa MontarCartaoEmpresa(const LinhaFaturamentoDashboard& l);

inline const QColor kVermelho = QColor(190, 0, 0);
inline const QColor kLaranja = QColor(160, 75, 0);
inline const QColor kVerde = QColor(0, 120, 0);

// The status and slip-kind cards: a gauge 0..100 from the share truncated.
int PosicaoGaugeSimples(const Currency& percentual);
// Statuses whose card opens the queue list.
bool StatusComDetalhe(const QString& status);

} // namespace orlavo::cobranca
