/*
 * Text placed at 1-based columns becomes blank-filled 240-character lines, which are encoded to
 * Windows-1252 in memory and handed to the component's return reader; a remittance takes the
 * opposite path, from generated bytes back to lines. Both directions use the one component that
 * Boleto240 owns, so its constructor sets the layout and the assignor before either can run.
 */
#pragma once
// A CNAB 240 return built line by line for the generic reader of the
// strategy base (bank 000), and the component set up to read it.
#include "platform/Cp1252.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBoleto.h"

#include <QBuffer>
#include <QStringList>

namespace orlavo::teste240 {

// Both ends are inclusive: columns 9 to 13 take 5 characters from index 8.
inline QString Pos(const QString& linha, int de, int ate) { return linha.mid(de - 1, ate - de + 1); }

struct Linha {
    QString texto;
    Linha() : texto(240, u' ') {}
    Linha& em(int de, const QString& valor)
    {
        // Overwrites as many characters as the value has, so the line keeps its 240 only while the
        // value ends by column 240; a longer one makes it grow.
        texto.replace(de - 1, valor.size(), valor);
        return *this;
    }
};

struct Boleto240 {
    TDARoBoleto boleto;
    Boleto240()
    {
        boleto.SetLayoutRemessa(c240);
        TDARoCedente& c = boleto.Cedente();
        c.SetNome("Tovaldine Alimentos");
        c.SetCNPJCPF("11222333000181");
        c.SetConvenio("4455");
        c.SetAgencia("0057");
        c.SetAgenciaDigito("1");
        c.SetConta("12345");
        c.SetContaDigito("7");
        boleto.SetNomeArqRemessa("r.rem");
    }
    TDARoBancoClass& banco() { return boleto.Banco().BancoClass(); }
    QStringList remessa(int numero)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        boleto.GerarRemessaStream(numero, buffer);
        return SplitLines(FromCp1252(buffer.data()));
    }
    QString header() const
    {
        return Linha()
            .em(1, "00000000")
            .em(18, "211222333000181")
            .em(33, "4455")
            .em(53, "00057")
            .em(73, "TOVALDINE ALIMENTOS")
            .em(143, "215032025101500000077")
            .texto;
    }
    static Linha segmento(int seq, QChar letra, const QString& ocorrencia)
    {
        Linha l;
        // Sequence 7 fills columns 9 to 13 as 00007.
        l.em(1, "00000013").em(9, QString::number(seq).rightJustified(5, u'0')).em(14, QString(letra));
        l.em(16, ocorrencia);
        return l;
    }
    void ler(const QStringList& linhas)
    {
        QBuffer buffer;
        // The data goes in before open, because QBuffer ignores setData while it is open.
        buffer.setData(WriteCp1252Lines(linhas));
        buffer.open(QIODevice::ReadOnly);
        boleto.LerRetorno(&buffer);
    }
};

inline const QString kTrailer = Linha().em(1, "00099999").texto;

} // namespace orlavo::teste240
