#pragma once
// Helpers shared by the generic CNAB readers and the bank readers built on them.
#include "platform/DateDays.h"
#include "slips/model/DARoBancoClass.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

#include "platform/SlipText.h"

#include <QDate>
#include <QString>

#include <optional>
#include <span>
#include <string_view>

namespace orlavo {

class TDARoBoleto;

// Keeps the widths a return reader may change while it reads (the nosso
// número width above all) and puts them back when the reading ends, also when
// it fails, so that the next remittance of the same strategy is written with
// the bank's own widths.
class TDARoRestauraTamanhosRetorno {
public:
    explicit TDARoRestauraTamanhosRetorno(TDARoBancoClass& banco)
        : fBanco(banco), fTamanhoMaximoNossoNum(banco.TamanhoMaximoNossoNum())
    {
    }
    ~TDARoRestauraTamanhosRetorno() { fBanco.SetTamanhoMaximoNossoNum(fTamanhoMaximoNossoNum); }
    TDARoRestauraTamanhosRetorno(const TDARoRestauraTamanhosRetorno&) = delete;
    TDARoRestauraTamanhosRetorno& operator=(const TDARoRestauraTamanhosRetorno&) = delete;

private:
    TDARoBancoClass& fBanco;
    int fTamanhoMaximoNossoNum;
};

// A record date as "ddmmyy" (or "ddmmyyyy" with a four-digit year), the same
// text FormatDateDays gives for those patterns (no date is 30/12/1899); see
// the form that writes into a buffer (DARoRegistro.h).
inline QString DataRegistro(DateDays data, bool anoQuatroDigitos)
{
    char16_t texto[8];
    return DataRegistro(data, anoQuatroDigitos, texto).toString();
}

// The letters a to z of a record upper-cased in place (accented letters stay
// as they are, as UpperAZ does).
inline QString MaiusculasAZ(QString texto)
{
    for (QChar& c : texto) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z')
            c = QChar(char16_t(u - (u'a' - u'A')));
    }
    return texto;
}

// What a CNAB 240 segment U's amounts mean: 78-92 is always the amount the
// payer paid (`ValorPago`); most banks read the net amount credited at 93-107
// as the amount received, some read the amount paid as the amount received
// too (`SoRecebido`: no net amount of their own).
enum class TDARoValorPagoSegmentoU { PagoERecebido, SoRecebido };

// Whether the occurrence and credit dates of a segment U are taken only when
// the field is not "00000000" or always (a zero or blank field giving no date).
enum class TDARoDatasSegmentoU { SeInformadas, Sempre };

// The amounts of a CNAB 240 segment U into its title: interest, discount,
// rebate, IOF, paid (and received, by `pago`), other expenses and credits.
void LerValoresSegmentoU(const LinhaRetorno& u, TDARoTitulo& titulo, TDARoValorPagoSegmentoU pago);

// The occurrence (138-145) and credit (146-153) dates of a segment U, "DDMMYYYY".
void LerDatasSegmentoU(const LinhaRetorno& u, TDARoTitulo& titulo, TDARoDatasSegmentoU datas);

// The fields of a CNAB 240 segment T read as the layout places them: the
// wallet (58), document number (59-73), due date (74-81, "00000000" leaves
// it), nominal value (82-96), assignor's number (106-130) and collection cost
// (199-213), all as they stand.
void LerCamposSegmentoT(const LinhaRetorno& t, TDARoTitulo& titulo);

// The reason codes at 214-223 of a CNAB 240 segment T: every code that is
// not blank is added with its text, `descricao(code)`, so that the two
// reason lists stay aligned.
template <class Descricao>
void LerMotivosSegmentoT(const LinhaRetorno& t, TDARoTitulo& titulo, Descricao&& descricao)
{
    for (int de = 214; de <= 222; de += 2) {
        const QString motivo = t.texto(de, de + 1);
        if (motivo.trimmed().isEmpty())
            continue;
        titulo.MotivoRejeicaoComando().append(motivo);
        titulo.DescricaoMotivoRejeicaoComando().append(descricao(motivo));
    }
}

