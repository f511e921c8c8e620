#pragma once
// The lines of a return file as the bank readers take them. The file's bytes
// are read once and stay where they were read: a local file is mapped (its
// pages are the system's file cache, given up behind the reader as it goes),
// a buffer in memory is used as it is, any other device is read whole once.
// Its lines are found in one pass over those bytes (their start and width
// only) and each is decoded from them when asked for, within a window of
// nearby lines that moves as the reader goes. Lines given in memory (a list,
// a file with a byte-order mark or one re-read as UTF-8) are held as given.
//
// As the component reads a file: Windows-1252 unless a byte-order mark says
// otherwise, a first line neither 240 nor 400 characters wide re-read as
// UTF-8, a final Ctrl-Z and the empty lines at the end dropped.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

class QIODevice;

namespace orlavo {

class TDARoLinhasRetorno {
public:
    TDARoLinhasRetorno();
    TDARoLinhasRetorno(QStringList linhas);   // NOLINT: a list reads as its lines
    TDARoLinhasRetorno(std::initializer_list<QString> linhas);
    TDARoLinhasRetorno(TDARoLinhasRetorno&&) noexcept;
    TDARoLinhasRetorno& operator=(TDARoLinhasRetorno&&) noexcept;
    ~TDARoLinhasRetorno();

    // The lines of `device` from its position to its end. The device stays
    // open and unmoved by anyone else while these lines are read.
    static TDARoLinhasRetorno DoArquivo(QIODevice& device);

    qsizetype size() const { return memoria_ ? memoria_->size() : quantas_; }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return size() == 0; }

    // Line `i`, or an empty text past the ends.
    QString at(qsizetype i) const;
    QString value(qsizetype i) const { return at(i); }
    QString operator[](qsizetype i) const { return at(i); }
    QString first() const { return at(0); }
    QString last() const { return at(size() - 1); }
    // The width of line `i` in characters, without decoding it.
    qsizetype tamanho(qsizetype i) const;

    // The index of the line whose text buffer is `dados` among the lines
    // decoded now (the lines given in memory: any of them), looking first
    // next to `dica`; -1 when none.
    qsizetype IndiceDoBuffer(const QChar* dados, qsizetype dica) const;
    // The index of the first line equal to `linha` from `dica` on, then from
    // the start; -1 when none.
    qsizetype IndiceDoTexto(const QString& linha, qsizetype dica) const;

    class const_iterator {
    public:
        const_iterator(const TDARoLinhasRetorno* l, qsizetype i) : l_(l), i_(i) {}
        QString operator*() const { return l_->at(i_); }
        const_iterator& operator++() { ++i_; return *this; }
        bool operator!=(const const_iterator& o) const { return i_ != o.i_; }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }

    private:
        const TDARoLinhasRetorno* l_;
        qsizetype i_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    struct Janela;
    struct Bytes;
    void Carregar(qsizetype i) const;

    // Lines held in memory, or none when read from a device.
    std::unique_ptr<QStringList> memoria_;
    mutable std::unique_ptr<std::vector<std::pair<const QChar*, qsizetype>>> porBuffer_;

    // Lines read from a device: its bytes, where each line starts among them
    // and its width in bytes. The lines of a bank file share one width and
    // one line end: while they do, line i starts at i * passo_ and is
    // larguraComum_ wide (the last one larguraUltima_), and nothing is kept
    // per line; a file that departs from that keeps every line's start and
    // width.
    qint64 Inicio(qsizetype i) const { return uniforme_ ? qint64(i) * passo_ : inicio_[size_t(i)]; }
    qsizetype Largura(qsizetype i) const
    {
        if (!uniforme_)
            return largura_[size_t(i)];
        return i + 1 == quantas_ ? larguraUltima_ : larguraComum_;
    }
    void Acrescentar(qint64 inicio, qsizetype n);
    void GuardarCadaLinha();
    void RemoverUltima();

    std::unique_ptr<Bytes> bytes_;
    qsizetype quantas_ = 0;
    qint64 tamanhoDados_ = 0;
    bool uniforme_ = true;
    qint64 passo_ = 0;
    qsizetype larguraComum_ = 0;
    qsizetype larguraUltima_ = 0;
    std::vector<qint64> inicio_;
    std::vector<int32_t> largura_;
    std::unique_ptr<Janela> janela_;
};

} // namespace orlavo
