#pragma once
// Where the records of a remittance go as the bank writes them, in order.
//
// Either to the file's bytes: every record in Windows-1252 followed by CR LF
// (without accents when the component removes them), gathered in one block
// that is reused and handed over each time it passes about 1 MB, so a large
// remittance never holds its lines in memory. Or to a list of texts, the form
// of the bank writers' list operations (GerarRegistroTransacao400 and so on).
//
// A block the writer refuses stops the writing, not the records: they go on
// being built (and checked) and are dropped, so a remittance that fails a
// check reports that check first, as when the file was written at the end.
#include "slips/model/DARoRegistro.h"
#include "slips/model/DARoRegistroDireto.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <exception>
#include <functional>
#include <optional>

namespace orlavo {

class TDARoSaidaRemessa {
public:
    // Receives a block of the file's bytes; false when it could not be written.
    using Gravar = std::function<bool(const QByteArray& bloco)>;

    TDARoSaidaRemessa(bool semAcentos, Gravar gravar);
    explicit TDARoSaidaRemessa(QStringList& lista);
    TDARoSaidaRemessa(const TDARoSaidaRemessa&) = delete;
    TDARoSaidaRemessa& operator=(const TDARoSaidaRemessa&) = delete;

    // One text of the list form: a record, several joined by CR LF, or an
    // empty text (an empty line).
    void Anexar(QString texto);
    // Every text of a list in order, each taken out of it as it is written.
    void Anexar(QStringList& textos);
    // A finished record of the builder, its letters a to z upper-cased when
    // `maiusculas`; raises as Registro::fechar() when it is incomplete. The
    // builder is then free for the next record.
    void Anexar(Registro& registro, bool maiusculas);

    // The builder of the next record, `largura` positions, the same one
    // from record to record (valid until the next call).
    Registro& NovoRegistro(int largura);

    // Writes one record of `largura` positions whose fields `campos(r)` sets,
    // a to z upper-cased when `maiusculas`. To the file's bytes the record
    // is first written straight by a RegistroDireto; when that one gives up
    // (a field that is not plain text or fails a check) `campos` is called
    // again with a Registro, which converts, checks and raises as Anexar
    // does. `campos` is therefore generic and sets the same fields both times.
    template <class Campos> void Escrever(int largura, bool maiusculas, Campos&& campos)
    {
        if (!fLista) {
            RegistroDireto direto(ReservarDireto(largura), largura, maiusculas);
            try {
                campos(direto);
            } catch (const std::exception&) {
                direto.desistir();
            }
            if (direto.completo()) {
                FecharDireto(largura);
                return;
            }
            DesfazerDireto();
        }
        Registro& r = NovoRegistro(largura);
        campos(r);
        Anexar(r, maiusculas);
    }

    // Texts handed over so far: the size the list of the list form has.
    qsizetype Quantidade() const { return fLista ? fLista->size() : fQuantidade; }

    // Hands over the last block. False when a block could not be written.
    bool Terminar();

private:
    void AnexarTexto(QStringView texto);
    void Descarregar();
    // Room for a record written straight at the end of the block, the record
    // taken into it, or the room given back.
    char* ReservarDireto(int largura);
    void FecharDireto(int largura);
    void DesfazerDireto();

    QStringList* fLista = nullptr;
    bool fSemAcentos = false;
    Gravar fGravar;
    QByteArray fBloco;
    std::optional<Registro> fRegistro;
    qsizetype fQuantidade = 0;
    qsizetype fInicioDireto = 0;
    bool fFalhou = false;
};

} // namespace orlavo