// The reasons of a CNAB 400 return detail as the banks of the standard
// five-reason layout read them, given the occurrence code at 109-110:
// - occurrence 19: the letter at 295, with "A - Aceito" for "A" and
//   "D - Desprezado" for anything else;
// - any other: the five codes at 319-328 (two blanks read as "00"). The first
//   is always kept with its text for the occurrences in `primeiroSempre`; for
//   the others a "00" first code is kept with "Sem Motivo". The second to
//   fifth codes are kept only when they are not "00". A text is
//   `descricao(code as read)`, so the two reason lists stay aligned.
template <class Descricao>
void LerCincoMotivos400(const LinhaRetorno& linha, int codOcorrencia, std::span<const int> primeiroSempre,
                        TDARoTitulo& titulo, Descricao&& descricao)
{
    if (codOcorrencia == 19) {
        const QString aceite = linha.texto(295, 295);
        titulo.MotivoRejeicaoComando().append(aceite);
        titulo.DescricaoMotivoRejeicaoComando().append(aceite == u"A" ? QStringLiteral("A - Aceito")
                                                                       : QStringLiteral("D - Desprezado"));
        return;
    }
    bool sempre = false;
    for (int c : primeiroSempre)
        sempre = sempre || c == codOcorrencia;
    for (int n = 0; n < 5; ++n) {
        const int de = 319 + 2 * n;
        QString motivo = linha.texto(de, de + 1);
        if (motivo.trimmed().isEmpty())
            motivo = QStringLiteral("00");
        const bool zero = StrToInt64Def(motivo, -1) == 0;
        if (n > 0 && zero)
            continue;
        if (n == 0 && zero && !sempre) {
            titulo.MotivoRejeicaoComando().append(QStringLiteral("00"));
            titulo.DescricaoMotivoRejeicaoComando().append(QStringLiteral("Sem Motivo"));
            continue;
        }
        titulo.MotivoRejeicaoComando().append(motivo);
        titulo.DescricaoMotivoRejeicaoComando().append(descricao(motivo));
    }
}

// The occurrences whose first reason the five-reason readers always keep
// with its text (HSBC, Uniprime).
inline constexpr int kPrimeiroMotivoSempre400[] = {2, 6, 9, 10, 15, 17};

// A percentage of an amount in cents, (percent / 100) × amount, from the
// exact product of the two four-decimal amounts: rounded halves to even, or
// truncated.
int64_t PercentualEmCentavos(Currency percentual, Currency valor, bool truncar = false);

// One row of a bank's occurrence table: a code of its files, the occurrence
// type it stands for and, where the table has one, its text (UTF-8).
struct CodigoOcorrencia {
    int codigo;
    TDARoTipoOcorrencia tipo;
    std::string_view descricao = {};
};

// The type of a code, or `padrao` when the table lacks it.
TDARoTipoOcorrencia TipoDoCodigo(std::span<const CodigoOcorrencia> tabela, int codigo, TDARoTipoOcorrencia padrao);
// The code of the first row of a type as two digits, or `padrao`.
QString CodigoDoTipo(std::span<const CodigoOcorrencia> tabela, TDARoTipoOcorrencia tipo, const QString& padrao);
// The row of a code, or none.
const CodigoOcorrencia* OcorrenciaDoCodigo(std::span<const CodigoOcorrencia> tabela, int codigo);
// The text of a code's row, or `padrao`.
QString DescricaoDaOcorrencia(std::span<const CodigoOcorrencia> tabela, int codigo, const QString& padrao = {});

// The command codes of a CNAB 400 detail that several banks share: write-off
// 02, rebate 04 and 05, due date 06, control number 08, protest 09, protest
// cancellation 18 and 19, other occurrences 31 (any other type is 01).
std::span<const CodigoOcorrencia> ComandosRemessa400Comuns();

// The remittance command codes that several banks read back as types: 02
// write-off, 03 protest for bankruptcy, 04 and 05 rebate, 06 due date, 07 and
// 08 control numbers, 09 protest, 18 and 19 protest cancellation, 22 credit
// assignment, 23 and 24 wallet transfer, 31 other occurrences, 68 and 69
// credit split (any other code is a new entry).
std::span<const CodigoOcorrencia> TiposDosComandosRemessa();

// A two-character code of a return line read strictly: two blanks are 0,
// anything else must be a number (EDARoBoleto naming the line and field).
int CodigoDoisCaracteresEstrito(const LinhaRetorno& linha, int numeroLinha, int de, const QString& campo);

// LerCincoMotivos400 with the reason codes read strictly: a code that is not a
// number stops the reading naming the line; a text is `descricao(code)`.
template <class Descricao>
void LerCincoMotivos400Estrito(const LinhaRetorno& linha, int numeroLinha, int codOcorrencia,
                               std::span<const int> primeiroSempre, TDARoTitulo& titulo, Descricao&& descricao)
{
    LerCincoMotivos400(linha, codOcorrencia, primeiroSempre, titulo, [&](const QString& motivo) {
        const std::optional<int64_t> n = TryStrToInt64(motivo);
        if (!n)
            throw EDARoBoleto(QString::fromUtf8("Linha %1, campo Motivo da ocorrência: '%2' não é um número inteiro válido")
                                  .arg(numeroLinha)
                                  .arg(motivo));
        return descricao(int(*n));
    });
}

