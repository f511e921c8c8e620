#pragma once
// The rejection reasons of CNAB returns that several banks word alike (HSBC,
// Banco do Nordeste, and Uniprime and Sisprime with a few rows of their own):
// for fourteen occurrence types, reason code to text; and the standard
// occurrence and fee tables that pairs of banks share. The table is read-only;
// a bank that words a row its own way, or adds one, passes its rows, which
// are looked up first.
#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoEnumeracoes.h"
#include "slips/model/DARoRegistro.h"

#include <QString>

#include <span>
#include <string_view>

namespace orlavo {

// A bank's own row: it replaces the common row of the same occurrence type and
// code, or adds one. Texts are UTF-8.
struct MotivoRejeicaoProprio {
    TDARoTipoOcorrencia tipo;
    int codigo;
    std::string_view texto;
};

// A group of reasons of one occurrence type, for banks that keep tables of
// their own by occurrence.
struct GrupoMotivosRejeicao {
    TDARoTipoOcorrencia tipo;
    std::span<const CodigoDescricao> motivos;
};

// The group of a type among `grupos`, or none.
const GrupoMotivosRejeicao* GrupoDoTipo(std::span<const GrupoMotivosRejeicao> grupos, TDARoTipoOcorrencia tipo);

// The text of a reason of an occurrence: the bank's own row first, then the
// common table, else the text for any other reason (MotivoRejeicaoOutros).
QString MotivoRejeicaoComum(TDARoTipoOcorrencia tipo, int codigo,
                            std::span<const MotivoRejeicaoProprio> proprios = {});

// The text of a reason no row names: the code zero-padded to two digits (a
// longer number keeps its first two) and " - Outros Motivos".
QString MotivoRejeicaoOutros(int codigo);

// Whether the common table has a group of reasons for the occurrence type.
bool TemMotivosRejeicaoComuns(TDARoTipoOcorrencia tipo);

// The return occurrences of the standard layout as Banese and Banestes read
// them: code, type and "NN-text", in code order.
std::span<const CodigoOcorrencia> OcorrenciasRetornoPadrao();

// The CNAB 240 tariff and fee reasons (occurrence 28) as Ailos and CrediSIS
// word them, "NN-text", in code order (Caixa SICOB sends the first eleven).
std::span<const CodigoDescricao> MotivosTarifasPadrao240();

} // namespace orlavo
