#pragma once
// The check of a return file made while it is read: every line of the wrong
// width, every record type or segment code out of its kind, every amount,
// date or code of a detail record that is neither digits alone nor blanks
// alone (a blank next to a digit is damage), every date that does not exist,
// and every title number that is not a number. The reading
// itself stays lenient (a bad amount still reads as 0); the recording lets a
// caller that writes titles off refuse a damaged file before any write.
//
// A recording is active for the thread that creates it until it is
// destroyed; the return lines (LinhaRetorno) and the component's new titles
// report to it. A field of blanks alone is empty, not bad: banks leave
// unused fields blank.
#include "slips/model/DARoCamposRetorno.h"
#include "slips/model/DARoEnumeracoes.h"
#include "slips/model/DARoLinhasRetorno.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace orlavo {

class TDARoTitulo;

// One damaged place of a return file: the line (1-based), the field (its
// positions, "tamanho" for the width or "NossoNumero") and what was found.
struct TDARoDanoRetorno {
    int Linha = 0;
    QString Campo;
    QString Motivo;
};

// What the file's trailer says: whether the last line is a file trailer, the
// count of records it gives (-1 when it gives none that reads) and the count
// of lines the file has.
struct TDARoTrailerRetorno {
    bool Presente = false;
    int RegistrosInformados = -1;
    int RegistrosArquivo = 0;
    bool ContagemConfere() const { return Presente && RegistrosInformados == RegistrosArquivo; }
};

class TDARoConferenciaRetorno {
public:
    // `linhas` must outlive the recording and are the lines the bank reader
    // gets; the width expected is the first line's. Every line after the
    // first is held against the layout's record structure (a record type that
    // is not a digit, a CNAB 240 segment code that is not a letter A to Z)
    // and its detail records against `campos`, once, when a reader takes it
    // up or, for a line no reader took up, when the reading is concluded.
    TDARoConferenciaRetorno(const TDARoLinhasRetorno& linhas, TDARoLayoutRemessa layout,
                            std::span<const TDARoCampoRetorno> campos = {});
    ~TDARoConferenciaRetorno();
    TDARoConferenciaRetorno(const TDARoConferenciaRetorno&) = delete;
    TDARoConferenciaRetorno& operator=(const TDARoConferenciaRetorno&) = delete;

    // The recording active on this thread, or none.
    static TDARoConferenciaRetorno* Atual();

    // A return line was taken up for reading (it becomes the current line).
    void LinhaLida(const QString& linha);
    // A numeric field (an amount, a count or a code) of `linha` was read
    // that is neither digits alone nor blanks alone: damage on a detail line.
    void CampoNumerico(const QString& linha, int de, int ate, QStringView trecho);
    // A date field of `linha` in `formato` was read that is neither empty
    // nor an existing date: damage on a detail line unless the layout's list
    // reads it as empty (a day "00").
    void CampoData(const QString& linha, int de, int ate, QStringView trecho, const QString& formato);
    // A title was created while the current line was read, at `indice` of
    // its component's list.
    void TituloCriado(int indice);

    // A title number was given to `titulo` as read (before the title keeps
    // its digits only).
    void NossoNumeroLido(const TDARoTitulo& titulo, const QString& valor);

    // Checks the lines no reader took up (call once the reader is done).
    void Concluir();

    // The damages in line order (one per line and field).
    std::vector<TDARoDanoRetorno> Danos() const;
    TDARoTrailerRetorno Trailer() const;

private:
    int IndiceDe(const QString& linha);
    bool LinhaDetalhe(int indice) const;
    void Registrar(int indice, const QString& campo, const QString& motivo);
    void ConferirLinha(int indice, QStringView linha);
    void ConferirCampos(int indice, QStringView linha, char registro);

    // The fields of one record type, made once from `campos`. The lines of
    // a file are alike: whether a line has the last line's shape (each field
    // digits alone or blanks alone, as there) is seen in one pass over it;
    // only then are its dates of digits (which must also exist) looked at
    // one by one. Otherwise the line's digits and blanks are marked in one
    // pass, only a field that is neither digits alone nor blanks alone is
    // looked at character by character, and the line's shape is kept.
    struct Registro {
        char tipo = 0;
        int largura = 0;   // the last position of its fields
        int inicio = 0;    // the first position looked at (a multiple of 8, 0-based)
        // From `inicio`: 0xFFFF where a field read digits on the last line
        // (at first every field's positions), and where one read blanks.
        std::vector<uint16_t> digitos;
        std::vector<uint16_t> brancos;
        std::vector<const TDARoCampoRetorno*> datas;     // the dates among the digits
        std::vector<const TDARoCampoRetorno*> campos;    // in the list's order
        // Whether the last line of this record had every field in range and
        // each digits alone or blanks alone.
        bool mesmaForma = true;
    };
    std::vector<Registro> registros_;

    const TDARoLinhasRetorno& linhas_;
    TDARoLayoutRemessa layout_;
    std::span<const TDARoCampoRetorno> campos_;
    // Whether each line was held against the structure and the fields.
    std::vector<bool> conferida_;
    // The line each title of the list was created on, by its index in the
    // list (looked up only for a title number that is not a number).
    std::vector<int> linhaDoTitulo_;
    std::vector<TDARoDanoRetorno> danos_;
    int atual_ = -1;
    TDARoConferenciaRetorno* anterior_ = nullptr;
};

// The lines as the readers get them: a final Ctrl-Z (0x1A) and the empty
// lines at the end are dropped.
QStringList SemFinalVazio(QStringList linhas);

} // namespace orlavo
