/*
 * Turns today's billing, WhatsApp queue and bank slip rows into the figures and card texts the
 * dashboard shows. The loaders read the database and return plain structs; the rest is arithmetic
 * and formatting that touches neither the database nor a widget. For a version 2 company the row
 * passes through CalcularDisponivel while it is loaded, and MontarCartaoEmpresa later turns the
 * finished row into labels, colours and a gauge position. Shares and percentages are computed on
 * the integers behind Currency, so no floating point rounding enters.
 */
#include "collection/Dashboard.h"

#include "db/Connection.h"
#include "db/Query.h"

#include <algorithm>
#include <map>

namespace orlavo::cobranca {

namespace {

// Together with naoNegativo this shapes the available amounts: the tighter of two limits wins, and
// a limit already exceeded shows as zero rather than as a negative amount.
Currency minimo(Currency a, Currency b) { return a < b ? a : b; }
Currency naoNegativo(Currency a) { return a < Currency() ? Currency() : a; }

// value / total × 100, four decimals, halves to even; 0 without a total.
Currency percentual(Currency valor, Currency total)
{
    // A company without a limit gets 0 %, so its card never reads as having reached the limit.
    if (total <= Currency()) return {};
    // The product is widened to 128 bits before the division so that large amounts cannot
    // overflow. With 50.00 billed of 200.00 the raw values are 500000 and 2000000, and 500000 ×
    // 100 × 10000 / 2000000 gives 250000 raw, that is 25.0000.
    return Currency::fromRaw(divRound(__int128(valor.raw()) * 100 * Currency::Scale, total.raw(), Rounding::HalfEven));
}

// Share of a count in percent with two decimals: qtde × 10000 / total is the percentage in
// hundredths. For 1 of 3 that is 3333, or 33.33, and for 2 of 3 it is 6667, or 66.67. Each share
// is rounded on its own, so a full set need not add up to exactly 100.
Currency parcela(int64_t qtde, int64_t total)
{
    if (total <= 0) return {};
    return Currency::fromCents(divRound(__int128(qtde) * 10000, total, Rounding::HalfAwayFromZero));
}

QString moeda(const Currency& v) { return QString::fromStdString(v.format(2, true)); }

} // namespace

// Runs of spaces count as one separator. A single word such as SEM_LINHA comes back whole, and
// blank text gives an empty string because value(0) tolerates an empty list.
QString NomeCurto(const QString& texto)
{
    const QStringList partes = texto.trimmed().split(' ', Qt::SkipEmptyParts);
    if (partes.size() >= 2) return partes[0] + ' ' + partes[1];
    return partes.value(0);
}

// Codes other than "N" and "S" leave both amounts at zero without marking the row as divergent.
Disponibilidade CalcularDisponivel(const QString& exige, Currency limiteNF, Currency totalNF, Currency limiteBL,
                                   Currency totalBL, Currency saldoMensal, Currency valorAtual, Currency valorDiario,
                                   int modalidadesInvalidas)
{
    Disponibilidade d;
    const QString e = exige.trimmed();
    if (e == "N") {
        const Currency sobraNF = limiteNF - totalNF;
        d.nf = naoNegativo(minimo(sobraNF, saldoMensal));
        // The slip may only use the monthly balance that the unused invoice limit does not already
        // claim. With an invoice limit of 1000 and 400 billed, 600 is left; with a slip limit of
        // 500 and 100 billed, 400 is left. A monthly balance of 800 then gives 600 for invoices
        // and min(400, 800 - 600) = 200 for slips. An invoice limit already exceeded claims
        // nothing, hence the cut at zero.
        d.bl = naoNegativo(minimo(limiteBL - totalBL, saldoMensal - (sobraNF > Currency() ? sobraNF : Currency())));
        // The split can only be relied on when every row of the day is marked as one of the two
        // kinds and both sums equal the day's accumulated value. Otherwise no amount is offered
        // and the card shows the divergence instead.
        if (modalidadesInvalidas > 0 || totalNF + totalBL != valorAtual) {
            d.nf = d.bl = Currency();
            d.divergente = true;
        }
    } else if (e == "S") {
        // Here invoice and slip share one daily limit, so only the invoice amount is filled in and
        // the slip amount stays zero.
        d.nf = naoNegativo(minimo(valorDiario - valorAtual, saldoMensal));
    }
    return d;
}

std::vector<LinhaFaturamentoDashboard> CarregarDashboardFaturamento(db::Connection& conn)
{
    std::vector<LinhaFaturamentoDashboard> out;
    db::Query q(&conn);
    q.SQL().SetText("SELECT VERSAOFATURAMENTO FROM TABMETODOFAT WHERE IDPK = 1");
    q.Open();
    // An empty table reads as version 0, which matches neither branch below and yields an empty
    // list.
    const int versao = q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
    q.Close();
    // Captures the query by reference, so it reads whichever row and statement are current; both
    // branches below rely on that.
    const auto v = [&](const char* c) { return q.FieldByName(c).AsCurrency(); };
    if (versao == 1) {
        q.SQL().SetText("SELECT RAZAOSOCIAL, COALESCE(VALORATUAL, 0) AS VALORATUAL, "
                        "COALESCE(VALORDIARIO, 0) + COALESCE(TOLERANCIA, 0) AS LIMITE_TOTAL "
                        "FROM TABLIMITEFAT WHERE DATAATUAL = CURRENT_DATE ORDER BY IDPK+0");
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            LinhaFaturamentoDashboard l;
            l.razaoSocial = q.FieldByName("RAZAOSOCIAL").AsString().trimmed();
            l.valorAtual = v("VALORATUAL");
            l.limiteTotal = v("LIMITE_TOTAL");
            l.percentualUso = percentual(l.valorAtual, l.limiteTotal);
            out.push_back(l);
        }
    } else if (versao == 2) {
        // The alias VALORATUAL carries the day's value (VALORATUALDIA), while the table's own
        // VALORATUAL is what is subtracted from the monthly limit. NULL in COMNF needs its own
        // test, since NOT IN is not true for NULL and such rows would escape the count of invalid
        // ones.
        q.SQL().SetText(
            "SELECT L.RAZAOSOCIAL, L.EXIGENFEBOLETO, COALESCE(L.VALORDIARIO, 0) AS VALORDIARIO,\n"
            "  COALESCE(L.LIMITEDIARIOCOMNF, 0) AS LIMITENF, COALESCE(L.LIMITEDIARIOSEMNF, 0) AS LIMITEBL,\n"
            "  COALESCE(L.VALORATUALDIA, 0) AS VALORATUAL,\n"
            "  COALESCE(L.VALORMENSAL, 0) - COALESCE(L.VALORATUAL, 0) AS SALDOMENSAL,\n"
            "  (SELECT COALESCE(SUM(A.VALOR), 0) FROM TABFATURAMENTOACUMANUAL A WHERE A.CODEMPRESA = L.CODEMPRESA\n"
            "     AND A.DATAFAT = CURRENT_DATE AND A.COMNF = 'S') AS TOTALNF,\n"
            "  (SELECT COALESCE(SUM(A.VALOR), 0) FROM TABFATURAMENTOACUMANUAL A WHERE A.CODEMPRESA = L.CODEMPRESA\n"
            "     AND A.DATAFAT = CURRENT_DATE AND A.COMNF = 'N') AS TOTALBL,\n"
            "  (SELECT COUNT(*) FROM TABFATURAMENTOACUMANUAL A WHERE A.CODEMPRESA = L.CODEMPRESA\n"
            "     AND A.DATAFAT = CURRENT_DATE AND (A.COMNF IS NULL OR A.COMNF NOT IN ('S', 'N'))) AS MODALIDADEINVALIDA\n"
            "FROM TABLIMITEFATANUAL L WHERE L.DATAATUAL = CURRENT_DATE ORDER BY L.IDPK+0");
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            LinhaFaturamentoDashboard l;
            const QString exige = q.FieldByName("EXIGENFEBOLETO").AsString().trimmed();
            const Currency diario = v("VALORDIARIO");
            l.razaoSocial = q.FieldByName("RAZAOSOCIAL").AsString().trimmed();
            l.limiteNF = v("LIMITENF");
            l.limiteBL = v("LIMITEBL");
            l.valorAtual = v("VALORATUAL");
            l.saldoMensal = v("SALDOMENSAL");
            l.totalNF = v("TOTALNF");
            l.totalBL = v("TOTALBL");
            // Only "N" has separate limits, and their sum is the total; any other code is measured
            // against the daily value.
            l.limiteTotal = exige == "N" ? l.limiteNF + l.limiteBL : diario;
            if (exige == "N") l.percentualUso = percentual(l.valorAtual, l.limiteNF + l.limiteBL);
            else l.percentualUso = percentual(l.valorAtual, diario);
            const Disponibilidade d = CalcularDisponivel(exige, l.limiteNF, l.totalNF, l.limiteBL, l.totalBL, l.saldoMensal,
                                                         l.valorAtual, diario, q.FieldByName("MODALIDADEINVALIDA").AsInteger());
            l.modalidades = true;
            l.exigeNFeBoleto = exige == "S";
            l.disponivelNF = d.nf;
            l.disponivelBL = d.bl;
            l.divergente = d.divergente;
            out.push_back(l);
        }
    }
    return out;
}