// The assignor's identification as a return file gives it, for the readers
// that take it when the component's LeCedenteRetorno asks; a field left unset
// is not taken.
struct TDARoCedenteDoRetorno {
    std::optional<QString> cnpjCpf = {};
    std::optional<QString> codigoCedente = {};
    std::optional<QString> nome = {};
    std::optional<QString> agencia = {};
    std::optional<QString> agenciaDigito = {};
    std::optional<QString> conta = {};
    std::optional<QString> contaDigito = {};
};

// Takes the file's identification into the assignor; a tax number the
// assignor refuses is left out and the rest is taken.
void TomarCedenteDoRetorno(TDARoCedente& cedente, const TDARoCedenteDoRetorno& dados);

// The refusal of a remittance in which a title has no detail record (a
// layout that does not carry the titles' data): "CNAB 240 não implementado
// para o banco <name>: o leiaute não leva os dados dos títulos. Use o CNAB
// 400." ("para o Banco X" when the name already starts with "Banco"; a CNAB
// 400 remittance without the last sentence).
QString MensagemLeiauteSemTitulos(const QString& banco, TDARoLayoutRemessa layout);

// How a bank words the refusal of a return file of another bank:
enum class TDARoRedacaoOutroBanco {
    // <file>não é um arquivo de retorno do <bank> (the file name joined to the text)
    Junto,
    // <file> não é um arquivo de retorno do <bank>
    Espacado,
    // "<file>" não é um arquivo de retorno do(a) <bank>
    EntreAspas,
    // <file> não é um arquivo de retorno do banco CR LF <bank>
    BancoNaLinhaSeguinte,
};

// The message refusing `arquivo` as a return file of `banco`, in a bank's wording.
QString MensagemRetornoOutroBanco(const QString& arquivo, const QString& banco,
                                  TDARoRedacaoOutroBanco redacao = TDARoRedacaoOutroBanco::Junto);

// A field of a return line that a layout reads strictly: its integer, or
// EDARoBoleto naming the line (numbered from 1), the field and its positions.
int64_t InteiroEstrito(const LinhaRetorno& linha, int numeroLinha, int de, int ate, const QString& campo);

// The payer of a CNAB 240 segment Q, positions 18-153, as the standard
// layout writes it: kind (1 person, 2 company), document digits with zeros
// on the left, name, `endereco` (74-113), district, postcode, city and state.
void EscreverPagadorSegmentoQ(Registro& q, const TDARoSacado& sacado, const QString& endereco);

// The standard address of a segment Q: street, number and complement.
QString EnderecoSegmentoQ(const TDARoSacado& sacado);

// The guarantor of a CNAB 240 segment Q: its kind `tipo` at 154 (each bank
// codes it its own way), document digits at 155-169 with zeros on the left and
// name at 170-209.
void EscreverAvalistaSegmentoQ(Registro& q, const QString& tipo, const TDARoSacadoAvalista& avalista);

// The place (from 0) of a title in the component's list, by which the CNAB
// 240 writers without a running counter number their segments; the count of
// the list when the title is not in it.
int IndiceDoTitulo(const TDARoBoleto& boleto, const TDARoTitulo& titulo);

// The PIX data of a CNAB 400 type 4 return line (location URL at 29-105,
// TXID at 106-140) into the title before it: the title's dynamic PIX code
// when both are present; nothing without a title or with one of them missing.
void LerPixTransacao4(TDARoTitulo* titulo, const QString& linha);

// The CNAB 400 guarantor record (type 7) several banks share: the guarantor's
// address, postcode, city and state, then the wallet, agency, account and
// digit, the nosso número of the bank's DefineNossoNumeroRemessa with its
// digit, and `sequencia`; letters a to z in upper case.
QString RegistroAvalista400(TDARoBancoClass& banco, TDARoTitulo& titulo, int64_t sequencia);

// Both of the above: the values and dates every standard segment U carries.
inline void LerSegmentoU(const LinhaRetorno& u, TDARoTitulo& titulo, TDARoValorPagoSegmentoU pago,
                         TDARoDatasSegmentoU datas)
{
    LerValoresSegmentoU(u, titulo, pago);
    LerDatasSegmentoU(u, titulo, datas);
}

} // namespace orlavo
