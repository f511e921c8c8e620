#pragma once
// Every property a title reads, as texts by name, so two titles can be
// compared field by field.
#include "slips/model/DARoPropriedades.h"
#include "slips/model/DARoTitulo.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace orlavo::teste {

using LeituraTitulo = QMap<QString, QString>;

inline QString TextoDaPropriedade(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<Currency>())
        return QString::number(v.value<Currency>().raw());
    if (v.metaType() == QMetaType::fromType<DateDays>())
        return QString::number(v.value<DateDays>().value());
    if (v.metaType() == QMetaType::fromType<QStringList>())
        return v.toStringList().join(u'|');
    return v.toString();
}

// Every property of the title, its payer and the guarantor, read through
// const references only.
inline LeituraTitulo LerTitulo(const TDARoTitulo& t)
{
    LeituraTitulo r;
    for (const QString& n : PropriedadesTitulo())
        r[n] = TextoDaPropriedade(LerPropriedade(t, n));
    for (const QString& n : PropriedadesSacado())
        r[QStringLiteral("Sacado.") + n] = TextoDaPropriedade(LerPropriedade(t.Sacado(), n));
    for (const QString& n : PropriedadesSacadoAvalista())
        r[QStringLiteral("Avalista.") + n] = TextoDaPropriedade(LerPropriedade(t.Sacado().SacadoAvalista(), n));
    const TDARoBoletoRetornoWS& web = t.RetornoWeb();
    r[QStringLiteral("Web.CodRetorno")] = web.CodRetorno();
    r[QStringLiteral("Web.NossoNumero")] = web.DadosRet().TituloRet().NossoNumero();
    r[QStringLiteral("Web.EMV")] = web.DadosRet().TituloRet().EMV();
    r[QStringLiteral("Web.Rejeicoes")] = QString::number(web.ListaRejeicao().Count());
    r[QStringLiteral("NFes")] = QString::number(t.ListaDadosNFe().Count());
    return r;
}

} // namespace orlavo::teste
