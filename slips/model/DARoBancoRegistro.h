#pragma once
// Which strategy class serves each collection type. Bank files (slips/banks)
// register a factory per collection type; the model never includes them. Once
// the stand-ins are registered (RegistrarBancosSemLeiaute), a collection type
// without a factory of its own (a bank whose layout is not built yet) gets a
// strategy that carries that bank's constants (number, digit, name,
// correspondent, widths) and refuses to make a barcode, write a remittance or
// read a return with a clear "not built yet" message; the plain types
// cobNenhum and cobBancoSisprimeAPI get the plain base strategy. Asking for a
// collection type nothing registered raises EDARoBoleto naming the type.
//
// Registration: a program that links the banks library calls
// RegistrarBancos() (slips/banks/DARoBancos.h) once at start, before its
// first bank selection; it registers the stand-ins and one factory per bank
// file (RegistrarItau() and so on).
#include "slips/model/DARoEnumeracoes.h"

#include <QString>
#include <functional>
#include <memory>

namespace orlavo {

class TDARoBanco;
class TDARoBancoClass;

using FabricaBanco = std::function<std::unique_ptr<TDARoBancoClass>(TDARoBanco&)>;

// Registers (or replaces) the strategy factory of a collection type; an empty
// factory removes it. Returns the factory it replaced (empty when none).
FabricaBanco RegistrarBanco(TDARoTipoCobranca tipo, FabricaBanco fabrica);

// Registers the stand-in of every collection type with a layout and no
// factory of its own (true), or withdraws it (false): such a type is then
// refused by name. Returns whether the stand-ins were registered before.
bool RegistrarBancosSemLeiaute(bool registrar = true);

// The constants of a collection type's strategy class, as its constructor sets them.
struct DARoDadosBanco {
    const char* classe = "TDARoBancoClass";
    int numero = 0;
    int digito = 0;
    const char* nome = "Não definido";
    int correspondente = 0;
    int tamanhoAgencia = 4;
    int tamanhoConta = 10;
    int tamanhoMaximoNossoNum = 10;
    int tamanhoCarteira = 0;
    int tamanhoNumeroDocumento = 15;
    const char* codigosMoraAceitos = "12";
    int layoutVersaoArquivo = 0;
    int layoutVersaoLote = 0;
    int moduloMultiplicadorInicial = 0;
    int moduloMultiplicadorFinal = 0;
    const char* codParametroMovimento = "";
    // A strategy of its own exists for the type (false: plain base).
    bool temLeiaute = true;
};

const DARoDadosBanco& DadosBanco(TDARoTipoCobranca tipo);

// The strategy for a collection type: the registered one, else the
// constant-carrying stand-in, else the plain base.
std::unique_ptr<TDARoBancoClass> CriarBancoClass(TDARoTipoCobranca tipo, TDARoBanco& owner);

} // namespace orlavo