std::vector<FatiaDashboard> CarregarDashboardEnvioCobrancaWA(db::Connection& conn)
{
    static const char* status[] = {"ENVIADO", "ENVIANDO", "ERRO", "PENDENTE", "SEM_CONTACTID", "SEM_LINHA", "SEM_WHATSAPP"};
    db::Query q(&conn);
    // The half-open range covers the whole of today, up to but excluding midnight, and leaves the
    // column bare in the comparison.
    q.SQL().SetText("SELECT TRIM(STATUS), COUNT(*) FROM WHATSAPPFILACOB WHERE DTHRCRIACAO >= CAST(CURRENT_DATE AS TIMESTAMP) "
                    "AND DTHRCRIACAO < CAST(CURRENT_DATE + 1 AS TIMESTAMP) GROUP BY 1");
    q.Open();
    std::map<QString, int64_t> contagem;
    int64_t total = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        contagem[q.Fields(0).AsString().trimmed()] += q.Fields(1).AsLargeInt();
        // The total includes statuses outside the fixed list, so the seven shares can add up to
        // less than 100.
        total += q.Fields(1).AsLargeInt();
    }
    std::vector<FatiaDashboard> out;
    // Indexing the map gives 0 for a status with no rows today, so the result has all seven
    // entries even on an empty queue.
    for (const char* s : status) out.push_back({QString::fromLatin1(s), parcela(contagem[QString::fromLatin1(s)], total)});
    return out;
}

