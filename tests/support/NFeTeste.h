/*
 * Builds the invoice text in memory by filling string templates, with no XML writer and no
 * escaping, so arguments must already be valid XML text. The access key comes first, completed
 * with its check digit, and is the default for the invoice builder. That builder makes the item
 * blocks in a loop, sets them in the invoice body and, unless told otherwise, wraps the body with
 * an authorisation protocol that carries the same key.
 */
#pragma once
// Synthetic NF-e XML for the DANFE tests: an authorised invoice (nfeProc)
// of company 11.222.333/0001-81, with `itens` items of quantity i and unit
// value 2,50, freight 30,00 and, when asked, the tax-reform totals.
#include <QByteArray>
#include <QString>

namespace orlavo::teste_danfe {

// cUF 35, 12/2026, CNPJ, model 55, series 1, number 123, emission 1, code 00000123, check digit.
inline QString ChaveTeste()
{
    // These 43 digits are the whole key but its last one, so changing any field here changes the
    // computed digit too.
    const QString base = QStringLiteral("3526121122233300018155001000000123100000123");
    int soma = 0, peso = 2;
    // Modulo 11 from the right: weights run 2 to 9 and start again at 2. For this base the sum is
    // 355, the remainder 3 and the digit 8.
    for (int i = base.size() - 1; i >= 0; --i) {
        soma += (base[i].unicode() - u'0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which do not fit in one digit, so both become 0 and
    // the key stays at 44 digits.
    return base + QString::number(resto < 2 ? 0 : 11 - resto);
}

// The totals and instalments are constants, not sums of the items: 4575.00 matches the item values
// only when `itens` is 60 (2.50 x 60 x 61 / 2). Other counts still give XML, but its totals
// disagree with its items; zero gives no det at all.
inline QByteArray NFeXml(int itens, const QString& crt = QStringLiteral("3"), bool reforma = false,
                         const QString& chave = ChaveTeste(), bool comProtocolo = true)
{
    QString det;
    for (int i = 1; i <= itens; ++i) {
        const QString n = QString::number(i);
        // Integer arithmetic keeps the decimal point independent of locale and rounding: i = 3
        // gives 75, so "7", "." and "5", then the closing zero, "7.50".
        const QString vProd = QString::number(i * 25 / 10) + u'.' + QString::number(i * 25 % 10) + u'0';
        // The arguments go in together, in one pass, so a percent sign inside an inserted text is
        // not taken for a placeholder. The product code is padded to three digits, P007, and grows
        // beyond 999.
        det += QStringLiteral(
                   "<det nItem=\"%1\"><prod><cProd>P%2</cProd><cEAN>SEM GTIN</cEAN><xProd>PRODUTO %2</xProd>"
                   "<NCM>19059090</NCM><CFOP>5101</CFOP><uCom>PCT</uCom><qCom>%1.0000</qCom>"
                   "<vUnCom>2.5000000000</vUnCom><vProd>%3</vProd></prod><imposto><ICMS><ICMS00><orig>0</orig>"
                   "<CST>00</CST><modBC>3</modBC><vBC>%3</vBC><pICMS>18.00</pICMS><vICMS>0.00</vICMS></ICMS00>"
                   "</ICMS>%4</imposto></det>")
                   .arg(n, n.rightJustified(3, u'0'), vProd,
                        reforma ? QStringLiteral("<IBSCBS><CST>000</CST><gIBSCBS><vBC>%1</vBC><vIBS>0.01</vIBS>"
                                                 "<gCBS><pCBS>0.90</pCBS><vCBS>0.02</vCBS></gCBS></gIBSCBS></IBSCBS>")
                                      .arg(vProd)
                                : QString());
    }
    const QString ibs = reforma ? QStringLiteral("<IBSCBSTot><vBCIBSCBS>4575.00</vBCIBSCBS><gIBS><vIBS>45.75</vIBS>"
                                                 "</gIBS><gCBS><vCBS>411.75</vCBS></gCBS></IBSCBSTot>")
                                : QString();
    const QString nfe =
        QStringLiteral(
            "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe%1\" versao=\"4.00\"><ide><cUF>35</cUF>"
            "<natOp>VENDA DE MERCADORIA</natOp><mod>55</mod><serie>1</serie><nNF>123</nNF>"
            "<dhEmi>2026-12-02T10:15:00-03:00</dhEmi><dhSaiEnt>2026-12-02T11:00:00-03:00</dhSaiEnt><tpNF>1</tpNF></ide>"
            "<emit><CNPJ>11222333000181</CNPJ><xNome>TOVALDINE ALIMENTOS LTDA</xNome><enderEmit>"
            "<xLgr>RUA DAS PADARIAS</xLgr><nro>100</nro><xBairro>CENTRO</xBairro><xMun>SAO PAULO</xMun><UF>SP</UF>"
            "<CEP>01001000</CEP><fone>1130001000</fone></enderEmit><IE>111222333444</IE><CRT>%2</CRT></emit>"
            "<dest><CNPJ>44555666000199</CNPJ><xNome>MERCADO BOA VISTA LTDA</xNome><enderDest>"
            "<xLgr>AVENIDA BRASIL</xLgr><nro>2000</nro><xBairro>JARDIM</xBairro><xMun>CAMPINAS</xMun><UF>SP</UF>"
            "<CEP>13010000</CEP></enderDest><IE>244555666777</IE></dest>%3"
            "<total><ICMSTot><vBC>4575.00</vBC><vICMS>823.50</vICMS><vBCST>0.00</vBCST><vST>0.00</vST>"
            "<vProd>4575.00</vProd><vFrete>30.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vIPI>0.00</vIPI>"
            "<vOutro>0.00</vOutro><vNF>4605.00</vNF></ICMSTot>%4</total>"
            "<transp><modFrete>0</modFrete><transporta><CNPJ>77888999000155</CNPJ><xNome>TRANSPORTES RAPIDOS</xNome>"
            "<xEnder>RUA DO PORTO 5</xEnder><xMun>SANTOS</xMun><UF>SP</UF></transporta><vol><qVol>12</qVol>"
            "<esp>CAIXA</esp><pesoL>120.500</pesoL><pesoB>130.250</pesoB></vol></transp>"
            "<cobr><fat><nFat>123</nFat><vOrig>4605.00</vOrig><vLiq>4605.00</vLiq></fat>"
            "<dup><nDup>001</nDup><dVenc>2027-01-02</dVenc><vDup>2302.50</vDup></dup>"
            "<dup><nDup>002</nDup><dVenc>2027-02-02</dVenc><vDup>2302.50</vDup></dup></cobr>"
            "<infAdic><infCpl>PEDIDO 3001 - ENTREGA NA PORTARIA</infCpl></infAdic></infNFe></NFe>")
            .arg(chave, crt, det, ibs);
    // Without the protocol the result is the bare NFe element, with no XML declaration.
    if (!comProtocolo) return nfe.toUtf8();
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
                          "xmlns=\"http://www.portalfiscal.inf.br/nfe\">%1<protNFe versao=\"4.00\"><infProt>"
                          "<tpAmb>1</tpAmb><chNFe>%2</chNFe><dhRecbto>2026-12-02T10:16:00-03:00</dhRecbto>"
                          "<nProt>135260000012345</nProt><cStat>100</cStat></infProt></protNFe></nfeProc>")
        .arg(nfe, chave)
        .toUtf8();
}

} // namespace orlavo::teste_danfe
