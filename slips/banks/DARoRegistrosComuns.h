#pragma once
// Small pieces the layouts of Ailos, CrediSIS and Banese write the same way:
// the common start of a CNAB 240 segment, the issue and distribution code of
// a segment P, the CNAB 400 trailer, the CNAB 240 trailers with counts per
// portfolio (Safra, ABC Brasil), and numbers padded or read as those layouts
// do.
#include "platform/Currency.h"
#include "platform/SlipText.h"
#include "slips/model/DARoEnumeracoes.h"
#include "slips/model/DARoExcecao.h"
#include "slips/model/DARoRegistro.h"

#include <QString>
#include <QStringList>

namespace orlavo::registros {

// Positions 001-017 of a segment of batch 0001: bank, batch, kind 3, the
// sequence, the segment letter, a blank and the movement code.
inline Registro Segmento240(int banco, int sequencia, QChar letra, const QString& movimento)
{
    Registro r(240);
    r.campo(1, 8, IntToStrZero(banco, 3) + QStringLiteral("00013"))
        .num(9, 13, sequencia, QString::fromUtf8("Sequência no lote"))
        .campo(14, 14, QString(letra))
        .brancos(15, 15)
        .campo(16, 17, movimento);
    return r;
}

// The issue and distribution code of a segment P (061-062); the pre-issued
// slip has none and is refused by name.
inline QString EmissaoDistribuicao240(TDARoResponEmissao r)
{
    switch (r) {
    case tbCliEmite: return QStringLiteral("22");
    case tbBancoEmite: return QStringLiteral("11");
    case tbBancoReemite: return QStringLiteral("41");
    case tbBancoNaoReemite: return QStringLiteral("52");
    default: break;
    }
    throw EDARoBoleto(QString::fromUtf8("Responsável pela emissão: o banco não tem código para boleto pré-emitido"));
}

// The CNAB 400 trailer: "9", blanks and the sequence number.
inline void Trailler400(QStringList& remessa)
{
    Registro r(400);
    r.campo(1, 1, QStringLiteral("9")).brancos(2, 394).num(395, 400, remessa.size() + 1, QString::fromUtf8("Sequência"));
    remessa.append(r.fecharMaiusculasAZ());
}

// The place of a portfolio characteristic in the CNAB 240 counters by
// portfolio (simple, bound, pledged, discounted), or -1 for another one.
inline int IndiceCaracTitulo240(TDARoCaracTitulo carac)
{
    switch (carac) {
    case tcSimples: return 0;
    case tcVinculada: return 1;
    case tcCaucionada: return 2;
    case tcDescontada: return 3;
    default: return -1;
    }
}

// The code of a characteristic by its place: simple "1", bound "5",
// pledged "3", discounted "4".
inline QString CodigoCaracTitulo240(int indice)
{
    static constexpr char16_t kCodigos[] = {u'1', u'5', u'3', u'4'};
    return QString(QChar(kCodigos[indice]));
}

// A person's kind in a CNAB 240 segment: "1", "2" or "9"; empty for a
// person of no kind.
inline QString TipoPessoa240(TDARoPessoa pessoa)
{
    switch (pessoa) {
    case pFisica: return QStringLiteral("1");
    case pJuridica: return QStringLiteral("2");
    case pOutras: return QStringLiteral("9");
    default: return {};
    }
}

// The batch and file trailers of a one-batch CNAB 240 file whose batch
// trailer counts the titles and their value by portfolio characteristic
// (simple, bound, pledged, discounted), joined by CR LF. `segmentos` is the
// number of detail records of the batch.
inline QString Trailers240PorCarteira(int banco, int segmentos, const int (&quantidade)[4], const Currency (&valor)[4])
{
    const QString numero = IntToStrZero(banco, 3);
    Registro l(240);
    l.campo(1, 8, numero + QStringLiteral("00015"))
        .brancos(9, 17)
        .num(18, 23, segmentos + 2, QStringLiteral("Quantidade de registros do lote"));
    for (int i = 0; i < 4; ++i) {
        const int de = 24 + 23 * i;
        l.num(de, de + 5, quantidade[i], QString::fromUtf8("Quantidade de títulos"))
            .valor(de + 6, de + 22, valor[i], QString::fromUtf8("Valor dos títulos"));
    }
    l.brancos(116, 240);
    Registro a(240);
    a.campo(1, 8, numero + QStringLiteral("99999"))
        .brancos(9, 17)
        .campo(18, 23, QStringLiteral("000001"))
        .num(24, 29, segmentos + 4, QStringLiteral("Quantidade de registros do arquivo"))
        .zeros(30, 35)
        .brancos(36, 240);
    return l.fechar() + QStringLiteral("\r\n") + a.fechar();
}

// A text zero-padded to `largura`, keeping its first characters when longer.
inline QString ZerosOuInicio(const QString& texto, int largura)
{
    return texto.size() > largura ? texto.left(largura) : texto.rightJustified(largura, u'0');
}

// The digits of a text read as a number; an error naming the text when there
// are none.
inline int64_t InteiroObrigatorio(const QString& texto)
{
    const std::optional<int64_t> n = TryStrToInt64(OnlyNumber(texto));
    if (!n)
        throw Exception(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
    return *n;
}

// The assignor's name of a CNAB 240 file header of the cooperative layouts:
// its first 30 characters without accents, a to z upper-cased.
inline QString NomeCedenteArquivo240(const QString& nome) { return UpperAZ(TiraAcentos(PadRight(nome, 30))); }

// 167-240 of a CNAB 240 file header naming its environment: the density in
// zeros, then at 192-211 "REMESSA-TESTE" in a homologation remittance, else
// "REMESSA-PRODUCAO".
inline void FinalHeaderArquivoAmbiente240(Registro& arquivo, bool homologacao)
{
    arquivo.zeros(167, 171)
        .brancos(172, 191)
        .alfa(192, 211, homologacao ? QStringLiteral("REMESSA-TESTE") : QStringLiteral("REMESSA-PRODUCAO"))
        .brancos(212, 240);
}

} // namespace orlavo::registros