std::vector<FatiaDashboard> CarregarDashboardGeracaoBoleto(db::Connection& conn)
{
    db::Query q(&conn);
    q.SQL().SetText("SELECT "
                    "SUM(CASE WHEN TIPOEMISSAO IS NULL OR TRIM(TIPOEMISSAO) = '' OR TRIM(TIPOEMISSAO) = 'CNAB' THEN 1 ELSE 0 END), "
                    "SUM(CASE WHEN TRIM(TIPOEMISSAO) = 'APIWS' THEN 1 ELSE 0 END) "
                    "FROM CtrlBoleto WHERE EMISSAO = CURRENT_DATE");
    q.Open();
    // An aggregate without GROUP BY returns one row even when no slip was issued, so the fields
    // are read without testing for an empty result. Slips of other kinds enter neither sum, and
    // the shares are taken of these two kinds alone.
    const int64_t cnab = q.Fields(0).AsLargeInt(), apiws = q.Fields(1).AsLargeInt();
    return {{QStringLiteral("CNAB"), parcela(cnab, cnab + apiws)}, {QStringLiteral("APIWS"), parcela(apiws, cnab + apiws)}};
}

CartaoEmpresa MontarCartaoEmpresa(const LinhaFaturamentoDashboard& l)
{
    CartaoEmpresa c;
    c.label1 = NomeCurto(l.razaoSocial);
    const Currency cem = Currency::fromUnits(100);
    // Clamped first, so the gauge, the percentage text and the test for a reached limit agree: 130
    // % of the limit shows as 100.
    const Currency pct = std::clamp(l.percentualUso, Currency(), cem);
    // The gauge counts hundredths of a percent: 37.4567 becomes 3745.67 and rounds to 3746.
    c.gauge = int((pct * int64_t(100)).toScaled(0, Rounding::HalfEven));
    c.percentual = QString::fromStdString(pct.format(2, false)) + '%';
    c.label4 = QStringLiteral("Limite total: R$ ") + moeda(l.limiteTotal);
    c.cor2 = c.cor3 = c.cor5 = c.cor6 = c.cor7 = Qt::black;
    c.mostrarModalidades = l.modalidades;
    if (!l.modalidades) {
        c.label2 = QStringLiteral("Faturado: R$ ") + moeda(l.valorAtual);
        c.label3 = pct == cem ? QStringLiteral("LIMITE ATINGIDO") : QString();
        return c;
    }
    if (l.exigeNFeBoleto) {
        c.label2 = QStringLiteral("NF: ") + moeda(l.totalNF) + " / " + moeda(l.limiteTotal);
        c.label3 = QStringLiteral("BL: ") + moeda(l.totalBL) + " / N/A";
    } else {
        c.label2 = QStringLiteral("NF: ") + moeda(l.totalNF) + " / " + moeda(l.limiteNF);
        c.label3 = QStringLiteral("BL: ") + moeda(l.totalBL) + " / " + moeda(l.limiteBL);
    }
    // The limit invoices are held to: the whole daily limit when everything needs an invoice,
    // otherwise the invoice share. It drives the colours of both the second and the sixth label.
    const Currency limite = l.exigeNFeBoleto ? l.limiteTotal : l.limiteNF;
    // A limit of zero or less leaves the label black and in normal weight. With a limit of
    // 1000.00, 899.99 stays black, 900.00 turns orange and 1000.00 red.
    const auto limiar = [](Currency total, Currency lim, QColor& cor, bool& negrito) {
        if (lim <= Currency()) return;
        if (total >= lim) {
            cor = kVermelho;
            negrito = true;
        } else if (total >= lim * Currency::fromRaw(9000)) {   // 90 % of the limit
            cor = kLaranja;
            negrito = true;
        }
    };
    limiar(l.totalNF, limite, c.cor2, c.negrito2);
    if (!l.exigeNFeBoleto) limiar(l.totalBL, l.limiteBL, c.cor3, c.negrito3);
    c.label5 = QStringLiteral("Saldo mensal: R$ ") + moeda(l.saldoMensal);
    c.cor5 = l.saldoMensal <= Currency() ? kVermelho : QColor(Qt::black);
    // The scale runs the other way here, as little left is the warning. With a limit of 1000.00,
    // 0.00 is red, 100.00 orange and 100.01 green.
    const auto disponivel = [](Currency v, Currency lim) {
        if (v <= Currency()) return kVermelho;
        return v <= lim * Currency::fromRaw(1000) ? kLaranja : kVerde;   // 10 % of the limit
    };
    c.label6 = QStringLiteral("Disponível NF: R$ ") + moeda(l.disponivelNF);
    c.cor6 = disponivel(l.disponivelNF, limite);
    if (l.exigeNFeBoleto) {
        c.label7 = QStringLiteral("Disponível BL: N/A");
        c.cor7 = Qt::black;
    } else {
        c.label7 = QStringLiteral("Disponível BL: R$ ") + moeda(l.disponivelBL);
        c.cor7 = disponivel(l.disponivelBL, l.limiteBL);
    }
    // Comes last because it overrides the sixth label and its colour set above.
    if (l.divergente) {
        c.label6 = QStringLiteral("ACUMULADORES DIVERGENTES");
        c.cor6 = kVermelho;
        c.mostrarLabel7 = false;
    }
    return c;
}

int PosicaoGaugeSimples(const Currency& percentual)
{
    // Truncation keeps the gauge from looking full too early: 99.99 shows 99, and only a complete
    // share reaches 100.
    return int(std::clamp<int64_t>(percentual.toScaled(0, Rounding::TowardZero), 0, 100));
}

bool StatusComDetalhe(const QString& status)
{
    const QString s = status.trimmed().toUpper();
    return s == "ERRO" || s == "SEM_CONTACTID" || s == "SEM_LINHA" || s == "SEM_WHATSAPP";
}

} // namespace orlavo::cobranca
