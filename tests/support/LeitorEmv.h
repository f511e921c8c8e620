#pragma once
// An EMV merchant-presented QR payload read as an independent reader reads
// it, written from the public EMV and BR Code rules and from nothing of the
// code under test: the payload's UTF-8 bytes cut into ID (two digits), length
// (two decimal digits, counting bytes) and value; the templates 26 and 62
// cut the same way; the CRC-16/CCITT-FALSE (polynomial 0x1021, initial
// 0xFFFF, no reflection, no final XOR) over every byte up to and including
// "6304", compared with the last field's four upper-case hexadecimal digits.
#include <QByteArray>
#include <QString>

#include <map>
#include <optional>
#include <vector>
#include <string>

namespace orlavo::teste {

struct CampoEmv {
    QByteArray valor;
    std::map<QByteArray, QByteArray> sub;   // the template's fields (26 and 62)
};

struct LeituraEmv {
    bool ok = false;
    std::string erro;   // why the reader refuses the payload
    std::map<QByteArray, CampoEmv> campos;
    bool tem(const char* id) const { return campos.count(QByteArray(id)) != 0; }
    QByteArray valor(const char* id) const { return tem(id) ? campos.at(QByteArray(id)).valor : QByteArray(); }
    QByteArray sub(const char* id, const char* subId) const
    {
        if (!tem(id))
            return {};
        const auto& s = campos.at(QByteArray(id)).sub;
        const auto it = s.find(QByteArray(subId));
        return it == s.end() ? QByteArray() : it->second;
    }
};

// Bit by bit, as the standard describes the register.
inline unsigned CrcCcittFalseBitABit(const QByteArray& dados)
{
    unsigned crc = 0xFFFF;
    for (const char ch : dados) {
        const auto byte = static_cast<unsigned char>(ch);
        for (int bit = 7; bit >= 0; --bit) {
            const bool entrada = (byte >> bit) & 1;
            const bool topo = (crc >> 15) & 1;
            crc = (crc << 1) & 0xFFFF;
            if (entrada != topo)
                crc ^= 0x1021;
        }
    }
    return crc;
}

namespace detalhe_emv {

inline bool DoisDigitos(const QByteArray& b, int i)
{
    return i + 2 <= b.size() && b[i] >= '0' && b[i] <= '9' && b[i + 1] >= '0' && b[i + 1] <= '9';
}

// Cuts `b` into fields; false (with `erro`) when an ID or length is not two
// digits or a value runs past the end.
inline bool Cortar(const QByteArray& b, std::map<QByteArray, QByteArray>& saida, std::string& erro,
                   std::vector<QByteArray>* ordem = nullptr)
{
    int i = 0;
    while (i < b.size()) {
        if (!DoisDigitos(b, i) || !DoisDigitos(b, i + 2)) {
            erro = "ID ou tamanho sem dois dígitos na posição " + std::to_string(i);
            return false;
        }
        const QByteArray id = b.mid(i, 2);
        const int n = b.mid(i + 2, 2).toInt();
        if (i + 4 + n > b.size()) {
            erro = "campo " + id.toStdString() + " passa do fim";
            return false;
        }
        if (saida.count(id)) {
            erro = "campo " + id.toStdString() + " repetido";
            return false;
        }
        saida[id] = b.mid(i + 4, n);
        if (ordem)
            ordem->push_back(id);
        i += 4 + n;
    }
    return true;
}

} // namespace detalhe_emv

inline LeituraEmv LerEmv(const QString& payload)
{
    LeituraEmv r;
    const QByteArray b = payload.toUtf8();
    std::map<QByteArray, QByteArray> topo;
    std::vector<QByteArray> ordem;
    if (!detalhe_emv::Cortar(b, topo, r.erro, &ordem))
        return r;
    if (ordem.empty() || ordem.front() != "00" || topo["00"] != "01") {
        r.erro = "não começa por 000201";
        return r;
    }
    if (ordem.back() != "63" || topo["63"].size() != 4) {
        r.erro = "não termina pelo campo 63 de 4 caracteres";
        return r;
    }
    const unsigned crc = CrcCcittFalseBitABit(b.left(b.size() - 4));
    const QByteArray esperado = QByteArray::number(crc, 16).toUpper().rightJustified(4, '0');
    if (topo["63"] != esperado) {
        r.erro = "CRC " + topo["63"].toStdString() + " em vez de " + esperado.toStdString();
        return r;
    }
    for (const auto& [id, valor] : topo) {
        CampoEmv c{valor, {}};
        if (id == "26" || id == "62") {
            if (!detalhe_emv::Cortar(valor, c.sub, r.erro))
                return r;
        }
        r.campos[id] = c;
    }
    // The BR Code's own limits on what a reader shows.
    const auto entre = [&](const char* id, int minimo, int maximo) {
        const int n = int(r.valor(id).size());
        if (n < minimo || n > maximo) {
            r.erro = std::string("campo ") + id + " com " + std::to_string(n) + " bytes";
            return false;
        }
        return true;
    };
    if (!entre("59", 1, 25) || !entre("60", 1, 15))
        return r;
    if (r.tem("54")) {
        const QByteArray v = r.valor("54");
        const int ponto = v.indexOf('.');
        bool digitos = ponto > 0 && v.size() - ponto - 1 == 2 && v.size() <= 13;
        for (int k = 0; k < v.size(); ++k)
            digitos = digitos && (k == ponto || (v[k] >= '0' && v[k] <= '9'));
        if (!digitos || v.toDouble() <= 0) {
            r.erro = "valor " + v.toStdString() + " fora da forma 0.00 positiva de até 13";
            return r;
        }
    }
    r.ok = true;
    return r;
}

} // namespace orlavo::teste
