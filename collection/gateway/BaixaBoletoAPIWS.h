#pragma once
// The online write-off of a slip registered through a bank's collection API
// (CtrlBoleto.TipoEmissao "APIWS"): finds the slip's latest registration in
// BoletosAPIWS, asks the bank to write it off, follows a write-off accepted
// for processing with up to five queries and records the outcome in the
// registration row. Stored payloads are request and reply bodies only.
#include "collection/gateway/BoletoOnlineTipos.h"

#include <functional>

namespace orlavo {
class TDARoBoleto;
namespace db { class Dataset; class Query; }
} // namespace orlavo

namespace orlavo::gateway {

class TBaixaBoletoAPIWS {
public:
    // True when the bank accepted the write-off (status 202 or 204).
    // `fatura` is positioned on the slip's CtrlBoleto row (NUMEROFAT);
    // `consultaVesk` and `consultaPrincipal` are work queries on Vesk's and
    // the main database. The registration is the newest successful
    // BoletosAPIWS row of the company and document still "REGISTRADO",
    // whatever its account; the account (and the wallet) is the
    // configuration that row names. `configBoletos` is not read: a company
    // with several accounts would otherwise find the wrong one. A missing
    // input, configuration or registration, and a registration already
    // written off, answer false with a message saying which; nothing is
    // written then. Errors of the configuration
    // loader, of the gateway's set-up and of the databases are raised.
    // A call while another one is waiting for the bank is refused.
    static bool BaixarBoleto(TDARoBoleto* boleto, db::Dataset* cliente, db::Dataset* venda, db::Dataset& fatura,
                             db::Dataset& configBoletos, db::Query& consultaVesk, db::Query& consultaPrincipal,
                             int codEmpresa, QString& mensagem);

    // The wait between the queries that follow an accepted write-off; by
    // default it sleeps the given time and then processes pending window
    // messages once. Tests replace it; an empty function restores it.
    using Espera = std::function<void(int milissegundos)>;
    static void DefinirEspera(Espera espera);
    static constexpr int kIntervaloConsultaMs = 3000;
    static constexpr int kMaximoConsultas = 5;
    static bool EmAndamento();
};

// One gateway query with a title record that carries only the wallet.
bool ConsultarBaixaBoletoAPIWS(const TBoletoConfigBanco& Config, const QString& NossoNumero, const QString& Carteira,
                               TBoletoResposta& Resposta);

// Writes the outcome of a write-off into the BoletosAPIWS row Id (one
// UPDATE), only while the row's STATUS is "REGISTRADO" or "PENDENTE_BAIXA":
// a row another workstation already recorded as "BAIXADO" keeps all its
// columns. The number of rows changed (0 or 1).
int AtualizarBaixaBoletoAPIWS(db::Query& Query, int Id, const QString& IdBoleto, const TBoletoResposta& Resposta);

// The slip's composite id: branch as four digits, account as seven (0 when
// not a number), the first character of the account digit, the wallet and
// the our-number.
QString IdBoletoComposto(const TBoletoCredenciais& c, const QString& carteira, const QString& nossoNumero);

} // namespace orlavo::gateway
