#pragma once
// Helpers shared by the generic CNAB readers and the bank readers built on them.
#include "platform/DateDays.h"
#include "slips/model/DARoBancoClass.h"
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoTitulo.h"

#include <QDate>
#include <QString>

namespace orlavo {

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
// text FormatDateDays gives for those patterns (no date is 30/12/1899), built
// straight from the day count: records carry one or more dates per title, and
// going through a local date-time for each of them would dominate the
// writing of a large file.
inline QString DataRegistro(DateDays data, bool anoQuatroDigitos)
{
    const QDate d = data.toDate();
    const int ano = anoQuatroDigitos ? d.year() : d.year() % 100;
    QString texto(anoQuatroDigitos ? 8 : 6, u'0');
    const auto dois = [&](int pos, int v) {
        texto[pos] = QChar(u'0' + (v / 10) % 10);
        texto[pos + 1] = QChar(u'0' + v % 10);
    };
    dois(0, d.day());
    dois(2, d.month());
    if (anoQuatroDigitos) {
        dois(4, (ano / 100) % 100);
        dois(6, ano % 100);
    } else {
        dois(4, ano);
    }
    return texto;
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

// Both of the above: the values and dates every standard segment U carries.
inline void LerSegmentoU(const LinhaRetorno& u, TDARoTitulo& titulo, TDARoValorPagoSegmentoU pago,
                         TDARoDatasSegmentoU datas)
{
    LerValoresSegmentoU(u, titulo, pago);
    LerDatasSegmentoU(u, titulo, datas);
}

} // namespace orlavo
