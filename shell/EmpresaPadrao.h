#pragma once
// The default issuing company: the CadEmpresas row whose Padrao is "S", read
// once at start-up into one "|"-joined text record whose fields the rest of
// the program takes by position with ExtrairCampo. The record carries the
// certificate and proxy passwords (fields 30, 72 and 88): it is never logged
// or shown as a whole.
#include <QString>
#include <QStringList>

#include "db/Value.h"

#include <functional>

namespace orlavo::db { class Connection; }

namespace orlavo::shell {

inline QString DadosEmpresaPadrao;   // 90 fields, or 91 with SepararMensal
// The default company's SENHACERT exactly as read (field 88 of the record has
// its "|" and line breaks replaced); empty without a default company.
inline QString SenhaCertEmpresaPadrao;
// CodEmpresaPadrao (field 1 as an integer) and ParametrosBackup (six
// Customizacao values joined by "|") are declared with the main window
// (shell/MenuPrincipal.h), whose first show sets them.

// Field positions of DadosEmpresaPadrao (1-based, as ExtrairCampo counts).
namespace campo_empresa {
enum : int {
    CodEmpresa = 1, RazaoSocial = 2, NomeFantasia = 3, CNPJ = 4, InscEstadual = 5,
    InscMunicipal = 6, CNAE = 7, UF = 8, CodUF = 9, Municipio = 10, CodMunicipio = 11,
    Endereco = 12, Numero = 13, Complemento = 14, Bairro = 15, Cep = 16, DDD = 17,
    Fone = 18, DDD1 = 19, Fone1 = 20, DirHostLoja = 21,
    CaminhoLogoDanfe = 25, CaminhoLogoOrcPed = 26, ProxyHost = 27, ProxyPort = 28,
    ProxyUser = 29, ProxyPass = 30, Padrao = 31, SerieNFe = 32, AmbienteNFe = 33,
    VersaoNFe = 34, AliquotaPIS = 35, AliquotaCofins = 36, AliquotaPISEnt = 37,
    AliquotaCofinsEnt = 38, AliquotaIRPJ = 39, AliquotaCSLL = 40, RegimeTributario = 41,
    TipoEmpresa = 42, AliquotaCredSN = 43, ListaServicos = 44, CodTribISSQN = 45,
    TributarPISCofinsST = 46, ExibirCSTIPI = 47, ExibirCSTPISCOFINS = 48, CSTPISCOFINS = 49,
    TipoDanfe = 50, ExpandirLogoMarca = 51, SelecionarCFOP = 52, QtdeCaracCodProduto = 53,
    QtdeCasasDecVLUNIT = 54, QtdeCasasDecQTDE = 55, SerieRPS = 56, NumeroRPS = 57,
    AmbienteNFSe = 58, ISSRetidoTomador = 59, CodServico = 60, AliquotaCodServNFSe = 61,
    CalcularDeducao = 62, AliquotaPISNFSe = 63, AliquotaCofinsNFSe = 64, AliquotaIRNFSe = 65,
    AliquotaCSLLNFSe = 66, AliquotaINSSNFSe = 67, Solucao = 68, RegimeEspecialTributacao = 69,
    CodTributacaoMun = 70, SenhaWSPref = 72, UsuarioWSPref = 73, CaminhoLogoPref = 74,
    NomePref = 75, CaminhoSchemasPref = 76, AjusteTimeZone = 81, TributarDifalSimples = 82,
    AliquotaPISISSQN = 83, AliquotaCOFINSISSQN = 84, AliquotaISS = 85, SegurancaSSL = 86,
    CertificadoDigital = 87, SenhaCert = 88, NumSerieCert = 89, DataCert = 90,
    SepararMensal = 91
};
} // namespace campo_empresa

// The column read into each position 1..91; empty for the positions written
// empty (22 to 24, 71, 77 to 80).
const QStringList& ColunasDadosEmpresa();

// The text form of one column value: integers in decimal, single-precision
// numbers with ",", dates "DD/MM/YYYY", Booleans "True"/"False", NULL empty.
QString TextoCampoEmpresa(const db::Value& valor);

// A value as a field of the record: each line break (CR LF, CR or LF)
// becomes one blank and each "|" a "/", so that no value moves the fields
// after it.
QString CampoDoRegistro(const QString& texto);

// Builds the record from a row; `valor(coluna)` gives a column's value
// (looked up without regard to case). 91 fields when `comSepararMensal`.
QString MontarDadosEmpresa(const std::function<db::Value(const QString&)>& valor,
                           bool comSepararMensal);

// Reads the default company into DadosEmpresaPadrao and its certificate
// password into SenhaCertEmpresaPadrao. With no default row the record is
// left as it was and the password emptied; a failure shows
// "Falha na procedure AjustarCamposCadEmpresas" and leaves it as it was.
void AjustarCamposCadEmpresas();
void AjustarCamposCadEmpresas(db::Connection& conexao);

// Reads the six backup settings of the first Customizacao row into
// ParametrosBackup (five separators and empty fields for an empty table).
void LerParametrosBackup();
void LerParametrosBackup(db::Connection& conexao);

} // namespace orlavo::shell
