#pragma once
// The seller products spreadsheet: the report's heading texts and every
// product row of the seller's date, written as "<seller>_<ddmmyyyy>.xlsx"
// in the install root's XLS folder and copied into the logged-in user's
// folder of the file server's share.
#include "closing/RelatProdutosVendedor.h"

namespace orlavo::closing {

// "<seller>_<ddmmyyyy>.xlsx", made safe as one file name.
QString NomePlanilhaProdutosVendedor(const QString& vendedor, const QDate& dataSaida);

// Writes the spreadsheet into `pasta` (created when missing); the file's path,
// or empty when it could not be written.
QString GravarPlanilhaProdutosVendedor(const PedidoRelatProdutosVendedor& p, const ResultadoProdutosVendedor& r,
                                       const QTime& agora, const QString& pasta);

// The user's folder of the share: `compartilhamento` + "/VESK80/XLS/" + the
// user's name made safe; empty when either is empty.
QString PastaServidorUsuario(const QString& compartilhamento, const QString& usuario);

// Copies the file into `pastaDestino` (created when missing), replacing a
// file of the same name. False when it cannot.
bool CopiarPlanilhaServidor(const QString& arquivo, const QString& pastaDestino);

// The installation's setting [Vesk] CompartilhamentoDados of the configuration
// file: the folder where this computer reaches the file server's share
// "dados$"; empty when not set.
QString CompartilhamentoDadosServidor();

} // namespace orlavo::closing
