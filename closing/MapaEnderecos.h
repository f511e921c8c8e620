#pragma once
// The address map of a sales sheet: a CSV file for the route planner, one
// line per customer with a delivery address, in Windows-1252 with CR LF line
// ends. A field holding the separator, a quote or a line break is quoted,
// its quotes doubled, so that no address can shift the columns.
#include <QByteArray>
#include <QString>

namespace orlavo::db { class Dataset; }

namespace orlavo::closing {

// The field as it goes into the map.
QString CampoMapa(const QString& texto);
// The map's bytes from the rows of EnderecoEnt_TMP (CodCliente, Nome,
// Endereco, Numero, Bairro, Cidade, CEP, UF), in their order.
QByteArray MapaEnderecos(db::Dataset& enderecos);
// Writes the map, replacing a file of that name. False when it cannot.
bool GravarMapaEnderecos(db::Dataset& enderecos, const QString& arquivo);

} // namespace orlavo::closing
