#include "platform/ValidadorDocumentos.h"

#include "platform/SlipText.h"

#include <QHash>
#include <functional>
#include <initializer_list>
#include <vector>

namespace orlavo::validador {

namespace {

bool ehDigito(QChar c) { return c >= u'0' && c <= u'9'; }

// The text without the separators the boxes show; `letras` keeps letters
// (upper-cased) too, otherwise a letter makes the result empty.
QString limpar(const QString& texto, bool letras = false)
{
    QString out;
    for (QChar c : texto) {
        if (c == u'.' || c == u'-' || c == u'/' || c == u'_' || c == u' ')
            continue;
        if (ehDigito(c) || (letras && c.toUpper() >= u'A' && c.toUpper() <= u'Z'))
            out += c.toUpper();
        else
            return {};
    }
    return out;
}

bool soDigitos(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!ehDigito(c))
            return false;
    return true;
}

bool repetido(const QString& s)
{
    return !s.isEmpty() && s.count(s[0]) == s.size();
}

int dig(const QString& s, int i) { return s[i].unicode() - u'0'; }

// Sum of the first pesos.size() digits of `s` (from position `inicio`), each
// by its weight.
int soma(const QString& s, std::initializer_list<int> pesos, int inicio = 0)
{
    int total = 0;
    int i = inicio;
    for (int p : pesos)
        total += dig(s, i++) * p;
    return total;
}

// Weights n, n-1, ..., 2 over the first n-1 digits.
int somaDecrescente(const QString& s, int n, int inicio = 0)
{
    int total = 0;
    for (int i = 0; i < n - 1; ++i)
        total += dig(s, inicio + i) * (n - i);
    return total;
}

// The usual rule: remainder 0 or 1 gives 0, otherwise 11 minus the remainder.
int dvResto01(int s)
{
    const int r = s % 11;
    return r < 2 ? 0 : 11 - r;
}

// The other usual rule: 11 minus the remainder, and 10 or 11 give 0.
int dvOnzeMenos(int s)
{
    const int d = 11 - s % 11;
    return d >= 10 ? 0 : d;
}

// 11 minus the remainder, and 10 or 11 give 0 or 1 (the last digit).
int dvOnzeMenosUltimo(int s)
{
    const int d = 11 - s % 11;
    return d >= 10 ? d - 10 : d;
}

// Nine digits, a check digit by weights 9..2 over the first eight.
bool noveDigitos(const QString& s, const std::function<int(int)>& regra, const QString& prefixo = {})
{
    if (s.size() != 9 || !soDigitos(s) || !s.startsWith(prefixo))
        return false;
    return regra(somaDecrescente(s, 9)) == dig(s, 8);
}

bool ieAC(const QString& s)
{
    if (s.size() != 13 || !soDigitos(s) || !s.startsWith(u"01"))
        return false;
    return dvOnzeMenos(soma(s, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == dig(s, 11)
        && dvOnzeMenos(soma(s, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == dig(s, 12);
}

bool ieAL(const QString& s)
{
    return noveDigitos(s, [](int t) { const int r = t * 10 % 11; return r == 10 ? 0 : r; }, QStringLiteral("24"));
}

bool ieAP(const QString& s)
{
    if (s.size() != 9 || !soDigitos(s) || !s.startsWith(u"03"))
        return false;
    const int numero = s.left(8).toInt();
    int p = 0, d = 0;
    if (numero <= 3017000) { p = 5; d = 0; }
    else if (numero <= 3019022) { p = 9; d = 1; }
    int dv = 11 - (p + somaDecrescente(s, 9)) % 11;
    if (dv == 10) dv = 0;
    else if (dv == 11) dv = d;
    return dv == dig(s, 8);
}

bool ieAM(const QString& s)
{
    return noveDigitos(s, [](int t) { return t < 11 ? 11 - t : dvResto01(t); });
}

bool ieBA(const QString& s)
{
    if ((s.size() != 8 && s.size() != 9) || !soDigitos(s))
        return false;
    const int n = int(s.size());
    // The digit that selects the modulus: the first of an 8-digit number, the
    // second of a 9-digit one. 6, 7 and 9 take modulo 11, the others modulo 10.
    const int seletor = dig(s, n == 8 ? 0 : 1);
    const bool mod11 = seletor == 6 || seletor == 7 || seletor == 9;
    auto dv = [mod11](int t) {
        if (mod11)
            return dvResto01(t);
        const int r = t % 10;
        return r == 0 ? 0 : 10 - r;
    };
    const int base = n - 2;   // digits before the two check digits
    // The second check digit comes first, over the base digits (weights base+1..2).
    int t = 0;
    for (int i = 0; i < base; ++i)
        t += dig(s, i) * (base + 1 - i);
    const int dv2 = dv(t);
    // The first over the base digits followed by the second (weights base+2..2).
    t = 0;
    for (int i = 0; i < base; ++i)
        t += dig(s, i) * (base + 2 - i);
    t += dv2 * 2;
    return dv2 == dig(s, n - 1) && dv(t) == dig(s, n - 2);
}

bool ieDF(const QString& s)
{
    if (s.size() != 13 || !soDigitos(s) || !(s.startsWith(u"07") || s.startsWith(u"08")))
        return false;
    return dvOnzeMenos(soma(s, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == dig(s, 11)
        && dvOnzeMenos(soma(s, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == dig(s, 12);
}

bool ieGO(const QString& s)
{
    if (s.size() != 9 || !soDigitos(s))
        return false;
    const int prefixo = s.left(2).toInt();
    if (prefixo != 10 && prefixo != 11 && prefixo != 15 && !(prefixo >= 20 && prefixo <= 29))
        return false;
    const int numero = s.left(8).toInt();
    const int r = somaDecrescente(s, 9) % 11;
    int dv = 0;
    if (numero == 11094402)
        return dig(s, 8) == 0 || dig(s, 8) == 1;
    if (r == 0)
        dv = 0;
    else if (r == 1)
        dv = numero >= 10103105 && numero <= 10119997 ? 1 : 0;
    else
        dv = 11 - r;
    return dv == dig(s, 8);
}

bool ieMT(const QString& texto)
{
    if (texto.size() > 11 || !soDigitos(texto))
        return false;
    const QString s = texto.rightJustified(11, u'0');
    return dvResto01(soma(s, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == dig(s, 10);
}

bool ieMS(const QString& s)
{
    if (s.size() != 9 || !soDigitos(s) || !(s.startsWith(u"28") || s.startsWith(u"50")))
        return false;
    const int r = somaDecrescente(s, 9) % 11;
    int dv = r == 0 ? 0 : 11 - r;
    if (dv > 9) dv = 0;
    return dv == dig(s, 8);
}

bool ieMG(const QString& s)
{
    if (s.size() != 13 || !soDigitos(s))
        return false;
    // First check digit: a 0 put after the municipality's three digits, weights
    // 1 and 2 alternating, the digits of each product added up; the digit takes
    // the sum up to the next multiple of ten.
    const QString base = s.left(3) + u'0' + s.mid(3, 8);
    int t = 0;
    for (int i = 0; i < 12; ++i) {
        const int p = dig(base, i) * (i % 2 == 0 ? 1 : 2);
        t += p / 10 + p % 10;
    }
    const int dv1 = (10 - t % 10) % 10;
    // Second: the eleven digits and the first check digit, weights 3 2 11..2.
    const int dv2 = dvResto01(soma(s, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    return dv1 == dig(s, 11) && dv2 == dig(s, 12);
}

bool iePR(const QString& s)
{
    if (s.size() != 10 || !soDigitos(s))
        return false;
    return dvResto01(soma(s, {3, 2, 7, 6, 5, 4, 3, 2})) == dig(s, 8)
        && dvResto01(soma(s, {4, 3, 2, 7, 6, 5, 4, 3, 2})) == dig(s, 9);
}

bool iePE(const QString& s)
{
    if (!soDigitos(s))
        return false;
    if (s.size() == 9)   // e-Fisco: two check digits
        return dvResto01(somaDecrescente(s, 8)) == dig(s, 7) && dvResto01(somaDecrescente(s, 9)) == dig(s, 8);
    if (s.size() == 14)  // the former registration: one check digit
        return dvOnzeMenosUltimo(soma(s, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2})) == dig(s, 13);
    return false;
}

bool ieRJ(const QString& s)
{
    if (s.size() != 8 || !soDigitos(s))
        return false;
    return dvResto01(soma(s, {2, 7, 6, 5, 4, 3, 2})) == dig(s, 7);
}

bool ieRN(const QString& s)
{
    if ((s.size() != 9 && s.size() != 10) || !soDigitos(s) || !s.startsWith(u"20"))
        return false;
    const int n = int(s.size());
    const int r = somaDecrescente(s, n) * 10 % 11;
    return (r == 10 ? 0 : r) == dig(s, n - 1);
}

bool ieRS(const QString& s)
{
    if (s.size() != 10 || !soDigitos(s))
        return false;
    return dvOnzeMenos(soma(s, {2, 9, 8, 7, 6, 5, 4, 3, 2})) == dig(s, 9);
}

bool ieRO(const QString& s)
{
    if (!soDigitos(s))
        return false;
    if (s.size() == 14)
        return dvOnzeMenosUltimo(soma(s, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == dig(s, 13);
    if (s.size() == 9)   // former registration: municipality (3), then 5 digits and the check digit
        return dvOnzeMenosUltimo(soma(s, {6, 5, 4, 3, 2}, 3)) == dig(s, 8);
    return false;
}

bool ieRR(const QString& s)
{
    if (s.size() != 9 || !soDigitos(s) || !s.startsWith(u"24"))
        return false;
    return soma(s, {1, 2, 3, 4, 5, 6, 7, 8}) % 9 == dig(s, 8);
}

bool ieSP(const QString& s)
{
    // The last digit of the remainder modulo 11.
    auto dv = [](int t) { return t % 11 % 10; };
    if (s.startsWith(u'P')) {
        // Rural producer: "P", 8 digits, the check digit, 3 more digits.
        const QString d = s.mid(1);
        if (d.size() != 12 || !soDigitos(d))
            return false;
        return dv(soma(d, {1, 3, 4, 5, 6, 7, 8, 10})) == dig(d, 8);
    }
    if (s.size() != 12 || !soDigitos(s))
        return false;
    return dv(soma(s, {1, 3, 4, 5, 6, 7, 8, 10})) == dig(s, 8)
        && dv(soma(s, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2})) == dig(s, 11);
}

bool ieTO(const QString& s)
{
    if (!soDigitos(s))
        return false;
    if (s.size() == 9)
        return dvResto01(somaDecrescente(s, 9)) == dig(s, 8);
    if (s.size() == 11) {
        // Former registration: the 3rd and 4th digits name the kind of
        // company and stay out of the sum.
        const QString tipo = s.mid(2, 2);
        if (tipo != u"01" && tipo != u"02" && tipo != u"03" && tipo != u"99")
            return false;
        const QString base = s.left(2) + s.mid(4);
        return dvResto01(somaDecrescente(base, 9)) == dig(base, 8);
    }
    return false;
}

using Regra = std::function<bool(const QString&)>;

const QHash<QString, Regra>& regras()
{
    static const QHash<QString, Regra> r = {
        {"AC", ieAC},
        {"AL", ieAL},
        {"AP", ieAP},
        {"AM", ieAM},
        {"BA", ieBA},
        {"CE", [](const QString& s) { return noveDigitos(s, dvOnzeMenos); }},
        {"DF", ieDF},
        {"ES", [](const QString& s) { return noveDigitos(s, dvResto01); }},
        {"GO", ieGO},
        {"MA", [](const QString& s) { return noveDigitos(s, dvResto01, QStringLiteral("12")); }},
        {"MT", ieMT},
        {"MS", ieMS},
        {"MG", ieMG},
        {"PA", [](const QString& s) { return noveDigitos(s, dvResto01, QStringLiteral("15")); }},
        {"PB", [](const QString& s) { return noveDigitos(s, dvOnzeMenos); }},
        {"PR", iePR},
        {"PE", iePE},
        {"PI", [](const QString& s) { return noveDigitos(s, dvOnzeMenos); }},
        {"RJ", ieRJ},
        {"RN", ieRN},
        {"RS", ieRS},
        {"RO", ieRO},
        {"RR", ieRR},
        {"SC", [](const QString& s) { return noveDigitos(s, dvResto01); }},
        {"SP", ieSP},
        {"SE", [](const QString& s) { return noveDigitos(s, dvOnzeMenos); }},
        {"TO", ieTO},
    };
    return r;
}

} // namespace

bool CPFValido(const QString& documento)
{
    const QString d = limpar(documento);
    return d.size() == 11 && !repetido(d) && orlavo::CPFValido(d);
}

bool CNPJValido(const QString& documento)
{
    const QString d = limpar(documento, true);
    return d.size() == 14 && !repetido(d) && orlavo::CNPJValido(d);
}

bool SuframaValida(const QString& inscricao)
{
    QString d = limpar(inscricao);
    if (d.size() == 8)
        d.prepend(u'0');
    if (d.size() != 9 || !soDigitos(d) || repetido(d))
        return false;
    return dvResto01(somaDecrescente(d, 9)) == dig(d, 8);
}

bool InscricaoEstadualValida(const QString& inscricao, const QString& uf)
{
    const auto it = regras().constFind(uf.trimmed().toUpper());
    if (it == regras().constEnd())
        return false;
    const QString d = limpar(inscricao, true);
    if (d.isEmpty() || repetido(d))
        return false;
    return (*it)(d);
}

const QStringList& UFs()
{
    static const QStringList lista = [] {
        QStringList l = regras().keys();
        l.sort();
        return l;
    }();
    return lista;
}

} // namespace orlavo::validador
